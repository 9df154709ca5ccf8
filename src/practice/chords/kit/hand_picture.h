// The 3D left hand of the chord screens, drawn by the fingering rig (a root of the screen's own, "FingerWorld") into a
// picture: a screen connects its picture to the rig once and then poses the hand through the rig.
#pragma once

#include <memory>

namespace pellomar {

class Scene;
class RawImage;
class RenderTexture;
class LeftHandGestureMgr;
class CameraPointSet;
class Camera;

struct HandPicture {
    LeftHandGestureMgr* hand = nullptr;
    CameraPointSet* views = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<RenderTexture> texture;
    explicit operator bool() const { return hand != nullptr; }
};

/// The rig's template, built as a root of the screen beside the screen's own template.
inline constexpr const char* kHandWorldTemplate = "practice/fingering_rig.lua";

/// Finds the rig of the scene and points its camera at the picture, sized to the picture's rectangle.
HandPicture connectHandPicture(Scene& scene, RawImage& picture);

/// Draws the hand into a picture of the picture's rectangle again once that rectangle has changed (a screen that
/// turns after it opened, a picture grown to the full screen), so that the hand is never stretched.
void fitHandPicture(HandPicture& hand, RawImage& picture);

} // namespace pellomar
