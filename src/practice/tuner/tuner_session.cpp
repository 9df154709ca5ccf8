#include "practice/tuner/tuner_session.h"

namespace pellomar {

TunerSession::TunerSession(Instrument instrument)
    : traits_(traitsFor(instrument)), rules_(defaultRulesFor(instrument)), done_(rules_.size(), false),
      filter_(traits_.filter) {}

void TunerSession::setRules(std::vector<TunerRule> rules) {
    // A tuning without strings keeps the current one.
    if (rules.empty()) return;
    rules_ = std::move(rules);
    done_.assign(rules_.size(), false);
    currentIndex_ = 0;
}

void TunerSession::setAutoMode(bool autoMode, int index) {
    autoMode_ = autoMode;
    currentIndex_ = index;
}

ReadingOutcome TunerSession::onReading(float fre, float amp) {
    ToneData data;
    data.fre = fre;
    data.freAmp = amp;
    const ToneData steady = filter_.filter(data);
    if (showingMatch_) {
        filter_.clear();
        return {};
    }
    if (!(steady.fre > 0)) return {};
    return onSteadyReading(steady.fre);
}

ReadingOutcome TunerSession::onSteadyReading(float fre) {
    ReadingOutcome outcome;
    if (!(fre > 0) || showingMatch_) return outcome;
    outcome.decision = decideReading(traits_, rules_, currentIndex_, autoMode_, practiceRuleArr_, fre);
    currentIndex_ = outcome.decision.index;
    if (!outcome.decision.inTune) {
        outcome.kind = ReadingOutcome::Kind::Moved;
        return outcome;
    }
    outcome.kind = ReadingOutcome::Kind::Matched;
    showingMatch_ = true;
    done_[static_cast<std::size_t>(currentIndex_)] = true;
    outcome.success = succeeded();
    return outcome;
}

void TunerSession::endMatchDisplay() {
    showingMatch_ = false;
    filter_.clear();
}

bool TunerSession::isDone(int index) const {
    return index >= 0 && index < static_cast<int>(done_.size()) && done_[static_cast<std::size_t>(index)];
}

void TunerPlayback::start(std::span<const RecordedReading> readings, int eventTime, int curTime) {
    fres_.clear();
    times_.clear();
    int t = eventTime;
    for (const auto& r : readings) {
        t += r.time;
        times_.push_back(t);
        fres_.push_back(r.fre);
    }
    clock_ = curTime;
    next_ = 0;
    for (std::size_t i = 0; i < times_.size(); ++i)
        if (times_[i] < curTime) next_ = i;
    playing_ = !times_.empty();
}

std::vector<float> TunerPlayback::advance(float frameSeconds) {
    std::vector<float> due;
    if (!playing_) return due;
    clock_ += static_cast<int>(frameSeconds * 1000.0f);
    while (playing_ && clock_ >= times_[next_]) {
        due.push_back(fres_[next_]);
        if (++next_ >= times_.size()) playing_ = false;
    }
    return due;
}

std::vector<float> TunerPlayback::readingsUpTo(std::span<const RecordedReading> readings, int eventTime,
                                               int curTime) {
    std::vector<float> passed;
    int t = eventTime;
    for (const auto& r : readings) {
        t += r.time;
        if (t > curTime) break;
        passed.push_back(r.fre);
    }
    return passed;
}

}  // namespace pellomar
