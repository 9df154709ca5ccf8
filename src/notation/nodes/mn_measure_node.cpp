/*
 * Draws one measure in its own coordinates: x 0 is the measure's start, and y runs up from the
 * bottom staff line at 0 to the top one at 4 * spaceHeight. initMeasureNode sets the scale, then
 * drawMeasureNode runs the other steps. Time signature, key signature and clef must be drawn in
 * that order, because each stands left of the one before and reads its width from
 * timeSignatureWidth and keySignatureWidth. Beams and tuplet brackets use the same methods for the
 * measure's own beats and for extra voices, whose records supply their own groups.
 */
#include "notation/nodes/mn_measure_node.h"

#include "core/nodes/game_object_panel_extend.h"
#include "notation/glyphs/glyph_choice.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/glyphs/music_notation_config.h"
#include "notation/nodes/mn_beat_node.h"
#include "notation/rules/beat_rules.h"
#include "notation/rules/measure_marks.h"
#include "notation/rules/node_looks.h"
#include "notation/rules/notation_rules.h"
#include "platform/render/text.h"
#include "platform/ui/rect_transform.h"
#include "ui/effects/skew_image.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;
namespace rules = notationrules;
namespace choice = glyphchoice;

using rules::degrees;

/// How far the final bar's thin line stands left of the staff's end, where its thick line closes it.
constexpr float kFinalThinInset = 7;

} // namespace

// Call this before drawMeasureNode: the draw methods multiply glyph sizes and advances by
// globalScale.
void MNMeasureNode::initMeasureNode(float scale) {
    globalScale = scaleOr(scale);
    takeNode(measureRender.measureRenderIndex, measureRender.measureOffsetWidth, cursorOffsetWidth);
}

float MNMeasureNode::drawMeasureNode(float x1, float x2, bool isDrum) {
    // Without a node or sprites nothing is drawn, and the caller gets the clefLeft that was
    // already stored.
    if (!gameObject || !spriteSet) return clefLeft;
    if (drawSplitLine) drawSplit(x1, isDrum);
    drawMeasureRenderIndex(x1);
    if (beatRenderArr) {
        drawNoteBar(measureRender.beatOffsetLength, *beatRenderArr, false);
        drawTuplet(measureRender.beatOffsetLength, *beatRenderArr, false);
    }
    drawVoiceArr();
    // This comes before the key signature, clef and percussion clef, which all read the
    // timeSignatureWidth it may set. Drawn later, they would be placed with the old width.
    drawTimeSignature(x2);
    if (isDrum) {
        drawDrumFlag();
    } else {
        drawKeySignature();
        clefLeft = drawClef(x1);
    }
    // Jumps, voltas and repeats are drawn only when isNolinear is exactly 1; any other value
    // leaves them out.
    if (isNolinear == 1) {
        drawJump();
        drawAlternate(x1);
        drawRepeat(x1);
    }
    return clefLeft;
}

// ---- Bar lines and numbers ----

float MNMeasureNode::drawSplit(float x, bool isDrum) {
    const float sp = spaceHeight;
    const int index = measureRender.measureRenderIndex;
    // A staff measure that opens a line has no bar line before it; its closing one is still drawn below.
    const bool opensLine = verticalMode && measureRender.measureOffsetWidth == 0;
    // A percussion measure that opens a line keeps its bar line but moves it 100 units left of the
    // measure's start, whatever x was passed.
    if (opensLine && isDrum) x = -100;
    if (Node* line = opensLine && !isDrum ? nullptr : bar(1, 4 * sp, {0.5f, 0}, x, 0)) {
        if (!MusicNotationConfig::measureSplitActive) {
            line->setName("skimageNode-split");
            // With a list, only the listed measures lose their bar line; without one, every index
            // but 0 does. The line is made transparent rather than left out, so its node can still
            // be found by name.
            const bool hidden = hiddenMeasureIndexList
                                    ? std::find(hiddenMeasureIndexList->begin(), hiddenMeasureIndexList->end(),
                                                index) != hiddenMeasureIndexList->end()
                                    : index != 0;
            if (hidden) G::setAlpha(*line, 0);
        }
        // The first bar line of a pitched staff is hidden whatever the setting above, while a
        // percussion staff keeps its own.
        if (index == 0 && !isDrum) G::setAlpha(*line, 0);
    }
    const MeasureRender* next = measureAt(index + 1);
    const bool last = index + 1 >= measureCount;
    const float w = measureRender.measureWidth;
    if (last) {
        // The score ends: a thin and a thick line, the thick one closing the staff; an end repeat there has its
        // dots before them.
        bar(1, 4 * sp, {0.5f, 0}, w - kFinalThinInset, 0);
        // The right pivot makes the thick line cover w - 5 to w, so it never passes the staff's
        // end. The thin line is centred on w - 7 and ends at w - 6.5, which leaves a gap of 1.5
        // between them.
        bar(5, 4 * sp, {1, 0}, w, 0);
    } else if (verticalMode && next && next->measureOffsetWidth == 0) {
        // A following measure with offset 0 starts a new line, so this measure is the last on its
        // own line. It must close the staff itself, because the next measure's opening line is
        // either dropped or drawn on the other line.
        bar(1, 4 * sp, {0.5f, 0}, w, 0);
    }
    return 0;
}

