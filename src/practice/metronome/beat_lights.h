#pragma once

#include <array>
#include <vector>

namespace pellomar {

/// A colour of a beat item's bars, channels 0..255.
struct Rgba32 {
    int r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba32&, const Rgba32&) = default;
};

inline constexpr Rgba32 kBeatRestColour{229, 64, 120, 102};
inline constexpr Rgba32 kBeatLitColour{229, 64, 120, 255};
inline constexpr Rgba32 kBeatCurrentColour{104, 240, 240, 255};

/// The colour of a lit beat `t` seconds into its fade back to rest, for a beat of `period` seconds.
Rgba32 beatFadeColour(Rgba32 lit, Rgba32 rest, float t, float period);

/// How each item of the bar shows the beat `current`: lit, lit as the current one, or at rest.
enum class BeatLight { Rest, Lit, Current };
std::vector<BeatLight> beatLights(int beats, int current, int blinkingMode);

} // namespace pellomar
