// Clocks. Scene time is scaled; unscaled and real time are not. Headless, all of them (the wall clock too) follow one
// virtual clock, so runs repeat exactly. App code reads time only from here.
#pragma once

#include <cstdint>

namespace pellomar {

class Time {
public:
    /// Seconds of scene time since start, and in the last frame.
    static double now();
    static float delta();
    static double unscaledNow();
    static float unscaledDelta();
    static float scale();
    static void setScale(float scale);
    static float fixedDelta();
    static std::int64_t frameCount();
    /// Seconds since the process started, on the real (or, headless, the virtual) clock.
    static double sinceStart();
    /// Milliseconds since 1970, UTC.
    static std::int64_t wallClockMs();

private:
    friend class Engine;
    static void reset(double startWallMs, float fixedDelta);
    static void advance(double realSeconds);
};

} // namespace pellomar
