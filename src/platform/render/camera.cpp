/*
 * Keeps the list of enabled cameras and converts between world points and pixels. Components join
 * the list when enabled and leave it when disabled, and lookups work on a copy sorted by depth.
 * Projecting goes through the view and projection matrices to the viewport's pixels; the way back
 * inverts them into a ray. Both directions measure depth along the camera's forward, so a
 * projected point can be turned back into a world point.
 */
#include "platform/render/camera.h"

#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> list;
    return list;
}
} // namespace

void Camera::describe(Type<Camera>& type) {
    type.field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask)
        .field("depthBuffer", &Camera::depthBuffer)
        .field("background", &Camera::background);
}

void Camera::onEnabled() { enabledCameras().push_back(this); }
void Camera::onDisabled() { std::erase(enabledCameras(), this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : all()) {
        // Cameras come lowest depth first, so of several tagged ones the lowest wins.
        if (c->node().tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::all() {
    std::vector<Camera*> out = enabledCameras();
    // A stable sort keeps cameras of equal depth in the order they were enabled.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

glm::vec2 Camera::targetSize() const {
    if (targetTexture) return {float(targetTexture->width()), float(targetTexture->height())};
    return Screen::size();
}

Rect Camera::pixelRect() const {
    glm::vec2 t = targetSize();
    return {viewport.x * t.x, viewport.y * t.y, viewport.width * t.x, viewport.height * t.y};
}

glm::mat4 Camera::view() const {
    const Transform& t = node().transform();
    // Built from position and rotation alone, so a scaled node does not stretch the picture.
    glm::mat4 m = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(m);
}

glm::mat4 Camera::projection() const {
    Rect r = pixelRect();
    const float aspect = r.height > 0 ? r.width / r.height : 1;
    if (orthographic) {
        // Half the visible height: size 5 on 1920 x 1080 shows 10 units up and about 17.8 across.
        const float h = orthographicSize;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect, nearClip, farClip);
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    glm::vec4 clip = viewProjection() * glm::vec4(world, 1);
    // A point level with a perspective camera has w = 0, and the division below would give
    // infinities.
    if (clip.w == 0) clip.w = 1e-6f;
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    Rect r = pixelRect();
    // z is the distance in world units, not the depth of the projection; it is negative behind the
    // camera, where x and y mean little.
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.width, r.y + (ndc.y * 0.5f + 0.5f) * r.height, depthOf(world)};
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
    Ray ray = screenPointToRay(glm::vec2(screen));
    const glm::vec3 fwd = node().transform().forward();
    const float along = glm::dot(ray.direction, fwd);
    // The ray starts on the near plane and may slant, so the depth still to go is divided by its
    // share of forward: for z = 10, a start at 0.3 and a share of 0.5, it runs 9.7 / 0.5 = 19.4
    // units.
    return ray.at(along != 0 ? (screen.z - depthOf(ray.origin)) / along : 0);
}

Ray Camera::screenPointToRay(glm::vec2 screen) const {
    Rect r = pixelRect();
    const float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2 - 1 : 0;
    const float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2 - 1 : 0;
    glm::mat4 inv = glm::inverse(viewProjection());
    // The projections map near and far to -1 and 1, so these are the pixel's points on both
    // planes, and the ray runs from near to far.
    glm::vec4 a = inv * glm::vec4(nx, ny, -1, 1), b = inv * glm::vec4(nx, ny, 1, 1);
    glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
    glm::vec3 dir = pb - pa;
    float len = glm::length(dir);
    return {pa, len > 0 ? dir / len : node().transform().forward()};
}

float Camera::depthOf(glm::vec3 world) const {
    const Transform& t = node().transform();
    return glm::dot(world - t.position(), t.forward());
}

} // namespace pellomar
