#pragma once
// Pictures at a screen's own pixels: copies scaled once for a box and kept
// (the most recently used, up to kScaledCacheBytes), and blank canvases for a
// look drawn once and copied on each paint.
#include <QImage>
#include <QSize>

#include "core/store/DisplaySettings.h"

class QWidget;

namespace quillaro {

// The image fitted to size (in units) as fit says (stretched by default),
// at ratio device pixels a unit, scaled once and kept for the next paint
// (the most recently used sizes and images, up to kScaledCacheBytes). The
// copy is the box's size and carries its ratio, so drawing it is a plain
// copy of pixels; a picture kept whole leaves the rest transparent.
QImage ScaledToBox(const QImage& image, QSize size, qreal ratio = 1.0, PictureFit fit = PictureFit::Stretch);
// Where the image goes, in a box of size, as fit has it: the box itself,
// or a part of it (kept whole), or more than it (cut), centred.
QRectF FittedRect(QSizeF image, QSizeF box, PictureFit fit);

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
