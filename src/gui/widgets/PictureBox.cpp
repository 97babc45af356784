#include "gui/widgets/PictureBox.h"

#include <QPainter>

#include "gui/widgets/NamePlate.h"
#include "gui/widgets/ScaledPictures.h"

namespace quillaro {

PictureBox::PictureBox(QWidget* parent) : PressReporter(parent) {
    // A picture still decoding shows nothing until it is ready.
    connect(&PictureDecoding::instance(), &PictureDecoding::ready, this, [this] {
        if (picture_.inProgress && !picture_.isDecoding()) {
            picture_ = picture_.settled();
            update();
        }
    });
}

void PictureBox::setCaption(const QString& caption) {
    if (caption_ == caption)
        return;
    caption_ = caption;
    update();
}

void PictureBox::setCaptionShown(bool shown) {
    if (captionShown_ == shown)
        return;
    captionShown_ = shown;
    update();
}

void PictureBox::setCaptionOverPicture(bool over) {
    if (captionOverPicture_ == over)
        return;
    captionOverPicture_ = over;
    update();
}

void PictureBox::setDimmed(bool dimmed) {
    if (dimmed_ == dimmed)
        return;
    dimmed_ = dimmed;
    update();
}

void PictureBox::setFit(PictureFit fit) {
    if (fit_ == fit)
        return;
    fit_ = fit;
    update();
}

void PictureBox::setPicture(const Picture& picture) {
    picture_ = picture.settled();
    update();
}

void PictureBox::setBorder(Border border) {
    if (border_ == border)
        return;
    border_ = border;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool pictured = !picture_.image.isNull() && !size().isEmpty();
    if (pictured) {
        if (qint64(width()) * height() * 4 > kLargestScaledCopyBytes) {
            // A box far larger than any screen: let the painter scale only
            // what is visible instead of making a giant copy.
            painter.setClipRect(rect());
            painter.drawImage(FittedRect(QSizeF(picture_.image.size()), QSizeF(size()), fit_), picture_.image);
            painter.setClipping(false);
        } else {
            // Scaled from the source to the box's own pixels: on a screen
            // that shows the stage larger, as sharp as the source allows.
            painter.drawImage(0, 0, ScaledToBox(picture_.image, size(), devicePixelRatioF(), fit_));
        }
    }
    if (showsCaption()) {
        // Over a picture the name takes the lower half, the picture above it
        // still in sight.
        const int band = height() * 11 / 20;
        PaintNamePlate(painter, pictured ? rect().adjusted(0, height() - band, 0, 0) : rect(), caption_);
    }
    if (dimmed_ && (!picture_.image.isNull() || showsCaption()))
        painter.fillRect(rect(), QColor(0, 0, 0, 128));
    if (border_ == Border::Raised) {
        // A raised bevel, thick enough to read across a hall.
        const int w = width();
        const int h = height();
        const int t = qBound(2, qMin(w, h) / 12, 5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 250, 215));
        painter.drawRect(0, 0, w, t);
        painter.drawRect(0, 0, t, h);
        painter.setBrush(QColor(120, 80, 10));
        painter.drawRect(0, h - t, w, t);
        painter.drawRect(w - t, 0, t, h);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 200, 0), 1));
        painter.drawRect(t, t, w - 2 * t - 1, h - 2 * t - 1);
    }
}

}  // namespace quillaro
