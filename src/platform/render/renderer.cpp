#include "platform/render/renderer.h"

#include "platform/render/atlas.h"
#include "platform/render/camera.h"
#include "platform/render/fog.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <typeinfo>
#include <span>
#include <unordered_map>

namespace pellomar {

namespace {
constexpr glm::vec4 kNoClip{-1e9f, -1e9f, 1e9f, 1e9f};

/// What the walk needs to know of a component, found once per C++ type: casting every component every frame was most
/// of the cost of a frame.
struct Kind {
    const std::type_info* type;
    bool canvas, group, mask, drawable;
    std::ptrdiff_t drawableOffset;
};

const Kind& kindOf(Component* c) {
    static std::vector<Kind> kinds;
    const std::type_info* t = &typeid(*c);
    for (const Kind& k : kinds)
        if (k.type == t) return k;
    Kind k{t,
           dynamic_cast<Canvas*>(c) != nullptr,
           dynamic_cast<CanvasGroup*>(c) != nullptr,
           dynamic_cast<Mask*>(c) != nullptr || dynamic_cast<RectMask2D*>(c) != nullptr,
           false,
           0};
    if (auto* d = dynamic_cast<Drawable*>(c)) {
        k.drawable = true;
        k.drawableOffset = reinterpret_cast<char*>(d) - reinterpret_cast<char*>(c);
    }
    kinds.push_back(k);
    return kinds.back();
}

glm::vec4 intersect(glm::vec4 a, glm::vec4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}
} // namespace

int DrawList::drawCalls() const {
    int n = 0;
    for (auto& p : passes) n += static_cast<int>(p.batches.size() + p.opaqueBatches.size());
    return n;
}
std::size_t DrawList::vertexCount() const {
    std::size_t n = 0;
    for (auto& p : passes) n += p.vertices.size();
    return n;
}

namespace {
// Compared byte for byte, so these hold no padding. Two floats that compare equal with different bits (zero and
// minus zero) only cost a frame drawn again.
static_assert(sizeof(GpuVertex) == 44 && sizeof(Batch) == 24);
template <typename T> bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
} // namespace

bool DrawList::samePicture(const DrawList& other) const {
    if (passes.size() != other.passes.size()) return false;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const DrawPass &a = passes[i], &b = other.passes[i];
        if (a.camera != b.camera || a.target != b.target || a.clear != b.clear || a.depthTested != b.depthTested ||
            a.viewProjection != b.viewProjection ||
            a.viewport != b.viewport)
            return false;
        if (a.clear == ClearFlags::Color && (a.background.r != b.background.r || a.background.g != b.background.g ||
                                             a.background.b != b.background.b))
            return false;
        if (a.ordered != b.ordered || !sameBytes(a.batches, b.batches) || !sameBytes(a.opaqueBatches, b.opaqueBatches) ||
            a.textureStates != b.textureStates || !sameBytes(a.indices, b.indices) || !sameBytes(a.vertices, b.vertices))
            return false;
    }
    return true;
}

namespace {
/// Which texels of a texture are wholly opaque, one bit a texel in rows of 64-bit words, so that a triangle's texels are
/// checked a word at a time at a sixteenth of the memory of the texture's own pixels. A texture is looked at once its pixels have stayed the same for a build, so that a video's
/// frames never are.
class OpacityMaps {
public:
    /// True when every texel that sampling the UV rectangle can reach is opaque.
    bool opaque(Texture& t, glm::vec2 uvMin, glm::vec2 uvMax, unsigned build) {
        if (t.gpuOnly || !std::isfinite(uvMin.x) || !std::isfinite(uvMin.y) || !std::isfinite(uvMax.x) ||
            !std::isfinite(uvMax.y))
            return false;
        const int w = t.width(), h = t.height();
        if (w < 1 || h < 1) return false;
        if (t.wrap == WrapMode::Repeat && (uvMin.x < 0 || uvMin.y < 0 || uvMax.x > 1 || uvMax.y > 1)) return false;
        if (t.opaqueTexelsKnown()) return covered(t.opaqueBits().data(), w, h, uvMin, uvMax);
        Map& m = maps_[&t];
        if (m.owner.lock().get() != &t) {
            // A texture new at this address (or one not shared, which is never looked at).
            m = Map{};
            m.owner = t.weak_from_this();
            m.version = t.version();
            m.seenIn = build;
            return false;
        }
        if (m.version != t.version()) {
            m.version = t.version();
            m.seenIn = build;
            m.opaqueBits.clear();
            return false;
        }
        if (m.opaqueBits.empty()) {
            if (m.seenIn == build) return false;
            // A picture whose pixels are kept in a file is read for this once, and lets them go again.
            const bool held = t.pixelsHeld();
            const auto pixels = t.pixels();
            if (pixels.size() < static_cast<std::size_t>(w) * h * 4) return false;
            look(m, pixels, w, h);
            if (!held) t.letPixelsGo();
        }
        return covered(m.opaqueBits.data(), w, h, uvMin, uvMax);
    }

