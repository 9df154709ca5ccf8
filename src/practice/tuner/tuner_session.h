#pragma once

#include "practice/tuner/tuning_core.h"

#include <set>
#include <span>
#include <vector>

namespace pellomar {

/// What one reading did to a tuning session.
struct ReadingOutcome {
    enum class Kind { Nothing, Moved, Matched } kind = Kind::Nothing;
    ReadingDecision decision;
    bool success = false; // every required string is now in tune
};

/// The scene-free heart of a tuner: filter, string choice, in-tune decision and the strings done so far. A tuner panel
/// holds one, feeds it every reading and draws what comes back; the panel's animation ends the match display.
class TunerSession {
public:
    /// `drawsNewest`: the filter only decides whether a reading counts; the reading itself is the newest one heard.
    explicit TunerSession(Instrument instrument, bool drawsNewest = false);

    /// Replaces the tuning (an empty one keeps the current): the first string, none done.
    void setRules(std::vector<TunerRule> rules);
    void setAutoMode(bool autoMode, int index);

    /// A raw reading from the microphone, through the filter and, when it is steady, the decision.
    ReadingOutcome onReading(float fre, float amp);
    /// The filter step alone: the frequency a raw reading makes steady, 0 for none. During the match display readings
    /// are dropped and the window starts afresh.
    float steadyFrequency(float fre, float amp);
    /// A reading already known to be steady (filtered, replayed or typed in). The practice flags limit the string
    /// choice and decide success; by default the session's own.
    ReadingOutcome onSteadyReading(float fre);
    ReadingOutcome onSteadyReading(float fre, std::span<const int> practiceFlags);
    /// A recorded reading a seek passes over: the plain string match, and a string in tune is done, without the match
    /// display.
    ReadingOutcome onPassedReading(float fre);
    /// The match display is over: readings count again, through an empty filter.
    void endMatchDisplay();
    /// The filter forgets what it heard (listening paused for a guide).
    void clearFilter() { filter_.clear(); }

    void setDone(int index, bool done);
    void clearDone() { done_.clear(); }
    bool isDone(int index) const { return done_.contains(index); }
    /// One flag a string, in the order of the rules.
    std::vector<bool> doneStrings() const;
    bool succeeded() const { return succeeded(practiceRuleArr); }
    bool succeeded(std::span<const int> practiceFlags) const;

    const InstrumentTraits& traits() const { return traits_; }

    // The state a tuner shows and its guides set directly; a panel's fields of these names refer to them.
    std::vector<TunerRule> ruleArr;
    int currentIndex = 0;
    bool isAutoMode = true;
    bool isShowMatch = false; // the in-tune display shows: readings are dropped
    std::vector<int> practiceRuleArr;
    TipMemory tips;

private:
    ReadingOutcome decide(float fre, std::span<const int> practiceFlags, bool display);

    const InstrumentTraits& traits_;
    bool drawsNewest_;
    std::set<int> done_;
    ToneFilter filter_;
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

} // namespace pellomar
