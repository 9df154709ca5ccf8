/*
 * Connects a screen's picture to the 3D hand rig by letting the rig's camera draw into a texture
 * that the picture shows. Connecting looks up the rig's parts and then runs the same fitting step
 * that screens call again after a change of layout.
 */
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
    // Without a rig the result tests false and the picture is left as it was.
    if (!world) return out;
    out.hand = world->get<LeftHandGestureMgr>();
    out.views = world->get<CameraPointSet>();
    out.camera = world->find<Camera>("ViewCamera");
    fitHandPicture(out, picture);
    return out;
}

void fitHandPicture(HandPicture& hand, RawImage& picture) {
    if (!hand.camera) return;
    const RectTransform* rt = RectTransform::of(picture.node());
    const glm::vec2 size = rt ? rt->rect().size() : glm::vec2{740, 480};
    // The picture's proportions are kept where a side is capped.
    const float scale = std::min({kPictureScale, kPictureMaxSide / std::max(size.x, 1.f), kPictureMaxSide / std::max(size.y, 1.f)});
    // A 740 x 480 rectangle gives 1110 x 720; one 2000 wide is capped to a scale of 1.024 and
    // gives 2048. The minimum of 16 covers a rectangle that has no size yet.
    const int w = std::max(16, static_cast<int>(std::lround(size.x * scale)));
    const int h = std::max(16, static_cast<int>(std::lround(size.y * scale)));
    if (hand.texture && hand.texture->width() == w && hand.texture->height() == h) return;
    // This has to be read before `hand.texture` is replaced, because it compares the camera's
    // target with the old texture.
    const bool drawing = !hand.texture || hand.camera->targetTexture == hand.texture;
    hand.texture = std::make_shared<RenderTexture>(w, h);
    // Another picture that has since taken the camera keeps it.
    if (drawing) hand.camera->targetTexture = hand.texture;
    picture.setTexture(hand.texture);
}

} // namespace pellomar
