/*
 * Turns the render records of the score into pooled nodes: marks that span several beats, lyric
 * syllables, chord names and whole lines of the multiple-line layout. Each drawer's init takes its
 * node and sets where it stands, and the drawing that follows hangs glyphs or text under it, in
 * coordinates local to that node. Span marks take their height from the beats they cover and their
 * right end from lineEnd or the record's width. A line node first builds its container tree, then
 * asks its create callbacks for measures, beats and span marks and parents what they return into
 * it, so init has to run before drawing.
 */
#include "notation/gamenodes/mn_span_nodes.h"

#include "core/nodes/game_object_panel_extend.h"
#include "notation/glyphs/glyph_choice.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/rules/notation_rules.h"
#include "platform/base/log.h"
#include "platform/render/text.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace pellomar::MusicalNotation {

namespace {

using G = GameObjectPanelExtend;
namespace rules = notationrules;
namespace choice = glyphchoice;

// The one type _drawSimpleEffect draws without logging; it reports 2 as Tiled and other values as
// Sliced.
constexpr int kSimpleImage = 0;

} // namespace

// ---- Span marks ----

void MNEffectNode::initEffectNode(float scale) {
    // A record with value 0 still gets its node, but an empty one. The draw methods use spriteSet
    // and gameObject unchecked and read per-kind record fields instead of effectRender, so the
    // sprite test, takeNode and unboxRecord must all come before the switch.
    globalScale = scale;
    const SpanRender* r = spanOf(effectRender);
    Node& n = takeNode("ccNode-" + effectKindName(effectRender) + std::to_string(effectIndex), 0, 0);
    headWidth = spriteSet ? w(spriteSet->noteHeadWhole) : 0;
    if (r && spriteSet && r->value != 0) {
        unboxRecord();
        switch (effectRender.index()) {
        case 1: drawOctaveABRender(); break;
        case 2: drawCrescendoRender(); break;
        case 3: drawLetRingRender(); break;
        case 4: drawVibratoRender(); break;
        case 5: drawTrillRender(); break;
        case 6: drawTorusRender(); break;
        default: break;
        }
    }
    // The glyphs were laid out from local x = 0, so moving the node last carries the whole mark to
    // its first beat's offset.
    G::setPosition(n, r ? r->offsetWidth + cursorOffsetWidth : 0, 0);
}

float MNEffectNode::calMaxOrMinPositionY(int d, int s, int e) const {
    // Without beats the height is 0, the bottom staff line.
    if (!beatRenderArr || !spriteSet) return 0;
    return rules::spanHeight(*beatRenderArr, d, s, e, spaceHeight, h(spriteSet->noteHeadWhole));
}

void MNEffectNode::_drawSimpleEffect(const std::shared_ptr<Sprite>& sprite, int s, int e, float noteWidth, float det,
                                     int d, int imageType) {
    if (!gameObject) return;
    // The side passed in goes through spanSide first, because the height, the pivot and the nudge
    // below all depend on the settled value: -1 below the notes, 1 above.
    d = rules::spanSide(beatRenderArr, s, d);
    float y = 0, py = 0;
    // Below, the pivot is the picture's top edge, so it hangs down from y; above, it is the bottom
    // edge, so it grows upwards. Either way the picture extends away from the notes.
    if (d == -1) y = calMaxOrMinPositionY(-1, s, e) - det, py = 1;
    else if (d == 1) y = calMaxOrMinPositionY(1, s, e) + det;
    const float W = w(sprite);
    // The glyph is as wide as the run and as high as its own width times the scale.
    const float sx = noteWidth != 0 && W > 0 ? noteWidth / W : 1;
    // A 200 × 40 picture at scale 0.5 over a run of 300 gets sx 1.5 and sy 2.5, so it is drawn 300
    // × 100.
    const float sy = h(sprite) > 0 ? W * globalScale / h(sprite) : globalScale;
    placeGlyph(*gameObject, sprite, 0, py, 0, d == -1 ? y - 1 : y + 1, sx, sy);
    if (imageType != kSimpleImage)
        logError("spriteRender dont support imageType={}", imageType == 2 ? "Tiled" : "Sliced");
}

void MNEffectNode::drawCrescendoRender() {
    // Asks for the lower side, half a space off: with a spaceHeight of 16 that is 8, plus the
    // nudge of 1.
    const SpanRender& r = _crescendoRender;
    _drawSimpleEffect(choice::hairpinFor(*spriteSet, r.value), r.beatRenderStartIndex, r.beatRenderEndIndex, r.width,
                      spaceHeight / 2, -1, kSimpleImage);
}

