// One rolling step (the timer tick and the repaint it causes) with eight
// small prize pictures, eight 24-megapixel phone photos and eight
// 200-megapixel ones (small files of a few megabytes, and files of about
// 40 MB). Reports for each set:
//   startup_ms      the main window built and on the screen (pictures read,
//                   small ones decoded, large ones handed to the worker)
//   all_shown_ms    until every picture is decoded and shown
//   busy_median_ms, busy_worst_ms  one step while the worker still decodes
//   median_ms, worst_ms  one step once everything is shown, after a lap
//   peak_MB         the peak resident memory from the start of the window on
//   file_MB         the size of one picture file
// Each set runs in a fresh child process, so that one set's kept pictures
// and peak never count for the next.
//
//   bench_photos [small] [24mp] [200mp] [200mp-large]   (all when none named)
// The same photos for tools/measure_startup.sh:
//   bench_photos --write-photos DIR small|24mp|200mp|200mp-large
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>

#include "core/picture/Picture.h"
#include "core/store/SettingsStore.h"
#include "gui/app/Fonts.h"
#include "gui/app/ProgramWindow.h"
#include "gui/draw/RollingDraw.h"
#include "bench/StepTiming.h"
#include "gui/stage/AppContext.h"
#include "gui/widgets/DesignTimer.h"
#include "gui/widgets/PictureBox.h"
#include "support/ProcStatus.h"
#include "support/ScriptedHost.h"

using namespace quillaro;

namespace {

struct PhotoSet {
    const char* name;
    QSize size;
    int quality;
    int noise;  // grain added to every pixel, 0 = none: what makes a file big
};

const PhotoSet kSets[] = {
    {"small", {320, 200}, 92, 0},
    {"24mp", {6000, 4000}, 92, 0},
    // A phone's 200-megapixel sensor, at a low quality so the files stay small.
    {"200mp", {16320, 12240}, 30, 0},
    // The same with a grain as a real photo has: about 40 MB each.
    {"200mp-large", {16320, 12240}, 90, 8},
};

const PhotoSet* setNamed(const std::string& name) {
    for (const PhotoSet& set : kSets)
        if (name == set.name)
            return &set;
    return nullptr;
}

// A photo-like picture: gradients and shapes, and grain if asked for.
QByteArray photoBytes(const PhotoSet& set) {
    const QSize size = set.size;
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor::fromHsv(40, 180, 230));
    g.setColorAt(1, QColor::fromHsv(160, 200, 120));
    p.fillRect(image.rect(), g);
    for (int i = 0; i < 200; ++i) {
        p.setBrush(QColor::fromHsv((i * 37) % 360, 200, 255, 120));
        p.drawEllipse(QPoint((i * 7919) % size.width(), (i * 104729) % size.height()), size.width() / 20,
                      size.width() / 25);
    }
    p.end();
    if (set.noise > 0) {
        quint32 state = 2463534242u;
        for (int y = 0; y < size.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                const int grain = int(state % (2 * set.noise + 1)) - set.noise;
                const QRgb c = line[x];
                line[x] = qRgb(std::clamp(qRed(c) + grain, 0, 255), std::clamp(qGreen(c) + grain, 0, 255),
                               std::clamp(qBlue(c) + grain, 0, 255));
            }
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(set.quality);
    if (!writer.write(image))
        qFatal("cannot encode the photo: %s", qPrintable(writer.errorString()));
    return bytes;
}

// Eight files of the same photo, each made distinct by a comment after its
// start marker: eight decodings, one encoding.
void writePhotos(const QString& folder, const PhotoSet& set) {
    QDir().mkpath(folder);
    const QByteArray photo = photoBytes(set);
    for (int n = 1; n <= 8; ++n) {
        QByteArray bytes = photo;
        const QByteArray comment = "photo " + QByteArray::number(n);
        QByteArray segment("\xFF\xFE", 2);
        segment.append(char(0));
        segment.append(char(comment.size() + 2));
        segment.append(comment);
        bytes.insert(2, segment);
        QFile file(QStringLiteral("%1/%2.jpg").arg(folder).arg(n));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
}

// Making a 200-megapixel photo takes 800 MB; the peak that counts is the
// program's, from here on.
void resetPeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::string gPhotoFolder;  // set in the child that runs one set

void runSteps(benchmark::State& state) {
    QTemporaryDir dir;
    ProgramFiles files(dir.path());
    QDir().mkpath(dir.path() + QStringLiteral("/奖品图片"));
    for (int n = 1; n <= 8; ++n)
        QFile::copy(QStringLiteral("%1/%2.jpg").arg(QString::fromStdString(gPhotoFolder)).arg(n),
                    files.prizePicture(n));
    (void)WriteSetting(files.settingsFile(), "zbt", QStringLiteral("一"), "1000");
    resetPeakMemory();
    ScriptedHost host;
    AppContext context(host, files);
    QElapsedTimer clock;
    clock.start();
    ProgramWindow window(context);
    window.show();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    state.counters["startup_ms"] = clock.elapsed();
    auto* draw = window.findChild<RollingDraw*>();
    draw->StartStopToggle();
    window.controls().stepTimer->setInterval(0);  // steps are driven here
    // Steps every 30 ms while the worker still decodes.
    std::vector<double> busy;
    QElapsedTimer step;
    while (PictureDecoding::instance().underWay() > 0 && clock.elapsed() < 120000) {
        step.start();
        draw->StepTick();
        QCoreApplication::processEvents();
        busy.push_back(step.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
    }
    state.counters["all_shown_ms"] = clock.elapsed();
    std::sort(busy.begin(), busy.end());
    state.counters["busy_median_ms"] = busy.empty() ? 0 : busy[busy.size() / 2];
    state.counters["busy_worst_ms"] = busy.empty() ? 0 : busy.back();
    // Every picture in its box and scaled to it, then the steps.
    bench::TimeRollingSteps(state, *draw);
    state.counters["file_MB"] = QFileInfo(files.prizePicture(1)).size() / 1048576.0;
    int shown = 0;
    for (PictureBox* box : window.controls().SlotFrames)
        shown += box->picture().image.isNull() ? 0 : 1;
    state.counters["shown"] = shown + (window.controls().resultPicture->picture().image.isNull() ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    if (argc == 4 && std::strcmp(argv[1], "--write-photos") == 0) {
        const PhotoSet* set = setNamed(argv[3]);
        if (!set)
            qFatal("no photo set %s", argv[3]);
        writePhotos(QString::fromLocal8Bit(argv[2]), *set);
        return 0;
    }
    // A child: one set, from the photos in the folder given.
    if (argc >= 4 && std::strcmp(argv[1], "--run-set") == 0) {
        const PhotoSet* set = setNamed(argv[2]);
        gPhotoFolder = argv[3];
        benchmark::RegisterBenchmark((std::string("BM_Step/") + set->name).c_str(), runSteps)
            ->Iterations(400)
            ->Unit(benchmark::kMillisecond);
        int rest = argc - 3;
        argv[3] = argv[0];
        benchmark::Initialize(&rest, argv + 3);
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    }
    // Each set named (all when none is) in a child of its own, after its
    // photos are made; other arguments go to the benchmark library.
    QStringList named;
    QStringList forwarded;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        (setNamed(argument.toStdString()) ? named : forwarded) << argument;
    for (const PhotoSet& set : kSets) {
        if (!named.isEmpty() && !named.contains(QString::fromLatin1(set.name)))
            continue;
        QTemporaryDir photos;
        writePhotos(photos.path(), set);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{"--run-set", set.name, photos.path()} + forwarded);
        child.waitForFinished(-1);
    }
    return 0;
}
