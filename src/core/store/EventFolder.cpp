#include "core/store/EventFolder.h"

#include <QDir>
#include <QFileInfo>

#include "core/store/ProgramFiles.h"
#include "core/store/SafeFile.h"
#include "core/text/Messages.h"

namespace quillaro {

namespace {

EventFolderChoice made(const QString& dir) {
    const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
    const QFileInfo info(clean);
    if (info.exists() && !info.isDir())
        return {QString(), kNotAFolderProblem.arg(clean)};
    if (!info.exists() && !QDir().mkpath(clean))
        return {QString(), kFolderNotMadeProblem.arg(clean)};
    return {clean, QString()};
}

// The event's own record: only these name the folder they lie in. Any other
// file (notes.txt beside the event, a document opened by mistake) would make
// an event of a folder that holds none.
bool isEventFile(const QFileInfo& file) {
    const QString name = file.fileName();
    return name == kSettingsFileName || name == kResultsFileName || name == kJournalFileName;
}

// Where the system installs programs: an administrator may write there, and
// an event's files would still not belong there.
QStringList SystemProgramFolders() {
#ifdef Q_OS_WIN
    return {qEnvironmentVariable("ProgramFiles"), qEnvironmentVariable("ProgramFiles(x86)"),
            qEnvironmentVariable("ProgramW6432")};
#else
    return {QStringLiteral("/usr")};
#endif
}

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseSensitive;
#endif

}  // namespace

EventFolderChoice ChooseEventFolder(const QStringList& arguments, const QString& executableDir,
                                    const QString& userDataDir,
                                    const std::function<bool(const QString&)>& writable) {
    if (!arguments.isEmpty() && !arguments.first().isEmpty()) {
        const QFileInfo given(arguments.first());
        // One of the event's own files names the event it lies in (a file
        // manager opens an event with its config.a); any other file is
        // refused before anything is made.
        if (given.exists() && !given.isDir()) {
            if (!isEventFile(given))
                return {QString(), kNotAnEventFileProblem.arg(QDir::cleanPath(given.absoluteFilePath()), kSettingsFileName,
                                                              kResultsFileName, kJournalFileName)};
            return made(given.absolutePath());
        }
        return made(given.absoluteFilePath());
    }
    if (writable(executableDir))
        return {QDir::cleanPath(executableDir), QString()};
    return made(userDataDir + u'/' + kDefaultEventName);
}

bool MayKeepFilesIn(const QString& dir) {
    const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
    for (const QString& system : SystemProgramFolders()) {
        if (system.isEmpty())
            continue;
        const QString top = QDir::cleanPath(QDir::fromNativeSeparators(system));
        if (clean.compare(top, kFileNameCase) == 0 || clean.startsWith(top + u'/', kFileNameCase))
            return false;
    }
    return MayWrite(clean);
}

}  // namespace quillaro
