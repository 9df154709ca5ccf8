/*
 * Turns the touches of the input system into fingers that last from press to lift, and lets
 * components act on them. `TouchInput::onFrame` brings the finger list up to date, then raises
 * downs, then ups with their taps, then the gesture event. The static calls reach that list
 * through one shared pointer to the enabled input. The turning and scaling components poll it,
 * filter it and derive a rotation or scale. Finger pointers aim into a vector that changes from
 * frame to frame, so don't keep them.
 */
#include "platform/input/gestures.h"

#include "platform/input/event_system.h"
#include "platform/input/input.h"
#include "platform/render/canvas.h"
#include "platform/render/world_view.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace pellomar {

Event<TouchFinger&> TouchInput::onFingerDown;
Event<TouchFinger&> TouchInput::onFingerUp;
Event<TouchFinger&> TouchInput::onFingerTap;
Event<const std::vector<TouchFinger*>&> TouchInput::onGesture;

namespace {
TouchInput* enabledInput = nullptr;

// The kept scene comes last, so an input found in another scene is preferred to one there.
std::vector<Scene*> loadedScenes() {
    std::vector<Scene*> all;
    if (!Engine::exists()) return all;
    all = engine().scenes().scenes();
    all.push_back(&engine().scenes().keptScene());
    return all;
}
} // namespace

std::vector<TouchFinger*> FingerFilter::apply(const std::vector<TouchFinger*>& fingers) const {
    std::vector<TouchFinger*> out;
    for (TouchFinger* f : fingers) {
        if (ignoreStartedOverGui && f->startedOverGui) continue;
        if (ignoreIsOverGui && f->isOverGui) continue;
        if (requiredSelectable && f->startedOn.get() != requiredSelectable.get()) continue;
        out.push_back(f);
    }
    // The count is tested after the other filters: with 2 required, three fingers pass as two when
    // one of them started over the interface.
    if (requiredFingerCount > 0 && static_cast<int>(out.size()) != requiredFingerCount) out.clear();
    return out;
}

bool isOverGui(glm::vec2 screen) {
    Node* top = EventSystem::raycast(screen);
    return top && RectTransform::of(*top) && !top->get<WorldView>();
}

// Opposite movements cancel out: (5, 0) and (-5, 0) average to zero, so an even pinch does not
// turn a `TouchTurn`.
glm::vec2 averageDelta(const std::vector<TouchFinger*>& fingers) {
    if (fingers.empty()) return glm::vec2(0);
    glm::vec2 sum(0);
    for (const TouchFinger* f : fingers) sum += f->screenDelta();
    return sum / static_cast<float>(fingers.size());
}

float pinchSpan(const std::vector<TouchFinger*>& fingers, bool before) {
    if (fingers.size() < 2) return 0;
    auto at = [&](const TouchFinger* f) { return before ? f->lastScreenPosition : f->screenPosition; };
    return glm::distance(at(fingers[0]), at(fingers[1]));
}

void TouchInput::describe(Type<TouchInput>& type) {
    type.field("tapTime", &TouchInput::tapTime).field("tapMove", &TouchInput::tapMove);
}

TouchInput* TouchInput::find() { return enabledInput; }

TouchInput& TouchInput::findOrCreate() {
    if (enabledInput) return *enabledInput;
    for (Scene* s : loadedScenes())
        if (auto* t = s->findComponent<TouchInput>(true)) return *t;
    Scene* scene = Engine::exists() ? engine().scenes().active() : nullptr;
    if (!scene) scene = &engine().scenes().keptScene();
    return scene->addRoot("TouchInput").add<TouchInput>();
}

std::vector<TouchFinger*> TouchInput::fingers() {
    std::vector<TouchFinger*> out;
    if (!enabledInput) return out;
    for (TouchFinger& f : enabledInput->fingers_) out.push_back(&f);
    return out;
}

void TouchInput::onEnabled() { enabledInput = this; }

void TouchInput::onDisabled() {
    // Another input may have been enabled since and taken the slot; it must not be cleared then.
    if (enabledInput == this) enabledInput = nullptr;
    fingers_.clear();
}

void TouchInput::onDestroyed() {
    if (enabledInput == this) enabledInput = nullptr;
}

