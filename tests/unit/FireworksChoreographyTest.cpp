// The fireworks' choreography without a screen: a seed always lays out the
// same show, every burst goes off on the stage, every spark is out before
// the last light, a larger stage shows the same show larger, and a spark's
// closed-form flight is the motion it stands for.
#include <gtest/gtest.h>

#include <QRectF>
#include <cmath>

#include "core/fireworks/FireworksChoreography.h"

using namespace quillaro;

namespace {

const FireworksStyle kStyles[] = {FireworksStyle::GoldenSalvo, FireworksStyle::WillowRings,
                                  FireworksStyle::HeartsAndStars};
const uint32_t kSeeds[] = {0u, 1u, 99u, 0xDEADBEEFu, 0xFFFFFFFFu};
// Full HD, the small stages of a shrunk view, a 4K wall, a very wide and a
// very tall stage.
const QSize kCanvases[] = {QSize(1920, 1080), QSize(1024, 768), QSize(800, 600), QSize(3840, 2160),
                           QSize(3840, 1080), QSize(1080, 1920)};

bool SameSpark(const Spark& a, const Spark& b) {
    return a.t0 == b.t0 && a.life == b.life && a.x0 == b.x0 && a.y0 == b.y0 && a.vx == b.vx && a.vy == b.vy &&
           a.drag == b.drag && a.gravity == b.gravity && a.trail == b.trail && a.colour == b.colour &&
           a.lateColour == b.lateColour && a.size == b.size && a.flags == b.flags;
}

bool SameShow(const std::vector<Spark>& a, const std::vector<Spark>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameSpark(a[i], b[i]))
            return false;
    return true;
}

std::string Trace(FireworksStyle style, uint32_t seed, QSize canvas) {
    return testing::PrintToString(static_cast<int>(style)) + " seed " + std::to_string(seed) + " on " +
           std::to_string(canvas.width()) + "x" + std::to_string(canvas.height());
}

}  // namespace

TEST(FireworksChoreography, ASeedAlwaysLaysOutTheSameShowAndAnotherSeedAnother) {
    for (FireworksStyle style : kStyles) {
        for (const QSize canvas : {QSize(1920, 1080), QSize(1024, 768)}) {
            SCOPED_TRACE(Trace(style, 77, canvas));
            const std::vector<Spark> show = ChoreographFireworks(style, 77, canvas);
            EXPECT_TRUE(SameShow(ChoreographFireworks(style, 77, canvas), show));
            EXPECT_FALSE(SameShow(ChoreographFireworks(style, 78, canvas), show));
        }
    }
    // One seed, three styles: none falls back to another's choreography.
    const QSize stage(1920, 1080);
    EXPECT_FALSE(SameShow(ChoreographFireworks(FireworksStyle::GoldenSalvo, 5, stage),
                          ChoreographFireworks(FireworksStyle::WillowRings, 5, stage)));
    EXPECT_FALSE(SameShow(ChoreographFireworks(FireworksStyle::WillowRings, 5, stage),
                          ChoreographFireworks(FireworksStyle::HeartsAndStars, 5, stage)));
}

TEST(FireworksChoreography, EveryShellBurstsOnTheStage) {
    // Each burst has one flash at its centre: all the shells of a style go
    // off (none lost to the spark cap), each in the upper part of the
    // stage, on any stage shape.
    const struct {
        FireworksStyle style;
        int shells;
    } kShells[] = {{FireworksStyle::GoldenSalvo, 9}, {FireworksStyle::WillowRings, 7},
                   {FireworksStyle::HeartsAndStars, 6}};
    for (const auto& [style, shells] : kShells) {
        for (uint32_t seed : kSeeds) {
            for (const QSize canvas : kCanvases) {
                SCOPED_TRACE(Trace(style, seed, canvas));
                const QRectF upperStage(0, 0, canvas.width(), canvas.height() * 0.6);
                int bursts = 0;
                for (const Spark& spark : ChoreographFireworks(style, seed, canvas)) {
                    if (!(spark.flags & Spark::Flash))
                        continue;
                    ++bursts;
                    EXPECT_TRUE(upperStage.contains(QPointF(spark.x0, spark.y0)))
                        << "burst at " << spark.x0 << "," << spark.y0 << ", " << spark.t0 << " s";
                }
                EXPECT_EQ(bursts, shells);
            }
        }
    }
}

TEST(FireworksChoreography, EverySparkIsDrawableAndOutByTheLastLight) {
    for (FireworksStyle style : kStyles) {
        for (uint32_t seed : kSeeds) {
            for (const QSize canvas : kCanvases) {
                SCOPED_TRACE(Trace(style, seed, canvas));
                const std::vector<Spark> show = ChoreographFireworks(style, seed, canvas);
                EXPECT_LE(show.size(), size_t(kMaxFireworksSparks));
                for (size_t i = 0; i < show.size(); ++i) {
                    const Spark& s = show[i];
                    ASSERT_GE(s.t0, 0.0f) << i;
                    ASSERT_GT(s.life, 0.0f) << i;
                    ASSERT_LE(double(s.t0) + s.life, kFireworksLastLight + 1e-4) << i;
                    ASSERT_GT(s.drag, 0.0f) << i;  // the flight divides by it
                    ASSERT_LT(s.colour, Spark::kColourCount) << i;
                    ASSERT_LT(s.lateColour, Spark::kColourCount) << i;
                    ASSERT_LE(s.size, 2) << i;
                }
            }
        }
    }
}

