/*
 * Records a child's play-along run as camera video plus an audio take, then previews, saves,
 * uploads and shares the result. The usual path outside a stage is OnRecordBeginCall, then
 * endOfRun, then waitForTake, which polls the disk until the video file is there and hands it to
 * the preview. The preview's buttons lead back to the save, submit, share and replay methods here.
 * The path of the current video, the capture flag and the saved and uploaded flags are shared by
 * all these steps, and Replay resets them for another round. Game state and panels belong to the
 * game object, which is reached by reference.
 */
#include "games/piano/playalong/play_along_recording.h"

#include "bridge/host/native_bridge_helper.h"
#include "core/audio/audio_manager.h"
#include "core/events/event_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/user_helper.h"
#include "core/timing/time_util.h"
#include "core/timing/timer.h"
#include "games/piano/playalong/play_along_game.h"
#include "games/piano/playalong/play_along_rules.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/slider.h"
#include "recording/capture/play_preview_video.h"
#include "recording/capture/record_video.h"
#include "recording/capture/take_finish.h"
#include "utils/engine/platform_util.h"
#include "utils/log/log.h"

#include <filesystem>

namespace pellomar {

namespace {
constexpr const char* kTag = "PianoPlayAlong";
constexpr const char* kTokenPath = "students/play_score_upload_toke";
constexpr float kResultEvery = 3;
// With a gap of 3 between firings, the fifth and last check comes at about 15, when onResultTimer
// gives up on the video.
constexpr int kResultFirings = 5;
constexpr float kShowResultAfter = 2;
// Start is reported when submit is pressed; one of the other two follows from onUploaded once a
// valid token reply is in.
constexpr int kStatisticsStart = 0, kStatisticsOk = 1, kStatisticsFailed = 2;
const Color kDotRed{1, 0.25f, 0.25f, 1};

// Accepts null, so the result of a failed find can be passed straight in.
void show(Node* n, bool on) {
    if (n) n->setActive(on);
}
} // namespace

// Looks up the camera view and the recording dot by path. Either may be absent from the scene, so
// every later use checks the reference first.
PlayAlongRecording::PlayAlongRecording(PianoPlayAlongGame& game) : game_(game) {
    Node& root = game.node();
    rawImage = Ref<RawImage>(root.find<RawImage>("Controls/Record/camera"));
    _videoRecordDot = Ref<Image>(root.find<Image>("Controls/Record/dot"));
}

PlayAlongRecording::~PlayAlongRecording() { release(); }

// Screen capture and camera capture exclude each other: the camera flag is the opposite of the
// game's answer. Later steps branch on the camera flag, so this has to run before setUp and
// StartRecording.
void PlayAlongRecording::readMaterial() {
    isreplayKit = game_.isReplayKit();
    isRecordCmera = !isreplayKit;
}

// Audio is prepared even when no video is wanted. If the camera is opened here, the later call
// from OnRecordBeginCall returns at once.
void PlayAlongRecording::setUp(bool haveRecord) {
    isInitVideoProcess = true;
    if (haveRecord && isRecordCmera) createVideoProcess();
    createAudioRecorder();
}

// The flag keeps the handler joined once however often this is called. onGameDisabled and release
// clear it when they remove the handler, so a later call can join again.
void PlayAlongRecording::listen() {
    if (recordFinishJoined) return;
    recordFinishJoined = true;
    NativeBridgeHelper::Instance().onAndroidRecordFinish.add(bind(this, &PlayAlongRecording::onAndroidRecordFinish));
}

// Needs the game's result panel to be set already; without it nothing is wired. A missing button
// is skipped, so layouts may leave some out.
void PlayAlongRecording::wireResultPanel() {
    Node* result = game_.videoResultObj.get();
    if (!result) return;
    auto wire = [&](const char* path, Callback<void()> action) {
        if (Node* n = result->find(path))
            if (Button* b = n->get<Button>()) b->onClick.add(std::move(action));
    };
    wire("btns/next", bind(this, [] {}));
    wire("btns/save", bind(this, &PlayAlongRecording::OnSaveBtnClick));
    wire("btns/continue", bind(this, [this] {
             game_.ShowPianoResultPanel();
             PauseVdieo();
         }));
    wire("btns/submit", bind(this, &PlayAlongRecording::OnSubmitBtnClick));
    wire("btns/share", bind(this, &PlayAlongRecording::OnShareBtnClick));
    wire("btns/replay", bind(this, &PlayAlongRecording::Replay));
    if (Node* holder = result->find("PlayPreviewVideo")) preview_ = Ref<PlayPreviewVideo>(PlayPreviewVideo::Create(*holder));
    if (PlayPreviewVideo* p = preview_.get()) p->node().setActive(false);
}

void PlayAlongRecording::branchPlay() {
    if (isreplayKit) Log::i(kTag, "录屏初始化", false);
}

bool PlayAlongRecording::alreadyRecordingScreen() const { return false; }

// Judged by the file on disk, not by a flag, so it turns false again once Replay has deleted the
// file.
bool PlayAlongRecording::hasTake() const { return takeOnDisk(_recordVideoPath); }

// ---- The audio take.

void PlayAlongRecording::createAudioRecorder() {
    if (!audio_.created()) audio_.create();
}

void PlayAlongRecording::startAudioRecorder() {
    createAudioRecorder();
    audio_.start();
    // Keeps the earlier path when the recorder reports an empty one.
    mp3Path_ = audio_.current().mp3Path.empty() ? mp3Path_ : audio_.current().mp3Path;
}

void PlayAlongRecording::pauseAudioRecorder() {
    if (audio_.recording()) audio_.pause();
}

void PlayAlongRecording::stopAudioRecorder() {
    if (audio_.recording()) audio_.stop();
}

void PlayAlongRecording::encodeAudioWavToMp3() {
    // An empty id means no audio take was begun, so there is nothing to encode.
    if (audio_.current().id.empty()) return;
    mp3Path_ = audio_.current().mp3Path;
    // The take is stopped before it is encoded; its own WAV goes once its own MP3 is complete.
    audio_.encode();
}

// ---- The camera.

void PlayAlongRecording::createVideoProcess() {
    if (isVideoRecordEnable) return;
    isVideoRecording = false;
    // Set before the editor check, so in the editor the camera counts as open although no native
    // process was started.
    isVideoRecordEnable = true;
    if (PlatformUtil::isEditor()) return;
    // The returned handle is wrapped below as a texture of the recording size and shown in the
    // camera view.
    const long handle = VideoProcess::create(1, 25);
    proxy_ = std::make_unique<OnFrameAvailableCallback>();
    proxy_->setOnFrameAvaliableCallback(bind(this, [] {}));
    VideoProcess::start();
    videoRecordTexture = cameraTexture(handle, VideoProcess::kRecordWidth, VideoProcess::kRecordHeight);
    if (RawImage* image = rawImage.get()) image->setTexture(videoRecordTexture);
}

void PlayAlongRecording::blinkDot(bool on) {
    Image* dot = _videoRecordDot.get();
    if (!dot) return;
    // Ends the running fade first; otherwise repeated starts would stack several endless fades on
    // one dot.
    tween::kill(*dot);
    if (on) {
        dot->node().setActive(true);
        dot->setColor(kDotRed);
        tween::fade(*dot, 0, 1).loops(-1, LoopType::Yoyo);
    } else {
        // The killed fade may have left the dot half transparent, so its full colour is put back.
        dot->setColor(kDotRed);
    }
}

// A capture that is still marked as recording is resumed into the same file; otherwise a new file
// is named from the current time and started. In the editor only the flag changes and no path is
// set.
void PlayAlongRecording::startVideoCapture() {
    if (PlatformUtil::isEditor()) {
        isVideoRecording = true;
    } else if (isVideoRecording) {
        VideoProcess::resumeCapture();
    } else {
        _recordVideoPath = newTakePath(TimeUtil::currentMillisecond());
        // Splits after the last slash: "/a/b/take.mp4" gives "/a/b/" and "take.mp4". Without a
        // slash, rfind returns npos, adding 1 wraps to 0, and the whole path becomes the file id.
        recordFileDirectory = _recordVideoPath.substr(0, _recordVideoPath.rfind('/') + 1);
        recordFileId = _recordVideoPath.substr(recordFileDirectory.size());
        VideoProcess::startCaptureWithPath(_recordVideoPath);
        isVideoRecording = true;
    }
    blinkDot(true);
}

// Leaves the recording flag set, which is what makes the next startVideoCapture resume rather than
// open a new file.
void PlayAlongRecording::pauseVideoCapture() {
    if (isVideoRecording) VideoProcess::pauseCapture();
    blinkDot(false);
}

void PlayAlongRecording::stopVideoCapture() {
    // The old value is kept because the flag is cleared before the native call, and endCapture
    // must run only if a capture was under way.
    const bool was = isVideoRecording;
    isVideoRecording = false;
    if (was && !PlatformUtil::isEditor()) VideoProcess::endCapture();
    blinkDot(false);
}

// Takes the texture off the view and stops the native process before dropping the frame callback
// object and the texture. The flag makes a second call do nothing and lets createVideoProcess open
// the camera again.
void PlayAlongRecording::stopVideoProcess() {
    if (!isVideoRecordEnable) return;
    isVideoRecordEnable = false;
    isVideoRecording = false;
    if (RawImage* image = rawImage.get()) image->setTexture(nullptr);
    VideoProcess::stop();
    VideoProcess::clear();
    proxy_.reset();
    videoRecordTexture.reset();
}

// Unlike stopVideoProcess, this keeps the texture, the callback object and the flag, so
// resumeVideoProcess can carry on with them.
void PlayAlongRecording::pauseVideoProcess() { VideoProcess::stop(); }
void PlayAlongRecording::resumeVideoProcess() { VideoProcess::resume(); }

void PlayAlongRecording::StartRecording() {
    if (isRecordCmera) startVideoCapture();
}

// Ends the capture rather than pausing it, so a later StartRecording begins a new file. endOfRun
// relies on this to close the take that waitForTake then looks for.
void PlayAlongRecording::PauseRecording() {
    if (isRecordCmera) stopVideoCapture();
}

void PlayAlongRecording::deleteRecordVideoFile() {
    if (_recordVideoPath.empty() || !fileExists(_recordVideoPath)) return;
    // With an error code, remove reports failure without throwing; the result is ignored because a
    // file left behind must not stop the game.
    std::error_code error;
    std::filesystem::remove(_recordVideoPath, error);
}

// ---- The choice at the start.

void PlayAlongRecording::OnThinkAgainCall() {
    // In a stage, declining means going back to the previous scene; elsewhere the run goes on
    // without a recording.
    if (game_.inStage()) {
        ZqSceneManager::Instance()->BackScene();
        return;
    }
    game_.isCountDown = true;
    game_.isHaveRecord = false;
    show(game_.recordObj.get(), false);
    game_.CountDownEnd();
}

// In a stage, capture is left to the game's startCaptureCallBack and nothing is recorded here.
// Elsewhere the camera must be open before capture starts, and the audio take begins only after
// CountDownEnd has run.
void PlayAlongRecording::OnRecordBeginCall() {
    if (game_.inStage()) {
        if (game_.isNeedAloneVideo) game_.CountDownEnd();
        if (game_.startCaptureCallBack) game_.startCaptureCallBack();
        game_.isPlayGame = true;
        return;
    }
    game_.isHaveRecord = true;
    show(game_.recordObj.get(), true);
    createVideoProcess();
    startVideoCapture();
    game_.CountDownEnd();
    startAudioRecorder();
}

// ---- After the run.

void PlayAlongRecording::endOfRun() {
    encodeAudioWavToMp3();
    PauseRecording();
}

// A job offers submit in place of continue, on the panel and in the preview alike.
void PlayAlongRecording::showJobButtons(bool isJob) {
    if (Node* result = game_.videoResultObj.get()) {
        show(result->find("btns/continue"), !isJob);
        show(result->find("btns/submit"), isJob);
    }
    if (PlayPreviewVideo* p = preview_.get()) {
        p->playPreviewVideoInfo.isShowCompleteBtn = false;
        p->playPreviewVideoInfo.isShowContinueBtn = !isJob;
    }
}

void PlayAlongRecording::waitForTake() {
    PanelManager::Instance().ShowToast(2, "请稍等...", &game_.node());
    resultFirings = 0;
    // A wait still running under this name is dropped, so the count starts again from zero with a
    // single timer.
    Timer::DelTimer("result");
    Timer::AddTimer(kResultEvery, "result", true, false, kResultFirings)
        ->OnCompleted(bind(this, &PlayAlongRecording::onResultTimer));
}

void PlayAlongRecording::onResultTimer() {
    ++resultFirings;
    // Disk is checked before the count, so a video that turns up on the fifth firing is still
    // shown.
    if (hasTake()) {
        Timer::DelTimer("result");
        record_OK = true;
        SetVideo(_recordVideoPath);
        return;
    }
    if (resultFirings >= kResultFirings) {
        PanelManager::Instance().HideToast();
        // No take came: the child still gets the result.
        Log::i(kTag, "没有录到视频", false);
        game_.ShowPianoResultPanel();
    }
}

// The text "0" means failure and any other value success. This only records the outcome; opening
// the preview is left to onResultTimer.
void PlayAlongRecording::onAndroidRecordFinish(const std::string& path) {
    PanelManager::Instance().HideToast();
    if (path == "0") {
        PanelManager::Instance().ShowToast(1, "视频处理失败了。。。");
        record_OK = false;
    } else {
        record_OK = true;
    }
}

void PlayAlongRecording::RecordVideoOnComplete(const std::string&) {
    SetVideo(_recordVideoPath);
    NativeBridgeHelper::Instance().onAndroidRecordFinish.remove(bind(this, &PlayAlongRecording::RecordVideoOnComplete));
}

void PlayAlongRecording::RecordByCameraComplete(const std::string&) {
    SetVideo(_recordVideoPath);
    NativeBridgeHelper::Instance().onAndroidRecordFinish.remove(bind(this, &PlayAlongRecording::RecordByCameraComplete));
}

void PlayAlongRecording::DidInitialise(int state, const std::string& message) {
    Log::i(kTag, std::string(state == 0 ? "录屏初始化成功 " : "录屏初始化失败 ") + message, false);
}

void PlayAlongRecording::updateCallBack(long texPtr, int) {
    videoRecordTexture = cameraTexture(texPtr, VideoProcess::kRecordWidth, VideoProcess::kRecordHeight);
    if (RawImage* image = rawImage.get()) image->setTexture(videoRecordTexture);
}

// The waiting toast is hidden even when the path is empty. The preview's actions are set before
// Init, and finishing or continuing both lead to the result panel.
void PlayAlongRecording::SetVideo(const std::string& videoPath) {
    PanelManager::Instance().HideToast();
    if (videoPath.empty()) return;
    PlayPreviewVideo* p = preview_.get();
    if (!p) return;
    PlayPreviewVideoInfo& info = p->playPreviewVideoInfo;
    auto toResult = bind(this, [this] {
        game_.ShowPianoResultPanel();
        PauseVdieo();
    });
    info.completeAction = toResult;
    info.continueAction = toResult;
    info.replayAction = bind(this, &PlayAlongRecording::Replay);
    info.saveAction = bind(this, &PlayAlongRecording::OnSaveBtnClick);
    info.shareAction = bind(this, &PlayAlongRecording::OnShareBtnClick);
    info.submitAction = bind(this, &PlayAlongRecording::OnSubmitBtnClick);
    info.isShowShareBtn = true;
    p->Init(videoPath, true);
}

void PlayAlongRecording::PauseVdieo() {
    if (PlayPreviewVideo* p = preview_.get(); p && p->IsPlaying()) p->PauseVideo();
}

void PlayAlongRecording::OnSaveBtnClick() {
    // Once saved, further presses only show the toast, until Replay clears the flag for the next
    // video.
    if (saveOk) {
        PanelManager::Instance().ShowToast(1, "已保存到相册");
        return;
    }
    if (!hasTake()) return;
    VideoPublisher::saveTakeOnce(*this, _recordVideoPath, saveOk);
}

void PlayAlongRecording::UploadRecord() {
    if (!hasTake()) {
        PanelManager::Instance().HideToast();
        return;
    }
    // A second press during an upload is ignored, so one video is not sent twice at once.
    if (publisher_.busy()) return;
    show(game_.uploadingObj.get(), true);
    PauseVdieo();
    AudioInfoData::PlayAudio(AudioInfoData::Uploading);
    // The intent is fixed when the upload starts: a job is submitted, anything else is shared.
    // onUploaded acts on the intent it receives, not on the game's current setting.
    VideoPublisher::Upload what{_recordVideoPath, kTokenPath, {{"score_id", game_.score_id_}, {"lesson_id", game_.lessonId_}}};
    const bool started = publisher_.upload(std::move(what), game_.isJob ? VideoPublisher::Intent::Submit : VideoPublisher::Intent::Share,
                                           bind(this, &PlayAlongRecording::onUploaded),
                                           bind(this, &PlayAlongRecording::onProgress));
    // A refused start must not leave the progress panel covering the screen.
    if (!started) hideProgress();
}

void PlayAlongRecording::onProgress(float fraction) {
    if (Slider* s = game_.progressSlider.get()) s->setValue(fraction);
    if (Text* t = game_.uploadingText.get()) t->setText(PlayAlongRules::uploadProgressText(fraction));
    // The panel goes as soon as the bar is full; onUploaded hides it again, which also covers
    // uploads that end before reaching 1.
    if (fraction >= 1) hideProgress();
}

void PlayAlongRecording::hideProgress() { show(game_.uploadingObj.get(), false); }

void PlayAlongRecording::onUploaded(bool ok, VideoPublisher::Intent intent, const UploadTokenReply& reply) {
    hideProgress();
    PanelManager::Instance().HideToast();
    AudioManager::Instance()->StopMp3();
    if (!reply.ok()) {
        // No token: nothing went up, and the child may try again.
        upLoadOk = false;
        return;
    }
    // The share details are stored before the outcome is checked, because OpenSharePanel below
    // reads them, as do later presses of the share button.
    videoTypekey = reply.key;
    curShareContent = reply.shareContent;
    share_cover = reply.coverUrl;
    curShareTitle = reply.title;
    share_url = shareLink(reply.shareUrl, {{"userName", UserHelper::Instance().getUserName()}, {"songName", curSongName}},
                          "zqstage_share");
    if (ok) {
        upLoadOk = true;
        if (intent == VideoPublisher::Intent::Submit) {
            // The result panel follows after a delay of 2 while the game is told of the job at
            // once. The timer has a name so that leave can cancel it.
            Timer::AddTimer(kShowResultAfter, "ShowPianoResultPanel", false, true)
                ->OnCompleted(bind(this, [this] { game_.ShowPianoResultPanel(); }));
            game_.OnSubmitJobCallBack(videoTypekey);
        } else {
            OpenSharePanel();
        }
    }
    game_.StatisticsJobSubmit(ok ? kStatisticsOk : kStatisticsFailed);
}

void PlayAlongRecording::OnSubmitBtnClick() {
    PauseVdieo();
    // An uploaded video is not sent again; the child goes straight to the result.
    if (upLoadOk) {
        PanelManager::Instance().ShowToast(1, "你已经上传成功");
        game_.ShowPianoResultPanel();
        return;
    }
    game_.StatisticsJobSubmit(kStatisticsStart);
    UploadRecord();
}

// Outside a job, the first press uploads and onUploaded opens the share panel; later presses open
// it directly.
void PlayAlongRecording::OnShareBtnClick() {
    if (upLoadOk) OpenSharePanel();
    else UploadRecord();
}

void PlayAlongRecording::OpenSharePanel() {
    ShareTable table;
    table.isImage = false;
    table.title = curShareTitle;
    table.content = curShareContent;
    table.cover = share_cover;
    table.coverKey = "cover";
    table.link = share_url;
    table.call = bind(this, [] { PanelManager::Instance().ShowToast(1, "分享成功"); });
    openSharePanel(table);
}

// Starts the run over. The wait timer goes first so it can't bring up the old video, and the
// preview is cleared before its file is deleted.
void PlayAlongRecording::Replay() {
    Timer::DelTimer("result");
    PianoPlayAlongGame& g = game_;
    g.beginRun();
    g.isRePlay = true;
    g.beatObjDic.clear();
    g.Dic_beatResult.clear();
    PauseVdieo();
    if (PlayPreviewVideo* p = preview_.get()) {
        p->ClearVideo();
        p->node().setActive(false);
    }
    AudioManager::Instance()->StopMp3();
    deleteRecordVideoFile();
    audio_.discard();
    g.SetParent(g.staveLayer.get());
    if (Node* mask = g.MnLayerMask.get()) mask->transform().setLocalScale({1, 1, 1});
    // Both flags describe the deleted video; left set, they would block saving and uploading the
    // new one.
    upLoadOk = false;
    saveOk = false;
    PianoPlayAlongGame::isGameOver = false;
    g.videoNextIndex = g.nextIndex = 0;
    show(g.gameOverPanel.get(), false);
    g.Reset(false);
    g.DealGameData(0, 0, 0);
    if (!g.pauseSprite.empty())
        if (Node* b = g.pauseButton.get())
            if (Image* image = b->get<Image>()) image->setSprite(g.pauseSprite[0]);
    g.isPause = false;
    show(g.videoResultObj.get(), false);
    // In a stage this object does not record, so the replay ends here. Elsewhere audio always
    // restarts, and video only if the child chose to record.
    if (g.inStage()) return;
    startAudioRecorder();
    if (g.isHaveRecord) StartRecording();
}

// ---- The game's life.

void PlayAlongRecording::onGameEnabled() {}

// Drops the unfinished audio take and the video file, so neither outlasts the game being disabled.
void PlayAlongRecording::onGameDisabled() {
    Timer::DelTimer("result");
    if (!game_.inStage() && game_.isHaveRecord) {
        if (isRecordCmera) pauseVideoCapture();
    }
    audio_.discard();
    deleteRecordVideoFile();
    // Checks that the bridge still exists before calling Instance, since it may already be gone
    // during shutdown.
    if (recordFinishJoined && NativeBridgeHelper::exists()) {
        NativeBridgeHelper::Instance().onAndroidRecordFinish.remove(bind(this, &PlayAlongRecording::onAndroidRecordFinish));
        recordFinishJoined = false;
    }
}

// Cancels both named timers so neither calls back into a game that has been left. The video file
// is not deleted here.
void PlayAlongRecording::leave() {
    Timer::DelTimer("result");
    Timer::DelTimer("ShowPianoResultPanel");
    stopVideoCapture();
    audio_.discard();
}

// Also run by the destructor. The camera and listener parts are guarded by their flags, so they do
// nothing on a second call.
void PlayAlongRecording::release() {
    audio_.release();
    stopVideoProcess();
    if (recordFinishJoined && NativeBridgeHelper::exists()) {
        NativeBridgeHelper::Instance().onAndroidRecordFinish.remove(bind(this, &PlayAlongRecording::onAndroidRecordFinish));
        recordFinishJoined = false;
    }
}

} // namespace pellomar
