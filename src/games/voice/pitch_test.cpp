/*
 * Measures how far the voice moves from a remembered pitch and volume and shows it as a height, a
 * scrollbar position and a flying chick, with the greatest height kept as the record. The listener
 * callbacks only store pitch and volume and move the microphone meter; onFrame filters the stored
 * values and updates the display while isPlayFlag is set. _initData finds the nodes, creates the
 * count-down and leaves everything paused, so BranchPlay has to follow it. The end of the
 * count-down posts the record as the result.
 */
#include "games/voice/pitch_test.h"

#include "bridge/host/native_bridge_helper.h"
#include "core/timing/timer.h"
#include "engines/audio/audio_process.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/singing/microphone_meter.h"
#include "platform/anim/tween.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "utils/engine/platform_util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pellomar {

namespace {
constexpr int kGameType = 46;
constexpr float kFlapSeconds = 0.1f;
constexpr float kClimbSeconds = 1.0f;
constexpr float kMeterSeconds = 0.1f;
/// Seconds of the count-down when the data gives none.
constexpr int kDefaultCountdown = 30;
} // namespace

// The unit changes at exactly 1000: 999 gives 999m, 1000 gives 1.00km and 1250 gives 1.25km.
std::string pitchTestHeightText(int value) {
    if (value < 1000) return std::to_string(value) + "m";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value) / 1000.0);
    return std::string(buffer) + "km";
}

// Returns a distance from the last accepted pitch and volume, not a smoothed pitch. A change
// beyond a quarter of either range is returned as half the weighted mix, and the stored pair stays
// as it was. With a pitch range of 400, a weight of 0.5 and an unchanged volume, a pitch 200 away
// passes the limit of 100 and returns 0.5 * 200 * 0.5 = 50.
float PitchTestFilter::filter(float pitch, float volume, float weight) {
    const float dp = std::fabs(curPitchValue - pitch);
    // The stored volume is on this shifted scale as well, so a new one must be shifted before they
    // are compared.
    const float shifted = volume - 90;
    const float dv = std::fabs(curVolumeValue - shifted);
    if (dp > maxPitchRange * 0.25f || dv > maxVolumeRange * 0.25f) {
        // A pitch below the stored one makes the scrollbar follow ten times more slowly than one
        // at or above it.
        lerpValue = curPitchValue > pitch ? 0.01f : 0.1f;
        return (1 - weight) * dp * 0.5f + dv * weight * 0.5f;
    }
    // A small change becomes the new reference and returns zero, so a slow glide gives no height
    // however far it goes.
    curPitchValue = pitch;
    curVolumeValue = shifted;
    lerpValue = 0.1f;
    return 0;
}

void PitchTest::describe(Type<PitchTest>& type) {
    type.field("textureChinckStatus", &PitchTest::textureChinckStatus)
        .field("textureChinckDown", &PitchTest::textureChinckDown)
        .field("volumeWeight", &PitchTest::volumeWeight)
        .field("lerpValue", &PitchTest::lerpValue)
        .field("maxPitchRange", &PitchTest::maxPitchRange)
        .field("maxVolumeRange", &PitchTest::maxVolumeRange)
        .method("BranchStop", &PitchTest::BranchStop)
        .method("clearRecord", &PitchTest::clearRecord)
        .method("SetPitchZero", &PitchTest::SetPitchZero);
}

PitchTest* PitchTest::Create() { return LittleGameAssets::instantiateGame<PitchTest>(kGameType); }

void PitchTest::onCreated() {
    LittleGameBase::onCreated();
    // The latest instance created is the one this reference holds; onDestroyed clears it only if
    // it still points to the one being destroyed.
    pitchTest = Ref<PitchTest>(this);
    if (const RectTransform* rt = RectTransform::of(node()); rt && rt->rect().height > 0)
        screenHeight = rt->rect().height;
    // An engine is made only outside the host app and only when none exists yet, so one already
    // there is shared.
    if (NativeBridgeHelper::CheckIsNotInPellomar() && !AudioProcess::AudioPtr()) InitAudioProcess();
    filter.maxPitchRange = maxPitchRange;
    filter.maxVolumeRange = maxVolumeRange;
    filter.lerpValue = lerpValue;
    // The ranges are mixed with the same weight the filter gives its distances, so onFrame can
    // divide by this to get a share of the scrollbar.
    finalRange = maxVolumeRange * volumeWeight + maxPitchRange * (1 - volumeWeight);
}

