// The operator's console as the operator reads and uses it: the draw's
// state, the stock and the journal's last lines follow every landing,
// rehearsal, undo and clearing; its keys and buttons act as the stage's.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/store/ResultsStore.h"
#include "gui/console/ConsoleWindow.h"
#include "gui/console/StagePreview.h"
#include "support/ProgramStage.h"

using namespace quillaro;
using test::OnModal;
using test::ProgramStage;

namespace {

QString ConfigWith(const char* rest) { return QStringLiteral("[zbt]\r\n禁用特效=真\r\n") + QString::fromUtf8(rest); }

// A cell of one of the console's tables, by the table's design name.
QString Cell(ConsoleWindow& console, const char* table, int row, int column) {
    QCoreApplication::processEvents();  // the console reads the files once the event is done
    auto* t = console.findChild<QTableWidget*>(QString::fromUtf8(table));
    const QTableWidgetItem* item = t ? t->item(row, column) : nullptr;
    return item ? item->text() : QStringLiteral("<none>");
}

QString PrizeRow(ConsoleWindow& console, int slot) {
    QStringList cells;
    for (int column = 1; column <= 4; ++column)
        cells << Cell(console, "操作台_奖品", slot - 1, column);
    return cells.join(u'|');
}

QString JournalRow(ConsoleWindow& console, int row) {
    return Cell(console, "操作台_记录", row, 1) + u'|' + Cell(console, "操作台_记录", row, 2) + u'|' +
           Cell(console, "操作台_记录", row, 3);
}

QString State(ConsoleWindow& console) { return console.findChild<QLabel*>(QStringLiteral("操作台_状态"))->text(); }

QPushButton* Button(ConsoleWindow& console, const QString& name) { return console.findChild<QPushButton*>(name); }

// A key pressed on one of the console's buttons, as a presenter remote does.
void Key(ConsoleWindow& console, int key) { QTest::keyClick(Button(console, QStringLiteral("奖项设置")), Qt::Key(key)); }

}  // namespace

