/*
 * Answers a press with a drum strike, the game's callback and a short burst of ring and stars.
 * onCreated looks up the ring and hides it; a press then sets isToch, plays the sound, calls
 * onClickAction and starts the tweens that fade the pictures out again. A missing ring or star is
 * skipped and the rest still shows.
 */
#include "game_kit/touch/rhythm_touch.h"

#include "core/audio/audio_manager.h"
#include "game_kit/media/kit_sounds.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/scene/engine.h"
#include "platform/base/random.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

namespace {
constexpr float kRingGrow = 0.5f, kRingFade = 0.8f, kStarFade = 0.8f, kStarGrow = 0.3f;

void restart(Image& image, float alpha) {
    // A quick second tap finds the last fade still running. It is finished first and the alpha set
    // afterwards, so the old fade cannot overwrite the new start value.
    tween::complete(image);
    image.setColor(image.color().withAlpha(alpha));
}
} // namespace

void RhythmTouch::describe(Type<RhythmTouch>& type) {
    type.field("starImg1", &RhythmTouch::starImg1)
        .field("starImg2", &RhythmTouch::starImg2)
        .field("starImg3", &RhythmTouch::starImg3)
        .field("starImg4", &RhythmTouch::starImg4);
}

void RhythmTouch::onCreated() {
    canvasRect.reset(RectTransform::of(node()));
    touchEffecPath = packagedFile(KitSounds::kStrike);
    if (Node* ring = node().find("TouchEffect")) {
        touchEffectRect.reset(RectTransform::of(*ring));
        touchEffectImg.reset(ring->get<Image>());
        if (Image* img = touchEffectImg.get()) img->setColor(img->color().withAlpha(0));
    }
}

void RhythmTouch::onPointerDown(PointerEvent& e) {
    isToch = true;
    // Every strike is heard as it lands, whether or not the game counts it.
    AudioManager::Instance()->PlayOneShot(touchEffecPath);
    // isToch is already true here, so a handler may read it or clear it.
    if (onClickAction) onClickAction();
    ShowTouchEffect(e);
}

void RhythmTouch::onPointerUp(PointerEvent&) { isToch = false; }

void RhythmTouch::ShowTouchEffect(const PointerEvent& e) {
    RectTransform* field = canvasRect.get();
    if (RectTransform* ring = touchEffectRect.get(); ring && field)
        if (Canvas* canvas = canvasOf(field->node())) {
            // Screen to world to the field's own space, because the ring is placed relative to the
            // field.
            const glm::vec3 local = field->node().transform().inverseTransformPoint(canvas->screenToWorld(e.position));
            ring->setAnchoredPosition({local.x, local.y});
        }
    if (Image* ring = touchEffectImg.get()) {
        restart(*ring, 1);
        ring->node().transform().setLocalScale({1, 1, 1});
        tween::scale(ring->node(), 1.5f, kRingGrow);
        tween::fade(*ring, 0, kRingFade);
    }
    // One index serves all three stars, so their places change as a set: 0 gives (-51, -10), (15,
    // 35) and (30, -36). The fourth star keeps its place and grows instead.
    const int r = engine().random().range(0, 3);
    const std::array<Image*, 3> stars{starImg1.get(), starImg2.get(), starImg3.get()};
    const std::array<const std::array<glm::vec2, 3>*, 3> places{&starPosArr1, &starPosArr2, &starPosArr3};
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (Image* star = stars[i])
            if (RectTransform* rt = RectTransform::of(star->node())) rt->setAnchoredPosition((*places[i])[static_cast<std::size_t>(r)]);
    for (Image* star : {starImg1.get(), starImg2.get(), starImg3.get(), starImg4.get()}) {
        if (!star) continue;
        restart(*star, 1);
        tween::fade(*star, 0, kStarFade);
    }
    if (Image* big = starImg4.get()) {
        big->node().transform().setLocalScale({1, 1, 1});
        tween::scale(big->node(), 1.5f, kStarGrow);
    }
}

} // namespace pellomar
