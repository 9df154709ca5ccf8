/*
 * Stateless rules for timing tolerance, pitch shift and scoring; each result depends only on the
 * arguments. Scores are turned into percentages first and then compared with a pass rate, and a
 * total of zero or less yields 0 rather than a division.
 */
#include "games/rhythm/bells/bell_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pellomar::bells {

namespace {
constexpr float kMissShare = 0.8f, kLongestMiss = 2.0f;
constexpr float kNearSeconds = 0.3f;
constexpr int kBellShift = 24, kMelodicaShift = 12, kSungShift = 0;
constexpr int kPointsPerBeat = 10;

bool inRanges(int beat, const BeatRanges& ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [beat](auto r) { return beat >= r.first && beat <= r.second; });
}
} // namespace

// A beat of 1 s allows 0.8 s; from 2.5 s upwards the cap of 2 s holds.
float missWindow(float beatSeconds) { return std::min(kMissShare * beatSeconds, kLongestMiss); }

int pitchShift(int beat, const BeatRanges& clock, const BeatRanges& melodica, const BeatRanges& sing,
               bool melodicaMaterial) {
    // The material decides only when no ranges are given at all. Otherwise clock wins over
    // melodica where they overlap, and any beat in neither gets the sung shift, whether or not
    // sing lists it.
    if (clock.empty() && melodica.empty() && sing.empty()) return melodicaMaterial ? kMelodicaShift : kBellShift;
    if (inRanges(beat, clock)) return kBellShift;
    if (inRanges(beat, melodica)) return kMelodicaShift;
    return kSungShift;
}

bool nearEnough(float offset, float unitsPerSecond) {
    // Written as a negation so that NaN is refused along with zero and negative speeds.
    if (!(unitsPerSecond > 0)) return false;
    return std::abs(offset) / unitsPerSecond < kNearSeconds;
}

int normalScore(int score, int studentBeats, int totalScore) {
    // Student beats set the maximum when there are any: 3 beats make 30, so a score of 20 gives 66
    // after truncation.
    const int of = studentBeats > 0 ? kPointsPerBeat * studentBeats : totalScore;
    if (of <= 0) return 0;
    return static_cast<int>(static_cast<double>(score) / of * 100);
}

float correctRate(float score, float totalScore) { return totalScore > 0 ? score / totalScore * 100 : 0; }

RhythmResultStatus commentResult(float rate, int passRate) {
    return rate > static_cast<float>(passRate) ? RhythmResultStatus::Passed : RhythmResultStatus::NotPassed;
}

// Reaching the rate exactly is enough here: 60 against 60 gives 0, 59 gives 1.
int reportStatus(int normal, int passRate) { return normal < passRate ? 1 : 0; }

int integralFor(float previous) { return previous < 10 ? 1 : previous < 60 ? 2 : 3; }

RecognitionScore recognitionScore(int involved, int early, int late, int perfect) {
    RecognitionScore r;
    if (involved <= 0) return r;
    const float n = static_cast<float>(involved);
    r.pitchRightPercent = static_cast<float>(early + late + perfect) / n;
    r.rhythmRightPercent = static_cast<float>(perfect) / n;
    const float p = r.pitchRightPercent;
    // The shares run from 0 to 1 and the weights add up to 100. With 10 involved, 2 early, 1 late
    // and 5 perfect, pitch is 0.8 and rhythm 0.5, giving 8 + 16 + 17.5 + 28 = 69.5.
    r.totalScore = 10 * p + 20 * p + 35 * r.rhythmRightPercent + 35 * p;
    return r;
}

bool videoSaved(const std::string& notice, bool fileThere) { return notice == "1" && fileThere; }

AfterFailedRecording afterFailedRecording(bool playOver) {
    return playOver ? AfterFailedRecording::EndWithoutVideo : AfterFailedRecording::CountIn;
}

} // namespace pellomar::bells

