#pragma once
// The fireworks shown over the wheel after a win: three choreographies of
// our own, each about 3.5 s long. A show is laid out once, from a seed, as
// a fixed list of sparks whose motion (launch, drag, gravity) has a closed
// form, so the frame at any moment t can be drawn directly: frames do not
// depend on the ones before, a late timer simply skips ahead, and the same
// seed always gives the same pictures.
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <vector>

class QPainter;

namespace quillaro {

class FireworksShow {
public:
    // Numbered like the effect values that choose them.
    enum class Style {
        GoldenSalvo = 4,     // round peonies in gold and white rising from below
        WillowRings = 5,     // golden willows, coloured rings, a crackling finale
        HeartsAndStars = 6,  // heart and star shaped bursts dissolving into glitter
    };

    // Length of a show; nothing is lit from kLastLight on.
    static constexpr double kDuration = 3.5;
    static constexpr double kLastLight = 3.4;
    // Upper bound on the sparks of one show, so a frame's cost is bounded.
    static constexpr int kMaxSparks = 2400;

    // pixelRatio: device pixels a canvas unit on the screen it is drawn on;
    // the glowing dots are made at that resolution, so they are copied, not
    // scaled, and stay sharp on a 4K screen.
    FireworksShow(Style style, uint32_t seed, QSize canvas, double pixelRatio = 1.0);

    Style style() const { return style_; }
    QSize canvas() const { return canvas_; }
    int sparkCount() const { return static_cast<int>(sparks_.size()); }

    // Draws the frame at t seconds into the show over whatever the painter
    // holds (top-left of the canvas at the painter's origin). Not
    // thread-safe: frames share scratch buffers.
    void render(QPainter& painter, double t) const;
    // The area the frame at t draws on; empty when nothing is lit.
    QRect bounds(double t) const;

    enum Colour : uint8_t { White, Gold, Silver, Cyan, Green, Violet, Rose, Lime, Blue, Willow, kColourCount };

    struct Spark {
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
    };
    enum SparkFlag : uint8_t {
        HotStart = 1,  // white-hot for the first moments
        Twinkle = 2,   // flickers on and off
        Flash = 4,     // a soft glow at a burst's centre
        LongFade = 8,  // dims all through its life rather than at the end
    };

    // Where a spark is after flying for `age` seconds.
    static QPointF positionAt(const Spark& spark, double age);

private:
    static constexpr int kSizes = 3;
    static constexpr int kLevels = 12;  // brightness steps of the sprites and trails

    struct Head {
        QPointF at;
        const QImage* sprite;
    };
    struct Glow {
        QPointF at;
        double opacity;
    };
    // What one frame draws, collected before drawing so that lines sharing
    // a pen go out together.
    struct Frame {
        std::array<std::vector<QLineF>, kColourCount * kLevels> trails;
        std::vector<Head> heads;
        std::vector<Glow> glows;
        QRectF area;
        void clear();
    };

    void collect(double t, Frame& frame) const;
    void buildSprites();

    Style style_;
    QSize canvas_;
    double scale_ = 1;  // 1 on a 1920 x 1080 screen
    double pixelRatio_ = 1;
    double trailWidth_ = 2;
    std::vector<Spark> sparks_;
    // Glowing dots per colour, size and brightness step; one burst glow.
    std::vector<QImage> sprites_;
    QImage glow_;
    std::array<double, kSizes> spriteRadius_{};
    mutable Frame frame_;

    friend class ShowBuilder;
};

}  // namespace quillaro
