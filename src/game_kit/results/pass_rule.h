// Grading a scored take and counting it toward a lesson branch's pass rule, as plain functions over records.
// Every scored practice (numbered score, stave, notation, chord, drum, piano and singing games) grades its take and
// fills the result record with these, then opens "NewResultRankPanel":
//
//   const GradedTake take = gradeTake({early, late, perfect, judged}, totalScore);
//   recordTake(ResultData::Instance(), take);
//   const PassVerdict verdict = countTake(rule, passedTimes, take.levelIndex, isPassPractice);
//   passedTimes = verdict.passedTimes;
//   recordVerdict(ResultData::Instance(), verdict);
//
// A branch's rule is the array [lockMode, passTimes, passLevel]: a take counts when its level index is at most
// `passLevel` (as good or better), the branch is passed once `passTimes` takes have counted, and a `lockMode` above 0
// holds the lesson until then.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class ResultData;

struct PassRule {
    int lockMode = 0;
    int passTimes = 0;
    /// A level index (0 "A+" is the best).
    int passLevel = 0;

    /// The rule of a rule array; none with fewer than three entries.
    static std::optional<PassRule> of(const std::vector<int>& ruleArr);

    /// The next button refuses to leave until the branch is passed.
    bool locks() const { return lockMode != 0; }
    /// Leaving the branch tells the lesson that it had to be passed.
    bool needPass() const { return lockMode > 0; }
    bool counts(int levelIndex) const { return levelIndex <= passLevel; }
};

/// The beats of one take as the scorer counted them.
struct BeatCounts {
    int early = 0;
    int late = 0;
    int perfect = 0;
    /// Beats judged; the shares are of these.
    int judged = 0;
};

/// A take, graded: its shares (0..1), level and score.
struct GradedTake {
    float earlyRate = 0, lateRate = 0, perfectRate = 0;
    /// Early, late and perfect together.
    float right = 0;
    float errorRate = 0;
    int levelIndex = 0;
    std::string levelText;
    int score = 0;
};

/// Grades a take. A take in which nothing was judged has every share 0 (never NaN) and the lowest level.
GradedTake gradeTake(const BeatCounts& counts, float totalScore);
/// The same by a practice's own level rows (`GameScoreClass::CalGameLevel`'s form).
GradedTake gradeTake(const BeatCounts& counts, float totalScore, const std::vector<std::vector<float>>& levelRules);

/// Writes a graded take as a scored practice: rank not asked yet, type 1, the level, the score and the shares, and
/// no tip yet.
void recordTake(ResultData& result, const GradedTake& take);

/// What counting a take gives: the branch's count, whether it is passed, and the type and tip the panel shows when
/// they change.
struct PassVerdict {
    int passedTimes = 0;
    bool passed = false;
    std::optional<int> resultType;
    std::optional<std::string> tip;
};

/// Counts a graded take. With a rule the count grows when the take reaches the level; the branch is passed once it
/// reaches `passTimes`, and the panel shows the branch type with the rule's tip. Without a rule the take passes; a
/// pass practice (from the practice list) shows its own type and no tip.
PassVerdict countTake(const std::optional<PassRule>& rule, int passedTimes, int levelIndex, bool passPractice);

/// Counts an attempt the other way some branches do: every attempt counts, the branch is passed once `passTimes`
/// attempts were made or at once by one attempt at the level. The tip names one attempt at the level and whether
/// this one reached it ("…需1次达到B级，已完成1/1次"). A take in which the child played nothing (`played` false) is
/// no attempt: it neither counts nor passes.
PassVerdict countAttempt(const PassRule& rule, int passedTimes, int levelIndex, bool played = true);

/// Whether a take reached its own pass, whatever a count of tries let through: the rule's level or better, and
/// without a rule a passing grade (`playState`).
bool reachesOwnPass(const std::optional<PassRule>& rule, const GradedTake& take);

/// Where a branch's last take leaves the child, for the card shown as the child leaves it.
enum class TakeStanding {
    /// The branch is passed and this take reached its own pass: a win.
    Passed,
    /// The branch is passed by its count of tries (or asks for none), and this take fell short: the child goes on,
    /// and the card says the take was not yet good enough; no win, no praise.
    LetThrough,
    /// The branch is not passed yet.
    NotPassed,
};
TakeStanding takeStanding(const std::optional<PassRule>& rule, bool branchPassed, const GradedTake& take);

/// "通关条件需{passTimes}次达到{level}级，已完成{passedTimes}/{passTimes}次".
std::string passTip(const PassRule& rule, int passedTimes);

/// Writes `passed`, and the type and tip when the verdict names them.
void recordVerdict(ResultData& result, const PassVerdict& verdict);

/// The count a branch starts from when it is shown again: its history of counted takes, none when negative.
int passesFromHistory(int history);

/// Whether the result panel's next button may leave the branch: without a lock, or once it is passed.
bool mayLeaveBranch(const std::optional<PassRule>& rule, bool passed);

/// The chord practice's passes through the row: entry 1 of a rule array with at least two entries, else `current`.
int rowPassesNeeded(const std::vector<int>& ruleArr, int current);

/// Whether a share of beats right (0..1) reaches the share at which the passing grades of every level table begin.
/// A practice's own table may call a weaker take by a passing name (the cursor fish's "C+" and "C").
bool reachesPassingShare(float right);

/// The free-score post's "state": "0" for a level that contains "E" or "F", else "1".
std::string_view playState(std::string_view levelText);
/// The same for a take graded from its shares, also "0" below the share at which every level table's passing grades
/// begin: a table whose lowest grades are "C+" and "C" (the cursor fish's three rows) grades a failed take so.
std::string_view playState(const GradedTake& take);

/// The in-class post's "is_pass": "1" only above 80 percent right.
std::string_view inClassPass(float right);

} // namespace pellomar
