/*
 * Turns sprites, meshes, lines and particles into coloured, textured triangles and hands them to a
 * DrawSink with the node's world matrix, a texture and a sort key. Points stay in the node's own
 * space; the matrix travels beside them. Sprites, lines and particles are built anew at each draw,
 * while MeshRenderer keeps its built copy until something it watches changes. Untextured shapes
 * take their texture coordinates from the white spot of the shared atlas. ParticleSystem moves its
 * particles in onFrame and only reads them in draw.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"

#include <glm/ext/scalar_constants.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
// A pointer to a member inherited from WorldDrawable has the base class in its type, so it is cast
// to a member pointer of T to fit the fields of Type<T>.
template <class T>
void sortingFields(Type<T>& type) {
    type.field("sortingLayer", static_cast<std::string T::*>(&WorldDrawable::sortingLayer))
        .field("sortingOrder", static_cast<int T::*>(&WorldDrawable::sortingOrder));
}
} // namespace

SortInfo WorldDrawable::sort() const { return {SortingLayers::rank(sortingLayer), sortingOrder}; }

void SpriteRenderer::describe(Type<SpriteRenderer>& type) {
    type.field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("size", &SpriteRenderer::size);
    sortingFields(type);
}

void SpriteRenderer::setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

// The pivot is a share of the size and sits on the node's origin: a 2 by 1 picture with pivot
// (0.5, 0.5) spans (-1, -0.5) to (1, 0.5). Without a sprite the box is empty.
std::pair<glm::vec2, glm::vec2> SpriteRenderer::localBounds() const {
    if (!sprite_) return {{0, 0}, {0, 0}};
    const glm::vec2 s = drawMode == SpriteDrawMode::Simple ? sprite_->bounds() : size;
    const glm::vec2 lo = -s * sprite_->pivot();
    return {lo, lo + s};
}

void SpriteRenderer::draw(DrawSink& sink) {
    if (!sprite_) return;
    mesh_.clear();
    auto [lo, hi] = localBounds();
    glm::vec4 uv = sprite_->uv();
    // Flipping swaps texture coordinates and leaves the corners alone, so the bounds stay put even
    // with an off-centre pivot. In tiled mode each tile is mirrored in its own place.
    if (flipX) std::swap(uv.x, uv.z);
    if (flipY) std::swap(uv.y, uv.w);
    const std::uint32_t c = packColor(color);
    if (drawMode == SpriteDrawMode::Tiled) {
        const glm::vec2 tile = sprite_->bounds();
        // Tiles without a size would never advance the loops, and the limit bounds the work: a 10
        // by 10 area with tiles of 0.1 would need 10000 quads, so no tile is added. The small
        // slack in the loops stops rounding from adding a sliver at the far edge.
        if (tile.x > 0 && tile.y > 0 && (hi.x - lo.x) / tile.x * (hi.y - lo.y) / tile.y < 4096)
            for (float y = lo.y; y < hi.y - 1e-4f; y += tile.y)
                for (float x = lo.x; x < hi.x - 1e-4f; x += tile.x) {
                    // The last tile in a row or column is cut to fit, and its texture by the same
                    // share: a width of 2.5 with tiles of 1 gives 1, 1 and 0.5, the last showing
                    // half the picture.
                    const float w = std::min(tile.x, hi.x - x), h = std::min(tile.y, hi.y - y);
                    mesh_.addQuad({x, y}, {x + w, y + h}, {uv.x, uv.y},
                                  {uv.x + (uv.z - uv.x) * w / tile.x, uv.y + (uv.w - uv.y) * h / tile.y}, c);
                }
    } else {
        mesh_.addQuad(lo, hi, {uv.x, uv.y}, {uv.z, uv.w}, c);
    }
    sink.emit(mesh_, node().transform().localToWorld(), &sprite_->texture(), sort());
}

// ---- meshes ----

void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0));
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Left-handed: clockwise triangles face the viewer.
        const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is added at its full length, which grows with the triangle's area, so
        // large triangles count for more in a shared point's normal. Points that end with no
        // direction get -z below, the way quad() faces.
        normals[a] += n, normals[b] += n, normals[c] += n;
    }
    for (auto& n : normals) n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 0, -1);
    changed();
}

std::shared_ptr<Mesh> Mesh::quad(glm::vec2 s) {
    auto m = std::make_shared<Mesh>();
    const glm::vec2 h = s * 0.5f;
    m->vertices = {{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}};
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->triangles = {0, 1, 2, 2, 3, 0};
    m->recalculateNormals();
    return m;
}

std::shared_ptr<Mesh> Mesh::cube(float side) {
    auto m = std::make_shared<Mesh>();
    const float h = side / 2;
    const glm::vec3 faces[6][4] = {
        {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, {{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}},
        {{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}}, {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}},
        {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}},     {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}}};
    // Each face has four points of its own, 24 in all, because recalculateNormals() would blend
    // the normals of shared corners and shade the cube as if it were round.
    for (auto& f : faces) {
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        for (int i = 0; i < 4; ++i) m->vertices.push_back(f[i]);
        m->uv.insert(m->uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    m->recalculateNormals();
    return m;
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::clamp(segments, 4, 64);
    const int rings = segments / 2;
    // Rows run from the top pole to the bottom one, each with its first point repeated at the end
    // so that u can reach 1. With 16 segments that is 9 rows of 17 points.
    for (int r = 0; r <= rings; ++r) {
        const float v = float(r) / float(rings), phi = v * glm::pi<float>();
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments), theta = u * 2 * glm::pi<float>();
            m->vertices.push_back(
                radius * glm::vec3(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)));
            m->uv.push_back({u, 1 - v});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint32_t>(r * (segments + 1) + s), b = a + segments + 1;
            m->triangles.insert(m->triangles.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    m->normals.clear();
    // Round the origin, a point's direction is its normal. Averaging triangles instead would treat
    // the doubled seam points separately and leave a visible line.
    for (auto& p : m->vertices) m->normals.push_back(glm::normalize(p));
    m->changed();
    return m;
}

glm::vec3 MeshRenderer::lightDirection{0.3f, -0.6f, 0.75f};
float MeshRenderer::ambient = 0.45f;

void MeshRenderer::describe(Type<MeshRenderer>& type) {
    type.field("color", &MeshRenderer::color).field("lit", &MeshRenderer::lit).field("inFog", &MeshRenderer::inFog);
    sortingFields(type);
}

void MeshRenderer::draw(DrawSink& sink) {
    if (!mesh || mesh->vertices.empty()) return;
    const glm::mat4& world = node().transform().localToWorld();
    const glm::vec3 lightNow = ownLight ? ownLightDirection : lightDirection;
    // A new mesh version always forces a rebuild. The matrix, light and tint matter only when lit,
    // since they go into the point colours; an unlit mesh can move and keep its built copy.
    if (builtVersion_ != mesh->version ||
        (lit && (world != builtFor_ || lightNow != builtLight_ || shadeTint != builtTint_))) {
        built_.clear();
        const glm::vec2 white = Atlas::shared().whiteUv();
        // The setting is the way the light travels, so it is reversed to point towards the light
        // for the dot product.
        const glm::vec3 light = glm::normalize(-lightNow);
        builtLight_ = lightNow;
        builtTint_ = shadeTint;
        for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
            Color c = i < mesh->colors.size() ? mesh->colors[i] : palette::white;
            c = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
            if (lit && i < mesh->normals.size()) {
                // The 0 in the fourth place keeps the node's position out of the direction. The
                // tiny offset keeps a zero normal from being normalised as it is.
                const glm::vec3 n = glm::normalize(glm::vec3(world * glm::vec4(mesh->normals[i], 0)) + 1e-9f);
                // Ambient and direct light share a total of 1: with ambient 0.45 and white tint, a
                // surface facing the light gets 1, one at a dot product of 0.5 gets 0.725, and one
                // turned away keeps 0.45. The tint colours only the ambient part.
                const float direct = (1 - ambient) * std::max(0.0f, glm::dot(n, light));
                auto shade = [&](float tint) { return std::clamp(ambient * tint + direct, 0.0f, 1.0f); };
                c = {c.r * shade(shadeTint.r), c.g * shade(shadeTint.g), c.b * shade(shadeTint.b), c.a};
            }
            glm::vec2 uv = texture && i < mesh->uv.size() ? mesh->uv[i] : white;
            built_.vertices.push_back(Vertex{mesh->vertices[i], packColor(c), uv});
        }
        // Indices past the last point are left out, and the count is then cut to whole triangles.
        for (std::uint32_t t : mesh->triangles)
            if (t < mesh->vertices.size()) built_.indices.push_back(t);
        built_.indices.resize(built_.indices.size() / 3 * 3);
        builtVersion_ = mesh->version;
        builtFor_ = world;
    }
    SortInfo where = sort();
    where.fogged = lit && inFog;
    sink.emit(built_, world, texture.get(), where);
}

void LineRenderer::describe(Type<LineRenderer>& type) {
    type.field("points", &LineRenderer::points)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color)
        .field("loop", &LineRenderer::loop);
    sortingFields(type);
}

void LineRenderer::draw(DrawSink& sink) {
    if (points.size() < 2) return;
    MeshData m;
    const glm::vec2 white = Atlas::shared().whiteUv();
    const std::uint32_t c = packColor(color);
    // A loop has one more segment, from the last point back to the first, which is what the % n
    // below is for.
    const std::size_t n = points.size(), segments = loop ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const glm::vec3 a = points[i], b = points[(i + 1) % n];
        glm::vec2 d = glm::vec2(b - a);
        const float len = glm::length(d);
        // Length is measured in x and y only, so a segment running purely along z is skipped too.
        // Written this way round, the test also rejects a length that is not a number.
        if (!(len > 0)) continue;
        // A quarter turn of the direction, half the width long: from (0, 0) to (4, 0) with width 2
        // it is (0, 1).
        const glm::vec2 side = glm::vec2(-d.y, d.x) / len * (width / 2);
        const glm::vec3 s{side, 0};
        m.addQuad(Vertex{a - s, c, white}, Vertex{a + s, c, white}, Vertex{b + s, c, white}, Vertex{b - s, c, white});
        // A round-ish joint: a square at each point.
        const glm::vec3 h{width / 2, width / 2, 0};
        // The square sits on the segment's far end, so the first point of an open line gets none.
        m.addQuad(Vertex{b - h, c, white}, Vertex{b + glm::vec3(-h.x, h.y, 0), c, white}, Vertex{b + h, c, white},
                  Vertex{b + glm::vec3(h.x, -h.y, 0), c, white});
    }
    sink.emit(m, node().transform().localToWorld(), nullptr, sort());
}

void ParticleSystem::describe(Type<ParticleSystem>& type) {
    type.field("rate", &ParticleSystem::rate)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("spread", &ParticleSystem::spread)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("playing", &ParticleSystem::playing)
        .method("burst", &ParticleSystem::burst);
    sortingFields(type);
}

void ParticleSystem::emit() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // Steps a simple repeating generator. Its lowest bits are the least random, so they are
    // shifted away. Each particle draws three numbers in a fixed order: angle, speed, life.
    auto next = [this] {
        seed_ = seed_ * 1664525u + 1013904223u;
        return (seed_ >> 8) / 16777216.0f;
    };
    // Straight up, give or take `spread` degrees: a spread of 30 gives 60 to 120. Speed then
    // varies from 0.6 of its setting upwards and life from 0.7.
    const float angle = glm::radians(90 + (next() - 0.5f) * spread * 2);
    const float v = speed * (0.6f + 0.4f * next());
    particles_.push_back({{0, 0}, {std::cos(angle) * v, std::sin(angle) * v}, 0, lifetime * (0.7f + 0.3f * next())});
}

// Works whether or not the system is playing. A negative count adds nothing, and emit() still
// stops at the limit.
void ParticleSystem::burst(int count) {
    for (int i = 0; i < std::clamp(count, 0, maxParticles); ++i) emit();
}

void ParticleSystem::onFrame() {
    const float dt = Time::delta();
    // Age, speed and place advance before new particles are made, so a new one is first drawn at
    // the origin with age 0.
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    // An endless rate would keep the loop below from finishing. Stopping only ends the supply;
    // particles already out live on.
    if (playing && rate > 0 && std::isfinite(rate)) {
        // Parts of a particle carry over between frames: a rate of 30 at 60 frames a second adds
        // 0.5 each time, so one appears every second frame. The debt is paid even when emit() is
        // at its limit, so no backlog builds up.
        pending_ += rate * dt;
        while (pending_ >= 1) {
            emit();
            pending_ -= 1;
        }
    }
}

void ParticleSystem::draw(DrawSink& sink) {
    if (particles_.empty()) return;
    MeshData m;
    glm::vec4 uv;
    if (sprite) uv = sprite->uv();
    else {
        glm::vec2 w = Atlas::shared().whiteUv();
        uv = {w.x, w.y, w.x, w.y};
    }
    for (const auto& p : particles_) {
        // Share of life used, from 0 to 1, which blends both size and colour; the floor avoids
        // dividing by a life of zero. Shrinking from 1 to 0, a particle halfway through is 0.5
        // wide, so `s` is 0.25.
        const float t = std::clamp(p.age / std::max(p.life, 1e-4f), 0.0f, 1.0f);
        const float s = (startSize + (endSize - startSize) * t) / 2;
        const Color c{startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
                      startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
        m.addQuad(p.position - glm::vec2(s), p.position + glm::vec2(s), {uv.x, uv.y}, {uv.z, uv.w}, packColor(c));
    }
    sink.emit(m, node().transform().localToWorld(), sprite ? &sprite->texture() : nullptr, sort());
}

} // namespace pellomar
