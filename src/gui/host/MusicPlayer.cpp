#include "gui/host/MusicPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace quillaro {

namespace {

// Owns the media player; every call runs on the music thread.
class MusicWorker : public QObject {
public:
    void play(const QString& path) {
        // A fresh player every time: one given its old source again keeps
        // the media it loaded before, and one cleared and set again at once
        // does not always start. A new one opens the file as it is now.
        delete player_;
        player_ = new QMediaPlayer(this);
        player_->setAudioOutput(new QAudioOutput(player_));
        player_->setLoops(QMediaPlayer::Infinite);
        player_->setSource(QUrl::fromLocalFile(path));
        player_->play();
    }
    void stop() {
        if (player_ && player_->playbackState() != QMediaPlayer::StoppedState)
            player_->stop();
    }

private:
    QMediaPlayer* player_ = nullptr;
};

}  // namespace

MusicPlayer::MusicPlayer(QObject* parent) : QObject(parent) {
    thread_.setObjectName(QStringLiteral("music"));
    auto* worker = new MusicWorker;
    worker->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker, &QObject::deleteLater);
    worker_ = worker;
    thread_.start();
}

MusicPlayer::~MusicPlayer() {
    QMetaObject::invokeMethod(worker_, [w = static_cast<MusicWorker*>(worker_)] { w->stop(); });
    thread_.quit();
    thread_.wait();
}

void MusicPlayer::playLoop(const QString& path) {
    QMetaObject::invokeMethod(worker_, [w = static_cast<MusicWorker*>(worker_), path] { w->play(path); });
}

void MusicPlayer::stop() {
    QMetaObject::invokeMethod(worker_, [w = static_cast<MusicWorker*>(worker_)] { w->stop(); });
}

}  // namespace quillaro
