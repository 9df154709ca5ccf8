/*
 * Checks how a run of questions that may be tried again is judged from three counts: its items,
 * those right at the first try, and the wrong tries. A run passes when enough was right at once,
 * and where the chance of guessing a question right is given, it must also beat what guessing
 * would reach. The verdict adds stars, score and words to that decision, and the ending adds a
 * status and picks between two wordings. The last cases list the outcomes a pure guesser can have,
 * each with its probability.
 */
#include "game_kit/rules/tried_run.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(TriedRunTest, OnlyAChildWhoKnewPasses) {
    struct Case {
        TriedRun run;
        bool passes;
        const char* why;
    };
    // Both limits are inclusive: {4, 2, 4} passes with exactly half at once and exactly as many
    // wrong tries as items. {4, 3, 5} fails on its wrong tries alone, although three of four were
    // right at once.
    const Case cases[] = {
        {{3, 3, 0}, true, "all right at once"},
        {{3, 2, 1}, true, "one slip"},
        {{4, 2, 4}, true, "half at once, as many wrong tries as items"},
        {{3, 0, 3}, false, "every item wrong before right"},
        {{3, 1, 2}, false, "fewer than half at once"},
        {{4, 3, 5}, false, "more wrong tries than items: guessing on one"},
        {{7, 1, 36}, false, "tapping at random among seven"},
        {{0, 0, 0}, false, "nothing to answer"},
        {{2, 5, 0}, true, "a count above the items is held to them"},
    };
    for (const Case& c : cases) EXPECT_EQ(knewAnswers(c.run), c.passes) << c.why;
}

TEST(TriedRunTest, AChoiceOfTwoAsksForMoreThanACoinGets) {
    EXPECT_FALSE(knewAnswers({4, 2, 2}, 0.5f)) << "two of four: what a coin gets";
    EXPECT_FALSE(knewAnswers({4, 3, 1}, 0.5f)) << "three of four: a coin gets as many one run in three";
    EXPECT_TRUE(knewAnswers({4, 4, 0}, 0.5f));
    EXPECT_FALSE(knewAnswers({2, 1, 1}, 0.5f));
    // A clean run of two passes although a coin manages it one time in four, while three or more
    // of four, at 5 in 16, is refused above.
    EXPECT_TRUE(knewAnswers({2, 2, 0}, 0.5f));
    EXPECT_FALSE(triedVerdict({8, 5, 3}, 50, "", 0.5f).won);
    EXPECT_TRUE(triedVerdict({8, 7, 1}, 70, "", 0.5f).won);
}

