/*
 * Moves one pooled picture node through its life: `take` places it at the start, `slideIn` brings
 * it to the middle, `slideOut` moves an image away and `remove` hands the node back. The motion
 * given to `take` is kept for both slides, so `take` comes first.
 */
#include "game_kit/pictures/sliding_picture.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "platform/anim/tween.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

SlidingPicture::Motion SlidingPicture::fromBeyondTheRight(float width) {
    Motion m;
    // Positions count from the parent's centre, so half the width reaches the right edge: a width
    // of 1000 gives x = 500 + 200 = 700.
    m.from = {width * 0.5f + 200, 0};
    m.to = {0, 0};
    return m;
}

Node& SlidingPicture::take(Node& parent, const std::string& pool, int slot, const Motion& motion) {
    motion_ = motion;
    pool_ = pool;
    isKeyDown = false;
    isShowMatch = false;
    const std::string name = pool + "-" + std::to_string(slot);
    Node& n = ObjectPool::getInstance().takeOrAdd(pool, parent, name);
    RectTransform* rt = RectTransform::of(n);
    if (!rt) rt = &n.add<RectTransform>();
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    rt->setAnchoredPosition(motion.from);
    gameObject.reset(&n);
    return n;
}

void SlidingPicture::slideIn(Trackable& owner, Callback<void()> arrived) {
    Node* n = gameObject.get();
    RectTransform* rt = n ? RectTransform::of(*n) : nullptr;
    if (!rt) return;
    // Ends tweens still running on the node, so that two of them do not pull its position at once.
    tween::kill(*n);
    tween::anchorPos(*rt, motion_.to, motion_.seconds)
        .ease(motion_.ease)
        .onComplete(bind(&owner, [this, arrived = std::move(arrived)] {
            // The flags change before `arrived` runs, so the callback already sees a picture that
            // takes answers.
            isKeyDown = true;
            isShowMatch = false;
            arrived();
        }));
}

void SlidingPicture::slideOut(Node& picture, Callback<void()> gone) {
    RectTransform* rt = RectTransform::of(picture);
    if (!rt) {
        // With nothing to move, `gone` runs at once, so a caller that continues from it is not
        // left waiting.
        gone();
        return;
    }
    tween::anchorPos(*rt, motion_.leaveTo, motion_.leaveSeconds).onComplete(std::move(gone));
}

void SlidingPicture::remove() {
    if (Node* n = gameObject.get()) {
        // Tweens end before the node goes back, or an old slide could still move it after its next
        // use has begun.
        tween::kill(*n);
        GameObjectPanelExtend::removeFromParent(*n);
    }
    gameObject.reset();
    isKeyDown = false;
}

} // namespace pellomar
