#pragma once
// The draw on screen: a start press sets the highlight running round the
// eight prizes, a stop press (by hand, by key or automatic) lets the very
// next step land on the prize drawn from the box, or, with the slowing
// landing, draws it at once and slows the highlight down onto it. The
// landing names the prize in the winner banner. The draw model
// (AppContext::draw) holds the phase; the stage's start and stop controls
// follow it, and each press takes the live display settings.
#include <QFile>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/draw/DrawModel.h"
#include "core/store/DisplaySettings.h"
#include "core/picture/Picture.h"
#include "core/shared/SharedStock.h"
#include "gui/stage/DrawOnStage.h"

namespace quillaro {

class DrawEngine;
class HaloFrame;
class MainWindow;
class WinnerBanner;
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
    void operatorPress(bool byKey) override;

    // What a stop press with effects on shows, and what every press closes
    // (the fireworks overlay unless a test puts something else in).
    void setFireworks(std::function<void()> show, std::function<void()> close);

    // The hidden start/stop button's click (and a key press): toggles
    // without looking at the button's caption.
    void StartStopToggle();
    void ResetHighlight();
    // One tick of the step timer.
    void StepTick();

    // The start label: toggles only before a draw (idle or landed).
    void startLabelPressed();
    // The stop label and the automatic stop: toggles only from a start press
    // until the landing, then always switches the automatic stop off.
    void stopLabelPressed();
    // Space, Enter, Page Up or Page Down while the main window is active and
    // the display settings panel is closed: a keyboard press of the button,
    // which does nothing while the button is disabled.
    void keyboardPress();

    DrawEngine& engine() { return *engine_; }
    WinnerBanner* banner() const { return banner_; }
    HaloFrame* halo() const { return halo_; }
    // While the highlight slows down onto a prize already drawn; presses
    // change nothing then.
    bool isSlowing() const { return model_.phase() == DrawPhase::Slowing; }
    // The prize the slowing ends on, and the waits before its steps.
    int slowingWinner() const { return slowWinner_; }
    const std::vector<int>& slowingPlan() const { return slowPlan_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The stop press's landing, once the prize is known.
    void stopRolling();
    // The event draws from a shared campaign (a rehearsal never does).
    bool sharedDraw() const;
    // A press finds the shared campaign empty (a stop press never does: the
    // server says).
    bool sharedBoxEmpty(bool starting);
    // The stop press of a shared draw: the server is asked, the wheel rolls on.
    void askServerForLanding();
    void serverAnswered(const SharedResult<SharedLanding>& result);
    // The prize the landing goes to: the server's, else drawn from the box.
    int drawWinner();
    void land();
    void startSlowing();
    // The start and stop controls as the phase has them: the button reads
    // "停止" from a start press until the landing and takes no press while
    // the prize is on its way.
    void showPhase(DrawPhase phase);

    MainWindow& window_;
    AppContext& context_;
    MainControls& controls_;
    DrawModel& model_;
    std::unique_ptr<DrawEngine> engine_;
    std::function<void()> showFireworks_;
    std::function<void()> closeFireworks_;
    QByteArray winSound_;
    WinnerBanner* banner_ = nullptr;
    HaloFrame* halo_ = nullptr;
    // The highlight's look, taken from the display settings at each start.
    HighlightStyle style_ = HighlightStyle::Classic;
    // While the display settings panel has the keyboard.
    bool keysPaused_ = false;
    // A stop press waits for the server's answer; the prize it gave.
    bool claiming_ = false;
    int serverWinner_ = 0;
    std::optional<qint64> serverLeft_;
    int slowWinner_ = 0;
    std::vector<int> slowPlan_;
    size_t slowStepsDone_ = 0;
    // QUILLARO_STEP_LOG names a file that gets the time of every step, for
    // measuring the real rhythm of the wheel (tools/measure_rolling.sh).
    std::unique_ptr<QFile> stepLog_;
};

}  // namespace quillaro
