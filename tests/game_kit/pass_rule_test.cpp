/*
 * Checks the way from a pass rule to a stored result. A list of numbers becomes a PassRule,
 * countTake weighs a take's level and the earlier passes against it, and recordVerdict writes the
 * outcome to ResultData. Beside this, gradeTake turns counts into shares and a level, takeStanding
 * judges the single take, and small helpers give the values to post. Level indexes run from best
 * to worst, with A+ at 0, so reaching a level means an index no greater than the rule's.
 */
#include "content/records/result_data.h"
#include "game_kit/results/pass_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace pellomar {
namespace {

TEST(PassRuleTest, ARuleNeedsThreeEntries) {
    EXPECT_FALSE(PassRule::of({}));
    EXPECT_FALSE(PassRule::of({1, 3}));
    // The entries are lock mode, times and level, in this order; a fourth one is ignored.
    const auto rule = PassRule::of({1, 2, 3, 9});
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->lockMode, 1);
    EXPECT_EQ(rule->passTimes, 2);
    EXPECT_EQ(rule->passLevel, 3);
    EXPECT_TRUE(rule->locks() && rule->needPass());
    EXPECT_TRUE((PassRule{-1, 1, 1}.locks())) << "any lock refuses the next button";
    // Lock mode -1 locks without asking for a pass, so locks() and needPass() cannot stand in for
    // each other.
    EXPECT_FALSE((PassRule{-1, 1, 1}.needPass()));
}

TEST(PassRuleTest, CountsTakesTowardTheRule) {
    struct Case {
        const char* what;
        std::vector<int> rule;
        int before, level;
        bool passPractice;
        int after;
        bool passed;
        // An absent type or tip means that the verdict does not name that field. This differs from
        // an empty tip, which is a value of its own.
        std::optional<int> type;
        std::optional<std::string> tip;
    };
    // In the first case level 2 is no worse than 3, so one earlier pass becomes 2 of 2 and the
    // rule is met. With zero times needed, level 8 misses level 0 and the count stays 0, yet 0 of
    // 0 still passes. Without a rule nothing is counted, and 4 stays 4.
    const std::vector<Case> cases = {
        {"B+ reaches B and passes with the history", {1, 2, 3}, 1, 2, false, 2, true, 0, "通关条件需2次达到B级，已完成2/2次"},
        {"exactly at the level counts", {1, 2, 3}, 0, 3, false, 1, false, 0, "通关条件需2次达到B级，已完成1/2次"},
        {"one step worse does not", {1, 2, 3}, 1, 4, false, 1, false, 0, "通关条件需2次达到B级，已完成1/2次"},
        {"three takes at A", {1, 3, 1}, 2, 0, false, 3, true, 0, "通关条件需3次达到A级，已完成3/3次"},
        {"no takes needed passes every take", {1, 0, 0}, 0, 8, false, 0, true, 0, "通关条件需0次达到A+级，已完成0/0次"},
        {"without a rule a take passes and the type stays", {}, 4, 8, false, 4, true, std::nullopt, std::nullopt},
        {"a pass practice shows its own type and no tip", {}, 0, 6, true, 0, true, 3, ""},
    };
    for (const Case& c : cases) {
        // An empty list makes no rule, so the last two cases reach countTake with an empty
        // optional.
        const PassVerdict verdict = countTake(PassRule::of(c.rule), c.before, c.level, c.passPractice);
        EXPECT_EQ(verdict.passedTimes, c.after) << c.what;
        EXPECT_EQ(verdict.passed, c.passed) << c.what;
        EXPECT_EQ(verdict.resultType, c.type) << c.what;
        EXPECT_EQ(verdict.tip, c.tip) << c.what;
    }
}

TEST(PassRuleTest, TheVerdictReachesTheRecordAndLeavesWhatItDoesNotName) {
    ResultData result;
    result.resultTypeInt = 1;
    result.tipstr = "earlier";
    // Without a rule the verdict carries neither type nor tip, so the values set above must
    // survive. The second verdict below names both and replaces them.
    recordVerdict(result, countTake(std::nullopt, 0, 5, false));
    EXPECT_TRUE(result.passed);
    EXPECT_EQ(result.resultTypeInt, 1);
    EXPECT_EQ(result.tipstr, "earlier");
    recordVerdict(result, countTake(PassRule{1, 2, 1}, 0, 5, false));
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.resultTypeInt, 0);
    EXPECT_EQ(result.tipstr, "通关条件需2次达到A级，已完成0/2次");
}

TEST(PassRuleTest, GradesATakeWithoutNaN) {
    // Each share is its count over `judged`: 1 / 4, 1 / 4 and 2 / 4. Together they fill `right`
    // and leave no errors. The score is cut, not rounded: 87.9 gives 87.
    const GradedTake take = gradeTake({.early = 1, .late = 1, .perfect = 2, .judged = 4}, 87.9f);
    EXPECT_FLOAT_EQ(take.earlyRate, 0.25f);
    EXPECT_FLOAT_EQ(take.lateRate, 0.25f);
    EXPECT_FLOAT_EQ(take.perfectRate, 0.5f);
    EXPECT_FLOAT_EQ(take.right, 1);
    EXPECT_FLOAT_EQ(take.errorRate, 0);
    EXPECT_EQ(take.score, 87);
    EXPECT_EQ(take.levelText, std::string(resultLevelName(take.levelIndex)));

    // With nothing judged the shares would be 0 / 0, so they must come out as 0, and a score that
    // is NaN must become 0 as well.
    const GradedTake nothing = gradeTake({}, std::nanf(""));
    for (float share : {nothing.earlyRate, nothing.lateRate, nothing.perfectRate, nothing.right, nothing.errorRate})
        EXPECT_EQ(share, 0);
    EXPECT_EQ(nothing.levelText, "F");
    EXPECT_EQ(nothing.score, 0);

    ResultData result;
    result.tipstr = "通关条件需1次达到A级，已完成0/1次";
    // recordTake empties the tip, so a verdict's tip survives only when recordVerdict runs after
    // it.
    recordTake(result, take);
    EXPECT_TRUE(result.tipstr.empty()) << "an earlier take's tip is not this one's";
    EXPECT_EQ(result.rankInt, -1);
    EXPECT_EQ(result.resultTypeInt, 1);
    EXPECT_EQ(result.scoreInt, 87);
    EXPECT_EQ(result.levelStr, take.levelText);
    EXPECT_FLOAT_EQ(result.perfectRateFloat, 0.5f);
}

