#pragma once
// The draw on screen: a start press sets the highlight running round the
// eight prizes, a stop press (by hand, by key or automatic) lets the very
// next step land on the prize drawn from the box.
#include <QFile>
#include <QObject>
#include <functional>
#include <memory>

#include "core/picture/Picture.h"
#include "gui/stage/DrawOnStage.h"

namespace quillaro {

class DrawEngine;
class MainWindow;
struct AppContext;
struct MainControls;

class RollingDraw : public QObject, public DrawOnStage {
    Q_OBJECT
public:
    // Puts itself on the window's stage as its draw.
    explicit RollingDraw(MainWindow& window);
    ~RollingDraw() override;

    Picture slotPicture(int slot) const override;
    void forgetSavedPicture() override;
    void pauseKeys(bool paused) override;

    // What a stop press with effects on shows, and what every press closes
    // (the fireworks overlay unless a test puts something else in).
    void setFireworks(std::function<void()> show, std::function<void()> close);

    // The hidden start/stop button's click (and a key press): toggles
    // without looking at the button's caption.
    void StartStopToggle();
    void ResetHighlight();
    // One tick of the step timer.
    void StepTick();

    // The start label: toggles only when the button reads "开始".
    void startLabelPressed();
    // The stop label and the automatic stop: toggles only when the button
    // reads "停止", then always switches the automatic stop off.
    void stopLabelPressed();
    // Space, Enter, Page Up or Page Down while the main window is active and
    // the display settings panel is closed: a keyboard press of the button,
    // which does nothing while the button is disabled.
    void keyboardPress();

    DrawEngine& engine() { return *engine_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void land();

    MainWindow& window_;
    AppContext& context_;
    MainControls& controls_;
    std::unique_ptr<DrawEngine> engine_;
    std::function<void()> showFireworks_;
    std::function<void()> closeFireworks_;
    QByteArray winSound_;
    // QUILLARO_STEP_LOG names a file that gets the time of every step, for
    // measuring the real rhythm of the wheel (tools/measure_rolling.sh).
    std::unique_ptr<QFile> stepLog_;
};

}  // namespace quillaro
