/*
 * Measures meshes in world space and builds a single mesh of scattered quads. Bounds go from a
 * node to its renderers, from each renderer to a box round its transformed vertices, and then into
 * one box grown by encapsulate. The scatter picks random points on the top face of a box, drops
 * each one with S_Physics onto the surface below, and gives every quad its own fixed run of four
 * vertices and six indices.
 */
#include "utils/geometry/meshes.h"

#include "platform/base/random.h"
#include "platform/physics/physics3d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <typeinfo>

namespace pellomar {

void Bounds3::encapsulate(const Bounds3& other) {
    *this = fromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Bounds3 CMesh::worldBounds(const MeshRenderer& renderer) {
    const Transform& t = renderer.node().transform();
    if (!renderer.mesh || renderer.mesh->vertices.empty()) return {t.position(), glm::vec3(0)};
    // The inverted start lets the first vertex set both corners. Transforming the vertices, rather
    // than the corners of a local box, keeps the result tight when the node is turned.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (glm::vec3 v : renderer.mesh->vertices) {
        const glm::vec3 w = t.transformPoint(v);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds3::fromMinMax(lo, hi);
}

Bounds3 CMesh::S_GetBoundsSise(const Node& parent) {
    std::vector<const MeshRenderer*> renderers;
    for (MeshRenderer* r : parent.getAllInChildren<MeshRenderer>()) renderers.push_back(r);
    return S_GetBoundsSise(renderers);
}

Bounds3 CMesh::S_GetBoundsSise(const std::vector<const MeshRenderer*>& renderers) {
    std::vector<Bounds3> boxes;
    // The exact type test also leaves out classes derived from MeshRenderer.
    for (const MeshRenderer* r : renderers)
        if (r && typeid(*r) == typeid(MeshRenderer)) boxes.push_back(worldBounds(*r));
    if (boxes.empty()) return {};
    glm::vec3 mean(0);
    for (const Bounds3& b : boxes) mean += b.center;
    // Growth starts from a point inside the final box, because a default box would pull in the
    // world origin. For boxes centred at x = 10 and x = 20 it starts at 15, not 0.
    Bounds3 all{mean / static_cast<float>(boxes.size()), glm::vec3(0)};
    for (const Bounds3& b : boxes) all.encapsulate(b);
    return all;
}

void CMesh::S_SetLayer(Node& root, int layer) {
    if (root.get<WorldDrawable>()) root.setLayer(layer);
    for (const auto& child : root.children()) S_SetLayer(*child, layer);
}

bool CMeshRandom::S_Physics(glm::vec3& origin, glm::vec3& normal, float distance) {
    const auto hit = Physics::raycast(Ray{origin, glm::vec3(0, -1, 0)}, distance, Physics::kDefaultRaycastLayers);
    if (!hit) return false;
    origin = hit->point;
    normal = hit->normal;
    return true;
}

Node& CMeshRandom::Update2(const C_Parameter& p) {
    Node& node = createNode("MeshRandom");
    node.transform().setPosition(p.bounds.center);
    auto mesh = std::make_shared<Mesh>();
    const std::size_t n = p.number;
    mesh->vertices.assign(4 * n, glm::vec3(0));
    mesh->uv.assign(4 * n, glm::vec2(0));
    mesh->triangles.assign(6 * n, 0);
    Random& random = engine().random();
    const glm::vec3 lo = p.bounds.min(), hi = p.bounds.max();
    for (std::size_t i = 0; i < n; ++i) {
        const float size = random.range(0.3f, 3.5f);
        glm::vec3 point(random.range(lo.x, hi.x), hi.y, random.range(lo.z, hi.z));
        glm::vec3 normal(0, 1, 0);
        // A miss leaves this quad's slots at zero, so its six indices all name vertex 0, and the
        // later quads keep their offsets.
        if (!S_Physics(point, normal, p.bounds.size.y)) continue;
        // The yaw is applied first, about the quad's own up axis, and the tilt onto the normal
        // second; the other order would turn the quad out of the surface.
        const glm::quat toSurface = glm::rotation(glm::vec3(0, 1, 0), glm::normalize(normal));
        const glm::quat yaw =
            glm::angleAxis(glm::radians(static_cast<float>(random.range(0, 360))), glm::vec3(0, 1, 0));
        const glm::vec3 f = toSurface * (yaw * glm::vec3(0, 0, 1)) * (size / 2);
        const glm::vec3 r = toSurface * (yaw * glm::vec3(1, 0, 0)) * (size / 2);
        // Vertices are relative to the node, which stands at the box's centre.
        const glm::vec3 c = point - p.bounds.center + normal * p.heightOffect;
        const std::size_t b = 4 * i;
        std::size_t t = 6 * i;
        mesh->vertices[b] = c + f - r;
        mesh->vertices[b + 1] = c + f + r;
        mesh->vertices[b + 2] = c - f + r;
        mesh->vertices[b + 3] = c - f - r;
        mesh->uv[b] = {0, 1};
        mesh->uv[b + 1] = {1, 1};
        mesh->uv[b + 2] = {1, 0};
        mesh->uv[b + 3] = {0, 0};
        // For i = 2 the corners are 8 to 11 and the indices 8, 9, 10, 8, 10, 11, from slot 12 on.
        // The indices need 32 bits: 65535 quads take 262140 vertices.
        const auto v = static_cast<std::uint32_t>(b);
        for (std::uint32_t k : {v, v + 1, v + 2, v, v + 2, v + 3}) mesh->triangles[t++] = k;
    }
    mesh->recalculateNormals();
    mesh->changed();
    MeshRenderer& renderer = node.add<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.texture = p.material;
    return node;
}

} // namespace pellomar
