/*
 * Holds the builders of tubes, boxes, slabs and wood to their geometry by measuring what they
 * produce, so no reference mesh is stored. Most tests build into a local Mesh, check its lists
 * with expectWellFormed and then measure positions, normals or colours, often through extentOf.
 * Two tests build into the same Mesh again, which works only because a build replaces what was
 * there, whereas appendMesh adds to it. Ring smoothing and the wood texture make no mesh and are
 * checked on their own rings and texels.
 */
#include "platform/render/solid_shapes.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ranges>
#include <vector>

using namespace pellomar;

namespace {

struct Extent {
    // Starts inside out so that the first point sets both corners: a lone point (1, 2, 3) ends up
    // as lo and hi alike. With no points at all lo stays above hi.
    glm::vec3 lo{1e9f}, hi{-1e9f};
};

Extent extentOf(const Mesh& m) {
    Extent e;
    for (const glm::vec3& v : m.vertices) {
        e.lo = glm::min(e.lo, v);
        e.hi = glm::max(e.hi, v);
    }
    return e;
}

/// Every list as long as the points, every triangle on existing points, every normal of unit length.
void expectWellFormed(const Mesh& m) {
    // An empty mesh would pass everything below, since 0 equals 0 and the loops never run, so it
    // is ruled out first. ASSERT needs a function returning void, and it leaves only this helper,
    // not the test that called it.
    ASSERT_FALSE(m.vertices.empty());
    EXPECT_EQ(m.normals.size(), m.vertices.size());
    EXPECT_EQ(m.colors.size(), m.vertices.size());
    EXPECT_EQ(m.uv.size(), m.vertices.size());
    EXPECT_EQ(m.triangles.size() % 3, 0u);
    for (std::uint32_t t : m.triangles) ASSERT_LT(t, m.vertices.size());
    for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1, 1e-3f);
}

TEST(SolidShapes, ATubeWithRoundEndsIsACapsuleAroundItsPath) {
    Mesh m;
    const std::array<TubeRing, 3> rings = {{{{0, 0, 0}, glm::vec2{0.1f}}, {{0.5f, 0, 0}, glm::vec2{0.1f}},
                                            {{1, 0, 0}, glm::vec2{0.1f}}}};
    buildTube(m, rings);
    expectWellFormed(m);
    const Extent e = extentOf(m);
    // The round ends reach one radius past the first and last centres.
    EXPECT_NEAR(e.lo.x, -0.1f, 1e-4f);
    // The last centre is at x = 1 and the radius is 0.1, so the dome's tip lies at 1.1.
    EXPECT_NEAR(e.hi.x, 1.1f, 1e-4f);
    EXPECT_NEAR(e.hi.y, 0.1f, 1e-3f);
    EXPECT_NEAR(e.lo.z, -0.1f, 1e-3f);
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        const glm::vec3 v = m.vertices[i];
        // Clamping x gives the nearest point of the path. A point at x = 0.5 is measured straight
        // out from the axis, one at x = 1.07 from the end centre (1, 0, 0), so a single distance
        // of 0.1 describes both the side and the domes.
        const glm::vec3 axis{std::clamp(v.x, 0.0f, 1.0f), 0, 0};
        // On the surface, and lit from outside.
        EXPECT_NEAR(glm::length(v - axis), 0.1f, 2e-3f) << i;
        if (glm::length(v - axis) > 1e-3f) EXPECT_GT(glm::dot(m.normals[i], v - axis), 0) << i;
    }
}

TEST(SolidShapes, ATubeFollowsABendWithoutPinching) {
    // An elbow: every ring keeps its full half-widths, however the path turns.
    Mesh m;
    const std::array<TubeRing, 3> rings = {{{{0, 0, 0}, {0.05f, 0.03f}}, {{0.3f, 0, 0}, {0.05f, 0.03f}},
                                            {{0.3f, 0.3f, 0}, {0.05f, 0.03f}}}};
    TubeStyle style;
    // Open ends add no points of their own, which leaves just the rings and lets the count and the
    // indexing below be exact.
    style.start = style.end = TubeEnd::Open;
    style.sides = 8;
    buildTube(m, rings, style);
    expectWellFormed(m);
    // Eight sides take nine points a ring, so ring r starts at index r * 9; the loop below
    // measures the first eight of them.
    ASSERT_EQ(m.vertices.size(), 3u * 9u);
    for (int r = 0; r < 3; ++r) {
        float widest = 0, narrowest = 1;
        for (int s = 0; s < 8; ++s) {
            const float d = glm::length(m.vertices[static_cast<std::size_t>(r * 9 + s)] - rings[static_cast<std::size_t>(r)].centre);
            widest = std::max(widest, d);
            narrowest = std::min(narrowest, d);
        }
        // A bend that squeezed its ring would show at r = 1, the elbow, as a narrowest distance
        // under 0.03.
        EXPECT_NEAR(widest, 0.05f, 1e-4f) << r;
        EXPECT_NEAR(narrowest, 0.03f, 1e-4f) << r;
    }
}

