/*
 * Turns user interface graphics into triangle meshes and hands them to a draw sink. A change marks
 * the graphic's mesh stale, and nothing is rebuilt until the mesh is next asked for, usually by
 * drawing. A rebuild lets the graphic fill an empty mesh, then runs the enabled effects on the
 * same node over it, one after another, so each works on the result of those before. Images choose
 * among plain, sliced, tiled and filled layouts; circles build a ring or a disc. Vertex positions
 * are local to the node, whose matrix goes to the sink beside the mesh.
 */
#include "platform/render/graphic.h"

#include "platform/base/fault.h"
#include "platform/render/asset_codec.h"
#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/rect_codec.h"

#include <glm/ext/scalar_constants.hpp>

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
// One count shared by all graphics; it only ever goes up.
long rebuilds = 0;

// Multiplies channel by channel, so white leaves a colour as it was and an alpha of 0.5 halves the
// vertex's own alpha.
std::uint32_t tint(std::uint32_t packed, const Color& c) {
    Color a = unpackColor(packed);
    return packColor({a.r * c.r, a.g * c.g, a.b * c.b, a.a * c.a});
}
} // namespace

long Graphic::rebuildCount() { return rebuilds; }

// Colour is bound through its setter so that a write also marks the mesh stale; the raycast flag
// has no part in the mesh and is bound as a plain field.
void Graphic::describe(Type<Graphic>& type) {
    type.property("color", &Graphic::color, &Graphic::setColor).field("raycastTarget", &Graphic::raycastTarget);
}

// Writing the same colour again returns early, so code that sets it every frame costs no rebuild.
void Graphic::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    setVerticesDirty();
}

void Graphic::setTint(Color c) {
    if (c == tint_) return;
    tint_ = c;
    setVerticesDirty();
}

// Adds the missing transform on demand, so even this const call can change the node's components.
RectTransform& Graphic::rectTransform() const {
    if (RectTransform* r = RectTransform::of(node())) return *r;
    return node().add<RectTransform>();
}

// The transform is added first because the layouts measure its rectangle; the mesh is marked stale
// since things may have changed while the graphic was off.
void Graphic::onEnabled() {
    if (!RectTransform::of(node())) node().add<RectTransform>();
    setVerticesDirty();
}
void Graphic::onDisabled() {}

// Only raises a flag, so many changes between two draws cost a single rebuild.
void Graphic::setVerticesDirty() { dirty_ = true; }

// Returns a reference to the cached mesh, whose contents are replaced by the next rebuild; callers
// should not hold on to its vertices.
const MeshData& Graphic::mesh() {
    if (dirty_) {
        // Lowered before the work, so that a change made during populate or by an effect raises it
        // again and is picked up by the next call rather than lost.
        dirty_ = false;
        ++rebuilds;
        mesh_.clear();
        populate(mesh_);
        // Effects run in component order, and the order shows: a gradient placed after a shadow
        // also colours the shadow's copies, while one placed before it does not.
        for (auto& c : node().components())
            if (auto* e = dynamic_cast<VertexEffect*>(c.get()); e && e->enabled()) e->modify(mesh_, *this);
    }
    return mesh_;
}

void Graphic::draw(DrawSink& sink) {
    const MeshData& m = mesh();
    // An empty mesh, such as that of an image with no area or a zero fill, never reaches the sink.
    if (m.empty()) return;
    sink.emit(m, node().transform().localToWorld(), mainTexture(), sink.canvasSort());
}

// ---- effects ----

void VertexEffect::onEnabled() { refresh(); }
// Turning an effect off needs a rebuild too, because its result is baked into the cached vertices.
void VertexEffect::onDisabled() { refresh(); }
// Does nothing on a node without a graphic, so an effect may be added before the graphic it is
// meant for.
void VertexEffect::refresh() {
    if (auto* g = node().get<Graphic>()) g->setVerticesDirty();
}

void Shadow::describe(Type<Shadow>& type) {
    type.field("effectColor", &Shadow::effectColor).field("effectDistance", &Shadow::effectDistance);
}

