// A window onto a 3D world: a raw image on the screen that shows what a camera draws into a picture of the image's
// size. Points and rays map between the screen and the camera through it, so that touches reach the world's
// colliders, and the world's parts can be found on the screen (a tap on a part of a model in a scenario, a look
// check) as if they were drawn there themselves.
#pragma once

#include "platform/render/camera.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <optional>

namespace pellomar {

class RawImage;
class RenderTexture;
template <class T>
class Type;

class WorldView final : public Behaviour {
public:
    static void describe(Type<WorldView>& type);

    /// The camera whose picture the view shows; `show` connects another.
    Ref<Camera> camera;
    /// Pixels of the picture for each unit of the view's rectangle: sharp on a large screen, cheap to draw.
    float pictureScale = 1.5f;

    /// Makes `camera` draw into a picture of the view's size and shows it; null disconnects.
    void show(Camera* camera);
    /// The screen rectangle the picture fills.
    Rect screenRect() const;
    /// A screen point as a pixel of the camera's picture; none outside the view.
    std::optional<glm::vec2> toCamera(glm::vec2 screen) const;
    /// A pixel of the camera's picture on the screen.
    glm::vec2 toScreen(glm::vec2 cameraPixel) const;
    /// Camera pixels per screen pixel, across and up.
    glm::vec2 scale() const;
    /// The ray from the camera through a screen point; none outside the view or without a camera.
    std::optional<Ray> rayAt(glm::vec2 screen) const;
    /// Where a world point shows on the screen.
    std::optional<glm::vec2> screenOf(glm::vec3 world) const;
    /// How far a world point at `anchor`'s depth moves when its screen point moves by `screenDelta`.
    glm::vec3 worldDelta(glm::vec3 anchor, glm::vec2 screenDelta) const;

    /// The live view that shows a camera seeing `layer`, or null.
    static WorldView* showing(int layer);
    /// The live view that shows this camera, or null.
    static WorldView* of(const Camera& camera);

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void fitPicture();

    Ref<RawImage> image_;
    std::shared_ptr<RenderTexture> picture_;
};

} // namespace pellomar
