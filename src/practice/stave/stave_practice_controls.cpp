// The controls around the score on the tablature practice page: the modes and their panel, the top bar, the two
// layouts of video and score, the more and loop panels, the tracks, the goal and listener dialogs, and the camera.
#include "practice/stave/stave_practice.h"

#include "bridge/ble/ble_helper.h"
#include "bridge/share/play_data.h"
#include "content/records/stave_practice_data.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "engines/audio/audio_process.h"
#include "game_kit/results/pass_rule.h"
#include "lesson/resources/bit_video_player.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/scene/time.h"
#include "platform/ui/controls/dropdown.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "practice/stave/number_input.h"
#include "practice/stave/stave_page_parts.h"
#include "practice/stave/stave_page_rules.h"
#include "practice/stave/stave_setting_dialogs.h"

#include <filesystem>

namespace pellomar {

using namespace stave_page;

namespace {
/// The media area across the top under the bar (large layout), and the small window over the band.
constexpr glm::vec2 kLargeMediaPosition{0, -136}, kLargeMediaSize{1334, 200};
/// The teacher's video in the large layout: the whole picture, fitted into the top of the screen above the band in
/// the bottom half, so that the teacher is seen from head to guitar; the bar lies over its top while it shows.
constexpr glm::vec2 kTeacherPosition{0, 0}, kTeacherSize{1334, 313};
constexpr glm::vec2 kSmallMediaPosition{20, -146}, kSmallMediaSize{320, 180};
/// Where the band stands: across the middle, or in the bottom half under the large media.
constexpr float kFullBandY = -34, kHalfBandY = -108;
/// The filming clock sits in the camera window's bottom-left corner.
constexpr float kRecordTimeInset = 10;
constexpr glm::vec2 kRecordTimeSize{150, 48};
constexpr float kDotBlinkSeconds = 1;
/// A track the score gives no name.
constexpr const char* kUnnamedTrack = "音轨";
/// The kit's coral: the dot stands red while nothing is filmed.
constexpr std::uint32_t kDotRed = 0xFF7A6B;


// Both anchors sit on one point, so sizeDelta is the node's whole size, and the pivot is on the
// top edge, so a negative y counts down from the anchor. With anchor {0, 1}, position {20, -146}
// and size {320, 180}, the node spans 20 to 340 across and 146 to 326 below the top. A missing
// node, or one without a RectTransform, is skipped.
void place(const Ref<Node>& node, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* rt = node ? RectTransform::of(*node) : nullptr;
    if (!rt) return;
    rt->setAnchors(anchor, anchor);
    rt->setPivot({anchor.x, 1});
    rt->setAnchoredPosition(position);
    rt->setSizeDelta(size);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Modes

void StavePractice::changeGameMode(GameMode mode) {
    // Stored first, because refreshPassTips at the end reads it. The mode buttons are not touched
    // here: a caller that wants the matching button lit calls selectModeButton itself.
    _curGameMode = mode;
    const bool scored = mode == GameMode_Score || mode == GameMode_Challenge;
    // GameMode_ErrorWait2 leaves the slider, the loop button, the score display and the video's
    // sound as the mode before it set them.
    if (mode != GameMode_ErrorWait2) {
        if (speedSlider) {
            if (scored) speedSlider->setValueWithoutNotify(1);
            speedSlider->setInteractable(!scored && mode != GameMode_ErrorWait1);
        }
        // In the scored modes a press on the slider is told why it does not move.
        show(speedBlocker, scored);
        show(recordTimeNode, false);
        if (mode != GameMode_TeacherPlay) {
            setUsable(cycleButton, !scored && mode != GameMode_ErrorWait1);
            show(scoreContentNode, scored);
        } else {
            show(scoreContentNode, false);
        }
        // The teacher's video is heard in these two modes and muted in the others that reach this
        // line.
        const bool videoSound = mode == GameMode_Listen || mode == GameMode_TeacherPlay;
        if (_videoPlayer && hasVideo) _videoPlayer->setMuteAudio(!videoSound);
    }
    if (scored) setUsable(videoRecordButton, true);
    if (mode == GameMode_Challenge) {
        show(cycleButton, false);
        show(modeChangeButton, false);
        show(moreButton, false);
        show(bluetoothButton, false);
        // Calls the plain click and not onVideoRecordButtonTap, so the camera comes on while the
        // button keeps its unselected look. The check further down for a selected camera button
        // then leaves this camera on.
        if (!isVideoRecordEnable) OnVideoRecordButtonClick();
    }
    setUsable(modeChangeButton, true);
    if (staveLayer) staveLayer->setGameMode(mode);
    // A camera the child switched on belongs to the score mode. The selected look is the sign of
    // it, and since the click is a toggle, it must be called only while the camera is on.
    if (mode != GameMode_Score && isSelected(videoRecordButton)) {
        OnVideoRecordButtonClick();
        setSelected(videoRecordButton, false);
    }
    // The layer's loop is cleared directly, because the toggle is switched off without notifying
    // its listeners.
    if (cycleToggle && cycleToggle->isOn()) {
        if (staveLayer) staveLayer->clearCycleSelect();
        cycleToggle->setIsOnWithoutNotify(false);
    }
    // Comes after the layer has its new mode. When the camera was toggled above,
    // OnVideoRecordButtonClick has already run a Reset of its own under the same mode or the one
    // before.
    Reset();
    PlayData& p = PlayData::Instance();
    p.game_speed = speedSlider ? speedSlider->value() : 1;
    p.play_score = p.play_duration = 0;
    p.play_level.clear();
    refreshPassTips();
}

void StavePractice::selectModeButton(const Ref<Node>& button) {
    // Deselecting comes before selecting, so that tapping the button of the current mode again
    // leaves it selected. In the other order it would end up unlit.
    setSelected(_lastModeButton, false);
    _lastModeButton = button;
    setSelected(_lastModeButton, true);
}

void StavePractice::onPracticeModeClick() {
    _resetTopButtonsStatus();
    selectModeButton(lianxiButton);
    // A hard score waits on a wrong note when practised on its own.
    const bool waits = !inBranchTimeline && StavePracticeData::Instance().diff == 1;
    changeGameMode(waits ? GameMode_ErrorWait1 : GameMode_Practice);
    analytics("stave-110");
}

void StavePractice::onScoreModeClick() {
    _resetTopButtonsStatus();
    selectModeButton(scoreButton);
    changeGameMode(GameMode_Score);
    analytics("stave-111");
}

void StavePractice::onListenModeClick() {
    _resetTopButtonsStatus();
    selectModeButton(listenButton);
    changeGameMode(GameMode_Listen);
    analytics("stave-112");
}

void StavePractice::onGameModeClick() {
    _resetTopButtonsStatus();
    analytics("stave-113");
    // The id is copied out before BackScene, so that opening the next scene does not depend on
    // what leaving this one does to the shared record. Unlike the other mode buttons, this one
    // leaves _curGameMode as it is.
    const std::string scoreId = StavePracticeData::Instance().scoreId;
    ZqSceneManager::Instance()->BackScene();
    ZqSceneManager::Instance()->Open("LoadResourceScene", "redirect=GameScene&scoreId=" + scoreId);
}

void StavePractice::OnModeChangeButtonClick() {
    // Must be read before _resetTopButtonsStatus, which clears the selected look. Read afterwards
    // it would be false on each tap, and a second tap could not close the panel. The more and loop
    // buttons keep the same order.
    const bool wasOpen = isSelected(modeChangeButton);
    _resetTopButtonsStatus();
    show(modeSettingPanel, !wasOpen);
    setSelected(modeChangeButton, !wasOpen);
    refreshPassTips();
    Pause(false);
    analytics("stave-102");
}

void StavePractice::refreshPassTips() {
    // A graded take: what it must reach, and the way to start one.
    const bool graded = _curGameMode == GameMode_Score;
    show(passTipsPanel, graded);
    if (!graded) return;
    // With a pass rule the tip is built from the rule and the passes made so far; without one, a
    // general invitation to play stands in its place.
    const auto rule = PassRule::of(ruleArr);
    setText(passTipsText, rule ? passTip(*rule, passedTimes) : std::string("弹完一遍，看看能得几级！"));
}

void StavePractice::onPassTipsOkClick() {
    show(passTipsPanel, false);
    Play();
}

// Shuts the panels and the track list and clears the look of the three buttons that open panels.
// The camera button is left out on purpose of its state: the mode buttons call this before
// changeGameMode, which needs that button's selected look to know that the camera must go off.
void StavePractice::_resetTopButtonsStatus() {
    show(modeSettingPanel, false);
    show(moreSettingPanel, false);
    show(cycleSettingPanel, false);
    if (trackListDown) trackListDown->node().setActive(false);
    for (const Ref<Node>* b : {&modeChangeButton, &moreButton, &cycleButton}) setSelected(*b, false);
}

void StavePractice::closePanels() { _resetTopButtonsStatus(); }

// ---------------------------------------------------------------------------------------------------------------
// The more and loop panels

void StavePractice::onMoreButtonClick() {
    const bool wasOpen = isSelected(moreButton);
    _resetTopButtonsStatus();
    show(moreSettingPanel, !wasOpen);
    setSelected(moreButton, !wasOpen);
    // Both marks are read from the layer at each tap, so they match its present state. The backing
    // sound counts as on only when the score has one.
    setSelected(metronomeButton, staveLayer && staveLayer->isMetronomeOn);
    setSelected(bgAudioButton, staveLayer && hasBgAudio && staveLayer->enableBackAudioPlay);
    Pause(false);
    analytics("stave-104");
}

// Gives only the explanation; the slider itself is held by changeGameMode, which fixes it at 1 and
// lays speedBlocker out in the same two modes.
void StavePractice::onSpeedPressed() {
    if (_curGameMode == GameMode_Score || _curGameMode == GameMode_Challenge)
        Tipsmanager::Instance().ShowTips(TipType::none, &node(), kSpeedRefused);
}

// Follows the drag live on both the score and the video, so that the two keep the same pace.
// PlayData gets the speed only in onSpeedReleased.
void StavePractice::onSpeedChanged(float value) {
    logInfo("OnSpeedSliderValueChange={}", value);
    if (staveLayer) staveLayer->setSpeed(value);
    if (_videoPlayer && hasVideo) _videoPlayer->setSpeed(value);
    speedChanging_ = true;
}

void StavePractice::onSpeedReleased() {
    speedChanging_ = false;
    // Applies the value the slider came to rest on once more, then records it. Without a slider
    // the speed is 1.
    const float value = speedSlider ? speedSlider->value() : 1;
    if (staveLayer) staveLayer->setSpeed(value);
    if (_videoPlayer && hasVideo) _videoPlayer->setSpeed(value);
    PlayData::Instance().game_speed = value;
    analytics("stave-115");
}

void StavePractice::onLoopButtonClick() {
    if (_curGameMode == GameMode_Score || _curGameMode == GameMode_Challenge) {
        Tipsmanager::Instance().ShowTips(TipType::none, &node(), kLoopRefused);
        return;
    }
    const bool wasOpen = isSelected(cycleButton);
    _resetTopButtonsStatus();
    show(cycleSettingPanel, !wasOpen);
    setSelected(cycleButton, !wasOpen);
    Pause(false);
    if (!wasOpen && staveLayer) {
        // Measures are counted from 0, so a score of 12 measures allows numbers up to 11, and an
        // empty score gives 0 and not -1. The limit is set at each opening, so it follows the
        // score the layer holds then.
        const int last = std::max(0, staveLayer->getMeasureCount() - 1);
        for (NumberInput* input : {cycleStartNumberInput.get(), cycleEndNumberInput.get()})
            if (input) input->maxNumber = last;
    }
    analytics("stave-103");
}

void StavePractice::onLoopToggle(bool on) {
    logInfo("OnCycleEnableValueChanged = {}", on ? "True" : "False");
    PlayData::Instance().game_repeat_on = on;
    if (!staveLayer) return;
    if (!on) {
        staveLayer->clearCycleSelect();
        return;
    }
    // A missing start field means the first measure, and a missing end field repeats the start, so
    // the loop runs from and to the same measure.
    const int from = cycleStartNumberInput ? cycleStartNumberInput->GetNumer() : 0;
    const int to = cycleEndNumberInput ? cycleEndNumberInput->GetNumer() : from;
    staveLayer->setCycleSelectFromTo(from, to);
    analytics("stave-114");
}

void StavePractice::onMetronomeClick() {
    if (!staveLayer) return;
    // The layer holds the true state; the button's look and PlayData are brought into line with
    // the new value after the layer has switched.
    const bool on = !staveLayer->isMetronomeOn;
    if (on) staveLayer->turnOnMetronome();
    else staveLayer->turnOffMetronome();
    setSelected(metronomeButton, on);
    PlayData::Instance().game_metronome_on = on;
    analytics(on ? "stave-119" : "stave-118");
}

void StavePractice::onBackgroundAudioClick() {
    if (!staveLayer || !hasBgAudio) return;
    const bool on = !staveLayer->enableBackAudioPlay;
    staveLayer->setBackAudioEnable(on);
    setSelected(bgAudioButton, on);
    PlayData::Instance().game_music_on = on;
    analytics(on ? "stave-117" : "stave-116");
}

// ---------------------------------------------------------------------------------------------------------------
// The top bar

void StavePractice::OnReplayButtonClick() {
    _resetTopButtonsStatus();
    Pause(false);
    Reset();
    analytics("stave-101");
}

void StavePractice::OnStaveVerticalClick() {
    // Without a login the page stays where it is and shows the login panel with a hint; BackScene
    // is reached only by a logged-in user.
    if (!UserHelper::Instance().isLogin()) {
        PanelManager::Instance().ShowPanel("LoginPanel", node().parent());
        PanelManager::Instance().ShowToast(1, kVerticalNeedsLogin);
        return;
    }
    const std::string scoreId = StavePracticeData::Instance().scoreId;
    ZqSceneManager::Instance()->BackScene();
    ZqSceneManager::Instance()->Open("LoadResourceScene", "redirect=StaveVertical&scoreId=" + scoreId +
                                                              "&playTrackType=" + std::to_string(playTrackType));
}

void StavePractice::OnTunerButtonClick() {
    _resetTopButtonsStatus();
    // The tuner is opened without BackScene, unlike the game and the vertical score, so a running
    // score is paused first.
    if (isPlaying) Pause(false);
    const ApplicationData& app = ApplicationData::Instance();
    ZqSceneManager::Instance()->Open(app.appType != Appersion::Davov_odiza ? "ORGTunerScene" : "PLMTunerScene",
                                     "instrument_type=" + app.instrumentTypeString());
    analytics("stave-105");
}

void StavePractice::OnBluetoothButtonClick() {
    _resetTopButtonsStatus();
    PanelManager::Instance().ShowPanel("BluePanel", &node(), Value(true));
}

void StavePractice::OnVideoContentClick() { show(controlContentNode, !(controlContentNode && controlContentNode->activeSelf())); }

void StavePractice::OnExpandButtonClick() {
    _resetTopButtonsStatus();
    // isExpand names the layout this call applies, not the one on screen, and is flipped at the
    // end so that the next call gives the other.
    const bool large = isExpand;
    if (large && hasVideo) {
        place(videoNode, {0.5f, 1}, kTeacherPosition, kTeacherSize);
        // As the first sibling the video is drawn before the others, so the top bar stays visible
        // over the large picture.
        if (videoNode) videoNode->setAsFirstSibling();
        if (_videoPlayer) _videoPlayer->setScaleMode(ScaleMode::ScaleToFit);
    } else if (hasVideo) {
        place(videoNode, {0, 1}, kSmallMediaPosition, kSmallMediaSize);
        if (_videoPlayer) _videoPlayer->setScaleMode(ScaleMode::ScaleToFit);
    }
    // With a video or the camera, the large layout moves the band to the bottom half. With neither
    // there is nothing to make room for, and the band stays across the middle in both layouts.
    bool half = large && hasVideo;
    if (isVideoRecordEnable) {
        // The camera's own window stands beside a teacher's video, or alone; without a video its large picture
        // takes the top in the large layout.
        const glm::vec2 at = !large && hasVideo ? glm::vec2{kSmallMediaPosition.x + kSmallMediaSize.x + 20,
                                                             kSmallMediaPosition.y}
                                                 : kSmallMediaPosition;
        // Beside a small teacher's video the window starts at 20 + 320 + 20 = 360, leaving a gap
        // of 20; in the other cases it starts at 20.
        place(_videoRecordDispalyNode, {0, 1}, at, kSmallMediaSize);
        show(_videoRecordDisplayBg, large && !hasVideo);
        place(_videoRecordDisplayBg, {0.5f, 1}, kLargeMediaPosition, kLargeMediaSize);
        half = large;
        // Placed by its top edge, so the clock's height is added back: -146 - 180 + 48 + 10 =
        // -268. The clock then spans 268 to 316 below the top, ending 10 above the window's lower
        // edge at 326.
        place(recordTimeNode, {0, 1}, {at.x + kRecordTimeInset, at.y - kSmallMediaSize.y + kRecordTimeSize.y + kRecordTimeInset},
              kRecordTimeSize);
    }
    if (auto* rt = staveContentNode ? RectTransform::of(*staveContentNode) : nullptr)
        rt->setAnchoredPosition({0, half ? kHalfBandY : kFullBandY});
    if (staveLayer) staveLayer->setStaveShowStyle(half ? StaveShowStyle::BottomHalfScreen : StaveShowStyle::FullScreen);
    isExpand = !isExpand;
}

void StavePractice::resetStaveAndVideoUI() {
    // Setting the flag first makes the call land in the large layout whatever was on screen. It
    // leaves the flag false, so the next tap on the expand button gives the small one.
    isExpand = true;
    OnExpandButtonClick();
}

// ---------------------------------------------------------------------------------------------------------------
// Tracks

void StavePractice::fillTrackList() {
    if (!trackListDown || !staveLayer) return;
    const auto& tracks = staveLayer->tracks();
    std::vector<std::string> names;
    // One name goes in for each track, in track order, because onTrackChosen hands the chosen
    // option's index straight to showTrack as a track number.
    for (int i = 0; i < tracks.count(); ++i) {
        const std::string& name = tracks[static_cast<std::size_t>(i)].name;
        names.push_back(name.empty() ? kUnnamedTrack : name);
    }
    const auto options = trackOptions(names);
    const auto shown = static_cast<std::size_t>(std::max(0, staveLayer->shownTrack()));
    trackListDown->clearOptions();
    trackListDown->addOptions(options);
    // Set without notifying: a notification could lead through onTrackChosen and showTrack back
    // into this method. An index beyond the options, as with a score without tracks, leaves the
    // text as it was.
    trackListDown->setValueWithoutNotify(static_cast<int>(shown));
    if (shown < options.size()) setText(playTrackText, options[shown]);
}

void StavePractice::refreshTrackView() {
    if (!staveLayer) return;
    const auto& tracks = staveLayer->tracks();
    const int count = tracks.count();
    // The second track is read only when it exists; otherwise its string count is passed as 0.
    const int secondStrings = count > 1 ? tracks[1].stringNum : 0;
    const bool offered = offersTrackSwitch(count, ApplicationData::Instance().instrumentTypeInt(), secondStrings);
    show(playTrackButton, offered);
    show(trackHint, count < 2);
    if (!playTrackButton) return;
    // An offered switch returns to the first track's side at each refresh. The left picture
    // therefore shows exactly when the switch is offered, and the right one when it is not.
    if (offered) playTrackType = 0;
    show(Ref<Node>(playTrackButton->find("leftImage")), offered && playTrackType == 0);
    show(Ref<Node>(playTrackButton->find("rightImage")), !offered || playTrackType == 1);
}

void StavePractice::showTrack(int track) {
    if (!staveLayer) return;
    // The layer changes first, since fillTrackList asks it which track is shown.
    staveLayer->ChangeTrack(track);
    fillTrackList();
}

void StavePractice::onPlayTrackTextClick() {
    if (!trackListDown) return;
    const bool open = !trackListDown->node().activeSelf();
    trackListDown->node().setActive(open);
    if (open) trackListDown->show();
}

void StavePractice::onTrackChosen(int option) {
    if (trackListDown) trackListDown->node().setActive(false);
    showTrack(option);
}

void StavePractice::onPlayTrackButtonClick() {
    playTrackType = playTrackType == 0 ? 1 : 0;
    showTrack(playTrackType);
    if (!playTrackButton) return;
    show(Ref<Node>(playTrackButton->find("leftImage")), playTrackType == 0);
    show(Ref<Node>(playTrackButton->find("rightImage")), playTrackType == 1);
}

// ---------------------------------------------------------------------------------------------------------------
// The goal and listener dialogs

void StavePractice::onGoalButtonClick() {
    if (!practiceSetting) return;
    Pause(false);
    // The lesson's resource gives the id when there is one; otherwise the page's own resourceId is
    // used.
    practiceSetting->show(_curBITResource ? _curBITResource->id : resourceId, _curBITResource);
}

int StavePractice::listenTarget() const {
    constexpr int kTeacher = 0, kStudent = 1, kNobody = 2;
    // Listening wins over the layer's setting: in this mode the answer is the teacher even with
    // recognition off. In other modes the child is assumed unless a layer says that recognition is
    // off.
    if (_curGameMode == GameMode_Listen) return kTeacher;
    return staveLayer && !staveLayer->enableAudioProcess ? kNobody : kStudent;
}

void StavePractice::onListenerButtonClick() {
    if (!recognizeSetting) return;
    _resetTopButtonsStatus();
    Pause(false);
    recognizeSetting->show(_curBITResource ? static_cast<int>(_curBITResource->type) : 0, listenTarget());
}

// ---------------------------------------------------------------------------------------------------------------
// The camera

void StavePractice::setPlayPicture(bool playing) {
    Image* icon = playButton ? playButton->find<Image>("icon") : nullptr;
    if (!icon) return;
    // The camera flag picks the pair of pictures, so this must run after the flag has changed, as
    // OnVideoRecordButtonClick does.
    if (isVideoRecordEnable) icon->setSprite(playing ? bit_stave_recording : bit_stave_record);
    else icon->setSprite(playing ? bit_stave_pause : bit_stave_play);
}

void StavePractice::OnVideoRecordButtonClick() {
    _resetTopButtonsStatus();
    // The small window's visibility decides the direction of the toggle, so whatever shows or
    // hides it must keep the camera in step; openCamera and releaseCamera do both.
    if (_videoRecordDispalyNode && _videoRecordDispalyNode->activeSelf()) {
        releaseCamera();
        // With a teacher's video there are still two layouts to switch between; with neither video
        // nor camera the expand button has nothing to lay out.
        if (!hasVideo) setUsable(expandButton, false);
    } else {
        openCamera();
        setUsable(expandButton, true);
    }
    setPlayPicture(false);
    Reset();
    isExpand = true;
    OnExpandButtonClick();
}

void StavePractice::onVideoRecordButtonTap() {
    OnVideoRecordButtonClick();
    // The button wears its pressed look while the child has the camera on (a challenge turns it on without it).
    setSelected(videoRecordButton, isVideoRecordEnable);
}

// Hiding takes the large picture and the clock away too. Showing brings back only the small
// window: openCamera decides on the large picture, and startCapture shows the clock.
void StavePractice::showCameraPreview(bool on) {
    show(_videoRecordDispalyNode, on);
    if (!on) show(_videoRecordDisplayBg, false);
    if (!on) show(recordTimeNode, false);
}

void StavePractice::openCamera() {
    logInfo("createVideoProcess");
    isVideoRecordEnable = true;
    isVideoRecording = false;
    // The process is created before videoRecordTexture is read, so that the large picture shares
    // the texture of the process now running.
    camera().createProcess(_videoRecordDispalyImage.get());
    if (_videoRecordDisplayBgImage) _videoRecordDisplayBgImage->setTexture(camera().videoRecordTexture);
    showCameraPreview(true);
    show(_videoRecordDisplayBg, !hasVideo);
    blinkDot(false);
}

void StavePractice::releaseCamera() {
    logInfo("stopVideoProcess");
    // A take still being filmed is ended and its file deleted while the camera is held, before the
    // flag that marks it is cleared. A take already ended keeps its file. The pictures let go of
    // the texture before the camera is released.
    if (isVideoRecording) endCapture(true);
    isVideoRecordEnable = isVideoRecording = false;
    if (_videoRecordDispalyImage) _videoRecordDispalyImage->setTexture(nullptr);
    if (_videoRecordDisplayBgImage) _videoRecordDisplayBgImage->setTexture(nullptr);
    camera().release();
    showCameraPreview(false);
    setSelected(videoRecordButton, false);
}

void StavePractice::startCapture() {
    // A take that is already open is resumed, keeping its path and the seconds filmed so far. Only
    // a fresh one reads a new path, after the camera has started, and sets the count to 0.
    if (isVideoRecording) {
        logInfo("videoProcessResumeCapture: {}", _recordVideoPath);
        camera().resumeCapture();
    } else {
        camera().startCapture();
        _recordVideoPath = camera()._recordVideoPath;
        isVideoRecording = true;
        capturedBefore_ = 0;
        logInfo("startVideoCapture: {}", _recordVideoPath);
    }
    captureStarted_ = static_cast<float>(Time::now());
    show(recordTimeNode, true);
    blinkDot(true);
}

void StavePractice::pauseRecordClock() {
    // Adds the current stretch to the total, and -1 then marks the clock as stopped. Started at
    // 100 and paused at 112, it adds 12; a second call, such as the one in endCapture after a
    // pause, adds nothing.
    if (captureStarted_ >= 0) capturedBefore_ += static_cast<float>(Time::now()) - captureStarted_;
    captureStarted_ = -1;
}

void StavePractice::endCapture(bool deleteFile) {
    logInfo("stopVideoCapture: {}", _recordVideoPath);
    isVideoRecording = false;
    // Capture stops before the file is deleted, and the clock is paused before its total is set to
    // 0, or the last stretch would be added to the cleared total. A kept file keeps its path and
    // its length.
    camera().stopCapture();
    pauseRecordClock();
    blinkDot(false);
    if (deleteFile) {
        capturedBefore_ = 0;
        show(recordTimeNode, false);
        if (!_recordVideoPath.empty()) {
            logInfo("deleteRecordVideoFile: {}", _recordVideoPath);
            TakeRecorder::deleteFile(_recordVideoPath);
        }
    }
}

bool StavePractice::captureExists() const {
    // The path outlives a deleted file, so a path alone proves nothing and the disk is asked.
    return !_recordVideoPath.empty() && std::filesystem::is_regular_file(_recordVideoPath);
}

void StavePractice::blinkDot(bool on) {
    dotBlink_.kill();
    Graphic* dot = _videoRecordDot ? _videoRecordDot->get<Graphic>() : nullptr;
    if (!dot) return;
    // The colour is set anew each time, because a fade killed midway would leave the dot partly
    // transparent. Without blinking it then stands still in this colour.
    dot->setColor(Color::rgb(kDotRed));
    // Fades out in one second and back in the next, so a whole blink takes two, and repeats until
    // dotBlink_ is killed.
    if (on) dotBlink_ = tween::fade(*dot, 0, kDotBlinkSeconds).loops(-1, LoopType::Yoyo);
}

} // namespace pellomar
