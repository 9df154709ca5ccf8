/*
 * Walks the user through a device check as a chain of steps: network if asked for, camera,
 * microphone, speaker, result. Each step shows its own part of the panel, records a CheckStatus
 * and starts the next one, mostly through StartWaitTime, which holds a single pending wait.
 * Network and microphone are measured, by a probe and by a six-second recording; camera and
 * speaker are judged by the user's yes or no. ShowResult reads the stored verdicts and offers
 * either a new round or the way out. Free lets go of the probe, the recorder and the timer
 * whenever the panel is disabled or destroyed.
 */
#include "recording/multivideo/exam_environment_test_panel.h"

#include "bridge/host/native_bridge_helper.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/timing/timer.h"
#include "core/tools/util_tools.h"
#include "engines/audio/audio_process.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/io/settings.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/routine.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"
#include "utils/engine/platform_util.h"

namespace pellomar {

namespace {

constexpr const char* kPanelName = "ExamEnvironmentTestPanel";
constexpr const char* kMicTimer = "EXAM_CHECK_MICPHONE";
constexpr const char* kPassedKey = "ExamEnvironment__Test";
constexpr float kMicSeconds = 6;
constexpr float kNetworkTimeout = 15;
/// The meter is full a little above the loudest share.
constexpr float kMeterScale = 1.2f;
constexpr glm::vec2 kFrameChecking{1000, 176};
constexpr glm::vec2 kFrameAdvice{1000, 210};
constexpr float kFrameSeconds = 0.2f;
/// Children after the first are drawn smaller on phones.
constexpr float kPhoneScale = 0.75f;

constexpr const char* kGreen = "2FA051";
constexpr const char* kOrange = "F58020";
constexpr const char* kDark = "333333";

// Indexes of the status sprites.
constexpr int kChecking = 0, kFailed = 1, kPassed = 2;

void show(Node* node, bool on) {
    if (node) node->setActive(on);
}

void onClick(Node* node, ClickListener::EventHandler handler) {
    if (node) ClickListener::Get(*node).onClick = std::move(handler);
}

void clearClick(Node* node) {
    if (node) ClickListener::Get(*node).onClick = {};
}

LevelScale platformScale() {
    if (PlatformUtil::isIOS()) return LevelScale::Ios;
    if (PlatformUtil::isAndroid()) return LevelScale::Android;
    return LevelScale::Other;
}

// The delay behind StartWaitTime; an empty action is allowed and simply lets the time pass.
Routine waitThen(float seconds, Callback<void()> action) {
    co_await wait::seconds(seconds);
    if (action) action();
}

} // namespace

void ExamEnvironmentTestPanel::describe(Type<ExamEnvironmentTestPanel>& type) {
    type.field("btnStatusSpArr", &ExamEnvironmentTestPanel::btnStatusSpArr)
        .field("backBtn", &ExamEnvironmentTestPanel::backBtn)
        .field("titleTipText1", &ExamEnvironmentTestPanel::titleTipText1)
        .field("titleTipText2", &ExamEnvironmentTestPanel::titleTipText2)
        .field("beginBtnObj", &ExamEnvironmentTestPanel::beginBtnObj)
        .field("networkPanel", &ExamEnvironmentTestPanel::networkPanel)
        .field("cameraPanel", &ExamEnvironmentTestPanel::cameraPanel)
        .field("micphonePanel", &ExamEnvironmentTestPanel::micphonePanel)
        .field("reSultPanel", &ExamEnvironmentTestPanel::reSultPanel)
        .field("networkStatusImg", &ExamEnvironmentTestPanel::networkStatusImg)
        .field("cameraStatusImg", &ExamEnvironmentTestPanel::cameraStatusImg)
        .field("micphoneStatusImg", &ExamEnvironmentTestPanel::micphoneStatusImg)
        .field("speakerStatusImg", &ExamEnvironmentTestPanel::speakerStatusImg)
        .field("networkTipText", &ExamEnvironmentTestPanel::networkTipText)
        .field("networkTipImg", &ExamEnvironmentTestPanel::networkTipImg)
        .field("cameraSetButton", &ExamEnvironmentTestPanel::cameraSetButton)
        .field("micphoneSetButton", &ExamEnvironmentTestPanel::micphoneSetButton)
        .field("micphoneTipText", &ExamEnvironmentTestPanel::micphoneTipText)
        .field("micphoneSliderImg", &ExamEnvironmentTestPanel::micphoneSliderImg)
        .field("permissionBgTrans", &ExamEnvironmentTestPanel::permissionBgTrans)
        .method("StartTest", &ExamEnvironmentTestPanel::StartTest)
        .method("CheckNetwork", &ExamEnvironmentTestPanel::CheckNetwork)
        .method("OnCheckNetWorkCall", &ExamEnvironmentTestPanel::OnCheckNetWorkCall)
        .method("CheckNetworkFirst", &ExamEnvironmentTestPanel::CheckNetworkFirst)
        .method("Hide", &ExamEnvironmentTestPanel::Hide)
        .method("OnCheckOver", &ExamEnvironmentTestPanel::OnCheckOver)
        .method("OnCheckBack", &ExamEnvironmentTestPanel::OnCheckBack)
        .method("Free", &ExamEnvironmentTestPanel::Free)
        .method("SetCalls", &ExamEnvironmentTestPanel::SetCalls);
}

// ---- set-up ----

void ExamEnvironmentTestPanel::onFirstFrame() {
    instance = Ref<ExamEnvironmentTestPanel>(this);
    // The check is laid out lying down; an upright screen turns while it is open.
    if (ScreenResolution::isPortrait()) {
        // The old orientation must be saved before the turn, or onDestroyed would restore the
        // turned one. The turned flag keeps a screen that was already lying down from being
        // touched on the way out.
        turnedFrom = ScreenResolution::curOrientation;
        turned = true;
        ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, false);
        ScreenResolution::SetRealAppropriateResolution();
    }
    if (auto* sound = node().get<AudioSource>()) speakerSound = Ref<AudioSource>(sound);
    if (micphoneSliderImg) micphoneSliderImg->setFillAmount(0);
    // Only an iPad keeps full size. The loop starts at 1, so the first child is never scaled.
    if (!PlatformUtil::isIpad()) {
        const auto& children = node().children();
        for (std::size_t i = 1; i < children.size(); ++i)
            children[i]->transform().setLocalScale({kPhoneScale, kPhoneScale, 1});
    }
    bindButtons();
}

