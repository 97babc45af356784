#pragma once
// A picture as the program holds it: the image file's bytes (empty = no
// picture) together with their decoded image, so that moving a picture from
// one box to another never decodes it again. A large file is read and
// decoded on a worker thread while the screen goes on: until then its
// picture is one still decoding, which shows nothing.
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace quillaro {

// What a picture still decoding becomes. Touched only by the thread that
// asked for the picture.
struct PictureInProgress {
    bool done = false;
    QByteArray bytes;
    QImage image;
};

struct Picture {
    QByteArray bytes;  // the whole image file; empty = none
    QImage image;      // decoded, possibly scaled down; null when undecodable
    // Set while the file is read and decoded on a worker thread (bytes and
    // image are empty until then); every copy of the picture shares it.
    std::shared_ptr<PictureInProgress> inProgress;

    bool isEmpty() const { return bytes.isEmpty() && !inProgress; }
    bool isDecoding() const { return inProgress && !inProgress->done; }
    // The finished picture once its decoding has ended, else itself.
    Picture settled() const;
    // The same file's content, or the same decoding still under way.
    bool operator==(const Picture& other) const;

    // Decodes bytes within an allocation limit; large photos are decoded
    // scaled down to at most kMaxDecodedSide on their longer side (a JPEG
    // inside the decoder, so a 200-megapixel photo takes a few megabytes).
    static Picture fromBytes(const QByteArray& bytes);
    // The whole file read into memory; a missing or unreadable file gives no
    // picture. Decoded pictures are kept per path with the file's stamp, so
    // an unchanged file is never decoded twice and a replaced one always is.
    // Waits for the decoding, however long it takes.
    static Picture fromFile(const QString& path);
    // The same without waiting for a large file: one over kReadAtOnceBytes,
    // or declaring more than kDecodedAtOncePixels, comes back still decoding
    // while a worker thread reads and decodes it. When it is done,
    // PictureDecoding::instance() says ready() on this thread (which needs
    // its event loop running) and settled() gives the finished picture.
    static Picture fromFileWithoutWaiting(const QString& path);
    // A built-in picture compiled into the program.
    static Picture fromResource(const QString& path);
    // Starts decoding built-in pictures one after the other on a thread of
    // their own, so that fromResource finds them decoded (or waits only for
    // what is left) while the asking thread goes on. Called by the thread
    // that asks for them.
    static void prefetchResources(const QStringList& paths);
    // What the kept pictures of fromFile hold now, in bytes.
    static qint64 cachedBytes();

    static constexpr int kMaxDecodedSide = 1600;
    // What decoding one picture may allocate. A JPEG decoded in several
    // scans (a progressive one) holds the whole picture's coefficients until
    // its last scan, however far it is scaled down: one needing more than
    // this for them is not decoded at all.
    static constexpr int kAllocationLimitMB = 256;
    // Decoding scaled down allocates little, but the decoder still walks
    // every row a file declares. Pictures declaring more pixels than a
    // 200-megapixel phone photo (16320 x 12240) with room to spare are not
    // decoded at all.
    static constexpr qint64 kMaxDeclaredPixels = 250'000'000;
    // Larger files are not read at all (a picture, not a film).
    static constexpr qint64 kMaxFileBytes = 64ll * 1024 * 1024;
    // What fromFileWithoutWaiting still reads and decodes at once: a few
    // milliseconds each.
    static constexpr qint64 kReadAtOnceBytes = 1024 * 1024;
    static constexpr qint64 kDecodedAtOncePixels = 1'000'000;
    // The kept pictures' file bytes and decoded images together, beyond the
    // kAlwaysKept most recently used. Those are the pictures on the screen
    // at once (eight prizes and the background) whatever their size: while
    // one is shown, dropping it frees nothing, yet the rolling would read
    // and decode it again at every step (eight 200 MP photos of 40 MB each
    // are more than the bound).
    static constexpr qint64 kCacheBytes = 256ll * 1024 * 1024;
    static constexpr int kAlwaysKept = 9;
};

// Says when pictures decoded on the worker thread are ready.
class PictureDecoding : public QObject {
    Q_OBJECT
public:
    // Lives on the thread of the application object.
    static PictureDecoding& instance();
    // Decodings queued or running now (read on the asking thread: those
    // whose ready() has not been said yet).
    int underWay() const { return underWay_; }

signals:
    // One or more pictures still decoding have become settled.
    void ready();

private:
    PictureDecoding() = default;
    friend class PictureCache;
    int underWay_ = 0;
};

}  // namespace quillaro