namespace {
/// Puts copies of the triangles, moved and recoloured, underneath the original.
void addCopiesUnder(MeshData& mesh, std::initializer_list<glm::vec2> offsets, const Color& color) {
    if (mesh.empty()) return;
    // The triangles are moved out so the mesh can be refilled from the start; clear() then puts
    // the moved-from mesh into a known empty state.
    MeshData original = std::move(mesh);
    mesh.clear();
    // A null recolour keeps the vertex colours, which is how the original is put back.
    auto append = [&](glm::vec2 offset, const Color* recolour) {
        // Taken before the copy's vertices go in. With 4 vertices per copy the second copy starts
        // at 4, so its index 2 becomes 6.
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (Vertex v : original.vertices) {
            v.position += glm::vec3(offset, 0);
            if (recolour) {
                Color c = unpackColor(v.color);
                // Takes the effect's red, green and blue but scales its alpha by the vertex's own,
                // so the copies fade along with the graphic.
                v.color = packColor({recolour->r, recolour->g, recolour->b, recolour->a * c.a});
            }
            mesh.vertices.push_back(v);
        }
        for (std::uint32_t i : original.indices) mesh.indices.push_back(base + i);
    };
    for (glm::vec2 o : offsets) append(o, &color);
    // Appended last: later triangles are drawn over earlier ones, which keeps the original on top.
    append({0, 0}, nullptr);
}
} // namespace

void Shadow::modify(MeshData& mesh, const Graphic&) { addCopiesUnder(mesh, {effectDistance}, effectColor); }

// Four diagonal copies plus the original make the mesh five times as large, and stacked outlines
// or shadows multiply that again.
void Outline::modify(MeshData& mesh, const Graphic&) {
    const glm::vec2 d = effectDistance;
    addCopiesUnder(mesh, {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}}, effectColor);
}

void ColorGradient::describe(Type<ColorGradient>& type) {
    type.field("top", &ColorGradient::top).field("bottom", &ColorGradient::bottom);
}

// Blends over the height of the whole mesh as it stands, not of each quad or letter, and
// multiplies the blend into the existing colours.
void ColorGradient::modify(MeshData& mesh, const Graphic&) {
    if (mesh.vertices.empty()) return;
    float lo = 1e30f, hi = -1e30f;
    for (auto& v : mesh.vertices) lo = std::min(lo, v.position.y), hi = std::max(hi, v.position.y);
    // A flat mesh would divide by zero; a span of 1 gives every vertex t = 0, the bottom colour.
    const float span = hi > lo ? hi - lo : 1;
    for (auto& v : mesh.vertices) {
        // With vertices from y = 0 to 40, one at y = 10 gets t = 0.25, a quarter of the way from
        // bottom to top.
        const float t = (v.position.y - lo) / span;
        Color c{bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t, bottom.b + (top.b - bottom.b) * t,
                bottom.a + (top.a - bottom.a) * t};
        v.color = tint(v.color, c);
    }
}

void Skew::describe(Type<Skew>& type) { type.field("amount", &Skew::amount); }

void Skew::modify(MeshData& mesh, const Graphic&) {
    for (auto& v : mesh.vertices) {
        // A copy, because the y line needs the x from before the skew. With amount.x = 0.5, a
        // vertex at y = 10 moves 5 to the right; the local origin stays put.
        const glm::vec3 p = v.position;
        v.position.x = p.x + p.y * amount.x;
        v.position.y = p.y + p.x * amount.y;
    }
}

// ---- images ----

void Image::describe(Type<Image>& type) {
    type.property("type", &Image::type, &Image::setType)
        .property("fillMethod", &Image::fillMethod, &Image::setFillMethod)
        .property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .property("fillOrigin", &Image::fillOrigin, &Image::setFillOrigin)
        .property("fillClockwise", &Image::fillClockwise, &Image::setFillClockwise)
        .property("preserveAspect", &Image::preserveAspect, &Image::setPreserveAspect)
        .property("sprite", &Image::sharedSprite, &Image::setSprite)
        .property("filled", &Image::filledName, &Image::setFilledName)
        .property("sliced", &Image::sliced, &Image::setSliced)
        .method("setNativeSize", &Image::setNativeSize);
}