    /// Drops what is kept of textures that are gone.
    void forgetGone() { std::erase_if(maps_, [](const auto& entry) { return entry.second.owner.expired(); }); }

private:
    /// Whether the texels of `bits` (see Map::opaqueBits) that sampling the UV rectangle can reach are all opaque.
    static bool covered(const std::uint64_t* bits, int w, int h, glm::vec2 uvMin, glm::vec2 uvMax) {
        // A bilinear sample at u reaches texels floor(u·n − ½) and the next, a nearest one floor(u·n); one texel
        // more each way allows for the interpolation's rounding.
        auto reach = [](float lo, float hi, int n, int& a, int& b) {
            a = std::clamp(static_cast<int>(std::floor(lo * n - 1.5f)), 0, n - 1);
            b = std::clamp(static_cast<int>(std::floor(hi * n + 0.5f)) + 1, 0, n - 1);
        };
        int x0, x1, y0, y1;
        reach(uvMin.x, uvMax.x, w, x0, x1);
        reach(uvMin.y, uvMax.y, h, y0, y1);
        const std::size_t words = wordsFor(w);
        for (int y = y0; y <= y1; ++y)
            if (!allOpaque(bits + static_cast<std::size_t>(y) * words, x0, x1)) return false;
        return true;
    }

    struct Map {
        std::weak_ptr<Texture> owner;
        unsigned version = 0;
        unsigned seenIn = 0;                // the build that first saw this version
        std::vector<std::uint64_t> opaqueBits; // per row, wordsFor(w) words; bit x % 64 of word x / 64: texel x is opaque
    };

    static std::size_t wordsFor(int w) { return (static_cast<std::size_t>(w) + 63) / 64; }

    /// Whether texels x0 to x1 (both included) of a row are all opaque.
    static bool allOpaque(const std::uint64_t* row, int x0, int x1) {
        const int first = x0 / 64, last = x1 / 64;
        const std::uint64_t from = ~std::uint64_t(0) << (x0 % 64);
        const std::uint64_t upTo = ~std::uint64_t(0) >> (63 - x1 % 64);
        if (first == last) return (row[first] & (from & upTo)) == (from & upTo);
        if ((row[first] & from) != from || (row[last] & upTo) != upTo) return false;
        for (int i = first + 1; i < last; ++i)
            if (row[i] != ~std::uint64_t(0)) return false;
        return true;
    }

    static void look(Map& m, std::span<const std::uint8_t> pixels, int w, int h) {
        const std::size_t words = wordsFor(w);
        m.opaqueBits.assign(words * h, 0);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* src = pixels.data() + static_cast<std::size_t>(y) * w * 4;
            std::uint64_t* row = m.opaqueBits.data() + static_cast<std::size_t>(y) * words;
            for (int x = 0; x < w; ++x)
                if (src[x * 4 + 3] == 255) row[x / 64] |= std::uint64_t(1) << (x % 64);
        }
    }

    std::unordered_map<const Texture*, Map> maps_;
};
} // namespace

struct Renderer::Impl final : DrawSink {
    struct Item {
        int layer, order;
        float depth;
        std::uint32_t seq;
        Texture* texture;
        std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        std::uint32_t pass;
        bool clipped;
        bool leftOut; // drawn by the watcher's own nodes (ShapeWatch::leftOut)
    };
    struct Context {
        int pass = -1; // -1: not under a canvas, drawn by every camera that sees it
        SortInfo sort;
        float depth = 0;
        float alpha = 1;
        glm::vec4 clip = kNoClip;
        const Node* node = nullptr;
        bool leftOut = false;
    };

    DrawList* list = nullptr;
    std::vector<Camera*> cameras;
    std::vector<Item> items;
    std::vector<std::uint32_t> order;
    std::vector<std::vector<std::uint32_t>> passIndices; // sources of each pass's indices
    Context ctx;
    std::uint32_t seq = 0;
    int overlayPass = 0;
    int depthBits = 0;
    OpacityMaps opacity;
    std::vector<glm::vec3> ndc;              // a pass's vertices on the screen, -1..1
    std::vector<std::uint32_t> opaque, clear; // a pass's opaque triangles and a mesh's others (first index)
    std::vector<const Item*> opaqueItem;      // each opaque triangle's mesh
    std::vector<Texture*> awaiting;           // a pass's pictures whose pixels wait in files
    unsigned builds = 0;
    std::optional<ShapeWatch> watch;
    DrawList scratch; // what a digest alone is walked into

    /// Walks every loaded scene into `out`'s passes, unsorted.
    void collect(SceneManager& scenes, DrawList& out);
    /// The digest of `out`'s meshes over the watched region, as walked (see DrawList::shapes).
    std::uint64_t digestShapes(const DrawList& out) const;

