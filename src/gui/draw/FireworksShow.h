#pragma once
// Draws the fireworks shown over the wheel after a win: the sparks of one
// show, laid out by its choreography (core/fireworks), painted as glowing
// dots with fading trails. Any moment t of the show can be drawn directly:
// frames do not depend on the ones before, a late timer simply skips ahead,
// and the same seed always gives the same pictures.
//
// The trails, a few wide lines for every spark, are drawn into a layer of
// their own at the screen's pixels (FireworksLayer) that goes onto the stage
// only where it holds something; the glowing dots are copied straight on.
// The stage behind the fireworks needs repainting only in area().
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <array>
#include <cstdint>
#include <vector>

#include "core/fireworks/FireworksChoreography.h"
#include "gui/draw/FireworksLayer.h"

class QPainter;

namespace quillaro {

class FireworksShow {
public:
    // pixelRatio: device pixels a canvas unit on the screen it is drawn on;
    // the glowing dots and the trails are made at that resolution, so they
    // are copied, not scaled, and stay sharp on a 4K screen. keepClear:
    // boxes (canvas units) no shell bursts in (see ChoreographFireworks).
    FireworksShow(FireworksStyle style, uint32_t seed, QSize canvas, double pixelRatio = 1.0,
                  std::vector<QRectF> keepClear = {});

    FireworksStyle style() const { return style_; }
    QSize canvas() const { return canvas_; }
    int sparkCount() const { return static_cast<int>(sparks_.size()); }
    const std::vector<Spark>& sparks() const { return sparks_; }

    // Lays the show out again with its bursts off these boxes; the bursts
    // clear of them stay where they were. Nothing changes for the same boxes.
    void setKeepClear(std::vector<QRectF> boxes);
    const std::vector<QRectF>& keepClear() const { return keepClear_; }

    // Draws the frame at t seconds into the show over whatever the painter
    // holds (top-left of the canvas at the painter's origin). Not
    // thread-safe: frames share one layer.
    void render(QPainter& painter, double t) const;
    // The area the frame at t draws on; empty when nothing is lit.
    QRect bounds(double t) const;
    // The same as cells of FireworksLayer::kCell units: all that has to be
    // repainted under the frame.
    QRegion area(double t) const;

private:
    static constexpr int kSizes = 3;
    static constexpr int kLevels = 12;  // brightness steps of the sprites and trails

    struct Head {
        QPointF at;
        const QImage* sprite;
    };
    struct Glow {
        QPointF at;
        int opacity;  // 0 .. 256
    };

    // Draws the frame at t into the layer, unless it holds that frame.
    void draw(double t) const;
    void buildSprites();

    FireworksStyle style_;
    uint32_t seed_;
    QSize canvas_;
    double scale_ = 1;  // 1 on a 1920 x 1080 screen
    double pixelRatio_ = 1;
    double trailWidth_ = 2;
    std::vector<QRectF> keepClear_;
    std::vector<Spark> sparks_;
    // Glowing dots per colour, size and brightness step; one burst glow.
    std::vector<QImage> sprites_;
    QImage glow_;
    // Trail colours per colour and brightness step, premultiplied.
    std::array<QRgb, Spark::kColourCount * kLevels> trailColours_{};

    // The frame last drawn, and what it was drawn from.
    mutable FireworksLayer layer_;
    mutable double layerTime_;
    mutable std::vector<Glow> glows_;
    mutable std::vector<Head> heads_;
};

}  // namespace quillaro
