/*
 * Makes the sprite of a stave glyph, either by drawing a simple shape pixel by pixel or by asking
 * the font code for a character. The text in glyph chooses the way: a "shape:" prefix leads to
 * drawnShape, anything else to glyphSprite. Results are shared between components through a map of
 * weak references, while each component keeps its plain sprite alive itself.
 */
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

namespace {
enum class Shape { Rect, Clear, Disc, Ring, Line, Grid };
} // namespace

std::shared_ptr<Sprite> drawnShape(const std::string& shape, int width, int height, float detail) {
    width = std::clamp(width, 1, 1024);
    height = std::clamp(height, 1, 1024);
    // The negated test also catches NaN, which would pass a plain detail < 1.
    if (!(detail >= 1) || !std::isfinite(detail)) detail = 1;
    // "shape:grid6x4": a chord frame of 6 strings and 4 fret lines, the top one (the nut) heavier.
    int strings = 0, lines = 0;
    Shape kind;
    if (shape == "shape:rect") kind = Shape::Rect;
    else if (shape == "shape:clear") kind = Shape::Clear;
    else if (shape == "shape:disc") kind = Shape::Disc;
    else if (shape == "shape:ring") kind = Shape::Ring;
    else if (shape == "shape:line") kind = Shape::Line;
    else if (std::sscanf(shape.c_str(), "shape:grid%dx%d", &strings, &lines) == 2 && strings > 1 && lines > 1)
        kind = Shape::Grid;
    else return nullptr;
    // Coverage of one pixel centre, anti-aliased over one pixel. Line widths are in pixels of the plain size, so
    // `detail` widens them with the picture.
    const float cx = width / 2.f, cy = height / 2.f, r = std::min(cx, cy);
    // Ring thickness is 14% of the radius but at least 2 plain pixels: a radius of 50 at detail 1
    // gives 7.
    const float band = std::max(2.f * detail, r * 0.14f);
    const float margin = width * 0.03f, half = 1.2f * detail, edge = detail;
    // The gaps number one less than the lines, hence the demand for more than one of each above.
    // With width 100, 6 strings and detail 1, the margin is 3 and the step 94 / 5 = 18.8, so
    // strings stand at 3, 21.8 and so on to 97.
    const float sx = kind == Shape::Grid ? (width - 2 * margin) / static_cast<float>(strings - 1) : 1;
    const float sy = kind == Shape::Grid ? (height - 3.f * detail) / static_cast<float>(lines - 1) : 1;
    auto coverage = [&](float x, float y) -> float {
        switch (kind) {
        case Shape::Rect: return 1;
        case Shape::Clear: return 0;
        case Shape::Disc: return std::clamp(r - std::hypot(x - cx, y - cy), 0.f, 1.f);
        case Shape::Ring: {
            const float d = std::hypot(x - cx, y - cy);
            return std::clamp(std::min(r - d, d - (r - band)), 0.f, 1.f);
        }
        case Shape::Line: return std::clamp(height / 2.f - std::abs(y - cy) + 0.5f, 0.f, 1.f);
        case Shape::Grid: {
            if (x < margin - edge || x > width - margin + edge) return 0;
            if (y >= height - 4.f * detail) return 1;
            // Adding half a step before fmod and taking it off after gives the signed distance to
            // the nearest string, on either side of it. In the example above, x = 21.5 gives -0.3
            // and a coverage of 0.9.
            float c = std::clamp(half - std::abs(std::fmod(x - margin + sx / 2, sx) - sx / 2), 0.f, 1.f);
            const float nearFret = std::abs(std::fmod(y - 1.5f * detail + sy / 2, sy) - sy / 2);
            if (y >= 0.5f * detail && y <= height - 0.5f * detail)
                c = std::max(c, std::clamp(half - nearFret, 0.f, 1.f));
            return c;
        }
        }
        return 0;
    };
    auto t = std::make_shared<Texture>(width, height, palette::clear);
    if (kind != Shape::Clear)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (const float a = coverage(x + 0.5f, y + 0.5f); a > 0) t->setPixel(x, y, palette::white.withAlpha(a));
    t->apply();
    // Pixels per unit grow with detail, so the size stays: 48 pixels at 100 and 96 at 200 are both
    // 0.48 units.
    return Sprite::create(t, {}, {0.5f, 0.5f}, 100 * detail);
}

// made holds the strong reference that keeps the shared entry alive. A failed drawing leaves it
// null, so the next call tries again.
std::shared_ptr<Sprite> StaveGlyph::sprite() {
    if (!made) made = sprite(1);
    return made;
}

std::shared_ptr<Sprite> StaveGlyph::sprite(float detail) {
    // Must come before the key is built: NaN would break the map's ordering, and details below 1
    // now share the entry of 1.
    if (!(detail >= 1) || !std::isfinite(detail)) detail = 1;
    // Copies of one template share their sprites: a glyph is made once per text, size and detail.
    static std::map<std::tuple<std::string, float, float, float>, std::weak_ptr<Sprite>> shared;
    // Creates an empty slot for a new key; an empty or expired one fails the lock below and is
    // drawn again.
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
