#include "core/store/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillaro {

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

}  // namespace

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
        return QStringLiteral("写入失败（%1）").arg(QString::fromLocal8Bit(strerror(error)));
    }
}

namespace {

// Six letters or digits, as the temporary files beside a target are named.
QString randomSuffix() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return suffix;
}

}  // namespace

QString FileRead::reason() const {
    switch (problem) {
    case NotRegular:
        return reasons::kNotRegularFile;
    case TooLarge:
        return reasons::kTooLarge;
    case Unreadable:
        return reasons::kUnreadable;
    case WriteProtected:
        return reasons::kWriteProtected;
    case None:
    case Missing:
        break;
    }
    return {};
}

FileStamp StampOf(const QString& path) {
    struct stat info{};
    if (::stat(native(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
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
    const QByteArray name = native(path);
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
    QByteArray bytes(qMin<qint64>(info.st_size, maxBytes) + 1, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            // The file grew since it was looked at; read on only up to the limit.
            if (total > maxBytes)
                break;
            bytes.resize(qMin<qint64>(total * 2, maxBytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + total, static_cast<size_t>(bytes.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            result.problem = FileRead::Unreadable;
            return result;
        }
        if (got == 0)
            break;
        total += got;
    }
    ::close(fd);
    if (total > maxBytes) {
        result.problem = FileRead::TooLarge;
        return result;
    }
    bytes.truncate(total);
    result.bytes = std::move(bytes);
    return result;
}

AtomicFileWriter::AtomicFileWriter(const QString& target) : target_(target) {}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

void AtomicFileWriter::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(native(temporary_).constData());
        temporary_.clear();
    }
}

WriteResult AtomicFileWriter::open() {
    discard();
    if (const QFileInfo link(target_); link.isSymLink() && link.exists())
        target_ = link.canonicalFilePath();
    mode_t mode = 0666;  // narrowed by the umask for a new file
    struct stat existing{};
    if (::stat(native(target_).constData(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return WriteResult::failure(reasons::kIsFolder);
        if (!S_ISREG(existing.st_mode))
            return WriteResult::failure(reasons::kNotRegularFile);
        mode = existing.st_mode & 07777;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = target_ + u'.' + randomSuffix();
        const int fd = ::open(native(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            fd_ = fd;
            temporary_ = candidate;
            // Keep the mode of the file being replaced (open applies the umask).
            if (existing.st_mode != 0)
                (void)::fchmod(fd_, mode);  // a narrower mode is no reason to lose the save
            return WriteResult::success();
        }
        if (errno != EEXIST)
            return WriteResult::failure(ReasonForErrno(errno));
    }
    return WriteResult::failure(ReasonForErrno(EEXIST));
}

WriteResult AtomicFileWriter::write(const char* data, qint64 size) {
    if (fd_ < 0)
        return WriteResult::failure(ReasonForErrno(EBADF));
    while (size > 0) {
        const ssize_t put = ::write(fd_, data, static_cast<size_t>(size));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            const int error = put < 0 ? errno : ENOSPC;
            discard();
            return WriteResult::failure(ReasonForErrno(error));
        }
        data += put;
        size -= put;
    }
    return WriteResult::success();
}

WriteResult AtomicFileWriter::commit() {
    if (fd_ < 0)
        return WriteResult::failure(ReasonForErrno(EBADF));
    // A file system that reserves space late reports a full disk only here.
    if (::fsync(fd_) != 0 && errno != EINVAL) {
        const int error = errno;
        discard();
        return WriteResult::failure(ReasonForErrno(error));
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        discard();
        return WriteResult::failure(ReasonForErrno(error));
    }
    if (::rename(native(temporary_).constData(), native(target_).constData()) != 0) {
        const int error = errno;
        discard();
        return WriteResult::failure(ReasonForErrno(error));
    }
    temporary_.clear();
    // The rename itself reaches the disk with the folder's next sync; asking
    // for it now narrows the window in which a power cut brings back the
    // old file. A folder that cannot be synced still holds the new file.
    const int dir = ::open(native(QFileInfo(target_).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return WriteResult::success();
}

WriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    AtomicFileWriter writer(path);
    if (WriteResult opened = writer.open(); !opened)
        return opened;
    if (WriteResult written = writer.write(bytes.constData(), bytes.size()); !written)
        return written;
    return writer.commit();
}

void RemoveLeftoverTemporaries(const QString& target) {
    const QFileInfo info(target);
    QDir folder = info.absoluteDir();
    static const QRegularExpression suffix(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    const QString prefix = info.fileName();
    const QStringList names = folder.entryList({prefix + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (suffix.match(name.mid(prefix.size())).hasMatch())
            folder.remove(name);  // one that cannot go is only clutter: nothing reads it
    }
}

}  // namespace quillaro
