/*
 * Works out positions, shapes and choices for a beat's signs from the render records, without
 * drawing anything itself. Heights count up from the bottom staff line: a position index is worth
 * half a space, so even indexes from 0 to 8 are the staff lines. A direction below 1 is mostly
 * read as a stem pointing down. Some results feed later calls: slidesOf supplies slideLine, while
 * graceTransition and graceStem supply graceSlur, and the stem ends also go to the slash and the
 * flag. Values that could not be drawn come back as an empty optional or list.
 */
#include "notation/rules/beat_rules.h"

#include "notation/glyphs/glyph_choice.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/rules/notation_rules.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>

namespace pellomar::notationrules {

namespace {

float widthOf(const std::shared_ptr<Sprite>& s) { return s ? s->rect().width : 0; }

} // namespace

const BeatRender* BeatFields::beatAt(int index) const { return itemAt(beatRenderArr, index); }

// An empty colour list falls back to blue, which also keeps back() from being called on an empty
// vector. A negative index takes the last colour too.
Color BeatFields::voiceColor() const {
    if (voicePartColors.empty()) return mncolor::blue;
    if (voiceIndex < 0 || voiceIndex >= static_cast<int>(voicePartColors.size())) return voicePartColors.back();
    return voicePartColors[static_cast<size_t>(voiceIndex)];
}

// With a space of 10 and a quarter rest 30 high the bottom is (40 - 30) / 2 = 5. The default case
// hangs the glyph's top from the line at three spaces.
float restBottom(int duration, float sp, float height) {
    switch (duration) {
    case 2: return 2 * sp;
    case 4:
    case 128: return (4 * sp - height) / 2;
    case 32: return 0;
    case 64: return 4 * sp - height;
    default: return 3 * sp - height;
    }
}

float restLeft(const BeatRender& beat, const MeasureRender& measure, float restWidth, float barLeft, float barRight,
               bool voiceBeat) {
    // Bar lines left at 0 and 0 leave no gap wider than the rest, so a caller that sets neither
    // gets the head's place.
    if (voiceBeat || beat.isEmpty != 1 || measure.length != 1 || barRight - barLeft <= restWidth) return 0;
    // Bars at -20 and 100 with a rest 10 wide give 40 - 5 = 35. The maximum keeps the rest from
    // moving left of the head's place.
    return std::max(0.f, (barLeft + barRight) / 2 - restWidth / 2);
}

// An index outside the list counts as shown, so an empty list hides nothing.
bool voiceShown(const std::vector<int>& voiceShowArr, int vi) {
    return !(vi >= 0 && vi < static_cast<int>(voiceShowArr.size()) && voiceShowArr[static_cast<size_t>(vi)] == -1);
}

// The results point into the measure's own voice array, so the measure must outlive them. The
// smallest of the three counts bounds the loop, which keeps both arrays within range if they
// differ in length.
std::vector<ShownVoice> shownVoices(const MeasureRender& m, const std::vector<int>& voiceShowArr) {
    std::vector<ShownVoice> out;
    const int voices = std::min({static_cast<int>(m.voiceNum), m.voiceArr.count(), m.voiceIndexArr.count()});
    for (int v = 0; v < voices; ++v) {
        const int vi = m.voiceIndexArr[static_cast<size_t>(v)];
        if (voiceShown(voiceShowArr, vi)) out.push_back({vi, &m.voiceArr[static_cast<size_t>(v)]});
    }
    return out;
}

bool anyVoiceShown(const MeasureRender& m, const std::vector<int>& voiceShowArr) {
    const int voices = std::min<int>(m.voiceNum, m.voiceIndexArr.count());
    for (int i = 0; i < voices; ++i) {
        const int v = m.voiceIndexArr[static_cast<size_t>(i)];
        // Needs an actual entry of 0 or more; a voice index without an entry does not count here.
        if (v >= 0 && v < static_cast<int>(voiceShowArr.size()) && voiceShowArr[static_cast<size_t>(v)] >= 0)
            return true;
    }
    return false;
}

// Steps of 2 land on lines only: a highest index of 13 gives 10 and 12, and a lowest of -5 gives
// -2 and -4. Index 9, the space just above the staff, needs no line.
std::vector<int> ledgerPositions(const BeatRender1& beat) {
    std::vector<int> out;
    for (int p = 10; p <= beat.maxPositionIndex; p += 2) out.push_back(p);
    for (int p = -2; p >= beat.minPositionIndex; p -= 2) out.push_back(p);
    return out;
}

bool tieStartsIn(const BeatRender1& prev, const NoteRender& note) {
    const int len = std::min<int>(prev.length, prev.noteRenderArr.count());
    for (int i = 0; i < len; ++i)
        if (prev.noteRenderArr[static_cast<size_t>(i)].index == note.index) return true;
    return false;
}

// The tests on prev come first because its notes and width are read below. A previous beat 60 wide
// and a head 12 wide give a tie 48 long.
std::optional<Tie> tieInto(const BeatRender& beat, const NoteRender& note, const BeatRender* prev, bool voiceBeat,
                           float W) {
    if (note.isTied != 1 || voiceBeat || beat.beatRenderIndex < 1 || !prev || prev->noteRenderLinearArr.empty())
        return std::nullopt;
    const float length = prev->beatWidth - W;
    if (!tieStartsIn(*prev, note) || length <= 0) return std::nullopt;
    return Tie{length, prev->direction < 1};
}

bool anyHeadMoved(const Array<NoteRender>& notes, int direction) {
    return std::any_of(notes.begin(), notes.end(), [&](const NoteRender& n) { return n.direction == direction; });
}

// With a space of 10 this is 7.5 for a thirty-second and 15 for a sixty-fourth or shorter; longer
// values stay at 0.
float flagLift(int duration, float sp) { return duration == 32 ? 0.75f * sp : duration >= 64 ? 1.5f * sp : 0; }

float widestAccidental(const MNSpriteSet& set, const BeatRender1& beat, float scale) {
    const int len = std::min<int>(beat.length, beat.noteRenderLinearArr.count());
    float widest = 0;
    for (int i = 0; i < len; ++i)
        if (auto s = glyphchoice::accidentalFor(set, beat.noteRenderLinearArr[static_cast<size_t>(i)]))
            widest = std::max(widest, widthOf(s) * scale);
    return widest;
}

bool hasArpeggio(const BeatRender1& beat) {
    return std::min<int>(beat.length, beat.noteRenderLinearArr.count()) > 1 && (beat.upArpeggio || beat.downArpeggio);
}

Extent arpeggioExtent(const BeatRender1& beat, float sp) {
    const auto& notes = beat.noteRenderLinearArr;
    const int len = std::min<int>(beat.length, notes.count());
    if (len < 1) return {};
    // Takes the first and last notes of the linear array as the chord's outer notes. The minimum
    // and maximum below accept either order: positions 2 and 6 with a space of 10 run from 5 to
    // 35.
    const float a = notes[0].positionIndex * sp / 2, b = notes[static_cast<size_t>(len - 1)].positionIndex * sp / 2;
    return {std::min(a, b) - sp / 2, std::max(a, b) + sp / 2};
}

std::vector<BeatMark> beatMarks(const MNSpriteSet& set, const BeatRender& beat) {
    std::vector<BeatMark> marks;
    const auto& notes = beat.noteRenderLinearArr;
    // A beat without notes gets no marks, not even the fermata, which belongs to the beat and not
    // to a note.
    if (notes.empty()) return marks;
    auto any = [&](auto field) {
        return std::any_of(notes.begin(), notes.end(), [&](const NoteRender& n) { return n.*field != 0; });
    };
    if (any(&NoteRender::isStaccato)) marks.push_back({set.dotted, 5, 0, 1});
    if (any(&NoteRender::isAccented)) marks.push_back({set.accented, 5, 0, 1});
    if (any(&NoteRender::isHeavyAccented)) marks.push_back({set.heavyAccented, 5, 0, 1});
    if (beat.isRasguedo) marks.push_back({set.rasg, 10, 1, 0.6f});
    if (beat.Fermata) marks.push_back({set.fermata, 10, 1, 1});
    return marks;
}

std::optional<BeatMark> pedalMark(const MNSpriteSet& set, const BeatRender& beat, bool drewDynamic) {
    const float det = drewDynamic ? 65.f : 40.f;
    // Start is tested first, so a beat flagged for both gets the start mark.
    if (beat.isPedalStart) return BeatMark{set.pedalStart, det, 0, 1};
    if (beat.isPedalStop) return BeatMark{set.pedalStop, det, 0, 1};
    return std::nullopt;
}

float ghostShift(bool first, const NoteRender& n, float W) {
    if (first) return 0;
    return n.direction == -1 ? W : n.direction == 1 ? -W : 0;
}

// Only value tells whether there is a tremolo; the place is filled in for any beat with a length
// of 1 or more.
Tremolo tremoloOf(const BeatRender1& beat, float stemWidth, float W) {
    Tremolo t;
    if (beat.length < 1) return t;
    for (const NoteRender& n : beat.noteRenderLinearArr)
        if (n.isTremoloPicking != 0) {
            t.value = n.isTremoloPicking;
            break;
        }
    const bool down = beat.direction < 1;
    // A whole note has no stem, so the strokes centre on the head; otherwise they follow the stem,
    // at the left for one pointing down and at the right for one pointing up.
    t.x = beat.duration == 1 ? W / 2 : down ? stemWidth : W;
    t.position = down ? beat.minPositionIndex : beat.maxPositionIndex;
    t.lift = down ? -3.5f : 3.5f;
    return t;
}

float tenutoY(const BeatRender1& beat, float sp) {
    const float m = std::min(beat.startY, beat.endY) - sp;
    // Whether the bar moves on is read from the lowest note: an even index is a line. Ends at 20
    // and -15 with a space of 10 and a lowest index of 4 give -25 - 5 = -30.
    return beat.minPositionIndex % 2 == 0 ? m - sp / 2 : m;
}

std::vector<Slide> slidesOf(const BeatRender& beat, const Array<BeatRender>* beats, int beatCount) {
    std::vector<Slide> out;
    if (beat.length < 1) return out;
    const int i = beat.beatRenderIndex + 1;
    const BeatRender* next = beats && i < beatCount && i < beats->count() ? &(*beats)[static_cast<size_t>(i)] : nullptr;
    for (const NoteRender& n : beat.noteRenderLinearArr) {
        if (n.slide == 0) continue;
        // Types above 2 start or end beside their own note and need no target, so their third
        // value stays an unused 0.
        if (n.slide > 2) {
            out.push_back({n.slide, n.positionIndex, 0});
            continue;
        }
        // A target on the bottom line is position 0: a slide to it is drawn like any other.
        if (!next || next->noteRenderLinearArr.empty()) continue;
        // Every slide of the chord aims at the same note, the last in the next beat's linear
        // array.
        const auto& target = next->noteRenderLinearArr[static_cast<size_t>(next->noteRenderLinearArr.count() - 1)];
        out.push_back({n.slide, n.positionIndex, target.positionIndex});
    }
    return out;
}

// For types 1 and 2, next must be the beat slidesOf took the target from. Beats at 100 and 160
// with a head 12 wide start the line at 17 and give it a run of 155 - 117 = 38.
std::optional<Segment> slideLine(const Slide& s, const BeatRender1& beat, const BeatRender1* next, float W,
                                 float stemWidth, float sp) {
    auto y = [&](int p) { return p * sp / 2; };
    const int p = s.from;
    Segment g;
    switch (s.type) {
    case 1:
    case 2:
        if (!next) return std::nullopt;
        g = {W + 5, y(p), next->beatOffsetWidth - 5 - (beat.beatOffsetWidth + W + 5), y(s.to) - y(p)};
        break;
    // Types 4 and 8 lead into the note from its left, from two positions above or below; 16 and 32
    // leave it on the right, upwards or downwards by as much.
    case 4: g = {-5 - stemWidth - W, y(p + 2), W, y(p) - y(p + 2)}; break;
    case 8: g = {-5 - stemWidth - W, y(p - 2), W, y(p) - y(p - 2)}; break;
    case 16: g = {W + 5, y(p), W, y(p + 2) - y(p)}; break;
    case 32: g = {W + 5, y(p), W, y(p - 2) - y(p)}; break;
    default: return std::nullopt;
    }
    // Beats too close for a slide between them, or a head of no width, draw no line rather than divide by zero.
    if (g.dx <= 0) return std::nullopt;
    return g;
}

Fingering fingeringOf(const BeatRender1& beat) {
    Fingering f;
    for (const NoteRender& n : beat.noteRenderLinearArr) {
        if (n.direction == 1) f.stemLeft = true;
        if (!n.fingerArr || n.fingerArr.empty()) continue;
        int v = n.fingerArr[0];
        // Reset for each note that has fingers, so the last of them decides the side for the whole
        // beat.
        f.above = false;
        // A leading -2 asks for the side above and puts the finger in the second place. Standing
        // alone it stays -2 and is dropped by the range test.
        if (v == -2 && n.fingerArr.count() > 1) v = n.fingerArr[1], f.above = true;
        // A finger outside the digits has no glyph.
        if (v >= 0 && v <= 8) f.values.push_back(v);
    }
    return f;
}

Stacking fingeringStart(const BeatRender1& beat, bool combinedTrack, bool above, float sp, float H) {
    if (combinedTrack) return {std::min(beat.minPositionIndex * sp - H / 2, 0.f) - 5, false};
    // The number keeps clear of both the stem and the staff. Ends at 20 and 55 with H and the
    // space both 10 give max(60, 40) + 5 = 65; a short stem falls back to the top line plus 5.
    if (above) return {std::max(std::max(beat.startY, beat.endY) + H / 2, 4 * sp) + 5, true};
    return {std::min(std::min(beat.startY, beat.endY) - H / 2, 0.f) - 5, false};
}

int graceTransition(const BeatRender& beat) {
    int t = 0;
    for (const NoteRender& n : beat.noteRenderLinearArr)
        if (n.graceRender.duration != 0) t = n.graceRender.transition;
    return t;
}

StemEnds graceStem(const BeatRender1& g, float sp) {
    // Returning here for a group without notes also keeps the INT_MAX and INT_MIN start values out
    // of the sums below.
    if (g.duration < 2 || g.noteRenderLinearArr.empty()) return {g.startY, g.endY};
    int lo = INT_MAX, hi = INT_MIN;
    for (const NoteRender& n : g.noteRenderLinearArr) {
        lo = std::min<int>(lo, n.positionIndex);
        hi = std::max<int>(hi, n.positionIndex);
    }
    // The stem starts at the note furthest from its tip and runs two spaces past the nearest one.
    // Upwards, positions 2 and 4 with a space of 10 give a root of 10 and a tip of 40.
    if (g.direction < 1) return {hi * sp / 2, lo * sp / 2 - 2 * sp};
    return {lo * sp / 2, hi * sp / 2 + 2 * sp};
}

// With c -20, q 0.5, W 12 and a stem 2 wide, a stem pointing down stands at -18 and one pointing
// up at -10.
float graceStemX(const BeatRender1& g, float c, float q, float W, float stemWidth) {
    return g.direction < 1 ? c + stemWidth : 2 * q * W + c - stemWidth;
}

Segment graceSlash(const BeatRender1& g, StemEnds s, float c, float q, float W, float stemWidth, float sp) {
    if (g.direction < 0) return {c - q * W - stemWidth, s.root - sp / 2, W, s.tip - s.root + sp};
    return {c + stemWidth - q * W, s.root + sp / 2, -W, s.root - s.tip + sp};
}

Point graceFlagCorner(const BeatRender1& g, StemEnds s, float c, float q, float W, float stemWidth, float flagHeight,
                      float sp) {
    const float lift = flagLift(g.duration, sp);
    if (g.direction < 1) return {c + stemWidth, s.tip - lift};
    // The corner is the flag's lower edge, hence the scaled height taken off the tip. The lift
    // moves the flag outwards in both cases: down for a stem pointing down, up for the other.
    return {2 * q * W + c - stemWidth, s.tip - q * flagHeight + lift};
}

std::optional<GraceSlur> graceSlur(const BeatRender& beat, StemEnds s, int t, float c, float q, float W,
                                   float stemWidth, float sp) {
    const BeatRender1* grace = beat.graceRender ? &*beat.graceRender : nullptr;
    const int gdir = grace ? grace->direction : 0;
    GraceSlur slur;
    float end;
    int decide;
    // With a transition the slur runs from the centre of the beat's head to the grace notes,
    // turned by the beat's own stem; without one it runs from the grace notes to the head, turned
    // by the grace stem.
    if (t != 0) {
        const float o = sp / 2;
        const int dir = beat.direction;
        slur.x = W / 2 + stemWidth;
        slur.y = dir < 0 ? beat.startY + o : beat.startY - o;
        end = dir < 0 ? (gdir < 0 ? s.root + o : s.tip) : (gdir < 0 ? s.tip - o : s.root - o);
        slur.run = c - stemWidth;
        slur.flip = dir < 0;
        decide = dir;
    } else {
        slur.x = q * W / 2 + c + stemWidth;
        slur.run = 1.5f * W;
        slur.flip = gdir < 0;
        if (slur.flip) slur.y = s.root + sp / 2, end = sp + beat.maxPositionIndex * sp / 2;
        else slur.y = s.root - sp / 2, end = beat.minPositionIndex * sp / 2 - sp / 2;
        decide = gdir;
    }
    // Must stand before the division below.
    if (slur.run == 0) return std::nullopt;
    slur.rise = end - slur.y;
    slur.angle = degrees(std::atan(slur.rise / slur.run));
    // The sign of decide matches flip in both branches, so a slur that is turned over gets its
    // angle mirrored. Unflipped, a rise of -10 over a run of 18 stays at about -29 degrees.
    if (decide < 0) slur.angle = -slur.angle;
    return slur;
}

float graceAccidentalX(const NoteRender& n, float c, float q, float width, float W) {
    // A head moved left of the stem pushes the accidental a full head width further: c -20, q 0.5,
    // width 8 and W 12 give -24, or -36 for such a head.
    return n.direction == 1 ? c - q * width - W : c - q * width;
}

} // namespace pellomar::notationrules