void ExamEnvironmentTestPanel::bindButtons() {
    onClick(beginBtnObj.get(), bind(this, [this](Node&) { StartTest(); }));
    // Skipping reports the check as over just like finishing it, but does not store the passed
    // mark that the checkOver button writes.
    if (Node* jump = beginBtnObj ? beginBtnObj->find("jump") : nullptr)
        onClick(jump, bind(this, [this](Node&) { OnCheckOver(); }));
    // On iOS this button would do nothing, which is why ShowResult does not offer it there.
    onClick(cameraSetButton.get(), bind(this, [](Node&) {
                if (PlatformUtil::isAndroid()) NativeBridgeHelper::requestPermission(5);
            }));
    onClick(micphoneSetButton.get(), bind(this, [](Node&) {
                if (PlatformUtil::isAndroid()) NativeBridgeHelper::requestPermission(4);
                else if (PlatformUtil::isIOS()) NativeBridgeHelper::getRecordPermisson();
            }));
    onClick(backBtn.get(), bind(this, [this](Node&) { OnCheckBack(); }));
}

void ExamEnvironmentTestPanel::SetCalls(const Value& over, const Value& back) {
    // Anything that is not a function becomes null, and the matching handler then does nothing.
    // Both handlers are replaced on each call, including any that native code had set before.
    scriptOver = over.kind() == Value::Kind::Function ? over.asFunction() : nullptr;
    scriptBack = back.kind() == Value::Kind::Function ? back.asFunction() : nullptr;
    onEnvironmentTestOverCall = bind(this, [this] {
        if (scriptOver) guard("ExamEnvironmentTestPanel.onOver", [&] { scriptOver->invoke({}); });
    });
    onEnvironmentTestBackCall = bind(this, [this] {
        if (scriptBack) guard("ExamEnvironmentTestPanel.onBack", [&] { scriptBack->invoke({}); });
    });
}

