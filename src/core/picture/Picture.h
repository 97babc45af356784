#pragma once
// A picture as the program holds it: the image file's bytes (empty = no
// picture) together with their decoded image, so that moving a picture from
// one box to another never decodes it again.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace quillaro {

struct Picture {
    QByteArray bytes;  // the whole image file; empty = none
    QImage image;      // decoded, possibly scaled down; null when undecodable

    bool isEmpty() const { return bytes.isEmpty(); }
    bool operator==(const Picture& other) const { return bytes == other.bytes; }

    // Decodes bytes within an allocation limit; large photos are decoded
    // scaled down to at most kMaxDecodedSide on their longer side.
    static Picture fromBytes(const QByteArray& bytes);
    // The whole file read into memory; a missing or unreadable file gives no
    // picture. Decoded pictures are kept per path with the file's stamp, so
    // an unchanged file is never decoded twice and a replaced one always is.
    static Picture fromFile(const QString& path);
    // A built-in picture compiled into the program.
    static Picture fromResource(const QString& path);
    // What the kept pictures of fromFile hold now, in bytes.
    static qint64 cachedBytes();

    static constexpr int kMaxDecodedSide = 1600;
    static constexpr int kAllocationLimitMB = 256;
    // Pictures declaring more pixels than that limit holds at 4 bytes each
    // (8192 x 8192) are not decoded at all.
    static constexpr qint64 kMaxDeclaredPixels = qint64(kAllocationLimitMB) * 1024 * 1024 / 4;
    // Larger files are not read at all (a picture, not a film).
    static constexpr qint64 kMaxFileBytes = 64ll * 1024 * 1024;
    // The kept pictures' file bytes and decoded images together.
    static constexpr qint64 kCacheBytes = 256ll * 1024 * 1024;
};

}  // namespace quillaro
