// Runs a callback when its node is tapped.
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

} // namespace pellomar
