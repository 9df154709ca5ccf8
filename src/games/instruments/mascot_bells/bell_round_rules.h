// The mascot bell game's rules as plain functions: the measures a score is cut into, the extra answers a material
// adds, what the child may answer in a measure, the on-screen keyboard's keys, the progress bar and the verdict.
#pragma once

#include "engines/score/render_tree.h"

#include <map>
#include <string>
#include <vector>

namespace pellomar {

class JsonNode;

namespace instruments {

/// One measure of the first track that holds a note.
struct MeasureRenderData {
    float startTime = 0, endTime = 0;
    /// The measure's index in the track, empty measures counted.
    int measureIndex = 0;
    /// Its first and last beat in the track's beat array.
    int startRenderIndex = 0, endRenderIndex = 0;
    /// Its beats that are not rests, in order.
    std::vector<BeatRender> List_BeatRenderIndex;
};

/// Extra answers by measure index: degrees on the bells, MIDI pitches on the keyboard.
using MixMap = std::map<int, std::vector<int>>;

namespace mascot_bells {

/// The measure table: every measure with a beat that is not empty, in order. Beat ranges that leave the track's beat
/// array are cut to it.
std::vector<MeasureRenderData> CalculateMeasureTime(const TrackRender& track);

/// Adds the material's "mixRenderArr" entries to the map; an index already there keeps its first list.
void AddMixRenderIndex(MixMap& map, const JsonNode& material);

/// The bells that may be rung in a measure: the beats' degrees, then the mix list's, each once.
std::vector<int> allowedDegrees(const MeasureRenderData& measure, const MixMap& mix);
/// The keys that may be pressed: the mix list's pitches, then the beats', each once.
std::vector<int> allowedPitches(const MeasureRenderData& measure, const MixMap& mix);

/// The report's status: 0 when at least 0.6 of the measures were answered right, else 1; a table without measures
/// is not passed.
int passStatus(int rightMeasures, int measureCount);
constexpr float kPassShare = 0.6f;

/// How a run of the measures went. A wrong bell starts its measure over, so a child who rings every bell in turn
/// still rings most measures back in the end: what it knew shows in the measures rung straight.
struct BellRun {
    int measures = 0;
    /// Measures rung back to their end (`RightNode`).
    int rungBack = 0;
    /// Of those, the ones rung with no wrong bell.
    int clean = 0;
    int wrongBells = 0;
};
/// Whether the run passed: `passStatus` of the measures rung back, and those rung as a child who knew them rings
/// them, not found by trying: at least half of them straight, and no more wrong bells than measures rung back.
bool bellRunPassed(const BellRun& run);

/// What the end card says: the measures rung back and the wrong bells rung on the way, so that a card neither
/// reads as rung straight nor leaves a child who rang most measures back wondering why it did not pass.
std::string endWords(bool passed, int rightMeasures, int wrongBells);

/// One key of the on-screen keyboard.
struct KeySpec {
    int pitch = 0;
    bool black = false;
    /// The white key it stands at (a black key takes the place of the white key before it).
    int whiteIndex = 0;
};
/// The keys of a keyboard of `whiteKeys` white keys starting on the C at `pitch`: a black key after every white one
/// but the third and seventh of each octave. White keys come first in each pair, in order of pitch.
std::vector<KeySpec> keyboardKeys(int pitch, int whiteKeys);
/// The white-key names the keyboard can show; more white keys than this cannot be built.
constexpr int kMostWhiteKeys = 14;
/// The gap between keys, in units.
constexpr float kKeyGap = 3;
/// The keyboard's width for white keys `whiteWidth` wide.
float keyboardWidth(float whiteWidth, int whiteKeys);
/// The local x of white key `i`.
float whiteKeyX(float whiteWidth, int whiteKeys, int i);

/// Above this many measures the progress bar grows with them: its margins and 64 units a measure.
constexpr int kProgressFixedUpTo = 5;
constexpr float kProgressItemWidth = 64;
float progressWidth(float margins, int measures);

} // namespace mascot_bells
} // namespace instruments
} // namespace pellomar