    /// One pass a camera, then the overlay pass in screen pixels; all emptied.
    void preparePasses(DrawList& out);
    /// Lays each pass's indices out in draw order, one batch a run of the same texture.
    void sortIntoBatches(DrawList& out);
    /// Whether a pass can be drawn in order (see DrawPass::ordered); if so, its meshes' ranks are set.
    bool splitOpaque(DrawPass& pass, std::span<const std::uint32_t> passItems);
    /// Where the last mesh that hides the whole pass behind it stands among the pass's items (0: none does): what is
    /// drawn before it is never seen.
    std::size_t coveredUpTo(const DrawPass& pass, const std::vector<std::uint32_t>& src,
                            std::span<const std::uint32_t> passItems);
    /// Whether one of a mesh's triangles that must show over one of its own opaque ones (`solid`) overlaps it.
    bool coversLaterOwn(const std::vector<std::uint32_t>& src, std::span<const std::uint32_t> solid) const;
    /// Cuts a picture drawn as one upright quad into nine when its texels are clear along its edges only (a card's
    /// rounded corners), so that its middle is drawn with the opaque triangles and hides what lies under it.
    void cutClearEdges(DrawPass& pass, std::vector<std::uint32_t>& src, Item& it);

    float groupAlpha() const override { return ctx.alpha; }
    SortInfo canvasSort() const override { return ctx.sort; }

    void emit(const MeshData& local, const glm::mat4& toWorld, Texture* texture, SortInfo sort) override {
        if (local.empty()) return;
        if (!texture) texture = Atlas::shared().white().texture.get();
        if (ctx.pass >= 0) {
            put(static_cast<std::uint32_t>(ctx.pass), local, toWorld, texture, sort, ctx.depth);
            return;
        }
        const glm::vec3 origin = glm::vec3(toWorld[3]);
        for (std::size_t i = 0; i < cameras.size(); ++i)
            if (cameras[i]->sees(ctx.node->layer()))
                put(static_cast<std::uint32_t>(i), local, toWorld, texture, sort, cameras[i]->depthOf(origin));
    }

    void put(std::uint32_t passIndex, const MeshData& local, const glm::mat4& m, Texture* texture, SortInfo sort,
             float depth) {
        DrawPass& pass = list->passes[passIndex];
        const auto first = static_cast<std::uint32_t>(pass.vertices.size());
        const float alpha = std::clamp(ctx.alpha, 0.0f, 1.0f);
        const bool fade = alpha < 1;
        pass.vertices.reserve(pass.vertices.size() + local.vertices.size());
        bool seen = false;
        const Fog& fog = Fog::scene();
        const bool fogged = sort.fogged && fog.enabled && pass.camera;
        glm::vec3 eye{0}, forward{0};
        if (fogged) {
            eye = pass.camera->node().transform().position();
            forward = pass.camera->node().transform().forward();
        }
        for (const Vertex& v : local.vertices) {
            const glm::vec3 p = glm::vec3(m[0]) * v.position.x + glm::vec3(m[1]) * v.position.y +
                                glm::vec3(m[2]) * v.position.z + glm::vec3(m[3]);
            std::uint32_t color = v.color;
            if (fogged) color = packColor(fog.seen(unpackColor(color), glm::dot(p - eye, forward)));
            if (fade) {
                auto a = static_cast<std::uint32_t>(std::lround(((color >> 24) & 0xFF) * alpha));
                color = (color & 0x00FFFFFFu) | (a << 24);
            }
            seen = seen || (color >> 24) != 0;
            pass.vertices.push_back(GpuVertex{p, color, v.uv, ctx.clip});
        }
        // What would leave every pixel as it was costs the GPU as much as what shows: a mesh with no colour
        // anywhere (the clear hit areas of scroll views and buttons) or wholly outside its clip is not sent.
        if (!seen || outsideClip(pass, first)) {
            pass.vertices.resize(first);
            return;
        }
        auto& src = passIndices[passIndex];
        const auto firstIndex = static_cast<std::uint32_t>(src.size());
        for (std::uint32_t i : local.indices) src.push_back(first + i);
        items.push_back(Item{sort.layer, sort.order, std::isfinite(depth) ? depth : 0, seq++, texture, first,
                             static_cast<std::uint32_t>(local.vertices.size()), firstIndex,
                             static_cast<std::uint32_t>(local.indices.size()), passIndex, ctx.clip != kNoClip,
                             ctx.leftOut});
    }

