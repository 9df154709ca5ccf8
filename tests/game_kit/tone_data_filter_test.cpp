/*
 * Feeds pitch frames one at a time into a ToneDataFilter and checks the tone handed back by the
 * last call. One table runs the filter with its default settings, which judge two frames; the
 * other uses four frames of which three must agree. Usable frames are gathered around their median
 * and the near ones averaged, and a frequency and amplitude of zero mean that no tone was found.
 * The filter remembers earlier frames, so each case builds its own.
 */
#include "game_kit/singing/tone_data_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pellomar {
namespace {

struct WindowCase {
    const char* what;
    std::vector<float> frames;
    float expected; // 0: no result
};

class ToneFilterWindows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ToneFilterWindows, SteadyFrequencyOfTheLastTwoFrames) {
    const WindowCase& c = GetParam();
    ToneDataFilter filter;
    ToneData last;
    for (float f : c.frames) last = filter.filterToneData(ToneDataFilter::frame(f, 0.5f));
    EXPECT_NEAR(last.fre, c.expected, 1e-3) << c.what;
    // The frames go in at 0.5, yet a found tone comes out at -24. The wider window below sets
    // SOUND_MAX to -30 and gets -30, so the amplitude follows that setting and not the frames.
    EXPECT_EQ(last.freAmp, c.expected > 0 ? -24.0f : 0.0f) << c.what;
    EXPECT_EQ(last.fre1, 0.0f);
}

// NaN compares false with every number, so a range check that only asks whether a value is too low
// or too high would let it through.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// For 440.2 and 440.9 the median is 440.55 and both lie 0.35 away, so both count; for 440 and 446
// it is 443 and both lie 3 away, so neither does. Order matters: a silent frame followed by 440
// gives 440, while 440 followed by a silent frame gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToneFilterWindows,
    ::testing::Values(WindowCase{"the first frame fills no window", {440}, 0},
                      WindowCase{"two close frames average", {440.2f, 440.9f}, 440.55f},
                      WindowCase{"frames 6 Hz apart are both off the median", {440, 446}, 0},
                      WindowCase{"a silent older frame is not usable", {0, 440}, 440},
                      WindowCase{"the newest frame must hold a tone", {440, 0}, 0},
                      WindowCase{"a newest frame out of range still lets the older one count", {440, 2500}, 440},
                      WindowCase{"27 Hz is below the range", {27, 27}, 0},
                      WindowCase{"2000 Hz is inside it", {2000, 2000}, 2000},
                      WindowCase{"not a number is no tone", {440, kNaN}, 0},
                      WindowCase{"only the last two frames count", {100, 200, 300, 300.5f}, 300.25f}));

TEST(ToneFilter, AWiderWindowTakesTheFramesNearItsMedian) {
    ToneDataFilter filter({.CHECK_MAX_COUNT = 4,
                           .CHECK_MIN_COUNT = 2,
                           .SOUND_MAX = -30,
                           .instrumentMaxFre = 1500,
                           .instrumentMinFre = 60});
    ToneData r;
    for (float f : {261.0f, 330.0f, 261.4f, 261.8f}) r = filter.filterToneData(ToneDataFilter::frame(f, 0));
    // Sorted 261, 261.4, 261.8, 330: median 261.6, three frames within 1 Hz.
    EXPECT_NEAR(r.fre, (261.0f + 261.4f + 261.8f) / 3, 1e-3);
    EXPECT_EQ(r.freAmp, -30.0f);
    EXPECT_EQ(filter.size(), 4u);

    // Only one frame near the median is too few for this window.
    for (float f : {200.0f, 260.0f, 300.0f, 340.0f}) r = filter.filterToneData(ToneDataFilter::frame(f, 0));
    // The four new frames have pushed out the earlier four, so none of the readings near 261 can
    // still count.
    EXPECT_EQ(r.fre, 0.0f);
}

// The bird games' window: four reports, three of them agreeing within 1 Hz of the median.
class BirdWindows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(BirdWindows, ThreeOfFourAgree) {
    const WindowCase& c = GetParam();
    // Settings not named here keep their defaults, which is why the same frequency limits and the
    // same -24 hold as in the first table.
    ToneDataFilter filter({.CHECK_MAX_COUNT = 4, .CHECK_MIN_COUNT = 3});
    ToneData last;
    for (float f : c.frames) last = filter.filterToneData(ToneDataFilter::frame(f, 0.5f));
    EXPECT_NEAR(last.fre, c.expected, 1e-3) << c.what;
    EXPECT_EQ(last.freAmp, c.expected > 0 ? -24.0f : 0.0f) << c.what;
}

// In the first case the median of the four is 440.4, so 441.5 is left out and (439.9 + 440.2 +
// 440.6) / 3 = 440.2333. In the second the voiced frames have the median 441, and 440 and 442 sit
// exactly on the limit, which does not count as near.
INSTANTIATE_TEST_SUITE_P(
    Cases, BirdWindows,
    ::testing::Values(WindowCase{"one report 1.1 Hz off drops out", {440.2f, 440.6f, 439.9f, 441.5f}, 440.2333f},
                      WindowCase{"exactly 1 Hz off does not agree", {440, 0, 441, 442}, 0},
                      WindowCase{"an unvoiced newest report gives nothing", {440, 440, 440, 0}, 0},
                      WindowCase{"three reports do not fill the window", {440, 440, 440}, 0},
                      WindowCase{"2000 Hz is in range", {2000, 2000, 2000, 2000}, 2000},
                      WindowCase{"27 Hz is not", {27, 27, 27, 27}, 0},
                      WindowCase{"the window slides", {100, 300, 440, 440.5f, 440.2f}, 440.2333f}));

TEST(ToneFilter, ClearingStartsTheWindowAgain) {
    ToneDataFilter filter;
    filter.filterToneData(ToneDataFilter::frame(440, 0));
    filter.clear();
    // Each check feeds a frame itself, so the order of these two lines matters: the first must not
    // pair with the 440 from before the clearing, and the second completes the new window.
    EXPECT_EQ(filter.filterToneData(ToneDataFilter::frame(440, 0)).fre, 0.0f);
    EXPECT_EQ(filter.filterToneData(ToneDataFilter::frame(440, 0)).fre, 440.0f);
}

} // namespace
} // namespace pellomar
