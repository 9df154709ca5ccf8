#include "notation/judge/status_scorer.h"

#include "game_kit/results/result_posts.h"

namespace pellomar {

namespace {
/// Early, late and on time.
const Array<float>& statusValues() {
    static const Array<float> values(std::vector<float>{40, 50, 60});
    return values;
}
/// A streak of 5 and of 10 hits, each with the points of the three statuses.
const Array<Array<float>>& streakRows() {
    static const Array<Array<float>> rows(
        std::vector<Array<float>>{Array<float>(std::vector<float>{1, 5, 40, 50, 60}),
                                  Array<float>(std::vector<float>{1, 10, 40, 50, 60})});
    return rows;
}
// The native scorer this table made, so that a later set-up only resets it.
void* madeScorer = nullptr;
// The handler the last set-up installed, so that a scorer going away unhooks only its own.
const StatusScorer* hooked = nullptr;
} // namespace

float StatusScorer::valueFor(int status) {
    switch (status) {
    case 1: return 40;
    case 4: return 50;
    case 2:
    case 3:
    case 5: return 60;
    default: return 0;
    }
}

const LevelRules& StatusScorer::fishLevels() {
    static const LevelRules rows = {{0.8f, 1, 1, 0.6f, 0}, {0.6f, 0.8f, 3, 0.6f, 2}, {0, 0.6f, 5, 0.6f, 4}};
    return rows;
}

bool StatusScorer::isSetUp() {
    if (!madeScorer || GameScoreClass::gameScorePtr != madeScorer) return false;
    // A scorer freed and made anew by another practice can come back at the same address: its values tell.
    const GameScore now = GameScoreClass::convertGameScore(madeScorer);
    const Array<float>& ours = statusValues();
    if (now.statusRuleArr.count() != ours.count()) return false;
    for (int i = 0; i < ours.count(); ++i)
        if (now.statusRuleArr[static_cast<std::size_t>(i)] != ours[static_cast<std::size_t>(i)]) return false;
    return true;
}

StatusScorer::~StatusScorer() {
    if (hooked == this) {
        GameScoreClass::OnGameScoreUpdate = nullptr;
        hooked = nullptr;
    }
}

void StatusScorer::setUp(UpdateHandler onUpdate) {
    if (isSetUp()) {
        GameScoreClass::resetData();
    } else {
        // Another practice's scorer counts other values: this run gets one of its own.
        GameScoreClass::free();
        GameScoreClass::init(statusValues());
        GameScoreClass::addRule(streakRows(), 0);
        madeScorer = GameScoreClass::gameScorePtr;
    }
    GameScoreClass::OnGameScoreUpdate = std::move(onUpdate);
    hooked = this;
    subscribed_ = true;
}

void StatusScorer::reset() {
    if (isSetUp()) GameScoreClass::resetData();
}

void StatusScorer::feed(int status) {
    if (!subscribed_ || !isSetUp()) return;
    GameScoreClass::update(valueFor(status));
}

GradedTake StatusScorer::grade(const GameScore& score) const { return gradeScore(score, levels_); }

} // namespace pellomar
