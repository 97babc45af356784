// The display settings panel of the main window: opening, closing with the
// mark, dragging by its frame and "保存", against a real config.a.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "gui/app/Composer.h"
#include "gui/stage/StageLayout.h"
#include "gui/stage/SaveNotice.h"
#include "support/ProgramStage.h"
#include "gui/widgets/DesignTimer.h"
#include "gui/widgets/PictureBox.h"
#include "gui/widgets/ShapeBox.h"

using namespace quillaro;
using test::ProgramStage;

namespace {

void sendMouse(QWidget* target, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(local), QPointF(global), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A press where a real click at pos of the panel lands: on the child control
// there, if any, passed on to the panel when the child does not take it.
void pressPanelAt(QWidget* panel, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* target = panel->childAt(pos);
    if (!target)
        target = panel;
    sendMouse(target, QEvent::MouseButtonPress, target->mapFrom(panel, pos), panel->mapToGlobal(pos), button,
              button);
}

void moveMouseTo(QWidget* panel, QPoint global, Qt::MouseButtons held) {
    sendMouse(panel, QEvent::MouseMove, panel->mapFromGlobal(global), global, Qt::NoButton, held);
}

void releaseAt(QWidget* panel, QPoint global) {
    sendMouse(panel, QEvent::MouseButtonRelease, panel->mapFromGlobal(global), global, Qt::LeftButton,
              Qt::NoButton);
}

QWidget* topmostChild(QWidget* parent) {
    QWidget* top = nullptr;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() == false)
            top = w;
    return top;
}

}  // namespace

TEST(DisplayPanel, OpensOnTopWithTheFocusKeeperPausedAndTheMarkClosesIt) {
    ProgramStage p;
    MainControls& c = p.controls();
    ASSERT_EQ(c.focusKeeper->interval(), 200);
    p.choose(QStringLiteral("其它设置"));
    EXPECT_FALSE(p.panel().panel->isHidden());
    EXPECT_EQ(topmostChild(&p.window()), p.panel().panel);
    EXPECT_EQ(c.focusKeeper->interval(), 0);
    EXPECT_FALSE(c.focusKeeper->isActive());

    // Only a left press on the mark closes it.
    pressPanelAt(p.panel().panel, p.panel().panelClose->geometry().center(), Qt::RightButton);
    EXPECT_FALSE(p.panel().panel->isHidden());
    pressPanelAt(p.panel().panel, p.panel().panelClose->geometry().center());
    EXPECT_TRUE(p.panel().panel->isHidden());
    EXPECT_EQ(c.focusKeeper->interval(), 200);
    EXPECT_TRUE(c.focusKeeper->isActive());
    EXPECT_EQ(p.panel().panel->pos(), QPoint(8, 112));
}

// Values changed on the panel are never lost without a word: the mark asks
// "设置已更改，是否保存？". 是 stores them as 保存 does; 否 puts back what is
// stored, on the panel and for the next draw; 取消 keeps the panel open with
// them. Unchanged values close without a question.
TEST(DisplayPanel, ClosingWithChangesAsksWhetherToSaveThem) {
    struct Case {
        const char* name;
        int answer;
        bool open;         // the panel stays open
        int interval;      // the next draw's step interval
        bool stored;       // config.a holds the change
    };
    const Case cases[] = {
        {"是", kAnswerYes, false, 10, true},
        {"否", kAnswerNo, false, 30, false},
        {"取消", kAnswerCancel, true, 10, false},
    };
    const QString config = QStringLiteral("[zbt]\r\n一=5\r\n滚动速度=30\r\n禁用特效=真\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramStage p(config);
        const QByteArray stored = p.dir.readBytes("config.a");
        p.choose(QStringLiteral("其它设置"));
        p.panel().speedEdit->setText(QStringLiteral("10"));
        p.panel().highlightStyleBox->setCurrentText(QStringLiteral("光圈"));
        p.host.messageAnswers.push_back(c.answer);
        pressPanelAt(p.panel().panel, p.panel().panelClose->geometry().center());
        ASSERT_EQ(p.host.messages.size(), 1);
        EXPECT_EQ(p.host.messages[0].text, QStringLiteral("设置已更改，是否保存？"));
        EXPECT_EQ(p.host.messages[0].style & 0x0f, kYesNoCancel);
        EXPECT_EQ(p.panel().panel->isHidden(), !c.open);
        EXPECT_EQ(p.panel().speedEdit->text(), QString::number(c.interval));
        EXPECT_EQ(p.dir.readBytes("config.a") != stored, c.stored);
        EXPECT_EQ(p.config(QStringLiteral("高亮样式")), c.stored ? QStringLiteral("光圈") : QString());
        EXPECT_EQ(p.context().display.highlightStyle,
                  c.interval == 10 ? HighlightStyle::Halo : HighlightStyle::Classic);
        p.pressStart();
        EXPECT_EQ(p.controls().stepTimer->interval(), c.interval);
        p.pressStop();
        p.tick();

        // Closed again with nothing changed since: no question.
        if (c.open)
            p.host.messageAnswers.push_back(kAnswerNo);
        p.choose(QStringLiteral("其它设置"));
        pressPanelAt(p.panel().panel, p.panel().panelClose->geometry().center());
        EXPECT_TRUE(p.panel().panel->isHidden());
        EXPECT_EQ(p.host.messages.size(), c.open ? 2 : 1);
    }
}

