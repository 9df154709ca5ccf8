/*
 * Loads a scene whose builder adds nothing, runs one frame, and then steps the engine by count, by
 * scene time or until a condition holds.
 */
#include "support/test_world.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/scene/time.h"

#include <chrono>
#include <thread>

namespace pellomar::testing {

TestWorld::TestWorld(EngineSettings settings) {
    setLogEcho(false);
    resetCaughtFaults();
    engine_ = std::make_unique<Engine>(settings);
    engine_->scenes().addBuilder("Test", [](Scene&) { return true; });
    engine_->scenes().load("Test");
    engine_->frame();
    // Taken once, so a scene loaded later does not change what scene() returns.
    scene_ = engine_->scenes().active();
}

TestWorld::~TestWorld() { engine_.reset(); }

void TestWorld::frames(int count) {
    for (int i = 0; i < count; ++i) engine_->frame();
}

void TestWorld::seconds(float seconds) {
    const double until = Time::now() + seconds;
    while (Time::now() < until) engine_->frame();
}

bool TestWorld::until(const std::function<bool()>& condition, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the time limit, so one that already holds returns true
    // without running a frame.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine_->frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace pellomar::testing
