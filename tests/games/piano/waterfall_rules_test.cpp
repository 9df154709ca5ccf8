/*
 * Pins the waterfall's rules by calling them directly on literal values: pitches heard, press
 * timing, scoring, hands, beat groups, key range and key names. Most tests walk a table whose rows
 * do not depend on each other. The beat grouping differs: its calls fill one map in turn, so a
 * later result rests on the beats added before it. Several rows sit right on a limit, so a changed
 * comparison or rounding shows up there first.
 */
#include "games/piano/waterfall/waterfall_rules.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace waterfall;

// A pitch that lies whole octaves above a lower one adds no frequency. Of 48, 60, 64 and 72 only
// 48 and 64 remain, since 60 and 72 are 12 and 24 semitones over 48. In the spread chord 76 stays,
// being 16 over 60. Pitch 69 is 440 Hz and the others follow in equal temperament.
TEST(WaterfallRules, AGroupIsHeardByItsPitchesWithoutUnisonsAndOctaves) {
    struct Case {
        std::vector<int> pitches;
        std::vector<float> heard;
    } cases[] = {
        {{48, 60, 64, 72}, {130.81f, 329.63f}},  // C3 with C4 and C5 above it, and E4
        {{64, 48}, {130.81f, 329.63f}},          // ascending, whatever the order given
        {{60, 60, 60}, {261.63f}},               // a unison of three
        {{69, 81, 93}, {440}},                   // an octave and a double octave
        {{36, 48, 72}, {65.41f}},                // C5 is two octaves over C3, which doubles C2
        {{60, 67, 76}, {261.63f, 392, 659.26f}}, // a chord spread over two octaves stays whole
        {{}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<float> heard = referenceFrequencies(c.pitches);
        // Stops the test on a wrong count, because the loop below indexes the expected list by the
        // length of the actual one.
        ASSERT_EQ(heard.size(), c.heard.size()) << ::testing::PrintToString(c.pitches);
        for (std::size_t i = 0; i < heard.size(); ++i) EXPECT_NEAR(heard[i], c.heard[i], 0.01f);
    }
}

// Both windows include their limits: 100 ms either side is still on time and 300 ms still early or
// late, while 301 is a miss on both sides. The due time of 10'000 keeps the press times positive
// even at -400.
TEST(WaterfallRules, APressIsTimedAgainstItsBlock) {
    struct Case {
        std::int64_t pressMinusDue;
        int status;
    };
    for (const Case c : std::initializer_list<Case>{{-301, kMissed},
                                                    {-300, kEarly},
                                                    {-200, kEarly},
                                                    {-101, kEarly},
                                                    {-100, kOnTime},
                                                    {0, kOnTime},
                                                    {100, kOnTime},
                                                    {101, kLate},
                                                    {300, kLate},
                                                    {301, kMissed},
                                                    {-400, kMissed}})
        EXPECT_EQ(pressStatus(10'000 + c.pressMinusDue, 10'000), c.status) << c.pressMinusDue << " ms";
}

// Statuses 2 and 3 earn the same 60 as a press on time. A number outside the known ones, here 7,
// earns 0 like a miss.
TEST(WaterfallRules, TheScorerIsFedByStatus) {
    EXPECT_EQ(scorerValue(kEarly), 40);
    EXPECT_EQ(scorerValue(kLate), 50);
    EXPECT_EQ(scorerValue(kOnTime), 60);
    EXPECT_EQ(scorerValue(2), 60);
    EXPECT_EQ(scorerValue(3), 60);
    EXPECT_EQ(scorerValue(kMissed), 0);
    EXPECT_EQ(scorerValue(7), 0);
}

// The answers are positions in the list, not the numbers in it: {40, 0, 24, 1, 2} gives 1 and 3,
// where 0 and 1 stand, and the fifth entry is not taken.
TEST(WaterfallRules, TheHandsAreTheFirstTwoPianoTracks) {
    EXPECT_EQ(pianoTracks(std::vector<int>{0}), std::vector<int>{0});
    EXPECT_EQ(pianoTracks(std::vector<int>{40, 0, 24, 1, 2}), (std::vector<int>{1, 3}));
    EXPECT_EQ(pianoTracks(std::vector<int>{40, 24, 0}), std::vector<int>{2});
    // No piano at all: the first track.
    EXPECT_EQ(pianoTracks(std::vector<int>{40, 24}), std::vector<int>{0});
}

// Builds a beat on a strip that runs 100 units a second, so one at 120 starts at 1.2 s. Hand 0 is
// the right and 1 the left. With no pitches, pitchArr keeps its default, which makes the beat a
// rest.
BeatRender beat(float at, float width, float seconds, int hand, std::vector<int> pitches) {
    BeatRender b;
    b.beatOffsetWidth = at;
    b.beatWidth = width;
    b.beatTime = seconds;
    b.beatOffsetTime = at / 100;
    b.beatRenderIndex = hand;
    if (!pitches.empty()) b.pitchArr = Array<int>(std::move(pitches));
    return b;
}

// The map's key is the position cut to a whole number, not rounded: 40.9 joins 40.2 under 40,
// where rounding would open a group at 41.
TEST(WaterfallRules, BeatsAtTheSameWholePositionFormOneGroup) {
    std::map<int, PointBean> groups;
    const BeatRender none;
    addPoint(groups, beat(0, 40, 0.5f, 0, {}), none);
    addPoint(groups, beat(40.2f, 40, 0.5f, 0, {60}), none);
    // Less than a unit apart, the same whole number: one group, its speed from the beat that made it.
    addPoint(groups, beat(40.9f, 80, 1, 1, {48, 55}), none);
    // A group that a left-hand beat makes has no speed of its own.
    addPoint(groups, beat(120, 40, 0.5f, 1, {43}), none);
    ASSERT_EQ(groups.size(), 3u);
    const PointBean& shared = groups.at(40);
    EXPECT_EQ(shared.beatRenderArr.size(), 2u);
    EXPECT_EQ(shared.pitchArrLength, 3);
    // Width over time of the right-hand beat at 40.2: 40 / 0.5.
    EXPECT_FLOAT_EQ(shared.speed, 80);
    // The group ends where its furthest beat does: 40.9 + 80, past the 80.2 of the first beat.
    EXPECT_FLOAT_EQ(shared.endPiont, 120.9f);
    EXPECT_FLOAT_EQ(groups.at(120).speed, 0);
    EXPECT_EQ(groups.at(0).pitchArrLength, 0);
}

TEST(WaterfallRules, AHandModeShowsItsHand) {
    EXPECT_TRUE(handShown(HandMode::Both, 0));
    EXPECT_TRUE(handShown(HandMode::Both, 1));
    EXPECT_TRUE(handShown(HandMode::Right, 0));
    EXPECT_FALSE(handShown(HandMode::Right, 1));
    EXPECT_FALSE(handShown(HandMode::Left, 0));
    EXPECT_TRUE(handShown(HandMode::Left, 1));
}

// Groups are measured in separate threes, not in a sliding window. A window would take in the
// seventh group and its span of 6000, and the answer would be far above 16.
TEST(WaterfallRules, TheWidestRunOfThreeGroupsSetsTheKeys) {
    auto group = [](float lo, float hi) {
        PointBean g;
        g.minPositionX = lo;
        g.maxPositionX = hi;
        return g;
    };
    // Runs: 100..300 (span 200) and 0..600 (span 600); the seventh group alone is not measured.
    const std::vector<PointBean> groups = {group(100, 200), group(150, 300), group(120, 180),   group(0, 100),
                                           group(300, 600), group(200, 250), group(-1000, 5000)};
    EXPECT_EQ(keysForWidestRun(groups, 41.5f), 16); // (600 + 41) / 41.5 = 15.4
    // Two groups make no full run, so there is no width to size the keys by and the answer is 0.
    EXPECT_EQ(keysForWidestRun(std::vector<PointBean>(groups.begin(), groups.begin() + 2), 41.5f), 0);
}

// Names repeat every seven keys, so 16 is "mi" like 2. Only a "do" gets dots, one for each octave
// above the first but no more than two: 21 is three octaves up and still has 2.
TEST(WaterfallRules, EveryDoAboveTheFirstIsMarkedByItsOctaves) {
    struct Row {
        int shown;
        const char* name;
        int dots;
    };
    for (const Row& row : std::vector<Row>{{0, "do", 0}, {1, "re", 0}, {6, "ti", 0}, {7, "do", 1}, {8, "re", 0},
                                           {14, "do", 2}, {21, "do", 2}, {16, "mi", 0}}) {
        EXPECT_STREQ(shownKeyName(row.shown), row.name) << row.shown;
        EXPECT_EQ(octaveDots(row.shown), row.dots) << row.shown;
    }
}

// The 3.0f keeps the division in floating point; 3 / 5 in whole numbers would be 0 and fail.
TEST(WaterfallRules, ThreeOfFivePasses) {
    EXPECT_TRUE(passes(3.0f / 5));
    EXPECT_FALSE(passes(2.0f / 4));
    EXPECT_FALSE(passes(0));
}

} // namespace
} // namespace pellomar