void MNEffectNode::drawVibratoRender() {
    // Asks for the upper side, one and a half spaces off.
    const SpanRender& r = _vibratoRender;
    _drawSimpleEffect(choice::vibratoFor(*spriteSet, r.value), r.beatRenderStartIndex, r.beatRenderEndIndex, r.width,
                      1.5f * spaceHeight, 1, 2);
}

void MNEffectNode::drawOctaveABRender() {
    const SpanRender& r = _octaveAbRender;
    const auto& sign = choice::octaveSignFor(*spriteSet, r.value);
    const float y = calMaxOrMinPositionY(1, r.beatRenderStartIndex, r.beatRenderEndIndex) + 2 * spaceHeight;
    const float f = 0.8f * globalScale, Sw = f * w(sign);
    // Glyphs are centred on their position, so half the drawn width puts the sign's left edge at x
    // = 0.
    addGlyph(*gameObject, sign, Sw / 2, y, f);
    // A span without width keeps its sign and gets neither line nor hook.
    if (r.width == 0) return;
    const float L = lineEnd(r) - Sw;
    if (L > 0 && w(spriteSet->extendLine) > 0)
        placeGlyph(*gameObject, spriteSet->extendLine, 0.5f, 0.5f, L / 2 + Sw, y, L / w(spriteSet->extendLine), 1);
    // The bar is 10 high and centred 5 below the line, so it reaches from y - 10 up to y: a hook
    // pointing down at the line's end.
    addBar(*gameObject, L + Sw, y - 5, 2, 10);
}

void MNEffectNode::drawLetRingRender() {
    const SpanRender& r = _letRingRender;
    const float y = calMaxOrMinPositionY(1, r.beatRenderStartIndex, r.beatRenderEndIndex) + 2 * spaceHeight;
    const float f = 0.8f * globalScale, Lw = f * w(spriteSet->letRing);
    addGlyph(*gameObject, spriteSet->letRing, Lw / 2, y, f);
    const float L = lineEnd(r) - Lw;
    if (r.width == 0 || L <= 0) return;
    if (w(spriteSet->extendLine) > 0)
        placeGlyph(*gameObject, spriteSet->extendLine, 0, 0.5f, Lw, y, L / w(spriteSet->extendLine), 0.5f);
    // Centred on y, this end bar reaches 10 to either side of the line. The extra 1 is half its
    // width, so its left edge meets the line's end.
    addBar(*gameObject, Lw + L + 1, y, 2, 20);
}

float MNEffectNode::lineEnd(const SpanRender& r) const {
    return spriteSet ? lineEndOf(r, *spriteSet, globalScale, spaceHeight) : r.width;
}

void MNEffectNode::drawTrillRender() {
    const SpanRender& r = _trillRender;
    const float a = calMaxOrMinPositionY(1, r.beatRenderStartIndex, r.beatRenderEndIndex);
    const float Tw = globalScale * w(spriteSet->tr);
    addGlyph(*gameObject, spriteSet->tr, Tw / 2, a + 1.5f * spaceHeight, globalScale);
    if (r.width == 0) return;
    // The wave is the glyph repeated, as a tiled image would draw it; stretched, one wiggle would read as a bar.
    const float L = lineEnd(r) - Tw, wave = w(spriteSet->tr2) * globalScale;
    if (L <= 0 || wave <= 0) return;
    // Rounds to whole waves, then stretches each to fill L exactly: L = 100 with a wave of 30
    // gives 3 pieces of 33.3. A remainder shorter than half a wave would round to 0, so at least
    // one squeezed wave is drawn.
    const int count = std::max(1, static_cast<int>(std::lround(L / wave)));
    const float piece = L / static_cast<float>(count);
    for (int i = 0; i < count; ++i)
        placeGlyph(*gameObject, spriteSet->tr2, 0.5f, 0.5f, Tw + piece * (static_cast<float>(i) + 0.5f),
                   a + 1.5f * spaceHeight, piece / w(spriteSet->tr2), globalScale);
}

