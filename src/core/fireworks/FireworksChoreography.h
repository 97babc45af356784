#pragma once
// The choreography of the fireworks shown over the wheel after a win: three
// shows of our own, each about 3.5 s long. A show is laid out once, from a
// seed, as a fixed list of sparks: which rockets go up when and where, how
// each bursts and in which colours. Every spark's motion (launch, drag,
// gravity) has a closed form, so where it is at any moment is known without
// the moments before; the same seed always gives the same list. Drawing the
// sparks is gui/draw/FireworksShow's.
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <cstdint>
#include <vector>

namespace quillaro {

// Numbered like the effect values that choose them.
enum class FireworksStyle {
    GoldenSalvo = 4,     // round peonies in gold and white rising from below
    WillowRings = 5,     // golden willows, coloured rings, a crackling finale
    HeartsAndStars = 6,  // heart and star shaped bursts dissolving into glitter
};

// Length of a show; nothing is lit from kFireworksLastLight on.
inline constexpr double kFireworksDuration = 3.5;
inline constexpr double kFireworksLastLight = 3.4;
// Upper bound on the sparks of one show, so a frame's cost is bounded.
inline constexpr int kMaxFireworksSparks = 2400;

struct Spark {
    // The colours a spark is drawn in (their values are the renderer's).
    enum Colour : uint8_t { White, Gold, Silver, Cyan, Green, Violet, Rose, Lime, Blue, Willow, kColourCount };
    enum Flag : uint8_t {
        HotStart = 1,  // white-hot for the first moments
        Twinkle = 2,   // flickers on and off
        Flash = 4,     // a soft glow at a burst's centre
        LongFade = 8,  // dims all through its life rather than at the end
    };

    float t0 = 0;       // birth, seconds into the show
    float life = 1;     // seconds
    float x0 = 0, y0 = 0;  // birth position, pixels
    float vx = 0, vy = 0;  // birth velocity, pixels per second
    float drag = 1;     // velocity decay rate, 1/s (> 0)
    float gravity = 0;  // pixels per second squared, downwards
    float trail = 0;    // length of the trail in seconds of flight; 0 = none
    uint8_t colour = Gold;
    uint8_t lateColour = Gold;  // colour in the second half of its life
    uint8_t size = 1;           // 0 small, 1 medium, 2 large
    uint8_t flags = 0;

    // Where the spark is after flying for `age` seconds.
    QPointF positionAt(double age) const;
};

// How large a show is drawn on a canvas: 1 on 1920 x 1080, the smaller of
// the two ratios on any other, never below 0.25.
double FireworksScale(QSize canvas);

// The sparks of one show on a canvas of that size (pixels, top-left at 0, 0),
// at most kMaxFireworksSparks of them, none lit from kFireworksLastLight on.
// No shell bursts inside the keep-clear boxes (what shows the win): a burst
// that would is moved to the nearest free place in the upper stage, away
// from the boxes when there is room, and left out when the boxes cover the
// whole upper stage. Bursts clear of the boxes stay exactly where they are
// without them (unless a shell is left out).
std::vector<Spark> ChoreographFireworks(FireworksStyle style, uint32_t seed, QSize canvas,
                                        const std::vector<QRectF>& keepClear = {});

}  // namespace quillaro
