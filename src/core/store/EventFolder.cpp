#include "core/store/EventFolder.h"

#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace quillaro {

namespace {

EventFolderChoice made(const QString& dir) {
    const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
    const QFileInfo info(clean);
    if (info.exists() && !info.isDir())
        return {QString(), QStringLiteral("%1 不是文件夹").arg(clean)};
    if (!info.exists() && !QDir().mkpath(clean))
        return {QString(), QStringLiteral("无法创建文件夹 %1").arg(clean)};
    return {clean, QString()};
}

}  // namespace

EventFolderChoice ChooseEventFolder(const QStringList& arguments, const QString& executableDir,
                                    const QString& userDataDir,
                                    const std::function<bool(const QString&)>& writable) {
    if (!arguments.isEmpty() && !arguments.first().isEmpty()) {
        const QFileInfo given(arguments.first());
        // A file names the event it lies in (its config.a, say).
        if (given.exists() && !given.isDir())
            return made(given.absolutePath());
        return made(given.absoluteFilePath());
    }
    if (writable(executableDir))
        return {QDir::cleanPath(executableDir), QString()};
    return made(userDataDir + u'/' + kDefaultEventName);
}

bool MayKeepFilesIn(const QString& dir) {
    const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
    if (clean == QLatin1String("/usr") || clean.startsWith(QLatin1String("/usr/")))
        return false;
    return ::access(QFile::encodeName(clean).constData(), W_OK) == 0;
}

}  // namespace quillaro
