/*
 * Checks how a cursor moves along a laid-out track and how taps are judged against it. One
 * hand-built track serves the tests that need a layout. Tap judging takes a cursor position plus
 * the index of the next beat or the last metronome position, and answers with a hit flag and an
 * index. The cursor keeps state between frames, so its tests rewind it first and then feed frame
 * times in order.
 */
#include "game_kit/rhythm/rhythm_cursor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellomar::rhythm {
namespace {

// Four beats: a quarter (72 wide, 1 s), two eighths (58 wide, 0.5 s each) and a half (120 wide, 2 s); metronome
// positions every second.
CursorTrack fourBeats() {
    // The arrays have to agree with each other. Each speed is a beat's width over its time, such
    // as 58 / 0.5 = 116, and the last beat takes what is left of totalWidth: 308 - 188 = 120 over
    // 2 s, so 60. The last tempo offset falls inside the half note, one second in, at 188 + 60 =
    // 248.
    CursorTrack t;
    t.beatOffsets = {0, 72, 130, 188};
    t.beatTimes = {0, 1, 1.5f, 2};
    t.speeds = {72, 116, 116, 60};
    t.tempoOffsets = {0, 72, 188, 248};
    t.totalWidth = 308;
    t.totalTime = 4;
    return t;
}

TEST(RhythmCursorRules, SpeedIsWidthPerSecondAndZeroForABeatWithoutTime) {
    EXPECT_FLOAT_EQ(beatSpeed(72, 1), 72);
    EXPECT_FLOAT_EQ(beatSpeed(58, 0.5f), 116);
    EXPECT_FLOAT_EQ(beatSpeed(58, 0), 0);
    EXPECT_FLOAT_EQ(beatSpeed(58, -1), 0);
}

TEST(RhythmCursorRules, BeatTapsCountLateForTheLastBeatOrEarlyForTheNext) {
    const CursorTrack t = fourBeats();
    // nextBeatIndex is one past the last beat reached. An early tap is measured by the span being
    // crossed: x = 52 is 20 short of beat 1, inside beat 0's 21.6 though outside beat 1's own
    // 17.4. A miss is charged to the beat last reached.
    struct Case {
        float x;
        int nextBeatIndex;
        TapVerdict want;
        const char* why;
    };
    // Beat 0's window is 0.3 of its 72 units (21.6); beat 1's 0.3 of 58 (17.4); the last beat's 0.3 s (18), under 0.3
    // of its 120.
    const Case cases[] = {
        {10, 1, {1, 0}, "just after beat 0"},
        {21.5f, 1, {1, 0}, "inside the window of beat 0"},
        {36, 1, {0, 0}, "the middle of a beat is on no beat"},
        {52, 1, {1, 1}, "early for beat 1"},
        {20, 0, {1, 0}, "before any beat is reached the tap counts against beat 0"},
        {40, 0, {0, 0}, "before any beat is reached, outside the window: a miss on beat 0"},
        {85, 2, {1, 1}, "late for beat 1"},
        {101, 2, {0, 1}, "the middle of beat 1"},
        {115, 2, {1, 2}, "early for beat 2"},
        {200, 4, {1, 3}, "late for the last beat; there is no next one"},
        {210, 4, {0, 3}, "past 0.3 s of the last beat, though inside 0.3 of its span"},
    };
    for (const Case& c : cases) EXPECT_EQ(judgeBeatTap(t, c.x, c.nextBeatIndex), c.want) << c.why;
    EXPECT_EQ(judgeBeatTap(CursorTrack{}, 5, 0), (TapVerdict{0, -1})) << "no beats";
}

TEST(RhythmCursorRules, TapWindowsAreAShareOfTheSpanBetweenATenthAndAThirdOfASecond) {
    struct Case {
        float speed, width, want;
        const char* why;
    };
    // The window is a distance, not a time. At speed 100 its limits are 10 and 30, so 0.3 of 500 =
    // 150 is cut to 30, and 0.3 of 20 = 6 is raised to 10.
    const Case cases[] = {
        {100, 500, 30, "a long note: 0.3 s"},
        {100, 83, 24.9f, "a quarter at 72 a minute: 0.3 of it"},
        {100, 20, 10, "a very short note: a tenth of a second"},
        {100, 0, 10, "a span of nothing still has the shortest window"},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(tapWindow(c.speed, c.width), c.want) << c.why;
}

TEST(RhythmCursorRules, OnlyWhatTappingAtRandomRarelyReachesIsBeyondTapping) {
    struct Case {
        int right, total;
        bool beyond;
    };
    // A tap at random lands on a beat 0.6 of the time.
    for (const Case& c : {Case{4, 4, true}, Case{3, 4, false}, Case{8, 8, true}, Case{7, 8, false}, Case{5, 8, false},
                          Case{11, 12, true}, Case{10, 12, false}, Case{0, 0, false}})
        EXPECT_EQ(beyondTapping(c.right, c.total), c.beyond) << c.right << " of " << c.total;
}

TEST(RhythmCursorRules, TempoTapsCountForTheLastOrNextPosition) {
    const CursorTrack t = fourBeats();
    struct Case {
        float x;
        int lastTempo, beat;
        TapVerdict want;
    };
    // A miss names no position, so its index is -1, unlike a missed beat. At x = 160 the tap is 28
    // short of 188, within 0.3 of 116 = 34.8; at 130 it is 58 from both neighbours.
    const Case cases[] = {
        {10, 0, 0, {1, 0}},  // window 0.3 of the 72 to position 1 (21.6)
        {52, 0, 0, {1, 1}},  // early for position 1
        {25, 0, 0, {0, -1}}, // between the two windows
        {80, 1, 1, {1, 1}},  // late for position 1 (window 0.3 of 116)
        {160, 1, 2, {1, 2}}, // early for position 2
        {130, 1, 2, {0, -1}}, {300, 3, 3, {0, -1}},
    };
    for (const Case& c : cases) EXPECT_EQ(judgeTempoTap(t, c.x, c.lastTempo, c.beat), c.want) << c.x;
    EXPECT_FALSE(judgeTempoTap(CursorTrack{}, 5, 0, 0)) << "a track without positions judges nothing";
}

TEST(RhythmCursorRules, TheCursorPassesOneBeatAFrameAndEndsAtTheTrackEnd) {
    const CursorTrack t = fourBeats();
    RhythmCursor cursor;
    cursor.rewind();
    // At speed 72 this frame moves the cursor only 0.0072.
    RhythmCursor::Step s = cursor.advance(t, 0.0001f, true);
    EXPECT_EQ(s.reachedBeat, -1) << "not yet 0.01 past the first beat";
    s = cursor.advance(t, 0.1f, true);
    EXPECT_EQ(s.reachedBeat, 0);
    EXPECT_EQ(cursor.nextBeatIndex, 1);
    // A long frame jumps over three beats: they are handed out one a frame.
    s = cursor.advance(t, 2.0f, true);
    EXPECT_EQ(s.reachedBeat, 1);
    EXPECT_TRUE(s.passedTempo);
    // Frames of no time hand out the beats still owed, which shows that the 2 s frame had already
    // carried the cursor past 188.
    s = cursor.advance(t, 0, true);
    EXPECT_EQ(s.reachedBeat, 2);
    s = cursor.advance(t, 0, true);
    EXPECT_EQ(s.reachedBeat, 3);
    EXPECT_FALSE(s.ended);
    s = cursor.advance(t, 5, true);
    EXPECT_TRUE(s.ended);
    EXPECT_FLOAT_EQ(cursor.x, t.totalWidth);
}

TEST(RhythmCursorRules, ThePositionFollowsTimeThroughBeatsOfDifferentSpeeds) {
    const CursorTrack t = fourBeats();
    RhythmCursor cursor;
    cursor.rewind();
    // Frames of 1/60 s: at every time the position is where the layout puts that time.
    for (int frame = 1; frame <= 200; ++frame) {
        // Charging the frame that crosses into beat 1 at the old speed would be off by (116 - 72)
        // / 60 = 0.73, far over the tolerance. After 200 frames the cursor is at about 268, short
        // of the end at 308.
        cursor.advance(t, 1.0f / 60, false);
        const float time = frame / 60.0f;
        float want;
        if (time < 1) want = 72 * time;
        else if (time < 2) want = 72 + 116 * (time - 1);
        else want = 188 + 60 * (time - 2);
        ASSERT_NEAR(cursor.x, want, 0.01f) << "at " << time << " s";
    }
    EXPECT_EQ(cursor.curTempoIndex, 0) << "without tempo following the positions stay";
}

TEST(RhythmCursorRules, TheScorerIsFedTheStatusValues) {
    // 0, 6 and -1 lie outside the statuses that score and feed 0.
    const int want[][2] = {{0, 0}, {1, 20}, {2, 60}, {3, 60}, {4, 40}, {5, 60}, {6, 0}, {-1, 0}};
    for (const auto& [status, value] : want) EXPECT_EQ(scorerValue(status), value) << status;
}

} // namespace
} // namespace pellomar::rhythm
