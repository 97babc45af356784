// The draw model: one answer to "is a draw under way", and each event said
// by the model once it is in the records, on real files.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/draw/DrawModel.h"
#include "core/store/ResultsStore.h"
#include "support/ScriptedHost.h"
#include "support/TempEventFolder.h"

using namespace quillaro;
using test::TempEventFolder;

// Steps the model through each phase in turn: only Rolling, Stopping and Slowing are under way and
// only Rolling is rolling, so Landed already ends the draw.
TEST(DrawModel, UnderWayFromTheStartPressUntilTheLanding) {
    TempEventFolder dir;
    ScriptedHost host;
    DrawModel draw(dir.files(), host);
    QSignalSpy phases(&draw, &DrawModel::phaseChanged);
    EXPECT_EQ(draw.phase(), DrawPhase::Idle);
    const struct {
        DrawPhase phase;
        bool underWay;
        bool rolling;
    } cases[] = {{DrawPhase::Rolling, true, true},   {DrawPhase::Stopping, true, false},
                 {DrawPhase::Slowing, true, false},  {DrawPhase::Landed, false, false},
                 {DrawPhase::Idle, false, false}};
    // Each phase differs from the one before it, starting from Idle, so each of the five settings
    // should emit phaseChanged once.
    for (const auto& c : cases) {
        draw.setPhase(c.phase);
        EXPECT_EQ(draw.underWay(), c.underWay) << static_cast<int>(c.phase);
        EXPECT_EQ(draw.rolling(), c.rolling) << static_cast<int>(c.phase);
    }
    EXPECT_EQ(phases.count(), 5);
    // Setting the phase it has says nothing.
    draw.setPhase(DrawPhase::Idle);
    EXPECT_EQ(phases.count(), 5);
}

// Each event's signals are checked right after its call, and the won counts are read through a
// fresh ResultsStore on the same folder, so they show what reached the files.
TEST(DrawModel, SaysEachEventOnceItIsInTheRecords) {
    TempEventFolder dir;
    ScriptedHost host;
    DrawModel draw(dir.files(), host);
    QSignalSpy wins(&draw, &DrawModel::winRecorded);
    QSignalSpy undone(&draw, &DrawModel::undone);
    QSignalSpy cleared(&draw, &DrawModel::cleared);
    QSignalSpy journal(&draw, &DrawModel::journalChanged);
    QSignalSpy rehearsal(&draw, &DrawModel::rehearsalChanged);

    ASSERT_TRUE(draw.recordLanding(3));
    ASSERT_EQ(wins.count(), 1);
    EXPECT_EQ(wins.at(0).at(0).toInt(), 3);
    EXPECT_EQ(journal.count(), 1);
    EXPECT_EQ(ResultsStore(dir.files()).ReadWonCount(3), QStringLiteral("1"));

    // A rehearsal's landing is journalled but wins nothing.
    draw.setRehearsal(true);
    // Setting the same rehearsal state twice emits rehearsalChanged only once.
    draw.setRehearsal(true);
    EXPECT_EQ(rehearsal.count(), 1);
    ASSERT_TRUE(draw.recordLanding(5));
    EXPECT_EQ(wins.count(), 1);
    EXPECT_EQ(journal.count(), 2);
    EXPECT_EQ(ResultsStore(dir.files()).ReadWonCount(5), QString());
    draw.setRehearsal(false);

    // A separate DrawRecords on the same folder finds the landing to undo from the journal alone:
    // slot 3's win, since the slot 5 rehearsal is never undoable.
    const UndoableLanding last = DrawRecords(dir.files(), host).undoable();
    ASSERT_TRUE(last.landing);
    const UndoOutcome outcome = draw.undo(*last.landing);
    ASSERT_TRUE(outcome.journal);
    ASSERT_EQ(undone.count(), 1);
    // The undone signal carries the slot of the landing taken back, 3.
    EXPECT_EQ(undone.at(0).at(0).toInt(), 3);
    EXPECT_EQ(journal.count(), 3);

    ASSERT_TRUE(draw.clearResults());
    EXPECT_EQ(cleared.count(), 1);
    // Every journalled event so far (win, rehearsal, undo, clearing) has added one journalChanged,
    // four in all.
    EXPECT_EQ(journal.count(), 4);
}

TEST(DrawModel, AnUndoTheJournalDoesNotTakeIsNotSaid) {
    TempEventFolder dir;
    ScriptedHost host;
    DrawModel draw(dir.files(), host);
    ASSERT_TRUE(draw.recordLanding(2));
    const UndoableLanding last = DrawRecords(dir.files(), host).undoable();
    ASSERT_TRUE(last.landing);
    // The journal cannot be written: a folder where the file should be.
    QFile::remove(dir.path(QStringLiteral("抽奖记录.csv")));
    QDir().mkpath(dir.path(QStringLiteral("抽奖记录.csv")));
    // The spies start after the landing so they count only what the failed undo emits.
    QSignalSpy undone(&draw, &DrawModel::undone);
    QSignalSpy journal(&draw, &DrawModel::journalChanged);
    EXPECT_FALSE(draw.undo(*last.landing).journal);
    EXPECT_EQ(undone.count(), 0);
    EXPECT_EQ(journal.count(), 0);
    // The refused undo leaves slot 2's won count at 1.
    EXPECT_EQ(ResultsStore(dir.files()).ReadWonCount(2), QStringLiteral("1"));
}
