#include "ui/input/drag.h"

#include "platform/base/log.h"
#include "platform/render/canvas.h"
#include "platform/render/screen.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace pellomar {

namespace {
constexpr float kLiveAspect = 1.7777778f; // 16:9

/// The lower bound wins when the bounds cross.
float clampLowFirst(float v, float low, float high) {
    if (v < low) return low;
    if (v > high) return high;
    return v;
}
} // namespace

void OnScreenUIDrag::describe(Type<OnScreenUIDrag>& type) {
    type.field("isInLiveMode", &OnScreenUIDrag::isInLiveMode)
        .field("clickedInterval", &OnScreenUIDrag::clickedInterval)
        .method("SetMaxRect", &OnScreenUIDrag::SetMaxRect)
        .method("SetOffset", &OnScreenUIDrag::SetOffset)
        .method("SetMaxRectAndOffset", &OnScreenUIDrag::SetMaxRectAndOffset)
        .method("DragRangeLimit", &OnScreenUIDrag::DragRangeLimit);
}

OnScreenUIDrag::OnScreenUIDrag() : taps_(*this) {
    taps_.onSingle = bind(this, [this] { confirmTap(); });
    taps_.onDouble = bind(this, [this] {
        logInfo("OnScreenUIDrag OnPointerUp 触发双击");
        if (onDoubleClickAction) onDoubleClickAction(node());
    });
}

void OnScreenUIDrag::onFirstFrame() {
    rt = RectTransform::of(node());
    canvas = node().getInParent<Canvas>();
    const RectTransform* canvasRect = canvas ? RectTransform::of(canvas->node()) : nullptr;
    const glm::vec2 size = canvasRect ? canvasRect->size() : Screen::size();
    screenSize = maxRect = size;
    if (isInLiveMode && size.y > 0) {
        const float aspect = size.x / size.y;
        if (aspect < kLiveAspect) screenSize.y = size.x / kLiveAspect;
        else if (aspect > kLiveAspect) screenSize.x = size.y * kLiveAspect;
    }
    currentX = size.x / float(std::max(1, Screen::width()));
    currentY = size.y / float(std::max(1, Screen::height()));
}

void OnScreenUIDrag::SetMaxRectAndOffset(glm::vec2 maxRect, glm::vec2 offset) {
    this->maxRect = maxRect;
    this->offset = offset;
}

void OnScreenUIDrag::OnDoubleClick(TapHandler onDoubleClick, TapHandler onClick) {
    onDoubleClickAction = std::move(onDoubleClick);
    this->onClick = std::move(onClick);
}

bool OnScreenUIDrag::fillsScreen() const { return rt && rt->size() == screenSize; }

void OnScreenUIDrag::onBeginDrag(PointerEvent&) {
    logInfo("Drag Begin");
    if (!fillsScreen()) node().setAsLastSibling();
}

void OnScreenUIDrag::onDrag(PointerEvent& e) {
    if (!rt || fillsScreen()) return;
    logInfo("Drag OnDrag");
    isDrag = true;
    DragRangeLimit(rt->anchoredPosition() + glm::vec2(e.delta.x * currentX, e.delta.y * currentY));
}

void OnScreenUIDrag::DragRangeLimit(glm::vec2 position) {
    if (!rt) rt = RectTransform::of(node());
    if (!rt) return;
    const glm::vec2 size = rt->size();
    rangeX = clampLowFirst(position.x, size.x * 0.5f + offset.x, offset.x + maxRect.x - size.x * 0.5f);
    rangeY = clampLowFirst(position.y, size.y * 0.5f - maxRect.y - offset.y, -size.y * 0.5f - offset.y);
    rt->setAnchoredPosition({rangeX, rangeY});
}

void OnScreenUIDrag::onEndDrag(PointerEvent&) { logInfo("Drag OnEndDrag"); }

void OnScreenUIDrag::onPointerUp(PointerEvent&) {
    if (isDrag) {
        logInfo("OnScreenUIDrag OnPointerUp 过滤单双击事件");
        isDrag = false;
        return;
    }
    if (!onDoubleClickAction) {
        if (onClick) {
            logInfo("OnScreenUIDrag OnPointerUp 触发单击事件");
            onClick(node());
        }
        logError("OnScreenUIDrag 没有注册onDoubleClickAction");
        return;
    }
    taps_.clickedInterval = clickedInterval;
    taps_.tap();
}

void OnScreenUIDrag::confirmTap() {
    if (!onClick) return;
    logInfo("OnScreenUIDrag OnPointerUp 触发单击事件");
    onClick(node());
}

// ---- UIDrag

void UIDrag::describe(Type<UIDrag>& type) {
    type.field("canDrag", &UIDrag::canDrag).field("m_isPrecision", &UIDrag::m_isPrecision);
}

bool UIDrag::project(glm::vec2 screen, glm::vec3& out) const {
    Canvas* canvas = node().getInParent<Canvas>();
    if (!canvas) return false;
    out = canvas->screenToWorld(screen);
    out.z = node().transform().position().z;
    return true;
}

void UIDrag::onBeginDrag(PointerEvent& e) {
    if (!canDrag) return;
    m_offset = glm::vec3(0);
    glm::vec3 at;
    if (m_isPrecision && project(e.position, at)) m_offset = node().transform().position() - at;
    follow(e.position);
}

void UIDrag::onDrag(PointerEvent& e) {
    if (canDrag) follow(e.position);
}

void UIDrag::onEndDrag(PointerEvent& e) {
    if (canDrag) follow(e.position);
}

void UIDrag::follow(glm::vec2 screen) {
    glm::vec3 at;
    if (project(screen, at)) node().transform().setPosition(at + m_offset);
}

} // namespace pellomar