// ---- helpers ----

void ExamEnvironmentTestPanel::StartWaitTime(float seconds, Callback<void()> action) {
    // All waits share the name "stepWait", so starting one cancels the one before. The network
    // step relies on this: the pause after its verdict also removes its 15-second timeout, which
    // would otherwise fail a step that had passed.
    stopRoutine("stepWait");
    startRoutine(waitThen(seconds, std::move(action)), "stepWait");
}

void ExamEnvironmentTestPanel::showStatus(Image* image, int sprite) {
    if (!image) return;
    image->node().setActive(true);
    // A sprite index out of range or an empty slot still shows the image, with whatever picture it
    // had.
    if (sprite >= 0 && static_cast<std::size_t>(sprite) < btnStatusSpArr.size() && btnStatusSpArr[sprite])
        image->setSprite(Sprite::held(btnStatusSpArr[sprite].get()));
}

void ExamEnvironmentTestPanel::setTitle(const std::string& title, const std::string& colour,
                                        const std::string& subtitle) {
    if (titleTipText1) {
        titleTipText1->setText(title);
        titleTipText1->setColor(UtilTools::hexToColor(colour));
        if (auto* shadow = titleTipText1->node().get<Shadow>()) {
            Color shade = UtilTools::hexToColor(colour);
            // The shadow takes the title's colour but keeps its own alpha, so a soft shadow stays
            // soft.
            shade.a = shadow->effectColor.a;
            shadow->effectColor = shade;
        }
    }
    if (titleTipText2) titleTipText2->setText(subtitle);
}

// ---- the sequence ----

void ExamEnvironmentTestPanel::StartTest() {
    // Also the entry for a recheck, so every verdict of the last round is wiped and the result,
    // the begin button, the setting buttons and the status pictures are hidden again.
    networkStatus = cameraStatus = micphoneStatus = speakerStatus = CheckStatus::None;
    setTitle("为保证正常进行考试，建议您考试前先进行设备检测", kGreen, "设备检测，可以帮您排查设备所存在的相关问题");
    show(reSultPanel.get(), false);
    show(beginBtnObj.get(), false);
    show(cameraSetButton.get(), false);
    show(micphoneSetButton.get(), false);
    if (permissionBgTrans) {
        // A size change may still be running from the last result; it is stopped so that two do
        // not pull at the same frame.
        tween::kill(*permissionBgTrans);
        tween::size(*permissionBgTrans, kFrameChecking, kFrameSeconds);
    }
    for (Image* image : {networkStatusImg.get(), cameraStatusImg.get(), micphoneStatusImg.get(), speakerStatusImg.get()})
        show(image ? &image->node() : nullptr, false);
    // Without checkNetworkFirst the round begins at the camera and networkStatus stays None.
    StartWaitTime(0.5f, checkNetworkFirst ? bind(this, &ExamEnvironmentTestPanel::CheckNetwork)
                                          : bind(this, &ExamEnvironmentTestPanel::cameraStep));
}

void ExamEnvironmentTestPanel::CheckNetwork() {
    show(networkPanel.get(), true);
    show(cameraPanel.get(), false);
    show(micphonePanel.get(), false);
    // The meter must be emptied before the probe starts, or values from an earlier round would
    // count towards the new average.
    network.reset();
    showStatus(networkStatusImg.get(), kChecking);
    if (networkTipText) {
        networkTipText->setText("检测过程中请保持网络连接正常…");
        networkTipText->setColor(UtilTools::hexToColor("333333FF"));
    }
    show(networkTipImg ? &networkTipImg->node() : nullptr, false);
    networkProbe.start(bind(this, &ExamEnvironmentTestPanel::OnCheckNetWorkCall));
    // No usable value in time fails the step, whatever an earlier check found.
    StartWaitTime(kNetworkTimeout, bind(this, [this] {
        showStatus(networkTipImg.get(), kFailed);
        showStatus(networkStatusImg.get(), kFailed);
        if (networkTipText) networkTipText->setColor(UtilTools::hexToColor(kOrange));
        networkStatus = CheckStatus::NO;
        networkOver();
    }));
}

