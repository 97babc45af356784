// The stage's scale on a screen: the largest that shows all of 1920 x 1080.
#include <gtest/gtest.h>

#include "core/text/StageScale.h"

using namespace quillaro;

TEST(StageScale, FitsTheWholeStageOnEveryScreen) {
    struct Case {
        QSize pixels;
        double scale;
        QSize stage;  // the screen in stage units: at least 1920 x 1080
    };
    const Case cases[] = {
        {{1920, 1080}, 1.0, {1920, 1080}},       // as designed: a unit is a pixel
        {{3840, 2160}, 2.0, {1920, 1080}},       // a 4K wall
        {{1366, 768}, 768.0 / 1080, {1921, 1080}},   // a laptop: a little wider
        {{1024, 768}, 1024.0 / 1920, {1920, 1440}},  // a 4:3 projector: taller
        {{2560, 1080}, 1.0, {2560, 1080}},       // ultra-wide: wider
        {{1080, 1920}, 1080.0 / 1920, {1920, 3413}},  // a screen turned upright
        {{0, 0}, 1.0, {0, 0}},                   // no screen: nothing to scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels.width() << "x" << c.pixels.height());
        const double s = StageScaleFor(c.pixels);
        EXPECT_DOUBLE_EQ(s, c.scale);
        EXPECT_EQ(qRound(c.pixels.width() / s), c.stage.width());
        EXPECT_EQ(qRound(c.pixels.height() / s), c.stage.height());
    }
}
