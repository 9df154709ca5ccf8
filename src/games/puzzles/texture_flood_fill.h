// Flood fills on a picture's pixels: the region of the start pixel's colour (`FloodFillArea`), or the region
// enclosed by a border colour (`FloodFillBorder`). Both read the whole pixel array once, work through a queue (never
// recursion) with four-neighbour connectivity, and write it back; uploading for display is the caller's. A start
// outside the picture changes nothing.
#pragma once

#include "platform/base/color.h"

#include <array>
#include <cstdint>
#include <span>

namespace pellomar {

class Texture;

/// One pixel as its four 8-bit channels.
using Rgba8 = std::array<std::uint8_t, 4>;
Rgba8 toRgba8(Color c);

/// The fills over a plain buffer of `width` × `height` RGBA pixels, bottom row first.
namespace FloodFill {
void area(std::span<std::uint8_t> rgba, int width, int height, int x, int y, Rgba8 fill);
void border(std::span<std::uint8_t> rgba, int width, int height, int x, int y, Rgba8 fill, Rgba8 borderColour);
} // namespace FloodFill

struct ZqGameTextureExtension {
    static void FloodFillArea(Texture& texture, int x, int y, Color fill);
    static void FloodFillBorder(Texture& texture, int x, int y, Color fill, Color borderColour);
};

} // namespace pellomar
