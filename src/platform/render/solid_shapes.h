// Solid shapes for lit models made in code: tubes along a path (limbs, strings, wires, a neck's back), boxes with
// rounded edges, and a wood surface to lay on them. Every builder refills the mesh it is given, so a model that moves
// can reshape its skin every frame; normals are smooth, from the shape itself.
#pragma once

#include "platform/base/color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <span>
#include <vector>

namespace pellomar {

class Mesh;
class Texture;

/// One cross-section of a tube: its centre, its half-widths (across the path's side and its up), and its colour.
struct TubeRing {
    glm::vec3 centre{0};
    glm::vec2 radius{0.5f};
    Color color = palette::white;
};

enum class TubeEnd { Open, Flat, Round };

struct TubeStyle {
    /// Points round each ring.
    int sides = 12;
    TubeEnd start = TubeEnd::Round;
    TubeEnd end = TubeEnd::Round;
    /// The way the rings' second half-width points, as far as the path allows; the frame then travels along the
    /// path without twisting.
    glm::vec3 up{0, 0, 1};
    /// Rings of each round end.
    int capRings = 4;
    /// Texture repeats per unit along the path (u runs along it, v round it).
    float uvPerUnit = 1;
};

/// Fills `mesh` with a tube through the rings in order. Rings closer than a millionth of a unit to the one before are
/// skipped; fewer than two rings give an empty mesh.
void buildTube(Mesh& mesh, std::span<const TubeRing> rings, const TubeStyle& style = {});

/// Rings through the keys, the path rounded between them (Catmull-Rom) with `steps` rings for each span, half-widths
/// and colours blended along. The keys themselves are on the path.
std::vector<TubeRing> smoothRings(std::span<const TubeRing> keys, int steps);

/// Fills `mesh` with a box of `size` centred on the origin whose edges and corners are rounded: `rounding` is the share
/// (0..1) of the shortest half-side that curves, the same on every edge. It is white; texture coordinates are the position times `uvPerUnit`, u along x.
void buildRoundedBox(Mesh& mesh, glm::vec3 size, float rounding, int segments = 16, float uvPerUnit = 1);

/// Fills `mesh` with a flat piece cut out along `outline` (in x, y, going round once, every point seen from the origin
/// without crossing the outline), `depth` thick along z and centred on z = 0, its edge rounded over `bevel`. The
/// faces take `face`, the edge `edge`; texture coordinates are x, y times `uvPerUnit`.
void buildSlab(Mesh& mesh, std::span<const glm::vec2> outline, float depth, float bevel, Color face, Color edge,
               float uvPerUnit = 1);

/// Adds the points and triangles of `part` to `into`, so that many small shapes draw as one.
void appendMesh(Mesh& into, const Mesh& part);

/// A wood surface that repeats: grain streaks running along u between `light` and `dark`, varied by `seed`.
std::shared_ptr<Texture> woodTexture(Color light, Color dark, unsigned seed, int streaks = 7, int width = 256,
                                     int height = 64);

} // namespace pellomar