// Radial fills of every size read back as "radial"; an empty string means the image is not a
// filled one.
std::string Image::filledName() const {
    if (type_ != ImageType::Filled) return "";
    switch (fillMethod_) {
    case FillMethod::Horizontal: return "horizontal";
    case FillMethod::Vertical: return "vertical";
    default: return "radial";
    }
}

// Sets the type and the method together. An empty name undoes only a filled type, so a sliced or
// tiled image keeps its layout, and an unknown name throws before anything has changed.
void Image::setFilledName(const std::string& name) {
    if (name.empty()) {
        if (type_ == ImageType::Filled) setType(ImageType::Simple);
        return;
    }
    if (name == "horizontal") setFillMethod(FillMethod::Horizontal);
    else if (name == "vertical") setFillMethod(FillMethod::Vertical);
    else if (name == "radial") setFillMethod(FillMethod::Radial360);
    else throw ScriptError("no fill named \"" + name + "\" (horizontal, vertical or radial)");
    setType(ImageType::Filled);
}

// Compares pointers, so the same sprite altered in place does not count as a change.
void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    setVerticesDirty();
}
void Image::setType(ImageType t) {
    if (t != type_) type_ = t, setVerticesDirty();
}
void Image::setFillMethod(FillMethod m) {
    if (m != fillMethod_) fillMethod_ = m, setVerticesDirty();
}
void Image::setFillAmount(float amount) {
    // NaN would pass through the clamp and differ from every stored value, itself included.
    // Infinities are ignored as well, not clamped to 0 or 1.
    if (!std::isfinite(amount)) return;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount != fillAmount_) fillAmount_ = amount, setVerticesDirty();
}
void Image::setFillOrigin(int origin) {
    if (origin != fillOrigin_) fillOrigin_ = origin, setVerticesDirty();
}
void Image::setFillClockwise(bool clockwise) {
    if (clockwise != fillClockwise_) fillClockwise_ = clockwise, setVerticesDirty();
}
void Image::setPreserveAspect(bool keep) {
    if (keep != preserveAspect_) preserveAspect_ = keep, setVerticesDirty();
}

// Scales pixels so that 100 pixels per unit gives one local unit per pixel: a 200 pixel wide
// sprite at 200 pixels per unit prefers a width of 100.
glm::vec2 Image::preferredSize() {
    if (!sprite_) return {0, 0};
    return sprite_->rect().size() * (100.0f / sprite_->pixelsPerUnit());
}

void Image::setNativeSize() {
    if (!sprite_) return;
    RectTransform& r = rectTransform();
    // Both anchors move to the midpoint of the old pair, so the size delta set next is the full
    // size and not an addition to a stretched span. Both arguments are worked out before the call,
    // so they see the old anchors.
    r.setAnchors(glm::mix(r.anchorMin(), r.anchorMax(), 0.5f), glm::mix(r.anchorMin(), r.anchorMax(), 0.5f));
    r.setSizeDelta(preferredSize());
}

Texture* Image::mainTexture() const { return sprite_ ? &sprite_->texture() : nullptr; }

