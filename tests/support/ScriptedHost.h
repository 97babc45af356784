#pragma once
// A Host for tests: dialogs are answered from queues filled by the test and
// every question is recorded. An empty queue answers OK for message boxes
// (是 where 是, 否 and 取消 are asked) and Cancel for every other dialog.
#include <QList>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "core/host/Host.h"
#include "core/host/HostRandom.h"

namespace quillaro {

class ScriptedHost : public Host {
public:
    struct Message {
        QString text;
        int style = 0;
        QString caption;
    };
    struct Input {
        QString prompt;
        QString title;
        QString initial;
        bool masked = false;
    };
    // What a font dialog started from.
    struct FontOffer {
        QFont font;
        uint32_t colour = 0;
    };

    // Answers, consumed front first.
    std::deque<int> messageAnswers;
    std::deque<InputAnswer> inputAnswers;
    std::deque<FileAnswer> fileAnswers;
    std::deque<FileAnswer> saveAnswers;
    std::deque<FontAnswer> fontAnswers;
    // Forced host random values; when empty the real HostRandom rule runs.
    std::deque<int> randomValues;

    // What was asked and played.
    QList<Message> messages;
    QList<Input> inputs;
    QStringList fileFilters;
    QStringList saveFilters;
    QStringList saveSuggestions;
    QList<FontOffer> fontOffers;
    int wavesPlayed = 0;
    QByteArray lastWave;
    QStringList musicPlayed;
    int soundStops = 0;
    // Sound checks asked for, and their scripted answers (none left: no device).
    struct SoundTestCall {
        QByteArray wav;
        QString musicPath;
        int musicMs = 0;
    };
    QList<SoundTestCall> soundTests;
    std::deque<SoundCheck> soundChecks;
    // Runs inside every sound check, as the real one's wait lets events in.
    std::function<void()> duringSoundTest;
    int randomSeedings = 0;

    // The stage's screen in stage units. With screenList set, the screens
    // are those, each with its geometry, and the stage is on the one last
    // used (the first when none of that name is listed).
    QSize screen{1920, 1080};
    struct Screen {
        QString name;
        QRect geometry;  // in stage units
        QSize pixels;
    };
    QList<Screen> screenList;
    QString usedScreen;
    QStringList screensUsed;
    QList<bool> stageScalings;
    // Set by tests on real screens: the screen questions go there instead.
    struct RealScreens {
        std::function<QRect()> geometry;
        std::function<QList<ScreenInfo>()> list;
        std::function<void(const QString&)> use;
        std::function<void(bool)> scale;
        std::function<double()> shrink;
        std::function<QRect()> area;
    };
    std::optional<RealScreens> realScreens;
    uint32_t uptime = 0;
    // The local time; each reading moves it on by one millisecond, so that
    // events in a row have times in a row.
    QDateTime clock{QDate(2026, 5, 1), QTime(9, 30, 0)};

    int messageBox(const QString& text, int style, const QString& caption) override;
    InputAnswer inputBox(const QString& prompt, const QString& title, const QString& initial, bool masked) override;
    FileAnswer openFile(const QString& filter) override;
    FileAnswer saveFile(const QString& filter, const QString& suggested) override;
    FontAnswer chooseFont(const QFont& current, uint32_t colour) override;
    QRect screenGeometry() override;
    QList<ScreenInfo> screens() override;
    void useScreen(const QString& name) override {
        usedScreen = name;
        screensUsed.append(name);
        if (realScreens)
            realScreens->use(name);
    }
    void scaleStage(bool on) override {
        stageScalings.append(on);
        if (realScreens)
            realScreens->scale(on);
    }
    // A listed screen with fewer pixels than its stage units shrinks the
    // stage while scaling is on.
    double stageShrink() override;
    QRect windowArea() override;
    uint32_t uptimeMs() override { return uptime; }
    QDateTime localTime() override {
        const QDateTime now = clock;
        clock = clock.addMSecs(1);
        return now;
    }
    void playWave(const QByteArray& wav) override;
    void playMusicLoop(const QString& path) override;
    void stopSound() override { ++soundStops; }
    SoundCheck testSound(const QByteArray& wav, const QString& musicPath, int musicMs) override;
    QString audioOutputName() override { return audioOutput; }
    // The machine's default audio output; empty: none.
    QString audioOutput = QStringLiteral("Scripted Output");
    void seedRandomFromTick() override;
    int randomInRange(int min, int max) override;

private:
    HostRandom random_;
};

}  // namespace quillaro