void MNMeasureNode::drawMeasureRenderIndex(float x) {
    const int number = notationrules::measureNumber(measureRenderArr, measureRender, headNum);
    // A number of zero or less means that no number is shown for this measure.
    if (number <= 0) return;
    const float s = globalScale * 0.8f;
    for (const auto& d : choice::digitsFor(spriteSet->indexSpriteMap, std::to_string(number))) {
        if (Node* g = glyph(d, {0, 0}, x, 4 * spaceHeight + 5, s)) setStaffGlyphColor(*g, mncolor::gray);
        // The advance uses the same scale as the glyph, so digits of different widths stand edge
        // to edge.
        x += s * w(d);
    }
}

// ---- Signatures and clefs ----

void MNMeasureNode::drawTimeSignature(float x) {
    const MeasureRender* prev = previous();
    // A signature equal to the previous measure's is not repeated, even at the start of a line.
    // The first measure has no previous one and always gets past this test.
    if (prev && prev->numerator == measureRender.numerator && prev->denominator == measureRender.denominator) return;
    Node* box = holder({0, 0}, x, 0);
    if (!box) return;
    const bool first = measureRender.measureRenderIndex == 0;
    const float alpha = first ? 0.8f : 0.5f, gs = globalScale;
    const std::string num = std::to_string(measureRender.numerator), den = std::to_string(measureRender.denominator);
    auto digit = [&](char c) { return choice::digitFor(spriteSet->tempoSpriteMap, c); };
    auto row = [&](const std::string& digits, float x0, float yy) {
        for (char c : digits) {
            auto s = digit(c);
            if (Node* g = glyph(s, {0, 0.5f}, x0, yy, gs, box)) setStaffGlyphColor(*g, Color{0, 0, 0, alpha});
            x0 += gs * w(s);
        }
        return x0;
    };
    float numStart = 0, denStart = 0;
    // A single digit is centred over or under a pair, taking the pair's digits as equally wide.
    // For 4/16 with digits 20 wide at scale 1, the 4 starts at 20 - 10 = 10 and covers 10 to 30
    // above a pair covering 0 to 40.
    if (num.size() == 1 && den.size() == 2) numStart = gs * (w(digit(den[0])) - w(digit(num[0])) / 2);
    if (den.size() == 1 && num.size() == 2) denStart = gs * (w(digit(num[0])) - w(digit(den[0])) / 2);
    const float numEnd = row(num, numStart, 3 * spaceHeight);
    const float denEnd = row(den, denStart, spaceHeight);
    // The first measure's signature moves left of the measure's start. With digits 40 wide the box
    // goes to -50 and they end at -10; the width then grows to 60, which keeps 10 units free
    // between the signature and whatever stands left of it.
    if (first && !lineRender) {
        timeSignatureWidth = std::max(numEnd, denEnd) + 10;
        G::setPosition(*box, -timeSignatureWidth, 0);
        timeSignatureWidth += 10;
    }
}

