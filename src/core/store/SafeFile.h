#pragma once
// Reading, replacing and appending to files so that nothing blocks on what
// is not a file and nothing is ever left half-written. This is the one place
// that writes the event's files: every write, sync, rename and cut of one
// (and every sync of its folder) is made here.
#include <QByteArray>
#include <QString>

#include "core/store/WriteResult.h"

namespace quillaro {

struct FileRead {
    // WriteProtected: readable, but this user may not change it.
    enum Problem { None, Missing, NotRegular, TooLarge, Unreadable, WriteProtected };
    QByteArray bytes;
    Problem problem = None;

    bool ok() const { return problem == None; }
    // Why the file could not be used, for the operator; empty when ok or
    // missing (a missing file is never an error).
    QString reason() const;
};

// The whole content of the regular file at path (symbolic links followed),
// at most maxBytes long. A pipe, a device or a folder is never opened for
// reading, so nothing waits for a writer or reads without end.
FileRead ReadRegularFile(const QString& path, qint64 maxBytes);

// What changes whenever a file is replaced or rewritten: a copy over it, a
// move onto its name, a write in place, even one that restores its size and
// modification time (the change time and the file's identity still move).
struct FileStamp {
    qint64 size = -1;
    qint64 device = 0;
    qint64 inode = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at path (symbolic links followed); size -1
// when it is missing or not a regular file.
FileStamp StampOf(const QString& path);

// Writes a new version of a file beside it (target + ".XXXXXX") and renames
// it over the target once every byte is written and synced to the disk. Any
// failure on the way removes the temporary file and leaves the target byte
// for byte as it was. A target that exists but is not a regular file is
// refused; a symbolic link is followed, so the file it points to is replaced.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    WriteResult open();
    WriteResult write(const char* data, qint64 size);
    WriteResult commit();

private:
    void discard();

    QString target_;
    QString temporary_;
    int fd_ = -1;
};

WriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes);

// A file that is only ever added to at its end (the journal). Opening does
// not block, so that a pipe put in the file's place cannot hold the caller;
// anything but a regular file is refused. A line goes out whole or not at
// all: what the disk does not take is cut off again.
class AppendingFile {
public:
    explicit AppendingFile(const QString& path);
    ~AppendingFile();
    AppendingFile(const AppendingFile&) = delete;
    AppendingFile& operator=(const AppendingFile&) = delete;

    // Opens the file to read and append, creating it (empty) when missing.
    WriteResult open();
    // The open file, to read what it holds before appending (pread); -1 when
    // it is not open.
    int descriptor() const { return fd_; }
    // The file's size when it was opened.
    qint64 sizeAtOpen() const { return size_; }

    // Writes bytes at the end in one write (a short one goes on where it
    // stopped) and syncs them to the disk; a file that was empty has its
    // name synced with its folder too. When the disk does not take every
    // byte the file is cut back to its size at open, and a file open() made
    // is removed: the file is as it was. (A sync that fails after the bytes
    // were written leaves them.)
    WriteResult append(const QByteArray& bytes);

private:
    QString path_;
    int fd_ = -1;
    qint64 size_ = 0;
    bool created_ = false;
};

// The path as the operating system's file calls take it.
QByteArray NativePath(const QString& path);

// Whether this user may write to the file or folder at path.
bool MayWrite(const QString& path);

// What a failed file call's errno means, in words for the operator.
QString ReasonForErrno(int error);

// Removes the temporary files (target + ".XXXXXX") that a run killed between
// writing and renaming left beside target. Call only while holding the
// folder's lock, so no running copy is writing one of them.
void RemoveLeftoverTemporaries(const QString& target);

}  // namespace quillaro
