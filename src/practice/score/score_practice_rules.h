// The rules of the score practice scenes as plain functions: the grade of a take, the count-in, the pitch and
// rhythm scores of a report, the drum grade and the tempo it suggests, the verdict that goes with a level, and the
// judge that matches drum pads against the beats that reach the judge line.
#pragma once

#include "engines/score/game_score.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pellomar::scorepractice {

/// A beat's judgement as the report keeps it.
struct BeatResult {
    int status = 0;
    int offsetTime = 0;
};
using ResultTable = std::map<std::string, BeatResult>;

/// The grade of a take from the scorer's record.
struct Grade {
    float right = 0, perfect = 0;
    std::string level;
    /// No beat was judged: the shares are 0 and the level the lowest.
    bool empty = true;
};
Grade gradeOf(const GameScore& score);

/// How many clicks a count-in takes (a 12/8 counts as 6; never fewer than 4) and how long each one is.
int countInBeats(int numerator);
float countInBeatSeconds(int tempo, int denominator);

/// The report's two scores: the share of beats hit (0 to 100) and the share of hit beats in time (0 to 100).
struct ReportScores {
    int pitch = 0, rhythm = 0;
    int total() const { return pitch + rhythm; }
};
ReportScores reportScores(const ResultTable& table);
/// Advice under the pitch and the rhythm score.
std::string pitchAdvice(int pitch);
std::string rhythmAdvice(int rhythm);

/// What the result panel says for a level, and which spoken tip goes with it (0 A, 1 C, 2 F).
struct Verdict {
    std::string text;
    int tip = 2;
};
Verdict verdictOf(const std::string& level);
/// The grade and words of a drum practice score, and how it is cheered as a level's `tip` is (0 top, 1 middle, 2
/// try again).
struct DrumVerdict {
    std::string grade, text;
    int tier = 2;
};
DrumVerdict drumVerdictOf(int score);

/// The drum score of a run: beats hit over beats reached, as a whole percentage rounded up; 0 with none reached.
int drumScore(const std::map<int, int>& playStatus);
/// The tempo after a run: ten faster from 30, ten slower up to 14, held to 100 when raised and 40 when lowered.
int adaptedTempo(int tempo, int score);

/// The score data of an evaluation: {key: {"status", "offsetTime"}}, in key order.
std::string scoreDataJson(const ResultTable& table);
/// Results back from a stored evaluation; none for text that is not such an object.
std::optional<ResultTable> parseResults(const std::string& json);

/// A pad hit marks a beat missed until one completes it.
inline constexpr int kNoHit = 2147483647;
/// Hits and beats within this many milliseconds belong together.
inline constexpr std::int64_t kHitWindowMs = 100;

/// Matches the pads a child strikes against the drum pieces of the beats that reach the judge line. A beat is
/// complete when each of its pieces has a hit within the window; a beat whose hits have not all come yet waits for
/// them until the next beat arrives.
class DrumJudge {
public:
    /// The pitches a pad's note plays.
    using PitchesOf = std::function<std::vector<int>(int note)>;
    explicit DrumJudge(PitchesOf pitchesOf) : pitchesOf_(std::move(pitchesOf)) {}

    /// A pad hit at a time (ms): the beat it completes, if any.
    std::optional<int> hit(std::int64_t now, int note);
    /// A beat reaches the judge line: true when hits already there complete it.
    bool beatReached(std::int64_t now, int beat, const std::vector<int>& pitches);
    void reset();

    /// Beat index to the hit's offset in ms (negative: the hit came first), or `kNoHit`.
    const std::map<int, int>& playStatus() const { return playStatus_; }
    std::size_t hits() const { return hits_.size(); }
    bool pending() const { return pending_.has_value(); }

private:
    struct Hit {
        std::int64_t time;
        int note;
    };
    struct Beat {
        std::int64_t time;
        int index;
        std::vector<int> pitches;
    };
    /// Whether each pitch has a hit near the time; the offset of the last one found.
    bool matches(std::int64_t at, const std::vector<int>& pitches, std::int64_t* found) const;

    PitchesOf pitchesOf_;
    std::vector<Hit> hits_;
    std::optional<Beat> pending_;
    std::map<int, int> playStatus_;
};

} // namespace pellomar::scorepractice
