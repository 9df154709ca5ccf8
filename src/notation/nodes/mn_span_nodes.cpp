/*
 * Draws marks that hang on a stretch of beats (octave signs, hairpins, let-ring lines, vibrato,
 * trills and slurs), as well as chord names and lyric syllables. A span node picks its mark from
 * the kind of record it holds, gets its height from the beats it covers, and draws from x 0 at the
 * span's start. Marks with a line first place a sign and then fill what is left up to lineEnd.
 * Chord and lyric nodes are first placed by their init method and then filled by their draw
 * method.
 */
#include "notation/nodes/mn_span_nodes.h"

#include "core/nodes/game_object_panel_extend.h"
#include "notation/glyphs/glyph_choice.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/rules/notation_rules.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;
namespace rules = notationrules;
namespace choice = glyphchoice;

constexpr int kSimple = 0, kTiled = 2;

// Only kTiled changes anything; with kSimple, or on a node without an Image, the image type stays
// as it was.
void setMode(Node& g, int mode) {
    if (auto* img = g.get<Image>(); img && mode == kTiled) img->setType(ImageType::Tiled);
}

} // namespace

// ---- Span marks ----

void MNEffectNode::initEffectNode(float scale) {
    globalScale = scaleOr(scale);
    const SpanRender* r = spanOf(effectRender);
    const std::string kind = effectKindName(effectRender);
    takeNode(0, 0, 0);
    if (!gameObject || !spriteSet) return;
    // This is the sprite's unscaled width, stored before the dispatch below because drawTorus
    // needs it for the slur's shape and start.
    headWidth = w(spriteSet->noteHeadWhole);
    gameObject->setName("ccNode-" + kind + std::to_string(effectIndex));
    if (!r) return;
    G::setPosition(*gameObject, r->offsetWidth + cursorOffsetWidth, 0);
    // A span with value 0 is still named and placed but shows no mark.
    if (r->value == 0) return;
    const float sp = spaceHeight;
    unboxRecord();
    // The cases are positions in the record's list of alternatives, so reordering that list would
    // draw the wrong marks. Position 0 draws nothing.
    switch (effectRender.index()) {
    case 1: drawOctave(*r, choice::octaveSignFor(*spriteSet, r->value), false); break;
    case 2:
        _drawSimpleEffect(choice::hairpinFor(*spriteSet, r->value), r->beatRenderStartIndex, r->beatRenderEndIndex,
                          r->width, sp / 2, -1, kSimple);
        break;
    case 3: drawOctave(*r, spriteSet->letRing, true); break;
    case 4:
        _drawSimpleEffect(choice::vibratoFor(*spriteSet, r->value), r->beatRenderStartIndex, r->beatRenderEndIndex,
                          r->width, 1.5f * sp, 1, kTiled);
        break;
    case 5: drawTrill(*r); break;
    case 6: drawTorus(*r); break;
    default: break;
    }
}

float MNEffectNode::calMaxOrMinPositionY(int d, int s, int e) const {
    // Without beats or sprites the height is 0, the bottom staff line, and callers add their own
    // distance to that.
    if (!beatRenderArr || !spriteSet) return 0;
    return rules::spanHeight(*beatRenderArr, d, s, e, spaceHeight, h(spriteSet->noteHeadWhole));
}

Node* MNEffectNode::_drawSimpleEffect(const std::shared_ptr<Sprite>& sprite, int s, int e, float width, float det,
                                      int d, int mode) {
    // The side asked for is only a preference: spanSide may change it, so height and pivot must
    // both use the new d. Below the staff the mark hangs by its top edge: with a lowest point of
    // -30 and det 10, that edge is at -40.
    d = rules::spanSide(beatRenderArr, s, d);
    const float y = d == -1 ? calMaxOrMinPositionY(-1, s, e) - det : calMaxOrMinPositionY(1, s, e) + det;
    Node* g = glyph(sprite, {0, d == -1 ? 1.f : 0.f}, 0, y);
    if (!g) return nullptr;
    if (width != 0) G::setContentSizeX(*g, width);
    // Only the height is scaled. The width is already in staff units, and scaling it would carry
    // the mark past its last beat.
    G::setScale(*g, 1, globalScale);
    setMode(*g, mode);
    return g;
}

