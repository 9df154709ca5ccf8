// The rules of the grand-staff play-along games as plain functions: which backing track and speed a part's tempo
// gets, the black-key group of a chord, which beat a press on the screen keys answers, the figures and stars of a
// run, and the upload progress text.
#pragma once

#include "game_kit/rules/held_tone.h"

#include <span>
#include <string>
#include <vector>

namespace pellomar::PlayAlongRules {

/// The two generations of the game differ in their tempo rule for fast scores.
enum class Generation { Older, Newer };

enum class BackingTrack { None, Slow, Normal };

struct TempoChoice {
    BackingTrack track = BackingTrack::None;
    /// The speed handed to the score; 1 where no rule applies.
    float speed = 1;
    /// How long the backing track may play, as a share of the score's own length (a slowed track lasts longer).
    float lengthShare = 1;
};

/// The part's tempo `partTempo` ("temp", 0 for the score's own) on a score of tempo `scoreTempo`.
TempoChoice tempoRule(Generation generation, int scoreTempo, int partTempo);

/// 2 for keys of one group of two black keys, 3 for one group of three, -1 otherwise (also for none).
int keyGroupType(std::span<const int> keys);

inline bool samePitchClass(int a, int b) { return (a - b) % 12 == 0; }

/// The two beats around the judge line a press may answer.
struct PressCandidate {
    /// Distance from the judge line, in layout units (absolute).
    float distance = 0;
    /// Not a rest, has notes, and its first pitch is the pressed key's pitch class.
    bool matches = false;
};
enum class PressAnswer { None, Current, Next };
/// The nearer beat answers when it matches and lies within its window (seconds at `unitsPerSecond`); a tie goes to
/// the current beat.
PressAnswer pressAnswer(const PressCandidate& current, const PressCandidate& next, float unitsPerSecond,
                        float currentWindow, float nextWindow);

struct Figures {
    float pitch = 0, completeness = 0, rhythm = 0;
    /// pitch + completeness + rhythm: what the end panel shows, never more than the run earned.
    float total = 0;
    /// Stars out of five for each figure; a figure of nothing lights none.
    int rhythmStar = 0, pitchStar = 0, completionStar = 0, totalStar = 0;
    /// What the result panel shows: pitch + completeness + rhythm + 20 for every right note.
    float panelScore = 0;
};
/// A run with `right` right notes of `judged`, `perfect` of them in time; no judged note gives 0 everywhere.
Figures figures(int right, int judged, int perfect);

/// "正在合成..." and the percentage of a progress 0..1, rounded to whole percent.
std::string uploadProgressText(float progress);

/// One recognition result kept by the game.
struct TrackResult {
    int status = 0, beatIndex = 0, track = 0;
    /// The engine's timing offset; -9 for none.
    int offset = 0;
};
inline constexpr int kNoTiming = -9;
struct TimingCounts {
    /// Notes with a timing, and those of them within 5 either side.
    int timed = 0, perfect = 0;
};
/// Counted once a note (beat and track), its last result deciding.
TimingCounts timingCounts(std::span<const TrackResult> results);

/// The held-tone rule, shared with the other games that hear a note held.
using HeldTone = pellomar::HeldTone;

} // namespace pellomar::PlayAlongRules
