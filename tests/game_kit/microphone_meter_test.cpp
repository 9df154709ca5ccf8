/*
 * Checks how a microphone level in decibels becomes a meter fill from 0 to 1. On Android the fill
 * is linear from -40 to -10 dB and clamped outside: -25 gives 15 / 30 = 0.5. MeterFullAt::Quiet
 * turns the fill round.
 */
#include "game_kit/singing/microphone_meter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace pellomar {
namespace {

TEST(MicrophoneMeter, FillsOverThePlatformsSpanEitherWay) {
    const std::tuple<float, bool, float> cases[] = {
        {-120, true, 0}, {-41, true, 0}, {-40, true, 0}, {-25, true, 0.5f}, {-10, true, 1}, {-9, true, 1},
        // Elsewhere the engine reports 80 dB lower.
        {-150, false, 0}, {-115, false, 0.5f}, {-80, false, 1},
    };
    for (auto [db, android, loud] : cases) {
        EXPECT_NEAR(microphoneMeterFill(db, android), loud, 1e-6) << db;
        EXPECT_NEAR(microphoneMeterFill(db, android, MeterFullAt::Quiet), 1 - loud, 1e-6) << db;
    }
}

TEST(MicrophoneMeter, ALevelThatIsNoNumberIsSilence) {
    // Silence is 0 even for Quiet, where a finite low level such as -120 gives 1.
    for (MeterFullAt full : {MeterFullAt::Loud, MeterFullAt::Quiet}) {
        EXPECT_EQ(microphoneMeterFill(NAN, true, full), 0);
        EXPECT_EQ(microphoneMeterFill(-INFINITY, true, full), 0);
    }
}

} // namespace
} // namespace pellomar