TEST(DisplayPanel, SavingTheDesignValuesStoresThemInOrderAndKeepsTheBaseWheel) {
    ProgramStage p;
    MainControls& c = p.controls();
    const QPoint wheelAt = c.wheelFrame->pos();
    p.choose(QStringLiteral("其它设置"));
    p.panel().saveButton->click();

    EXPECT_EQ(p.dir.readText("config.a"),
              QStringLiteral("[zbt]\r\n界面大小=全屏\r\n奖品图片高=160\r\n奖品图片宽=200\r\n滚动速度=30\r\n"
                             "禁用特效=假\r\n自动停止=0\r\n中奖横幅=真\r\n减速停止=假\r\n高亮样式=经典\r\n计次=0\r\n"
                             "图片比例=拉伸\r\n"));
    EXPECT_EQ(ReadWheelLayout(p.window()), BaseWheelLayout());
    EXPECT_EQ(c.wheelFrame->pos(), wheelAt);
    EXPECT_EQ(c.resultPicture->size(), QSize(200, 160));
    EXPECT_TRUE(p.panel().panel->isHidden());
    EXPECT_EQ(c.focusKeeper->interval(), 200);
    EXPECT_TRUE(p.host.messages.isEmpty());
}

TEST(DisplayPanel, TheWheelSizeIsAppliedFromTheBaseLayoutEachTime) {
    const WheelLayout base = BaseWheelLayout();
    const WheelLayout twice = EnlargedOnce(EnlargedOnce(base));
    ASSERT_EQ(twice.frame, QSize(605, 605));
    ASSERT_EQ(twice.startFontSize, 36);

    // From the design wheel: saved twice, the same wheel, its outline redrawn.
    ProgramStage p;
    MainControls& c = p.controls();
    const QPoint wheelAt = c.wheelFrame->pos();
    p.panel().wheelSizeEdit->setText(QStringLiteral("2"));
    for (int round = 0; round < 2; ++round) {
        p.panel().saveButton->click();
        EXPECT_EQ(ReadWheelLayout(p.window()), twice) << round;
        EXPECT_EQ(c.wheelFrame->pos(), wheelAt);
        EXPECT_EQ(p.config(QStringLiteral("计次")), QStringLiteral("2"));
    }
    EXPECT_TRUE(c.wheelFrame->mask().contains(QPoint(600, 302)));  // beyond the old 500 circle
    EXPECT_FALSE(c.wheelFrame->mask().contains(QPoint(3, 3)));

    // From a wheel enlarged at start-up, and sizes that give the base wheel.
    struct Case {
        const char* typed;
        WheelLayout expected;
    };
    const Case cases[] = {{"2", twice}, {"1.9", EnlargedOnce(base)}, {"0", base}, {"-1", base}, {"abc", base}};
    for (const Case& k : cases) {
        ProgramStage big(QStringLiteral("[zbt]\r\n计次=3\r\n"));
        ASSERT_EQ(big.controls().wheelFrame->width(), 665);
        big.panel().wheelSizeEdit->setText(QString::fromUtf8(k.typed));
        big.panel().saveButton->click();
        EXPECT_EQ(ReadWheelLayout(big.window()), k.expected) << k.typed;
        EXPECT_EQ(big.config(QStringLiteral("计次")), QString::fromUtf8(k.typed));
    }
}

