// What a beat's drawing decides the same way in both node families, whatever their placement: where a rest sits,
// which ledger lines a chord needs, where ties, dots and accidentals go, which marks a beat carries, its slides and
// fingering, and the stem, slash, flag and slur of its grace notes. Plain functions over the render records.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/glyphs/notation_colors.h"

#include <climits>
#include <memory>
#include <optional>
#include <vector>

namespace pellomar {
class MNSpriteSet;
class Sprite;
} // namespace pellomar

namespace pellomar::notationrules {

/// What a beat drawer of either node family is filled with by its caller.
struct BeatFields {
    bool isCombineTrack = false;
    int combineTrackIndex = -1;
    float stemWidth = 2;
    BeatRender beatRender;
    /// All beats of the track (of the voice, for a voice beat).
    const Array<BeatRender>* beatRenderArr = nullptr;
    int beatCount = 0;
    MeasureRender measureRender;
    bool drewDynamic = false;
    bool isVoicePart = false;
    int voiceIndex = 0;
    std::vector<int> voiceShowArr;
    /// The colours of extra voices 0, 1 and 2.
    std::vector<Color> voicePartColors{mncolor::blue, mncolor::magenta, mncolor::cyan};
    /// Where the bar lines before and after the beat's measure stand, from the place of the beat's head (both 0 when
    /// the caller does not say).
    float barLeft = 0, barRight = 0;

protected:
    /// A beat of `beatRenderArr`; null outside it.
    const BeatRender* beatAt(int index) const;
    /// The colour of this beat's voice; voices beyond the list take its last colour.
    Color voiceColor() const;
};

/// The bottom of a rest glyph `height` high: the half rest sits on the middle line, the whole rest hangs from the
/// fourth, the others stand where their shape centres on the staff.
float restBottom(int duration, float spaceHeight, float height);
/// Where a rest's left edge stands, from where the beat's head would: a rest alone in its measure is centred between
/// the measure's bar lines (`barLeft`, `barRight`, from the head's place); any other rest stands at the head's place.
float restLeft(const BeatRender& beat, const MeasureRender& measure, float restWidth, float barLeft, float barRight,
               bool voiceBeat);
/// An extra voice is hidden only where its show entry is -1.
bool voiceShown(const std::vector<int>& voiceShowArr, int voiceIndex);
/// The measure's extra voices that are shown: each with its voice index.
struct ShownVoice {
    int index = 0;
    const MeasureRender1* voice = nullptr;
};
std::vector<ShownVoice> shownVoices(const MeasureRender& measure, const std::vector<int>& voiceShowArr);
/// Whether a shown extra voice shares the measure, so that the main voice's rests stand above the staff.
bool anyVoiceShown(const MeasureRender& measure, const std::vector<int>& voiceShowArr);

/// The position indexes of a chord's ledger lines: those above the staff, then those below it.
std::vector<int> ledgerPositions(const BeatRender1& beat);
/// Whether the previous beat holds the note (the same string or voice slot) that a tie to `note` starts from.
bool tieStartsIn(const BeatRender1& previous, const NoteRender& note);
/// The tie ending at a head `headWidth` wide: its length back to the previous beat's head, and whether it is turned
/// over to arch above (the previous stem points down). None for a note not tied, a beat of an extra voice, a
/// previous beat without the note, or beats too close for a tie.
struct Tie {
    float length = 0;
    bool flip = false;
};
std::optional<Tie> tieInto(const BeatRender& beat, const NoteRender& note, const BeatRender* previous, bool voiceBeat,
                           float headWidth);
/// Whether any head of the chord is moved to the right (`direction` -1) or left (1) of the stem line.
bool anyHeadMoved(const Array<NoteRender>& notes, int direction);
/// A dot sits in the note's space, or in the space above a note on a line.
inline int dotPosition(int positionIndex) { return positionIndex % 2 == 0 ? positionIndex + 1 : positionIndex; }
/// How far the flag of a short note moves along its stem: more flags need a longer stem.
float flagLift(int duration, float spaceHeight);

/// Accidentals of one chord stand side by side where they share a position: each call gives the shift of the next.
struct AccidentalStack {
    float shift = 0;
    int last = INT_MIN;
    float next(int position, float width) {
        shift = last == position ? shift + width : 0;
        last = position;
        return shift;
    }
};

/// The widest accidental among the chord's first `length` notes, drawn at `scale`; 0 when none has one.
float widestAccidental(const MNSpriteSet& set, const BeatRender1& beat, float scale);
/// An arpeggio line runs half a space beyond the chord's outer notes: its lower and upper end.
struct Extent {
    float low = 0, high = 0;
};
Extent arpeggioExtent(const BeatRender1& beat, float spaceHeight);

/// A mark placed beside a beat: `direction` 1 above, -1 below, 0 away from the stem; `det` its distance.
struct BeatMark {
    std::shared_ptr<Sprite> sprite;
    float det = 0;
    int direction = 0;
    float scale = 1;
};
/// The beat's staccato, accents, rasgueado and fermata, each once; none for a beat without notes.
std::vector<BeatMark> beatMarks(const MNSpriteSet& set, const BeatRender& beat);
/// The pedal mark, further off where a dynamic stands below the beat.
std::optional<BeatMark> pedalMark(const MNSpriteSet& set, const BeatRender& beat, bool drewDynamic);
/// Draws the beat's simple marks, or its pedal mark, through the drawer's own `_drawSimpleEffect`, centred on the
/// head.
template <class Beat>
void drawSimpleMarks(Beat& beat) {
    for (const BeatMark& m : beatMarks(*beat.spriteSet, beat.beatRender))
        beat._drawSimpleEffect(m.sprite, m.det, m.direction, m.scale, 0.5f, 0);
}
template <class Beat>
void drawPedalMark(Beat& beat) {
    if (const auto m = pedalMark(*beat.spriteSet, beat.beatRender, beat.drewDynamic))
        beat._drawSimpleEffect(m->sprite, m->det, m->direction, m->scale, 0.5f, 0);
}
/// Whether a chord is drawn with an arpeggio line: it has two notes or more and an arpeggio either way.
bool hasArpeggio(const BeatRender1& beat);
/// Resolves a mark's "away from the stem" to above (1) for a stem pointing down and below (-1) otherwise.
inline int markSide(int direction, const BeatRender1& beat) {
    return direction != 0 ? direction : beat.direction < 1 ? 1 : -1;
}

/// Draws a beat's marks in the order both families keep: articulations and techniques first; then, except on a
/// beat of an extra voice, slides, fingering and the dynamic; the pedal mark last, clear of a dynamic.
template <class Beat>
void drawMarksInOrder(Beat& beat) {
    beat.drawSimpleEffects();
    beat.drawArpeggio();
    beat.drawGhost();
    beat.drawTapping();
    beat.drawTremoloPicking();
    beat.drawBreath();
    beat.drawTenuto();
    if (!beat.isVoicePart) {
        beat.drawSlide();
        beat.drawHandFlag();
        beat.drawDynamic();
    }
    beat.drawPedal();
}

/// A ghost note's brackets follow a head moved off the stem line, except for the first note.
float ghostShift(bool first, const NoteRender& note, float headWidth);
/// A tremolo's strokes: the value of the first note that has one (0 for none), and where they stand.
struct Tremolo {
    int value = 0;
    float x = 0;
    /// The position index they are measured from and the half spaces they stand beyond it.
    int position = 0;
    float lift = 0;
};
Tremolo tremoloOf(const BeatRender1& beat, float stemWidth, float headWidth);
/// A tenuto bar's height: a space beyond the stem end, half a space more where that end is on a line.
float tenutoY(const BeatRender1& beat, float spaceHeight);

/// A slide of one note: its type, its position and, for a slide to the next beat, the target position.
struct Slide {
    int type = 0, from = 0, to = 0;
};
/// The beat's slides; a slide to the next beat needs a next beat with notes.
std::vector<Slide> slidesOf(const BeatRender& beat, const Array<BeatRender>* beats, int beatCount);
/// A slide's line from (x, y) along (dx, dy), in the beat's own coordinates; none for an unknown type, a slide to
/// a missing next beat, or beats too close for a line between them.
struct Segment {
    float x = 0, y = 0, dx = 0, dy = 0;
};
std::optional<Segment> slideLine(const Slide& slide, const BeatRender1& beat, const BeatRender1* next, float headWidth,
                                 float stemWidth, float spaceHeight);

/// The finger numbers of a beat in note order (0 for the first finger), whether the last fingered note asks for
/// them above, and whether a head stands left of the stem line. Fingers without a digit glyph are left out.
struct Fingering {
    std::vector<int> values;
    bool above = false, stemLeft = false;
};
Fingering fingeringOf(const BeatRender1& beat);
/// Where the first finger number starts and which way the numbers stack: below a combined track's beat, above
/// when asked or when the layer shows a combined track, else below.
struct Stacking {
    float y = 0;
    bool up = false;
};
Stacking fingeringStart(const BeatRender1& beat, bool combinedTrack, bool above, float spaceHeight, float headHeight);

/// The grace notes' transition: that of the last note whose grace note has a duration; 0 for none (they stand
/// before the beat's head, otherwise before its end).
int graceTransition(const BeatRender& beat);
/// The two ends of a grace group's stem, at the heads and free; the group's own for one without a stem.
struct StemEnds {
    float root = 0, tip = 0;
};
StemEnds graceStem(const BeatRender1& grace, float spaceHeight);
/// The x of a grace stem, with c where the grace notes stand and q their scale.
float graceStemX(const BeatRender1& grace, float c, float q, float headWidth, float stemWidth);
/// The slash across a grace stem, from its start along (dx, dy).
Segment graceSlash(const BeatRender1& grace, StemEnds stem, float c, float q, float headWidth, float stemWidth,
                   float spaceHeight);
/// The corner a grace flag `flagHeight` high (unscaled) hangs from.
struct Point {
    float x = 0, y = 0;
};
Point graceFlagCorner(const BeatRender1& grace, StemEnds stem, float c, float q, float headWidth, float stemWidth,
                      float flagHeight, float spaceHeight);
/// The slur between the grace notes and the beat's note: its start, run and rise, whether it is turned over (it
/// arches upwards), and its angle in degrees. None for a slur of no run.
struct GraceSlur {
    float x = 0, y = 0, run = 0, rise = 0, angle = 0;
    bool flip = false;
};
std::optional<GraceSlur> graceSlur(const BeatRender& beat, StemEnds stem, int transition, float c, float q,
                                   float headWidth, float stemWidth, float spaceHeight);
/// The x of a grace accidental `width` wide (unscaled) before its stacking shift.
float graceAccidentalX(const NoteRender& note, float c, float q, float width, float headWidth);

} // namespace pellomar::notationrules
