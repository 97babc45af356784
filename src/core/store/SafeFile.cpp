// What the safe writes share on every system; the calls that touch the disk
// are in SafeFilePosix.cpp and SafeFileWindows.cpp.
#include "core/store/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace quillaro {

QString FileRead::reason() const {
    switch (problem) {
    case NotRegular:
        return reasons::kNotRegularFile;
    case TooLarge:
        return reasons::kTooLarge;
    case Unreadable:
        return reasons::kUnreadable;
    case WriteProtected:
        return reasons::kWriteProtected;
    case None:
    case Missing:
        break;
    }
    return {};
}

QString TemporaryNameFor(const QString& target) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = target + u'.';
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return name;
}

WriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    AtomicFileWriter writer(path);
    if (WriteResult opened = writer.open(); !opened)
        return opened;
    if (WriteResult written = writer.write(bytes.constData(), bytes.size()); !written)
        return written;
    return writer.commit();
}

void RemoveLeftoverTemporaries(const QString& target) {
    const QFileInfo info(target);
    QDir folder = info.absoluteDir();
    static const QRegularExpression suffix(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    const QString prefix = info.fileName();
    const QStringList names = folder.entryList({prefix + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (suffix.match(name.mid(prefix.size())).hasMatch())
            folder.remove(name);  // one that cannot go is only clutter: nothing reads it
    }
}

}  // namespace quillaro
