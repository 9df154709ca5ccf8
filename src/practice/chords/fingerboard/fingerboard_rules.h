// The rules of the drawn fingerboard, as plain functions over plain data: the queue of chord blocks and the window
// of those shown, the timing of a chord against the bar line, scores and grades, the metronome's beats, the size of
// the strings and frets on a real screen, where a finger dot sits, which string a strum crosses, and which chords can
// be chosen at all.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pellomar::fingerboard {

/// How a run is played: free practice with no clock, or timed to a metronome, one chord a bar.
enum class SimulateFingerboardType { FREEDOM = 1, FIXATION = 2, Null = 3 };

// ---- the queue of chord blocks ----

/// Width of one chord block on the strip, in strip units.
inline constexpr float kChordWidth = 260;

struct StripLayout {
    float spacing = 0;       // gap between two blocks
    float firstX = 0;        // left edge of the first block
    std::vector<float> posX; // left edge of each block
    float width = 0;         // the strip's width: the x after the last block and its gap
};

/// How often the selection of `chosen` chords is played in a row: a timed run of five chords or fewer repeats them
/// so that it lasts at least six bars; a free run or a longer selection plays each once.
int queueRepeats(int chosen, SimulateFingerboardType mode);
/// Where the blocks of a queue of `count` entries lie.
StripLayout stripLayout(int count, SimulateFingerboardType mode);

/// The blocks of the strip that exist at a time: a window from `left` to `right` that follows the strip as it moves.
struct BlockWindow {
    int left = -1, right = -1; // -1, -1: not built yet
    float lastX = 0;           // the strip's x at the previous update
};
struct BlockChange {
    int index;
    bool show; // else hide
    bool operator==(const BlockChange&) const = default;
};
/// One update of the window for the strip at x `a` (0 at start, negative as it moves left) on a screen `screenWidth`
/// wide. `shown` holds each block's state and is kept up to date; the changes are returned in order. Each end of
/// the window moves by at most one block an update.
std::vector<BlockChange> updateWindow(BlockWindow& window, std::vector<bool>& shown, std::span<const float> posX,
                                      float blockWidth, float a, float screenWidth);

// ---- timing, scores and grades ----

/// A chord's timing against the timeline: 0 early, 1 perfect, 2 late.
enum class Timing { Early = 0, Perfect = 1, Late = 2 };
/// What the timeline at x `X` makes of a chord block at `P` of width `w` that is still judged.
enum class TimingStep { Unchanged, Early, Perfect, Late, Closed };
TimingStep timingAt(float P, float w, float X);
/// The score of a completed chord by its timing: 60 perfect, 50 early, 40 late.
int scoreFor(int checkType);
/// The best a chord can score.
inline constexpr int kBestScore = 60;

/// The grade level 0 (A+) to 8 (F) of a share `r` of the best total.
int gradeLevel(float r);
/// The grade picture's letter of a level ("A" for 0 and 1 ... "F"); levels outside 0..8 read as 8.
const char* gradeLetter(int level);
/// Whether a level shows the plus mark: A+, B+ and C+.
bool gradeHasPlus(int level);
/// The share of the best total that `scoreSum` is for `entries` queue entries; 0 for an empty queue.
float scoreShare(float scoreSum, int entries);
/// A score for the result panel: its digits with a small space between each two, "0" below 1.
std::string addSpace(float value);

/// One row of the result: a chord name and the share of its entries in the queue completed right.
struct ResultRow {
    std::string key;
    float value = 0;
    bool operator==(const ResultRow&) const = default;
};
/// The rows of a run, one per chord name in the order of first appearance.
std::vector<ResultRow> resultRows(std::span<const std::string> names, const std::vector<bool>& correct);

// ---- the metronome ----

/// The whole parts of the timeline and of its three quarter offsets at the previous step.
struct BeatCounters {
    int t1 = 0, t2 = 0, t3 = 0, t4 = 0;
};
/// The beats (1 to 4) that sound when the timeline reaches `curTime` bars; the counters move on with them.
std::vector<int> beatsDue(float curTime, BeatCounters& counters);
/// The clip each beat plays: 3 on the bar's first beat, 2 on its third, 1 on the others (1-based clip numbers).
int beatClip(int beat);

// ---- sizes on a real screen ----

/// The strings' vertical layout: margins of the column holding them and half the distance between two strings.
struct StringLayout {
    int top = 0, bottom = 0;
    float stringDisY = 0;
};
/// The strings laid out so that they span about 2.3 inches of a screen whose short side is `shortInches` (when it
/// is longer than that), on a screen `logicalHeight` units high; `measured` is false where the screen's size is not
/// known (the desk), which keeps the template's margins. iOS keeps a fixed top margin.
StringLayout stringLayout(bool measured, bool ios, float shortInches, float logicalHeight, int top, int bottom,
                          int stringNum);
/// The horizontal scale that makes the frets as wide as on a neck about 4.1 inches long; 1 on smaller screens.
float horizontalScale(bool measured, float longInches);
/// A finger dot's side on a screen whose short side is `shortInches`, or nothing for the template's own.
std::optional<float> dotSide(bool measured, float shortInches);

/// Where a dot sits: its x across the frets and its y down the strings, and the width of its "check" bar.
struct DotPlace {
    float x = 0, y = 0, checkWidth = 0;
};
/// The dot of string `k` at fret `fret`; `place` is the 1-based place of its finger among the `shared` fingers on
/// that fret (`shared` above 1 splits the fret's column between them).
DotPlace dotPlace(int k, int fret, int baseFret, float fretDis, int top, float stringDisY, int place, int shared);

/// The 1-based string a strum at screen height `y` crosses, counted from the top, or nothing below the strings.
std::optional<int> strumString(float y, int bottom, float stringDisY, int stringNum);

// ---- choosing chords ----

/// Why a chord cannot be played on the fingerboard: a finger above 0 used on two strings, or no finger at all.
enum class ChordRefusal { None, RepeatedFinger, NoFinger };
ChordRefusal chordRefusal(std::span<const int> fingers);
/// The fret a chord's diagram starts from: kept when the chord fits within `span` frets of it, else its lowest
/// pressed fret.
int normalisedBaseFret(std::span<const int> frets, int baseFret, int span);

} // namespace pellomar::fingerboard
