/*
 * Moves a content rectangle behind a viewport, by dragging, gliding, springing back or scroll
 * bars. The geometry comes from bounds(), which puts both rectangles in the viewport's local
 * space, and outside(), which turns that into the correction needed at an end. Drag handlers place
 * the content directly, while onAfterFrame() measures the drag speed, runs the glide or spring
 * after release, and compares the position and size with the last frame's to update the bars and
 * raise the change event. Moves made here go through setContentPosition(), which holds still an
 * axis that does not scroll.
 */
#include "platform/ui/controls/scroll_view.h"

#include "platform/base/loop_rest.h"
#include "platform/render/canvas.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellomar {

namespace {
/// Pulling past an end moves less and less, like a rubber band.
float rubber(float over, float viewSize) {
    // The result grows with the pull but stays below viewSize. In a view of 400, a pull of 100
    // shows as about 48 and a pull of 400 as about 142. The sign of the pull is kept.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}
// A critically damped spring step: it eases current towards target in roughly smoothTime, and
// velocity carries the speed from one call to the next. From 0 towards 10 at rest, with smoothTime
// 0.1 and dt 0.016, it returns about 0.41 and leaves velocity at about 46.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below defined when the elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime, x = omega * dt;
    // Approximates exp(-x) by a polynomial, which stays between 0 and 1 for a dt of any length, so
    // a long frame cannot make the spring blow up.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target; it then stops there instead of swinging to
    // the other side.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}
} // namespace

void ScrollRect::describe(Type<ScrollRect>& type) {
    type.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("movementType", &ScrollRect::movementType)
        .field("elasticity", &ScrollRect::elasticity)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::setNormalizedPosition)
        .event("onValueChanged", &ScrollRect::onValueChanged)
        .method("stopMovement", &ScrollRect::stopMovement);
}

void ScrollRect::onEnabled() {
    if (!content)
        if (Node* c = node().find("content")) content = RectTransform::of(*c);
    for (Scrollbar* bar : {horizontalScrollbar.get(), verticalScrollbar.get()})
        if (bar) bar->onValueChanged.add(bind(this, &ScrollRect::barMoved));
    // Makes the next onAfterFrame() take the current position as its starting point, without a
    // change event for whatever moved while the view was off.
    tracked_ = false;
    updateBars();
    // A settled view keeps no frame coming: a drag, or what moves its content, comes with frames of its own.
    loop_rest::setHooksIdle(static_cast<const Component*>(this), [this] {
        return settled() ? std::numeric_limits<double>::infinity() : 0.0;
    });
}

// Switched off mid-drag or mid-glide (its screen covered by another), a view comes back still: the finger that held it
// has let go of it, and what it was moving towards is long past.
void ScrollRect::onDisabled() {
    dragging_ = false;
    velocity_ = {0, 0};
}

// The callback set in onEnabled() captures this, so it is replaced by an empty one under the same
// key before the object goes away.
void ScrollRect::onDestroyed() { loop_rest::setHooksIdle(static_cast<const Component*>(this), {}); }

bool ScrollRect::settled() const {
    if (!content) return true;
    // Until onAfterFrame() has run once since enabling, there is no recorded position to compare
    // with, so the view does not count as settled.
    if (dragging_ || !tracked_ || velocity_ != glm::vec2(0)) return false;
    if (movementType == MovementType::Elastic && outside(bounds()) != glm::vec2(0)) return false;
    // Content moved or resized by code differs from what the last frame recorded, so the view
    // stays unsettled until onAfterFrame() has seen the change and reported it.
    return content->anchoredPosition() == prevPosition_ && content->size() == lastSize_;
}

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::of(node());
}