void Image::populate(MeshData& out) {
    Rect r = rectTransform().rect();
    // Written as a negated comparison so that a NaN size is turned away along with zero and
    // negative ones.
    if (!(r.width > 0) || !(r.height > 0)) return;
    glm::vec4 uv{0, 0, 1, 1};
    if (sprite_) uv = sprite_->uv();
    else {
        glm::vec2 w = Atlas::shared().whiteUv();
        // Without a sprite, all corners share one white point of the atlas, so the vertex colour
        // alone shows.
        uv = {w.x, w.y, w.x, w.y};
    }
    // Sliced and tiled images ignore the aspect setting.
    if (preserveAspect_ && sprite_ && (type_ == ImageType::Simple || type_ == ImageType::Filled)) {
        glm::vec2 s = sprite_->rect().size();
        if (s.x > 0 && s.y > 0) {
            const float aspect = s.x / s.y;
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                // The spare width is shared out by the pivot. A square sprite in a 200 by 100
                // rectangle becomes 100 wide, and a pivot of 0.5 moves it right by 50, into the
                // middle.
                r.x += (r.width - w) * rectTransform().pivot().x;
                r.width = w;
            } else {
                const float h = r.width / aspect;
                r.y += (r.height - h) * rectTransform().pivot().y;
                r.height = h;
            }
        }
    }
    const std::uint32_t c = packColor(drawColor());
    switch (type_) {
    case ImageType::Simple: simpleMesh(out, r, uv, c); break;
    case ImageType::Sliced: slicedMesh(out, r, uv, c); break;
    case ImageType::Tiled: tiledMesh(out, r, uv, c); break;
    case ImageType::Filled: filledMesh(out, r, uv, c); break;
    }
}

void Image::simpleMesh(MeshData& out, Rect r, glm::vec4 uv, std::uint32_t c) {
    out.addQuad(r.min(), r.max(), {uv.x, uv.y}, {uv.z, uv.w}, c);
}

// Cuts the rectangle into a 3 by 3 grid: corners keep the border's size, edges stretch along one
// axis and the middle along both. A sprite without a border is drawn as one quad.
void Image::slicedMesh(MeshData& out, Rect r, glm::vec4 uv, std::uint32_t c) {
    if (!sprite_ || sprite_->border() == glm::vec4(0)) return simpleMesh(out, r, uv, c);
    const glm::vec4 b = sprite_->border();
    const float unit = 100.0f / sprite_->pixelsPerUnit();
    glm::vec4 edge = b * unit; // left, bottom, right, top in units
    // Borders larger than the rectangle shrink together.
    const float sx = edge.x + edge.z > r.width ? r.width / (edge.x + edge.z) : 1;
    // In a rectangle 30 wide, borders of 20 and 20 are scaled by 30 / 40 to 15 each, which leaves
    // the middle column no width.
    const float sy = edge.y + edge.w > r.height ? r.height / (edge.y + edge.w) : 1;
    edge.x *= sx, edge.z *= sx, edge.y *= sy, edge.w *= sy;
    const Rect px = sprite_->rect();
    const float tw = float(sprite_->texture().width()), th = float(sprite_->texture().height());
    const float xs[4] = {r.x, r.x + edge.x, r.x + r.width - edge.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + edge.y, r.y + r.height - edge.w, r.y + r.height};
    // The inner cuts come from the unscaled border in pixels, so shrunken corners still show their
    // whole artwork, only smaller.
    const float us[4] = {uv.x, (px.x + b.x) / tw, (px.x + px.width - b.z) / tw, uv.z};
    const float vs[4] = {uv.y, (px.y + b.y) / th, (px.y + px.height - b.w) / th, uv.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips cells without area, such as those of a side with no border or a middle
            // squeezed away.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            out.addQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
        }
}

// Repeats the sprite at its preferred size from the bottom left corner, cropping the last column
// and row. Tiles under one unit fall back to a single stretched quad.
void Image::tiledMesh(MeshData& out, Rect r, glm::vec4 uv, std::uint32_t c) {
    glm::vec2 tile = preferredSize();
    if (!sprite_ || tile.x < 1 || tile.y < 1) return simpleMesh(out, r, uv, c);
    // Cap the count so that a tiny tile in a huge rectangle cannot build millions of quads.
    const float countX = std::ceil(r.width / tile.x), countY = std::ceil(r.height / tile.y);
    if (countX * countY > 4096) return simpleMesh(out, r, uv, c);
    // The 0.01 slack keeps rounding in the running sum from adding a sliver of a tile at the far
    // edge.
    for (float y = r.y; y < r.y + r.height - 0.01f; y += tile.y)
        for (float x = r.x; x < r.x + r.width - 0.01f; x += tile.x) {
            // With tiles 64 wide in a width of 100, the second quad is 36 wide and its UVs stop at
            // 36 / 64 of the sprite, so it is cropped rather than squeezed.
            const float w = std::min(tile.x, r.x + r.width - x), h = std::min(tile.y, r.y + r.height - y);
            out.addQuad({x, y}, {x + w, y + h}, {uv.x, uv.y},
                        {uv.x + (uv.z - uv.x) * w / tile.x, uv.y + (uv.w - uv.y) * h / tile.y}, c);
        }
}

