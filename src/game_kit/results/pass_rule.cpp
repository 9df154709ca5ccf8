/*
 * Turns counted beats into a graded take and decides whether that take passes its branch. Grading
 * yields shares of the judged beats, a level and a whole score; the counting functions then weigh
 * the level against a rule and return a verdict without changing any state. Writing to the result
 * record is a separate step, first the take and then the verdict, since the take's step resets
 * what the verdict sets. The pass flags sent as "0" or "1" are worked out apart from the rule,
 * from the share right and the level's letter.
 */
#include "game_kit/results/pass_rule.h"

#include "content/records/result_data.h"
#include "engines/score/game_score.h"
#include "utils/log/log.h"

#include <cmath>

namespace pellomar {

namespace {
constexpr const char* kTag = "PassRule";
/// Above this share of right beats an in-class take counts as passed.
constexpr float kInClassPassShare = 0.8f;
/// The share right at which the passing grades of every level table begin ("D" of the nine grades, "B" of the cursor
/// fish's six); below it a take fails, whatever its grade is called.
constexpr float kLowestPassingShare = 0.6f;

// With no judged beats the share is 0, which avoids a division by zero.
float share(int count, int judged) { return judged > 0 ? static_cast<float>(count) / static_cast<float>(judged) : 0; }
} // namespace

std::optional<PassRule> PassRule::of(const std::vector<int>& ruleArr) {
    // Needs three numbers, in order the lock mode, the passes needed and the level to reach;
    // further ones are ignored. {1, 3, 2} asks for three passes at level 2.
    if (ruleArr.size() < 3) return std::nullopt;
    return PassRule{ruleArr[0], ruleArr[1], ruleArr[2]};
}

GradedTake gradeTake(const BeatCounts& counts, float totalScore) {
    return gradeTake(counts, totalScore, GameScoreClass::LevelRuleArr);
}

GradedTake gradeTake(const BeatCounts& counts, float totalScore, const std::vector<std::vector<float>>& levelRules) {
    GradedTake take;
    take.earlyRate = share(counts.early, counts.judged);
    take.lateRate = share(counts.late, counts.judged);
    take.perfectRate = share(counts.perfect, counts.judged);
    // For 10 judged beats with 1 early, 1 late and 5 perfect, the shares are 0.1, 0.1 and 0.5, so
    // 0.7 is right and 0.3 is error. Early and late beats count as right.
    take.right = take.earlyRate + take.lateRate + take.perfectRate;
    // Without judged beats the error share is 0 as well; 1 minus right would claim that everything
    // was wrong.
    take.errorRate = counts.judged > 0 ? 1 - take.right : 0;
    take.levelIndex = static_cast<int>(kResultLevels.size()) - 1;
    // NaN sets "nothing judged" apart from "all wrong", which is 0. Comparisons such as `>=` with
    // NaN are false, so it reaches no threshold.
    const float right = counts.judged > 0 ? take.right : std::nanf("");
    take.levelText = GameScoreClass::CalGameLevel(right, take.perfectRate, levelRules, take.levelIndex);
    // Converting NaN or infinity to int is undefined, so those become 0. Fractions are cut, not
    // rounded: 87.9 gives 87.
    take.score = std::isfinite(totalScore) ? static_cast<int>(std::trunc(totalScore)) : 0;
    return take;
}

void recordTake(ResultData& result, const GradedTake& take) {
    result.rankInt = -1;
    result.resultTypeInt = static_cast<int>(ResultPanelType::ScoredPractice);
    result.leve = take.levelIndex;
    result.levelStr = take.levelText;
    result.scoreInt = take.score;
    result.earlyRateFloat = take.earlyRate;
    result.laterRateFloat = take.lateRate;
    result.perfectRateFloat = take.perfectRate;
    result.errorRateFloat = take.errorRate;
    // A new take has no tip until its rule gives one: an earlier take's, or the record's first, would be wrong.
    result.tipstr.clear();
    // Nor is it held to an earlier practice's verdict: it passes unless its own practice says otherwise.
    result.passed = true;
}

PassVerdict countTake(const std::optional<PassRule>& rule, int passedTimes, int levelIndex, bool passPractice) {
    PassVerdict verdict;
    if (!rule) {
        verdict.passedTimes = passedTimes;
        verdict.passed = true;
        if (passPractice) {
            verdict.resultType = static_cast<int>(ResultPanelType::PassPractice);
            verdict.tip = std::string();
        }
        return verdict;
    }
    // Only a take at the level adds to the count. With 2 earlier passes and 3 needed, a take that
    // counts gives 3 and passes; one that does not stays at 2 and fails. Once the count has been
    // reached, later takes pass whatever their level.
    verdict.passedTimes = passedTimes + (rule->counts(levelIndex) ? 1 : 0);
    verdict.passed = verdict.passedTimes >= rule->passTimes;
    if (verdict.passed) Log::i(kTag, "过关了！！！", false);
    verdict.resultType = static_cast<int>(ResultPanelType::LessonBranch);
    verdict.tip = passTip(*rule, verdict.passedTimes);
    return verdict;
}

// Every played attempt counts here, and reaching the level passes at once. With 3 needed and 2
// earlier attempts, a third one below the level still passes. An unplayed take neither counts nor
// passes, even if the count was already reached.
PassVerdict countAttempt(const PassRule& rule, int passedTimes, int levelIndex, bool played) {
    PassVerdict verdict;
    verdict.passedTimes = passedTimes + (played ? 1 : 0);
    const bool atLevel = played && rule.counts(levelIndex);
    verdict.passed = played && (verdict.passedTimes >= rule.passTimes || atLevel);
    if (verdict.passed) Log::i(kTag, "过关了！！！", false);
    verdict.resultType = static_cast<int>(ResultPanelType::LessonBranch);
    // The tip speaks of reaching the level once, not of attempts, so it ends in 1/1 or 0/1. A take
    // let through by its number of attempts therefore shows 0/1.
    verdict.tip = passTip(PassRule{rule.lockMode, 1, rule.passLevel}, verdict.passed && atLevel ? 1 : 0);
    return verdict;
}

bool reachesOwnPass(const std::optional<PassRule>& rule, const GradedTake& take) {
    return rule ? rule->counts(take.levelIndex) : playState(take) == "1";
}

// Tells a branch passed by this take's own result from one that is passed although this take falls
// short, such as by the number of attempts.
TakeStanding takeStanding(const std::optional<PassRule>& rule, bool branchPassed, const GradedTake& take) {
    if (!branchPassed) return TakeStanding::NotPassed;
    return reachesOwnPass(rule, take) ? TakeStanding::Passed : TakeStanding::LetThrough;
}

std::string passTip(const PassRule& rule, int passedTimes) {
    const std::string times = std::to_string(rule.passTimes);
    // The count is not capped: a fourth counted take under a rule of three reads 4/3.
    return "通关条件需" + times + "次达到" + std::string(resultLevelName(rule.passLevel)) + "级，已完成" +
           std::to_string(passedTimes) + "/" + times + "次";
}

void recordVerdict(ResultData& result, const PassVerdict& verdict) {
    result.passed = verdict.passed;
    // An absent type or tip leaves what `recordTake` wrote. An empty tip is still a value and
    // clears the text, which is how a pass practice shows none.
    if (verdict.resultType) result.resultTypeInt = *verdict.resultType;
    if (verdict.tip) result.tipstr = *verdict.tip;
}

int passesFromHistory(int history) { return history < 0 ? 0 : history; }

bool mayLeaveBranch(const std::optional<PassRule>& rule, bool passed) { return !rule || !rule->locks() || passed; }

// Reads the same second number as `PassRule::of` but is content with two entries; a shorter row
// keeps the caller's value.
int rowPassesNeeded(const std::vector<int>& ruleArr, int current) { return ruleArr.size() >= 2 ? ruleArr[1] : current; }

std::string_view playState(std::string_view levelText) {
    // An E or F anywhere in the text means not passed; other texts, the empty one included, give
    // "1".
    return levelText.find_first_of("EF") != std::string_view::npos ? "0" : "1";
}

bool reachesPassingShare(float right) { return right >= kLowestPassingShare; }

std::string_view playState(const GradedTake& take) {
    // Both tests must hold: a share below 0.6 fails even under a better letter, and an E or F
    // fails even above it. With nothing judged the share is 0, so the result is "0".
    return reachesPassingShare(take.right) ? playState(take.levelText) : "0";
}

// Strictly above: 4 perfect beats of 5 give exactly the limit and "0", while 9 of 10 give "1".
std::string_view inClassPass(float right) { return right > kInClassPassShare ? "1" : "0"; }

} // namespace pellomar
