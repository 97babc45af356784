// The menu's sound check through the scripted host: what it plays, what it
// answers, and that it never speaks during a draw.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "gui/draw/RollingDraw.h"
#include "gui/menu/SoundTest.h"
#include "support/ProgramStage.h"

using namespace quillaro;
using test::ProgramStage;

namespace {
// Every case starts from this [zbt] section, which has lx=真 and slots 一 and 二 at 1; each line ends
// in CRLF, so an appended key such as 背景音乐=假 lands on a line of its own.
const QString kConfig = QStringLiteral("[zbt]\r\nlx=真\r\n一=1\r\n二=1\r\n");

const QString kCheck = QStringLiteral(
    "请检查：系统音量是否打开、是否静音；扬声器、耳机或HDMI音频输出是否已连接，并在系统的声音设置中选为输出设备。");
// Reply to a check that found no output device: one line, CRLF, then the shared checklist kCheck,
// which the start-up warning also ends with.
const QString kNoDevice = QStringLiteral("未检测到音频输出设备。\r\n") + kCheck;

// If the resource cannot be opened this returns empty bytes, which is why the first test also
// checks that the played sound is not empty.
QByteArray winSound() {
    QFile f(QStringLiteral(":/assets/win.wav"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(SoundCheck, PlaysTheWinSoundAndThreeSecondsOfMusicWhenOnThenSaysWhatTookThem) {
    struct Case {
        const char* name;
        bool musicOn;
        bool musicFile;
        // The host's queued reply to the one check; the default-constructed {} is the no-device
        // case.
        SoundCheck found;
        QString message;
        // Whether the music path is handed to the host: music off or a missing file give an empty
        // path, while no device and a refusing device still ask for it.
        bool musicAsked;
    };
    const Case cases[] = {
        {"no device", true, true, {}, kNoDevice, true},
        {"device, music on", true, true, {true, QStringLiteral("Null Output")},
         QStringLiteral("已播放中奖音效和3秒背景音乐。\r\n音频输出设备：Null Output"), true},
        {"device, music off", false, true, {true, QStringLiteral("HDA Intel")},
         QStringLiteral("已播放中奖音效。\r\n音频输出设备：HDA Intel"), false},
        {"device, music on but no file", true, false, {true, QStringLiteral("HDA Intel")},
         QStringLiteral("已播放中奖音效。\r\n音频输出设备：HDA Intel"), false},
        {"device that refused", true, true, {false, QStringLiteral("HDA Intel")},
         QStringLiteral("音频输出设备“HDA Intel”未能播放声音"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramStage p(kConfig + (c.musicOn ? QString() : QStringLiteral("背景音乐=假\r\n")));
        if (c.musicFile)
            p.dir.writeBytes(QStringLiteral("wav/bjyy.mp3"), QByteArray(1000, 'x'));
        p.host.soundChecks.push_back(c.found);
        p.choose(QStringLiteral("声音测试"));
        // One choice of the menu item must make exactly one playback request, whatever the
        // outcome.
        ASSERT_EQ(p.host.soundTests.size(), 1);
        EXPECT_EQ(p.host.soundTests[0].wav, winSound());
        EXPECT_FALSE(p.host.soundTests[0].wav.isEmpty());
        EXPECT_EQ(p.host.soundTests[0].musicPath, c.musicAsked ? p.dir.files().musicFile() : QString());
        // The three seconds are requested even when no music path is passed.
        EXPECT_EQ(p.host.soundTests[0].musicMs, 3000);
        ASSERT_EQ(p.host.messages.size(), 1);
        EXPECT_EQ(p.host.messages[0].text, c.message);
        EXPECT_EQ(p.host.messages[0].caption, QStringLiteral("声音测试"));
        // The draw's music is left alone.
        EXPECT_EQ(p.host.soundStops, 0);
        EXPECT_TRUE(p.host.musicPlayed.isEmpty());
    }
}

TEST(SoundCheck, NeverDuringADraw) {
    ProgramStage p(kConfig);
    QAction* item = p.window().menu().action(MenuItem::SoundTest);
    p.pressStart();
    // The item's enabled state is refreshed when the menu is about to show, so the signal is sent
    // by hand.
    emit p.window().menu().aboutToShow();
    EXPECT_FALSE(item->isEnabled());
    item->trigger();
    EXPECT_TRUE(p.host.soundTests.isEmpty());
    p.pressStop();
    // Stopping, not yet landed: still a draw.
    item->trigger();
    EXPECT_TRUE(p.host.soundTests.isEmpty());
    // One step after the stop press lands the wheel and ends the draw.
    p.tick();
    emit p.window().menu().aboutToShow();
    EXPECT_TRUE(item->isEnabled());

    // A draw started while the check played: the answer waits for its landing.
    p.host.duringSoundTest = [&p] { p.pressStart(); };
    p.choose(QStringLiteral("声音测试"));
    ASSERT_EQ(p.host.soundTests.size(), 1);
    EXPECT_TRUE(p.host.messages.isEmpty());
    // The wait shows the answer is held back until the draw ends, not just put off for one pass of
    // the event loop.
    QTest::qWait(500);
    EXPECT_TRUE(p.host.messages.isEmpty());
    p.pressStop();
    p.tick();
    // With no reply queued, the check reports no device, so the held answer is kNoDevice.
    EXPECT_TRUE(QTest::qWaitFor([&p] { return !p.host.messages.isEmpty(); }, 2000));
    EXPECT_EQ(p.host.messages[0].text, kNoDevice);
}

// At start-up, with the music on and a music file to play, a machine without
// an audio output is told once, with what to check.
TEST(SoundCheck, AtStartAMachineWithoutSoundIsToldOnceWhenTheMusicWouldPlay) {
    struct Case {
        const char* name;
        bool musicOn;
        bool musicFile;
        QString device;
        bool told;
    };
    const Case cases[] = {
        {"music on, no device", true, true, QString(), true},
        {"music on, a device", true, true, QStringLiteral("HDA Intel"), false},
        {"music off, no device", false, true, QString(), false},
        {"no music file, no device", true, false, QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stage is not started yet, so the config and music file can be written before
        // start-up reads them.
        ProgramStage p({.started = false});
        p.dir.writeText(QStringLiteral("config.a"), kConfig + (c.musicOn ? QString() : QStringLiteral("背景音乐=假\r\n")));
        if (c.musicFile)
            p.dir.writeBytes(QStringLiteral("wav/bjyy.mp3"), QByteArray(1000, 'x'));
        // An empty device name stands for a machine without audio output.
        p.host.audioOutput = c.device;
        p.start();
        EXPECT_TRUE(p.host.messages.isEmpty()) << "not before the stage is up";
        // Waiting twice the start-check delay gives the delayed check time to run.
        QTest::qWait(SoundTest::kStartCheckDelayMs * 2);
        // Only music on, a music file and no device together produce the one warning.
        ASSERT_EQ(p.host.messages.size(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_EQ(p.host.messages[0].text, QStringLiteral("未检测到音频输出设备，背景音乐和中奖音效将无法播放。\r\n") + kCheck);
            EXPECT_EQ(p.host.messages[0].caption, QStringLiteral("声音测试"));
        }
    }
}
