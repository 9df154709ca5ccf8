/*
 * Packs colours into 32-bit values and back, and appends quads to a mesh as two triangles sharing
 * four vertices.
 */
#include "platform/render/vertex.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
std::uint32_t channel(float v) {
    if (!(v > 0)) return 0; // NaN too
    if (v >= 1) return 255;
    // Rounds to nearest, so 0.5 gives 128; the checks above keep the result within one byte, clear
    // of its neighbours in `packColor`.
    return static_cast<std::uint32_t>(std::lround(v * 255.0f));
}
} // namespace

std::uint32_t packColor(const Color& c) {
    // Red takes the lowest byte: opaque red is 0xFF0000FF.
    return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (channel(c.a) << 24);
}

Color unpackColor(std::uint32_t p) {
    return {(p & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, ((p >> 16) & 0xFF) / 255.0f, ((p >> 24) & 0xFF) / 255.0f};
}

void MeshData::addQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // Taken before the insert: with 4 vertices present, the indices are 4, 5, 6, 6, 7, 4.
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

void MeshData::addQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, std::uint32_t color, float z) {
    addQuad(Vertex{{min.x, min.y, z}, color, {uvMin.x, uvMin.y}}, Vertex{{min.x, max.y, z}, color, {uvMin.x, uvMax.y}},
            Vertex{{max.x, max.y, z}, color, {uvMax.x, uvMax.y}}, Vertex{{max.x, min.y, z}, color, {uvMax.x, uvMin.y}});
}

} // namespace pellomar
