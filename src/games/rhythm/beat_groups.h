// What the tap-rhythm games on the rhythm engine share: folding a pattern's short notes into one picture per group,
// the pictures and sounds that go with a note value, and the bookkeeping of judged taps.
#pragma once

#include "engines/score/render_tree.h"

#include <string>
#include <vector>

namespace pellomar::rhythm_games {

/// A beat is a note when it is not marked empty and has notes.
bool isNote(const BeatRender& beat);

/// One picture of a pattern: the beat it is named after, the note value it shows (0 for a rest), and whether it
/// counts for the result (rests do not).
struct PatternPiece {
    int beat = 0;     // index in the track's beats
    int duration = 0; // note value as a divisor of a whole note; 0 for a rest
    bool counts = false;
    bool operator==(const PatternPiece&) const = default;
};

/// The pictures of beats `from` … `to` − 1: sixteenths fold four to a group and eighths two, the picture named after
/// the note that closes its group; any other note stands alone. A beat that is not a note gets a picture too (a rest
/// shows duration 0; a beat without notes that is not marked empty takes the duration of the beat before it). The
/// group count starts afresh for every call, so a pattern that ends inside a group does not shift the next one.
std::vector<PatternPiece> patternPieces(const Array<BeatRender>& beats, int from, int to);
/// The pieces that count for the result.
int countedPieces(const std::vector<PatternPiece>& pieces);

/// The beats of the measure that holds a beat, and the last of them that the rhythm engine raises an event for (it
/// raises none for an empty beat, so a measure that ends on rests ends on its last sounding beat; −1 for none).
struct MeasureSpan {
    int first = -1, last = -1, lastRaised = -1;
    bool operator==(const MeasureSpan&) const = default;
};
MeasureSpan measureSpan(const TrackRender& track, int beatIndex);

/// Index into a five-picture set by note value: 1 or 2 → 0, 4 → 1, 8 → 2, 16 → 3, anything else (rests) → 4.
int fruitPicture(int duration);
/// The same for a four-picture set where sixteenths share the rest's picture: 1 or 2 → 0, 4 → 1, 8 → 2, else 3.
int drumPicture(int duration);

/// The tip a reached beat plays. Eighths and sixteenths sound on every other such beat, by the shared `alternate`
/// counter; a half note plays the peach, anything else the pear.
enum class FruitTip { None, Pear, Peach, Cherry, Grape };
FruitTip fruitTip(int duration, int& alternate);
const char* fruitTipName(FruitTip tip);

/// The beats of a run that a tap has already been judged for, and how many were right.
class TapBook {
public:
    /// True the first time a beat is judged; a second tap on it, or a tap on no beat (−1), is not judged.
    bool judge(int beat);
    bool judged(int beat) const;
    void right() { ++rightFruitNumber; }
    int rightCount() const { return rightFruitNumber; }
    /// A tap where no beat was due (between the beats, on a rest, once more on a beat already tapped for): it costs
    /// the next beat the cursor reaches, so that tapping on and on without listening earns nothing.
    void stray() { strayOwed = true; }
    /// The cursor reached a beat that counts: it is lost when a stray tap came since the last such beat and no tap
    /// has been judged for it yet.
    void reached(int beat);
    /// Whether the tap just judged for this beat earns nothing: the beat was lost to a stray tap, or one is still
    /// owed (a tap a little before its beat is judged before the cursor reaches it), which this beat then pays.
    bool lostToStray(int beat);
    void clear();

private:
    std::vector<int> curBeatIndexList;
    int rightFruitNumber = 0;
    bool strayOwed = false;
    std::vector<int> lostBeats;
};

/// The share of right pieces; 0 when nothing counted.
float shareOf(int right, int total);
/// Passing needs a share strictly above the threshold.
bool passes(float share, float threshold);
/// A run of taps passes with a share of right beats strictly above the threshold that is also more than tapping at
/// random gets: a tap anywhere lands in some beat's window most of the time, so four beats of which a lucky child hits
/// three cannot tell it from one who listened, and only all four pass.
bool passesBeyondTapping(int right, int total, float threshold);
/// The record the tap games report: {"score":-1,"percentage":right/total,"time_consumed":-1}, 0 when nothing counted.
std::string resultRecord(int right, int total);
/// "mm:ss" of the whole seconds left.
std::string clockText(float secondsLeft);

} // namespace pellomar::rhythm_games
