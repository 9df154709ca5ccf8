/*
 * Checks the rules behind dragging bar lines onto a staff, as plain functions without a panel. The
 * tests follow one answer through: the asked measures are filtered, spans are built for them, a
 * drop is placed or sent home, the bar lines claim their spans, and the answer is graded. The
 * grade then goes to modeProcess, which keeps its state in a DragBarProgress and chooses between a
 * retry, the next question and the end. The last test turns the run's tallies into the status and
 * card for the host.
 */
#include "games/barlines/drag_bar_line_rules.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(DragBarLineRulesTest, OnlyMeasuresWithALeadingBarLineAreAskedOnce) {
    std::vector<int> dropped;
    // With four measures the usable numbers are 1 to 3, since measure 0 has no bar line before it.
    // Both lists keep the order of the input. The list of dropped ones is optional, as the call
    // without it shows.
    EXPECT_EQ(usableLineIndexes({0, 1, 3, 3, 4, 7, -1}, 4, &dropped), (std::vector<int>{1, 3}));
    EXPECT_EQ(dropped, (std::vector<int>{0, 3, 4, 7, -1})) << "the first measure, a repeat and those past the end";
    EXPECT_TRUE(usableLineIndexes({2}, 0).empty());
}

TEST(DragBarLineRulesTest, SpansRunFromTheLastHeadToTheNextMeasure) {
    // Each measure after the first gets a span: correct if it is among those asked for, here 1 and
    // 3, and an error span if not, here 2. The error spans matter later, since calPosition refuses
    // drops inside them.
    const DragSpans spans = dragSpans({0, 100, 200, 300}, {50, 120, 230, 330}, {1, 3}, 10);
    ASSERT_EQ(spans.correct.size(), 2u);
    EXPECT_EQ(spans.correct[0].start, 110);
    EXPECT_EQ(spans.correct[0].end, 130);
    EXPECT_EQ(spans.correct[1].measure, 3);
    ASSERT_EQ(spans.error.size(), 1u) << "measure 0 has no span";
    EXPECT_EQ(spans.error[0].measure, 2);
}

