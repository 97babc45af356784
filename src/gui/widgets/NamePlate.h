#pragma once
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

namespace quillaro {

// How a name is set in a box: the bold letters' pixel size and the lines.
// A name is broken into lines only at its spaces, never inside a word
// ("三等奖 微波炉" as "三等奖" over "微波炉"), and its letters are the largest
// at which every line fits the box's width and all of them its height.
struct NameLayout {
    int pixelSize = 0;
    QStringList lines;
};
NameLayout LayOutName(const QString& name, QSize box);

// A name written as large as the box allows (laid out by LayOutName), light
// letters with a dark shadow on a dark translucent plate, so that it reads
// on any wheel. Nothing for an empty name.
void PaintNamePlate(QPainter& painter, const QRect& box, const QString& name);

// The box inside a plate of the given size that its name is laid out in.
QRect NamePlateTextBox(const QRect& plate);

}  // namespace quillaro
