// 抽奖记录.csv on a real folder: the bytes of its lines, reading back what a
// power cut or a killed writer left, the next serial, the landing an undo
// takes back, and the lines the draw's events write.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "core/draw/DrawRecords.h"
#include "core/store/DrawJournal.h"
#include "core/store/ResultsStore.h"
#include "support/JournalLineFor.h"
#include "support/ScriptedHost.h"
#include "support/TempEventFolder.h"

using namespace quillaro;
using test::JournalLineFor;
using test::TempEventFolder;

namespace {

const QString kJournal = QStringLiteral("抽奖记录.csv");

QByteArray utf8(const char* text) { return QByteArray(text); }

std::vector<qint64> serialsOf(const JournalContents& contents) {
    std::vector<qint64> serials;
    for (const JournalEntry& e : contents.entries)
        serials.push_back(e.serial);
    return serials;
}

}  // namespace

TEST(DrawJournal, AFirstAppendWritesTheMarkHeaderAndOneWholeLine) {
    TempEventFolder dir;
    const DrawJournal journal(dir.files());
    EXPECT_EQ(journal.nextSerial(), 1);
    JournalEntry win = JournalLineFor(7);
    win.serial = 99;  // the journal decides
    ASSERT_TRUE(journal.append(win));
    EXPECT_EQ(win.serial, 1);
    JournalEntry clear;
    clear.time = QStringLiteral("2026-05-01 10:00:00.000");
    clear.kind = JournalKind::Clear;
    clear.mode = kJournalByProbability;
    clear.total = QStringLiteral("j1=1;j2=0;j3=0;j4=0;j5=0;j6=0;j7=0;j8=2");
    ASSERT_TRUE(journal.append(clear));
    EXPECT_EQ(clear.serial, 2);
    EXPECT_EQ(dir.readBytes(kJournal),
              utf8("\xEF\xBB\xBF"
                   "时间,序号,类型,奖项,奖品名称,方式,剩余,累计,撤销序号\r\n"
                   "2026-05-01 09:00:00.007,1,中奖,8,,按奖品数量,0,21,\r\n"
                   "2026-05-01 10:00:00.000,2,清空,,,按概率,,j1=1;j2=0;j3=0;j4=0;j5=0;j6=0;j7=0;j8=2,\r\n"));
    EXPECT_EQ(journal.nextSerial(), 3);
    const JournalContents back = journal.read();
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_EQ(back.entries[0], win);
    EXPECT_EQ(back.entries[1], clear);
    EXPECT_EQ(back.skipped, 0);
}