// One prize of 2 units named, one of 1 unit: each draw, rehearsal, undo and
// clearing shows at once in the state, the table and the journal lines.
TEST(OperatorConsole, FollowsEveryLandingRehearsalUndoAndClearing) {
    ProgramStage p(ConfigWith("一=2\r\n五=1\r\n名称一=电动车\r\n"));
    ConsoleWindow console(p.window());
    EXPECT_EQ(State(console), QStringLiteral("待机"));
    EXPECT_EQ(PrizeRow(console, 1), QStringLiteral("1（电动车）|2|0|2"));
    EXPECT_EQ(PrizeRow(console, 5), QStringLiteral("5|1|0|1"));
    EXPECT_EQ(PrizeRow(console, 2), QStringLiteral("2|0|0|0"));
    EXPECT_EQ(JournalRow(console, 0), QStringLiteral("||"));

    // Space on the console starts; Enter stops; the next step lands.
    Key(console, Qt::Key_Space);
    EXPECT_EQ(State(console), QStringLiteral("滚动中"));
    EXPECT_EQ(Button(console, QStringLiteral("操作台_开始停止"))->text(), QStringLiteral("停止"));
    p.tick();
    Key(console, Qt::Key_Return);
    EXPECT_EQ(State(console), QStringLiteral("减速中"));
    EXPECT_FALSE(Button(console, QStringLiteral("操作台_开始停止"))->isEnabled());
    p.tick();
    const int slot = p.draw().HighlightSlot;
    ASSERT_TRUE(slot == 1 || slot == 5);
    const QString label = slot == 1 ? QStringLiteral("1（电动车）") : QStringLiteral("5");
    EXPECT_EQ(State(console), QStringLiteral("中奖：") + label);
    EXPECT_EQ(Button(console, QStringLiteral("操作台_开始停止"))->text(), QStringLiteral("开始"));
    EXPECT_EQ(PrizeRow(console, slot), slot == 1 ? QStringLiteral("1（电动车）|2|1|1") : QStringLiteral("5|1|1|0"));
    EXPECT_EQ(JournalRow(console, 0), QStringLiteral("1|中奖|") + label);

    // Rehearsal, switched on from the console's button: the mark, and a
    // landing that counts nothing, its line marked.
    p.host.inputAnswers.push_back({true, QString()});
    Button(console, QStringLiteral("演练模式"))->click();
    ASSERT_TRUE(p.model().rehearsal());
    EXPECT_TRUE(Button(console, QStringLiteral("演练模式"))->isChecked());
    EXPECT_FALSE(console.findChild<QLabel*>(QStringLiteral("操作台_演练"))->isHidden());
    Key(console, Qt::Key_PageDown);
    p.tick();
    Key(console, Qt::Key_PageUp);
    p.tick();
    EXPECT_EQ(Cell(console, "操作台_记录", 0, 2), QStringLiteral("演练"));
    EXPECT_NE(console.findChild<QTableWidget*>(QStringLiteral("操作台_记录"))->item(0, 0)->background(), QBrush());
    EXPECT_EQ(console.findChild<QTableWidget*>(QStringLiteral("操作台_记录"))->item(1, 0)->background(), QBrush());
    EXPECT_EQ(PrizeRow(console, slot), slot == 1 ? QStringLiteral("1（电动车）|2|1|1") : QStringLiteral("5|1|1|0"));
    p.host.inputAnswers.push_back({true, QString()});
    Button(console, QStringLiteral("演练模式"))->click();
    EXPECT_FALSE(p.model().rehearsal());
    EXPECT_FALSE(Button(console, QStringLiteral("演练模式"))->isChecked());
    EXPECT_TRUE(console.findChild<QLabel*>(QStringLiteral("操作台_演练"))->isHidden());

    // Undo from the console's button: the win is back in the stock.
    p.host.inputAnswers.push_back({true, QString()});
    Button(console, QStringLiteral("撤销上次中奖"))->click();
    EXPECT_EQ(PrizeRow(console, slot), slot == 1 ? QStringLiteral("1（电动车）|2|0|2") : QStringLiteral("5|1|0|1"));
    EXPECT_EQ(JournalRow(console, 0), QStringLiteral("3|撤销|") + label);
    EXPECT_EQ(JournalRow(console, 2), QStringLiteral("1|中奖|") + label);

    // A clearing.
    Key(console, Qt::Key_Space);
    p.tick();
    Key(console, Qt::Key_Space);
    p.tick();
    ASSERT_TRUE(p.model().clearResults());
    EXPECT_EQ(PrizeRow(console, 1), QStringLiteral("1（电动车）|2|0|2"));
    EXPECT_EQ(PrizeRow(console, 5), QStringLiteral("5|1|0|1"));
    EXPECT_EQ(JournalRow(console, 0), QStringLiteral("5|清空|"));

    // The text the console writes for tools: the state, then the rows.
    QCoreApplication::processEvents();
    const QStringList lines = console.text().split(u'\n');
    EXPECT_EQ(lines[0], State(console));
    EXPECT_EQ(lines[1], QStringLiteral("\t1（电动车）\t2\t0\t2"));
}

// By probability, the last column is each prize's share of the box.
TEST(OperatorConsole, ByProbabilityEachPrizeShowsItsShareOfTheBox) {
    ProgramStage p(ConfigWith("lx=真\r\n一=1\r\n二=3\r\n三=0\r\n"));
    ConsoleWindow console(p.window());
    auto* table = console.findChild<QTableWidget*>(QStringLiteral("操作台_奖品"));
    EXPECT_EQ(table->horizontalHeaderItem(4)->text(), QStringLiteral("占比"));
    EXPECT_EQ(PrizeRow(console, 1), QStringLiteral("1|1|0|25.0%"));
    EXPECT_EQ(PrizeRow(console, 2), QStringLiteral("2|3|0|75.0%"));
    EXPECT_EQ(PrizeRow(console, 3), QStringLiteral("3|0|0|0.0%"));
}

