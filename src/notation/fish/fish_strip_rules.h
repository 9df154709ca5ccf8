// The cursor fish's tablature strip as plain rules: where its strings lie and how thick they are, how a note shows
// its fret, which arrow a strum or arpeggio gets, and how a finished run is judged and reported. The strip (fish_strip.h) puts these on nodes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

struct BeatRender;
struct TrackRender;

namespace fishstrip {

/// Units between two string lines.
inline constexpr float kSpaceHeight = 50;
/// The cursor's x on the strip and the strip's start.
inline constexpr float kCursorOffset = 500;

/// The y of string `k` (0 the top line) of `stringNum` strings, centred on the strip's middle.
float stringY(int stringNum, int k);
/// The thickness of string line `k`: 6 to 16 from the top on a guitar, 4, 8, 12, 6 on a ukulele, 3 otherwise.
float stringThickness(int stringNum, int k);

/// How a note item shows its fret.
struct FretMark {
    enum class Kind { None, OneDigit, TwoDigit, ChordTone };
    Kind kind = Kind::None;
    /// The digit sprite: the fret (one digit), its units digit (two digits), 10 the chord-tone mark.
    int sprite = 0;
};
/// The mark of a note of beat `i`: with a chord source (the beat's own fingering, or its measure's first beat's), the
/// chord-tone mark when any of the beat's notes lies in the chord, else nothing; without one the fret's digits.
FretMark fretMark(const TrackRender& track, int i, int fret);

/// The arrow of a strum or arpeggio beat.
struct StrokeArrow {
    bool shown = false;
    /// Points down (turned 180° about z).
    bool down = false;
    /// The arpeggio's wavy body rather than the strum's straight one.
    bool arpeggio = false;
};
StrokeArrow strokeArrow(const BeatRender& beat);
bool isStrokeBeat(const BeatRender& beat);

/// Beats that expect a sound: not empty, with at least one note.
int countedBeats(const TrackRender& track);

/// What a finished run reports.
struct RunVerdict {
    /// 0 passed, 3 not passed, 2 the third run in a row (score 0).
    int status = 0;
    bool passed = false;
    bool third = false;
    /// The run counter after this run.
    int playTimes = 0;
};
/// Judges a finished run: it passes when the share of right beats among counted beats is above `passPercentage`;
/// every third run reports 2 and starts the counter again. Nothing counted: a run with a right beat passes.
RunVerdict judgeRun(int rightBeats, int counted, float passPercentage, int playTimesBefore);
/// The result JSON: {"score":S,"percentage":-1,"time_consumed":-1}.
std::string resultJson(int score);

/// The ringing strings of beat `i` for the engine: (string from 1, fret) pairs of earlier beats that still sound.
std::vector<int> ringingPairs(const TrackRender& track, int i, int stringNum);

} // namespace fishstrip
} // namespace pellomar
