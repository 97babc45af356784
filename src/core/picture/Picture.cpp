#include "core/picture/Picture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QList>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <vector>
#include <mutex>

#include "core/picture/ThreadPriority.h"
#include "core/store/SafeFile.h"

namespace quillaro {

namespace {

// The bytes a JPEG decoder holds for the whole picture's coefficients
// (64 of 2 bytes per 8 x 8 block of every component) when the picture comes
// in several scans: progressive, or one scan per component. 0 when it is
// decoded row by row, or when the header is none this walk follows (the
// decoder then judges the bytes itself). The walk skips what the decoder
// skips: stray bytes between segments and markers without a length.
qint64 jpegWholePictureBytes(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return 0;
    struct Component {
        int h = 0;
        int v = 0;
    };
    QList<Component> components;
    bool progressive = false;
    qint64 width = 0;
    qint64 height = 0;
    qsizetype pos = 2;
    while (pos + 4 <= size) {
        const uchar marker = data[pos + 1];
        if (data[pos] != 0xFF || marker == 0xFF || marker == 0x00) {
            ++pos;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        const int length = data[pos + 2] << 8 | data[pos + 3];
        if (length < 2 || pos + 2 + length > size)
            return 0;
        const uchar* segment = data + pos + 4;
        const int segmentBytes = length - 2;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            const int count = segmentBytes >= 6 ? segment[5] : 0;
            if (count == 0 || segmentBytes < 6 + 3 * count)
                return 0;
            progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            height = segment[1] << 8 | segment[2];
            width = segment[3] << 8 | segment[4];
            components.clear();
            for (int i = 0; i < count; ++i) {
                const uchar sampling = segment[6 + 3 * i + 1];
                const Component c{sampling >> 4, sampling & 0x0F};
                if (c.h < 1 || c.v < 1)
                    return 0;
                components.append(c);
            }
        } else if (marker == 0xDA) {  // the first scan: the header ends here
            if (components.isEmpty() || segmentBytes < 1)
                return 0;
            const bool severalScans = progressive || segment[0] < components.size();
            if (!severalScans)
                return 0;
            int hMax = 1;
            int vMax = 1;
            for (const Component& c : components) {
                hMax = qMax(hMax, c.h);
                vMax = qMax(vMax, c.v);
            }
            // Blocks of one component along one side, whole MCUs.
            const auto blocks = [](qint64 samples, int perMcu) {
                const qint64 n = (samples + 7) / 8;
                return (n + perMcu - 1) / perMcu * perMcu;
            };
            qint64 total = 0;
            for (const Component& c : components)
                total += blocks((width * c.h + hMax - 1) / hMax, c.h) * blocks((height * c.v + vMax - 1) / vMax, c.v) *
                         64 * 2;
            return total;
        }
        pos += 2 + length;
    }
    return 0;
}

// The file's bytes as the decoder reads them, a few kilobytes at a time;
// once nobody waits for the picture any more, the rest reads as missing and
// the decoder ends at once.
class StoppableBuffer : public QBuffer {
public:
    StoppableBuffer(const QByteArray& bytes, std::function<bool()> stopped) : stopped_(std::move(stopped)) {
        setData(bytes);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (stopped_ && stopped_())
            return -1;
        return QBuffer::readData(data, maxSize);
    }

private:
    std::function<bool()> stopped_;
};

QSize declaredSize(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.size();
}

QImage decode(const QByteArray& bytes, const std::function<bool()>& stopped = {}) {
    // One limit for the whole program, set before the first decoding on any
    // thread.
    static std::once_flag limitSet;
    std::call_once(limitSet, [] { QImageReader::setAllocationLimit(Picture::kAllocationLimitMB); });
    StoppableBuffer buffer(bytes, stopped);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid())
        return {};
    // A few bytes declaring 65500 x 65500 pixels would keep the decoder busy
    // for seconds and show a grey nothing.
    if (static_cast<qint64>(size.width()) * size.height() > Picture::kMaxDeclaredPixels)
        return {};
    // A progressive JPEG of a few bytes declaring 200 megapixels would take
    // 600 MB and half a second.
    if (jpegWholePictureBytes(bytes) > qint64(Picture::kAllocationLimitMB) * 1024 * 1024)
        return {};
    if (size.width() > Picture::kMaxDecodedSide || size.height() > Picture::kMaxDecodedSide)
        reader.setScaledSize(size.scaled(Picture::kMaxDecodedSide, Picture::kMaxDecodedSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull() || (stopped && stopped()))
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Whether decoding these bytes takes long enough to be done on the worker.
bool slowToDecode(const QByteArray& bytes) {
    const QSize size = declaredSize(bytes);
    return size.isValid() && qint64(size.width()) * size.height() > Picture::kDecodedAtOncePixels;
}

}  // namespace

// The decoded pictures of the few files the program shows (eight slots and
// the background), each with the stamp its file had when it was read.
// Bounded in bytes beyond the few always kept, least recently used out
// first. Used only from the thread of the application object (or, without
// one, the only thread that asks); the worker reads and decodes and hands
// its result back to that thread.
class PictureCache {
public:
    PictureCache() {
        // One worker beside the user-interface thread, which keeps a core
        // of its own for the rolling.
        pool_.setMaxThreadCount(qMax(1, QThread::idealThreadCount() - 1));
        pool_.setExpiryTimeout(5000);
    }

