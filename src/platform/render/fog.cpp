/*
 * Mixes a colour with the fog's by a share that falls linearly with distance.
 */
#include "platform/render/fog.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

float Fog::visibility(float distance) const {
    if (!enabled || !(distance > start)) return 1;
    if (!(distance < end)) return 0;
    // Here start < distance < end, so the divisor is above zero: from 0 to 300, distance 75 leaves
    // 225 / 300 = 0.75.
    return std::clamp((end - distance) / (end - start), 0.0f, 1.0f);
}

Color Fog::seen(Color own, float distance) const {
    const float v = visibility(distance);
    if (v >= 1) return own;
    auto mix = [v](float a, float b) { return b + (a - b) * v; };
    return {mix(own.r, color.r), mix(own.g, color.g), mix(own.b, color.b), own.a};
}

Fog& Fog::scene() {
    static Fog fog;
    return fog;
}

} // namespace pellomar
