#include "practice/chords/kit/hand_picture.h"

#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "practice/fingering/camera_point_set.h"
#include "practice/fingering/left_hand_gesture_mgr.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
constexpr float kPictureScale = 1.5f;
constexpr int kPictureMaxSide = 2048;
} // namespace

HandPicture connectHandPicture(Scene& scene, RawImage& picture) {
    HandPicture out;
    Node* world = scene.find("FingerWorld");
    if (!world) return out;
    out.hand = world->get<LeftHandGestureMgr>();
    out.views = world->get<CameraPointSet>();
    Camera* camera = world->find<Camera>("ViewCamera");
    if (!camera) return out;
    const RectTransform* rt = RectTransform::of(picture.node());
    const glm::vec2 size = rt ? rt->rect().size() : glm::vec2{740, 480};
    const int w = std::clamp(static_cast<int>(std::lround(size.x * kPictureScale)), 16, kPictureMaxSide);
    const int h = std::clamp(static_cast<int>(std::lround(size.y * kPictureScale)), 16, kPictureMaxSide);
    out.texture = std::make_shared<RenderTexture>(w, h);
    camera->targetTexture = out.texture;
    picture.setTexture(out.texture);
    return out;
}

} // namespace pellomar
