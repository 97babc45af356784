#pragma once
// One running copy per program folder: two copies writing the same files
// would each add wins to counts the other is about to overwrite.
#include <QLockFile>
#include <QString>

namespace quillaro {

class FolderLock {
public:
    enum class Outcome {
        Locked,         // this run holds the folder
        HeldByAnother,  // another running copy holds it
        NotLockable,    // the folder cannot hold a lock (read-only); run anyway
    };

    explicit FolderLock(const QString& folder);
    // Takes the lock; a lock left by a copy that is no longer running is
    // taken over.
    Outcome lock();

    static QString lockFileName() { return QStringLiteral(".quillaro.lock"); }

private:
    QLockFile file_;
};

}  // namespace quillaro