    /// True when the vertices from `first` on lie wholly outside their clip rectangle, in the target's pixels as the
    /// fragment shader measures them. A mesh reaching behind the camera is kept.
    static bool outsideClip(const DrawPass& pass, std::size_t first) {
        const glm::vec4 clip = pass.vertices[first].clip;
        if (clip == kNoClip) return false;
        glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (std::size_t i = first; i < pass.vertices.size(); ++i) {
            const glm::vec4 c = pass.viewProjection * glm::vec4(pass.vertices[i].position, 1);
            if (!(c.w > 0)) return false;
            const glm::vec2 ndc = glm::vec2(c) / c.w;
            const glm::vec2 px{pass.viewport.x + (ndc.x + 1) / 2 * pass.viewport.width,
                               pass.viewport.y + (ndc.y + 1) / 2 * pass.viewport.height};
            lo = glm::min(lo, px);
            hi = glm::max(hi, px);
        }
        return hi.x < clip.x || hi.y < clip.y || lo.x > clip.z || lo.y > clip.w;
    }

    glm::vec4 clipOf(const Node& node) const {
        Rect r = maskRectOf(node);
        return {r.x, r.y, r.x + r.width, r.y + r.height};
    }

    void walk(const Node& node) {
        if (!node.activeSelf()) return;
        Context saved = ctx;
        ctx.node = &node;
        if (watch && !ctx.leftOut && !watch->leftOut.empty() && node.name() == watch->leftOut) ctx.leftOut = true;
        bool masks = false, hideGraphics = false;
        for (auto& c : node.components()) {
            Component* comp = c.get();
            if (!comp->enabled()) continue;
            const Kind& k = kindOf(comp);
            if (k.canvas) enterCanvas(*static_cast<Canvas*>(comp), saved);
            else if (k.group) {
                auto* group = static_cast<CanvasGroup*>(comp);
                if (group->ignoreParentGroups) ctx.alpha = 1;
                ctx.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            } else if (k.mask) {
                masks = true;
                if (auto* m = dynamic_cast<Mask*>(comp); m && !m->showMaskGraphic) hideGraphics = true;
            }
        }
        if (ctx.alpha > 0) {
            for (auto& c : node.components()) {
                Component* comp = c.get();
                if (!comp->enabled()) continue;
                const Kind& k = kindOf(comp);
                if (!k.drawable) continue;
                if (hideGraphics && dynamic_cast<Graphic*>(comp)) continue;
                reinterpret_cast<Drawable*>(reinterpret_cast<char*>(comp) + k.drawableOffset)->draw(*this);
            }
            if (masks) ctx.clip = intersect(ctx.clip, clipOf(node));
            if (ctx.clip.x < ctx.clip.z && ctx.clip.y < ctx.clip.w)
                for (auto& child : node.children()) walk(*child);
        }
        ctx = saved;
    }

    void enterCanvas(Canvas& canvas, const Context& outer) {
        if (canvas.isRoot()) {
            Camera* cam = canvas.drawingCamera();
            ctx.pass = overlayPass;
            ctx.depth = 0;
            if (cam) {
                auto it = std::find(cameras.begin(), cameras.end(), cam);
                ctx.pass = it == cameras.end() ? -2 : static_cast<int>(it - cameras.begin());
                if (ctx.pass >= 0 && !cam->sees(canvas.node().layer())) ctx.pass = -2;
                ctx.depth = cam->depthOf(canvas.node().transform().position());
            }
            ctx.sort = {SortingLayers::rank(canvas.sortingLayer), canvas.sortingOrder};
            ctx.clip = kNoClip;
            if (ctx.pass == -2) ctx.alpha = 0; // its camera is off: nothing under it is drawn
        } else if (canvas.overrideSorting) {
            ctx.sort = {SortingLayers::rank(canvas.sortingLayer), canvas.sortingOrder};
        }
        (void)outer;
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::Impl::collect(SceneManager& scenes, DrawList& out) {
    list = &out;
    cameras = Camera::all();
    preparePasses(out);
    items.clear();
    seq = 0;
    std::vector<Scene*> all = scenes.scenes();
    all.push_back(&scenes.keptScene());
    for (Scene* s : all)
        for (auto& root : s->roots()) {
            ctx = Context{};
            walk(*root);
        }
}

namespace {
/// A 64-bit digest of bytes, eight at a time: not for security, only to tell one frame's shapes from the next.
class Digest {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            mix(word);
        }
        if (i < size) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i, size - i);
            mix(word ^ (std::uint64_t(size - i) << 56));
        }
    }
    template <typename T> void add(const T& value) { add(&value, sizeof value); }
    std::uint64_t value() const { return h_ == 0 ? 1 : h_; } // 0 stands for "nothing watched"

private:
    void mix(std::uint64_t word) {
        h_ ^= word * 0x9E3779B97F4A7C15ull;
        h_ = ((h_ << 27) | (h_ >> 37)) * 0xBF58476D1CE4E5B9ull;
    }
    std::uint64_t h_ = 0x243F6A8885A308D3ull;
};
} // namespace

