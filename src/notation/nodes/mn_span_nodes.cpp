#include "notation/nodes/mn_span_nodes.h"

#include "core/nodes/game_object_panel_extend.h"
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

constexpr int kSimple = 0, kTiled = 2;

void setMode(Node& g, int mode) {
    if (auto* img = g.get<Image>(); img && mode == kTiled) img->setType(ImageType::Tiled);
}

std::string trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

} // namespace

// ---- Span marks ----

void MNEffectNode::initEffectNode(float scale) {
    globalScale = scaleOr(scale);
    const SpanRender* r = spanOf(effectRender);
    const std::string kind = effectKindName(effectRender);
    takeNode(0, 0, 0);
    if (!gameObject || !spriteSet) return;
    headWidth = w(spriteSet->noteHeadWhole);
    gameObject->setName("ccNode-" + kind + std::to_string(effectIndex));
    if (!r) return;
    G::setPosition(*gameObject, r->offsetWidth + cursorOffsetWidth, 0);
    if (r->value == 0) return;
    const float sp = spaceHeight;
    switch (effectRender.index()) {
    case 1:
        _octaveAbRender = std::get<OctaveABRender>(effectRender);
        drawOctave(*r,
                   r->value == 2   ? spriteSet->octave8vb
                   : r->value == 3 ? spriteSet->octave15ma
                   : r->value == 4 ? spriteSet->octave15mb
                                   : spriteSet->octave8va,
                   false);
        break;
    case 2:
        _crescendoRender = std::get<CrescendoRender>(effectRender);
        _drawSimpleEffect(r->value == 1 ? spriteSet->crescendo : spriteSet->diminendo, r->beatRenderStartIndex,
                          r->beatRenderEndIndex, r->width, sp / 2, -1, kSimple);
        break;
    case 3:
        _letRingRender = std::get<LetRingRender>(effectRender);
        drawOctave(*r, spriteSet->letRing, true);
        break;
    case 4:
        _vibratoRender = std::get<VibratoRender>(effectRender);
        _drawSimpleEffect(r->value == 1 ? spriteSet->vibrato1 : spriteSet->vibrato2, r->beatRenderStartIndex,
                          r->beatRenderEndIndex, r->width, 1.5f * sp, 1, kTiled);
        break;
    case 5:
        _trillRender = std::get<TrillRender>(effectRender);
        drawTrill(*r);
        break;
    case 6:
        _torusRender = std::get<TorusRender>(effectRender);
        drawTorus(*r);
        break;
    default: break;
    }
}

float MNEffectNode::calMaxOrMinPositionY(int d, int s, int e) const {
    if (!beatRenderArr || !spriteSet) return 0;
    return rules::spanHeight(*beatRenderArr, d, s, e, spaceHeight, h(spriteSet->noteHeadWhole));
}

Node* MNEffectNode::_drawSimpleEffect(const std::shared_ptr<Sprite>& sprite, int s, int e, float width, float det,
                                      int d, int mode) {
    if (d == 0) {
        const BeatRender* first = beatRenderArr && s >= 0 && s < beatRenderArr->count()
                                      ? &(*beatRenderArr)[static_cast<size_t>(s)]
                                      : nullptr;
        d = first && first->direction < 1 ? 1 : -1;
    }
    const float y = d == -1 ? calMaxOrMinPositionY(-1, s, e) - det : calMaxOrMinPositionY(1, s, e) + det;
    Node* g = glyph(sprite, {0, d == -1 ? 1.f : 0.f}, 0, y);
    if (!g) return nullptr;
    if (width != 0) G::setContentSizeX(*g, width);
    G::setScale(*g, 1, globalScale);
    setMode(*g, mode);
    return g;
}

