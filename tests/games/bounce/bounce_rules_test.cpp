/*
 * Checks the bounce games' arithmetic and judgements as plain function calls, with no world,
 * frames or audio. Inputs sit on and beside the limits, so a comparison changed from strict to
 * inclusive shows up. ChordStreak is the one piece that keeps state between calls, so the order of
 * its results matters.
 */
#include "games/bounce/bounce_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellomar {
namespace {

using namespace bounce;

TEST(BounceRulesTest, TheStaffOfTheInstrument) {
    EXPECT_EQ(lineNumOf(isUkulele("guitar")), 6);
    EXPECT_EQ(lineNumOf(isUkulele("ukulele")), 4);
    EXPECT_EQ(lineNumOf(isUkulele("violin")), 6) << "anything else is the guitar";
    // Each line gets an equal share of the height, less its own: 480 / 6 − 60 = 20. No lines gives
    // 0 rather than a division by zero.
    EXPECT_FLOAT_EQ(lineSpaceOf(480, 60, 6), 20);
    EXPECT_FLOAT_EQ(lineSpaceOf(480, 60, 0), 0);
}

TEST(BounceRulesTest, AFirstBeatAtTimeZeroGivesNoSpeed) {
    EXPECT_FLOAT_EQ(*masterSpeedOf(300, 4), 75);
    // No width, no time, negative time and NaN each give nullopt, so the caller has to handle
    // having no speed.
    for (auto [width, time] : {std::pair{300.f, 0.f}, {0.f, 4.f}, {300.f, -1.f}, {300.f, NAN}})
        EXPECT_EQ(masterSpeedOf(width, time), std::nullopt) << width << " over " << time;
}

TEST(BounceRulesTest, ANoteAnswersWithinSixHertz) {
    const float e4 = frequencyOf(64);
    EXPECT_NEAR(e4, 329.63f, 0.01f);
    EXPECT_FLOAT_EQ(frequencyOf(69), 440);
    EXPECT_TRUE(pitchAnswers(e4, e4 + 5.9f, 6));
    EXPECT_FALSE(pitchAnswers(440, 446, 6)) << "exactly six away does not answer";
    EXPECT_FALSE(pitchAnswers(e4, 0, 6)) << "silence";
}

TEST(BounceRulesTest, AChordNeedsTwoAcceptedResultsInARow) {
    ChordStreak s;
    s.result(1, 0);
    EXPECT_FALSE(s.answered());
    s.result(0, 0);
    s.result(1, 0);
    EXPECT_FALSE(s.answered()) << "a rejected result starts the count again";
    s.result(1, 0);
    EXPECT_TRUE(s.answered());
    s.spend();
    EXPECT_FALSE(s.answered());
    s.result(1, 0);
    // One more acceptance is enough after spend(), where a fresh streak needs two.
    EXPECT_TRUE(s.answered()) << "an accepted result of the last chord counts towards the next";
    ChordStreak invalid;
    invalid.result(1, 1);
    invalid.result(1, 1);
    EXPECT_FALSE(invalid.answered());
}

TEST(BounceRulesTest, ChordPairsCountStringsFromZero) {
    // Input comes as pairs of string and fret. Strings drop by one and frets stay: (3, 0) becomes
    // (2, 0).
    EXPECT_EQ(ChordSoundArrToFretArr({3, 0, 2, 0, 1, 0}), (std::vector<int>{2, 0, 1, 0, 0, 0}));
    EXPECT_EQ(ChordSoundArrToFretArr({}), std::vector<int>{});
}

TEST(BounceRulesTest, JudgementAtTheGuardsAndAtTheEnd) {
    // The oldest group, 300 behind the first beat, has come 1300 − 300 = 1000 far: not yet past 1334 − 90.
    EXPECT_FALSE(mastersWin(1300, 600, 300, 1334, 90));
    // 1600 − 300 = 1300 is beyond 1334 − 90 = 1244.
    EXPECT_TRUE(mastersWin(1600, 600, 300, 1334, 90));
    EXPECT_FALSE(playerWins(15, 16, false)) << "the song is not over";
    EXPECT_FALSE(playerWins(17, 16, true)) << "a group is left";
    EXPECT_TRUE(playerWins(16.1f, 16, false));
}

TEST(BounceRulesTest, ThePercentageIsTheAnsweredShare) {
    EXPECT_FLOAT_EQ(answeredShare(3, 5), 0.6f);
    EXPECT_FLOAT_EQ(answeredShare(5, 5), 1);
    EXPECT_FLOAT_EQ(answeredShare(0, 0), 0);
    // 7 / 5 would be 1.4, so the share is held at 1.
    EXPECT_FLOAT_EQ(answeredShare(7, 5), 1);
    EXPECT_EQ(bounceRecord(2, 0.6f, 12.5f), R"({"ReplayNum":2,"percentage":0.6,"time_consumed":12.5})");
}

} // namespace
} // namespace pellomar
