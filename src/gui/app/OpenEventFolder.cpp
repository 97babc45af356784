#include "gui/app/OpenEventFolder.h"

#include <QFileInfo>

#include "core/draw/DrawMessages.h"
#include "core/draw/DrawRecords.h"
#include "core/store/SafeFile.h"
#include "core/store/SettingsStore.h"

namespace quillaro {

namespace {

void removeLeftovers(const ProgramFiles& files) {
    RemoveLeftoverTemporaries(files.settingsFile());
    RemoveLeftoverTemporaries(files.resultsFile());
    RemoveLeftoverTemporaries(files.backgroundPicture());
    RemoveLeftoverTemporaries(files.musicFile());
    for (int slot = 1; slot <= 8; ++slot)
        RemoveLeftoverTemporaries(files.prizePicture(slot));
}

// One line per file that cannot be used; empty when both can.
QString unusableFiles(const ProgramFiles& files) {
    QString lines;
    for (const QString& path : {files.settingsFile(), files.resultsFile()}) {
        const QString problem = SettingsFileProblem(path);
        if (!problem.isEmpty())
            lines += kUnusableFileLine.arg(QFileInfo(path).fileName(), problem);
    }
    return lines;
}

}  // namespace

bool OpenEventFolder(Host& host, const ProgramFiles& files, FolderLock& lock) {
    switch (lock.lock()) {
    case FolderLock::Outcome::HeldByAnother:
        host.messageBox(kAlreadyRunningMessage, kOkOnly | kInformation, kDrawCaption);
        return false;
    case FolderLock::Outcome::Unopenable:
        // Without the lock a second copy could run here unnoticed.
        host.messageBox(kEventFolderUnusableMessage.arg(kFolderUnopenableProblem.arg(files.dir())),
                        kOkOnly | kInformation, kDrawCaption);
        return false;
    case FolderLock::Outcome::Locked:
    case FolderLock::Outcome::NotLockable:  // a file system without locks: run as before
        break;
    }
    removeLeftovers(files);
    const QString unusable = unusableFiles(files);
    if (!unusable.isEmpty())
        host.messageBox(kUnusableFilesMessage + unusable,
                        kOkOnly | kInformation, kDrawCaption);
    // A landing, undo or clearing cut between its journal line and jieguo.a
    // is completed; any other difference is told and left alone.
    const DrawRecords records(files, host);
    const CountsCheck check = records.settle();
    if (check.agreement.state == CountsAgreement::State::Differ)
        host.messageBox(kCountsDifferMessage.arg(records.describeDifference(check.agreement)),
                        kOkOnly | kInformation, kDrawCaption);
    return true;
}

}  // namespace quillaro
