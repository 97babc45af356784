#include "core/fireworks/FireworksChoreography.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>

namespace quillaro {

namespace {

// A spark born at `at`, t0 seconds into the show, that lives `life` seconds.
Spark bornAt(QPointF at, double t0, double life) {
    Spark spark;
    spark.t0 = static_cast<float>(t0);
    spark.life = static_cast<float>(life);
    spark.x0 = static_cast<float>(at.x());
    spark.y0 = static_cast<float>(at.y());
    return spark;
}

constexpr double kPi = 3.14159265358979323846;

// SplitMix64: small, fast and the same everywhere, so a seed gives the
// same show on every machine.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    bool chance(double p) { return uniform() < p; }
    template <typename T>
    T pick(std::initializer_list<T> items) {
        return items.begin()[next() % items.size()];
    }

private:
    uint64_t state_;
};

// `count` points spread evenly along a closed curve given on [0, 1).
std::vector<QPointF> Outline(const std::function<QPointF(double)>& curve, int count) {
    constexpr int kSamples = 512;
    std::vector<QPointF> samples(kSamples + 1);
    std::vector<double> length(kSamples + 1, 0.0);
    for (int i = 0; i <= kSamples; ++i) {
        samples[i] = curve(static_cast<double>(i) / kSamples);
        if (i > 0)
            length[i] = length[i - 1] + QLineF(samples[i - 1], samples[i]).length();
    }
    std::vector<QPointF> points;
    points.reserve(count);
    int j = 1;
    for (int k = 0; k < count; ++k) {
        const double want = length[kSamples] * k / count;
        while (j < kSamples && length[j] < want)
            ++j;
        const double span = length[j] - length[j - 1];
        const double u = span > 0 ? (want - length[j - 1]) / span : 0.0;
        points.push_back(samples[j - 1] + (samples[j] - samples[j - 1]) * u);
    }
    return points;
}

// Heart with its widest extent about 1, centred on its middle.
QPointF HeartCurve(double u) {
    const double a = 2 * kPi * u;
    const double s = std::sin(a);
    const double x = 16 * s * s * s;
    const double y = -(13 * std::cos(a) - 5 * std::cos(2 * a) - 2 * std::cos(3 * a) - std::cos(4 * a));
    return QPointF(x / 16.0, (y - 2.5) / 16.0);
}

// Five-pointed star, one point up, outer radius 1.
QPointF StarCurve(double u) {
    const double pos = u * 10.0;
    const int i = static_cast<int>(pos) % 10;
    const double frac = pos - std::floor(pos);
    auto corner = [](int k) {
        const double a = -kPi / 2 + k * kPi / 5;
        const double r = (k % 2 == 0) ? 1.0 : 0.42;
        return QPointF(r * std::cos(a), r * std::sin(a));
    };
    const QPointF p = corner(i), q = corner(i + 1);
    return p + (q - p) * frac;
}

QPointF Rotated(QPointF p, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return QPointF(p.x() * c - p.y() * s, p.x() * s + p.y() * c);
}

// Lays out the sparks of one show.
class ShowBuilder {
public:
    ShowBuilder(std::vector<Spark>& sparks, uint32_t seed, QSize canvas, const std::vector<QRectF>& keepClear)
        : sparks_(sparks), random_(0x51ED5EEDull ^ (static_cast<uint64_t>(seed) << 17)),
          w_(canvas.width()), h_(canvas.height()), s_(FireworksScale(canvas)), keepClear_(keepClear) {}

    void build(FireworksStyle style) {
        switch (style) {
        case FireworksStyle::GoldenSalvo: goldenSalvo(); break;
        case FireworksStyle::WillowRings: willowRings(); break;
        case FireworksStyle::HeartsAndStars: heartsAndStars(); break;
        }
    }

private:
    using C = Spark::Colour;

    // Adds a spark unless the show is full; nothing stays lit past
    // kFireworksLastLight. Returns its index, or -1.
    int add(Spark spark) {
        if (leftOut_ || spark.t0 >= kFireworksLastLight || sparks_.size() >= kMaxFireworksSparks)
            return -1;
        spark.life = std::min<float>(spark.life, static_cast<float>(kFireworksLastLight - spark.t0));
        sparks_.push_back(spark);
        return static_cast<int>(sparks_.size()) - 1;
    }

