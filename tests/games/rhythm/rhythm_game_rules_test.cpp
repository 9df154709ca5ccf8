#include "games/rhythm/scrolling/rhythm_game_rules.h"

#include "platform/data/json.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace rhythm_games;

TEST(RhythmGameRules, TheMaterialIsReadWithItsDefaults) {
    RhythmGameJsonData d;
    ASSERT_TRUE(readRhythmGameJson(JsonNode::parse(R"({"game_data":[{"material_data":[
        {"qvt":"a.qvt","bgMusic":"b.mp3","canPass":1,"passScore":"B"}]}]})"),
                                   d));
    EXPECT_EQ(d.qvtUrl, "a.qvt");
    EXPECT_EQ(d.bgMusic, "b.mp3");
    EXPECT_EQ(d.canPass, "1");
    EXPECT_EQ(d.passScore, "B");
    ASSERT_TRUE(readRhythmGameJson(
        JsonNode::parse(R"({"game_group":{"game_data":[{"material_data":[{"canPass":"1","qvt":"x"}]}]}})"), d));
    EXPECT_EQ(d.canPass, "\"1\"") << "a quoted canPass keeps its quotes";
    EXPECT_EQ(d.passScore, "A");
    EXPECT_EQ(d.qvtUrl, "x");
    EXPECT_FALSE(readRhythmGameJson(JsonNode::parse(R"({"game_data":[{"material_data":[]}]})"), d));
    EXPECT_FALSE(readRhythmGameJson(JsonNode::parse("[]"), d));
}

