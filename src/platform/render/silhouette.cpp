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

std::shared_ptr<Sprite> silhouetteOf(const Sprite* picture, Color colour) {
    if (!picture) return nullptr;
    const Rect r = picture->rect();
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int width = std::max(1, static_cast<int>(r.width)), height = std::max(1, static_cast<int>(r.height));
    const Texture& from = picture->texture();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    const std::uint8_t red = byte(colour.r), green = byte(colour.g), blue = byte(colour.b);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = red, p[1] = green, p[2] = blue;
            p[3] = byte(from.pixel(x0 + x, y0 + y).a * colour.a);
        }
    auto shadow = std::make_shared<Texture>(width, height);
    shadow->setPixels(width, height, rgba);
    shadow->setName(from.name() + " (shadow)");
    return Sprite::create(std::move(shadow), {}, picture->pivot(), picture->pixelsPerUnit());
}

} // namespace pellomar
