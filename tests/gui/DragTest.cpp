// Dragging the titles, the wheel and the result picture with real mouse
// events sent through the window, so the press lands on whatever control
// lies under the mouse and the moves and the release follow the press.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "support/ProgramStage.h"
#include "gui/widgets/PictureBox.h"
#include "gui/widgets/ShapeBox.h"
#include "gui/widgets/TransparentLabel.h"

using namespace quillaro;
using quillaro::test::ProgramStage;

namespace {

// Eight config keys hold the left and top of the four draggable elements. Each test checks that a
// drag writes only the dragged element's pair and leaves the other keys unset.
const QStringList kPositionKeys = {"主标题左边", "主标题顶边", "副标题左边",   "副标题顶边",
                                   "外形框1左边", "外形框1顶边", "中奖图片左边", "中奖图片顶边"};

// The mouse over the main window (which fills the screen from 0, 0).
class Mouse {
public:
    // windowHandle is taken once, at construction. Every stage that builds a Mouse here is created
    // with shown set, so the window is already up when the handle is read.
    explicit Mouse(MainWindow& window) : window_(window), handle_(window.windowHandle()) {}

    // A point given in a control's own coordinates, as the window sees it.
    QPoint on(QWidget* control, QPoint local) const { return control->mapTo(&window_, local); }

    // Sending to the QWindow, not to a widget, lets the window's own event routing deliver the
    // press to whatever control lies under the point, as a real click would.
    void press(QPoint at, Qt::KeyboardModifiers keys) { QTest::mousePress(handle_, Qt::LeftButton, keys, at); }
    // QTest keeps the buttons of the last press, so a move after a press arrives with the left
    // button held.
    void moveTo(QPoint at) { QTest::mouseMove(handle_, at); }
    void release(QPoint at, Qt::KeyboardModifiers keys) {
        QTest::mouseRelease(handle_, Qt::LeftButton, keys, at);
    }
    // Press, move there in a few steps, release.
    void drag(QPoint from, QPoint by, Qt::KeyboardModifiers keys) {
        // With by = (150, 120) the four moves land at from + (38, 30), (75, 60), (113, 90) and
        // (150, 120), because QPoint division rounds 37.5 and 112.5 up. The release is at the last
        // move's point.
        press(from, keys);
        for (int step = 1; step <= 4; ++step)
            moveTo(from + by * step / 4);
        release(from + by, keys);
    }

private:
    MainWindow& window_;
    QWindow* handle_;
};

// Besides the corners of the four elements, this records the first slot frame's corner in window
// coordinates. It catches a slot that moves because its frame moved, even when its position inside
// that frame is unchanged.
struct Positions {
    QPoint mainTitle, subtitle, wheel, result, slot1OnScreen;
    bool operator==(const Positions&) const = default;
};

Positions positions(ProgramStage& app) {
    MainControls& c = app.controls();
    return {c.mainTitle->pos(), c.subtitle->pos(), c.wheelFrame->pos(), c.resultPicture->pos(),
            c.SlotFrames[0]->mapTo(&app.window(), QPoint(0, 0))};
}

// Gives gtest a readable form of Positions when a comparison fails. The slot corner is left out of
// the printout.
std::ostream& operator<<(std::ostream& os, const Positions& p) {
    auto pt = [](QPoint q) { return std::to_string(q.x()) + "," + std::to_string(q.y()); };
    return os << "titles " << pt(p.mainTitle) << " " << pt(p.subtitle) << " wheel " << pt(p.wheel) << " result "
              << pt(p.result);
}

}  // namespace

