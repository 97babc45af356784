#pragma once
// One running copy per event folder: two copies writing the same files
// would each add wins to counts the other is about to overwrite.
//
// The lock is taken on the folder itself, never on a file in it: nothing is
// made, so a full disk or a read-only folder still refuses a second copy;
// no file left in the folder (a pipe, a link to a device, a directory, an
// immutable file) can block, feed or fool it; and the system lets go when
// the holding process ends, however it ends, so no lock is ever stale.
//
// The calls that take the lock are the operating system's own: they live in
// FolderLockPosix.cpp and its twin FolderLockWindows.cpp (Windows cannot
// lock a folder: there the lock is a file in it that the running copy holds
// open without sharing and the system deletes when that copy ends).
#include <QString>
#include <QtGlobal>

namespace quillaro {

class FolderLock {
public:
    enum class Outcome {
        Locked,         // this run holds the folder
        HeldByAnother,  // another running copy holds it
        NotLockable,    // the file system has no such locks (some network
                        // file systems); run anyway
        Unopenable,     // the folder itself cannot be opened (no permission
                        // to read it, or it is gone): nothing can be locked
    };

    explicit FolderLock(const QString& folder);
    // Lets go of the folder.
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock without waiting, and holds it while this object lives.
    // Another FolderLock on the same folder, in this process or another, is
    // then refused, whatever path it names the folder by.
    Outcome lock();

private:
    QString folder_;
    qintptr handle_ = -1;  // the open folder while it is locked
};

}  // namespace quillaro
