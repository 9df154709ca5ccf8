/*
 * Copies the texels under a sprite's rectangle into a new buffer, recoloured but with their
 * opacity kept in proportion, and wraps the result in a texture and sprite of its own.
 */
#include "platform/render/silhouette.h"

#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pellomar {

namespace {
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

std::shared_ptr<Sprite> silhouetteOf(const Sprite* picture, Color colour, float detail) {
    if (!picture) return nullptr;
    const Rect r = picture->rect();
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int width = std::max(1, static_cast<int>(r.width)), height = std::max(1, static_cast<int>(r.height));
    const Texture& from = picture->texture();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    detail = std::clamp(detail, 0.0f, 1.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color c = from.pixel(x0 + x, y0 + y);
            // The weights add up to 1, so `detail` caps the lift towards white: a white texel at
            // detail 0.4 turns a black shadow to 0.4, stored as 102.
            const float light = (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) * detail;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = byte(colour.r + (1 - colour.r) * light);
            p[1] = byte(colour.g + (1 - colour.g) * light);
            p[2] = byte(colour.b + (1 - colour.b) * light);
            p[3] = byte(c.a * colour.a);
        }
    auto shadow = std::make_shared<Texture>(width, height);
    shadow->setPixels(width, height, rgba);
    shadow->setName(from.name() + " (shadow)");
    return Sprite::create(std::move(shadow), {}, picture->pivot(), picture->pixelsPerUnit());
}

} // namespace pellomar