std::uint64_t Renderer::Impl::digestShapes(const DrawList& out) const {
    const Rect& r = watch->region;
    Digest d;
    for (const DrawPass& p : out.passes) {
        d.add(p.viewProjection);
        d.add(p.viewport);
    }
    for (const Item& it : items) {
        if (it.leftOut) continue;
        const DrawPass& p = out.passes[it.pass];
        // What a camera draws into a texture shows wherever that texture is drawn: all of it counts.
        bool meets = p.target != nullptr;
        if (!meets) {
            glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
            for (std::uint32_t i = it.firstVertex; i < it.firstVertex + it.vertexCount && !meets; ++i) {
                const glm::vec4 c = p.viewProjection * glm::vec4(p.vertices[i].position, 1);
                if (!(c.w > 0)) meets = true; // reaches behind the camera: anywhere
                const glm::vec2 ndc = glm::vec2(c) / c.w;
                const glm::vec2 px{p.viewport.x + (ndc.x + 1) / 2 * p.viewport.width,
                                   p.viewport.y + (ndc.y + 1) / 2 * p.viewport.height};
                lo = glm::min(lo, px);
                hi = glm::max(hi, px);
            }
            meets = meets || (hi.x >= r.x && lo.x <= r.x + r.width && hi.y >= r.y && lo.y <= r.y + r.height);
        }
        if (!meets) continue;
        d.add(it.pass);
        d.add(it.layer);
        d.add(it.order);
        d.add(it.depth);
        d.add(it.texture);
        d.add(p.vertices.data() + it.firstVertex, it.vertexCount * sizeof(GpuVertex));
        // Indices as the mesh's own, so that a mesh stays the same when others before it come or go.
        const std::uint32_t* indices = passIndices[it.pass].data() + it.firstIndex;
        for (std::uint32_t k = 0; k < it.indexCount; ++k) d.add(indices[k] - it.firstVertex);
    }
    return d.value();
}

void Renderer::build(SceneManager& scenes, DrawList& out) {
    Impl& m = *impl_;
    m.collect(scenes, out);
    lastItems_ = m.items.size();
    out.shapes = m.watch ? m.digestShapes(out) : 0;
    m.sortIntoBatches(out);
}

void Renderer::Impl::preparePasses(DrawList& out) {
    const std::size_t passCount = cameras.size() + 1;
    out.passes.resize(passCount);
    passIndices.resize(passCount);
    for (std::size_t i = 0; i < passCount; ++i) {
        DrawPass& p = out.passes[i];
        p.vertices.clear();
        p.indices.clear();
        p.batches.clear();
        p.opaqueBatches.clear();
        p.ordered = false;
        p.textureStates.clear();
        passIndices[i].clear();
        if (i < cameras.size()) {
            Camera* c = cameras[i];
            p.camera = c;
            p.target = c->targetTexture.get();
            p.viewProjection = c->viewProjection();
            p.viewport = c->pixelRect();
            p.clear = c->clearFlags;
            p.depthTested = c->depthBuffer && p.target;
            p.background = c->background;
        } else {
            p.camera = nullptr;
            p.target = nullptr;
            p.depthTested = false;
            const glm::vec2 s = Screen::size();
            p.viewProjection = glm::mat4(1);
            // Overlay: one unit a pixel, origin bottom left, z from -1000 (near) to 1000.
            p.viewProjection[0][0] = 2 / s.x;
            p.viewProjection[1][1] = 2 / s.y;
            p.viewProjection[2][2] = 1.0f / 1000;
            p.viewProjection[3][0] = -1;
            p.viewProjection[3][1] = -1;
            p.viewport = {0, 0, s.x, s.y};
            const bool screenCamera =
                std::any_of(cameras.begin(), cameras.end(), [](Camera* c) { return !c->targetTexture; });
            p.clear = screenCamera ? ClearFlags::Nothing : ClearFlags::Color;
            p.background = palette::paper;
        }
    }
    overlayPass = static_cast<int>(cameras.size());
}

