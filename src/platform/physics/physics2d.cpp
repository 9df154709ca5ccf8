/*
 * Keeps a process-wide list of enabled colliders and a list of touching pairs, and compares the
 * two once per step to tell contact handlers what began, lasted or ended. A step moves the bodies,
 * tests live colliders against each other while pushing solid ones apart, stores the new pair list
 * and only then calls handlers. Handlers may disable colliders, which changes both lists at once,
 * so notices are raised from copies. The overlap queries use the same collider list and shape test
 * but leave the pairs alone.
 */
#include "platform/physics/physics2d.h"

#include "platform/base/fault.h"
#include "platform/physics/touching_pairs.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

glm::vec2 Physics2D::gravity{0, -9.81f};

namespace {
// `trigger` is fixed when the contact begins, so later stay and exit notices are of the same kind
// even if `isTrigger` changes meanwhile. `seen` only has meaning within one step.
struct Pair {
    Ref<Collider2D> a, b;
    bool trigger;
    bool seen;
};
std::vector<Ref<Collider2D>>& colliders() {
    static std::vector<Ref<Collider2D>> list;
    return list;
}
std::vector<Pair>& pairs() {
    static std::vector<Pair> list;
    return list;
}

// Calls `f` on the enabled handlers of the collider's own node and of its body's node. The two
// nodes are compared first, or handlers on a shared node would be told twice.
template <class F>
void tell(Collider2D& self, F&& f) {
    std::vector<Node*> nodes{&self.node()};
    if (Rigidbody2D* body = self.attachedBody(); body && &body->node() != &self.node()) nodes.push_back(&body->node());
    for (Node* n : nodes)
        for (auto& c : n->components())
            if (auto* h = dynamic_cast<ContactHandler2D*>(c.get()); h && c->isActiveAndEnabled())
                guard("contact handler", [&] { f(*h); });
}

enum class Phase { Enter, Stay, Exit };

void raise(Collider2D& a, Collider2D& b, bool trigger, Phase phase) {
    // The first side's handlers may destroy either collider, so both are held by Ref and checked
    // again before the second side is told.
    Ref<Collider2D> ra(&a), rb(&b);
    auto one = [&](Collider2D& self, Collider2D& other) {
        if (trigger) {
            tell(self, [&](ContactHandler2D& h) {
                if (phase == Phase::Enter) h.onTriggerEnter2D(other);
                else if (phase == Phase::Stay) h.onTriggerStay2D(other);
                else h.onTriggerExit2D(other);
            });
        } else {
            // The small offset keeps `normalize` from dividing by zero when the centres coincide.
            // This normal runs from our centre to the other's and is not the push direction found
            // by `shapesOverlap`.
            Collision2D c{&other, &self, glm::normalize(other.worldShape().centre - self.worldShape().centre + 1e-9f)};
            tell(self, [&](ContactHandler2D& h) {
                if (phase == Phase::Enter) h.onCollisionEnter2D(c);
                else if (phase == Phase::Stay) h.onCollisionStay2D(c);
                else h.onCollisionExit2D(c);
            });
        }
    };
    one(a, b);
    if (ra && rb) one(b, a);
}

// The interval the shape covers on a unit axis, lowest in x and highest in y. A box with half
// extents (2, 1) reaches 0.707 * 2 + 0.707 * 1 = 2.12 either side of its centre on a diagonal.
glm::vec2 project(const Collider2D::Shape& s, glm::vec2 axis) {
    if (s.circle) {
        const float c = glm::dot(s.centre, axis);
        return {c - s.radius, c + s.radius};
    }
    const float c = glm::dot(s.centre, axis);
    const float r = std::abs(glm::dot(s.axisX, axis)) * s.half.x + std::abs(glm::dot(s.axisY, axis)) * s.half.y;
    return {c - r, c + r};
}

/// The colliders that take part this step; those whose node is gone are forgotten.
std::vector<Collider2D*> liveColliders() {
    auto& list = colliders();
    std::erase_if(list, [](const Ref<Collider2D>& r) { return !r; });
    std::vector<Collider2D*> live;
    for (auto& r : list)
        if (r->isActiveAndEnabled()) live.push_back(r.get());
    return live;
}

/// Bodies fall and move.
void moveBodies(const std::vector<Collider2D*>& live, glm::vec2 gravity, float dt) {
    // Bodies are found through their colliders, so one without a live collider does not move. The
    // search for duplicates keeps a body with two colliders from falling twice in a step.
    std::vector<Rigidbody2D*> bodies;
    for (Collider2D* c : live)
        if (Rigidbody2D* b = c->attachedBody(); b && b->isActiveAndEnabled() && b->simulated &&
                                                b->bodyType != BodyType::Static &&
                                                std::find(bodies.begin(), bodies.end(), b) == bodies.end())
            bodies.push_back(b);
    for (Rigidbody2D* b : bodies) {
        // Velocity changes before position: from rest, with gravity -9.81 and dt 0.02, it becomes
        // -0.196 and the body drops 0.0039 in the same step. Kinematic bodies move by their
        // velocity alone.
        if (b->bodyType == BodyType::Dynamic) b->velocity += gravity * b->gravityScale * dt;
        // A NaN or infinite velocity would otherwise pass into the position and from there into
        // the shapes of its colliders.
        if (!std::isfinite(b->velocity.x) || !std::isfinite(b->velocity.y)) b->velocity = {0, 0};
        if (b->velocity != glm::vec2(0)) {
            Transform& t = b->node().transform();
            t.setPosition(t.position() + glm::vec3(b->velocity * dt, 0));
        }
    }
}

/// Marks the known pairs that still touch as seen, pushes dynamic bodies out of solid contacts, and returns the
/// pairs that touch for the first time.
std::vector<Pair> touchingPairs(const std::vector<Collider2D*>& live) {
    for (auto& p : pairs()) p.seen = false;
    const TouchingPairs<Pair> touching(pairs());
    // New pairs are gathered apart because `known` points into `pairs()`, which must not grow
    // while the lookup is in use.
    std::vector<Pair> entered;
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            Collider2D *a = live[i], *b = live[j];
            Rigidbody2D *ba = a->attachedBody(), *bb = b->attachedBody();
            if (!ba && !bb) continue; // two fixed colliders never meet
            // Colliders under one body are parts of the same thing and must not push each other.
            if (ba && ba == bb) continue;
            glm::vec2 normal;
            float depth = 0;
            // Shapes are worked out afresh for each pair, so a body pushed by an earlier pair is
            // tested where it now stands.
            if (!shapesOverlap(a->worldShape(), b->worldShape(), &normal, &depth)) continue;
            const bool trigger = a->isTrigger || b->isTrigger;
            if (!trigger) {
                // Push a dynamic body out and stop it along the normal.
                auto push = [&](Rigidbody2D* body, glm::vec2 dir) {
                    if (!body || body->bodyType != BodyType::Dynamic) return false;
                    Transform& t = body->node().transform();
                    t.setPosition(t.position() + glm::vec3(dir * depth, 0));
                    // Only the part of the velocity that runs into the contact is removed, so
                    // sliding goes on and nothing bounces: (3, -5) against an upward `dir` gives
                    // -5 along it and leaves (3, 0).
                    const float along = glm::dot(body->velocity, dir);
                    if (along < 0) body->velocity -= dir * along;
                    return true;
                };
                // One body takes the whole depth: b's if it is dynamic, otherwise a's, the
                // opposite way.
                if (!push(bb, normal)) push(ba, -normal);
            }
            if (Pair* known = touching.find(a, b)) known->seen = true;
            else entered.push_back(Pair{a, b, trigger, true});
        }
    return entered;
}
} // namespace

