// The keyboard waterfall's rules as plain functions: how the beats of the chosen tracks group into block groups,
// which tracks are the hands, how a press is timed against its block, what the scorer is fed, how many keys the
// widest stretch of notes needs, and the rates of a finished run.
#pragma once

#include "engines/score/render_tree.h"

#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <vector>

namespace pellomar::waterfall {

enum class HandMode { Both = 0, Right = 1, Left = 2 };

/// Timing statuses of a judged note.
constexpr int kMissed = 0, kEarly = 1, kLate = 4, kOnTime = 5;

/// The hands among a score's tracks: the first two of the piano family (General MIDI instruments below 8), the
/// first the right hand; track 0 when there is none.
std::vector<int> pianoTracks(std::span<const int> instruments);

/// One block group: every beat that starts at the same whole-number position of the score. `beatRenderIndex` of its
/// beats holds the hand (0 right, 1 left) and `isEmpty` 1 for a beat of an extra voice.
struct PointBean {
    float startPiont = 0, endPiont = 0;
    /// The fall speed that starts with this group (units a second); 0 when a left-hand beat made it.
    float speed = 0;
    float startTime = 0;
    int pitchArrLength = 0;
    float minPositionX = std::numeric_limits<float>::max(), maxPositionX = 0;
    bool isActive = false;
    std::vector<BeatRender> beatRenderArr, preBeatRenderArr;
};

/// Adds a beat (with the beat before it, whose keys it releases) to the groups, keyed by its position cut to a
/// whole number.
void addPoint(std::map<int, PointBean>& groups, const BeatRender& beat, const BeatRender& previous);

/// Whether a hand's beats are shown under a hand mode.
bool handShown(HandMode mode, int hand);

/// The frequencies a group's pitches are heard by: ascending, without unisons, octaves and double octaves of a lower
/// pitch, which the piano's own overtones already sound.
std::vector<float> referenceFrequencies(const std::vector<int>& pitches);

/// The status of a press at `pressMs` for a note due at `dueMs`: 1 early (up to 300 ms before, more than 100),
/// 5 on time (within 100), 4 late (up to 300 after), 0 otherwise.
int pressStatus(std::int64_t pressMs, std::int64_t dueMs);

/// What the scorer is fed for a status: 40 early, 50 late, 60 on time (and for 2 and 3), 0 otherwise.
float scorerValue(int status);

/// The keys the widest run of three groups needs, its blocks spanning `minX..maxX` each: (span + 41) ÷ `keyWidth`,
/// rounded up; a last run of fewer than three groups is not measured; 0 with no full run.
int keysForWidestRun(std::span<const PointBean> groups, float keyWidth);

/// The shown white keys' names from the first on: do, re, mi, fa, sol, la, ti and on round.
const char* shownKeyName(int shownIndex);

/// How many dots mark the octave of the `shownIndex`-th shown white key's name: every do above the first carries one
/// for each octave it lies above it (the eighth one, the fifteenth two), the other names none; at most two.
int octaveDots(int shownIndex);

/// A run passes with 60 percent right (the single-precision share compared in double precision).
bool passes(float rightShare);

} // namespace pellomar::waterfall
