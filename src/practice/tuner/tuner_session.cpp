/*
 * Turns raw microphone readings into tuning progress: a reading passes the filter, then
 * decideReading, and the outcome updates the current string and the set of strings done. A match
 * made with display on sets isShowMatch, which holds back further displayed readings until
 * endMatchDisplay clears it. The playback half is independent of that state: it turns recorded
 * gaps into absolute times and hands readings back as the lesson clock reaches them.
 */
#include "practice/tuner/tuner_session.h"

namespace pellomar {

// filter_ is built from traits_, which works because the class declares traits_ first; members
// initialise in declaration order.
TunerSession::TunerSession(Instrument instrument, bool drawsNewest)
    : ruleArr(defaultRulesFor(instrument)), traits_(traitsFor(instrument)), drawsNewest_(drawsNewest),
      filter_(traits_.filter) {}

void TunerSession::setRules(std::vector<TunerRule> rules) {
    if (rules.empty()) return;
    ruleArr = std::move(rules);
    done_.clear();
    currentIndex = 0;
}

void TunerSession::setAutoMode(bool autoMode, int index) {
    isAutoMode = autoMode;
    currentIndex = index;
}

ReadingOutcome TunerSession::onReading(float fre, float amp) { return onSteadyReading(steadyFrequency(fre, amp)); }

float TunerSession::steadyFrequency(float fre, float amp) {
    ToneData data;
    data.fre = fre;
    data.freAmp = amp;
    const ToneData steady = filter_.filter(data);
    if (isShowMatch) {
        filter_.clear();
        return 0;
    }
    // The negated comparison rejects NaN along with 0 and negative values.
    if (!(steady.fre > 0)) return 0;
    return drawsNewest_ ? fre : steady.fre;
}

ReadingOutcome TunerSession::onSteadyReading(float fre) { return decide(fre, practiceRuleArr, true); }

ReadingOutcome TunerSession::onSteadyReading(float fre, std::span<const int> practiceFlags) {
    return decide(fre, practiceFlags, true);
}

ReadingOutcome TunerSession::onPassedReading(float fre) { return decide(fre, {}, false); }

ReadingOutcome TunerSession::decide(float fre, std::span<const int> practiceFlags, bool display) {
    ReadingOutcome outcome;
    // A passed reading (display false) is decided even while a match shows, so a seek is not held
    // up.
    if (!(fre > 0) || (display && isShowMatch)) return outcome;
    outcome.decision = decideReading(traits_, ruleArr, currentIndex, isAutoMode, practiceFlags, fre);
    currentIndex = outcome.decision.index;
    if (!outcome.decision.inTune) {
        outcome.kind = ReadingOutcome::Kind::Moved;
        return outcome;
    }
    outcome.kind = ReadingOutcome::Kind::Matched;
    if (display) isShowMatch = true;
    setDone(currentIndex, true);
    outcome.success = succeeded(practiceFlags);
    return outcome;
}

void TunerSession::endMatchDisplay() {
    isShowMatch = false;
    filter_.clear();
}

void TunerSession::setDone(int index, bool done) {
    if (!done) done_.erase(index);
    else if (index >= 0 && index < static_cast<int>(ruleArr.size())) done_.insert(index);
}

std::vector<bool> TunerSession::doneStrings() const {
    std::vector<bool> done(ruleArr.size(), false);
    for (int i : done_)
        if (i < static_cast<int>(done.size())) done[static_cast<std::size_t>(i)] = true;
    return done;
}

bool TunerSession::succeeded(std::span<const int> practiceFlags) const {
    return checkTunerSuccess(practiceFlags, doneStrings());
}

// With eventTime 1000, gaps of 0, 500 and 500 give times 1000, 1500 and 2000. For curTime 1600,
// next_ becomes 1, the last reading strictly before the clock, so the first advance returns the
// 1500 one at once.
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
    // A long frame can release several readings; playing_ is tested first because next_ is past
    // the end once it turns false.
    while (playing_ && clock_ >= times_[next_]) {
        due.push_back(fres_[next_]);
        if (++next_ >= times_.size()) playing_ = false;
    }
    return due;
}

std::vector<float> TunerPlayback::readingsUpTo(std::span<const RecordedReading> readings, int eventTime, int curTime) {
    std::vector<float> passed;
    int t = eventTime;
    for (const auto& r : readings) {
        t += r.time;
        // Stopping here relies on gaps not being negative. A reading exactly at curTime still
        // counts as passed.
        if (t > curTime) break;
        passed.push_back(r.fre);
    }
    return passed;
}

} // namespace pellomar
