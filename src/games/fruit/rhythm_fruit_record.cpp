// The rhythm fruit game's recording: the child's consent, the camera (or the screen) while playing, and the preview
// of the take with its save, submit and share.
#include "core/events/event_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "game_kit/hosts/music_challenge_scene.h"
#include "games/fruit/rhythm_fruit_game.h"
#include "platform/render/graphic.h"
#include "recording/capture/play_preview_video.h"
#include "recording/capture/record_video.h"
#include "recording/screen/screen_recording_kit.h"

namespace pellomar {

namespace {
constexpr const char* kPermissionEvent = "onRecordScreenPermissionCallback";
constexpr int kSubmitAsked = 0;
} // namespace

bool GRhythm_RhythmFruitGame::isHaveRecord() const { return _isHaveRecord && isReplayKitAll; }

RecordVideo* GRhythm_RhythmFruitGame::recordVideo() const { return _recordVideo.get(); }

void GRhythm_RhythmFruitGame::showCamera(bool shown) {
    if (!rawImage) return;
    rawImage->node().setActive(shown);
    // The camera's picture hangs in a frame of its own, which stays hidden while nothing is filmed.
    if (Node* frame = rawImage->node().parent()) frame->setActive(shown);
}

void GRhythm_RhythmFruitGame::Init_RecordVideo() {
    showCamera(true);
    RecordVideo& r = RecordVideo::Get(node());
    _recordVideo = Ref<RecordVideo>(&r);
    r.isRecordCmera = isRecordCmera();
    r.rawImage = rawImage;
    if (rawImage) r.RecordVideoPanel = Ref<Node>(rawImage->node().parent());
    r.Init();
}

void GRhythm_RhythmFruitGame::OnRecordBeginCall() {
    log("OnRecordBeginCall........用户授权通过。。同意录屏......IsEnterStageShow()=" +
        std::string(IsEnterStageShow() ? "True" : "False"));
    if (IsEnterStageShow()) _isRecordCmera = _isHaveRecord = false;
    if (isRecordCmera() || isHaveRecord()) Init_RecordVideo();
    const bool cameraOnly = isRecordCmera() && !isHaveRecord() && !IsEnterStageShow();
    if (cameraOnly)
        if (RecordVideo* r = recordVideo()) r->startRecord();
    if (IsEnterStageShow()) {
        if (isNeedAloneVideo) StartPlayGame();
        if (startCaptureCallBack) {
            startCaptureCallBack();
            isPlayGame = true;
        }
    } else if (isHaveRecord()) {
        // The play starts once the kit says it records.
        ScreenRecordingKit::Instance().startRecording(true);
        return;
    }
    if (cameraOnly) StartPlayGame();
}

void GRhythm_RhythmFruitGame::OnThinkAgainCall() {
    log("OnRecordBeginCall........用户授权失败。。不同意录屏......IsEnterStageShow()=" +
        std::string(IsEnterStageShow() ? "True" : "False"));
    _isRecordCmera = _isHaveRecord = false;
    if (RecordVideo* r = recordVideo()) {
        r->VideoClear();
        ::pellomar::destroy(*r);
        _recordVideo = Ref<RecordVideo>();
    }
    showCamera(false);
    if (IsEnterStageShow()) {
        ZqSceneManager::Instance()->BackScene();
        return;
    }
    if (recordObj) recordObj->setActive(false);
    StartPlayGame();
}

void GRhythm_RhythmFruitGame::DidRecordingStateChange(RecordingState recordingState, const std::string& message) {
    GRhythm_RhythmFruitGame* game = instance.get() ? instance.get() : this;
    game->onKitState(recordingState, message);
}

void GRhythm_RhythmFruitGame::onKitState(RecordingState recordingState, const std::string& message) {
    auto startOrTell = [this] {
        EventManager& events = EventManager::Instance();
        if (littleGameMode != LittleGameMode::Homework && events.hasRegister(kPermissionEvent))
            events.Send(kPermissionEvent);
        else StartPlayGame();
    };
    switch (recordingState) {
    case RecordingState::Started: startOrTell(); break;
    case RecordingState::Failed:
        PanelManager::Instance().ShowToast(1, "录屏失败,请确认是否授权");
        log("录制失败:" + message);
        if (IsEnterStageShow()) return;
        startOrTell();
        _isHaveRecord = false;
        if (recordObj) recordObj->setActive(false);
        break;
    case RecordingState::Available: {
        PanelManager::Instance().HideToast();
        ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
        recording._recordVideoPath = kit.previewFilePath();
        recording.record_OK = !recording._recordVideoPath.empty();
        if (!kit.isPreviewAvailable()) {
            log("该设备不支持预览");
            onTakeReady(FinishedTake{});
            break;
        }
        if (LoadNextGameData::isChallenge) VideoInfoCallBack(recording.videoInfo(*this));
        onTakeReady(FinishedTake{true, recording._recordVideoPath});
        break;
    }
    case RecordingState::Stopped: break;
    }
}

void GRhythm_RhythmFruitGame::onTakeReady(const FinishedTake& take) {
    recording.record_OK = take.ok;
    if (!take.path.empty()) recording._recordVideoPath = take.path;
    takeReady_ = true;
    if (resultDue_) showTake();
}

void GRhythm_RhythmFruitGame::showTake() {
    PanelManager::Instance().HideToast();
    if (!resultObj || !resultObj->activeSelf()) return;
    if (!recording.record_OK) {
        // Nothing to show: the child still sees the end.
        PanelManager::Instance().ShowToast(1, "视频处理失败了。。。");
        resultObj->setActive(false);
        showEndPanel();
        return;
    }
    SetVideo(recording._recordVideoPath);
}

void GRhythm_RhythmFruitGame::SetVideo(const std::string& videoPath) {
    PanelManager::Instance().HideToast();
    if (resultObj) resultObj->setActive(true);
    PlayPreviewVideo* preview = _playPreviewVideo.get();
    if (!preview) return;
    PlayPreviewVideoInfo& actions = preview->playPreviewVideoInfo;
    actions.saveAction = bind(this, [this] { recording.OnSaveBtnClick(); });
    actions.completeAction = bind(this, [this] {
        log("提交视频作业啊......");
        PauseVdieo();
        recording.OnShareBtnClick();
    });
    actions.replayAction = bind(this, [this] {
        if (resultObj) resultObj->setActive(false);
        if (onReplayCallback) onReplayCallback();
        else onAgain();
    });
    actions.submitAction = bind(this, [this] {
        StatisticsJobSubmit(kSubmitAsked);
        PauseVdieo();
        if (recording.upLoadOk) PanelManager::Instance().ShowToast(1, "你已经上传成功");
        else recording.UploadRecord();
    });
    actions.isShowCompleteBtn = !isJob;
    preview->Init(videoPath, true);
}

void GRhythm_RhythmFruitGame::PauseVdieo() {
    if (PlayPreviewVideo* preview = _playPreviewVideo.get()) preview->PauseVideo();
}

} // namespace pellomar
