// The safe writes on Windows: CreateFileW (file names as wide characters, so
// 抽奖记录.csv keeps its name whatever the ANSI code page), WriteFile,
// FlushFileBuffers, and MoveFileExW to replace a file (rename does not).
// A folder's names need no sync of their own: MOVEFILE_WRITE_THROUGH
// returns once the move is on the disk.
#include "core/store/SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include "core/store/ProgramFiles.h"

namespace quillaro {

namespace {

// The path as the wide-character calls take it.
struct WidePath {
    // native holds the converted string, so the null-terminated pointer that get() returns stays
    // valid while this WidePath lives. A temporary WidePath(p).get() passed straight into a call
    // lives until that call returns.
    explicit WidePath(const QString& path) : native(QDir::toNativeSeparators(path)) {}
    const wchar_t* get() const { return reinterpret_cast<const wchar_t*>(native.utf16()); }
    QString native;
};

// Handles are kept as qintptr, with -1 for none, which is the same value as INVALID_HANDLE_VALUE.
HANDLE asHandle(qintptr handle) { return reinterpret_cast<HANDLE>(handle); }
qintptr fromHandle(HANDLE handle) { return reinterpret_cast<qintptr>(handle); }

// Handles opened with these shares let other openers read, write, delete or rename the file
// meanwhile, so a reader here does not stop a commit's MoveFileExW from replacing the file.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// What a failed call's GetLastError() means, in words for the operator.
QString reasonFor(DWORD error) {
    // Known codes map to the fixed reasons; for example ERROR_SHARING_VIOLATION, a file held open
    // elsewhere, reads as write-protected. Any other code falls through to the system's own
    // message text.
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return reasons::kDiskFull;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return reasons::kWriteProtected;
    case ERROR_DIRECTORY:
        return reasons::kIsFolder;
    default:
        break;
    }
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call allocates the text itself, so the pointer's
    // address is passed as the buffer and LocalFree releases it afterwards; a length of 0 means no
    // message was found.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // trimmed() removes the line break that system messages end with; with no message, the reason
    // carries the bare decimal code.
    QString words = length ? QString::fromWCharArray(text, length).trimmed() : QString::number(error);
    LocalFree(text);
    return reasons::kWriteFailed.arg(words);
}

// The attributes of what is at path; INVALID_FILE_ATTRIBUTES when nothing is.
DWORD attributesOf(const QString& path) { return GetFileAttributesW(WidePath(path).get()); }

// INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so it is ruled out first
// or a missing path would count as a folder.
bool isFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The second code comes back when a folder on the way is missing, so both read as the file being
// absent rather than unreadable.
bool isMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// A file on a disk: not a device (NUL, CON, COM1 …) nor a pipe.
bool isDiskFile(HANDLE file) { return GetFileType(file) == FILE_TYPE_DISK; }

qint64 sizeOf(HANDLE file) {
    LARGE_INTEGER size{};
    return GetFileSizeEx(file, &size) ? size.QuadPart : -1;
}

// Writes all size bytes: 0 when every byte went out, else the error.
DWORD writeAll(HANDLE file, const char* data, qint64 size) {
    while (size > 0) {
        // Each WriteFile takes at most 1 << 30 bytes (1 GiB), well within a DWORD count; 3 GiB
        // goes out in three calls, or more if a write comes back short.
        const DWORD chunk = static_cast<DWORD>(qMin<qint64>(size, 1 << 30));
        DWORD put = 0;
        if (!WriteFile(file, data, chunk, &put, nullptr))
            return GetLastError();
        // A call that succeeds yet takes nothing would loop forever, so it is reported as a full
        // disk.
        if (put == 0)
            return ERROR_DISK_FULL;
        data += put;
        size -= put;
    }
    return 0;
}

// Reads size bytes at offset, whole, or nothing. (On a handle opened for
// appending this moves no write: every write goes to the end.)
std::optional<QByteArray> readAt(qintptr handle, qint64 offset, qint64 size) {
    // -1 means nothing is open. Each read names its own offset through OVERLAPPED, so the result
    // does not depend on where the handle's file pointer stands.
    if (handle == -1)
        return std::nullopt;
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 got = 0;
    while (got < size) {
        OVERLAPPED at{};
        const qint64 position = offset + got;
        // The 64-bit position is split into two DWORDs: position 0x100000010 gives Offset 0x10 and
        // OffsetHigh 1.
        at.Offset = static_cast<DWORD>(position & 0xffffffff);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD read = 0;
        const DWORD chunk = static_cast<DWORD>(qMin<qint64>(size - got, 1 << 30));
        // Zero bytes read means the file ended before size bytes arrived; a partial result is
        // dropped, never returned short.
        if (!ReadFile(asHandle(handle), bytes.data() + got, chunk, &read, &at) || read == 0)
            return std::nullopt;
        got += read;
    }
    return bytes;
}

// Setting the handle to -1 after closing lets discard or a destructor call this again without
// closing twice.
void closeHandle(qintptr& handle) {
    if (handle != -1) {
        CloseHandle(asHandle(handle));
        handle = -1;
    }
}

}  // namespace