// Gives both rectangles in the view's local space. Without a view or content, everything is zero.
ScrollRect::Bounds ScrollRect::bounds() const {
    Bounds b{};
    RectTransform* v = view();
    RectTransform* c = content.get();
    if (!v || !c) return b;
    Rect vr = v->rect();
    b.viewMin = vr.min();
    b.viewMax = vr.max();
    const Transform& vt = v->node().transform();
    glm::vec2 lo(1e30f), hi(-1e30f);
    // Taking the extremes of all four corners gives an upright box around the content even when it
    // is rotated or scaled relative to the view.
    for (glm::vec3 corner : c->worldCorners()) {
        glm::vec2 p = glm::vec2(vt.inverseTransformPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view sits by its pivot.
    const glm::vec2 size = hi - lo, viewSize = b.viewMax - b.viewMin;
    // Widens the box to the view's size, sharing the spare room by the pivot. With a view 400
    // high, content 300 high and a pivot y of 1, the 100 spare go below, so the content rests
    // against the top. Afterwards the box is no smaller than the view, and so closing a gap at one
    // end does not open one at the other.
    for (int a = 0; a < 2; ++a)
        if (size[a] < viewSize[a]) {
            const float extra = viewSize[a] - size[a];
            lo[a] -= extra * c->pivot()[a];
            hi[a] += extra * (1 - c->pivot()[a]);
        }
    b.contentMin = lo;
    b.contentMax = hi;
    return b;
}

// Measures the gap that would show between content and view after a move by delta, and returns the
// move that closes it. With a view from 0 to 400 and content from 0 to 600, a delta of 30 leaves a
// gap of 30 at the low end and gives -30. Zero means there is no gap.
glm::vec2 ScrollRect::outside(const Bounds& b, glm::vec2 delta) const {
    glm::vec2 off{0, 0};
    const glm::vec2 lo = b.contentMin + delta, hi = b.contentMax + delta;
    for (int a = 0; a < 2; ++a) {
        if (lo[a] > b.viewMin[a]) off[a] = b.viewMin[a] - lo[a];
        else if (hi[a] < b.viewMax[a]) off[a] = b.viewMax[a] - hi[a];
    }
    if (!horizontal) off.x = 0;
    if (!vertical) off.y = 0;
    return off;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Bounds b = bounds();
    glm::vec2 out{0, 0};
    for (int a = 0; a < 2; ++a) {
        // The range is how far the content can travel. Content 1000 wide in a view of 400 has 600;
        // with its left edge 150 before the view's, the position is 150 / 600 = 0.25. Content
        // pulled past an end gives a value below 0 or above 1.
        const float range = (b.contentMax[a] - b.contentMin[a]) - (b.viewMax[a] - b.viewMin[a]);
        // With almost no range the division would be meaningless, so the answer is just one end or
        // the other.
        if (range > 0.001f) out[a] = (b.viewMin[a] - b.contentMin[a]) / range;
        else out[a] = b.viewMin[a] > b.contentMin[a] + 0.001f ? 1.0f : 0.0f;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(glm::vec2 p) {
    // A NaN or an infinity would be written into the content's position and spread to each later
    // calculation from it.
    if (!content || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
    Bounds b = bounds();
    glm::vec2 pos = content->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        const float range = (b.contentMax[a] - b.contentMin[a]) - (b.viewMax[a] - b.viewMin[a]);
        if (range <= 0) continue;
        // The inverse of normalizedPosition(): 0.25 of a range of 600 puts the content's low edge
        // 150 before the view's. The content is then shifted by the difference from where that
        // edge is now.
        const float wantMin = b.viewMin[a] - p[a] * range;
        pos[a] += wantMin - b.contentMin[a];
    }
    setContentPosition(pos);
    // A glide left running would carry the content away from the place just set. The change event
    // is not raised here; onAfterFrame() finds the move and raises it.
    velocity_ = {0, 0};
}

// The other axis gets its own current value back, so it stays in place, but the glide stops on
// both axes.
void ScrollRect::setHorizontalNormalizedPosition(float v) { setNormalizedPosition({v, normalizedPosition().y}); }
void ScrollRect::setVerticalNormalizedPosition(float v) { setNormalizedPosition({normalizedPosition().x, v}); }

void ScrollRect::setContentPosition(glm::vec2 p) {
    if (!content) return;
    glm::vec2 now = content->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p != now) content->setAnchoredPosition(p);
}

// Turns a screen point into the view's own units, so that the content follows the finger whatever
// the scale of the canvas. Without a canvas, the screen point is used as it is.
glm::vec2 ScrollRect::localPoint(glm::vec2 screen) const {
    RectTransform* v = view();
    Canvas* canvas = v ? canvasOf(v->node()) : nullptr;
    if (!canvas) return screen;
    return glm::vec2(v->node().transform().inverseTransformPoint(canvas->screenToWorld(screen)));
}

void ScrollRect::onInitializePotentialDrag(PointerEvent&) { velocity_ = {0, 0}; }

void ScrollRect::onBeginDrag(PointerEvent& e) {
    if (!isActiveAndEnabled() || !content) return;
    dragging_ = true;
    // onDrag() works from these two starting points rather than from the previous event, so
    // rounding does not build up during a long drag.
    pointerStart_ = localPoint(e.position);
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::onDrag(PointerEvent& e) {
    if (!dragging_ || !content) return;
    const glm::vec2 delta = localPoint(e.position) - pointerStart_;
    glm::vec2 pos = contentStart_ + delta;
    // Where the content would be, compared with where it may be.
    const glm::vec2 moveBy = pos - content->anchoredPosition();
    const glm::vec2 off = outside(bounds(), moveBy);
    // This puts the content exactly at its end, which is the final answer for Clamped. Elastic
    // then gives back a reduced part of the overshoot: pulled 100 too far in a view of 400, off is
    // -100 and the content ends about 48 past the end. Unrestricted takes the correction back
    // entirely.
    pos += off;
    if (movementType == MovementType::Elastic) {
        const Bounds b = bounds();
        const glm::vec2 viewSize = b.viewMax - b.viewMin;
        for (int a = 0; a < 2; ++a)
            if (off[a] != 0) pos[a] -= rubber(off[a], viewSize[a]);
    } else if (movementType == MovementType::Unrestricted) {
        pos -= off;
    }
    setContentPosition(pos);
}

// Leaves velocity_ as the drag built it up; onAfterFrame() glides on from there.
void ScrollRect::onEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollRect::onAfterFrame() {
    if (!content) return;
    const float dt = Time::unscaledDelta();
    glm::vec2 pos = content->anchoredPosition();
    if (!dragging_ && dt > 0) {
        const glm::vec2 off = outside(bounds());
        bool moved = false;
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && off[a] != 0) {
                float v = velocity_[a];
                // The target is the position at which the gap closes. A gap takes precedence over
                // the glide on that axis, and the glide's speed feeds into the spring.
                pos[a] = smoothDamp(pos[a], pos[a] + off[a], v, elasticity, dt);
                if (std::abs(v) < 1) v = 0;
                velocity_[a] = v;
                moved = true;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.135, a speed of 1000 falls to 135 in a second.
                velocity_[a] *= std::pow(decelerationRate, dt);
                // The decay alone would take very long to reach zero, and settled() waits for
                // exactly zero.
                if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                pos[a] += velocity_[a] * dt;
                moved = moved || velocity_[a] != 0;
            } else {
                velocity_[a] = 0;
            }
        }
        if (moved) {
            if (movementType == MovementType::Clamped) {
                // outside() measures the content where it really is, so the new position has to be
                // written before the overshoot can be read and taken off.
                setContentPosition(pos);
                pos += outside(bounds());
            }
            setContentPosition(pos);
        }
    }
    const glm::vec2 now = content->anchoredPosition();
    if (dragging_ && inertia && dt > 0) {
        const glm::vec2 v = (now - lastPosition_) / dt;
        // Moves the speed part of the way towards this frame's, about 16% at a dt of 0.016, which
        // evens out jerky input. A finger that rests before letting go brings it back towards
        // zero, so the content is not flung.
        velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10);
    }
    // Updated outside drags too, so that the next drag does not take earlier movement for its own
    // speed.
    lastPosition_ = now;
    const glm::vec2 size = content->size();
    if (!tracked_) {
        tracked_ = true;
        prevPosition_ = now;
        lastSize_ = size;
        updateBars();
    } else if (now != prevPosition_ || size != lastSize_) {
        // Recorded before the event is raised, so content moved again by a listener counts as a
        // new change on the next frame.
        prevPosition_ = now;
        lastSize_ = size;
        updateBars();
        onValueChanged(normalizedPosition());
    }
}

void ScrollRect::updateBars() {
    if (!content) return;
    Bounds b = bounds();
    const glm::vec2 n = normalizedPosition();
    // While this is set, barMoved() ignores the bars, so that updating them cannot move the
    // content in turn.
    fromBar_ = true;
    if (Scrollbar* bar = horizontalScrollbar.get()) {
        const float cs = b.contentMax.x - b.contentMin.x;
        // The handle covers the visible share: a view of 400 over content of 1000 gives 0.4.
        // Content smaller than the view was widened in bounds(), so it gives 1.
        bar->setSize(cs > 0 ? (b.viewMax.x - b.viewMin.x) / cs : 1);
        bar->setValueWithoutNotify(n.x);
    }
    if (Scrollbar* bar = verticalScrollbar.get()) {
        const float cs = b.contentMax.y - b.contentMin.y;
        bar->setSize(cs > 0 ? (b.viewMax.y - b.viewMin.y) / cs : 1);
        bar->setValueWithoutNotify(n.y);
    }
    fromBar_ = false;
}

// Either bar's event reads both bars. An axis without a bar keeps its current position.
void ScrollRect::barMoved(float) {
    if (fromBar_) return;
    glm::vec2 n = normalizedPosition();
    if (Scrollbar* bar = horizontalScrollbar.get()) n.x = bar->value();
    if (Scrollbar* bar = verticalScrollbar.get()) n.y = bar->value();
    setNormalizedPosition(n);
}

} // namespace pellomar
