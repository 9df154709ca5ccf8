// Colours as four floats in 0..1; values clamp when drawn.
#pragma once

#include <cstdint>
#include <string_view>

namespace pellomar {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static Color rgb(std::uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    /// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool parse(std::string_view text, Color& out);

    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

/// The kit's palette.
namespace palette {
inline const Color paper = Color::rgb(0xFFF6E5);
inline const Color ink = Color::rgb(0x3B3355);
inline const Color sky = Color::rgb(0x7CC8F2);
inline const Color grass = Color::rgb(0x7BD389);
inline const Color sun = Color::rgb(0xFFC845);
inline const Color coral = Color::rgb(0xFF7A6B);
inline const Color berry = Color::rgb(0x9B7EDE);
inline const Color white = Color::rgb(0xFFFFFF);
inline const Color clear = Color{0, 0, 0, 0};
} // namespace palette

} // namespace pellomar