TEST(DisplayPanel, ThePictureSizeTakesEffectAtOnce) {
    struct Case {
        const char* width;
        const char* height;
        QSize size;
    };
    const Case cases[] = {
        {"300", "250", {300, 250}},
        {"abc", "-5", {0, 0}},
        // Far beyond any screen: bounded as at start-up.
        {"99999999999", "12.9", {1000000, 12}},
    };
    for (const Case& k : cases) {
        ProgramStage p;
        MainControls& c = p.controls();
        p.panel().pictureWidthEdit->setText(QString::fromUtf8(k.width));
        p.panel().pictureHeightEdit->setText(QString::fromUtf8(k.height));
        p.panel().saveButton->click();
        EXPECT_EQ(c.resultPicture->size(), k.size) << k.width;
        EXPECT_EQ(p.config(QStringLiteral("奖品图片宽")), QString::fromUtf8(k.width));
        EXPECT_EQ(p.config(QStringLiteral("奖品图片高")), QString::fromUtf8(k.height));
    }
}

TEST(DisplayPanel, DraggingByTheFrameMovesItWhileTheButtonIsHeldAndKeepsItInTheWindow) {
    ProgramStage p;
    const PanelControls& c = p.panel();
    QWidget* panel = c.panel;
    p.choose(QStringLiteral("其它设置"));
    const QByteArray stored = p.dir.readBytes("config.a");
    ASSERT_EQ(p.window().size(), QSize(1920, 1080));

    struct Case {
        QPoint at;  // in the panel
        bool drags;
    };
    const Case cases[] = {
        {{120, 8}, true},   // the bare frame
        {{40, 8}, true},    // the title lets presses through to the frame
        {{10, 10}, false},  // the icon
        {{100, 90}, false}, // the group box of the fields
        {{195, 40}, false}, // an edit box
    };
    for (const Case& k : cases) {
        panel->move(8, 112);
        const QPoint pressed = panel->mapToGlobal(k.at);
        pressPanelAt(panel, k.at);
        moveMouseTo(panel, pressed + QPoint(40, 25), Qt::LeftButton);
        releaseAt(panel, pressed + QPoint(40, 25));
        EXPECT_EQ(panel->pos(), k.drags ? QPoint(48, 137) : QPoint(8, 112)) << k.at.x() << "," << k.at.y();
    }

    // Moves after the release leave it where it is.
    const QPoint from = panel->mapToGlobal(QPoint(120, 8));
    pressPanelAt(panel, {120, 8});
    releaseAt(panel, from);
    moveMouseTo(panel, from + QPoint(300, 300), Qt::NoButton);
    moveMouseTo(panel, from + QPoint(300, 300), Qt::LeftButton);
    EXPECT_EQ(panel->pos(), QPoint(8, 112));

    // Never out of the window, whichever way it is pulled.
    const QPoint grip = panel->mapToGlobal(QPoint(120, 8));
    pressPanelAt(panel, {120, 8});
    moveMouseTo(panel, grip + QPoint(5000, 5000), Qt::LeftButton);
    EXPECT_EQ(panel->pos(), QPoint(1920 - 272, 1080 - 288));
    moveMouseTo(panel, grip - QPoint(5000, 5000), Qt::LeftButton);
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    releaseAt(panel, grip);

    // A panel left outside (the window became smaller) comes back inside.
    pressPanelAt(panel, p.panel().panelClose->geometry().center());
    panel->move(3000, 2000);
    p.choose(QStringLiteral("其它设置"));
    EXPECT_EQ(panel->pos(), QPoint(1920 - 272, 1080 - 288));
    EXPECT_EQ(p.dir.readBytes("config.a"), stored);
}

TEST(DisplayPanel, SettingsThatCannotBeWrittenAreReportedAndStillApplied) {
    ProgramStage p;
    MainControls& c = p.controls();
    p.blockFile("config.a");
    p.choose(QStringLiteral("其它设置"));
    p.panel().pictureWidthEdit->setText(QStringLiteral("300"));
    p.panel().wheelSizeEdit->setText(QStringLiteral("1"));
    p.panel().saveButton->click();
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_TRUE(p.host.messages[0].text.startsWith(kSettingsNotSavedMessage + QStringLiteral("\r\n原因："))) << qPrintable(p.host.messages[0].text);
    EXPECT_EQ(c.resultPicture->width(), 300);
    EXPECT_EQ(c.wheelFrame->width(), 550);
    EXPECT_TRUE(p.panel().panel->isHidden());
}

