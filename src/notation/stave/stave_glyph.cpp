#include "notation/stave/stave_glyph.h"

#include "platform/base/log.h"
#include "platform/render/font.h"
#include "platform/render/texture.h"
#include "platform/script/type.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

namespace pellomar {

void StaveGlyph::describe(Type<StaveGlyph>& type) {
    type.field("glyph", &StaveGlyph::glyph).field("pixels", &StaveGlyph::pixels).field("height", &StaveGlyph::height);
}

std::shared_ptr<Sprite> drawnShape(const std::string& shape, int width, int height, float detail) {
    width = std::clamp(width, 1, 1024);
    height = std::clamp(height, 1, 1024);
    if (!(detail >= 1) || !std::isfinite(detail)) detail = 1;
    // Coverage of one pixel centre, by shape; anti-aliased over one pixel. Line widths are in pixels of the plain
    // size, so `detail` widens them with the picture.
    auto coverage = [&](float x, float y) -> float {
        const float cx = width / 2.f, cy = height / 2.f, r = std::min(cx, cy);
        const float d = std::hypot(x - cx, y - cy);
        if (shape == "shape:rect") return 1;
        if (shape == "shape:clear") return 0;
        if (shape == "shape:disc") return std::clamp(r - d, 0.f, 1.f);
        if (shape == "shape:ring") {
            const float band = std::max(2.f * detail, r * 0.14f);
            return std::clamp(std::min(r - d, d - (r - band)), 0.f, 1.f);
        }
        if (shape == "shape:line") return std::clamp(height / 2.f - std::abs(y - cy) + 0.5f, 0.f, 1.f);
        // "shape:grid6x4": a chord frame of 6 strings and 4 fret lines, the top one (the nut) heavier.
        int strings = 0, lines = 0;
        if (std::sscanf(shape.c_str(), "shape:grid%dx%d", &strings, &lines) == 2 && strings > 1 && lines > 1) {
            const float margin = width * 0.03f;
            const float half = 1.2f * detail, edge = detail;
            const float sx = (width - 2 * margin) / static_cast<float>(strings - 1);
            const float sy = (height - 3.f * detail) / static_cast<float>(lines - 1);
            float c = 0;
            const float nearString = std::abs(std::fmod(x - margin + sx / 2, sx) - sx / 2);
            if (x >= margin - edge && x <= width - margin + edge)
                c = std::max(c, std::clamp(half - nearString, 0.f, 1.f));
            const float nearFret = std::abs(std::fmod(y - 1.5f * detail + sy / 2, sy) - sy / 2);
            if (y >= 0.5f * detail && y <= height - 0.5f * detail)
                c = std::max(c, std::clamp(half - nearFret, 0.f, 1.f));
            if (y >= height - 4.f * detail) c = 1;
            if (x < margin - edge || x > width - margin + edge) c = 0;
            return c;
        }
        return -1;
    };
    if (coverage(0.5f, 0.5f) < 0) return nullptr;
    auto t = std::make_shared<Texture>(width, height, palette::clear);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (const float a = coverage(x + 0.5f, y + 0.5f); a > 0) t->setPixel(x, y, palette::white.withAlpha(a));
    t->apply();
    return Sprite::create(t, {}, {0.5f, 0.5f}, 100 * detail);
}

std::shared_ptr<Sprite> StaveGlyph::sprite() {
    if (!made) made = sprite(1);
    return made;
}

std::shared_ptr<Sprite> StaveGlyph::sprite(float detail) {
    if (!(detail >= 1) || !std::isfinite(detail)) detail = 1;
    // Copies of one template share their sprites: a glyph is made once per text, size and detail.
    static std::map<std::tuple<std::string, float, float, float>, std::weak_ptr<Sprite>> shared;
    auto& slot = shared[{glyph, pixels, height, detail}];
    if (auto kept = slot.lock()) return kept;
    const int w = static_cast<int>(std::lround(pixels * detail));
    std::shared_ptr<Sprite> drawn;
    if (glyph.starts_with("shape:"))
        drawn = drawnShape(glyph, w, height > 0 ? static_cast<int>(std::lround(height * detail)) : w, detail);
    else drawn = glyphSprite(glyph, pixels * detail, 100 * detail);
    if (!drawn) logError("StaveGlyph: no glyph {}", glyph);
    slot = drawn;
    return drawn;
}
} // namespace pellomar