void MNEffectNode::drawOctave(const SpanRender& r, const std::shared_ptr<Sprite>& sign, bool letRing) {
    const float y = calMaxOrMinPositionY(1, r.beatRenderStartIndex, r.beatRenderEndIndex) + 2 * spaceHeight;
    const float f = 0.8f * globalScale, Sw = f * w(sign);
    glyph(sign, {0, 0.5f}, 0, y, f);
    if (r.width == 0) return;
    // The line fills what the sign leaves free: with an end at 100 and a sign 30 wide it is 70
    // long, and the hook stands at 100. A let-ring mark with no room left stops at its sign, while
    // an octave sign still gets its hook.
    const float L = lineEnd(r) - Sw;
    if (letRing && L <= 0) return;
    if (Node* ext = glyph(spriteSet->extendLine, {0, 0.5f}, Sw, y)) {
        G::setContentSizeX(*ext, std::max(L, 0.f));
        setMode(*ext, kTiled);
    }
    // The octave hook hangs 10 units down from the line; the let-ring one is 20 high and centred
    // on it.
    bar(2, letRing ? 20.f : 10.f, {0, letRing ? 0.5f : 1.f}, L + Sw, y);
}

float MNEffectNode::lineEnd(const SpanRender& r) const {
    return spriteSet ? lineEndOf(r, *spriteSet, globalScale, spaceHeight) : r.width;
}

void MNEffectNode::drawTrill(const SpanRender& r) {
    const float y = calMaxOrMinPositionY(1, r.beatRenderStartIndex, r.beatRenderEndIndex) + 1.5f * spaceHeight;
    const float Tw = globalScale * w(spriteSet->tr);
    glyph(spriteSet->tr, {0, 0.5f}, 0, y, globalScale);
    if (r.width == 0) return;
    const float L = lineEnd(r) - Tw;
    if (L <= 0) return;
    if (Node* wave = glyph(spriteSet->tr2, {0, 0.5f}, Tw, y, globalScale)) {
        // The wave is scaled as a whole, so its length is divided by the scale first: for 90 units
        // at scale 1.5 the content is 60 wide and shows as 90.
        G::setContentSizeX(*wave, L / globalScale);
        setMode(*wave, kTiled);
    }
}

void MNEffectNode::drawTorus(const SpanRender& r) {
    if (!beatRenderArr) return;
    const rules::SlurShape shape = rules::slurShape(*beatRenderArr, r, spaceHeight, headWidth);
    if (Node* g = glyph(choice::slurArcFor(*spriteSet, shape.arc), {0, 1}, headWidth / 2, shape.startY)) {
        G::setContentSizeX(*g, std::max(shape.width, 0.f));
        G::setScale(*g, 1, globalScale);
        // The arc hangs from its top edge. For a slur above the notes a half turn about the x axis
        // makes it rise from startY instead, and since that turn also mirrors the tilt, the angle
        // is negated.
        G::setRotation(*g, shape.above ? glm::vec3{-180, 0, -shape.angle} : glm::vec3{0, 0, shape.angle});
    }
}

// ---- Chord names ----

void MNChordNode::initChordNode() {
    takeNode(chordRenderIndex, chordRender.chordOffsetWidth, cursorOffsetWidth);
    // The node is set again after takeNode so that it stands five spaces up, one space above the
    // top staff line.
    if (gameObject) G::setPosition(*gameObject, chordRender.chordOffsetWidth + cursorOffsetWidth, 5 * spaceHeight);
}

void MNChordNode::drawChordNode(bool) {
    if (!chordRender.markName.empty()) drawChordName(chordRender.markName);
}

void MNChordNode::drawChordName(const std::string& chordName) {
    if (chordName.empty()) return;
    // The box is a fixed 100 by 40, whatever the name's length.
    if (Node* t = text("mnChordNameNode", chordName, {0, 0}, 0, 60, 40)) G::setContentSize(*t, {100, 40});
}

// ---- Lyrics ----

void MNLyricsNode::initLyricsNode() {
    takeNode(lyricsRender.lyricsRenderIndex, lyricsRender.lyricsOffsetWidth, cursorOffsetWidth);
}

void MNLyricsNode::drawLyricsNode(bool clearMode, bool verticalMode) {
    if (lyricsRender.data.empty() || !gameObject) return;
    float width = 0;
    Node* t = text("lyricsNode", trimmedSyllable(lyricsRender.data), {0, 0}, 0, -100, 40, &width);
    if (!t) return;
    t->setName("lyricsNode");
    G::setContentSize(*t, {width, 40});
    // In vertical mode the syllable is centred on radius, otherwise it starts there. With radius
    // 12 and a width of 60 it starts at -18 or at 12, so the measured width must be known first.
    G::setPosition(*t, verticalMode ? radius - width / 2 : radius, -100);
    // Colouring by the beat's result happens only in clear mode; otherwise the text keeps the
    // colour it was made with.
    if (clearMode) setStaffGlyphColor(*t, lyricResultColor(beatResultDict, lyricsRender.beatRenderIndex, rightColor));
}

} // namespace pellomar
