// A new event's first start says where everything is, in a line at the
// bottom of the stage that writes nothing and goes at the first right-click
// or once a prize is set.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "gui/dialogs/PasswordWindow.h"
#include "gui/dialogs/PrizeSettingsWindow.h"
#include "support/ProgramStage.h"

using namespace quillaro;
using test::OnModal;
using test::ProgramStage;

namespace {

const QString kHint = QStringLiteral("右键单击打开菜单：奖项设置、标题、图片…　空格键：开始/停止");

QLabel* HintOf(ProgramStage& p) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return p.window().findChild<QLabel*>(QStringLiteral("新手提示"));
}

}  // namespace

TEST(FirstStepsHint, ANewEventShowsWhereToBeginAndWritesNothing) {
    struct Case {
        const char* name;
        const char* config;  // none: no config.a at all
        bool shown;
    };
    const Case cases[] = {
        {"no config.a", nullptr, true},
        {"settings without prizes", "[zbt]\r\n主标题=开业大吉\r\n", true},
        {"prizes set", "[zbt]\r\n一=5\r\n", false},
        {"a later prize set", "[zbt]\r\n八=0\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramStage p({.started = false});
        if (c.config)
            p.dir.writeText(QStringLiteral("config.a"), QString::fromUtf8(c.config));
        p.start();
        const QByteArray started = p.dir.readBytes("config.a");
        QLabel* hint = HintOf(p);
        EXPECT_EQ(hint != nullptr && !hint->isHidden(), c.shown);
        if (!c.shown)
            continue;
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text(), kHint);
        // At the bottom of the stage, in the middle, inside it.
        const QRect stage = p.window().rect();
        EXPECT_TRUE(stage.contains(hint->geometry()));
        EXPECT_NEAR(hint->geometry().center().x(), stage.center().x(), 2);
        EXPECT_GT(hint->geometry().top(), stage.height() * 9 / 10);
        // The first right-click takes it away; neither writes a byte.
        p.window().openContextMenu();
        p.window().menu().close();
        EXPECT_EQ(HintOf(p), nullptr);
        EXPECT_EQ(p.dir.readBytes("config.a"), started);
    }
}

// Set from the console's button, without a right-click: the prizes set, the
// hint goes.
TEST(FirstStepsHint, GoesOnceAPrizeIsSet) {
    ProgramStage p;
    ASSERT_NE(HintOf(p), nullptr);
    // 奖项设置 through its password window (none set yet); act on the
    // prize settings window it opens.
    const auto prizeSettings = [&p](std::function<void(QWidget*)> act) {
        OnModal password([&act](QWidget* w) {
            auto* pw = qobject_cast<PasswordWindow*>(w);
            ASSERT_NE(pw, nullptr);
            OnModal settings(act);
            pw->enterButton()->click();
            EXPECT_EQ(settings.opened(), QStringLiteral("设置"));
        });
        p.window().menu().action(MenuItem::PrizeSettings)->trigger();
    };
    // Closed without 确定: still a new event.
    prizeSettings([](QWidget*) {});
    ASSERT_NE(HintOf(p), nullptr);
    prizeSettings([](QWidget* s) { qobject_cast<PrizeSettingsWindow*>(s)->confirmButton()->click(); });
    EXPECT_FALSE(p.config(QStringLiteral("一")).isEmpty());
    EXPECT_EQ(HintOf(p), nullptr);
    p.restart();
    EXPECT_EQ(HintOf(p), nullptr);
}
