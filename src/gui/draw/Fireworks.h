#pragma once
// The fireworks after a win: an overlay drawn over the main window for
// 3.5 s, through which the wheel stays visible and every press goes on to
// the controls below it.
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "gui/draw/FireworksShow.h"

namespace quillaro {

class Host;

// The controls the fireworks keep clear of while they show the win (the
// winner banner, the result picture, the winning slot): asked for anew at
// every frame, so that a box that moves, grows or appears is followed.
// Controls inside the stage at any depth; hidden ones are left out.
using KeepClear = std::function<std::vector<QWidget*>()>;

// The fireworks overlay (objectName "EffectWindow"): a transparent child of
// the stage that covers it and stays above its other children. A child
// rather than a translucent window of its own: that needs a compositing
// window manager, and a child shares the stage's stacking, so it can never
// end up behind a full-screen main window. It draws one fireworks show,
// timed by the clock rather than by timer ticks, so a late tick only skips
// ahead; it never takes mouse presses, the keyboard focus or a context menu.
class FireworksOverlay : public QWidget {
    Q_OBJECT
public:
    // Shows itself at once over `stage`, playing animation 4, 5 or 6.
    FireworksOverlay(QWidget* stage, int animation, uint32_t seed);
    ~FireworksOverlay() override;

    int animation() const { return animation_; }
    const FireworksShow& fireworks() const { return *show_; }
    // The moment of the show, in seconds, that the overlay draws now.
    double frameTime() const { return frameTime_; }
    // False once the show has run its course.
    bool isPlaying() const { return frameTimer_.isActive(); }
    // No shell bursts in these controls' boxes and no spark is drawn over
    // them (see KeepClear); the show is laid out again when they change.
    void setKeepClear(KeepClear keepClear);
    // The boxes kept clear now, and what the fireworks may draw on, in the
    // overlay's coordinates.
    std::vector<QRect> keptClear() const;
    QRegion drawable() const;
    // Stops the clock and shows moment t of the show from now on, for
    // pictures and tests of single frames.
    void holdAt(double t);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nextFrame();
    // Asks for the boxes to keep clear and lays the show out again if they
    // changed.
    void followKeepClear();
    std::vector<QRectF> keepClearBoxes() const;

    int animation_;
    uint32_t seed_;
    std::unique_ptr<FireworksShow> show_;
    QElapsedTimer clock_;
    QTimer frameTimer_;
    double frameTime_ = 0;
    QRegion drawn_;  // where the frame on screen has drawn
    KeepClear keepClear_;
    std::vector<QRect> boxes_;
    // QUILLARO_FIREWORKS_LOG names a file that gets the animation and the
    // moment of every frame painted (tools/measure_rolling.sh).
    std::unique_ptr<QFile> frameLog_;
};

// Plays the fireworks of a win: one overlay at a time, closed after 3.5 s
// or at once on the next start or stop press.
class FireworksPlayer : public QObject {
    Q_OBJECT
public:
    static constexpr int kShowingMs = 3500;

    explicit FireworksPlayer(QWidget* stage, Host& host, QObject* parent = nullptr);
    ~FireworksPlayer() override;

    // Draws one of the three animations with the host's random numbers and
    // opens an overlay playing it; returns at once. The overlay closes by
    // itself after the showing time unless closed before.
    void ShowFireworks();
    // Closes the open overlay at once; does nothing when none is open.
    void closeFireworks();

    bool isOpen() const { return !overlay_.isNull(); }
    // The animation (4, 5 or 6) of the latest showing; 0 before the first.
    int lastChoice() const { return lastChoice_; }
    FireworksOverlay* overlay() const { return overlay_.data(); }

    // Every overlay from now on keeps its bursts and sparks off these.
    void setKeepClear(KeepClear keepClear) { keepClear_ = std::move(keepClear); }

    // Shortens the showing time for the showings that follow.
    void setDurationForTests(int ms) { durationMs_ = ms; }

private:
    QWidget* stage_;
    Host& host_;
    QPointer<FireworksOverlay> overlay_;
    int lastChoice_ = 0;
    int durationMs_ = kShowingMs;
    KeepClear keepClear_;
    uint32_t showings_ = 0;
};

}  // namespace quillaro
