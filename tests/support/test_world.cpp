#include "support/test_world.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/scene/time.h"

namespace pellomar::testing {

TestWorld::TestWorld(EngineSettings settings) {
    setLogEcho(false);
    resetCaughtFaults();
    engine_ = std::make_unique<Engine>(settings);
    engine_->scenes().addBuilder("Test", [](Scene&) { return true; });
    engine_->scenes().load("Test");
    engine_->frame();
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

} // namespace pellomar::testing
