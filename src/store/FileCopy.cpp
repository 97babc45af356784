#include "store/FileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quillaro {

bool CopyFileReplacing(const QString& source, const QString& target) {
    // QFileInfo::isFile is true only for regular files (symbolic links
    // followed): opening a pipe would wait for a writer forever.
    const QFileInfo from(source);
    if (!from.isFile())
        return false;
    const QFileInfo to(target);
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return true;

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0) {
            out.cancelWriting();
            return false;
        }
        if (got == 0)
            break;
        if (out.write(buffer.constData(), got) != got) {
            out.cancelWriting();
            return false;
        }
    }
    // Flushes, syncs and renames over target; on failure the temporary file
    // is removed and target stays as it was.
    return out.commit();
}

QByteArray ReadWholeFile(const QString& path, qint64 maxBytes) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maxBytes)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // The file may have grown since it was looked at.
    if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError)
        return {};
    return bytes;
}

}  // namespace quillaro
