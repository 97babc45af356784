#include "gui/stage/StageView.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"

namespace quillaro {

void ShowStage(MainWindow& window) {
    if (window.context().host.stageShrink() < 1) {
        if (!window.stageView())
            window.setStageView(std::make_unique<StageView>(window));
        window.stageView()->fit();
        window.show();
        window.stageView()->show();
        return;
    }
    const bool wasInView = window.stageView() != nullptr;
    window.setStageView(nullptr);
    // Out of a view the window still counts as shown, though it never was
    // on the screen as itself: shown anew, it is.
    if (wasInView)
        window.hide();
    window.show();
}

QWidget& StageWindow(MainWindow& window) {
    if (StageView* view = window.stageView())
        return *view;
    return window;
}

StageView::StageView(MainWindow& window) : window_(window) {
    setObjectName(QStringLiteral("StageView"));
    setWindowTitle(window.windowTitle());
    setWindowIcon(window.windowIcon());
    setWindowFlag(Qt::FramelessWindowHint, window.windowFlags().testFlag(Qt::FramelessWindowHint));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setBackgroundBrush(Qt::black);
    setScene(new QGraphicsScene(this));

    // The window leaves the screen as a window of its own and goes on
    // inside the view.
    window.hide();
    proxy_ = scene()->addWidget(&window);
    window.installEventFilter(this);
    proxy_->setFocus();
}

StageView::~StageView() {
    window_.removeEventFilter(this);
    const bool frameless = windowFlags().testFlag(Qt::FramelessWindowHint);
    // Back on the screen as itself: the proxy lets go of the window
    // without deleting it.
    proxy_->setWidget(nullptr);
    window_.setWindowFlag(Qt::FramelessWindowHint, frameless);
}

void StageView::fit() {
    Host& host = window_.context().host;
    const double shrink = host.stageShrink();
    const QRect area = host.windowArea();
    const QRect stage = host.screenGeometry();
    setTransform(QTransform::fromScale(shrink, shrink));
    setSceneRect(QRectF(window_.geometry()));  // where the proxy puts the window
    if (QScreen* screen = QGuiApplication::screenAt(area.center())) {
        if (QWindow* handle = windowHandle())
            handle->setScreen(screen);
        else
            setScreen(screen);
    }
    // The window's place and size on its stage, shrunk onto the screen. It
    // is placed by its frame's corner, as the window itself is on other
    // screens, and always told again: the window manager may have left it
    // where its frame was when the frame went.
    const QPoint offset = window_.pos() - stage.topLeft();
    const QPoint corner = area.topLeft() + QPoint(qRound(offset.x() * shrink), qRound(offset.y() * shrink));
    resize(qRound(window_.width() * shrink), qRound(window_.height() * shrink));
    if (QWindow* handle = windowHandle())
        handle->setFramePosition(corner);
    else
        move(corner);
}

bool StageView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        fit();
    return false;
}

void StageView::closeEvent(QCloseEvent* event) {
    // Closing the view is closing the program's window: it asks first.
    event->ignore();
    window_.close();
}

}  // namespace quillaro
