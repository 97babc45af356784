/*
 * Draws a gold halo over one prize slot as a transparent child widget that lets presses through.
 * showOver picks the slot and moves the event filter onto it. place sizes the widget to the
 * enlarged picture plus a margin, and eventFilter calls place again whenever the slot moves or
 * resizes. paintEvent draws the slot's picture or name plate inside the margin, then a cached glow
 * image that is rebuilt only when the size or pixel ratio changes.
 */
#include "gui/draw/HaloFrame.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "gui/widgets/NamePlate.h"
#include "gui/widgets/ScaledPictures.h"

namespace quillaro {

HaloFrame::HaloFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("光圈"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    // Stays hidden until showOver gives it a slot.
    hide();
}

void HaloFrame::showOver(PictureBox* slot) {
    // The filter moves with the slot, so only the current slot's moves re-place the halo.
    if (slot_ != slot) {
        if (slot_)
            slot_->removeEventFilter(this);
        slot_ = slot;
        // Kept as a plain pointer for comparison only, because the QPointer clears when the slot
        // is destroyed.
        watchedSlot_ = slot;
        if (slot_)
            slot_->installEventFilter(this);
    }
    if (!slot_) {
        hide();
        return;
    }
    place();
    raise();
    show();
    update();
}

// A quarter of the slot's height, at least 6: an 80-pixel slot gives 20.
int HaloFrame::margin() const { return slot_ ? std::max(6, slot_->height() / 4) : 0; }

QRect HaloFrame::pictureRect() const {
    if (!slot_)
        return QRect();
    const QRect at = slot_->geometry();
    // A 100 x 80 slot at kEnlarge 1.1 grows to 110 x 88, shifted by 5 and 4 so that its centre
    // stays put.
    const QSize grown(qRound(at.width() * kEnlarge), qRound(at.height() * kEnlarge));
    return QRect(at.x() - (grown.width() - at.width()) / 2, at.y() - (grown.height() - at.height()) / 2,
                 grown.width(), grown.height());
}

void HaloFrame::place() {
    const int m = margin();
    setGeometry(pictureRect().adjusted(-m, -m, m, m));
}

bool HaloFrame::eventFilter(QObject* watched, QEvent* event) {
    // Compared as objects: a slot being destroyed is no PictureBox any more,
    // and its last events must not be looked at as one.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize) && watched == watchedSlot_)
        place();
    return QWidget::eventFilter(watched, event);
}

void HaloFrame::paintEvent(QPaintEvent*) {
    if (!slot_)
        return;
    QPainter painter(this);
    const int m = margin();
    const QRect inner = rect().adjusted(m, m, -m, -m);
    const Picture& picture = slot_->picture();
    if (!picture.image.isNull() && !inner.isEmpty())
        painter.drawImage(inner.topLeft(), ScaledToBox(picture.image, inner.size(), devicePixelRatioF(), slot_->fit()));
    else if (!slot_->caption().isEmpty())
        PaintNamePlate(painter, inner, slot_->caption());
    // The glow depends only on size and pixel ratio, so it is drawn once per change.
    if (glow_.deviceIndependentSize() != QSizeF(size()) || glow_.devicePixelRatio() != devicePixelRatioF()) {
        // Soft light fading outwards, then the thick gold frame itself with
        // a bright line along its middle.
        glow_ = TransparentCanvas(*this);
        QPainter g(&glow_);
        g.setRenderHint(QPainter::Antialiasing);
        g.setBrush(Qt::NoBrush);
        const int frame = std::max(4, inner.height() / 9);
        // Rings are drawn from the outermost inward, and alpha rises toward the frame. With m 20,
        // d 20 is nearly clear, while d 1 gets 220 * (20/21)^2, about 200.
        for (int d = m; d >= 1; --d) {
            const double fade = 1.0 - static_cast<double>(d) / (m + 1);
            g.setPen(QPen(QColor(255, 210, 50, static_cast<int>(220 * fade * fade)), 2));
            const qreal r = 4 + d;
            g.drawRoundedRect(QRectF(inner).adjusted(-d, -d, d, d), r, r);
        }
        // The frame rectangle sits on inner's border, so the thick pen straddles the picture's
        // edge.
        const QRectF edge = QRectF(inner).adjusted(-frame / 2.0, -frame / 2.0, frame / 2.0, frame / 2.0);
        QLinearGradient gold(edge.topLeft(), edge.bottomRight());
        gold.setColorAt(0.0, QColor(255, 240, 150));
        gold.setColorAt(0.5, QColor(235, 170, 20));
        gold.setColorAt(1.0, QColor(255, 225, 100));
        g.setPen(QPen(QBrush(gold), frame));
        g.drawRoundedRect(edge, 4, 4);
        // A thinner bright line drawn over the middle of the gold frame.
        g.setPen(QPen(QColor(255, 255, 225, 210), std::max(1, frame / 3)));
        g.drawRoundedRect(edge, 4, 4);
    }
    painter.drawImage(0, 0, glow_);
}

}  // namespace quillaro