void TouchInput::onFrame() {
    // Lifted fingers stay through the frame of their lift, so that listeners and pollers see them,
    // and leave here at the start of the next.
    std::erase_if(fingers_, [](const TouchFinger& f) { return f.up; });
    // Unscaled time keeps the tap limit in real seconds when the scene's time is slowed.
    const float dt = Time::unscaledDelta();
    std::vector<int> downs, ups;
    for (const Touch& t : Input::touches()) {
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.index == t.fingerId; });
        if (it == fingers_.end()) {
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
            TouchFinger f;
            f.index = t.fingerId;
            // All three positions start equal, so a new finger has no movement in its first frame.
            f.screenPosition = f.lastScreenPosition = f.startScreenPosition = t.position;
            f.down = true;
            f.startedOverGui = f.isOverGui = isOverGui(t.position);
            if (Node* hit = EventSystem::raycast(t.position)) f.startedOn = hit->getInParent<TouchSelectable>();
            fingers_.push_back(std::move(f));
            downs.push_back(t.fingerId);
        } else {
            it->down = false;
            it->lastScreenPosition = it->screenPosition;
            it->screenPosition = t.position;
            it->age += dt;
            // The raycast is repeated only for a finger that moved; a resting one keeps its last
            // answer.
            if (it->screenDelta() != glm::vec2(0)) it->isOverGui = isOverGui(t.position);
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) ups.push_back(t.fingerId);
    }
    // Ids are looked up again after the loop because adding a finger can move the others in
    // memory.
    auto byIndex = [&](int id) -> TouchFinger* {
        for (TouchFinger& f : fingers_)
            if (f.index == id) return &f;
        return nullptr;
    };
    for (int id : downs)
        if (TouchFinger* f = byIndex(id)) onFingerDown(*f);
    for (int id : ups) {
        TouchFinger* f = byIndex(id);
        if (!f) continue;
        f->up = true;
        onFingerUp(*f);
        // Distance is measured from start to end, not along the path. With the defaults, 0.2
        // seconds and 10 pixels tap, while exactly 24 pixels do not.
        if (f->age <= tapTime && glm::distance(f->screenPosition, f->startScreenPosition) < tapMove) onFingerTap(*f);
    }
    if (!fingers_.empty()) {
        std::vector<TouchFinger*> all;
        for (TouchFinger& f : fingers_) all.push_back(&f);
        onGesture(all);
    }
}

void TouchSelectable::describe(Type<TouchSelectable>&) {}

void TouchTurn::describe(Type<TouchTurn>& type) {
    type.field("ignoreStartedOverGui", &TouchTurn::ignoreStartedOverGui)
        .field("ignoreIsOverGui", &TouchTurn::ignoreIsOverGui)
        .field("speed", &TouchTurn::speed)
        .field("requiredFingerCount", &TouchTurn::requiredFingerCount)
        .field("requiredSelectable", &TouchTurn::requiredSelectable);
}

FingerFilter TouchTurn::filter() const {
    return {ignoreStartedOverGui, ignoreIsOverGui, requiredFingerCount, requiredSelectable};
}

void TouchTurn::onFirstFrame() {
    // If no selectable is found this stays unset, and the filter then accepts fingers whatever
    // they started on.
    if (!requiredSelectable) requiredSelectable = node().getInChildren<TouchSelectable>(true);
}

void TouchTurn::onFrame() {
    const glm::vec2 d = averageDelta(filter().apply(TouchInput::fingers()));
    // Zero movement must stop here, since normalizing a zero axis below would give NaN.
    if (d == glm::vec2(0)) return;
    Transform& t = node().transform();
    if (RectTransform::of(node())) {
        t.setRotation(t.rotation() * glm::quat(glm::radians(glm::vec3(d.x, d.y, 0))));
        return;
    }
    // The axis is the movement turned by a quarter: a drag of (10, 0) gives (0, -1, 0). At speed 3
    // a frame of 0.02 seconds turns 0.06 radians, however long the drag.
    const glm::vec3 axis = glm::normalize(glm::vec3(d.y, -d.x, 0));
    t.setRotation(glm::angleAxis(speed * Time::delta(), axis) * t.rotation());
}

void PinchScale::describe(Type<PinchScale>& type) {
    type.field("ignoreStartedOverGui", &PinchScale::ignoreStartedOverGui)
        .field("minScale", &PinchScale::minScale)
        .field("maxScale", &PinchScale::maxScale);
}

void PinchScale::onEnabled() {
    // Taken once and kept when enabled again, so the limits don't drift with the scale already
    // reached.
    if (base_ <= 0) base_ = node().transform().localScale().x;
}

void PinchScale::onFrame() {
    FingerFilter f;
    f.ignoreStartedOverGui = ignoreStartedOverGui;
    const auto fingers = f.apply(TouchInput::fingers());
    const float now = pinchSpan(fingers), before = pinchSpan(fingers, true);
    if (now <= 0 || before <= 0 || now == before || base_ <= 0) return;
    Transform& t = node().transform();
    // A span growing from 200 to 300 takes scale 1 to 1.5; with base 1 and the default limits, the
    // result stays within 0.5 and 2.
    const float scale = std::clamp(t.localScale().x * now / before, base_ * minScale, base_ * maxScale);
    t.setLocalScale(glm::vec3(scale));
}

} // namespace pellomar
