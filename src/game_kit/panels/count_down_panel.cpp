/*
 * Runs a count-down in one of two forms, chosen by `countDownType`: a clock fed with milliseconds,
 * or numbers that change once a second. `Create` makes a bare node, and `build` copies the
 * template in at the first need, so whatever is set before then is remembered and applied there.
 * `Play` sets `bStart`, `onFrame` moves the count while it is set, and the end callback runs when
 * the count is over.
 */
#include "game_kit/panels/count_down_panel.h"

#include "core/audio/audio_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/tools/device_services.h"
#include "platform/anim/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "utils/engine/template_copy.h"
#include "utils/log/log.h"

#include <cmath>

namespace pellomar {

namespace {
constexpr const char* kTag = "CountDownPanel";
constexpr float kBounceSeconds = 0.8f;
constexpr float kTick = 1.0f;
} // namespace

void CountDownPanel::describe(Type<CountDownPanel>& type) {
    type.field("titleText", &CountDownPanel::titleText)
        .field("countDownText", &CountDownPanel::countDownText)
        .field("numberSpriteArr", &CountDownPanel::numberSpriteArr)
        .field("audioclipArr", &CountDownPanel::audioclipArr)
        .method("Play", &CountDownPanel::Play)
        .method("Stop", &CountDownPanel::Stop)
        .method("Reset", &CountDownPanel::Reset)
        .method("Hidden", &CountDownPanel::Hidden);
}

CountDownPanel* CountDownPanel::Create(Node& parent, Parameter parameter) {
    Log::i(kTag, "CountDownPanel..........Create..", false);
    // The panel shows nothing until it is played, and most games count only after a guide or a tap: its template
    // (its nodes, pictures and sounds) is copied in the first time it has something to show, not with the game.
    Node& holder = parent.addChild(kCopyName);
    holder.add<RectTransform>().stretch();
    holder.add<AudioSource>();
    auto& panel = holder.add<CountDownPanel>();
    // Must be set before `Init`, which would otherwise look for parts that are not there yet.
    panel.awaitsTemplate_ = true;
    holder.setActive(false);
    panel.Init(std::move(parameter));
    return &panel;
}

void CountDownPanel::build() {
    if (!awaitsTemplate_) return;
    // Cleared before the copy is tried, so a template that cannot be made is tried once and not at
    // each call.
    awaitsTemplate_ = false;
    Node* copy = inactiveCopy(kTemplate, kTag, "CountDownPanel", &node());
    if (!copy) return;
    // These references point at nodes inside the copy. They stay good because those nodes are
    // moved, not made again.
    if (const CountDownPanel* made = copy->get<CountDownPanel>()) {
        titleText = made->titleText;
        countDownText = made->countDownText;
        numberSpriteArr = made->numberSpriteArr;
        audioclipArr = made->audioclipArr;
    }
    // The copy's parts move up into this panel, in their order, and the copy (its own script) goes.
    while (copy->childCount() > 0) copy->child(0).setParent(&node(), false);
    // Only after the children have moved out, or they would be destroyed with the copy.
    destroyNow(*copy);
    // Looks the parts up under this node, so it has to wait for the move; the title and place kept
    // from earlier calls follow it.
    takeParts();
    if (titleText && title_) titleText->setText(*title_);
    if (numberPlace_) applyPlace();
}

void CountDownPanel::Init(Parameter parameter) {
    // The pictures and sounds cover 0 to 3; a larger count starts from the highest.
    if (parameter._allTime > kHighest || parameter._allTime < 0) {
        Log::E(kTag, "CountDownPanel..........allTime超出范围: " + std::to_string(parameter._allTime), false);
        // A count of 7 becomes 3 and one of -2 becomes 0, so the count always starts at a number
        // `ShowNumberSprite` accepts.
        parameter._allTime = parameter._allTime < 0 ? 0 : kHighest;
    }
    _parameter = std::move(parameter);
    allTime = _parameter._allTime;
    if (!awaitsTemplate_) takeParts();
    // The clock's node stays off until `Play` turns it on; the numbers' node is on from here.
    node().setActive(_parameter.countDownType != 0);
}

void CountDownPanel::takeParts() {
    timerBG = Ref<Node>(node().find("centerBg"));
    timerText = node().find<Text>("centerBg/Text");
    numberImg = node().find<Image>("centerBg/Image");
    const bool clock = _parameter.countDownType == 0;
    for (const char* name : {"bg", "Text", "Title"})
        if (Node* part = node().find(name)) part->setActive(clock);
}

void CountDownPanel::onCreated() { _audioSource = Ref<AudioSource>(get<AudioSource>()); }

void CountDownPanel::onFirstFrame() { DeviceServices::ShowOnAlertCanvas(node(), 0); }

void CountDownPanel::setCenter(bool visible) {
    if (timerBG) timerBG->setActive(visible);
}

// The place is kept even when it can be applied at once, since before the template is copied there
// is no badge to move.
void CountDownPanel::placeNumber(glm::vec2 at, float scale) {
    numberPlace_ = {at, scale};
    if (!awaitsTemplate_) applyPlace();
}

void CountDownPanel::applyPlace() {
    Node* badge = timerBG.get();
    if (!badge || !numberPlace_) return;
    if (RectTransform* rect = RectTransform::of(*badge)) rect->setAnchoredPosition(numberPlace_->first);
    badge->transform().setLocalScale(glm::vec3(numberPlace_->second));
}

void CountDownPanel::Play(int cd) {
    Log::i(kTag, "CountDownPanel..........Play..", false);
    build();
    if (_parameter.countDownType == 0) {
        // Milliseconds: `countDown` keeps the full time, `curCountDown` is what `onFrame` lowers.
        countDown = curCountDown = cd;
        bStart = true;
        node().setActive(true);
        return;
    }
    node().setActive(true);
    bStart = true;
    setCenter(true);
    currentTime = 0;
    allTime = _parameter._allTime;
    // The first number shows at once, not after the first second.
    ShowNumberSprite(allTime);
}

// Leaves the count where it is and does not run the end callback. A later `Play` starts from the
// full count, not from here.
void CountDownPanel::Stop() {
    Log::i(kTag, "CountDownPanel..........Stop..", false);
    bStart = false;
    setCenter(false);
}

void CountDownPanel::Reset() {
    Log::i(kTag, "CountDownPanel..........Reset..", false);
    currentTime = 0;
    bStart = false;
    allTime = _parameter._allTime;
    setCenter(false);
}

void CountDownPanel::SetOnEndCallback(Callback<void()> cbk) {
    Log::i(kTag, "CountDownPanel..........SetOnEndCallback..", false);
    _parameter._endCallBack = std::move(cbk);
}

void CountDownPanel::SetCenterCountDownActive(bool isVisible) {
    // Hiding needs no template: before the copy there is no badge to hide.
    if (isVisible) build();
    setCenter(isVisible);
}

void CountDownPanel::SetCenterCountDownPosition(float x, float y) {
    build();
    if (timerBG) GameObjectPanelExtend::setPosition(*timerBG, {x, y, 0});
}

void CountDownPanel::ShowNumberSprite(int index) {
    if (index < 0 || index > kHighest) return;
    build();
    // The arrays come from the template and may be shorter than the count or hold empty
    // references; such a number is simply silent.
    if (static_cast<std::size_t>(index) < audioclipArr.size() && audioclipArr[index]) {
        if (_audioSource) _audioSource->playOneShot(audioclipArr[index].get());
        else AudioManager::Instance()->Play(audioclipArr[index].get());
    }
    // A number without a picture of its own is drawn as text.
    std::shared_ptr<Sprite> picture;
    if (static_cast<std::size_t>(index) < numberSpriteArr.size() && numberSpriteArr[index]) {
        Sprite* sprite = numberSpriteArr[index].get();
        picture = sprite->weak_from_this().lock();
        // A template's pictures belong to the template library, which keeps them for the life of the app.
        if (!picture) picture = std::shared_ptr<Sprite>(std::shared_ptr<Sprite>(), sprite);
    }
    const bool hasPicture = picture != nullptr;
    if (timerText) {
        timerText->setText(hasPicture ? "" : std::to_string(index));
        timerText->node().setActive(!hasPicture);
    }
    if (numberImg) {
        numberImg->node().setActive(hasPicture);
        if (hasPicture) {
            numberImg->setSprite(picture);
            numberImg->setNativeSize();
        }
    }
    Node* shown = hasPicture ? (numberImg ? &numberImg->node() : nullptr) : (timerText ? &timerText->node() : nullptr);
    if (!shown) return;
    // A number can be shown again before its 0.8 second bounce is over; the old tween would go on
    // changing the same scale.
    tween::kill(*shown);
    // Each number springs into place and stays until the next one takes its place.
    shown->transform().setLocalScale({0.3f, 0.3f, 1});
    tween::scale(*shown, 1.0f, kBounceSeconds).ease(Ease::OutBack);
}

void CountDownPanel::setTitle(const std::string& title) {
    title_ = title;
    if (titleText) titleText->setText(title);
}

// Ends the count without the end callback and puts the default title back.
void CountDownPanel::Hidden() {
    bStart = false;
    countDown = curCountDown = 0;
    setTitle("倒计时");
    node().setActive(false);
}

std::string CountDownPanel::getTimeStr(int t) {
    if (t < 1) return "00:00:00";
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    // `t` is in seconds: 3725 gives 1 hour, 125 / 60 = 2 minutes and 5 seconds, so "01:02:05".
    return two(t / 3600) + ":" + two(t % 3600 / 60) + ":" + two(t % 60);
}

void CountDownPanel::endNumbers() {
    // The state is put back before the callback runs, so that a callback which calls `Play` is not
    // undone afterwards.
    bStart = false;
    allTime = _parameter._allTime;
    setCenter(false);
    Log::i(kTag, "CountDownPanel.2........._endCallBack..", false);
    if (_parameter._endCallBack) _parameter._endCallBack();
}

void CountDownPanel::onFrame() {
    if (!bStart) return;
    const float delta = Time::delta();
    if (_parameter.countDownType == 0) {
        // Whole milliseconds are kept: 5000 less a frame of 0.02 s is 4980, which the next line
        // shows as 4 seconds.
        curCountDown = static_cast<int>(std::trunc(curCountDown - delta * 1000));
        if (countDownText) countDownText->setText(getTimeStr(curCountDown / 1000));
        // The clock ends once, and stops.
        if (curCountDown <= 0) {
            bStart = false;
            Log::i(kTag, "CountDownPanel.1........._endCallBack..", false);
            if (_parameter._endCallBack) _parameter._endCallBack();
        }
        return;
    }
    currentTime += delta;
    if (currentTime < kTick) return;
    // Time beyond the second is dropped, so a long frame moves the count by one number at most.
    currentTime = 0;
    // Zero is a shown number too. From 3, the numbers 3, 2, 1 and 0 each stay a second, and the
    // end comes after about four.
    if (allTime == 0) return endNumbers();
    --allTime;
    ShowNumberSprite(allTime);
}

} // namespace pellomar
