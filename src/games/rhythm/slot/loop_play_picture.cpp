/*
 * Runs an endless strip by moving the parent node down while the pictures under it take ever
 * higher slots. InitSprite builds one picture per sprite from the first child, Play restarts from
 * the start layout, and each physics step scrolls the strip by way of stepReel. Slot k sits at 160
 * * k under the parent, and state_.positionIndex holds the slot last handed out.
 */
#include "games/rhythm/slot/loop_play_picture.h"

#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace pellomar {

// Measures the travel since the last recycling, not the whole scroll. With steps of 100 and a
// height of 160, the first step returns false; the second reaches 200 and takes the next slot. A
// travel of exactly 160 does not recycle yet.
bool stepReel(ReelState& state, float distance, float pictureHeight) {
    state.displacement += distance;
    if (std::fabs(state.displacement - state.totalDisplacement) <= pictureHeight) return false;
    state.totalDisplacement = state.displacement;
    ++state.positionIndex;
    return true;
}

void LoopPlayPicture::describe(Type<LoopPlayPicture>& type) {
    type.field("speed", &LoopPlayPicture::speed)
        .field("spriteList", &LoopPlayPicture::spriteList)
        .method("Play", &LoopPlayPicture::Play)
        .method("Pause", &LoopPlayPicture::Pause);
}

void LoopPlayPicture::onFirstFrame() { InitSprite(); }

void LoopPlayPicture::setY(Node& picture, float y) {
    if (RectTransform* rt = RectTransform::of(picture)) rt->setAnchoredPosition({rt->anchoredPosition().x, y});
    else {
        glm::vec3 at = picture.transform().localPosition();
        at.y = y;
        picture.transform().setLocalPosition(at);
    }
}

void LoopPlayPicture::InitSprite() {
    imgParent = Ref<Node>(node().find("Image"));
    Node* parent = imgParent.get();
    Node* first = parent ? parent->find("Image") : nullptr;
    if (!first) return;
    // Resume finds each picture by these names, img1 upward, whatever its place among its siblings
    // has become.
    first->setName("img1");
    if (Image* picture = first->get<Image>(); picture && !spriteList.empty()) picture->setSprite(spriteList[0]);
    if (RectTransform* rt = RectTransform::of(*first)) rt->setSizeDelta({rt->sizeDelta().x, kPictureHeight});
    for (std::size_t k = 1; k < spriteList.size(); ++k) {
        Node& copy = clone(*first, parent, false);
        copy.setName("img" + std::to_string(k + 1));
        if (Image* picture = copy.get<Image>()) picture->setSprite(spriteList[k]);
        if (RectTransform* rt = RectTransform::of(copy)) {
            rt->setSizeDelta({rt->sizeDelta().x, kPictureHeight});
            // setY changes only y, so x has to be zeroed here.
            rt->setAnchoredPosition({0, 0});
        }
        setY(copy, kPictureHeight * static_cast<float>(k));
        state_.positionIndex = static_cast<int>(k);
    }
}

void LoopPlayPicture::Play() {
    // Each spin starts from the start layout, so the window is never left empty.
    Resume();
    state_.displacement = state_.totalDisplacement = 0;
    // With 4 sprites the start slots are 0 to 3, and the first recycling takes slot 4, at height
    // 640.
    state_.positionIndex = std::max(0, static_cast<int>(spriteList.size()) - 1);
    isPlaying = true;
    if (imgParent) imgParent->setActive(true);
}

void LoopPlayPicture::Pause() {
    isPlaying = false;
    Resume();
    if (imgParent) imgParent->setActive(false);
}

void LoopPlayPicture::Resume() {
    Node* parent = imgParent.get();
    if (!parent) return;
    setY(*parent, 0);
    for (std::size_t i = 0; i < parent->childCount(); ++i)
        if (Node* picture = parent->find("img" + std::to_string(i + 1)))
            setY(*picture, kPictureHeight * static_cast<float>(i));
}

void LoopPlayPicture::onPhysicsStep() {
    Node* parent = imgParent.get();
    if (!isPlaying || !parent) return;
    if (stepReel(state_, speed * Time::fixedDelta(), kPictureHeight) && parent->childCount() > 0) {
        // The lowest picture goes on top of the highest.
        Node& lowest = parent->child(0);
        setY(lowest, kPictureHeight * static_cast<float>(state_.positionIndex));
        // Going last makes the next sibling child 0, the one the following recycling takes.
        lowest.setAsLastSibling();
    }
    curDis = state_.displacement - state_.totalDisplacement;
    setY(*parent, -state_.displacement);
}

} // namespace pellomar
