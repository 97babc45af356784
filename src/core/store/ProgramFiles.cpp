/*
 * Builds every path of an event's files by appending fixed names to one event folder, and suggests
 * where a copy of the journal may be exported.
 */
#include "core/store/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillaro {

ProgramFiles::ProgramFiles(QString dir) : dir_(std::move(dir)) {
    // Trailing slashes are chopped so each path below joins with exactly one '/': "/srv/a//"
    // becomes "/srv/a", while "/" alone stays because the loop needs a size above 1.
    while (dir_.size() > 1 && dir_.endsWith(u'/'))
        dir_.chop(1);
}

QString ProgramFiles::executableDir() {
    // The folder of the running executable itself, whatever the working
    // directory and however the program was started.
    return QCoreApplication::applicationDirPath();
}

QString JournalExportSuggestion(const QDateTime& time) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location is unknown or not an existing
    // folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // The yyyyMMdd-HHmm stamp fills %1, so two exports within the same minute are offered the same
    // name.
    return QDir(folder).filePath(kJournalExportFileName.arg(time.toString(QStringLiteral("yyyyMMdd-HHmm"))));
}

QString ProgramFiles::settingsFile() const { return dir_ + u'/' + kSettingsFileName; }
QString ProgramFiles::resultsFile() const { return dir_ + u'/' + kResultsFileName; }
QString ProgramFiles::journalFile() const { return dir_ + u'/' + kJournalFileName; }
QString ProgramFiles::prizeFolder() const { return dir_ + QStringLiteral("/奖品图片"); }
// slot is not checked here: 9 gives 9.jpg.
QString ProgramFiles::prizePicture(int slot) const {
    return prizeFolder() + QStringLiteral("/%1.jpg").arg(slot);
}
QString ProgramFiles::backgroundPicture() const { return dir_ + QStringLiteral("/底图.jpg"); }
QString ProgramFiles::musicFolder() const { return dir_ + QStringLiteral("/wav"); }
QString ProgramFiles::musicFile() const { return musicFolder() + QStringLiteral("/bjyy.mp3"); }

}  // namespace quillaro
