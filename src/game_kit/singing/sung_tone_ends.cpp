#include "game_kit/singing/sung_tone_ends.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

void SungToneEnds::reset() {
    count = 0;
    resting_ = false;
    held = -200;
    lowest = 200;
    pitch = 0;
    readings = 0;
    glided = false;
}

bool SungToneEnds::hear(float db) {
    if (!std::isfinite(db)) db = -200;
    recent[count % kSmoothHops] = std::pow(10.0f, std::max(db, -200.0f) / 10);
    ++count;
    const int n = std::min(count, kSmoothHops);
    float power = 0;
    for (int i = 0; i < n; ++i) power += recent[i];
    const float smooth = 10 * std::log10(std::max(power / float(n), 1e-20f));
    if (db < endLevel) {
        // Under the end-of-tone level the rest is plain: whatever comes next is a tone of its own from its first hop.
        resting_ = false;
        held = -200;
        pitch = 0;
        readings = 0;
        glided = false;
        return true;
    }
    if (resting_) {
        lowest = std::min(lowest, smooth);
        if (smooth >= lowest + kRiseDB) {
            resting_ = false;
            held = smooth;
            pitch = 0;
            readings = 0;
            glided = false;
        }
        return false;
    }
    held = std::max(held, smooth);
    if (smooth >= held - kLetGoDB) return false;
    resting_ = true;
    lowest = smooth;
    return true;
}

bool SungToneEnds::sung(float hz) {
    if (!(hz > 0)) return false;
    if (resting_ && pitch > 0 && std::fabs(1200 * std::log2(hz / pitch)) < kNewPitchCents) return false;
    if (resting_) {
        resting_ = false;
        held = -200;
        readings = 0;
        glided = false;
    } else if (pitch > 0 && std::fabs(1200 * std::log2(hz / pitch)) >= kNewPitchCents) {
        // The voice moved on to another note without stopping: a tone of its own from here.
        readings = 0;
        glided = true;
    }
    pitch = hz;
    ++readings;
    return true;
}

} // namespace pellomar
