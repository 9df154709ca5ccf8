#include "games/rhythm/bells/bell_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pellomar::bells {

namespace {
constexpr std::array<std::string_view, 9> kNames{"None",     "Clock_Do", "Clock_Re", "Clock_Mi",  "Clock_Fa",
                                                 "Clock_Sol", "Clock_La", "Clock_Ti", "Clock_Do_H"};
constexpr std::array<int, 9> kPitches{60, 84, 86, 88, 89, 91, 93, 95, 96};
constexpr int kOtherPitch = 60;
constexpr float kMissShare = 0.8f, kLongestMiss = 2.0f;
constexpr float kNearSeconds = 0.3f;
constexpr int kBellShift = 24, kMelodicaShift = 12, kSungShift = 0;
constexpr int kPointsPerBeat = 10;

RhythmClockType typeOf(int value) {
    if (value < 0 || value > static_cast<int>(RhythmClockType::Clock_Do_H)) return RhythmClockType::None;
    return static_cast<RhythmClockType>(value);
}

bool inRanges(int beat, const BeatRanges& ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [beat](auto r) { return beat >= r.first && beat <= r.second; });
}
} // namespace

std::string_view clockName(RhythmClockType type) { return kNames[static_cast<std::size_t>(type)]; }

RhythmClockType clockOfName(std::string_view name) {
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<RhythmClockType>(i);
    return RhythmClockType::None;
}

bool isBell(RhythmClockType type) { return type != RhythmClockType::None; }

RhythmClockType GetRhythmClockTypeByNote(int numbered, int octave) {
    const int s = numbered + octave;
    const int t = s > 0 ? s : numbered;
    if (t == 2) return octave == 1 ? RhythmClockType::Clock_Do_H : RhythmClockType::Clock_Re;
    return typeOf(t);
}

RhythmClockType GetRhythmClockTypeByNote1(int numbered, int octave) {
    if (octave == 1 && numbered == 1) return RhythmClockType::Clock_Do_H;
    return typeOf(numbered);
}

std::string_view GetPressClockTypeName(int numbered, int octave) {
    const int d = numbered + octave;
    if (d == 2) return octave == 0 ? "Clock_Re" : "Clock_Do_H";
    if (d >= 1 && d <= 7) return kNames[static_cast<std::size_t>(d)];
    return "None";
}

RhythmClockType olderBell(int numbered, int octave) {
    const int d = numbered + octave;
    if (d == 2) return octave == 1 ? RhythmClockType::Clock_Do_H : RhythmClockType::Clock_Re;
    return typeOf(d);
}

int bellPitch(RhythmClockType type) {
    const auto i = static_cast<std::size_t>(type);
    return i > 0 && i < kPitches.size() ? kPitches[i] : kOtherPitch;
}

float missWindow(float beatSeconds) { return std::min(kMissShare * beatSeconds, kLongestMiss); }

int pitchShift(int beat, const BeatRanges& clock, const BeatRanges& melodica, const BeatRanges& sing,
               bool melodicaMaterial) {
    if (clock.empty() && melodica.empty() && sing.empty()) return melodicaMaterial ? kMelodicaShift : kBellShift;
    if (inRanges(beat, clock)) return kBellShift;
    if (inRanges(beat, melodica)) return kMelodicaShift;
    return kSungShift;
}

bool nearEnough(float offset, float unitsPerSecond) {
    if (!(unitsPerSecond > 0)) return false;
    return std::abs(offset) / unitsPerSecond < kNearSeconds;
}

int normalScore(int score, int studentBeats, int totalScore) {
    const int of = studentBeats > 0 ? kPointsPerBeat * studentBeats : totalScore;
    if (of <= 0) return 0;
    return static_cast<int>(static_cast<double>(score) / of * 100);
}

float correctRate(float score, float totalScore) { return totalScore > 0 ? score / totalScore * 100 : 0; }

RhythmResultStatus commentResult(float rate, int passRate) {
    return rate > static_cast<float>(passRate) ? RhythmResultStatus::Passed : RhythmResultStatus::NotPassed;
}

int reportStatus(int normal, int passRate) { return normal < passRate ? 1 : 0; }

int integralFor(float previous) { return previous < 10 ? 1 : previous < 60 ? 2 : 3; }

RecognitionScore recognitionScore(int involved, int early, int late, int perfect) {
    RecognitionScore r;
    if (involved <= 0) return r;
    const float n = static_cast<float>(involved);
    r.pitchRightPercent = static_cast<float>(early + late + perfect) / n;
    r.rhythmRightPercent = static_cast<float>(perfect) / n;
    const float p = r.pitchRightPercent;
    r.totalScore = 10 * p + 20 * p + 35 * r.rhythmRightPercent + 35 * p;
    return r;
}

bool videoSaved(const std::string& notice, bool fileThere) { return notice == "1" && fileThere; }

AfterFailedRecording afterFailedRecording(bool playOver, bool playing) {
    if (playOver) return AfterFailedRecording::EndWithoutVideo;
    return playing ? AfterFailedRecording::PlayOn : AfterFailedRecording::CountIn;
}

} // namespace pellomar::bells

