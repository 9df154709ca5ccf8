/*
 * Turns a handful of numbers into mesh lists: tubes from rings, rounded boxes from six grids,
 * slabs from an outline, and a tiling wood picture. The three build functions empty the mesh, then
 * fill points, normals, colours and texture coordinates in step, so that one index serves all four
 * lists, and finish with changed(). Tubes go through TubeWriter, which joins each ring to the one
 * written just before it, so caps and body must be written in path order. smoothRings makes denser
 * rings that buildTube can take, and appendMesh gathers finished meshes into one by shifting their
 * indices.
 */
#include "platform/render/solid_shapes.h"

#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pellomar {

namespace {

constexpr float kMinStep = 1e-6f;

// Expects a unit vector. The helper axis is x unless `t` lies mostly along x, then y, so the two
// are never near parallel and the cross product never shrinks to nothing: for t = (0, 0, 1) it
// gives (0, -1, 0).
glm::vec3 anyPerpendicular(glm::vec3 t) {
    const glm::vec3 axis = std::abs(t.x) < 0.9f ? glm::vec3{1, 0, 0} : glm::vec3{0, 1, 0};
    return glm::normalize(glm::cross(axis, t));
}

Color blend(Color a, Color b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

/// Writes the rings of a tube into a mesh, each ring `sides` + 1 points (the seam doubled for the texture).
class TubeWriter {
public:
    // The writer only appends and finds the previous ring by counting back from the end of the
    // mesh, so nothing else may add points between two calls of ring().
    TubeWriter(Mesh& mesh, int sides, float uvPerUnit) : mesh_(mesh), sides_(sides), uvPerUnit_(uvPerUnit) {}

    /// A ring of half-widths `r` round `centre`. The normal leans from the ring's own (the shape of `shapeRadius`)
    /// towards `lean` by `leanShare`.
    void ring(glm::vec3 centre, glm::vec3 side, glm::vec3 up, glm::vec2 r, glm::vec2 shapeRadius, glm::vec3 lean,
              float leanShare, Color color, float along) {
        const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
        // The ellipse for the normals is passed apart from `r` because a cap's rings shrink to a
        // point while their normals still need the full shape. The floor keeps a zero half-width
        // from dividing by zero below.
        const glm::vec2 shape = glm::max(shapeRadius, glm::vec2{1e-6f});
        for (int s = 0; s <= sides_; ++s) {
            const float a = static_cast<float>(s) / static_cast<float>(sides_) * glm::two_pi<float>();
            const float c = std::cos(a), n = std::sin(a);
            // An ellipse's normal is the cosine and sine divided by the half-widths, not
            // multiplied: with half-widths 2 and 1 at 45 degrees the point lies at (1.41, 0.71)
            // but the normal leans the other way, along (0.45, 0.89).
            glm::vec3 normal = glm::normalize(side * (c / shape.x) + up * (n / shape.y));
            // The two weights are a cosine and a sine, so a share of 0 keeps the ring's own
            // normal, 1 gives `lean` alone, and a dome sweeps evenly between them. The max guards
            // the root against a share rounded just above 1.
            if (leanShare > 0)
                normal = glm::normalize(normal * std::sqrt(std::max(0.0f, 1 - leanShare * leanShare)) + lean * leanShare);
            mesh_.vertices.push_back(centre + side * (c * r.x) + up * (n * r.y));
            mesh_.normals.push_back(normal);
            mesh_.colors.push_back(color);
            mesh_.uv.push_back({along * uvPerUnit_, static_cast<float>(s) / static_cast<float>(sides_)});
        }
        // The first ring has nothing to join. Later ones add two triangles for each side; with 12
        // sides a ring holds 13 points, so the previous ring starts 13 before `base`.
        if (rings_++ > 0) {
            const auto prev = base - static_cast<std::uint32_t>(sides_ + 1);
            for (int s = 0; s < sides_; ++s) {
                const auto a = prev + static_cast<std::uint32_t>(s), b = base + static_cast<std::uint32_t>(s);
                mesh_.triangles.insert(mesh_.triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
            }
        }
    }

    /// A round end: a half dome past `centre` in the direction `out`.
    void dome(glm::vec3 centre, glm::vec3 side, glm::vec3 up, glm::vec2 r, glm::vec3 out, int rings, Color color,
              float along, bool closing) {
        // A dome has a single height, the mean of the two half-widths, so an oval tube of 0.4 by
        // 0.2 ends 0.3 past its last centre.
        const float depth = (r.x + r.y) * 0.5f;
        for (int k = 1; k <= rings; ++k) {
            // An opening dome runs from the tip to the wide part and a closing one from the wide
            // part to the tip. Step 0, the full-width rim, is not written here, because the body's
            // ring at `centre` supplies it. With 4 rings the steps stand at 22.5, 45, 67.5 and 90
            // degrees, the last shrunk to a point.
            const int step = closing ? k : rings + 1 - k;
            const float a = static_cast<float>(step) / static_cast<float>(rings) * glm::half_pi<float>();
            const float offset = depth * std::sin(a);
            ring(centre + out * offset, side, up, r * std::cos(a), r, out, std::sin(a), color,
                 along + (closing ? offset : -offset));
        }
    }

    /// A flat end: a disc facing `out`.
    void disc(glm::vec3 centre, glm::vec3 side, glm::vec3 up, glm::vec2 r, glm::vec3 out, Color color, float along,
              bool closing) {
        // The rim is written again although the body has a ring in the same place: these points
        // carry the normal `out`, which keeps the edge of a flat end sharp instead of shading it
        // round. As with domes, the order depends on which end is being made.
        if (closing) {
            ring(centre, side, up, r, r, out, 1, color, along);
            ring(centre, side, up, glm::vec2{0}, r, out, 1, color, along);
        } else {
            ring(centre, side, up, glm::vec2{0}, r, out, 1, color, along);
            ring(centre, side, up, r, r, out, 1, color, along);
        }
    }

private:
    Mesh& mesh_;
    int sides_;
    float uvPerUnit_;
    int rings_ = 0;
};

std::vector<float> axisStops(float half, float rounding, int bandSteps, int flatSteps) {
    const float r = std::clamp(rounding, 0.0f, 1.0f) * half, inner = half - r;
    std::vector<float> stops;
    // Positions that coincide are merged, so a fully rounded axis has one stop at 0 in place of
    // its flat part, and an axis with no length has one stop in all and so makes no cells.
    auto add = [&](float v) {
        if (stops.empty() || v - stops.back() > 1e-7f) stops.push_back(v);
    };
    for (int k = bandSteps; k > 0; --k)
        add(-inner - r * std::sin(static_cast<float>(k) / static_cast<float>(bandSteps) * glm::half_pi<float>()));
    for (int k = 0; k <= flatSteps; ++k) add(-inner + 2 * inner * static_cast<float>(k) / static_cast<float>(flatSteps));
    for (int k = 1; k <= bandSteps; ++k)
        add(inner + r * std::sin(static_cast<float>(k) / static_cast<float>(bandSteps) * glm::half_pi<float>()));
    return stops;
}

/// A hash of integers to 0..1.
float noise(unsigned x, unsigned y, unsigned seed) {
    // Unsigned arithmetic wraps on overflow, so the mixing is well defined and the same three
    // numbers give the same result each time. The low 16 bits over 65535 can reach both 0 and 1.
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

} // namespace

void buildTube(Mesh& mesh, std::span<const TubeRing> rings, const TubeStyle& style) {
    mesh.vertices.clear();
    mesh.normals.clear();
    mesh.colors.clear();
    mesh.uv.clear();
    mesh.triangles.clear();
    // Two rings on one spot would leave no direction between them to normalise. The earlier one
    // stays, with its width and colour: of two rings at the same centre with radii 0.5 and 0.2,
    // only the 0.5 survives.
    std::vector<TubeRing> kept;
    kept.reserve(rings.size());
    for (const TubeRing& r : rings)
        if (kept.empty() || glm::length(r.centre - kept.back().centre) >= kMinStep) kept.push_back(r);
    if (kept.size() < 2) {
        mesh.changed();
        return;
    }
    const std::size_t n = kept.size();
    const int sides = std::clamp(style.sides, 3, 64);
    TubeWriter out(mesh, sides, style.uvPerUnit);

    // The direction at a ring runs from its neighbour before to its neighbour after, so a bend is
    // split evenly: at the corner of (0,0,0), (1,0,0), (1,1,0) it is 45 degrees. The two ends use
    // their one neighbour. Only kept rings may be used here.
    auto tangentAt = [&](std::size_t i) {
        const glm::vec3 a = kept[i > 0 ? i - 1 : 0].centre, b = kept[std::min(i + 1, n - 1)].centre;
        return glm::normalize(b - a);
    };
    glm::vec3 t = tangentAt(0);
    // Across the path is up × t. When the path starts along `style.up` that product vanishes and
    // any perpendicular has to do. For up = z and t = x, side is y and the second half-width
    // points along z again.
    glm::vec3 side = glm::cross(style.up, t);
    side = glm::length(side) > 1e-4f ? glm::normalize(side) : anyPerpendicular(t);
    glm::vec3 up = glm::cross(t, side);
    float along = 0;

    const TubeRing& first = kept.front();
    // The start cap comes before the body so that its last ring is the one the first body ring
    // joins to. It faces back along the path, and a dome's texture runs below zero here.
    if (style.start == TubeEnd::Round)
        out.dome(first.centre, side, up, first.radius, -t, std::max(style.capRings, 1), first.color, along, false);
    else if (style.start == TubeEnd::Flat)
        out.disc(first.centre, side, up, first.radius, -t, first.color, along, false);

    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            along += glm::length(kept[i].centre - kept[i - 1].centre);
            t = tangentAt(i);
            // Carry the frame along without twisting it.
            glm::vec3 s = side - t * glm::dot(t, side);
            // What was left of the old side after removing its part along the new direction
            // becomes the new side. If the path turned right into the old side, almost nothing is
            // left, and a fresh perpendicular is taken instead.
            side = glm::length(s) > 1e-5f ? glm::normalize(s) : anyPerpendicular(t);
            up = glm::cross(t, side);
        }
        // A lean share of 0 leaves the normals square to the path, even where the tube grows
        // thinner or wider.
        out.ring(kept[i].centre, side, up, kept[i].radius, kept[i].radius, t, 0, kept[i].color, along);
    }

    const TubeRing& last = kept.back();
    // `t`, `side`, `up` and `along` still hold the values of the last ring, which is what the end
    // cap continues from.
    if (style.end == TubeEnd::Round)
        out.dome(last.centre, side, up, last.radius, t, std::max(style.capRings, 1), last.color, along, true);
    else if (style.end == TubeEnd::Flat)
        out.disc(last.centre, side, up, last.radius, t, last.color, along, true);
    mesh.changed();
}

std::vector<TubeRing> smoothRings(std::span<const TubeRing> keys, int steps) {
    std::vector<TubeRing> rings;
    // Without this, n - 1 below would wrap round to a huge count. A single key passes through the
    // loops untouched and comes back as one ring.
    if (keys.empty()) return rings;
    steps = std::max(steps, 1);
    const std::size_t n = keys.size();
    rings.reserve((n - 1) * static_cast<std::size_t>(steps) + 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The curve needs a point on either side of the span; at the ends of the path the end key
        // stands in for the absent neighbour.
        const glm::vec3 p0 = keys[i > 0 ? i - 1 : 0].centre, p1 = keys[i].centre, p2 = keys[i + 1].centre,
                        p3 = keys[std::min(i + 2, n - 1)].centre;
        for (int k = 0; k < steps; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(steps), f2 = f * f, f3 = f2 * f;
            // At f = 0 this is exactly p1, and halfway it is (-p0 + 9·p1 + 9·p2 - p3) / 16, so the
            // path may swing a little outside its keys. Half-widths and colours are blended
            // straight and stay between theirs.
            const glm::vec3 c = 0.5f * (2.0f * p1 + (p2 - p0) * f + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * f2 +
                                        (3.0f * p1 - p0 - 3.0f * p2 + p3) * f3);
            rings.push_back({c, keys[i].radius + (keys[i + 1].radius - keys[i].radius) * f,
                             blend(keys[i].color, keys[i + 1].color, f)});
        }
    }
    // Each span leaves out its far end, which the next span starts with, so the last key is added
    // once here: 3 keys with 4 steps give 9 rings.
    rings.push_back(keys.back());
    return rings;
}

void buildRoundedBox(Mesh& mesh, glm::vec3 size, float rounding, int segments, float uvPerUnit) {
    mesh.vertices.clear();
    mesh.normals.clear();
    mesh.colors.clear();
    mesh.uv.clear();
    mesh.triangles.clear();
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const float r = std::clamp(rounding, 0.0f, 1.0f) * std::min({half.x, half.y, half.z});
    const glm::vec3 inner = half - glm::vec3{r};
    // Segments are shared out as a quarter for each curved band and a quarter for the flat part.
    // The default 16 gives 4 + 5 + 4 = 13 stops on an axis, or 12 by 12 cells on a face.
    const int band = std::max(segments / 4, 1), flat = std::max(segments / 4, 1);
    // axisStops takes a share of its own half-side, so the common radius is turned back into one
    // for each axis: for size (2, 1, 1) and rounding 0.5 the radius is 0.25, a share of 0.25 on x
    // and 0.5 on y and z.
    const std::vector<float> stops[3] = {axisStops(half.x, half.x > 0 ? r / half.x : 0, band, flat),
                                         axisStops(half.y, half.y > 0 ? r / half.y : 0, band, flat),
                                         axisStops(half.z, half.z > 0 ? r / half.z : 0, band, flat)};
    // Each face is a grid over the other two axes, pushed out onto the rounded surface.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            const int a = (axis + 1) % 3, b = (axis + 2) % 3;
            const auto& su = stops[a];
            const auto& sv = stops[b];
            const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
            for (float v : sv)
                for (float u : su) {
                    glm::vec3 q{0};
                    q[axis] = sign * half[axis];
                    q[a] = u;
                    q[b] = v;
                    // The nearest point of the inner box is the centre of the curve, and the grid
                    // point is pulled to distance r from it. With half 1 and r 0.5, (1, 1, 0) has
                    // core (0.5, 0.5, 0) and lands on (0.85, 0.85, 0), the middle of the edge,
                    // where the neighbouring face meets it. With r = 0 the point stays and the
                    // face's own normal is used.
                    const glm::vec3 core = glm::clamp(q, -inner, inner);
                    const glm::vec3 d = q - core;
                    const glm::vec3 normal = glm::length(d) > 1e-9f ? glm::normalize(d) : glm::vec3{0};
                    const glm::vec3 p = r > 0 ? core + normal * r : q;
                    mesh.vertices.push_back(p);
                    glm::vec3 faceNormal{0};
                    faceNormal[axis] = sign;
                    mesh.normals.push_back(glm::length(normal) > 0 ? normal : faceNormal);
                    mesh.colors.push_back(palette::white);
                    mesh.uv.push_back({p.x * uvPerUnit, (p.y + p.z) * uvPerUnit});
                }
            const auto w = static_cast<std::uint32_t>(su.size());
            for (std::uint32_t j = 0; j + 1 < sv.size(); ++j)
                for (std::uint32_t i = 0; i + 1 < w; ++i) {
                    const std::uint32_t p = base + j * w + i;
                    mesh.triangles.insert(mesh.triangles.end(), {p, p + w, p + 1, p + 1, p + w, p + w + 1});
                }
        }
    mesh.changed();
}

