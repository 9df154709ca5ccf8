// 3D queries: rays, segments and spheres against box and sphere colliders, by layer, and trigger notices when
// colliders start or stop overlapping.
#pragma once

#include "platform/render/camera.h"
#include "platform/scene/component.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace pellomar {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
    Node& node() const;
};

struct ContactHandler3D {
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerStay(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual ~ContactHandler3D() = default;
};

class Collider : public Component {
public:
    static void describe(Type<Collider>& type);
    glm::vec3 center{0};
    bool isTrigger = false;
    /// The nearest hit of a world ray within `maxDistance`.
    virtual std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const = 0;
    virtual bool overlapsSphere(glm::vec3 centre, float radius) const = 0;
    /// The point of the shape nearest to a world point (the point itself when inside).
    virtual glm::vec3 closestPoint(glm::vec3 world) const = 0;

protected:
    void onEnabled() override;
    void onDisabled() override;
};

class BoxCollider final : public Collider {
public:
    static void describe(Type<BoxCollider>& type);
    glm::vec3 size{1};
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const override;
    bool overlapsSphere(glm::vec3 centre, float radius) const override;
    glm::vec3 closestPoint(glm::vec3 world) const override;
};

class SphereCollider final : public Collider {
public:
    static void describe(Type<SphereCollider>& type);
    float radius = 0.5f;
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const override;
    bool overlapsSphere(glm::vec3 centre, float radius) const override;
    glm::vec3 closestPoint(glm::vec3 world) const override;
    glm::vec3 worldCentre() const;
    float worldRadius() const;
};

class Physics {
public:
    static constexpr unsigned kAllLayers = ~0u;
    /// The layer of nodes that rays pass through unless a query names it.
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr unsigned kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);
    static std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = 1e30f, unsigned layers = kAllLayers);
    /// Every hit, nearest first.
    static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = 1e30f, unsigned layers = kAllLayers);
    /// The first hit on the segment from a to b.
    static std::optional<RaycastHit> linecast(glm::vec3 a, glm::vec3 b, unsigned layers = kAllLayers);
    /// Every collider that a sphere of `radius` meets when moved from `origin` along `direction` for `maxDistance`,
    /// nearest first. A collider the sphere already overlaps at the start is a hit at distance 0.
    static std::vector<RaycastHit> sphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                                 unsigned layers = kDefaultRaycastLayers);
    static std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius, unsigned layers = kAllLayers);
    /// Raises trigger notices; run once a physics step.
    static void step();
    static void reset();
};

} // namespace pellomar
