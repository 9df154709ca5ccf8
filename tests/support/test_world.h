// A headless engine with one blank, active scene, for tests that need nodes and frames.
#pragma once

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

#include <functional>
#include <memory>

namespace pellomar::testing {

class TestWorld {
public:
    /// Quiet by default: the log does not echo, and caught faults start from zero.
    explicit TestWorld(EngineSettings settings = {.headless = true});
    ~TestWorld();

    Engine& engine() { return *engine_; }
    Scene& scene() { return *scene_; }
    /// Runs frames of the virtual clock (1/60 s each by default).
    void frames(int count = 1);
    /// Runs frames until `seconds` of scene time have passed.
    void seconds(float seconds);
    /// Runs frames until the condition holds, letting worker threads run between them; false after `seconds` of
    /// wall time.
    bool until(const std::function<bool()>& condition, double seconds = 8);

private:
    std::unique_ptr<Engine> engine_;
    Scene* scene_ = nullptr;
};

} // namespace pellomar::testing