void buildSlab(Mesh& mesh, std::span<const glm::vec2> outline, float depth, float bevel, Color face, Color edge,
               float uvPerUnit) {
    mesh.vertices.clear();
    mesh.normals.clear();
    mesh.colors.clear();
    mesh.uv.clear();
    mesh.triangles.clear();
    const std::size_t n = outline.size();
    if (n < 3) {
        mesh.changed();
        return;
    }
    const float h = std::abs(depth) * 0.5f;
    // A bevel deeper than half the thickness would make the top and bottom curves cross.
    bevel = std::clamp(bevel, 0.0f, h);
    std::vector<glm::vec2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The line between the two neighbours, turned a quarter, gives the outward direction; it
        // is flipped when it points towards the origin, so the outline may run either way round
        // for the normals.
        const glm::vec2 d = outline[(i + 1) % n] - outline[(i + n - 1) % n];
        glm::vec2 o = glm::length(d) > 1e-9f ? glm::normalize(glm::vec2{d.y, -d.x}) : glm::vec2{0};
        if (glm::dot(o, outline[i]) < 0) o = -o;
        out[i] = o;
    }
    auto put = [&](glm::vec3 p, glm::vec3 normal, Color c) {
        mesh.vertices.push_back(p);
        mesh.normals.push_back(glm::normalize(normal));
        mesh.colors.push_back(c);
        mesh.uv.push_back({p.x * uvPerUnit, p.y * uvPerUnit});
    };
    // Rings from the top face's rim over the rounded edge to the bottom face's rim; the two faces close them.
    struct RingSpec {
        float inset, z, lean;
        bool faceColour;
    };
    // For thickness 0.2 and bevel 0.05 the upper rings lie at z 0.1, 0.085 and 0.05, inset by
    // 0.05, 0.015 and 0. The outermost two have normals straight along z, so the flat faces can
    // share them.
    const RingSpec specs[] = {{bevel, h, 1, true},       {bevel * 0.3f, h - bevel * 0.3f, 0.7f, false},
                              {0, h - bevel, 0, false},   {0, -h + bevel, 0, false},
                              {bevel * 0.3f, -h + bevel * 0.3f, -0.7f, false}, {bevel, -h, -1, true}};
    for (const RingSpec& r : specs)
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec2 p = outline[i] - out[i] * r.inset;
            const float lean = r.lean;
            const glm::vec3 normal = glm::vec3{out[i] * (1 - std::abs(lean)), lean};
            put({p, r.z}, normal, r.faceColour ? face : edge);
        }
    // The index wraps with i % n, so the last point joins the first without a doubled seam;
    // texture coordinates come from the position and do not jump there.
    const auto ring = [n](std::size_t k, std::size_t i) { return static_cast<std::uint32_t>(k * n + i % n); };
    for (std::size_t k = 0; k + 1 < std::size(specs); ++k)
        for (std::size_t i = 0; i < n; ++i)
            mesh.triangles.insert(mesh.triangles.end(), {ring(k, i), ring(k + 1, i), ring(k, i + 1), ring(k, i + 1),
                                                         ring(k + 1, i), ring(k + 1, i + 1)});
    // The faces: fans from the middle.
    const auto top = static_cast<std::uint32_t>(mesh.vertices.size());
    // Both fans start at the origin, which is why the whole outline must be visible from it.
    put({0, 0, h}, {0, 0, 1}, face);
    const auto bottom = static_cast<std::uint32_t>(mesh.vertices.size());
    put({0, 0, -h}, {0, 0, -1}, face);
    const std::size_t last = std::size(specs) - 1;
    for (std::size_t i = 0; i < n; ++i) {
        mesh.triangles.insert(mesh.triangles.end(), {top, ring(0, i), ring(0, i + 1)});
        mesh.triangles.insert(mesh.triangles.end(), {bottom, ring(last, i + 1), ring(last, i)});
    }
    mesh.changed();
}

