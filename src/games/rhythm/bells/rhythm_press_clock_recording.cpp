// Press the bell's recordings: the child's singing (a WAV made an MP3 at the end), the camera filming the child, or
// the whole screen filmed by the screen-recording kit with the microphone while the camera's small picture shows.
// Host recording (a stage show, or a host that films on its own) records none of them here.
#include "games/rhythm/bells/rhythm_press_clock_new2.h"

#include "bridge/host/native_bridge_helper.h"
#include "content/records/result_data.h"
#include "core/events/event_manager.h"
#include "core/lua/panel_manager.h"
#include "core/timing/timer.h"
#include "engines/audio/audio_recorder.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "game_kit/hosts/music_challenge_scene.h"
#include "game_kit/panels/count_down_panel.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"
#include "recording/capture/record_video.h"
#include "recording/capture/video_process.h"
#include "ui/input/drag.h"

namespace pellomar {

namespace {
constexpr int kCameraFps = 25;
constexpr int kVideoSavedMode = 10;
// Size of a corner picture. In `layOut` both anchors sit on one point, so the size delta is the
// real width and height.
constexpr glm::vec2 kSmallPicture{319, 233};
// Strip kept free under the camera's picture for its caption. `InitRecordCanvas` drops it to 0
// when the picture fills the screen.
constexpr float kCaptionHeight = 51;
/// The paper between the child's small picture and the staff that begins beside it.
constexpr float kBesidePicture = 20;
constexpr const char* kPermissionEvent = "onRecordScreenPermissionCallback";
constexpr const char* kRefused = "录屏失败,请确认是否授权";
constexpr std::size_t kSwitchOn = 0, kSwitchOff = 1;

const char* yesNo(bool on) { return on ? "True" : "False"; }

// A panel without a `UIDrag` is left as it is.
void setDraggable(Node& panel, bool on) {
    if (UIDrag* drag = panel.get<UIDrag>()) drag->canDrag = on;
}

/// A corner picture at its place, or the whole screen.
void layOut(Node& panel, bool fullScreen, glm::vec2 home) {
    // Anchors are set before offsets, position and size, because those are measured from the
    // anchors. Stretched anchors with zero offsets fill the parent; anchors on the top left corner
    // let `home` and the fixed size count.
    RectTransform* rt = RectTransform::of(panel);
    if (!rt) return;
    if (fullScreen) {
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
        rt->setOffsetMin({0, 0});
        rt->setOffsetMax({0, 0});
    } else {
        rt->setAnchorMin({0, 1});
        rt->setAnchorMax({0, 1});
        rt->setAnchoredPosition(home);
        rt->setSizeDelta(kSmallPicture);
    }
    // A full-screen picture must stay put, since dragging it would uncover an edge. The small one
    // may be moved out of the way.
    setDraggable(panel, !fullScreen);
}
} // namespace

// ---- Which recording.

void RhythmPressClockNew2::showCornerPicture(Node* picture) {
    if (!picture) return;
    picture->setActive(true);
    MusicalNotationGameLayer* layer = mnLayer.get();
    RectTransform* rt = layer ? RectTransform::of(layer->node()) : nullptr;
    // The picture is already showing by now: a missing layer or a full-screen picture skips just
    // the move of the staff.
    if (fullScreenRecord || !rt) return;
    const Rect seen = screenRectOf(*picture), staff = screenRectOf(layer->node());
    // The two must overlap in height. Edges that merely touch do not count, so a picture ending
    // exactly where the staff begins moves nothing.
    const bool overStaff = seen.y < staff.y + staff.height && seen.y + seen.height > staff.y;
    // How far the start has to move. A picture from 0 to 319 over a staff from 100 to 1100 gives
    // 319 + 20 - 100 = 239: the staff then runs from 339 to 1100. Calling again with the picture
    // in the same place gives 0, so repeated calls do not shrink the staff further.
    const float by = seen.x + seen.width + kBesidePicture - staff.x;
    // A picture that begins right of the staff's middle is let be, as clearing it would cost more
    // than half of the staff.
    if (!overStaff || by <= 0 || seen.x > staff.x + staff.width / 2) return;
    // The staff keeps its right end; the cursor, and the sparkle over it, move on with its start.
    rt->setAnchoredPosition(rt->anchoredPosition() + glm::vec2(by / 2, 0));
    // Half the move in position and the whole of it in width hold the right end still for a
    // centred pivot: the centre goes right by `by / 2` and each side comes in by `by / 2`.
    rt->setSizeDelta(rt->sizeDelta() - glm::vec2(by, 0));
    if (RectTransform* sparkle = particalParentObj ? RectTransform::of(*particalParentObj) : nullptr)
        sparkle->setAnchoredPosition(sparkle->anchoredPosition() + glm::vec2(by, 0));
}

void RhythmPressClockNew2::setRecordCmera(bool on) {
    log(std::string("是否录制摄像头...设置变量............") + yesNo(on));
    _isRecordCmera = on;
}

bool RhythmPressClockNew2::isHaveRecord() const {
    // Both flags are needed. `onScreenRecordingFailed` clears `_isreplayKit`, so after a refusal
    // this and `screenFilming()` turn false and the play goes on unrecorded.
    const bool on = _isreplayKit && isReplayKitAll;
    log(std::string("是否录制屏幕...获取变量............") + yesNo(on));
    return on;
}

// These read the recorder's static fields, so they give what the recorder holds at the moment of
// the call. Copy the text if it must outlast a later recording.
const std::string& RhythmPressClockNew2::recordAudioFileId() const { return AudioRecordManager::recordFileId; }
const std::string& RhythmPressClockNew2::recordAudioFileDirectory() const {
    return AudioRecordManager::recordFileDirectory;
}

void RhythmPressClockNew2::InitRecordCanvas() {
    // The camera's panel is tried first, so one panel at most is laid out per call. In a stage
    // show both conditions are false and nothing changes.
    if (filming() && videoPanel) {
        if (RectTransform* image = videoRawImg ? RectTransform::of(videoRawImg->node()) : nullptr) {
            // Just the vertical offsets change; the left and right ones are read back and kept.
            image->setOffsetMin({image->offsetMin().x, fullScreenRecord ? 0 : kCaptionHeight});
            image->setOffsetMax({image->offsetMax().x, 0});
        }
        layOut(*videoPanel, fullScreenRecord, videoPanelHome_);
        if (Node* title = videoPanel->find("title")) title->setActive(!fullScreenRecord);
    } else if (screenFilming() && previewPanel) {
        layOut(*previewPanel, fullScreenRecord, previewPanelHome_);
        if (fullScreenRecord && noteBg) noteBg->setActive(true);
    }
}

void RhythmPressClockNew2::showSwitch(bool on) {
    const std::size_t at = on ? kSwitchOn : kSwitchOff;
    // A missing button, or a picture list too short for the wanted element, leaves the switch
    // looking as it did.
    if (Image* image = videoBtnObj ? videoBtnObj->get<Image>() : nullptr; image && at < videoSwitchSprArr.size())
        image->setSprite(videoSwitchSprArr[at]);
}

void RhythmPressClockNew2::ChangeVideo() {
    // For a screen recording the switch merely hides or shows the child's picture; the recording
    // itself runs on.
    if (screenFilming()) {
        if (!previewPanel) return;
        const bool show = !previewPanel->activeSelf();
        previewPanel->setActive(show);
        showSwitch(show);
        // The picture may have been dragged before it was hidden, so it comes back at its home
        // place.
        if (RectTransform* rt = RectTransform::of(*previewPanel); show && rt && !fullScreenRecord)
            rt->setAnchoredPosition(previewPanelHome_);
        return;
    }
    if (!filming() || !_recordVideo) return;
    // Switching off throws the take away, so after off and on again the file holds just what was
    // filmed since the last switch-on.
    if (isRecord) DownRecord(true);
    else OpenRecord();
}

// ---- The camera.

void RhythmPressClockNew2::beginCameraRecording() {
    // Prepares the recorder without filming; `OpenRecord` starts the take. The picture, panel and
    // caption are handed over before `Init`, and `_recordVideo` must be set because `OpenRecord`,
    // `DownRecord` and `ChangeVideo` skip the camera without it.
    RecordVideo& r = RecordVideo::Get(node());
    _recordVideo = Ref<RecordVideo>(&r);
    r.rawImage = videoRawImg;
    r.RecordVideoPanel = videoPanel;
    r.userInfo = videoUserText;
    r.Init();
    r.setEnabled(true);
    r.isRecordCmera = _isRecordCmera;
    showCornerPicture(videoPanel.get());
}

void RhythmPressClockNew2::OpenRecord() {
    if (filming())
        if (RecordVideo* r = _recordVideo.get()) {
            r->startRecord();
            isEndRecord = false;
            // Back home before `showCornerPicture` measures the panel; otherwise the staff would
            // be moved to suit wherever the child last dragged it.
            if (RectTransform* rt = videoPanel ? RectTransform::of(*videoPanel) : nullptr; rt && !fullScreenRecord)
                rt->setAnchoredPosition(videoPanelHome_);
            showCornerPicture(videoPanel.get());
        }
    // Set even when no camera runs, so `isRecord` tells the switch's position and not that a take
    // is being filmed.
    isRecord = true;
    showSwitch(true);
}

void RhythmPressClockNew2::DownRecord(bool deleteVideo) {
    // Tests the flag and not `filming()`: with the camera chosen during a stage show, neither the
    // capture nor the panel is touched. The other branch hides the panel for plays without the
    // camera.
    if (_isRecordCmera) {
        if (RecordVideo* r = _recordVideo.get(); r && !IsEnterStageShow()) {
            // The capture ends before the file is deleted, so that the recorder is not still
            // writing to it.
            r->stopVideoCapture();
            if (deleteVideo) r->deleteRecordVideoFile(r->getPath());
            isEndRecord = true;
            if (videoPanel) videoPanel->setActive(false);
        }
    } else if (videoPanel) {
        videoPanel->setActive(false);
    }
    isRecord = false;
    showSwitch(false);
}

void RhythmPressClockNew2::deleteTake() {
    if (!_isRecordCmera || IsEnterStageShow()) return;
    if (RecordVideo* r = _recordVideo.get()) {
        // The success marks go first, so nothing that runs during the stop can take them for this
        // take's. Unlike `DownRecord`, the switch, `isRecord` and the panel stay as they are.
        r->recorder.upLoadOk = r->recorder.saveOk = false;
        r->stopVideoCapture();
        r->deleteRecordVideoFile(r->getPath());
    }
    replayPath.clear();
}

// The path is taken as given; `VideoSaveOk` checks the file before it asks for this.
VideoInfo RhythmPressClockNew2::videoInfoOf(const std::string& path) const {
    VideoInfo info;
    info.name = gameName;
    info.path = path;
    info.paramsDict = {{"material_id", std::to_string(material_id)}, {"game_id", game_id},
                       {"video_type", std::to_string(game_Type)},    {"title", gameName},
                       {"lesson_id", std::to_string(lesson_id)},     {"type", "100"}};
    return info;
}

void RhythmPressClockNew2::VideoSaveOk(const std::string& notice) {
    // The singing is stopped without being made an MP3.
    stopAudioRecording(false);
    // Either the host's word or the time-out can lead here. Both are cancelled at once, or the one
    // still pending would report the same play a second time.
    NativeBridgeHelper::Instance().onAndroidRecordFinish.remove(bind(this, &RhythmPressClockNew2::VideoSaveOk));
    Timer::DelTimer("RecordFinishWaitingFlag");
    const bool saved = bells::videoSaved(notice, !replayPath.empty() && fileExists(replayPath));
    if (!saved) PanelManager::Instance().ShowToast(1, "视频保存失败！");
    else VideoInfoCallBack(videoInfoOf(replayPath));
    // The record goes out whether or not the video was saved; a failure changes just the toast and
    // the video notice above. It carries the current `status` and no points.
    GameResult result(ResultChannel::Numbers);
    result.info.status = status;
    result.info.passCut = status;
    result.info.mode = kVideoSavedMode;
    result.info.showIntegralTime = 0;
    result.info.integral = 0;
    report(std::move(result));
}

// ---- The screen.

void RhythmPressClockNew2::beginScreenRecording() {
    // Order matters: the process must exist before `OpenVideoProcess`, which otherwise returns at
    // once, and the state handler must be in place before recording starts. Play does not begin
    // here but when the kit says `Started`.
    showCornerPicture(previewPanel.get());
    createVideoProcess();
    OpenVideoProcess();
    InitReplayKit();
    StartReplay();
    // From here `filming()` is false, so `InitRecordCanvas` lays out the preview panel and
    // `deleteTake` does nothing.
    setRecordCmera(false);
}

void RhythmPressClockNew2::createVideoProcess() {
    if (isCreateVideoProcess) return;
    // Set before the camera is known to work, so a device without one is not asked again until
    // `FreeVideoProcess` resets the flag.
    isCreateVideoProcess = true;
    const long handle = VideoProcess::create(1, kCameraFps);
    // Each new camera frame is copied into the picture's texture.
    frameProxy = std::make_unique<OnFrameAvailableCallback>();
    // The texture is made further down and dropped in `FreeVideoProcess`, hence the test in the
    // callback for each frame.
    frameProxy->setOnFrameAvaliableCallback(bind(this, [this] {
        if (videoRecordTexture) videoRecordTexture->apply();
    }));
    // Without a camera the screen is still recorded, without the child's picture.
    if (handle == 0) {
        logError("录屏：没有摄像头画面");
        return;
    }
    videoRecordTexture = cameraTexture(handle, VideoProcess::kRecordWidth, VideoProcess::kRecordHeight);
    if (RawImage* image = rawImage.get()) image->setTexture(videoRecordTexture);
    isCreateVideo = true;
}

void RhythmPressClockNew2::OpenVideoProcess() {
    if (!isCreateVideoProcess || isOpenPhone) return;
    VideoProcess::start();
    isOpenPhone = true;
}

void RhythmPressClockNew2::StopVideoProcess() {
    // The flag makes a second stop harmless, as when `stopAllFilming` is followed by
    // `FreeVideoProcess`.
    if (!isOpenPhone) return;
    VideoProcess::stop();
    isOpenPhone = false;
}

void RhythmPressClockNew2::FreeVideoProcess() {
    if (!isCreateVideoProcess) return;
    // Taken down from the source outwards: frames stop, the picture lets go of the texture, then
    // the texture and the callback are released, and the process is cleared last.
    StopVideoProcess();
    if (RawImage* image = rawImage.get()) image->setTexture(nullptr);
    videoRecordTexture.reset();
    frameProxy.reset();
    if (VideoProcess::exists()) VideoProcess::clear();
    isCreateVideo = false;
    // A later play makes its own.
    isCreateVideoProcess = false;
}

void RhythmPressClockNew2::InitReplayKit() {
    ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
    // The handler goes in first so that no state is missed. The kit is shared and may be
    // initialised already; then `DidInitialise` is called directly. `leaveReplayKit` must remove
    // this same binding.
    kit.addStateHandler(bind(this, &RhythmPressClockNew2::DidRecordingStateChange));
    if (kit.isInitialised()) DidInitialise(InitialiseState::Success, "Already initialised");
    else kit.initialise(bind(this, &RhythmPressClockNew2::DidInitialise));
}

void RhythmPressClockNew2::StartReplay() { ScreenRecordingKit::Instance().startRecording(true); }

void RhythmPressClockNew2::StopReplay() {
    ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
    // This just asks for the end. The play goes on from the kit's later notice, `Available` or
    // `Failed`.
    if (kit.isInitialised()) kit.stopRecording();
}

void RhythmPressClockNew2::stopAllFilming() {
    // Covers the screen recording and its small picture. A take by `RecordVideo` is ended by
    // `DownRecord` or `deleteTake`.
    StopVideoProcess();
    StopReplay();
}

void RhythmPressClockNew2::leaveReplayKit() {
    ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
    // Removed before the discard, so that no notice about the thrown-away recording can reach this
    // game and end its play.
    kit.removeStateHandler(bind(this, &RhythmPressClockNew2::DidRecordingStateChange));
    // A recording left running would film whatever comes next; with nobody to end it, it goes.
    if (kit.isRecording()) kit.discardRecording();
}

void RhythmPressClockNew2::DidInitialise(InitialiseState state, const std::string& message) {
    // Success and failure are merely logged; what the play does next hangs on the recording
    // states.
    if (!node().activeInHierarchy()) return;
    switch (state) {
    case InitialiseState::Success: log("录屏插件初始化成功"); break;
    case InitialiseState::Failure: log("录屏插件初始化失败 [" + message + "]"); break;
    default: log("Unknown\tState"); break;
    }
}

void RhythmPressClockNew2::DidRecordingStateChange(RecordingState state, const std::string& message) {
    // Notices that come while the game is hidden are dropped, so they neither start play nor
    // report.
    if (!node().activeInHierarchy()) return;
    log("录屏状态：" + std::to_string(static_cast<int>(state)) + " " + message);
    switch (state) {
    case RecordingState::Started:
        log("开始录屏..................");
        // In homework the control bar's buttons are set here by hand to show a running play; in
        // other modes the permission event is sent if somebody listens.
        if (littleGameMode != LittleGameMode::Homework) {
            EventManager& events = EventManager::Instance();
            if (events.hasRegister(kPermissionEvent)) events.Send(kPermissionEvent);
        } else if (Node* bar = GetBaseGameCtrlObj()) {
            if (Node* play = bar->find("PlayImgae")) play->setActive(false);
            if (Node* pause = bar->find("PauseImgae")) pause->setActive(true);
        }
        // Play waits for the recorder to be running, so the recording does not miss the first
        // beats.
        BranchPlay();
        showCornerPicture(previewPanel.get());
        showSwitch(true);
        break;
    // The file is not ready yet; the end of the play waits for `Available`.
    case RecordingState::Stopped: log("停止录屏"); break;
    case RecordingState::Failed: onScreenRecordingFailed(message); break;
    case RecordingState::Available: onScreenRecordingAvailable(); break;
    }
}

void RhythmPressClockNew2::onScreenRecordingFailed(const std::string& message) {
    PanelManager::Instance().ShowToast(1, kRefused);
    log("录制失败:" + message);
    if (previewPanel) previewPanel->setActive(false);
    if (videoBtnObj) videoBtnObj->setActive(false);
    StopVideoProcess();
    // Cleared before the count-in, so the play that follows no longer counts as a screen
    // recording.
    _isreplayKit = false;
    replayPath.clear();
    // `playOver` decides: the failure either closes the play without a video or lets the child
    // begin by the count-in.
    switch (bells::afterFailedRecording(playOver)) {
    case bells::AfterFailedRecording::EndWithoutVideo: endWithoutVideo(); break;
    case bells::AfterFailedRecording::CountIn:
        if (CountDownPanel* c = countDownPanel.get(); c && node().activeInHierarchy()) c->Play(0);
        break;
    }
}

void RhythmPressClockNew2::onScreenRecordingAvailable() {
    PanelManager::Instance().HideToast();
    log("可预览状态");
    ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
    if (!kit.isPreviewAvailable()) {
        log("该设备不支持预览");
        endWithoutVideo();
        return;
    }
    // Once the game is marked over, a late file is ignored: `replayPath` stays as it was and no
    // further record is reported.
    if (isGameOver) return;
    replayPath = kit.previewFilePath();
    log("replayPath:" + replayPath);
    // An ordinary play gets a record whose end act opens the end panel with the screen video. A
    // challenge skips that: its `status` is worked out from the score and the pass rate, and its
    // record carries the video path itself.
    GameResult result = [&] {
        if (!LoadNextGameData::isChallenge) return endRecord(EndVideo::Screen, newOverPanel);
        status = bells::reportStatus(normalScore(), passRate);
        GameResult record = playRecord();
        challengeRecord(record.info, replayPath);
        return record;
    }();
    log("resultInfo.statue:" + std::to_string(result.info.status));
    report(std::move(result));
}

// ---- The child's singing.

void RhythmPressClockNew2::startAudioRecording() {
    if (IsEnterStageShow()) return;
    AudioRecordManager& r = AudioRecordManager::Instance();
    // `isAudioRecording` still set means a recording is under way: it is resumed, so the singing
    // before and after a pause stays in one recording.
    if (r.isAudioRecording) AudioRecorder::resumeRecord();
    else r.startAudioRecorder();
}

void RhythmPressClockNew2::stopAudioRecording(bool encode) {
    if (IsEnterStageShow()) return;
    AudioRecordManager& r = AudioRecordManager::Instance();
    // With nothing recorded there is nothing to stop or encode, so calling this twice is harmless.
    if (!r.isAudioRecording) return;
    r.stopAudioRecorder();
    // Encoding comes after the stop, when the WAV is complete.
    if (encode) r.encodeAudioWavToMp3();
}

} // namespace pellomar
