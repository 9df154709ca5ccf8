// The scorer of the strips that follow a played score past a fixed cursor (the cursor fish, the drum and djembe
// panels): the process's native scorer set up with the status values 40, 50 and 60 (early, late, on time) and the two
// streak rows, each judged status fed as its value, and the run graded by the strip's own level rows.
//
//   StatusScorer scorer{StatusScorer::fishLevels()};
//   scorer.setUp(bind(this, &Strip::onScore));   // every hand-over; the rows are added once
//   scorer.feed(status);                          // each judged beat: 1 → 40, 4 → 50, 5 → 60, 0 → 0
//   const GradedTake take = scorer.grade(lastScore);
//
// The native scorer is one for the process. A set-up creates it with this table when there is none, or when another
// table was set up last (that scorer is freed and made anew), and otherwise only resets it, so rows are never added
// twice. Grading reads the rows given here and leaves `GameScoreClass::LevelRuleArr` to the practices that use it.
// Main thread only.
#pragma once

#include "engines/score/game_score.h"
#include "game_kit/results/pass_rule.h"

#include <functional>

namespace pellomar {

class StatusScorer {
public:
    using UpdateHandler = std::function<void(const GameScore&)>;

    /// The scorer value of a judged status: 1 early 40, 4 late 50, 2, 3 and 5 (on time) 60, anything else 0.
    static float valueFor(int status);
    /// The cursor fish's grades: A+/A from 80 % right, B+/B from 60 %, C+/C below, the better one of each pair with
    /// 60 % perfect.
    static const LevelRules& fishLevels();

    explicit StatusScorer(LevelRules levelRules) : levels_(std::move(levelRules)) {}
    ~StatusScorer();
    StatusScorer(const StatusScorer&) = delete;
    StatusScorer& operator=(const StatusScorer&) = delete;

    /// Makes the scorer ready for a run and sends its updates to `onUpdate` (the last set-up's handler hears them).
    void setUp(UpdateHandler onUpdate);
    /// Zero for a new run.
    void reset();
    /// Feeds one judged status; nothing happens before `setUp`.
    void feed(int status);
    /// Grades a run's score record; a record without per-status counts judged nothing.
    GradedTake grade(const GameScore& score) const;
    const LevelRules& levels() const { return levels_; }
    /// Whether the process's scorer is the one this table set up.
    static bool isSetUp();

private:
    LevelRules levels_;
    bool subscribed_ = false;
};

} // namespace pellomar
