/*
 * Keeps the frame clocks in one shared record, set up by reset() and moved by advance(). The
 * getters return the values of the last advance(), so time stands still within a frame; only
 * sinceStartNow() can read past it.
 */
#include "platform/scene/time.h"

#include "platform/scene/engine.h"
#include "platform/scene/real_clock.h"

#include <chrono>

namespace pellomar {
namespace {
struct Clock {
    double now = 0, unscaledNow = 0, sinceStart = 0, startWallMs = 0;
    std::chrono::steady_clock::time_point frameBegan = std::chrono::steady_clock::now();
    float delta = 0, unscaledDelta = 0, scale = 1, fixedDelta = 0.02f;
    std::int64_t frames = 0;
};
Clock clock;
} // namespace

double Time::now() { return clock.now; }
float Time::delta() { return clock.delta; }
double Time::unscaledNow() { return clock.unscaledNow; }
float Time::unscaledDelta() { return clock.unscaledDelta; }
float Time::scale() { return clock.scale; }
void Time::setScale(float scale) { clock.scale = scale < 0 ? 0 : scale; }
float Time::fixedDelta() { return clock.fixedDelta; }
std::int64_t Time::frameCount() { return clock.frames; }
double Time::sinceStart() { return clock.sinceStart; }
double sinceStartNow() {
    if (!Engine::exists() || Engine::current().headless()) return clock.sinceStart;
    // frameBegan was taken when sinceStart was last moved, so the sum carries on from there.
    return clock.sinceStart +
           std::chrono::duration<double>(std::chrono::steady_clock::now() - clock.frameBegan).count();
}
std::int64_t Time::wallClockMs() { return static_cast<std::int64_t>(clock.startWallMs + clock.sinceStart * 1000.0); }

void Time::reset(double startWallMs, float fixedDelta) {
    // Also puts the scale back to 1 and the frame count to 0.
    clock = Clock{};
    clock.startWallMs = startWallMs;
    clock.fixedDelta = fixedDelta;
}

void Time::advance(double realSeconds) {
    // A long stall (a breakpoint, a slow load) counts as a third of a second, as frame clocks usually do.
    const double step = realSeconds > 0.334 ? 0.334 : realSeconds;
    // Takes the full time, while the scene clocks take the capped step: after 2 s at scale 0.5,
    // sinceStart gains 2, unscaledNow 0.334 and now 0.167.
    clock.sinceStart += realSeconds;
    clock.frameBegan = std::chrono::steady_clock::now();
    clock.unscaledDelta = static_cast<float>(step);
    clock.unscaledNow += step;
    clock.delta = static_cast<float>(step * clock.scale);
    clock.now += step * clock.scale;
    ++clock.frames;
}

} // namespace pellomar
