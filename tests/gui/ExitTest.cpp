#include <gtest/gtest.h>

#include <QCloseEvent>

#include "app/AppContext.h"
#include "app/MainWindow.h"
#include "support/TempProgramDir.h"
#include "ui/ScriptedHost.h"

using namespace quillaro;

TEST(ExitQuestion, CancelKeepsTheWindowOkEndsTheProgram) {
    test::TempProgramDir dir;
    ScriptedHost host;
    AppContext context(host, dir.files());
    MainWindow window(context);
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
