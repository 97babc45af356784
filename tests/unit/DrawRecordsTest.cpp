// The journal and jieguo.a against each other: an event cut between its
// journal line and jieguo.a is completed, any other difference is told and
// left alone, on real files.
#include <gtest/gtest.h>

#include "core/draw/DrawRecords.h"
#include "core/store/PrizeNames.h"
#include "core/store/ResultsStore.h"
#include "support/ScriptedHost.h"
#include "support/TempEventFolder.h"

using namespace quillaro;
using test::TempEventFolder;

namespace {

const QString kJournal = QStringLiteral("抽奖记录.csv");

// A journal line of kind ("中奖", "撤销", "演练", "清空") for slot with its 累计.
QByteArray line(int serial, const char* kind, int slot, const char* total, int undoes = 0) {
    return "2026-05-01 09:00:00.000," + QByteArray::number(serial) + "," + kind + "," +
           (slot ? QByteArray::number(slot) : QByteArray()) + ",,按奖品数量,0," + total + "," +
           (undoes ? QByteArray::number(undoes) : QByteArray()) + "\r\n";
}

}  // namespace

TEST(DrawRecords, AnEventCutBeforeJieguoIsCompletedAndAnyOtherDifferenceIsLeftAlone) {
    using S = CountsAgreement::State;
    struct Case {
        const char* what;
        QByteArray journal;   // the lines after the header
        const char* counted;  // jieguo.a's [zjjg] lines
        S state;
        const char* after;    // jieguo.a's j1..j8 after settling, "-" for missing
        std::vector<int> differing;
    };
    const QByteArray before = line(1, "清空", 0, "j1=0;j2=0;j3=0;j4=0;j5=0;j6=0;j7=0;j8=0");
    const Case cases[] = {
        {"no journal: nothing to compare", {}, "j1=5\r\n", S::Agree, "5 - - - - - - -", {}},
        {"an old journal without a clearing speaks only of its slots",
         line(1, "中奖", 3, "2"), "j1=5\r\nj3=2\r\n", S::Agree, "5 - 2 - - - - -", {}},
        {"a landing cut before jieguo.a", before + line(2, "中奖", 3, "1"), "", S::Interrupted,
         "- - 1 - - - - -", {3}},
        {"a landing cut, then rehearsals", before + line(2, "中奖", 3, "1") + line(3, "演练", 5, "0"), "",
         S::Interrupted, "- - 1 - - - - -", {3}},
        {"an undo cut before jieguo.a", before + line(2, "中奖", 3, "1") + line(3, "撤销", 3, "0", 2), "j3=1\r\n",
         S::Interrupted, "- - 0 - - - - -", {3}},
        {"a clearing cut before jieguo.a", line(1, "中奖", 2, "4") + line(2, "清空", 0, "j1=0;j2=4;j3=0;j4=0;j5=0;j6=0;j7=0;j8=1"),
         "j2=4\r\nj8=1\r\n", S::Interrupted, "0 0 0 0 0 0 0 0", {2, 8}},
        {"both written", before + line(2, "中奖", 3, "1"), "j3=1\r\n", S::Agree, "- - 1 - - - - -", {}},
        {"two landings behind: a hand edit", before + line(2, "中奖", 3, "1") + line(3, "中奖", 3, "2"), "",
         S::Differ, "- - - - - - - -", {3}},
        {"an earlier landing missing", before + line(2, "中奖", 3, "1") + line(3, "中奖", 4, "1"), "j4=1\r\n",
         S::Differ, "- - - 1 - - - -", {3}},
        {"a count ahead of the journal", before + line(2, "中奖", 3, "1"), "j3=2\r\n", S::Differ,
         "- - 2 - - - - -", {3}},
        {"a count after a clearing the journal never spoke of", before, "j6=1\r\n", S::Differ, "- - - - - 1 - -", {6}},
        {"the last landing cut and another slot edited", before + line(2, "中奖", 3, "1"), "j6=1\r\n", S::Differ,
         "- - - - - 1 - -", {3, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempEventFolder dir;
        ScriptedHost host;
        if (!c.journal.isEmpty())
            dir.writeBytes(kJournal, DrawJournal::fileStart() + c.journal);
        dir.writeBytes("jieguo.a", QByteArray("[zjjg]\r\n") + c.counted);
        const QByteArray journal = dir.readBytes(kJournal);
        const CountsCheck check = DrawRecords(dir.files(), host).settle();
        ASSERT_TRUE(check.journalReadable);
        EXPECT_EQ(check.agreement.state, c.state);
        EXPECT_EQ(check.agreement.differingSlots(), c.differing);
        EXPECT_EQ(check.agreeNow(), c.state != S::Differ);
        QStringList after;
        for (const QString& count : ResultsStore(dir.files()).ReadWonCounts())
            after << (count.isEmpty() ? QStringLiteral("-") : count);
        EXPECT_EQ(after.join(u' '), QString::fromUtf8(c.after));
        EXPECT_EQ(dir.readBytes(kJournal), journal);  // the journal is never changed
        // Settled once, the next look finds nothing to do.
        if (c.state == S::Interrupted) {
            EXPECT_EQ(DrawRecords(dir.files(), host).settle().agreement.state, S::Agree);
        }
    }
}

// A difference is told prize by prize, with the name where the prize has one.
TEST(DrawRecords, ADifferenceIsToldPrizeByPrize) {
    TempEventFolder dir;
    ScriptedHost host;
    dir.writeText("config.a", QStringLiteral("[zbt]\r\n名称三=电视机\r\n"));
    dir.writeBytes(kJournal, DrawJournal::fileStart() + line(1, "清空", 0, "j1=0;j2=0;j3=0;j4=0;j5=0;j6=0;j7=0;j8=0") +
                                 line(2, "中奖", 3, "1") + line(3, "中奖", 3, "2"));
    dir.writeBytes("jieguo.a", "[zjjg]\r\nj6=1\r\n");
    const DrawRecords records(dir.files(), host);
    const CountsCheck check = records.settle();
    EXPECT_EQ(records.describeDifference(check.agreement),
              QStringLiteral("奖项3（电视机）：中奖结果 0，抽奖记录 2\r\n奖项6：中奖结果 1，抽奖记录 0"));
    // A landing then goes on from jieguo.a, and its line speaks for its prize again.
    ASSERT_TRUE(records.recordLanding(3, false));
    EXPECT_EQ(records.settle().agreement.differingSlots(), std::vector<int>{6});
}

TEST(DrawRecords, APrizeIsNamedByItsSlotAndItsNameInBrackets) {
    EXPECT_EQ(PrizeLabel(3, QStringLiteral("电视机")), QStringLiteral("3（电视机）"));
    EXPECT_EQ(PrizeLabel(6, QString()), QStringLiteral("6"));
    // A name is shown as typed, even one that looks like a placeholder.
    EXPECT_EQ(PrizeLabel(1, QStringLiteral("%1 %2")), QStringLiteral("1（%1 %2）"));
}

// Nothing is counted that the journal did not take: a journal that cannot be
// written leaves jieguo.a as it was, for a landing, an undo and a clearing.
TEST(DrawRecords, AnEventTheJournalCannotTakeChangesNothing) {
    TempEventFolder dir;
    ScriptedHost host;
    const DrawRecords records(dir.files(), host);
    ASSERT_TRUE(records.recordLanding(2, false));
    ASSERT_TRUE(records.recordLanding(4, false));
    const QByteArray counts = dir.readBytes("jieguo.a");
    const QByteArray journal = dir.readBytes(kJournal);
    const JournalEntry landing = *records.undoable().landing;
    // The journal's name taken by a folder: no line can be added.
    QFile::rename(dir.path(kJournal), dir.path("saved.csv"));
    QDir().mkpath(dir.path(kJournal));
    EXPECT_FALSE(records.recordLanding(2, false));
    EXPECT_FALSE(records.undo(landing).journal);
    EXPECT_FALSE(records.recordClearing());
    EXPECT_EQ(dir.readBytes("jieguo.a"), counts);
    QDir(dir.path(kJournal)).removeRecursively();
    QFile::rename(dir.path("saved.csv"), dir.path(kJournal));
    EXPECT_EQ(dir.readBytes(kJournal), journal);
    EXPECT_TRUE(records.settle().agreeNow());
    EXPECT_EQ(records.undoable().landing->slot, 4);
}
