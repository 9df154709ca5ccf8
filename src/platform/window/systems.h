// The engine steps of the visible half: pointer injection and input, 2D physics, canvas fitting and layout. The
// display installs them; tests without a window install them alone.
#pragma once

#include "platform/base/lifetime.h"

namespace pellomar {

class Engine;

class VisibleSystems final : public Trackable {
public:
    explicit VisibleSystems(Engine& engine);
    ~VisibleSystems() override;

    /// Runs the layout step now (canvases, layout groups); the frame does this after the after-frame hooks.
    static void layoutNow();

private:
    void input();
    void physics();
    void animate();
    void layout();
    Engine& engine_;
};

} // namespace pellomar
