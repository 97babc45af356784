#pragma once
#include <QRect>
#include <QString>

class QPainter;

namespace quillaro {

// A name written as large as the box allows (broken into lines where it
// must), light letters with a dark shadow on a dark translucent plate, so
// that it reads on any wheel. Nothing for an empty name.
void PaintNamePlate(QPainter& painter, const QRect& box, const QString& name);

}  // namespace quillaro
