// Time of one press-and-land (RebuildPool, which reads config.a and jieguo.a,
// then DrawWinner) with the start-up counts, with eight counts of two
// billion and with files of 1 MB, and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include "support/ProcStatus.h"

#include <fstream>
#include <string>

#include "core/draw/DrawEngine.h"
#include "support/TempEventFolder.h"
#include "support/ScriptedHost.h"

using namespace quillaro;
using quillaro::test::TempEventFolder;

namespace {

// padding: bytes of comment lines added to both files, to show what a
// hand-inflated file (up to the 1 MB the program reads) costs a press.
void drawWithCounts(benchmark::State& state, const QString& count, int padding = 0) {
    TempEventFolder dir;
    QString config = QStringLiteral("[zbt]\r\nlx=假\r\n");
    const char16_t* keys[8] = {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八"};
    const int defaults[8] = {1, 2, 4, 8, 10, 15, 20, 50};
    for (int i = 0; i < 8; ++i)
        config += QString::fromUtf16(keys[i]) + u'=' + (count.isEmpty() ? QString::number(defaults[i]) : count) +
                  QStringLiteral("\r\n");
    QString comments;
    while (comments.size() < padding)
        comments += QStringLiteral("; a line an editor left behind, kept as it is\r\n");
    dir.writeText("config.a", config + comments);
    dir.writeText("jieguo.a",
                  QStringLiteral("[zjjg]\r\nj1=0\r\nj2=0\r\nj3=0\r\nj4=0\r\nj5=0\r\nj6=0\r\nj7=0\r\nj8=0\r\n") + comments);

    DrawState draw;
    ScriptedHost host;
    DrawEngine engine(draw, dir.files(), host);
    int64_t length = 0;
    uint32_t tick = 0;
    for (auto _ : state) {
        host.uptime = tick += 977;
        length = engine.RebuildPool();
        benchmark::DoNotOptimize(engine.DrawWinner());
    }
    state.counters["pool_length"] = static_cast<double>(length);
    state.counters["peak_rss_kB"] = test::ProcStatusKb("VmHWM");
}

void BM_Draw_DefaultCounts(benchmark::State& state) { drawWithCounts(state, QString()); }
void BM_Draw_EightTimesTwoBillion(benchmark::State& state) {
    drawWithCounts(state, QStringLiteral("2000000000"));
}

// One press with both files just under the 1 MB limit: each is read and
// parsed once, whatever the number of keys the press looks at.
void BM_Draw_OneMegabyteFiles(benchmark::State& state) { drawWithCounts(state, QString(), 1000 * 1000); }
// A landing on such a file: one read, one parse and one atomic rewrite.
void BM_RecordWin_OneMegabyteResults(benchmark::State& state) {
    TempEventFolder dir;
    QString comments;
    while (comments.size() < 1000 * 1000)
        comments += QStringLiteral("; a line an editor left behind, kept as it is\r\n");
    dir.writeText("jieguo.a", QStringLiteral("[zjjg]\r\nj1=0\r\n") + comments);
    DrawState draw;
    ScriptedHost host;
    DrawEngine engine(draw, dir.files(), host);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.RecordWin(1).ok);
}

// The draw alone, without the file reads of the rebuild.
void BM_DrawWinnerOnly_EightTimesTwoBillion(benchmark::State& state) {
    DrawState draw;
    draw.SlotCounts.fill(2000000000);
    TempEventFolder dir;
    dir.writeText("config.a", QStringLiteral("[zbt]\r\nlx=真\r\n"));
    ScriptedHost host;
    DrawEngine engine(draw, dir.files(), host);
    engine.RebuildPool();
    uint32_t tick = 0;
    for (auto _ : state) {
        host.uptime = tick += 977;
        benchmark::DoNotOptimize(engine.DrawWinner());
    }
    state.counters["peak_rss_kB"] = test::ProcStatusKb("VmHWM");
}

}  // namespace

BENCHMARK(BM_Draw_DefaultCounts);
BENCHMARK(BM_Draw_EightTimesTwoBillion);
BENCHMARK(BM_Draw_OneMegabyteFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordWin_OneMegabyteResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawWinnerOnly_EightTimesTwoBillion);
BENCHMARK_MAIN();
