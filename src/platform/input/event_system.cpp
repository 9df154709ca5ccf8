#include "platform/input/event_system.h"
#include "platform/input/raycast_scene.h"

#include "platform/base/fault.h"
#include "platform/input/input.h"
#include "platform/physics/physics3d.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/world_view.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pellomar {

float EventSystem::dragThreshold = 10;

namespace {
struct State {
    std::map<int, PointerEvent> pointers;
    Ref<Node> selected;
};
State& state() {
    static State s;
    return s;
}

struct Hit {
    Node* node;
    int pass;
    int layer, order;
    float depth;
    std::uint32_t seq;
};

} // namespace

struct RaycastScene::Target {
    Node* node;
    Canvas* canvas;
    std::uint32_t firstGraphic, graphicCount;
    int clip; // the innermost mask above the node, or -1
    Hit hit;
};

struct RaycastScene::Clip {
    Rect rect;
    int outer; // the mask above this one, or -1
};

/// The walk down the scenes: what of a node decides whether a finger can hit it, but for where the finger is.
struct RaycastScene::Walk {
    RaycastScene& out;
    std::vector<Camera*> cameras = Camera::all();
    std::uint32_t seq = 0;

    struct Context {
        int pass = -1;
        int layer = 0, order = 0;
        float depth = 0;
        bool blocks = true;
        int clip = -1;
        Canvas* canvas = nullptr;
    };

    void walk(const Node& node, Context ctx) {
        if (!node.activeSelf()) return;
        for (auto& c : node.components()) {
            if (!c->enabled()) continue;
            if (auto* canvas = dynamic_cast<Canvas*>(c.get())) {
                ctx.canvas = canvas;
                if (canvas->isRoot()) {
                    Camera* cam = canvas->drawingCamera();
                    ctx.pass = static_cast<int>(cameras.size());
                    ctx.depth = 0;
                    if (cam) {
                        auto it = std::find(cameras.begin(), cameras.end(), cam);
                        ctx.pass = it == cameras.end() ? -1 : static_cast<int>(it - cameras.begin());
                        ctx.depth = cam->depthOf(canvas->node().transform().position());
                    }
                    ctx.layer = SortingLayers::rank(canvas->sortingLayer);
                    ctx.order = canvas->sortingOrder;
                } else if (canvas->overrideSorting) {
                    ctx.layer = SortingLayers::rank(canvas->sortingLayer);
                    ctx.order = canvas->sortingOrder;
                }
            } else if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
                if (g->ignoreParentGroups) ctx.blocks = true;
                ctx.blocks = ctx.blocks && g->blocksRaycasts;
            }
        }
        if (!ctx.blocks) return;
        const std::uint32_t mySeq = seq++;
        if (ctx.canvas && ctx.pass >= 0) {
            const auto first = static_cast<std::uint32_t>(out.graphics_.size());
            for (auto& c : node.components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (g && g->enabled() && g->raycastTarget) out.graphics_.push_back(g);
            }
            const auto count = static_cast<std::uint32_t>(out.graphics_.size()) - first;
            if (count > 0)
                out.targets_.push_back(Target{const_cast<Node*>(&node), ctx.canvas, first, count, ctx.clip,
                                              Hit{const_cast<Node*>(&node), ctx.pass, ctx.layer, ctx.order, ctx.depth,
                                                  mySeq}});
        }
        // A mask hides from the finger what lies under it outside its rectangle.
        if (ctx.canvas)
            for (auto& c : node.components())
                if (c->enabled() && (dynamic_cast<Mask*>(c.get()) || dynamic_cast<RectMask2D*>(c.get()))) {
                    out.clips_.push_back(Clip{maskRectOf(node), ctx.clip});
                    ctx.clip = static_cast<int>(out.clips_.size()) - 1;
                    break;
                }
        for (auto& child : node.children()) walk(*child, ctx);
    }
};

RaycastScene::RaycastScene() {
    if (!Engine::exists()) return;
    Walk w{*this};
    SceneManager& scenes = engine().scenes();
    std::vector<Scene*> all = scenes.scenes();
    all.push_back(&scenes.keptScene());
    for (Scene* s : all)
        for (auto& root : s->roots()) w.walk(*root, Walk::Context{});
}

RaycastScene::~RaycastScene() = default;