void MNMeasureNode::drawKeySignature() {
    const MeasureRender* prev = previous();
    const bool atLineStart = verticalMode && lineStart();
    // An unchanged key is skipped within a line but written again where a line starts.
    if (prev && prev->key == measureRender.key && !atLineStart) return;
    curCelf = measureRender.clef;
    Node* box = holder({0, 0.5f}, 0, 0);
    if (!box) return;
    const float gs = globalScale, sp = spaceHeight;
    const Color ink{0, 0, 0, 0.6f};
    float x = 0;
    // The previous key is passed only for a change within a line, where its accidentals may need
    // cancelling. At a line start 0 is passed, so the signature is built as if no key came before.
    const std::vector<rules::KeyAccidental> key =
        rules::keySignature(measureRender.key, prev && !atLineStart ? prev->key : 0, curCelf);
    for (std::size_t i = 0; i < key.size(); ++i) {
        const rules::KeyAccidental& k = key[i];
        auto& s = k.kind == 0  ? spriteSet->inflexionReset
                  : k.kind > 0 ? spriteSet->inflexionAsc
                               : spriteSet->inflexionDesc;
        const float yy = k.position * sp / 2;
        // The glyph for a negative kind stands on its bottom edge half a space below its position
        // instead of being centred, so the height of its upper part does not move it. The other
        // two kinds are centred on theirs.
        if (Node* g = k.kind >= 0 ? glyph(s, {0, 0.5f}, x, yy, gs, box) : glyph(s, {0, 0}, x, yy - sp / 2, gs, box)) {
            g->setName("key");
            setStaffGlyphColor(*g, ink);
        }
        x += gs * w(s) + rules::keyGapAfter(key, i) * sp;
    }
    // The width is known only after the loop, so the box is moved back by it here and a key change
    // ends at the measure's start.
    G::setPosition(*box, -x, 0);
    // At the head of a line the signature also has to clear the time signature. Its width is kept
    // for drawClef, which stands further left again; a change within a line leaves the stored
    // width alone.
    if (!prev || atLineStart) {
        keySignatureWidth = x;
        G::setPosition(*box, -x - timeSignatureWidth, 0);
    }
}

float MNMeasureNode::drawClef(float x) {
    if (measureRender.measureRenderIndex < 0) return 0;
    const MeasureRender* prev = previous();
    // The clef is drawn for the first measure, at each line start (offset 0) and wherever it
    // differs from the previous measure's.
    if (prev && prev->clef == measureRender.clef && measureRender.measureOffsetWidth > 0) return 0;
    curCelf = measureRender.clef;
    const float sp = spaceHeight, gs = globalScale;
    const auto& s = choice::clefFor(*spriteSet, measureRender.clef);
    const bool change = prev && measureRender.measureOffsetWidth != 0;
    const float yy =
        rules::clefHeight(rules::staffNodeLook, measureRender.clef, change, sp, h(s) * gs, MusicNotationConfig::globalScale);
    float result = 0, scale = gs, alpha = 1;
    // A clef change inside a line is smaller and paler and stays at the x passed in. The method
    // then returns 0, since only a clef at the head of a line has a left edge to report.
    if (change) {
        scale = gs * 0.7f;
        alpha = 0.2f;
    } else {
        // With a time width of 60, a key width of 30 and a clef 50 wide, x is -140. The clef
        // covers -140 to -90, the key -90 to -60, and the time signature starts at -50.
        x = -timeSignatureWidth - keySignatureWidth - w(s) * gs;
        result = x;
    }
    if (Node* g = glyph(s, {0, 0.5f}, x, yy, scale)) {
        g->setName("celfNode");
        setStaffGlyphColor(*g, Color{0, 0, 0, alpha});
    }
    return result;
}

void MNMeasureNode::drawDrumFlag() {
    if (measureRender.measureOffsetWidth != 0) return;
    const float sp = spaceHeight;
    // Two upright blocks stand between the second and fourth staff lines. With a space of 20 and
    // no time signature they cover -60 to -44 and -39 to -23.
    bar(0.8f * sp, 2 * sp, {0, 0}, -3 * sp - timeSignatureWidth, sp);
    bar(0.8f * sp, 2 * sp, {0, 0}, -3 * sp - timeSignatureWidth + 0.8f * sp + 5, sp);
}

// ---- Repeats, voltas and jumps ----

