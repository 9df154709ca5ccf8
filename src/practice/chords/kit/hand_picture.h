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

struct HandPicture {
    LeftHandGestureMgr* hand = nullptr;
    CameraPointSet* views = nullptr;
    std::shared_ptr<RenderTexture> texture;
    explicit operator bool() const { return hand != nullptr; }
};

/// The rig's template, built as a root of the screen beside the screen's own template.
inline constexpr const char* kHandWorldTemplate = "practice/fingering_rig.lua";

/// Finds the rig of the scene and points its camera at the picture, sized to the picture's rectangle.
HandPicture connectHandPicture(Scene& scene, RawImage& picture);

} // namespace pellomar
