/*
 * Keeps a list of enabled colliders and answers ray, segment and sphere queries by testing its
 * entries one after another, filtered by layer. Colliders join the list on enabling and leave it
 * on disabling. A second list remembers the trigger pairs that overlapped at the last step;
 * Physics::step compares it with the overlaps it finds now and tells the contact handlers on both
 * nodes about exits, enters and stays. Both lists are static and take no lock, so queries, steps
 * and enabling must not run at the same time on different threads.
 */
#include "platform/physics/physics3d.h"

#include "platform/base/fault.h"
#include "platform/physics/touching_pairs.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
std::vector<Ref<Collider>>& colliders() {
    static std::vector<Ref<Collider>> list;
    return list;
}
struct Pair {
    Ref<Collider> a, b;
    // Cleared when a step begins and set once the pair is found overlapping again; a pair still
    // unset afterwards has ended.
    bool seen;
};
std::vector<Pair>& pairs() {
    static std::vector<Pair> list;
    return list;
}
bool inMask(const Collider& c, unsigned layers) {
    // The range test comes first because shifting a 32-bit mask by a negative count or by 32 and
    // more is undefined. A layer outside 0 to 31 matches no mask. With layers 0b100, layer 2 gives
    // 4 >> 2 & 1 = 1 and passes, while layer 1 gives 0.
    const int l = c.node().layer();
    return l >= 0 && l < 32 && (layers >> l & 1u);
}
bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

template <class F>
void tell(Collider& self, F&& f) {
    // Each handler runs in its own guard call, and components that are inactive or disabled hear
    // nothing.
    for (auto& c : self.node().components())
        if (auto* h = dynamic_cast<ContactHandler3D*>(c.get()); h && c->isActiveAndEnabled())
            guard("contact handler", [&] { f(*h); });
}
} // namespace

// Needs a hit that came from a query: a default-constructed one has a null collider.
Node& RaycastHit::node() const { return collider->node(); }

void Collider::describe(Type<Collider>& type) {
    type.field("center", &Collider::center).field("isTrigger", &Collider::isTrigger);
}

// Does not look for an existing entry, so it must run once per enabling; a collider listed twice
// would be paired with itself in step.
void Collider::onEnabled() { colliders().emplace_back(this); }

void Collider::onDisabled() {
    std::erase_if(colliders(), [&](const Ref<Collider>& r) { return !r || r.get() == this; });
    // The pairs are taken out of the shared list before a handler hears of them. A handler that
    // disables another collider re-enters this method and erases from pairs(), which must not
    // happen in the middle of a walk over it.
    std::vector<Pair> ending;
    std::erase_if(pairs(), [&](const Pair& p) {
        const bool mine = p.a.get() == this || p.b.get() == this;
        if (mine) ending.push_back(p);
        return mine;
    });
    for (auto& p : ending)
        if (p.a && p.b) {
            tell(*p.a, [&](ContactHandler3D& h) { h.onTriggerExit(*p.b); });
            tell(*p.b, [&](ContactHandler3D& h) { h.onTriggerExit(*p.a); });
        }
}

void BoxCollider::describe(Type<BoxCollider>& type) { type.field("size", &BoxCollider::size); }

std::optional<RaycastHit> BoxCollider::raycast(const Ray& ray, float maxDistance) const {
    // In the box's own space the test is a slab test against an axis-aligned box.
    const Transform& t = node().transform();
    const glm::mat4 inv = t.worldToLocal();
    const glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1));
    // The w of 0 keeps translation out of the direction. It is deliberately left unnormalised, so
    // that a parameter t means the same point on the local and the world ray.
    const glm::vec3 d = glm::vec3(inv * glm::vec4(ray.direction, 0));
    // The absolute size keeps lo at or below hi when a size is negative.
    const glm::vec3 lo = center - glm::abs(size) / 2.0f, hi = center + glm::abs(size) / 2.0f;
    float tmin = -1e30f, tmax = 1e30f;
    int axis = -1;
    float sign = 1;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of faces either runs between them, and they set no limit, or
        // misses the box. Testing it here also avoids dividing by almost zero.
        if (std::abs(d[a]) < 1e-9f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return std::nullopt;
            continue;
        }
        float t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
        // The sign is that of the face entered: the low face when moving up the axis, the high one
        // after a swap. For a unit box at the origin and a ray from z = -5 along +z, t1 is 4.5 and
        // t2 is 5.5, so the hit lies at 4.5 with normal (0, 0, -1).
        float s = -1;
        if (t1 > t2) std::swap(t1, t2), s = 1;
        if (t1 > tmin) tmin = t1, axis = a, sign = s;
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    if (tmax < 0) return std::nullopt;
    // A ray that starts inside the box hits at its own origin, at distance 0.
    const float tl = tmin >= 0 ? tmin : 0;
    const glm::vec3 localPoint = o + d * tl;
    const glm::vec3 world = t.transformPoint(localPoint);
    const float distance = glm::length(world - ray.origin);
    if (distance > maxDistance) return std::nullopt;
    glm::vec3 n{0};
    if (axis >= 0) n[axis] = sign;
    // Normals go through the inverse transpose, which keeps them perpendicular to the face under
    // uneven scale.
    glm::vec3 wn = glm::vec3(glm::transpose(inv) * glm::vec4(n, 0));
    // The normal is zero when no axis was entered, and normalising it would divide by zero, so the
    // hit faces back along the ray.
    wn = glm::length(wn) > 0 ? glm::normalize(wn) : -ray.direction;
    return RaycastHit{const_cast<BoxCollider*>(this), world, wn, distance};
}