void Renderer::Impl::sortIntoBatches(DrawList& out) {
    // Sort each pass's items, then lay their indices out in that order, cutting batches at texture changes.
    order.resize(items.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Item &x = items[a], &y = items[b];
        if (x.pass != y.pass) return x.pass < y.pass;
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        if (x.depth != y.depth) return x.depth > y.depth; // farther first
        return x.seq < y.seq;
    });
    ++builds;
    if (builds % 600 == 0) opacity.forgetGone();
    auto append = [](DrawPass& p, std::vector<Batch>& batches, const Item& it, const std::uint32_t* indices,
                     std::uint32_t count) {
        const auto start = static_cast<std::uint32_t>(p.indices.size());
        p.indices.insert(p.indices.end(), indices, indices + count);
        Batch* last = batches.empty() ? nullptr : &batches.back();
        if (last && last->texture == it.texture && last->clipped == it.clipped &&
            last->firstIndex + last->indexCount == start)
            last->indexCount += count;
        else batches.push_back(Batch{it.texture, start, count, it.clipped, 0});
    };
    for (std::size_t begin = 0; begin < order.size();) {
        const std::uint32_t passIndex = items[order[begin]].pass;
        std::size_t end = begin;
        while (end < order.size() && items[order[end]].pass == passIndex) ++end;
        DrawPass& p = out.passes[passIndex];
        auto& src = passIndices[passIndex];
        const std::span<const std::uint32_t> passItems(order.data() + begin, end - begin);
        p.ordered = splitOpaque(p, passItems);
        opaque.clear();
        const std::size_t from = p.ordered ? coveredUpTo(p, src, passItems) : 0;
        if (p.ordered) {
            // Pictures whose pixels wait in files are read back here rather than as they go to the GPU, later in
            // this frame: read, they tell which of their texels are opaque, so that the frame that shows them first
            // draws them as every later one does, not blended whole, and the screen does not change a frame after.
            awaiting.clear();
            for (std::uint32_t idx : passItems.subspan(from))
                if (Texture* t = items[idx].texture; t && t->awaitsReadBack()) awaiting.push_back(t);
            if (!awaiting.empty()) Texture::readBackTogether(awaiting);
            for (std::uint32_t idx : passItems.subspan(from)) cutClearEdges(p, src, items[idx]);
        }
        for (std::uint32_t idx : passItems.subspan(from)) {
            const Item& it = items[idx];
            const std::uint32_t* first = src.data() + it.firstIndex;
            if (!p.ordered) {
                append(p, p.batches, it, first, it.indexCount);
                continue;
            }
            // Whole triangles only: which of this mesh's triangles cover their pixels wholly.
            clear.clear();
            std::size_t opaqueBefore = opaque.size();
            for (std::uint32_t t = 0; t + 2 < it.indexCount; t += 3) {
                glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
                bool solid = true;
                for (int k = 0; k < 3 && solid; ++k) {
                    const GpuVertex& v = p.vertices[first[t + k]];
                    solid = (v.color >> 24) == 0xFF;
                    lo = glm::min(lo, v.uv);
                    hi = glm::max(hi, v.uv);
                }
                if (solid && opacity.opaque(*it.texture, lo, hi, builds)) opaque.push_back(it.firstIndex + t);
                else clear.push_back(it.firstIndex + t);
            }
            // Ranks are a mesh's, so a triangle of it that must show over one of its own opaque ones would be
            // hidden by it: such a mesh is drawn in order as a whole.
            if (opaque.size() > opaqueBefore && !clear.empty() &&
                coversLaterOwn(src, std::span(opaque).subspan(opaqueBefore))) {
                for (std::size_t i = opaqueBefore; i < opaque.size(); ++i) clear.push_back(opaque[i]);
                std::sort(clear.begin(), clear.end());
                opaque.resize(opaqueBefore);
            }
            if (opaque.size() == opaqueBefore) append(p, p.batches, it, first, it.indexCount);
            else
                for (std::uint32_t t : clear) append(p, p.batches, it, src.data() + t, 3);
            for (std::size_t i = opaqueBefore; i < opaque.size(); ++i) opaqueItem.push_back(&it);
        }
        // Opaque triangles nearest first: later meshes, and later triangles of a mesh, before earlier ones.
        for (std::size_t i = opaque.size(); i-- > 0;)
            append(p, p.opaqueBatches, *opaqueItem[i], src.data() + opaque[i], 3);
        opaqueItem.clear();
        begin = end;
    }
    for (DrawPass& p : out.passes) {
        for (const auto* batches : {&p.opaqueBatches, &p.batches})
            for (const Batch& b : *batches) {
                const Texture* t = b.texture;
                p.textureStates.push_back({t->version(), t->gpuHandle, static_cast<std::uint32_t>(t->filter) << 1 |
                                                                          static_cast<std::uint32_t>(t->wrap)});
            }
    }
}

bool Renderer::Impl::splitOpaque(DrawPass& pass, std::span<const std::uint32_t> passItems) {
    // Render textures have no depth buffer; ranks must fit the screen's with room between them.
    const std::size_t n = passItems.size();
    if (pass.target || depthBits < 16 || n + 2 >= (std::size_t{1} << (depthBits - 2))) return false;
    // The rank takes the place of the depth the camera gives, so a pass any of whose points the camera's near or
    // far plane would cut is drawn in plain order.
    ndc.resize(pass.vertices.size());
    for (std::size_t i = 0; i < pass.vertices.size(); ++i) {
        const glm::vec4 c = pass.viewProjection * glm::vec4(pass.vertices[i].position, 1);
        if (!(c.w > 0)) return false;
        ndc[i] = glm::vec3(c) / c.w;
        if (!(std::abs(ndc[i].z) <= 1)) return false;
    }
    for (std::size_t k = 0; k < n; ++k) {
        const Item& it = items[passItems[k]];
        const float rank = 1 - 2 * static_cast<float>(k + 1) / static_cast<float>(n + 1);
        for (std::uint32_t v = it.firstVertex; v < it.firstVertex + it.vertexCount; ++v) pass.vertices[v].rank = rank;
    }
    return true;
}

