#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QPointer>

#include "gui/dialogs/DisplaySettingsPanel.h"
#include "support/ProgramStage.h"

using namespace quillaro;
using test::ProgramStage;

TEST(ExitQuestion, CancelKeepsTheWindowOkEndsTheProgram) {
    ProgramStage p({.shown = true});
    MainWindow& window = p.window();
    int quits = 0;
    window.setQuitAction([&] { ++quits; });

    p.host.messageAnswers = {kAnswerCancel};
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(quits, 0);
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_EQ(p.host.messages[0].text, QStringLiteral("确定退出程序吗？"));
    EXPECT_EQ(p.host.messages[0].caption, QStringLiteral("确定退出吗？"));
    EXPECT_EQ(p.host.messages[0].style, kOkCancel);

    p.host.messageAnswers = {kAnswerOk};
    EXPECT_TRUE(window.close());
    EXPECT_EQ(quits, 1);
}

TEST(ExitQuestion, LeavingTakesTheBehavioursDownBeforeTheControlsTheyWorkOn) {
    ProgramStage p({.shown = true});
    MainWindow& window = p.window();
    bool quit = false;
    window.setQuitAction([&] { quit = true; });
    // A draw under way and the panel open: everything has something to do.
    p.panel().panel->show();
    p.pressStart();
    p.host.messageAnswers = {kAnswerOk};
    p.choose(QStringLiteral("退出"));
    ASSERT_TRUE(quit);

    // What the program does once its event loop has ended: the window goes.
    // The behaviours (the draw, the display settings panel, dragging, ...)
    // filter the controls' events and reach the controls through the window;
    // none of them may still be there while a control is taken down, since
    // the window is then no longer whole.
    QList<QPointer<QObject>> behaviours;
    for (QObject* child : window.children())
        if (!child->isWidgetType())
            behaviours.append(child);
    ASSERT_NE(window.findChild<DisplaySettingsPanel*>(), nullptr);
    int controlsGoneBeforeABehaviour = 0;
    for (QWidget* control : window.findChildren<QWidget*>())
        QObject::connect(control, &QObject::destroyed, [&] {
            for (const QPointer<QObject>& b : behaviours)
                if (!b.isNull())
                    ++controlsGoneBeforeABehaviour;
        });
    p.stop();
    EXPECT_EQ(controlsGoneBeforeABehaviour, 0);
}