void MNEffectNode::drawOctave(const SpanRender& r, const std::shared_ptr<Sprite>& sign, bool letRing) {
    const float y = calMaxOrMinPositionY(1, r.beatRenderStartIndex, r.beatRenderEndIndex) + 2 * spaceHeight;
    const float f = 0.8f * globalScale, Sw = f * w(sign);
    glyph(sign, {0, 0.5f}, 0, y, f);
    if (r.width == 0) return;
    const float L = r.width - Sw + headWidth;
    if (letRing && L <= 0) return;
    if (Node* ext = glyph(spriteSet->extendLine, {0, 0.5f}, Sw, y)) {
        G::setContentSizeX(*ext, std::max(L, 0.f));
        setMode(*ext, kTiled);
    }
    bar(2, letRing ? 20.f : 10.f, {0, letRing ? 0.5f : 1.f}, L + Sw, y);
}

void MNEffectNode::drawTrill(const SpanRender& r) {
    const float y = calMaxOrMinPositionY(1, r.beatRenderStartIndex, r.beatRenderEndIndex) + 1.5f * spaceHeight;
    const float Tw = globalScale * w(spriteSet->tr);
    glyph(spriteSet->tr, {0, 0.5f}, 0, y, globalScale);
    if (r.width == 0) return;
    if (Node* wave = glyph(spriteSet->tr2, {0, 0.5f}, Tw, y, globalScale)) {
        G::setContentSizeX(*wave, std::max((r.width - Tw + headWidth) * (2 - globalScale), 0.f) / globalScale);
        setMode(*wave, kTiled);
    }
}

void MNEffectNode::drawTorus(const SpanRender& r) {
    if (!beatRenderArr) return;
    const rules::SlurShape shape = rules::slurShape(*beatRenderArr, r, spaceHeight, headWidth);
    const std::shared_ptr<Sprite> arcs[4] = {spriteSet->tile, spriteSet->tile50, spriteSet->tile80,
                                             spriteSet->tile120};
    if (Node* g = glyph(arcs[shape.arc], {0, 1}, headWidth / 2, shape.startY)) {
        G::setContentSizeX(*g, std::max(shape.width, 0.f));
        G::setScale(*g, 1, globalScale);
        G::setRotation(*g, shape.above ? glm::vec3{-180, 0, -shape.angle} : glm::vec3{0, 0, shape.angle});
    }
}

// ---- Chord names ----

void MNChordNode::initChordNode() {
    takeNode(chordRenderIndex, chordRender.chordOffsetWidth, cursorOffsetWidth);
    if (gameObject) G::setPosition(*gameObject, chordRender.chordOffsetWidth + cursorOffsetWidth, 5 * spaceHeight);
}

void MNChordNode::drawChordNode(bool) {
    if (!chordRender.markName.empty()) drawChordName(chordRender.markName);
}

void MNChordNode::drawChordName(const std::string& chordName) {
    if (chordName.empty()) return;
    if (Node* t = text("mnChordNameNode", chordName, {0, 0}, 0, 60, 40)) G::setContentSize(*t, {100, 40});
}

// ---- Lyrics ----

void MNLyricsNode::initLyricsNode() {
    takeNode(lyricsRender.lyricsRenderIndex, lyricsRender.lyricsOffsetWidth, cursorOffsetWidth);
}

void MNLyricsNode::drawLyricsNode(bool clearMode, bool verticalMode) {
    if (lyricsRender.data.empty() || !gameObject) return;
    float width = 0;
    Node* t = text("lyricsNode", trimmed(lyricsRender.data), {0, 0}, 0, -100, 40, &width);
    if (!t) return;
    t->setName("lyricsNode");
    G::setContentSize(*t, {width, 40});
    G::setPosition(*t, verticalMode ? radius - width / 2 : radius, -100);
    if (clearMode) {
        Color c{0, 0, 0, 0};
        if (beatResultDict) {
            auto it = beatResultDict->find(lyricsRender.beatRenderIndex);
            if (it != beatResultDict->end() && it->second == 1) c = rightColor;
            else if (it != beatResultDict->end() && it->second == 0) c = Color{1, 0, 0, 1};
        }
        setStaffGlyphColor(*t, c);
    }
}

} // namespace pellomar
