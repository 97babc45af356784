/*
 * Builds every frame of a fireworks show from its choreographed sparks at a given time t. The
 * constructor and setKeepClear lay the sparks out, and buildSprites prepares, once, the dot images
 * and premultiplied trail colours that every frame indexes into. draw(t) fills the shared layer
 * with trail lines and lists the burst glows and spark heads. It does nothing when t equals the
 * time it last drew, so bounds, area and render, which each call it first, all describe one and
 * the same frame. render then stacks glows, then the layer's trails, then the dots.
 */
#include "gui/draw/FireworksShow.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <limits>

namespace quillaro {

namespace {

// Colours chosen to stand out on a red stage; the index is Spark::Colour.
const QColor kPalette[Spark::kColourCount] = {
    QColor(255, 250, 235),  // White
    QColor(255, 205, 70),   // Gold
    QColor(205, 222, 255),  // Silver
    QColor(70, 228, 255),   // Cyan
    QColor(105, 255, 135),  // Green
    QColor(190, 135, 255),  // Violet
    QColor(255, 190, 232),  // Rose
    QColor(228, 255, 95),   // Lime
    QColor(95, 155, 255),   // Blue
    QColor(255, 228, 160),  // Willow
};

// Cheap stateless hash for twinkling: on or off per spark and frame slot.
uint32_t Mix(uint32_t a, uint32_t b) {
    // Only the low two bits of the result are read by draw, so a spark is dimmed in about one slot
    // of four.
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h;
}

// Stays 1 up to `from`, then falls along a smoothstep curve to 0 at f = 1. With from 0.55 and f
// 0.775, x is 0.5 and the result is 1 - 0.25 * 2 = 0.5.
double SmoothFadeOut(double f, double from) {
    if (f <= from)
        return 1.0;
    const double x = (f - from) / (1.0 - from);
    return std::max(0.0, 1.0 - x * x * (3.0 - 2.0 * x));
}

// A disc of radius r filled with a radial gradient through the given stops,
// on a transparent square just large enough for it, made at `ratio` device
// pixels a unit (and drawn in device pixels).
QImage radialDisc(double r, std::initializer_list<std::pair<double, QColor>> stops, double ratio) {
    r *= ratio;
    // Two extra pixels leave room for the antialiased edge. For r 3.2 at ratio 2: 6.4 device
    // pixels, ceil(12.8) = 13, so d is 15.
    const int d = static_cast<int>(std::ceil(2 * r)) + 2;
    QImage image(d, d, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centre(d / 2.0, d / 2.0);
    QRadialGradient g(centre, r);
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    p.setBrush(g);
    p.drawEllipse(centre, r, r);
    p.end();
    return image;
}

}  // namespace

FireworksShow::FireworksShow(FireworksStyle style, uint32_t seed, QSize canvas, double pixelRatio,
                             std::vector<QRectF> keepClear)
    : style_(style), seed_(seed), canvas_(canvas), scale_(FireworksScale(canvas)),
      pixelRatio_(std::clamp(pixelRatio, 1.0, 4.0)), keepClear_(std::move(keepClear)),
      sparks_(ChoreographFireworks(style, seed, canvas, keepClear_)), layer_(canvas, pixelRatio_),
      layerTime_(std::numeric_limits<double>::quiet_NaN()) {
    // Trails are whole canvas units wide, at least 1: a scale of 1 gives 3.
    trailWidth_ = std::max(1.0, std::round(3.0 * scale_));
    buildSprites();
}

void FireworksShow::setKeepClear(std::vector<QRectF> boxes) {
    // The same boxes keep both the layout and the cached frame.
    if (boxes == keepClear_)
        return;
    keepClear_ = std::move(boxes);
    sparks_ = ChoreographFireworks(style_, seed_, canvas_, keepClear_);
    // The sparks changed, so the cached frame no longer matches any t.
    layerTime_ = std::numeric_limits<double>::quiet_NaN();
}

void FireworksShow::buildSprites() {
    const double radii[kSizes] = {3.2, 4.4, 6.2};
    sprites_.clear();
    // Sprites are stored at (colour * kSizes + size) * kLevels + level - 1, the index draw uses
    // for heads.
    sprites_.reserve(Spark::kColourCount * kSizes * kLevels);
    for (int c = 0; c < Spark::kColourCount; ++c) {
        const QColor colour = kPalette[c];
        // The core lies two thirds of the way to white: gold (255, 205, 70) gives (255, 238, 193).
        const QColor core((colour.red() + 2 * 255) / 3, (colour.green() + 2 * 255) / 3, (colour.blue() + 2 * 255) / 3);
        for (int size = 0; size < kSizes; ++size) {
            const double r = std::max(1.2, radii[size] * scale_);
            for (int level = 1; level <= kLevels; ++level) {
                // Level kLevels gives full strength; level 1 gives one twelfth of every stop's
                // alpha.
                const double a = static_cast<double>(level) / kLevels;
                auto with = [a](QColor col, double alpha) {
                    col.setAlphaF(static_cast<float>(std::clamp(alpha * a, 0.0, 1.0)));
                    return col;
                };
                sprites_.push_back(radialDisc(r, {{0.0, with(core, 1.0)},
                                                  {0.45, with(colour, 1.0)},
                                                  {0.75, with(colour, 0.5)},
                                                  {1.0, with(colour, 0.0)}},
                                                 pixelRatio_));
            }
        }
        for (int level = 1; level <= kLevels; ++level) {
            QColor trail = colour;
            trail.setAlphaF(static_cast<float>(level) / kLevels);
            // Stored premultiplied, as FireworksLayer::line expects, at c * kLevels + level - 1.
            trailColours_[c * kLevels + level - 1] = qPremultiply(trail.rgba());
        }
    }
    glow_ = radialDisc(std::max(6.0, 60.0 * scale_), {{0.0, QColor(255, 255, 240, 230)},
                                                       {0.15, QColor(255, 240, 200, 150)},
                                                       {0.45, QColor(255, 220, 150, 45)},
                                                       {1.0, QColor(255, 210, 140, 0)}},
                         pixelRatio_);
}

void FireworksShow::draw(double t) const {
    if (t == layerTime_)
        return;
    // Recorded before the range check, so a repeated t outside the show also returns early.
    layerTime_ = t;
    layer_.clear();
    glows_.clear();
    heads_.clear();
    // Outside the show the cleared layer and lists make an empty frame.
    if (t < 0 || t >= kFireworksLastLight)
        return;
    // The twinkle pattern changes 24 times a second.
    const uint32_t twinkleSlot = static_cast<uint32_t>(t * 24.0);
    const int count = static_cast<int>(sparks_.size());
    for (int i = 0; i < count; ++i) {
        const Spark& s = sparks_[i];
        const double age = t - s.t0;
        if (age < 0 || age >= s.life)
            continue;
        const double f = age / s.life;
        // The flight's closed form (Spark::positionAt) with its one
        // exponential shared by the head and every point of the trail.
        const double k = s.drag;
        const double decay = std::exp(-k * age);
        // Position at age - back, given decayThen = exp(-k * (age - back)). m is the drag-damped
        // distance factor, and gravity adds its settled-fall term.
        auto at = [&s, k, age](double back, double decayThen) {
            const double m = (1.0 - decayThen) / k;
            return QPointF(s.x0 + s.vx * m, s.y0 + s.vy * m + s.gravity * (age - back - m) / k);
        };
        const QPointF head = at(0, decay);
        if (s.flags & Spark::Flash) {
            // Flashes only glow: opacity (1 - f)^2 on a 0..256 scale, so f = 0.5 gives 64.
            const double o = (1 - f) * (1 - f);
            glows_.push_back({head, static_cast<int>(std::lround(o * 256))});
            continue;
        }
        const double alpha = (s.flags & Spark::LongFade) ? std::pow(1 - f, 0.6) : SmoothFadeOut(f, 0.55);
        int colour = (f < 0.5) ? s.colour : s.lateColour;
        if ((s.flags & Spark::HotStart) && age < 0.09)
            colour = Spark::White;

        if (s.trail > 0) {
            // Roughly one segment per 0.045 s of trail, between 2 and 8: a 0.2 s trail gives 4.
            const int segments = std::clamp(static_cast<int>(s.trail / 0.045), 2, 8);
            const double step = s.trail / segments;
            // Multiplying decay by exp(k * step) at each segment yields exp(-k * (age - back))
            // without a new exp call.
            const double grow = std::exp(k * step);
            double decayThen = decay;
            QPointF from = head;
            for (int j = 1; j <= segments; ++j) {
                decayThen *= grow;
                const double back = s.trail * j / segments;
                // A trail reaching back past the launch ends at the launch point, and the loop
                // stops there.
                const QPointF to = back >= age ? QPointF(s.x0, s.y0) : at(back, decayThen);
                // Segments fade along the trail: the first at 0.95 * alpha, the last at 0.95 *
                // alpha / segments.
                const double a = alpha * 0.95 * (1.0 - (j - 1.0) / segments);
                // Truncated, so segments below 1 / kLevels are not drawn at all.
                const int level = static_cast<int>(a * kLevels);
                if (level > 0)
                    layer_.line(from, to, trailWidth_, trailColours_[colour * kLevels + std::min(level, kLevels) - 1]);
                from = to;
                if (back >= age)
                    break;
            }
        }
        double headAlpha = alpha;
        // After a quarter of its life, a twinkling head drops to 15% in the slots where the hash's
        // low bits are 0.
        if ((s.flags & Spark::Twinkle) && f > 0.25 && (Mix(static_cast<uint32_t>(i), twinkleSlot) & 3) == 0)
            headAlpha *= 0.15;
        // The 0.25 bias rounds mostly upward: 0.5 gives ceil(5.75) = 6, while 0.02 gives 0 and the
        // head is skipped.
        const int level = std::min(kLevels, static_cast<int>(std::ceil(headAlpha * kLevels - 0.25)));
        if (level > 0)
            heads_.push_back({head, &sprites_[(colour * kSizes + s.size) * kLevels + level - 1]});
    }
    // The dots and glows go straight onto the stage; where they go counts.
    auto cover = [this](QPointF at, const QImage& image) {
        // Image size in canvas units plus a unit of margin on each side, centred on the point, so
        // area and bounds cover what is copied outside the layer.
        const QSizeF size(image.width() / pixelRatio_ + 2, image.height() / pixelRatio_ + 2);
        layer_.include(QRectF(at - QPointF(size.width() / 2, size.height() / 2), size));
    };
    for (const Glow& g : glows_)
        cover(g.at, glow_);
    for (const Head& h : heads_)
        cover(h.at, *h.sprite);
}

QRect FireworksShow::bounds(double t) const {
    draw(t);
    return layer_.bounds();
}

QRegion FireworksShow::area(double t) const {
    draw(t);
    return layer_.area();
}

void FireworksShow::render(QPainter& painter, double t) const {
    draw(t);
    if (layer_.isEmpty() && heads_.empty() && glows_.empty())
        return;
    painter.save();
    // Images are placed on whole device pixels, so they are copied rather than smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Glows below the trails, the dots on top.
    const double ratio = pixelRatio_;
    // The painter now works in device pixels, the sprites' own resolution.
    painter.scale(1 / ratio, 1 / ratio);
    // In device pixels, on whole pixels: on a painter at the show's pixel
    // ratio the dots are copied, never resampled.
    auto corner = [ratio](QPointF centre, const QImage& image) {
        // Rounds the top-left corner to a whole device pixel.
        return QPoint(static_cast<int>(std::round(centre.x() * ratio - image.width() / 2.0)),
                      static_cast<int>(std::round(centre.y() * ratio - image.height() / 2.0)));
    };
    for (const Glow& g : glows_) {
        painter.setOpacity(g.opacity / 256.0);
        painter.drawImage(corner(g.at, glow_), glow_);
    }
    painter.setOpacity(1.0);
    // Back to canvas units, which FireworksLayer::paint expects.
    painter.scale(ratio, ratio);
    layer_.paint(painter);
    // Device pixels again for the dots, drawn last and on top.
    painter.scale(1 / ratio, 1 / ratio);
    for (const Head& h : heads_)
        painter.drawImage(corner(h.at, *h.sprite), *h.sprite);
    painter.restore();
}

}  // namespace quillaro