void MNMeasureNode::drawRepeat(float x1) {
    const float sp = spaceHeight, gsS = MusicNotationConfig::globalScale;
    if (measureRender.isBeginRepeat == 1) {
        bar(5, 4 * sp, {0, 0}, x1 + 2, 0);
        bar(1, 4 * sp, {0, 0}, x1 + 9, 0);
        glyph(spriteSet->dotted, {0, 0.5f}, x1 + 11, 1.5f * sp, gsS);
        glyph(spriteSet->dotted, {0, 0.5f}, x1 + 11, 2.5f * sp, gsS);
    }
    const bool last = measureRender.measureRenderIndex + 1 >= measureCount;
    // An end repeat is normally drawn by the measure after it, at that measure's start. The last
    // measure has no successor, so it draws its own at its right edge.
    if (last && measureRender.endRepeatNum > 0) _drawEndRepeat(measureRender, measureRender.measureWidth);
    if (const MeasureRender* prev = previous(); prev && prev->endRepeatNum >= 1) _drawEndRepeat(*prev, x1);
}

void MNMeasureNode::_drawEndRepeat(const MeasureRender& m, float x) {
    const float sp = spaceHeight, gsS = MusicNotationConfig::globalScale;
    const bool isLast = m.measureRenderIndex + 1 >= measureCount;
    // Within the score the thick line follows the bar line into the next measure; at its end the final bar's two
    // lines are the repeat's, so that nothing stands past the end of the staff.
    const float thin = isLast ? x - kFinalThinInset : x;
    // The right pivot ends the dots 5 units before the thin line: at x - 5 within the score, and
    // at x - 12 in the last measure, whose thin line stands 7 units in.
    glyph(spriteSet->dotted, {1, 0.5f}, thin - 5, 1.5f * sp, gsS);
    glyph(spriteSet->dotted, {1, 0.5f}, thin - 5, 2.5f * sp, gsS);
    const MeasureRender* after = measureAt(m.measureInforIndex + 1);
    if (!isLast && (!after || after->isBeginRepeat != 1)) bar(5, 4 * sp, {0, 0}, x + 2, 0);
    const float size = rules::staffNodeLook.repeatCountSize;
    if (const std::string times = rules::repeatCountText(m.endRepeatNum); !times.empty())
        if (Node* t = text("lyricsNode", times, {0.5f, 0}, x, 5 * sp, size)) {
            G::setContentSize(*t, {size, size});
            if (auto* label = t->get<Text>()) label->setFontStyle(FontStyle::Bold);
        }
}

void MNMeasureNode::drawAlternate(float x1) {
    if (isCombineTrack || measureRender.alternateNumLength == 0) return;
    const float sp = spaceHeight;
    std::string label;
    // The stated length is capped by the array's real count, so a record that claims too many
    // endings cannot read past its end.
    const int n = std::min<int>(measureRender.alternateNumLength, measureRender.alternateNumArr.count());
    for (int i = 0; i < n; ++i) label += std::to_string(measureRender.alternateNumArr[static_cast<size_t>(i)]) + ". ";
    // Its number stands over the chord names (5 spaces up, their letters some 80 to 100 higher), not beside them.
    const float top = std::max(7 * sp + 40, 5 * sp + 123);
    if (Node* t = text("lyricsNode", label, {0, 0}, x1 + 5, top - 40, 40))
        if (auto* l = t->get<Text>()) l->setFontStyle(FontStyle::Normal);
    // The hook hangs 30 units down from the bracket's left end. The horizontal line stops 10 units
    // short of the measure's end, which keeps it apart from a bracket in the next measure, and is
    // never shorter than 1.
    bar(1, 30, {0, 1}, x1, top);
    bar(std::max(measureRender.measureWidth - 10, 1.f), 1, {0, 0}, x1, top);
}

void MNMeasureNode::drawJump() {
    if (isCombineTrack || !beatRenderArr) return;
    const rules::NodeLook& look = rules::staffNodeLook;
    for (const rules::JumpMark& m :
         rules::jumpMarks(measureRender, *beatRenderArr, *spriteSet, spaceHeight, globalScale, look.jumpTextSize)) {
        // A mark carries either words or a sprite; an empty text means the sprite is drawn.
        if (m.text.empty()) {
            glyph(m.sprite, {m.pivotX, 0}, m.x, m.y, m.scale);
        } else if (Node* t = text("lyricsNode", m.text, {m.pivotX, 0}, m.x, m.y, look.jumpTextSize)) {
            if (auto* l = t->get<Text>()) l->setFontStyle(FontStyle::Italic);
        }
    }
}

