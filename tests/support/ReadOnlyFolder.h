#pragma once
// Makes a folder read-only while it lives, the way an event folder on a
// read-only mount is: for the administrator (who may write whatever the
// permissions say) a read-only bind mount of the folder on itself, for
// anyone else the folder's write permission taken away. When neither can be
// done, skipReason() says why (on Windows, always: neither is there).
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <string>
#ifndef _WIN32
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quillaro::test {

class ReadOnlyFolder {
public:
#ifdef _WIN32
    explicit ReadOnlyFolder(const QString&)
        : skipReason_("Windows makes no folder read-only by mount or permission bits (its folders' read-only "
                      "attribute does not stop writing in them)") {}
#else
    explicit ReadOnlyFolder(const QString& folder) : path_(QFile::encodeName(folder)) {
        if (::geteuid() != 0) {
            if (::chmod(path_.constData(), 0555) != 0) {
                skipReason_ = std::string("cannot take the folder's write permission away: ") + std::strerror(errno);
                return;
            }
            chmodded_ = true;
            return;
        }
        if (::mount(path_.constData(), path_.constData(), nullptr, MS_BIND, nullptr) != 0) {
            skipReason_ = std::string("cannot bind-mount a folder here: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
        if (::mount(nullptr, path_.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            skipReason_ = std::string("cannot make the bind mount read-only: ") + std::strerror(errno);
    }
    ~ReadOnlyFolder() {
        if (mounted_)
            ::umount2(path_.constData(), MNT_DETACH);
        if (chmodded_)
            ::chmod(path_.constData(), 0700);
    }
#endif
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ok() const { return skipReason_.empty(); }
    const std::string& skipReason() const { return skipReason_; }

private:
    QByteArray path_;
    bool mounted_ = false;
    bool chmodded_ = false;
    std::string skipReason_;
};

}  // namespace quillaro::test
