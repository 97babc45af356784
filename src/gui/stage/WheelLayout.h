#pragma once
// The wheel's geometry: the base layout the design starts from and the
// enlargement step that grows it by 1.1.
#include <QRect>
#include <QSize>
#include <array>

namespace quillaro {

struct WheelLayout {
    QSize frame;                   // 外形框1 (its left and top never scale)
    QSize picture;                 // 图片框_背景
    QRect startLabel;              // 透明标签_开始
    QRect stopLabel;               // 透明标签_结束
    int startFontSize = 30;        // points
    int stopFontSize = 30;
    std::array<QRect, 8> slotRects{};  // 图片框1 .. 图片框8, relative to the wheel picture

    bool operator==(const WheelLayout&) const = default;
};

WheelLayout BaseWheelLayout();

// The single-precision factor of one step (bit pattern 0x3F8CCCCD).
inline constexpr float kEnlargeFactor = 1.1f;

// One step: every size, the labels' and slots' positions and the label font
// sizes become trunc(v × factor), the product formed in double precision.
WheelLayout EnlargedOnce(const WheelLayout& layout, float factor = kEnlargeFactor);

}  // namespace quillaro
