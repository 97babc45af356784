#pragma once
// The stage is laid out in the pixels of a 1920 x 1080 screen. A screen of
// other pixels shows it at the scale that fits it whole: the stage then
// measures the screen's pixels divided by the scale, at least 1920 x 1080.
#include <QSize>
#include <algorithm>

namespace quillaro {

inline constexpr QSize kStageUnits{1920, 1080};

inline double StageScaleFor(QSize pixels) {
    if (pixels.isEmpty())
        return 1.0;
    return std::min(double(pixels.width()) / kStageUnits.width(), double(pixels.height()) / kStageUnits.height());
}

}  // namespace quillaro
