/*
 * Turns a beat's state into what the bar's items show: which light an item takes on the current
 * beat, and the colour of a lit item part-way through its fade.
 */
#include "practice/metronome/beat_lights.h"

#include <cmath>

namespace pellomar {

Rgba32 beatFadeColour(Rgba32 lit, Rgba32 rest, float t, float period) {
    const float share = period > 0 ? t / period : 1.0f;
    const auto channel = [share](int from, int to) {
        // Alpha 255 fading to 102 gives 255 - 76 = 179 at half a beat. A share past 1 runs beyond
        // the rest colour, and the wrap below keeps that in 0..255.
        const int v = from - static_cast<int>(std::trunc(share * static_cast<float>(from - to)));
        return ((v % 256) + 256) % 256;
    };
    return {channel(lit.r, rest.r), channel(lit.g, rest.g), channel(lit.b, rest.b), channel(lit.a, rest.a)};
}

std::vector<BeatLight> beatLights(int beats, int current, int blinkingMode) {
    std::vector<BeatLight> lights;
    for (int b = 0; b < beats; ++b) {
        const bool isCurrent = b == current;
        if (blinkingMode == 1) lights.push_back(isCurrent ? BeatLight::Current : BeatLight::Lit);
        else lights.push_back(isCurrent ? BeatLight::Lit : BeatLight::Rest);
    }
    return lights;
}

} // namespace pellomar
