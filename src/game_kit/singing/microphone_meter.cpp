#include "game_kit/singing/microphone_meter.h"

#include <cmath>

namespace pellomar {

float microphoneMeterFill(float volumeDb, bool android, MeterFullAt full) {
    const float low = android ? -40.0f : -140.0f, high = android ? -10.0f : -90.0f;
    float loud = 0;
    if (!std::isfinite(volumeDb) || volumeDb < low) loud = 0;
    else if (volumeDb > high) loud = 1;
    else loud = 1 - (std::fabs(volumeDb) - std::fabs(high)) / (high - low);
    if (full == MeterFullAt::Loud) return loud;
    // Silence that is not a number shows an empty meter either way.
    return std::isfinite(volumeDb) ? 1 - loud : 0;
}

} // namespace pellomar
