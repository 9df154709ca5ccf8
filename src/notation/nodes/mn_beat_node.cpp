/*
 * Draws one beat of staff notation as child nodes: the rest or the notes, then the marks around
 * them and any grace notes. The rule functions decide whether and where something is drawn, the
 * glyph choices pick the sprite, and the methods here turn both into placed, scaled and coloured
 * nodes. They share the beat record, the sprite set and the scale that initBeatNode sets, so that
 * call comes before any drawing. It also drops the judged results, which therefore have to be
 * given after it and before drawNotes for heads to be coloured.
 */
#include "notation/nodes/mn_beat_node.h"

#include "core/nodes/game_object_panel_extend.h"
#include "notation/glyphs/glyph_choice.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/glyphs/music_notation_config.h"
#include "notation/rules/beat_rules.h"
#include "notation/rules/notation_rules.h"
#include "platform/render/graphic.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;
namespace rules = notationrules;
namespace choice = glyphchoice;

} // namespace

float MNBeatNode::headWidth() const {
    // The width is already scaled and follows the beat's duration; without a sprite set it is 0
    // rather than a failure.
    return spriteSet ? scaled(choice::headFor(*spriteSet, beatRender.duration)).width : 0;
}

void MNBeatNode::initBeatNode(float scale) {
    globalScale = scaleOr(scale);
    takeNode(beatRender.beatRenderIndex, beatRender.beatOffsetWidth, cursorOffsetWidth);
    beatPitchResultDict.reset();
    beatStatusResultDict.reset();
}

// ---- Beam-group questions ----

rules::BeamContext MNBeatNode::beamContext() const {
    // A voice beat is measured against measureRender1, a main beat against measureRender. The
    // casts to the common base give both branches of the choice one pointer type.
    return {beatRenderArr, beatCount,
            isVoicePart ? static_cast<const MeasureCommon*>(&measureRender1)
                        : static_cast<const MeasureCommon*>(&measureRender),
            isVoicePart};
}

// ---- Notes and rests ----

void MNBeatNode::drawRest() {
    const float sp = spaceHeight;
    const auto s = choice::restFor(*spriteSet, beatRender.duration);
    if (!s) return;
    const QVTSize R = scaled(s);
    float y0 = rules::restBottom(beatRender.duration, sp, R.height);
    // The glyph hangs from its bottom edge, so minus half its height centres a voice's rest on y
    // 0: 20 high at scale 0.5 spans -5 to 5. A main rest instead rises to four spaces when an
    // extra voice is shown in the measure, leaving the staff to that voice.
    if (isVoicePart) y0 = -0.5f * h(s) * globalScale;
    else if (rules::anyVoiceShown(measureRender, voiceShowArr)) y0 = 4 * sp;
    const float x = rules::restLeft(beatRender, measureRender, R.width, barLeft, barRight, isVoicePart);
    Node* g = glyph(s, {0, 0}, x, y0, globalScale);
    if (g && isVoicePart) setStaffGlyphColor(*g, voiceColor());
    if (const auto dot = choice::dotFor(*spriteSet, beatRender))
        glyph(dot, {0, 0.5f}, x + R.width + stemWidth, 2.5f * sp, globalScale);
}

void MNBeatNode::colourHead(Node& head, const std::shared_ptr<Sprite>& sprite, float x, float yy) {
    const int key = beatRender.beatRenderIndex;
    // Results are kept in two maps, slot 1 for the combined track and slot 0 otherwise, so equal
    // beat indexes of the two tracks do not mix.
    const size_t t = isCombineTrack ? 1 : 0;
    // Above live mode 1 the status alone decides: below 1 is red, anything else green. A beat
    // without an entry keeps its colour, as it is not judged yet.
    if (inLiveMode > 1) {
        if (!beatStatusResultDict) return;
        auto it = (*beatStatusResultDict)[t].find(key);
        if (it != (*beatStatusResultDict)[t].end())
            setStaffGlyphColor(head, it->second < 1 ? mncolor::red : mncolor::green);
        return;
    }
    // In the other modes both a status and a pitch result are needed; with either one absent the
    // head stays as drawn.
    if (!beatStatusResultDict || !beatPitchResultDict) return;
    auto st = (*beatStatusResultDict)[t].find(key);
    auto pi = (*beatPitchResultDict)[t].find(key);
    if (st == (*beatStatusResultDict)[t].end() || pi == (*beatPitchResultDict)[t].end()) return;
    // A pitch result of -9 counts as a miss even when the status is good, and must be caught here,
    // or it would be drawn as a shift of -18 units.
    if (st->second < 1 || pi->second == -9) {
        setStaffGlyphColor(head, mncolor::red);
        return;
    }
    // The pitch result shifts a green copy of the head sideways, two units a step.
    if (Node* copy = glyph(sprite, {0, 0.5f}, x + 2.f * static_cast<float>(pi->second), yy, globalScale)) {
        // The copy's name differs from the head's "skimageNode-doColor", so the two can be told
        // apart by name. With a pitch result of 3 and a head at x 10, the copy stands at 16.
        copy->setName("skimageNode");
        setStaffGlyphColor(*copy, mncolor::green);
    }
}

