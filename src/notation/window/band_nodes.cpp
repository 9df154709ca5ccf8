/*
 * Builds the node tree of a score band, mostly by finding a named child or making it, so that a
 * template's own nodes are kept and only what they lack is added. horizontalBandFrame runs the
 * order: rectangle, templates, background, scroller. The returned structs hold references into
 * that tree, so they are valid only while the band's nodes live.
 */
#include "notation/window/band_nodes.h"

#include "notation/tablature/cc_chord_lyrics_nodes.h"

#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

Node& uiChild(Node& parent, const std::string& name) {
    // A child already there is returned as it stands, with no rectangle added; placeRect adds one
    // where it is needed.
    if (Node* n = parent.find(name)) return *n;
    Node& n = parent.addChild(name);
    n.add<RectTransform>();
    return n;
}

void placeRect(Node& node, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size, glm::vec3 position) {
    auto* rt = RectTransform::of(node);
    if (!rt) rt = &node.add<RectTransform>();
    rt->setAnchors(anchor, anchor);
    rt->setPivot(pivot);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition3D(position);
}

Node& maskedContent(Node& view) {
    if (!RectTransform::of(view)) view.add<RectTransform>();
    if (!view.get<RectMask2D>()) view.add<RectMask2D>();
    // Unlike uiChild this adds a child on every call, so call it once for each view.
    Node& content = view.addChild("content");
    auto& rt = content.add<RectTransform>();
    // Anchors that span the full height with a size delta of 0 make the content as high as the
    // view; its width stays 0 until the caller sets one.
    rt.setAnchors({0, 0}, {0, 1});
    rt.setPivot({0, 0});
    rt.setSizeDelta({0, 0});
    rt.setAnchoredPosition({0, 0});
    return content;
}

BandTemplates bandTemplates(Node& band) {
    Node& templates = uiChild(band, "templates");
    templates.setActive(false);
    Node& sprite = templates.addChild("spriteNode");
    sprite.add<SpriteRenderer>();
    return {templates, sprite};
}

BandScroller horizontalScroller(Node& band) {
    Node& view = uiChild(band, "scrollViewNode");
    if (!view.get<RectMask2D>()) view.add<RectMask2D>();
    // Alpha 0 keeps the image unseen while it still gives the gaps between notes something to hit.
    if (!view.get<Image>()) view.add<Image>().setColor(Color{1, 1, 1, 0});
    Node& content = uiChild(view, "contentNode");
    ScrollRect* scroll = view.get<ScrollRect>() ? view.get<ScrollRect>() : &view.add<ScrollRect>();
    scroll->content.reset(RectTransform::of(content));
    scroll->viewport.reset(RectTransform::of(view));
    scroll->vertical = false;
    scroll->movementType = MovementType::Clamped;
    return {view, content, *scroll};
}

BandFrame horizontalBandFrame(Node& band) {
    if (!RectTransform::of(band)) band.add<RectTransform>();
    const BandTemplates made = bandTemplates(band);
    Node& background = uiChild(band, "background");
    // The background is made before the scroller, so it comes first among the children when both
    // are new.
    return {made, background, horizontalScroller(band)};
}

Node& bandCursor(Node& parent) {
    Node& cursor = uiChild(parent, "cursorNode");
    Image* image = cursor.get<Image>();
    if (!image) {
        image = &cursor.add<Image>();
        image->setColor(Color::rgb(0xFF7A6B, 0.8f));
    }
    // This stands outside the branch so that a cursor with its own picture also lets taps through.
    image->raycastTarget = false;
    return cursor;
}

Node& glyphWarmUpText(Node& band) {
    Node& warm = uiChild(band, "allTextStrNode");
    placeRect(warm, {0, 0}, {0, 0}, {1, 1}, {0, 0, 0});
    Text& text = warm.get<Text>() ? *warm.get<Text>() : warm.add<Text>();
    text.setFontSize(CCLyricsNode::LyricsFontSize);
    text.setColor(Color{0, 0, 0, 0});
    text.raycastTarget = false;
    return warm;
}

} // namespace pellomar
