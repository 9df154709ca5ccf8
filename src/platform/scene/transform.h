// Placement of a node: fully 3D, left-handed, Y up, Euler angles applied in the order Z, X, Y and read back in 0..360.
#pragma once

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace pellomar {

class Node;

class Transform {
public:
    explicit Transform(Node& node) : node_(&node) {}

    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q);
    /// Euler angles in degrees, each in 0..360.
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s);

    glm::vec3 position() const;
    void setPosition(glm::vec3 world);
    glm::quat rotation() const;
    void setRotation(glm::quat world);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    /// The scale as seen from the world, approximated from the matrix (exact when no rotation skews it).
    glm::vec3 lossyScale() const;

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    glm::vec3 transformDirection(glm::vec3 local) const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;

    void translate(glm::vec3 delta, bool inWorld = false);
    void rotate(glm::vec3 eulerDegrees, bool inWorld = false);

    /// Bumped on every change of this or an ancestor's placement; lets caches (layout, drawing) skip still nodes.
    unsigned version() const { return version_; }

private:
    friend class Node;
    friend class Scene;
    void changed();

    Node* node_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
    /// The inverse of `world_`, made when first asked for after `world_` changed: hit tests ask for it many times.
    mutable glm::mat4 inverse_{1.0f};
    mutable bool inverseDirty_ = true;
    unsigned version_ = 0;
};

glm::quat quatFromEuler(glm::vec3 degrees);
glm::vec3 eulerFromQuat(glm::quat q);

} // namespace pellomar
