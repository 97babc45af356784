#pragma once
// Background music on a thread of its own. The media pipeline can take a
// second to start or stop a broken file (empty, garbage, gigabytes of
// zeros); the wheel must never wait for it, so every request is handed over
// and this returns at once.
#include <QObject>
#include <QString>
#include <QThread>

namespace quillaro {

class MusicPlayer : public QObject {
    Q_OBJECT
public:
    explicit MusicPlayer(QObject* parent = nullptr);
    ~MusicPlayer() override;

    // Plays the file at path from its start, looping, as it is on disk now
    // (a file replaced since the last time is read anew).
    void playLoop(const QString& path);
    void stop();

private:
    QThread thread_;
    QObject* worker_ = nullptr;  // lives on thread_
};

}  // namespace quillaro