TEST(DragBarLineRulesTest, ADropRestsBesideTheHeadsWhereAGapIsFree) {
    // Beats at 200, 300, 400; heads 40 wide; the content 600 wide; an error span round 370 (a drawn bar line).
    const std::vector<float> beats{200, 300, 400};
    const std::vector<BarSpan> error{{365, 375, 2}};
    struct Case {
        const char* what;
        float x;
        std::vector<float> others;
        Placement::Kind kind;
        // A refused drop keeps the x it was let go at; only Snap changes it.
        float at;
    };
    const Case cases[] = {
        {"left of the limit", 140, {}, Placement::Reject, 140},
        {"in an error span", 370, {}, Placement::Reject, 370},
        {"in a free gap before a beat", 180, {}, Placement::Accept, 180},
        {"in a gap holding another", 260, {270}, Placement::Reject, 260},
        {"on a head, nearer its left edge", 205, {}, Placement::Snap, 175},
        {"on a head's middle: the gap after", 220, {}, Placement::Snap, 270},
        {"on a head whose gap before is taken", 205, {170}, Placement::Snap, 270},
        {"on a head whose gap after is taken, near it", 235, {260}, Placement::Snap, 175},
        {"on a head with both gaps taken", 210, {170, 260}, Placement::Reject, 210},
        {"right of the last head, beside another", 500, {500}, Placement::Accept, 500},
        {"a gap whose middle lies in an error span counts as taken", 335, {}, Placement::Snap, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last gap's middle is 370, inside the error span 365 to 375, so it can't be offered.
        // That is why a drop at 335, nearest to it, goes back to 270.
        const Placement p = calPosition(c.x, beats, 150, 600, error, c.others);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_FLOAT_EQ(p.x, c.at);
    }
}

TEST(DragBarLineRulesTest, ATrayPieceGoesHomeOnlyWellBelowTheStaffAndAStaffPieceReturnsOnlyLow) {
    struct Case {
        const char* what;
        bool onStaff;
        // Two different measures, one for each kind of piece. A tray piece goes home from 190
        // below the rest position on; being only 20 above its home doesn't matter at 189. A staff
        // piece stays under the placing rule from 210 above its home on.
        float belowRest, aboveHome;
        DropLeg leg;
    };
    const Case cases[] = {
        {"from the tray, let go on the staff", false, 0, 400, DropLeg::Rule},
        {"from the tray, 189 below where pieces rest", false, 189, 20, DropLeg::Rule},
        {"from the tray, 190 below", false, 190, 20, DropLeg::Home},
        {"from the tray, in its slot", false, 300, 0, DropLeg::Home},
        {"from the staff, moved along it", true, 0, 400, DropLeg::Rule},
        {"from the staff, let go 210 above its home", true, 150, 210, DropLeg::Rule},
        {"from the staff, 209 above its home", true, 150, 209, DropLeg::BackToTray},
        {"from the staff, into its slot", true, 300, 0, DropLeg::BackToTray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dropLeg(c.onStaff, c.belowRest, c.aboveHome), c.leg);
    }
}

TEST(DragBarLineRulesTest, EachRightSpanTakesOneBarLineAndTheRestGetHints) {
    const std::vector<BarSpan> correct{{100, 120, 1}, {200, 220, 2}};
    std::vector<BarSpan> unclaimed;
    // The result follows the order of the bar lines, not of the spans. Both 110 and 115 lie in the
    // first span; the first in the list takes it, and the second span is left for a hint.
    EXPECT_EQ(claimSpans({110, 115}, correct, &unclaimed), (std::vector<bool>{true, false}))
        << "a span claimed already makes the next bar line in it wrong";
    ASSERT_EQ(unclaimed.size(), 1u);
    EXPECT_EQ(unclaimed[0].measure, 2);
    // Bar lines may come in any order: 210 takes the second span and 105 the first.
    EXPECT_EQ(claimSpans({210, 105}, correct), (std::vector<bool>{true, true}));
}

TEST(DragBarLineRulesTest, ARightAnswerIsGradedByItsTimeEvenWhenSlow) {
    const struct {
        bool right;
        float seconds;
        int n, score, mode;
    } cases[] = {
        {true, 60, 2, 100, 1}, {true, 61, 2, 80, 2}, {true, 90, 2, 80, 2}, {true, 120, 2, 60, 3},
        {true, 400, 2, 60, 3}, // past the table: the lowest grade, not 0 with a perfect picture
        {false, 5, 2, 0, 4},
    };
    for (const auto& c : cases) {
        const AnswerGrade g = gradeAnswer(c.right, c.seconds, c.n);
        EXPECT_EQ(g.score, c.score) << c.seconds;
        EXPECT_EQ(g.resultMode, c.mode) << c.seconds;
    }
    // The count is of distinct scores: two are still Short and three are Long. The mini-game flag
    // wins over the count.
    EXPECT_EQ(dragBarMode(false, 2), DragBarMode::Short);
    EXPECT_EQ(dragBarMode(false, 3), DragBarMode::Long);
    EXPECT_EQ(dragBarMode(true, 1), DragBarMode::MiniGame);
}

TEST(DragBarLineRulesTest, AShortSetGivesThreeTriesAndFailsOnTheLastQuestion) {
    DragBarProgress p{.mode = DragBarMode::Short, .totalNumber = 2};
    // modeProcess changes p, so equal calls give different steps. Each call stands for one
    // submitted answer, and the order of these lines is part of the test.
    EXPECT_EQ(modeProcess(p, false, 0).kind, DragBarStep::Retry);
    EXPECT_EQ(modeProcess(p, false, 0).kind, DragBarStep::Retry);
    DragBarStep s = modeProcess(p, false, 0);
    EXPECT_EQ(s.kind, DragBarStep::Next) << "a question failed three times moves on";
    EXPECT_EQ(s.question, 1);
    // The count of tries starts again with the new question; otherwise this first failure would
    // already end the set.
    EXPECT_EQ(modeProcess(p, false, 0).kind, DragBarStep::Retry);
    EXPECT_EQ(modeProcess(p, false, 0).kind, DragBarStep::Retry);
    s = modeProcess(p, false, 0);
    EXPECT_EQ(s.kind, DragBarStep::End);
    EXPECT_EQ(s.status, 2);
    EXPECT_FLOAT_EQ(s.delay, 1);

    DragBarProgress q{.mode = DragBarMode::Short, .totalNumber = 1};
    s = modeProcess(q, true, 80);
    EXPECT_EQ(s.kind, DragBarStep::End);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.score, 80);
}

