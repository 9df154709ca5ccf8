/*
 * Places a node by its local position, rotation and scale, and derives the world values from
 * these. Local setters store a value and call changed(), which marks the cached matrix stale and
 * tells the node; localToWorld() rebuilds it when next asked, and worldToLocal() inverts it on
 * demand. World setters convert into the parent's space and go through the local setters.
 */
#include "platform/scene/transform.h"

#include "platform/scene/node.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <cmath>

namespace pellomar {

namespace {
// fmod keeps the sign, so -90 becomes 270, and 725 becomes 5. Values within 0.0001 below 360 snap
// to 0, so rounding noise around zero does not read as a full turn.
float wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}
} // namespace

glm::quat quatFromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Applied Z first, then X, then Y: q = qy * qx * qz.
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 eulerFromQuat(glm::quat q) {
    // Inverse of R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float sx = -m[2][1];
    float x, y, z;
    // sx is the sine of x. Near 90 degrees either way, y and z turn about the same axis and cannot
    // be told apart, so the other branch sets z to 0 and gives y the whole turn: (90, 30, 10)
    // comes back as (90, 20, 0).
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

void Transform::changed() {
    worldDirty_ = true;
    ++version_;
    node_->placementChanged();
}

void Transform::setLocalPosition(glm::vec3 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    localPosition_ = p;
    changed();
}
void Transform::setLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    changed();
}
glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }
void Transform::setLocalScale(glm::vec3 s) {
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z)) return;
    localScale_ = s;
    changed();
}

const glm::mat4& Transform::localToWorld() const {
    // Only this node's own flag is tested, so a move of the parent must have marked this transform
    // stale too.
    if (worldDirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        world_ = node_->parent() ? node_->parent()->transform().localToWorld() * local : local;
        worldDirty_ = false;
        inverseDirty_ = true;
    }
    return world_;
}
glm::mat4 Transform::worldToLocal() const {
    // Comes before the test, since a rebuild in there sets inverseDirty_.
    const glm::mat4& world = localToWorld();
    if (inverseDirty_) {
        inverse_ = glm::inverse(world);
        inverseDirty_ = false;
    }
    return inverse_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }
void Transform::setPosition(glm::vec3 world) {
    if (Node* p = node_->parent()) setLocalPosition(p->transform().inverseTransformPoint(world));
    else setLocalPosition(world);
}
glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    // Built from the rotations alone rather than the matrix, so scale along the chain has no
    // effect on it.
    for (Node* p = node_->parent(); p; p = p->parent()) q = p->transform().localRotation_ * q;
    return q;
}
void Transform::setRotation(glm::quat world) {
    // World is parent * local, so local is inverse(parent) * world: 120 degrees about Y under a
    // parent at 90 gives 30.
    if (Node* p = node_->parent()) setLocalRotation(glm::inverse(p->transform().rotation()) * world);
    else setLocalRotation(world);
}
glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(quatFromEuler(degrees)); }
glm::vec3 Transform::lossyScale() const {
    const glm::mat4& m = localToWorld();
    // Column lengths carry no sign: a scale of -2 reads as 2.
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}
glm::vec3 Transform::transformPoint(glm::vec3 local) const { return glm::vec3(localToWorld() * glm::vec4(local, 1)); }
glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1));
}
glm::vec3 Transform::transformDirection(glm::vec3 local) const { return rotation() * local; }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }

// In local mode delta follows the node's own axes: turned 90 degrees about Y, (0, 0, 1) moves it
// along +X of its parent.
void Transform::translate(glm::vec3 delta, bool inWorld) {
    if (inWorld) setPosition(position() + delta);
    else setLocalPosition(localPosition_ + localRotation_ * delta);
}
void Transform::rotate(glm::vec3 eulerDegrees, bool inWorld) {
    const glm::quat q = quatFromEuler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the node's own.
    if (inWorld) setRotation(q * rotation());
    else setLocalRotation(localRotation_ * q);
}

} // namespace pellomar
