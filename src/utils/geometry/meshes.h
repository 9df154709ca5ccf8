// 3D mesh helpers: the combined bounds of the meshes under a node, moving a tree's drawn nodes to a layer, and a
// scatter of randomly placed, randomly turned quads over the surfaces inside a box, as one generated mesh.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace pellomar {

class MeshRenderer;
class Node;
class Texture;

/// An axis-aligned box by centre and size.
struct Bounds3 {
    glm::vec3 center{0};
    glm::vec3 size{0};
    glm::vec3 min() const { return center - size * 0.5f; }
    glm::vec3 max() const { return center + size * 0.5f; }
    /// Grows the box to hold another.
    void encapsulate(const Bounds3& other);
    static Bounds3 fromMinMax(glm::vec3 lo, glm::vec3 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
};

class CMesh {
public:
    /// The box round every mesh drawn by `parent` and its active children.
    static Bounds3 S_GetBoundsSise(const Node& parent);
    /// The box round the given meshes, grown from their mean centre; an empty list gives an empty box at the origin.
    static Bounds3 S_GetBoundsSise(const std::vector<const MeshRenderer*>& renderers);
    /// The world box of one renderer's mesh (empty at the node when it has no mesh).
    static Bounds3 worldBounds(const MeshRenderer& renderer);
    /// Moves every node at or under `root` that draws something to `layer`.
    static void S_SetLayer(Node& root, int layer);
};

class CMeshRandom {
public:
    struct C_Parameter {
        Bounds3 bounds;
        std::uint16_t number = 0;
        std::shared_ptr<Texture> material;
        /// How far each quad is lifted along the surface it lies on.
        float heightOffect = 0;
    };
    /// Casts `number` quads down from the top of the box onto what lies below, as one mesh on a new node at the box's
    /// centre. A quad that meets nothing stays degenerate.
    static Node& Update2(const C_Parameter& parameter);
    /// A ray straight down from `origin` over `distance`: on a hit, `origin` becomes the point and `normal` the
    /// surface's.
    static bool S_Physics(glm::vec3& origin, glm::vec3& normal, float distance);
};

} // namespace pellomar
