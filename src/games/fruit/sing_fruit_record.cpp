// The sing fruit game's recording: the child's consent, the camera (or the screen) and the voice while singing, the
// end of the take before the result, and the preview with its save, submit and share (`TakeShare`).
#include "core/events/event_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "game_kit/hosts/music_challenge_scene.h"
#include "game_kit/panels/count_down_panel.h"
#include "games/fruit/sing_fruit_game.h"
#include "platform/anim/tween.h"
#include "platform/render/graphic.h"
#include "recording/capture/play_preview_video.h"

namespace pellomar {

namespace {
// Sent only when a listener is registered and the game is not in homework mode; otherwise the
// recording callback starts the play itself.
constexpr const char* kPermissionEvent = "onRecordScreenPermissionCallback";
constexpr int kSubmitAsked = 0;
constexpr float kDotBlink = 1;
} // namespace

// Refused consent ends differently by place: on stage the whole scene is left, elsewhere the
// singing goes on without a recording.
void SingFruitGameLayer::OnThinkAgainCall() {
    log("OnThinkAgainCall........不同意录像");
    if (inStage()) {
        ZqSceneManager::Instance()->BackScene();
        return;
    }
    // Cleared before play starts, so that `deleteRecordVideoFile` later passes false for the
    // screen recording.
    isHaveRecord = false;
    if (recordObj) recordObj->setActive(false);
    if (recordSwitchBtnObj) recordSwitchBtnObj->setActive(false);
    PanelManager::Instance().ShowToast(1, "这次不录像，直接开始唱吧");
    PlayGame();
}

// Off stage, the screen kit only starts recording here, and the play begins from
// `DidRecordingStateChange` once the kit reports Started or Failed. Without the kit the play
// begins at once. On stage, `PlayGame` runs only when `isNeedAloneVideo` is set, while the capture
// callback runs whenever there is one.
void SingFruitGameLayer::OnRecordBeginCall() {
    log("OnRecordBeginCall........同意录像");
    if (!inStage()) {
        isHaveRecord = true;
        if (recordSwitchBtnObj) recordSwitchBtnObj->setActive(false);
        if (isReplayKit()) StartRecording();
        else PlayGame();
        return;
    }
    if (isNeedAloneVideo) PlayGame();
    if (startCaptureCallBack) startCaptureCallBack();
    isPlayGame = true;
}

// ---- The camera.

void SingFruitGameLayer::createVideoProcess() {
    // A repeated call does nothing until `stopVideoProcess` clears the flag, so the camera process
    // is not created twice.
    if (isVideoRecordEnable) return;
    isVideoRecording = false;
    isVideoRecordEnable = true;
    camera_.createProcess(rawImage.get());
    showCamera(true);
}

void SingFruitGameLayer::showCamera(bool shown) {
    RawImage* camera = rawImage.get();
    if (!camera) return;
    camera->node().setActive(shown);
    // The picture hangs in a frame of its own, which stays hidden while nothing is filmed.
    if (Node* frame = camera->node().parent()) frame->setActive(shown);
}

// Undoes `createVideoProcess` in order: capture, then process, then release. Clearing the flag
// makes a second call harmless and lets the camera be created again.
void SingFruitGameLayer::stopVideoProcess() {
    if (!isVideoRecordEnable) return;
    isVideoRecordEnable = isVideoRecording = false;
    camera_.stopCapture();
    camera_.stopProcess();
    camera_.release();
}

// Serves both the first start and the return from a pause. A camera already filming is left alone,
// but the path, the flags and the blinking dot are still refreshed.
void SingFruitGameLayer::startVideoCapture() {
    if (camera_.isPaused) camera_.resumeCapture();
    else if (!camera_.isVideoRecording) camera_.startCapture();
    // Copied after the start or resume, so that the recording holds the path the camera has at
    // that point.
    recording._recordVideoPath = camera_._recordVideoPath;
    isVideoRecording = true;
    captureEnded_ = false;
    if (Image* dot = videoRecordDot.get()) {
        // The fade loops without end, so the old one must go first; otherwise repeated calls would
        // leave several fades on one dot.
        tween::kill(*dot);
        tween::fade(*dot, 0, kDotBlink).loops(-1, LoopType::Yoyo);
    }
}

// `isVideoRecording` stays true through a pause; `startVideoCapture` decides between resuming and
// starting by the camera's own `isPaused`.
void SingFruitGameLayer::pauseVideoCapture() {
    if (isVideoRecording) camera_.pauseCapture();
    if (Image* dot = videoRecordDot.get()) {
        tween::kill(*dot, true);
        // A blink can be stopped at any transparency, so the dot is set back to full red.
        dot->setColor(Color{1, 0, 0, 1});
    }
}

void SingFruitGameLayer::stopVideoCapture() {
    isVideoRecording = false;
    // Filming is over: the record mark goes with it, whether a take came or not.
    if (recordObj) recordObj->setActive(false);
    // Read before the capture is stopped, since stopping may change these flags. A paused take
    // counts as running, so `captureEnded_` becomes true only if there was a take to end.
    const bool running = camera_.isVideoRecording || camera_.isPaused;
    camera_.stopCapture();
    captureEnded_ = running;
    showCamera(false);
    if (Image* dot = videoRecordDot.get()) {
        tween::kill(*dot, true);
        dot->setColor(Color{1, 0, 0, 1});
    }
}

// ---- The screen-recording kit.

void SingFruitGameLayer::StartRecording() { ScreenRecordingKit::Instance().startRecording(true); }

// Ends the take, in spite of its name. With the screen kit nothing is submitted here: the result
// follows when the kit reports Available.
void SingFruitGameLayer::PauseRecording() {
    if (isReplayKit()) {
        if (recordObj) recordObj->setActive(false);
        ScreenRecordingKit::Instance().stopRecording();
        return;
    }
    // Filmed by the camera: the take is ended here, and the result waits until its file is complete.
    const std::string path = camera_._recordVideoPath;
    // Taken before `stopVideoCapture`, like the path above, because afterwards the camera may no
    // longer tell whether a take was running.
    const bool running = camera_.isVideoRecording || camera_.isPaused;
    stopVideoCapture();
    // Set before the callback is handed over, so that even an immediate `onTakeReady` finds it and
    // submits.
    submitWaiting_ = true;
    if (running) takeFinish_.wait(path, bind(this, &SingFruitGameLayer::onTakeReady));
    else takeFinish_.refuse(path, bind(this, &SingFruitGameLayer::onTakeReady));
}

// Both outcomes of a camera take arrive here. A failed take shows a message but still submits the
// result, so the child's singing is not lost with the video.
void SingFruitGameLayer::onTakeReady(const FinishedTake& take) {
    recording.record_OK = take.ok;
    // An empty path leaves the earlier one in place, so a path alone does not prove a good take;
    // `record_OK` must be checked too.
    if (!take.path.empty()) recording._recordVideoPath = take.path;
    if (!take.ok) PanelManager::Instance().ShowToast(1, "视频处理失败了。。。");
    if (!submitWaiting_) return;
    // Cleared before submitting, so that a second callback for the same wait cannot submit again.
    submitWaiting_ = false;
    SubmitGameResult();
}

void SingFruitGameLayer::DidRecordingStateChange(RecordingState state, const std::string& message) {
    // The registered game layer gets the state if there is one, else this object; everything below
    // must therefore go through `game`, not `this`.
    SingFruitGameLayer* game = singFruitGameLayer.get() ? singFruitGameLayer.get() : this;
    // Picks one way to begin: the permission event if someone listens outside homework, else the
    // countdown panel, else the play directly.
    auto startOrTell = [game] {
        EventManager& events = EventManager::Instance();
        if (game->littleGameMode != LittleGameMode::Homework && events.hasRegister(kPermissionEvent))
            events.Send(kPermissionEvent);
        else if (CountDownPanel* c = game->_countDownPanel.get()) c->Play(0);
        else game->Play();
    };
    switch (state) {
    case RecordingState::Started: startOrTell(); break;
    case RecordingState::Failed:
        PanelManager::Instance().ShowToast(1, "录屏失败,请确认是否授权");
        game->log("录制失败:" + message);
        // In the stage show a failure is only told and logged: the play is not started and the
        // recording marks stay as they are.
        if (game->isEnterStageShow) return;
        startOrTell();
        game->isHaveRecord = false;
        if (game->recordObj) game->recordObj->setActive(false);
        if (game->recordSwitchBtnObj) game->recordSwitchBtnObj->setActive(false);
        break;
    // The file is ready, so this is where a screen-recorded play submits its result, whether or
    // not the device can preview it. An empty path marks the recording as not OK.
    case RecordingState::Available: {
        PanelManager::Instance().HideToast();
        ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
        game->recording._recordVideoPath = kit.previewFilePath();
        game->recording.record_OK = !game->recording._recordVideoPath.empty();
        if (kit.isPreviewAvailable()) {
            if (LoadNextGameData::isChallenge) game->VideoInfoCallBack(game->recording.videoInfo(*game));
        } else {
            game->log("该设备不支持预览");
        }
        game->SubmitGameResult();
        break;
    }
    // Nothing to do yet: the result waits for Available.
    case RecordingState::Stopped: break;
    }
}

// ---- The preview.

void SingFruitGameLayer::SetVideo(const std::string& path) {
    PanelManager::Instance().HideToast();
    // Both are checked because a failed take can still carry a path.
    if (path.empty() || !recording.record_OK) {
        PanelManager::Instance().ShowToast(1, "视频文件不存在");
        // Nothing to preview: the child still sees how the singing went.
        if (resultObj) resultObj->setActive(false);
        ShowPianoResultPanelNew();
        return;
    }
    PlayPreviewVideo* preview = _playPreviewVideo.get();
    if (!preview) return;
    // A reference into the preview panel, so the assignments below change the panel's own actions.
    // They are all set before `Init` is called with the video.
    PlayPreviewVideoInfo& actions = preview->playPreviewVideoInfo;
    actions.saveAction = bind(this, [this] { recording.OnSaveBtnClick(); });
    actions.completeAction = bind(this, [this] {
        ShowPianoResultPanelNew();
        PauseVdieo();
    });
    actions.replayAction = bind(this, [this] { Replay(); });
    actions.submitAction = bind(this, [this] {
        PauseVdieo();
        // A video already uploaded is not sent again; the child goes on to the result panel.
        if (recording.upLoadOk) {
            PanelManager::Instance().ShowToast(1, "你已经上传成功");
            ShowPianoResultPanelNew();
            return;
        }
        StatisticsJobSubmit(kSubmitAsked);
        recording.UploadRecord();
    });
    actions.isShowCompleteBtn = !isJob;
    preview->node().setActive(true);
    preview->Init(path, true);
}

void SingFruitGameLayer::PauseVdieo() {
    if (PlayPreviewVideo* preview = _playPreviewVideo.get()) preview->PauseVideo();
}

void SingFruitGameLayer::deleteRecordVideoFile() {
    // True only when the screen kit could have made the file: off stage, with recording still
    // wanted, and the kit initialised and in use. Refused consent or a failed recording clears
    // `isHaveRecord` and so gives false.
    const bool screen = !isEnterStageShow && isHaveRecord && ScreenRecordingKit::Instance().isInitialised() &&
                        isReplayKit();
    recording.deleteRecordVideoFile(screen);
}

// ---- The voice.

void SingFruitGameLayer::startAudioRecorder() {
    // Without a created recorder the call is quietly skipped and the singing goes on unrecorded.
    if (!voice_.created()) return;
    voice_.start();
}

void SingFruitGameLayer::pauseAudioRecorder() {
    if (voice_.recording()) voice_.pause();
}

} // namespace pellomar