// ---- Beams and tuplets ----

float MNMeasureNode::stemX(const BeatRender& b) const {
    // The result is the stem's left edge. A direction below 1 puts the stem at the head's left
    // side, otherwise it ends flush with the right side: with a head 24 wide and a stem 2 wide, it
    // starts at x + 22.
    const float Hq = w(spriteSet->noteHeadQuarter) * globalScale;
    const float x = b.beatOffsetMeasureWidth + beatLead;
    return b.direction < 1 ? x : x + Hq - stemWidth;
}

// x is the bar's left end, but y is the height at its middle. The bar turns about its left end, so
// a rising bar must start lower by half its rise, given as shearHeight: for ends at 60 and 80, y
// is 70, shearHeight is 10 and the left end goes to 60.
void MNMeasureNode::slantedBar(float x, float y, float length, float thickness, glm::vec2 pivot, float k,
                               float shearHeight) {
    Node* g = bar(length, thickness, pivot, x, y);
    if (!g) return;
    G::setRotation(*g, degrees(std::atan(k)));
    if (k == 0) return;
    auto* skew = g->get<UISkewImage>();
    // Turning a rectangle tilts its short ends too. Sliding one long edge by slope times thickness
    // makes them upright again, so the beam's ends run parallel to the stems.
    const float s = k * thickness;
    if (skew && k > 0) {
        skew->OffsetLeftTop({s, 0, 0});
        skew->OffsetRightTop({s, 0, 0});
        G::setPosition(*g, x, y - shearHeight);
    } else if (skew) {
        skew->OffsetLeftBottom({-s, 0, 0});
        skew->OffsetRightBottom({-s, 0, 0});
        G::setPosition(*g, x, y + shearHeight);
    }
}

void MNMeasureNode::drawNoteBar(int s0, const Array<BeatRender>& beats, bool voice, const MeasureRender1* record) {
    // Groups come from the voice's record when one is given; without it even a voice falls back to
    // the measure's own groups.
    const MeasureCommon& groups = voice && record ? static_cast<const MeasureCommon&>(*record) : measureRender;
    for (const rules::BeatRun& r : rules::beamedGroups(voice ? 0 : measureRender.beatOffsetLength, s0, beats, groups))
        drawGroup(r.first, r.length, beats);
}

void MNMeasureNode::drawGroup(int i0, int n, const Array<BeatRender>& beats) {
    // A group needs two beats and must lie wholly inside the array; anything else is dropped
    // without drawing.
    if (i0 < 0 || n < 2 || i0 + n > beats.count()) return;
    const float sp = spaceHeight, Hq = w(spriteSet->noteHeadQuarter) * globalScale;
    const BeatRender &F = beats[static_cast<size_t>(i0)], &L = beats[static_cast<size_t>(i0 + n - 1)];
    // The first beat's direction decides for the whole group on which side of the main beam the
    // further beams are stacked.
    const bool down = F.direction < 1;
    const float xF = stemX(F), xL = stemX(L), yF = F.endY, yL = L.endY;
    // Beats at one x (a chord split by the engine) lie flat rather than divide by zero.
    const float k = xL != xF ? (yL - yF) / (xL - xF) : 0;
    const float e = xL - xF + stemWidth, len = std::hypot(e, k * e);
    slantedBar(stemWidth / 2 + (xL + xF + stemWidth) / 2 - len / 2, (yF + yL) / 2, len, sp / 2, {0, 0.5f}, k,
               std::abs(yF - yL) / 2);

    const int levels[4] = {16, 32, 64, 128};
    // Level j lies j spaces from the main beam towards the heads. With a space of 20 and up stems
    // ending at 100, the main beam covers 95 to 105 and the sixteenth beam 75 to 85.
    for (int j = 1; j <= 4; ++j) {
        const int level = levels[j - 1];
        for (int i = i0; i < i0 + n; ++i) {
            const rules::BeamPiece kind = rules::beamPiece(beats, i0, i0 + n - 1, i, level, true);
            if (kind == rules::BeamPiece::None) continue;
            const BeatRender& b = beats[static_cast<size_t>(i)];
            // Heights start from this beat's own endY, so the inner stems must already end on the
            // line between the first and last stem, or the pieces will not run parallel to the
            // main beam.
            const float w0 = stemX(b), B = down ? b.endY + j * sp : b.endY - j * sp;
            float c, m;
            // Left and Right are stubs one head width long, and their far end follows the group's
            // slope. Any other piece runs to the next beat's stem and reads beat i + 1, so it must
            // not be given to the array's last beat.
            if (kind == rules::BeamPiece::Left) c = w0 - Hq, m = B - Hq * k;
            else if (kind == rules::BeamPiece::Right) c = w0 + Hq, m = B + Hq * k;
            else {
                const BeatRender& nb = beats[static_cast<size_t>(i + 1)];
                c = stemX(nb), m = down ? nb.endY + j * sp : nb.endY - j * sp;
            }
            const float D = std::trunc(std::hypot(c - w0, k * (c - w0)));
            slantedBar((w0 + c + stemWidth) / 2 - D / 2, (B + m) / 2 + sp / 4, D, sp / 2, {0, 1}, k,
                       std::abs(B - m) / 2);
        }
    }
}

