/*
 * Checks the points for a held press and the final percentage, mostly close to the limits.
 */
#include "games/rhythm/rainbow_sugar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellomar {
namespace {

TEST(RainbowSugarRules, AReleaseScoresByHowLongThePressWasHeld) {
    struct Case {
        float held, note;
        int points;
    } cases[] = {{0.75f, 0.75f, 10}, {0.3f, 0.75f, 10},  {0.25f, 0.75f, 5}, {1.2f, 1.5f, 10},
                 {0.1f, 1.5f, 5},    {1.24f, 0.75f, 10}, {1.25f, 0.75f, 0}, {3, 0.75f, 0}};
    // For a note of 0.75, holding 1.24 still earns 10, but 1.25, which is 0.5 too long, earns
    // nothing. Letting go too early still earns 5.
    for (const Case& c : cases) EXPECT_EQ(rainbowSugarPoints(c.held, c.note), c.points) << c.held << " of " << c.note;
}

TEST(RainbowSugarRules, NothingReachedIsNoShareRatherThanNotANumber) {
    EXPECT_FLOAT_EQ(rainbowSugarPercentage(30, 40), 75);
    EXPECT_FLOAT_EQ(rainbowSugarPercentage(22, 40), 55);
    // Zero over zero in floating point is not a number, so an empty run needs its own answer.
    const float none = rainbowSugarPercentage(0, 0);
    EXPECT_FALSE(std::isnan(none));
    EXPECT_EQ(none, 0);
}

} // namespace
} // namespace pellomar
