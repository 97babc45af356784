// The plan of the slowing landing: whatever slot the stop comes on, whatever
// prize was drawn and however fast the wheel rolled, the last step reaches
// that prize, the waits only grow, and the whole slowing takes 2 to 3 s.
#include <gtest/gtest.h>

#include <numeric>

#include "core/draw/SlowLanding.h"

using namespace quillaro;

TEST(SlowLanding, EveryPlanEndsOnTheDrawnPrizeWithGrowingWaits) {
    for (int rolling : {1, 5, 10, 30, 50, 100, 300, 1000, 10000}) {
        for (int from = 0; from <= 8; ++from) {
            for (int winner = 1; winner <= 8; ++winner) {
                SCOPED_TRACE(testing::Message() << "rolling " << rolling << " ms, from " << from << " to " << winner);
                const std::vector<int> waits = SlowLandingIntervals(from, winner, rolling);
                ASSERT_FALSE(waits.empty());
                EXPECT_EQ(SlotAfterSteps(from, static_cast<int>(waits.size())), winner);
                EXPECT_GE(waits.front(), 1);
                for (size_t i = 1; i < waits.size(); ++i)
                    EXPECT_GE(waits[i], waits[i - 1]) << i;
                const int total = std::accumulate(waits.begin(), waits.end(), 0);
                EXPECT_GE(total, 2000);
                EXPECT_LE(total, 3000);
                // It slows from about the rolling speed, without a jolt.
                if (rolling >= 10 && rolling <= 100) {
                    EXPECT_LE(waits.front(), 3 * rolling);
                }
            }
        }
    }
}

TEST(SlowLanding, SlotsCountOnRoundTheWheel) {
    EXPECT_EQ(SlotAfterSteps(0, 1), 1);
    EXPECT_EQ(SlotAfterSteps(8, 1), 1);
    EXPECT_EQ(SlotAfterSteps(5, 8), 5);
    EXPECT_EQ(SlotAfterSteps(5, 4), 1);
    EXPECT_EQ(SlotAfterSteps(3, 21), 8);
}