std::vector<Node*> RaycastScene::hitsAt(glm::vec2 screen) const {
    std::vector<Node*> out;
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return out;
    // The point on a canvas's plane, the same for every node of that canvas.
    Canvas* planeOf = nullptr;
    glm::vec3 onPlane{0.0f};
    std::vector<Hit> hits;
    for (const Target& t : targets_) {
        bool clipped = false;
        for (int c = t.clip; c >= 0 && !clipped; c = clips_[std::size_t(c)].outer)
            clipped = !clips_[std::size_t(c)].rect.contains(screen);
        if (clipped) continue;
        RectTransform* r = RectTransform::of(*t.node);
        if (!r) continue;
        const Rect rect = r->rect();
        if (!(rect.width > 0) || !(rect.height > 0)) continue;
        if (planeOf != t.canvas) {
            planeOf = t.canvas;
            onPlane = t.canvas->screenToWorld(screen);
        }
        if (!rect.contains(glm::vec2(t.node->transform().inverseTransformPoint(onPlane)))) continue;
        for (std::uint32_t i = 0; i < t.graphicCount; ++i)
            if (graphics_[t.firstGraphic + i]->raycastValid(screen)) {
                hits.push_back(t.hit);
                break;
            }
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.pass != b.pass) return a.pass > b.pass;
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.seq > b.seq;
    });
    for (auto& h : hits) {
        // A window onto a 3D world is hit where the world's part under the point is: that part comes first.
        if (auto* view = h.node->get<WorldView>(); view && view->isActiveAndEnabled() && view->camera)
            if (auto ray = view->rayAt(screen))
                if (auto hit = Physics::raycast(*ray, view->camera->farClip, view->camera->cullingMask))
                    out.push_back(&hit->node());
        out.push_back(h.node);
    }
    return out;
}

namespace {
template <class H, class F>
void sendTo(Node* node, F&& call) {
    if (!node) return;
    for (H* h : EventSystem::handlersOn<H>(*node)) guard("UI event handler", [&] { call(*h); });
}

template <class H, class F>
Node* bubbleGuarded(Node* target, F&& call) {
    return EventSystem::bubble<H>(target, [&](H& h) { guard("UI event handler", [&] { call(h); }); });
}

/// Moves the enter state to a new node under the pointer: exits what it left, enters what it reached.
void updateEnter(PointerEvent& e, Node* now) {
    Node* before = e.pointerEnter.get();
    if (before == now) return;
    // The common ancestor stays entered.
    std::vector<Node*> oldChain, newChain;
    for (Node* n = before; n; n = n->parent()) oldChain.push_back(n);
    for (Node* n = now; n; n = n->parent()) newChain.push_back(n);
    Node* common = nullptr;
    for (Node* n : oldChain)
        if (std::find(newChain.begin(), newChain.end(), n) != newChain.end()) {
            common = n;
            break;
        }
    std::vector<Ref<Node>> exits, enters;
    for (Node* n : oldChain) {
        if (n == common) break;
        exits.emplace_back(n);
    }
    for (Node* n : newChain) {
        if (n == common) break;
        enters.emplace_back(n);
    }
    e.pointerEnter = now;
    for (auto& n : exits) sendTo<PointerExitHandler>(n.get(), [&](PointerExitHandler& h) { h.onPointerExit(e); });
    for (auto& n : enters) sendTo<PointerEnterHandler>(n.get(), [&](PointerEnterHandler& h) { h.onPointerEnter(e); });
}

/// A finger still down on what has since been switched off (its screen covered by another, or closed) lets go of it
/// for good: the thing has ended its own press or drag as it went, and a finger lifted after it comes back must not
/// click it, nor a move drag it on.
void letGoOfSwitchedOff(PointerEvent& e) {
    const auto gone = [](const Ref<Node>& n) { return n.wasSet() && !(n && n->activeInHierarchy()); };
    if (gone(e.pointerPress)) {
        e.pointerPress = nullptr;
        e.eligibleForClick = false;
    }
    if (gone(e.pointerDrag)) {
        e.pointerDrag = nullptr;
        e.dragging = false;
    }
}
} // namespace

Node* EventSystem::parentOf(Node& n) { return n.parent(); }

std::vector<Component*> EventSystem::activeComponents(Node& n) {
    std::vector<Component*> out;
    if (!n.activeInHierarchy()) return out;
    for (auto& c : n.components())
        if (c->enabled()) out.push_back(c.get());
    return out;
}

std::vector<Node*> EventSystem::raycastAll(glm::vec2 screen) {
    if (!Engine::exists() || !std::isfinite(screen.x) || !std::isfinite(screen.y)) return {};
    return RaycastScene().hitsAt(screen);
}

