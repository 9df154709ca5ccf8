/*
 * Builds the nodes of one beat: its heads or its rest first, then the marks, then the grace notes.
 * `initBeatNode` has to run before `drawBeatNode`, because it takes the node the glyphs hang on,
 * sets the stem width and, in game mode, replaces the beat's `endY`, which stems, flags and marks
 * read later. Positions are in the beat node's space: y 0 is the bottom staff line and one step of
 * `positionIndex` is half a `spaceHeight`. The rules and the glyph choice supply values and
 * sprites; the methods here turn them into centres, scales and colours.
 */
#include "notation/gamenodes/mn_beat_node.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/tools/util_tools.h"
#include "notation/glyphs/glyph_choice.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/rules/beat_rules.h"
#include "notation/rules/game_beams.h"
#include "notation/rules/notation_rules.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>

namespace pellomar::MusicalNotation {

namespace {

using G = GameObjectPanelExtend;
namespace rules = notationrules;
namespace choice = glyphchoice;

} // namespace

float MNBeatNode::headWidth() const {
    return headWidthOf(beatRender.duration, spriteSet, globalScale, spaceHeight, isGameMode);
}

// Game mode is tested first, so a game head has its width even without glyphs. A plain head
// without a sprite set counts as 1.2 spaces, 36 for a space of 30, so `ledgerLines` still gets a
// usable width.
float MNBeatNode::headWidthOf(int duration, const MNSpriteSet* spriteSet, float globalScale, float spaceHeight,
                              bool gameMode) {
    if (gameMode) return spaceHeight;
    if (!spriteSet) return spaceHeight * 1.2f;
    return w(choice::headFor(*spriteSet, duration)) * globalScale;
}

std::vector<MNBeatNode::LedgerLine> MNBeatNode::ledgerLines() const {
    const float sp = spaceHeight, W = headWidth();
    // A game head is drawn larger than the space it is laid out in, and its ledger reaches as far beyond it.
    const float reach = isGameMode ? rules::gameHeadReach(sp) : 0;
    std::vector<LedgerLine> lines;
    // `p` counts half spaces from the bottom line, so -2 gives y -30 for a space of 30. A plain
    // head 36 wide gets a line of 54 centred on 18, which runs from -9 to 45.
    for (int p : rules::ledgerPositions(beatRender))
        lines.push_back({W / 2, p * sp / 2, 1.5f * (W + 2 * reach), rules::staffLineThickness(1.5f, sp)});
    return lines;
}

// The beat, the space height, the beat array and the groups must be set before this call, as the
// game branch works out the stem's end from them. `stemWidth` and `endYScale` are assigned ahead
// of `gameStemEnd` because it reads both.
void MNBeatNode::initBeatNode(float scale) {
    globalScale = scale;
    drewDynamic = false;
    takeNode("ccNode-" + std::to_string(beatRender.beatRenderIndex), beatRender.beatOffsetWidth + cursorOffsetWidth, 0);
    beatPitchResultDict.clear();
    if (isGameMode) {
        stemWidth = 10;
        endYScale = rules::kGameStemScale;
        beatRender.endY = gameStemEnd();
    } else {
        stemWidth = 2;
        endYScale = 1;
    }
}

// Without the beats or the groups, or with an index outside the array, the stem is only shortened.
// A voice counts its beats from its own first one and so passes 0; a measure's beat passes where
// its measure starts in the whole array. The beam thickness must be the one
// `MNMeasureNode::drawGroup` uses, or stem and beam would not meet.
float MNBeatNode::gameStemEnd() const {
    const MeasureCommon* groups = isVoicePart ? voiceGroups : &measureRender;
    if (!beatRenderArr || !groups || beatRender.beatRenderIndex < 0 || beatRender.beatRenderIndex >= beatCount)
        return rules::shortenedStemEnd(beatRender, spaceHeight, endYScale);
    return rules::gameStemEnd(*beatRenderArr, beatRender.beatRenderIndex,
                              isVoicePart ? 0 : measureRender.beatOffsetLength, *groups, spaceHeight,
                              rules::gameBeamThickness(stemWidth, spaceHeight));
}

void MNBeatNode::drawBeatNode() {
    drawBeatNoteGroup();
    drawBeatEffect();
    drawGraceRender();
}

// A null note list draws nothing, while an empty one is a rest. `drawRest` and `drawNotes` use the
// node and the sprite set unchecked and rely on this guard.
void MNBeatNode::drawBeatNoteGroup() {
    if (!gameObject || !spriteSet || !beatRender.noteRenderLinearArr) return;
    if (beatRender.noteRenderLinearArr.empty()) drawRest();
    else drawNotes();
}

void MNBeatNode::drawRest() {
    Node& node = *gameObject;
    const float sp = spaceHeight, gs = globalScale;
    const bool isDog = emptyIsDog && beatRender.duration == 4;
    const std::shared_ptr<Sprite> glyph = isDog ? spriteSet->dog : choice::restFor(*spriteSet, beatRender.duration);
    if (!glyph) return;
    const float H = h(glyph) * gs, W = w(glyph) * gs;
    // `y0` is the rest's bottom edge. A voice's rest starts half its height below the bottom line;
    // a measure's rest moves up to the top line, 120 for a space of 30, while an extra voice is
    // shown, and otherwise stands where its duration puts it.
    float y0 = rules::restBottom(beatRender.duration, sp, H);
    if (isVoicePart) y0 = -0.5f * h(glyph) * gs;
    else if (rules::anyVoiceShown(measureRender, voiceShowArr)) y0 = 4 * sp;
    const float f = emptyIsDog ? gs * dogScale : gs;
    const float x = rules::restLeft(beatRender, measureRender, f * w(glyph), barLeft, barRight, isVoicePart);
    Node& g =
        addGlyph(node, glyph, x + f * w(glyph) / 2, y0 + f * h(glyph) / 2, f, isDog ? mncolor::white : mncolor::black);
    if (isVoicePart) setGlyphColor(g, voiceColor());
    if (const auto dot = choice::dotFor(*spriteSet, beatRender))
        addGlyph(node, dot, x + 1.5f * W + stemWidth + w(dot) * gs / 2, 2.5f * sp, gs);
}

namespace {
// Spaces a half tie runs at a line break.
constexpr float kLineTieHalf = 2;
// A dot stands this far right of the heads (and their stem), in the middle of its space.
constexpr float kDotGap = 10;
// The solfege degree on a coloured head, as a share of the head's glyph.
constexpr float kSolfegeScale = 0.66f;
} // namespace

void MNBeatNode::drawNotes() {
    Node& node = *gameObject;
    const float sp = spaceHeight, gs = globalScale;
    const int duration = beatRender.duration;
    const float W = isGameMode ? sp : w(choice::headFor(*spriteSet, duration)) * gs;
    const float R = W / 2;
    // A game head is drawn larger than the space it is laid out in; what stands beside it moves out by as much.
    const float reach = isGameMode ? rules::gameHeadReach(sp) : 0;
    const auto& notes = beatRender.noteRenderLinearArr;

    if (isDrawPosLine)
        for (const LedgerLine& line : ledgerLines()) addBar(node, line.x, line.y, line.length, line.thickness);

    for (const NoteRender& n : notes) {
        // The centre of the head. Direction -1 moves it a head's width to the right and 1 as far
        // to the left, so the two notes of a second do not overlap. In game mode with a space of
        // 30 and a reach of 3 the usual centre is 10, and the moved ones are 51 and -21.
        const float x = n.direction == -1  ? W + R + 2 * reach
                        : n.direction == 1 ? R - W - 2 * reach
                                           : R - stemWidth / 2;
        const float y = n.positionIndex * sp / 2;
        const auto& glyph = isGameMode ? spriteSet->game_circle : choice::noteHeadFor(*spriteSet, duration, n);
        Node& g = addGlyph(node, glyph, x, y, gs);
        g.setName("imageNode-doColor");
        // The width test guards the division below. With a space of 30, a reach of 3 and a circle
        // glyph 120 wide, the scale is 36 / 120 = 0.3.
        if (isGameMode && w(spriteSet->game_circle) > 0) {
            const Color c = getGameBeatColor(n);
            G::setScale(g, (W + 2 * reach) / w(spriteSet->game_circle));
            setGlyphColor(g, c);
            Color numColor = mncolor::white;
            // Durations 1 and 2 get a hollow head: a white disc at three quarters of its size
            // leaves a ring of the pitch colour. A white degree would vanish on that disc, so it
            // takes the pitch colour instead.
            if (duration == 1 || duration == 2) {
                Node& inner = createGlyph(spriteSet->game_circle);
                inner.setParent(&g, false);
                G::setScale1(inner, 0.75f);
                setGlyphColor(inner, mncolor::white);
                inner.transform().setLocalPosition({0, 0, -1});
                numColor = c;
            }
            Node& num = createGlyph(getGameNoteNumSprite(n));
            num.setParent(&g, false);
            num.transform().setLocalPosition({0, 0, -2});
            G::setScale1(num, kSolfegeScale);
            setGlyphColor(num, numColor);
        }
        if (isVoicePart) setGlyphColor(g, voiceColor());

        // A tie from the same string of the previous beat.
        const float th = h(spriteSet->tile) * 0.5f;
        // Stretches the arc between two x values: from 10 to 70 with a glyph 120 wide, the centre
        // is 40 and the x scale 0.5. An empty or reversed span is skipped, and so is a glyph
        // without width, which would divide by zero. A flipped arc is turned over and lies above
        // the head's centre, not below it.
        auto drawTie = [&](float from, float to, bool flip) {
            if (to - from <= 0 || w(spriteSet->tile) <= 0) return;
            Node& arc = addGlyph(node, spriteSet->tile, (from + to) / 2, y + (flip ? th : -th), 1);
            G::setScale(arc, (to - from) / w(spriteSet->tile), 0.5f);
            if (flip) arc.transform().setLocalEulerAngles({-180, 0, 0});
        };
        // A tie from the previous beat; at a line's start, only its second half, in from the clef's room.
        if (const auto tie = rules::tieInto(beatRender, n, beatAt(beatRender.beatRenderIndex - 1), isVoicePart, W))
            drawTie(R / 2 - (startsLine ? std::min(tie->length, kLineTieHalf * sp) : tie->length), R / 2, tie->flip);
        // At a line's end, the first half of a tie into the next line's first beat.
        if (endsLine)
            if (const BeatRender* next = beatAt(beatRender.beatRenderIndex + 1))
                for (const NoteRender& m : next->noteRenderLinearArr)
                    if (m.index == n.index && rules::tieInto(*next, m, &beatRender, isVoicePart, W))
                        drawTie(2.5f * R, 2.5f * R + kLineTieHalf * sp, beatRender.direction < 1);
    }

    // Accidentals, stacked leftwards where two share a position.
    rules::AccidentalStack stack;
    for (const NoteRender& n : notes) {
        const auto glyph = choice::accidentalFor(*spriteSet, n);
        if (!glyph) continue;
        const float A = w(glyph) * gs;
        // The left edge of the sign, beyond a head that was itself moved left. The next line turns
        // it into a centre and leaves 2 pixels free: with A 20, W 30, no reach and nothing
        // stacked, the centre is -12 beside a normal head and -42 beside a moved one.
        float x = (n.direction == 1 ? -A - W - 2 * reach : -A) - reach;
        x = x - stack.next(n.positionIndex, A) + A / 2 - 2;
        // For a space of 30 and a flat 70 high, the centre below rises by 35 - 15 - 3 = 17, which
        // leaves the glyph's bottom 18 under the note's position.
        float y = n.positionIndex * sp / 2;
        // The flat's bowl sits on the note's line or space.
        if (n.isDesc1 == 1) y += h(glyph) * gs / 2 - sp / 2 - sp * 0.1f;
        addGlyph(node, glyph, x, y, gs);
    }

    // Stem and flag.
    if (duration >= 2 && isDrawNoteTail) {
        const float T = std::abs(beatRender.startY - beatRender.endY);
        const float V = isGameMode ? rules::gameStemThickness(stemWidth, sp) : rules::stemThickness(1.6f, sp);
        const bool up = beatRender.direction > 0;
        // Puts the stem's outer edge flush with the head's: the right edge at W - stemWidth / 2 +
        // reach when the stem goes up, the left edge at -stemWidth / 2 - reach when it goes down.
        // `MNMeasureNode::drawGroup` repeats this formula for its beams, so a change here has to
        // be made there too.
        const float x0 = up ? W - stemWidth / 2 - V / 2 + reach : -stemWidth / 2 + V / 2 - reach;
        const float y0 = up ? beatRender.startY : beatRender.endY;
        Node& stem = addBar(node, x0, y0 + T / 2, V, T);
        // The stem is added after the heads but becomes the first child, ahead of them in sibling
        // order.
        stem.setSiblingIndex(0);
        // An extra voice is drawn whole in its colour, stem and flag with its heads.
        if (isVoicePart) setGlyphColor(stem, voiceColor());

        const int i = beatRender.beatRenderIndex;
        const BeatRender* next = beatCount > i + 1 ? beatAt(i + 1) : nullptr;
        const BeatRender* prev = i > 0 ? beatAt(i - 1) : nullptr;
        const int nextGroup = next ? next->groupNum : -1, prevGroup = prev ? prev->groupNum : -1;
        // A flag is only for a beat that shares its group with neither neighbour; grouped beats
        // get beams from the measure node. With groups 3, 4, 4 the first beat may carry a flag and
        // the other two do not. A missing neighbour counts as group -1.
        if (duration >= 5 && beatRender.groupNum != nextGroup && beatRender.groupNum != prevGroup) {
            const bool down = beatRender.direction < 1;
            const auto& flag = choice::flagFor(*spriteSet, duration, !down);
            const float G2 = h(flag) * gs;
            // The flag's left edge lies on the stem's left edge in both directions. Vertically it
            // starts at the stem's tip and runs back towards the heads.
            const float fx = down ? -stemWidth / 2 - reach : W - stemWidth / 2 - V + reach;
            const float fy = down ? beatRender.endY + G2 / 2 : beatRender.endY - G2 / 2;
            Node& f = addGlyph(node, flag, fx + w(flag) * gs / 2, fy, gs);
            if (isVoicePart) setGlyphColor(f, voiceColor());
        }
    }

    // Dots sit in spaces, right of the heads.
    if (const auto dot = choice::dotFor(*spriteSet, beatRender)) {
        // All dots of the chord share this x, so they stand in one column, clear of a head moved
        // to the right. With W 30, a stem width of 2 and no reach it is 42, or 72 when such a head
        // exists.
        const float x = W + stemWidth + (rules::anyHeadMoved(notes, -1) ? W + 2 * reach : 0) + kDotGap + reach;
        for (const NoteRender& n : notes) {
            const float y = rules::dotPosition(n.positionIndex) * sp / 2;
            addGlyph(node, dot, x, y, isGameMode ? 0.4f * gs : gs);
            if (beatRender.isDoubleDotted == 1) addGlyph(node, dot, x + w(dot) * gs * 1.6f, y, gs);
        }
    }
}

// ---- Marks ----

void MNBeatNode::drawBeatEffect() {
    // The mark methods below use the node and the sprite set unchecked, so calling one directly
    // needs the same test first.
    if (gameObject && spriteSet) rules::drawMarksInOrder(*this);
}

// For a space of 30 and a head 30 high, a stem from 60 to 165 gives 180, while one from 0 to 90
// gives 120, the top line.
float MNBeatNode::markTop() const {
    const float Hk = h(spriteSet->noteHeadWhole) * globalScale;
    return std::max(std::max(beatRender.startY, beatRender.endY) + Hk / 2, 4 * spaceHeight);
}

// `markSide` first settles the side. Below, the mark hangs by its top edge from under the lowest
// stem end, or from under the bottom line if that is lower; above, it stands on its bottom edge
// over `markTop`. `det` adds distance on either side.
void MNBeatNode::_drawSimpleEffect(const std::shared_ptr<Sprite>& sprite, float det, int d, float scale, float anchorX,
                                   float height) {
    d = rules::markSide(d, beatRender);
    const float Wk = w(spriteSet->noteHeadWhole) * globalScale, Hk = h(spriteSet->noteHeadWhole) * globalScale;
    const float bottom = std::min(std::min(beatRender.startY, beatRender.endY), 0.f);
    float y = 0, py = 0;
    if (d == -1) y = bottom - Hk / 2 - det, py = 1;
    else if (d == 1) y = markTop() + det + Hk / 2;
    float sx = globalScale * scale, sy = sx;
    // A height other than 0 stretches both axes separately: a sprite 40 by 20 over a beat 80 wide
    // with height 10 gets scales 2 and 0.5.
    if (height != 0 && w(sprite) > 0 && h(sprite) > 0) sx = beatRender.beatWidth / w(sprite), sy = height / h(sprite);
    placeGlyph(*gameObject, sprite, anchorX, py, anchorX == 0 ? 0 : Wk / 2, y, sx, sy);
}

void MNBeatNode::drawSimpleEffects() { rules::drawSimpleMarks(*this); }

void MNBeatNode::drawPedal() { rules::drawPedalMark(*this); }

void MNBeatNode::drawArpeggio() {
    if (!rules::hasArpeggio(beatRender) || h(spriteSet->arpeggio) <= 0) return;
    const float gs = globalScale, sp = spaceHeight;
    const float Aw = w(spriteSet->arpeggio) * gs, Ah = h(spriteSet->arpeggio) * gs;
    const float A = rules::widestAccidental(*spriteSet, beatRender, gs);
    const rules::Extent e = rules::arpeggioExtent(beatRender, sp);
    // Starts from the widest accidental, so the wavy line stays left of the signs: with A 20 and
    // Aw 10 its centre is -30.
    Node& g = addGlyph(*gameObject, spriteSet->arpeggio, -Aw / 2 - A - 5, (e.low + e.high) / 2, 1);
    G::setScale(g, 1, (e.high - e.low) / Ah);
}

void MNBeatNode::drawGhost() {
    if (beatRender.length < 1) return;
    const float Wk = w(spriteSet->noteHeadWhole) * globalScale, sp = spaceHeight;
    bool first = true;
    // `first` marks the first note of the chord, ghost or not, so it is cleared even after a note
    // that draws nothing.
    for (const NoteRender& n : beatRender.noteRenderLinearArr) {
        if (n.isGhost) {
            const float dx = rules::ghostShift(first, n, Wk);
            addGlyph(*gameObject, spriteSet->ghostL, -stemWidth + dx, n.positionIndex * sp / 2, 0.8f);
            addGlyph(*gameObject, spriteSet->ghostR, Wk + 3 * stemWidth + dx, n.positionIndex * sp / 2, 0.8f);
        }
        first = false;
    }
}

void MNBeatNode::drawTapping() {
    if (beatRender.isEmpty == 1 || beatRender.isTapping != 1) return;
    const float T =
        std::max(std::max(beatRender.startY, beatRender.endY) + h(spriteSet->noteHeadWhole) / 2, 4 * spaceHeight);
    addGlyph(*gameObject, spriteSet->plus, w(spriteSet->noteHeadWhole) / 2, T + h(spriteSet->plus) * 0.8f / 2, 0.8f);
}

void MNBeatNode::drawTremoloPicking() {
    const rules::Tremolo t = rules::tremoloOf(beatRender, stemWidth, w(spriteSet->noteHeadWhole) * globalScale);
    if (t.value == 0) return;
    const float sp = spaceHeight;
    addGlyph(*gameObject, choice::tremoloFor(*spriteSet, t.value), t.x, t.position * sp / 2 + t.lift * sp / 2,
             0.8f * globalScale);
}

void MNBeatNode::drawBreath() {
    if (beatRender.isEmpty == 1 || !beatRender.isBreath) return;
    const float T =
        std::max(std::max(beatRender.startY, beatRender.endY) + h(spriteSet->noteHeadWhole) / 2, 4 * spaceHeight);
    placeGlyph(*gameObject, spriteSet->breath, 0.5f, 0, w(spriteSet->noteHeadWhole) / 2,
               T + 10 + h(spriteSet->breath) * 0.8f / 2, 0.8f, 0.8f);
}

void MNBeatNode::drawTenuto() {
    if (beatRender.isEmpty == 1 || !beatRender.isTenuto) return;
    const float Wk = w(spriteSet->noteHeadWhole) * globalScale;
    addBar(*gameObject, stemWidth + Wk / 2, rules::tenutoY(beatRender, spaceHeight), Wk, 2);
}

void MNBeatNode::drawSlide() {
    for (const rules::Slide& s : rules::slidesOf(beatRender, beatRenderArr, beatCount))
        _drawSlide(s.type, s.from, s.to);
}

// The line is a bar centred halfway and turned: a run of 40 and a rise of 30 give a length of 50
// at about 37 degrees. `atan` is enough, since a bar turned by 180 degrees looks the same. No line
// comes back when there is nothing to draw.
void MNBeatNode::_drawSlide(int type, int p, int q) {
    const auto g = rules::slideLine({type, p, q}, beatRender, beatAt(beatRender.beatRenderIndex + 1),
                                    w(spriteSet->noteHeadWhole) * globalScale, stemWidth, spaceHeight);
    if (!g) return;
    Node& line = addBar(*gameObject, g->x + g->dx / 2, g->y + g->dy / 2, std::hypot(g->dx, g->dy), 2);
    line.transform().setLocalEulerAngles({0, 0, rules::degrees(std::atan(g->dy / g->dx))});
}

void MNBeatNode::drawHandFlag() {
    if (beatRender.isEmpty != 0) return;
    rules::Fingering f = rules::fingeringOf(beatRender);
    if (f.values.empty()) return;
    const float Wk = w(spriteSet->noteHeadWhole) * globalScale, Hk = h(spriteSet->noteHeadWhole) * globalScale;
    const float x = f.stemLeft ? stemWidth / 2 : Wk / 2;
    auto [y, up] =
        rules::fingeringStart(beatRender, isCombineTrack, f.above || combineTrackIndex != -1, spaceHeight, Hk);
    if (isCombineTrack) std::reverse(f.values.begin(), f.values.end());
    for (int v : f.values) {
        // Fingers are stored from 0 and shown from 1, so 0 looks up "1". A number without a glyph
        // is skipped before `y` moves and leaves no gap in the column.
        auto it = spriteSet->indexSpriteMap.find(std::to_string(v + 1));
        if (it == spriteSet->indexSpriteMap.end()) continue;
        y += (up ? 1.f : -1.f) * (h(it->second) + 2);
        placeGlyph(*gameObject, it->second, 0.5f, up ? 0.f : 1.f, x, y, 0.5f, 0.5f);
    }
}

// `drewDynamic` is cleared before the early returns, so after the call it is true only if this
// call placed a glyph.
void MNBeatNode::drawDynamic() {
    drewDynamic = false;
    if (beatRender.isEmpty == 1 || !beatRenderArr) return;
    const int d = notationrules::dynamicToShow(*beatRenderArr, beatRender.beatRenderIndex);
    if (d == 0) return;
    // The glyph set's letters are drawn for a 30-pixel space: they are scaled like every other glyph.
    placeGlyph(*gameObject, choice::dynamicFor(*spriteSet, d), 0, 1, 0, -50, globalScale, globalScale);
    drewDynamic = true;
}

// ---- Grace notes ----

void MNBeatNode::drawGraceRender() {
    if (!gameObject || !spriteSet || !beatRender.graceRender) return;
    const BeatRender1& g = *beatRender.graceRender;
    if (g.length == 0 || g.noteRenderLinearArr.empty()) return;
    Node& node = *gameObject;
    const float sp = spaceHeight, gs = globalScale;
    const float Wk = w(spriteSet->noteHeadWhole) * gs, q = 0.5f * gs, wq = w(spriteSet->noteHeadWhole) * q;
    const int t = rules::graceTransition(beatRender);
    // The x the grace notes are laid out from, one head width before the beat's start or, with a
    // transition, before its end: for a head of 30 and a beat 100 wide, -30 or 70.
    const float c = (t != 0 ? beatRender.beatWidth : 0) - Wk;
    const auto& head = choice::headFor(*spriteSet, g.duration);
    for (const NoteRender& n : g.noteRenderLinearArr) {
        const float x = n.direction == -1  ? c + q * Wk + stemWidth + wq / 2
                        : n.direction == 1 ? c - q * Wk - wq / 2
                        : g.direction < 1  ? c + wq / 2
                                           : c + wq;
        Node& h0 = addGlyph(node, head, x, n.positionIndex * sp / 2, q);
        h0.setName("imageNode-doColor");
    }
    const rules::StemEnds stem = rules::graceStem(g, sp);
    if (g.duration >= 2) {
        // Drawn as thin as the beat's own stem: the game look's stem width is an offset more than a thickness.
        const float T = std::abs(stem.root - stem.tip),
                    V = isGameMode ? rules::gameStemThickness(stemWidth, sp) : rules::stemThickness(1.6f, sp);
        addBar(node, rules::graceStemX(g, c, q, Wk, stemWidth), T / 2 + std::min(stem.root, stem.tip), V, T);
        // The slash is a unit sprite stretched to the segment's length and to 2 pixels of
        // thickness, then turned. Both divisions need the size test that follows.
        const rules::Segment slash = rules::graceSlash(g, stem, c, q, Wk, stemWidth, sp);
        if (w(spriteSet->unit44) > 0 && h(spriteSet->unit44) > 0)
            placeGlyph(node, spriteSet->unit44, 0, 1, slash.x, slash.y,
                       std::hypot(slash.dx, slash.dy) / w(spriteSet->unit44), 2 / h(spriteSet->unit44),
                       rules::degrees(std::atan(slash.dy / slash.dx)));
        if (g.duration > 4) {
            const auto& flag = choice::flagFor(*spriteSet, g.duration, g.direction >= 1);
            const rules::Point p = rules::graceFlagCorner(g, stem, c, q, Wk, stemWidth, h(flag), sp);
            addGlyph(node, flag, p.x + q * w(flag) / 2, p.y + q * h(flag) / 2, q);
        }
    }
    // The slur from the grace notes to the main note.
    if (w(spriteSet->tile) > 0 && h(spriteSet->tile) > 0)
        if (const auto slur = rules::graceSlur(beatRender, stem, t, c, q, Wk, stemWidth, sp))
            placeGlyph(node, spriteSet->tile, 0, 1, slur->x, slur->y,
                       std::hypot(slur->run, slur->rise) / w(spriteSet->tile), 0.5f, slur->angle, slur->flip);
    // Accidentals of the grace notes.
    rules::AccidentalStack stack;
    // This stack is separate from the one in `drawNotes`, so the signs of the main chord do not
    // push these further left.
    for (const NoteRender& n : g.noteRenderLinearArr) {
        const auto glyph = choice::accidentalFor(*spriteSet, n);
        if (!glyph) continue;
        const float x =
            rules::graceAccidentalX(n, c, q, w(glyph), Wk) - stack.next(n.positionIndex, w(glyph)) + q * w(glyph) / 2;
        float y = n.positionIndex * sp / 2;
        if (n.isDesc1 == 1) y += q * h(glyph) / 2 - sp / 2;
        addGlyph(node, glyph, x, y, q);
    }
}

const std::vector<Color>& MNBeatNode::gameBeatColors() {
    // Filled on the first call and kept. The order matters: degree n is read at index n - 1, and
    // index 7 serves any degree outside 1 to 7.
    static const std::vector<Color> colors = [] {
        std::vector<Color> c;
        for (const char* text :
             {"#C04237", "#DA7334", "#EEBB43", "#73D04E", "#65BDDE", "#4E36DE", "#813489", "#FFFFFF"})
            c.push_back(ColorUtil::hexToColor(text));
        return c;
    }();
    return colors;
}

bool MNBeatNode::isUpperDo(const NoteRender& n) { return n.numbered1 == 1 && n.octave1 >= 1; }

// The upper do is tested first because its degree is 1 as well and would otherwise take the
// ordinary do's colour. Degree 5 reads index 4; 0 and 8 both read index 7.
Color MNBeatNode::getGameBeatColor(const NoteRender& n) {
    const auto& colors = gameBeatColors();
    // The upper do is told apart by a dark head: the set's white would vanish on the page.
    if (isUpperDo(n)) return mncolor::black;
    if (n.numbered1 < 1 || n.numbered1 > 7) return colors[7];
    return colors[n.numbered1 - 1];
}

std::shared_ptr<Sprite> MNBeatNode::getGameNoteNumSprite(const NoteRender& n) const {
    if (!spriteSet) return nullptr;
    if (isUpperDo(n)) return spriteSet->game_do1;
    switch (n.numbered1) {
    case 1: return spriteSet->game_do;
    case 2: return spriteSet->game_re;
    case 3: return spriteSet->game_mi;
    case 4: return spriteSet->game_fa;
    case 5: return spriteSet->game_sol;
    case 6: return spriteSet->game_la;
    case 7: return spriteSet->game_ti;
    default: return spriteSet->game_do1;
    }
}

} // namespace pellomar::MusicalNotation
