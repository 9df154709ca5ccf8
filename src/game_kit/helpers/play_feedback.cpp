/*
 * Plays the right and wrong voices through the shared audio manager and drives two small visual
 * components. The speaker gathers its bars on its first frame; Play and Stop set its flag and the
 * bars' visibility, while onFrame does the stepping. The beat effect starts its tweens once and
 * lets their completions finish the job.
 */
#include "game_kit/helpers/play_feedback.h"

#include "core/audio/audio_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"

namespace pellomar {

void playRightSound() { AudioManager::Instance()->PlayOneShot(packagedFile("mp3/Game/PianoGame/ohYeah.mp3")); }

void playWrongSound() { AudioManager::Instance()->PlayOneShot(packagedFile("mp3/Game/PianoGame/uhOh.mp3")); }

void PlayBtnVoice::describe(Type<PlayBtnVoice>& type) {
    type.field("voiceImageParent", &PlayBtnVoice::voiceImageParent)
        .field("intervalTime", &PlayBtnVoice::intervalTime)
        .method("Play", &PlayBtnVoice::Play)
        .method("Stop", &PlayBtnVoice::Stop);
}

void PlayBtnVoice::onFirstFrame() {
    if (!voiceImageParent) return;
    List_voiceImage.clear();
    // Until this has run the list is empty and onFrame does nothing, even if Play was called
    // before.
    for (const auto& child : voiceImageParent->children()) List_voiceImage.emplace_back(child.get());
}

void PlayBtnVoice::Play() {
    ResetImageState(false);
    isCanPlay = true;
    currenIndex = 0;
}

void PlayBtnVoice::Stop() {
    isCanPlay = false;
    ResetImageState(true);
}

void PlayBtnVoice::ResetImageState(bool state) {
    for (Ref<Node>& bar : List_voiceImage)
        if (bar) bar->setActive(state);
}

void PlayBtnVoice::onFrame() {
    if (!isCanPlay || List_voiceImage.empty()) return;
    timer += Time::delta();
    if (timer <= intervalTime) return;
    // Zeroed, not reduced by the interval, so a long frame still advances a single step.
    timer = 0;
    // With three bars, steps 1 to 3 light one bar each, step 4 darkens all, and step 5 lights the
    // first again.
    if (currenIndex < static_cast<int>(List_voiceImage.size())) {
        if (Ref<Node>& bar = List_voiceImage[static_cast<std::size_t>(currenIndex)]) bar->setActive(true);
        ++currenIndex;
    } else {
        ResetImageState(false);
        currenIndex = 0;
    }
}

void PlayEffect::describe(Type<PlayEffect>& type) {
    type.field("currentBeatObj", &PlayEffect::currentBeatObj)
        .field("starObj", &PlayEffect::starObj)
        .field("starIma", &PlayEffect::starIma)
        .field("effectIma", &PlayEffect::effectIma)
        .field("effectAni", &PlayEffect::effectAni)
        .field("isFirst", &PlayEffect::isFirst)
        .method("PlayAni", &PlayEffect::PlayAni);
}

void PlayEffect::PlayAni() {
    if (!isFirst) return;
    isFirst = false;
    if (currentBeatObj) GameObjectPanelExtend::removeFromParent(*currentBeatObj);
    if (effectAni) effectAni->speed = 1;
    if (starObj) tween::scale(*starObj, 2.f, 0.5f);
    if (starIma) {
        // The star first grows to double size while fading to 0.6, then shrinks to nothing in 0.1
        // s as its alpha goes back to 1. The references are tested again because half a second has
        // passed.
        tween::fade(*starIma, 0.6f, 0.5f).onComplete(bind(this, [this] {
            if (starObj) tween::scale(*starObj, 0.f, 0.1f);
            if (starIma) tween::fade(*starIma, 1.f, 0.1f);
        }));
    }
    if (effectIma) {
        tween::fade(*effectIma, 1.f, 0.1f);
        // The flash comes up in 0.1 s, starts to fade at 0.5 s and is gone at about 0.6 s, when
        // the animator is frozen.
        tween::fade(*effectIma, 0.f, 0.1f).delay(0.5f).onComplete(bind(this, [this] {
            if (effectAni) effectAni->speed = 0;
        }));
    }
}

} // namespace pellomar
