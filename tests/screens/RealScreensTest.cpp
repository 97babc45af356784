// The stage on real screens of other sizes: the same layout, in stage units,
// fills a laptop and a 4K projector alike, drawn at each one's own pixels
// (on the laptop shrunk through a view).
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "gui/host/QtScreens.h"
#include "gui/stage/StageView.h"
#include "gui/widgets/PictureBox.h"
#include "gui/widgets/ShapeBox.h"
#include "screens/RealScreens.h"

using namespace quillaro;
using test::OnRealScreens;
using test::ProgramStage;
using test::ScreenNamed;

TEST(RealScreens, EachScreenShowsTheStageAtItsScaleOrAtOnePixelAUnit) {
    QtScreens screens;
    struct Case {
        const char* screen;
        bool scaled;
        QSize units;  // the screen in stage units
        double ratio; // device pixels per unit
    };
    const Case cases[] = {
        // Smaller than the stage: Qt draws no less than a pixel per unit.
        {"LAPTOP", true, {1366, 768}, 1.0},
        {"PROJ", true, {1920, 1080}, 2.0},
        {"LAPTOP", false, {1366, 768}, 1.0},
        {"PROJ", false, {3840, 2160}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen << (c.scaled ? " scaled" : " unscaled"));
        screens.scale(c.scaled);
        QScreen* screen = ScreenNamed(QString::fromUtf8(c.screen));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->geometry().size(), c.units);
        EXPECT_NEAR(screen->devicePixelRatio(), c.ratio, 0.002);
        EXPECT_EQ(QtScreens::pixelsOf(screen), QString::fromUtf8(c.screen) == "PROJ" ? QSize(3840, 2160) : QSize(1366, 768));
    }
    screens.scale(false);
}

TEST(RealScreens, TheStageOnTheProjectorIsDrawnAtItsPixels) {
    QtScreens screens;
    ProgramStage p({.pictures = true, .shown = true, .started = false});
    p.dir.writeText(QStringLiteral("config.a"), QStringLiteral("[zbt]\r\n显示屏幕=PROJ\r\n"));
    OnRealScreens(p, screens);
    p.start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.window()));
    MainWindow& window = p.window();
    EXPECT_EQ(window.windowHandle()->screen()->name(), QStringLiteral("PROJ"));
    EXPECT_EQ(window.size(), QSize(1920, 1080));  // the stage, in units
    EXPECT_DOUBLE_EQ(window.devicePixelRatioF(), 2.0);
    const QRect wheel = p.controls().wheelFrame->geometry();
    EXPECT_NEAR(wheel.x() + wheel.width() / 2.0, 960, 1);

    // A prize picture is drawn from its source at the projector's pixels:
    // a 1-pixel checkerboard of its own size stays sharp instead of being
    // blown up from a copy at stage units.
    PictureBox* slot = p.controls().SlotFrames[0];
    const QSize devicePixels = slot->size() * 2;
    QImage checks(devicePixels, QImage::Format_RGB32);
    for (int y = 0; y < checks.height(); ++y)
        for (int x = 0; x < checks.width(); ++x)
            checks.setPixel(x, y, (x + y) % 2 ? 0xffffffff : 0xff000000);
    Picture picture;
    picture.bytes = QByteArrayLiteral("checks");
    picture.image = checks;
    slot->setPicture(picture);
    const QImage shown = slot->grab().toImage();
    ASSERT_EQ(shown.size(), devicePixels);
    int sharp = 0;
    for (int x = 10; x < 30; ++x)
        sharp += qAbs(qGray(shown.pixel(x, 10)) - qGray(shown.pixel(x + 1, 10))) > 200;
    EXPECT_GE(sharp, 18) << "neighbouring pixels should alternate black and white";

    p.stop();
    screens.scale(false);
}

