#include "gui/widgets/TransparentLabel.h"

#include <QEvent>
#include <QPainter>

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
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(colour_);
    const Qt::Alignment vertical = verticallyCentred_ ? Qt::AlignVCenter : Qt::AlignTop;
    painter.drawText(rect(), static_cast<int>(alignment_ | vertical | Qt::TextWordWrap), text_);
}

}  // namespace quillaro