void MNBeatNode::drawNotes() {
    const float sp = spaceHeight, gs = globalScale;
    const int d = beatRender.duration;
    const float W = headWidth();
    const auto& notes = beatRender.noteRenderLinearArr;
    const bool up = beatRender.direction >= 1;

    // Ledger lines are centred on the head and half as wide again: for W = 12 they run from -3 to
    // 15.
    for (int p : rules::ledgerPositions(beatRender)) bar(1.5f * W, 1, {0.5f, 0.5f}, W / 2, y(p));

    for (const NoteRender& n : notes) {
        // Direction 1 moves a head one full width to the left of the stem side, -1 one width to
        // the right. With W = 12 these give x = -12 and 12; an unmoved head starts at stemWidth
        // under an upward stem and at 0 otherwise.
        const float x = n.direction == 1 ? -W : n.direction == -1 ? W : up ? stemWidth : 0;
        const auto& s = choice::noteHeadFor(*spriteSet, d, n);
        Node* head = glyph(s, {0, 0.5f}, x, y(n.positionIndex), gs);
        if (!head) continue;
        head->setName("skimageNode-doColor");
        colourHead(*head, s, x, y(n.positionIndex));
        // This comes after colourHead, so on a voice beat the voice colour replaces a red or green
        // given to the head itself.
        if (isVoicePart) setStaffGlyphColor(*head, voiceColor());

        // A tie from the same string or voice slot of the previous beat, ending at this head.
        const auto tie = rules::tieInto(beatRender, n, beatAt(beatRender.beatRenderIndex - 1), isVoicePart, W);
        // The width test also guards the division by the tile's width below.
        if (tie && w(spriteSet->tile) > 0) {
            const float D = tie->length, H = h(spriteSet->tile);
            if (Node* arc = glyph(spriteSet->tile, {0, 0.5f}, -D, y(n.positionIndex) + (tie->flip ? H / 2 : -H / 2))) {
                // The arc starts at -D and is stretched sideways only, so it ends at x 0 with its
                // height unchanged: a 24-wide tile for a tie of 60 gets scale 2.5. The half turn
                // about the x axis mirrors it top to bottom for the flipped side.
                G::setScale(*arc, D / w(spriteSet->tile), 1);
                if (tie->flip) G::setRotation(*arc, glm::vec3{-180, 0, 0});
            }
        }
    }

    // One stack serves the whole beat: each accidental's shift depends on those placed before it,
    // so the notes must be passed in order and only when they have an accidental.
    rules::AccidentalStack stack;
    for (const NoteRender& n : notes) {
        const auto s = choice::accidentalFor(*spriteSet, n);
        if (!s) continue;
        const QVTSize A = scaled(s);
        // A head moved left takes the room where accidentals stand, so its accidental goes one
        // head width further: with widths 8 and 12, x is -20 instead of -8.
        const float x = n.direction == 1 ? -A.width - W : -A.width;
        const float shift = stack.next(n.positionIndex, A.width);
        if (n.isDesc1 == 1) glyph(s, {0, 0}, x - shift, y(n.positionIndex) - sp / 2, gs);
        else glyph(s, {0, 0.5f}, x - shift, y(n.positionIndex), gs);
    }

    if (d > 1) {
        const float len = std::abs(beatRender.startY - beatRender.endY);
        // The bar grows upward from its bottom, so an upward stem starts at startY and a downward
        // one at endY, its lower end. Sibling index 0 puts it before the heads made above.
        if (Node* stem = up ? bar(stemWidth, len, {0.5f, 0}, W, beatRender.startY)
                            : bar(stemWidth, len, {0.5f, 0}, stemWidth, beatRender.endY))
            stem->setSiblingIndex(0);
    }

    // Durations up to 4 have no flag, and the beam rule withholds it where the beat's group does
    // not call for one.
    if (d > 4 && rules::drawsFlag(beamContext(), beatRender.beatRenderIndex)) {
        const auto& s = choice::flagFor(*spriteSet, d, up);
        const QVTSize R = scaled(s);
        const float u = rules::flagLift(d, sp);
        // The flag is squashed to 0.6 of its height from its bottom edge, so the upward one starts
        // that much below the tip: with endY 40, height 20 and no lift it spans 28 to 40.
        Node* f = up ? glyph(s, {0, 0}, W - stemWidth, beatRender.endY - 0.6f * R.height + u)
                     : glyph(s, {0, 0}, stemWidth, beatRender.endY - u);
        if (f) G::setScale(*f, gs, 0.6f * gs);
    }

    if (const auto dot = choice::dotFor(*spriteSet, beatRender)) {
        // All dots of the beat share one column. A single head moved right pushes it out by
        // another head width, for W = 12 and stemWidth 1 from 13 to 25.
        const float x = (rules::anyHeadMoved(notes, -1) ? 2 * W : W) + stemWidth;
        for (const NoteRender& n : notes)
            glyph(dot, {0, 0.5f}, x, y(rules::dotPosition(n.positionIndex)), MusicNotationConfig::globalScale);
    }
}

