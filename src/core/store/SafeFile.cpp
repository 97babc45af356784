// What the safe writes share on every system; the calls that touch the disk
// are in SafeFilePosix.cpp and SafeFileWindows.cpp.
#include "core/store/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace quillaro {

// None and Missing fall through to an empty string; every other problem maps to its own reason
// text.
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

FileRead ReadOpenFile(const std::function<qint64(char* buffer, qint64 room)>& read, qint64 size, qint64 maxBytes) {
    FileRead result;
    if (size > maxBytes) {
        result.problem = FileRead::TooLarge;
        return result;
    }
    // One byte beyond size gives room to notice growth: for size 100 the buffer holds 101, and a
    // file that kept its size ends with a read of 0 before the buffer is full.
    QByteArray bytes(size + 1, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            // The file grew since it was looked at; read on only up to the limit.
            if (total > maxBytes)
                break;
            // Doubling is capped at maxBytes + 1, so at most one byte past the limit is ever read:
            // with maxBytes 1000 and 600 bytes read, the buffer grows to 1001, not 1200.
            bytes.resize(qMin<qint64>(total * 2, maxBytes + 1));
        }
        const qint64 got = read(bytes.data() + total, bytes.size() - total);
        if (got < 0) {
            result.problem = FileRead::Unreadable;
            return result;
        }
        if (got == 0)
            break;
        total += got;
    }
    if (total > maxBytes) {
        result.problem = FileRead::TooLarge;
        return result;
    }
    bytes.truncate(total);
    result.bytes = std::move(bytes);
    return result;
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
    // Hidden is included so that targets whose names begin with a dot still have their leftovers
    // found.
    const QStringList names = folder.entryList({prefix + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (suffix.match(name.mid(prefix.size())).hasMatch())
            folder.remove(name);  // one that cannot go is only clutter: nothing reads it
    }
}

}  // namespace quillaro