void MNMeasureNode::drawTuplet(int s0, const Array<BeatRender>& beats, bool voice, const MeasureRender1* record) {
    const MeasureCommon& m = voice && record ? static_cast<const MeasureCommon&>(*record) : measureRender;
    const float sp = spaceHeight, q = sp / 4, Hq = w(spriteSet->noteHeadQuarter) * globalScale;
    const float hookW = std::max(w(spriteSet->unit44), 1.f);
    const float s = globalScale * 0.8f;
    for (const rules::Tuplet& tuplet : rules::tupletsOf(s0, beats, m)) {
        const int fi = tuplet.first, li = tuplet.last;
        const BeatRender &F = beats[static_cast<size_t>(fi)], &L = beats[static_cast<size_t>(li)];
        const auto digits = choice::digitsFor(spriteSet->indexSpriteMap, std::to_string(tuplet.number));
        float numberHalf = 0;
        // The tallest digit sets the clearance. With a space of 20 and digits 28 high, stand is 5
        // + 14 = 19, so the bracket runs 24 beyond the stem's end; the number begins 10 beyond it
        // and the beam reaches only 5.
        for (const auto& d : digits) numberHalf = std::max(numberHalf, s * h(d) / 2);
        // Beside the stems' ends (a beam reaches a quarter space past them) the bracket stands a quarter space
        // off, far enough that its hooks and the number centred on it clear the beam.
        const float stand = q + std::max(sp / 2, numberHalf);
        float xa = F.beatOffsetMeasureWidth + beatLead, xb = L.beatOffsetMeasureWidth + beatLead, ha, hb, ya, yb;
        // With all-down stems judged by the first and last beat, the bracket goes below them and
        // follows their slope. Hooks are drawn upwards from ha, so here they start on the bracket
        // line, while above the stems they start half a space under it.
        if (F.direction == L.direction && F.direction < 1 && !F.isEmpty && F.direction != 0) {
            ya = F.endY - q - stand, yb = L.endY - q - stand, ha = ya, hb = yb;
        } else if (F.direction == L.direction && F.direction >= 1 && !F.isEmpty) {
            xa = Hq + xa - stemWidth, xb = Hq + xb - stemWidth;
            ya = F.endY + q + stand, yb = L.endY + q + stand, ha = ya - sp / 2, hb = yb - sp / 2;
        } else if (F.direction == L.direction) {
            // A first beat that is empty, or a shared direction of 0, gives no usable stem end, so
            // the bracket lies flat at a fixed height above the staff.
            xa = xa - stemWidth, xb = Hq + xb - stemWidth;
            ha = hb = 5 * sp, ya = yb = 5.5f * sp;
        } else {
            float lo = 0, hi = 0;
            bool any = false;
            for (int i = fi; i <= li; ++i) {
                const BeatRender& b = beats[static_cast<size_t>(i)];
                // Beats of zero length are left out, and the flag lets the first counted beat set
                // both limits instead of comparing with the starting 0.
                if (b.length == 0) continue;
                lo = any ? std::min(lo, rules::stemBottom(b)) : rules::stemBottom(b);
                hi = any ? std::max(hi, rules::stemTop(b)) : rules::stemTop(b);
                any = true;
            }
            xb = Hq + xb - stemWidth;
            // The bracket goes on the side where the stems stick out less from the staff. With a
            // space of 20, hi 90 and lo -30, 10 is less than 30, so the hooks start at 110 and the
            // line lies at 120. A tie goes below.
            if (hi - 4 * sp < -lo) {
                ha = hb = hi > 4 * sp ? hi + sp : 5 * sp;
                ya = yb = ha + sp / 2;
            } else {
                ha = hb = ya = yb = std::min(lo, 0.f) - 1.5f * sp;
            }
        }
        bar(hookW, sp / 2, {0, 0}, xa, ha);
        bar(hookW, sp / 2, {0, 0}, xb, hb);
        const float k = xb != xa ? (yb - ya) / (xb - xa) : 0;
        const float u = xb - xa + stemWidth, length = std::hypot(u, k * u);
        // This bar is placed by its middle, so the mean height fits as it is and needs no shift by
        // half the rise, unlike slantedBar.
        if (Node* g = bar(length, stemWidth, {0.5f, 0}, (xa + xb + stemWidth) / 2, (ya + yb) / 2)) {
            G::setRotation(*g, degrees(std::atan(k)));
            if (auto* skew = g->get<UISkewImage>(); skew && k != 0) {
                const float sh = k * stemWidth;
                if (k > 0) skew->OffsetLeftTop({sh, 0, 0}), skew->OffsetRightTop({sh, 0, 0});
                else skew->OffsetLeftBottom({-sh, 0, 0}), skew->OffsetRightBottom({-sh, 0, 0});
            }
        }
        float x = (xa + xb + stemWidth) / 2;
        for (const auto& d : digits) {
            // The white block comes after the bracket and before its digit, so it opens a gap in
            // the line without covering the number.
            if (Node* back = bar(s * w(d), s * h(d), {0.5f, 0.5f}, x, (ya + yb) / 2))
                setStaffGlyphColor(*back, mncolor::white);
            glyph(d, {0.5f, 0.5f}, x, (ya + yb) / 2, s);
            x += s * w(d);
        }
    }
}