    // The start speed that carries a spark `distance` pixels in `time` s
    // against drag k.
    static double speedFor(double distance, double k, double time) { return distance * k / (1.0 - std::exp(-k * time)); }

    // Where a shell meant to burst at `want` bursts: there, unless that lies
    // in a keep-clear box or close to one. Then the nearest place in the
    // upper stage at least kClearance of the stage's height off every box,
    // or failing that closer, down to just outside them; nullopt when the
    // boxes cover the upper stage. Uses no random numbers, so the other
    // bursts of the show stay as they are.
    std::optional<QPointF> burstPlace(QPointF want) const {
        if (!inside(want, 0.5 * kClearance * h_))
            return want;
        const QRectF upper(0.04 * w_, 0.08 * h_, 0.92 * w_, 0.5 * h_);
        for (const double margin : {kClearance * h_, 0.5 * kClearance * h_, 1.0}) {
            std::vector<QPointF> candidates;
            for (const QRectF& box : keepClear_) {
                const QRectF b = box.adjusted(-margin, -margin, margin, margin);
                candidates.insert(candidates.end(), {QPointF(b.left() - 1, want.y()), QPointF(b.right() + 1, want.y()),
                                                     QPointF(want.x(), b.top() - 1), QPointF(want.x(), b.bottom() + 1),
                                                     b.topLeft() - QPointF(1, 1), b.topRight() + QPointF(1, -1),
                                                     b.bottomLeft() + QPointF(-1, 1), b.bottomRight() + QPointF(1, 1)});
            }
            // Across the upper stage as well, for boxes that crowd one another.
            constexpr int kColumns = 24, kRows = 12;
            for (int i = 0; i <= kColumns; ++i)
                for (int j = 0; j <= kRows; ++j)
                    candidates.emplace_back(upper.left() + upper.width() * i / kColumns,
                                            upper.top() + upper.height() * j / kRows);
            std::optional<QPointF> best;
            double bestDistance = 0;
            for (QPointF c : candidates) {
                c = QPointF(std::clamp(c.x(), upper.left(), upper.right()), std::clamp(c.y(), upper.top(), upper.bottom()));
                if (inside(c, margin))
                    continue;
                const double d = QLineF(want, c).length();
                if (!best || d < bestDistance) {
                    best = c;
                    bestDistance = d;
                }
            }
            if (best)
                return best;
        }
        return std::nullopt;
    }

    bool inside(QPointF p, double margin) const {
        return std::any_of(keepClear_.begin(), keepClear_.end(), [&](const QRectF& box) {
            return box.adjusted(-margin, -margin, margin, margin).contains(p);
        });
    }

    // A shell rising from below the bottom edge to (x, apexY) in `rise`
    // seconds; returns where it bursts. A shell left out adds no spark until
    // the next one (its random numbers are drawn all the same).
    QPointF rocket(double launch, double x, double apexY, double rise, C colour) {
        const double jitter = random_.range(-20, 20) * s_;
        const std::optional<QPointF> place = burstPlace(QPointF(x, apexY));
        leftOut_ = !place;
        if (place) {
            x = place->x();
            apexY = place->y();
        }
        Spark r;
        r.t0 = launch;
        r.life = rise;
        r.x0 = x + jitter;
        r.y0 = h_ + 10 * s_;
        r.drag = 1.1f;
        r.gravity = 260 * s_;
        const double k = r.drag, g = r.gravity;
        const double m = (1 - std::exp(-k * rise)) / k;
        r.vx = (x - r.x0) / m;
        r.vy = (apexY - r.y0 - g * (rise - m) / k) / m;
        r.trail = 0.14f;
        r.colour = r.lateColour = colour;
        r.size = 2;
        add(r);
        // Sparks shed on the way up.
        for (int i = 0; i < 9; ++i) {
            const double age = rise * (i + random_.uniform()) / 9.0;
            const QPointF at = r.positionAt(age);
            Spark d = bornAt(at, launch + age, random_.range(0.22, 0.42));
            d.vx = random_.range(-45, 45) * s_;
            d.vy = random_.range(10, 90) * s_;
            d.drag = 2.0f;
            d.gravity = 220 * s_;
            d.colour = d.lateColour = C::Gold;
            d.size = 0;
            d.flags = Spark::Twinkle;
            add(d);
        }
        return r.positionAt(rise);
    }

