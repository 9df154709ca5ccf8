/*
 * Turns the recorded volume into a number of lit lamps and shows it as lamps, microphone fill and
 * glow until the round's time is up. The audio callback only stores the latest volume in a static;
 * onFrame reads it, counts the played and bright seconds and passes the lamp count to
 * changLampColor and showLevel. Init has to find the template's nodes first, since frames do
 * nothing before that. New data ends in OnReplayClick, which resets the counters and leaves the
 * round paused until BranchPlay. When the clock reaches zero, OnGameEnd stops recording, grades
 * the counters and reports.
 */
#include "games/voice/pitch_game_ctrl.h"

#include "engines/audio/audio_process.h"
#include "game_kit/base/little_game_assets.h"
#include "platform/anim/tween.h"
#include "platform/input/input.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace pellomar {

namespace {
// The fall time applies only when no lamp is lit; a drop from 10 lamps to 3 still takes the rise
// time.
constexpr float kRiseSeconds = 0.2f;
constexpr float kFallSeconds = 1.0f;
} // namespace

std::string PitchGameResuleDataClass::toJson() const {
    JsonNode out = JsonNode::object();
    out.set("isPass", isPass);
    out.set("volumChangeCount", volumChangeCount);
    out.set("rePlayCount", rePlayCount);
    return out.dump();
}

// Truncation goes towards zero: with the firefly offset of 32, -20.7 dB becomes -20 and lights 12
// lamps, while anything of -32 dB or lower lights none.
int lampCountFor(float volumeDb, const PitchGameLook& look) {
    // A NaN would pass through the clamp, and casting it to int is undefined.
    if (!std::isfinite(volumeDb)) return 0;
    const float n = std::trunc(volumeDb) + static_cast<float>(look.decibelOffset);
    return static_cast<int>(std::clamp(n, 0.0f, static_cast<float>(look.lampCount)));
}

void PitchGameCtrl::describe(Type<PitchGameCtrl>& type) {
    type.field("speakSprite", &PitchGameCtrl::speakSprite)
        .field("listenSprite", &PitchGameCtrl::listenSprite)
        .field("isMiniGame", &PitchGameCtrl::isMiniGame)
        .method("OnReplayClick", &PitchGameCtrl::OnReplayClick)
        .method("OnGoClick", &PitchGameCtrl::OnGoClick)
        .method("OnBackClick", &PitchGameCtrl::OnBackClick)
        .method("CommitResuleData", &PitchGameCtrl::CommitResuleData);
}

PitchGameCtrl::PitchGameCtrl() : PitchGameCtrl(PitchGameLook{}) {}

PitchGameCtrl::PitchGameCtrl(PitchGameLook look) : look_(look) { resultData.rePlayCount = 0; }

PitchGameLook NewPitchGameCtrl::fireflies() {
    PitchGameLook look;
    look.gameType = 32;
    look.lampCount = 22;
    look.decibelOffset = 32;
    look.mask = PitchGameLook::Mask::Fade;
    look.liveModeLongTime = true;
    look.timeFromTemplate = false;
    look.logsVolume = true;
    look.silentWords = "这次萤火虫一只也没有亮，大声唱一唱试试吧！";
    look.lampName = "萤火虫";
    look.lampMeasure = "只";
    return look;
}

NewPitchGameCtrl::NewPitchGameCtrl() : PitchGameCtrl(fireflies()) {}

// The cases run from weakest to strongest, and the first that fits decides: no lamp, fewer than
// half, half but too briefly, then won.
GameVerdict volumeRoundVerdict(int mostLamps, float brightSeconds, float playedSeconds, const PitchGameLook& look) {
    // A round is sung when the voice kept the row half lit for this share of it.
    constexpr float kSungShare = 1.0f / 3;
    // At least one lamp is assumed, so the clamp's bounds stay in order and the total is never
    // zero.
    const int lamps = std::max(look.lampCount, 1);
    const int lit = std::clamp(mostLamps, 0, lamps);
    if (lit == 0) return GameVerdict::of(false, 0, 0, std::nullopt, look.silentWords);
    // Doubling avoids rounding an odd row: of 13 lamps, 6 fall short (12 < 13) and 7 are enough.
    if (2 * lit < lamps)
        return GameVerdict::of(false, lit, lamps, std::nullopt,
                               std::string(look.lampName) + "最多亮了" + std::to_string(lit) + look.lampMeasure +
                                   "，再大声一点试试吧！");
    // A 30-second round needs 10 bright seconds. A round that is too brief is credited with at
    // most half the row, so even 13 of 13 lamps count as 6 here.
    if (brightSeconds < kSungShare * playedSeconds)
        return GameVerdict::of(false, std::min(lit, lamps / 2), lamps, std::nullopt,
                               std::string(look.lampName) + "只亮了一会儿，唱得长一点试试吧！");
    return GameVerdict::of(true, lit, lamps);
}

