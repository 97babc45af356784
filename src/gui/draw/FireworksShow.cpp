#include "gui/draw/FireworksShow.h"

#include <QPainter>
#include <QPen>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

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
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h;
}

double SmoothFadeOut(double f, double from) {
    if (f <= from)
        return 1.0;
    const double x = (f - from) / (1.0 - from);
    return std::max(0.0, 1.0 - x * x * (3.0 - 2.0 * x));
}

// A disc of radius r filled with a radial gradient through the given stops,
// on a transparent square just large enough for it, made at `ratio` device
// pixels a unit.
QImage radialDisc(double r, std::initializer_list<std::pair<double, QColor>> stops, double ratio) {
    r *= ratio;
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
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace

FireworksShow::FireworksShow(FireworksStyle style, uint32_t seed, QSize canvas, double pixelRatio)
    : style_(style), canvas_(canvas), scale_(FireworksScale(canvas)), pixelRatio_(std::clamp(pixelRatio, 1.0, 4.0)),
      sparks_(ChoreographFireworks(style, seed, canvas)) {
    trailWidth_ = std::max(1.0, std::round(3.0 * scale_));
    buildSprites();
}

void FireworksShow::buildSprites() {
    const double radii[kSizes] = {3.2, 4.4, 6.2};
    sprites_.clear();
    sprites_.reserve(Spark::kColourCount * kSizes * kLevels);
    for (int c = 0; c < Spark::kColourCount; ++c) {
        const QColor colour = kPalette[c];
        const QColor core((colour.red() + 2 * 255) / 3, (colour.green() + 2 * 255) / 3, (colour.blue() + 2 * 255) / 3);
        for (int size = 0; size < kSizes; ++size) {
            const double r = std::max(1.2, radii[size] * scale_);
            spriteRadius_[size] = r;
            for (int level = 1; level <= kLevels; ++level) {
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
    }
    glow_ = radialDisc(std::max(6.0, 60.0 * scale_), {{0.0, QColor(255, 255, 240, 230)},
                                                       {0.15, QColor(255, 240, 200, 150)},
                                                       {0.45, QColor(255, 220, 150, 45)},
                                                       {1.0, QColor(255, 210, 140, 0)}},
                         pixelRatio_);
}

void FireworksShow::Frame::clear() {
    for (auto& lines : trails)
        lines.clear();
    heads.clear();
    glows.clear();
    area = QRectF();
}

void FireworksShow::collect(double t, Frame& frame) const {
    frame.clear();
    if (t < 0 || t >= kFireworksLastLight)
        return;
    double left = 1e30, top = 1e30, right = -1e30, bottom = -1e30;
    auto grow = [&](QPointF p, double margin) {
        left = std::min(left, p.x() - margin);
        right = std::max(right, p.x() + margin);
        top = std::min(top, p.y() - margin);
        bottom = std::max(bottom, p.y() + margin);
    };
    const uint32_t twinkleSlot = static_cast<uint32_t>(t * 24.0);
    const double lineMargin = trailWidth_ + 1;
    const int count = static_cast<int>(sparks_.size());
    for (int i = 0; i < count; ++i) {
        const Spark& s = sparks_[i];
        const double age = t - s.t0;
        if (age < 0 || age >= s.life)
            continue;
        const double f = age / s.life;
        const QPointF head = s.positionAt(age);
        if (s.flags & Spark::Flash) {
            const double o = (1 - f) * (1 - f);
            frame.glows.push_back({head, o});
            grow(head, glow_.deviceIndependentSize().width() / 2.0 + 1);
            continue;
        }
        const double alpha = (s.flags & Spark::LongFade) ? std::pow(1 - f, 0.6) : SmoothFadeOut(f, 0.55);
        int colour = (f < 0.5) ? s.colour : s.lateColour;
        if ((s.flags & Spark::HotStart) && age < 0.09)
            colour = Spark::White;

        if (s.trail > 0) {
            const int segments = std::clamp(static_cast<int>(s.trail / 0.045), 2, 8);
            QPointF from = head;
            for (int j = 1; j <= segments; ++j) {
                const double back = std::max(0.0, age - s.trail * j / segments);
                const QPointF to = s.positionAt(back);
                const double a = alpha * 0.95 * (1.0 - (j - 1.0) / segments);
                const int level = static_cast<int>(a * kLevels);
                if (level > 0) {
                    frame.trails[colour * kLevels + std::min(level, kLevels) - 1].emplace_back(from, to);
                    grow(to, lineMargin);
                }
                from = to;
                if (back <= 0)
                    break;
            }
        }
        double headAlpha = alpha;
        if ((s.flags & Spark::Twinkle) && f > 0.25 && (Mix(static_cast<uint32_t>(i), twinkleSlot) & 3) == 0)
            headAlpha *= 0.15;
        const int level = std::min(kLevels, static_cast<int>(std::ceil(headAlpha * kLevels - 0.25)));
        if (level > 0) {
            frame.heads.push_back({head, &sprites_[(colour * kSizes + s.size) * kLevels + level - 1]});
            grow(head, spriteRadius_[s.size] + 2);
        }
    }
    if (right >= left)
        frame.area = QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRect FireworksShow::bounds(double t) const {
    collect(t, frame_);
    if (frame_.area.isEmpty())
        return QRect();
    return frame_.area.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(QRect(QPoint(0, 0), canvas_));
}

void FireworksShow::render(QPainter& painter, double t) const {
    collect(t, frame_);
    if (frame_.area.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // Images are placed on whole device pixels: a copy, never a resampling.
    const double ratio = pixelRatio_;
    auto corner = [ratio](QPointF centre, const QImage& image) {
        const QSizeF size = image.deviceIndependentSize();
        return QPointF(std::round((centre.x() - size.width() / 2.0) * ratio) / ratio,
                       std::round((centre.y() - size.height() / 2.0) * ratio) / ratio);
    };
    for (const Glow& g : frame_.glows) {
        painter.setOpacity(g.opacity);
        painter.drawImage(corner(g.at, glow_), glow_);
    }
    painter.setOpacity(1.0);

    QPen pen;
    pen.setWidthF(trailWidth_);
    pen.setCapStyle(Qt::FlatCap);
    for (int c = 0; c < Spark::kColourCount; ++c) {
        for (int level = 1; level <= kLevels; ++level) {
            const std::vector<QLineF>& lines = frame_.trails[c * kLevels + level - 1];
            if (lines.empty())
                continue;
            QColor colour = kPalette[c];
            colour.setAlphaF(static_cast<float>(level) / kLevels);
            pen.setColor(colour);
            painter.setPen(pen);
            painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        }
    }

    for (const Head& h : frame_.heads)
        painter.drawImage(corner(h.at, *h.sprite), *h.sprite);
    painter.restore();
}

}  // namespace quillaro