    void flash(double t, QPointF at) {
        Spark f = bornAt(at, t, 0.2f);
        f.flags = Spark::Flash;
        add(f);
    }

    // One spark of a round shell: its direction spread over a sphere and
    // seen from the side, so the rim is denser than the middle as in a real
    // shell; its speed scaled by a random factor in [spreadLow, spreadHigh].
    Spark shellSpark(double t, QPointF at, double speed, double k, double life, double spreadLow,
                     double spreadHigh) {
        const double z = random_.range(-1, 1);
        const double a = random_.range(0, 2 * kPi);
        const double r = std::sqrt(1 - z * z) * random_.range(spreadLow, spreadHigh);
        Spark p = bornAt(at, t, life * random_.range(0.85, 1.0));
        p.vx = speed * r * std::cos(a);
        p.vy = speed * r * std::sin(a);
        p.drag = k;
        return p;
    }

    // A round burst.
    void peony(double t, QPointF at, double radius, int count, C colour, C late, double life, double trail,
               uint8_t flags, double bigShare) {
        const double k = 1.9;
        const double speed = speedFor(radius, k, life);
        for (int i = 0; i < count; ++i) {
            Spark p = shellSpark(t, at, speed, k, life, 0.93, 1.04);
            p.gravity = 110 * s_;
            p.trail = trail;
            p.colour = colour;
            p.lateColour = late;
            p.size = random_.chance(bigShare) ? 2 : 1;
            p.flags = Spark::HotStart | flags;
            add(p);
        }
    }

    // A burst whose sparks fly out along `shape` (points within about the
    // unit circle), so the figure grows in place and keeps its outline.
    std::vector<int> figure(double t, QPointF at, const std::vector<QPointF>& shape, double radius, double angle,
                            C colour, C late, double life, double trail, double k, double gravity) {
        std::vector<int> indices;
        const double speed = speedFor(radius, k, life);
        for (const QPointF& unit : shape) {
            const QPointF v = Rotated(unit, angle) * speed * random_.range(0.97, 1.03);
            Spark p = bornAt(at, t, life * random_.range(0.9, 1.0));
            p.vx = v.x();
            p.vy = v.y();
            p.drag = k;
            p.gravity = gravity * s_;
            p.trail = trail;
            p.colour = colour;
            p.lateColour = late;
            p.size = 1;
            p.flags = Spark::HotStart;
            const int index = add(p);
            if (index >= 0)
                indices.push_back(index);
        }
        return indices;
    }

    // Weeping golden strands: heavy drag, strong droop, long trails.
    void willow(double t, QPointF at, double radius, int count) {
        const double k = 2.7, life = 2.5;
        const double speed = speedFor(radius, k, life);
        for (int i = 0; i < count; ++i) {
            Spark p = shellSpark(t, at, speed, k, life, 0.9, 1.05);
            p.gravity = 240 * s_;
            p.trail = 1.0f;
            p.colour = C::Willow;
            p.lateColour = C::Willow;
            p.size = random_.chance(0.3) ? 1 : 0;
            p.flags = Spark::HotStart | Spark::Twinkle;
            add(p);
        }
    }

    // Tiny white flashes popping along the paths of the given sparks, in
    // waves around the given ages so that they crackle together.
    void crackle(const std::vector<int>& parents, int each, std::initializer_list<double> waves) {
        for (int index : parents) {
            const Spark parent = sparks_[index];
            for (int i = 0; i < each; ++i) {
                const double age = waves.begin()[i % waves.size()] + random_.range(-0.12, 0.12);
                const QPointF at = parent.positionAt(age);
                Spark c;
                c.t0 = parent.t0 + age;
                c.life = random_.range(0.05, 0.12);
                c.x0 = at.x() + random_.range(-14, 14) * s_;
                c.y0 = at.y() + random_.range(-14, 14) * s_;
                c.gravity = 40 * s_;
                c.colour = c.lateColour = C::White;
                c.size = random_.chance(0.6) ? 2 : 1;
                add(c);
            }
        }
    }