// The odds are those of reaching at least that many first-try answers. With three questions of two
// options, all three right has a chance of 1/8 and passes; two or more has 4/8 and does not.
TEST(TriedRunTest, APassIsBeyondWhatGuessingGets) {
    struct Case {
        int items, firstTry;
        float guessShare;
        bool beyond;
    } cases[] = {
        {8, 6, 0.5f, false}, {8, 7, 0.5f, true},   // a coin: one run in seven, one in twenty-eight
        {3, 2, 0.5f, false}, {3, 3, 0.5f, true},   // three questions of two: only all of them tells
        {3, 2, 1 / 3.f, false}, {6, 3, 1 / 3.f, false}, {6, 5, 1 / 3.f, true},
        {6, 3, 0.25f, false}, {6, 4, 0.25f, true}, // four options: one run in twenty-seven reaches four of six
        {0, 0, 0.5f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(beyondChance(c.items, c.firstTry, c.guessShare), c.beyond)
            << c.firstTry << " of " << c.items << " at " << c.guessShare;
    // The mean of the single chances: (1/2 + 1/2 + 1/4 + 1/4) / 4 = 0.375. An empty list gives 0
    // instead of dividing by zero.
    EXPECT_FLOAT_EQ(guessShareOf({2, 2, 4, 4}), 0.375f);
    EXPECT_EQ(guessShareOf({}), 0.f);
    EXPECT_FALSE(knewAnswers({3, 2, 1}, 0.5f)) << "two of three questions of two at once";
    // Half at once with fewer wrong tries than items meets the plain rule; it is the guess share
    // that turns this run down.
    EXPECT_FALSE(knewAnswers({6, 3, 5}, 0.25f)) << "three of six of four options, five wrong tries";
}

TEST(TriedRunTest, AWrongTryLowersTheStars) {
    EXPECT_EQ(triedVerdict({3, 3, 0}, 30, "").stars, 3);
    // 3 * 5 / 6 = 2.5 would round up to three stars, but a single wrong try rules the third star
    // out.
    EXPECT_EQ(triedVerdict({6, 5, 1}, std::nullopt, "").stars, 2) << "five of six at once would round to three";
    EXPECT_EQ(triedVerdict({3, 2, 1}, std::nullopt, "").stars, 2);
    const GameVerdict guessed = triedVerdict({3, 0, 6}, 30, "答错了6次");
    EXPECT_FALSE(guessed.won);
    EXPECT_EQ(guessed.stars, 0);
    // Losing takes the stars only; the score and the words come through as they were given.
    EXPECT_EQ(guessed.score, 30);
    EXPECT_EQ(guessed.words, "答错了6次");
}

TEST(TriedRunTest, ARunPutRightOnlyByTryingAgainEndsLost) {
    // No guess share is passed here, so three of four is enough; the same counts fail above at a
    // share of 0.5.
    const TriedEnd won = triedEnd({4, 3, 1}, std::nullopt, "拼好了", "才拼好");
    EXPECT_EQ(won.status, 0);
    EXPECT_TRUE(won.verdict.won);
    EXPECT_EQ(won.verdict.words, "拼好了");
    const TriedEnd guessed = triedEnd({4, 1, 7}, 10, "拼好了", "才拼好");
    EXPECT_EQ(guessed.status, 2);
    EXPECT_FALSE(guessed.verdict.won);
    EXPECT_EQ(guessed.verdict.stars, 0);
    EXPECT_EQ(guessed.verdict.score, 10);
    EXPECT_EQ(guessed.verdict.words, "才拼好");
}

TEST(TriedRunTest, AGuessersWaysAreWeighedByTheirChance) {
    // A question of two answers and one of four: right at once 1/2 and 1/4 of the time.
    const std::vector<GuessedRun> ways = guessedRuns({2, 4});
    ASSERT_EQ(ways.size(), 4u);
    double total = 0, bothAtOnce = 0, noneAtOnce = 0;
    for (const GuessedRun& g : ways) {
        total += g.chance;
        EXPECT_EQ(g.run.items, 2);
        // A guesser's missed question counts as exactly one wrong try, so the two counts always
        // add up to the number of questions.
        EXPECT_EQ(g.run.firstTry + g.run.wrong, 2);
        if (g.run.firstTry == 2) bothAtOnce += g.chance;
        if (g.run.firstTry == 0) noneAtOnce += g.chance;
    }
    EXPECT_DOUBLE_EQ(total, 1);
    // Both right is 1/2 * 1/4 = 1/8 and both wrong is 1/2 * 3/4 = 3/8; the two mixed ways share
    // the remaining half.
    EXPECT_DOUBLE_EQ(bothAtOnce, 1.0 / 8);
    EXPECT_DOUBLE_EQ(noneAtOnce, 3.0 / 8);
    // A question of one answer is always right; too many questions to weigh give nothing.
    EXPECT_EQ(guessedRuns({1}).size(), 1u);
    // Two questions already have four ways, and each further question of two answers doubles them,
    // so the limit keeps the list from growing out of hand.
    EXPECT_TRUE(guessedRuns(std::vector<int>(kMostGuessedQuestions + 1, 2)).empty());
}

TEST(TriedRunTest, WrongTriesAreNamed) {
    EXPECT_EQ(wrongTriesWords(0), "");
    // The words start with a comma so that they can be joined to a sentence; with no wrong tries
    // there is nothing to join.
    EXPECT_EQ(wrongTriesWords(3), "，答错了3次");
}

} // namespace
} // namespace pellomar
