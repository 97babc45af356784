/*
 * Tests the fireworks in two layers. FireworksShow is drawn offscreen into transparent images by
 * Frame and judged by pixel counts from Measure and DifferingPixels: sharpness at a doubled pixel
 * ratio, sparse and distinct frames, determinism, bounds, fade-out and the spark cap.
 * FireworksPlayer is then driven on a ProgramStage window through the host's scripted random
 * values, checking the chosen style, a single topmost overlay that follows the window and lets
 * presses through, and that closing or a timer ends only its own showing. SpinUntil runs the event
 * loop wherever timers or deferred deletes decide the outcome.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>
#include <functional>

#include "gui/draw/Fireworks.h"
#include "gui/draw/FireworksShow.h"
#include "support/ProgramStage.h"

using namespace quillaro;
using Style = FireworksStyle;

namespace {

// Indexed 0 to 2 by the tests; the player test pairs host values 4, 5 and 6 with these styles in
// this order.
const Style kStyles[] = {Style::GoldenSalvo, Style::WillowRings, Style::HeartsAndStars};
const QSize kScreen(1920, 1080);

// A fresh transparent image for every call, so each alpha counted afterwards comes from this
// render alone and never from an earlier frame.
QImage Frame(const FireworksShow& show, double t) {
    QImage image(show.canvas(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    show.render(painter, t);
    return image;
}

// area starts as a null QRect, and |= with a null rectangle yields the other one, so the first lit
// pixel starts the box.
struct Coverage {
    qint64 lit = 0;     // any alpha
    qint64 bright = 0;  // alpha of 200 and more
    qint64 total = 0;
    QRect area;         // the smallest rectangle holding every lit pixel
};

Coverage Measure(const QImage& image) {
    Coverage c;
    // Widened before multiplying, so the pixel count is computed in 64 bits.
    c.total = qint64(image.width()) * image.height();
    for (int y = 0; y < image.height(); ++y) {
        // An ARGB32 pixel is one 32-bit QRgb, so a scan line reads as an array of them and qAlpha
        // takes the alpha directly.
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(line[x]);
            if (a == 0)
                continue;
            ++c.lit;
            if (a >= 200)
                ++c.bright;
            c.area |= QRect(x, y, 1, 1);
        }
    }
    return c;
}

// Walks a's width and height, so b must be at least as large; every caller compares frames of one
// canvas. Pixels count as different on any change of any channel.
qint64 DifferingPixels(const QImage& a, const QImage& b) {
    qint64 n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += la[x] != lb[x];
    }
    return n;
}

// Handles events until `done` holds or the deadline passes; then once more,
// so that timers due by then have surely run.
bool SpinUntil(const std::function<bool()>& done, int deadlineMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < deadlineMs)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    // One more pass after the loop, so events posted by the last timer are handled even when the
    // deadline was what ended the loop.
    QApplication::processEvents();
    // Objects given deleteLater are destroyed here, so a QPointer checked afterwards reads null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return done();
}

}  // namespace

// --- The shows themselves -------------------------------------------------

TEST(FireworksShow, OnAScreenOfTwiceThePixelsTheFrameIsTheSamePictureSharper) {
    // The 4K wall: a unit is two device pixels, and the dots are made at
    // that resolution. The frame covers the same places as on 1920 x 1080
    // (compared at one size), with finer detail than a copy blown up.
    for (Style style : kStyles) {
        SCOPED_TRACE(static_cast<int>(style));
        const FireworksShow single(style, 777, kScreen);
        // Same seed and canvas, with a device pixel ratio of 2.
        const FireworksShow twice(style, 777, kScreen, 2.0);
        QImage dense(kScreen * 2, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, the painter works in 1920 x 1080 units while writing 3840 x 2160
        // pixels.
        dense.setDevicePixelRatio(2.0);
        dense.fill(Qt::transparent);
        QPainter painter(&dense);
        twice.render(painter, 1.6);
        painter.end();
        const Coverage small = Measure(Frame(single, 1.6));
        const Coverage large = Measure(dense);
        // Halving the dense extents maps them back to units, within 4 units of the single-ratio
        // frame.
        EXPECT_NEAR(large.area.left() / 2.0, small.area.left(), 4);
        EXPECT_NEAR(large.area.top() / 2.0, small.area.top(), 4);
        EXPECT_NEAR(large.area.right() / 2.0, small.area.right(), 4);
        EXPECT_NEAR(large.area.bottom() / 2.0, small.area.bottom(), 4);
        // A unit holds four device pixels: if small.lit is 20000, large.lit must fall between
        // 68000 and 92000.
        EXPECT_NEAR(double(large.lit) / 4.0, double(small.lit), small.lit * 0.15);
    }
}

TEST(FireworksShow, EachAnimationLightsASparseFrameUnlikeTheOthers) {
    // One seed for all three: a style that fell back to another's
    // choreography would give identical frames.
    for (double t : {0.3, 1.2, 2.5}) {
        // One frame for each style at this moment, compared pairwise below.
        QImage frames[3];
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "style " << int(kStyles[i]) << " at " << t << " s");
            const FireworksShow show(kStyles[i], 12345, kScreen);
            frames[i] = Frame(show, t);
            const Coverage c = Measure(frames[i]);
            EXPECT_GE(c.lit, 800) << "hardly anything visible";
            EXPECT_GE(c.bright, 100) << "nothing bright enough to read on a projector";
            // On 1920 x 1080 an eighth is 259200 of the 2073600 pixels.
            EXPECT_LE(c.lit, c.total / 8) << "the overlay must leave the wheel visible";
        }
        // Pairs (0,1), (0,2) and (1,2).
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                EXPECT_GT(DifferingPixels(frames[i], frames[j]), 1000)
                    << "styles " << int(kStyles[i]) << " and " << int(kStyles[j]) << " look alike at " << t << " s";
    }
}

TEST(FireworksShow, AFrameDependsOnlyOnStyleSeedAndMoment) {
    for (Style style : kStyles) {
        SCOPED_TRACE(int(style));
        const FireworksShow fresh(style, 77, kScreen);
        const QImage expected = Frame(fresh, 1.7);

        // Frames drawn before, out of order, leave nothing behind.
        const FireworksShow used(style, 77, kScreen);
        // Frames at other moments, drawn out of order; they are discarded, and only their effect
        // on the 1.7 s frame matters.
        Frame(used, 2.9);
        Frame(used, 0.4);
        EXPECT_EQ(Frame(used, 1.7), expected);

        const FireworksShow otherSeed(style, 78, kScreen);
        EXPECT_GT(DifferingPixels(Frame(otherSeed, 1.7), expected), 1000) << "the seed does not vary the layout";
    }
}

TEST(FireworksShow, BoundsHoldEverythingAFrameDraws) {
    // The overlay repaints only these bounds; a spark outside them would be
    // left behind on the screen as a stain.
    for (const QSize canvas : {kScreen, QSize(1024, 768)}) {
        for (Style style : kStyles) {
            const FireworksShow show(style, 4242, canvas);
            // Samples 0.05, 0.20, 0.35 s and so on up to the end of the showing, on two canvas
            // sizes.
            for (double t = 0.05; t < kFireworksDuration; t += 0.15) {
                SCOPED_TRACE(testing::Message() << int(style) << " on " << canvas.width() << "x" << canvas.height()
                                                << " at " << t << " s");
                const Coverage c = Measure(Frame(show, t));
                const QRect bounds = show.bounds(t);
                // A dark frame has a null area with nothing to contain, so it is skipped.
                if (c.lit == 0)
                    continue;
                EXPECT_TRUE(bounds.contains(c.area)) << "drawn " << c.area.x() << "," << c.area.y() << " "
                                                     << c.area.width() << "x" << c.area.height();
            }
        }
    }
}

TEST(FireworksShow, EverySparkIsOutBeforeTheShowingEnds) {
    for (Style style : kStyles) {
        for (uint32_t seed : {1u, 2u, 0xFFFFFFFFu}) {
            SCOPED_TRACE(testing::Message() << int(style) << " seed " << seed);
            const FireworksShow show(style, seed, kScreen);
            // Before the start, at the last light, between it and the end, at the end, and after
            // it: nothing drawn and empty bounds at each.
            for (double t : {-0.05, kFireworksLastLight, 3.45, kFireworksDuration, 4.0}) {
                EXPECT_EQ(Measure(Frame(show, t)).lit, 0) << "at " << t << " s";
                EXPECT_TRUE(show.bounds(t).isEmpty()) << "at " << t << " s";
            }
            // The last lights fade out rather than being cut off: the frame
            // just before the end is already nearly dark.
            EXPECT_LT(Measure(Frame(show, kFireworksLastLight - 0.02)).bright, 400);
        }
    }
}

TEST(FireworksShow, LayoutsFitWithinTheSparkCap) {
    // The cap keeps a frame's cost bounded; a layout that reached it would
    // silently lose its last bursts.
    for (Style style : kStyles)
        for (uint32_t seed : {0u, 1u, 99u, 0xDEADBEEFu})
            for (const QSize canvas : {kScreen, QSize(800, 600), QSize(3840, 2160)}) {
                const FireworksShow show(style, seed, canvas);
                // Strictly below the cap, so no burst is dropped; above 1000 on the next line, so
                // no layout is nearly empty. The 800 x 600 and 3840 x 2160 canvases cover both
                // extremes.
                EXPECT_LT(show.sparkCount(), kMaxFireworksSparks) << int(style) << " seed " << seed;
                EXPECT_GT(show.sparkCount(), 1000) << int(style) << " seed " << seed;
            }
}

// --- The player and its overlay on the main window --------------------------

class FireworksPlayerTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order: the stage first, then the references into it,
    // then the player built on them.
    test::ProgramStage stage;
    MainWindow& window = stage.window();
    ScriptedHost& host = stage.host;
    FireworksPlayer player{&window, host};

    // Searches every descendant of the window, not only direct children.
    QList<FireworksOverlay*> overlays() const { return window.findChildren<FireworksOverlay*>(); }
};

TEST_F(FireworksPlayerTest, TheHostsRandomValueChoosesTheAnimation) {
    const struct {
        int value;
        Style style;
    } cases[] = {{4, Style::GoldenSalvo}, {5, Style::WillowRings}, {6, Style::HeartsAndStars}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        host.randomValues = {c.value};
        player.ShowFireworks();
        // Each showing consumes exactly one random value.
        EXPECT_TRUE(host.randomValues.empty());
        ASSERT_TRUE(player.isOpen());
        EXPECT_EQ(player.lastChoice(), c.value);
        EXPECT_EQ(player.overlay()->animation(), c.value);
        EXPECT_EQ(player.overlay()->fireworks().style(), c.style);
        EXPECT_EQ(player.overlay()->objectName(), QStringLiteral("EffectWindow"));
    }
}

TEST_F(FireworksPlayerTest, EveryShowingSeedsAndChoosesAnewAndReplacesTheLastOverlay) {
    host.randomValues = {6, 4, 5};
    QPointer<FireworksOverlay> previous;
    const int expected[] = {6, 4, 5};
    for (int i = 0; i < 3; ++i) {
        player.ShowFireworks();
        // One seeding per showing, counted across the loop.
        EXPECT_EQ(host.randomSeedings, i + 1);
        EXPECT_EQ(player.lastChoice(), expected[i]);
        // The previous overlay is already destroyed when the next ShowFireworks returns, without
        // waiting for the event loop.
        EXPECT_TRUE(previous.isNull()) << "the overlay of showing " << i << " is still there";
        EXPECT_EQ(overlays().size(), 1);
        previous = player.overlay();
    }
}

TEST_F(FireworksPlayerTest, OverlayCoversTheWindowOnTopAndShowsTheWheelThrough) {
    window.show();
    const QImage before = window.grab().toImage();

    host.randomValues = {4};
    player.ShowFireworks();
    FireworksOverlay* overlay = player.overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parentWidget(), &window);
    EXPECT_EQ(overlay->geometry(), window.rect());
    EXPECT_TRUE(overlay->isVisible());
    // Direct children are listed in stacking order, so the last one is drawn on top.
    EXPECT_EQ(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).last(), overlay);

    // No background of its own: apart from the sparks, the window looks
    // as it did. (An opaque or black overlay changes nearly every pixel.)
    const QImage after = window.grab().toImage();
    // Fewer than a tenth of the pixels may change; an opaque overlay would change nearly all of
    // them.
    EXPECT_LT(DifferingPixels(before, after), qint64(before.width()) * before.height() / 10);

    // A control raised later goes back below the fireworks.
    stage.panel().panel->show();
    stage.panel().panel->raise();
    // The panel is last right after raise; the overlay regains the top only once events have run.
    EXPECT_TRUE(SpinUntil([&] { return window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).last() == overlay; },
                          3000));

    // The overlay follows the window's size.
    window.resize(1024, 700);
    // The resize reaches the overlay through events, so the loop is spun until the geometries
    // match.
    EXPECT_TRUE(SpinUntil([&] { return overlay->geometry() == window.rect(); }, 3000));
    EXPECT_EQ(overlay->fireworks().canvas(), window.size());
}

TEST_F(FireworksPlayerTest, PressesGoThroughTheOverlayToTheWheel) {
    window.show();
    host.randomValues = {5};
    player.ShowFireworks();
    ASSERT_TRUE(player.isOpen());

    TransparentLabel* start = window.controls().startLabel;
    ASSERT_TRUE(start->isVisible());
    // The centre of the start label in window coordinates; childAt finding the label there shows
    // the overlay takes no part in hit-testing.
    const QPoint at = start->mapTo(&window, start->rect().center());
    EXPECT_EQ(window.childAt(at), start);

    int presses = 0;
    QObject::connect(start, &TransparentLabel::leftButtonDown, [&] { ++presses; });
    ASSERT_NE(window.windowHandle(), nullptr);
    const QPointF global = window.mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Sent to the QWindow, so Qt routes the press to whichever widget lies under the point, as for
    // a real click.
    QApplication::sendEvent(window.windowHandle(), &press);
    QApplication::sendEvent(window.windowHandle(), &release);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(player.isOpen()) << "the press alone does not close the fireworks; the draw does";
}

TEST_F(FireworksPlayerTest, CloseFireworksClosesAtOnce) {
    // Closing with no showing open does nothing and does not fail.
    player.closeFireworks();  // nothing open: nothing happens
    EXPECT_FALSE(player.isOpen());

    host.randomValues = {6};
    player.ShowFireworks();
    QPointer<FireworksOverlay> overlay = player.overlay();
    ASSERT_FALSE(overlay.isNull());

    player.closeFireworks();
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(player.overlay(), nullptr);
    EXPECT_TRUE(overlay.isNull()) << "closed but still there";
    EXPECT_TRUE(overlays().isEmpty());
    // The last choice survives the close.
    EXPECT_EQ(player.lastChoice(), 6);

    player.closeFireworks();
    EXPECT_FALSE(player.isOpen());
}

TEST_F(FireworksPlayerTest, ShowingClosesItselfWhenItsTimeIsUp) {
    // A 30 ms showing, so the timer fires well within the 5000 ms the spin allows.
    player.setDurationForTests(30);
    player.ShowFireworks();
    QPointer<FireworksOverlay> overlay = player.overlay();
    ASSERT_TRUE(player.isOpen());
    EXPECT_TRUE(SpinUntil([&] { return !player.isOpen(); }, 5000));
    EXPECT_TRUE(overlay.isNull());
    EXPECT_TRUE(overlays().isEmpty());
}

TEST_F(FireworksPlayerTest, TheTimerOfAnEarlierShowingLeavesALaterOneOpen) {
    // Stop press, start press, stop press within the showing time: the
    // first showing's time running out must not end the second one.
    for (bool pressedBetween : {true, false}) {
        SCOPED_TRACE(pressedBetween ? "closed by a press in between" : "replaced directly");
        // The first showing's timer is set to 50 ms; the second's to a minute, so only the first
        // can fire during the wait.
        player.setDurationForTests(50);
        player.ShowFireworks();
        if (pressedBetween)
            player.closeFireworks();
        player.setDurationForTests(60000);
        player.ShowFireworks();
        QPointer<FireworksOverlay> second = player.overlay();

        // The predicate never holds, so the loop runs the full 300 ms and every timer due by then
        // fires.
        SpinUntil([] { return false; }, 300);  // well past the first showing's time
        EXPECT_TRUE(player.isOpen());
        EXPECT_FALSE(second.isNull());
        EXPECT_EQ(player.overlay(), second.data());
        // Closed, so the next iteration begins with nothing open.
        player.closeFireworks();
    }
}
