// The press-the-bell games' rules as plain functions: how long a beat waits for its press, how far a bell is expected above the written note, and how a play-through is scored.
//
// The bells themselves, the note each stands for and the pitch it sounds, are the game kit's (`bell_notes.h`).
#pragma once

#include "game_kit/rules/bell_notes.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pellomar {

enum class RhythmClockJudgeStatus { None = 0, Start = 1, Right = 2, Wrong = 3, Miss = 4 };
enum class RhythmGameMode { GameAndVideo = 0, GameAndPressClock = 1, FullScreen = 2 };
enum class RhythmClockGameStatus { Prepare = 0, Playing = 1, Stop = 2, End = 3 };
enum class RhythmResultStatus { Passed = 0, NotPassed = 1 };

namespace bells {

/// How long a beat waits for its press: 0.8 of its length, at most 2 s.
float missWindow(float beatSeconds);

/// Beat ranges [first, last], both included.
using BeatRanges = std::vector<std::pair<int, int>>;
/// Semitones the recogniser expects a beat above the written note: 24 on bells, 12 on the melodica, 0 sung; with no
/// ranges at all, 12 for a melodica material and 24 otherwise.
int pitchShift(int beat, const BeatRanges& clock, const BeatRanges& melodica, const BeatRanges& sing,
               bool melodicaMaterial);

/// Whether a touch is near enough to the beat it would press: under 0.3 s of scrolling away.
bool nearEnough(float offset, float unitsPerSecond);

/// The share of points gained, as a whole percent cut towards zero: of 10 a student beat when the child plays some
/// beats only, else of the points the beats reached were worth. 0 when nothing could be gained.
int normalScore(int score, int studentBeats, int totalScore);
/// score of totalScore in percent; 0 when no beat was reached.
float correctRate(float score, float totalScore);
/// The spoken comment counts a play as passed only above the pass rate.
RhythmResultStatus commentResult(float correctRate, int passRate);
/// The report fails a play only below the pass rate: 1 failed, 0 passed.
int reportStatus(int normalScore, int passRate);
/// The points level for the score the result panel held before: 1 below 10, 2 below 60, else 3.
int integralFor(float previousTotalScore);

/// The recognition's shares: right (early, late or on time) and on time, of the beats judged, and the total 65 × right
/// + 35 × on time.
struct RecognitionScore {
    float pitchRightPercent = 0, rhythmRightPercent = 0, totalScore = 0;
};
RecognitionScore recognitionScore(int involved, int early, int late, int perfect);

/// Whether the host's notice on a finished camera file means a video to hand on: only "1", and only with the file
/// there. A time-out (empty), "0" or a path are failures.
bool videoSaved(const std::string& notice, bool fileThere);

/// What a play does when its screen recording fails: until the play is over it is counted in again, unfilmed (a
/// play under way as well); a file that could not be completed after the play still ends it, without a video, since
/// the end was waiting for that file.
enum class AfterFailedRecording { CountIn, EndWithoutVideo };
AfterFailedRecording afterFailedRecording(bool playOver);

} // namespace bells
} // namespace pellomar
