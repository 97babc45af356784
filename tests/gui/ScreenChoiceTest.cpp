// The screen the stage is on: chosen from the menu, kept in "显示屏幕",
// found again at the next start, left for the primary screen when unplugged;
// and "按屏幕缩放" with its key "舞台缩放".
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include "gui/appearance/ScreenChoice.h"
#include "gui/stage/StageView.h"
#include "gui/widgets/DesignTimer.h"
#include "support/ProgramStage.h"

using namespace quillaro;
using test::ProgramStage;

namespace {

// A laptop and a projector side by side, in stage units (each scaled to
// 1920 x 1080 or more).
const ScriptedHost::Screen kLaptop{QStringLiteral("LAPTOP"), {0, 0, 1921, 1080}, {1366, 768}};
const ScriptedHost::Screen kProjector{QStringLiteral("PROJ"), {1366, 0, 1920, 1080}, {3840, 2160}};

// A stage not started yet on the laptop and the projector, with config.a.
void twoScreens(ProgramStage& p, const QString& config) {
    p.dir.writeText(QStringLiteral("config.a"), config);
    p.host.screenList = {kLaptop, kProjector};
}

QStringList screenItems(ProgramStage& p) {
    auto* submenu = p.window().menu().findChild<QMenu*>(QStringLiteral("显示屏幕"));
    emit submenu->aboutToShow();
    QStringList items;
    for (QAction* action : submenu->actions())
        items << (action->isSeparator() ? QStringLiteral("—")
                                        : action->text() + (action->isChecked() ? QStringLiteral(" ✓") : QString()));
    return items;
}

}  // namespace