void ExamEnvironmentTestPanel::OnCheckNetWorkCall(int quality) {
    // The values 0, 2, 8, 4 give nothing until the 4 arrives, as 0 and 8 are skipped; then (2 + 4)
    // / 2 = 3 is usable and the step passes.
    const std::optional<int> average = network.add(quality);
    if (!average) return;
    const std::string_view text = networkQualityText(*average);
    // An average without a text is no verdict: the probe goes on and the timeout keeps running.
    if (text.empty()) {
        if (networkTipText) networkTipText->setText("检测过程中请保持网络连接正常…");
        return;
    }
    if (networkTipText) networkTipText->setText(std::string(text));
    const bool usable = networkQualityUsable(*average);
    showStatus(networkTipImg.get(), usable ? kPassed : kFailed);
    showStatus(networkStatusImg.get(), usable ? kPassed : kFailed);
    if (networkTipText) networkTipText->setColor(UtilTools::hexToColor(usable ? kDark : kOrange));
    networkStatus = usable ? CheckStatus::OK : CheckStatus::NO;
    // The first average that has a text settles the step; later values are not waited for.
    networkOver();
}

void ExamEnvironmentTestPanel::networkOver() {
    // The step has its verdict; the camera comes next, and the probe has nothing more to say.
    networkProbe.stop();
    show(networkTipImg ? &networkTipImg->node() : nullptr, true);
    StartWaitTime(1, bind(this, &ExamEnvironmentTestPanel::cameraStep));
}

// Nothing is measured here: the user is asked, and the step lasts until yes or no is tapped, with
// no time limit.
void ExamEnvironmentTestPanel::cameraStep() {
    show(cameraPanel.get(), true);
    show(networkPanel.get(), false);
    show(micphonePanel.get(), false);
    showStatus(cameraStatusImg.get(), kChecking);
    if (!cameraPanel) return;
    onClick(cameraPanel->find("yes"), bind(this, [this](Node&) { cameraAnswer(true); }));
    onClick(cameraPanel->find("no"), bind(this, [this](Node&) { cameraAnswer(false); }));
}

void ExamEnvironmentTestPanel::cameraAnswer(bool yes) {
    showStatus(cameraStatusImg.get(), yes ? kPassed : kFailed);
    cameraStatus = yes ? CheckStatus::OK : CheckStatus::NO;
    // One answer per round: with the handlers gone, further taps during the one-second pause can't
    // change the verdict or restart the wait. cameraStep sets them again on a recheck.
    clearClick(cameraPanel->find("yes"));
    clearClick(cameraPanel->find("no"));
    StartWaitTime(1, bind(this, &ExamEnvironmentTestPanel::micphoneStep));
}

void ExamEnvironmentTestPanel::micphoneStep() {
    show(micphonePanel.get(), true);
    show(networkPanel.get(), false);
    show(cameraPanel.get(), false);
    showStatus(micphoneStatusImg.get(), kChecking);
    // Microphone and speaker share this panel; "huatong" is shown while recording and "erji" once
    // the speaker is asked about.
    if (micphonePanel) {
        show(micphonePanel->find("huatong"), true);
        show(micphonePanel->find("erji"), false);
    }
    if (micphoneTipText) micphoneTipText->setText("正在录音, 请对准麦克风讲话...");
    // Both are cleared before recording starts, so that a loud value left from an earlier round
    // can't pass this one.
    maxVolume = 0;
    volume = 0;
    startRecordVolume();
    // A timer of this name may be left from an earlier round; it is removed so that only one
    // samples the volume.
    Timer::DelTimer(std::string(kMicTimer));
    Timer::AddTimer(kMicSeconds, kMicTimer, false, true)
        ->OnUpdated(bind(this, [this](float) {
            // The callback only leaves its latest value in volume; this update keeps the peak for
            // the verdict.
            maxVolume = std::max(maxVolume, volume);
            // The scale affects the picture alone: a volume of 0.6 fills half the bar, while
            // maxVolume keeps the unscaled share.
            if (micphoneSliderImg) micphoneSliderImg->setFillAmount(volume / kMeterScale);
        }))
        ->OnCompleted(bind(this, &ExamEnvironmentTestPanel::micphoneOver));
}

