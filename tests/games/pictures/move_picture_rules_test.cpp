/*
 * Pins the numeric rules behind the moving-picture game and its result panel with fixed inputs and
 * expected results: mode choice, press timing and verdicts, stars, track speed, segment geometry
 * and lit stars. The rules with many cases run through a local table in one loop, so a failure
 * streams the case's input or label to show which row broke. The tests share no state and can run
 * in any order.
 */
#include "games/pictures/move_picture_rules.h"
#include "games/pictures/move_picture_result_panel.h"

#include <gtest/gtest.h>

#include <vector>

namespace pellomar::pictures {
namespace {

// Parts 1 to 6 each select a mode; 0, 7 and -1 fall outside that range and hand back the current
// mode, so an unknown part never resets play.
TEST(MovePictureRules, PartModesPickPlayModesAndOthersKeepTheMode) {
    const struct {
        int part;
        PlayMode current, want;
    } cases[] = {
        {1, PlayMode::none, PlayMode::playVideo},          {2, PlayMode::none, PlayMode::playDemonstration},
        {3, PlayMode::none, PlayMode::playFollow},         {4, PlayMode::none, PlayMode::playSlow},
        {5, PlayMode::none, PlayMode::playSegment},        {6, PlayMode::none, PlayMode::playWhole},
        {0, PlayMode::playSlow, PlayMode::playSlow},       {7, PlayMode::playFollow, PlayMode::playFollow},
        {-1, PlayMode::playWhole, PlayMode::playWhole},
    };
    for (const auto& c : cases) EXPECT_EQ(playModeOfPart(c.part, c.current), c.want) << c.part;
    EXPECT_TRUE(playsItself(PlayMode::playDemonstration));
    EXPECT_TRUE(playsItself(PlayMode::playVideo));
    EXPECT_FALSE(playsItself(PlayMode::playFollow));
}

// The limits are exclusive and the two sides differ. 29.5 is OnTime, yet exactly -30, -100 and 60
// belong to neither neighbouring band and come out Ahead. Near reaches down to -99 but only up to
// 59, and 61 is already Missed.
TEST(MovePictureRules, AKeyPressCountsByTheBeatsDistanceFromTheCursor) {
    const struct {
        float d;
        KeyTiming want;
    } cases[] = {
        {-29, KeyTiming::OnTime}, {0, KeyTiming::OnTime},   {29.5f, KeyTiming::OnTime}, {-30, KeyTiming::Ahead},
        {-31, KeyTiming::Near},   {-99, KeyTiming::Near},   {-100, KeyTiming::Ahead},   {-150, KeyTiming::Ahead},
        {31, KeyTiming::Near},    {59, KeyTiming::Near},    {60, KeyTiming::Ahead},     {61, KeyTiming::Missed},
    };
    for (const auto& c : cases) EXPECT_EQ(keyTiming(c.d), c.want) << c.d;
}

// An incomplete hand is not always given time: 61 alone for {61, 63} yields None, while 60 alone
// is Wrong at once.
TEST(MovePictureRules, KeysPressedOneByOneAnswerABeatOnce) {
    using V = PressVerdict;
    const struct {
        const char* what;
        std::vector<int> held, expected;
        V want;
    } cases[] = {
        {"a white key in any octave", {72}, {60}, V::Right},
        {"another white key", {62}, {60}, V::Wrong},
        {"a black key for a white one", {61}, {60}, V::Wrong},
        {"the first key of a pair waits for the second", {61}, {61, 63}, V::None},
        {"the pair pressed", {61, 63}, {61, 63}, V::Right},
        {"only the chord's last key is compared", {63, 61}, {61, 63}, V::Right},
        {"a white key while a pair is asked", {60}, {61, 63}, V::Wrong},
        {"a three for a pair", {66, 68}, {61, 63}, V::Wrong},
        {"nothing pressed", {}, {60}, V::None},
        {"nothing asked", {60}, {}, V::None},
    };
    for (const auto& c : cases) EXPECT_EQ(judgePress(c.held, c.expected), c.want) << c.what;
}

TEST(MovePictureRules, FiveStarsOnlyWhenEveryBeatWasRight) {
    EXPECT_EQ(starsFor(70, 7), 5);
    EXPECT_EQ(starsFor(80, 7), 5);
    EXPECT_EQ(starsFor(60, 7), 1);
    EXPECT_EQ(starsFor(0, 7), 1);
    // Zero points would equal a full mark of zero, so a run without beats must be kept from
    // earning five stars.
    EXPECT_EQ(starsFor(0, 0), 1);
}

TEST(MovePictureRules, ASlowPartPlaysItsSlowTrackBelowThePiecesTempo) {
    using T = PartSpeed::Track;
    EXPECT_EQ(partSpeed(0, 60, true).track, T::Normal);
    EXPECT_EQ(partSpeed(60, 60, true).track, T::Normal);
    // 90 / 60 would be 1.5; the speed is capped at 1, so a part is slowed but not hurried.
    EXPECT_EQ(partSpeed(90, 60, true).speedValue, 1);
    const PartSpeed slow = partSpeed(40, 60, true);
    EXPECT_EQ(slow.track, T::Slow);
    EXPECT_FLOAT_EQ(slow.speedValue, 40.0f / 60);
    // The same 40 against 60 leaves the track alone once the last argument is false.
    EXPECT_EQ(partSpeed(40, 60, false).track, T::Unchanged);
}

TEST(MovePictureRules, SegmentsInBeatsAndInMeasures) {
    // Beats lie 100 apart, so widths can be checked by hand: from start beat 1 to entry 4 is 400 -
    // 100 = 300.
    const std::vector<float> off = {0, 100, 200, 300, 400, 500, 600, 700, 800};
    // Two entries: one segment from the start beat to the second entry's beat, without the tail.
    EXPECT_EQ(beatSegmentWidths(off, std::vector<int>{0, 4}, 1), (std::vector<float>{300}));
    // Three: the last reaches its last beat's end.
    EXPECT_EQ(beatSegmentWidths(off, std::vector<int>{0, 4, 8}, 0), (std::vector<float>{400, 371}));
    // An index the beats do not have gives an empty segment, not a read past the list.
    EXPECT_EQ(beatSegmentWidths(off, std::vector<int>{0, 40}, 0), (std::vector<float>{0}));
    // A single entry bounds no segment, so the list itself is empty, unlike the bad index above,
    // which still yields one segment of width 0.
    EXPECT_TRUE(beatSegmentWidths(off, std::vector<int>{0}, 0).empty());

    MeasureGeometry g{{400, 400, 400}, {0, -50, -50}};
    // Two measures, then the last one (its count runs past the end, so it stops 10 short).
    EXPECT_EQ(measureSegmentWidths(g, std::vector<int>{2, 2}), (std::vector<float>{750, 440}));
    // Starts are running sums from 0, one entry more than the widths; the final 1190 is where the
    // last segment ends.
    EXPECT_EQ(segmentStarts(std::vector<float>{750, 440}), (std::vector<float>{0, 750, 1190}));
    // Indexes count from 0, so with two segments 1 is the last valid one, and -1 stands for no
    // segment.
    EXPECT_EQ(boundedSegment(1, 2), 1);
    EXPECT_EQ(boundedSegment(2, 2), -1);
    EXPECT_EQ(boundedSegment(-1, 2), -1);
}

// In row 3 a value of 1 lights the whole row, though 3 lights just three. In the other rows tried
// the value is a plain count held between 0 and the stars available: 5 of 3 gives 3, and -2 gives
// 0.
TEST(MovePictureResultPanel, StarsLitPerRow) {
    const struct {
        std::size_t row;
        int value, stars, want;
    } cases[] = {
        {3, 1, 5, 5}, {3, 0, 5, 0}, {3, 3, 5, 3}, {0, 5, 3, 3}, {0, 1, 5, 1}, {1, -2, 5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(litStars(c.row, c.value, c.stars), c.want) << c.row << " " << c.value;
}

} // namespace
} // namespace pellomar::pictures
