#pragma once
// The menu's sound check ("声音测试"): plays the win sound and, when the
// music is switched on, three seconds of it, then says whether an audio
// output device took them. Never during a draw: the item is greyed while
// one runs, and an answer that comes while a draw has started meanwhile
// waits until the wheel has landed.
#include <QObject>
#include <QString>

#include "core/host/Host.h"
#include "core/text/Messages.h"

namespace quillaro {

class MainWindow;

inline constexpr int kSoundTestMusicMs = 3000;

// The answer for what the check found; musicPlayed: the music was part of it.
QString SoundTestMessage(const SoundCheck& check, bool musicPlayed);

class SoundTest : public QObject {
    Q_OBJECT
public:
    explicit SoundTest(MainWindow& window);

    // The menu item's action.
    void run();

    // Start-up, once the stage (and the console) are up: with the music on
    // and a music file to play, a machine without an audio output is told.
    void tellIfSilent();

    // How long after the start tellIfSilent looks.
    static constexpr int kStartCheckDelayMs = 500;

private:
    void showAvailable();
    void answerWhenIdle(const QString& message);

    MainWindow& window_;
    bool running_ = false;
};

}  // namespace quillaro