    Picture get(const QString& path, bool wait) {
        const FileStamp stamp = StampOf(path);
        if (stamp.size < 0 || stamp.size > Picture::kMaxFileBytes) {
            forget(path);
            return {};
        }
        auto it = entries_.find(path);
        if (it != entries_.end() && it->stamp == stamp && (!wait || !it->picture.isDecoding())) {
            it->lastUse = ++clock_;
            return it->picture;
        }
        // What the file held before, to be kept when it holds the same bytes
        // again (touched, or replaced by a copy of itself).
        const Picture before = it != entries_.end() ? it->picture.settled() : Picture();
        if (!wait && stamp.size > Picture::kReadAtOnceBytes && canWork())
            return startWork(path, stamp, QByteArray(), before);
        const QByteArray bytes = ReadRegularFile(path, Picture::kMaxFileBytes).bytes;
        if (!bytes.isEmpty() && before.bytes == bytes) {
            keep(path, stamp, before);
            return before;
        }
        if (!wait && slowToDecode(bytes) && canWork())
            return startWork(path, stamp, bytes, Picture());
        const Picture picture = Picture::fromBytes(bytes);
        keep(path, stamp, picture);
        return picture;
    }

    qint64 bytes() const { return bytes_; }

    static PictureCache& instance() {
        static PictureCache pictures;
        return pictures;
    }

private:
    struct Entry {
        FileStamp stamp;
        Picture picture;
        quint64 lastUse = 0;
    };

    static qint64 costOf(const Picture& picture) { return picture.bytes.size() + picture.image.sizeInBytes(); }

    // The worker hands its results to the thread of the application object;
    // without one (or once it is going) everything is done at once.
    bool canWork() const {
        QCoreApplication* app = QCoreApplication::instance();
        return app && !closing_ && app->thread() == QThread::currentThread();
    }

    Picture startWork(const QString& path, const FileStamp& stamp, const QByteArray& bytes, const Picture& before) {
        auto progress = std::make_shared<PictureInProgress>();
        Picture pending;
        pending.inProgress = progress;
        keep(path, stamp, pending);
        PictureDecoding& decoding = PictureDecoding::instance();
        ++decoding.underWay_;
        std::atomic<bool>* closing = &closing_;
        pool_.start([progress, path, bytes, before, closing, &decoding] {
            // Behind the user-interface thread whenever both want the core.
            static thread_local const bool lowered = LowerThisThreadsPriority();
            Q_UNUSED(lowered);
            // Nobody waits for it any more once this is its last holder: the
            // file was replaced, or the program is ending.
            const std::weak_ptr<PictureInProgress> wanted = progress;
            const auto stopped = [wanted, closing] { return closing->load() || wanted.use_count() <= 1; };
            QByteArray read = bytes;
            QImage image;
            if (!stopped()) {
                if (read.isNull())
                    read = ReadRegularFile(path, Picture::kMaxFileBytes).bytes;
                if (!read.isEmpty() && read == before.bytes)
                    image = before.image;
                else if (!read.isEmpty())
                    image = decode(read, stopped);
            }
            if (closing->load())
                return;
            QMetaObject::invokeMethod(
                &decoding,
                [progress, read, image, &decoding] {
                    --decoding.underWay_;
                    PictureCache::instance().finish(progress, read, image);
                    emit decoding.ready();
                },
                Qt::QueuedConnection);
        });
        return pending;
    }

    void finish(const std::shared_ptr<PictureInProgress>& progress, const QByteArray& bytes, const QImage& image) {
        progress->bytes = bytes;
        progress->image = image;
        progress->done = true;
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->picture.inProgress == progress) {
                bytes_ -= costOf(it->picture);
                it->picture = it->picture.settled();
                bytes_ += costOf(it->picture);
                trim();
                return;
            }
        }
    }