void ExamEnvironmentTestPanel::startRecordVolume() {
    // isRecording pairs each start with one stop, so the audio engine is not created a second time
    // while it is in use.
    if (isRecording) return;
    AudioProcess::resetAudioSession(12);
    AudioProcess::create(32000, 64, 0);
    AudioProcess::audioInit();
    AudioProcess::start();
    AudioProcess::debugFree(1);
    // The callback captures no panel and goes through a static method, so it holds no pointer to a
    // panel that may since have been destroyed.
    AudioProcess::setRecordVolumeCallback(detached([](float data) { recordVolumeCallback(data); }));
    AudioProcess::startRecordVolume();
    AudioProcess::enableRecordVolumeCal(1);
    AudioProcess::enableCal(1);
    isRecording = true;
}

// May be called at any time: with no recording under way it returns at once, so the end of the
// step and Free can both call it.
void ExamEnvironmentTestPanel::stopRecordVolume() {
    if (!isRecording) return;
    AudioProcess::enableRecordVolumeCal(0);
    AudioProcess::pause();
    AudioProcess::free();
    isRecording = false;
}

// The platform decides the offset: on iOS -100 dB gives 25 / 33, about 0.76, while on a platform
// without an offset any negative level gives 0.
void ExamEnvironmentTestPanel::recordVolumeCallback(float data) { volume = examRecordVolume(data, platformScale()); }

void ExamEnvironmentTestPanel::micphoneOver() {
    // The recorder is released before speakerStep plays its sound, which follows at once without a
    // pause.
    stopRecordVolume();
    if (micphonePanel) show(micphonePanel->find("huatong"), false);
    // The peak must exceed 0.1, that is 3.3 dB of the 33 dB range; a single loud moment is enough.
    micphoneStatus = microphoneVerdict(maxVolume);
    showStatus(micphoneStatusImg.get(), micphoneStatus == CheckStatus::OK ? kPassed : kFailed);
    speakerStep();
}

void ExamEnvironmentTestPanel::speakerStep() {
    if (micphoneTipText) micphoneTipText->setText("现在能否听见声音");
    Node* earphone = micphonePanel ? micphonePanel->find("erji") : nullptr;
    show(earphone, true);
    showStatus(speakerStatusImg.get(), kChecking);
    // Plays the AudioSource found on the panel's own node; the sound is stopped as soon as the
    // user answers.
    if (speakerSound) speakerSound->play();
    if (!earphone) return;
    onClick(earphone->find("yes"), bind(this, [this](Node&) { speakerAnswer(true); }));
    onClick(earphone->find("no"), bind(this, [this](Node&) { speakerAnswer(false); }));
}

void ExamEnvironmentTestPanel::speakerAnswer(bool yes) {
    showStatus(speakerStatusImg.get(), yes ? kPassed : kFailed);
    speakerStatus = yes ? CheckStatus::OK : CheckStatus::NO;
    if (speakerSound) speakerSound->stop();
    if (Node* earphone = micphonePanel ? micphonePanel->find("erji") : nullptr) {
        clearClick(earphone->find("yes"));
        clearClick(earphone->find("no"));
    }
    StartWaitTime(0.5f, bind(this, &ExamEnvironmentTestPanel::ShowResult));
}

// ---- the result ----

void ExamEnvironmentTestPanel::fillRow(const char* name, CheckStatus status) {
    Node* row = reSultPanel ? reSultPanel->find(name) : nullptr;
    if (!row) return;
    // An item that was never asked, still None, shows as failed too.
    const bool ok = status == CheckStatus::OK;
    show(row->find("tip"), !ok);
    if (auto* result = row->find<Text>("result")) {
        result->setText(ok ? "通过" : "未通过");
        result->setColor(ok ? UtilTools::hexToColor(kGreen) : UtilTools::hexToColor(kOrange));
    }
    showStatus(row->find<Image>("icon"), ok ? kPassed : kFailed);
}

