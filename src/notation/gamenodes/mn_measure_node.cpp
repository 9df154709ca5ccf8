/*
 * Draws what surrounds the beats of a measure: signatures and clef, bar lines, beams, tuplet
 * brackets, extra voices and, when `isNolinear` is 1, jumps, alternate endings and repeats.
 * `initMeasureNode` takes the node and must run before `drawMeasureNode`, which calls the other
 * steps in order. At the start of the score or of a line the signatures stand in a head left of x
 * 0; elsewhere a change of key or time goes before the first note, and the bar line moves left if
 * it needs the room. Beams repeat the stem width and offsets of `MNBeatNode`, so both classes have
 * to agree.
 */
#include "notation/gamenodes/mn_measure_node.h"

#include "core/nodes/game_object_panel_extend.h"
#include "notation/gamenodes/mn_beat_node.h"
#include "notation/glyphs/glyph_choice.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/rules/beat_rules.h"
#include "notation/rules/game_beams.h"
#include "notation/rules/measure_marks.h"
#include "notation/rules/node_looks.h"
#include "notation/rules/notation_rules.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>

namespace pellomar::MusicalNotation {

namespace {

using G = GameObjectPanelExtend;

using namespace notationrules;
namespace choice = glyphchoice;

// Either sign is enough. `drawTuplet` uses this to keep rests from deciding the height or side of
// a bracket.
bool isRest(const BeatRender& b) { return b.isEmpty || b.noteRenderLinearArr.empty(); }

/// Spaces a time signature keeps to its right, and a change within a line keeps between itself and the first note.
constexpr float kTimePad = 0.6f, kChangeBeforeNote = 0.2f;
/// Spaces a key signature keeps to its right.
constexpr float kKeyPad = 0.4f;

} // namespace

// The widths start at 0 because the key and the clef subtract them even when no signature was
// drawn. The stem widths 10 and 2 are those of `MNBeatNode::initBeatNode`; other values would
// shift the beams away from the stems.
void MNMeasureNode::initMeasureNode(float scale) {
    globalScale = scale;
    takeNode("ccNode-" + std::to_string(measureRender.measureRenderIndex),
             measureRender.measureOffsetWidth + cursorOffsetWidth, 0);
    stemWidth = isGameMode ? 10 : 2;
    endYScale = isGameMode ? kGameStemScale : 1;
    timeSignatureWidth = keySignatureWidth = 0;
}

float MNMeasureNode::drawMeasureNode(float x1, float x2, bool hiddenSplit, bool hiddenEffect,
                                     bool hiddenKeyAndTimeSignature) {
    // Cleared before the early return, so the list does not keep beams of an earlier draw.
    drawnBeams.clear();
    if (!gameObject || !spriteSet) return 0;
    // Both groups are forgotten here, so `placeChanges` moves only what this pass has drawn.
    keyGroup.reset();
    timeGroup.reset();
    float result = 0, changeLeft = 0;
    if (!hiddenKeyAndTimeSignature) {
        // The order is fixed: a head is built leftwards from its right end, so the key needs the
        // time's width and the clef needs both. `drawClef` then gives the head's left end as a
        // negative x, or 0 when it drew no clef in a head.
        drawTimeSignature(x2);
        drawKeySignature();
        result = drawClef(x1);
        if (signaturePrevious()) changeLeft = placeChanges();
    }
    // A change of key or time stands between its bar line and the first note.
    if (!hiddenSplit)
        drawSplit(changeLeft < 0 ? std::min(x1, changeLeft - notationrules::kChangeGap * spaceHeight) : x1);
    if (!hiddenEffect && beatRenderArr) {
        drawNoteBar(measureRender.beatOffsetLength, *beatRenderArr, measureRender);
        drawTuplet(measureRender.beatOffsetLength, *beatRenderArr, measureRender);
        drawVoiceArr();
    }
    if (isNolinear == 1) {
        drawJump();
        drawAlternate(x1);
        drawRepeat(x1);
    }
    return result;
}

void MNMeasureNode::drawSplit(float x) {
    Node& node = *gameObject;
    const float sp = spaceHeight;
    const float Hb = isHaveVideo ? splitHeight : 4 * sp;
    const float y = isHaveVideo ? 60 : 2 * sp;
    const float splitWidth = barWidth();
    const int index = measureRender.measureRenderIndex;
    // A line's head stands left of its first measure: a bar line there would stand between the head and the music.
    if (index != 0 && !opensLine()) addBar(node, x, y, splitWidth, Hb);
    const float w = measureRender.measureWidth;
    // The last measure closes with a thin and a thick line inside its own width. For a space of 30
    // the thick one covers the last 18 pixels and the thin one is centred 33 before the end. Other
    // measures leave their right bar line to the next one, except at a line's end.
    if (measureCount == index + 1) {
        addBar(node, w - sp * 0.3f, y, sp * 0.6f, Hb);
        addBar(node, w - sp * 1.1f, y, splitWidth, Hb);
    } else if (lineRender && lineRender->measureEndIndex == index) {
        // A line that goes on below ends with a plain bar line.
        addBar(node, w, y, splitWidth, Hb);
    }
}

// Compares with `previous()`, not `signaturePrevious()`, so a new line does not repeat an
// unchanged time although it repeats clef and key. `lineHeadWidth` makes the same test and has to
// keep doing so.
void MNMeasureNode::drawTimeSignature(float x) {
    const MeasureRender* prev = previous();
    if (prev && prev->numerator == measureRender.numerator && prev->denominator == measureRender.denominator) return;
    if (measureRender.numerator <= 0 || measureRender.denominator <= 0) return;
    const float sp = spaceHeight, gs = globalScale;
    // A change is drawn lighter; a line's head shows its time in full, as its clef and key.
    const float alpha = signaturePrevious() ? 0.5f : 1.f;
    const std::string N = std::to_string(measureRender.numerator), D = std::to_string(measureRender.denominator);
    Node& group = takeGroup();
    auto digit = [&](char c) { return choice::digitFor(spriteSet->tempoSpriteMap, c); };
    const float wN = digitsWidth(N), wD = digitsWidth(D), wide = std::max(wN, wD);
    auto row = [&](const std::string& s, float start, float y) {
        float xx = start;
        for (char c : s) {
            auto d = digit(c);
            addGlyph(group, d, xx + w(d) * gs / 2, y, gs, Color{0, 0, 0, alpha});
            xx += w(d) * gs;
        }
    };
    // The narrower row is centred on the wider: for 12/8 with digits 20 wide, the 12 starts at 0
    // and the 8 at 10. The rows are centred in the upper and lower half of the staff.
    row(N, (wide - wN) / 2, 3 * sp);
    row(D, (wide - wD) / 2, sp);
    timeSignatureWidth = wide + timePad(!signaturePrevious() && opensLine());
    timeGroup.reset(&group);
    // A change stands after the bar line; a signature that opens the score or a line stands in its head, before
    // the key.
    G::setPosition(group, signaturePrevious() ? x + sp * 0.4f : -timeSignatureWidth - headLead(), 0);
}

float MNMeasureNode::digitsWidth(const std::string& digits) const {
    float wide = 0;
    for (char c : digits) wide += w(choice::digitFor(spriteSet->tempoSpriteMap, c)) * globalScale;
    return wide;
}

// Adds up the width of a line's head without drawing it. The parts are those `drawTimeSignature`,
// `drawKeySignature` and `drawClef` lay out, so a pad changed there has to change here too, or the
// room kept for the head will not fit it.
float MNMeasureNode::lineHeadWidth() const {
    if (!spriteSet) return 0;
    const float sp = spaceHeight, gs = globalScale;
    const MeasureRender* prev = previous();
    float time = 0;
    if (measureRender.numerator > 0 && measureRender.denominator > 0 &&
        (!prev || prev->numerator != measureRender.numerator || prev->denominator != measureRender.denominator))
        time = std::max(digitsWidth(std::to_string(measureRender.numerator)),
                        digitsWidth(std::to_string(measureRender.denominator))) +
               timePad(true);
    float key = 0;
    for (const KeyAccidental& k : keySignature(measureRender.key, 0, measureRender.clef))
        key += w(k.kind > 0 ? spriteSet->inflexionAsc : spriteSet->inflexionDesc) * gs;
    if (key > 0) key += keyPad(time <= 0);
    return time + key + headLead() + w(choice::clefFor(*spriteSet, measureRender.clef)) * gs + sp * 0.5f;
}

float MNMeasureNode::accidentalRoom() const {
    // The first head's accidentals stand left of it: a sign before the note ends before them.
    float accidental = 0;
    // Looks at the measure's first beat only and takes its widest sign. For a space of 30, a sign
    // 20 wide needs 29 with its gap; without signs, or with an index outside the array, the room
    // is 0 and no gap is added.
    if (beatRenderArr && measureRender.beatOffsetLength >= 0 && measureRender.beatOffsetLength < beatRenderArr->count())
        for (const NoteRender& n :
             (*beatRenderArr)[static_cast<size_t>(measureRender.beatOffsetLength)].noteRenderLinearArr)
            if (const auto glyph = choice::accidentalFor(*spriteSet, n))
                accidental = std::max(accidental, w(glyph) * globalScale);
    return accidental > 0 ? accidental + 0.3f * spaceHeight : 0;
}

bool MNMeasureNode::opensLine() const {
    return lineRender && lineRender->measureStartIndex == measureRender.measureRenderIndex;
}

float MNMeasureNode::timePad(bool inLineHead) const {
    const float sp = spaceHeight;
    // The first note stands `beatLead` right of the measure's start, where a line's head ends; accidentals before it
    // take the room a time signature keeps elsewhere, and so do a start repeat's lines, which stand right of it.
    if (!inLineHead || accidentalRoom() > 0 || firstLead() > 0) return kTimePad * sp;
    // The beat's lead already supplies part of the gap. For a space of 30 and a lead of 10, 24 -
    // 10 = 14 remains; from a lead of 24 on, nothing is added.
    return std::max(0.f, (kTimePad + kChangeBeforeNote) * sp - beatLead);
}

float MNMeasureNode::keyPad(bool endsLineHead) const {
    return (endsLineHead && accidentalRoom() > 0 ? kTimePad : kKeyPad) * spaceHeight;
}

// Null means that the signatures belong in a head, at the score's start as well as at a line's.
// Callers use it to choose both the place and the look, not just to compare values.
const MeasureRender* MNMeasureNode::signaturePrevious() const {
    // A line of the multiple-line layout starts afresh: clef and key again, as at the score's start.
    if (lineRender && lineRender->measureStartIndex == measureRender.measureRenderIndex) return nullptr;
    return previous();
}

float MNMeasureNode::placeChanges() {
    // Key first, then time, ending just before the first head (which stands a lead right of the measure's start).
    const float sp = spaceHeight;
    // A width counts only if its group was drawn in this pass. With a lead of 40, a space of 30, a
    // key of 50, a time of 40 and no accidentals, the start is 40 - 6 - 50 - 40 = -56: the key
    // goes to -56 and the time to -6. The caller then moves the bar line left of a negative start.
    const float keyW = keyGroup ? keySignatureWidth : 0, timeW = timeGroup ? timeSignatureWidth : 0;
    if (keyW + timeW <= 0) return 0;
    const float start = beatLead - kChangeBeforeNote * sp - keyW - timeW - accidentalRoom();
    if (Node* k = keyGroup.get()) G::setPosition(*k, start, 0);
    if (Node* t = timeGroup.get()) G::setPosition(*t, start + keyW, 0);
    return start;
}

// `takeNode` makes the new node the current `gameObject`, so the measure's own node is kept aside
// and put back. Without that, everything drawn later would hang on the group and move with it.
Node& MNMeasureNode::takeGroup() {
    Node* keep = gameObject.get();
    Node& group = takeNode("ccNode-group", 0, 0);
    gameObject.reset(keep);
    group.setParent(keep, false);
    return group;
}

void MNMeasureNode::drawKeySignature() {
    const MeasureRender* prev = signaturePrevious();
    if (prev && prev->key == measureRender.key) return;
    const float sp = spaceHeight, gs = globalScale;
    curCelf = measureRender.clef;
    const float alpha = prev ? 0.8f : 1.f;
    Node& group = takeGroup();
    float x = 0;
    // The old key is passed for a change, so that its signs can be cancelled with naturals (kind
    // 0). In a head 0 is passed, and only the key's own signs are wanted.
    const std::vector<KeyAccidental> key = keySignature(measureRender.key, prev ? prev->key : 0, measureRender.clef);
    for (std::size_t i = 0; i < key.size(); ++i) {
        const KeyAccidental& k = key[i];
        auto& g = k.kind == 0  ? spriteSet->inflexionReset
                  : k.kind > 0 ? spriteSet->inflexionAsc
                               : spriteSet->inflexionDesc;
        float y = k.position * sp / 2;
        // The flat's bowl sits on its line or space.
        if (k.kind < 0) y += h(g) * gs / 2 - sp / 2 - sp * 0.1f;
        Node& a = addGlyph(group, g, x + w(g) * gs / 2, y, gs, Color{0, 0, 0, alpha});
        a.setName("imageNode-key");
        x += w(g) * gs + keyGapAfter(key, i) * sp;
    }
    // A line's head that ends with its key keeps clear of the first note's accidentals as a time signature does.
    if (x > 0) x += keyPad(!prev && opensLine() && !timeGroup);
    keySignatureWidth = x;
    keyGroup.reset(&group);
    if (prev) {
        // A change: after the bar line, then the new time signature moves right of it.
        G::setPosition(group, sp * 0.4f, 0);
    } else {
        // The key ends where the time signature begins: with a time of 50, a key of 60 and no
        // lead, the time stands at -50 and the key at -110.
        G::setPosition(group, -x - timeSignatureWidth - headLead(), 0);
    }
}

int MNMeasureNode::arrIndexBlock(int value, const int* arr, int length) {
    return notationrules::arrIndexBlock(value, arr, length);
}

float MNMeasureNode::drawClef(float x) {
    if (measureRender.measureRenderIndex < 0) return 0;
    const MeasureRender* prev = signaturePrevious();
    if (prev && prev->clef == measureRender.clef) return 0;
    curCelf = measureRender.clef;
    const float sp = spaceHeight, gs = globalScale;
    const auto& glyph = choice::clefFor(*spriteSet, measureRender.clef);
    const float y = clefHeight(gameNodeLook, measureRender.clef, prev != nullptr, sp, h(glyph) * gs, 0);
    float result = 0;
    float scale = gs, alpha = 1;
    if (prev) {
        scale = 0.7f * gs;
        // A clef change is drawn at 0.7 of the size and ends 0.3 of a space before the measure's
        // start. `result` stays 0, as it takes no room in a head.
        x = -w(glyph) * scale - sp * 0.3f;
    } else {
        // The clef is the leftmost part of the head: with a time of 50, a key of 60, a clef 40
        // wide, a space of 30 and no lead, x is -165.
        x = -timeSignatureWidth - keySignatureWidth - headLead() - w(glyph) * gs - sp * 0.5f;
        result = x;
    }
    Node& c = addGlyph(*gameObject, glyph, x + w(glyph) * scale / 2, y, scale, Color{0, 0, 0, alpha});
    c.setName("imageNode-celfNode");
    return result;
}

void MNMeasureNode::drawMeasureRenderIndex(float x) {
    const int number = measureNumber(measureRenderArr, measureRender, headNum);
    if (number <= 0) return;
    const float sp = spaceHeight, s = 0.8f * globalScale;
    for (const auto& d : choice::digitsFor(spriteSet->indexSpriteMap, std::to_string(number))) {
        addGlyph(*gameObject, d, x + s * w(d) / 2, 4 * sp + 5 + s * h(d) / 2, s, mncolor::gray);
        x += s * w(d);
    }
}

std::shared_ptr<Sprite> MNMeasureNode::jumpSprite(int f) const { return choice::jumpFor(*spriteSet, f); }

std::string MNMeasureNode::jumpString(int f) { return notationrules::jumpString(f); }

void MNMeasureNode::drawJump() {
    if (isCombineTrack || !beatRenderArr) return;
    const NodeLook& look = gameNodeLook;
    for (const JumpMark& m : jumpMarks(measureRender, *beatRenderArr, *spriteSet, spaceHeight, globalScale, 40)) {
        if (!m.text.empty()) addText(*gameObject, "lyricsNode", m.text, m.x, m.y, look.jumpTextSize, look.textsCentred);
        else if (m.sprite) placeGlyph(*gameObject, m.sprite, m.pivotX, 0, m.x, m.y, m.scale, m.scale);
    }
}

void MNMeasureNode::drawAlternate(float x1) {
    if (isCombineTrack || measureRender.alternateNumArr.empty()) return;
    const float sp = spaceHeight;
    std::string text;
    // Endings 1 and 2 give "1. 2. ". `to_string` turns the small integers into numbers, not
    // characters.
    for (uint8_t n : measureRender.alternateNumArr) text += std::to_string(n) + ". ";
    const float top = alternateTop(sp);
    addText(*gameObject, "lyricsNode", text, x1 + 6, 7.4f * sp, 22, false);
    // The hook hangs two spaces down from the bracket's left end. The bracket itself stops 10
    // pixels short of the measure's width, which separates it from the next one.
    addBar(*gameObject, x1 + 0.75f, top - sp, 1.5f, 2 * sp);
    addBar(*gameObject, x1 + (measureRender.measureWidth - 10) / 2, top, measureRender.measureWidth - 10, 1.5f);
}

void MNMeasureNode::drawRepeat(float x1) {
    const float sp = spaceHeight, gs = globalScale;
    // Thick line, thin line, then dots, from left to right. At the score's start with a space of
    // 30, x1 becomes -78: the thick line covers -76 to -58 and the dots are centred on -33, so the
    // sign ends before the music.
    if (measureRender.isBeginRepeat == 1) {
        // A repeat at the very start stands before the first beat, right of the signatures.
        if (!previous()) x1 = -firstLead();
        addBar(*gameObject, x1 + 2 + sp * 0.3f, 2 * sp, sp * 0.6f, 4 * sp);
        addBar(*gameObject, x1 + 4 + sp * 0.9f, 2 * sp, barWidth(), 4 * sp);
        auto& d = spriteSet->dotted;
        addGlyph(*gameObject, d, x1 + 6 + sp * 1.3f, 1.5f * sp, gs);
        addGlyph(*gameObject, d, x1 + 6 + sp * 1.3f, 2.5f * sp, gs);
    }
    const int index = measureRender.measureRenderIndex;
    const bool lineEnd = lineRender && lineRender->measureEndIndex == index;
    const bool lineStart = lineRender && lineRender->measureStartIndex == index;
    // An end repeat is drawn at the start of the next measure, unless that starts a new line: then it closes its
    // own line.
    if (measureRender.endRepeatNum > 0 && ((measureRenderArr && index + 1 == measureRenderArr->count()) || lineEnd))
        drawEndRepeat(measureRender.measureWidth, measureRender.endRepeatNum);
    // `x1` is changed above only when there is no previous measure, so here it is still the
    // caller's bar line position.
    if (const MeasureRender* prev = previous(); prev && prev->endRepeatNum >= 1 && !lineStart)
        drawEndRepeat(x1, prev->endRepeatNum);
}

float MNMeasureNode::barWidth() const { return barLineThickness(splitWidth, spaceHeight); }

// Only the score's first measure keeps this room, 78 for a space of 30. `timePad`, `headLead` and
// `drawRepeat` all rely on the same value, so the signatures end where the repeat sign begins.
float MNMeasureNode::firstLead() const {
    return !previous() && measureRender.isBeginRepeat == 1 ? 2.6f * spaceHeight : 0.f;
}

float MNMeasureNode::headLead() const { return firstLead() + (previous() ? 0.f : judgeClearance); }

// `x` is the right edge: the thick line ends on it, and the thin line and the dots follow to the
// left. The count is written above the staff only if `repeatCountText` gives a text.
void MNMeasureNode::drawEndRepeat(float x, int count) {
    const float sp = spaceHeight, gs = globalScale;
    addBar(*gameObject, x - sp * 0.3f, 2 * sp, sp * 0.6f, 4 * sp);
    addBar(*gameObject, x - sp * 1.1f, 2 * sp, barWidth(), 4 * sp);
    auto& d = spriteSet->dotted;
    addGlyph(*gameObject, d, x - sp * 1.6f, 1.5f * sp, gs);
    addGlyph(*gameObject, d, x - sp * 1.6f, 2.5f * sp, gs);
    if (const std::string times = repeatCountText(count); !times.empty()) {
        const NodeLook& look = gameNodeLook;
        Node& t = addText(*gameObject, "lyricsNode", times, x, 5 * sp, look.repeatCountSize, look.textsCentred);
        if (auto* label = t.get<Text>()) label->setFontStyle(FontStyle::Bold);
    }
}

std::vector<int> MNMeasureNode::beamRuns(int offset, const Array<BeatRender>& beats, const MeasureCommon& groups) {
    return notationrules::beamRuns(offset, beats, groups);
}

void MNMeasureNode::drawNoteBar(int offset, const Array<BeatRender>& beats, const MeasureCommon& groups) {
    for (const BeatRun& r : beamedGroups(offset, offset, beats, groups)) drawGroup(r.first, r.length, beats);
}

void MNMeasureNode::drawGroup(int i0, int n, const Array<BeatRender>& beats) {
    const int i1 = i0 + n - 1;
    if (i0 < 0 || i1 >= beats.count()) return;
    // One undrawn beat drops the whole group, since a beam would otherwise hang over a missing
    // stem. Beats beyond the end of `beatsDrawn` count as drawn, so an empty list hides nothing.
    for (int i = i0; i <= i1; ++i)
        if (static_cast<std::size_t>(i) < beatsDrawn.size() && !beatsDrawn[static_cast<std::size_t>(i)]) return;
    const float sp = spaceHeight, gs = globalScale;
    const float W = isGameMode ? sp : w(spriteSet->noteHeadQuarter) * gs;
    const float V = isGameMode ? gameStemThickness(stemWidth, sp) : stemThickness(1.6f, sp);
    const float thick = isGameMode ? gameBeamThickness(stemWidth, sp) : sp / 2;
    const BeatRender& A = beats[static_cast<size_t>(i0)];
    const BeatRender& B = beats[static_cast<size_t>(i1)];
    const bool up = A.direction >= 1;
    // Game heads reach past their laid-out width, and their stems with them.
    const float reach = isGameMode ? gameHeadReach(sp) : 0;
    // The same centre line as the stems in `MNBeatNode::drawNotes`.
    const float stemOffset = up ? W - stemWidth / 2 - V / 2 + reach : -stemWidth / 2 + V / 2 - reach;
    auto stemX = [&](const BeatRender& b) { return b.beatOffsetMeasureWidth + beatLead + stemOffset; };
    const float xa = stemX(A), xb = stemX(B);
    // A group of one beat has equal ends and leaves here, before the slope divides by the
    // distance.
    if (xb - xa <= 0) return;
    // A game staff's stems end on a beam placed for its heads; a plain one's where the engine ended them.
    float ya = A.endY, k = (B.endY - A.endY) / (xb - xa);
    if (isGameMode) {
        const GameBeam placed = placeGameBeam(beats, i0, i1, sp, thick);
        ya = placed.at(A.beatOffsetMeasureWidth);
        k = placed.slope;
    }
    const float towardHeads = up ? -1.f : 1.f;
    // Draws one beam between two stem centres. The length grows by V so that the beam covers both
    // stems: 60 apart with V 3 gives L 63. Its outer edge follows the stem ends, and each level
    // lies `kGameBeamStep` spaces nearer the heads.
    auto beam = [&](float x0, float x1, float level) {
        const float L = x1 - x0 + V;
        const float len = std::sqrt(L * L + (k * L) * (k * L));
        const float cx = (x0 + x1) / 2;
        const float cy = ya + k * (cx - xa) + towardHeads * (thick / 2 + level * sp * kGameBeamStep);
        Node& g = isGameMode ? addSmoothBar(*gameObject, cx, cy, len, thick) : addBar(*gameObject, cx, cy, len, thick);
        if (k != 0) g.transform().setLocalEulerAngles({0, 0, notationrules::degrees(std::atan(k))});
        // Only beams over the measure's own array are recorded, because the indexes of a voice
        // count in another array.
        if (&beats == beatRenderArr) drawnBeams.push_back({&g, i0, i1});
    };
    beam(xa, xb, 0);
    int level = 1;
    // Level 0 spans the whole group; 16, 32, 64 and 128 then take levels 1 to 4. `Full` reads beat
    // i + 1, so `beamPiece` must not answer it for the last beat. A stub is 0.9 of a head wide and
    // stays on one side of its stem.
    for (int F = 16; F <= 128; F *= 2, ++level) {
        for (int i = i0; i <= i1; ++i) {
            const float xi = stemX(beats[static_cast<size_t>(i)]), stub = W * 0.9f;
            switch (beamPiece(beats, i0, i1, i, F, false)) {
            case BeamPiece::Full: beam(xi, stemX(beats[static_cast<size_t>(i + 1)]), static_cast<float>(level)); break;
            case BeamPiece::Right: beam(xi, xi + stub, static_cast<float>(level)); break;
            case BeamPiece::Left: beam(xi - stub, xi, static_cast<float>(level)); break;
            case BeamPiece::None: break;
            }
        }
    }
}

// In game mode the end comes from the same rule and beam thickness as in
// `MNBeatNode::gameStemEnd`, not from the `endY` in the array, so a bracket clears the stems as
// they are drawn.
float MNMeasureNode::stemEnd(int offset, const Array<BeatRender>& beats, const MeasureCommon& groups, int i) const {
    if (!isGameMode) return beats[static_cast<size_t>(i)].endY;
    return gameStemEnd(beats, i, offset, groups, spaceHeight, gameBeamThickness(stemWidth, spaceHeight));
}

void MNMeasureNode::drawTuplet(int offset, const Array<BeatRender>& beats, const MeasureCommon& groups) {
    const float sp = spaceHeight, gs = globalScale;
    const float W = isGameMode ? sp : w(spriteSet->noteHeadQuarter) * gs;
    for (const Tuplet& tuplet : tupletsOf(offset, beats, groups)) {
        const int a = tuplet.first, b = tuplet.last;
        // Starting from the staff's own edges keeps the bracket outside the staff even when all
        // heads and stems lie within it.
        float lo = 0, hi = 4 * sp;
        bool allUp = true, allDown = true;
        for (int i = a; i <= b; ++i) {
            const BeatRender& t = beats[static_cast<size_t>(i)];
            if (isRest(t)) continue;
            const float end = stemEnd(offset, beats, groups, i);
            lo = std::min({lo, t.startY, end, t.minPositionIndex * sp / 2});
            hi = std::max({hi, t.startY, end, t.maxPositionIndex * sp / 2});
            allUp = allUp && t.direction > 0;
            allDown = allDown && t.direction <= 0;
        }
        // The bracket goes below only if every note has its stem down. Mixed stems put it above,
        // and so does a group of rests, where both flags stay true.
        const bool above = allUp || !allDown;
        const float y = above ? hi + sp * 0.9f : lo - sp * 0.9f;
        const float xl = beats[static_cast<size_t>(a)].beatOffsetMeasureWidth + beatLead;
        const float xr = beats[static_cast<size_t>(b)].beatOffsetMeasureWidth + beatLead + W;
        const float tick = (above ? -1.f : 1.f) * sp / 4;
        addBar(*gameObject, xl + 0.75f, y + tick, 1.5f, sp / 2);
        addBar(*gameObject, xr - 0.75f, y + tick, 1.5f, sp / 2);
        // The bracket leaves a gap for the number.
        const auto digits = choice::digitsFor(spriteSet->indexSpriteMap, std::to_string(tuplet.number));
        const float s = 0.8f * gs;
        float numW = 0;
        for (const auto& d : digits) numW += w(d) * s;
        const float cx = (xl + xr) / 2, gap = numW / 2 + 3;
        // The halves are skipped when the number leaves them no length. From 0 to 100 with a
        // number 14 wide, the gap is 10 on each side and the halves run from 0 to 40 and from 60
        // to 100.
        if (cx - gap > xl) addBar(*gameObject, (xl + cx - gap) / 2, y, cx - gap - xl, 1.5f);
        if (xr > cx + gap) addBar(*gameObject, (cx + gap + xr) / 2, y, xr - cx - gap, 1.5f);
        float x = cx - numW / 2;
        for (const auto& d : digits) {
            addGlyph(*gameObject, d, x + w(d) * s / 2, y, s);
            x += w(d) * s;
        }
    }
}

void MNMeasureNode::drawVoiceArr() {
    for (const ShownVoice& shown : shownVoices(measureRender, voiceShowArr)) {
        const int vi = shown.index;
        const MeasureRender1& V = *shown.voice;
        // The smaller of the two counts is used, so a stated length beyond the array reads nothing
        // past its end.
        const int len = std::min(V.length, V.beatRenderArr.count());
        for (int j = 0; j < len; ++j) {
            // A copy, so the new index and offset do not reach the score's own beat. The index has
            // to count within the voice, because neighbours and groups are looked up by it.
            BeatRender record = V.beatRenderArr[static_cast<size_t>(j)];
            record.beatRenderIndex = j;
            // `initBeatNode` adds `cursorOffsetWidth`, so it is taken off here. An offset of 120
            // with a lead of 20 and a cursor offset of 15 is stored as 125 and ends at 140, the x
            // `drawGroup` starts from for its beams.
            record.beatOffsetWidth = record.beatOffsetMeasureWidth + beatLead - cursorOffsetWidth;
            Node* n = drawVoiceBeat<MNBeatNode>(*this, record, V.beatRenderArr, len, vi, [&](MNBeatNode& beat) {
                beat.voicePartColors = voicePartColors;
                beat.isGameMode = isGameMode;
                // Without these groups `gameStemEnd` would only shorten the stem, and it would
                // miss the voice's beam. The beat keeps a plain pointer, so the voice must outlive
                // its use.
                beat.voiceGroups = &V;
            });
            if (n) n->setParent(gameObject.get(), false);
        }
        // A voice is beamed and bracketed after its own groups, from its own first beat.
        drawNoteBar(0, V.beatRenderArr, V);
        drawTuplet(0, V.beatRenderArr, V);
    }
}

} // namespace pellomar::MusicalNotation