// ---- Extra voices ----

void MNMeasureNode::drawVoiceArr() {
    for (const rules::ShownVoice& shown : rules::shownVoices(measureRender, voiceShowArr)) {
        const MeasureRender1& V = *shown.voice;
        const int vi = shown.index;
        const int n = std::min(V.length, V.beatRenderArr.count());
        for (int j = 0; j < n; ++j) {
            // The beat is copied because its offset is changed for this node only. Taking off the
            // measure's offset makes it relative to the measure: 500 in a measure at 480, with
            // cursorOffsetWidth 0 and a lead of 12, becomes 32.
            BeatRender copy = V.beatRenderArr[static_cast<size_t>(j)];
            copy.beatOffsetWidth += beatLead - measureRender.measureOffsetWidth - cursorOffsetWidth;
            Node* object = createBeatNode(copy, V.length, V, V.beatRenderArr, vi);
            if (!object || !gameObject) continue;
            object->setName("ccNode-" + std::to_string(vi) + "-" + std::to_string(j));
            G::addChild(*gameObject, *object);
            // The callback runs once the object is named and attached, so a listener can use both.
            // It counts voices from 1, hence vi + 1, and gets -1 for the track.
            if (onVoiceBeatCreateDelegate)
                onVoiceBeatCreateDelegate(-1, measureRender.measureRenderIndex, vi + 1, j, object);
        }
        // Voice beams follow the voice's own groups.
        drawNoteBar(V.beatOffsetLength, V.beatRenderArr, true, &V);
        drawTuplet(V.beatOffsetLength, V.beatRenderArr, true, &V);
    }
}

Node* MNMeasureNode::createBeatNode(const BeatRender& beat, int count, const MeasureRender1& voice,
                                    const Array<BeatRender>& beats, int voiceIndex) {
    // The lambda hands the new node what the shared helper is not passed here: this measure's
    // sprite node and the voice's record.
    return rules::drawVoiceBeat<MNBeatNode>(*this, beat, beats, count, voiceIndex, [&](MNBeatNode& node) {
        node.spriteNode = spriteNode;
        node.isCombineTrack = false;
        node.measureRender1 = voice;
    });
}

} // namespace pellomar