TEST(RhythmGameRules, PassingNeedsTheGradeAndTwoThirdsOfTheSoundingNotesOrCanPass) {
    // Nineteen sounding notes and five rests, as in the sample.
    struct Case {
        std::string passScore, canPass;
        int goods, soundingGoods;
        bool passes;
    } cases[] = {
        {"D", "0", 0, 0, true},
        {"A", "0", 6, 6, false},
        {"A", "0", 19, 13, true},
        {"S", "0", 18, 13, true},
        // Five rests and nine lucky taps grade S, but a child tapping on and on catches about that many.
        {"A", "0", 14, 9, false},
        {"A", "0", 17, 12, false},
        // The play's grade stops at S: SS and SSS ask for S.
        {"SS", "0", 19, 14, true},
        {"SSS", "0", 6, 6, false},
        {"SSS", "0", 24, 19, true},
        {"B", "1", 0, 0, true},
        {"B", "\"1\"", 0, 0, true},
        {"B", "true", 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(passes(c.goods, c.soundingGoods, 19, GetScoreLevel(c.passScore, 0), canPassOf(c.canPass)), c.passes)
            << c.passScore << " " << c.canPass << " " << c.goods << " " << c.soundingGoods;
    EXPECT_EQ(GetScoreLevel("excellent", 2), 2) << "an unknown grade keeps the one before";
}

TEST(RhythmGameRules, TheTallyCountsTheSoundingNotesAndTheirGoods) {
    RhythmTally t({{1, false}, {2, true}, {3, false}, {4, false}});
    EXPECT_EQ(t.soundingNotes(), 3);
    EXPECT_TRUE(t.tap(0, 1.0f, 0.3f));
    EXPECT_TRUE(t.passed(1)) << "the rest passes as good";
    t.finish();
    EXPECT_EQ(t.good, 2);
    EXPECT_EQ(t.soundingGoods(), 1) << "the rest is good, but it is no sounding note caught";
}

TEST(RhythmGameRules, ANoteIsJudgedOnceAndRestsPassAsGood) {
    // A note at 1 s, a rest at 2 s, a note at 3 s, a note at 4 s; the window is 0.3 s either side.
    RhythmTally t({{1, false}, {2, true}, {3, false}, {4, false}});
    EXPECT_FALSE(t.tap(0, 0.7f, 0.3f)) << "the window's edge is outside it";
    EXPECT_TRUE(t.tap(0, 1.1f, 0.3f));
    EXPECT_FALSE(t.tap(0, 1.15f, 0.3f)) << "a second tap on a good note counts nothing";
    EXPECT_FALSE(t.lateTap(0));
    EXPECT_FALSE(t.tap(1, 2.0f, 0.3f)) << "rests are not tapped";
    EXPECT_TRUE(t.passed(1));
    EXPECT_FALSE(t.passed(1)) << "a rest counts once";
    EXPECT_TRUE(t.lateTap(2));
    EXPECT_FALSE(t.lateTap(2));
    EXPECT_FALSE(t.passed(2)) << "a late-tapped note is already missed";
    EXPECT_EQ(t.combo, 0);
    t.finish();
    EXPECT_EQ(t.good, 2);
    EXPECT_EQ(t.miss, 2) << "the untapped last note is missed at the end";
    EXPECT_FALSE(t.tap(9, 1, 1));
}

TEST(RhythmGameRules, AStrayTapCostsTheNoteDue) {
    RhythmTally t({{1, false}, {2, true}, {3, false}, {4, false}});
    EXPECT_TRUE(t.strayTap(0)) << "a tap before the first window";
    EXPECT_FALSE(t.tap(0, 1.0f, 0.3f)) << "the note is missed already";
    EXPECT_TRUE(t.strayTap(0)) << "past a missed note and the rest, the next sounding note pays";
    EXPECT_TRUE(t.wasGood(1) == false && t.settled(2) && !t.wasGood(2));
    EXPECT_TRUE(t.tap(3, 4.0f, 0.3f));
    EXPECT_FALSE(t.strayTap(3)) << "nothing left to cost";
    t.finish();
    EXPECT_EQ(t.good, 1) << "the last note; the rest after a missed note is missed with it";
    EXPECT_EQ(t.miss, 3);
    // A child tapping four times a second through the whole row wins no note.
    const std::vector<RowNote> row = {{1, false}, {1.5f, false}, {2, false}, {2.5f, false}};
    RhythmTally restless(row);
    int target = 0;
    for (float now = 0; now < 3; now += 0.25f) {
        target = nextTarget(row, target, now, 0.2f);
        if (!restless.tap(target, now, 0.2f)) restless.strayTap(target);
        else ++target;
    }
    EXPECT_LT(restless.good, 2);
}

TEST(RhythmGameRules, RestsCountOnlyAsPartOfARunTheChildPlayed) {
    // Two rests before the first note, one after each of the notes.
    const std::vector<RowNote> row = {{0.5f, true}, {0.8f, true}, {1, false}, {2, true}, {3, false}, {4, true}};
    RhythmTally sat(row);
    for (int i = 0; i < sat.notes(); ++i) sat.passed(i);
    sat.finish();
    EXPECT_EQ(sat.good, 0) << "a child who sits through the score earns nothing for its rests";
    EXPECT_EQ(sat.miss, 4) << "the rests before the first note count neither way";

    RhythmTally played(row);
    EXPECT_FALSE(played.passed(0)) << "a rest before the first note waits for it";
    EXPECT_FALSE(played.passed(1));
    EXPECT_TRUE(played.tap(2, 1.0f, 0.3f));
    EXPECT_TRUE(played.settled(0) && played.settled(1) && !played.wasGood(0) && !played.wasGood(1))
        << "a good first note earns nothing for the rests before it";
    EXPECT_TRUE(played.passed(3));
    EXPECT_TRUE(played.wasGood(3));
    EXPECT_TRUE(played.passed(4)) << "the second note goes by untapped";
    EXPECT_TRUE(played.passed(5));
    EXPECT_FALSE(played.wasGood(5)) << "the rest after a missed note is missed with it";
    played.finish();
    EXPECT_EQ(played.good, 2) << "the note and the rest after it";
    EXPECT_EQ(played.miss, 2);
    EXPECT_EQ(played.counted(), 4) << "of the six, the two rests before the first note count neither way";

    RhythmTally restsOnly({{1, true}, {2, true}});
    restsOnly.finish();
    EXPECT_EQ(restsOnly.good, 0);
    EXPECT_EQ(restsOnly.counted(), 2) << "a row of rests alone has no note to be kept by: each is missed";
}

namespace {
/// A play of `row` as the game runs it, sixty frames a second: a note whose window has closed passes, and each tap
/// is good or costs the note due. `nextTap` gives the time of the tap after the one at its argument.
template <class NextTap>
RhythmTally playedAt(const std::vector<RowNote>& row, float widest, NextTap nextTap) {
    RhythmTally tally(row);
    int target = 0;
    float tapAt = nextTap(0.f);
    const float end = row.back().time + 1;
    for (float now = 0; now < end; now += 1.f / 60) {
        const int n = static_cast<int>(row.size());
        if (target < n && now > row[std::size_t(target)].time + judgeWindow(row, target, widest)) {
            tally.passed(target);
            target = nextTarget(row, target, now, widest);
        }
        if (now >= tapAt) {
            if (target < n && !row[std::size_t(target)].rest) {
                if (tally.tap(target, now, widest)) ++target;
                else tally.strayTap(target);
            }
            tapAt = nextTap(now);
        }
    }
    tally.finish();
    return tally;
}
} // namespace

TEST(RhythmGameRules, TapsAtRandomTimesPassARowOfQuartersOnlyByRareLuck) {
    // Fourteen quarters half a second apart; the game's own window reaches two thirds of a note either side.
    std::vector<RowNote> row;
    for (int i = 0; i < 14; ++i) row.push_back({1 + 0.5f * static_cast<float>(i), false});
    const float widest = 0.33f;
    EXPECT_FLOAT_EQ(judgeWindow(row, 3, widest), 0.5f / 4) << "capped by the time to the neighbouring notes";
    EXPECT_FLOAT_EQ(judgeWindow(row, 3, 0.1f), 0.1f) << "a narrower window is kept";
    // A child who taps every 0.4 to 1.1 s, never listening, on a thousand hands.
    int passed = 0;
    unsigned state = 7;
    for (int hand = 0; hand < 1000; ++hand) {
        const RhythmTally t = playedAt(row, widest, [&](float now) {
            state = state * 1103515245u + 12345u;
            return now + 0.4f + 0.7f * static_cast<float>((state >> 8) % 1000) / 1000;
        });
        if (passes(t.good, t.soundingGoods(), t.soundingNotes(), kGradeS, false)) ++passed;
    }
    EXPECT_LE(passed, 10) << "more than one hand in a hundred";
    // A child who taps each note a tenth of a second late catches them all.
    int next = 0;
    const RhythmTally played = playedAt(row, widest, [&](float) {
        return next < 14 ? row[std::size_t(next++)].time + 0.1f : 1e9f;
    });
    EXPECT_EQ(played.soundingGoods(), 14);
}

TEST(RhythmGameRules, TheTargetMovesOnOnceItsWindowClosedAndTheNextOpened) {
    const std::vector<RowNote> notes = {{1, false}, {3, false}, {3.2f, false}};
    EXPECT_EQ(nextTarget(notes, 0, 1.2f, 0.3f), 0);
    EXPECT_EQ(nextTarget(notes, 0, 1.4f, 0.3f), 0) << "the next window is not open yet";
    EXPECT_EQ(nextTarget(notes, 0, 2.8f, 0.3f), 0) << "the next note's window is narrowed by the one after it";
    EXPECT_EQ(nextTarget(notes, 0, 2.96f, 0.3f), 1);
    EXPECT_EQ(nextTarget(notes, 1, 3.4f, 0.3f), 2);
    EXPECT_EQ(nextTarget(notes, 2, 3.6f, 0.3f), 3) << "past the last note";
    EXPECT_EQ(nextTarget(notes, 3, 9, 0.3f), 3);
}

TEST(RhythmGameRules, TheMusicRunsBehindTheNoteClock) {
    struct Case {
        float runTime, length, start;
    } cases[] = {
        {0.6f, 30, 0}, {1.6f, 30, 1}, {10, 30, 9.4f}, // 0.6 s behind
        {0.4f, 30, 0},                                // the clip cannot start before its beginning
        {40, 30, 30},                                 // nor past its end
    };
    for (const Case& c : cases) EXPECT_NEAR(musicStart(c.runTime, c.length), c.start, 1e-5f) << c.runTime;
}

TEST(RhythmGameRules, TextsOfThePlay) {
    EXPECT_EQ(clockText(0), "0:00");
    EXPECT_EQ(clockText(65), "1:05") << "a clock that read 1:5 for 65 s would read as fifty";
    EXPECT_EQ(clockText(75), "1:15");
    EXPECT_EQ(resultCallJson(12, 3, 0), R"({"goodCount":12,"missCount":3,"replayTimes":0})");
}

} // namespace
} // namespace pellomar
