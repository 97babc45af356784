// FolderLock on Windows, where a folder cannot be locked itself: the lock is
// kFolderLockFileName in the folder, opened without sharing, so a second
// open of it (by this process or another) fails with a sharing violation.
// FILE_FLAG_DELETE_ON_CLOSE: the system closes the handle and removes the
// file when the holding process ends, however it ends, so no lock is stale.
// Unlike the POSIX lock this one needs a file: a folder in which no file can
// be made (read-only, a full disk) cannot be locked and the run goes on.
#include "core/store/FolderLock.h"

#include <QDir>

#include <windows.h>

#include "core/store/ProgramFiles.h"

namespace quillaro {

FolderLock::FolderLock(const QString& folder) : folder_(folder) {}

FolderLock::~FolderLock() {
    if (handle_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));  // removes the file and lets go
}

FolderLock::Outcome FolderLock::lock() {
    if (handle_ != -1)
        return Outcome::Locked;
    const QString folder = QDir::toNativeSeparators(folder_);
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(folder.utf16()));
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Outcome::Unopenable;
    const QString path = folder + u'\\' + kFolderLockFileName;
    // A file being deleted by a copy that has just ended refuses every open
    // with ERROR_ACCESS_DENIED until its last handle is gone: a few tries.
    for (int attempt = 0;; ++attempt) {
        const HANDLE file =
            CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<qintptr>(file);
            return Outcome::Locked;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
            return Outcome::HeldByAnother;
        if (error != ERROR_ACCESS_DENIED || attempt == 10)
            return Outcome::NotLockable;
        Sleep(20);
    }
}

}  // namespace quillaro
