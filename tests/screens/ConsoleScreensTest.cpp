// The operator's console beside the stage on real screens: the laptop
// ("LAPTOP", primary, 1366 x 768) and a 4K projector ("PROJ"). Windows for
// the operator open on the console's screen; the display settings panel is
// drawn at its screen's own size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "gui/console/ConsoleWindow.h"
#include "gui/console/OperatorConsole.h"
#include "gui/host/QtScreens.h"
#include "gui/stage/StageView.h"
#include "gui/widgets/ShapeBox.h"
#include "screens/RealScreens.h"

using namespace quillaro;
using test::OnModal;
using test::OnRealScreens;
using test::ProgramStage;
using test::ScreenNamed;

namespace {

// The program started on the real screens with this config.a.
void Start(ProgramStage& p, QtScreens& screens, const QString& config) {
    p.dir.writeText(QStringLiteral("config.a"), config);
    OnRealScreens(p, screens);
    p.start();
    QTest::qWait(50);  // the console takes its screen once the stage has its own
}

ConsoleWindow* ConsoleOf(ProgramStage& p) { return p.window().findChild<OperatorConsole*>()->console(); }

// How far the middle of a window lies from the middle of a screen's area.
int OffCentre(const QRect& window, const QString& screen) {
    const QPoint d = window.center() - ScreenNamed(screen)->availableGeometry().center();
    return d.manhattanLength();
}

}  // namespace

TEST(ConsoleScreens, WithTheStageOnTheProjectorTheOperatorsWindowsOpenOnTheLaptop) {
    QtScreens screens;
    ProgramStage p({.shown = true, .started = false});
    Start(p, screens, QStringLiteral("[zbt]\r\n一=1\r\n显示屏幕=PROJ\r\n"));
    ConsoleWindow* console = ConsoleOf(p);
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(console));
    EXPECT_EQ(console->windowTitle(), QStringLiteral("Quillaro操作台"));
    EXPECT_EQ(console->screen()->name(), QStringLiteral("LAPTOP"));
    EXPECT_TRUE(ScreenNamed(QStringLiteral("LAPTOP"))->geometry().contains(console->geometry()));
    EXPECT_EQ(p.window().windowHandle()->screen()->name(), QStringLiteral("PROJ"));
    EXPECT_EQ(p.window().operatorWindow(), console);

    // A message box asked for while the stage is the active window, and the
    // password window of 奖项设置 chosen from the stage's menu.
    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("信息："),
                        QStringLiteral("一段相当长的提示文字，让消息框在显示时才定下大小。"), QMessageBox::Ok,
                        &p.window());
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_EQ(box.screen()->name(), QStringLiteral("LAPTOP"));
        EXPECT_LE(OffCentre(box.frameGeometry(), QStringLiteral("LAPTOP")), 2) << box.frameGeometry().x();
        box.close();
    }
    QRect password;
    QString passwordScreen;
    {
        OnModal onPassword([&](QWidget* dialog) {
            password = dialog->geometry();
            passwordScreen = dialog->screen()->name();
        });
        p.choose(QStringLiteral("奖项设置"));
        EXPECT_EQ(onPassword.opened(), QStringLiteral("密码设置！"));
    }
    EXPECT_EQ(passwordScreen, QStringLiteral("LAPTOP"));
    EXPECT_LE(OffCentre(password, QStringLiteral("LAPTOP")), 2);

    // The display settings panel: a window of its own on the laptop, at the
    // laptop's own size; closed, it goes back inside the stage.
    p.choose(QStringLiteral("其它设置"));
    QWidget* panel = p.panel().panel;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    EXPECT_TRUE(panel->isWindow());
    EXPECT_EQ(panel->screen()->name(), QStringLiteral("LAPTOP"));
    EXPECT_EQ(panel->size(), QSize(272, 288));
    EXPECT_LE(OffCentre(panel->frameGeometry(), QStringLiteral("LAPTOP")), 2);
    emit p.panel().saveButton->clicked();
    EXPECT_FALSE(panel->isVisible());
    p.stop();
    screens.scale(false);
}