TEST(DisplayPanel, ASpeedTheWheelCannotStepAtIsRefusedAndNothingIsStored) {
    const QString config = QStringLiteral("[zbt]\r\n滚动速度=40\r\n自动停止=3\r\n");
    for (const char* typed : {"0", "-5", "nan", "1e308", "10001", "2.5", "abc", ""}) {
        SCOPED_TRACE(typed);
        ProgramStage p(config);
        MainControls& c = p.controls();
        const QByteArray stored = p.dir.readBytes("config.a");
        p.choose(QStringLiteral("其它设置"));
        p.panel().speedEdit->setText(QString::fromUtf8(typed));
        p.panel().autoStopEdit->setText(QStringLiteral("8"));
        p.panel().pictureWidthEdit->setText(QStringLiteral("300"));
        p.panel().saveButton->click();
        ASSERT_EQ(p.host.messages.size(), 1);
        EXPECT_EQ(p.host.messages[0].text, kStepIntervalInvalidMessage);
        EXPECT_EQ(p.host.messages[0].style, kOkOnly);
        EXPECT_EQ(p.dir.readBytes("config.a"), stored);
        EXPECT_EQ(c.resultPicture->width(), 200);
        // Still open on what was typed, for the speed to be put right.
        EXPECT_FALSE(p.panel().panel->isHidden());
        EXPECT_FALSE(c.focusKeeper->isActive());
        EXPECT_EQ(p.panel().speedEdit->text(), QString::fromUtf8(typed));
    }
    // Whole numbers from 1 to 10,000 are stored as typed.
    for (const char* typed : {"1", "10000", "25"}) {
        SCOPED_TRACE(typed);
        ProgramStage p(config);
        p.choose(QStringLiteral("其它设置"));
        p.panel().speedEdit->setText(QString::fromUtf8(typed));
        p.panel().saveButton->click();
        EXPECT_TRUE(p.host.messages.isEmpty());
        EXPECT_EQ(p.config(QStringLiteral("滚动速度")), QString::fromUtf8(typed));
        EXPECT_TRUE(p.panel().panel->isHidden());
    }
}

// A dialog inside the red main window, drawn in the normal colours: no frame,
// box, check box or button of it shows the window's red.
TEST(DisplayPanel, DrawsItsControlsInTheNormalColours) {
    ProgramStage p({.shown = true});
    p.choose(QStringLiteral("其它设置"));
    const PanelControls& c = p.panel();
    c.speedEdit->setFocus();
    const QImage image = c.panel->grab().toImage();
    const QRect icon = c.panelIcon->geometry();  // a picture of its own
    int reddish = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor px = image.pixelColor(x, y);
            if (!icon.contains(x, y) && px.red() > 100 && px.red() > 2 * px.green() && px.red() > 2 * px.blue())
                ++reddish;
        }
    }
    EXPECT_EQ(reddish, 0);
}

// "图片比例" on the panel: the prizes' pictures take the fit at once, in
// the slots and the result picture; 保存 stores it; the next start has it.
TEST(DisplayPanel, PictureFitTakesEffectAtOnceAndIsStoredBySave) {
    ProgramStage p(QStringLiteral("[zbt]\r\n一=5\r\n"));
    const auto fits = [&p] {
        QList<PictureFit> all;
        for (PictureBox* slot : p.controls().SlotFrames)
            all << slot->fit();
        all << p.controls().resultPicture->fit();
        return all;
    };
    EXPECT_EQ(fits(), QList<PictureFit>(9, PictureFit::Stretch));
    p.choose(QStringLiteral("其它设置"));
    EXPECT_EQ(p.panel().pictureFitBox->currentText(), QStringLiteral("拉伸"));
    p.panel().pictureFitBox->setCurrentText(QStringLiteral("裁切"));
    EXPECT_EQ(fits(), QList<PictureFit>(9, PictureFit::Crop));
    p.panel().pictureFitBox->setCurrentText(QStringLiteral("保持"));
    EXPECT_EQ(fits(), QList<PictureFit>(9, PictureFit::Keep));
    EXPECT_EQ(p.config(QStringLiteral("图片比例")), QString());
    p.panel().saveButton->click();
    EXPECT_EQ(p.config(QStringLiteral("图片比例")), QStringLiteral("保持"));
    p.restart();
    EXPECT_EQ(fits(), QList<PictureFit>(9, PictureFit::Keep));
    EXPECT_EQ(p.panel().pictureFitBox->currentText(), QStringLiteral("保持"));
}
