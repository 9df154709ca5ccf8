#include "games/pitch/study_pitch_rules.h"

#include "game_kit/pictures/key_groups.h"

#include <gtest/gtest.h>

namespace pellomar::studypitch {
namespace {

TEST(StudyPitchRules, TheShareCountsEveryBeatAndIsCapped) {
    EXPECT_EQ(percentageOf(40, 4), 100);
    EXPECT_EQ(percentageOf(30, 4), 75);
    EXPECT_EQ(percentageOf(30, 5), 60);  // a rest counts in the divisor
    EXPECT_EQ(percentageOf(60, 4), 100); // a second track's notes lift it no further than 100
    EXPECT_EQ(percentageOf(10, 3), 33);  // whole percent, rounded down
    EXPECT_EQ(percentageOf(0, 0), 0);    // a score of no beats is 0, not a division by nothing
}

TEST(StudyPitchRules, StarsByShare) {
    struct Case {
        int percentage, stars;
    };
    const Case cases[] = {{0, 0}, {1, 2}, {44, 2}, {45, 3}, {69, 3}, {70, 4}, {84, 4}, {85, 5}, {100, 5}};
    for (const Case& c : cases) EXPECT_EQ(litStars(c.percentage), c.stars) << c.percentage;
}

TEST(StudyPitchRules, ALostCardLightsNoMoreStarsThanTheHostsLostCard) {
    struct Case {
        int percentage;
        bool won;
        int stars;
    } cases[] = {{50, true, 3}, {90, true, 5}, {50, false, 1}, {90, false, 1}, {10, false, 1}, {0, false, 0}};
    for (const Case& c : cases) EXPECT_EQ(cardStars(c.percentage, c.won), c.stars) << c.percentage << " " << c.won;
}

TEST(StudyPitchRules, OnlyARunAtTheMarkIsWonAndPraised) {
    struct Case {
        int percentage, passRate, gameIndex, clearTimes;
        StudyEnding ending;
    };
    const Case cases[] = {
        {60, 60, 0, 3, {true, true, "恭喜你完成了本次练习", "下一关"}},
        {59, 60, 2, 3, {false, false, "不要灰心哦，只差一点点"}},
        {30, 60, 0, 3, {false, false, "不要灰心哦，只差一点点"}},
        // Nothing eaten is not close, and no mark is reached by nothing.
        {0, 60, 0, 3, {false, false, "不要灰心哦，再试一次吧"}},
        {0, 0, 0, 3, {false, false, "不要灰心哦，再试一次吧"}},
        // After clear_times failures the child goes on, but the run is not won, nor offered the next level.
        {0, 60, 3, 3, {false, true, "这次没有达到目标，下次加油哦", "继续"}},
        {10, 0, 0, 0, {true, true, "恭喜你完成了本次练习", "下一关"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(endingOf(c.percentage, c.passRate, c.gameIndex, c.clearTimes), c.ending)
            << c.percentage << "% of " << c.passRate << " at try " << c.gameIndex;
}

TEST(StudyPitchRules, ATapIsRightOnlyOnceTheNoteMoves) {
    struct Case {
        int pitch, tapped;
        bool moving, pitchError, right, missed;
        Tap tap;
    };
    const Case cases[] = {
        {60, 60, true, false, false, false, Tap::Right}, {60, 60, false, false, false, false, Tap::None}, // held until it moves
        {60, 62, false, false, false, false, Tap::Wrong}, // a different key is wrong at once
        {60, 62, true, true, false, false, Tap::None},    // a wrong answer is being handled
        {60, 62, true, false, true, false, Tap::None},    // the note is already being eaten
        {60, 0, true, false, false, false, Tap::None},    // no answer
        {0, 62, true, false, false, false, Tap::Wrong},   // no note left: any answer is wrong
        {84, 84, true, false, false, false, Tap::Right},
        {60, 60, true, false, false, true, Tap::None},  // answered wrong before: the note burns whatever follows
        {60, 60, true, true, false, true, Tap::None},   // ... also while the wrong answer is handled
        {60, 62, true, false, false, true, Tap::Wrong}, // another wrong key is one more wrong try
        {60, kKeysTogether, true, false, false, false, Tap::Wrong}, // several keys at once, the right one among them
        {60, kKeysTogether, false, false, false, false, Tap::Wrong}, // ... also before the note moves
        {60, kKeysTogether, true, true, false, false, Tap::None},    // while a wrong answer is handled  // a bell note
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareTap(c.pitch, c.tapped, c.moving, c.pitchError, c.right, c.missed), c.tap) << c.pitch << "/" << c.tapped;
}

TEST(StudyPitchRules, KeysPressedAtOnceAnswerWithNone) {
    EXPECT_EQ(keyTaken(0, 60, 0), 60) << "the first key";
    EXPECT_EQ(keyTaken(67, 60, 0), kKeysTogether) << "two keys in one frame";
    EXPECT_EQ(keyTaken(67, 60, 0.05), kKeysTogether);
    EXPECT_EQ(keyTaken(67, 60, 0.3), 60) << "a key pressed after the last one is its own answer";
    EXPECT_EQ(keyTaken(60, 60, 0), 60) << "two fingers on one key press that key";
    EXPECT_EQ(keyTaken(kKeysTogether, 60, 0.05), kKeysTogether) << "a third key of the chord";
}

TEST(StudyPitchRules, HeardNotes) {
    const float c4 = pitchFrequency(60);
    EXPECT_TRUE(heardRight(c4, c4 + 9));
    EXPECT_FALSE(heardRight(c4, c4 + 11));
    EXPECT_FALSE(heardRight(c4, 0));
    EXPECT_TRUE(heardWrong(c4, c4 + 36));
    EXPECT_FALSE(heardWrong(c4, c4 + 30));
    EXPECT_FALSE(heardWrong(c4, 90)); // 100 Hz or less never counts as wrong
}

TEST(StudyPitchRules, TheNoteDueIsTakenOnItsFirstReadingAWrongOneOnlyWhenSteady) {
    const float c4 = pitchFrequency(60);
    struct Case {
        float reading, steady, taken;
    };
    const Case cases[] = {
        {c4 + 1, 0, c4 + 1},      // the first reading of the note, before the window is steady
        {c4 + 1, c4 + 2, c4 + 1}, // the reading, not the window's mean
        {392, 0, 0},              // another note's first reading is not judged yet
        {392, 392, 392},          // until it holds: then it is a wrong note
        {2 * c4, 2 * c4, 2 * c4}, // the octave above is no right answer
        {c4 + 11, 0, 0},          // nor a reading just out of reach
        {0, 0, 0},                // silence
    };
    for (const Case& c : cases)
        EXPECT_EQ(takenFrequency(c4, c.reading, c.steady), c.taken) << c.reading << "/" << c.steady;
}

TEST(StudyPitchRules, DealTakesTheNoteInItsOctaves) {
    EXPECT_TRUE(Deal(60, pitchFrequency(72) + 10)); // 10 Hz included
    EXPECT_FALSE(Deal(60, pitchFrequency(72) + 10.5f));
    EXPECT_TRUE(Deal(60, pitchFrequency(36)));
    EXPECT_FALSE(Deal(60, pitchFrequency(24))); // below 36
    EXPECT_FALSE(Deal(60, pitchFrequency(108))); // above 96
    EXPECT_EQ(dealCandidates(60).size(), 6u); // 60, 72, 84, 96, and 48, 36 below: each once
}

TEST(StudyPitchRules, RecogniserTargetsOfNumberedNotes) {
    EXPECT_NEAR(NormalFree(1, 0), pitchFrequency(84), 0.01);
    EXPECT_NEAR(NormalFree(7, 0), pitchFrequency(95), 0.01);
    EXPECT_NEAR(NormalFree(1, 1), pitchFrequency(96), 0.01);
    EXPECT_EQ(NormalFree(8, 0), 0);
    EXPECT_EQ(NormalFree(0, 0), 0);
}

TEST(StudyPitchRules, TheKeyWindowFollowsTheHint) {
    const KeyWindow start{16, 29};
    EXPECT_EQ(followHint(start, 20, 16), start);                // shown already
    EXPECT_EQ(followHint(start, 33, 16), (KeyWindow{20, 33}));  // up, to end at it
    EXPECT_EQ(followHint(start, 10, 16), (KeyWindow{10, 23}));  // down, to start at it
}

} // namespace
} // namespace pellomar::studypitch