// ---- Marks ----

void MNBeatNode::drawBeatEffect() {
    // The mark methods below read the sprite set without testing it, so this check has to come
    // before them.
    if (gameObject && spriteSet) rules::drawMarksInOrder(*this);
}

Node* MNBeatNode::_drawSimpleEffect(const std::shared_ptr<Sprite>& sprite, float det, int dir, float scaleFactor,
                                    float pivotX, float height) {
    dir = rules::markSide(dir, beatRender);
    const QVTSize Wr = scaled(spriteSet->noteHeadWhole);
    float yy = 0, pivotY = 0;
    if (dir == -1) {
        // Below, the mark hangs from its top edge under the lowest of stem ends and y 0; above, it
        // stands on its bottom edge no lower than four spaces. With spaces of 10, stem ends 20 and
        // 55, a head 10 high and det 3, that gives -8 below and 63 above.
        yy = std::min({beatRender.startY, beatRender.endY, 0.f}) - Wr.height / 2 - det;
        pivotY = 1;
    } else if (dir == 1) {
        yy = std::max(std::max(beatRender.startY, beatRender.endY) + Wr.height / 2, 4 * spaceHeight) + det;
    }
    Node* g = glyph(sprite, {pivotX, pivotY}, pivotX == 0 ? 0 : Wr.width / 2, yy, globalScale * scaleFactor);
    // A height other than 0 marks an effect that spans the beat, so its size becomes the beat's
    // width by that height.
    if (g && height != 0) G::setContentSize(*g, {beatRender.beatWidth, height});
    return g;
}

void MNBeatNode::drawSimpleEffects() { rules::drawSimpleMarks(*this); }

void MNBeatNode::drawPedal() { rules::drawPedalMark(*this); }

void MNBeatNode::drawArpeggio() {
    if (!rules::hasArpeggio(beatRender)) return;
    const QVTSize Aw = scaled(spriteSet->arpeggio);
    const float M = rules::widestAccidental(*spriteSet, beatRender, globalScale);
    const rules::Extent e = rules::arpeggioExtent(beatRender, spaceHeight);
    // The wave stands left of the widest accidental with a gap of 5, centred between the extent's
    // ends. Tiling repeats the pattern over the height instead of stretching it.
    if (Node* g = glyph(spriteSet->arpeggio, {0.5f, 0.5f}, -Aw.width / 2 - M - 5, (e.high + e.low) / 2)) {
        G::setContentSize(*g, {w(spriteSet->arpeggio), e.high - e.low});
        if (auto* img = g->get<Image>()) img->setType(ImageType::Tiled);
    }
}

