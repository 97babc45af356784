// Where the operator's console goes among the connected screens.
#include <gtest/gtest.h>

#include "core/host/ScreenRoles.h"

using namespace quillaro;

namespace {

// "S" the stage's screen, "P" the primary one, "SP" both, "-" neither.
QList<ScreenInfo> Screens(std::initializer_list<const char*> marks) {
    QList<ScreenInfo> screens;
    int n = 0;
    for (const char* mark : marks) {
        const QString m = QString::fromLatin1(mark);
        screens.append({QStringLiteral("S%1").arg(++n), {1920, 1080}, m.contains(u'S'), QString(), m.contains(u'P')});
    }
    return screens;
}

}  // namespace

TEST(ScreenRoles, TheConsoleTakesThePrimaryScreenWhenTheStageIsElsewhereElseAnotherOne) {
    struct Case {
        std::initializer_list<const char*> screens;
        int console;
    };
    const Case cases[] = {
        {{}, -1},                   // no screen
        {{"SP"}, -1},               // the stage alone: no console
        {{"S"}, -1},
        {{"P", "S"}, 0},            // stage on the projector: the laptop
        {{"S", "P"}, 1},
        {{"SP", "-"}, 1},           // stage on the primary: the other one
        {{"-", "SP"}, 0},
        {{"SP", "-", "-"}, 1},      // the first that is not the stage's
        {{"-", "S", "P"}, 2},
        {{"P", "-"}, 1},            // no stage marked: the primary holds it
        {{"-", "-"}, 1},            // nothing marked: the first holds it
    };
    for (const Case& c : cases) {
        const QList<ScreenInfo> screens = Screens(c.screens);
        QStringList marks;
        for (const char* m : c.screens)
            marks << QString::fromLatin1(m);
        SCOPED_TRACE(marks.join(u' ').toStdString());
        EXPECT_EQ(OperatorScreenIndex(screens), c.console);
    }
}