// The keys start and stop as they do on the stage: not while the display
// settings panel has the keyboard, not by holding a key down; the big
// button does as a press on the stage's start does, also then.
TEST(OperatorConsole, KeysAndTheBigButtonStartAndStopAsOnTheStage) {
    ProgramStage p(ConfigWith("一=5\r\n"));
    ConsoleWindow console(p.window());
    p.choose(QStringLiteral("其它设置"));
    Key(console, Qt::Key_Space);
    EXPECT_FALSE(p.model().underWay()) << "the keyboard belongs to the open panel";
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
    emit p.panel().saveButton->clicked();
    QApplication::sendEvent(Button(console, QStringLiteral("帮助")), &held);
    EXPECT_FALSE(p.model().underWay()) << "a key held down repeats nothing";
    Key(console, Qt::Key_Enter);
    EXPECT_TRUE(p.model().rolling());

    QPushButton* big = Button(console, QStringLiteral("操作台_开始停止"));
    big->click();
    EXPECT_EQ(p.model().phase(), DrawPhase::Stopping);
    p.tick();
    p.choose(QStringLiteral("其它设置"));
    big->click();
    EXPECT_TRUE(p.model().rolling()) << "the button is a press, not a key";
    // Other keys are left to the console's controls.
    QTest::keyClick(Button(console, QStringLiteral("帮助")), Qt::Key_A);
    EXPECT_TRUE(p.model().rolling());
}

// Every ceremony item of the menu has its button, greyed as the item is;
// each opens what the item opens.
TEST(OperatorConsole, ItsButtonsAreTheMenusCeremonyItems) {
    ProgramStage p(ConfigWith("一=5\r\n"));
    ConsoleWindow console(p.window());
    for (const char* name : {"撤销上次中奖", "演练模式", "奖项设置", "中奖结果", "抽奖记录", "其它设置", "显示屏幕", "声音测试", "帮助"})
        EXPECT_NE(Button(console, QString::fromUtf8(name)), nullptr) << name;
    EXPECT_EQ(Button(console, QStringLiteral("显示屏幕"))->menu(),
              p.window().menu().findChild<QMenu*>(QStringLiteral("显示屏幕")));
    {
        p.host.inputAnswers.push_back({true, QString()});
        OnModal results([](QWidget*) {});
        Button(console, QStringLiteral("中奖结果"))->click();
        EXPECT_EQ(results.opened(), QStringLiteral("中奖结果"));
    }
    Button(console, QStringLiteral("帮助"))->click();
    ASSERT_FALSE(p.host.messages.isEmpty());
    EXPECT_EQ(p.host.messages.last().caption, QStringLiteral("Quillaro帮助信息！"));
    // The sound check is greyed while the wheel rolls, on the menu and here.
    QPushButton* sound = Button(console, QStringLiteral("声音测试"));
    EXPECT_TRUE(sound->isEnabled());
    p.pressStart();
    EXPECT_EQ(sound->isEnabled(), p.window().menu().item(QStringLiteral("声音测试"))->isEnabled());
    EXPECT_FALSE(sound->isEnabled());
}

// The preview is the stage as drawn: the same picture, shrunk.
TEST(OperatorConsole, ThePreviewShowsTheStageShrunk) {
    ProgramStage p(ConfigWith("一=5\r\n"));
    p.window().resize(1920, 1080);
    auto* preview = new StagePreview(p.window(), nullptr);
    preview->resize(384, 216);
    preview->takeFrame();
    const QImage frame = preview->frame();
    ASSERT_EQ(frame.size(), QSize(384, 216));
    const QImage stage = p.window().grab().toImage().scaled(frame.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int differing = 0;
    for (int y = 0; y < frame.height(); y += 4)
        for (int x = 0; x < frame.width(); x += 4) {
            const QColor a = frame.pixelColor(x, y), b = stage.pixelColor(x, y);
            differing += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 90;
        }
    EXPECT_LT(differing, 96 * 54 / 20) << "more than 5 % of the preview differs from the stage";
    delete preview;
}
