// The vertex that every drawing in the app is made of, and the small builder that graphics fill.
#pragma once

#include "platform/base/color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace pellomar {

/// Packs a colour into bytes, clamping each channel.
std::uint32_t packColor(const Color& c);
Color unpackColor(std::uint32_t packed);

struct Vertex {
    glm::vec3 position{0};
    std::uint32_t color = 0xFFFFFFFF; // RGBA bytes, red first in memory
    glm::vec2 uv{0};
};

/// Triangles in a node's local space, as a graphic builds them.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    /// Adds a quad: corners lower left, upper left, upper right, lower right.
    void addQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void addQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, std::uint32_t color, float z = 0);
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
};

} // namespace pellomar