// A missing path is not writable. A file is tested by actually opening it for writing, which also
// catches access rules and other programs' locks that the read-only attribute does not show.
bool MayWrite(const QString& path) {
    const DWORD attributes = attributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (!isFolder(attributes)) {
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return false;
        const HANDLE file = CreateFileW(WidePath(path).get(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(file);
        return true;
    }
    // The permissions of a folder say little here (access() calls every
    // folder writable): make a file in it, and it goes again on closing.
    const QString probe = TemporaryNameFor(path + u'/' + kWriteProbeFileName);
    // CREATE_NEW never takes over an existing file, and FILE_FLAG_DELETE_ON_CLOSE removes the
    // probe at CloseHandle, so the folder is left as it was.
    const HANDLE file = CreateFileW(WidePath(probe).get(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_EXISTS;  // someone else's probe: made there, so writable
    CloseHandle(file);
    return true;
}

FileStamp StampOf(const QString& path) {
    // An empty stamp comes back for a folder, a path that cannot be opened, or a handle that is
    // not a disk file.
    if (isFolder(attributesOf(path)))
        return {};
    // FILE_READ_ATTRIBUTES is enough for both queries and needs no right to read the contents.
    const HANDLE file =
        CreateFileW(WidePath(path).get(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    FileStamp stamp;
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO times{};
    if (isDiskFile(file) && GetFileInformationByHandle(file, &info) &&
        GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times)) {
        stamp.size = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
        // The volume serial plus the file index identify the file itself, so a file replaced by
        // rename at the same path gives a different inode even when size and times match.
        stamp.device = info.dwVolumeSerialNumber;
        stamp.inode = (qint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        // In 100 ns steps.
        stamp.modifiedNs = times.LastWriteTime.QuadPart * 100;
        // Both are counts since the FILETIME epoch; a ChangeTime of 3 gives 300 ns.
        stamp.changedNs = times.ChangeTime.QuadPart * 100;
    }
    CloseHandle(file);
    return stamp;
}

FileRead ReadRegularFile(const QString& path, qint64 maxBytes) {
    FileRead result;
    // CreateFileW on a folder fails without backup semantics, so folders are picked out first and
    // reported as NotRegular rather than Unreadable.
    if (isFolder(attributesOf(path))) {
        result.problem = FileRead::NotRegular;
        return result;
    }
    const HANDLE file =
        CreateFileW(WidePath(path).get(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        result.problem = isMissing(GetLastError()) ? FileRead::Missing : FileRead::Unreadable;
        return result;
    }
    const qint64 size = sizeOf(file);
    // Devices and pipes are refused before the size is looked at, since their size says nothing.
    if (!isDiskFile(file)) {
        result.problem = FileRead::NotRegular;
    } else if (size < 0) {
        result.problem = FileRead::Unreadable;
    } else if (size > maxBytes) {
        result.problem = FileRead::TooLarge;
    } else {
        // The reader returns what one ReadFile gave: the byte count, 0 at the end, or -1 on
        // failure. Each call is capped at 1 GiB, as in writeAll.
        result = ReadOpenFile(
            [file](char* buffer, qint64 room) -> qint64 {
                DWORD got = 0;
                const DWORD chunk = static_cast<DWORD>(qMin<qint64>(room, 1 << 30));
                return ReadFile(file, buffer, chunk, &got, nullptr) ? qint64(got) : -1;
            },
            size, maxBytes);
    }
    CloseHandle(file);
    return result;
}

AtomicFileWriter::AtomicFileWriter(const QString& target) : target_(target) {}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

// The handle is closed before the delete because the temporary was opened with no sharing, and
// DeleteFileW cannot remove it while that handle stays open.
void AtomicFileWriter::discard() {
    closeHandle(handle_);
    if (!temporary_.isEmpty()) {
        DeleteFileW(WidePath(temporary_).get());
        temporary_.clear();
    }
}

WriteResult AtomicFileWriter::open() {
    // Reopening drops the earlier temporary first, so a writer holds at most one.
    discard();
    // A link that resolves is replaced through its target, so the rename writes over the real file
    // and the link stays; a dangling link keeps the link's own path as the target.
    if (const QFileInfo link(target_); link.isSymLink() && link.exists())
        target_ = link.canonicalFilePath();
    if (const DWORD attributes = attributesOf(target_); isFolder(attributes))
        return WriteResult::failure(reasons::kIsFolder);
    // A name already taken (ERROR_FILE_EXISTS or ERROR_ALREADY_EXISTS) asks TemporaryNameFor for
    // another name, up to 100 times; any other error ends the open at once with its reason.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = TemporaryNameFor(target_);
        const HANDLE file = CreateFileW(WidePath(candidate).get(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handle_ = fromHandle(file);
            temporary_ = candidate;
            return WriteResult::success();
        }
        if (const DWORD error = GetLastError(); error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return WriteResult::failure(reasonFor(error));
    }
    return WriteResult::failure(reasonFor(ERROR_FILE_EXISTS));
}

WriteResult AtomicFileWriter::write(const char* data, qint64 size) {
    if (handle_ == -1)
        return WriteResult::failure(reasonFor(ERROR_INVALID_HANDLE));
    if (const DWORD error = writeAll(asHandle(handle_), data, size); error != 0) {
        // A failed write removes the temporary and closes the handle, so commit then fails with
        // the invalid-handle reason until open is called again.
        discard();
        return WriteResult::failure(reasonFor(error));
    }
    return WriteResult::success();
}

WriteResult AtomicFileWriter::commit() {
    if (handle_ == -1)
        return WriteResult::failure(reasonFor(ERROR_INVALID_HANDLE));
    // Flushing before the move puts the contents on the disk before the target's name points at
    // them. The handle is closed afterwards because it was opened with no sharing, which would
    // block the move.
    if (!FlushFileBuffers(asHandle(handle_))) {
        const DWORD error = GetLastError();
        discard();
        return WriteResult::failure(reasonFor(error));
    }
    closeHandle(handle_);
    // A file open elsewhere without FILE_SHARE_DELETE (a reader, a virus
    // scanner, the search indexer) cannot be replaced until it is closed
    // again: tried for up to about a second.
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(WidePath(temporary_).get(), WidePath(target_).get(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            break;
        const DWORD error = GetLastError();
        // attempt runs from 0 to 100, so there are at most 101 moves with 100 sleeps of 10 ms
        // between them. A target that is a folder fails at once, since waiting cannot help.
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt == 100 ||
            isFolder(attributesOf(target_))) {
            discard();
            return WriteResult::failure(reasonFor(error));
        }
        Sleep(10);
    }
    // Cleared so that the destructor's discard deletes nothing, because the temporary's name no
    // longer exists after the move.
    temporary_.clear();
    return WriteResult::success();
}

ReadOnlyFile::ReadOnlyFile(const QString& path) : path_(path) {}

ReadOnlyFile::~ReadOnlyFile() { closeHandle(handle_); }

ReadOnlyFile::Opened ReadOnlyFile::open(QString& reason) {
    closeHandle(handle_);
    // A folder fails early with the not-regular reason; a missing file returns Missing and leaves
    // reason unchanged.
    if (isFolder(attributesOf(path_))) {
        reason = reasons::kNotRegularFile;
        return Opened::Failed;
    }
    const HANDLE file =
        CreateFileW(WidePath(path_).get(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (isMissing(error))
            return Opened::Missing;
        reason = reasonFor(error);
        return Opened::Failed;
    }
    if (!isDiskFile(file) || sizeOf(file) < 0) {
        CloseHandle(file);
        reason = reasons::kNotRegularFile;
        return Opened::Failed;
    }
    handle_ = fromHandle(file);
    size_ = sizeOf(file);
    return Opened::Yes;
}

std::optional<QByteArray> ReadOnlyFile::readAt(qint64 offset, qint64 size) const {
    return quillaro::readAt(handle_, offset, size);
}

AppendingFile::AppendingFile(const QString& path) : path_(path) {}

AppendingFile::~AppendingFile() { closeHandle(handle_); }

WriteResult AppendingFile::open() {
    closeHandle(handle_);
    // created_ is true only when this call itself made the file, so append can remove a file that
    // its failed write would otherwise leave behind.
    created_ = false;
    if (isFolder(attributesOf(path_)))
        return WriteResult::failure(reasons::kIsFolder);
    // FILE_APPEND_DATA without FILE_WRITE_DATA: every write lands at the end.
    constexpr DWORD kAccess = FILE_READ_DATA | FILE_READ_ATTRIBUTES | FILE_APPEND_DATA | SYNCHRONIZE;
    const WidePath path(path_);
    // The existing file is opened first, and CREATE_NEW is tried only after a not-found error, so
    // existing content is kept. If another process creates the file in between, CREATE_NEW fails
    // and open reports that error.
    HANDLE file = CreateFileW(path.get(), kAccess, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && isMissing(GetLastError())) {
        file = CreateFileW(path.get(), kAccess, kShareAll, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        created_ = file != INVALID_HANDLE_VALUE;
    }
    if (file == INVALID_HANDLE_VALUE)
        return WriteResult::failure(reasonFor(GetLastError()));
    const qint64 size = sizeOf(file);
    if (!isDiskFile(file) || size < 0) {
        CloseHandle(file);
        return WriteResult::failure(reasons::kNotRegularFile);
    }
    handle_ = fromHandle(file);
    // size_ is the length at opening, the point a failed append cuts back to.
    size_ = size;
    return WriteResult::success();
}

std::optional<QByteArray> AppendingFile::readAt(qint64 offset, qint64 size) const {
    return quillaro::readAt(handle_, offset, size);
}

WriteResult AppendingFile::append(const QByteArray& bytes) {
    if (handle_ == -1)
        return WriteResult::failure(reasonFor(ERROR_INVALID_HANDLE));
    if (const DWORD error = writeAll(asHandle(handle_), bytes.constData(), bytes.size()); error != 0) {
        // A line the disk did not take leaves the file as it was: cut back
        // to its size (through a second handle: this one may only add), and
        // a file this append made is removed.
        const WidePath path(path_);
        // Example: a file of 120 bytes at opening whose append wrote 40 of 64 bytes before failing
        // is cut back to 120. Errors while undoing are ignored; the write's own error is returned.
        if (created_) {
            DeleteFileW(path.get());
        } else if (const HANDLE cut = CreateFileW(path.get(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                                  FILE_ATTRIBUTE_NORMAL, nullptr);
                   cut != INVALID_HANDLE_VALUE) {
            LARGE_INTEGER end{};
            end.QuadPart = size_;
            if (SetFilePointerEx(cut, end, nullptr, FILE_BEGIN))
                SetEndOfFile(cut);
            CloseHandle(cut);
        }
        return WriteResult::failure(reasonFor(error));
    }
    // A failed flush leaves the written bytes in place; only the error is reported.
    if (!FlushFileBuffers(asHandle(handle_)))
        return WriteResult::failure(reasonFor(GetLastError()));
    return WriteResult::success();
}

}  // namespace quillaro