TEST(DrawJournal, FieldsAreQuotedAsCsvRequiresAndComeBackUnchanged) {
    struct Case {
        QString name;
        const char* field;  // as it stands in the file
    };
    const Case cases[] = {
        {QStringLiteral("电饭煲"), "电饭煲"},
        {QStringLiteral("电饭煲,大号"), "\"电饭煲,大号\""},
        {QStringLiteral("\"金\"奖"), "\"\"\"金\"\"奖\""},
        {QStringLiteral(" 空格 "), " 空格 "},
        // A line never spans two: line breaks in a name become spaces.
        {QStringLiteral("一\r\n二\n三"), "一  二 三"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        JournalEntry e = JournalLineFor(1);
        e.prizeName = c.name;
        const QByteArray line = DrawJournal::format(e);
        EXPECT_EQ(line, utf8("2026-05-01 09:00:00.001,1,中奖,2,") + c.field + utf8(",按奖品数量,1,3,\r\n"));
        const std::optional<JournalEntry> back = DrawJournal::parseLine(QByteArrayView(line).chopped(2));
        ASSERT_TRUE(back);
        e.prizeName.replace(u'\r', u' ').replace(u'\n', u' ');
        EXPECT_EQ(*back, e);
    }
}

// What is not a whole journal line is skipped; the lines around it are kept.
TEST(DrawJournal, ReadingSkipsWhatIsNoWholeLine) {
    const QByteArray good1 = DrawJournal::format(JournalLineFor(1));
    const QByteArray good2 = DrawJournal::format(JournalLineFor(2));
    const QByteArray undo5 = DrawJournal::format(JournalLineFor(5));
    struct Case {
        const char* what;
        QByteArray middle;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"an empty line", "\r\n"},
        {"a line closed after a power cut", good2.left(30) + ",#\r\n"},
        {"an undo cut in its undone serial and closed", undo5.left(undo5.size() - 3) + ",#\r\n"},
        {"eight fields", "2026-05-01 09:00:00.000,3,中奖,1,,按奖品数量,0,1\r\n"},
        {"ten fields", "2026-05-01 09:00:00.000,3,中奖,1,,按奖品数量,0,1,,\r\n"},
        {"an unknown kind", "2026-05-01 09:00:00.000,3,抽奖,1,,按奖品数量,0,1,\r\n"},
        {"slot 9", "2026-05-01 09:00:00.000,3,中奖,9,,按奖品数量,0,1,\r\n"},
        {"a clearing with a slot", "2026-05-01 09:00:00.000,3,清空,1,,按奖品数量,,j1=0,\r\n"},
        {"an undo without the undone serial", "2026-05-01 09:00:00.000,3,撤销,1,,按奖品数量,0,1,\r\n"},
        {"a win naming an undone serial", "2026-05-01 09:00:00.000,3,中奖,1,,按奖品数量,0,1,2\r\n"},
        {"serial 0", "2026-05-01 09:00:00.000,0,中奖,1,,按奖品数量,0,1,\r\n"},
        {"a cut time", "2026-05-01 09:00:00,3,中奖,1,,按奖品数量,0,1,\r\n"},
        {"a quote left open", "2026-05-01 09:00:00.000,3,中奖,1,\"abc,按奖品数量,0,1,\r\n"},
        {"a quote inside a field", "2026-05-01 09:00:00.000,3,中奖,1,a\"b,按奖品数量,0,1,\r\n"},
        {"binary", QByteArray("\0\xff\xfe,,,\r\n", 8)},
        {"a CR inside", "2026-05-01 09:00:00.000,3,中奖,1,\"a\rb\",按奖品数量,0,1,\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray file = DrawJournal::fileStart() + good1 + c.middle + good2;
        const JournalContents contents = DrawJournal::parse(file);
        EXPECT_EQ(serialsOf(contents), std::vector<qint64>({1, 2}));
        EXPECT_EQ(contents.skipped, c.middle.isEmpty() || c.middle == "\r\n" ? 0 : 1);
    }
    // A file edited with bare line feeds and without the mark still reads.
    QByteArray bare = DrawJournal::fileStart().mid(3) + good1 + good2;
    bare.replace("\r\n", "\n");
    EXPECT_EQ(serialsOf(DrawJournal::parse(bare)), std::vector<qint64>({1, 2}));
}

// A power cut may stop the file at any byte of its last line. Reading gives
// every line before it; the next append closes the cut one, takes the serial
// after the last whole line and is read back whole.
TEST(DrawJournal, ALineCutAtAnyByteIsSkippedAndTheNextStartsAfresh) {
    TempEventFolder dir;
    const DrawJournal journal(dir.files());
    for (int n = 1; n <= 3; ++n) {
        JournalEntry e = JournalLineFor(n);
        ASSERT_TRUE(journal.append(e));
    }
    const QByteArray whole = dir.readBytes(kJournal);
    // The last line is an undo with a quoted name (serial 5 would be both;
    // 3 has the name): cut it everywhere, its quotes and serials included.
    JournalEntry undo = JournalLineFor(5);
    undo.serial = 4;
    undo.undoes = 3;
    const QByteArray last = DrawJournal::format(undo);
    for (qsizetype cut = 0; cut <= last.size(); ++cut) {
        SCOPED_TRACE(cut);
        dir.writeBytes(kJournal, whole + last.left(cut));
        const JournalContents read = journal.read();
        const bool lineWhole = cut == last.size();
        EXPECT_EQ(serialsOf(read), lineWhole ? std::vector<qint64>({1, 2, 3, 4}) : std::vector<qint64>({1, 2, 3}));
        EXPECT_EQ(read.skipped, cut > 0 && !lineWhole ? 1 : 0);
        EXPECT_EQ(journal.nextSerial(), lineWhole ? 5 : 4);

        JournalEntry next = JournalLineFor(8);
        ASSERT_TRUE(journal.append(next));
        const JournalContents after = journal.read();
        ASSERT_FALSE(after.entries.empty());
        EXPECT_EQ(after.entries.back().serial, lineWhole ? 5 : 4);
        next.serial = after.entries.back().serial;
        EXPECT_EQ(after.entries.back(), next);
        // Cut after its CR alone the line was whole: the LF completes it.
        const bool kept = lineWhole || cut == last.size() - 1;
        EXPECT_EQ(after.entries.size(), kept ? 5u : 4u);
        if (kept) {
            EXPECT_EQ(after.entries[3], undo);
        }
        EXPECT_TRUE(dir.readBytes(kJournal).startsWith(whole));
    }
}

// The next serial comes from the end of the file, however far back the last
// whole line is, and a file of 100,000 lines is read whole.
TEST(DrawJournal, TheNextSerialFollowsTheLastWholeLineFarBack) {
    TempEventFolder dir;
    QByteArray file = DrawJournal::fileStart();
    for (int n = 1; n <= 100000; ++n)
        file += DrawJournal::format(JournalLineFor(n));
    dir.writeBytes(kJournal, file);
    const DrawJournal journal(dir.files());
    EXPECT_EQ(journal.nextSerial(), 100001);
    const JournalContents contents = journal.read();
    ASSERT_EQ(contents.entries.size(), 100000u);
    EXPECT_EQ(contents.entries[54320], JournalLineFor(54321));
    // 300 KB of lines that are none after it: the search reaches back.
    QByteArray junk;
    while (junk.size() < 300 * 1024)
        junk += "2026-05-01 09:00:00.000,x,中奖,1,,按奖品数量,0,1,\r\n";
    dir.writeBytes(kJournal, file + junk);
    EXPECT_EQ(journal.nextSerial(), 100001);
    // Nothing whole at all: serial 1.
    dir.writeBytes(kJournal, junk);
    EXPECT_EQ(journal.nextSerial(), 1);
}

TEST(DrawJournal, AJournalThatCannotBeWrittenSaysWhyAndBlocksNothing) {
    TempEventFolder dir;
    const DrawJournal journal(dir.files());
    JournalEntry e = JournalLineFor(1);
    // A folder in the file's place.
    ASSERT_TRUE(QDir().mkpath(dir.path(kJournal)));
    WriteResult result = journal.append(e);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_FALSE(journal.read().readable);
    ASSERT_TRUE(QDir().rmdir(dir.path(kJournal)));
#ifndef _WIN32
    // A pipe with nobody reading: refused at once, not waited on. (Windows
    // has no pipes in a folder.)
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.path(kJournal)).constData(), 0600), 0);
    result = journal.append(e);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_EQ(journal.nextSerial(), 1);
    EXPECT_FALSE(journal.read().readable);