TEST(DragBarLineRulesTest, ALongSetAsksTheFailedAgainUntilEnoughAreRight) {
    // Five questions, two failed: three of five is enough at once.
    DragBarProgress p{.mode = DragBarMode::Long, .totalNumber = 5};
    for (bool right : {false, true, false, true}) EXPECT_EQ(modeProcess(p, right, right ? 100 : 0).kind, DragBarStep::Next);
    // Now 3 of 5 are right and the set ends, though two questions stay failed and are not asked
    // again.
    DragBarStep s = modeProcess(p, true, 80);
    EXPECT_EQ(s.kind, DragBarStep::End);
    EXPECT_EQ(s.score, 80) << "the last answer's score";

    // Three questions, two failed: they come again in order; one failed again goes to the back.
    DragBarProgress q{.mode = DragBarMode::Long, .totalNumber = 3};
    modeProcess(q, false, 0);
    modeProcess(q, false, 0);
    // One right of three is not enough, so the failed ones return, starting with question 0. When
    // that fails again, question 1 is next; its right answer makes two of three, and the run
    // passes with question 0 still failed.
    s = modeProcess(q, true, 100);
    ASSERT_EQ(s.kind, DragBarStep::Next);
    EXPECT_EQ(s.question, 0);
    s = modeProcess(q, false, 0);
    ASSERT_EQ(s.kind, DragBarStep::Next);
    EXPECT_EQ(s.question, 1);
    s = modeProcess(q, true, 60);
    EXPECT_EQ(s.kind, DragBarStep::End);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.score, 60);
}

TEST(DragBarLineRulesTest, AMiniGameAddsUpItsScoresAndAScoreNamedTwiceIsOneQuestion) {
    DragBarProgress p{.mode = DragBarMode::MiniGame, .totalNumber = 2};
    // There is no retry in this mode: each answer moves the run on, and the wrong last one adds 0
    // to the 100 already earned.
    EXPECT_EQ(modeProcess(p, true, 100).kind, DragBarStep::Next);
    const DragBarStep s = modeProcess(p, false, 0);
    EXPECT_EQ(s.kind, DragBarStep::End);
    EXPECT_EQ(s.score, 100);

    // The first mention fixes the place and the last one the lines, so "a.qvt" stays in front but
    // takes {3, 4}.
    const auto data = numberDataOf({{"a.qvt", {1}}, {"b.qvt", {2}}, {"a.qvt", {3, 4}}});
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].first, "a.qvt");
    EXPECT_EQ(data[0].second, (std::vector<int>{3, 4}));
}

} // namespace
TEST(DragBarLineRulesTest, TheCardCountsWhatWasEarnedAndAWrongTryCostsAStar) {
    // A lesson of three tunes, two right at once and one never: the reported score is the last answer's 100.
    const DragBarEnd won = dragBarEnd(0, {3, 2, 1}, 2, 200, false);
    EXPECT_EQ(won.status, 0);
    EXPECT_EQ(won.verdict.stars, 2);
    EXPECT_EQ(won.verdict.score, 67) << "the mean over every tune, not the last answer's 100";
    EXPECT_EQ(won.verdict.words, "你放对了2首歌的小节线，一共3首，答错了1次");
    EXPECT_EQ(dragBarEnd(0, {3, 3, 0}, 3, 300, false).verdict.stars, 3);
    // The last argument turns the mean off: 280 over three tunes would otherwise show as 93.
    EXPECT_EQ(dragBarEnd(0, {3, 3, 0}, 3, 280, true).verdict.score, 280) << "a mini-game shows its total";

    // The run arrives with status 0 and leaves with 2: the tallies can overrule a pass when the
    // wrong tries outweigh the first right ones.
    const DragBarEnd guessed = dragBarEnd(0, {3, 1, 3}, 2, 200, false);
    EXPECT_EQ(guessed.status, 2) << "wrong before right is not reported as passed";
    EXPECT_FALSE(guessed.verdict.won);
    EXPECT_EQ(guessed.verdict.stars, 0);

    const DragBarEnd failed = dragBarEnd(2, {2, 1, 3}, 1, 100, false);
    EXPECT_EQ(failed.status, 2);
    EXPECT_FALSE(failed.verdict.won);
    // A failed run carries no score at all, which differs from a score of 0, although 100 was
    // earned.
    EXPECT_EQ(failed.verdict.score, std::nullopt);
}

} // namespace pellomar
