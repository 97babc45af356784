// One rolling step (the timer tick and the repaint it causes) with eight
// small prize pictures and with eight 24-megapixel phone photos, with the
// classic highlight and with the glowing "光圈"; and the slowing landing,
// driven by its real timer. Reports the median and worst step after the
// first lap, and the peak memory.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QWindow>
#include <QPainter>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <string>

#include "gui/stage/AppContext.h"
#include "gui/app/Fonts.h"
#include "gui/app/ProgramWindow.h"
#include "gui/draw/RollingDraw.h"
#include "bench/StepTiming.h"
#include "core/store/SettingsStore.h"
#include "support/ProcStatus.h"
#include "gui/widgets/DesignTimer.h"
#include "support/ScriptedHost.h"

using namespace quillaro;

namespace {

// A photo-like picture: gradients and noise, so the JPEG is realistically big.
void writePhoto(const QString& path, QSize size, int seed) {
    // Each seed gives its own gradient, so the eight pictures differ: seed 1 runs from hue 40 to
    // hue 160, seed 8 from 320 to 80 (440 wrapped at 360).
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor::fromHsv(seed * 40 % 360, 180, 230));
    g.setColorAt(1, QColor::fromHsv((seed * 40 + 120) % 360, 200, 120));
    p.fillRect(image.rect(), g);
    // 200 translucent ellipses at places stepped by large numbers modulo the size; on 320 x 200
    // the second lands at (239, 129) with radii 16 and 12.
    for (int i = 0; i < 200; ++i) {
        p.setBrush(QColor::fromHsv((i * 37 + seed) % 360, 200, 255, 120));
        p.drawEllipse(QPoint((i * 7919) % size.width(), (i * 104729) % size.height()), size.width() / 20,
                      size.width() / 25);
    }
    p.end();
    image.save(path, "JPG", 92);
}

// Builds an event folder with eight pictures of the given size, sets "一" to 1000 and the highlight
// style, opens the main window, starts the rolling and hands the steps to TimeRollingSteps.
void runSteps(benchmark::State& state, QSize pictureSize, const QString& highlight = QStringLiteral("经典")) {
    QTemporaryDir dir;
    // The picture folder is made before any picture is written, since QImage::save creates no
    // folders.
    QDir().mkpath(dir.path() + QStringLiteral("/奖品图片"));
    ProgramFiles files(dir.path());
    for (int n = 1; n <= 8; ++n)
        writePhoto(files.prizePicture(n), pictureSize, n);
    (void)WriteSetting(files.settingsFile(), "zbt", QStringLiteral("一"), "1000");
    (void)WriteSetting(files.settingsFile(), "zbt", QStringLiteral("高亮样式"), highlight);
    ScriptedHost host;
    AppContext context(host, files);
    ProgramWindow window(context);
    window.show();
    QElapsedTimer exposing;
    exposing.start();
    // Pumps events 50 ms at a time until the platform window is exposed, giving up after 5 s, so
    // that the timed steps repaint a shown window.
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && exposing.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    auto* draw = window.findChild<RollingDraw*>();
    // The first press starts the rolling that the timed steps then advance.
    draw->StartStopToggle();
    window.controls().stepTimer->setInterval(0);  // steps are driven here
    bench::TimeRollingSteps(state, *draw);
}

// The four step benchmarks differ only in picture size and highlight style.
void BM_StepSmallPictures(benchmark::State& state) { runSteps(state, QSize(320, 200)); }
void BM_StepSmallPicturesHalo(benchmark::State& state) { runSteps(state, QSize(320, 200), QStringLiteral("光圈")); }
void BM_StepPhotos24MP(benchmark::State& state) { runSteps(state, QSize(6000, 4000)); }
void BM_StepPhotos24MPHalo(benchmark::State& state) { runSteps(state, QSize(6000, 4000), QStringLiteral("光圈")); }