void MNBeatNode::drawGhost() {
    const auto& notes = beatRender.noteRenderLinearArr;
    if (beatRender.length < 1) return;
    const float Wg = w(spriteSet->noteHeadWhole) * globalScale;
    bool first = true;
    for (const NoteRender& n : notes) {
        if (n.isGhost) {
            const float dx = rules::ghostShift(first, n, Wg);
            glyph(spriteSet->ghostL, {0.5f, 0.5f}, -stemWidth + dx, y(n.positionIndex), 0.8f);
            glyph(spriteSet->ghostR, {0.5f, 0.5f}, Wg + 3 * stemWidth + dx, y(n.positionIndex), 0.8f);
        }
        // Cleared after every note, ghost or not, so the shift rule is told of the beat's first
        // note, not its first ghost note.
        first = false;
    }
}

void MNBeatNode::drawTapping() {
    if (beatRender.isEmpty || beatRender.isTapping != 1) return;
    glyph(spriteSet->plus, {0.5f, 0}, w(spriteSet->noteHeadWhole) / 2,
          std::max({beatRender.startY, beatRender.endY, 4 * spaceHeight}), 0.8f);
}

void MNBeatNode::drawTremoloPicking() {
    const rules::Tremolo t = rules::tremoloOf(beatRender, stemWidth, w(spriteSet->noteHeadWhole) * globalScale);
    if (t.value == 0) return;
    glyph(choice::tremoloFor(*spriteSet, t.value), {0.5f, 0.5f}, t.x, y(t.position) + t.lift * spaceHeight / 2,
          globalScale * 0.8f);
}

void MNBeatNode::drawBreath() {
    if (beatRender.isEmpty || !beatRender.isBreath) return;
    glyph(spriteSet->breath, {0.5f, 0}, w(spriteSet->noteHeadWhole) / 2,
          std::max({beatRender.startY, beatRender.endY, 4 * spaceHeight}) + 10, 0.8f);
}

void MNBeatNode::drawTenuto() {
    if (beatRender.isEmpty || !beatRender.isTenuto) return;
    if (Node* g = bar(w(spriteSet->noteHeadWhole) * globalScale, 2, {0, 0}, stemWidth,
                      rules::tenutoY(beatRender, spaceHeight)))
        G::setScale(*g, 0.8f);
}

void MNBeatNode::drawSlide() {
    for (const rules::Slide& s : rules::slidesOf(beatRender, beatRenderArr, beatCount))
        _drawSlide(s.type, s.from, s.to);
}

void MNBeatNode::_drawSlide(int type, int p, int q) {
    // The rule may yield no line, for which nothing is drawn; the following beat is passed in
    // because a slide can lead to it.
    if (const auto g = rules::slideLine({type, p, q}, beatRender, beatAt(beatRender.beatRenderIndex + 1),
                                        w(spriteSet->noteHeadWhole) * globalScale, stemWidth, spaceHeight))
        line(g->x, g->y, g->dx, g->dy, 2);
}

void MNBeatNode::drawHandFlag() {
    if (beatRender.isEmpty != 0) return;
    rules::Fingering f = rules::fingeringOf(beatRender);
    if (f.values.empty()) return;
    const float Wu = w(spriteSet->noteHeadWhole), Hu = h(spriteSet->noteHeadWhole);
    const float x = f.stemLeft ? stemWidth / 2 : Wu * MusicNotationConfig::globalScale / 2;
    auto [yy, up] = rules::fingeringStart(beatRender, isCombineTrack, f.above || combineTrackIndex != -1, spaceHeight,
                                          Hu * globalScale);
    const float pivotY = up ? 0.f : 1.f;
    // The combined track stacks its numbers downward, the other upward. Reversing the list keeps
    // the first value lowest in both: 0, 1, 2 always reads 1, 2, 3 from the bottom.
    if (isCombineTrack) std::reverse(f.values.begin(), f.values.end());
    for (int v : f.values) {
        // Values count from 0 while the sprites are keyed from "1". A value without a sprite is
        // skipped and takes no room in the stack.
        auto it = spriteSet->indexSpriteMap.find(std::to_string(v + 1));
        if (it == spriteSet->indexSpriteMap.end()) continue;
        if (Node* g = glyph(it->second, {0.5f, pivotY}, x, yy, 0.5f)) {
            if (auto* rt = RectTransform::of(*g)) rt->setAnchors({0, pivotY}, {0, pivotY});
            // The position is set again because it is counted from the anchors, which have just
            // changed.
            G::setPosition(*g, x, yy);
        }
        // Digits are drawn at half size, so a step is half the sprite's height plus 2: 17 for a
        // sprite 30 high.
        yy += (isCombineTrack ? -1.f : 1.f) * (h(it->second) / 2 + 2);
    }
}

