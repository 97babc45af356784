#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QPointer>
#include <memory>

#include "gui/stage/AppContext.h"
#include "gui/app/ProgramWindow.h"
#include "gui/dialogs/DisplaySettingsPanel.h"
#include "gui/stage/ContextMenu.h"
#include "support/TempProgramDir.h"
#include "support/ScriptedHost.h"
#include "gui/widgets/Widgets.h"

using namespace quillaro;

TEST(ExitQuestion, CancelKeepsTheWindowOkEndsTheProgram) {
    test::TempProgramDir dir;
    ScriptedHost host;
    AppContext context(host, dir.files());
    ProgramWindow window(context);
    int quits = 0;
    window.setQuitAction([&] { ++quits; });
    window.show();

    host.messageAnswers = {kAnswerCancel};
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(quits, 0);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("确定退出程序吗？"));
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("确定退出吗？"));
    EXPECT_EQ(host.messages[0].style, kOkCancel);

    host.messageAnswers = {kAnswerOk};
    EXPECT_TRUE(window.close());
    EXPECT_EQ(quits, 1);
}

TEST(ExitQuestion, LeavingTakesTheBehavioursDownBeforeTheControlsTheyWorkOn) {
    test::TempProgramDir dir;
    ScriptedHost host;
    AppContext context(host, dir.files());
    auto window = std::make_unique<ProgramWindow>(context);
    bool quit = false;
    window->setQuitAction([&] { quit = true; });
    window->show();
    // A draw under way and the panel open: everything has something to do.
    window->controls().panel->show();
    emit window->controls().startLabel->leftButtonDown({5, 5}, 0);
    host.messageAnswers = {kAnswerOk};
    window->menu().item(QStringLiteral("退出"))->trigger();
    ASSERT_TRUE(quit);

    // What the program does once its event loop has ended: the window goes.
    // The behaviours (the draw, the display settings panel, dragging, ...)
    // filter the controls' events and reach the controls through the window;
    // none of them may still be there while a control is taken down, since
    // the window is then no longer whole.
    QList<QPointer<QObject>> behaviours;
    for (QObject* child : window->children())
        if (!child->isWidgetType())
            behaviours.append(child);
    ASSERT_NE(window->findChild<DisplaySettingsPanel*>(), nullptr);
    int controlsGoneBeforeABehaviour = 0;
    for (QWidget* control : window->findChildren<QWidget*>())
        QObject::connect(control, &QObject::destroyed, [&] {
            for (const QPointer<QObject>& b : behaviours)
                if (!b.isNull())
                    ++controlsGoneBeforeABehaviour;
        });
    window.reset();
    EXPECT_EQ(controlsGoneBeforeABehaviour, 0);
}
