/*
 * Turns a pull past either end into a data request, in two stages that share flags.
 * ScrollValueChanged runs on a position change, compares the content's offset with the two
 * thresholds and sets IsStop when a pull counts; letting go runs onEndDrag, which reads those
 * flags, tweens the content to the threshold and then calls requestData. Init has to run first,
 * since it subscribes the position handler and measures the view. IsRequestData stays set until
 * DoRefrushComplete, so one request is out at a time.
 */
#include "ui/lists/drag_scroll_rect.h"

#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace pellomar {

void MyDragScrollRect::describe(Type<MyDragScrollRect>& type) {
    type.event("onScrollValueChanged", &MyDragScrollRect::onScrollValueChanged)
        .event("onScrollBeginDrag", &MyDragScrollRect::onScrollBeginDrag)
        .event("onScrollEndDrag", &MyDragScrollRect::onScrollEndDrag)
        .event("onDoRefrushData", &MyDragScrollRect::onDoRefrushData)
        .event("onScrollOverOffsetUp", &MyDragScrollRect::onScrollOverOffsetUp)
        .event("onScrollOverOffsetBottom", &MyDragScrollRect::onScrollOverOffsetBottom)
        .event("onDoRefrushComplete", &MyDragScrollRect::onDoRefrushComplete)
        .field("OffsetDragTop", &MyDragScrollRect::OffsetDragTop)
        .field("OffsetDragBottom", &MyDragScrollRect::OffsetDragBottom)
        .field("MoveOffsetTime", &MyDragScrollRect::MoveOffsetTime)
        .field("IsRequestData", &MyDragScrollRect::IsRequestData)
        .field("IsStop", &MyDragScrollRect::IsStop)
        .method("Init", &MyDragScrollRect::Init)
        .method("DoRefrushComplete", &MyDragScrollRect::DoRefrushComplete);
}

void MyDragScrollRect::onEnabled() {
    ScrollRect::onEnabled();
    // Vertical wins when both directions are on, and a direction that is already set is kept. With
    // neither on it stays None, which matches no drag, so onBeginDrag then rejects them.
    if (m_Direction == None) m_Direction = vertical ? Vertical : horizontal ? Horizontal : None;
}

void MyDragScrollRect::Init() {
    stopMovement();
    // The handler compares equal to itself, so a second Init subscribes nothing more.
    onValueChanged.add(bind(this, &MyDragScrollRect::ScrollValueChanged));
    // The height is measured here and not on later position changes, so after the view is resized
    // the bottom threshold is off until Init runs again.
    RectTransform* view = viewport ? viewport.get() : RectTransform::of(node());
    scrollHeight = view ? view->size().y : 0;
}

void MyDragScrollRect::DoRefrushComplete() {
    IsStop = false;
    IsRequestData = false;
    logError("刷新数据完成DoRefrushComplete");
    onDoRefrushComplete();
}

float MyDragScrollRect::contentHeight() const { return content ? content->size().y : 0; }

void MyDragScrollRect::onBeginDrag(PointerEvent& e) {
    const glm::vec2 d = e.position - e.pressPosition;
    // The longer component decides, and a tie counts as vertical. A move of (30, -12) is
    // horizontal, so a vertical list leaves the whole drag alone.
    m_BeginDragDirection = std::abs(d.x) > std::abs(d.y) ? Horizontal : Vertical;
    accepted_ = m_BeginDragDirection == m_Direction;
    if (!accepted_) return;
    ScrollRect::onBeginDrag(e);
    onScrollBeginDrag();
}

void MyDragScrollRect::onDrag(PointerEvent& e) {
    if (accepted_) ScrollRect::onDrag(e);
}

void MyDragScrollRect::onEndDrag(PointerEvent& e) {
    if (!accepted_) return;
    accepted_ = false;
    // The flags are those of the last position change. The request waits for the tween to
    // complete, so the content is at the threshold before new data is asked for.
    if (content && IsMorethanDragOffsetUp) {
        tween::anchorPosAxis(*content, 1, -OffsetDragTop, MoveOffsetTime).onComplete(bind(this, [this] {
            requestData(0);
        }));
    } else if (content && IsMorethanDragOffsetBottom && IsMorethanContentHeight) {
        // The same point that ScrollValueChanged tests against: content 1000 tall in a 600 view
        // with an offset of 170 comes to rest at 570.
        tween::anchorPosAxis(*content, 1, contentHeight() - scrollHeight + OffsetDragBottom, MoveOffsetTime)
            .onComplete(bind(this, [this] { requestData(1); }));
    }
    ScrollRect::onEndDrag(e);
    onScrollEndDrag();
}

void MyDragScrollRect::requestData(int type) {
    if (IsRequestData) return;
    // Set before the event is raised, so a handler that leads back here is turned away. With no
    // listener nobody would report completion, hence the reset below.
    IsRequestData = true;
    if (onDoRefrushData.empty()) {
        IsRequestData = false;
        return;
    }
    logError("{}", type == 0 ? "下拉刷新数据onDorRefrushData" : "上拉加载数据onDorRefrushData");
    onDoRefrushData(type);
}

void MyDragScrollRect::ScrollValueChanged(glm::vec2 position) {
    onScrollValueChanged(position);
    if (!content) return;
    const float height = contentHeight();
    contentY = content->anchoredPosition().y;
    // The offset is negative while the content is pulled down below its top: -150 is beyond a
    // threshold of 140, -100 is not.
    IsMorethanDragOffsetUp = contentY < -OffsetDragTop;
    IsMorethanContentHeight = height > scrollHeight;
    // For content shorter than the view this can hold at rest: 300 in a 600 view gives a limit of
    // -130, which an offset of 0 exceeds. The bottom pull therefore also needs
    // IsMorethanContentHeight.
    IsMorethanDragOffsetBottom = contentY > height - scrollHeight + OffsetDragBottom;
    if (IsMorethanDragOffsetUp) {
        logError("下拉刷新");
        IsStop = true;
        stopMovement();
        onScrollOverOffsetUp(0, contentY);
        return;
    }
    if (!IsMorethanDragOffsetBottom) {
        IsStop = false;
        if (IsMorethanContentHeight) onScrollOverOffsetBottom(1, contentY - height + scrollHeight);
        onScrollOverOffsetUp(1, contentY);
        return;
    }
    if (IsMorethanContentHeight) {
        logError("上拉刷新");
        IsStop = true;
        stopMovement();
        onScrollOverOffsetBottom(0, contentY - height + scrollHeight);
        return;
    }
    IsStop = false;
    onScrollOverOffsetUp(1, contentY);
}

void MyDragScrollRect::onAfterFrame() {
    // While held, the view's own inertia and elastic return wait.
    if (!IsStop) ScrollRect::onAfterFrame();
}

void MyInputField::describe(Type<MyInputField>& type) {
    type.field("xianNum", &MyInputField::xianNum).field("inp", &MyInputField::inp);
}

} // namespace pellomar