bool BoxCollider::overlapsSphere(glm::vec3 c, float radius) const {
    const Transform& t = node().transform();
    const glm::vec3 local = t.inverseTransformPoint(c);
    const glm::vec3 lo = center - glm::abs(size) / 2.0f, hi = center + glm::abs(size) / 2.0f;
    const glm::vec3 closest = glm::clamp(local, lo, hi);
    // The clamp is done in box space but the distance is measured in world space, where the radius
    // is given. With size 1 and scale 2 the face is at x = 1, so a sphere of radius 0.5 at x = 1.5
    // just touches, which counts.
    return glm::length(t.transformPoint(closest) - c) <= radius;
}

glm::vec3 BoxCollider::closestPoint(glm::vec3 world) const {
    const Transform& t = node().transform();
    const glm::vec3 lo = center - glm::abs(size) / 2.0f, hi = center + glm::abs(size) / 2.0f;
    return t.transformPoint(glm::clamp(t.inverseTransformPoint(world), lo, hi));
}

void SphereCollider::describe(Type<SphereCollider>& type) { type.field("radius", &SphereCollider::radius); }

glm::vec3 SphereCollider::worldCentre() const { return node().transform().transformPoint(center); }
float SphereCollider::worldRadius() const {
    // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 with scale
    // (1, 3, 2) gives 1.5.
    const glm::vec3 s = glm::abs(node().transform().lossyScale());
    return std::abs(radius) * std::max({s.x, s.y, s.z});
}

std::optional<RaycastHit> SphereCollider::raycast(const Ray& ray, float maxDistance) const {
    const glm::vec3 c = worldCentre();
    const float r = worldRadius();
    const glm::vec3 oc = ray.origin - c;
    // Solves the quadratic for a unit direction, whose squared length is left out, so callers must
    // normalise first. From z = -5 towards a sphere of radius 0.5 at the origin, b = -5, cc =
    // 24.75 and disc = 0.25, so t = 4.5.
    const float b = glm::dot(oc, ray.direction), cc = glm::dot(oc, oc) - r * r;
    const float disc = b * b - cc;
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    // The nearer crossing is behind the origin, so a ray starting inside hits the far wall on its
    // way out.
    if (t < 0) t = -b + std::sqrt(disc);
    if (t < 0 || t > maxDistance) return std::nullopt;
    const glm::vec3 p = ray.at(t);
    const glm::vec3 n = glm::length(p - c) > 0 ? glm::normalize(p - c) : -ray.direction;
    return RaycastHit{const_cast<SphereCollider*>(this), p, n, t};
}

glm::vec3 SphereCollider::closestPoint(glm::vec3 world) const {
    const glm::vec3 c = worldCentre();
    const float r = worldRadius();
    const glm::vec3 d = world - c;
    const float len = glm::length(d);
    // The inside case also covers len = 0, so the division is never by zero.
    return len <= r ? world : c + d * (r / len);
}

