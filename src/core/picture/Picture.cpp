#include "core/picture/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>

#include "core/store/SafeFile.h"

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

// The decoded pictures of the few files the program shows (eight slots, the
// wheel styles, the background), each with the stamp its file had when it
// was read. Bounded in bytes, least recently used out first.
class PictureCache {
public:
    Picture get(const QString& path) {
        const FileStamp stamp = StampOf(path);
        if (stamp.size < 0 || stamp.size > Picture::kMaxFileBytes) {
            forget(path);
            return {};
        }
        auto it = entries_.find(path);
        if (it != entries_.end() && it->stamp == stamp) {
            it->lastUse = ++clock_;
            return it->picture;
        }
        const QByteArray bytes = ReadRegularFile(path, Picture::kMaxFileBytes).bytes;
        if (it != entries_.end() && it->picture.bytes == bytes) {
            // Touched, or replaced by the same bytes: nothing to decode.
            it->stamp = stamp;
            it->lastUse = ++clock_;
            return it->picture;
        }
        forget(path);
        const Picture picture = Picture::fromBytes(bytes);
        entries_.insert(path, {stamp, picture, ++clock_});
        bytes_ += costOf(picture);
        trim();
        return picture;
    }

    qint64 bytes() const { return bytes_; }

private:
    struct Entry {
        FileStamp stamp;
        Picture picture;
        quint64 lastUse = 0;
    };

    static qint64 costOf(const Picture& picture) { return picture.bytes.size() + picture.image.sizeInBytes(); }

    void forget(const QString& path) {
        if (auto it = entries_.find(path); it != entries_.end()) {
            bytes_ -= costOf(it->picture);
            entries_.erase(it);
        }
    }

    void trim() {
        while (bytes_ > Picture::kCacheBytes && entries_.size() > 1) {
            auto oldest = entries_.begin();
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (it->lastUse < oldest->lastUse)
                    oldest = it;
            bytes_ -= costOf(oldest->picture);
            entries_.erase(oldest);
        }
    }

    QHash<QString, Entry> entries_;
    qint64 bytes_ = 0;
    quint64 clock_ = 0;
};

PictureCache& cache() {
    static PictureCache pictures;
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

Picture Picture::fromFile(const QString& path) { return cache().get(path); }

qint64 Picture::cachedBytes() { return cache().bytes(); }

Picture Picture::fromResource(const QString& path) {
    // Built into the program: they never change, and there are few.
    static QHash<QString, Picture> pictures;
    if (auto it = pictures.constFind(path); it != pictures.constEnd())
        return it.value();
    QFile file(path);
    const Picture picture = file.open(QIODevice::ReadOnly) ? fromBytes(file.readAll()) : Picture();
    pictures.insert(path, picture);
    return picture;
}

}  // namespace quillaro
