/*
 * Checks the rules that turn a played take into grades, scores and advice, and the judge that
 * matches drum hits to beats. The grading rules are plain functions, tested mostly on both sides
 * of their limits and on empty input, where a share of nothing must come out as 0. The judge keeps
 * state: hits and beats reach it in time order, and a beat can be completed by a hit that came
 * before it or shortly after. It finds the pieces a pad plays through the key map, a shared
 * instance that has to be initialised first.
 */
#include "practice/score/jazz_drum_key_map.h"
#include "practice/score/score_practice_rules.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace scorepractice;

// Builds a score from three status counts, of which the last is the one that counts as right: 12
// of 12 there earns A+, and 3 of 12 earns F.
GameScore judged(int c0, int c1, int c2, int involve, float total) {
    GameScore g;
    g.statusExclusiveCountArr = Array<int>({c0, c1, c2});
    g.involveCount = involve;
    g.curTotalScore = total;
    return g;
}

TEST(ScorePracticeGrade, ATakeWithoutJudgedBeatsEarnsTheLowestGrade) {
    // A default score has no counts filled in, and the one for b has counts that are all zero.
    // Both must be seen as empty before a share is worked out, since 0 / 0 is not a number.
    GameScore none;
    const Grade a = gradeOf(none);
    EXPECT_TRUE(a.empty);
    EXPECT_EQ(a.right, 0);
    EXPECT_EQ(a.level, "F");
    const Grade b = gradeOf(judged(0, 0, 0, 0, 0));
    EXPECT_TRUE(b.empty);
    EXPECT_EQ(b.level, "F");
    const Grade all = gradeOf(judged(0, 0, 12, 12, 720));
    EXPECT_FALSE(all.empty);
    EXPECT_FLOAT_EQ(all.right, 1);
    EXPECT_EQ(all.level, "A+");
    EXPECT_EQ(gradeOf(judged(0, 0, 3, 12, 180)).level, "F");
}

TEST(ScorePracticeCountIn, BeatsAndTheirLength) {
    struct Case {
        int numerator, beats;
    } cases[] = {{2, 4}, {3, 4}, {4, 4}, {5, 5}, {6, 6}, {12, 6}};
    // Short bars are raised to four beats and a bar of 12 counts only 6; from 4 to 6 the numerator
    // is used as it is.
    for (const Case& c : cases) EXPECT_EQ(countInBeats(c.numerator), c.beats) << c.numerator;
    EXPECT_FLOAT_EQ(countInBeatSeconds(120, 4), 0.5f);
    // A beat lasts 60 / tempo * 4 / denominator seconds: 60 / 120 * 4 / 8 = 0.25. A tempo or
    // denominator of 0 gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(countInBeatSeconds(120, 8), 0.25f);
    EXPECT_NEAR(countInBeatSeconds(90, 4), 0.6667f, 1e-3);
    EXPECT_EQ(countInBeatSeconds(0, 4), 0);
    EXPECT_EQ(countInBeatSeconds(120, 0), 0);
}

TEST(ScorePracticeReport, PitchAndRhythmScores) {
    ResultTable all{{"0-1", {5, 0}}, {"0-2", {5, 0}}};
    EXPECT_EQ(reportScores(all).pitch, 100);
    EXPECT_EQ(reportScores(all).total(), 200);
    ResultTable half{{"0-1", {5, 0}}, {"0-2", {0, 0}}};
    EXPECT_EQ(reportScores(half).pitch, 50);
    // Rhythm has two halves of 50: the share of played notes that were in time, and the share of
    // all notes that were played. Here that is 50 * 1 / 1 + 50 * 1 / 2 = 75.
    EXPECT_EQ(reportScores(half).rhythm, 75);
    // Three of five notes, two of them in time: 60 (single precision rounded it up to 61) and 34 + 30.
    ResultTable three{{"0-1", {5, 0}}, {"0-2", {5, 0}}, {"0-3", {1, 0}}, {"0-4", {0, 0}}, {"0-5", {0, 0}}};
    EXPECT_EQ(reportScores(three).pitch, 60);
    // Status 5 is in time, 1 is played but not in time, and 0 is missed. So 50 * 2 / 3 is rounded
    // up to 34, and 50 * 3 / 5 adds 30.
    EXPECT_EQ(reportScores(three).rhythm, 64);
    EXPECT_EQ(reportScores({}).total(), 0);
    // With no note played, the share in time would divide by zero; the score is 0 instead.
    EXPECT_EQ(reportScores({{"0-1", {0, 0}}}).total(), 0);
    EXPECT_EQ(pitchAdvice(39), "错音比较多，建议通过分手、唱谱等方式提升乐谱熟练度");
    EXPECT_EQ(pitchAdvice(40), "加油弹的更好吧，要注意演奏的音准哦");
    EXPECT_EQ(pitchAdvice(70), "哇，你的音准弹的很准哦");
    EXPECT_EQ(rhythmAdvice(80), "弹的很棒哦，节奏很稳");
    EXPECT_EQ(verdictOf("B+").tip, 0);
    EXPECT_EQ(verdictOf("C").tip, 1);
    EXPECT_EQ(verdictOf("E").tip, 2);
}

TEST(ScorePracticeReport, ScoreDataGoesThereAndBack) {
    ResultTable t{{"0-3", {5, -2}}, {"1-0-2-1-4", {1, -9}}};
    const std::string json = scoreDataJson(t);
    const auto back = parseResults(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), 2u);
    EXPECT_EQ(back->at("1-0-2-1-4").offsetTime, -9);
    EXPECT_FALSE(parseResults("not json"));
    EXPECT_FALSE(parseResults("[1,2]"));
    EXPECT_FALSE(parseResults(R"({"0-1": 5})"));
}

