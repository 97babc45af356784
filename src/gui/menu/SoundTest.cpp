/*
 * Runs the menu's sound check through the host and turns its result into a message. The item is
 * greyed while a check or a draw runs. Any answer, including the start-up warning, waits for an
 * idle wheel by retrying on a timer. running_ is set only for the duration of the synchronous
 * testSound call.
 */
#include "gui/menu/SoundTest.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "gui/stage/AppContext.h"
#include "gui/stage/ContextMenu.h"
#include "gui/stage/DrawOnStage.h"
#include "gui/stage/MainWindow.h"

namespace quillaro {

namespace {
// How often an answer that is waiting looks again for the draw to end.
constexpr int kIdleCheckMs = 200;
}  // namespace

QString SoundTestMessage(const SoundCheck& check, bool musicPlayed) {
    // An empty device name means there is no output at all. That case is checked before whether
    // the output took the sounds.
    if (check.deviceName.isEmpty())
        return kNoAudioOutputMessage;
    if (!check.outputTook)
        return kSoundNotPlayedMessage.arg(check.deviceName);
    return kSoundPlayedMessage.arg(musicPlayed ? kSoundWithMusicPart : QString(), check.deviceName);
}

SoundTest::SoundTest(MainWindow& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("SoundTest"));
    ContextMenu& menu = window.menu();
    QAction* item = menu.action(MenuItem::SoundTest);
    connect(item, &QAction::triggered, this, &SoundTest::run);
    // Greyed while the wheel runs or a check is playing, wherever the item
    // is offered (the menu, the operator's console).
    connect(&window.context().draw, &DrawModel::phaseChanged, this, &SoundTest::showAvailable);
    connect(&menu, &QMenu::aboutToShow, this, &SoundTest::showAvailable);
    // The start-up check runs once, 500 ms after construction.
    QTimer::singleShot(kStartCheckDelayMs, this, &SoundTest::tellIfSilent);
}

void SoundTest::tellIfSilent() {
    AppContext& ctx = window_.context();
    const bool musicOn = window_.menu().action(MenuItem::MusicOn)->isChecked();
    // It warns only when all three hold: the music is on, the music file exists, and the host
    // names no audio output.
    if (!musicOn || !QFileInfo(ctx.files.musicFile()).isFile() || !ctx.host.audioOutputName().isEmpty())
        return;
    answerWhenIdle(kNoAudioAtStartMessage);
}

void SoundTest::showAvailable() {
    window_.menu().action(MenuItem::SoundTest)->setEnabled(!running_ && !window_.context().draw.underWay());
}

void SoundTest::run() {
    if (running_ || window_.context().draw.underWay())
        return;
    AppContext& ctx = window_.context();
    QByteArray wav;
    QFile sound(QStringLiteral(":/assets/win.wav"));
    // If the resource cannot be opened, wav stays empty and is passed to the host as it is.
    if (sound.open(QIODevice::ReadOnly))
        wav = sound.readAll();
    const bool musicOn = window_.menu().action(MenuItem::MusicOn)->isChecked();
    // The path stays empty when the music is off or the file is missing. The answer then leaves
    // out the music part.
    const QString music = musicOn && QFileInfo(ctx.files.musicFile()).isFile() ? ctx.files.musicFile() : QString();
    // running_ brackets the call so that showAvailable greys the item for as long as the check
    // plays.
    running_ = true;
    showAvailable();
    const SoundCheck check = ctx.host.testSound(wav, music, kSoundTestMusicMs);
    running_ = false;
    showAvailable();
    answerWhenIdle(SoundTestMessage(check, !music.isEmpty()));
}

void SoundTest::answerWhenIdle(const QString& message) {
    // The check let events in while it played: a draw may have started.
    if (window_.context().draw.underWay()) {
        // The message is copied into the retry. Using this as the context stops the retries if the
        // SoundTest is destroyed.
        QTimer::singleShot(kIdleCheckMs, this, [this, message] { answerWhenIdle(message); });
        return;
    }
    window_.context().host.messageBox(message, kOkOnly | kInformation, kSoundTestCaption);
}

}  // namespace quillaro
