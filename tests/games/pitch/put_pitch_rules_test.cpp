#include "games/pitch/put_pitch_rules.h"

#include "pellomar_dirs.h"
#include "platform/data/json.h"
#include "platform/io/files.h"

#include <gtest/gtest.h>

#include <limits>

namespace pellomar::putpitch {
namespace {

TEST(PutPitchRules, RoundsKeepTheirFirstSevenSoundsAndRoundsUnderTwoAreLeftOut) {
    const JsonNode flat = JsonNode::parse(R"([
      {"material_data":[{"data":"http://x/a/1.mp3"},{"data":"http://x/a/2.mp3"}]},
      {"material_data":[{"data":"http://x/lone.mp3"}]},
      {"material_data":[]},
      {"material_data":[{"data":"1"},{"data":"2"},{"data":"3"},{"data":"4"},{"data":"5"},{"data":"6"},{"data":"7"},
                        {"data":"8"}]}])");
    const Rounds read = readRounds(flat, false);
    ASSERT_EQ(read.rounds.size(), 2u);
    EXPECT_EQ(read.rounds[0].audicName, (std::vector<std::string>{"1.mp3", "2.mp3"}));
    EXPECT_EQ(read.rounds[0].url[1], "http://x/a/2.mp3");
    EXPECT_EQ(read.rounds[1].url.size(), 7u);
    EXPECT_EQ(read.skipped, (std::vector<int>{1, 2}));

