// The guide layer of the lesson screen, the drag on the video that moves the lesson, and the small buttons: speed,
// tuner, the Bluetooth instrument and help.
#include "lesson/player/zezerizuz.h"

#include "content/lessons/lesson_data.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/state/prefs.h"
#include "core/timing/time_util.h"
#include "core/tools/util_tools.h"
#include "lesson/branches/teacher_help.h"
#include "platform/data/format.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/scene/node_active.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/slider.h"
#include "platform/video/media_player.h"
#include "ui/input/click_listener.h"
#include "utils/engine/platform_util.h"
#include "utils/log/log.h"

#include <cstdio>

namespace pellomar {

namespace {
// Leads through the guide layer, turns a drag on the video into a move of the lesson, and serves
// the small buttons. The guide shows either the gesture hint or a hint in two steps about buttons;
// onGuideClick tells from the visible tip which step a tap ends, and notes in the preferences when
// a guide is through. For touches, handleTouch gathers the first finger and the screen facts,
// leaves the decision to gesture and carries out what comes back. The speed and tuner buttons hold
// a playing video through Pause.
constexpr const char* kTag = "ZEZErizuz";

// A node under a hidden parent counts as hidden too, so a tip left active inside a closed guide
// does not answer a tap.
bool visible(const Ref<Node>& n) { return n && n->activeInHierarchy(); }

/// A copy of a real button in the guide's container: it shows where the button is, and a tap moves the guide on.
void copyInto(const Ref<Node>& button, const Ref<Node>& container, Callback<void()> onTap) {
    if (!button || !container) return;
    Node* copy = GameObjectPanelExtend::clone(*button);
    if (!copy) return;
    // The copy's own button is switched off, so a tap moves the guide on and does not set off the
    // real function.
    if (auto* b = copy->get<Button>()) b->setEnabled(false);
    copy->setParent(container.get(), true);
    // A button that is hidden at the moment would give a hidden copy, so the copy is switched on.
    copy->setActive(true);
    ClickListener::Get(*copy).onClickAction = std::move(onTap);
}
} // namespace

void ZEZErizuz::showGestureGuide() {
    setActive(gestureTipsObj, true);
    setActive(buttonTipsObj, false);
    setActive(guideContentObj, true);
}

// Opens the first of two steps, the record tip with a copy of the video button. The callback is
// kept until onGuideClick closes the second step.
void ZEZErizuz::showButtonGuide(Callback<void()> onClosed) {
    guideCallback = std::move(onClosed);
    copyInto(videoBuutonObj, buttonObjectContainerObj, bind(this, &ZEZErizuz::onGuideClick));
    setActive(gestureTipsObj, false);
    setActive(buttonTipsObj, true);
    setActive(guideContentObj, true);
    setActive(recordTipsObj, true);
    setActive(collapseTipsObj, false);
}

void ZEZErizuz::onGuideClick() {
    if (visible(gestureTipsObj)) {
        setActive(guideContentObj, false);
        setActive(gestureTipsObj, false);
        // The gesture guide hands straight back to the lesson, so the tap that closes it also
        // starts the play.
        player_->Play(false);
        prefs::SetInt(gestureTipsFlag, 1);
        return;
    }
    if (visible(recordTipsObj)) {
        // The first copy is removed before the second one goes into the same container.
        if (buttonObjectContainerObj) GameObjectPanelExtend::removeAllChildren(*buttonObjectContainerObj);
        setActive(recordTipsObj, false);
        setActive(collapseTipsObj, true);
        copyInto(expandButtonObj, buttonObjectContainerObj, bind(this, &ZEZErizuz::onGuideClick));
        return;
    }
    if (visible(collapseTipsObj)) {
        setActive(guideContentObj, false);
        if (buttonObjectContainerObj) GameObjectPanelExtend::removeAllChildren(*buttonObjectContainerObj);
        prefs::SetInt(buttonTipsFlag, 1);
        if (guideCallback) {
            // The callback is taken out and the field emptied before the call, so it runs once,
            // and a new guide opened from inside it can store its own.
            auto done = std::move(guideCallback);
            guideCallback = {};
            done();
        }
    }
}

// With both keys gone, the two guides count as not yet seen.
void ZEZErizuz::clearGuideFlag() {
    prefs::DeleteKey(gestureTipsFlag);
    prefs::DeleteKey(buttonTipsFlag);
}

void ZEZErizuz::voidFunc() { Log::i(kTag, "F_____________________", false); }

void ZEZErizuz::handleTouch() {
    // Stays empty without a finger, and for a touch that neither begins, moves nor ends. The
    // gesture is still asked in that case. Only the first touch counts.
    std::optional<TouchMode> phase;
    glm::vec2 pointer{0};
    if (Input::touchCount() > 0) {
        const Touch t = Input::touch(0);
        pointer = t.position;
        switch (t.phase) {
        case TouchPhase::Began: phase = TouchMode::Down; break;
        case TouchPhase::Ended: phase = TouchMode::UP; break;
        case TouchPhase::Moved: phase = TouchMode::Move; break;
        default: break;
        }
    }
    // Where the original size is not set, the present screen size stands in, which keeps the width
    // and height from being passed on as 0.
    GestureFacts facts{.sliderValue = sliderValue(),
                       .screenWidth = static_cast<float>(Screen::width()),
                       .originalWidth = static_cast<float>(
                           ScreenResolution::originalWidth > 0 ? ScreenResolution::originalWidth : Screen::width()),
                       .originalHeight = static_cast<float>(
                           ScreenResolution::originalHeight > 0 ? ScreenResolution::originalHeight : Screen::height()),
                       .inBranch = player_->_inBranchTimeLine,
                       .guideVisible = visible(guideContentObj)};
    const GestureOutcome out = gesture.handleTouch(phase, pointer, facts);
    if (out.dismissGuide) {
        setActive(guideContentObj, false);
        prefs::SetInt(gestureTipsFlag, 1);
    }
    if (out.showAdjust && adjustTimeObj) {
        adjustTimeObj->setActive(true);
        adjustTimeObj->setAsLastSibling();
    }
    // The fraction is taken of the whole duration: 0.25 of 200000 ms gives 50000, which clockTime
    // converts for display.
    if (out.shownFraction && adjustTimeText)
        adjustTimeText->setText(TimeUtil::millisSecToStr(
            clockTime(static_cast<int>(player_->getDuration() * *out.shownFraction)), 0, true));
    if (out.hideAdjust) setActive(adjustTimeObj, false);
    // The slider takes the new position and the lesson is then held, so it does not run on by
    // itself after a drag.
    if (out.seek) {
        if (_videoSeekSlider) _videoSeekSlider->setValue(*out.seek);
        Pause(true);
    }
}

void ZEZErizuz::OnSpeedButtonClick(Node&, PointerEvent&) {
    if (!speedPanel) return;
    speedPanel->setActive(!speedPanel->activeSelf());
    // Opening the panel holds a playing video; closing it does not start the video again.
    if (speedPanel->activeSelf() && _mediaPlayer && _mediaPlayer->player().isPlaying()) Pause(true);
}

void ZEZErizuz::OnSpeedSliderValueChange(float value) {
    if (_speedText) _speedText->setText(formatText("{0:N1}x", {value}));
    if (_mediaPlayer) _mediaPlayer->setRate(value);
    // The speed is stored even when there is no media player yet to take it.
    player_->_bitPlaySpeed = value;
}

void ZEZErizuz::OnTunerButtonClick() {
    if (_mediaPlayer && _mediaPlayer->player().isPlaying()) Pause(true);
    ApplicationData& app = ApplicationData::Instance();
    // Instrument 2 has a tuner scene of its own that takes no parameter. For the others the
    // edition picks the scene, and the instrument goes along in the parameters.
    if (app.instrumentTypeInt() == 2) ZqSceneManager::Instance()->Open("KalimbaTunerScene");
    else
        ZqSceneManager::Instance()->Open(app.appType != Appersion::Davov_odiza ? "ORGTunerScene" : "PLMTunerScene",
                                         "instrument_type=" + app.instrumentTypeString());
    Log::i(kTag, "统计事件 home-403", false);
}

void ZEZErizuz::OnBlueButtonClick() { PanelManager::Instance().ShowPanel("BluePanel", &node(), Value(true)); }

void ZEZErizuz::OnHelpButtonClick(Node&, PointerEvent&) { showTeacherHelp(node().parent()); }

} // namespace pellomar
