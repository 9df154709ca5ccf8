/*
 * Fits root canvases to the screen or their camera, and answers where a node lies on the screen.
 * Enabled roots register themselves, and each fit sets position, rotation, scale and size so that
 * the canvas covers its target at the scaler's factor. World canvases keep the placement they
 * have. The free functions at the end look up a node's nearest canvas and use its camera to turn
 * world corners into pixels; without a canvas they fall back on a world view, then on the main
 * camera.
 */
#include "platform/render/canvas.h"

#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/world_view.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
// A layer's index here is its rank, so redefining the list can change ranks handed out earlier.
std::vector<std::string>& layerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
std::vector<Canvas*>& enabledRoots() {
    static std::vector<Canvas*> list;
    return list;
}
bool near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-5f))); }
} // namespace

void SortingLayers::define(const std::vector<std::string>& names) {
    auto& list = layerNames();
    list.clear();
    for (auto& n : names) list.push_back(n);
    // A list without "Default" gets it in front: {"Back", "Front"} gives Default 0, Back 1, Front
    // 2.
    if (std::find(list.begin(), list.end(), "Default") == list.end()) list.insert(list.begin(), "Default");
}

int SortingLayers::rank(std::string_view name) {
    auto& list = layerNames();
    if (name.empty()) name = "Default";
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    // An unknown name is added at the end and so ranks above all layers known so far; asking for a
    // rank can therefore change the list.
    list.emplace_back(name);
    return static_cast<int>(list.size() - 1);
}