    // Twinkling glitter that drops from the given sparks and drifts down.
    void glitter(const std::vector<int>& parents, int each, double from, double to) {
        for (int index : parents) {
            const Spark parent = sparks_[index];
            for (int i = 0; i < each; ++i) {
                const double age = random_.range(from, to);
                const QPointF at = parent.positionAt(age);
                Spark g = bornAt(at, parent.t0 + age, random_.range(0.8, 1.3));
                g.vx = random_.range(-14, 14) * s_;
                g.vy = random_.range(10, 55) * s_;
                g.drag = 0.8f;
                g.gravity = 75 * s_;
                g.colour = g.lateColour = random_.pick({C::Silver, C::Gold, C::White, C::Gold});
                g.size = random_.chance(0.5) ? 1 : 0;
                g.flags = Spark::Twinkle | Spark::LongFade;
                add(g);
            }
        }
    }

    std::vector<int> lastAdded(int count) const {
        std::vector<int> indices;
        const int n = static_cast<int>(sparks_.size());
        for (int i = std::max(0, n - count); i < n; ++i)
            indices.push_back(i);
        return indices;
    }

    // A salvo of round shells in gold and white; the last two go off
    // together as a larger golden finale.
    void goldenSalvo() {
        struct Shot {
            double launch, x;
        };
        const Shot shots[] = {{0.00, 0.22}, {0.10, 0.78}, {0.26, 0.50}, {0.48, 0.34}, {0.66, 0.66},
                              {0.92, 0.14}, {1.08, 0.86}, {1.40, 0.40}, {1.46, 0.60}};
        const int n = static_cast<int>(std::size(shots));
        for (int i = 0; i < n; ++i) {
            const bool finale = i >= n - 2;
            const double x = (shots[i].x + random_.range(-0.03, 0.03)) * w_;
            const double apex = (finale ? random_.range(0.2, 0.26) : random_.range(0.16, 0.4)) * h_;
            const double rise = random_.range(0.45, 0.58);
            const C shell = (i % 2 == 0) ? C::Gold : C::White;
            const QPointF at = rocket(shots[i].launch, x, apex, rise, C::Gold);
            const double t = shots[i].launch + rise;
            flash(t, at);
            if (finale) {
                peony(t, at, 0.3 * h_ * random_.range(0.95, 1.05), 220, C::Gold, C::Gold, 1.5, 0.24,
                      Spark::Twinkle, 0.25);
                peony(t, at, 0.12 * h_, 50, C::White, C::White, 1.0, 0.1, 0, 0.0);
            } else {
                const double radius = random_.range(0.2, 0.26) * h_;
                peony(t, at, radius, 160, shell, C::Gold, 1.5, 0.14, 0, 0.2);
                peony(t, at, radius * 0.45, 50, shell == C::Gold ? C::White : C::Gold, C::White, 1.1, 0.08, 0, 0.0);
            }
        }
    }

