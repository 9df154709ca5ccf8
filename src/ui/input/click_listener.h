// The click glue of almost every screen: `ClickListener::Get(node).onClick = bind(this, &Panel::close);`
// Plain clicks (optionally rate-limited), clicks with their pointer record, double and confirmed single clicks, long
// presses and swipes. Assigning a field replaces its handler; an empty field calls nothing.
#pragma once

#include "platform/base/callback.h"
#include "platform/input/event_system.h"
#include "platform/scene/behaviour.h"
#include "ui/input/tap_tracker.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace pellomar {

template <class T>
class Type;

class ClickListener : public Behaviour,
                      public PointerClickHandler,
                      public PointerDownHandler,
                      public PointerExitHandler,
                      public PointerUpHandler {
public:
    using EventHandler = Callback<void(Node& go)>;
    using EventHandler2 = Callback<void(Node& go, PointerEvent& eventData)>;
    using EventHandler3 = Callback<void(Node& go, glm::vec2 disV2)>;

    static void describe(Type<ClickListener>& type);

    /// The node's listener, added when missing. Every call sets `safeTime` and lets the next click through.
    static ClickListener& Get(Node& go, float safeTime = 0);
    static ClickListener& SetPressTime(Node& go, float pressTime = 1.5f);

    ClickListener();
    ~ClickListener() override;

    /// Sets the double-click and the confirmed single-click handlers together.
    void OnDoubleClick(EventHandler onDoubleClick, EventHandler onClick = {});

    EventHandler onClick;
    Callback<void()> onClickAction;
    EventHandler2 onClickCarryEventData;
    EventHandler onDoubleClickAction;
    EventHandler onOnceClickAction;
    EventHandler onLongPress;
    EventHandler3 onSlider;
    float pressTime = 1.5f;
    float safeTime = 0;
    float lastClickTime = 0;
    float clickedInterval = 0.5f;

    void onPointerClick(PointerEvent& e) override;
    void onPointerDown(PointerEvent& e) override;
    void onPointerExit(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;

protected:
    void onFrame() override;
    void onDestroyed() override;

private:
    void reportSwipe();
    void cancelLongPress();

    TapTracker taps_;
    std::string pressTimerFlag = "PRESS_TIMER";
    std::string pressTimerName_;
    std::optional<glm::vec2> startSliderPos;
};

} // namespace pellomar