TEST(ConsoleScreens, TheConsoleTakesTheScreenTheStageLeavesAndGoesWithOneKey) {
    struct Case {
        const char* config;
        const char* console;  // its screen; none when empty
        bool panelAlone;      // the display settings panel a window of its own
    };
    const Case cases[] = {
        // The stage on the primary screen: the console on the other one.
        {"显示屏幕=LAPTOP\r\n", "PROJ", true},
        // "操作台=假": no console; the panel on the shrunk stage is still
        // drawn at the laptop's size, on the 4K stage it stays inside.
        {"显示屏幕=LAPTOP\r\n操作台=假\r\n", "", true},
        {"显示屏幕=PROJ\r\n操作台=假\r\n", "", false},
        // Anything but "假" shows it.
        {"显示屏幕=PROJ\r\n操作台=真\r\n", "LAPTOP", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        QtScreens screens;
        ProgramStage p({.shown = true, .started = false});
        Start(p, screens, QStringLiteral("[zbt]\r\n一=1\r\n") + QString::fromUtf8(c.config));
        ConsoleWindow* console = ConsoleOf(p);
        const QString expected = QString::fromUtf8(c.console);
        if (expected.isEmpty()) {
            EXPECT_TRUE(console == nullptr || !console->isVisible());
            EXPECT_EQ(p.window().operatorWindow(), nullptr);
        } else {
            ASSERT_NE(console, nullptr);
            EXPECT_TRUE(QTest::qWaitFor([&] { return console->isVisible() && console->screen()->name() == expected; }));
        }
        p.choose(QStringLiteral("其它设置"));
        QWidget* panel = p.panel().panel;
        EXPECT_EQ(panel->isWindow(), c.panelAlone);
        if (c.panelAlone) {
            EXPECT_EQ(panel->size(), QSize(272, 288));
            EXPECT_EQ(panel->screen()->name(), expected.isEmpty() ? QStringLiteral("LAPTOP") : expected);
        }
        p.stop();
        screens.scale(false);
    }
}

TEST(ConsoleScreens, MovingTheStageSendsTheConsoleToTheOtherScreen) {
    QtScreens screens;
    ProgramStage p({.shown = true, .started = false});
    Start(p, screens, QStringLiteral("[zbt]\r\n一=1\r\n显示屏幕=PROJ\r\n"));
    ConsoleWindow* console = ConsoleOf(p);
    ASSERT_NE(console, nullptr);
    const auto consoleOn = [&](const char* name) {
        return QTest::qWaitFor([&] { return console->isVisible() && console->screen()->name() == QString::fromUtf8(name); });
    };
    EXPECT_TRUE(consoleOn("LAPTOP"));
    // Chosen from the menu's screens, as the console's own button offers them.
    auto* screensMenu = p.window().menu().findChild<QMenu*>(QStringLiteral("显示屏幕"));
    ASSERT_NE(screensMenu, nullptr);
    emit screensMenu->aboutToShow();
    QAction* laptop = p.window().menu().item(QStringLiteral("LAPTOP（1366×768）（主屏幕）"));
    ASSERT_NE(laptop, nullptr);
    laptop->trigger();
    emit screensMenu->triggered(laptop);
    EXPECT_TRUE(consoleOn("PROJ"));
    EXPECT_NE(p.window().stageView(), nullptr);
    emit screensMenu->aboutToShow();
    QAction* projector = p.window().menu().item(QStringLiteral("PROJ（3840×2160）"));
    ASSERT_NE(projector, nullptr);
    projector->trigger();
    emit screensMenu->triggered(projector);
    EXPECT_TRUE(consoleOn("LAPTOP"));
    p.stop();
    screens.scale(false);
}