Node& Collision2D::node() const { return collider->node(); }

bool shapesOverlap(const Collider2D::Shape& a, const Collider2D::Shape& b, glm::vec2* normal, float* depth) {
    glm::vec2 n{0, 1};
    float d = 0;
    if (a.circle && b.circle) {
        glm::vec2 delta = b.centre - a.centre;
        const float dist = glm::length(delta);
        // Shapes that just touch count as overlapping, with depth 0: radii 1 and 1 at distance 2
        // pass this test.
        if (dist > a.radius + b.radius) return false;
        n = dist > 1e-6f ? delta / dist : glm::vec2(0, 1);
        d = a.radius + b.radius - dist;
    } else if (a.circle != b.circle) {
        const Collider2D::Shape& box = a.circle ? b : a;
        const Collider2D::Shape& circle = a.circle ? a : b;
        glm::vec2 rel = circle.centre - box.centre;
        // In the box's own axes the nearest point is a plain clamp. With half extents (1, 1), a
        // circle of radius 2 at local (2.5, 0) has its closest point at (1, 0), so the distance is
        // 1.5 and the depth 0.5.
        glm::vec2 local{glm::dot(rel, box.axisX), glm::dot(rel, box.axisY)};
        glm::vec2 closest = glm::clamp(local, -box.half, box.half);
        glm::vec2 diff = local - closest;
        const float dist = glm::length(diff);
        if (dist > circle.radius) return false;
        glm::vec2 localNormal = dist > 1e-6f ? diff / dist : glm::vec2(0, 1);
        n = box.axisX * localNormal.x + box.axisY * localNormal.y;
        // The normal so far points from box to circle; it is turned when the circle is `a`, to
        // keep it pointing from a to b.
        if (a.circle) n = -n;
        d = circle.radius - dist;
    } else {
        d = 1e30f;
        // Two boxes are apart if their intervals are apart on any of these axes; otherwise the
        // axis of least overlap gives the shortest way out. Unit half extents with centres 1.5
        // apart in x overlap by 0.5 in x and 2 in y, so the normal is x and the depth 0.5.
        for (glm::vec2 axis : {a.axisX, a.axisY, b.axisX, b.axisY}) {
            glm::vec2 pa = project(a, axis), pb = project(b, axis);
            const float overlap = std::min(pa.y, pb.y) - std::max(pa.x, pb.x);
            if (overlap < 0) return false;
            if (overlap < d) {
                d = overlap;
                n = glm::dot(b.centre - a.centre, axis) < 0 ? -axis : axis;
            }
        }
    }
    if (normal) *normal = n;
    if (depth) *depth = d;
    return true;
}