#endif
}

TEST(DrawJournal, TheLandingToUndoIsTheLastNotYetUndoneSinceTheLastClearing) {
    auto line = [](qint64 serial, JournalKind kind, qint64 undoes = 0) {
        JournalEntry e;
        e.serial = serial;
        e.kind = kind;
        e.slot = kind == JournalKind::Clear ? 0 : 1;
        e.undoes = undoes;
        return e;
    };
    using K = JournalKind;
    struct Case {
        const char* what;
        std::vector<JournalEntry> entries;
        qint64 undoable;  // 0: none
    };
    const Case cases[] = {
        {"an empty journal", {}, 0},
        {"one landing", {line(1, K::Win)}, 1},
        {"the last of two", {line(1, K::Win), line(2, K::Win)}, 2},
        {"rehearsals are never undone", {line(1, K::Win), line(2, K::Rehearsal)}, 1},
        {"only rehearsals", {line(1, K::Rehearsal)}, 0},
        {"the one before an undone one", {line(1, K::Win), line(2, K::Win), line(3, K::Undo, 2)}, 1},
        {"all undone", {line(1, K::Win), line(2, K::Win), line(3, K::Undo, 2), line(4, K::Undo, 1)}, 0},
        {"nothing before a clearing", {line(1, K::Win), line(2, K::Clear)}, 0},
        {"after a clearing", {line(1, K::Win), line(2, K::Clear), line(3, K::Win), line(4, K::Undo, 3)}, 0},
        {"a landing after an undo", {line(1, K::Win), line(2, K::Undo, 1), line(3, K::Win)}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<JournalEntry> found = LastUndoableWin(c.entries);
        EXPECT_EQ(found ? found->serial : 0, c.undoable);
    }
}

// The draw's events as lines, read from config.a and jieguo.a after each.
TEST(DrawRecords, LinesCarryModeUnitsLeftAndCountsAfterTheEvent) {
    TempEventFolder dir;
    ScriptedHost host;
    dir.writeText("config.a", QStringLiteral("[zbt]\r\n一=5\r\n三=2\r\n"));
    const ResultsStore results(dir.files());
    const DrawRecords records(dir.files(), host);
    ASSERT_TRUE(records.recordLanding(3, false));
    ASSERT_TRUE(records.recordLanding(1, true));
    EXPECT_EQ(results.ReadWonCount(1), QString());  // a rehearsal counts nothing
    // Probability mode: nothing is left over, the count is statistics.
    dir.setConfig("zbt", "lx", "真");
    ASSERT_TRUE(records.recordLanding(3, false));
    EXPECT_EQ(results.ReadWonCount(3), QStringLiteral("2"));
    const UndoableLanding last = records.undoable();
    ASSERT_TRUE(last.readable);
    ASSERT_TRUE(last.landing);
    EXPECT_EQ(last.landing->serial, 3);
    const UndoOutcome undone = records.undo(*last.landing);
    ASSERT_TRUE(undone.journal);
    ASSERT_TRUE(undone.counts);
    EXPECT_EQ(results.ReadWonCount(3), QStringLiteral("1"));
    dir.setConfig("zbt", "lx", "假");
    const UndoableLanding before = records.undoable();
    ASSERT_TRUE(before.landing);
    EXPECT_EQ(before.landing->serial, 1);
    ASSERT_TRUE(records.undo(*before.landing).counts);
    // Never below 0.
    ASSERT_TRUE(records.undo(*before.landing).counts);
    EXPECT_EQ(results.ReadWonCount(3), QStringLiteral("0"));
    // Counts the journal never spoke of (written by hand) are cleared too.
    ASSERT_TRUE(results.WriteWonCount(1, QStringLiteral("3")));
    ASSERT_TRUE(results.WriteWonCount(8, QStringLiteral("2.5")));
    ASSERT_TRUE(records.recordClearing());
    EXPECT_EQ(dir.readBytes(kJournal),
              DrawJournal::fileStart() +
                  utf8("2026-05-01 09:30:00.000,1,中奖,3,,按奖品数量,1,1,\r\n"
                       "2026-05-01 09:30:00.001,2,演练,1,,按奖品数量,5,0,\r\n"
                       "2026-05-01 09:30:00.002,3,中奖,3,,按概率,,2,\r\n"
                       "2026-05-01 09:30:00.003,4,撤销,3,,按概率,,1,3\r\n"
                       "2026-05-01 09:30:00.004,5,撤销,3,,按奖品数量,2,0,1\r\n"
                       "2026-05-01 09:30:00.005,6,撤销,3,,按奖品数量,2,0,1\r\n"
                       "2026-05-01 09:30:00.006,7,清空,,,按奖品数量,,j1=3;j2=0;j3=0;j4=0;j5=0;j6=0;j7=0;j8=2.5,\r\n"));
    for (const QString& count : results.ReadWonCounts())
        EXPECT_EQ(count, QStringLiteral("0"));
    EXPECT_FALSE(records.undoable().landing);
    EXPECT_TRUE(records.settle().agreeNow());
}

// A writer killed with SIGKILL at random moments, hundreds of times, on the
// same file: after every kill the journal reads back as whole lines with the
// serials 1, 2, 3 ... each exactly as written, every line the writer saw
// finished among them; cut lines are skipped and never taken for whole ones.
// (On Windows the kill is TerminateProcess, and fewer runs: a process start
// under wine takes a tenth of a second or more.)
TEST(DrawJournal, AWriterKilledAtRandomMomentsLeavesOnlyWholeLinesBehind) {
    TempEventFolder dir;
    const DrawJournal journal(dir.files());
    QRandomGenerator random(20260501);
    int cutTails = 0;
    qint64 lastSeen = 0;
    QElapsedTimer clock;
    clock.start();
#ifdef _WIN32
    constexpr int kRuns = 60;
#else
    constexpr int kRuns = 300;
#endif
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        QProcess writer;
        writer.start(QStringLiteral(QUILLARO_JOURNAL_WRITER), {dir.files().dir()});
        ASSERT_TRUE(writer.waitForStarted(5000));
        // Once it writes (however slow the machine), at a random moment of
        // its next few lines.
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << writer.readAllStandardError().toStdString();
        QThread::usleep(random.bounded(0u, 12000u));
        writer.kill();  // SIGKILL
        ASSERT_TRUE(writer.waitForFinished(5000));
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().toStdString();

        const QByteArray bytes = dir.readBytes(kJournal);
        if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
            ++cutTails;
        const JournalContents contents = journal.read();
        ASSERT_TRUE(contents.readable);
        for (size_t i = 0; i < contents.entries.size(); ++i) {
            ASSERT_EQ(contents.entries[i], JournalLineFor(static_cast<qint64>(i) + 1));
        }
        const qint64 count = static_cast<qint64>(contents.entries.size());
        const QList<QByteArray> reported = writer.readAllStandardOutput().split('\n');
        for (const QByteArray& serial : reported) {
            if (!serial.isEmpty()) {
                ASSERT_LE(serial.toLongLong(), count);
            }
        }
        ASSERT_GE(count, lastSeen);
        lastSeen = count;
        EXPECT_EQ(journal.nextSerial(), count + 1);
    }
    // The kills did cut lines, and the writers got on between them.
    EXPECT_GT(cutTails, kRuns / 30);
    EXPECT_GT(lastSeen, kRuns);
    std::printf("%d runs, %lld whole lines, %d cut tails, %lld ms\n", kRuns, static_cast<long long>(lastSeen),
                cutTails, static_cast<long long>(clock.elapsed()));
}

