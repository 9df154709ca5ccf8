/*
 * Runs the drag gesture around one flag, `carried_`: onBeginDrag sets it, and the moves and the
 * release do nothing without it. Release, releaseNow, sendHome and onDisabled all end in finish(),
 * which clears the flag, puts the piece under its target or its home and reports the end. follow()
 * stores the finger's last position, so that releaseNow can judge without a pointer event.
 */
#include "game_kit/drag/drop_drag.h"

#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace pellomar {

namespace {

Canvas* canvasAbove(const Node& node) { return node.getInParent<Canvas>(); }

// Without a canvas above, the screen point cannot be converted and the node's own position stands
// in.
glm::vec3 worldAt(const Node& node, glm::vec2 screen) {
    if (Canvas* canvas = canvasAbove(node)) return canvas->screenToWorld(screen);
    return node.transform().position();
}

} // namespace

void DropDrag::describe(Type<DropDrag>& type) {
    type.field("carryLayer", &DropDrag::carryLayer)
        .field("liftUnits", &DropDrag::liftUnits)
        .field("keepGrabOffset", &DropDrag::keepGrabOffset)
        .field("glideSeconds", &DropDrag::glideSeconds);
}

// Asked at the lift, at each move and at the release, so a pause takes effect in the middle of a
// drag. An empty canDrag means yes.
bool DropDrag::allowed() { return !locked_ && (!rules.canDrag.live() || rules.canDrag(*this)); }

glm::vec2 DropDrag::screenPoint() const { return screenPointOf(node()); }

// Measures from the anchor point of the parent's rect. With a rect from (-100, -50) sized (200,
// 100) and anchor (0, 0), the local point (10, 20) becomes (110, 70); with the centre anchor it
// stays (10, 20).
glm::vec2 DropDrag::anchoredPointIn(const Node& parent, glm::vec2 screen, glm::vec2 anchor) {
    const glm::vec3 local = parent.transform().inverseTransformPoint(worldAt(parent, screen));
    RectTransform* rect = RectTransform::of(parent);
    if (!rect) return glm::vec2(local);
    const Rect r = rect->rect();
    return glm::vec2(local) - (r.min() + anchor * r.size());
}

void DropDrag::setHits(bool on) {
    if (!on) {
        hitTakers_.clear();
        for (Graphic* g : node().getAllInChildren<Graphic>(true))
            if (g->raycastTarget) {
                hitTakers_.emplace_back(g);
                g->raycastTarget = false;
            }
        return;
    }
    for (const Ref<Graphic>& g : hitTakers_)
        if (g) g->raycastTarget = true;
    hitTakers_.clear();
}

void DropDrag::onBeginDrag(PointerEvent& e) {
    if (carried_ || !allowed()) return;
    // Completed, not killed: a glide stopped halfway would leave rememberHome to record a point in
    // mid-air as home.
    if (glide_.valid() && glide_.isActive()) glide_.complete();
    // Must precede the move to the carry layer, or the layer would be remembered as the home
    // parent.
    if (!homeFixed_) rememberHome();
    finger_ = e.position;
    grabOffset_ = screenPointOf(node()) - e.position;
    if (carryLayer) node().setParent(carryLayer.get(), true);
    setHits(false);
    carried_ = true;
    if (rules.lifted.live()) rules.lifted(*this);
}

void DropDrag::follow(glm::vec2 finger) {
    finger_ = finger;
    Node* parent = node().parent();
    if (!parent) return;
    glm::vec3 world = worldAt(node(), keepGrabOffset ? finger + grabOffset_ : finger);
    // Canvas units are turned into world units by the parent's scale: a lift of 40 at scale 0.5
    // raises the piece by 20.
    if (!keepGrabOffset && liftUnits != 0) world.y += liftUnits * std::max(parent->transform().lossyScale().y, 1e-6f);
    world.z = node().transform().position().z;
    node().transform().setPosition(world);
}

void DropDrag::hoverOver(Node* hit) {
    if (hovered_.get() == hit) return;
    hovered_ = Ref<Node>(hit);
    if (rules.hover.live()) rules.hover(*this, hit);
}

