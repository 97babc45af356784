/*
 * Runs the win fireworks as a transparent child overlay of the stage. FireworksPlayer picks
 * animation 4, 5 or 6 and a seed from the host, deletes any open overlay and opens a new
 * FireworksOverlay, then closes it with a single-shot timer tied to that overlay. The overlay
 * steps a FireworksShow on a 16 ms timer but takes the show's moment from its elapsed clock. It
 * repaints only what the show covers now and covered in the last frame. The boxes from KeepClear
 * stay out of both its painting and the show's layout.
 */
#include "gui/draw/Fireworks.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "core/host/Host.h"
#include "gui/draw/MeasureLog.h"

namespace quillaro {

namespace {

// About 60 frames a second; this sets only how often a frame is asked for, since the moment shown
// comes from clock_.
constexpr int kFrameMs = 16;

FireworksStyle StyleOf(int animation) { return static_cast<FireworksStyle>(animation); }

}  // namespace

FireworksOverlay::FireworksOverlay(QWidget* stage, int animation, uint32_t seed)
    : QWidget(stage), animation_(animation), seed_(seed),
      show_(std::make_unique<FireworksShow>(StyleOf(animation), seed, stage->size(), stage->devicePixelRatioF())) {
    setObjectName(QStringLiteral("EffectWindow"));
    // Presses fall through to the stage's controls, and no background is filled, so the wheel
    // below stays visible.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setGeometry(stage->rect());
    // Watching the stage's resizes keeps the overlay covering it and the show sized to it.
    stage->installEventFilter(this);

    frameTimer_.setTimerType(Qt::PreciseTimer);
    frameTimer_.setInterval(kFrameMs);
    connect(&frameTimer_, &QTimer::timeout, this, &FireworksOverlay::nextFrame);
    clock_.start();
    frameTimer_.start();
    // frameLog_ may stay null; paintEvent writes a line only when it is set.
    frameLog_ = OpenMeasureLog("QUILLARO_FIREWORKS_LOG");
    raise();
    show();
}

FireworksOverlay::~FireworksOverlay() = default;

bool FireworksOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        QWidget* stage = parentWidget();
        // A new show is built only when the size really changed; it keeps the style, the seed and
        // the current boxes.
        if (stage->size() != show_->canvas())
            show_ = std::make_unique<FireworksShow>(StyleOf(animation_), seed_, stage->size(),
                                                    stage->devicePixelRatioF(), keepClearBoxes());
        setGeometry(stage->rect());
        // The whole overlay counts as drawn, so the next frame repaints all of it.
        drawn_ = rect();
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void FireworksOverlay::setKeepClear(KeepClear keepClear) {
    keepClear_ = std::move(keepClear);
    followKeepClear();
}

std::vector<QRect> FireworksOverlay::keptClear() const {
    std::vector<QRect> boxes;
    QWidget* stage = parentWidget();
    if (keepClear_ && stage) {
        for (QWidget* w : keepClear_()) {
            // Each box is the widget's rectangle mapped into stage coordinates, which are the
            // overlay's own, since it covers the stage from its origin.
            if (w && w != this && stage->isAncestorOf(w) && w->isVisibleTo(stage))
                boxes.emplace_back(w->mapTo(stage, QPoint(0, 0)), w->size());
        }
    }
    return boxes;
}

std::vector<QRectF> FireworksOverlay::keepClearBoxes() const {
    return std::vector<QRectF>(boxes_.begin(), boxes_.end());
}

void FireworksOverlay::followKeepClear() {
    std::vector<QRect> boxes = keptClear();
    // This runs on every frame and every paint, so unchanged boxes must skip the relayout.
    if (boxes == boxes_)
        return;
    // What was drawn over a box that has just appeared goes with the repaint.
    for (const QRect& box : boxes)
        drawn_ += box;
    boxes_ = std::move(boxes);
    show_->setKeepClear(keepClearBoxes());
}

void FireworksOverlay::holdAt(double t) {
    // With the timer stopped, nextFrame no longer moves frameTime_, and paints keep showing moment
    // t.
    frameTimer_.stop();
    followKeepClear();
    frameTime_ = t;
    update();
}

void FireworksOverlay::nextFrame() {
    // Controls raised or added since keep below the fireworks.
    if (QWidget* stage = parentWidget()) {
        const QObjectList& siblings = stage->children();
        // The topmost widget child is the last one in children(); if that is not this overlay, it
        // is raised again.
        const auto top = std::find_if(siblings.rbegin(), siblings.rend(),
                                      [](QObject* o) { return o->isWidgetType(); });
        if (top != siblings.rend() && *top != this)
            raise();
    }
    followKeepClear();
    frameTime_ = clock_.elapsed() / 1000.0;
    // Only the cells the frame draws on are repainted, and those the last
    // frame drew on, so that it leaves no trace; never the boxes kept clear,
    // which the fireworks leave alone.
    const QRegion now = show_->area(frameTime_);
    // For example, a spark that moved from one cell to another repaints both, so its old pixels
    // are cleared.
    QRegion dirty = now.united(drawn_);
    for (const QRect& box : boxes_)
        dirty -= box;
    drawn_ = now;
    if (!dirty.isEmpty())
        update(dirty);
    // Only the timer stops; the overlay stays on screen until FireworksPlayer deletes it.
    if (frameTime_ >= kFireworksDuration)
        frameTimer_.stop();
}

QRegion FireworksOverlay::drawable() const {
    QRegion region(rect());
    for (const QRect& box : keptClear())
        region -= box;
    return region;
}

void FireworksOverlay::paintEvent(QPaintEvent*) {
    followKeepClear();
    QPainter painter(this);
    if (!boxes_.empty())
        painter.setClipRegion(drawable());
    show_->render(painter, frameTime_);
    if (frameLog_)
        frameLog_->write(QByteArray::number(animation_) + ' ' + QByteArray::number(qRound(frameTime_ * 1000)) + '\n');
}

FireworksPlayer::FireworksPlayer(QWidget* stage, Host& host, QObject* parent)
    : QObject(parent), stage_(stage), host_(host) {}

FireworksPlayer::~FireworksPlayer() { closeFireworks(); }

void FireworksPlayer::ShowFireworks() {
    closeFireworks();
    host_.seedRandomFromTick();
    // The clamp keeps the choice within 4..6 whatever randomInRange returns.
    lastChoice_ = std::clamp(host_.randomInRange(4, 6), 4, 6);
    // The layout of the sparks differs from one showing to the next too.
    const uint32_t seed = host_.uptimeMs() ^ (++showings_ * 0x9E3779B9u);
    auto* overlay = new FireworksOverlay(stage_, lastChoice_, seed);
    if (keepClear_)
        overlay->setKeepClear(keepClear_);
    overlay_ = overlay;
    // Tied to this overlay: it goes with it, so it can never close a later one.
    QTimer::singleShot(durationMs_, overlay, [this, overlay] {
        if (overlay_ == overlay)
            closeFireworks();
    });
}

void FireworksPlayer::closeFireworks() {
    if (overlay_.isNull())
        return;
    // The pointer is cleared before the delete, so isOpen is already false while the overlay is
    // destroyed.
    FireworksOverlay* overlay = overlay_.data();
    overlay_.clear();
    delete overlay;
}

}  // namespace quillaro