void MNBeatNode::drawDynamic() {
    // Cleared first, so that each early return leaves it false; it turns true only once a node
    // exists.
    drewDynamic = false;
    if (beatRender.isEmpty == 1 || !beatRenderArr) return;
    const int d = rules::dynamicToShow(*beatRenderArr, beatRender.beatRenderIndex);
    if (d == 0) return;
    // The glyph set's letters are drawn for a 30-pixel space: they are scaled like every other glyph.
    if (Node* g = glyph(choice::dynamicFor(*spriteSet, d), {0, 1}, 0, -50, MusicNotationConfig::globalScale)) {
        if (auto* rt = RectTransform::of(*g)) rt->setAnchors({0, 1}, {0, 1});
        G::setPosition(*g, 0, -50);
        drewDynamic = true;
    }
}

// ---- Grace notes ----

void MNBeatNode::drawGraceRender() {
    if (!gameObject || !spriteSet || !beatRender.graceRender) return;
    const BeatRender1& grace = *beatRender.graceRender;
    if (grace.length == 0 || grace.noteRenderLinearArr.empty()) return;
    const float sp = spaceHeight, s = globalScale / 2;
    const float Wg = w(spriteSet->noteHeadWhole) * globalScale;
    const int gd = grace.duration;
    const int t = rules::graceTransition(beatRender);
    // The grace head's left edge: one head width before the beat, or, with a transition, one
    // before the beat's end. For a beat 60 wide and a head of 12 that is -12 or 48.
    const float c = (t != 0 ? beatRender.beatWidth : 0) - Wg;

    const auto& head = choice::headFor(*spriteSet, gd);
    for (const NoteRender& n : grace.noteRenderLinearArr) {
        const float x = n.direction == -1 ? s * Wg + c + stemWidth : n.direction == 1 ? c - s * Wg : c;
        if (Node* g = glyph(head, {0, 0.5f}, x, y(n.positionIndex), s)) g->setName("skimageNode-doColor");
    }

    const rules::StemEnds stem = rules::graceStem(grace, sp);
    if (gd >= 2) {
        // Starting at the lower of root and tip with the absolute length lets one call serve stems
        // of both directions.
        bar(stemWidth, std::abs(stem.root - stem.tip), {0.5f, 0}, rules::graceStemX(grace, c, s, Wg, stemWidth),
            std::min(stem.root, stem.tip));
        const rules::Segment slash = rules::graceSlash(grace, stem, c, s, Wg, stemWidth, sp);
        line(slash.x, slash.y, slash.dx, slash.dy, 2);
        if (gd > 4) {
            const auto& f = choice::flagFor(*spriteSet, gd, grace.direction >= 1);
            const rules::Point p = rules::graceFlagCorner(grace, stem, c, s, Wg, stemWidth, h(f), sp);
            glyph(f, {0, 0}, p.x, p.y, s);
        }
    }

    // The slur from the grace notes to the beat's own note.
    if (spriteSet->tile)
        if (const auto slur = rules::graceSlur(beatRender, stem, t, c, s, Wg, stemWidth, sp))
            if (Node* g = glyph(spriteSet->tile, {0, 1}, slur->x, slur->y)) {
                // The slur's width is the straight distance between its ends, so a run of 30 and a
                // rise of 40 give 50; the rotation then tilts it to meet both.
                G::setContentSize(*g, {std::hypot(slur->run, slur->rise), h(spriteSet->tile)});
                G::setRotation(*g, glm::vec3{slur->flip ? -180.f : 0.f, 0, slur->angle});
            }

    // Grace accidentals get a stack of their own, so those of the main notes do not push them
    // aside.
    rules::AccidentalStack stack;
    for (const NoteRender& n : grace.noteRenderLinearArr) {
        const auto a = choice::accidentalFor(*spriteSet, n);
        if (!a) continue;
        const float x = rules::graceAccidentalX(n, c, s, w(a), Wg) - stack.next(n.positionIndex, w(a));
        if (n.isDesc1 == 1) glyph(a, {0, 0}, x, y(n.positionIndex) - sp / 2, s);
        else glyph(a, {0, 0.5f}, x, y(n.positionIndex), s);
    }
}

} // namespace pellomar
