/*
 * Paints a filled rectangle once given a valid fill, outlined only if the line colour is valid
 * too.
 */
#include "gui/widgets/ShapeBox.h"

#include <QPainter>

namespace quillaro {

ShapeBox::ShapeBox(QWidget* parent) : PressReporter(parent) {}

void ShapeBox::setFill(const QColor& fill, const QColor& line) {
    fill_ = fill;
    line_ = line;
    update();
}

void ShapeBox::paintEvent(QPaintEvent*) {
    if (!fill_.isValid())
        return;
    QPainter painter(this);
    painter.setBrush(fill_);
    painter.setPen(line_.isValid() ? QPen(line_) : QPen(Qt::NoPen));
    // Shrunk by one pixel so the outline's right and bottom edges stay inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace quillaro
