#include "gui/app/ProgramFolder.h"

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
            lines += QStringLiteral("%1：%2。\r\n").arg(QFileInfo(path).fileName(), problem);
    }
    return lines;
}

}  // namespace

bool OpenProgramFolder(Host& host, const ProgramFiles& files, FolderLock& lock) {
    if (lock.lock() == FolderLock::Outcome::HeldByAnother) {
        host.messageBox(kAlreadyRunningMessage, kOkOnly | kInformation, kDrawCaption);
        return false;
    }
    removeLeftovers(files);
    const QString unusable = unusableFiles(files);
    if (!unusable.isEmpty())
        host.messageBox(QStringLiteral("以下文件无法使用，本次以默认值运行，不会改写它们：\r\n") + unusable,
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