TEST(PassRuleTest, OnlyATakeAtItsOwnPassWinsWhateverTheTriesLetThrough) {
    const auto take = [](int levelIndex, float right) {
        GradedTake t;
        t.levelIndex = levelIndex;
        t.levelText = std::string(resultLevelName(levelIndex));
        t.right = right;
        return t;
    };
    const PassRule aTakeAtA{1, 2, 1};
    struct Case {
        const char* what;
        std::optional<PassRule> rule;
        bool branchPassed;
        GradedTake take;
        TakeStanding standing;
    };
    // A branch that has not passed gives NotPassed, even for a take at the level. Once it has
    // passed, the take's own index decides: under aTakeAtA, 0 and 1 are Passed and 5 is
    // LetThrough. Without a rule the take's own grade decides between the two.
    const Case cases[] = {
        {"a take at the level", aTakeAtA, true, take(1, 0.9f), TakeStanding::Passed},
        {"better than the level", aTakeAtA, true, take(0, 1), TakeStanding::Passed},
        {"passed by its tries, the take weak", aTakeAtA, true, take(5, 0.05f), TakeStanding::LetThrough},
        {"a rule that asks for no take", PassRule{0, 0, 1}, true, take(3, 0.8f), TakeStanding::LetThrough},
        {"not passed yet", aTakeAtA, false, take(5, 0.05f), TakeStanding::NotPassed},
        {"at the level, the branch still counting", PassRule{1, 3, 1}, false, take(1, 0.9f), TakeStanding::NotPassed},
        {"no rule, a passing grade", std::nullopt, true, take(3, 0.8f), TakeStanding::Passed},
        {"no rule, a failing share", std::nullopt, true, take(5, 0.1f), TakeStanding::LetThrough},
    };
    for (const Case& c : cases) EXPECT_EQ(takeStanding(c.rule, c.branchPassed, c.take), c.standing) << c.what;

    // The count of tries passes two weak takes, as the rule has it; neither of them reached its own pass.
    PassVerdict verdict = countAttempt(aTakeAtA, 0, 5);
    // The count is fed back in, so it goes from 0 to 1 to 2 and meets passTimes, although level 5
    // is worse than the rule's 1 both times.
    verdict = countAttempt(aTakeAtA, verdict.passedTimes, 5);
    EXPECT_TRUE(verdict.passed);
    EXPECT_EQ(takeStanding(aTakeAtA, verdict.passed, take(5, 0.05f)), TakeStanding::LetThrough);
}

TEST(PassRuleTest, WhenTheNextButtonMayLeave) {
    EXPECT_TRUE(mayLeaveBranch(std::nullopt, false));
    EXPECT_TRUE(mayLeaveBranch(PassRule{0, 3, 1}, false)) << "an unlocked branch leaves unpassed";
    EXPECT_FALSE(mayLeaveBranch(PassRule{1, 3, 1}, false));
    EXPECT_TRUE(mayLeaveBranch(PassRule{1, 3, 1}, true));
}

TEST(PassRuleTest, SmallRulesOfThePosts) {
    // A negative count from the history is taken as no passes.
    EXPECT_EQ(passesFromHistory(-3), 0);
    EXPECT_EQ(passesFromHistory(2), 2);
    // The second entry is the number needed. The fallback of 10 serves only a list too short to
    // have one; an entry of 0 is kept.
    EXPECT_EQ(rowPassesNeeded({1, 3, 0}, 10), 3);
    EXPECT_EQ(rowPassesNeeded({1}, 10), 10);
    EXPECT_EQ(rowPassesNeeded({1, 0}, 10), 0);
    for (const char* level : {"E", "F"}) EXPECT_EQ(playState(level), "0");
    for (const char* level : {"A+", "B", "C+", "D"}) EXPECT_EQ(playState(level), "1");
    // A take is judged by its share right too: the cursor fish grades anything below 60 % "C+" or "C".
    const auto take = [](float right, const char* level) {
        GradedTake t;
        t.right = right;
        t.levelText = level;
        return t;
    };
    EXPECT_EQ(playState(take(0, "C")), "0");
    EXPECT_EQ(playState(take(0.59f, "C+")), "0");
    // Both tests must hold: a share of at least 0.6 and a level other than E or F. So 0.59 with
    // "C+" fails, while 0.6 with "D" passes.
    EXPECT_EQ(playState(take(0.6f, "B")), "1");
    EXPECT_EQ(playState(take(0.6f, "D")), "1");
    EXPECT_EQ(playState(take(0.45f, "E")), "0");
    EXPECT_EQ(playState(take(0.95f, "A+")), "1");
    // The limit itself does not pass; the share has to be above 0.8.
    EXPECT_EQ(inClassPass(0.8f), "0");
    EXPECT_EQ(inClassPass(0.81f), "1");
    // An index off either end of the level list takes the nearest end.
    EXPECT_EQ(resultLevelName(-1), "A+");
    EXPECT_EQ(resultLevelName(40), "F");
}

} // namespace
} // namespace pellomar