bool Renderer::Impl::coversLaterOwn(const std::vector<std::uint32_t>& src, std::span<const std::uint32_t> solid) const {
    auto box = [&](std::uint32_t t) {
        glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (int k = 0; k < 3; ++k) {
            const glm::vec2 p(ndc[src[t + k]]);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return glm::vec4(lo, hi);
    };
    if (solid.size() * clear.size() > 4096) return true;
    for (std::uint32_t o : solid)
        for (std::uint32_t t : clear) {
            if (t < o) continue; // drawn before it, so under it anyway
            const glm::vec4 a = box(o), b = box(t);
            if (a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w) return true;
        }
    return false;
}

void Renderer::Impl::cutClearEdges(DrawPass& pass, std::vector<std::uint32_t>& src, Item& it) {
    // Smaller pictures are not worth the extra triangles; the edges may take up to a quarter of each side.
    constexpr float kLeastSidePixels = 48;
    constexpr float kLeastSideTexels = 16;
    if (it.vertexCount != 4 || it.indexCount != 6 || !it.texture) return;
    const std::uint32_t* tri = src.data() + it.firstIndex;
    const GpuVertex* v = pass.vertices.data() + it.firstVertex;
    glm::vec2 uvLo(std::numeric_limits<float>::max()), uvHi(std::numeric_limits<float>::lowest());
    glm::vec2 lo = uvLo, hi = uvHi;
    for (int k = 0; k < 4; ++k) {
        if ((v[k].color >> 24) != 0xFF || v[k].color != v[0].color) return;
        uvLo = glm::min(uvLo, v[k].uv);
        uvHi = glm::max(uvHi, v[k].uv);
        lo = glm::min(lo, glm::vec2(ndc[it.firstVertex + k]));
        hi = glm::max(hi, glm::vec2(ndc[it.firstVertex + k]));
    }
    if (!(uvLo.x < uvHi.x && uvLo.y < uvHi.y)) return;
    const glm::vec2 pixels = (hi - lo) * 0.5f * glm::vec2(pass.viewport.width, pass.viewport.height);
    if (pixels.x < kLeastSidePixels || pixels.y < kLeastSidePixels) return;
    // One vertex on each corner of the UV rectangle; two triangles of those, sharing a diagonal.
    std::uint32_t corner[2][2] = {{~0u, ~0u}, {~0u, ~0u}};
    for (std::uint32_t k = 0; k < 4; ++k) {
        const int i = v[k].uv.x == uvLo.x ? 0 : v[k].uv.x == uvHi.x ? 1 : -1;
        const int j = v[k].uv.y == uvLo.y ? 0 : v[k].uv.y == uvHi.y ? 1 : -1;
        if (i < 0 || j < 0 || corner[i][j] != ~0u) return;
        corner[i][j] = it.firstVertex + k;
    }
    int shared = 0;
    for (int a = 0; a < 6; ++a) {
        if (tri[a] < it.firstVertex || tri[a] >= it.firstVertex + 4) return;
        for (int b = 3; a < 3 && b < 6; ++b) shared += tri[a] == tri[b];
    }
    if (shared != 2 || tri[0] == tri[1] || tri[0] == tri[2] || tri[1] == tri[2] || tri[3] == tri[4] ||
        tri[3] == tri[5] || tri[4] == tri[5])
        return;
    // A parallelogram, so that points in it follow from one corner and two sides.
    const glm::vec3 origin = pass.vertices[corner[0][0]].position;
    const glm::vec3 across = pass.vertices[corner[1][0]].position - origin;
    const glm::vec3 up = pass.vertices[corner[0][1]].position - origin;
    const glm::vec3 skew = pass.vertices[corner[1][1]].position - origin - across - up;
    if (glm::length(skew) > 1e-4f * (glm::length(across) + glm::length(up))) return;

    Texture& t = *it.texture;
    if (opacity.opaque(t, uvLo, uvHi, builds)) return; // it hides what it covers already
    const float texelsX = (uvHi.x - uvLo.x) * float(t.width()), texelsY = (uvHi.y - uvLo.y) * float(t.height());
    if (texelsX < kLeastSideTexels || texelsY < kLeastSideTexels) return;
    auto middleOpaque = [&](int inset) {
        const glm::vec2 d(float(inset) / float(t.width()), float(inset) / float(t.height()));
        return opacity.opaque(t, uvLo + d, uvHi - d, builds);
    };
    // The narrowest edge round an opaque middle: a middle inside an opaque one is opaque too.
    int opaqueAt = static_cast<int>(std::min(texelsX, texelsY) / 4), clearAt = 0;
    if (opaqueAt < 1 || !middleOpaque(opaqueAt)) return;
    while (opaqueAt - clearAt > 1) {
        const int mid = (opaqueAt + clearAt) / 2;
        (middleOpaque(mid) ? opaqueAt : clearAt) = mid;
    }
    const float fx = float(opaqueAt) / texelsX, fy = float(opaqueAt) / texelsY;
    const float xs[4] = {0, fx, 1 - fx, 1}, ys[4] = {0, fy, 1 - fy, 1};
    const GpuVertex base = pass.vertices[corner[0][0]];
    const auto first = static_cast<std::uint32_t>(pass.vertices.size());
    for (float y : ys)
        for (float x : xs) {
            GpuVertex g = base;
            g.position = origin + across * x + up * y;
            g.uv = uvLo + (uvHi - uvLo) * glm::vec2(x, y);
            pass.vertices.push_back(g);
            const glm::vec4 c = pass.viewProjection * glm::vec4(g.position, 1);
            ndc.push_back(glm::vec3(c) / c.w);
        }
    // The cells keep the quad's winding.
    const glm::vec2 a = pass.vertices[tri[0]].uv, b = pass.vertices[tri[1]].uv, c = pass.vertices[tri[2]].uv;
    const bool turnsLeft = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y) > 0;
    const auto firstIndex = static_cast<std::uint32_t>(src.size());
    for (std::uint32_t j = 0; j < 3; ++j)
        for (std::uint32_t i = 0; i < 3; ++i) {
            const std::uint32_t p00 = first + j * 4 + i, p10 = p00 + 1, p11 = p00 + 5, p01 = p00 + 4;
            if (turnsLeft) src.insert(src.end(), {p00, p10, p11, p00, p11, p01});
            else src.insert(src.end(), {p00, p11, p10, p00, p01, p11});
        }
    it.firstVertex = first;
    it.vertexCount = 16;
    it.firstIndex = firstIndex;
    it.indexCount = 54;
}