TEST(DrumPractice, GradeScoreAndTempo) {
    struct Grade {
        int score;
        const char* grade;
        int tier;
    } grades[] = {{80, "S", 0}, {79, "A", 0}, {50, "A", 0}, {49, "B", 1}, {30, "B", 1},
                  {29, "C", 1}, {15, "C", 1}, {14, "D", 2}, {0, "D", 2}};
    for (const Grade& g : grades) {
        EXPECT_EQ(drumVerdictOf(g.score).grade, g.grade) << g.score;
        EXPECT_EQ(drumVerdictOf(g.score).tier, g.tier) << g.score << ": a low grade is not cheered as a high one";
    }
    EXPECT_EQ(drumScore({}), 0);
    // One of three is 33.3, which is rounded up to 34.
    EXPECT_EQ(drumScore({{1, 0}, {2, kNoHit}, {3, kNoHit}}), 34);
    EXPECT_EQ(drumScore({{1, 0}, {2, 0}, {3, 0}, {4, kNoHit}, {5, kNoHit}}), 60) << "three of five, not 61";
    struct Tempo {
        // From 30 points the tempo rises by 10, from 15 to 29 it stays, and below 15 it falls by
        // 10. The result is kept between 40 and 100: 95 stops at 100, 120 is brought down to 100,
        // and 45 stops at 40.
        int tempo, score, after;
    } tempos[] = {{60, 30, 70}, {60, 29, 60}, {60, 15, 60}, {60, 14, 50}, {95, 100, 100}, {120, 100, 100},
                  {45, 0, 40}};
    for (const Tempo& t : tempos) EXPECT_EQ(adaptedTempo(t.tempo, t.score), t.after) << t.tempo << " " << t.score;
}

class DrumJudgeTest : public ::testing::Test {
protected:
    // The map is shared by the whole program and DrumKeyMap reassigns its pads, so the defaults
    // are restored before each test. The judge's lambda looks pads up only when called, so it may
    // be built before this runs.
    void SetUp() override { JazzDrumKeyMap::Instance().Init(); }
    DrumJudge judge{[](int note) { return JazzDrumKeyMap::Instance().getPitchMap(note); }};
};

// The window is open at its end: a hit 99 ms early counts and one 100 ms early does not. The
// stored offset is hit minus beat, 901 - 1000 = -99.
TEST_F(DrumJudgeTest, AHitWithinTheWindowCompletesABeat) {
    judge.hit(1000 - 99, 38);
    EXPECT_TRUE(judge.beatReached(1000, 0, {38}));
    EXPECT_EQ(judge.playStatus().at(0), -99);
    judge.hit(2000 - 100, 38);
    EXPECT_FALSE(judge.beatReached(2000, 1, {38}));
    EXPECT_EQ(judge.playStatus().at(1), kNoHit);
}

TEST_F(DrumJudgeTest, EachPieceOfABeatNeedsItsHit) {
    judge.hit(995, 42);
    EXPECT_FALSE(judge.beatReached(1000, 0, {42, 36}));
    // The bass drum arrives late but within the window: the waiting beat is complete, with a positive offset.
    EXPECT_EQ(judge.hit(1040, 36), std::optional<int>(0));
    EXPECT_EQ(judge.playStatus().at(0), 40);
    // Once complete, later hits move nothing.
    EXPECT_EQ(judge.hit(1060, 36), std::nullopt);
    EXPECT_EQ(judge.playStatus().at(0), 40);
    // One pad that plays two pieces of a beat completes both.
    judge.hit(1995, 42);
    EXPECT_TRUE(judge.beatReached(2000, 1, {42, 42}));
}

TEST_F(DrumJudgeTest, TheNextBeatDropsTheOneWaiting) {
    EXPECT_FALSE(judge.beatReached(1000, 0, {38}));
    EXPECT_FALSE(judge.beatReached(1050, 1, {36}));
    // The hit is only 60 ms after beat 0, within its window, but beat 1 took its place at 1050 and
    // needs another piece.
    EXPECT_EQ(judge.hit(1060, 38), std::nullopt);
    EXPECT_EQ(judge.playStatus().at(0), kNoHit);
    judge.reset();
    EXPECT_TRUE(judge.playStatus().empty());
    EXPECT_EQ(judge.hits(), 0u);
}

TEST(DrumKeyMap, DefaultsAndReassignments) {
    JazzDrumKeyMap& map = JazzDrumKeyMap::Instance();
    map.Init();
    EXPECT_EQ(map.getPitchMap(42), (std::vector<int>{42, 42}));
    EXPECT_EQ((*map.getPitchMapJDKey(42))[0].name, "闭镲");
    EXPECT_EQ(map.getJDKey(4).name, "未知");
    EXPECT_TRUE(map.getPitchMap(99).empty());
    // Gives pad 42 the key that pad 36 had. A key sits on one pad at a time, so 42 gains pitch 36
    // at the end of its list and pad 36 is left with no entry.
    map.setNoteJDKeyMap(42, map.getJDKey(6));
    EXPECT_EQ(map.getPitchMapJDKey(36), nullptr);
    EXPECT_EQ(map.getPitchMap(42), (std::vector<int>{42, 42, 36}));
    map.setNoteJDKeyMap(42, map.getJDKey(3));
    EXPECT_EQ((*map.getPitchMapJDKey(42)).back().index, 3);
    // Init() puts the defaults back, which also keeps these reassignments out of tests that run
    // later in the same process.
    map.Init();
    EXPECT_EQ(map.getPitchMap(36), (std::vector<int>{36}));
}

} // namespace
} // namespace pellomar
