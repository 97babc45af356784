#include "gui/widgets/ScaledPictures.h"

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

QImage ScaledToBox(const QImage& image, QSize size, qreal ratio) {
    struct Entry {
        qint64 source;
        QSize size;
        qreal ratio;
        QImage image;
    };
    static std::vector<Entry> cache;
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->source == image.cacheKey() && it->size == size && it->ratio == ratio) {
            Entry hit = *it;
            cache.erase(it);
            cache.push_back(hit);  // most recently used last
            return hit.image;
        }
    }
    QImage scaled = image.scaled((QSizeF(size) * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Set before the copy is shared: setting it on a shared image copies
    // every pixel, on every paint.
    scaled.setDevicePixelRatio(ratio);
    cache.push_back({image.cacheKey(), size, ratio, scaled});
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
