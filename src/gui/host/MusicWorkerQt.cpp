#include "gui/host/MusicWorker.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace quillaro {

struct MusicWorker::Impl {
    QMediaPlayer* player = nullptr;  // a child of the worker
};

MusicWorker::MusicWorker() : d_(std::make_unique<Impl>()) {}

MusicWorker::~MusicWorker() = default;

void MusicWorker::play(const QString& path) {
    // A fresh player every time: one given its old source again keeps the
    // media it loaded before, and one cleared and set again at once does not
    // always start. A new one opens the file as it is now.
    delete d_->player;
    d_->player = new QMediaPlayer(this);
    d_->player->setAudioOutput(new QAudioOutput(d_->player));
    d_->player->setLoops(QMediaPlayer::Infinite);
    d_->player->setSource(QUrl::fromLocalFile(path));
    d_->player->play();
}

void MusicWorker::stop() {
    if (d_->player && d_->player->playbackState() != QMediaPlayer::StoppedState)
        d_->player->stop();
}

}  // namespace quillaro