TEST(SolidShapes, FlatEndsCloseTheTubeAndTooFewRingsLeaveItEmpty) {
    Mesh m;
    std::array<TubeRing, 2> rod = {{{{0, 0, 0}, glm::vec2{0.01f}}, {{0, 0, 0.2f}, glm::vec2{0.01f}}}};
    TubeStyle style;
    style.start = style.end = TubeEnd::Flat;
    buildTube(m, rod, style);
    expectWellFormed(m);
    const Extent e = extentOf(m);
    EXPECT_NEAR(e.lo.z, 0, 1e-6f);
    EXPECT_NEAR(e.hi.z, 0.2f, 1e-6f);
    // The end discs face out along the rod.
    bool up = false, down = false;
    // 0.999 allows a normal about 2.5 degrees off the rod's axis. The side's normals stand across
    // the axis, so only end discs can set these flags, one for each direction.
    for (const glm::vec3& n : m.normals) {
        up |= n.z > 0.999f;
        down |= n.z < -0.999f;
    }
    EXPECT_TRUE(up && down);

    // A disc half a millimetre thick, a pearl dot on a fretboard, is a shape of its own.
    rod[1].centre = rod[0].centre + glm::vec3{0, 0, 0.0005f};
    buildTube(m, rod, style);
    EXPECT_NEAR(extentOf(m).hi.z, 0.0005f, 1e-7f);

    const unsigned before = m.version;
    // Centres this close count as one place, which leaves too few rings for a tube; the 0.0005
    // above still counts as two. The mesh held a disc until now, so the build must clear it even
    // when it has nothing to put in.
    rod[1].centre = rod[0].centre + glm::vec3{0, 0, 1e-7f};
    buildTube(m, rod, style);
    EXPECT_TRUE(m.vertices.empty());
    EXPECT_TRUE(m.triangles.empty());
    // Becoming empty is a change as well, so version has to move on; a holder comparing numbers
    // would otherwise keep the old disc.
    EXPECT_NE(m.version, before);
}

TEST(SolidShapes, SmoothRingsPassThroughTheirKeysAndBlendBetween) {
    const std::array<TubeRing, 3> keys = {{{{0, 0, 0}, glm::vec2{0.1f}, palette::white},
                                           {{1, 1, 0}, glm::vec2{0.3f}, palette::ink},
                                           {{2, 0, 0}, glm::vec2{0.1f}, palette::white}}};
    const auto rings = smoothRings(keys, 4);
    // Three keys leave two gaps of 4 steps, plus the closing ring: 2 * 4 + 1 = 9. Key k therefore
    // sits at index k * 4, and rings[2] is halfway through the first gap.
    ASSERT_EQ(rings.size(), 9u);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        EXPECT_LT(glm::length(rings[k * 4].centre - keys[k].centre), 1e-5f) << k;
        EXPECT_FLOAT_EQ(rings[k * 4].radius.x, keys[k].radius.x);
    }
    // Halfway between 0.1 and 0.3. Radius and colour meet at the plain average here, while the
    // centre does not: see the height below.
    EXPECT_NEAR(rings[2].radius.x, 0.2f, 1e-5f);
    EXPECT_NEAR(rings[2].color.r, (palette::white.r + palette::ink.r) * 0.5f, 1e-5f);
    // Rounded, not cut straight: between the keys the path bulges past the chord joining them.
    EXPECT_GT(rings[2].centre.y, 0.5f);
    EXPECT_TRUE(smoothRings({}, 4).empty());
}

TEST(SolidShapes, ARoundedBoxFillsItsSizeWithRoundedEdges) {
    Mesh m;
    const glm::vec3 size{0.4f, 0.2f, 0.1f};
    buildRoundedBox(m, size, 0.8f, 16);
    expectWellFormed(m);
    const Extent e = extentOf(m);
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(e.hi[a], size[a] * 0.5f, 1e-5f) << a;
        EXPECT_NEAR(e.lo[a], -size[a] * 0.5f, 1e-5f) << a;
    }
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        const glm::vec3 v = m.vertices[i];
        EXPECT_GT(glm::dot(m.normals[i], v), 0) << i;
        // No corner is sharp: the box's corner points are cut off by the rounding.
        EXPECT_LT(glm::length(glm::abs(v) - size * 0.5f), glm::length(size * 0.5f) * 0.999f);
    }
    // Distance is taken to one corner, (0.2, 0.1, 0.05), which a sharp box would touch at 0.
    // std::ranges::min needs at least one point to look at.
    const glm::vec3 corner = size * 0.5f;
    const float nearest = std::ranges::min(m.vertices | std::views::transform([&](glm::vec3 v) {
                                               return glm::length(v - corner);
                                           }));
    EXPECT_GT(nearest, 0.01f);
}

