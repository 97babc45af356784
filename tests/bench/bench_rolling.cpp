// One rolling step (the timer tick and the repaint it causes) with eight
// small prize pictures and with eight 24-megapixel phone photos. Reports the
// median and worst step after the first lap, and the peak memory.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QWindow>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <string>

#include "gui/stage/AppContext.h"
#include "gui/app/Fonts.h"
#include "gui/app/ProgramWindow.h"
#include "gui/draw/RollingDraw.h"
#include "core/store/SettingsStore.h"
#include "support/ProcStatus.h"
#include "gui/widgets/DesignTimer.h"
#include "support/ScriptedHost.h"

using namespace quillaro;

namespace {

// A photo-like picture: gradients and noise, so the JPEG is realistically big.
void writePhoto(const QString& path, QSize size, int seed) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor::fromHsv(seed * 40 % 360, 180, 230));
    g.setColorAt(1, QColor::fromHsv((seed * 40 + 120) % 360, 200, 120));
    p.fillRect(image.rect(), g);
    for (int i = 0; i < 200; ++i) {
        p.setBrush(QColor::fromHsv((i * 37 + seed) % 360, 200, 255, 120));
        p.drawEllipse(QPoint((i * 7919) % size.width(), (i * 104729) % size.height()), size.width() / 20,
                      size.width() / 25);
    }
    p.end();
    image.save(path, "JPG", 92);
}

void runSteps(benchmark::State& state, QSize pictureSize) {
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/奖品图片"));
    ProgramFiles files(dir.path());
    for (int n = 1; n <= 8; ++n)
        writePhoto(files.prizePicture(n), pictureSize, n);
    (void)WriteSetting(files.settingsFile(), "zbt", QStringLiteral("一"), "1000");
    ScriptedHost host;
    AppContext context(host, files);
    ProgramWindow window(context);
    window.show();
    QElapsedTimer exposing;
    exposing.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && exposing.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    auto* draw = window.findChild<RollingDraw*>();
    draw->StartStopToggle();
    window.controls().stepTimer->setInterval(0);  // steps are driven here
    // The first lap decodes every picture once.
    for (int i = 0; i < 8; ++i) {
        draw->StepTick();
        QCoreApplication::processEvents();
    }
    std::vector<double> ms;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        draw->StepTick();
        QCoreApplication::processEvents();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["peak_MB"] = test::ProcStatusKb("VmHWM") / 1024.0;
}

void BM_StepSmallPictures(benchmark::State& state) { runSteps(state, QSize(320, 200)); }
void BM_StepPhotos24MP(benchmark::State& state) { runSteps(state, QSize(6000, 4000)); }

}  // namespace

BENCHMARK(BM_StepSmallPictures)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepPhotos24MP)->Iterations(400)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