void ExamEnvironmentTestPanel::ShowResult() {
    show(networkPanel.get(), false);
    show(cameraPanel.get(), false);
    show(micphonePanel.get(), false);
    show(reSultPanel.get(), true);
    fillRow("camera", cameraStatus);
    fillRow("micphone", micphoneStatus);
    fillRow("speaker", speakerStatus);
    // The network verdict plays no part here and has no row of its own; these three items alone
    // decide.
    const bool allPassed =
        cameraStatus == CheckStatus::OK && micphoneStatus == CheckStatus::OK && speakerStatus == CheckStatus::OK;
    Node* panel = reSultPanel.get();
    // Swaps the two endings: true shows the item rows with the recheck button, false shows only
    // the checkOver button.
    auto rows = [&](bool on) {
        for (const char* name : {"camera", "micphone", "speaker", "recheck"}) show(panel ? panel->find(name) : nullptr, on);
        show(panel ? panel->find("checkOver") : nullptr, !on);
    };
    Image* own = panel ? panel->get<Image>() : nullptr;
    if (allPassed) {
        setTitle("恭喜您", kOrange, "您的检测已顺利通过");
        show(panel ? panel->find("okImg") : nullptr, true);
        if (own) own->setEnabled(false);
        rows(false);
    } else {
        if (permissionBgTrans) {
            tween::kill(*permissionBgTrans);
            // The setting buttons appear only once the frame has grown to make room for them, each
            // for an item that did not pass.
            tween::size(*permissionBgTrans, kFrameAdvice, kFrameSeconds).onComplete(bind(this, [this] {
                show(cameraSetButton.get(), cameraStatus != CheckStatus::OK && !PlatformUtil::isIOS());
                show(micphoneSetButton.get(), micphoneStatus != CheckStatus::OK);
            }));
        }
        setTitle("亲爱的家长", kGreen, "为了不影响您和孩子的上课体验，请选按照以下建议进行调整");
        show(panel ? panel->find("okImg") : nullptr, false);
        // Switched back on because the same panel serves every round and a passed one switches its
        // image off.
        if (own) own->setEnabled(true);
        rows(true);
    }
    if (!panel) return;
    onClick(panel->find("recheck"), bind(this, [this](Node&) { StartTest(); }));
    onClick(panel->find("checkOver"), bind(this, [this](Node&) {
                // Written only from this button, which is shown only when all three items passed.
                Settings::shared().setInt(kPassedKey, 1);
                OnCheckOver();
            }));
}

// ---- leaving ----

void ExamEnvironmentTestPanel::Hide() { PanelManager::Instance().PopPanel(kPanelName); }

void ExamEnvironmentTestPanel::OnCheckOver() {
    // The panel is taken down before the handler runs, so whatever the handler opens comes after
    // it.
    Hide();
    if (onEnvironmentTestOverCall) onEnvironmentTestOverCall();
}

void ExamEnvironmentTestPanel::OnCheckBack() {
    Hide();
    if (onEnvironmentTestBackCall) onEnvironmentTestBackCall();
}

// Runs twice when a panel is disabled and then destroyed, so whatever is added here must stand
// being repeated.
void ExamEnvironmentTestPanel::Free() {
    networkProbe.stop();
    stopRecordVolume();
    Timer::DelTimer(std::string(kMicTimer));
}

void ExamEnvironmentTestPanel::onDisabled() { Free(); }

void ExamEnvironmentTestPanel::onDestroyed() {
    Free();
    if (turned) {
        turned = false;
        ScreenResolution::setOrientation(turnedFrom, false);
        ScreenResolution::SetRealAppropriateResolution();
    }
    // Cleared only if it still points here, so that a newer panel that has taken the place keeps
    // it.
    if (instance.get() == this) instance = {};
}

} // namespace pellomar
