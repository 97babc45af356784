// The one right-click menu: its items in order, and the controls that open it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "support/ProgramStage.h"

using namespace quillaro;
using test::ProgramStage;

namespace {
// Submenus are flattened recursively as "name [a,b]", hidden items get " (hidden)", and an item
// with empty text shows as an empty field, as between the screen entry and 按屏幕缩放.
QStringList itemTexts(const QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) {
        QString text = action->text();
        if (action->menu())
            text += QStringLiteral(" [") + itemTexts(action->menu()).join(u',') + u']';
        if (!action->isVisible())
            text += QStringLiteral(" (hidden)");
        texts << text;
    }
    return texts;
}
}  // namespace

// The whole list, order and nesting included, must match exactly; any new or moved item changes
// it.
TEST(ContextMenu, ItemsInOrderAndNesting) {
    ProgramStage p;
    EXPECT_EQ(itemTexts(&p.window().menu()),
              QStringList({"奖项设置", "其它设置", "转盘放大 (hidden)", "主标题", "副标题", "中奖结果",
                           "抽奖记录", "撤销上次中奖", "演练模式", "转盘样式 [样式一,样式二,样式三,样式四]", "字体颜色设置 [主标题字体,副标题字体]",
                           "背景图控制 [更换背景图,取消背景图]",
                           "背景音乐控制 [更换背景音乐,启用背景音乐,禁用背景音乐]", "界面大小 [全屏,窗口]",
                           "显示屏幕 [screen（1920×1080）（主屏幕）,,按屏幕缩放]", "声音测试", "帮助",
                           "关于", "退出"}));
}

TEST(ContextMenu, RightButtonOnTheWindowAndItsControlsOpensItAtTheCursor) {
    ProgramStage p;
    MainWindow& window = p.window();
    MainControls& c = p.controls();
    // Both are shown first so they receive presses; the window must be exposed before mapToGlobal
    // and the presses use real positions.
    c.resultPicture->show();
    p.panel().panel->show();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QList<QWidget*> openers = {&window,       c.mainTitle,    c.subtitle,     c.wheelFrame,
                                     c.wheelPicture, c.SlotFrames[0], c.SlotFrames[7], c.startLabel,
                                     c.resultPicture, p.panel().wheelSizeCaption};
    for (QWidget* w : openers) {
        SCOPED_TRACE(w->objectName().toStdString());
        // High enough on the window for the whole menu to open below the cursor.
        const QPoint at = w == &window ? QPoint(600, 300) : QPoint(3, 3);
        // The cursor is placed first because the menu's position is checked against
        // QCursor::pos().
        QCursor::setPos(w->mapToGlobal(at));
        QTest::mousePress(w, Qt::RightButton, {}, at);
        // A custom-menu label asks on the release's context-menu event.
        if (qobject_cast<QLabel*>(w)) {
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
            QApplication::sendEvent(w, &menuEvent);
        }
        ASSERT_TRUE(window.menu().isVisible());
        // The menu opens 3 pixels right of and below the cursor.
        EXPECT_EQ(window.menu().pos(), QCursor::pos() + QPoint(3, 3));
        window.menu().hide();
        // Every press is released again: QTest keeps the buttons it holds
        // down for the mouse events of later tests.
        QTest::mouseRelease(w, Qt::RightButton, {}, at);
    }
    // The stop label, when it is the one shown.
    c.startLabel->hide();
    // The stop label shares the start label's rectangle, and only one of them is shown at a time.
    c.stopLabel->show();
    QTest::mousePress(c.stopLabel, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_TRUE(window.menu().isVisible());
    window.menu().hide();
    QTest::mouseRelease(c.stopLabel, Qt::RightButton, {}, QPoint(3, 3));
    // Controls of the panel other than its wheel-size caption keep their own.
    QTest::mousePress(p.panel().panel, Qt::RightButton, {}, QPoint(150, 5));
    EXPECT_FALSE(window.menu().isVisible());
    QTest::mouseRelease(p.panel().panel, Qt::RightButton, {}, QPoint(150, 5));
}

TEST(ContextMenu, HelpAndAboutTexts) {
    ProgramStage p;
    p.choose(QStringLiteral("帮助"));
    p.choose(QStringLiteral("关于"));
    // The host records message boxes instead of showing them, one per chosen item here.
    ASSERT_EQ(p.host.messages.size(), 2);
    EXPECT_EQ(p.host.messages[0].text,
              QStringLiteral("1.双击各个图片，可以选择自己的抽奖图片！(图片不要过大，50K以下最好！)\r\n2.右键弹出菜单！"
                             "\r\n活动文件夹：") + p.window().context().files.dir());
    EXPECT_EQ(p.host.messages[0].caption, QStringLiteral("Quillaro帮助信息！"));
    // Help offers only an OK button.
    EXPECT_EQ(p.host.messages[0].style, kOkOnly);
    EXPECT_EQ(p.host.messages[1].text, QStringLiteral("自定义Quillaro软件V2.0"));
    EXPECT_EQ(p.host.messages[1].caption, QStringLiteral("自定义Quillaro软件V2.0"));
    // "退出" asks; Cancel keeps everything.
    p.host.messageAnswers = {kAnswerCancel};
    int quits = 0;
    // The quit action is replaced by a counter, so choosing 退出 does not end the test run.
    p.window().setQuitAction([&] { ++quits; });
    p.choose(QStringLiteral("退出"));
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(p.host.messages.last().caption, QStringLiteral("确定退出吗？"));
    // Chosen again with no answer queued, it is expected to quit exactly once.
    p.choose(QStringLiteral("退出"));
    EXPECT_EQ(quits, 1);
}

TEST(SizePresets, MenuItemsSwitchAndStoreThePreset) {
    ProgramStage p;
    p.choose(QStringLiteral("窗口"));
    EXPECT_EQ(p.window().size(), QSize(1900, 1060));
    EXPECT_FALSE(p.window().windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(p.checked(QStringLiteral("窗口")));
    EXPECT_FALSE(p.checked(QStringLiteral("全屏")));
    // The choice is stored in config.a under 界面大小 at once.
    EXPECT_EQ(p.config(QStringLiteral("界面大小")), QStringLiteral("窗口"));
    p.choose(QStringLiteral("全屏"));
    // Back in full screen the window covers the whole 1920 × 1080 screen from the origin,
    // frameless.
    EXPECT_EQ(p.window().geometry(), QRect(0, 0, 1920, 1080));
    EXPECT_TRUE(p.window().windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(p.checked(QStringLiteral("全屏")));
    EXPECT_FALSE(p.checked(QStringLiteral("窗口")));
    EXPECT_EQ(p.config(QStringLiteral("界面大小")), QStringLiteral("全屏"));
}
