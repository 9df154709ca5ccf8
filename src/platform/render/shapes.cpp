/*
 * Draws a rounded rectangle as nested rings of vertices and tests points against the same
 * rounding. populate() lists the rings as insets with colours, has ring() turn each into points,
 * joins neighbours with strips and fills the innermost with a fan.
 */
#include "platform/render/shapes.h"

#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"

#include <glm/ext/scalar_constants.hpp>

#include <algorithm>
#include <cmath>

namespace pellomar {

void RoundedBox::describe(Type<RoundedBox>& type) {
    type.field("radius", &RoundedBox::radius)
        .field("outline", &RoundedBox::outline)
        .field("outlineColor", &RoundedBox::outlineColor)
        .field("softness", &RoundedBox::softness);
}

namespace {
/// The outline of a rounded rectangle, inset by `inset`, counter-clockwise from the lower right corner's arc.
std::vector<glm::vec2> ring(Rect r, float radius, float inset, int perCorner) {
    std::vector<glm::vec2> out;
    // The radius shrinks with the inset, so the arcs stay concentric: radius 12 at inset 4 gives
    // arcs of 8 about the same centres. Past the radius a corner collapses into repeated points,
    // which keeps the point count equal for every ring of a box; populate() pairs rings point by
    // point and relies on that.
    const float rr = std::max(0.0f, radius - inset);
    const glm::vec2 lo = r.min() + glm::vec2(inset), hi = r.max() - glm::vec2(inset);
    const glm::vec2 centres[4] = {
        {hi.x - rr, lo.y + rr}, {hi.x - rr, hi.y - rr}, {lo.x + rr, hi.y - rr}, {lo.x + rr, lo.y + rr}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= perCorner; ++i) {
            const float a = glm::radians(-90.0f + 90.0f * c + 90.0f * float(i) / float(perCorner));
            out.push_back(centres[c] + glm::vec2(std::cos(a), std::sin(a)) * rr);
        }
    return out;
}
} // namespace

void RoundedBox::populate(MeshData& out) {
    Rect r = rectTransform().rect();
    // Written as a negated test so that a NaN size is turned away too.
    if (!(r.width > 0) || !(r.height > 0)) return;
    // std::clamp passes NaN through, hence the finite test first. Half the shorter side is the
    // limit at which two arcs meet.
    const float rad = std::clamp(std::isfinite(radius) ? radius : 0, 0.0f, std::min(r.width, r.height) / 2);
    // About one step per 3 units of radius: 12 gives 4 steps, so 5 points a corner and 20 a ring.
    const int perCorner = std::clamp(static_cast<int>(rad / 3), 2, 16);
    const glm::vec2 uv = Atlas::shared().whiteUv();
    const Color fill = drawColor();
    const float soft = std::clamp(std::isfinite(softness) ? softness : 0, 0.0f, std::min(r.width, r.height) / 2);
    const float line = std::clamp(std::isfinite(outline) ? outline : 0, 0.0f, std::min(r.width, r.height) / 2);

    // Rings from the outside in: the soft edge (transparent to full), the outline band, then the fill as a fan.
    struct Band {
        float inset;
        Color color;
    };
    std::vector<Band> bands;
    bands.push_back({0, soft > 0 ? fill.withAlpha(0) : (line > 0 ? outlineColor : fill)});
    if (soft > 0) bands.push_back({soft, line > 0 ? outlineColor : fill});
    if (line > 0) {
        Color o{outlineColor.r * tint_.r, outlineColor.g * tint_.g, outlineColor.b * tint_.b, outlineColor.a * tint_.a};
        // The last band so far is the outline's outer edge, whether or not a soft edge precedes
        // it; its colour is replaced by the tinted one.
        bands.back().color = o;
        bands.push_back({soft + line, o});
        // A second ring at the same inset gives a hard change from outline to fill instead of a
        // gradient. Softness 2 and outline 3 give insets 0, 2, 5, 5.
        bands.push_back({soft + line, fill});
    }
    std::vector<std::vector<glm::vec2>> rings;
    for (auto& b : bands) rings.push_back(ring(r, rad, b.inset, perCorner));
    const auto n = static_cast<std::uint32_t>(rings.front().size());
    std::vector<std::uint32_t> starts;
    for (std::size_t k = 0; k < rings.size(); ++k) {
        // Indices count from what the mesh already holds, so the box can be added after other
        // vertices.
        starts.push_back(static_cast<std::uint32_t>(out.vertices.size()));
        const std::uint32_t c = packColor(bands[k].color);
        for (auto& p : rings[k]) out.vertices.push_back(Vertex{{p, 0}, c, uv});
    }
    for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
        // Rings at the same inset enclose no area and need no strip.
        if (bands[k].inset == bands[k + 1].inset) continue;
        for (std::uint32_t i = 0; i < n; ++i) {
            // The modulo joins the last point back to the first and closes the ring.
            const std::uint32_t a = starts[k] + i, b = starts[k] + (i + 1) % n;
            const std::uint32_t c = starts[k + 1] + i, d = starts[k + 1] + (i + 1) % n;
            out.addTriangle(a, b, d);
            out.addTriangle(a, d, c);
        }
    }
    const std::uint32_t inner = starts.back();
    const auto centre = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back(Vertex{{r.center(), 0}, packColor(bands.back().color), uv});
    for (std::uint32_t i = 0; i < n; ++i) out.addTriangle(centre, inner + i, inner + (i + 1) % n);
}

bool RoundedBox::raycastValid(glm::vec2 screenPoint) const {
    // Corners outside the rounding do not count.
    Canvas* canvas = canvasOf(node());
    if (!canvas) return true;
    const glm::vec2 p = glm::vec2(node().transform().inverseTransformPoint(canvas->screenToWorld(screenPoint)));
    const Rect r = rectTransform().rect();
    const float rad = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    // The nearest point of the rectangle shrunk by the radius; the box is all that lies within the
    // radius of it, plus half a unit of slack. In a 100 x 40 box with radius 10, the very corner
    // is 14.1 away and misses, while the middle of an edge is 10 away and hits.
    const glm::vec2 inner = glm::clamp(p, r.min() + glm::vec2(rad), r.max() - glm::vec2(rad));
    return glm::length(p - inner) <= rad + 0.5f;
}

} // namespace pellomar
