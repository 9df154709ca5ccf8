/*
 * Draws the string lines of one stave row and shares its drags between the list around it and the
 * row's own sideways scroll. Whoever builds a row fills lineRender and the references first and
 * then calls setScrollMode; the first frame draws the strings, and recycelCell undoes the scroll
 * mode before the row is pooled. The row's own scroll is switched on when it takes a move, and a
 * timer switches it off again.
 */
#include "notation/vertical/cc_stave_cell.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/tablature/cc_glyphs.h"
#include "notation/vertical/vertical_rules.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
using G = GameObjectPanelExtend;
const Color kStringGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kStringsZ = 10;
} // namespace

void CCStaveCell::describe(Type<CCStaveCell>& type) {
    type.field("stringContentNode", &CCStaveCell::stringContentNode)
        .field("contentNode", &CCStaveCell::contentNode)
        .field("chordNode", &CCStaveCell::chordNode)
        .field("lyricsNode", &CCStaveCell::lyricsNode)
        .field("scrollViewObj", &CCStaveCell::scrollViewObj)
        .field("scrollContent", &CCStaveCell::scrollContent)
        .field("parentScrollRect", &CCStaveCell::parentScrollRect)
        .field("thisScrollRect", &CCStaveCell::thisScrollRect)
        .method("recycelCell", &CCStaveCell::recycelCell)
        .method("disableThisScrollRect", &CCStaveCell::disableThisScrollRect);
}

void CCStaveCell::onFirstFrame() {
    // lineRender must be filled before the first frame, because the length of the string lines
    // comes from it.
    contentSize = {lineRender.lineWidth, lineRender.lineHeight};
    spriteSet = CCStaveSpriteSet::Instance();
    dealStringContentNode(lineRender.stringNum, renderInfor.spaceHeight);
    if (stringContentNode) {
        glm::vec3 p = stringContentNode->transform().localPosition();
        stringContentNode->transform().setLocalPosition({p.x, p.y, kStringsZ});
    }
    if (thisScrollRect) thisScrollRect->onValueChanged.add(bind(this, &CCStaveCell::OnThisScrollValueChanged));
}

void CCStaveCell::dealStringContentNode(int stringNum, float spaceHeight) {
    if (!stringContentNode) return;
    G::removeAllChildren(*stringContentNode);
    const auto bar = spriteSet ? spriteSet->unitBarSprite : nullptr;
    const float w = contentSize.x;
    // The width is at least 1 because it divides the scale below: a bar 4 wide on a row of 800 is
    // stretched 200 times.
    const float bw = std::max(1.f, tabglyph::width(bar)), bh = tabglyph::height(bar);
    for (int i = 0; i < stringNum; ++i) {
        // Each line lies in the middle of its space: a spaceHeight of 20 puts them at 10, 30, 50
        // and so on.
        Node& line = tabglyph::addImage(*stringContentNode, "", bar, w / 2, spaceHeight / 2 + static_cast<float>(i) * spaceHeight,
                                        {w / bw, bh > 1 ? 1.f : 2.f}, kStringGrey, spriteNode.get());
        line.setName(std::to_string(i));
    }
}

void CCStaveCell::moveLayersUnder(Node& parent) {
    for (Node* layer : {stringContentNode.get(), contentNode.get(), chordNode.get(), lyricsNode.get()})
        if (layer) layer->setParent(&parent, false);
}

// This only turns the row's scroll on. Passing false leaves the layers where they are; recycelCell
// is what brings them back.
void CCStaveCell::setScrollMode(bool scrolls) {
    if (scrolls && scrollViewObj && scrollContent) {
        scrollViewObj->setActive(true);
        if (auto* rt = RectTransform::of(*scrollContent)) rt->setSizeDelta({lineRender.lineWidth, rt->sizeDelta().y});
        moveLayersUnder(*scrollContent);
        // A pooled row may have been left scrolled, so each use starts at its left end.
        if (auto* rt = RectTransform::of(*scrollContent)) rt->setAnchoredPosition({0, rt->anchoredPosition().y});
        if (thisScrollRect) thisScrollRect->setEnabled(false);
    }
    // A reused row redraws its strings only when the width changed by more than 1. Before the
    // first frame spriteSet is still null, and onFirstFrame does the drawing.
    if (spriteSet && std::abs(contentSize.x - lineRender.lineWidth) > 1) {
        contentSize = {lineRender.lineWidth, lineRender.lineHeight};
        dealStringContentNode(lineRender.stringNum, renderInfor.spaceHeight);
    }
}

bool CCStaveCell::ownScroll() const { return scrollViewObj && scrollViewObj->activeSelf(); }

void CCStaveCell::recycelCell() {
    ObjectPool& pools = ObjectPool::getInstance();
    if (scrollViewObj) scrollViewObj->setActive(false);
    moveLayersUnder(node());
    for (Node* layer : {contentNode.get(), chordNode.get(), lyricsNode.get()})
        if (layer) G::removeAllChildren(*layer);
    // A switch-off still pending from this use must not fire during the row's next one.
    cancelInvoke("disableThisScrollRect");
    begun_ = false;
    if (pools.hasPool(kPool)) {
        node().setParent(&pools.getPoolRootObject(), false);
        pools.put(kPool, node());
    }
}

void CCStaveCell::onBeginDrag(PointerEvent& e) {
    // Kept because the row's scroll joins a drag late: it gets this as its begin event at the
    // first move it takes.
    tempData = e;
    begun_ = false;
    if (parentScrollRect) parentScrollRect->onBeginDrag(e);
}

void CCStaveCell::onDrag(PointerEvent& e) {
    if (thisScrollRect && vertical::dragScrollsRow(ownScroll(), e.delta)) {
        if (!thisScrollRect->enabled()) {
            thisScrollRect->setEnabled(true);
            thisScrollRect->onBeginDrag(tempData);
        }
        thisScrollRect->onDrag(e);
        return;
    }
    if (parentScrollRect) parentScrollRect->onDrag(e);
}

void CCStaveCell::onEndDrag(PointerEvent& e) {
    // The list was told of the drag's start, so it is told of the end even if the row took the
    // moves.
    if (parentScrollRect) parentScrollRect->onEndDrag(e);
    if (thisScrollRect && thisScrollRect->enabled()) thisScrollRect->onEndDrag(e);
}

void CCStaveCell::OnThisScrollValueChanged(glm::vec2) {
    // Restarts the wait, so that a row still moving is not switched off.
    cancelInvoke("disableThisScrollRect");
    invoke("disableThisScrollRect", kOwnScrollRest);
}

void CCStaveCell::disableThisScrollRect() {
    if (thisScrollRect) thisScrollRect->setEnabled(false);
}

} // namespace pellomar
