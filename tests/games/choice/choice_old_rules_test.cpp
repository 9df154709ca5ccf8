// The old-look choice game's rules: media kinds, layouts, the rules of play, the timed score, the tries-left voice and
// the lettering of swapped options.
#include "games/choice/choice_old_rules.h"

#include "pellomar_dirs.h"
#include "platform/data/json.h"
#include "platform/io/files.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace ChoiceOldRules;

TEST(ChoiceOldRulesTest, TopicsAndOptionsArePicturesVoicesOrWords) {
    EXPECT_EQ(kindOf("http://x/a.png"), MediaKind::Picture);
    EXPECT_EQ(kindOf("b.JPG"), MediaKind::Text); // the test is by the ending as written
    EXPECT_EQ(kindOf("c.jpeg?x=1"), MediaKind::Picture);
    EXPECT_EQ(kindOf("drawn.svg"), MediaKind::Picture);
    EXPECT_EQ(kindOf("tune.mp3"), MediaKind::Voice);
    EXPECT_EQ(kindOf("both.png.mp3"), MediaKind::Picture); // a picture wins
    EXPECT_EQ(kindOf("四分音符"), MediaKind::Text);
}

TEST(ChoiceOldRulesTest, AnAnswerIsAWholeDecimalNumber) {
    EXPECT_EQ(answerIndex("3"), 3);
    EXPECT_EQ(answerIndex("0"), 0);
    for (const char* bad : {"", "a", "1.5", "-1", " 2", "2x"}) EXPECT_FALSE(answerIndex(bad)) << bad;
}

TEST(ChoiceOldRulesTest, TheOptionCountChoosesTheLayout) {
    EXPECT_EQ(layoutFor(4, 0), FourOptions);
    EXPECT_EQ(layoutFor(3, 1), ThreeOptions);
    EXPECT_EQ(layoutFor(2, 0), TwoSideBySide);
    EXPECT_EQ(layoutFor(2, 1), TwoOneAboveOther);
    EXPECT_FALSE(layoutFor(1, 0));
    EXPECT_FALSE(layoutFor(5, 0));
}

struct Play {
    int questions, left;
    bool right;
    int chance, rightCount;
    float rate;
    PlayStep expected;
};

TEST(ChoiceOldRulesTest, TheRulesOfPlay) {
    const Play cases[] = {
        // One question: three tries.
        {1, 1, false, 0, 0, 0, {.again = true, .chance = 1}},
        {1, 1, false, 1, 0, 0, {.again = true, .chance = 2}},
        {1, 1, false, 2, 0, 0, {.over = true, .status = 2, .score = 0, .passCut = 0, .allCut = 1}},
        {1, 1, true, 2, 1, 0, {.over = true, .status = 0, .score = 100, .passCut = 1, .allCut = 1}},
        // Two questions: three tries each; a question that runs out of tries is left.
        {2, 2, true, 0, 1, 0, {}},
        {2, 1, false, 2, 1, 0, {.over = true, .status = 2, .score = 100, .passCut = 1, .allCut = 2}},
        {2, 2, false, 2, 0, 0, {}},
        {2, 1, true, 1, 2, 0, {.over = true, .status = 0, .score = 200, .passCut = 2, .allCut = 2}},
        // Three or more: one try each, the pass mark decides.
        {3, 2, false, 0, 1, 60, {}},
        {3, 1, true, 0, 2, 60, {.over = true, .status = 0, .score = 200, .passCut = 2, .allCut = 3}},
        {3, 1, true, 0, 2, 67, {.over = true, .status = 2, .score = 200, .passCut = 2, .allCut = 3}},
        {4, 1, false, 0, 2, 50, {.over = true, .status = 0, .score = 200, .passCut = 2, .allCut = 4}},
        {3, 1, false, 0, 0, 0, {.over = true, .status = 0, .score = 0, .passCut = 0, .allCut = 3}},
    };
    for (const Play& c : cases) {
        const PlayStep s = playStep(c.questions, c.left, c.right, c.chance, c.rightCount, c.rate);
        const auto at = ::testing::Message() << c.questions << " questions, " << c.left << " left, "
                                              << (c.right ? "right" : "wrong") << ", chance " << c.chance;
        EXPECT_EQ(s.again, c.expected.again) << at;
        EXPECT_EQ(s.chance, c.expected.chance) << at;
        EXPECT_EQ(s.over, c.expected.over) << at;
        EXPECT_EQ(s.status, c.expected.status) << at;
        EXPECT_EQ(s.score, c.expected.score) << at;
        EXPECT_EQ(s.passCut, c.expected.passCut) << at;
        EXPECT_EQ(s.allCut, c.expected.allCut) << at;
    }
}

TEST(ChoiceOldRulesTest, TheTimedScoreFallsWithTheTimeTaken) {
    EXPECT_EQ(timedScore(2, 150, 3), 200);
    EXPECT_EQ(timedScore(2, 210, 3), 160);
    EXPECT_EQ(timedScore(2, 300, 3), 120);
    EXPECT_EQ(timedScore(2, 180, 3), 200); // a minute each is not over a minute
    EXPECT_EQ(timedScore(1, 10, 0), 0);
}

