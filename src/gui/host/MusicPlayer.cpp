/*
 * Hands every music request to a MusicWorker living on a thread of its own through a queued call,
 * so each method returns at once; the worker is deleted once that thread finishes.
 */
#include "gui/host/MusicPlayer.h"

#include "gui/host/MusicWorker.h"

namespace quillaro {

MusicPlayer::MusicPlayer(QObject* parent) : QObject(parent) {
    thread_.setObjectName(QStringLiteral("music"));
    auto* worker = new MusicWorker;
    worker->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker, &QObject::deleteLater);
    worker_ = worker;
    thread_.start();
}

MusicPlayer::~MusicPlayer() {
    // Stop is queued ahead of quit, so it runs before the thread's loop ends; wait then blocks
    // until it has.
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
