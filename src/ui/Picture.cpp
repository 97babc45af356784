#include "ui/Picture.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

namespace quillaro {

namespace {

QImage decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(Picture::kAllocationLimitMB);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid())
        return {};
    // Decoding scaled down allocates little, but the decoder still walks
    // every declared row: a few bytes declaring 65535 x 65535 pixels would
    // hold the screen for seconds and show a grey nothing.
    if (static_cast<qint64>(size.width()) * size.height() > Picture::kMaxDeclaredPixels)
        return {};
    if (size.width() > Picture::kMaxDecodedSide || size.height() > Picture::kMaxDecodedSide)
        reader.setScaledSize(size.scaled(Picture::kMaxDecodedSide, Picture::kMaxDecodedSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

struct CacheKey {
    QString path;
    qint64 size;
    qint64 modified;
    bool operator==(const CacheKey&) const = default;
};

size_t qHash(const CacheKey& key, size_t seed = 0) { return qHashMulti(seed, key.path, key.size, key.modified); }

// Keeps the pictures of the few files the program shows (eight slots, the
// wheel styles, the background); bounded so it can never grow without end.
QHash<CacheKey, Picture>& cache() {
    static QHash<CacheKey, Picture> pictures;
    return pictures;
}

}  // namespace

Picture Picture::fromBytes(const QByteArray& bytes) {
    Picture picture;
    picture.bytes = bytes;
    if (!bytes.isEmpty())
        picture.image = decode(bytes);
    return picture;
}

Picture Picture::fromFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxFileBytes)
        return {};
    const CacheKey key{path, info.size(), info.lastModified().toMSecsSinceEpoch()};
    auto& pictures = cache();
    if (auto it = pictures.constFind(key); it != pictures.constEnd())
        return it.value();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Picture picture = fromBytes(file.readAll());
    if (pictures.size() >= 64)
        pictures.clear();
    pictures.insert(key, picture);
    return picture;
}

}  // namespace quillaro
