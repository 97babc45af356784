#pragma once
// One rolling step timed as the operator's screen sees it: the tick and the
// repaint it causes. A first lap puts every picture in its box once; then
// each benchmark iteration is one step. Reports the median and worst step
// and the peak memory so far.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

#include "gui/draw/RollingDraw.h"
#include "support/ProcStatus.h"

namespace quillaro::bench {

inline void TimeRollingSteps(benchmark::State& state, RollingDraw& draw) {
    for (int i = 0; i < 8; ++i) {
        draw.StepTick();
        QCoreApplication::processEvents();
    }
    std::vector<double> ms;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        draw.StepTick();
        QCoreApplication::processEvents();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["peak_MB"] = test::ProcStatusKb("VmHWM") / 1024.0;
}

}  // namespace quillaro::bench
