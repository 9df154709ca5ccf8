/*
 * Turns pointer positions and values set from code into anchors for a handle, and for Slider a
 * fill, along a track. A press or drag goes through fractionAt, which gives 0..1 along the
 * direction, then setFromPointer, then set, where values from code enter too. There the value is
 * limited and stored, refresh writes the anchors, and onValueChanged is raised if asked. Writing
 * the direction, range or rects directly moves nothing until refresh runs.
 */
#include "platform/ui/controls/slider.h"

#include "platform/render/canvas.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

int TrackControl::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}
bool TrackControl::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

// The handle's parent counts as the track because the handle's anchors are fractions of that
// parent; measuring the pointer against the same rectangle keeps the two in step. Without one, the
// control's own rectangle serves.
RectTransform* TrackControl::trackRect() const {
    if (RectTransform* h = handleRect.get())
        if (Node* p = h->node().parent())
            if (RectTransform* r = RectTransform::of(*p)) return r;
    return RectTransform::of(node());
}

float TrackControl::fractionAt(glm::vec2 screen) const {
    RectTransform* track = trackRect();
    Canvas* canvas = track ? canvasOf(track->node()) : nullptr;
    if (!track || !canvas) return 0;
    glm::vec3 local = track->node().transform().inverseTransformPoint(canvas->screenToWorld(screen));
    Rect r = track->rect();
    const int a = axis();
    const float span = r.size()[a];
    // Written as a negation so that a NaN span is refused along with zero and negative ones.
    if (!(span > 0)) return 0;
    float f = (local[a] - r.min()[a]) / span;
    f = std::clamp(f, 0.0f, 1.0f);
    return reversed() ? 1 - f : f;
}

void TrackControl::onPointerDown(PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (isInteractable()) setFromPointer(fractionAt(e.position));
}

void TrackControl::onDrag(PointerEvent& e) {
    if (isInteractable()) setFromPointer(fractionAt(e.position));
}

void Slider::describe(Type<Slider>& type) {
    // A template's fields are set in this order: the range comes before the value, which it bounds.
    type.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .property("value", &Slider::value, &Slider::setValue)
        .property("normalizedValue", &Slider::normalizedValue, &Slider::setNormalizedValue)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", static_cast<Ref<RectTransform> Slider::*>(&TrackControl::handleRect))
        .field("direction", static_cast<SliderDirection Slider::*>(&TrackControl::direction))
        .event("onValueChanged", &Slider::onValueChanged);
}

namespace {
/// Kit controls name their parts; a part left unset is found by that name.
RectTransform* childRect(Node& n, const char* name) {
    Node* c = n.find(name);
    return c ? RectTransform::of(*c) : nullptr;
}
} // namespace

void Slider::onEnabled() {
    Selectable::onEnabled();
    if (!fillRect) fillRect = childRect(node(), "track/fill");
    if (!handleRect) handleRect = childRect(node(), "track/handle");
    // Comes last because it writes through the rects looked up above.
    refresh();
}

void Slider::set(float v, bool notify) {
    // NaN would pass through the clamp and compare unequal to everything, so it must stop here.
    if (!std::isfinite(v)) return;
    // The range may run backwards, but std::clamp needs low before high. With minValue 10 and
    // maxValue 0, a value of 2.5 is accepted and normalizedValue gives 0.75.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::nearbyint(v);
    // Compared after rounding, so a drag that stays on one whole number raises no event.
    if (v == value_) return;
    value_ = v;
    refresh();
    if (notify) onValueChanged(v);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0 : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}
void Slider::setNormalizedValue(float v) { setValue(minValue + (maxValue - minValue) * v); }

void Slider::refresh() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 lo{0, 0}, hi{1, 1};
        // A reversed fill grows from the far end: at n = 0.25 it spans 0.75 to 1.
        if (reversed()) lo[a] = 1 - n;
        else hi[a] = n;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* h = handleRect.get()) {
        glm::vec2 lo{0, 0}, hi{1, 1};
        lo[a] = hi[a] = reversed() ? 1 - n : n;
        h->setAnchors(lo, hi);
    }
}

void Scrollbar::describe(Type<Scrollbar>& type) {
    type.property("value", &Scrollbar::value, &Scrollbar::setValue)
        .property("size", &Scrollbar::size, &Scrollbar::setSize)
        .field("numberOfSteps", &Scrollbar::numberOfSteps)
        .field("handleRect", static_cast<Ref<RectTransform> Scrollbar::*>(&TrackControl::handleRect))
        .field("direction", static_cast<SliderDirection Scrollbar::*>(&TrackControl::direction))
        .event("onValueChanged", &Scrollbar::onValueChanged);
}

void Scrollbar::onEnabled() {
    Selectable::onEnabled();
    if (!handleRect) handleRect = childRect(node(), "track/handle");
    refresh();
}

void Scrollbar::set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    // With 5 steps the value lands on quarters: 0.6 becomes 2.4, rounds to 2 and gives 0.5.
    if (numberOfSteps > 1) v = std::nearbyint(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    if (v == value_) return;
    value_ = v;
    refresh();
    if (notify) onValueChanged(v);
}
void Scrollbar::setValue(float v) { set(v, true); }
void Scrollbar::setValueWithoutNotify(float v) { set(v, false); }
void Scrollbar::setSize(float s) {
    if (!std::isfinite(s)) return;
    s = std::clamp(s, 0.0f, 1.0f);
    if (s != size_) size_ = s, refresh();
}

void Scrollbar::refresh() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    const int a = axis();
    // The handle can travel only 1 - size_ of the track. With size 0.2 and value 0.5 it covers 0.4
    // to 0.6; at value 1 it ends exactly at 1.
    const float start = (1 - size_) * (reversed() ? 1 - value_ : value_);
    glm::vec2 lo{0, 0}, hi{1, 1};
    lo[a] = start;
    hi[a] = start + size_;
    h->setAnchors(lo, hi);
}

void Scrollbar::onPointerDown(PointerEvent& e) {
    // Selectable's version is called rather than TrackControl's, which would move the value before
    // grab_ is set.
    Selectable::onPointerDown(e);
    if (!isInteractable()) return;
    // Taking the handle keeps the grip; touching the track elsewhere jumps there.
    const float f = fractionAt(e.position);
    const float start = (1 - size_) * (reversed() ? 1 - value_ : value_);
    // fractionAt follows the direction, while the handle's anchors do not, so the flip is undone
    // before comparing them.
    const float raw = reversed() ? 1 - f : f;
    grab_ = raw >= start && raw <= start + size_ ? raw - start : size_ / 2;
    setFromPointer(f);
}

void Scrollbar::setFromPointer(float fraction) {
    // A handle that fills the track cannot move, and 1 - size_ below would be zero.
    if (size_ >= 1) return;
    const float raw = reversed() ? 1 - fraction : fraction;
    // With size 0.2 and grab_ 0.05, a pointer at 0.45 puts the start at 0.4 and the value at 0.5.
    const float start = std::clamp(raw - grab_, 0.0f, 1 - size_);
    const float v = start / (1 - size_);
    setValue(reversed() ? 1 - v : v);
}

} // namespace pellomar
