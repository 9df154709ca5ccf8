#include "ui/input/click_listener.h"

#include "core/timing/timer.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"

namespace pellomar {

void ClickListener::describe(Type<ClickListener>& type) {
    type.field("pressTime", &ClickListener::pressTime)
        .field("safeTime", &ClickListener::safeTime)
        .field("lastClickTime", &ClickListener::lastClickTime)
        .field("clickedInterval", &ClickListener::clickedInterval);
}

ClickListener& ClickListener::Get(Node& go, float safeTime) {
    ClickListener* listener = go.get<ClickListener>();
    if (!listener) listener = &go.add<ClickListener>();
    listener->safeTime = safeTime;
    listener->lastClickTime = float(Time::now()) - safeTime;
    return *listener;
}

ClickListener& ClickListener::SetPressTime(Node& go, float pressTime) {
    ClickListener* listener = go.get<ClickListener>();
    if (!listener) listener = &go.add<ClickListener>();
    listener->pressTime = pressTime;
    return *listener;
}

ClickListener::ClickListener() : taps_(*this) {
    taps_.onSingle = bind(this, [this] {
        logInfo("ClickListener 触发单击");
        if (onOnceClickAction) onOnceClickAction(node());
    });
    taps_.onDouble = bind(this, [this] {
        logInfo("ClickListener 触发双击");
        if (onDoubleClickAction) onDoubleClickAction(node());
    });
}

ClickListener::~ClickListener() { cancelLongPress(); }

void ClickListener::OnDoubleClick(EventHandler onDoubleClick, EventHandler onClick) {
    onDoubleClickAction = std::move(onDoubleClick);
    onOnceClickAction = std::move(onClick);
}

void ClickListener::onPointerDown(PointerEvent&) {
    if (onSlider) startSliderPos = Input::mousePosition();
    if (onLongPress) {
        cancelLongPress();
        pressTimerName_ = pressTimerFlag + "_" + timerKey(*this);
        Timer::AddTimer(pressTime, pressTimerName_)->OnCompleted(bind(this, [this] {
            if (onLongPress) onLongPress(node());
        }));
    }
}

void ClickListener::onPointerExit(PointerEvent&) {
    reportSwipe();
    if (onLongPress) cancelLongPress();
}

void ClickListener::onPointerUp(PointerEvent&) {
    if (onLongPress) cancelLongPress();
}

void ClickListener::onFrame() {
    if (Input::mouseButtonUp(0)) reportSwipe();
}

void ClickListener::reportSwipe() {
    if (!startSliderPos || !onSlider) return;
    const glm::vec2 moved = Input::mousePosition() - *startSliderPos;
    startSliderPos.reset();
    onSlider(node(), moved);
}

void ClickListener::cancelLongPress() {
    if (!pressTimerName_.empty() && Timer::HasTimer(pressTimerName_)) Timer::DelTimer(pressTimerName_);
}

void ClickListener::onPointerClick(PointerEvent& e) {
    // A hair of slack: `Get` stores the start of the gap in single precision.
    if (onClick && Time::now() - lastClickTime + 1e-4 >= safeTime) {
        onClick(node());
        lastClickTime = float(Time::now());
    }
    if (onClickAction) onClickAction();
    if (onClickCarryEventData) onClickCarryEventData(node(), e);
    if (!onDoubleClickAction) return;
    taps_.clickedInterval = clickedInterval;
    taps_.tap();
}

void ClickListener::onDestroyed() {
    onClick = {};
    onClickAction = {};
    onClickCarryEventData = {};
    onDoubleClickAction = {};
    onOnceClickAction = {};
    onLongPress = {};
    onSlider = {};
    cancelLongPress();
    taps_.cancel();
}

} // namespace pellomar