// A failed instantiation is returned as null, so callers have to check.
PitchGameCtrl* PitchGameCtrl::Create(int gameType) {
    auto* game = LittleGameAssets::instantiateGame<PitchGameCtrl>(gameType);
    if (game) game->Init();
    return game;
}

void PitchGameCtrl::onCreated() {
    LittleGameBase::onCreated();
    Init();
}

void PitchGameCtrl::Init() {
    Node& root = node();
    if (const RectTransform* rt = RectTransform::of(root); rt && rt->rect().width > 0) screenWidth = rt->rect().width;
    float screenHeight = 750;
    if (const RectTransform* rt = RectTransform::of(root); rt && rt->rect().height > 0)
        screenHeight = rt->rect().height;
    lampTrans = Ref<Node>(root.find("bgImg/lampTrans"));
    maskImgPos = Ref<Node>(root.find("bgImg/maskImg"));
    maskImage = root.find<Image>("bgImg/maskImg");
    backBtn = root.find<Button>("bgImg/BackBtn");
    progressSlider = root.find<Slider>("bgImg/Progressbar");
    timeText = root.find<Text>("bgImg/TimeImg/Text");
    timeObj = Ref<Node>(root.find("bgImg/TimeImg"));
    microphoneImg = root.find<Image>("bgImg/MicrophoneImg/Image");
    // Both Create and onCreated call Init, so the list is emptied first; otherwise a second run
    // would hold each lamp twice.
    litImages.clear();
    // The lit picture is the first child of each lamp node. Their order in the template is the
    // order in which changLampColor lights them, and a node without children is left out.
    if (Node* lamps = lampTrans.get())
        for (std::size_t i = 0; i < lamps->childCount(); ++i)
            if (Node& lamp = lamps->child(i); lamp.childCount() > 0) litImages.emplace_back(&lamp.child(0));
    // A mismatch is only logged. The lamp loops go by the pictures found and stay in range, while
    // the glow and microphone shares still divide by lampCount.
    if (litImages.size() != static_cast<std::size_t>(look_.lampCount))
        logError("灯的数量与模板不符......" + std::to_string(litImages.size()));
    if (microphoneImg) microphoneImg->setFillAmount(0);
    // One screen width to the left is the sliding glow's resting place, used again by restMask and
    // showLevel.
    minVec = {-screenWidth, 0, 0};
    if (Node* mask = maskImgPos.get()) {
        if (look_.mask == PitchGameLook::Mask::Slide) {
            if (RectTransform* rt = RectTransform::of(*mask)) rt->setSizeDelta({3 * screenWidth, screenHeight});
            mask->transform().setLocalPosition(minVec);
        } else if (maskImage) {
            maskImage->setColor(maskImage->color().withAlpha(0));
        }
    }
    if (backBtn) backBtn->onClick.add(bind(this, &PitchGameCtrl::OnBackClick));
    time = roundSeconds();
    if (progressSlider) progressSlider->maxValue = roundSeconds();
    initialised = true;
}

// The long time needs both the look's flag and inLiveMode equal to 1; any other live mode value
// gives 30 seconds.
float PitchGameCtrl::roundSeconds() const {
    return look_.liveModeLongTime && inLiveMode == 1 ? kLiveSeconds : kRoundSeconds;
}

// The older look goes by the template's isMiniGame alone. The firefly look needs inLiveMode to be
// 0, so a live round keeps its full time and does not end by the clock.
bool PitchGameCtrl::timeRuns() const {
    if (look_.timeFromTemplate) return !isMiniGame;
    return !inMiniGame && inLiveMode == 0;
}

// For the firefly look this is not the exact opposite of timeRuns: an inLiveMode of 2 would stop
// the clock but leave its display visible.
bool PitchGameCtrl::timeHidden() const {
    if (look_.timeFromTemplate) return isMiniGame;
    return inMiniGame || inLiveMode == 1;
}

