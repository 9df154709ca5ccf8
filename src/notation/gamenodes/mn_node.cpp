#include "notation/gamenodes/mn_node.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"

#include <cmath>
#include <numbers>

namespace pellomar::MusicalNotation {

namespace {

// Gives a node what its pool's nodes carry, in case the copy came without (a template of undescribed parts).
Node& equip(Node& n, const std::string& pool) {
    if (pool == "imageNode") {
        if (!n.get<SpriteRenderer>()) n.add<SpriteRenderer>();
    } else {
        if (!RectTransform::of(n)) n.add<RectTransform>();
        if (pool != "ccNode" && !n.get<Text>()) n.add<Text>();
    }
    return n;
}

// Other drawers keep pictures of the same name (a rhythm game's pulse picture is an "imageNode" image too), and one
// that hung under a node of this view comes back to this pool with it: drawn as a glyph, its picture would be
// stretched to a bar line's size over the whole staff.
bool foreign(const Node& n, const std::string& pool) { return pool == "imageNode" && n.get<Image>(); }

Node& fromPool(const std::string& pool, const std::string& fallbackName) {
    if (Node* n = ObjectPool::getInstance().take(pool)) {
        if (!foreign(*n, pool)) return equip(*n, pool);
        destroyNow(*n);
        return equip(createNode(fallbackName), pool);
    }
    // No pool yet (a drawer used outside a layer): a loose node of the same make.
    return equip(*new Node(fallbackName), pool);
}

} // namespace

float MNNode::w(const Sprite* s) { return s ? s->rect().width : 0; }
float MNNode::h(const Sprite* s) { return s ? s->rect().height : 0; }

Node& MNNode::takeNode(const std::string& name, float x, float y) {
    Node& n = fromPool("ccNode", name);
    n.setName(name);
    if (auto* rt = RectTransform::of(n)) {
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta({0, 0});
    }
    GameObjectPanelExtend::setPosition(n, x, y);
    n.transform().setLocalScale({1, 1, 1});
    // A pooled node comes back whole: the beat it stood for may have faded it out at the view's edge.
    if (auto* group = n.get<CanvasGroup>()) group->alpha = 1;
    gameObject.reset(&n);
    return n;
}

Node& MNNode::createGlyph(const std::shared_ptr<Sprite>& sprite) {
    Node& g = fromPool("imageNode", "imageNode");
    g.setName("imageNode");
    g.transform().setLocalEulerAngles({0, 0, 0});
    if (auto* r = g.get<SpriteRenderer>()) {
        r->setSprite(sprite);
        r->color = mncolor::black;
        // A glyph sorts with whatever hosts the score, so that a picture the host lays over the score hides it; the
        // tree order lays the glyphs (a stem first, then its heads and what is drawn on them).
        r->sortingOrder = 0;
    }
    return g;
}

Node& MNNode::addGlyph(Node& parent, const std::shared_ptr<Sprite>& sprite, float x, float y, float scale,
                       Color color) {
    Node& g = createGlyph(sprite);
    g.setParent(&parent, false);
    GameObjectPanelExtend::setPosition(g, x, y);
    GameObjectPanelExtend::setScale(g, scale);
    setGlyphColor(g, color);
    return g;
}

Node& MNNode::addBar(Node& parent, float x, float y, float width, float height, Color color) {
    Node& g = createGlyph(spriteSet ? spriteSet->unit44 : nullptr);
    g.setParent(&parent, false);
    GameObjectPanelExtend::setPosition(g, x, y);
    const auto* r = g.get<SpriteRenderer>();
    if (const Sprite* s = r ? r->sprite() : nullptr; s && s->rect().width > 0 && s->rect().height > 0)
        g.transform().setLocalScale({width / s->rect().width * 100, height / s->rect().height * 100, 1});
    setGlyphColor(g, color);
    return g;
}

Node& MNNode::addSmoothBar(Node& parent, float x, float y, float width, float height, Color color) {
    if (!spriteSet || !spriteSet->game_beam) return addBar(parent, x, y, width, height, color);
    Node& g = createGlyph(spriteSet->game_beam);
    g.setParent(&parent, false);
    GameObjectPanelExtend::setPosition(g, x, y);
    const Rect r = spriteSet->game_beam->rect();
    // The picture's clear rows lie outside the bar's height.
    const float drawn = height / MNSpriteSet::kSmoothBarSolid;
    if (r.width > 0 && r.height > 0) g.transform().setLocalScale({width / r.width * 100, drawn / r.height * 100, 1});
    setGlyphColor(g, color);
    return g;
}

Node& MNNode::placeGlyph(Node& parent, const std::shared_ptr<Sprite>& sprite, float px, float py, float x, float y,
                         float sx, float sy, float angle, bool flip) {
    Node& g = createGlyph(sprite);
    g.setParent(&parent, false);
    float ox = (0.5f - px) * w(sprite) * sx, oy = (0.5f - py) * h(sprite) * sy;
    if (flip) oy = -oy;
    const float a = angle * std::numbers::pi_v<float> / 180;
    GameObjectPanelExtend::setPosition(g, x + ox * std::cos(a) - oy * std::sin(a),
                                       y + ox * std::sin(a) + oy * std::cos(a));
    GameObjectPanelExtend::setScale(g, sx, sy);
    g.transform().setLocalEulerAngles({flip ? -180.f : 0.f, 0, angle});
    return g;
}

Node& MNNode::addText(Node& parent, const std::string& pool, const std::string& text, float x, float y, float fontSize,
                      bool centred) {
    Node& t = fromPool(pool, pool);
    t.setName(pool);
    // What this drawer does not set below (font, style) comes from the pool's template, not from the node's last use.
    ObjectPool::getInstance().restoreText(pool, t);
    t.setParent(&parent, false);
    t.transform().setLocalScale({1, 1, 1});
    if (Text* label = t.get<Text>()) {
        label->setText(text);
        label->setFontSize(fontSize);
        label->setAlignment(centred ? TextAnchor::LowerCenter : TextAnchor::LowerLeft);
        label->setHorizontalOverflow(HorizontalOverflow::Overflow);
        label->setColor(Color{0.23f, 0.2f, 0.33f, 1});
        label->raycastTarget = false;
        const float width = std::max(label->preferredSize().x, 1.f);
        if (auto* rt = RectTransform::of(t)) {
            rt->setAnchors({0, 0}, {0, 0});
            rt->setPivot({centred ? 0.5f : 0.f, 0});
            rt->setSizeDelta({width, fontSize * 1.3f});
            rt->setAnchoredPosition({x, y});
        }
    }
    return t;
}

void setGlyphColor(Node& glyph, Color color) {
    if (auto* r = glyph.get<SpriteRenderer>()) r->color = color;
    else if (auto* t = glyph.get<Text>()) t->setColor(color);
}

} // namespace pellomar::MusicalNotation