void Image::filledMesh(MeshData& out, Rect r, glm::vec4 uv, std::uint32_t c) {
    const float amount = fillAmount_;
    if (amount <= 0) return;
    // Maps a point by its place in the full rectangle, so a partial fill uncovers the sprite
    // instead of squashing it.
    auto uvAt = [&](glm::vec2 p) {
        glm::vec2 t = (p - r.min()) / r.size();
        return glm::vec2(uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y);
    };
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect f = r;
        if (fillMethod_ == FillMethod::Horizontal) {
            f.width = r.width * amount;
            // Origin 1 grows from the far side: a width of 200 at 0.25 gives a 50 wide strip
            // starting 150 in. Any other origin grows from the left, or from the bottom for
            // vertical fills.
            if (fillOrigin_ == 1) f.x = r.x + r.width - f.width;
        } else {
            f.height = r.height * amount;
            if (fillOrigin_ == 1) f.y = r.y + r.height - f.height;
        }
        glm::vec2 a = uvAt(f.min()), b = uvAt(f.max());
        out.addQuad(f.min(), f.max(), a, b, c);
        return;
    }
    // Radial: a fan from the centre (a corner or an edge's middle for the smaller forms) swept over the rectangle.
    glm::vec2 centre = r.center();
    float start = 0, sweep = 360;
    // Wraps any integer into 0 to 3, negative ones too: -1 % 4 is -1 in C++, and adding 4 before
    // the second remainder gives 3.
    const int origin = ((fillOrigin_ % 4) + 4) % 4;
    if (fillMethod_ == FillMethod::Radial360) {
        const float starts[4] = {270, 0, 90, 180}; // bottom, right, top, left
        start = starts[origin];
    } else if (fillMethod_ == FillMethod::Radial180) {
        sweep = 180;
        const glm::vec2 centres[4] = {
            {r.center().x, r.y}, {r.x, r.center().y}, {r.center().x, r.y + r.height}, {r.x + r.width, r.center().y}};
        // Clockwise start angles, in degrees counterclockwise from the right. Origin 0 sits on the
        // bottom edge and sweeps from 180 down to 0, staying inside the rectangle.
        const float starts[4] = {180, 90, 0, 270};
        centre = centres[origin];
        start = starts[origin];
        // Going the other way has to begin at the opposite end of the same half: 180 becomes 0 and
        // then climbs back to 180.
        if (!fillClockwise_) start = std::fmod(start + 180, 360.0f);
    } else {
        sweep = 90;
        const glm::vec2 centres[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
        const float starts[4] = {90, 0, 270, 180};
        centre = centres[origin];
        start = starts[origin];
        // Adding 270 steps back a quarter turn: for the bottom left corner 90 becomes 0, and the
        // sweep climbs to 90 over the same quadrant.
        if (!fillClockwise_) start = std::fmod(start + 270, 360.0f);
    }
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    // Where a ray from the centre leaves the rectangle.
    auto edgePoint = [&](float degrees) {
        const float a = glm::radians(degrees);
        const glm::vec2 d{std::cos(a), std::sin(a)};
        float t = 1e30f;
        // Only sides the ray heads towards are tested, and the nearest wins. The threshold matters
        // when the centre lies on a border: at 90 degrees the cosine is a tiny nonzero value,
        // which would otherwise hit that border at distance 0 and collapse the point onto the
        // centre.
        if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (r.x - centre.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (r.y - centre.y) / d.y);
        if (t > 1e29f) t = 0;
        return centre + d * std::max(t, 0.0f);
    };
    const float total = sweep * amount;
    // At most 5 degrees per step: half of a full circle is 180 degrees, so 36 steps. The floor of
    // 2 keeps small sweeps a proper fan.
    const int steps = std::max(2, static_cast<int>(std::ceil(total / 5)));
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back(Vertex{{centre, 0}, c, uvAt(centre)});
    // Inclusive, since that many triangles need one more rim point than there are steps.
    for (int i = 0; i <= steps; ++i) {
        glm::vec2 p = edgePoint(start + dir * total * float(i) / float(steps));
        out.vertices.push_back(Vertex{{p, 0}, c, uvAt(p)});
    }
    for (int i = 0; i < steps; ++i) out.addTriangle(base, base + 1 + i, base + 2 + i);
}

