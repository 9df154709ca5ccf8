/*
 * Pins down how a beat light's colour fades from one to another over a given time, and which
 * lights of a four-beat bar are lit in two modes.
 */
#include "practice/metronome/beat_lights.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(BeatLights, FadeFromLitToRest) {
    EXPECT_EQ(beatFadeColour(kBeatLitColour, kBeatRestColour, 0, 0.5f), kBeatLitColour);
    EXPECT_EQ(beatFadeColour(kBeatLitColour, kBeatRestColour, 0.5f, 0.5f), kBeatRestColour);
    const auto third = beatFadeColour(kBeatCurrentColour, kBeatRestColour, 0.5f / 3, 0.5f);
    // The cast drops the fraction: a third of -125 is -41.67, cut to -41, so red comes to 145.
    EXPECT_EQ(third.r, 104 - static_cast<int>((1.0f / 3) * (104 - 229)));
    EXPECT_EQ(third.a, 255 - 51);
}

TEST(BeatLights, DefaultAndCompositeModes) {
    using L = BeatLight;
    EXPECT_EQ(beatLights(4, 1, 0), (std::vector<L>{L::Rest, L::Lit, L::Rest, L::Rest}));
    EXPECT_EQ(beatLights(4, 1, 1), (std::vector<L>{L::Lit, L::Current, L::Lit, L::Lit}));
}

} // namespace
} // namespace pellomar