void Collider2D::describe(Type<Collider2D>& type) {
    type.field("isTrigger", &Collider2D::isTrigger).field("offset", &Collider2D::offset);
}

void Collider2D::onEnabled() { colliders().emplace_back(this); }

void Collider2D::onDisabled() {
    std::erase_if(colliders(), [&](const Ref<Collider2D>& r) { return r.get() == this || !r; });
    // Contacts end now, as if the other had moved away.
    std::vector<Pair> ending;
    // The pairs are taken out before any handler runs, since a handler may disable another
    // collider and come back into this function.
    std::erase_if(pairs(), [&](const Pair& p) {
        if (p.a.get() == this || p.b.get() == this) {
            ending.push_back(p);
            return true;
        }
        return false;
    });
    for (auto& p : ending)
        if (p.a && p.b) raise(*p.a, *p.b, p.trigger, Phase::Exit);
}

Rigidbody2D* Collider2D::attachedBody() const { return node().getInParent<Rigidbody2D>(); }

bool Collider2D::overlapPoint(glm::vec2 world) const {
    Shape p;
    p.circle = true;
    p.centre = world;
    // With radius 0 the circle test passes only for points inside the shape or on its edge.
    p.radius = 0;
    return shapesOverlap(worldShape(), p);
}

void BoxCollider2D::describe(Type<BoxCollider2D>& type) { type.field("size", &BoxCollider2D::size); }

