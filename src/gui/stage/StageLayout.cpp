#include "gui/stage/StageLayout.h"

#include <QEvent>
#include <QTimer>
#include <QPainterPath>
#include <QRegion>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "core/store/DisplaySettings.h"
#include "core/store/SettingsStore.h"
#include "core/text/TextNumber.h"
#include "gui/stage/AppContext.h"
#include "gui/stage/ContextMenu.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/StageView.h"
#include "gui/widgets/PictureBox.h"
#include "gui/widgets/ShapeBox.h"
#include "gui/widgets/TransparentLabel.h"

namespace quillaro {

namespace {

void setFrameless(MainWindow& stage, bool frameless) {
    QWidget& window = StageWindow(stage);
    const bool visible = window.isVisible();
    window.setWindowFlag(Qt::FramelessWindowHint, frameless);
    if (visible)
        window.show();
}

// The windowed preset's size is that of the whole window, frame included,
// and the frame's corner stays where the window's corner was. Qt sizes and
// places the inside of a window, and the window manager's frame is known
// only once it has been put round the shown window: so whenever the frame
// turns out other than the inside was last fitted to, the inside is fitted
// again. Sizes the operator gives the framed window later are kept.
class WindowedFrameFit : public QObject {
public:
    explicit WindowedFrameFit(MainWindow& window) : QObject(&window), window_(window) {
        setObjectName(QStringLiteral("WindowedFrameFit"));
        window.installEventFilter(this);
        settle_.setInterval(200);
        connect(&settle_, &QTimer::timeout, this, &WindowedFrameFit::settle);
    }

    void fit(QPoint corner, QSize outer) {
        corner_ = corner;
        outer_ = outer;
        fittedTo_ = QSize(-1, -1);
        refit();
        // The window manager may frame and place the window after the last
        // move or resize Qt reports (keeping the size it had full screen):
        // for a few seconds, before the operator can have sized it by hand,
        // fit it again. Qt's own idea of where the frame is may lag behind
        // the window manager's, so this does not stop early on it.
        settleTicks_ = 15;
        settle_.start();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)
            refit();
        return false;
    }

private:
    void settle() {
        if (--settleTicks_ <= 0) {
            settle_.stop();
            return;
        }
        fittedTo_ = QSize(-1, -1);
        refit();
    }

    void refit() {
        // A stage shrunk onto a small screen has its frame round the view
        // that shows it, in the screen's pixels.
        const QWidget& shown = StageWindow(window_);
        if (shown.windowFlags().testFlag(Qt::FramelessWindowHint))
            return;
        const double shrink = window_.stageView() ? window_.context().host.stageShrink() : 1.0;
        const QSize framePixels = shown.frameGeometry().size() - shown.size();
        const QSize frame(qRound(framePixels.width() / shrink), qRound(framePixels.height() / shrink));
        if (frame == fittedTo_)
            return;
        fittedTo_ = frame;
        window_.resize(outer_ - frame);
        // Placed by the frame's corner, so that the window manager puts the
        // frame there and the inside below it, and reports the move.
        QWindow* handle = window_.windowHandle();
        if (handle && !window_.stageView())
            handle->setFramePosition(corner_);
        else
            window_.move(corner_);  // not shown yet, or in a view: placed by its frame when shown
    }

    MainWindow& window_;
    QPoint corner_;
    QSize outer_;
    QSize fittedTo_;
    QTimer settle_;
    int settleTicks_ = 0;
};

}  // namespace

void SetPointSize(QWidget* w, int points) {
    QFont font = w->font();
    if (points > 0)
        font.setPointSize(qMin(points, 1000));
    else
        font.setPointSizeF(QFont().pointSizeF());
    w->setFont(font);
}

void PutOnScreen(MainWindow& window, const QRect& screen) {
    if (StageView* view = window.stageView()) {  // the view goes to the screen
        if (!screen.contains(window.pos()))
            window.move(screen.topLeft());
        view->fit();
        return;
    }
    if (QScreen* target = QGuiApplication::screenAt(screen.center())) {
        if (QWindow* handle = window.windowHandle())
            handle->setScreen(target);
        else
            window.setScreen(target);
    }
    if (!screen.contains(window.pos()))
        window.move(screen.topLeft());
}

