/*
 * Copies a file the operator chose over a target through AtomicFileWriter, streaming it in
 * fixed-size chunks, and reads whole files back through ReadRegularFile. Every failure returns
 * before commit, so the writer's temporary file never replaces the target.
 */
#include "core/store/FileCopy.h"

#include <QFile>
#include <QFileInfo>

#include "core/store/SafeFile.h"

namespace quillaro {

WriteResult CopyFileReplacing(const QString& source, const QString& target) {
    // QFileInfo::isFile is true only for regular files (symbolic links
    // followed): opening a pipe would wait for a writer forever.
    const QFileInfo from(source);
    if (!from.isFile())
        return WriteResult::failure(reasons::kSourceUnreadable);
    const QFileInfo to(target);
    // Canonical paths match the same file reached under another spelling or through a link; the
    // exists() check matters because a missing file has an empty canonical path.
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return WriteResult::success();

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return WriteResult::failure(reasons::kSourceUnreadable);
    AtomicFileWriter out(target);
    if (WriteResult opened = out.open(); !opened)
        return opened;
    // 256 KiB per read keeps memory flat for large pictures or music; read() gives 0 at the end
    // and less than 0 on a failure.
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0)
            return WriteResult::failure(reasons::kSourceUnreadable);
        if (got == 0)
            break;
        if (WriteResult written = out.write(buffer.constData(), got); !written)
            return written;
    }
    // Only commit renames the copy over target; every early return above leaves the writer
    // uncommitted.
    return out.commit();
}

QByteArray ReadWholeFile(const QString& path, qint64 maxBytes) { return ReadRegularFile(path, maxBytes).bytes; }

}  // namespace quillaro
