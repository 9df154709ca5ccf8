/*
 * Three scroll views that differ in how they treat a drag or the rows. MyScrollRect sends a drag
 * to itself, to a second view or to both, depending on its main direction. MyScrollView switches
 * off rows that lie outside the view whenever the position changes, once Init has subscribed it.
 * ScrollRectSi blocks scrolling at the start of a drag until the movement proves vertical or
 * sideways, and reports the row under the starting point with its drag events.
 */
#include "ui/lists/scroll_variants.h"

#include "platform/base/log.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "ui/lists/warp_content.h"

#include <cmath>

namespace pellomar {

// ---- MyScrollRect -------------------------------------------------------------------------------------------------

void MyScrollRect::describe(Type<MyScrollRect>& type) {
    // Scripts see these events under the names that the overridden drag handlers already occupy in
    // C++.
    type.event("onBeginDrag", &MyScrollRect::onBeginDragEvent)
        .event("onDrag", &MyScrollRect::onDragEvent)
        .event("onEndDrag", &MyScrollRect::onEndDragEvent)
        .field("otherRect", &MyScrollRect::otherRect)
        .field("damping", &MyScrollRect::damping)
        .field("dragStatus", &MyScrollRect::dragStatus);
}

void MyScrollRect::onBeginDrag(PointerEvent& e) {
    dragStatus = Undecided;
    startPos = e.position;
    // The direction is not known yet, so both views begin the drag and either can take it over.
    if (otherRect) otherRect->onBeginDrag(e);
    ScrollRect::onBeginDrag(e);
    onBeginDragEvent(Ref<Node>(&node()));
}

void MyScrollRect::onDrag(PointerEvent& e) {
    if (dragStatus == Undecided) {
        endPos = e.position - startPos;
        const float dx = endPos.x, dy = endPos.y;
        // Undecided until the pointer has gone farther than damping, and also while both
        // components are equal. With damping 10, a move of (12, 5) has length 13 and goes to this
        // view if it scrolls horizontally; (5, 12) goes to the other. The horizontal setting is
        // tested first, so the vertical branches matter only when it is off.
        if (glm::length(endPos) > damping) {
            if (std::abs(dy) < std::abs(dx) && horizontal) dragStatus = Mine;
            else if (std::abs(dx) < std::abs(dy) && horizontal) dragStatus = Other;
            else if (std::abs(dy) > std::abs(dx) && vertical) dragStatus = Mine;
            else if (std::abs(dx) > std::abs(dy) && vertical) dragStatus = Other;
        }
    }
    // The choice holds until the next drag begins. Before it is made both views follow the
    // pointer; once this view has the drag, onDragEvent is no longer raised.
    switch (dragStatus) {
    case Mine: ScrollRect::onDrag(e); break;
    case Other:
        onDragEvent(Ref<Node>(&node()));
        if (otherRect) otherRect->onDrag(e);
        break;
    default:
        ScrollRect::onDrag(e);
        onDragEvent(Ref<Node>(&node()));
        if (otherRect) otherRect->onDrag(e);
        break;
    }
}

void MyScrollRect::onEndDrag(PointerEvent& e) {
    // Both views began the drag, so both must end it whoever won. The event is reset only after
    // they have received it.
    if (otherRect) otherRect->onEndDrag(e);
    ScrollRect::onEndDrag(e);
    onEndDragEvent(Ref<Node>(&node()));
    e.reset();
}

// ---- MyScrollView -------------------------------------------------------------------------------------------------

void MyScrollView::describe(Type<MyScrollView>& type) {
    type.method("Init", &MyScrollView::Init).method("CalcuateItemPos", &MyScrollView::CalcuateItemPos);
}

void MyScrollView::Init() { onValueChanged.add(bind(this, &MyScrollView::changed)); }

void MyScrollView::CalcuateItemPos() {
    if (!content || content->node().childCount() == 0) return;
    if (!layout_) layout_.reset(content->node().get<VerticalLayoutGroup>());
    // Hidden rows must not make the others move up.
    if (layout_ && layout_->enabled()) layout_->setEnabled(false);
    if (!haveCorners_) {
        RectTransform* view = viewport ? viewport.get() : RectTransform::of(node());
        if (!view) return;
        // Taken once, so the view is expected to keep its place and size on screen from the first
        // call on.
        corners_ = view->worldCorners();
        haveCorners_ = true;
    }
    const float viewBottom = corners_[0].y, viewTop = corners_[1].y;
    Node& list = content->node();
    for (std::size_t i = 0; i < list.childCount(); ++i) {
        Node& row = list.child(i);
        RectTransform* r = RectTransform::of(row);
        if (!r) continue;
        const auto c = r->worldCorners();
        // A row is out only when it lies wholly beyond an edge. In a view from 100 to 700, a row
        // whose bottom is at 710 is hidden, one at 700 stays. Hidden rows are tested too, so they
        // come back.
        const bool out = c[0].y > viewTop || c[1].y < viewBottom;
        row.setActive(!out);
    }
}

// ---- ScrollRectSi -------------------------------------------------------------------------------------------------

void ScrollRectSi::describe(Type<ScrollRectSi>& type) {
    type.field("minDisX", &ScrollRectSi::minDisX)
        .field("minDisY", &ScrollRectSi::minDisY)
        .field("paddingTop", &ScrollRectSi::paddingTop)
        .field("paddingBottom", &ScrollRectSi::paddingBottom)
        .field("ceilHeight", &ScrollRectSi::ceilHeight)
        .field("ceilHeightSpace", &ScrollRectSi::ceilHeightSpace)
        .event("dragAct", &ScrollRectSi::dragAct)
        .event("horizontalDragAct", &ScrollRectSi::horizontalDragAct);
}

void ScrollRectSi::onEnabled() {
    ScrollRect::onEnabled();
    // Once, with the template's settings in place: the view's own directions and the rows' geometry.
    if (taken_) return;
    // A drag turns both directions off for a while; reading them again on a later enable could
    // record that state as the view's own.
    taken_ = true;
    beginHorizontalType = horizontal;
    beginVerticalType = vertical;
    if (auto* warp = node().get<UIWarpContent>()) {
        paddingTop = warp->paddingTop;
        paddingBottom = warp->paddingBottom;
        ceilHeight = warp->cellHeight;
        ceilHeightSpace = warp->cellHeightSpace;
    }
}

int ScrollRectSi::rowAt(glm::vec2 contentPoint) const {
    const float Y = -contentPoint.y;
    const float height = content ? content->size().y : 0;
    if (!content || content->node().childCount() == 0 || Y <= paddingTop || Y >= height - paddingBottom) return -1;
    const float pitch = ceilHeight + ceilHeightSpace;
    if (pitch <= 0) return -1;
    // Counts pitches from the top padding, starting at 1. With padding 10 and pitch 100, a point
    // 250 down gives 2.4, rounded up to 3, which is row 2 counted from 0.
    const int b = static_cast<int>(std::ceil((Y - paddingTop) / pitch));
    return Y - pitch * static_cast<float>(b) <= ceilHeight ? b - 1 : -1;
}

void ScrollRectSi::onBeginDrag(PointerEvent& e) {
    ScrollRect::onBeginDrag(e);
    // The base view has begun the drag, but with both directions off the content stays still until
    // onDrag has decided.
    horizontal = false;
    vertical = false;
    beginPos = e.position;
    if (content) {
        const Rect screen = screenRectOf(content->node());
        const glm::vec2 size = content->size();
        if (screen.height > 0 && screen.width > 0) {
            // From the content's top left, y up, in its own units.
            const float scale = size.y / screen.height;
            dragItemId =
                rowAt({(e.position.x - screen.x) * scale, (e.position.y - (screen.y + screen.height)) * scale});
        }
    }
    isFirst = true;
}

void ScrollRectSi::onDrag(PointerEvent& e) {
    ScrollRect::onDrag(e);
    endPos = e.position;
    const glm::vec2 d = endPos - beginPos;
    if (isFirst) {
        // Vertical is tested first and wins when both limits are passed in one event. It gives the
        // directions back, so the list follows from the next event on. A sideways drag raises
        // horizontalDragAct once and leaves them off until the drag ends.
        if (std::abs(d.y) > minDisY) {
            horizontal = beginHorizontalType;
            vertical = beginVerticalType;
            isFirst = false;
        } else if (std::abs(d.x) > minDisX) {
            isFirst = false;
            horizontalDragAct(dragItemId, d);
        }
    }
    dragAct(dragItemId, d);
}

void ScrollRectSi::onEndDrag(PointerEvent& e) {
    ScrollRect::onEndDrag(e);
    e.reset();
    // Needed after a sideways drag or one too short to decide, which would otherwise leave the
    // list unable to scroll.
    horizontal = beginHorizontalType;
    vertical = beginVerticalType;
    isFirst = true;
}

void ScrollRectEvent0::describe(Type<ScrollRectEvent0>& type) {}

void ScrollRectEvent0::AddListener(const std::function<void()>&) { logError("Inject_______________________________1"); }

} // namespace pellomar
