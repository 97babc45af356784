// The safe writes on Linux and other POSIX systems: open, write, fsync,
// rename; file names in the locale's encoding.
#include "core/store/SafeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillaro {

namespace {

QByteArray NativePath(const QString& path) { return QFile::encodeName(path); }

// What a failed file call's errno means, in words for the operator.
QString ReasonForErrno(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return reasons::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return reasons::kWriteProtected;
    case EISDIR:
        return reasons::kIsFolder;
    default:
        return reasons::kWriteFailed.arg(QString::fromLocal8Bit(strerror(error)));
    }
}

// Writes all size bytes to fd; a short write goes on where it stopped.
// 0 when every byte went out, else the errno of the failure (ENOSPC for a
// write that took nothing).
int writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, static_cast<size_t>(size));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return put < 0 ? errno : ENOSPC;
        data += put;
        size -= put;
    }
    return 0;
}

// Syncs fd's bytes to the disk: 0, or the errno of the failure. A file
// system that cannot sync (EINVAL) has nothing to sync.
int syncFile(int fd) { return ::fsync(fd) != 0 && errno != EINVAL ? errno : 0; }

// A new name (a file made or renamed over) reaches the disk with its
// folder's next sync; asking for it now narrows the window in which a power
// cut loses it. A folder that cannot be synced still holds the name.
void syncFolderOf(const QString& path) {
    const int dir = ::open(NativePath(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

// Reads size bytes of fd at offset, whole, or nothing.
std::optional<QByteArray> readAt(int fd, qint64 offset, qint64 size) {
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 got = 0;
    while (got < size) {
        const ssize_t r = ::pread(fd, bytes.data() + got, static_cast<size_t>(size - got), offset + got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return std::nullopt;
        got += r;
    }
    return bytes;
}

}  // namespace

bool MayWrite(const QString& path) { return ::access(NativePath(path).constData(), W_OK) == 0; }

FileStamp StampOf(const QString& path) {
    struct stat info{};
    if (::stat(NativePath(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    FileStamp stamp;
    stamp.size = info.st_size;
    stamp.device = static_cast<qint64>(info.st_dev);
    stamp.inode = static_cast<qint64>(info.st_ino);
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return stamp;
}

FileRead ReadRegularFile(const QString& path, qint64 maxBytes) {
    FileRead result;
    const QByteArray name = NativePath(path);
    struct stat info{};
    if (::stat(name.constData(), &info) != 0) {
        result.problem = (errno == ENOENT || errno == ENOTDIR) ? FileRead::Missing : FileRead::Unreadable;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.problem = FileRead::NotRegular;
        return result;
    }
    if (info.st_size > maxBytes) {
        result.problem = FileRead::TooLarge;
        return result;
    }
    // Non-blocking, and looked at again once open: the name may have been
    // replaced by a pipe since the first look.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.problem = errno == ENOENT ? FileRead::Missing : FileRead::Unreadable;
        return result;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.problem = FileRead::NotRegular;
        return result;
    }
    result = ReadOpenFile(
        [fd](char* buffer, qint64 room) -> qint64 {
            for (;;) {
                const ssize_t got = ::read(fd, buffer, static_cast<size_t>(room));
                if (got >= 0 || errno != EINTR)
                    return got;
            }
        },
        info.st_size, maxBytes);
    ::close(fd);
    return result;
}

AtomicFileWriter::AtomicFileWriter(const QString& target) : target_(target) {}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

void AtomicFileWriter::discard() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
        handle_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(NativePath(temporary_).constData());
        temporary_.clear();
    }
}

WriteResult AtomicFileWriter::open() {
    discard();
    if (const QFileInfo link(target_); link.isSymLink() && link.exists())
        target_ = link.canonicalFilePath();
    mode_t mode = 0666;  // narrowed by the umask for a new file
    struct stat existing{};
    if (::stat(NativePath(target_).constData(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return WriteResult::failure(reasons::kIsFolder);
        if (!S_ISREG(existing.st_mode))
            return WriteResult::failure(reasons::kNotRegularFile);
        mode = existing.st_mode & 07777;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = TemporaryNameFor(target_);
        const int fd = ::open(NativePath(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            handle_ = fd;
            temporary_ = candidate;
            // Keep the mode of the file being replaced (open applies the umask).
            if (existing.st_mode != 0)
                (void)::fchmod(fd, mode);  // a narrower mode is no reason to lose the save
            return WriteResult::success();
        }
        if (errno != EEXIST)
            return WriteResult::failure(ReasonForErrno(errno));
    }
    return WriteResult::failure(ReasonForErrno(EEXIST));
}

WriteResult AtomicFileWriter::write(const char* data, qint64 size) {
    if (handle_ < 0)
        return WriteResult::failure(ReasonForErrno(EBADF));
    if (const int error = writeAll(static_cast<int>(handle_), data, size); error != 0) {
        discard();
        return WriteResult::failure(ReasonForErrno(error));
    }
    return WriteResult::success();
}

WriteResult AtomicFileWriter::commit() {
    if (handle_ < 0)
        return WriteResult::failure(ReasonForErrno(EBADF));
    const int fd = static_cast<int>(handle_);
    // A file system that reserves space late reports a full disk only here.
    if (const int error = syncFile(fd); error != 0) {
        discard();
        return WriteResult::failure(ReasonForErrno(error));
    }
    handle_ = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        discard();
        return WriteResult::failure(ReasonForErrno(error));
    }
    if (::rename(NativePath(temporary_).constData(), NativePath(target_).constData()) != 0) {
        const int error = errno;
        discard();
        return WriteResult::failure(ReasonForErrno(error));
    }
    temporary_.clear();
    // Until the folder is synced a power cut may bring back the old file.
    syncFolderOf(target_);
    return WriteResult::success();
}

ReadOnlyFile::ReadOnlyFile(const QString& path) : path_(path) {}

ReadOnlyFile::~ReadOnlyFile() {
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
}

ReadOnlyFile::Opened ReadOnlyFile::open(QString& reason) {
    const int fd = ::open(NativePath(path_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return Opened::Missing;
        reason = ReasonForErrno(errno);
        return Opened::Failed;
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = reasons::kNotRegularFile;
        ::close(fd);
        return Opened::Failed;
    }
    handle_ = fd;
    size_ = info.st_size;
    return Opened::Yes;
}

std::optional<QByteArray> ReadOnlyFile::readAt(qint64 offset, qint64 size) const {
    return quillaro::readAt(static_cast<int>(handle_), offset, size);
}

AppendingFile::AppendingFile(const QString& path) : path_(path) {}

AppendingFile::~AppendingFile() {
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
}

WriteResult AppendingFile::open() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
        handle_ = -1;
    }
    created_ = false;
    const QByteArray path = NativePath(path_);
    int fd = ::open(path.constData(), O_RDWR | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.constData(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0666);
        created_ = fd >= 0;
    }
    if (fd < 0)
        return WriteResult::failure(ReasonForErrno(errno));
    struct stat info{};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return WriteResult::failure(ReasonForErrno(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return WriteResult::failure(reasons::kNotRegularFile);
    }
    handle_ = fd;
    size_ = info.st_size;
    return WriteResult::success();
}

std::optional<QByteArray> AppendingFile::readAt(qint64 offset, qint64 size) const {
    return quillaro::readAt(static_cast<int>(handle_), offset, size);
}

WriteResult AppendingFile::append(const QByteArray& bytes) {
    if (handle_ < 0)
        return WriteResult::failure(ReasonForErrno(EBADF));
    const int fd = static_cast<int>(handle_);
    if (const int error = writeAll(fd, bytes.constData(), bytes.size()); error != 0) {
        // A line the disk did not take leaves the file as it was: cut back
        // to its size, and a file this append made is removed.
        if (created_)
            ::unlink(NativePath(path_).constData());
        else
            (void)::ftruncate(fd, size_);
        return WriteResult::failure(ReasonForErrno(error));
    }
    if (const int error = syncFile(fd); error != 0)
        return WriteResult::failure(ReasonForErrno(error));
    if (size_ == 0)
        syncFolderOf(path_);
    return WriteResult::success();
}

}  // namespace quillaro