// Whole slowing landings on the real step timer: how late each step comes
// against its plan, and what a step costs.
void BM_SlowLanding(benchmark::State& state) {
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/奖品图片"));
    ProgramFiles files(dir.path());
    for (int n = 1; n <= 8; ++n)
        writePhoto(files.prizePicture(n), QSize(320, 200), n);
    (void)WriteSetting(files.settingsFile(), "zbt", QStringLiteral("lx"), QStringLiteral("真"));
    (void)WriteSetting(files.settingsFile(), "zbt", QStringLiteral("一"), "1000");
    (void)WriteSetting(files.settingsFile(), "zbt", QStringLiteral("减速停止"), QStringLiteral("真"));
    (void)WriteSetting(files.settingsFile(), "zbt", QStringLiteral("禁用特效"), QStringLiteral("真"));
    ScriptedHost host;
    AppContext context(host, files);
    ProgramWindow window(context);
    window.show();
    auto* draw = window.findChild<RollingDraw*>();
    // lateness holds how many ms each step came after its planned time, cost the time of one
    // hand-driven slowing step, totals the length of each slowing, and steps the length of each
    // plan.
    std::vector<double> lateness, cost, totals, steps;
    QElapsedTimer clock;
    for (auto _ : state) {
        // Start, let the real timer roll for 300 ms, then press stop.
        draw->StartStopToggle();
        QEventLoop rolling;
        QTimer::singleShot(300, &rolling, &QEventLoop::quit);
        rolling.exec();
        draw->StartStopToggle();  // the stop press: the slowing starts
        // Entries are read as ms between steps and summed: a plan of 50, 60, 80 expects steps at
        // 50, 110 and 190 ms, so a second step at 115 ms counts 5 ms late.
        const std::vector<int> plan = draw->slowingPlan();
        std::vector<qint64> at;
        clock.start();
        // Timestamps after each step has run (connected after StepTick).
        auto after = QObject::connect(window.controls().stepTimer, &DesignTimer::tick, [&] {
            at.push_back(clock.nsecsElapsed());
        });
        QEventLoop slowing;
        // Checks every 5 ms whether the slowing has ended; the total is taken from the last tick,
        // not from this check.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!draw->isSlowing())
                slowing.quit();
        });
        poll.start(5);
        slowing.exec();
        QObject::disconnect(after);
        double planned = 0;
        // Only as many steps are compared as both the ticks and the plan have.
        for (size_t i = 0; i < at.size() && i < plan.size(); ++i) {
            planned += plan[i];
            lateness.push_back(at[i] / 1e6 - planned);
        }
        totals.push_back(at.empty() ? 0 : at.back() / 1e6);
        steps.push_back(static_cast<double>(plan.size()));
        // The cost of one step of the slowing, timed on its own.
        for (int i = 0; i < 8; ++i) {
            draw->StartStopToggle();
            window.controls().stepTimer->setInterval(0);
            draw->StartStopToggle();
            window.controls().stepTimer->setInterval(0);
            clock.start();
            draw->StepTick();
            QCoreApplication::processEvents();
            cost.push_back(clock.nsecsElapsed() / 1e6);
            while (draw->isSlowing())
                draw->StepTick();
            QCoreApplication::processEvents();
        }
    }
    // Takes its argument by copy, so sorting leaves the vectors as they are; four values give the
    // one at index 2, none gives 0.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["steps"] = median(steps);
    state.counters["total_ms_median"] = median(totals);
    state.counters["total_ms_worst"] = totals.empty() ? 0 : *std::max_element(totals.begin(), totals.end());
    state.counters["late_ms_median"] = median(lateness);
    state.counters["late_ms_worst"] = lateness.empty() ? 0 : *std::max_element(lateness.begin(), lateness.end());
    state.counters["step_cost_ms_median"] = median(cost);
    state.counters["step_cost_ms_worst"] = cost.empty() ? 0 : *std::max_element(cost.begin(), cost.end());
}

}  // namespace

// 400 steps a benchmark, after the lap TimeRollingSteps runs first.
BENCHMARK(BM_StepSmallPictures)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepSmallPicturesHalo)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepPhotos24MP)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepPhotos24MPHalo)->Iterations(400)->Unit(benchmark::kMillisecond);
// Five whole landings, each followed by eight timed single steps.
BENCHMARK(BM_SlowLanding)->Iterations(5)->Unit(benchmark::kMillisecond);

// Uses the offscreen platform unless one is set, and builds the application and font substitutes
// before any window exists.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
