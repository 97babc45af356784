// FolderLock on Linux and other POSIX systems: flock() on the folder itself.
#include "core/store/FolderLock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillaro {

FolderLock::FolderLock(const QString& folder) : folder_(folder) {}

FolderLock::~FolderLock() {
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));  // closing the last descriptor releases the lock
}

FolderLock::Outcome FolderLock::lock() {
    if (handle_ >= 0)
        return Outcome::Locked;
    // O_DIRECTORY: only a folder is opened, so nothing here waits on a pipe
    // or reads a device. O_CLOEXEC: a program this one starts does not
    // inherit the lock and keep it after this copy ends.
    const int fd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Outcome::Unopenable;
    int result = 0;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        handle_ = fd;
        return Outcome::Locked;
    }
    const int error = errno;
    ::close(fd);
    // Anything but "held" means the file system cannot lock (ENOLCK, or
    // EBADF/EINVAL where flock is emulated by record locks that want a
    // descriptor open for writing).
    return error == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::NotLockable;
}

}  // namespace quillaro