TEST(SolidShapes, ASlabIsItsOutlineCutOutAndRoundedAtTheEdge) {
    Mesh m;
    std::vector<glm::vec2> square = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    buildSlab(m, square, 0.2f, 0.05f, palette::sun, palette::ink);
    expectWellFormed(m);
    const Extent e = extentOf(m);
    EXPECT_NEAR(e.hi.x, 0.5f, 1e-5f);
    EXPECT_NEAR(e.lo.y, -0.5f, 1e-5f);
    // The thickness of 0.2 is split evenly about z = 0, so the faces lie at 0.1 and -0.1.
    EXPECT_NEAR(e.hi.z, 0.1f, 1e-5f);
    EXPECT_NEAR(e.lo.z, -0.1f, 1e-5f);
    int faces = 0, edges = 0;
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        // The normal tells the parts apart: nearly along z, to the front or the back, is a face
        // and takes the first colour; the rest is the edge and takes the second.
        if (std::abs(m.normals[i].z) > 0.999f) {
            ++faces;
            EXPECT_EQ(m.colors[i], palette::sun);
        } else {
            ++edges;
            EXPECT_EQ(m.colors[i], palette::ink);
            // The edge faces away from the middle.
            EXPECT_GT(glm::dot(glm::vec2(m.normals[i]), glm::vec2(m.vertices[i])), 0) << i;
        }
    }
    // Without these two counts, a slab lacking its faces or its edge would still pass the loop.
    EXPECT_GT(faces, 0);
    EXPECT_GT(edges, 0);
    // Two points enclose no area, so the slab built above must be cleared and nothing put in its
    // place.
    buildSlab(m, std::span<const glm::vec2>(square.data(), 2), 0.2f, 0.05f, palette::sun, palette::ink);
    EXPECT_TRUE(m.vertices.empty());
}

TEST(SolidShapes, AppendedPartsKeepTheirOwnTriangles) {
    Mesh a, b, both;
    buildRoundedBox(a, glm::vec3{1}, 0.5f, 8);
    buildRoundedBox(b, glm::vec3{2}, 0.5f, 8);
    appendMesh(both, a);
    appendMesh(both, b);
    expectWellFormed(both);
    ASSERT_EQ(both.vertices.size(), a.vertices.size() + b.vertices.size());
    ASSERT_EQ(both.triangles.size(), a.triangles.size() + b.triangles.size());
    // Indices of the second part are moved past the first part's points: if a had 100 points,
    // index 3 of b would become 103. The first part starts at 0 and keeps its numbers.
    const auto offset = static_cast<std::uint32_t>(a.vertices.size());
    for (std::size_t i = 0; i < b.triangles.size(); ++i)
        ASSERT_EQ(both.triangles[a.triangles.size() + i], b.triangles[i] + offset);
}

TEST(SolidShapes, WoodIsOpaqueRepeatsAndRunsBetweenItsTwoTones) {
    const Color light = Color::rgb(0xD39A5C), dark = Color::rgb(0x6A3F24);
    const auto wood = woodTexture(light, dark, 3, 8, 128, 32);
    ASSERT_TRUE(wood);
    EXPECT_EQ(wood->wrap, WrapMode::Repeat);
    float lightest = 1, darkest = 0;
    for (int y = 0; y < wood->height(); ++y)
        for (int x = 0; x < wood->width(); ++x) {
            const Color c = wood->pixel(x, y);
            ASSERT_EQ(c.a, 1);
            // Between the tones, channel by channel.
            ASSERT_LE(c.r, light.r + 0.01f);
            ASSERT_GE(c.r, dark.r - 0.01f);
            // The share of the way from light to dark, 0 at the light tone and 1 at the dark one.
            // The reds are 211 and 106, so a texel of red 185 gives 26 / 105, about 0.25. Both
            // extremes start at the opposite end so that the first texel replaces them.
            lightest = std::min(lightest, (light.r - c.r) / (light.r - dark.r));
            darkest = std::max(darkest, (light.r - c.r) / (light.r - dark.r));
        }
    // Streaks: both pale and dark wood show.
    EXPECT_LT(lightest, 0.25f);
    EXPECT_GT(darkest, 0.5f);
    // The grain runs along u: neighbours along a row differ less than neighbours down a column.
    float along = 0, across = 0;
    // Stopping one short in both directions gives every texel a right and a lower neighbour. Both
    // sums then cover the same number of pairs and can be compared without averaging.
    for (int y = 0; y + 1 < wood->height(); ++y)
        for (int x = 0; x + 1 < wood->width(); ++x) {
            along += std::abs(wood->pixel(x + 1, y).r - wood->pixel(x, y).r);
            across += std::abs(wood->pixel(x, y + 1).r - wood->pixel(x, y).r);
        }
    EXPECT_LT(along, across);
}

} // namespace