void MNEffectNode::drawTorusRender() {
    if (!beatRenderArr) return;
    // Uses headWidth, which initEffectNode sets before it dispatches here.
    const rules::SlurShape shape = rules::slurShape(*beatRenderArr, _torusRender, spaceHeight, headWidth);
    const auto& arc = choice::slurArcFor(*spriteSet, shape.arc);
    if (w(arc) <= 0 || shape.width <= 0) return;
    const float Hs = h(arc) * globalScale;
    // An arc above is also turned over by placeGlyph, and its angle changes sign with it.
    const float angle = shape.above ? -shape.angle : shape.angle;
    // The pivot is the arc's centre, so the tilt turns about its middle. Before the tilt, its left
    // end lies half a headWidth right of the node and its near edge on startY.
    placeGlyph(*gameObject, arc, 0.5f, 0.5f, headWidth / 2 + shape.width / 2,
               shape.above ? shape.startY + Hs / 2 : shape.startY - Hs / 2, shape.width / w(arc), globalScale, angle,
               shape.above);
}

// ---- Lyrics and chord names ----

void MNLyricsNode::initLyricsNode() {
    takeNode("ccNode-" + std::to_string(lyricsRender.lyricsRenderIndex),
             lyricsRender.lyricsOffsetWidth + cursorOffsetWidth, 0);
}

float MNLyricsNode::measuredWidth(const std::string& syllable) {
    // The width comes from a real label, because only a text object knows its font. The probe is
    // taken off the node again at once, or every measured syllable would stay visible. Needs
    // gameObject.
    Node& probe = addText(*gameObject, "lyricsNode", syllable, 0, 0, fontSize, false);
    Text* t = probe.get<Text>();
    const float width = t ? t->preferredSize().x : 0;
    G::removeFromParent(probe);
    return width;
}

void MNLyricsNode::drawLyricsNode(bool clearMode, bool /*verticalMode: a vertical staff centres them too*/) {
    if (lyricsRender.data.empty() || !gameObject) return;
    const std::string syllable = trimmedSyllable(lyricsRender.data);
    Node& label = addText(*gameObject, "lyricsNode", syllable, 0, rowY, fontSize, false);
    label.setName("lyricsNode");
    Text* t = label.get<Text>();
    const float sw = t ? t->preferredSize().x : 0;
    // A syllable stands centred under its note's head. The few syllables before this one, as this font measures
    // them, decide where it stands: a word space after the last one on its row, a little to the right or a row lower
    // where they run long.
    std::vector<LyricSlot> slots;
    const int i = lyricsRender.lyricsRenderIndex;
    // Only indices below i are read, so i may equal the count. Without the list, the syllable is
    // placed as if it were the first.
    if (lyricsRenderArr && i >= 0 && i <= lyricsRenderArr->count())
        for (int k = std::max(0, i - kLookBack); k < i; ++k) {
            const LyricsRender& before = (*lyricsRenderArr)[static_cast<size_t>(k)];
            std::string text = before.data;
            std::replace(text.begin(), text.end(), '_', ' ');
            text = trimmedSyllable(text);
            if (text.empty()) continue;
            const float width = measuredWidth(text);
            // Slots hold a left edge and a width in score coordinates. All leave out radius, which
            // shifts each syllable alike and so does not change the gaps.
            slots.push_back({before.lyricsOffsetWidth - width / 2, width});
        }
    // This syllable must go in last: back() below picks its place, and the list is never empty
    // there.
    slots.push_back({lyricsRender.lyricsOffsetWidth - sw / 2, sw});
    const LyricPlace place = lyricPlaces(slots, wordGap(), 0.5f * fontSize).back();
    const float y = place.lower ? lowerRowY : rowY;
    // The node already stands at the syllable's offset, so only the centring around radius and the
    // shift dx are added here.
    G::setPosition(label, radius - sw / 2 + place.dx, y);
    if (clearMode) setGlyphColor(label, lyricResultColor(beatResultDict, lyricsRender.beatRenderIndex, rightColor));
}

void MNChordNode::initChordNode() {
    // Five spaces over the bottom line; drawChordName adds 0.6 more, so at a spaceHeight of 16 the
    // name's lower edge lies at 89.6.
    takeNode("ccNode-" + std::to_string(chordRenderIndex), chordRender.chordOffsetWidth + cursorOffsetWidth,
             5 * spaceHeight);
}

void MNChordNode::drawChordNode(bool) {
    if (!chordRender.markName.empty()) drawChordName(chordRender.markName);
}

void MNChordNode::drawChordName(const std::string& chordName) {
    if (chordName.empty() || !gameObject) return;
    Node& label = addText(*gameObject, "mnChordNameNode", chordName, 0, 0.6f * spaceHeight, fontSize, false);
    // Replaces the text colour addText has just set.
    setGlyphColor(label, Color::rgb(0x9B7EDE));
}

// ---- Lines of the multiple-line layout ----