TEST(ChoiceOldRulesTest, TheTriesLeftVoiceFollowsTheQuestionsOwnTries) {
    // Each question starts at two tries left, whatever earlier questions used.
    EXPECT_EQ(triesLeftAfterWrong(1, 0), TriesLeft::Two);
    EXPECT_EQ(triesLeftAfterWrong(1, 1), TriesLeft::One);
    EXPECT_EQ(triesLeftAfterWrong(1, 2), TriesLeft::None);
    EXPECT_EQ(triesLeftAfterWrong(2, 0), TriesLeft::Two);
    EXPECT_EQ(triesLeftAfterWrong(3, 0), TriesLeft::None);
}

TEST(ChoiceOldRulesTest, TwoSwappedOptionsKeepATheLeftOrTopOne) {
    EXPECT_TRUE(swapsLabels(2, {130, 0}));
    EXPECT_FALSE(swapsLabels(2, {-130, 0}));
    EXPECT_TRUE(swapsLabels(2, {0, -500}));
    EXPECT_FALSE(swapsLabels(2, {0, -300}));
    EXPECT_FALSE(swapsLabels(4, {130, 0}));
}

TEST(ChoiceOldRulesTest, OptionReadingsPastTheTwoGivenAreNone) {
    const std::vector<std::string> readings = {"a.mp3", "0"};
    EXPECT_EQ(optionReading(readings, 0), "a.mp3");
    EXPECT_EQ(optionReading(readings, 1), "");
    EXPECT_EQ(optionReading(readings, 3), ""); // a four-option question can place slot 0 at 3
    EXPECT_EQ(optionReading(readings, -1), "");
}

TEST(ChoiceOldRulesTest, APassNeedsMoreRightAtOnceThanGuessingGets) {
    struct Case {
        std::vector<int> options;
        TriedRun tries;
        int played, status;
    } cases[] = {
        // Two questions of four and two options, one right only at the second try: a guess gets as far every
        // third run or so.
        {{4, 2}, {2, 1, 1}, 0, kGuessedStatus},
        {{4, 2}, {2, 2, 0}, 0, 0},
        // Three of four, three and three options with two right at once meet a lesson's pass mark of 60, as a
        // child dragging at random does about one run in five.
        {{4, 3, 3}, {3, 2, 1}, 0, kGuessedStatus},
        {{4, 3, 3}, {3, 3, 0}, 0, 0},
        // Seven questions of four: six right at once is beyond guessing, as four of five is not (a guesser gets
        // as far one run in sixty or so).
        {{4, 4, 4, 4, 4, 4, 4}, {7, 6, 1}, 0, 0},
        {{4, 4, 4, 4, 4}, {5, 4, 1}, 0, kGuessedStatus},
        // A game lost by its rules stays lost.
        {{4, 2}, {2, 2, 0}, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(endStatus(c.played, c.tries, guessShareOf(c.options)), c.status)
            << c.tries.firstTry << " of " << c.tries.items << " at once";
    const GameVerdict guessed = endVerdict(kGuessedStatus, 2, {2, 1, 1}, guessShareOf({4, 2}));
    EXPECT_FALSE(guessed.won);
    EXPECT_EQ(guessed.stars, 0);
}

TEST(ChoiceOldRulesTest, TheSampleGamesAreSeldomPassedByGuessingAndPassedWithOneSlip) {
    // Every way the sample's questions can go for a child who guesses among their cards, weighed by its chance: what
    // passes is the chance such a child has. The mini-game's sample has no pass mark; the homework's asks for 60.
    struct Sample {
        const char* file;
        float rate;
    } samples[] = {{"choice-old", 0}, {"choice-old-homework", 60}};
    for (const Sample& sample : samples) {
        const auto text =
            readTextFile(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/" + sample.file + "/material.json");
        ASSERT_TRUE(text) << sample.file;
        const JsonNode root = JsonNode::parse(*text);
        const JsonNode& game = root["data"].has("materials") ? root["data"]["materials"][0]["game_group"]
                                                             : root["data"]["data"][0];
        std::vector<int> options;
        for (const JsonNode& q : game["game_data"].items())
            options.push_back(static_cast<int>(q["material_data"][0]["options"].size()));
        const int n = static_cast<int>(options.size());
        ASSERT_GE(n, 3) << sample.file;
        const float share = guessShareOf(options);
        // The status the rules of play give a run of so many right, one try a question.
        auto played = [&](int right) { return playStep(n, 1, true, 0, right, sample.rate).status; };
        double passing = 0;
        for (const GuessedRun& g : guessedRuns(options))
            if (endStatus(played(g.run.firstTry), g.run, share) == 0) passing += g.chance;
        EXPECT_LT(passing, kRarelyByLuck) << sample.file << ": a guesser passes one run in " << 1 / passing;
        EXPECT_EQ(endStatus(played(n), {n, n, 0}, share), 0) << sample.file << ": a child who knows passes";
        EXPECT_EQ(endStatus(played(n - 1), {n, n - 1, 1}, share), 0) << sample.file << ": one slip passes";
        EXPECT_EQ(endVerdict(0, n - 1, {n, n - 1, 1}, share).stars, 2) << sample.file;
    }
}

TEST(ChoiceOldRulesTest, TheResultCountsRightQuestions) {
    const auto r = result(61.9f, {1, 0, 1});
    EXPECT_EQ(r.total_time, 61);
    EXPECT_EQ(r.game_type, 8);
    EXPECT_NEAR(r.max_rate, 66.67f, 0.01f);
    EXPECT_EQ(r.percentage, r.max_rate);
    EXPECT_EQ(r.resultArr, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(result(3, {}).max_rate, 0);
}

} // namespace
} // namespace pellomar