TEST(RealScreens, TheLaptopShowsTheWholeStageShrunkAndChoosingTheProjectorMovesIt) {
    QtScreens screens;
    ProgramStage p({.shown = true, .started = false});
    p.dir.writeText(QStringLiteral("config.a"), QStringLiteral("[zbt]\r\n一=1\r\n"));
    OnRealScreens(p, screens);
    p.start();
    MainWindow& window = p.window();

    // 1366 x 768 is 0.711 of the stage's height: the whole stage of
    // 1921 x 1080 units, drawn through a view that fills the laptop.
    StageView* view = window.stageView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    EXPECT_EQ(view->windowHandle()->screen()->name(), QStringLiteral("LAPTOP"));
    EXPECT_EQ(view->geometry(), QRect(0, 0, 1366, 768));
    EXPECT_EQ(window.size(), QSize(1921, 1080));
    const QRect wheel = p.controls().wheelFrame->geometry();
    EXPECT_NEAR(wheel.x() + wheel.width() / 2.0, 960, 1);
    // The wheel's picture shows where the shrunk wheel lies on the laptop.
    const QImage shown = view->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(1366, 768));
    const QPoint wheelCentre(qRound(wheel.center().x() * 0.7111), qRound(wheel.center().y() * 0.7111));
    const QColor stageRed(255, 0, 0);
    EXPECT_NE(shown.pixelColor(wheelCentre), stageRed);
    EXPECT_EQ(shown.pixelColor(1300, 700), stageRed);

    // The windowed preset frames the view: 20 units less than the stage.
    p.choose(QStringLiteral("窗口"));
    EXPECT_FALSE(view->windowFlags().testFlag(Qt::FramelessWindowHint));
    (void)QTest::qWaitFor([&] { return window.size() == QSize(1901, 1060); });
    EXPECT_EQ(window.size(), QSize(1901, 1060));
    EXPECT_EQ(view->size(), QSize(1352, 754));
    p.choose(QStringLiteral("全屏"));
    EXPECT_TRUE(view->windowFlags().testFlag(Qt::FramelessWindowHint));
    (void)QTest::qWaitFor([&] { return view->geometry() == QRect(0, 0, 1366, 768); });
    EXPECT_EQ(view->geometry(), QRect(0, 0, 1366, 768));
    EXPECT_EQ(window.size(), QSize(1921, 1080));

    // The space bar, pressed on the view, starts the draw.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(p.controls().startStopButton->text(), QStringLiteral("停止"));
    QTest::keyClick(view, Qt::Key_Space);

    p.choose(QStringLiteral("PROJ（3840×2160）"));
    EXPECT_EQ(window.stageView(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return window.windowHandle() && window.windowHandle()->screen()->name() == QStringLiteral("PROJ");
    }));
    EXPECT_EQ(window.geometry(), ScreenNamed(QStringLiteral("PROJ"))->geometry());
    EXPECT_DOUBLE_EQ(window.devicePixelRatioF(), 2.0);
    EXPECT_EQ(p.config(QStringLiteral("显示屏幕")), QStringLiteral("PROJ"));

    // And back: the view again, and the draw still runs from the keyboard.
    p.choose(QStringLiteral("LAPTOP（1366×768）（主屏幕）"));
    ASSERT_NE(window.stageView(), nullptr);
    (void)QTest::qWaitFor([&] { return window.stageView()->geometry() == QRect(0, 0, 1366, 768); });
    EXPECT_EQ(window.stageView()->geometry(), QRect(0, 0, 1366, 768));
    EXPECT_EQ(p.config(QStringLiteral("显示屏幕")), QStringLiteral("LAPTOP"));
    p.stop();
    screens.scale(false);
}

TEST(RealScreens, DraggingOnTheShrunkStageStoresStageUnits) {
    QtScreens screens;
    ProgramStage p({.shown = true, .started = false});
    p.dir.writeText(QStringLiteral("config.a"), QStringLiteral("[zbt]\r\n"));
    OnRealScreens(p, screens);
    p.start();
    StageView* view = p.window().stageView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    QWidget* wheel = p.controls().wheelFrame;
    const QPoint before = wheel->pos();

    // The wheel, taken by its picture with Ctrl held: 142 laptop pixels to
    // the right and 71 down are 200 and 100 units.
    QWidget* viewport = view->viewport();
    const QPoint from = view->mapFromScene(QPointF(wheel->pos() + QPoint(60, 250)));
    const QPoint to = from + QPoint(142, 71);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::ControlModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::ControlModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ControlModifier, to);

    EXPECT_NEAR(wheel->x() - before.x(), 200, 2);
    EXPECT_NEAR(wheel->y() - before.y(), 100, 2);
    EXPECT_EQ(p.config(QStringLiteral("外形框1左边")).toInt(), wheel->x());
    EXPECT_EQ(p.config(QStringLiteral("外形框1顶边")).toInt(), wheel->y());
    p.stop();
    screens.scale(false);
}
