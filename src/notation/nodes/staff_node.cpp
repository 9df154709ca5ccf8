/*
 * Makes the pooled objects a staff drawing is built from and hangs them under the node's own
 * object or a given parent. A bar is a glyph stretched from a plain sprite and a line is a bar
 * turned to an angle, so both pass on the glyph's null result when there is no owner or no pooled
 * object. Glyphs, texts and holders are anchored to the parent's bottom-left corner.
 */
#include "notation/nodes/staff_node.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "engines/score/render_tree.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/glyphs/music_notation_config.h"
#include "notation/rules/notation_rules.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"
#include "ui/effects/skew_image.h"

#include <cmath>

namespace pellomar {

using G = GameObjectPanelExtend;

float StaffNode::w(const std::shared_ptr<Sprite>& s) { return s ? s->rect().width : 0; }
float StaffNode::h(const std::shared_ptr<Sprite>& s) { return s ? s->rect().height : 0; }

QVTSize StaffNode::scaled(const std::shared_ptr<Sprite>& s) {
    QVTSize r{w(s), h(s)};
    MusicNotationConfig::reScaleRectSize(r);
    return r;
}

// A zero or negative scale selects the shared configuration value, not the node's own globalScale
// member.
float StaffNode::scaleOr(float scale) { return scale > 0 ? scale : MusicNotationConfig::globalScale; }

Node* StaffNode::glyph(const std::shared_ptr<Sprite>& sprite, glm::vec2 pivot, float x, float y, float scale,
                       Node* parent) {
    Node* owner = parent ? parent : gameObject.get();
    if (!owner) return nullptr;
    Node* g = SkewImageExtend::createSkewImageWithSprite(spriteNode.get(), sprite, "skimageNode", true);
    if (!g) return nullptr;
    if (auto* rt = RectTransform::of(*g)) rt->setAnchors({0, 0}, {0, 0});
    G::setAnchorPoint(*g, pivot);
    G::addChild(*owner, *g);
    G::setPosition(*g, x, y);
    G::setScale(*g, scale);
    return g;
}

Node* StaffNode::bar(float width, float height, glm::vec2 pivot, float x, float y, Node* parent) {
    Node* g = glyph(spriteSet ? spriteSet->unit44 : nullptr, pivot, x, y, 1, parent);
    if (g) G::setContentSize(*g, {width, height});
    return g;
}

// The bar is as long as the hypotenuse and its top-left pivot stands on the start point. For (30,
// 40) it is 50 long at about 53 degrees. A dx of 0 is handled apart because dy / dx would divide
// by zero.
Node* StaffNode::line(float x, float y, float dx, float dy, float thickness, Node* parent) {
    const float length = std::hypot(dx, dy);
    Node* g = bar(length, thickness, {0, 1}, x, y, parent);
    if (g && dx != 0) G::setRotation(*g, notationrules::degrees(std::atan(dy / dx)));
    else if (g) G::setRotation(*g, dy >= 0 ? 90.f : -90.f);
    return g;
}

Node* StaffNode::text(const std::string& pool, const std::string& value, glm::vec2 pivot, float x, float y,
                      float height, float* width, Node* parent) {
    Node* owner = parent ? parent : gameObject.get();
    if (!owner) return nullptr;
    Node* t = G::clone(spriteNode ? *spriteNode : *owner, true, pool);
    if (!t) return nullptr;
    t->setName(pool);
    // Another score's drawer may have used this node with its own size, alignment or style.
    ObjectPool::getInstance().restoreText(pool, *t);
    if (auto* rt = RectTransform::of(*t)) rt->setAnchors({0, 0}, {0, 0});
    // Measured after the style is restored, since the font decides the preferred width that the
    // box then takes.
    const float wide = G::setText(*t, value).x;
    if (width) *width = wide;
    G::setAnchorPoint(*t, pivot);
    G::setContentSize(*t, {wide, height});
    G::addChild(*owner, *t);
    G::setPosition(*t, x, y);
    return t;
}

Node* StaffNode::holder(glm::vec2 pivot, float x, float y) {
    if (!gameObject) return nullptr;
    Node* n = ObjectPool::getInstance().take("ccNode");
    if (!n) return nullptr;
    n->setName("ccNode");
    if (!RectTransform::of(*n)) n->add<RectTransform>();
    if (auto* rt = RectTransform::of(*n)) {
        rt->setAnchors({0, 0}, {0, 0});
        rt->setSizeDelta({0, 0});
    }
    G::setAnchorPoint(*n, pivot);
    G::addChild(*gameObject, *n);
    G::setPosition(*n, x, y);
    // A scale left from an earlier use would otherwise carry over to everything placed under the
    // holder.
    n->transform().setLocalScale({1, 1, 1});
    return n;
}

void setStaffGlyphColor(Node& glyph, Color color) { G::setColor(glyph, color); }

} // namespace pellomar