bool SphereCollider::overlapsSphere(glm::vec3 c, float r) const {
    return glm::length(worldCentre() - c) <= worldRadius() + r;
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, unsigned layers) {
    std::vector<RaycastHit> hits;
    if (!finite(ray.origin) || !finite(ray.direction) || glm::length(ray.direction) == 0) return hits;
    // The shapes expect a unit direction; normalising also makes distances world units whatever
    // length the caller passed.
    Ray r{ray.origin, glm::normalize(ray.direction)};
    for (auto& c : colliders())
        if (c && c->isActiveAndEnabled() && inMask(*c, layers))
            if (auto h = c->raycast(r, maxDistance)) hits.push_back(*h);
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, unsigned layers) {
    auto all = raycastAll(ray, maxDistance, layers);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::optional<RaycastHit> Physics::linecast(glm::vec3 a, glm::vec3 b, unsigned layers) {
    const glm::vec3 d = b - a;
    const float len = glm::length(d);
    // Written as a negation so that a NaN length is refused along with a zero one.
    if (!(len > 0)) return std::nullopt;
    return raycast(Ray{a, d / len}, len, layers);
}

std::vector<RaycastHit> Physics::sphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                               unsigned layers) {
    std::vector<RaycastHit> hits;
    const float len = glm::length(direction);
    if (!finite(origin) || !finite(direction) || !(len > 0) || !std::isfinite(radius) || radius < 0 ||
        !(maxDistance >= 0))
        return hits;
    const glm::vec3 dir = direction / len;
    // On a slanting approach the gap shrinks without quite reaching zero, so a gap this small
    // counts as contact.
    constexpr float kContact = 1e-4f;
    constexpr int kSteps = 128;
    for (auto& c : colliders()) {
        if (!c || !c->isActiveAndEnabled() || !inMask(*c, layers)) continue;
        // Both shapes are convex, so the gap to the shape never exceeds the way still to travel: stepping by the gap
        // approaches first contact from before and never passes through.
        float t = 0;
        for (int i = 0; i < kSteps && t <= maxDistance; ++i) {
            const glm::vec3 centre = origin + dir * t;
            const glm::vec3 point = c->closestPoint(centre);
            const float gap = glm::length(centre - point) - radius;
            if (gap <= kContact) {
                const glm::vec3 out = centre - point;
                // At the start, or with the centre on the shape, there is no useful direction away
                // from the surface, so the normal opposes the motion.
                const glm::vec3 n = t == 0 || glm::length(out) == 0 ? -dir : glm::normalize(out);
                // The distance is how far the centre has travelled, not how far the contact point
                // is: radius 1 starting 5 from a face hits at 4.
                hits.push_back(RaycastHit{c.get(), point, n, t});
                break;
            }
            t += gap;
        }
    }
    // Stable, so that colliders tied at distance 0 keep the order of the collider list.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> Physics::overlapSphere(glm::vec3 centre, float radius, unsigned layers) {
    std::vector<Collider*> out;
    if (!finite(centre) || !std::isfinite(radius)) return out;
    for (auto& c : colliders())
        if (c && c->isActiveAndEnabled() && inMask(*c, layers) && c->overlapsSphere(centre, radius))
            out.push_back(c.get());
    return out;
}

void Physics::step() {
    auto& list = colliders();
    std::erase_if(list, [](const Ref<Collider>& r) { return !r; });
    for (auto& p : pairs()) p.seen = false;
    // The index points into pairs(), so new pairs wait in `entered` until the search is over.
    const TouchingPairs<Pair> touching(pairs());
    std::vector<Pair> entered;
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            Collider *a = list[i].get(), *b = list[j].get();
            if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled() || !(a->isTrigger || b->isTrigger)) continue;
            // Spheres stand in for both shapes' extents: a box's bounding sphere against the other's shape.
            bool overlapping = false;
            if (auto* sa = dynamic_cast<SphereCollider*>(a))
                overlapping = b->overlapsSphere(sa->worldCentre(), sa->worldRadius());
            else if (auto* sb = dynamic_cast<SphereCollider*>(b))
                overlapping = a->overlapsSphere(sb->worldCentre(), sb->worldRadius());
            else {
                // Whatever is not a sphere is taken to be a box without a check; a third collider
                // class would need its own branch before this one.
                auto* ba = static_cast<BoxCollider*>(a);
                const glm::vec3 s = glm::abs(ba->size * a->node().transform().lossyScale());
                // Half the scaled diagonal is the bounding radius, about 0.87 for a unit cube.
                overlapping = b->overlapsSphere(a->node().transform().transformPoint(ba->center), glm::length(s) / 2);
            }
            if (!overlapping) continue;
            if (Pair* known = touching.find(a, b)) known->seen = true;
            else entered.push_back({a, b, true});
        }
    std::vector<Pair> stay, gone;
    for (auto& p : pairs()) (p.seen ? stay : gone).push_back(p);
    // The shared list is brought up to date before handlers run, and the notices walk local
    // copies, so a handler that disables a collider cannot upset these loops.
    pairs() = stay;
    for (auto& p : entered) pairs().push_back(p);
    for (auto& p : gone)
        if (p.a && p.b) {
            tell(*p.a, [&](ContactHandler3D& h) { h.onTriggerExit(*p.b); });
            tell(*p.b, [&](ContactHandler3D& h) { h.onTriggerExit(*p.a); });
        }
    for (auto& p : entered)
        if (p.a && p.b) {
            tell(*p.a, [&](ContactHandler3D& h) { h.onTriggerEnter(*p.b); });
            tell(*p.b, [&](ContactHandler3D& h) { h.onTriggerEnter(*p.a); });
        }
    for (auto& p : stay)
        if (p.a && p.b) {
            tell(*p.a, [&](ContactHandler3D& h) { h.onTriggerStay(*p.b); });
            tell(*p.b, [&](ContactHandler3D& h) { h.onTriggerStay(*p.a); });
        }
}

void Physics::reset() {
    // Raises no exit notices. A collider that is still enabled is not found again until its
    // onEnabled runs once more.
    colliders().clear();
    pairs().clear();
}

} // namespace pellomar
