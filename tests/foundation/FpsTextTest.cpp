// The frame-rate meter's text: the colour by rate and the composed line with the time, the rate
// and the frame time, each with two decimals.
#include <gtest/gtest.h>

#include "foundation/FPS.h"

TEST(FpsTextTest, TheColourFollowsTheRate) {
    const struct {
        float rate;
        const char* tag;
    } cases[] = {{0, "<color=red>"},         {29.99f, "<color=red>"}, {30, "<color=yellow>"},
                 {49.99f, "<color=yellow>"}, {50, "<color=#00ff00>"}, {144, "<color=#00ff00>"}};
    for (const auto& c : cases) EXPECT_EQ(FPS::ColorTagFor(c.rate), c.tag) << c.rate;
}

TEST(FpsTextTest, TheLineHoldsTimeRateAndFrameTime) {
    EXPECT_EQ(FPS::Compose("<color=#00ff00>", "10:00:00", 60),
              "<color=#00ff00>10:00:00\n60.00 fps</color>\n<color=#00ff00>M S:16.67</color>");
    // A rate of 0 gives the frame time of the smallest rate, not a division by zero.
    EXPECT_EQ(FPS::Compose("<color=red>", "23:59:59", 0),
              "<color=red>23:59:59\n0.00 fps</color>\n<color=red>M S:100000000.00</color>");
}
