// Musical rules that both node families follow: which beat gets a flag instead of a beam, which dynamic is shown,
// how high a span mark must stand, which arc a slur takes, how a measure's beam groups split around rests, and the
// tables of key signatures and jump texts. Plain functions over the render records.
#pragma once

#include "engines/score/render_tree.h"

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

namespace pellomar::notationrules {

/// An angle in degrees, as rotations take it: a slope's is `degrees(std::atan(rise / run))`.
inline float degrees(float radians) { return radians * 180 / std::numbers::pi_v<float>; }

/// The beam-group answers of a beat, over `beats` (a track's, or a voice's) and the groups of its measure.
struct BeamContext {
    const Array<BeatRender>* beats = nullptr;
    int beatCount = 0;
    /// The measure (or voice) whose groups hold the beat.
    const MeasureCommon* groups = nullptr;
    /// A voice's beats count from 0; a measure's from its `beatOffsetLength`.
    bool voice = false;
};

bool isEmptyBeat(const BeamContext& c, int i);
bool isGroupFirst(const BeamContext& c, int i);
bool isGroupLast(const BeamContext& c, int i);
/// The beam group holding beat i has exactly one beat with notes.
bool isGroupOnly(const BeamContext& c, int i);
/// A beat of an eighth or shorter gets a flag of its own rather than a beam.
bool drawsFlag(const BeamContext& c, int i);

/// Splits a measure's beam groups around rests at their ends: the lengths of the runs, from `offset` on.
std::vector<int> beamRuns(int offset, const Array<BeatRender>& beats, const MeasureCommon& groups);

/// The runs of `beamRuns(runsFrom, …)` that a beam joins (two beats or more), as their first beat counted from
/// `start` and their length.
struct BeatRun {
    int first = 0, length = 0;
};
std::vector<BeatRun> beamedGroups(int runsFrom, int start, const Array<BeatRender>& beats, const MeasureCommon& groups);
/// The tuplets of a measure or voice that lie within `beats`: first and last beat (counted from `offset`) and the
/// number shown over them.
struct Tuplet {
    int first = 0, last = 0, number = 0;
};
std::vector<Tuplet> tupletsOf(int offset, const Array<BeatRender>& beats, const MeasureCommon& groups);

/// The dynamic to show at beat i (1 ppp … 8 fff), or 0: a dynamic is shown only where it changes from the last
/// sounding beat, and a first mf of the track is not shown.
int dynamicToShow(const Array<BeatRender>& beats, int i);

/// How far a span mark over beats s to e must stand: above (1) at least the top line, below (-1) at most the bottom
/// line, clear of the stems; half a head height beyond. Indexes outside the beats are left out.
float spanHeight(const Array<BeatRender>& beats, int direction, int s, int e, float spaceHeight, float headHeight);
/// The side of a span mark over beats from s: a direction of 0 means away from the stem of beat s, above (1) for a
/// stem pointing down and below (-1) otherwise.
int spanSide(const Array<BeatRender>* beats, int s, int direction);

/// The arc of a slur: 0 the plain tie arc, 1 to 3 the arcs that rise 50, 80 and 120 over inner notes.
int slurArc(bool above, float startY, float endY, bool hasPeak, float peak);

/// Where a slur over beats s to e (the end clamped to the track) lies: its side, its two end heights, its arc
/// (as `slurArc`), its angle in degrees and its width after the end correction.
struct SlurShape {
    bool above = false;
    float startY = 0, endY = 0;
    int arc = 0;
    float angle = 0;
    float width = 0;
};
SlurShape slurShape(const Array<BeatRender>& beats, const SpanRender& span, float spaceHeight, float headWidth);

/// Cuts a track (and its combined track, or null) into lines of whole measures at `lineStarts` (each line's first
/// measure): per line the measures, the first and last beat of each part, and the span marks drawn on it. A mark
/// running past a line's end is drawn on its line and again, `lineWidth` further left, at the head of the next.
std::vector<MultipleLineRender> splitLines(const TrackRender& first, const TrackRender* second,
                                           const std::vector<int>& lineStarts, float lineHeight, float lineWidth);

/// What a measure drawer of either node family is filled with by its caller, and what it keeps while drawing.
struct MeasureFields {
    bool isCombineTrack = false;
    float stemWidth = 2;
    /// The clef in force, set from the measure when its key signature or clef is drawn.
    int curCelf = 1;
    /// All beats of the track.
    const Array<BeatRender>* beatRenderArr = nullptr;
    int beatCount = 0;
    MeasureRender measureRender;
    /// All measures of the track, to compare with the previous one.
    const Array<MeasureRender>* measureRenderArr = nullptr;
    int measureCount = 0;
    /// Lead-in measures, which measure numbers leave out.
    int headNum = 0;
    /// Widths measured while the first measure's signatures are drawn.
    float timeSignatureWidth = 0, keySignatureWidth = 0;
    /// The line of the multiple-line layout the measure stands in; null for the single line.
    const MultipleLineRender* lineRender = nullptr;
    /// Per voice index: -1 hidden.
    std::vector<int> voiceShowArr;

protected:
    /// A measure of `measureRenderArr`; null outside it.
    const MeasureRender* measureAt(int index) const;
    const MeasureRender* previous() const { return measureAt(measureRender.measureRenderIndex - 1); }
};

/// Key signature tables, in the order of the accidentals of a key, for a G clef; `clefShift` moves them for others.
extern const int kSharpDegrees[7], kFlatDegrees[7], kSharpPositions[7], kFlatPositions[7];
int clefShift(int clef);
/// Whether value is among the first `length` entries of arr.
int arrIndexBlock(int value, const int* arr, int length);
/// One glyph of a key signature: a natural (0) cancelling a degree of the previous key, a sharp (1) or a flat (-1),
/// at its position index on the staff of `clef`.
struct KeyAccidental {
    int kind = 0, position = 0;
};
/// The naturals a change from `previousKey` needs (where the new key does not alter the same degree the same way),
/// then the accidentals of `key`; at most seven of each.
std::vector<KeyAccidental> keySignature(int key, int previousKey, int clef);
/// Spaces after accidental i of a key signature: the naturals that cancel a key stand a little apart (side by side
/// their hooks would touch), and the key that follows them further off, so that the two read as two.
float keyGapAfter(const std::vector<KeyAccidental>& key, std::size_t i);
inline constexpr float kNaturalGap = 0.2f, kCancelGap = 0.6f;
/// Spaces between a bar line and the change of key or time drawn after it.
inline constexpr float kChangeGap = 0.8f;
/// How wide each kind of key accidental is drawn, and the staff space the gaps between them are counted in.
struct KeyGlyphWidths {
    float natural = 0, sharp = 0, flat = 0, space = 0;
};
/// The width of the accidentals that a change from `previousKey` to `key` draws.
float keyChangeWidth(int key, int previousKey, int clef, const KeyGlyphWidths& widths);
/// How far from a span's start the line after its sign (an octave or let-ring line, a trill's wave) may run: half a
/// space short of the lead before the head that follows, and when that head opens a measure in a new key, short of the
/// key change and its bar line too. `beatLead` is how far right of its beat's x a head stands.
float spanLineEnd(const SpanRender& span, const Array<BeatRender>& beats, const Array<MeasureRender>* measures,
                  float beatLead, float spaceHeight, const KeyGlyphWidths& widths);

/// What beam beat i of a group from i0 to i1 carries at one level (16, 32, 64, 128): nothing, a stub to the left or
/// right (towards the shorter neighbour), or a full segment to the next beat. `restsAsEighths`: a rest counts as
/// an eighth rather than by its duration.
enum class BeamPiece { None, Left, Right, Full };
BeamPiece beamPiece(const Array<BeatRender>& beats, int i0, int i1, int i, int level, bool restsAsEighths);

/// The clef of a track whose score names none (1 treble, 2 bass, 3 alto), from its General MIDI program and string
/// count: basses (32 to 39) of 4 to 7 strings read the bass clef, a four-string viola the alto clef, a four-string
/// cello or double bass the bass clef; every other track the treble clef.
int clefForInstrument(int instrument, int stringNum);

/// The text of a jump-end code ("D.C. al Fine"); empty for an unknown code.
std::string jumpString(int code);

/// The two ends of the stem of a beat, as the score engine placed them, and the higher and lower of them.
inline float stemTop(const BeatRender1& b) { return std::max(b.startY, b.endY); }
inline float stemBottom(const BeatRender1& b) { return std::min(b.startY, b.endY); }

/// The free end of a stem drawn `scale` times as long as a plain one (three and a half spaces), as the coloured
/// game heads draw theirs: the end moves towards the heads by what is cut off, yet stays at least two and a half
/// spaces from them. Beats of one beam move their shared end alike, so the beam stays on every stem. A scale of 1
/// or more keeps the engine's end.
float shortenedStemEnd(const BeatRender1& b, float spaceHeight, float scale);

/// A plain staff keeps its hairlines while its spaces are as small as a score layer's (some 16 to 20 units); a staff
/// drawn with wider spaces thickens its lines and stems with them, as engraved music does, so that its heads do not
/// look heavy against hairlines. `least` is what the staff draws at its usual size.
inline constexpr float kStaffLineShare = 0.06f, kStemShare = 0.09f;
inline float staffLineThickness(float least, float spaceHeight) { return std::max(least, kStaffLineShare * spaceHeight); }
inline float stemThickness(float least, float spaceHeight) { return std::max(least, kStemShare * spaceHeight); }
/// A bar line is drawn a little heavier than the stems beside it, as engraved music has it, once the spaces are wider
/// than a score layer's (some 16 to 20 units); at a score layer's sizes it keeps `least`.
inline constexpr float kBarLineShare = 0.12f, kBarLineFrom = 20;
inline float barLineThickness(float least, float spaceHeight) {
    return spaceHeight > kBarLineFrom ? std::max(least, kBarLineShare * spaceHeight) : least;
}

/// How thick the coloured game heads' stems and flags are drawn: `stemWidth`, but no more than a fifth of a space,
/// so that a small staff keeps stems thinner than its heads.
inline float gameStemThickness(float stemWidth, float spaceHeight) { return std::min(stemWidth, 0.2f * spaceHeight); }

/// How wide a coloured game head is drawn, in spaces: wide enough for a child to read the solfege digit on it, so
/// that it reaches past the one space it is laid out in. On a wide staff a head that wide would all but touch the
/// lines round its own, and a note on a ledger line would read as one in the space beside it: there it is drawn
/// one space high, as an engraved head is, and never under the width it has at a score layer's spacing.
inline constexpr float kGameHeadSpaces = 1.7f, kWideGameHeadSpaces = 1, kLeastGameHead = kGameHeadSpaces * 20;
inline float gameHeadWidth(float spaceHeight) {
    return std::min(kGameHeadSpaces * spaceHeight, std::max(kLeastGameHead, kWideGameHeadSpaces * spaceHeight));
}
/// How far a coloured game head reaches past its laid-out width on each side: its stem, flag, beam, dots and
/// accidentals stand that much further out, so that the stem meets the head's edge.
inline float gameHeadReach(float spaceHeight) { return (gameHeadWidth(spaceHeight) - spaceHeight) / 2; }

/// How thick a coloured game head's beam is drawn: half a space, as engraved, but no more than two and a half
/// stems, nor one and a half of the widest stem, so that on a wide staff the beam stays a line over the stems and
/// not a black bar across the staff.
inline float gameBeamThickness(float stemWidth, float spaceHeight) {
    return std::min({spaceHeight / 2, 2.5f * gameStemThickness(stemWidth, spaceHeight), 1.5f * stemWidth});
}

/// How opaque a syllable is drawn when only `shownShare` of its width lies inside a scrolling staff's view: whole, it
/// is opaque; from then it fades out fully by the time half of it is cut, which is where its note leaves the view.
inline float lyricFade(float shownShare) { return std::clamp(shownShare * 2 - 1, 0.f, 1.f); }

} // namespace pellomar::notationrules