void DropDrag::onDrag(PointerEvent& e) {
    if (!carried_) return;
    if (!allowed()) return sendHome(); // paused while carried: the piece is not left in mid-air
    follow(e.position);
    Node* hit = EventSystem::raycast(e.position);
    if (rules.moved.live()) rules.moved(*this, screenPoint(), hit);
    hoverOver(hit);
}

void DropDrag::onEndDrag(PointerEvent& e) {
    if (!carried_) return;
    if (!allowed()) return sendHome();
    follow(e.position);
    // Cast while the piece's own hits are still off; after setHits(true) the ray could find the
    // piece itself.
    Node* hit = EventSystem::raycast(e.position);
    hoverOver(nullptr);
    setHits(true);
    finish(rules.judge.live() ? rules.judge(*this, hit, screenPoint()) : DropVerdict::home(), true);
}

void DropDrag::releaseNow() {
    if (!carried_) return;
    Node* hit = EventSystem::raycast(finger_);
    hoverOver(nullptr);
    setHits(true);
    finish(rules.judge.live() ? rules.judge(*this, hit, screenPoint()) : DropVerdict::home(), true);
}

void DropDrag::sendHome() {
    if (carried_) {
        hoverOver(nullptr);
        setHits(true);
        return finish(DropVerdict::home(), true);
    }
    // A resting piece glides back without a `settled` report, since no gesture is ending.
    if (homeKnown_) finish(DropVerdict::home(), true);
}

void DropDrag::takeHome() {
    rememberHome();
    homeFixed_ = true;
}

void DropDrag::rememberHome() {
    RectTransform* rect = RectTransform::of(node());
    homeParent_ = Ref<Node>(node().parent());
    homePosition_ = rect ? rect->anchoredPosition() : glm::vec2(node().transform().localPosition());
    homeSize_ = rect ? rect->sizeDelta() : glm::vec2(0);
    homeKnown_ = true;
}

void DropDrag::setLocked(bool locked) {
    locked_ = locked;
    if (locked && carried_) sendHome();
}

void DropDrag::finish(DropVerdict verdict, bool glide) {
    const bool wasCarried = carried_;
    // Cleared before any rule is called, so a `settled` handler that locks the piece or sends it
    // home cannot end the gesture twice.
    carried_ = false;
    const bool placed = static_cast<bool>(verdict.into);
    Node* into = placed ? verdict.into.get() : homeParent_.get();
    const glm::vec2 at = placed ? verdict.at : homePosition_;
    const glm::vec2 size = placed ? verdict.size : homeSize_;
    // Keeps the world position, so the glide starts where the piece is seen.
    if (into && node().parent() != into) node().setParent(into, true);
    if (RectTransform* rect = RectTransform::of(node())) {
        if (size.x > 0 || size.y > 0) rect->setSizeDelta(size);
        // A verdict of 0 seconds places the piece at once; a negative one takes `glideSeconds`.
        const float seconds = verdict.seconds >= 0 ? verdict.seconds : glideSeconds;
        if (glide_.valid() && glide_.isActive()) glide_.kill();
        if (glide && seconds > 0 && node().activeInHierarchy()) glide_ = tween::anchorPos(*rect, at, seconds);
        else rect->setAnchoredPosition(at);
    } else {
        node().transform().setLocalPosition({at.x, at.y, node().transform().localPosition().z});
    }
    // Reported when the glide starts, not when it arrives, so the piece may still be moving while
    // the game handles it.
    if (wasCarried && rules.settled.live()) rules.settled(*this, placed ? DropEnd::Placed : DropEnd::Home);
}

void DropDrag::onDisabled() {
    if (!carried_) return;
    // Dropped directly instead of through hoverOver, so `rules.hover` is not called for a piece
    // being hidden.
    hovered_ = Ref<Node>();
    setHits(true);
    finish(DropVerdict::home(), false);
}

void DropDrag::onDestroyed() {
    if (glide_.valid() && glide_.isActive()) glide_.kill();
    carried_ = false;
}

} // namespace pellomar