void Canvas::describe(Type<Canvas>& type) {
    type.property("renderMode", &Canvas::renderMode, &Canvas::setRenderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .field("planeDistance", &Canvas::planeDistance)
        .field("sortingLayer", &Canvas::sortingLayer)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("overrideSorting", &Canvas::overrideSorting);
}

void Canvas::setRenderMode(RenderMode mode) {
    renderMode_ = mode;
    fittedScale_ = 0;
    fit();
}

void Canvas::onEnabled() {
    // Fitting gives up on a node without a RectTransform, so it is added first.
    if (!RectTransform::of(node())) node().add<RectTransform>();
    if (isRoot()) enabledRoots().push_back(this);
    fittedScale_ = 0;
    fit();
}
// Nested canvases were never listed, so erasing them does nothing.
void Canvas::onDisabled() { std::erase(enabledRoots(), this); }

const std::vector<Canvas*>& Canvas::roots() { return enabledRoots(); }
void Canvas::fitAll() {
    // Walks a copy, since a canvas enabled or disabled during a fit would change the list under
    // the loop.
    for (Canvas* c : std::vector<Canvas*>(enabledRoots())) c->fit();
}

// Any canvas above counts here, even a disabled one, whereas canvasOf passes over those that are
// not active and enabled.
bool Canvas::isRoot() const {
    for (Node* p = node().parent(); p; p = p->parent())
        if (p->get<Canvas>()) return false;
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (Node* p = node().parent(); p; p = p->parent())
        if (auto* c = p->get<Canvas>()) root = c;
    return *root;
}

float Canvas::scaleFactor() const {
    if (auto* s = node().get<CanvasScaler>()) return s->factor();
    return 1;
}

// Null means that world units are screen pixels. That holds for Overlay and also for Camera mode
// with no camera set, which fit() likewise lays out on the screen; only World mode falls back on
// the main camera.
Camera* Canvas::drawingCamera() {
    Canvas& root = rootCanvas();
    if (root.renderMode_ == RenderMode::Overlay) return nullptr;
    if (Camera* c = root.worldCamera.get()) return c;
    return root.renderMode_ == RenderMode::World ? Camera::main() : nullptr;
}

glm::vec2 Canvas::worldToScreen(glm::vec3 world) {
    if (Camera* c = drawingCamera()) return glm::vec2(c->worldToScreenPoint(world));
    return glm::vec2(world);
}

// Gives the point where the pixel's ray meets the canvas plane, the reverse of worldToScreen for
// points on that plane.
glm::vec3 Canvas::screenToWorld(glm::vec2 screen) {
    Camera* cam = drawingCamera();
    if (!cam) return {screen.x, screen.y, node().transform().position().z};
    Ray ray = cam->screenPointToRay(screen);
    const Transform& t = node().transform();
    const glm::vec3 normal = t.forward(), origin = t.position();
    const float d = glm::dot(ray.direction, normal);
    // The ray runs along the plane and never meets it at one point; dividing by d would send the
    // result far away.
    if (std::abs(d) < 1e-6f) return ray.origin;
    return ray.at(glm::dot(origin - ray.origin, normal) / d);
}

// On a 1920 x 1080 screen with factor 1.5, an overlay canvas is centred at (960, 540), scaled by
// 1.5 and sized 1280 x 720, so its layout units fill the screen exactly.
void Canvas::fit() {
    if (!isRoot() || renderMode_ == RenderMode::World || !node().activeInHierarchy()) return;
    RectTransform* rect = RectTransform::of(node());
    if (!rect) return;
    const float scale = scaleFactor();
    Camera* cam = renderMode_ == RenderMode::Camera ? worldCamera.get() : nullptr;
    glm::vec2 screen = cam ? glm::vec2(cam->pixelRect().width, cam->pixelRect().height) : Screen::size();
    // Written as a negation so that NaN is turned away too; the scaler can yield it while the
    // screen's width is 0.
    if (!(scale > 0) || screen.x <= 0 || screen.y <= 0) return;
    glm::vec3 position, worldScale;
    glm::quat rotation{1, 0, 0, 0};
    if (cam) {
        const Transform& ct = cam->node().transform();
        position = ct.position() + ct.forward() * planeDistance;
        rotation = ct.rotation();
        // World units per pixel at the canvas plane. Orthographic size 5 on 1080 pixels gives 10 /
        // 1080, about 0.0093, at any distance; in perspective the visible height grows with
        // planeDistance.
        const float unitsPerPixel = cam->orthographic
                                        ? 2 * cam->orthographicSize / screen.y
                                        : 2 * planeDistance * std::tan(glm::radians(cam->fieldOfView) / 2) / screen.y;
        worldScale = glm::vec3(unitsPerPixel * scale);
    } else {
        position = {screen.x / 2, screen.y / 2, 0};
        worldScale = glm::vec3(scale);
    }
    Transform& t = node().transform();
    // Position, rotation and scale are written only when they differ noticeably, so a fit that
    // changes nothing leaves them alone.
    if (!near(t.position(), position)) t.setPosition(position);
    // The absolute value matters because a quaternion and its negative are the same rotation.
    if (std::abs(glm::dot(t.rotation(), rotation)) < 0.99999f) t.setRotation(rotation);
    if (!near(t.lossyScale(), worldScale)) {
        // The wanted scale is in world terms, so the parent's share is divided out before it is
        // set as the local one.
        glm::vec3 parentScale = node().parent() ? node().parent()->transform().lossyScale() : glm::vec3(1);
        t.setLocalScale(worldScale / parentScale);
    }
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setPivot({0.5f, 0.5f});
    rect->setSizeDelta(screen / scale);
}

float CanvasScaler::factor() const {
    if (mode == CanvasScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float w = std::log2(Screen::width() / referenceResolution.x);
    const float h = std::log2(Screen::height() / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blends the two ratios as logarithms, so that doubling and halving weigh the same. For a 1280
    // x 720 reference on a 1920 x 1440 screen the ratios are 1.5 and 2; a match of 0.5 gives the
    // root of 3, about 1.73, while 0 follows the width and 1 the height.
    return std::exp2(w + (h - w) * m);
}

void CanvasScaler::describe(Type<CanvasScaler>& type) {
    type.field("mode", &CanvasScaler::mode)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .field("constantScale", &CanvasScaler::constantScale);
}

void CanvasGroup::describe(Type<CanvasGroup>& type) {
    type.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void Mask::describe(Type<Mask>& type) { type.field("showMaskGraphic", &Mask::showMaskGraphic); }
void RectMask2D::describe(Type<RectMask2D>& type) { type.field("padding", &RectMask2D::padding); }

Canvas* canvasOf(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (auto* c = n->get<Canvas>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

// Walks from the node to the root: alphas multiply, so 0.5 inside 0.8 gives 0.4, and one group
// that refuses input refuses it for everything below.
GroupState groupStateOf(const Node& node) {
    GroupState s;
    for (const Node* n = &node; n; n = n->parent())
        if (auto* g = n->get<CanvasGroup>(); g && g->enabled()) {
            s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            // Checked after the group's own values are applied, so it shuts out only the groups
            // above it.
            if (g->ignoreParentGroups) break;
        }
    return s;
}

Rect screenRectOf(const Node& node) {
    RectTransform* rect = RectTransform::of(node);
    Canvas* canvas = canvasOf(node);
    WorldView* view = canvas ? nullptr : WorldView::showing(node.layer());
    auto toScreen = [&](glm::vec3 w) {
        if (canvas) return canvas->worldToScreen(w);
        // A point the view cannot place goes far off the screen instead of landing on a visible
        // spot.
        if (view) return view->screenOf(w).value_or(glm::vec2(-1e6f));
        if (Camera* c = Camera::main()) return glm::vec2(c->worldToScreenPoint(w));
        return glm::vec2(w);
    };
    if (!rect) {
        glm::vec2 p = toScreen(node.transform().position());
        // Without a RectTransform there is no extent, so the result is a point of zero size.
        return {p.x, p.y, 0, 0};
    }
    glm::vec2 lo(1e30f), hi(-1e30f);
    // Takes the upright box around all four corners, so a rotated node reports more than its own
    // size: a 100 x 100 square turned by 45 degrees gives about 141 x 141.
    for (glm::vec3 c : rect->worldCorners()) {
        glm::vec2 s = toScreen(c);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Chooses canvas, world view or main camera in the same order as screenRectOf, so the two agree on
// where a node is.
glm::vec2 screenPointOf(const Node& node) {
    Canvas* canvas = canvasOf(node);
    glm::vec3 w = node.transform().position();
    if (canvas) return canvas->worldToScreen(w);
    if (WorldView* view = WorldView::showing(node.layer())) return view->screenOf(w).value_or(glm::vec2(-1e6f));
    if (Camera* c = Camera::main()) return glm::vec2(c->worldToScreenPoint(w));
    return glm::vec2(w);
}

Rect maskRectOf(const Node& node) {
    Rect r = screenRectOf(node);
    const auto* mask = node.get<RectMask2D>();
    const RectTransform* rect = RectTransform::of(node);
    if (!mask || !rect || mask->padding == glm::vec4(0)) return r;
    const Rect own = rect->rect();
    // Padding is in the node's own units and must become pixels: 200 units shown on 300 pixels
    // give 1.5, so padding of 10 left and 20 right moves x by 15 and leaves 300 - 45 = 255 wide.
    const float sx = own.width > 0 ? r.width / own.width : 0, sy = own.height > 0 ? r.height / own.height : 0;
    const glm::vec4 p = mask->padding;
    // Padding larger than the node ends at zero size, never a negative one; negative padding
    // widens the rect.
    return {r.x + p.x * sx, r.y + p.y * sy, std::max(0.0f, r.width - (p.x + p.z) * sx),
            std::max(0.0f, r.height - (p.y + p.w) * sy)};
}

} // namespace pellomar
