/*
 * Takes a game run from the recording question to the hand-over of its result. setWanted and reset
 * set the recorder flags, gate holds the start back, and OnRecordBeginCall or OnThinkAgainCall
 * answers it and leads on to start_. finish arms a timer and stops the recorder; the preview opens
 * once both the timer and onTakeReady have reported. The preview's buttons lead into share, whose
 * callbacks end in submitOnce. attach has to come first, because it supplies the game, the parts
 * and the start callback. While IsEnterStageShow() is true, several steps take a shorter path and
 * leave filming to the stage.
 */
#include "recording/capture/filmed_run.h"

#include "core/events/event_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/timing/timer.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/base/little_game_mode.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "recording/capture/play_preview_video.h"
#include "recording/capture/record_video.h"

namespace pellomar {

namespace {
constexpr const char* kPermissionEvent = "onRecordScreenPermissionCallback";
/// Job statistics the log server keeps: the child asked to submit.
constexpr int kSubmitAsked = 0;
} // namespace

void FilmedRun::attach(LittleGameBase& game, Parts parts, Callback<void()> start) {
    game_ = Ref<LittleGameBase>(&game);
    parts_ = std::move(parts);
    start_ = std::move(start);
    share.attach(game);
    share.score_id = std::to_string(game.material_id);
    share.lessonId = std::to_string(game.lesson_id);
    share.onMissingFile = bind(this, [this] {
        if (parts_.result) parts_.result->setActive(false);
        submitOnce();
    });
    // Hides the result view without submitting; the result is handed on later, through
    // OnSubmitResultCallBack.
    share.onUploadShown = bind(this, [this] {
        if (parts_.result) parts_.result->setActive(false);
    });
    share.OnSubmitResultCallBack = bind(this, &FilmedRun::submitOnce);
    showCamera(false);
}

// isReplayKitAll is read afresh at each call, while isRecordCmera was fixed by setWanted or reset.
// After that switch changes, a new hand-over is needed to keep screen() and camera() from both
// being true.
bool FilmedRun::screen() const { return isHaveRecord && LittleGameBase::isReplayKitAll; }

RecordVideo* FilmedRun::recorder() const { return recordVideo_.get(); }

void FilmedRun::showCamera(bool shown) {
    if (!parts_.camera) return;
    parts_.camera->node().setActive(shown);
    // The camera's picture hangs in a frame of its own, which stays hidden while nothing is filmed.
    if (Node* frame = parts_.camera->node().parent()) frame->setActive(shown);
}

void FilmedRun::showIndicator(bool shown) {
    if (parts_.indicator) parts_.indicator->setActive(shown);
}

void FilmedRun::setWanted(bool wanted) {
    LittleGameBase* game = game_.get();
    if (!game) return;
    share.score_id = std::to_string(game->material_id);
    share.lessonId = std::to_string(game->lesson_id);
    // The InitData pair keeps the wish itself, since a refusal or a failed recording clears the
    // working flags; reset restores them from it. Example: wanted true with isReplayKitAll false
    // gives camera() true and screen() false, so any() holds through the camera alone.
    isHaveRecordInitData = isRecordCmeraInitData = isHaveRecord = wanted;
    isRecordCmera = wanted && !LittleGameBase::isReplayKitAll;
    game->log("录屏...设置开关......." + std::string(isHaveRecord ? "True" : "False"));
    game->log("录像...设置开关.............." + std::string(isRecordCmera ? "True" : "False"));
    // A stage gets both permission answers installed even when nothing is wanted, but the kit is
    // not joined and the indicator stays hidden.
    if (!any() || game->IsEnterStageShow()) {
        showIndicator(false);
        if (game->IsEnterStageShow()) {
            game->OnThinkAgainCallBack = bind(this, &FilmedRun::OnThinkAgainCall);
            game->OnRecordBeginCallBack = bind(this, &FilmedRun::OnRecordBeginCall);
        }
        return;
    }
    if (screen()) share.joinKit(bind(this, &FilmedRun::onKitState));
    game->OnThinkAgainCallBack = bind(this, &FilmedRun::OnThinkAgainCall);
    game->OnRecordBeginCallBack = bind(this, &FilmedRun::OnRecordBeginCall);
    showIndicator(true);
}

void FilmedRun::reset() {
    isHaveRecord = isHaveRecordInitData;
    isRecordCmera = !LittleGameBase::isReplayKitAll && isRecordCmeraInitData;
    // Comes before the early return, so a timer left from the previous run cannot open its preview
    // during the next one.
    Timer::DelTimer(kResultTimer);
    LittleGameBase* game = game_.get();
    if (!any() || (game && game->IsEnterStageShow())) return;
    share.clearFlags();
    share.deleteRecordVideoFile(screen());
    if (parts_.result) parts_.result->setActive(false);
    LittleGameBase::SetBaseGameCtrlObj(false);
}

// False does not mean the game is refused. The start comes later through one of the answers, or
// has already happened inside OnThinkAgainCall when no host can ask, so the caller must not start
// the game itself.
bool FilmedRun::gate() {
    LittleGameBase* game = game_.get();
    if (!game) return true;
    if (!any()) {
        if (game->IsEnterStageShow() && !game->isPlayGame) {
            game->log("打开录屏权限窗口---1-请求权限");
            if (game->OnRecordTipCallBack) game->OnRecordTipCallBack();
            return false;
        }
        return true;
    }
    RecordVideo* r = recorder();
    // A recorder that is in force but not yet running counts as idle. On the first start
    // recorder() is null, so cameraIdle is true and the child is asked; once the camera is taking,
    // gate returns true without asking again.
    const bool cameraIdle = camera() && (!r || !r->isTaking());
    const bool screenIdle = screen() && !ScreenRecordingKit::Instance().isRecording();
    if (!cameraIdle && !screenIdle) return true;
    if (!game->OnRecordTipCallBack) {
        // No host asks the child: recording cannot be agreed to, so the game plays without it.
        game->log("没有录屏许可窗口：不录像");
        OnThinkAgainCall();
        return false;
    }
    game->log("打开录屏权限窗口----请求权限");
    game->OnRecordTipCallBack();
    if (!game->IsEnterStageShow()) showIndicator(true);
    return false;
}

void FilmedRun::Init_RecordVideo() {
    LittleGameBase* game = game_.get();
    if (!game) return;
    if (RecordVideo* old = recorder()) {
        // The previous recorder is destroyed and its reference cleared before Get asks the same
        // node for one, so the new take does not begin with the old recorder still in place.
        destroyNow(*old);
        recordVideo_ = Ref<RecordVideo>();
    }
    RecordVideo& r = RecordVideo::Get(game->node());
    recordVideo_ = Ref<RecordVideo>(&r);
    r.isRecordCmera = camera();
    r.rawImage = parts_.camera;
    if (parts_.camera) r.RecordVideoPanel = Ref<Node>(parts_.camera->node().parent());
    r.setEnabled(true);
    r.Init();
    showCamera(true);
}

void FilmedRun::OnRecordBeginCall() {
    LittleGameBase* game = game_.get();
    if (!game) return;
    const bool stage = game->IsEnterStageShow();
    game->log("OnRecordBeginCall........用户授权通过。。同意录屏......IsEnterStageShow()=" +
              std::string(stage ? "True" : "False"));
    // On a stage this object films nothing: with both flags cleared any() is false, so
    // Init_RecordVideo is skipped and camera() stays false for the rest of the run.
    if (stage) isRecordCmera = isHaveRecord = false;
    if (any()) Init_RecordVideo();
    const bool cameraOnly = camera() && !stage;
    if (cameraOnly)
        if (RecordVideo* r = recorder()) r->startRecord();
    if (stage) {
        if (game->isNeedAloneVideo && start_) start_();
        if (game->startCaptureCallBack) {
            game->startCaptureCallBack();
            game->isPlayGame = true;
        }
        return;
    }
    if (screen()) {
        // The play starts once the kit says it records.
        ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
        if (!kit.isRecording()) kit.startRecording(true);
        return;
    }
    // Reached only when the screen is not in force. The camera was told to start further up, so
    // filming is requested before the play begins.
    if (cameraOnly && start_) start_();
}

// Handles a refusal, and also gate's case without a host. Clearing both flags makes any() false
// for the rest of the run, so finish submits at once with no preview; the next reset brings the
// wish back. On a stage the scene is left instead of the game being started.
void FilmedRun::OnThinkAgainCall() {
    LittleGameBase* game = game_.get();
    if (!game) return;
    game->log("OnThinkAgainCall........用户授权失败。。不同意录屏......IsEnterStageShow()=" +
              std::string(game->IsEnterStageShow() ? "True" : "False"));
    isRecordCmera = isHaveRecord = false;
    if (RecordVideo* r = recorder()) {
        r->VideoClear();
        destroyNow(*r);
        recordVideo_ = Ref<RecordVideo>();
    }
    showCamera(false);
    if (game->IsEnterStageShow()) {
        ZqSceneManager::Instance()->BackScene();
        return;
    }
    showIndicator(false);
    if (start_) start_();
}

void FilmedRun::onKitState(RecordingState state, const std::string& message) {
    LittleGameBase* game = game_.get();
    if (!game) return;
    // Outside homework, a registered listener for the permission event takes over and start_ is
    // not called here. Homework, or an event nobody has registered for, starts the game directly.
    auto startOrTell = [this, game] {
        EventManager& events = EventManager::Instance();
        if (game->littleGameMode != LittleGameMode::Homework && events.hasRegister(kPermissionEvent))
            events.Send(kPermissionEvent);
        else if (start_) start_();
    };
    switch (state) {
    case RecordingState::Started: startOrTell(); break;
    case RecordingState::Failed:
        PanelManager::Instance().ShowToast(1, "录屏失败,请确认是否授权");
        game->log("录制失败:" + message);
        if (game->IsEnterStageShow()) return;
        // The play goes on after a failed recording. startOrTell still runs with screen() true;
        // isHaveRecord is cleared only afterwards, so finish later finds no screen recording to
        // stop or preview.
        startOrTell();
        isHaveRecord = false;
        showIndicator(false);
        break;
    case RecordingState::Available: {
        PanelManager::Instance().HideToast();
        ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
        share._recordVideoPath = kit.previewFilePath();
        share.record_OK = !share._recordVideoPath.empty();
        if (!kit.isPreviewAvailable()) {
            game->log("该设备不支持预览");
            // onTakeReady replaces the record_OK set above with the take's own ok, so the path
            // found there does not decide the outcome on a device without preview.
            onTakeReady(FinishedTake{});
            break;
        }
        if (challengeRunning) game->VideoInfoCallBack(share.videoInfo(*game));
        onTakeReady(FinishedTake{true, share._recordVideoPath});
        break;
    }
    case RecordingState::Stopped: break;
    }
}

void FilmedRun::resumeCapture() {
    LittleGameBase* game = game_.get();
    if (camera() && !screen() && game && !game->IsEnterStageShow())
        if (RecordVideo* r = recorder()) r->resumeCapture();
}

void FilmedRun::pauseCapture() {
    LittleGameBase* game = game_.get();
    if (camera() && game && !game->IsEnterStageShow())
        if (RecordVideo* r = recorder()) r->pauseVideoCapture();
}

void FilmedRun::stopCamera() {
    if (!camera()) return;
    if (RecordVideo* r = recorder()) {
        r->stopVideoCapture();
        r->stopVideoProcess();
    }
}

void FilmedRun::leave() {
    share.leaveKit();
    pauseCapture();
    share.deleteRecordVideoFile(screen());
    // If the timer has not fired yet, resultDue_ stays false, and a take reported after leaving
    // does not open the preview.
    Timer::DelTimer(kResultTimer);
}

void FilmedRun::finish(Callback<void()> submit) {
    submit_ = std::move(submit);
    // submitted_ is true at first, so submitOnce does nothing until a finish re-arms it here.
    // After that a missing file, a failed take or the share's submit may each call it, and only
    // the first call counts.
    submitted_ = false;
    LittleGameBase* game = game_.get();
    if (!any() || !game || game->IsEnterStageShow()) {
        submitOnce();
        return;
    }
    LittleGameBase::SetBaseGameCtrlObj(true);
    showIndicator(false);
    if (PlayPreviewVideo* preview = parts_.preview.get()) preview->node().setActive(false);
    if (parts_.result) parts_.result->setActive(true);
    PanelManager::Instance().ShowToast(2, "请稍等...");
    // The take is shown 2 s after the end, and only once its file is complete, whichever comes last.
    takeReady_ = resultDue_ = false;
    // The timer is armed before the recorder is stopped because onTakeReady can run inside finish
    // itself, as it does when there is no recorder. Clearing the two flags any later would lose
    // that report and the preview would never open.
    Timer::DelTimer(kResultTimer);
    Timer::AddTimer(kResultDelay, kResultTimer, false, true)->OnCompleted(bind(this, [this] {
        resultDue_ = true;
        if (takeReady_) showTake();
    }));
    showCamera(false);
    if (screen()) {
        if (ScreenRecordingKit::Instance().isRecording()) game->log("停止录制");
        ScreenRecordingKit::Instance().stopRecording();
        return;
    }
    // The camera's file is complete only once the host says so; then it is the take that is previewed and uploaded.
    if (RecordVideo* r = recorder()) r->finishTake(bind(this, &FilmedRun::onTakeReady));
    else onTakeReady(FinishedTake{});
}

// The later of the two reports opens the preview. A file ready after 0.5 s only sets takeReady_,
// and the timer shows it at 2 s; a file ready after 5 s finds resultDue_ already set and is shown
// at once. An empty path leaves the earlier _recordVideoPath in place.
void FilmedRun::onTakeReady(const FinishedTake& take) {
    share.record_OK = take.ok;
    if (!take.path.empty()) share._recordVideoPath = take.path;
    takeReady_ = true;
    if (resultDue_) showTake();
}

void FilmedRun::showTake() {
    PanelManager::Instance().HideToast();
    // With the result view missing or hidden, as reset leaves it, nothing is opened and nothing is
    // submitted.
    if (!parts_.result || !parts_.result->activeSelf()) return;
    if (!share.record_OK) {
        // Nothing to show: the result goes on without a video.
        PanelManager::Instance().ShowToast(1, "视频处理失败了。。。");
        parts_.result->setActive(false);
        submitOnce();
        return;
    }
    SetVideo(share._recordVideoPath);
}

void FilmedRun::SetVideo(const std::string& videoPath) {
    PanelManager::Instance().HideToast();
    if (parts_.result) parts_.result->setActive(true);
    PlayPreviewVideo* preview = parts_.preview.get();
    LittleGameBase* game = game_.get();
    if (!preview || !game) return;
    // This refers to the preview's own struct. Init binds the buttons from it, so the actions and
    // the flag must be filled in before Init is called.
    PlayPreviewVideoInfo& actions = preview->playPreviewVideoInfo;
    actions.saveAction = bind(this, [this] { share.OnSaveBtnClick(); });
    actions.completeAction = bind(this, [this] {
        PauseVdieo();
        share.OnShareBtnClick();
    });
    // Replaying hands no result on: submitted_ stays false, and the next finish installs a new
    // submit_.
    actions.replayAction = bind(this, [this] {
        if (parts_.result) parts_.result->setActive(false);
        LittleGameBase* g = game_.get();
        if (g && g->onReplayCallback) g->onReplayCallback();
        else if (onReplay) onReplay();
    });
    actions.submitAction = bind(this, [this] {
        if (LittleGameBase* g = game_.get()) g->StatisticsJobSubmit(kSubmitAsked);
        PauseVdieo();
        if (share.upLoadOk) PanelManager::Instance().ShowToast(1, "你已经上传成功");
        else share.UploadRecord();
    });
    // A job turns Complete off, so an existing file gets the Submit button, or Continue if that
    // flag is set; outside a job the button is Complete.
    actions.isShowCompleteBtn = !game->isJob;
    preview->node().setActive(true);
    preview->Init(videoPath, true);
}

void FilmedRun::PauseVdieo() {
    if (PlayPreviewVideo* preview = parts_.preview.get()) preview->PauseVideo();
}

void FilmedRun::submitOnce() {
    if (submitted_) return;
    // Set before the call, so a submit_ that leads back here returns at once instead of submitting
    // twice.
    submitted_ = true;
    if (submit_) submit_();
}

} // namespace pellomar
