/*
 * Tests DrawEngine against a real temporary event folder and a ScriptedHost. The tests pin the
 * generator's exact sequence and its seeding from the host uptime. They check how RebuildPool
 * turns config.a quantities and jieguo.a won counts into per-slot units in each mode, and how
 * PoolSlotAt maps a 1-based entry to its slot. They also check DrawWinner and RecordWin alone and
 * in whole draws, and that huge counts are drawn fairly without memory growing with them. Fairness
 * is judged by a chi-square bound on win tallies against the counts.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include "support/ProcStatus.h"

#include <sys/resource.h>
#endif

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/draw/DrawEngine.h"
#include "core/store/ResultsStore.h"
#include "support/TempEventFolder.h"
#include "support/ScriptedHost.h"

using namespace quillaro;
using quillaro::test::TempEventFolder;

namespace {

using Counts = std::array<int32_t, 8>;
constexpr Counts kStartUpCounts = {1, 2, 4, 8, 10, 15, 20, 50};  // 110 units

// An event folder with the engine and the state it works on.
struct DrawFixture {
    TempEventFolder dir;
    DrawState draw;
    ScriptedHost host;
    // Members are built in declaration order, so the engine, declared last, receives a folder,
    // state and host that already exist.
    DrawEngine engine{draw, dir.files(), host};

    void config(const QString& text) const { dir.writeText("config.a", text); }
    void results(const QString& text) const { dir.writeText("jieguo.a", text); }
    // "[zbt]" with "一".."八" holding these texts, and "lx" when given.
    void quantities(const std::array<const char*, 8>& texts, const QString& lx = QString()) const {
        // Slot n's quantity key is the nth of these numerals.
        static const char16_t* keys[8] = {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八"};
        QString text = QStringLiteral("[zbt]\r\n");
        // A null lx leaves the key out, which RebuildPool treats as quantity mode; an empty but
        // non-null string would still write "lx=".
        if (!lx.isNull())
            text += QStringLiteral("lx=") + lx + QStringLiteral("\r\n");
        for (int i = 0; i < 8; ++i)
            text += QString::fromUtf16(keys[i]) + u'=' + QString::fromUtf8(texts[i]) + QStringLiteral("\r\n");
        config(text);
    }
};

// The box as a plain list, one entry per unit: the reference for small pools.
std::vector<int> naiveList(const Counts& counts) {
    std::vector<int> list;
    // Slots with zero or negative counts add nothing, so counts {2, 0, -1, 1, …} start the list 1,
    // 1, 4.
    for (int slot = 1; slot <= 8; ++slot)
        for (int32_t u = 0; u < counts[slot - 1]; ++u)
            list.push_back(slot);
    return list;
}

// Pearson's chi-square of observed wins against counts-proportional weights.
double chiSquare(const std::array<int64_t, 8>& wins, const std::array<double, 8>& weights) {
    int64_t total = 0;
    double weightSum = 0;
    for (int i = 0; i < 8; ++i) {
        total += wins[i];
        weightSum += weights[i];
    }
    double chi = 0;
    for (int i = 0; i < 8; ++i) {
        // Slot i's expected tally is total·weight/weightSum: 33000 draws over the 110 start-up
        // units expect 300 for slot 1. Every weight passed here is positive, so the division by
        // expected never meets zero.
        const double expected = total * weights[i] / weightSum;
        chi += (wins[i] - expected) * (wins[i] - expected) / expected;
    }
    return chi;
}
// 7 degrees of freedom, p = 0.001.
constexpr double kChiSquareBound = 24.32;

}  // namespace

// ---- The generator -------------------------------------------------------

TEST(DrawRandom, KnownSequenceFromStateZeroIncludingTheNegativeState) {
    DrawFixture f;
    // From state 0 the first step gives state 2531011 and value 79. The third state, -755606699,
    // shows that the state wraps as a signed 32-bit value and still maps into 1..110.
    f.draw.RandomState = 0;
    const struct {
        int64_t value;
        int32_t state;
    } expected[] = {{79, 2531011}, {66, 505908858}, {44, -755606699}};
    for (const auto& e : expected) {
        EXPECT_EQ(f.engine.RandomInRange(1, 110), e.value);
        EXPECT_EQ(f.draw.RandomState, e.state);
    }
}

TEST(DrawRandom, SeedsFromTheWrappingUptimeCounter) {
    DrawFixture f;
    // Seeding copies the 32-bit uptime bit for bit into the signed state, so 0xFFFFFFFF becomes -1
    // and 0x80000000 becomes the lowest int32, with no saturation.
    f.draw.RandomState = 12345;
    f.host.uptime = 0xFFFFFFFFu;  // 49.7 days: the 32-bit pattern of -1
    f.engine.SeedRandom();
    EXPECT_EQ(f.draw.RandomState, -1);
    f.host.uptime = 0x80000000u;
    f.engine.SeedRandom();
    EXPECT_EQ(f.draw.RandomState, std::numeric_limits<int32_t>::min());
}

TEST(DrawRandom, RangeBoundsAreInclusive) {
    DrawFixture f;
    // With seed 1 fixed the run is deterministic, and all three values of -1..1 must turn up in
    // it.
    f.draw.RandomState = 1;
    bool seen[3] = {};
    for (int i = 0; i < 300; ++i) {
        const int64_t v = f.engine.RandomInRange(-1, 1);
        ASSERT_GE(v, -1);
        ASSERT_LE(v, 1);
        seen[v + 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_EQ(f.engine.RandomInRange(7, 7), 7);
    EXPECT_EQ(f.engine.RandomInRange(5, 4), 5);  // an empty range gives low
}

// ---- Refilling the box -----------------------------------------------------

TEST(RebuildPool, CountsFromModeSettingsAndWonCounts) {
    struct Case {
        const char* name;
        QString config;   // config.a, empty: no file
        QString results;  // jieguo.a, empty: no file
        Counts before;    // SlotCounts in memory before the press
        DrawMode mode;
        Counts after;     // SlotCounts after the press
        int64_t length;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const QString allOnes = QStringLiteral("一=1\r\n二=1\r\n三=1\r\n四=1\r\n五=1\r\n六=1\r\n七=1\r\n八=1\r\n");
    // Probability mode draws SlotCounts as they were. Quantity mode replaces each count with
    // quantity minus won count: 一=3 with j1=5 gives -2, which stays in SlotCounts but adds no
    // units, so that case's length is 3. Values take their leading number truncated toward zero.
    // Slot 8's 3000000000 − 1e9 = 2000000000 shows the subtraction comes before clamping to int32.
    const Case cases[] = {
        {"first run in quantity mode, no files", "", "", kStartUpCounts, DrawMode::ByQuantity, {}, 0},
        {"probability mode without 一 draws the start-up counts", "[zbt]\r\nlx=真\r\n", "", kStartUpCounts,
         DrawMode::ByProbability, kStartUpCounts, 110},
        {"probability mode ignores the files", "[zbt]\r\nlx=真\r\n" + allOnes, "[zjjg]\r\nj1=1\r\n",
         {3, 0, -2, 5, 0, 0, 0, 1}, DrawMode::ByProbability, {3, 0, -2, 5, 0, 0, 0, 1}, 9},
        {"section and key in capitals", "[ZBT]\r\nLX=真\r\n", "", kStartUpCounts, DrawMode::ByProbability,
         kStartUpCounts, 110},
        {"lx 假 is quantity", "[zbt]\r\nlx=假\r\n" + allOnes, "", kStartUpCounts, DrawMode::ByQuantity,
         {1, 1, 1, 1, 1, 1, 1, 1}, 8},
        {"lx must be exactly 真", "[zbt]\r\nlx=真的\r\n" + allOnes, "", kStartUpCounts, DrawMode::ByQuantity,
         {1, 1, 1, 1, 1, 1, 1, 1}, 8},
        {"won more than the quantity", "[zbt]\r\n一=3\r\n二=4\r\n", "[zjjg]\r\nj1=5\r\nj2=1\r\n", {},
         DrawMode::ByQuantity, {-2, 3, 0, 0, 0, 0, 0, 0}, 3},
        {"fractions truncate toward zero", "[zbt]\r\n一=2.9\r\n二=-2.9\r\n三=1e1\r\n", "", {},
         DrawMode::ByQuantity, {2, -2, 10, 0, 0, 0, 0, 0}, 12},
        {"leading-number rule", "[zbt]\r\n一=abc\r\n二=12abc\r\n三=\r\n", "[zjjg]\r\nj2=x\r\n", {},
         DrawMode::ByQuantity, {0, 12, 0, 0, 0, 0, 0, 0}, 12},
        {"fractional won count", "[zbt]\r\n三=10\r\n", "[zjjg]\r\nj3=2.5\r\n", {}, DrawMode::ByQuantity,
         {0, 0, 7, 0, 0, 0, 0, 0}, 7},
        {"won counts in a capital section", "[zbt]\r\n" + allOnes, "[ZJJG]\r\nJ8=1\r\n", {},
         DrawMode::ByQuantity, {1, 1, 1, 1, 1, 1, 1, 0}, 7},
        {"huge texts saturate", "[zbt]\r\n一=1e99\r\n二=-1e99\r\n八=3000000000\r\n", "[zjjg]\r\nj8=1e9\r\n", {},
         DrawMode::ByQuantity, {kMax, kMin, 0, 0, 0, 0, 0, 2000000000}, int64_t{kMax} + 2000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFixture f;
        if (!c.config.isEmpty())
            f.config(c.config);
        if (!c.results.isEmpty())
            f.results(c.results);
        f.draw.SlotCounts = c.before;
        f.draw.PrizePool.units = {9, 9, 9, 9, 9, 9, 9, 9};  // the previous box is replaced

        // mode() is read from config.a at each call; only an lx of exactly 真 selects probability,
        // with section and key in either case.
        EXPECT_EQ(f.engine.mode(), c.mode);
        EXPECT_EQ(f.engine.RebuildPool(), c.length);
        EXPECT_EQ(f.draw.SlotCounts, c.after);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(f.draw.PrizePool.units[i], std::max<int64_t>(c.after[i], 0)) << "slot " << i + 1;
        EXPECT_FALSE(f.dir.exists("jieguo.a") && c.results.isEmpty()) << "a press must not write";
    }
}

TEST(RebuildPool, ReadsTheFilesAgainAtEveryPress) {
    // Every RebuildPool call rereads both files, so j1=2 turns the 5 into 3. After the switch to
    // probability mode, the new 二=1 is not applied.
    DrawFixture f;
    f.quantities({"5", "0", "0", "0", "0", "0", "0", "0"});
    EXPECT_EQ(f.engine.RebuildPool(), 5);
    f.results("[zjjg]\r\nj1=2\r\n");
    EXPECT_EQ(f.engine.RebuildPool(), 3);
    f.quantities({"5", "1", "0", "0", "0", "0", "0", "0"}, QStringLiteral("真"));
    EXPECT_EQ(f.engine.RebuildPool(), 3);  // probability: the last quantity-mode counts stay
    EXPECT_EQ(f.draw.SlotCounts, (Counts{3, 0, 0, 0, 0, 0, 0, 0}));
}

// ---- Which entry wins --------------------------------------------------------

TEST(PoolSlotAt, StartUpCountsLayOutSlotOneFirst) {
    PrizePool pool;
    for (int i = 0; i < 8; ++i)
        pool.units[i] = kStartUpCounts[i];
    // Entries 1 | 2-3 | 4-7 | 8-15 | 16-25 | 26-40 | 41-60 | 61-110.
    const struct {
        int64_t k;
        int slot;
    } cases[] = {{0, 0},  {1, 1},  {2, 2},  {3, 2},  {4, 3},  {7, 3},  {8, 4},   {15, 4},  {16, 5},
                 {25, 5}, {26, 6}, {40, 6}, {41, 7}, {60, 7}, {61, 8}, {110, 8}, {111, 0}, {-1, 0}};
    // Entries are 1-based: k = 0, negative k and k beyond the total of 110 all give slot 0.
    for (const auto& c : cases)
        EXPECT_EQ(PoolSlotAt(pool, c.k), c.slot) << "k = " << c.k;
}

TEST(PoolSlotAt, SameAsAPlainListForEveryEntry) {
    DrawFixture f;
    // Probability mode makes RebuildPool use the SlotCounts set below as they are, so no
    // quantities need writing.
    f.config("[zbt]\r\nlx=真\r\n");
    // A fixed seed gives the same 300 boxes on every run, and counts from -3 to 12 include empty
    // and negative slots.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int32_t> count(-3, 12);
    for (int trial = 0; trial < 300; ++trial) {
        Counts counts;
        for (int32_t& c : counts)
            c = trial % 10 == 0 ? count(random) % 2 : count(random);  // some nearly empty boxes too
        f.draw.SlotCounts = counts;
        const std::vector<int> list = naiveList(counts);
        ASSERT_EQ(f.engine.RebuildPool(), static_cast<int64_t>(list.size()));
        for (size_t k = 1; k <= list.size(); ++k)
            ASSERT_EQ(PoolSlotAt(f.draw.PrizePool, static_cast<int64_t>(k)), list[k - 1])
                << "trial " << trial << ", k = " << k;
        // One past the last entry must give 0.
        ASSERT_EQ(PoolSlotAt(f.draw.PrizePool, static_cast<int64_t>(list.size()) + 1), 0);
    }
}

TEST(DrawWinner, SeedsFromTheUptimeOfThisDraw) {
    DrawFixture f;
    f.config("[zbt]\r\nlx=真\r\n");
    f.draw.SlotCounts = kStartUpCounts;
    ASSERT_EQ(f.engine.RebuildPool(), 110);
    const struct {
        uint32_t uptime;
        int slot;       // entry k = 79, 40, 96, 11, 15, 109
        int32_t state;  // after the draw
    } cases[] = {{0, 8, 2531011},           {1, 6, 2745024},           {1000, 8, 216544011},
                 {0x7FFFFFFF, 4, -2145166650}, {0x80000000, 4, -2144952637}, {0xFFFFFFFF, 8, 2316998}};
    // DrawWinner reseeds from the uptime on every call, overwriting RandomState. Uptime 0 takes
    // one step to state 2531011 and entry 79, which lies in 61-110 and so is slot 8, matching the
    // known sequence's first step.
    for (const auto& c : cases) {
        f.host.uptime = c.uptime;
        f.draw.RandomState = 424242;  // left from an earlier draw: must not matter
        EXPECT_EQ(f.engine.DrawWinner(), c.slot) << "uptime " << c.uptime;
        EXPECT_EQ(f.draw.RandomState, c.state) << "uptime " << c.uptime;
    }
}

TEST(DrawWinner, PoolOfOneEntryAlwaysYieldsIt) {
    for (int slot : {1, 5, 8}) {
        DrawFixture f;
        f.config("[zbt]\r\nlx=真\r\n");
        // Slot 1's -4 stays unless slot 1 is the one tested, showing that a negative count adds no
        // entries.
        f.draw.SlotCounts = {-4, 0, 0, 0, 0, 0, 0, 0};
        f.draw.SlotCounts[slot - 1] = 1;
        ASSERT_EQ(f.engine.RebuildPool(), 1);
        for (uint32_t t = 0; t < 500; ++t) {
            // Multiplying by 2654435761 with unsigned wrap spreads the 500 seeds over the whole
            // 32-bit range.
            f.host.uptime = t * 2654435761u;
            ASSERT_EQ(f.engine.DrawWinner(), slot) << "uptime " << f.host.uptime;
        }
    }
}

TEST(DrawWinner, EmptyPoolGivesNoSlot) {
    DrawFixture f;
    // With no files, quantity mode makes every count zero and the box empty, and DrawWinner then
    // returns 0 instead of a slot.
    ASSERT_EQ(f.engine.RebuildPool(), 0);
    EXPECT_EQ(f.engine.DrawWinner(), 0);
}

TEST(DrawWinner, ProbabilityModeWinsInProportionToTheCounts) {
    DrawFixture f;
    f.config("[zbt]\r\nlx=真\r\n");
    f.draw.SlotCounts = kStartUpCounts;
    std::array<int64_t, 8> wins{};
    for (uint32_t draw = 0; draw < 33000; ++draw) {
        f.host.uptime = 600000 + draw * 977;  // presses some hundred milliseconds apart
        // Rebuilding before every draw mirrors a press; in probability mode the box stays at 110.
        ASSERT_EQ(f.engine.RebuildPool(), 110);
        const int slot = f.engine.DrawWinner();
        ASSERT_GE(slot, 1);
        ASSERT_LE(slot, 8);
        ++wins[slot - 1];
    }
    std::array<double, 8> weights;
    for (int i = 0; i < 8; ++i)
        weights[i] = kStartUpCounts[i];
    // Slot 1 has one unit in 110: about 300 wins here, none if a range is off by one.
    EXPECT_LT(chiSquare(wins, weights), kChiSquareBound)
        << wins[0] << " " << wins[1] << " " << wins[2] << " " << wins[3] << " " << wins[4] << " " << wins[5]
        << " " << wins[6] << " " << wins[7];
}

// ---- Recording wins -----------------------------------------------------------

TEST(RecordWin, AddsOneToTheStoredNumber) {
    const struct {
        const char* stored;  // nullptr: no key
        const char* after;
    } cases[] = {{nullptr, "1"}, {"", "1"}, {"3", "4"}, {"2.5", "3.5"}, {"abc", "1"},
                 {"7abc", "8"},  {"-1", "0"}, {"1e3", "1001"}, {"0.1", "1.1"}};
    // The stored text's leading number is incremented as a decimal, so "2.5" becomes "3.5" and
    // "1e3" becomes "1001". A missing, empty or non-numeric value counts as 0.
    for (const auto& c : cases) {
        DrawFixture f;
        if (c.stored)
            f.results(QStringLiteral("[zjjg]\r\nj6=") + c.stored + QStringLiteral("\r\n"));
        ASSERT_TRUE(f.engine.RecordWin(6)) << (c.stored ? c.stored : "(missing)");
        EXPECT_EQ(f.dir.won(6), c.after) << (c.stored ? c.stored : "(missing)");
    }
}

TEST(RecordWin, FirstLandingCreatesTheResultsFileWithThatKeyOnly) {
    // The results file starts with only the section and the key won; later keys are appended after
    // existing ones, and config.a is never created.
    DrawFixture f;
    ASSERT_TRUE(f.engine.RecordWin(5));
    EXPECT_EQ(f.dir.readBytes("jieguo.a"), QByteArray("[zjjg]\r\nj5=1\r\n"));
    ASSERT_TRUE(f.engine.RecordWin(2));
    ASSERT_TRUE(f.engine.RecordWin(5));
    EXPECT_EQ(f.dir.readBytes("jieguo.a"), QByteArray("[zjjg]\r\nj5=2\r\nj2=1\r\n"));
    EXPECT_FALSE(f.dir.exists("config.a"));
}

TEST(RecordWin, ReportsAWinThatCouldNotBeSaved) {
    {
        DrawState draw;
        ScriptedHost host;
        DrawEngine engine(draw, ProgramFiles(QDir::tempPath() + "/quillaro-no-such-dir/sub"), host);
        EXPECT_FALSE(engine.RecordWin(1));
    }
    {
        DrawFixture f;
        ASSERT_TRUE(QDir().mkpath(f.dir.path("jieguo.a")));
        EXPECT_FALSE(f.engine.RecordWin(1));
    }
    {
        DrawFixture f;
        EXPECT_FALSE(f.engine.RecordWin(9));
        EXPECT_FALSE(f.dir.exists("jieguo.a"));
    }
}

// ---- Whole draws ----------------------------------------------------------------

TEST(QuantityMode, DrawingEveryUnitEmptiesTheBoxAndClearingRefillsIt) {
    DrawFixture f;
    // Units: 2, 0, 3, 0, 1, 2, 0, 1 = 9.
    f.quantities({"2", "0", "3", "-1", "1", "2.9", "abc", "1"});
    const Counts units = {2, 0, 3, 0, 1, 2, 0, 1};
    int64_t expected = 9;
    for (uint32_t draw = 0; draw < 9; ++draw) {
        ASSERT_EQ(f.engine.RebuildPool(), expected) << "draw " << draw;  // start press
        f.host.uptime = 5000 + draw * 3331;
        // A second rebuild after the uptime changes leaves the box as it was. Only RecordWin, read
        // back from jieguo.a at the next press, takes a unit away.
        ASSERT_EQ(f.engine.RebuildPool(), expected);  // stop press
        const int slot = f.engine.DrawWinner();
        ASSERT_GE(slot, 1);
        ASSERT_LE(slot, 8);
        ASSERT_TRUE(f.engine.RecordWin(slot));
        --expected;
    }
    EXPECT_EQ(f.engine.RebuildPool(), 0);
    // After all 9 units are drawn, each slot's won count equals its units, and a slot never won
    // has no key, so it reads as an empty string.
    for (int slot = 1; slot <= 8; ++slot) {
        const int32_t u = units[slot - 1];
        EXPECT_EQ(f.dir.won(slot), u > 0 ? QString::number(u) : QString()) << "slot " << slot;
    }

    // Clearing the won counts brings back the full quantities, and slot 4's -1 returns in
    // SlotCounts though it adds no unit.
    ASSERT_TRUE(ResultsStore(f.dir.files()).ClearWonCounts());
    EXPECT_EQ(f.engine.RebuildPool(), 9);
    EXPECT_EQ(f.draw.SlotCounts, (Counts{2, 0, 3, -1, 1, 2, 0, 1}));
}

TEST(ProbabilityMode, WonCountsGrowWhileTheBoxStaysTheSame) {
    // In probability mode the won counts in jieguo.a grow but are never subtracted, so a box of
    // three units in slot 3 yields slot 3 every time.
    DrawFixture f;
    f.quantities({"1", "1", "1", "1", "1", "1", "1", "1"}, QStringLiteral("真"));
    f.draw.SlotCounts = {0, 0, 3, 0, 0, 0, 0, 0};
    for (uint32_t draw = 0; draw < 5; ++draw) {
        ASSERT_EQ(f.engine.RebuildPool(), 3);
        f.host.uptime = draw * 1000;
        ASSERT_EQ(f.engine.DrawWinner(), 3);
        ASSERT_TRUE(f.engine.RecordWin(3));
    }
    EXPECT_EQ(f.dir.won(3), "5");
    EXPECT_EQ(f.engine.RebuildPool(), 3);
}

// ---- Huge counts -------------------------------------------------------------------

TEST(HugeCounts, EightTimesTwoBillionUnitsDrawEverySlotFairly) {
    DrawFixture f;
    f.quantities({"2000000000", "2000000000", "2000000000", "2000000000", "2000000000", "2000000000",
                  "2000000000", "2000000000"});
    // 8 × 2000000000 = 16000000000 entries, beyond the int32 range, returned as int64.
    ASSERT_EQ(f.engine.RebuildPool(), int64_t{16000000000});
    std::array<int64_t, 8> wins{};
    for (uint32_t draw = 0; draw < 16000; ++draw) {
        f.host.uptime = 123456 + draw * 977;
        const int slot = f.engine.DrawWinner();
        ASSERT_GE(slot, 1);
        ASSERT_LE(slot, 8);
        ++wins[slot - 1];
    }
    // One generator step alone reaches only the first 2^31 entries (slots 1
    // and 2); every slot must come up about equally often.
    EXPECT_LT(chiSquare(wins, {1, 1, 1, 1, 1, 1, 1, 1}), kChiSquareBound)
        << wins[0] << " " << wins[1] << " " << wins[2] << " " << wins[3] << " " << wins[4] << " " << wins[5]
        << " " << wins[6] << " " << wins[7];
}

#ifndef _WIN32
namespace {
// Virtual memory in use now, in bytes.
uint64_t virtualMemoryBytes() { return static_cast<uint64_t>(test::ProcStatusKb("VmSize")) * 1024; }

// Runs in a child process whose address space may grow by only 256 MiB: one
// byte per unit would need 16 GB and end it. Exits 0 when every draw worked.
[[noreturn]] void drawHugeBoxWithCappedMemory() {
    DrawFixture f;
    f.quantities({"2000000000", "2000000000", "2000000000", "2000000000", "2000000000", "2000000000",
                  "2000000000", "2000000000"});
    // The cap is the current size plus 256 MiB, set after the fixture and its config.a already
    // exist, so only the draws must fit in the margin.
    const rlim_t limit = virtualMemoryBytes() + (rlim_t{256} << 20);
    const rlimit cap{limit, limit};
    if (setrlimit(RLIMIT_AS, &cap) != 0)
        std::_Exit(2);
    bool ok = f.engine.RebuildPool() == int64_t{16000000000};
    for (uint32_t draw = 0; draw < 100 && ok; ++draw) {
        f.host.uptime = draw * 7919;
        const int slot = f.engine.DrawWinner();
        ok = slot >= 1 && slot <= 8 && f.engine.RebuildPool() == int64_t{16000000000};
    }
    // _Exit ends the child at once without running destructors, leaving the exit code as the only
    // result.
    std::_Exit(ok ? 0 : 1);
}
}  // namespace

#endif

TEST(HugeCountsDeathTest, NoMemoryInProportionToTheCounts) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no limit on a process's address space (setrlimit RLIMIT_AS) to catch a box "
                    "that grows with the counts";
#else
    // The threadsafe style runs the test binary again for the child instead of only forking, so
    // the child starts with a single thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Passes only on exit code 0, which a box that allocates in proportion to its counts cannot
    // reach under the cap.
    EXPECT_EXIT(drawHugeBoxWithCappedMemory(), ::testing::ExitedWithCode(0), "");
#endif
}