Collider2D::Shape BoxCollider2D::worldShape() const {
    Shape s;
    glm::vec2 local = size;
    glm::vec2 centre = offset;
    if (local == glm::vec2(0))
        if (RectTransform* r = RectTransform::of(node())) {
            Rect rect = r->rect();
            local = rect.size();
            centre += rect.center();
        }
    const Transform& t = node().transform();
    const glm::vec3 c = t.transformPoint({centre, 0});
    const glm::vec3 ax = t.transformDirection({1, 0, 0}), ay = t.transformDirection({0, 1, 0});
    // transformDirection drops scale; measure it from the matrix.
    const glm::mat4& m = t.localToWorld();
    // Column lengths in XY include the scale of ancestors: size 3 under a total scale of 2 gives a
    // half extent of 3.
    const float sx = glm::length(glm::vec2(m[0])), sy = glm::length(glm::vec2(m[1]));
    s.centre = glm::vec2(c);
    // An axis turned to point along z has no length in XY and cannot be normalized, so a default
    // stands in.
    s.axisX = glm::length(glm::vec2(ax)) > 1e-6f ? glm::normalize(glm::vec2(ax)) : glm::vec2(1, 0);
    s.axisY = glm::length(glm::vec2(ay)) > 1e-6f ? glm::normalize(glm::vec2(ay)) : glm::vec2(0, 1);
    // `abs` keeps a negative size from giving negative half extents, which would reverse the
    // bounds of the clamp in `shapesOverlap`.
    s.half = glm::abs(local) * 0.5f * glm::vec2(sx, sy);
    return s;
}

void CircleCollider2D::describe(Type<CircleCollider2D>& type) { type.field("radius", &CircleCollider2D::radius); }

Collider2D::Shape CircleCollider2D::worldShape() const {
    Shape s;
    s.circle = true;
    const Transform& t = node().transform();
    s.centre = glm::vec2(t.transformPoint({offset, 0}));
    const glm::mat4& m = t.localToWorld();
    // The larger scale is used so that the shape stays a circle: radius 0.5 under scale (2, 3)
    // becomes 1.5.
    const float scale = std::max(glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1])));
    s.radius = std::abs(radius) * scale;
    return s;
}

void Rigidbody2D::describe(Type<Rigidbody2D>& type) {
    type.field("bodyType", &Rigidbody2D::bodyType)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("velocity", &Rigidbody2D::velocity)
        .field("simulated", &Rigidbody2D::simulated);
}

void Physics2D::step() {
    const float dt = Time::fixedDelta();
    const std::vector<Collider2D*> live = liveColliders();
    moveBodies(live, gravity, dt);
    const std::vector<Pair> entered = touchingPairs(live);
    std::vector<Pair> stayed, exited;
    for (auto& p : pairs()) (p.seen ? stayed : exited).push_back(p);
    // The list is settled before any notice, so a handler that disables a collider finds this
    // step's contacts in it and `onDisabled` can end them. The loops below run over local copies,
    // which that leaves intact.
    pairs() = stayed;
    for (auto& p : entered) pairs().push_back(p);
    // A pair with a destroyed collider is dropped without a notice. A new pair gets only its enter
    // notice in this step; stay begins with the next.
    for (auto& p : exited)
        if (p.a && p.b) raise(*p.a, *p.b, p.trigger, Phase::Exit);
    for (auto& p : entered)
        if (p.a && p.b) raise(*p.a, *p.b, p.trigger, Phase::Enter);
    for (auto& p : stayed)
        if (p.a && p.b) raise(*p.a, *p.b, p.trigger, Phase::Stay);
}

std::vector<Collider2D*> Physics2D::overlapPoint(glm::vec2 world) {
    std::vector<Collider2D*> out;
    // Entries can be empty here, because destroyed colliders are cleared out only by a step or
    // when some collider is disabled.
    for (auto& r : colliders())
        if (r && r->isActiveAndEnabled() && r->overlapPoint(world)) out.push_back(r.get());
    return out;
}

std::vector<Collider2D*> Physics2D::overlapCircle(glm::vec2 centre, float radius) {
    std::vector<Collider2D*> out;
    Collider2D::Shape c;
    c.circle = true;
    c.centre = centre;
    c.radius = radius;
    for (auto& r : colliders())
        if (r && r->isActiveAndEnabled() && shapesOverlap(r->worldShape(), c)) out.push_back(r.get());
    return out;
}

void Physics2D::reset() {
    // No exit notices are raised, and a collider that is still enabled is not known again until it
    // is next enabled.
    colliders().clear();
    pairs().clear();
}

} // namespace pellomar