TEST(FireworksChoreography, ATwiceAsLargeStageShowsTheSameShowTwiceAsLarge) {
    // A layout made on one screen looks the same on the next: on a 4K stage
    // the same seed puts every spark at twice the place at every moment.
    for (FireworksStyle style : kStyles) {
        SCOPED_TRACE(static_cast<int>(style));
        const std::vector<Spark> small = ChoreographFireworks(style, 2024, QSize(1920, 1080));
        const std::vector<Spark> large = ChoreographFireworks(style, 2024, QSize(3840, 2160));
        ASSERT_EQ(small.size(), large.size());
        for (size_t i = 0; i < small.size(); ++i) {
            ASSERT_EQ(small[i].t0, large[i].t0) << i;
            ASSERT_EQ(small[i].life, large[i].life) << i;
            ASSERT_EQ(small[i].colour, large[i].colour) << i;
            for (double age : {0.0, small[i].life / 2.0, double(small[i].life)}) {
                const QPointF a = small[i].positionAt(age) * 2;
                const QPointF b = large[i].positionAt(age);
                ASSERT_NEAR(a.x(), b.x(), 0.01) << i << " at age " << age;
                ASSERT_NEAR(a.y(), b.y(), 0.01) << i << " at age " << age;
            }
        }
    }
}

TEST(FireworksChoreography, ASparkFliesAsItsDragAndGravityMoveIt) {
    // The closed form against the motion stepped through in small steps:
    // dv/dt = -drag v + (0, gravity).
    const struct {
        float drag, gravity, vx, vy;
    } kFlights[] = {
        {1.1f, 260, 80, -1900},  // a rocket going up
        {1.9f, 110, -600, 350},  // a peony's spark
        {2.7f, 240, 300, -300},  // a willow's strand
        {0.8f, 75, 14, 55},      // glitter drifting down
    };
    for (const auto& flight : kFlights) {
        Spark spark;
        spark.x0 = 500;
        spark.y0 = 700;
        spark.drag = flight.drag;
        spark.gravity = flight.gravity;
        spark.vx = flight.vx;
        spark.vy = flight.vy;
        double x = spark.x0, y = spark.y0, vx = spark.vx, vy = spark.vy;
        const double dt = 1e-5;
        for (int step = 1; step <= 150000; ++step) {
            vx += -spark.drag * vx * dt;
            vy += (-spark.drag * vy + spark.gravity) * dt;
            x += vx * dt;
            y += vy * dt;
            if (step % 30000 == 0) {
                const QPointF at = spark.positionAt(step * dt);
                EXPECT_NEAR(at.x(), x, 0.05) << "drag " << spark.drag << " at " << step * dt << " s";
                EXPECT_NEAR(at.y(), y, 0.05) << "drag " << spark.drag << " at " << step * dt << " s";
            }
        }
        EXPECT_EQ(spark.positionAt(0), QPointF(500, 700));
    }
}

TEST(FireworksChoreography, NoShellBurstsInAKeepClearBox) {
    // Boxes that show the win (a result picture, a winning slot, a large
    // wheel) over the places shells usually burst: every burst moves out of
    // them and the shells still all go off; boxes where nothing bursts
    // change nothing; boxes over the whole upper stage leave no place.
    const QSize stage(1920, 1080);
    const struct {
        const char* name;
        std::vector<QRectF> boxes;
        bool everyShell;  // room for every shell
    } kCases[] = {
        {"the middle of the upper stage", {{770, 160, 380, 270}}, true},
        {"a result picture and a slot", {{20, 300, 420, 330}, {1150, 250, 212, 130}}, true},
        {"two halves with a gap", {{0, 0, 864, 650}, {1056, 0, 864, 650}}, true},
        {"three boxes side by side", {{0, 100, 600, 400}, {650, 150, 600, 350}, {1300, 100, 620, 400}}, true},
        {"the whole upper stage", {{0, 0, 1920, 700}}, false},
    };
    const std::pair<FireworksStyle, int> kShells[] = {
        {FireworksStyle::GoldenSalvo, 9}, {FireworksStyle::WillowRings, 7}, {FireworksStyle::HeartsAndStars, 6}};
    for (const auto& c : kCases) {
        for (const auto& [style, shells] : kShells) {
            for (uint32_t seed : kSeeds) {
                SCOPED_TRACE(c.name + (" " + Trace(style, seed, stage)));
                const std::vector<Spark> show = ChoreographFireworks(style, seed, stage, c.boxes);
                int bursts = 0;
                for (const Spark& spark : show) {
                    if (!(spark.flags & Spark::Flash))
                        continue;
                    ++bursts;
                    const QPointF at(spark.x0, spark.y0);
                    for (const QRectF& box : c.boxes)
                        EXPECT_FALSE(box.contains(at)) << "burst at " << at.x() << "," << at.y();
                    EXPECT_TRUE(QRectF(0, 0, stage.width(), stage.height() * 0.6).contains(at));
                }
                EXPECT_EQ(bursts, c.everyShell ? shells : 0);
                EXPECT_LE(show.size(), size_t(kMaxFireworksSparks));
            }
        }
    }
    // Far from every burst: the very same show.
    for (const auto& [style, shells] : kShells)
        EXPECT_TRUE(SameShow(ChoreographFireworks(style, 7, stage, {{1700, 900, 200, 160}}),
                             ChoreographFireworks(style, 7, stage)));
}