// The older look does not read the node and takes its id from game_id; the firefly look reads the
// id from the node in initData. Both end in OnReplayClick and so start paused.
void PitchGameCtrl::InitData(const JsonNode& node) {
    if (look_.timeFromTemplate) {
        mode = 0;
        gameId = game_id;
        if (timeHidden()) {
            if (timeObj) timeObj->setActive(false);
            if (progressSlider) progressSlider->node().setActive(false);
        }
        OnReplayClick();
        return;
    }
    initData(node);
}

// Empty text is ignored and leaves the current round as it is.
void PitchGameCtrl::setData(const std::string& json) {
    if (json.empty()) return;
    initData(JsonNode::parse(json));
}

void PitchGameCtrl::initData(const JsonNode& node) {
    gameId = node["game_id"].asString();
    if (timeHidden()) {
        if (timeObj) timeObj->setActive(false);
        if (progressSlider) progressSlider->node().setActive(false);
    }
    mode = 0;
    OnReplayClick();
}

void PitchGameCtrl::SetField(int integralValue, int showTime) {
    curIntegral = integralValue;
    curShowIntegralTime = showTime;
}

void PitchGameCtrl::BranchPlay() {
    setRecognizeEnable(true);
    isPause = false;
}

void PitchGameCtrl::BranchPause() {
    setRecognizeEnable(false);
    OnPause();
}

void PitchGameCtrl::BranchBack() { setRecognizeEnable(false); }

void PitchGameCtrl::onDisabled() { setRecognizeEnable(false); }

// Only the round stops here and recording goes on; BranchPause is the call that also switches the
// recording off. The next frame puts the lamps out.
void PitchGameCtrl::OnPause() {
    if (microphoneImg && speakSprite) microphoneImg->setSprite(speakSprite);
    log(resultData.toJson());
    isPause = true;
}

// The data paths call this too, so the first start already makes rePlayCount 1.
void PitchGameCtrl::OnReplayClick() {
    time = roundSeconds();
    if (progressSlider) {
        progressSlider->maxValue = roundSeconds();
        progressSlider->setValue(time);
    }
    showTime();
    resultData.rePlayCount += 1;
    resultData.isPass = false;
    resultData.volumChangeCount = 0;
    mostLamps = 0;
    playedSeconds = brightSeconds = 0;
    // Paused frames clear the lamps, the glow and currentVolum, so none of them needs resetting
    // here.
    isPause = true;
}

// Fractions are cut off, so 29.9 shows as 29s, and a time just below zero shows as 0s.
void PitchGameCtrl::showTime() {
    if (timeText) timeText->setText(std::to_string(static_cast<int>(std::max(0.0f, time))) + "s");
}

// Nothing is drawn here; onFrame picks the value up. The static holds one volume for all
// instances.
void PitchGameCtrl::recordVolumeCallback(float db) { volum = db; }

// Repeated calls are harmless: with isRecording as the guard, a BranchPause followed by onDisabled
// stops the recording once.
void PitchGameCtrl::setRecognizeEnable(bool on) {
    if (on && !isRecording) startAudioProcess();
    else if (!on && isRecording) stopAudioProcess();
}

void PitchGameCtrl::startAudioProcess() {
    isRecording = true;
    const bool logs = look_.logsVolume;
    AudioProcess::setRecordVolumeCallback(bind(this, [this, logs](float db) {
        recordVolumeCallback(db);
        if (logs) log(std::to_string(db) + "==============");
    }));
    AudioProcess::startRecordVolume();
    AudioProcess::enableRecordVolumeCal(1);
    AudioProcess::enableCal(1);
}

// Only the volume calculation is switched off; the next start registers the callback again.
void PitchGameCtrl::stopAudioProcess() {
    isRecording = false;
    AudioProcess::enableRecordVolumeCal(0);
}

// The running tween is killed first, or it would go on moving the glow after the reset. The
// immediately flag matters only to the fading look; the sliding one jumps back in either case.
void PitchGameCtrl::restMask(bool immediately) {
    Node* mask = maskImgPos.get();
    if (!mask) return;
    tween::kill(*mask);
    if (look_.mask == PitchGameLook::Mask::Slide) {
        mask->transform().setLocalPosition(minVec);
    } else if (maskImage) {
        tween::kill(*maskImage);
        if (immediately) maskImage->setColor(maskImage->color().withAlpha(0));
        else tween::fade(*maskImage, 0, kFallSeconds);
    }
}

