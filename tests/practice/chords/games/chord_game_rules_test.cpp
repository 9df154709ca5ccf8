/*
 * Checks the chord games' rules as plain functions, and the chord list that the games share. Tempo
 * and cell width give the strip's speed and the two limits of the judging window; a diagram's
 * distance, brought into strip units, is then sorted by those limits. The remaining tests cover
 * passing, the texts on screen and the loading of chords. The chord list is a single shared
 * instance, so what one fill leaves behind is there for the next user.
 */
#include "practice/chords/games/chord_game_rules.h"
#include "practice/chords/games/chord_game_scene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pellomar;
using namespace pellomar::chordgames;

namespace {

// A cell of 500 passes in four beats, which at 60 beats a minute is 4 seconds: 500 / 4 = 125 a
// second, negative because the strip moves left.
TEST(ChordGameRules, TheStripMovesFourBeatsADiagramAndItsWindowFollowsTheSpeed) {
    const ScrollMotion at60 = scrollMotion(500, 60);
    EXPECT_FLOAT_EQ(at60.speed, -125);
    EXPECT_FLOAT_EQ(at60.beginDis, 3.2f);
    EXPECT_FLOAT_EQ(at60.overDis, 128);
    const ScrollMotion at80 = scrollMotion(500, 80);
    EXPECT_NEAR(at80.speed, -166.67f, 0.01f);
    EXPECT_NEAR(500 / -at80.speed, 3.0f, 1e-4f) << "a diagram lasts 3 s at 80";
    const ScrollMotion still = scrollMotion(500, 0);
    EXPECT_EQ(still.speed, 0) << "no tempo, no motion";
    EXPECT_EQ(still.overDis, 30);
}

// The limits belong to the nearer side: exactly 3.2 is still ahead, 0 still approaching and -128
// still past.
TEST(ChordGameRules, ADiagramIsAheadApproachingPastOrGone) {
    struct Case {
        float p;
        JudgeWindow window;
    };
    for (const Case& c : std::vector<Case>{{10, JudgeWindow::Ahead},
                                           {3.2f, JudgeWindow::Ahead},
                                           {3.1f, JudgeWindow::Approaching},
                                           {0, JudgeWindow::Approaching},
                                           {-0.1f, JudgeWindow::Past},
                                           {-128, JudgeWindow::Past},
                                           {-128.5f, JudgeWindow::Gone}})
        EXPECT_EQ(judgeWindow(c.p, 3.2f, 128), c.window) << c.p;
}

TEST(ChordGameRules, TheJudgedDistanceIsInStripUnitsWhateverTheCanvasScale) {
    // The app's camera canvas: a hundredth of a world unit per strip unit, so that x 100 gives strip units.
    EXPECT_FLOAT_EQ(judgeDistance(1.5f, 1.0f, 0.01f), 50);
    // A canvas laid over the screen, one world unit per strip unit: still 50 strip units.
    EXPECT_FLOAT_EQ(judgeDistance(150, 100, 1), 50);
}

// The limit is 3 seconds times the number of chords: 4 chords allow 12, so 10 passes and 13 does
// not.
TEST(ChordGameRules, LapsPassEarlyOnlyWithinThreeSecondsAChordAndMoreLapsToPlay) {
    EXPECT_TRUE(lapPassesEarly(10, 4, 1, 3));
    EXPECT_FALSE(lapPassesEarly(13, 4, 1, 3));
    EXPECT_FALSE(lapPassesEarly(5, 4, 1, 1)) << "the last lap ends the game by itself";
}

// Reaching the required percentage is enough. Percentages are cut, not rounded, yet whole ones
// must survive binary fractions: 0.29 * 100 can come out just below 29.
TEST(ChordGameRules, SharesAndTheirTextsHoldForNothingJudged) {
    EXPECT_EQ(shareOf(3, 0), 0);
    EXPECT_FALSE(precisionPassed(0, 0, 0)) << "no diagram judged never passes";
    EXPECT_TRUE(precisionPassed(8, 10, 80));
    EXPECT_FALSE(precisionPassed(7, 10, 80));
    EXPECT_TRUE(precisionPassed(29, 100, 29)) << "29 of 100 is 29 %, not just under it";
    EXPECT_EQ(rowPercent(2, 3), "66%");
    EXPECT_EQ(rowPercent(59, 100), "59%");
    EXPECT_EQ(rowPercent(5, 3), "100%") << "capped at 1";
    EXPECT_EQ(rowPercent(0, 3), "0%");
    EXPECT_EQ(rowPercent(1, 0), "0%");
}

TEST(ChordGameRules, ClocksLapsAndRepeats) {
    EXPECT_EQ(minutesSeconds(90), "01:30");
    EXPECT_EQ(minutesSeconds(60), "01:00");
    EXPECT_EQ(minutesSeconds(-3), "00:00");
    EXPECT_EQ(lapText(2, 3), "<size=70>2</size>/3");
    // The sequence is repeated until it covers the second number, rounding up: 20 / 15 gives 2
    // rounds.
    EXPECT_EQ(sequenceRepeats(4, 120), 30);
    EXPECT_EQ(sequenceRepeats(15, 20), 2);
    EXPECT_EQ(sequenceRepeats(0, 120), 0) << "no chords";
    EXPECT_EQ(chordGameClock(59.96f), "60.0");
    EXPECT_EQ(chordGameClock(12.34f), "12.3");
    // A clock that overshoots zero by a fraction of a frame shows no minus sign.
    EXPECT_EQ(chordGameClock(-0.01f), "0.0");
}

TEST(ChordGameRules, AChordListKeepsOnlyChordsThatFitTheInstrument) {
    ChordGameData& data = ChordGameData::Instance();
    EXPECT_TRUE(data.fill(R"({"instrument_type": 1, "chords": [
        {"name": "C", "baseFret": 1, "fretArr": [3, 0, 0, 0], "fingerArr": [3, -1, -1, -1]},
        {"name": "E", "baseFret": 1, "fretArr": [0, 0, 1, 2, 2, 0], "fingerArr": [-1, -1, 1, 3, 2, -1]}]})"));
    ASSERT_EQ(data.chordInforArr.size(), 1u) << "a six-string chord does not fit the ukulele";
    EXPECT_EQ(data.chordInforArr[0].name, "C");
    EXPECT_EQ(data.tuneArr, (std::vector<int>{69, 64, 60, 67})) << "the ukulele's tuning when none is given";
    EXPECT_FALSE(data.fill("not json"));
    // A failed fill also drops the chords of the one before, so no stale list stays behind.
    EXPECT_TRUE(data.chordInforArr.empty());
}

} // namespace