void PitchTest::InitAudioProcess() {
    AudioProcess::resetAudioSession(12);
    AudioProcess::create(32000, 83, 0);
    AudioProcess::audioInit();
    AudioProcess::start();
    AudioProcess::debugFree(1);
    // onDestroyed frees the engine only when this is set, so an engine made elsewhere is left
    // alone.
    ownsEngine = true;
}

// The node passed in is not used; the data is parsed from jsonDataStr.
void PitchTest::InitData(const JsonNode&) { _initData(JsonNode::parse(jsonDataStr)); }

void PitchTest::SetData(const std::string& json) { _initData(JsonNode::parse(json)); }

void PitchTest::SetField(int integralValue, int showTime) {
    curIntegral = integralValue;
    curShowIntegralTime = showTime;
}

void PitchTest::_initData(const JsonNode& root) {
    // Accepts the data wrapped in game_group as well as the bare group.
    const JsonNode& group = root["game_group"].exists() ? root["game_group"] : root;
    countdown = group["game_data"][0]["material_data"][0]["countdown"].asInt();
    // A zero or negative time is logged and replaced by 30 seconds.
    if (countdown <= 0) {
        logError("countdown无效......" + std::to_string(countdown) + "，按" + std::to_string(kDefaultCountdown) + "秒");
        countdown = kDefaultCountdown;
    }
    Node& root_ = node();
    buttonBack = root_.find<Button>("Background/PanelWidget/buttonBack");
    buttonClearRecord = root_.find<Button>("Background/PanelWidget/buttonClearRecord");
    imageMicrophone = root_.find<Image>("Background/PanelWidget/ImageMicrophone/Image");
    if (imageMicrophone) imageMicrophone->setFillAmount(0);
    textMaxRecord = root_.find<Text>("Background/PanelWidget/imageMaxRecord/textMaxRecord");
    scrollbarValue = root_.find<Scrollbar>("Background/GameArea/RawImage/Scroll View/Scrollbar");
    // Both references are emptied first, so that a failed search below leaves them null and not on
    // the nodes of an earlier call. The chick is looked up beside the scrollbar, under the same
    // parent.
    rawImageChick = {};
    textCurHeight = {};
    if (scrollbarValue && scrollbarValue->node().parent()) {
        if (Node* chick = scrollbarValue->node().parent()->find("RawImageChick")) {
            rawImageChick = Ref<RawImage>(chick->get<RawImage>());
            textCurHeight = chick->find<Text>("RawImage/Text");
        }
    }
    // The last picture of the list is the resting one; SetChickPos shows it again once the chick
    // is down.
    if (!textureChinckStatus.empty()) showChick(textureChinckStatus.back());
    Image_Progress = root_.find<Slider>("Background/PanelWidget/Image_progress");
    if (Image_Progress) Image_Progress->setValue(0);
    if (buttonBack) {
        // Data can be loaded more than once, so old handlers are cleared to keep one click from
        // running the action twice.
        buttonBack->onClick.clear();
        buttonBack->onClick.add(bind(this, &PitchTest::BranchStop));
    }
    if (buttonClearRecord) {
        buttonClearRecord->onClick.clear();
        buttonClearRecord->onClick.add(bind(this, &PitchTest::clearRecord));
    }
    // A count-down left from earlier data is removed before a new one is added. A mini game gets
    // none, so its time does not run out here.
    Timer::DelTimer(kCountDown);
    if (!inMiniGame) {
        Timer::AddTimer(static_cast<float>(countdown), kCountDown, false, false, 0)
            ->OnUpdated(bind(this,
                             [this](float progress) {
                                 if (Image_Progress) Image_Progress->setValue(progress);
                             }))
            ->OnCompleted(bind(this, &PitchTest::onCountDownEnd));
    }
    // This has to come after the timer is added: it holds the count-down until BranchPlay resumes
    // it.
    BranchPause();
    heardVoice = false;
    CurHeight(0);
    // The record survives new data; passing it through the setter writes it into the text found
    // above.
    MaxAudioValue(maxAudioValueRecord);
}

