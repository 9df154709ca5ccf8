// Elements the finger moves: a floating window kept inside an area of its canvas, and a plain draggable element.
#pragma once

#include "platform/base/callback.h"
#include "platform/input/event_system.h"
#include "platform/scene/behaviour.h"
#include "ui/input/tap_tracker.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace pellomar {

template <class T>
class Type;
class Canvas;
class RectTransform;

/// A small window over a screen (a video view): dragged inside `maxRect`, brought to the front when a drag begins,
/// held still while it fills the screen, and telling a tap from a double tap.
class OnScreenUIDrag : public Behaviour,
                       public BeginDragHandler,
                       public DragHandler,
                       public EndDragHandler,
                       public PointerDownHandler,
                       public PointerUpHandler {
public:
    using TapHandler = Callback<void(Node& go)>;
    static void describe(Type<OnScreenUIDrag>& type);

    OnScreenUIDrag();

    void SetMaxRectAndOffset(glm::vec2 maxRect, glm::vec2 offset);
    void SetMaxRect(glm::vec2 maxRect) { this->maxRect = maxRect; }
    void SetOffset(glm::vec2 offset) { this->offset = offset; }
    void OnDoubleClick(TapHandler onDoubleClick, TapHandler onClick = {});
    /// Clamps a position (window centred on its pivot, anchored top left) into the area and applies it.
    void DragRangeLimit(glm::vec2 position);

    Ref<Canvas> canvas;
    Ref<RectTransform> rt;
    float rangeX = 0, rangeY = 0;
    glm::vec2 maxRect{0};
    glm::vec2 offset{0};
    bool isInLiveMode = false;
    glm::vec2 screenSize{0};
    float currentX = 1, currentY = 1;
    bool isDrag = false;
    TapHandler onClick;
    TapHandler onDoubleClickAction;
    float clickedInterval = 0.5f;

    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    void onPointerDown(PointerEvent&) override {}
    void onPointerUp(PointerEvent& e) override;

protected:
    void onFirstFrame() override;

private:
    bool fillsScreen() const;
    void confirmTap();
    TapTracker taps_;
};

/// Follows the finger on the plane of its own rectangle, at the finger or keeping the offset of the press.
class UIDrag : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    static void describe(Type<UIDrag>& type);
    bool canDrag = true;
    bool m_isPrecision = false;
    glm::vec3 m_offset{0};

    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;

private:
    void follow(glm::vec2 screen);
    bool project(glm::vec2 screen, glm::vec3& out) const;
};

} // namespace pellomar