void appendMesh(Mesh& into, const Mesh& part) {
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    const std::size_t n = part.vertices.size();
    into.vertices.insert(into.vertices.end(), part.vertices.begin(), part.vertices.end());
    // Every list stays as long as the points, whatever the part leaves out.
    for (std::size_t i = 0; i < n; ++i) {
        into.normals.push_back(i < part.normals.size() ? part.normals[i] : glm::vec3{0, 0, 1});
        into.colors.push_back(i < part.colors.size() ? part.colors[i] : palette::white);
        into.uv.push_back(i < part.uv.size() ? part.uv[i] : glm::vec2{0});
    }
    // Indices are shifted past the points already there: after 100 points, the part's index 3
    // becomes 103. Those pointing beyond the part are dropped.
    for (std::uint32_t t : part.triangles)
        if (t < n) into.triangles.push_back(base + t);
    into.triangles.resize(into.triangles.size() / 3 * 3);
    into.changed();
}

std::shared_ptr<Texture> woodTexture(Color light, Color dark, unsigned seed, int streaks, int width, int height) {
    width = std::clamp(width, 8, 1024);
    height = std::clamp(height, 8, 1024);
    const float kStreaks = static_cast<float>(std::max(streaks, 1));
    const float phase = noise(seed, 1, 7);
    // Each row gets a smooth tone of its own, so streaks of different darkness run along the grain.
    std::vector<float> rowTone(static_cast<std::size_t>(height));
    // Neighbouring rows count 1, 2, 1, and the first and last rows are neighbours too, so the
    // tones join up where the picture repeats.
    for (int y = 0; y < height; ++y) {
        const auto below = static_cast<unsigned>((y + height - 1) % height), above = static_cast<unsigned>((y + 1) % height);
        rowTone[static_cast<std::size_t>(y)] =
            (noise(below, 0, seed) + 2 * noise(static_cast<unsigned>(y), 0, seed) + noise(above, 0, seed)) * 0.25f;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(width);
            const float v = static_cast<float>(y) / static_cast<float>(height);
            // The streaks wander by about a third of the space between them, so the grain stays straight.
            const float warp = (0.25f * std::sin(glm::two_pi<float>() * (2 * u + phase)) +
                                0.1f * std::sin(glm::two_pi<float>() * (5 * u + 3 * v + phase))) / kStreaks;
            const float wave = 0.5f + 0.5f * std::sin(glm::two_pi<float>() * (kStreaks * (v + warp)));
            // The sixth power narrows the dark streaks: a wave of 0.5 falls to about 0.016 while 1
            // stays 1. The three weights add up to 0.98, so even the darkest pixel stops just
            // short of `dark`.
            const float grain = std::pow(wave, 6.0f) * 0.55f + rowTone[static_cast<std::size_t>(y)] * 0.35f +
                                noise(static_cast<unsigned>(x), static_cast<unsigned>(y), seed + 1) * 0.08f;
            const Color c = blend(light, dark, std::clamp(grain, 0.0f, 1.0f));
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            rgba[at] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            rgba[at + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            rgba[at + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            rgba[at + 3] = 255;
        }
    auto texture = std::make_shared<Texture>(width, height);
    texture->setPixels(width, height, rgba);
    texture->wrap = WrapMode::Repeat;
    return texture;
}

} // namespace pellomar