void CircleImage::describe(Type<CircleImage>& type) {
    type.field("thickness", &CircleImage::thickness)
        .field("fillPercent", &CircleImage::fillPercent)
        .field("segements", &CircleImage::segements);
}

// Clears the recorded rim before any early return, so it holds points only after a disc was built;
// a ring leaves it empty.
void CircleImage::populate(MeshData& out) {
    outterVertices.clear();
    Rect r = rectTransform().rect();
    if (!(r.width > 0) || !(r.height > 0)) return;
    if (thickness <= 0) {
        discMesh(out, r);
        return;
    }
    glm::vec4 uv{0, 0, 1, 1};
    if (sprite()) uv = sprite()->uv();
    else {
        glm::vec2 w = Atlas::shared().whiteUv();
        uv = {w.x, w.y, w.x, w.y};
    }
    const std::uint32_t c = packColor(drawColor());
    const glm::vec2 centre = r.center(), radius = r.size() * 0.5f;
    // Segments follow the larger radius within limits: a radius of 100 gives 50, while one of 20
    // is raised to 24.
    const int segments = std::clamp(static_cast<int>(std::max(radius.x, radius.y) / 2), 24, 128);
    auto uvAt = [&](glm::vec2 p) {
        glm::vec2 t = (p - r.min()) / r.size();
        return glm::vec2(uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y);
    };
    // The hole as a fraction of the radius: thickness 10 on a horizontal radius of 50 gives 0.8. A
    // thickness beyond the radius gives 0, which closes the hole. The same fraction serves both
    // axes, so an oval ring is thinner along its shorter one.
    const float inner = thickness > 0 ? std::max(0.0f, 1 - thickness / std::max(radius.x, 1e-3f)) : 0;
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    // Runs one step past the last segment to repeat the first pair of points, so the triangles
    // below need no wraparound at the seam.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * glm::pi<float>() * float(i) / float(segments);
        glm::vec2 dir{std::cos(a), std::sin(a)};
        glm::vec2 outer = centre + dir * radius, in = centre + dir * radius * inner;
        out.vertices.push_back(Vertex{{outer, 0}, c, uvAt(outer)});
        out.vertices.push_back(Vertex{{in, 0}, c, uvAt(in)});
    }
    for (int i = 0; i < segments; ++i) {
        // Vertices alternate outer and inner, so each segment's quad uses its own pair and the
        // next one.
        const std::uint32_t o0 = base + 2 * i, i0 = o0 + 1, o1 = o0 + 2, i1 = o0 + 3;
        out.addTriangle(o0, o1, i1);
        out.addTriangle(o0, i1, i0);
    }
}

