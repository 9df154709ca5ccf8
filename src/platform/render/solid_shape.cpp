/*
 * Builds a mesh from a shape's name and measurements when the component is created, and gives it
 * to the node's mesh renderer. The name picks a builder, and each builder reads only the fields it
 * needs; the offset is applied afterwards to whichever mesh came out. The fields are read at
 * creation, so changing one later does not by itself alter the mesh.
 */
#include "platform/render/solid_shape.h"

#include "platform/render/solid_shapes.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/vertex.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"

#include <algorithm>
#include <map>
#include <memory>

namespace pellomar {

namespace {
/// A cylinder or cone along y, its ends flat.
void buildUpright(Mesh& mesh, glm::vec3 size, float topShare, int sides) {
    const glm::vec2 r{size.x / 2, size.z / 2};
    // `size` is the full extent, centred on the origin. A cone's top share is 0, so the floor of
    // 1e-4 keeps its tip a tiny ring instead of one of no radius.
    std::vector<TubeRing> rings{{{0, -size.y / 2, 0}, r, palette::white},
                                {{0, size.y / 2, 0}, glm::max(r * topShare, glm::vec2(1e-4f)), palette::white}};
    TubeStyle style;
    style.sides = sides;
    style.start = style.end = TubeEnd::Flat;
    // The tube runs along y, so the reference direction is x; one along y would be parallel to it.
    style.up = {1, 0, 0};
    buildTube(mesh, rings, style);
}

/// One grain texture for each colour, shared by every shape of that wood.
std::shared_ptr<Texture> woodOf(Color color) {
    // The map keeps its textures until the program ends. Colours that pack to the same value share
    // one.
    static std::map<std::uint32_t, std::shared_ptr<Texture>> made;
    auto& t = made[packColor(color)];
    // The last number comes from the colour and lies between 3 and 99, so a colour gets the same
    // one each time.
    if (!t) t = woodTexture(color, {color.r * 0.72f, color.g * 0.62f, color.b * 0.55f, 1}, packColor(color) % 97 + 3);
    return t;
}

void shift(Mesh& mesh, glm::vec3 by) {
    if (by == glm::vec3(0)) return;
    for (auto& v : mesh.vertices) v += by;
}
} // namespace

SolidKind solidKindNamed(const std::string& name) {
    static const std::map<std::string, SolidKind> names{{"box", SolidKind::Box},   {"rounded", SolidKind::Rounded},
                                                        {"ball", SolidKind::Ball}, {"cylinder", SolidKind::Cylinder},
                                                        {"cone", SolidKind::Cone}, {"tube", SolidKind::Tube},
                                                        {"slab", SolidKind::Slab}};
    auto it = names.find(name);
    // An unknown name falls back to a box without an error.
    return it == names.end() ? SolidKind::Box : it->second;
}

void SolidShape::describe(Type<SolidShape>& type) {
    type.field("shape", &SolidShape::shape)
        .field("size", &SolidShape::size)
        .field("offset", &SolidShape::offset)
        .field("rounding", &SolidShape::rounding)
        .field("path", &SolidShape::path)
        .field("radius", &SolidShape::radius)
        .field("outline", &SolidShape::outline)
        .field("color", &SolidShape::color)
        .field("wood", &SolidShape::wood)
        .field("sides", &SolidShape::sides);
}

void SolidShape::build(Mesh& mesh) const {
    const int sides = std::clamp(this->sides, 3, 64);
    switch (solidKindNamed(shape)) {
    case SolidKind::Box: buildRoundedBox(mesh, size, 0, 1); break;
    case SolidKind::Rounded: buildRoundedBox(mesh, size, std::clamp(rounding, 0.0f, 1.0f), 6); break;
    case SolidKind::Ball: {
        auto ball = Mesh::sphere(0.5f, sides);
        mesh.vertices = ball->vertices;
        mesh.uv = ball->uv;
        mesh.triangles = ball->triangles;
        mesh.colors.clear();
        // The sphere is one unit across, so multiplying by `size` makes it the ball's full width,
        // height and depth. Uneven scaling bends the normals, hence the recalculation.
        for (auto& v : mesh.vertices) v *= size;
        mesh.recalculateNormals();
        break;
    }
    case SolidKind::Cylinder: buildUpright(mesh, size, 1, sides); break;
    case SolidKind::Cone: buildUpright(mesh, size, 0, sides); break;
    case SolidKind::Tube: {
        std::vector<TubeRing> rings;
        for (glm::vec3 p : path) rings.push_back({p, glm::vec2(radius), palette::white});
        TubeStyle style;
        style.sides = sides;
        buildTube(mesh, rings, style);
        break;
    }
    // Here `rounding` is a share of the thickness: 0.25 on a slab 0.2 thick gives 0.05.
    case SolidKind::Slab: buildSlab(mesh, outline, size.z, rounding * size.z, palette::white, palette::white); break;
    }
    shift(mesh, offset);
    mesh.changed();
}

void SolidShape::onCreated() {
    auto mesh = std::make_shared<Mesh>();
    build(*mesh);
    auto& renderer = node().get<MeshRenderer>() ? *node().get<MeshRenderer>() : node().add<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.lit = true;
    // The wood texture already carries the colour, so the renderer's own colour is left alone
    // rather than tinting it twice.
    if (wood) {
        renderer.texture = woodOf(color);
    } else {
        renderer.color = color;
    }
}

} // namespace pellomar