TEST(ScreenChoice, TheStoredScreenIsUsedWhenConnectedElseThePrimaryAndTheNameIsKept) {
    struct Case {
        const char* stored;
        QRect stage;
    };
    const Case cases[] = {
        {"PROJ", kProjector.geometry},
        {"LAPTOP", kLaptop.geometry},
        {"HDMI-9", kLaptop.geometry},  // plugged in later: the primary meanwhile
        {"", kLaptop.geometry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ProgramStage p({.started = false});
        twoScreens(p, QStringLiteral("[zbt]\r\n显示屏幕=%1\r\n").arg(QString::fromUtf8(c.stored)));
        p.start();
        EXPECT_EQ(p.window().geometry(), c.stage);
        // Wheel centred and titles as wide as the screen, in stage units.
        const QRect wheel = p.controls().wheelFrame->geometry();
        EXPECT_NEAR(wheel.x() + wheel.width() / 2.0, c.stage.width() / 2.0, 1.0);
        EXPECT_EQ(p.controls().mainTitle->width(), c.stage.width());
        EXPECT_EQ(p.config(QStringLiteral("显示屏幕")), QString::fromUtf8(c.stored));
    }
}

TEST(ScreenChoice, TheMenuListsEveryScreenAndMovesTheStageInItsSizePreset) {
    ProgramStage p({.started = false});
    twoScreens(p, QStringLiteral("[zbt]\r\n"));
    p.start();
    EXPECT_EQ(screenItems(p), QStringList({"LAPTOP（1366×768）（主屏幕） ✓", "PROJ（3840×2160）", "—", "按屏幕缩放 ✓"}));

    p.choose(QStringLiteral("PROJ（3840×2160）"));
    EXPECT_EQ(p.window().geometry(), kProjector.geometry);
    EXPECT_EQ(p.config(QStringLiteral("显示屏幕")), QStringLiteral("PROJ"));
    EXPECT_EQ(screenItems(p), QStringList({"LAPTOP（1366×768）（主屏幕）", "PROJ（3840×2160） ✓", "—", "按屏幕缩放 ✓"}));

    // Windowed: the framed window, screen less 20, on the chosen screen.
    p.choose(QStringLiteral("窗口"));
    p.choose(QStringLiteral("LAPTOP（1366×768）（主屏幕）"));
    EXPECT_TRUE(kLaptop.geometry.contains(p.window().pos()));
    EXPECT_EQ(p.window().frameGeometry().size(), kLaptop.geometry.size() - QSize(20, 20));
    EXPECT_EQ(p.config(QStringLiteral("界面大小")), QStringLiteral("窗口"));
    EXPECT_EQ(p.config(QStringLiteral("显示屏幕")), QStringLiteral("LAPTOP"));
}

TEST(ScreenChoice, UnpluggingTheStagesScreenKeepsTheDrawGoing) {
    ProgramStage p({.shown = true, .started = false});
    twoScreens(p, QStringLiteral("[zbt]\r\n显示屏幕=PROJ\r\n一=5\r\n"));
    p.start();
    auto* choice = p.window().findChild<ScreenChoice*>();
    ASSERT_NE(choice, nullptr);
    p.pressStart();
    p.tick(3);
    ASSERT_TRUE(p.model().rolling());

    ASSERT_EQ(p.window().stageView(), nullptr);

    // The laptop is smaller than the stage: a view shows it shrunk.
    p.host.screenList = {kLaptop};
    choice->screensChanged();
    EXPECT_EQ(p.window().geometry(), kLaptop.geometry);
    ASSERT_NE(p.window().stageView(), nullptr);
    (void)QTest::qWaitFor([&] { return p.window().stageView()->geometry() == QRect(0, 0, 1366, 768); });
    EXPECT_EQ(p.window().stageView()->geometry(), QRect(0, 0, 1366, 768));
    EXPECT_TRUE(p.model().rolling());
    EXPECT_TRUE(p.controls().stepTimer->isActive());
    EXPECT_EQ(p.config(QStringLiteral("显示屏幕")), QStringLiteral("PROJ"));  // for when it comes back

    // Plugged in again: the stage goes back to it, still rolling; the draw lands.
    p.host.screenList = {kLaptop, kProjector};
    choice->screensChanged();
    EXPECT_EQ(p.window().geometry(), kProjector.geometry);
    EXPECT_EQ(p.window().stageView(), nullptr);
    EXPECT_TRUE(p.window().isVisible());
    p.pressStop();
    p.tick();
    EXPECT_FALSE(p.model().rolling());
    EXPECT_EQ(p.dir.won(1), QStringLiteral("1"));
}

TEST(ScreenChoice, StageScalingIsOnUnlessStoredAsFalse) {
    struct Case {
        const char* stored;  // nullptr: no key
        bool scaled;
    };
    const Case cases[] = {{nullptr, true}, {"真", true}, {"假", false}, {"是", true}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        ProgramStage p({.started = false});
        twoScreens(p, c.stored ? QStringLiteral("[zbt]\r\n舞台缩放=%1\r\n").arg(QString::fromUtf8(c.stored))
                               : QStringLiteral("[zbt]\r\n"));
        p.start();
        ASSERT_FALSE(p.host.stageScalings.isEmpty());
        EXPECT_EQ(p.host.stageScalings.first(), c.scaled);
        EXPECT_EQ(p.checked(QStringLiteral("按屏幕缩放")), c.scaled);
    }

    // The menu item switches it, stores it and lays the stage out again.
    ProgramStage p({.started = false});
    twoScreens(p, QStringLiteral("[zbt]\r\n"));
    p.start();
    p.choose(QStringLiteral("按屏幕缩放"));
    EXPECT_FALSE(p.checked(QStringLiteral("按屏幕缩放")));
    EXPECT_EQ(p.host.stageScalings.last(), false);
    EXPECT_EQ(p.config(QStringLiteral("舞台缩放")), QStringLiteral("假"));
    p.choose(QStringLiteral("按屏幕缩放"));
    EXPECT_EQ(p.host.stageScalings.last(), true);
    EXPECT_EQ(p.config(QStringLiteral("舞台缩放")), QStringLiteral("真"));
}

// A screen is named by its model where that tells it apart, else by its
// connector; the primary one is marked.
TEST(ScreenChoice, EachScreenIsNamedAsTheOperatorKnowsIt) {
    const ScreenInfo laptop{QStringLiteral("eDP-1"), {1366, 768}, true, QStringLiteral("LG Display"), true};
    const ScreenInfo projector{QStringLiteral("HDMI-1"), {1920, 1080}, false, QStringLiteral(" EPSON EB-X51 "), false};
    const ScreenInfo unnamed{QStringLiteral("DP-2"), {1024, 768}, false, QString(), false};
    const ScreenInfo twinA{QStringLiteral("HDMI-1"), {1920, 1080}, false, QStringLiteral("BenQ"), false};
    const ScreenInfo twinB{QStringLiteral("HDMI-2"), {1920, 1080}, false, QStringLiteral("BenQ"), false};
    EXPECT_EQ(ScreenCaption(laptop, {laptop, projector}), QStringLiteral("LG Display（1366×768）（主屏幕）"));
    EXPECT_EQ(ScreenCaption(projector, {laptop, projector}), QStringLiteral("EPSON EB-X51（1920×1080）"));
    EXPECT_EQ(ScreenCaption(unnamed, {laptop, unnamed}), QStringLiteral("DP-2（1024×768）"));
    EXPECT_EQ(ScreenCaption(twinA, {twinA, twinB}), QStringLiteral("HDMI-1（1920×1080）"));
    EXPECT_EQ(ScreenCaption(twinB, {twinA, twinB}), QStringLiteral("HDMI-2（1920×1080）"));
}
