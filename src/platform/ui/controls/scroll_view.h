// Scroll views: content dragged inside a viewport, with inertia, elastic ends and linked scroll bars. The change
// event comes whenever the content moved (by code too), once a frame, after that frame's frame hooks. The drag
// handlers can be overridden, and other controls may forward their drags to them.
#pragma once

#include "platform/ui/controls/slider.h"

namespace pellomar {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    static void describe(Type<ScrollRect>& type);

    Ref<RectTransform> content;
    /// The visible area; the scroll view's own rectangle when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;
    Event<glm::vec2> onValueChanged;

    /// 0..1 on each axis: 0 left and bottom, 1 right and top.
    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v);
    void setVerticalNormalizedPosition(float v);
    glm::vec2 velocity() const { return velocity_; }
    void setVelocity(glm::vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }
    /// Whether a frame would leave the view as it is: not held, not gliding or springing back, nothing moved.
    bool settled() const;

    void onInitializePotentialDrag(PointerEvent& e) override;
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onAfterFrame() override;
    void onDestroyed() override;

private:
    struct Bounds {
        glm::vec2 viewMin, viewMax, contentMin, contentMax;
    };
    RectTransform* view() const;
    Bounds bounds() const;
    /// How far the content must move to sit inside the view.
    glm::vec2 outside(const Bounds& b, glm::vec2 delta = {0, 0}) const;
    glm::vec2 localPoint(glm::vec2 screen) const;
    void setContentPosition(glm::vec2 p);
    void updateBars();
    void barMoved(float);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0}, contentStart_{0};
    glm::vec2 velocity_{0};
    glm::vec2 lastPosition_{0}, prevPosition_{1e9f};
    glm::vec2 lastSize_{0};
    bool fromBar_ = false;
    bool tracked_ = false;
};

} // namespace pellomar
