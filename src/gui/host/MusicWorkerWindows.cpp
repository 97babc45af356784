#include "gui/host/MusicWorker.h"

#include <QAtomicInt>
#include <QDir>
#include <string>

// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

namespace quillaro {

namespace {

QAtomicInt nextAlias;

MCIERROR send(const std::wstring& command) { return mciSendStringW(command.c_str(), nullptr, 0, nullptr); }

}  // namespace

// An MCI device per worker, under an alias of its own (the program has two
// players: the stage's and the sound check's).
struct MusicWorker::Impl {
    std::wstring alias = L"quillaro_music_" + std::to_wstring(nextAlias.fetchAndAddRelaxed(1));
    bool open = false;

    void close() {
        if (open)
            send(L"close " + alias);
        open = false;
    }
};

MusicWorker::MusicWorker() : d_(std::make_unique<Impl>()) {}

MusicWorker::~MusicWorker() { d_->close(); }

void MusicWorker::play(const QString& path) {
    // Opened anew every time, so a file replaced since is read as it is now.
    d_->close();
    const std::wstring file = QDir::toNativeSeparators(path).toStdWString();
    // Windows file names hold no double quote: the name cannot end the
    // quoted part early.
    if (file.find(L'"') != std::wstring::npos)
        return;
    if (send(L"open \"" + file + L"\" type mpegvideo alias " + d_->alias) != 0)
        return;
    d_->open = true;
    send(L"play " + d_->alias + L" repeat");
}

void MusicWorker::stop() {
    if (d_->open)
        send(L"stop " + d_->alias);
}

}  // namespace quillaro
