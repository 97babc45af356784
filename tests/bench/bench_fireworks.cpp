// Cost of one fireworks frame on a 1920 x 1080 stage, drawn at one and at
// two device pixels a unit (a 3840 x 2160 screen).
//   BM_FireworksFrame/<style>/<ms>: one frame at that moment of the show.
//   BM_FireworksShowing/<style>: every frame of a whole showing at 60 frames
//     a second; counters give the median, 95th percentile and worst frame.
//   BM_StageBehindFireworks/<style>: repainting the main window under the
//     busiest frame's area (the cells it draws on), which Qt does for every
//     frame of the overlay; bounds_px is the rectangle round them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <chrono>
#include <vector>

#include "gui/stage/AppContext.h"
#include "gui/app/ProgramWindow.h"
#include "gui/draw/FireworksShow.h"
#include "support/TempEventFolder.h"
#include "support/ScriptedHost.h"

using namespace quillaro;

namespace {

const QSize kScreen(1920, 1080);

QImage Stage(int scale = 1) {
    QImage image(kScreen * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(QColor(220, 0, 0));
    return image;
}

FireworksStyle StyleArg(const benchmark::State& state) {
    return static_cast<FireworksStyle>(state.range(0));
}

void BM_FireworksFrame(benchmark::State& state) {
    const FireworksShow show(StyleArg(state), 2024, kScreen);
    const double t = state.range(1) / 1000.0;
    QImage image = Stage();
    QPainter painter(&image);
    for (auto _ : state)
        show.render(painter, t);
    state.counters["sparks"] = show.sparkCount();
}
BENCHMARK(BM_FireworksFrame)
    ->ArgsProduct({{4, 5, 6}, {300, 800, 1200, 1600, 2000, 2500, 3000}})
    ->Unit(benchmark::kMillisecond);

void BM_FireworksShowing(benchmark::State& state) {
    const FireworksShow show(StyleArg(state), 2024, kScreen, double(state.range(1)));
    QImage image = Stage(int(state.range(1)));
    QPainter painter(&image);
    std::vector<double> frameMs;
    for (auto _ : state) {
        for (int frame = 0; frame * 1000.0 / 60.0 < kFireworksDuration * 1000.0; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            show.render(painter, frame / 60.0);
            const auto end = std::chrono::steady_clock::now();
            frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["median_ms"] = frameMs[frameMs.size() / 2];
    state.counters["p95_ms"] = frameMs[frameMs.size() * 95 / 100];
    state.counters["worst_ms"] = frameMs.back();
}
// Second argument: device pixels a unit (1: 1920 x 1080, 2: 3840 x 2160).
BENCHMARK(BM_FireworksShowing)->ArgsProduct({{4, 5, 6}, {1, 2}})->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StageBehindFireworks(benchmark::State& state) {
    test::TempEventFolder dir;
    ScriptedHost host;
    AppContext context(host, dir.files());
    ProgramWindow window(context);
    window.resize(kScreen);
    const FireworksShow show(StyleArg(state), 2024, kScreen);
    QRegion busiest;
    auto size = [](const QRegion& region) {
        qint64 pixels = 0;
        for (const QRect& r : region)
            pixels += qint64(r.width()) * r.height();
        return pixels;
    };
    for (double t = 0; t < kFireworksDuration; t += 0.1) {
        const QRegion r = show.area(t);
        if (size(r) > size(busiest))
            busiest = r;
    }
    QImage image = Stage();
    for (auto _ : state)
        window.render(&image, busiest.boundingRect().topLeft(), busiest);
    state.counters["area_px"] = double(size(busiest));
    state.counters["bounds_px"] = double(busiest.boundingRect().width()) * busiest.boundingRect().height();
}
BENCHMARK(BM_StageBehindFireworks)->DenseRange(4, 6)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