void PitchTest::BranchPlay() {
    isPlayFlag = true;
    StartAudioProcess();
    Timer::ResumTimer(kCountDown);
}

void PitchTest::BranchPause() {
    isPlayFlag = false;
    StopAudioProcess();
    Timer::PauseTimer(kCountDown);
}

// Unlike a pause, this wipes the record and deletes the count-down, so no result is posted
// afterwards.
void PitchTest::BranchStop() {
    isPlayFlag = false;
    StopAudioProcess();
    MaxAudioValue(0);
    if (Timer::HasTimer(kCountDown)) Timer::DelTimer(kCountDown);
}

void PitchTest::StartAudioProcess() {
    listening =
        PitchListener::shared().subscribe(TuneCallBackDelegate(bind(this, &PitchTest::TuneCallBack)), {.volume = true},
                                          RecordVolumeDelegate(bind(this, &PitchTest::RecordVolumeCallback)));
}

// Cancelling ends this game's own subscription; StartAudioProcess makes a new one.
void PitchTest::StopAudioProcess() { listening.cancel(); }

// The count-down is deleted, not paused, and only _initData creates another.
void PitchTest::onDisabled() {
    if (Timer::HasTimer(kCountDown)) Timer::DelTimer(kCountDown);
}

void PitchTest::onDestroyed() {
    if (ownsEngine) {
        AudioProcess::enableRecordVolumeCal(0);
        AudioProcess::enableCal(0);
        AudioProcess::pause();
        AudioProcess::free();
        // Clearing the flag keeps the engine from being freed a second time.
        ownsEngine = false;
    }
    BranchStop();
    // If a newer instance has taken the reference over, it is kept.
    if (pitchTest.get() == this) pitchTest = {};
    LittleGameBase::onDestroyed();
}

void PitchTest::TuneCallBack(float fre, float) {
    log("tuneCallBack=" + std::to_string(fre));
    // NaN or infinity is stored as 0, since it would otherwise spread through the filter into the
    // height and the scrollbar.
    audioPitchResult = std::isfinite(fre) ? fre : 0;
    // Only a pitch heard during play counts, so sound during a pause does not change the card.
    if (isPlayFlag && audioPitchResult > 0) heardVoice = true;
    // Each new pitch puts the reset off again, so SetPitchZero runs only when none has come for
    // kPitchHoldSeconds.
    cancelInvoke("SetPitchZero");
    invoke("SetPitchZero", kPitchHoldSeconds);
}

void PitchTest::RecordVolumeCallback(float db) {
    log("RecordVolumeCallback=" + std::to_string(db));
    audioVolumeResult = db;
    if (!imageMicrophone) return;
    // The earlier fill tween is ended first, so two of them do not work on the meter at once.
    tween::kill(*imageMicrophone, true);
    tween::fill(*imageMicrophone, microphoneMeterFill(db, PlatformUtil::isAndroid()), kMeterSeconds);
}

float PitchTest::FilterData(float pitch, float volume, float weight) {
    // The direction must be taken before filtering, because the filter may store the new pitch as
    // its reference and the comparison would then be false. An equal pitch counts as down.
    startRoutine(SetChickPos(filter.curPitchValue < pitch));
    return filter.filter(pitch, volume, weight);
}

