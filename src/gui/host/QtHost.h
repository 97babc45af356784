#pragma once
// The real host: Qt dialogs, the screens, the monotonic clock and
// the system's sound output (gui/host/WaveOutput.h, MusicPlayer.h).
#include <QObject>
#include <memory>

#include "core/host/Host.h"
#include "core/host/HostRandom.h"
#include "gui/host/MusicPlayer.h"
#include "gui/host/QtScreens.h"
#include "gui/host/WaveOutput.h"

namespace quillaro {

class QtHost : public QObject, public Host {
    Q_OBJECT
public:
    explicit QtHost(QObject* parent = nullptr);
    ~QtHost() override;

    int messageBox(const QString& text, int style, const QString& caption) override;
    InputAnswer inputBox(const QString& prompt, const QString& title, const QString& initial, bool masked) override;
    FileAnswer openFile(const QString& filter) override;
    FileAnswer saveFile(const QString& filter, const QString& suggested) override;
    FontAnswer chooseFont(const QFont& current, uint32_t currentColour) override;
    QRect screenGeometry() override { return screens_.stageGeometry(); }
    QList<ScreenInfo> screens() override { return screens_.screens(); }
    void useScreen(const QString& name) override { screens_.use(name); }
    void scaleStage(bool on) override { screens_.scale(on); }
    double stageShrink() override { return screens_.shrink(); }
    QRect windowArea() override { return screens_.windowArea(); }
    uint32_t uptimeMs() override;
    QDateTime localTime() override;
    void playWave(const QByteArray& wav) override;
    void playMusicLoop(const QString& path) override;
    void stopSound() override;
    SoundCheck testSound(const QByteArray& wav, const QString& musicPath, int musicMs) override;
    QString audioOutputName() override;
    void seedRandomFromTick() override;
    int randomInRange(int min, int max) override;

    // "描述|*.jpg;*.png" becomes the Qt filter "描述 (*.jpg *.png)"; a
    // description that lists patterns in brackets of its own ("描述(*.jpg)")
    // loses them, so that they are shown once.
    static QString toQtFilter(const QString& filter);

private:
    HostRandom random_;
    MusicPlayer music_;
    QtScreens screens_;
    std::unique_ptr<MusicPlayer> testMusic_;  // the sound check's own, made when first needed
    WaveOutput wave_;
};

}  // namespace quillaro