Node* EventSystem::raycast(glm::vec2 screen) {
    auto all = raycastAll(screen);
    return all.empty() ? nullptr : all.front();
}

void EventSystem::pointerDown(int id, glm::vec2 screen) {
    PointerEvent& e = state().pointers[id];
    e = PointerEvent{};
    e.pointerId = id;
    e.position = e.pressPosition = screen;
    Node* hit = raycast(screen);
    e.currentRaycast = hit;
    updateEnter(e, hit);
    e.eligibleForClick = true;
    e.rawPointerPress = hit;

    Node* pressed = bubbleGuarded<PointerDownHandler>(hit, [&](PointerDownHandler& h) { h.onPointerDown(e); });
    if (!pressed) pressed = handlerNode<PointerClickHandler>(hit);
    e.clickCount = 1;
    e.clickTime = static_cast<float>(Time::unscaledNow());
    e.pointerPress = pressed;
    // Selection follows the press.
    if (Node* sel = handlerNode<SelectHandler>(hit); sel != selected()) setSelected(sel);
    e.pointerDrag = handlerNode<DragHandler>(hit);
    if (Node* d = e.pointerDrag.get())
        sendTo<InitializePotentialDragHandler>(
            d, [&](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(e); });
}

void EventSystem::pointerMove(int id, glm::vec2 screen) {
    auto it = state().pointers.find(id);
    if (it == state().pointers.end()) return;
    PointerEvent& e = it->second;
    letGoOfSwitchedOff(e);
    e.delta = screen - e.position;
    e.position = screen;
    Node* hit = raycast(screen);
    e.currentRaycast = hit;
    updateEnter(e, hit);
    Node* drag = e.pointerDrag.get();
    if (drag && !e.dragging && glm::length(screen - e.pressPosition) >= dragThreshold) {
        sendTo<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(e); });
        e.dragging = true;
        if (Node* press = e.pointerPress.get(); press && press != drag) {
            sendTo<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(e); });
            e.pointerPress = nullptr;
        }
        e.eligibleForClick = false;
    }
    if (e.dragging && e.pointerDrag) sendTo<DragHandler>(e.pointerDrag.get(), [&](DragHandler& h) { h.onDrag(e); });
}

void EventSystem::pointerUp(int id, glm::vec2 screen, bool cancelled) {
    auto it = state().pointers.find(id);
    if (it == state().pointers.end()) return;
    PointerEvent e = it->second;
    letGoOfSwitchedOff(e);
    e.delta = screen - e.position;
    e.position = screen;
    Node* hit = raycast(screen);
    e.currentRaycast = hit;
    if (Node* press = e.pointerPress.get())
        sendTo<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(e); });
    Node* clickTarget = handlerNode<PointerClickHandler>(hit);
    if (!cancelled && e.pointerPress && e.pointerPress.get() == clickTarget && e.eligibleForClick)
        sendTo<PointerClickHandler>(clickTarget, [&](PointerClickHandler& h) { h.onPointerClick(e); });
    else if (!cancelled && e.dragging) bubbleGuarded<DropHandler>(hit, [&](DropHandler& h) { h.onDrop(e); });
    if (e.dragging && e.pointerDrag)
        sendTo<EndDragHandler>(e.pointerDrag.get(), [&](EndDragHandler& h) { h.onEndDrag(e); });
    e.dragging = false;
    // A finger that lifts leaves whatever it was over.
    updateEnter(e, nullptr);
    state().pointers.erase(id);
}

void EventSystem::update() {
    for (auto& [id, e] : state().pointers) letGoOfSwitchedOff(e);
    if (Node* sel = selected())
        sendTo<UpdateSelectedHandler>(sel, [](UpdateSelectedHandler& h) { h.onUpdateSelected(); });
}

Node* EventSystem::selected() { return state().selected.get(); }

void EventSystem::setSelected(Node* node) {
    Node* old = selected();
    if (old == node) return;
    state().selected = node;
    if (old) sendTo<DeselectHandler>(old, [](DeselectHandler& h) { h.onDeselect(); });
    if (node) sendTo<SelectHandler>(node, [](SelectHandler& h) { h.onSelect(); });
}

const PointerEvent* EventSystem::pointer(int id) {
    auto it = state().pointers.find(id);
    return it == state().pointers.end() ? nullptr : &it->second;
}

void EventSystem::reset() { state() = State{}; }

} // namespace pellomar