void PitchTest::onFrame() {
    if (!isPlayFlag) return;
    // Distances up to 11 give no height. A filter result of 50 leaves 39 and shows 390m; 17.8
    // leaves 6.8, is cut to 6 and shows 60m.
    const float a = FilterData(audioPitchResult, audioVolumeResult, volumeWeight) - 11;
    CurHeight(10 * static_cast<int>(std::trunc(std::max(a, 0.0f))));
    if (scrollbarValue && finalRange != 0) {
        const float current = scrollbarValue->value();
        const float goal = a / finalRange;
        // Each frame covers a hundredth of the way to the goal, or a thousandth when the pitch
        // fell. A result under 11 makes the goal negative, so the bar sinks until the clamp holds
        // it at 0.
        scrollbarValue->setValue(std::clamp(current + (goal - current) * filter.lerpValue * 0.1f, 0.0f, 1.0f));
    }
    if (curHeight > maxAudioValueRecord) MaxAudioValue(curHeight);
}

void PitchTest::showChick(const std::shared_ptr<Texture>& picture) {
    if (rawImageChick && picture) rawImageChick->setTexture(picture);
}

// onFrame starts this anew each frame through FilterData, so the old tween is killed and the
// one-second move restarts from where the chick is. On a screen 750 high it climbs towards 375 and
// sinks towards 150.
Routine PitchTest::SetChickPos(bool up) {
    if (!rawImageChick) co_return;
    Node& chick = rawImageChick->node();
    if (up) {
        tween::kill(chick);
        tween::localMoveAxis(chick, 1, 0.5f * screenHeight, kClimbSeconds);
        // The index alternates between 0 and 1, and the modulo keeps it in range when the list has
        // a single picture.
        if (!textureChinckStatus.empty())
            showChick(textureChinckStatus[static_cast<std::size_t>(indexChickStatus) % textureChinckStatus.size()]);
        indexChickStatus = (indexChickStatus + 1) % 2;
        co_await wait::seconds(kFlapSeconds);
    } else {
        const RectTransform* rt = RectTransform::of(chick);
        const float y = rt ? rt->anchoredPosition().y : chick.transform().localPosition().y;
        const float rest = screenHeight / 5;
        tween::kill(chick);
        tween::localMoveAxis(chick, 1, rest, kClimbSeconds);
        // The position was read before the new tween began. At or below the rest height, with a
        // small tolerance, the resting picture is shown; higher up, or with an empty list, the
        // falling one.
        if (y <= rest + 0.0003f && !textureChinckStatus.empty()) showChick(textureChinckStatus.back());
        else showChick(textureChinckDown);
    }
}

void PitchTest::CurHeight(int value) {
    curHeight = value;
    if (textCurHeight) textCurHeight->setText(pitchTestHeightText(value));
}

void PitchTest::MaxAudioValue(int value) {
    maxAudioValueRecord = value;
    if (textMaxRecord) textMaxRecord->setText(pitchTestHeightText(value));
}

std::string PitchTest::resultJson() const {
    JsonNode out = JsonNode::object();
    // The record is sent as text in plain metres, so 1250 goes out as "1250" and not as 1.25km.
    out.set("maxAudioValue", std::to_string(maxAudioValueRecord));
    return out.dump();
}

void PitchTest::onCountDownEnd() {
    GameResult result(ResultChannel::Numbers);
    // The test judges nothing: it has no score.
    result.info.score = -1;
    result.info.jsonData = resultJson();
    // The values given to SetField are passed on unchanged.
    result.info.showIntegralTime = curShowIntegralTime;
    result.info.integral = curIntegral;
    // It is posted as every run. Its card tells what was measured: how high the child's voice took the chick, with
    // the fewest stars a finished run gets (there is nothing right to count), or that no voice was heard.
    result.verdict = GameVerdict::of(heardVoice, 0, 1, std::nullopt,
                                     heardVoice ? "小鸡飞到了" + pitchTestHeightText(maxAudioValueRecord) + "高"
                                                : "没有听到你唱歌哦");
    report(std::move(result));
}

} // namespace pellomar
