// 2D contacts in the XY plane: box and circle colliders (on UI nodes too) that follow their node's scale and
// ancestors, bodies that fall under gravity, and enter, stay and exit notices. A collider that is hidden or
// disabled raises exit at once for everything it touched.
#pragma once

#include "platform/base/lifetime.h"
#include "platform/scene/component.h"

#include <glm/vec2.hpp>

#include <vector>

namespace pellomar {

template <class T>
class Type;
class Collider2D;
class Rigidbody2D;

struct Collision2D {
    Collider2D* collider = nullptr;      // the other
    Collider2D* otherCollider = nullptr; // ours
    glm::vec2 normal{0};
    Node& node() const;
};

/// Components that want contact notices implement this (on the collider's node or a body's node above it).
struct ContactHandler2D {
    virtual void onTriggerEnter2D(Collider2D& other) {}
    virtual void onTriggerStay2D(Collider2D& other) {}
    virtual void onTriggerExit2D(Collider2D& other) {}
    virtual void onCollisionEnter2D(const Collision2D& c) {}
    virtual void onCollisionStay2D(const Collision2D& c) {}
    virtual void onCollisionExit2D(const Collision2D& c) {}
    virtual ~ContactHandler2D() = default;
};

class Collider2D : public Component {
public:
    static void describe(Type<Collider2D>& type);
    bool isTrigger = false;
    glm::vec2 offset{0};

    /// The shape in world space: centre, half extents along its axes, the axes, and (circles) the radius.
    struct Shape {
        glm::vec2 centre{0};
        glm::vec2 half{0};
        glm::vec2 axisX{1, 0}, axisY{0, 1};
        float radius = 0;
        bool circle = false;
    };
    virtual Shape worldShape() const = 0;
    bool overlapPoint(glm::vec2 world) const;
    Rigidbody2D* attachedBody() const;

protected:
    void onEnabled() override;
    void onDisabled() override;
};

class BoxCollider2D final : public Collider2D {
public:
    static void describe(Type<BoxCollider2D>& type);
    /// In local units; zero takes the node's UI rectangle.
    glm::vec2 size{0};
    Shape worldShape() const override;
};

class CircleCollider2D final : public Collider2D {
public:
    static void describe(Type<CircleCollider2D>& type);
    float radius = 0.5f;
    Shape worldShape() const override;
};

enum class BodyType { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
public:
    static void describe(Type<Rigidbody2D>& type);
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;
    glm::vec2 velocity{0};
    bool simulated = true;
};

class Physics2D {
public:
    static glm::vec2 gravity;
    /// Moves bodies and raises contact notices; the engine's physics step calls this.
    static void step();
    /// The colliders at a world point, or overlapping a circle.
    static std::vector<Collider2D*> overlapPoint(glm::vec2 world);
    static std::vector<Collider2D*> overlapCircle(glm::vec2 centre, float radius);
    static void reset();
};

/// Whether two world shapes overlap; when they do, `normal` points from a to b and `depth` is how far.
bool shapesOverlap(const Collider2D::Shape& a, const Collider2D::Shape& b, glm::vec2* normal = nullptr,
                   float* depth = nullptr);

} // namespace pellomar
