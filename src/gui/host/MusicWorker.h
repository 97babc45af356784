#pragma once
// What plays the music on MusicPlayer's thread; every call runs there. One
// file per system: MusicWorkerQt.cpp (Qt Multimedia, Linux) and
// MusicWorkerWindows.cpp (MCI).
#include <QObject>
#include <QString>
#include <memory>

namespace quillaro {

class MusicWorker : public QObject {
public:
    MusicWorker();
    ~MusicWorker() override;
    // Plays the file from its start, looping, as it is on disk now.
    void play(const QString& path);
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace quillaro