void MNLineNode::initLineNode() {
    Node& n = takeNode("lineNode-" + std::to_string(lineIndex), 0, 0);
    if (auto* rt = RectTransform::of(n)) {
        // takeNode anchors at the bottom left, but lines are counted down from the content's top,
        // so the node is anchored there and its offset negated: a lineOffsetHeight of 300 becomes
        // y = -300.
        rt->setAnchors({0, 1}, {0, 1});
        rt->setPivot({0, 1});
    }
    G::setPosition(n, 0, -lineRender.lineOffsetHeight);
    // The line's tree: a bracket, and per part its staff lines, measures and beats.
    auto child = [](Node& parent, const char* name) -> Node& {
        // A child already present is kept as it is, so a node that brings its tree along does not
        // get a second one.
        if (Node* c = parent.find(name)) return *c;
        Node& c = parent.addChild(name);
        auto& rt = c.add<RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setSizeDelta({0, 0});
        return c;
    };
    child(n, "leftBrackets");
    Node& content = child(n, "contentNode");
    for (const char* part : {"part1ContentNode", "part2ContentNode"}) {
        Node& p = child(content, part);
        for (const char* layer : {"stringContentNode", "measureContentNode", "beatContentNode"}) child(p, layer);
    }
    // These paths repeat the names used to build the tree above, so the two must change together.
    auto find = [&](const char* path) { return Ref<Node>(n.find(path)); };
    measureContentNode = find("contentNode/part1ContentNode/measureContentNode");
    beatContentNode = find("contentNode/part1ContentNode/beatContentNode");
    measureContentNode2 = find("contentNode/part2ContentNode/measureContentNode");
    beatContentNode2 = find("contentNode/part2ContentNode/beatContentNode");
}

void MNLineNode::drawLineNode(bool) {
    // Span marks share the beat containers, so drawing them after the beats puts them later in the
    // tree, which decides what lies on top.
    drawMeasureNode();
    drawBeatNode();
    drawEffectNode();
}

void MNLineNode::drawMeasureNode() {
    // Both ends of the range are included. A combineTrackIndex of -1 means there is no second
    // part.
    for (int m = lineRender.measureStartIndex; m <= lineRender.measureEndIndex; ++m) {
        if (Node* n = createMeasureNode(m, curTrackIndex, &lineRender); n && measureContentNode)
            n->setParent(measureContentNode.get(), false);
        if (combineTrackIndex != -1)
            if (Node* n = createMeasureNode(m, combineTrackIndex, &lineRender); n && measureContentNode2)
                n->setParent(measureContentNode2.get(), false);
    }
}

void MNLineNode::drawBeatNode() {
    for (int part = 0; part < (combineTrackIndex != -1 ? 2 : 1); ++part) {
        // Beat ranges are stored per part; if only one is given, a combined track draws no beats.
        if (part >= lineRender.beatStartIndexArr.count() || part >= lineRender.beatEndIndexArr.count()) break;
        const int track = part == 0 ? curTrackIndex : combineTrackIndex;
        Node* into = (part == 0 ? beatContentNode : beatContentNode2).get();
        for (int b = lineRender.beatStartIndexArr[static_cast<size_t>(part)];
             b <= lineRender.beatEndIndexArr[static_cast<size_t>(part)]; ++b)
            if (Node* n = createBeatNode(b, track); n && into) n->setParent(into, false);
    }
}

void MNLineNode::drawEffectNode() {
    for (int part = 0; part < (combineTrackIndex != -1 ? 2 : 1); ++part) {
        const int track = part == 0 ? curTrackIndex : combineTrackIndex;
        Node* into = (part == 0 ? beatContentNode : beatContentNode2).get();
        auto each = [&](const auto& lists) {
            // Leaves only this kind of mark out for the part; the other lists are still drawn.
            if (part >= lists.count()) return;
            for (const auto& r : lists[static_cast<size_t>(part)]) {
                // Wraps the typed record in the common variant, so one callback can serve all six
                // lists.
                const EffectRender record = r;
                if (Node* n = createEffectNode(r.index, track, effectKindName(record), record); n && into)
                    n->setParent(into, false);
            }
        };
        each(lineRender.octaveABRenderListArr);
        each(lineRender.crescendoRenderListArr);
        each(lineRender.letRingRenderListArr);
        each(lineRender.vibratoRenderListArr);
        each(lineRender.trillRenderListArr);
        each(lineRender.torusRenderListArr);
    }
}

} // namespace pellomar::MusicalNotation