void PitchGameCtrl::onFrame() {
    if (!initialised) return;
    // The P and A keys change only the pause state and leave recording as it is.
    if (Input::keyDown("p")) OnPause();
    if (Input::keyDown("a")) isPause = false;
    if (isPause) {
        for (auto& lit : litImages)
            if (lit) lit->setActive(false);
        currentVolum = 0;
        restMask(true);
        if (microphoneImg) microphoneImg->setFillAmount(0);
        return;
    }
    if (timeRuns()) time -= Time::delta();
    showTime();
    if (progressSlider) progressSlider->setValue(std::max(0.0f, time));
    int lamps = lampCountFor(volum, look_);
    // Played time counts even while the clock stands still, so the bright share is measured
    // against real playing time.
    playedSeconds += Time::delta();
    // This is the same half-row test as in volumeRoundVerdict, and the two must agree for the
    // bright share to mean what the verdict assumes.
    if (2 * lamps >= look_.lampCount) brightSeconds += Time::delta();
    // The record is marked passed whatever the voice did; how well it was sung is decided by the
    // verdict in OnGameEnd. Setting lamps to zero makes the calls below darken the row, and
    // isPause keeps showLevel from starting a new glow tween after restMask.
    if (time <= 0) {
        restMask(true);
        lamps = 0;
        resultData.isPass = true;
        OnGameEnd();
        log(resultData.toJson());
        isPause = true;
    }
    data = static_cast<float>(lamps);
    changLampColor(lamps);
    showLevel(lamps);
}

void PitchGameCtrl::changLampColor(int n) {
    // The comparison needs the previous frame's count, so it comes before the assignment. Going
    // from 4 lamps to 9 is not counted, from 4 to 10 is.
    if (std::abs(n - currentVolum) > kVolumeJump) resultData.volumChangeCount += 1;
    currentVolum = n;
    mostLamps = std::max(mostLamps, n);
    for (std::size_t i = 0; i < litImages.size(); ++i)
        if (litImages[i]) litImages[i]->setActive(static_cast<int>(i) < n);
}

void PitchGameCtrl::showLevel(int n) {
    const float share = static_cast<float>(n) / static_cast<float>(look_.lampCount);
    if (microphoneImg) {
        if (listenSprite) microphoneImg->setSprite(listenSprite);
        microphoneImg->setFillAmount(share);
    }
    Node* mask = maskImgPos.get();
    // The pause test comes after the microphone update, so the final frame still empties the
    // microphone fill.
    if (!mask || isPause) return;
    if (look_.mask == PitchGameLook::Mask::Slide) {
        // Every playing frame starts a new tween, so the last one has to go first or they would
        // pull the glow to different places.
        tween::kill(*mask);
        // The template gives the glow its pivot beyond its right edge, so that x = 0 shows none of it and
        // x = screenWidth all of it.
        const float x =
            n != 0 ? static_cast<float>(n) * (screenWidth / static_cast<float>(look_.lampCount)) : -screenWidth;
        // With 13 lamps on a screen 1334 wide, 6 lamps aim at about x = 616. Zero lamps aim at
        // -1334, the resting place, over the longer fall time.
        tween::localMoveAxis(*mask, 0, x, n != 0 ? kRiseSeconds : kFallSeconds);
    } else if (maskImage) {
        tween::kill(*maskImage);
        tween::fade(*maskImage, share, n != 0 ? kRiseSeconds : kFallSeconds);
    }
}

// The total_time sent is the fixed 600, not the length of the round played.
std::string PitchGameCtrl::resultJson() const {
    JsonNode out = JsonNode::object();
    out.set("total_time", kTotalTime);
    out.set("game_type", look_.gameType);
    out.set("game_id", gameId);
    out.set("mode", mode);
    return out.dump();
}

void PitchGameCtrl::OnGameEnd() {
    setRecognizeEnable(false);
    // SetField's values reach the host only from the firefly look; the older one sends -1 and 0
    // instead.
    const bool older = look_.timeFromTemplate;
    GameResult result(ResultChannel::Numbers);
    result.info.jsonData = resultJson();
    result.info.showIntegralTime = older ? -1 : curShowIntegralTime;
    result.info.integral = older ? 0 : curIntegral;
    // The counters still hold the finished round, because only OnReplayClick clears them.
    result.verdict = volumeRoundVerdict(mostLamps, brightSeconds, playedSeconds, look_);
    report(std::move(result));
}

} // namespace pellomar
