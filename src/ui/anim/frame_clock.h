// The clock of the frame players: time adds up until a frame's interval has passed, then it starts again from zero
// (what is left over is dropped, as the players always did).
#pragma once

namespace pellomar {

struct FrameClock {
    /// Whether the interval must be exceeded, or only reached.
    bool strict = false;
    float elapsed = 0;

    /// Adds a frame's time; true when the next picture is due.
    bool step(float delta, float interval) {
        elapsed += delta;
        if (strict ? elapsed <= interval : elapsed < interval) return false;
        elapsed = 0;
        return true;
    }
};

} // namespace pellomar