    // Two golden willows, three tilted double rings, then two silver shells
    // that crackle as they fade.
    void willowRings() {
        for (int i = 0; i < 2; ++i) {
            const double launch = 0.08 * i;
            const double rise = random_.range(0.5, 0.58);
            const QPointF at = rocket(launch, (i == 0 ? 0.27 : 0.73) * w_, random_.range(0.2, 0.26) * h_, rise, C::Gold);
            flash(launch + rise, at);
            willow(launch + rise, at, 0.22 * h_, 150);
        }
        struct Ring {
            double launch, x, y;
            C outer, inner;
        };
        const Ring rings[] = {{0.42, 0.50, 0.30, C::Cyan, C::White},
                              {0.66, 0.35, 0.42, C::Green, C::Gold},
                              {0.88, 0.65, 0.38, C::Silver, C::Blue}};
        for (const Ring& r : rings) {
            const double rise = random_.range(0.48, 0.56);
            const QPointF at = rocket(r.launch, (r.x + random_.range(-0.03, 0.03)) * w_, r.y * h_, rise, C::Silver);
            const double t = r.launch + rise;
            flash(t, at);
            const double squash = random_.range(0.4, 0.95);
            const double angle = random_.range(-0.6, 0.6);
            auto ring = [squash](double u) {
                return QPointF(std::cos(2 * kPi * u), squash * std::sin(2 * kPi * u));
            };
            const double radius = random_.range(0.2, 0.24) * h_;
            figure(t, at, Outline(ring, 90), radius, angle, r.outer, r.outer, 1.45, 0.16, 2.0, 90);
            figure(t, at, Outline(ring, 50), radius * 0.55, angle, r.inner, r.inner, 1.2, 0.1, 2.0, 90);
        }
        const double crackleAt[] = {1.32, 1.44};
        for (int i = 0; i < 2; ++i) {
            const double rise = random_.range(0.48, 0.55);
            const QPointF at =
                rocket(crackleAt[i], (i == 0 ? 0.38 : 0.62) * w_, random_.range(0.24, 0.32) * h_, rise, C::Silver);
            const double t = crackleAt[i] + rise;
            flash(t, at);
            peony(t, at, 0.18 * h_, 90, C::Silver, C::White, 0.75, 0.12, 0, 0.0);
            crackle(lastAdded(90), 5, {0.55, 0.95, 1.25});
        }
    }

    // Hearts and stars, each dissolving into a rain of twinkling glitter.
    void heartsAndStars() {
        const std::vector<QPointF> heart = Outline(HeartCurve, 96);
        const std::vector<QPointF> star = Outline(StarCurve, 90);
        struct Shot {
            double launch, x, y;
            bool isHeart;
            C colour, late;
        };
        const Shot shots[] = {{0.00, 0.50, 0.30, true, C::Rose, C::White},
                              {0.24, 0.20, 0.26, false, C::Gold, C::Gold},
                              {0.52, 0.79, 0.32, true, C::White, C::Rose},
                              {0.78, 0.62, 0.20, false, C::Cyan, C::Silver},
                              {1.06, 0.33, 0.40, true, C::Rose, C::White},
                              {1.30, 0.82, 0.46, false, C::Gold, C::White}};
        for (const Shot& shot : shots) {
            const double rise = random_.range(0.46, 0.54);
            const QPointF at = rocket(shot.launch, (shot.x + random_.range(-0.02, 0.02)) * w_,
                                      (shot.y + random_.range(-0.03, 0.03)) * h_, rise, C::Silver);
            const double t = shot.launch + rise;
            flash(t, at);
            const double radius = (shot.isHeart ? 0.2 : 0.18) * h_ * random_.range(0.95, 1.08);
            const std::vector<int> sparks =
                shot.isHeart ? figure(t, at, heart, radius, random_.range(-0.22, 0.22), shot.colour, shot.late,
                                      1.5, 0.12, 2.3, 55)
                             : figure(t, at, star, radius, random_.range(-0.3, 0.3), shot.colour, shot.late, 1.4,
                                      0.12, 2.3, 55);
            glitter(sparks, 2, 0.55, 1.35);
        }
    }

    // How far a moved burst stays from the keep-clear boxes, in stage heights.
    static constexpr double kClearance = 0.08;

    std::vector<Spark>& sparks_;
    Random random_;
    double w_, h_, s_;
    const std::vector<QRectF>& keepClear_;
    bool leftOut_ = false;
};

}  // namespace

QPointF Spark::positionAt(double age) const {
    // dv/dt = -k v + g: v decays towards the fall speed g / k.
    const double k = drag;
    const double m = (1.0 - std::exp(-k * age)) / k;
    return QPointF(x0 + vx * m, y0 + vy * m + gravity * (age - m) / k);
}

double FireworksScale(QSize canvas) {
    return std::max(0.25, std::min(canvas.width() / 1920.0, canvas.height() / 1080.0));
}

std::vector<Spark> ChoreographFireworks(FireworksStyle style, uint32_t seed, QSize canvas,
                                        const std::vector<QRectF>& keepClear) {
    std::vector<Spark> sparks;
    sparks.reserve(kMaxFireworksSparks);
    ShowBuilder(sparks, seed, canvas, keepClear).build(style);
    return sparks;
}

}  // namespace quillaro
