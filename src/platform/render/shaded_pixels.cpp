// The drawing's own count of the pixels a draw list shades: what the GPU's fragment stage runs for, as the device
// draws the list (gpu.h). Blending counts every layer; in a pass drawn in order the opaque triangles go first, nearest
// first, and what they cover is skipped.
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace pellomar {

namespace {

/// A pass's pixel grid: its viewport in its target's pixels, and in a pass drawn in order the nearest opaque rank
/// drawn at each pixel (1, the cleared depth, where none is).
struct Grid {
    int x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<float> depth;
};

/// Visits the pixels whose centres lie inside a triangle and inside `clip` and the grid.
template <typename Visit>
void eachPixel(const Grid& g, const glm::vec2 (&p)[3], glm::vec4 clip, Visit visit) {
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (area == 0 || !std::isfinite(area)) return;
    const float sign = area > 0 ? 1.0f : -1.0f;
    const float loX = std::max({std::min({p[0].x, p[1].x, p[2].x}), clip.x, float(g.x0)});
    const float loY = std::max({std::min({p[0].y, p[1].y, p[2].y}), clip.y, float(g.y0)});
    const float hiX = std::min({std::max({p[0].x, p[1].x, p[2].x}), clip.z, float(g.x0 + g.width)});
    const float hiY = std::min({std::max({p[0].y, p[1].y, p[2].y}), clip.w, float(g.y0 + g.height)});
    if (!(loX < hiX && loY < hiY)) return;
    // Pixel x covers x .. x + 1 and is shaded when its centre is inside.
    const int fromX = std::max(g.x0, int(std::ceil(loX - 0.5f))),
              toX = std::min(g.x0 + g.width, int(std::floor(hiX - 0.5f)) + 1);
    const int fromY = std::max(g.y0, int(std::ceil(loY - 0.5f))),
              toY = std::min(g.y0 + g.height, int(std::floor(hiY - 0.5f)) + 1);
    // A centre on an edge belongs to one side of it only, as on the GPU: two triangles sharing an edge (a quad's
    // diagonal) shade each pixel once. The edge, walked with the inside on its left, keeps its centres when it runs
    // up, or straight to the left.
    auto edge = [&](int a, int b, float x, float y) {
        const float dx = sign * (p[b].x - p[a].x), dy = sign * (p[b].y - p[a].y);
        const float v = dx * (y - p[a].y) - dy * (x - p[a].x);
        return v > 0 || (v == 0 && (dy > 0 || (dy == 0 && dx < 0)));
    };
    for (int y = fromY; y < toY; ++y) {
        const float cy = float(y) + 0.5f;
        for (int x = fromX; x < toX; ++x) {
            const float cx = float(x) + 0.5f;
            if (edge(0, 1, cx, cy) && edge(1, 2, cx, cy) && edge(2, 0, cx, cy))
                visit(std::size_t(y - g.y0) * std::size_t(g.width) + std::size_t(x - g.x0));
        }
    }
}

double passPixels(const DrawPass& pass) {
    Grid g;
    g.x0 = int(std::floor(pass.viewport.x));
    g.y0 = int(std::floor(pass.viewport.y));
    g.width = int(pass.viewport.width + 0.5f);
    g.height = int(pass.viewport.height + 0.5f);
    if (g.width <= 0 || g.height <= 0) return 0;
    std::vector<glm::vec2> at(pass.vertices.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        const glm::vec4 c = pass.viewProjection * glm::vec4(pass.vertices[i].position, 1);
        const glm::vec2 ndc = c.w != 0 ? glm::vec2(c) / c.w : glm::vec2(std::numeric_limits<float>::quiet_NaN());
        at[i] = {pass.viewport.x + (ndc.x + 1) * 0.5f * pass.viewport.width,
                 pass.viewport.y + (ndc.y + 1) * 0.5f * pass.viewport.height};
    }
    const bool ordered = pass.ordered && !pass.target;
    if (ordered) g.depth.assign(std::size_t(g.width) * std::size_t(g.height), 1.0f);
    double shaded = 0;
    auto walk = [&](const std::vector<Batch>& batches, bool writesDepth) {
        for (const Batch& b : batches) {
            if (pass.target && b.texture == pass.target) continue; // never drawn into itself
            for (std::uint32_t i = b.firstIndex; i + 2 < b.firstIndex + b.indexCount; i += 3) {
                const std::uint32_t v[3] = {pass.indices[i], pass.indices[i + 1], pass.indices[i + 2]};
                if (v[0] >= at.size() || v[1] >= at.size() || v[2] >= at.size()) continue;
                const glm::vec2 p[3] = {at[v[0]], at[v[1]], at[v[2]]};
                // A rank is a mesh's, so all three corners carry the same.
                const float rank = pass.vertices[v[0]].rank;
                const glm::vec4 clip = pass.vertices[v[0]].clip;
                if (!ordered) {
                    eachPixel(g, p, clip, [&](std::size_t) { shaded += 1; });
                    continue;
                }
                eachPixel(g, p, clip, [&](std::size_t k) {
                    if (!(rank < g.depth[k])) return;
                    shaded += 1;
                    if (writesDepth) g.depth[k] = rank;
                });
            }
        }
    };
    walk(pass.opaqueBatches, true);
    walk(pass.batches, false);
    return shaded;
}

} // namespace

double DrawList::shadedPixels() const {
    double n = 0;
    for (const DrawPass& p : passes) n += passPixels(p);
    return n;
}

} // namespace pellomar