    // The nested form reads only the first inner list of each round.
    const JsonNode nested = JsonNode::parse(
        R"([{"material_data":[[{"data":"a/x.mp3"},{"data":"a/y.mp3"}],[{"data":"a/z.mp3"}]]}])");
    EXPECT_EQ(readRounds(nested, true).rounds.at(0).audicName, (std::vector<std::string>{"x.mp3", "y.mp3"}));
    // Data that is no list reads no round at all.
    EXPECT_TRUE(readRounds(JsonNode::parse("{}"), false).rounds.empty());
    EXPECT_TRUE(readRounds(JsonNode(), true).rounds.empty());
}

TEST(PutPitchRules, EachRoundSizeHasItsPillars) {
    struct Case {
        int sounds;
        bool twoAtLeft;
        std::vector<int> slots;
        Shift shift;
    } cases[] = {
        {2, false, {2, 3}, Shift::TwoOrFour}, {2, true, {0, 1}, Shift::TwoOrFour},
        {3, false, {2, 3, 4}, Shift::None},   {4, false, {1, 2, 3, 4}, Shift::TwoOrFour},
        {5, true, {1, 2, 3, 4, 5}, Shift::None}, {6, false, {0, 1, 2, 3, 4, 5}, Shift::Six},
        {7, false, {0, 1, 2, 3, 4, 5, 6}, Shift::None}, {1, false, {}, Shift::None},
        {8, false, {}, Shift::None},
    };
    for (const Case& c : cases) {
        const Layout layout = layoutFor(c.sounds, c.twoAtLeft);
        EXPECT_EQ(layout.slots, c.slots) << c.sounds;
        EXPECT_EQ(layout.shift, c.shift) << c.sounds;
    }
    EXPECT_FLOAT_EQ(shiftsFor(1.75f).pillarSix, 127);
    EXPECT_FLOAT_EQ(shiftsFor(1334.f / 750).faceTwoOrFour, 74);
    EXPECT_FLOAT_EQ(shiftsFor(2.1f).faceTwoOrFour, 81.5f);
}

TEST(PutPitchRules, ALayoutIsRightWherePillarAndFigureAgree) {
    EXPECT_TRUE(evaluate({0, 1, 2}).allRight());
    const Evaluation e = evaluate({0, 2, 1, -1, 4});
    EXPECT_EQ(e.right, (std::vector<bool>{true, false, false, false, true}));
    EXPECT_FLOAT_EQ(e.passRate, 0.4f);
    EXPECT_FALSE(e.allRight());
    const Evaluation none = evaluate({});
    EXPECT_EQ(none.passRate, 0);
    EXPECT_FALSE(none.allRight());
}

// A run of `rounds` rounds played with these rates.
Progress play(PlayForm form, int rounds, std::initializer_list<float> rates, float threshold, bool noRetries = false) {
    Progress p;
    p.Customs = rounds;
    for (float rate : rates) {
        EXPECT_FALSE(p.isGameOver) << "played past the end";
        advance(p, form, rate, threshold, noRetries);
    }
    return p;
}

TEST(PutPitchRules, InClassARoundIsTriedThreeTimesThenGivenUp) {
    // Two rounds: the first failed three times, the second passed.
    Progress p = play(PlayForm::InClass, 2, {0.5f, 0.5f, 0.5f, 1}, 0.6f);
    EXPECT_TRUE(p.isGameOver);
    EXPECT_EQ(p.ThreeChanceNum, 1);
    EXPECT_EQ(p.passGameNum, 1);
    EXPECT_EQ(p.AllGameNum, 4);
    EXPECT_EQ(p.currentCustom, 1);
    EXPECT_EQ(reportRow(p, PlayForm::InClass, true), (ReportRow{2, 1, 2, true}));

    // At the threshold a round passes in class (not in the mini-game form).
    p = play(PlayForm::InClass, 1, {0.6f}, 0.6f);
    EXPECT_TRUE(p.isGameOver);
    EXPECT_EQ(reportRow(p, PlayForm::InClass, true), (ReportRow{0, 1, 1, true}));
    EXPECT_FALSE(passes(PlayForm::MiniGame, 0.6f, 0.6f));

    // A challenge moves on after a failure at once.
    p = play(PlayForm::InClass, 2, {0.2f}, 0.6f, true);
    EXPECT_EQ(p.currentCustom, 1);
    EXPECT_EQ(p.NumOfGame, 0);
}

TEST(PutPitchRules, InClassAGameEndingOnAGivenUpRoundReportsTheRoundsGivenUp) {
    // Three rounds, the last given up after its third try: the demonstration ends the game.
    const Progress p = play(PlayForm::InClass, 3, {1, 1, 0, 0, 0}, 1);
    EXPECT_TRUE(p.isGameOver);
    EXPECT_EQ(reportRow(p, PlayForm::InClass, false), (ReportRow{2, 2, 3, false}));
    EXPECT_EQ(roundsPassed(p, PlayForm::InClass), 2);
}

TEST(PutPitchRules, TheMiniGameFormMarksEveryRoundAndEndsAfterTheLast) {
    const Progress p = play(PlayForm::MiniGame, 3, {1, 0.2f, 0.5f}, 0.3f);
    EXPECT_TRUE(p.isGameOver);
    EXPECT_EQ(p.passResultList, (std::map<int, int>{{0, 1}, {1, 0}, {2, 1}}));
    EXPECT_EQ(p.passGameNum, 2);
    EXPECT_EQ(p.currentCustom, 0);
    EXPECT_EQ(roundsPassed(p, PlayForm::MiniGame), 2);
    // The posted counts are the game's kind, whatever was passed.
    EXPECT_EQ(reportRow(p, PlayForm::MiniGame, false), (ReportRow{0, 3, 3, false}));
    EXPECT_EQ(resultJson(p.passResultList, 12.9f), R"({"resultArr":[1,0,1],"time_consumed":[12]})");
    EXPECT_EQ(resultJson({}, std::numeric_limits<float>::quiet_NaN()), R"({"resultArr":[],"time_consumed":[0]})");
}

TEST(PutPitchRules, ARunWonAfterAWrongRowHasNoThreeStarsAndSaysSo) {
    const GameVerdict clean = endVerdict(ReportRow{0, 3, 3, true}, 3, 3, 0, 3);
    EXPECT_TRUE(clean.won);
    EXPECT_EQ(clean.stars, 3);
    const GameVerdict afterWrong = endVerdict(ReportRow{0, 3, 3, true}, 3, 3, 1, 2);
    EXPECT_TRUE(afterWrong.won) << "every round was put right in the end";
    EXPECT_EQ(afterWrong.stars, 2);
    EXPECT_EQ(afterWrong.words, "声音都排对了，排错了1次");
    const GameVerdict lost = endVerdict(ReportRow{2, 1, 3, false}, 1, 3, 4, 1);
    EXPECT_FALSE(lost.won);
    EXPECT_EQ(lost.words, "有2组声音没有排对");
    EXPECT_FALSE(endVerdict(ReportRow{1, 1, 1, false}, 0, 3, 1, 0).won) << "a challenge ended by a wrong row";
}

TEST(PutPitchRules, RoundsPutRightOnlyByTryingAgainDoNotWin) {
    // Both rounds put right, each after a wrong row: every answer wrong before right is no win and no praise.
    const GameVerdict tried = endVerdict(ReportRow{0, 2, 2, true}, 2, 2, 2, 0);
    EXPECT_FALSE(tried.won);
    EXPECT_EQ(tried.stars, 0);
    EXPECT_EQ(tried.words, "排错了2次，声音才都排对");
    EXPECT_EQ(postedStatus(ReportRow{0, 2, 2, true}, tried), 2) << "a run the card calls lost is not posted as passed";
    // One of two right at once still wins, with the slip named.
    const GameVerdict slip = endVerdict(ReportRow{0, 2, 2, true}, 2, 2, 1, 1);
    EXPECT_TRUE(slip.won);
    EXPECT_EQ(slip.stars, 2);
    EXPECT_EQ(postedStatus(ReportRow{0, 2, 2, true}, slip), 0);
    EXPECT_EQ(postedStatus(ReportRow{1, 1, 1, false}, endVerdict(ReportRow{1, 1, 1, false}, 0, 3, 1, 0)), 1);
}

TEST(PutPitchRules, TheSamplesAreSeldomWonByLayingRoundsOutAtRandomAndWonWithOneSlip) {
    // Every way a child laying each round out at random can go, each round right at its first row one time in as
    // many as its sounds can be ordered, or later: what wins is the chance such a child has.
    for (const auto& [sample, nested] : {std::pair{"put-pitch", false}, std::pair{"put-pitch-new", true}}) {
        const auto text = readTextFile(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/" + sample + "/material.json");
        ASSERT_TRUE(text) << sample;
        const JsonNode root = JsonNode::parse(*text);
        const std::vector<int> ways = orderings(readRounds(root["data"]["data"][0]["game_data"], nested).rounds);
        const int n = static_cast<int>(ways.size());
        ASSERT_GE(n, 2) << sample;
        const ReportRow done{0, n, n, true};
        double winning = 0;
        for (const GuessedRun& g : guessedRuns(ways))
            if (endVerdict(done, n, n, g.run.wrong, g.run.firstTry, ways).won) winning += g.chance;
        EXPECT_LT(winning, kRarelyByLuck) << sample << ": laid out at random, won one run in " << 1 / winning;
        EXPECT_EQ(endVerdict(done, n, n, 0, n, ways).stars, 3) << sample;
        EXPECT_TRUE(endVerdict(done, n, n, 1, n - 1, ways).won) << sample << ": one slip still wins";
    }
}

TEST(PutPitchRules, AfterClassFailedRoundsAreReplayedWhileMoreThanTwoInFiveFail) {
    // Five rounds, three failed: replayed in order until two or fewer remain failed.
    Progress p = play(PlayForm::AfterClass, 5, {0, 1, 0, 1, 0}, 0.6f);
    EXPECT_TRUE(p.isReplat);
    EXPECT_FALSE(p.isGameOver);
    EXPECT_EQ(p.ReplayData, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(p.currentCustom, 0);
    advance(p, PlayForm::AfterClass, 1, 0.6f); // round 0 passes now: two failed of five is few enough
    EXPECT_EQ(p.ReplayData, (std::vector<int>{2, 4}));
    EXPECT_TRUE(p.isGameOver);
    EXPECT_EQ(reportRow(p, PlayForm::AfterClass, true), (ReportRow{0, 3, 5, true}));

    // Few failures: the game ends after the last round.
    p = play(PlayForm::AfterClass, 5, {1, 1, 0, 1, 1}, 0.6f);
    EXPECT_TRUE(p.isGameOver);
    EXPECT_EQ(reportRow(p, PlayForm::AfterClass, false), (ReportRow{0, 4, 5, false}));
}

} // namespace
} // namespace pellomar::putpitch