std::size_t Renderer::Impl::coveredUpTo(const DrawPass& pass, const std::vector<std::uint32_t>& src,
                                        std::span<const std::uint32_t> passItems) {
    for (std::size_t k = passItems.size(); k-- > 0;) {
        const Item& it = items[passItems[k]];
        if (it.vertexCount != 4 || it.indexCount != 6 || it.clipped) continue;
        glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        glm::vec2 uvLo = lo, uvHi = hi;
        bool solid = true;
        for (std::uint32_t v = it.firstVertex; v < it.firstVertex + 4 && solid; ++v) {
            solid = (pass.vertices[v].color >> 24) == 0xFF;
            lo = glm::min(lo, glm::vec2(ndc[v]));
            hi = glm::max(hi, glm::vec2(ndc[v]));
            uvLo = glm::min(uvLo, pass.vertices[v].uv);
            uvHi = glm::max(uvHi, pass.vertices[v].uv);
        }
        // Pixel centres lie half a pixel inside the viewport: a quarter pixel of rounding is allowed.
        const glm::vec2 slack = 0.5f / glm::max(glm::vec2(pass.viewport.width, pass.viewport.height), glm::vec2(1));
        if (!solid || lo.x > -1 + slack.x || lo.y > -1 + slack.y || hi.x < 1 - slack.x || hi.y < 1 - slack.y) continue;
        // A rectangle, upright: each corner on the box's corners, and its two triangles the box's two halves.
        bool upright = true;
        for (std::uint32_t v = it.firstVertex; v < it.firstVertex + 4; ++v) {
            const glm::vec2 c(ndc[v]);
            upright = upright && (c.x == lo.x || c.x == hi.x) && (c.y == lo.y || c.y == hi.y);
        }
        const std::uint32_t* tri = src.data() + it.firstIndex;
        const auto distinct = [&](int a) { return tri[a] != tri[a + 1] && tri[a] != tri[a + 2] && tri[a + 1] != tri[a + 2]; };
        if (!upright || !distinct(0) || !distinct(3) || !it.texture) continue;
        // A picture still in its file is read now rather than as it goes to the GPU: it is drawn this frame either
        // way, and read, it tells at once whether it hides the rest, which then is not drawn, nor sent to the GPU.
        if (Texture* cover = it.texture; cover->awaitsReadBack()) Texture::readBackTogether(std::span(&cover, 1));
        if (!opacity.opaque(*it.texture, uvLo, uvHi, builds)) continue;
        // Both triangles must share the box's diagonal, so that they cover it whole.
        int shared = 0;
        for (int a = 0; a < 3; ++a)
            for (int b = 3; b < 6; ++b) shared += tri[a] == tri[b];
        if (shared != 2) continue;
        return k;
    }
    return 0;
}

void Renderer::setDepthBits(int bits) { impl_->depthBits = bits; }

void Renderer::watchShapes(std::optional<ShapeWatch> watch) { impl_->watch = std::move(watch); }

std::uint64_t Renderer::shapesNow(SceneManager& scenes) {
    Impl& m = *impl_;
    if (!m.watch) return 0;
    m.collect(scenes, m.scratch);
    return m.digestShapes(m.scratch);
}

} // namespace pellomar
