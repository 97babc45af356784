/*
 * Builds the wheel's fixed base geometry and grows it one step at a time. EnlargedOnce multiplies
 * each size, label and slot rectangle and font size of a copy by the factor and truncates the
 * result, so repeated calls compound the steps.
 */
#include "gui/stage/WheelLayout.h"

#include <cmath>

#include "core/text/TextNumber.h"

namespace quillaro {

WheelLayout BaseWheelLayout() {
    WheelLayout layout;
    layout.frame = {500, 500};
    layout.picture = {500, 500};
    layout.startLabel = {205, 192, 96, 112};
    layout.stopLabel = {205, 192, 96, 112};
    layout.startFontSize = 30;
    layout.stopFontSize = 30;
    // Top-left corners of the eight slots, which all share one 106 x 65 size.
    const QPoint at[8] = {{132, 69}, {260, 55}, {334, 172}, {347, 268}, {260, 366}, {135, 379}, {60, 264}, {42, 172}};
    for (int i = 0; i < 8; ++i)
        layout.slotRects[i] = QRect(at[i], QSize(106, 65));
    return layout;
}

namespace {
int scale(int v, float factor) { return TruncateToInt(static_cast<double>(v) * static_cast<double>(factor)); }

QRect scaleRect(const QRect& r, float f) {
    return QRect(scale(r.left(), f), scale(r.top(), f), scale(r.width(), f), scale(r.height(), f));
}
}  // namespace

WheelLayout EnlargedOnce(const WheelLayout& layout, float factor) {
    WheelLayout out = layout;
    out.frame = QSize(scale(layout.frame.width(), factor), scale(layout.frame.height(), factor));
    out.picture = QSize(scale(layout.picture.width(), factor), scale(layout.picture.height(), factor));
    out.startLabel = scaleRect(layout.startLabel, factor);
    out.stopLabel = scaleRect(layout.stopLabel, factor);
    out.startFontSize = scale(layout.startFontSize, factor);
    out.stopFontSize = scale(layout.stopFontSize, factor);
    for (int i = 0; i < 8; ++i)
        out.slotRects[i] = scaleRect(layout.slotRects[i], factor);
    return out;
}

}  // namespace quillaro
