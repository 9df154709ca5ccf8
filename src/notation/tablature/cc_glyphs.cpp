/*
 * Takes nodes from the object pool, resets what an earlier user may have left on them, and hangs
 * them under a parent. addImage is the base for pictures, and drawRun calls it once for each glyph
 * it finds in the map. drawRun and runWidth share one layout function, so a caller can measure a
 * text first and then place it by its right edge.
 */
#include "notation/tablature/cc_glyphs.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

MeshRenderer* meshOn(Node& node, Color tint) {
    // A renderer already present keeps its own colour and scale; the tint counts only when one is
    // added here.
    if (auto* r = node.get<MeshRenderer>()) return r;
    // A copy made where mesh renderers are not described comes without one.
    auto& r = node.add<MeshRenderer>();
    r.color = tint;
    node.transform().setLocalScale({100, 100, 1});
    return &r;
}

} // namespace pellomar

namespace pellomar::tabglyph {

namespace {
using G = GameObjectPanelExtend;
} // namespace

// A missing sprite counts as 0 wide, so callers that divide by a width need a guard of their own.
float width(const std::shared_ptr<Sprite>& s) { return s ? s->rect().width : 0; }
float height(const std::shared_ptr<Sprite>& s) { return s ? s->rect().height : 0; }

Node& addImage(Node& parent, const std::string& pool, const std::shared_ptr<Sprite>& sprite, float x, float y,
               glm::vec2 scale, Color color, Node* templateNode, glm::vec2 pivot) {
    // The sources are tried in order: the pool, a copy of the template, then a bare node. An empty
    // pool name goes straight to the template.
    Node* n = pool.empty() ? nullptr : ObjectPool::getInstance().take(pool);
    if (!n && templateNode) n = G::clone(*templateNode, true);
    if (!n) {
        n = new Node(pool.empty() ? "spriteNode" : pool);
        n->add<SpriteRenderer>();
    }
    if (!pool.empty()) n->setName(pool);
    // A copy made where sprite renderers are not described comes without one.
    if (!n->get<SpriteRenderer>() && !n->get<Image>()) n->add<SpriteRenderer>();
    n->setParent(&parent, false);
    n->transform().setLocalEulerAngles({0, 0, 0});
    // A sprite renderer wins over a UI image when a node has both, and `pivot` has no effect in
    // this branch.
    if (auto* r = n->get<SpriteRenderer>()) {
        if (sprite) r->setSprite(sprite);
        r->color = color;
        n->transform().setLocalPosition({x, y, 0});
        G::setScale(*n, scale.x, scale.y);
    } else if (auto* image = n->get<Image>()) {
        if (sprite) {
            image->setSprite(sprite);
            // The size is taken from the sprite, so this must follow setSprite; without a sprite
            // the image keeps its size as well.
            image->setNativeSize();
        }
        image->setColor(color);
        image->raycastTarget = false;
        if (auto* rt = RectTransform::of(*n)) {
            rt->setAnchors({0, 0}, {0, 0});
            rt->setPivot(pivot);
        }
        G::setPosition(*n, x, y);
        n->transform().setLocalScale({scale.x, scale.y, 1});
    }
    return *n;
}

Node* pooledChild(Node& parent, const std::string& pool) {
    Node* n = ObjectPool::getInstance().take(pool);
    if (!n) return nullptr;
    n->setName(pool);
    // A text another score's drawer used comes back with its size, alignment and style: what a drawer here does not
    // set must be the pool's own.
    ObjectPool::getInstance().restoreText(pool, *n);
    n->setParent(&parent, false);
    n->transform().setLocalEulerAngles({0, 0, 0});
    n->transform().setLocalPosition({0, 0, 0});
    // Nodes with a RectTransform keep the scale they came with, which is why the chord and lyric
    // texts set theirs afterwards.
    if (!RectTransform::of(*n)) G::setScale(*n, 1);
    return n;
}

void setImageColor(Node& node, Color color) {
    if (auto* r = node.get<SpriteRenderer>()) r->color = color;
    else if (auto* g = node.get<Graphic>()) g->setColor(color);
}

float drawRun(Node& parent, const std::string& text, float x, float y, Color color,
              const std::map<std::string, std::shared_ptr<Sprite>>* map, GlyphAlign align, float scale,
              Node* templateNode, float gap) {
    if (!map) return 0;
    auto find = [&](const std::string& k) -> std::shared_ptr<Sprite> {
        const auto it = map->find(k);
        return it == map->end() ? nullptr : it->second;
    };
    // A key the map lacks is measured as 0 wide here and then skipped in the loop.
    const GlyphRun run = layOutGlyphs(text, [&](const std::string& k) { return width(find(k)); }, x, align, scale, gap);
    for (const GlyphPlace& g : run.glyphs) {
        const auto sprite = find(g.key);
        // For example, a glyph 20 wide at scale 0.5 with its left edge at 10 gets its centre at
        // 15.
        if (!sprite) continue;
        // The run gives each glyph's left edge, or the middle one's centre; sprites are placed by their centres.
        const float cx = g.pivot.x == 0 ? g.x + width(sprite) * scale / 2 : g.x;
        addImage(parent, "spriteNode", sprite, cx, y, scale, color, templateNode);
    }
    return run.width;
}

float runWidth(const std::string& text, const std::map<std::string, std::shared_ptr<Sprite>>* map, float scale,
               float gap) {
    if (!map) return 0;
    // Lookup and fallback must stay the same as in drawRun, or texts placed by this width would
    // end in the wrong spot.
    const auto widthOf = [&](const std::string& k) {
        const auto it = map->find(k);
        return it == map->end() ? 0.f : width(it->second);
    };
    return layOutGlyphs(text, widthOf, 0, GlyphAlign::Left, scale, gap).width;
}

} // namespace pellomar::tabglyph
