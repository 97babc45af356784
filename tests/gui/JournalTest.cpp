// The journal as the operator meets it: draws, rehearsals, undos and
// clearings on a real event folder, the menu items behind the
// password, the rehearsal badge, the results and journal windows.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QProcess>
#include <sys/stat.h>
#include <unistd.h>

#include "core/draw/DrawMessages.h"
#include "core/store/DrawJournal.h"
#include "core/text/TextNumber.h"
#include "gui/stage/SaveNotice.h"
#include "gui/dialogs/JournalWindow.h"
#include "gui/dialogs/ResultsWindow.h"
#include "gui/app/OpenEventFolder.h"
#include "support/ProgramStage.h"

using namespace quillaro;
using test::ProgramStage;

namespace {

const QString kJournal = QStringLiteral("抽奖记录.csv");
const QString kUndo = QStringLiteral("撤销上次中奖");
const QString kRehearsal = QStringLiteral("演练模式");

// No fireworks, so that a draw is its presses and ticks.
QString configWith(const char* units, bool byProbability = false) {
    return QStringLiteral("[zbt]\r\n禁用特效=真\r\nlx=%1\r\n").arg(byProbability ? u"真" : u"假") +
           QString::fromUtf8(units);
}

// One whole draw: start, a step, stop, the landing step. The slot it landed on.
int drawOnce(ProgramStage& p) {
    p.pressStart();
    p.tick();
    p.pressStop();
    p.tick();
    EXPECT_FALSE(p.model().rolling());
    return p.draw().HighlightSlot;
}

JournalContents journalOf(ProgramStage& p) { return DrawJournal(p.dir.files()).read(); }

// The password prompt answered with the (empty) password.
void answerPassword(ProgramStage& p) { p.host.inputAnswers.push_back({true, QString()}); }

// The lines after the byte-order mark, which the file must start with.
QStringList linesOf(const QByteArray& file) {
    EXPECT_TRUE(file.startsWith("\xEF\xBB\xBF"));
    QStringList lines = QString::fromUtf8(file.mid(3)).split(QStringLiteral("\r\n"));
    lines.removeLast();  // after the last line end
    return lines;
}

}  // namespace

// A ceremony by quantity: two draws, one rehearsed, an undo and a clearing.
// The journal holds exactly one line for each, with the counts that jieguo.a
// holds after it; a restart goes on with the next serial.
TEST(Journal, DrawsRehearsalUndoAndClearingEachWriteTheirLine) {
    // Prize 1 has a name, which every line about it carries.
    ProgramStage p(configWith("一=2\r\n五=1\r\n名称一=电动车\r\n"));
    const int units[9] = {0, 2, 0, 0, 0, 1, 0, 0, 0};
    int won[9] = {};
    int clock = 0;
    QStringList expected = {QStringLiteral("时间,序号,类型,奖项,奖品名称,方式,剩余,累计,撤销序号")};
    auto line = [&](int serial, const char* kind, int slot, const QString& undoes = QString()) {
        expected << QStringLiteral("2026-05-01 09:30:00.%1,%2,%3,%4,%5,按奖品数量,%6,%7,%8")
                        .arg(clock++, 3, 10, QChar(u'0'))
                        .arg(serial)
                        .arg(QString::fromUtf8(kind))
                        .arg(slot)
                        .arg(slot == 1 ? QStringLiteral("电动车") : QString())
                        .arg(std::max(0, units[slot] - won[slot]))
                        .arg(won[slot])
                        .arg(undoes);
    };
    auto agrees = [&] {
        for (int slot = 1; slot <= 8; ++slot)
            EXPECT_EQ(TextToNumber(p.dir.won(slot)), won[slot]) << slot;
    };

    const int first = drawOnce(p);
    ++won[first];
    line(1, "中奖", first);
    const int second = drawOnce(p);
    ++won[second];
    line(2, "中奖", second);
    agrees();

    answerPassword(p);
    p.choose(kRehearsal);
    ASSERT_TRUE(p.model().rehearsal());
    const QByteArray results = p.dir.readBytes("jieguo.a");
    line(3, "演练", drawOnce(p));
    EXPECT_EQ(p.dir.readBytes("jieguo.a"), results);
    answerPassword(p);
    p.choose(kRehearsal);
    ASSERT_FALSE(p.model().rehearsal());

    // The undo names the second landing and asks with Cancel as the default.
    answerPassword(p);
    p.host.messageAnswers = {kAnswerOk, kAnswerOk};
    p.choose(kUndo);
    ASSERT_EQ(p.host.messages.size(), 2);
    EXPECT_EQ(p.host.messages[0].text,
              QStringLiteral("确定要撤销这次中奖吗？\r\n\r\n时间：2026-05-01 09:30:00.001\r\n序号：2\r\n奖项：%1")
                  .arg(second == 1 ? QStringLiteral("1（电动车）") : QString::number(second)));
    EXPECT_EQ(p.host.messages[0].style, kOkCancel | kDefaultCancel);
    EXPECT_EQ(p.host.messages[0].caption, kUndo);
    EXPECT_EQ(p.host.messages[1].text, kUndoneMessage);
    --won[second];
    line(4, "撤销", second, QStringLiteral("2"));
    agrees();

    {
        ResultsWindow results(p.window());
        p.host.messageAnswers = {kAnswerOk};
        results.clearButton()->click();
    }
    QStringList counts;
    for (int slot = 1; slot <= 8; ++slot)
        counts << QStringLiteral("j%1=%2").arg(slot).arg(won[slot]);
    expected << QStringLiteral("2026-05-01 09:30:00.%1,5,清空,,,按奖品数量,,%2,")
                    .arg(clock++, 3, 10, QChar(u'0'))
                    .arg(counts.join(u';'));
    std::fill(std::begin(won), std::end(won), 0);
    agrees();
    EXPECT_EQ(linesOf(p.dir.readBytes(kJournal)), expected);

    p.restart();
    drawOnce(p);
    const JournalContents contents = journalOf(p);
    ASSERT_EQ(contents.entries.size(), 6u);
    EXPECT_EQ(contents.entries.back().serial, 6);
    EXPECT_EQ(contents.entries.back().kind, JournalKind::Win);
    EXPECT_EQ(contents.entries.back().total, QStringLiteral("1"));
}

