// Cameras: orthographic or perspective, looking along their node's forward (+z), with culling masks, a viewport and
// an optional render texture.
#pragma once

#include "platform/base/color.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace pellomar {

class RenderTexture;
template <class T>
class Type;

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

enum class ClearFlags { Color, Depth, Nothing };

class Camera final : public Component {
public:
    static void describe(Type<Camera>& type);

    /// The enabled camera tagged "MainCamera", else the first enabled one; null when there is none.
    static Camera* main();
    /// Enabled cameras by depth, lowest first.
    static std::vector<Camera*> all();

    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    float depth = 0;
    unsigned cullingMask = ~0u;
    ClearFlags clearFlags = ClearFlags::Color;
    /// Solid things hide what lies behind them pixel by pixel, as a 3D view needs; otherwise drawings only sort by
    /// the depth of their nodes. Only for a camera that draws into a render texture.
    bool depthBuffer = false;
    Color background = palette::paper;
    /// The part of the screen (or target) drawn into, in 0..1.
    Rect viewport{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> targetTexture;

    /// The size in pixels of what it draws into: its target's, or the screen's.
    glm::vec2 targetSize() const;
    /// Pixels of the viewport in the target.
    Rect pixelRect() const;
    glm::mat4 view() const;
    glm::mat4 projection() const;
    glm::mat4 viewProjection() const { return projection() * view(); }

    /// A world point in screen pixels; z is the distance in front of the camera.
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    /// A screen point (z: distance in front of the camera) in the world.
    glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
    Ray screenPointToRay(glm::vec2 screen) const;
    /// Distance of a world point along the camera's forward.
    float depthOf(glm::vec3 world) const;
    bool sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u); }

protected:
    void onEnabled() override;
    void onDisabled() override;
};

} // namespace pellomar