WriteResult ApplyFullScreen(MainWindow& window) {
    AppContext& ctx = window.context();
    setFrameless(window, true);
    window.setGeometry(ctx.host.screenGeometry());
    window.menu().checkOnly(MenuItem::FullScreen, {MenuItem::FullScreen, MenuItem::Windowed});
    return WriteSetting(ctx.files.settingsFile(), keys::kInterfaceSize, QString::fromUtf16(keys::kFullScreen));
}

WriteResult ApplyWindowed(MainWindow& window) {
    AppContext& ctx = window.context();
    const QSize screen = ctx.host.screenSize();
    const QPoint corner = window.pos();
    setFrameless(window, false);
    auto* frameFit = window.findChild<WindowedFrameFit*>(QStringLiteral("WindowedFrameFit"));
    if (!frameFit)
        frameFit = new WindowedFrameFit(window);
    frameFit->fit(corner, QSize(screen.width() - 20, screen.height() - 20));
    window.menu().checkOnly(MenuItem::Windowed, {MenuItem::FullScreen, MenuItem::Windowed});
    return WriteSetting(ctx.files.settingsFile(), keys::kInterfaceSize, QString::fromUtf16(keys::kWindowed));
}

WheelLayout ReadWheelLayout(MainWindow& window) {
    MainControls& c = window.controls();
    WheelLayout layout;
    layout.frame = c.wheelFrame->size();
    layout.picture = c.wheelPicture->size();
    layout.startLabel = c.startLabel->geometry();
    layout.stopLabel = c.stopLabel->geometry();
    layout.startFontSize = c.startLabel->font().pointSize();
    layout.stopFontSize = c.stopLabel->font().pointSize();
    for (int i = 0; i < 8; ++i)
        layout.slotRects[i] = c.SlotFrames[i]->geometry();
    return layout;
}

void ApplyWheelLayout(MainWindow& window, const WheelLayout& layout) {
    MainControls& c = window.controls();
    c.wheelFrame->resize(layout.frame);
    c.wheelPicture->resize(layout.picture);
    c.startLabel->setGeometry(layout.startLabel);
    c.stopLabel->setGeometry(layout.stopLabel);
    SetPointSize(c.startLabel, layout.startFontSize);
    SetPointSize(c.stopLabel, layout.stopFontSize);
    for (int i = 0; i < 8; ++i)
        c.SlotFrames[i]->setGeometry(layout.slotRects[i]);
}

void EnlargeWheel(MainWindow& window) { EnlargeWheelTimes(window, 1); }

void ShowDisplaySizes(MainWindow& window, const DisplaySettings& values) {
    window.controls().resultPicture->resize(ResultPictureSize(values));
    ApplyWheelLayout(window, BaseWheelLayout());
    EnlargeWheelTimes(window, TextToInt(values.wheelSteps));
    RoundWheel(window.controls().wheelFrame, 1000);
}

void ShowPictureFit(MainWindow& window, PictureFit fit) {
    MainControls& c = window.controls();
    for (PictureBox* slot : c.SlotFrames)
        slot->setFit(fit);
    c.resultPicture->setFit(fit);
}

void EnlargeWheelTimes(MainWindow& window, int n) {
    if (n <= 0)
        return;
    WheelLayout layout = ReadWheelLayout(window);
    for (int i = 0; i < qMin(n, kMaxWheelSteps); ++i)
        layout = EnlargedOnce(layout, kEnlargeFactor);
    ApplyWheelLayout(window, layout);
}

void RoundWheel(QWidget* control, int corner) {
    const int w = control->width();
    const int h = control->height();
    const double ellipseW = qMin(corner, w + 1);
    const double ellipseH = qMin(corner, h + 1);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, w + 1, h + 1), ellipseW / 2.0, ellipseH / 2.0);
    control->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void ShowWheelPicture(MainWindow& window, int style) {
    window.controls().wheelPicture->setPicture(Picture::fromResource(WheelPicturePath(style)));
}

QString WheelPicturePath(int style) { return QStringLiteral(":/assets/wheel%1.jpg").arg(qBound(1, style, 4)); }

}  // namespace quillaro