// Builds a fan around the local origin, counterclockwise from the right, and records the rim
// points as it goes. The radius is the part of the width left of the pivot: 100 wide with a pivot
// of 0.5 gives 50.
void CircleImage::discMesh(MeshData& out, Rect r) {
    // Fewer than three slices could not enclose an area.
    const int slices = std::max(segements, 3);
    const float radius = r.width * rectTransform().pivot().x;
    glm::vec4 uv{0, 0, 0, 0};
    if (sprite()) uv = sprite()->uv();
    else {
        glm::vec2 w = Atlas::shared().whiteUv();
        uv = {w.x, w.y, w.x, w.y};
    }
    // The local origin takes the middle of the sprite's UVs, and points are offset from there in
    // proportion to the rectangle's size.
    auto uvAt = [&](glm::vec2 p) {
        return glm::vec2((uv.x + uv.z) / 2 + p.x * (uv.z - uv.x) / r.width,
                         (uv.y + uv.w) / 2 + p.y * (uv.w - uv.y) / r.height);
    };
    const std::uint32_t c = packColor(drawColor());
    // Rounds down to whole slices, so a fill of 0.5 with 7 slices gives 3 rim points.
    const int n = static_cast<int>(std::clamp(fillPercent, 0.0f, 1.0f) * static_cast<float>(slices));
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back(Vertex{{0, 0, 0}, c, uvAt({0, 0})});
    float angle = 0;
    const float step = 6.2831855f / static_cast<float>(slices);
    for (int k = 0; k < n; ++k, angle += step) {
        const glm::vec2 p{radius * std::cos(angle), radius * std::sin(angle)};
        out.vertices.push_back(Vertex{{p, 0}, c, uvAt(p)});
        outterVertices.emplace_back(p, 0);
    }
    for (int i = 1; i < n; ++i) out.addTriangle(base + i, base, base + i + 1);
    // Only a full disc joins the last rim point back to the first; a partial one stays open.
    if (fillPercent >= 1 && n > 0) out.addTriangle(base + n, base, base + 1);
}

// Tests against the ellipse inside the screen rectangle, so the rectangle's corners miss. The fill
// percentage plays no part.
bool CircleImage::raycastValid(glm::vec2 screenPoint) const {
    Rect s = screenRectOf(node());
    if (s.width <= 0 || s.height <= 0) return false;
    // Dividing by the half size turns the ellipse into a unit circle; the check above keeps that
    // divisor above zero.
    glm::vec2 d = (screenPoint - s.center()) / (s.size() * 0.5f);
    const float len = glm::length(d);
    if (len > 1) return false;
    if (thickness <= 0) return true;
    // Measured in local units, like the drawn ring, so the ratio holds at any screen scale. At
    // width 100 and thickness 10 it is 0.8: a point at 0.5 falls through the hole and one at 0.9
    // hits.
    const float inner = 1 - thickness / std::max(rectTransform().rect().width * 0.5f, 1e-3f);
    return len >= inner;
}

void RawImage::describe(Type<RawImage>& type) { type.property("uvRect", &RawImage::uvRect, &RawImage::setUvRect); }

void RawImage::setTexture(std::shared_ptr<Texture> t) {
    if (t == texture_) return;
    texture_ = std::move(t);
    setVerticesDirty();
}
void RawImage::setUvRect(Rect r) {
    if (!(r == uvRect_)) uvRect_ = r, setVerticesDirty();
}
// Counts only the part of the texture shown: a UV rectangle 0.5 wide and 1 high on a 256 by 128
// texture prefers 128 by 128.
glm::vec2 RawImage::preferredSize() {
    return texture_ ? glm::vec2(texture_->width() * uvRect_.width, texture_->height() * uvRect_.height) : glm::vec2(0);
}
void RawImage::populate(MeshData& out) {
    Rect r = rectTransform().rect();
    if (!(r.width > 0) || !(r.height > 0)) return;
    glm::vec2 a{uvRect_.x, uvRect_.y}, b{uvRect_.x + uvRect_.width, uvRect_.y + uvRect_.height};
    // Without a texture both corners become the atlas's white point, giving a plain quad in the
    // draw colour whatever the UV rectangle says.
    if (!texture_) a = b = Atlas::shared().whiteUv();
    out.addQuad(r.min(), r.max(), a, b, packColor(drawColor()));
}

} // namespace pellomar
