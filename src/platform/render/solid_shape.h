// A lit solid made from a few numbers, for models written as templates: a box, a box with rounded edges, a ball, a
// cylinder or a cone standing along y, a tube along a path or a flat piece cut along an outline, in one colour or
// on wood. It makes the node's mesh renderer when it is created.
#pragma once

#include "platform/base/color.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace pellomar {

class Mesh;
template <class T>
class Type;

enum class SolidKind { Box, Rounded, Ball, Cylinder, Cone, Tube, Slab };
/// "box", "rounded", "ball", "cylinder", "cone", "tube" or "slab"; any other name is a box.
SolidKind solidKindNamed(const std::string& name);

class SolidShape final : public Behaviour {
public:
    static void describe(Type<SolidShape>& type);

    /// The kind of solid, by its name.
    std::string shape = "box";
    /// Box sides; a ball's or cylinder's diameter in x and z and its height in y.
    glm::vec3 size{1};
    /// The shape's centre in the node's space.
    glm::vec3 offset{0};
    /// Share of the shortest half-side that curves (rounded boxes), or of the width the edge bevels (slabs).
    float rounding = 0.3f;
    /// A tube's path and its radius; a slab's outline in x, y and its thickness in z (`size.z`).
    std::vector<glm::vec3> path;
    float radius = 0.05f;
    std::vector<glm::vec2> outline;
    Color color = palette::white;
    /// Wood grain in `color`, darkened along its streaks.
    bool wood = false;
    /// Points round a round shape.
    int sides = 20;

    /// Fills a mesh with this shape.
    void build(Mesh& mesh) const;

protected:
    void onCreated() override;
};

} // namespace pellomar