    void keep(const QString& path, const FileStamp& stamp, const Picture& picture) {
        forget(path);
        entries_.insert(path, {stamp, picture, ++clock_});
        bytes_ += costOf(picture);
        trim();
    }

    void forget(const QString& path) {
        if (auto it = entries_.find(path); it != entries_.end()) {
            bytes_ -= costOf(it->picture);
            entries_.erase(it);
        }
    }

    void trim() {
        while (bytes_ > Picture::kCacheBytes && entries_.size() > Picture::kAlwaysKept) {
            auto oldest = entries_.begin();
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (it->lastUse < oldest->lastUse)
                    oldest = it;
            bytes_ -= costOf(oldest->picture);
            entries_.erase(oldest);
        }
    }

    // Stops the worker when the application object goes: what it still
    // decodes is abandoned, what waits is dropped.
    static void close() {
        PictureCache& cache = instance();
        cache.closing_ = true;
        cache.pool_.clear();
        cache.pool_.waitForDone();
    }

    QHash<QString, Entry> entries_;
    qint64 bytes_ = 0;
    quint64 clock_ = 0;
    std::atomic<bool> closing_{false};
    QThreadPool pool_;

    friend class PictureDecoding;
};

PictureDecoding& PictureDecoding::instance() {
    static PictureDecoding* decoding = [] {
        auto* created = new PictureDecoding;
        if (QCoreApplication* app = QCoreApplication::instance()) {
            created->moveToThread(app->thread());
            qAddPostRoutine(&PictureCache::close);
        }
        return created;
    }();
    return *decoding;
}

Picture Picture::settled() const {
    if (!inProgress || !inProgress->done)
        return *this;
    Picture finished;
    finished.bytes = inProgress->bytes;
    finished.image = inProgress->image;
    return finished;
}

bool Picture::operator==(const Picture& other) const {
    const Picture mine = settled();
    const Picture theirs = other.settled();
    return mine.bytes == theirs.bytes && mine.inProgress == theirs.inProgress;
}

Picture Picture::fromBytes(const QByteArray& bytes) {
    Picture picture;
    picture.bytes = bytes;
    if (!bytes.isEmpty())
        picture.image = decode(bytes);
    return picture;
}

Picture Picture::fromFile(const QString& path) { return PictureCache::instance().get(path, true); }

Picture Picture::fromFileWithoutWaiting(const QString& path) { return PictureCache::instance().get(path, false); }

qint64 Picture::cachedBytes() { return PictureCache::instance().bytes(); }

namespace {

Picture readResource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? Picture::fromBytes(file.readAll()) : Picture();
}

// Built into the program: they never change, and there are few. Used only
// by the thread that asks for them.
struct Resources {
    QHash<QString, Picture> decoded;
    std::map<QString, std::future<Picture>> coming;  // prefetched, not asked for yet
    std::vector<std::unique_ptr<QThread>> prefetchers;

    ~Resources() {
        for (const std::unique_ptr<QThread>& prefetcher : prefetchers)
            prefetcher->wait();
    }
};

Resources& resources() {
    static Resources kept;
    return kept;
}

}  // namespace

Picture Picture::fromResource(const QString& path) {
    Resources& kept = resources();
    if (auto it = kept.decoded.constFind(path); it != kept.decoded.constEnd())
        return it.value();
    Picture picture;
    if (auto coming = kept.coming.find(path); coming != kept.coming.end()) {
        picture = coming->second.get();
        kept.coming.erase(coming);
    } else {
        picture = readResource(path);
    }
    kept.decoded.insert(path, picture);
    return picture;
}

void Picture::prefetchResources(const QStringList& paths) {
    Resources& kept = resources();
    std::vector<std::pair<QString, std::promise<Picture>>> work;
    for (const QString& path : paths) {
        if (kept.decoded.contains(path) || kept.coming.contains(path))
            continue;
        std::promise<Picture> picture;
        kept.coming.emplace(path, picture.get_future());
        work.emplace_back(path, std::move(picture));
    }
    if (work.empty())
        return;
    // A thread of Qt's own: on a std::thread reading the resources, the
    // Windows build (mingw) crashed inside Qt Core under wine.
    std::unique_ptr<QThread> prefetcher(QThread::create([work = std::move(work)]() mutable {
        for (auto& [path, picture] : work)
            picture.set_value(readResource(path));
    }));
    prefetcher->start();
    kept.prefetchers.push_back(std::move(prefetcher));
}

}  // namespace quillaro
