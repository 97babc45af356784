#include "core/store/FolderLock.h"

namespace quillaro {

FolderLock::FolderLock(const QString& folder) : file_(folder + u'/' + lockFileName()) {
    // A lock is stale only when the copy that holds it is gone, however long
    // that copy has been running.
    file_.setStaleLockTime(0);
}

FolderLock::Outcome FolderLock::lock() {
    if (file_.tryLock(0))
        return Outcome::Locked;
    return file_.error() == QLockFile::LockFailedError ? Outcome::HeldByAnother : Outcome::NotLockable;
}

}  // namespace quillaro