// The next serial follows the last whole line's for every serial the reader
// takes; one past the largest is never written, and a larger one written by
// hand is no journal line.
TEST(DrawJournal, SerialsFollowTheLastLineUpToTheLargestAndNoFurther) {
    struct Case {
        const char* what;
        const char* lastSerial;
        qint64 next;  // 0: the append is refused
    };
    const Case cases[] = {
        {"eighteen nines", "999999999999999999", Q_INT64_C(1000000000000000000)},
        {"nineteen digits", "1000000000000000000", Q_INT64_C(1000000000000000001)},
        {"one below the largest", "9223372036854775806", DrawJournal::kMaxSerial},
        {"the largest", "9223372036854775807", 0},
        {"past the largest: a hand edit", "9223372036854775808", 8},
        {"twenty digits: a hand edit", "99999999999999999999", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempEventFolder dir;
        const QByteArray start = DrawJournal::fileStart() + utf8("2026-05-01 09:00:00.000,7,中奖,1,,按概率,,1,\r\n") +
                                 "2026-05-01 09:00:01.000," + c.lastSerial + utf8(",中奖,2,,按概率,,1,\r\n");
        dir.writeBytes(kJournal, start);
        const DrawJournal journal(dir.files());
        JournalEntry line = JournalLineFor(3);
        const WriteResult appended = journal.append(line);
        if (c.next == 0) {
            EXPECT_FALSE(appended);
            EXPECT_EQ(appended.reason, reasons::kSerialsUsedUp);
            EXPECT_EQ(dir.readBytes(kJournal), start);
            continue;
        }
        ASSERT_TRUE(appended);
        EXPECT_EQ(line.serial, c.next);
        // What was written reads back as itself, and is the landing to undo.
        const JournalContents contents = journal.read();
        EXPECT_EQ(contents.entries.back(), line);
        if (c.next < DrawJournal::kMaxSerial) {
            EXPECT_EQ(journal.nextSerial(), c.next + 1);
        }
        EXPECT_EQ(journal.lastUndoableWin().landing, line);
    }
}

// A text field a spreadsheet would take for a formula gets a ' before it in
// the file, and the reader gives back every text as it was.
TEST(DrawJournal, TextThatLooksLikeAFormulaIsWrittenAsTextAndReadBackAsItWas) {
    struct Case {
        QString name;
        QByteArray field;  // as it stands in the file
    };
    const Case cases[] = {
        {QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"), "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {QStringLiteral("+1"), "'+1"},
        {QStringLiteral("-2+3"), "'-2+3"},
        {QStringLiteral("@SUM(A1)"), "'@SUM(A1)"},
        {QStringLiteral("\tcmd"), "'\tcmd"},
        {QStringLiteral("\r\n=1"), "  =1"},  // line breaks become spaces: no formula then
        {QStringLiteral("'quoted"), "''quoted"},
        {QStringLiteral("a=b"), "a=b"},
        {QStringLiteral("电视机"), "电视机"},
        // A text that begins with U+FEFF keeps it: it is no byte-order mark.
        {QStringLiteral("\uFEFF\uFEFF电视机"), "\xEF\xBB\xBF\xEF\xBB\xBF电视机"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        TempEventFolder dir;
        const DrawJournal journal(dir.files());
        JournalEntry line = JournalLineFor(1);
        line.prizeName = c.name;
        line.total = c.name;  // any text field
        ASSERT_TRUE(journal.append(line));
        const QByteArray bytes = dir.readBytes(kJournal);
        EXPECT_TRUE(bytes.contains(",1,中奖,2," + c.field + ",按奖品数量,1," + c.field + ",\r\n"))
            << bytes.toStdString();
        const JournalContents contents = journal.read();
        ASSERT_EQ(contents.entries.size(), 1u);
        QString expected = c.name;
        expected.replace(u'\r', u' ').replace(u'\n', u' ');
        EXPECT_EQ(contents.entries[0].prizeName, expected);
        EXPECT_EQ(contents.entries[0].total, expected);
    }
}

// The totals the journal window shows: every landing, undo and rehearsal
// counts for its slot whatever clearings lie between; a line of no slot
// counts nowhere.
TEST(DrawJournal, TotalsCountEachKindPerSlotAndWhatStands) {
    JournalTotals totals;
    auto add = [&totals](JournalKind kind, int slot) {
        JournalEntry e = JournalLineFor(1);
        e.kind = kind;
        e.slot = slot;
        AddToTotals(totals, e);
    };
    add(JournalKind::Win, 3);
    add(JournalKind::Win, 3);
    add(JournalKind::Undo, 3);
    add(JournalKind::Clear, 0);
    add(JournalKind::Win, 3);
    add(JournalKind::Rehearsal, 3);
    add(JournalKind::Win, 8);
    add(JournalKind::Undo, 1);  // a hand edit: more undone than won
    add(JournalKind::Win, 0);   // no slot: not a journal line, counts nowhere
    add(JournalKind::Win, 9);
    EXPECT_EQ(totals.wins, (std::array<qint64, 8>{0, 0, 3, 0, 0, 0, 0, 1}));
    EXPECT_EQ(totals.undos, (std::array<qint64, 8>{1, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(totals.rehearsals, (std::array<qint64, 8>{0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(totals.stands(3), 2);
    EXPECT_EQ(totals.stands(8), 1);
    EXPECT_EQ(totals.stands(1), -1);
}
