#pragma once

#include <span>
#include <vector>

#include "practice/tuner/tuning_core.h"

namespace pellomar {

/// What one raw reading did to a tuning session.
struct ReadingOutcome {
    enum class Kind { Nothing, Moved, Matched } kind = Kind::Nothing;
    ReadingDecision decision;
    bool success = false;  // every required string is now in tune
};

/// The scene-free heart of a tuner: filter, string choice, in-tune decision and the strings done so far.
/// A panel feeds it readings and draws what comes back; the match display is ended by the panel's animation.
class TunerSession {
public:
    explicit TunerSession(Instrument instrument);

    void setRules(std::vector<TunerRule> rules);
    void setPracticeRuleArr(std::vector<int> flags) { practiceRuleArr_ = std::move(flags); }
    void setAutoMode(bool autoMode, int index);

    /// A raw reading from the microphone; readings during the match display are dropped and reset the window.
    ReadingOutcome onReading(float fre, float amp);
    /// A reading already known to be steady (replayed or typed in), past the filter.
    ReadingOutcome onSteadyReading(float fre);
    /// The match display is over: readings count again.
    void endMatchDisplay();

    const InstrumentTraits& traits() const { return traits_; }
    const std::vector<TunerRule>& rules() const { return rules_; }
    int currentIndex() const { return currentIndex_; }
    bool autoMode() const { return autoMode_; }
    bool showingMatch() const { return showingMatch_; }
    bool isDone(int index) const;
    bool succeeded() const { return checkTunerSuccess(practiceRuleArr_, done_); }
    TipMemory& tips() { return tips_; }

private:
    const InstrumentTraits& traits_;
    std::vector<TunerRule> rules_;
    std::vector<int> practiceRuleArr_;
    std::vector<bool> done_;
    ToneFilter filter_;
    TipMemory tips_;
    int currentIndex_ = 0;
    bool autoMode_ = true;
    bool showingMatch_ = false;
};

/// One recorded reading of a lesson: milliseconds after the one before, and its frequency.
struct RecordedReading {
    int time = 0;
    float fre = 0;
};

/// Plays a lesson's recorded readings back against the lesson clock.
class TunerPlayback {
public:
    void start(std::span<const RecordedReading> readings, int eventTime, int curTime);
    /// Advances the clock by one frame and returns the readings that fell due.
    std::vector<float> advance(float frameSeconds);
    void stop() { playing_ = false; }
    bool playing() const { return playing_; }

    /// The readings a seek to `curTime` passes over, in order.
    static std::vector<float> readingsUpTo(std::span<const RecordedReading> readings, int eventTime, int curTime);

private:
    std::vector<float> fres_;
    std::vector<int> times_;
    int clock_ = 0;
    std::size_t next_ = 0;
    bool playing_ = false;
};

}  // namespace pellomar
