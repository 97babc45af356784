#include "gui/widgets/ScaledPictures.h"

#include <QPainter>
#include <QWidget>
#include <vector>

namespace quillaro {

// During a draw every picture passes through a slot box and the result box
// over and over; scaling each once keeps every step cheap whatever the size
// of the photos. The copies kept are bounded in bytes, least recently used
// out first.
namespace {
qint64 cachedBytes = 0;
}  // namespace

qint64 ScaledCacheBytes() { return cachedBytes; }

QRectF FittedRect(QSizeF image, QSizeF box, PictureFit fit) {
    if (fit == PictureFit::Stretch || image.isEmpty() || box.isEmpty())
        return QRectF(QPointF(0, 0), box);
    const QSizeF fitted =
        image.scaled(box, fit == PictureFit::Keep ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    return QRectF(QPointF((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2), fitted);
}

QImage ScaledToBox(const QImage& image, QSize size, qreal ratio, PictureFit fit) {
    struct Entry {
        qint64 source;
        QSize size;
        qreal ratio;
        PictureFit fit;
        QImage image;
    };
    static std::vector<Entry> cache;
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->source == image.cacheKey() && it->size == size && it->ratio == ratio && it->fit == fit) {
            Entry hit = *it;
            cache.erase(it);
            cache.push_back(hit);  // most recently used last
            return hit.image;
        }
    }
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    QImage scaled;
    if (fit == PictureFit::Stretch || image.size().isEmpty() || pixels.isEmpty()) {
        scaled = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        const QRectF place = FittedRect(QSizeF(image.size()), QSizeF(pixels), fit);
        const QImage fitted = image.scaled(place.size().toSize().expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation);
        // Cut to fill the box, an opaque picture stays opaque: it is then
        // copied onto the screen rather than blended.
        const bool opaque = fit == PictureFit::Crop && !image.hasAlphaChannel();
        scaled = QImage(pixels, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        scaled.fill(opaque ? Qt::black : Qt::transparent);
        QPainter painter(&scaled);
        painter.drawImage(place.topLeft().toPoint(), fitted);
    }
    // Set before the copy is shared: setting it on a shared image copies
    // every pixel, on every paint.
    scaled.setDevicePixelRatio(ratio);
    cache.push_back({image.cacheKey(), size, ratio, fit, scaled});
    cachedBytes += scaled.sizeInBytes();
    while (cachedBytes > kScaledCacheBytes && cache.size() > 1) {
        cachedBytes -= cache.front().image.sizeInBytes();
        cache.erase(cache.begin());
    }
    return scaled;
}

QImage TransparentCanvas(const QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    QImage canvas((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    return canvas;
}

}  // namespace quillaro
