#pragma once
// Draws the fireworks shown over the wheel after a win: the sparks of one
// show, laid out by its choreography (core/fireworks), painted as glowing
// dots with fading trails. Any moment t of the show can be drawn directly:
// frames do not depend on the ones before, a late timer simply skips ahead,
// and the same seed always gives the same pictures.
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <vector>

#include "core/fireworks/FireworksChoreography.h"

class QPainter;

namespace quillaro {

class FireworksShow {
public:
    // pixelRatio: device pixels a canvas unit on the screen it is drawn on;
    // the glowing dots are made at that resolution, so they are copied, not
    // scaled, and stay sharp on a 4K screen.
    FireworksShow(FireworksStyle style, uint32_t seed, QSize canvas, double pixelRatio = 1.0);

    FireworksStyle style() const { return style_; }
    QSize canvas() const { return canvas_; }
    int sparkCount() const { return static_cast<int>(sparks_.size()); }

    // Draws the frame at t seconds into the show over whatever the painter
    // holds (top-left of the canvas at the painter's origin). Not
    // thread-safe: frames share scratch buffers.
    void render(QPainter& painter, double t) const;
    // The area the frame at t draws on; empty when nothing is lit.
    QRect bounds(double t) const;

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
        std::array<std::vector<QLineF>, Spark::kColourCount * kLevels> trails;
        std::vector<Head> heads;
        std::vector<Glow> glows;
        QRectF area;
        void clear();
    };

    void collect(double t, Frame& frame) const;
    void buildSprites();

    FireworksStyle style_;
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
};

}  // namespace quillaro
