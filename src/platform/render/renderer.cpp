#include "platform/render/renderer.h"

#include "platform/render/atlas.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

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
    for (auto& p : passes) n += static_cast<int>(p.batches.size());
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
static_assert(sizeof(GpuVertex) == 40 && sizeof(Batch) == 16);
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
        if (!sameBytes(a.batches, b.batches) || a.textureStates != b.textureStates || !sameBytes(a.indices, b.indices) ||
            !sameBytes(a.vertices, b.vertices))
            return false;
    }
    return true;
}

struct Renderer::Impl final : DrawSink {
    struct Item {
        int layer, order;
        float depth;
        std::uint32_t seq;
        Texture* texture;
        std::uint32_t firstVertex, firstIndex, indexCount;
        std::uint32_t pass;
    };
    struct Context {
        int pass = -1; // -1: not under a canvas, drawn by every camera that sees it
        SortInfo sort;
        float depth = 0;
        float alpha = 1;
        glm::vec4 clip = kNoClip;
        const Node* node = nullptr;
    };

    DrawList* list = nullptr;
    std::vector<Camera*> cameras;
    std::vector<Item> items;
    std::vector<std::uint32_t> order;
    std::vector<std::vector<std::uint32_t>> passIndices; // sources of each pass's indices
    Context ctx;
    std::uint32_t seq = 0;
    int overlayPass = 0;

    /// One pass a camera, then the overlay pass in screen pixels; all emptied.
    void preparePasses(DrawList& out);
    /// Lays each pass's indices out in draw order, one batch a run of the same texture.
    void sortIntoBatches(DrawList& out);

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
        for (const Vertex& v : local.vertices) {
            const glm::vec3 p = glm::vec3(m[0]) * v.position.x + glm::vec3(m[1]) * v.position.y +
                                glm::vec3(m[2]) * v.position.z + glm::vec3(m[3]);
            std::uint32_t color = v.color;
            if (fade) {
                auto a = static_cast<std::uint32_t>(std::lround(((color >> 24) & 0xFF) * alpha));
                color = (color & 0x00FFFFFFu) | (a << 24);
            }
            pass.vertices.push_back(GpuVertex{p, color, v.uv, ctx.clip});
        }
        auto& src = passIndices[passIndex];
        const auto firstIndex = static_cast<std::uint32_t>(src.size());
        for (std::uint32_t i : local.indices) src.push_back(first + i);
        items.push_back(Item{sort.layer, sort.order, std::isfinite(depth) ? depth : 0, seq++, texture, first,
                             firstIndex, static_cast<std::uint32_t>(local.indices.size()), passIndex});
    }

    glm::vec4 clipOf(const Node& node) const {
        Rect r = screenRectOf(node);
        return {r.x, r.y, r.x + r.width, r.y + r.height};
    }

    void walk(const Node& node) {
        if (!node.activeSelf()) return;
        Context saved = ctx;
        ctx.node = &node;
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

void Renderer::build(SceneManager& scenes, DrawList& out) {
    Impl& m = *impl_;
    m.list = &out;
    m.cameras = Camera::all();
    m.preparePasses(out);
    m.items.clear();
    m.seq = 0;

    std::vector<Scene*> all = scenes.scenes();
    all.push_back(&scenes.keptScene());
    for (Scene* s : all)
        for (auto& root : s->roots()) {
            m.ctx = Impl::Context{};
            m.walk(*root);
        }
    lastItems_ = m.items.size();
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
    for (std::uint32_t idx : order) {
        const Item& it = items[idx];
        DrawPass& p = out.passes[it.pass];
        const auto& src = passIndices[it.pass];
        const auto start = static_cast<std::uint32_t>(p.indices.size());
        p.indices.insert(p.indices.end(), src.begin() + it.firstIndex, src.begin() + it.firstIndex + it.indexCount);
        if (!p.batches.empty() && p.batches.back().texture == it.texture) p.batches.back().indexCount += it.indexCount;
        else p.batches.push_back(Batch{it.texture, start, it.indexCount});
    }
    for (DrawPass& p : out.passes)
        for (const Batch& b : p.batches) {
            const Texture* t = b.texture;
            p.textureStates.push_back({t->version(), t->gpuHandle, static_cast<std::uint32_t>(t->filter) << 1 |
                                                                      static_cast<std::uint32_t>(t->wrap)});
        }
}

} // namespace pellomar
