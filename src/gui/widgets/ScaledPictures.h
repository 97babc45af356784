#pragma once
// Pictures at a screen's own pixels: copies scaled once for a box and kept
// (the most recently used, up to kScaledCacheBytes), and blank canvases for a
// look drawn once and copied on each paint.
#include <QImage>
#include <QSize>

class QWidget;

namespace quillaro {

// The image stretched to size (in units), at ratio device pixels a unit,
// scaled once and kept for the next paint (the most recently used sizes and
// images, up to kScaledCacheBytes). The copy carries its ratio, so drawing
// it is a plain copy of pixels.
QImage ScaledToBox(const QImage& image, QSize size, qreal ratio = 1.0);

inline constexpr qint64 kScaledCacheBytes = 256ll * 1024 * 1024;
// The bytes the kept copies hold now.
qint64 ScaledCacheBytes();
// A box larger than this (bigger than a 4K screen) is drawn straight from
// the decoded picture, the painter scaling only what is visible: eight
// copies of that size would not fit the cache.
inline constexpr qint64 kLargestScaledCopyBytes = 3840ll * 2160 * 4;

// A transparent image of the widget's size at its screen's device pixels,
// for a look drawn once and copied, pixel for pixel, on each paint.
QImage TransparentCanvas(const QWidget& widget);

}  // namespace quillaro
