/*
 * Keeps the resource of a view holder, collects shared pictures from a template, and fades the
 * screen to black and back. The fade runs as a chain: DoTransition starts the darkening, its end
 * calls onDark, which starts the clearing, and the end of that calls onClear, which runs the
 * caller's callback. curTweener and curCallback hold the transition in progress, which Stop can
 * cut short.
 */
#include "lesson/resources/lesson_components.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/scenes/screen_resolution.h"
#include "platform/base/fault.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "utils/engine/template_copy.h"
#include "utils/log/log.h"

namespace pellomar {

// ---- VOff.

void VOff::describe(Type<VOff>& type) {}

void VOff::Show(const ZIR::BITResourcePtr& resource) {
    _curBITResource = resource;
    node().setActive(true);
}

void VOff::registerRemoveCallback() { throw ScriptError("VOff.registerRemoveCallback is not implemented"); }

// ---- BITSpriteSet.

void BITSpriteSet::describe(Type<BITSpriteSet>& type) {}

void BITSpriteSet::onCreated() {
    Node* copy = inactiveCopy(kTemplate, "BITSpriteSet");
    if (!copy) return;
    setObj = Ref<Node>(copy);
    std::pair<const char*, std::shared_ptr<Sprite>*> slots[] = {
        {"bit_org_play", &bit_org_play},
        {"bit_org_pause", &bit_org_pause},
        {"bit_play", &bit_play},
        {"bit_pause", &bit_pause},
        {"bit_stave_play", &bit_stave_play},
        {"bit_stave_pause", &bit_stave_pause},
        {"bit_stave_record", &bit_stave_record},
        {"bit_stave_recording", &bit_stave_recording},
    };
    // Each slot is filled from the Image on the child of that name. A missing child or Image
    // leaves the slot null and out of spriteList, so users have to test a picture before using it.
    for (auto& [name, slot] : slots) {
        Node* child = setObj->find(name);
        Image* image = child ? child->get<Image>() : nullptr;
        *slot = image ? image->sharedSprite() : nullptr;
        if (*slot) spriteList.push_back(*slot);
    }
    Log::i("BITSpriteSet", "BITSpriteSet init!!!", false);
}

void BITSpriteSet::setOnParent(Node& parent) {
    if (setObj) setObj->setParent(&parent, false);
}

void BITSpriteSet::clearAll() {
    spriteList.clear();
    bit_org_play = bit_org_pause = bit_play = bit_pause = nullptr;
    bit_stave_play = bit_stave_pause = bit_stave_record = bit_stave_recording = nullptr;
}

void BITSpriteSet::onDestroyed() {
    clearAll();
    // setOnParent may have moved the copy under another node, where it would not go with this one,
    // so it is destroyed by itself.
    if (setObj) pellomar::destroy(*setObj);
    OplexNormalSingleton<BITSpriteSet>::onDestroyed();
}

// ---- TransitionAnimation.

void TransitionAnimation::describe(Type<TransitionAnimation>& type) {}

void TransitionAnimation::DoTransition(std::shared_ptr<Texture> texture1, std::shared_ptr<Texture>,
                                       Callback<void()> callback, Node& quad, Node& background) {
    animationObj = Ref<Node>(&quad);
    quad.setParent(&node(), false);
    // Without a picture of the old screen the quad stays away: the fade is then through black alone.
    quad.setActive(texture1 != nullptr);
    if (auto* picture = quad.get<RawImage>(); picture && texture1) picture->setTexture(std::move(texture1));
    backgroundObj = Ref<Node>(&background);
    background.setParent(&node(), false);
    background.setActive(true);
    // Anchors at opposite corners with no extra size stretch both nodes over the whole parent.
    for (Node* n : {&quad, &background})
        if (auto* rect = n->get<RectTransform>()) {
            rect->setAnchorMin({0, 0});
            rect->setAnchorMax({1, 1});
            rect->setSizeDelta({0, 0});
            rect->setAnchoredPosition({0, 0});
        }
    // As the last sibling the background is drawn over the quad, so darkening it hides the old
    // screen.
    background.setAsLastSibling();
    bgSpriteRenderer = Ref<Graphic>(background.get<Graphic>());
    curCallback = std::move(callback);
    if (!bgSpriteRenderer) return onClear();
    bgSpriteRenderer->setColor({0, 0, 0, 0});
    // This is the first of two fades of kFadeSeconds, so the callback comes about 1.5 seconds
    // after the start.
    curTweener = tween::fade(*bgSpriteRenderer, 1, kFadeSeconds)
                     .ease(Ease::OutSine)
                     .onComplete(bind(this, &TransitionAnimation::onDark));
}

void TransitionAnimation::onDark() {
    // The background is fully black at this point, so the quad disappears unseen.
    if (animationObj) animationObj->setActive(false);
    if (!bgSpriteRenderer) return onClear();
    curTweener = tween::fade(*bgSpriteRenderer, 0, kFadeSeconds)
                     .ease(Ease::OutSine)
                     .onComplete(bind(this, &TransitionAnimation::onClear));
}

void TransitionAnimation::onClear() {
    // The callback is taken out and the field cleared before the call, so a callback that starts
    // another transition does not lose the new callback set there.
    auto callback = std::move(curCallback);
    curCallback = nullptr;
    if (callback) callback();
}

void TransitionAnimation::Stop() {
    curTweener.kill(false);
    curCallback = nullptr;
}

} // namespace pellomar
