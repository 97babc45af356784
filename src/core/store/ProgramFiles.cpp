#include "core/store/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace quillaro {

ProgramFiles::ProgramFiles(QString dir) : dir_(std::move(dir)) {
    while (dir_.size() > 1 && dir_.endsWith(u'/'))
        dir_.chop(1);
}

QString ProgramFiles::executableDir() {
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    const QString target = exe.symLinkTarget();
    if (!target.isEmpty())
        return QFileInfo(target).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString ProgramFiles::settingsFile() const { return dir_ + QStringLiteral("/config.a"); }
QString ProgramFiles::resultsFile() const { return dir_ + QStringLiteral("/jieguo.a"); }
QString ProgramFiles::prizeFolder() const { return dir_ + QStringLiteral("/奖品图片"); }
QString ProgramFiles::prizePicture(int slot) const {
    return prizeFolder() + QStringLiteral("/%1.jpg").arg(slot);
}
QString ProgramFiles::backgroundPicture() const { return dir_ + QStringLiteral("/底图.jpg"); }
QString ProgramFiles::musicFolder() const { return dir_ + QStringLiteral("/wav"); }
QString ProgramFiles::musicFile() const { return musicFolder() + QStringLiteral("/bjyy.mp3"); }

}  // namespace quillaro
