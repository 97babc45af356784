#pragma once
// Reading, replacing and appending to files so that nothing blocks on what
// is not a file and nothing is ever left half-written. This is the one place
// that writes the event's files: every write, sync, rename and cut of one
// (and every sync of its folder) is made here.
//
// The calls that touch the disk are the operating system's own: they live in
// SafeFilePosix.cpp and its twin SafeFileWindows.cpp (wide-character file
// names, FlushFileBuffers, MoveFileExW); what both share is in SafeFile.cpp.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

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

// The rest of a file opened to read: read(buffer, room) fills at most room
// bytes and gives their number, 0 at the end, or less than 0 on a failure.
// size is what the file held when it was looked at; it may have grown
// since, so reading goes on, but only up to maxBytes. (For the systems'
// own ReadRegularFile.)
FileRead ReadOpenFile(const std::function<qint64(char* buffer, qint64 room)>& read, qint64 size, qint64 maxBytes);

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

// A name for a new version of target beside it: target + "." + six random
// letters or digits (RemoveLeftoverTemporaries knows them by that).
QString TemporaryNameFor(const QString& target);

// Writes a new version of a file beside it (TemporaryNameFor) and renames
// it over the target once every byte is written and synced to the disk
// (Windows: flushed, then moved over it with MOVEFILE_REPLACE_EXISTING and
// MOVEFILE_WRITE_THROUGH). Any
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
    qintptr handle_ = -1;  // the open temporary file (a descriptor, or a HANDLE on Windows)
};

WriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes);

// A regular file opened to read at any offset (the journal, read from its
// end). Opening does not block, and anything but a regular file is refused.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    enum class Opened { Yes, Missing, Failed };
    // Failed: reason says why, for the operator.
    Opened open(QString& reason);
    // The file's size when it was opened.
    qint64 size() const { return size_; }
    // size bytes at offset, whole, or nothing.
    std::optional<QByteArray> readAt(qint64 offset, qint64 size) const;

private:
    QString path_;
    qintptr handle_ = -1;
    qint64 size_ = 0;
};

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
    // (Windows: CreateFileW with FILE_APPEND_DATA, so every write lands at
    // the end.)
    WriteResult open();
    // size bytes of the open file at offset, whole, or nothing: to read what
    // it holds before appending.
    std::optional<QByteArray> readAt(qint64 offset, qint64 size) const;
    // The file's size when it was opened.
    qint64 sizeAtOpen() const { return size_; }

    // Writes bytes at the end in one write (a short one goes on where it
    // stopped) and syncs them to the disk (FlushFileBuffers on Windows); a file that was empty has its
    // name synced with its folder too. When the disk does not take every
    // byte the file is cut back to its size at open, and a file open() made
    // is removed: the file is as it was. (A sync that fails after the bytes
    // were written leaves them.)
    WriteResult append(const QByteArray& bytes);

private:
    QString path_;
    qintptr handle_ = -1;
    qint64 size_ = 0;
    bool created_ = false;
};

// Whether this user may write to the file or folder at path. (Windows, where
// the permission bits say nothing: a folder is tried by making and removing
// a file in it.)
bool MayWrite(const QString& path);

// Removes the temporary files (target + ".XXXXXX") that a run killed between
// writing and renaming left beside target. Call only while holding the
// folder's lock, so no running copy is writing one of them.
void RemoveLeftoverTemporaries(const QString& target);

}  // namespace quillaro