TEST(Dragging, ADragMovesTheElementAndStoresItsCornerOnRelease) {
    // The pressed control and the moving one can differ: a Ctrl press on the wheel picture must
    // move the whole wheel frame.
    struct Case {
        const char* what;
        QWidget* (*pressed)(MainControls&);
        QWidget* (*moving)(MainControls&);
        QPoint pressAt;  // in the pressed control
        Qt::KeyboardModifiers keys;
        QPoint by;
        QString leftKey, topKey;
    };
    const Case cases[] = {
        {"main title with Ctrl", [](MainControls& c) -> QWidget* { return c.mainTitle; },
         [](MainControls& c) -> QWidget* { return c.mainTitle; }, {900, 40}, Qt::ControlModifier, {-37, 512},
         "主标题左边", "主标题顶边"},
        {"subtitle with Ctrl, dropped off the screen's left edge",
         [](MainControls& c) -> QWidget* { return c.subtitle; },
         [](MainControls& c) -> QWidget* { return c.subtitle; }, {900, 40}, Qt::ControlModifier, {-300, 21},
         "副标题左边", "副标题顶边"},
        {"wheel picture with Ctrl moves the whole wheel",
         [](MainControls& c) -> QWidget* { return c.wheelPicture; },
         [](MainControls& c) -> QWidget* { return c.wheelFrame; }, {250, 20}, Qt::ControlModifier, {333, 91},
         "外形框1左边", "外形框1顶边"},
        {"bare wheel frame without a key", [](MainControls& c) -> QWidget* { return c.wheelFrame; },
         [](MainControls& c) -> QWidget* { return c.wheelFrame; }, {470, 250}, Qt::NoModifier, {-200, 44},
         "外形框1左边", "外形框1顶边"},
        {"result picture with Ctrl", [](MainControls& c) -> QWidget* { return c.resultPicture; },
         [](MainControls& c) -> QWidget* { return c.resultPicture; }, {100, 80}, Qt::ControlModifier, {812, -300},
         "中奖图片左边", "中奖图片顶边"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        ProgramStage app({.shown = true});
        MainControls& c = app.controls();
        // Without show() the result picture would be hidden, and childAt skips hidden widgets, so
        // the press would land elsewhere.
        c.resultPicture->show();
        // The frame shows where the wheel picture leaves room.
        c.wheelPicture->resize(440, 500);
        QWidget* moving = t.moving(c);
        const QPoint start = moving->pos();
        const QPoint slot1 = c.SlotFrames[0]->mapTo(&app.window(), QPoint(0, 0));
        Mouse mouse(app.window());
        const QPoint from = mouse.on(t.pressed(c), t.pressAt);
        // Guards each case against a press point that some other control covers. Without it, a
        // passing test might never have pressed the intended control.
        ASSERT_EQ(app.window().childAt(from), t.pressed(c)) << "the press would land elsewhere";

        mouse.press(from, t.keys);
        // The mouse and the expectation use the same rounded half, for example (333, 91) / 2 =
        // (167, 46). The element must therefore keep exactly the mouse's offset while the button
        // is still held.
        mouse.moveTo(from + t.by / 2);
        EXPECT_EQ(moving->pos(), start + t.by / 2) << "does not follow the mouse";
        mouse.moveTo(from + t.by);
        EXPECT_EQ(moving->pos(), start + t.by);
        EXPECT_EQ(app.config(t.leftKey), QString()) << "stored before the release";
        mouse.release(from + t.by, t.keys);

        EXPECT_EQ(moving->pos(), start + t.by);
        // On release the new corner is stored as a plain decimal. For the main title that is its
        // start x minus 37 and its start y plus 512.
        EXPECT_EQ(app.config(t.leftKey), QString::number(start.x() + t.by.x()));
        EXPECT_EQ(app.config(t.topKey), QString::number(start.y() + t.by.y()));
        if (moving == c.wheelFrame) {  // the prizes move with the wheel
            // Only a wheel drag carries the prize slots: their window position moves by the same
            // offset as the frame.
            EXPECT_EQ(c.SlotFrames[0]->mapTo(&app.window(), QPoint(0, 0)), slot1 + t.by);
        }
        for (const QString& key : kPositionKeys) {
            if (key != t.leftKey && key != t.topKey) {
                EXPECT_EQ(app.config(key), QString()) << key.toStdString();
            }
        }

        // Later moves of the mouse take nothing with them.
        mouse.moveTo(from);
        // Once the button is up, moving the mouse back over the press point must not move the
        // element.
        EXPECT_EQ(moving->pos(), start + t.by);

        // The next start puts it back there.
        app.restart();
        // The control is looked up again through app.controls() after restart, not through the
        // pointer taken before it.
        EXPECT_EQ(t.moving(app.controls())->pos(), start + t.by);
    }
}

TEST(Dragging, PressesThatAreNotADragMoveAndStoreNothing) {
    struct Case {
        const char* what;
        QWidget* (*pressed)(MainControls&);
        QPoint pressAt;
        Qt::KeyboardModifiers keys;
    };
    // An empty modifier set means no key. The title cases show that Ctrl must be alone: Ctrl with
    // Shift or Alt added counts as no drag. The wheel frame drags without a key, but the wheel
    // picture needs Ctrl.
    const Case cases[] = {
        {"plain press on the main title", [](MainControls& c) -> QWidget* { return c.mainTitle; }, {900, 40}, {}},
        {"Ctrl+Shift on the main title", [](MainControls& c) -> QWidget* { return c.mainTitle; }, {900, 40},
         Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+Alt on the subtitle", [](MainControls& c) -> QWidget* { return c.subtitle; }, {900, 40},
         Qt::ControlModifier | Qt::AltModifier},
        {"Shift on the subtitle", [](MainControls& c) -> QWidget* { return c.subtitle; }, {900, 40},
         Qt::ShiftModifier},
        {"plain press on the wheel picture", [](MainControls& c) -> QWidget* { return c.wheelPicture; },
         {250, 20}, {}},
        {"Ctrl on a prize picture", [](MainControls& c) -> QWidget* { return c.SlotFrames[0]; }, {50, 30},
         Qt::ControlModifier},
        {"Ctrl on the eighth prize picture", [](MainControls& c) -> QWidget* { return c.SlotFrames[7]; }, {50, 30},
         Qt::ControlModifier},
        {"Ctrl on the start label", [](MainControls& c) -> QWidget* { return c.startLabel; }, {48, 56},
         Qt::ControlModifier},
        {"plain press on the result picture", [](MainControls& c) -> QWidget* { return c.resultPicture; },
         {100, 80}, {}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        ProgramStage app({.shown = true});
        app.controls().resultPicture->show();
        const Positions before = positions(app);
        Mouse mouse(app.window());
        const QPoint from = mouse.on(t.pressed(app.controls()), t.pressAt);
        ASSERT_EQ(app.window().childAt(from), t.pressed(app.controls()));

        mouse.drag(from, {150, 120}, t.keys);
        // The comparison includes the first slot's window position, so a stray wheel move would
        // also fail here.
        EXPECT_EQ(positions(app), before);
        for (const QString& key : kPositionKeys)
            EXPECT_EQ(app.config(key), QString()) << key.toStdString();
    }
}

TEST(Dragging, ACtrlClickWithoutMovingRewritesThePosition) {
    // Stored in a form start-up reads but would not write itself.
    ProgramStage app({.config = QStringLiteral("[zbt]\r\n主标题左边=0012.9\r\n主标题顶边=40px\r\n"), .shown = true});
    // Start-up takes 0012.9 as 12 and 40px as 40, as this assertion requires.
    ASSERT_EQ(app.controls().mainTitle->pos(), QPoint(12, 40));
    Mouse mouse(app.window());
    const QPoint at = mouse.on(app.controls().mainTitle, {900, 40});
    mouse.press(at, Qt::ControlModifier);
    // A Ctrl press and release at one point, with no move in between, still counts as a drop. It
    // writes the position back in plain integer form.
    mouse.release(at, Qt::ControlModifier);
    EXPECT_EQ(app.controls().mainTitle->pos(), QPoint(12, 40));
    EXPECT_EQ(app.config("主标题左边"), QStringLiteral("12"));
    EXPECT_EQ(app.config("主标题顶边"), QStringLiteral("40"));
}

// After the wheel has been dragged by its frame, or the result picture, the
// titles are drawn in front of it; the other drags leave the order alone.
TEST(Dragging, TheTitlesStayInFrontOfADraggedWheelOrResultPicture) {
    struct Case {
        const char* what;
        QWidget* (*pressed)(MainControls&);
        QWidget* (*moving)(MainControls&);
        QPoint pressAt;
        Qt::KeyboardModifiers keys;
        bool titlesInFront;
    };
    const Case cases[] = {
        {"result picture", [](MainControls& c) -> QWidget* { return c.resultPicture; },
         [](MainControls& c) -> QWidget* { return c.resultPicture; }, {100, 80}, Qt::ControlModifier, true},
        {"wheel by its picture", [](MainControls& c) -> QWidget* { return c.wheelPicture; },
         [](MainControls& c) -> QWidget* { return c.wheelFrame; }, {250, 20}, Qt::ControlModifier, false},
        {"wheel by its frame", [](MainControls& c) -> QWidget* { return c.wheelFrame; },
         [](MainControls& c) -> QWidget* { return c.wheelFrame; }, {470, 250}, {}, true},
        {"subtitle", [](MainControls& c) -> QWidget* { return c.subtitle; },
         [](MainControls& c) -> QWidget* { return c.resultPicture; }, {600, 40}, Qt::ControlModifier, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        ProgramStage app({.shown = true});
        MainControls& c = app.controls();
        c.wheelPicture->resize(440, 500);
        // Something put the element in front of everything, over the titles.
        QWidget* element = t.moving(c);
        // Moving the element to (60, 20), then showing and raising it, puts it over the main title
        // before the drag, so the test can see whether the drag changes the stacking.
        element->move(60, 20);
        element->show();
        element->raise();
        // A point of the main title inside the result picture and inside
        // the wheel's round outline.
        const QPoint title = c.mainTitle->mapTo(&app.window(), QPoint(192, 85));
        QWidget* before = app.window().childAt(title);
        // The wheel frame's own child, the wheel picture, may be the widget found at the title
        // point, so a descendant of the element is accepted too.
        ASSERT_TRUE(before == element || element->isAncestorOf(before));

        Mouse mouse(app.window());
        const QPoint from = mouse.on(t.pressed(c), t.pressAt);
        ASSERT_EQ(app.window().childAt(from), t.pressed(c));
        mouse.drag(from, {0, 0}, t.keys);
        ASSERT_EQ(element->pos(), QPoint(60, 20));

        QWidget* shown = app.window().childAt(title);
        if (t.titlesInFront) {
            EXPECT_EQ(shown, c.mainTitle);
            // The subtitle above the main title, where they overlap.
            EXPECT_EQ(app.window().childAt(c.subtitle->mapTo(&app.window(), QPoint(900, 5))), c.subtitle);
        } else {
            // For the drags that leave the order alone, the element raised above still covers the
            // title point.
            EXPECT_TRUE(shown == element || element->isAncestorOf(shown));
        }
    }
}
