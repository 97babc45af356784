#include "gui/widgets/TransparentLabel.h"

#include <QEvent>
#include <QPainter>

#include "gui/widgets/ScaledPictures.h"

namespace quillaro {

TransparentLabel::TransparentLabel(const QString& text, QWidget* parent) : PressReporter(parent), text_(text) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void TransparentLabel::setText(const QString& text) {
    text_ = text;
    update();
}

void TransparentLabel::setTextColour(const QColor& colour) {
    colour_ = colour;
    update();
}

void TransparentLabel::setHorizontalAlignment(Qt::Alignment alignment) {
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void TransparentLabel::setVerticallyCentred(bool centred) {
    verticallyCentred_ = centred;
    update();
}

void TransparentLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        update();
    PressReporter::changeEvent(event);
}

void TransparentLabel::paintEvent(QPaintEvent*) {
    // Drawn once into a picture and copied at each paint: a title's letters
    // are too large for the toolkit's glyph cache and would be drawn from
    // their outlines whenever anything over them (fireworks) moves.
    const Look look{text_, font(), colour_, alignment_, verticallyCentred_, size(), devicePixelRatioF()};
    if (!(look == drawnLook_) || drawn_.isNull()) {
        drawn_ = TransparentCanvas(*this);
        QPainter text(&drawn_);
        text.setRenderHint(QPainter::TextAntialiasing);
        text.setFont(font());
        text.setPen(colour_);
        const Qt::Alignment vertical = verticallyCentred_ ? Qt::AlignVCenter : Qt::AlignTop;
        text.drawText(rect(), static_cast<int>(alignment_ | vertical | Qt::TextWordWrap), text_);
        drawnLook_ = look;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, drawn_);
}

}  // namespace quillaro