TEST(Journal, ProbabilityModeLeavesTheUnitsLeftEmpty) {
    ProgramStage p(configWith("一=0\r\n二=0\r\n三=4\r\n四=0\r\n五=0\r\n六=0\r\n七=0\r\n八=0\r\n", true));
    p.dir.writeText("jieguo.a", QStringLiteral("[zjjg]\r\nj3=41\r\n"));
    EXPECT_EQ(drawOnce(p), 3);
    EXPECT_EQ(linesOf(p.dir.readBytes(kJournal)).last(), QStringLiteral("2026-05-01 09:30:00.000,1,中奖,3,,按概率,,42,"));
}

TEST(Undo, WithNothingToUndoItSaysSoAndChangesNothing) {
    ProgramStage p(configWith("二=3\r\n"));
    struct Step {
        const char* what;
        std::function<void()> before;
    };
    const Step steps[] = {
        {"a fresh folder", [] {}},
        {"only a rehearsal",
         [&] {
             answerPassword(p);
             p.choose(kRehearsal);
             drawOnce(p);
             answerPassword(p);
             p.choose(kRehearsal);
         }},
        {"a landing, then a clearing",
         [&] {
             drawOnce(p);
             ResultsWindow results(p.window());
             p.host.messageAnswers = {kAnswerOk};
             results.clearButton()->click();
         }},
        {"a landing already undone",
         [&] {
             drawOnce(p);
             answerPassword(p);
             p.host.messageAnswers = {kAnswerOk, kAnswerOk};
             p.choose(kUndo);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.before();
        const QByteArray journal = p.dir.readBytes(kJournal);
        const QByteArray results = p.dir.readBytes("jieguo.a");
        p.host.messages.clear();
        answerPassword(p);
        p.choose(kUndo);
        ASSERT_EQ(p.host.messages.size(), 1);
        EXPECT_EQ(p.host.messages[0].text, kNothingToUndoMessage);
        EXPECT_EQ(p.dir.readBytes(kJournal), journal);
        EXPECT_EQ(p.dir.readBytes("jieguo.a"), results);
    }
}

TEST(Undo, CancelWrongPasswordAndARollingWheelLeaveEverythingAsItWas) {
    ProgramStage p(configWith("二=3\r\n"));
    drawOnce(p);
    const QByteArray journal = p.dir.readBytes(kJournal);
    const QByteArray results = p.dir.readBytes("jieguo.a");
    auto unchanged = [&] {
        EXPECT_EQ(p.dir.readBytes(kJournal), journal);
        EXPECT_EQ(p.dir.readBytes("jieguo.a"), results);
    };
    // Cancel, the default, at the question.
    answerPassword(p);
    p.host.messageAnswers = {kAnswerCancel};
    p.choose(kUndo);
    unchanged();
    // A wrong password, and the prompt cancelled.
    p.dir.setConfig("zbt", "password", QStringLiteral("ABCDEF"));
    p.host.inputAnswers = {{true, QStringLiteral("x")}, {false, QString()}};
    p.host.messages.clear();
    p.choose(kUndo);
    p.choose(kUndo);
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_EQ(p.host.messages[0].text, kResultsWrongPasswordMessage);
    unchanged();
    p.dir.setConfig("zbt", "password", QString());

    // While the wheel rolls, and while it lands, the item is greyed and a
    // trigger does not even ask for the password.
    p.pressStart();
    p.tick();
    QAction* undo = p.window().menu().item(kUndo);
    emit p.window().menu().aboutToShow();
    EXPECT_FALSE(undo->isEnabled());
    p.host.inputs.clear();
    p.choose(kUndo);
    p.pressStop();
    emit p.window().menu().aboutToShow();
    EXPECT_FALSE(undo->isEnabled());
    p.choose(kUndo);
    EXPECT_TRUE(p.host.inputs.isEmpty());
    p.tick();
    emit p.window().menu().aboutToShow();
    EXPECT_TRUE(undo->isEnabled());
}

// The last unit of the box won by mistake: the undo puts it back, and the
// next draw can take it again.
TEST(Undo, TheLastUnitUndonePutsItBackInTheBox) {
    ProgramStage p(configWith("四=1\r\n"));
    EXPECT_EQ(drawOnce(p), 4);
    p.pressStart();
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_EQ(p.host.messages[0].text, kEmptyBoxMessage);
    EXPECT_FALSE(p.model().rolling());

    answerPassword(p);
    p.host.messageAnswers = {kAnswerOk, kAnswerOk};
    p.choose(kUndo);
    EXPECT_EQ(p.dir.won(4), QStringLiteral("0"));
    {
        ResultsWindow results(p.window());
        EXPECT_EQ(results.wonEdit(4)->text(), QStringLiteral("0"));
        EXPECT_EQ(results.leftEdit(4)->text(), QStringLiteral("1"));
    }
    p.host.messages.clear();
    EXPECT_EQ(drawOnce(p), 4);
    EXPECT_TRUE(p.host.messages.isEmpty());
    EXPECT_EQ(p.dir.won(4), QStringLiteral("1"));
}

// Undo takes back only a landing both records hold: when the journal cannot
// be read or written, or disagrees with jieguo.a on that prize, it says so
// and changes nothing.
TEST(Undo, ChangesNothingWhenTheJournalCannotTakeItOrTheRecordsDiffer) {
    struct Case {
        const char* what;
        std::function<void(ProgramStage&)> spoil;
        std::function<void(ProgramStage&)> mend;
        QString told;  // the start of the one message
    };
    const Case cases[] = {
        {"a journal that cannot be written",
         // The administrator writes to read-only files: immutable for it.
         [](ProgramStage& p) {
             if (::geteuid() == 0)
                 ASSERT_EQ(QProcess::execute("chattr", {"+i", p.dir.path(kJournal)}), 0);
             else
                 QFile(p.dir.path(kJournal)).setPermissions(QFile::ReadOwner);
         },
         [](ProgramStage& p) {
             if (::geteuid() == 0)
                 QProcess::execute("chattr", {"-i", p.dir.path(kJournal)});
             else
                 QFile(p.dir.path(kJournal)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
         },
         kUndoNotSavedMessage},
        {"a journal that cannot be read",
         [](ProgramStage& p) {
             QFile::rename(p.dir.path(kJournal), p.dir.path("saved.csv"));
             ASSERT_EQ(mkfifo(QFile::encodeName(p.dir.path(kJournal)).constData(), 0644), 0);
         },
         [](ProgramStage& p) {
             QFile::remove(p.dir.path(kJournal));
             QFile::rename(p.dir.path("saved.csv"), p.dir.path(kJournal));
         },
         kUndoJournalUnreadableMessage},
        {"jieguo.a edited by hand",
         [](ProgramStage& p) { p.dir.writeText("jieguo.a", QStringLiteral("[zjjg]\r\nj1=1\r\nj4=5\r\n")); },
         [](ProgramStage& p) { p.dir.writeText("jieguo.a", QStringLiteral("[zjjg]\r\nj1=1\r\nj4=1\r\n")); },
         kUndoRecordsDifferMessage.arg(QStringLiteral("奖项4：中奖结果 5，抽奖记录 1"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramStage p(configWith("一=1\r\n"));
        EXPECT_EQ(drawOnce(p), 1);
        p.dir.writeText("config.a", configWith("四=1\r\n"));
        EXPECT_EQ(drawOnce(p), 4);
        c.spoil(p);
        const QByteArray results = p.dir.readBytes("jieguo.a");
        p.host.messages.clear();
        answerPassword(p);
        p.host.messageAnswers = {kAnswerOk, kAnswerOk};
        p.choose(kUndo);
        ASSERT_FALSE(p.host.messages.isEmpty());
        EXPECT_TRUE(p.host.messages.back().text.startsWith(c.told)) << qPrintable(p.host.messages.back().text);
        EXPECT_EQ(p.dir.readBytes("jieguo.a"), results);
        c.mend(p);
        // Mended, the undo takes back the last landing, prize 4.
        p.host.messages.clear();
        answerPassword(p);
        p.host.messageAnswers = {kAnswerOk, kAnswerOk};
        p.choose(kUndo);
        EXPECT_EQ(p.host.messages.back().text, kUndoneMessage);
        EXPECT_EQ(p.dir.won(4), QStringLiteral("0"));
        EXPECT_EQ(p.dir.won(1), QStringLiteral("1"));
    }
}

// At start-up a landing cut between its journal line and jieguo.a is
// completed without a word; a difference no such cut explains is told
// once, prize by prize, and nothing is changed.
TEST(Journal, StartUpCompletesACutLandingAndTellsAnyOtherDifference) {
    ProgramStage p(configWith("二=5\r\n名称二=电饭煲\r\n"));
    EXPECT_EQ(drawOnce(p), 2);
    p.stop();
    // The next landing's line, as if the program was killed right after it.
    JournalEntry cut = journalOf(p).entries.back();
    cut.total = QStringLiteral("2");
    ASSERT_TRUE(DrawJournal(p.dir.files()).append(cut));
    {
        FolderLock lock(p.dir.path(""));
        ASSERT_TRUE(OpenEventFolder(p.host, p.dir.files(), lock));
    }
    EXPECT_TRUE(p.host.messages.isEmpty());
    EXPECT_EQ(p.dir.won(2), QStringLiteral("2"));

    p.dir.writeText("jieguo.a", QStringLiteral("[zjjg]\r\nj2=7\r\n"));
    const QByteArray journal = p.dir.readBytes(kJournal);
    {
        FolderLock lock(p.dir.path(""));
        ASSERT_TRUE(OpenEventFolder(p.host, p.dir.files(), lock));
    }
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_EQ(p.host.messages[0].text,
              kCountsDifferMessage.arg(QStringLiteral("奖项2（电饭煲）：中奖结果 7，抽奖记录 2")));
    EXPECT_EQ(p.dir.won(2), QStringLiteral("7"));
    EXPECT_EQ(p.dir.readBytes(kJournal), journal);
    // The journal window says so too.
    p.start();
    JournalWindow window(p.window());
    const QLabel* status = window.findChild<QLabel*>(QStringLiteral("标签_状态"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().contains(QStringLiteral("奖项2（电饭煲）：中奖结果 7，抽奖记录 2")))
        << qPrintable(status->text());
}

// Rehearsal: the same box and the same draw, but jieguo.a stays byte for
// byte as it was and no unit is used up; the badge shows all the while.
TEST(Rehearsal, LeavesTheResultsByteIdenticalAndShowsItsBadge) {
    ProgramStage p({.config = configWith("七=1\r\n"), .shown = true});
    p.dir.writeText("jieguo.a", QStringLiteral("[zjjg]\r\nj3=5\r\n"));
    const QByteArray results = p.dir.readBytes("jieguo.a");
    auto* badge = p.window().findChild<QLabel*>(QStringLiteral("演练标记"));
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_FALSE(p.checked(kRehearsal));

    // A wrong password switches nothing, not even the check mark.
    p.dir.setConfig("zbt", "password", QStringLiteral("ABCDEF"));
    p.host.inputAnswers = {{true, QStringLiteral("x")}};
    p.choose(kRehearsal);
    EXPECT_FALSE(p.model().rehearsal());
    EXPECT_FALSE(p.checked(kRehearsal));
    p.dir.setConfig("zbt", "password", QString());

    answerPassword(p);
    p.choose(kRehearsal);
    EXPECT_TRUE(p.model().rehearsal());
    EXPECT_TRUE(p.checked(kRehearsal));
    EXPECT_TRUE(badge->isVisible());
    // Large and on top, in the window's top right corner, readable from afar.
    EXPECT_GE(badge->font().pixelSize(), 120);
    EXPECT_GE(badge->height(), 200);
    EXPECT_TRUE(p.window().rect().contains(badge->geometry()));
    EXPECT_GT(badge->x(), p.window().width() / 2);
    EXPECT_NE(p.window().childAt(badge->geometry().center()), badge);  // the mouse goes through it
    p.host.messages.clear();
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(drawOnce(p), 7);  // the one unit, again and again
    EXPECT_TRUE(p.host.messages.isEmpty());
    EXPECT_EQ(p.host.wavesPlayed, 3);
    EXPECT_EQ(p.dir.readBytes("jieguo.a"), results);
    EXPECT_TRUE(badge->isVisible());
    for (const JournalEntry& e : journalOf(p).entries) {
        EXPECT_EQ(e.kind, JournalKind::Rehearsal);
        EXPECT_EQ(e.left, QStringLiteral("1"));
        EXPECT_EQ(e.total, QStringLiteral("0"));
    }
    // Never stored: the next start is for real.
    EXPECT_EQ(p.dir.readText("config.a").contains(QStringLiteral("演练")), false);
    p.restart();
    EXPECT_FALSE(p.model().rehearsal());
    EXPECT_FALSE(p.checked(kRehearsal));
    badge = p.window().findChild<QLabel*>(QStringLiteral("演练标记"));
    EXPECT_TRUE(badge->isHidden());
    EXPECT_EQ(drawOnce(p), 7);
    EXPECT_EQ(p.dir.won(7), QStringLiteral("1"));
}

// The journal is written first: a win it did not take is not counted, and
// one jieguo.a did not take is completed before the next landing.
TEST(Journal, AWinCountsOnlyOnceTheJournalHasItAndJieguoFollows) {
    ProgramStage p(configWith("六=3\r\n"));
    p.blockFile(kJournal);
    EXPECT_EQ(drawOnce(p), 6);
    EXPECT_EQ(p.dir.won(6), QString());
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_TRUE(p.host.messages[0].text.startsWith(kWinNotSavedMessage + QStringLiteral("\r\n原因：")))
        << qPrintable(p.host.messages[0].text);
    EXPECT_EQ(p.host.messages[0].caption, kDrawCaption);
    EXPECT_EQ(p.host.messages[0].style, kNotSavedStyle);

    // The journal takes the next win, jieguo.a does not: told, and the line stays.
    QDir(p.dir.path(kJournal)).removeRecursively();
    p.blockFile(QStringLiteral("jieguo.a"));
    p.host.messages.clear();
    EXPECT_EQ(drawOnce(p), 6);
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_TRUE(p.host.messages[0].text.startsWith(kWinNotSavedMessage));
    ASSERT_EQ(journalOf(p).entries.size(), 1u);
    EXPECT_EQ(journalOf(p).entries[0].total, QStringLiteral("1"));

    // Once jieguo.a can be written, the next landing completes the last one first.
    QDir(p.dir.path(QStringLiteral("jieguo.a"))).removeRecursively();
    p.host.messages.clear();
    EXPECT_EQ(drawOnce(p), 6);
    EXPECT_TRUE(p.host.messages.isEmpty());
    EXPECT_EQ(p.dir.won(6), QStringLiteral("2"));
    const JournalContents journal = journalOf(p);
    ASSERT_EQ(journal.entries.size(), 2u);
    EXPECT_EQ(journal.entries[1].total, QStringLiteral("2"));
    EXPECT_EQ(journal.entries[1].left, QStringLiteral("1"));
}

TEST(Results, ShowsTheUnitsLeftInQuantityModeOnly) {
    ProgramStage p(configWith("一=5\r\n二=2\r\n三=abc\r\n"));
    p.dir.writeText("jieguo.a", QStringLiteral("[zjjg]\r\nj1=2\r\nj2=3\r\nj4=1\r\n"));
    {
        ResultsWindow w(p.window());
        QStringList left;
        for (int slot = 1; slot <= 8; ++slot)
            left << w.leftEdit(slot)->text();
        EXPECT_EQ(left, QStringList({"3", "0", "0", "0", "0", "0", "0", "0"}));
        EXPECT_FALSE(w.leftEdit(1)->isEnabled());
    }
    p.dir.setConfig("zbt", "lx", "真");
    ResultsWindow w(p.window());
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(w.leftEdit(slot)->text(), QString()) << slot;
    EXPECT_EQ(w.wonEdit(2)->text(), QStringLiteral("3"));
}

// The journal window from the results window's button and from the menu:
// newest first, the totals per prize, cut lines counted, and the export.
TEST(JournalWindow, ShowsTheNewestFirstWithTotalsAndExportsACopy) {
    ProgramStage p(configWith("一=1\r\n二=1\r\n"));
    const int a = drawOnce(p);
    const int b = drawOnce(p);
    answerPassword(p);
    p.host.messageAnswers = {kAnswerOk, kAnswerOk};
    p.choose(kUndo);
    // A line cut short at the end.
    QByteArray file = p.dir.readBytes(kJournal);
    p.dir.writeBytes(kJournal, file + "2026-05-01 09:30:00.009,4,中");

    QString opened;
    QStringList newest;
    QString wins;
    QString status;
    // The results window opens first; the journal window opens inside it.
    test::OnModal inResults([&](QWidget* dialog) {
        auto* w = qobject_cast<ResultsWindow*>(dialog);
        ASSERT_NE(w, nullptr);
        w->journalButton()->click();
    });
    test::OnModal inJournal([&](QWidget* dialog) {
        auto* w = qobject_cast<JournalWindow*>(dialog);
        ASSERT_NE(w, nullptr);
        opened = w->windowTitle();
        for (int row = 0; row < w->model()->rowCount(); ++row)
            newest << w->model()->data(w->model()->index(row, 1)).toString() + u'/' +
                          w->model()->data(w->model()->index(row, 2)).toString();
        for (int slot = 1; slot <= 8; ++slot)
            wins += w->totals()->item(0, slot - 1)->text() + w->totals()->item(1, slot - 1)->text() +
                    w->totals()->item(2, slot - 1)->text() + u' ';
        status = w->status()->text();
    });
    answerPassword(p);
    p.choose(QStringLiteral("中奖结果"));
    EXPECT_EQ(opened, QStringLiteral("抽奖记录"));
    EXPECT_EQ(newest, QStringList({"3/撤销", "2/中奖", "1/中奖"}));
    // Per slot: won, undone, standing.
    QString expected;
    for (int slot = 1; slot <= 8; ++slot) {
        const int won = (slot == a) + (slot == b);
        const int undone = slot == b;
        expected += QStringLiteral("%1%2%3 ").arg(won).arg(undone).arg(won - undone);
    }
    EXPECT_EQ(wins, expected);
    EXPECT_EQ(status, kJournalLinesMessage.arg(3) + kJournalSkippedMessage.arg(1));

    // The menu item, behind the password; the export writes the whole lines.
    const QString copy = p.dir.path(QStringLiteral("导出/副本.csv"));
    QDir().mkpath(p.dir.path(QStringLiteral("导出")));
    p.host.saveAnswers = {{true, copy}};
    p.host.messages.clear();
    test::OnModal exporting([&](QWidget* dialog) {
        auto* w = qobject_cast<JournalWindow*>(dialog);
        ASSERT_NE(w, nullptr);
        w->exportButton()->click();
    });
    answerPassword(p);
    p.choose(QStringLiteral("抽奖记录"));
    EXPECT_EQ(exporting.opened(), QStringLiteral("抽奖记录"));
    ASSERT_EQ(p.host.saveSuggestions.size(), 1);
    EXPECT_EQ(QFileInfo(p.host.saveSuggestions[0]).fileName(), QStringLiteral("抽奖记录-导出-20260501-0930.csv"));
    EXPECT_EQ(p.host.saveFilters, QStringList({kJournalExportFilter}));
    EXPECT_EQ(p.dir.readBytes(QStringLiteral("导出/副本.csv")), file);
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_EQ(p.host.messages[0].text, kJournalExportedMessage);
    // Never over the journal itself.
    p.host.saveAnswers = {{true, p.dir.path(kJournal)}};
    p.host.messages.clear();
    {
        JournalWindow w(p.window());
        w.exportClicked();
    }
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_EQ(p.host.messages[0].text, kJournalExportOntoItselfMessage);
    EXPECT_TRUE(p.dir.readBytes(kJournal).endsWith("09:30:00.009,4,中"));
    // A wrong password opens nothing.
    p.dir.setConfig("zbt", "password", QStringLiteral("ABCDEF"));
    p.host.inputAnswers = {{true, QStringLiteral("x")}};
    test::OnModal none([](QWidget*) {});
    p.choose(QStringLiteral("抽奖记录"));
    EXPECT_EQ(none.opened(), QString());
}

namespace {

// An environment variable set for the life of the guard, then as it was.
class EnvironmentGuard {
public:
    EnvironmentGuard(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~EnvironmentGuard() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

}  // namespace

// "导出" offers a copy named by the date and minute in the user's documents
// folder, or the home folder when there is none; the event folder is never
// where it starts, and the journal itself, chosen by hand, is still refused.
TEST(JournalWindow, ExportOffersADatedCopyInTheDocumentsFolder) {
    QTemporaryDir home;
    const EnvironmentGuard homeVariable("HOME", QFile::encodeName(home.path()));
    // No user-dirs.dirs: the documents folder is ~/Documents.
    const EnvironmentGuard configHome("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    ProgramStage p(configWith("一=1\r\n"));
    drawOnce(p);
    p.host.clock = QDateTime(QDate(2026, 12, 13), QTime(19, 5, 59));
    const QString name = QStringLiteral("抽奖记录-导出-20261213-1905.csv");

    struct Case {
        bool documents;  // ~/Documents there
        QString offered;
    };
    const Case cases[] = {{false, home.filePath(name)}, {true, home.filePath(QStringLiteral("Documents/")) + name}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.documents ? "documents" : "home");
        if (c.documents) {
            ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
        }
        p.host.saveSuggestions.clear();
        p.host.saveAnswers = {{false, QString()}};
        JournalWindow w(p.window());
        w.exportButton()->click();
        ASSERT_EQ(p.host.saveSuggestions.size(), 1);
        EXPECT_EQ(p.host.saveSuggestions[0], c.offered);
        EXPECT_NE(QFileInfo(p.host.saveSuggestions[0]).absolutePath(), p.context().files.dir());
    }

    // Taken as offered, the copy is written there.
    const QByteArray journal = p.dir.readBytes(kJournal);
    p.host.saveAnswers = {{true, cases[1].offered}};
    p.host.messages.clear();
    {
        JournalWindow w(p.window());
        w.exportButton()->click();
    }
    QFile copy(cases[1].offered);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), journal);
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_EQ(p.host.messages[0].text, kJournalExportedMessage);

    // The journal chosen by hand: refused, and left as it was.
    p.host.saveAnswers = {{true, p.dir.path(kJournal)}};
    p.host.messages.clear();
    {
        JournalWindow w(p.window());
        w.exportButton()->click();
    }
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_EQ(p.host.messages[0].text, kJournalExportOntoItselfMessage);
    EXPECT_EQ(p.dir.readBytes(kJournal), journal);
}

// Clearing with Cancel, the default, writes no line; with OK one line keeps
// the eight counts it cleared.
TEST(Results, ClearingJournalsTheCountsItClears) {
    ProgramStage p(configWith("一=1\r\n"));
    p.dir.writeText("jieguo.a", QStringLiteral("[zjjg]\r\nj2=4\r\nj7=1.5\r\n"));
    ResultsWindow w(p.window());
    p.host.messageAnswers = {kAnswerCancel};
    w.clearButton()->click();
    EXPECT_FALSE(p.dir.exists(kJournal));
    p.host.messageAnswers = {kAnswerOk};
    w.clearButton()->click();
    const JournalContents contents = journalOf(p);
    ASSERT_EQ(contents.entries.size(), 1u);
    EXPECT_EQ(contents.entries[0].kind, JournalKind::Clear);
    EXPECT_EQ(contents.entries[0].total, QStringLiteral("j1=0;j2=4;j3=0;j4=0;j5=0;j6=0;j7=1.5;j8=0"));
    EXPECT_EQ(w.leftEdit(1)->text(), QStringLiteral("1"));
}
