// Runs a callback when its node is tapped, or the moment a finger goes down on it.
#pragma once

#include "platform/base/callback.h"
#include "platform/input/event_system.h"
#include "platform/scene/component.h"

namespace pellomar {

class TapTarget final : public Component, public PointerClickHandler {
public:
    Callback<void()> onTap;
    void onPointerClick(PointerEvent& e) override {
        e.use();
        if (onTap) onTap();
    }
};

/// Tells its owner that a finger went down on its node, before it is known whether a tap or a drag follows: time to
/// start what a tap would need.
class PressTarget final : public Component, public PointerDownHandler {
public:
    Callback<void()> onPress;
    void onPointerDown(PointerEvent&) override {
        if (onPress) onPress();
    }
};

} // namespace pellomar
