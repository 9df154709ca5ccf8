/*
 * Leads a student through filming themselves to a demo video: tip card, countdown, capture, result
 * page, then saving, sharing or handing in the take. phase_ holds the current step, and the tap
 * handlers, the frame update and the host's notices check it so that a late or repeated call does
 * nothing. One media player and one display serve both the demo and the finished take; the display
 * is moved between the demo area and the preview. A capture ends in RecordEnd, but the take is
 * opened only when the host reports that its file is finished. Sharing and handing in both need an
 * upload first, and onUploaded carries on with whichever was asked for.
 */
#include "games/show/body_rhythm_panel.h"

#include "bridge/host/native_bridge_helper.h"
#include "content/images/image_loader.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/state/user_helper.h"
#include "core/timing/time_util.h"
#include "game_kit/panels/count_down_panel.h"
#include "platform/base/log.h"
#include "platform/data/format.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/media_player.h"
#include "platform/video/video_display.h"
#include "recording/capture/record_video.h"
#include "recording/capture/upload_video_manager.h"
#include "recording/capture/video_process.h"
#include "ui/input/click_listener.h"

#include <filesystem>
#include <utility>

namespace pellomar::show {

namespace {
constexpr Color kBeginWaiting{0.62f, 0.62f, 0.66f, 1};
/// Where the begin button stands on the tip card once the tip's other button is gone.
constexpr float kBeginX = -305;
// The first kind carries short messages; the second is the waiting notice that stays up until
// HideToast is called for it.
constexpr int kToastTip = 1, kToastWait = 2;
constexpr int kStatisticOpened = 0;
} // namespace

BodyRhythmPanel::BodyRhythmPanel() = default;
BodyRhythmPanel::~BodyRhythmPanel() = default;

// The names are the link to the template and to calls by name, so renaming one here breaks that
// link even though the code still compiles.
void BodyRhythmPanel::describe(Type<BodyRhythmPanel>& type) {
    type.field("displayUgui", &BodyRhythmPanel::displayUgui)
        .field("rawImage", &BodyRhythmPanel::rawImage)
        .field("playRecordSprite", &BodyRhythmPanel::playRecordSprite)
        .field("pauseRecordSprite", &BodyRhythmPanel::pauseRecordSprite)
        .field("maskObj", &BodyRhythmPanel::maskObj)
        .field("slider", &BodyRhythmPanel::slider)
        .field("UploadingProgressPrefab", &BodyRhythmPanel::UploadingProgressPrefab)
        .method("RecordEnd", &BodyRhythmPanel::RecordEnd);
}

// Accepts null, so a template that lacks an optional part does not need a check at each call.
void BodyRhythmPanel::show(Node* n, bool on) {
    if (n) n->setActive(on);
}

// ---- the hand-over ----

void BodyRhythmPanel::InitData(const JsonNode& data) {
    // Runs before the new material is read, so that a second hand-over starts with the counters,
    // the result page and the display back in their opening state.
    ResetData();
    lessonId = std::to_string(lesson_id);
    score_id = std::to_string(material_id);
    upLoadInfo = {};
    upLoadOk = IsPrepareShare = IsComplete = false;
    const BodyRhythmMaterial material = readBodyRhythmMaterial(data);
    resultBgUrl = material.resultBgUrl;
    demoVideoUrl = material.demoVideoUrl;
    recordTime = material.recordTime;
    if (demoVideoUrl.empty()) logError("体态律动：数据里没有示范视频");
    IsReplay = false;
    phase_ = ShowPhase::Tip;
    // Before the first frame the parts are still null and these two blocks are skipped;
    // onFirstFrame then shows the tip and opens the demo from the demoVideoUrl stored above. On a
    // later hand-over the work is done here.
    if (RecordTipObj) ShowRecordTipPanelByC();
    if (mediaPlayer) {
        mediaPlayer->pause();
        mediaPlayer->player().close();
        SetVideo(mediaSource(demoVideoUrl));
    }
    // The camera is opened on the first hand-over only; later ones go on using it.
    if (!isInitVideoProcess) {
        isInitVideoProcess = true;
        createVideoProcess();
    }
}

// ---- set-up ----

void BodyRhythmPanel::onFirstFrame() {
    instance = Ref<BodyRhythmPanel>(this);
    // The order matters: InitEvent hangs its handlers on the nodes found by InitParams, and the
    // tip has to find btn_Begin before a waiting BranchPlay can run.
    InitParams();
    InitEvent();
    ShowRecordTipPanelByC();
    SetVideo(mediaSource(demoVideoUrl));
    // The flag is cleared as it is read, so the play asked for too early is carried out once.
    if (std::exchange(playBeforeFirstFrame_, false)) BranchPlay();
}

void BodyRhythmPanel::InitParams() {
    Node& root = node();
    auto at = [&](std::string_view path) { return Ref<Node>(GameObjectPanelExtend::getChildByName(root, path)); };
    mediaPlayer = Ref<MediaPlayer>(root.get<MediaPlayer>());
    demoParentObj = at("DemoVideo/ParentObj");
    rotateBtnObj = at("LeftButtons/Rotate");
    smileBtnObj = at("LeftButtons/Smile");
    recordBtnObj = at("LeftButtons/Record");
    completeRecordBtnObj = at("LeftButtons/Complete");
    resultObj = at("ResultBg");
    replayBtnObj = at("ResultBg/Result/Buttons/Replay");
    saveBtnObj = at("ResultBg/Result/Buttons/Save");
    completeBtnObj = at("ResultBg/Result/Buttons/Complete");
    previewObj = at("ResultBg/Result/PreviewObj");
    Btn_Share = at("ResultBg/Share");
    RecordTipObj = at("RecordTipPanel");
    if (recordBtnObj) {
        // The kit's button shows its state in its picture.
        Node* picture = recordBtnObj->find("icon");
        recordBtnImg = Ref<Image>((picture ? picture : recordBtnObj.get())->get<Image>());
    }
    if (resultObj) resultImg = Ref<Image>(resultObj->get<Image>());
    // The record button and the share button start hidden; the share button comes up with the
    // result page in RecordEnd.
    show(recordBtnObj.get(), false);
    show(Btn_Share.get(), false);
    if (resultImg && !resultBgUrl.empty()) ImageLoader::Instance().LoadImage(mediaSource(resultBgUrl), *resultImg);
    if (!UploadingProgressPrefab.empty() && !uploadingObj) UploadingProgress(root, UploadingProgressPrefab);
    // The panel calls onCountDownEnd when the count runs out, and that is what starts the capture.
    if (auto* panel =
            CountDownPanel::Create(root, {kCountDownSeconds, 1, bind(this, &BodyRhythmPanel::onCountDownEnd)}))
        _countDownPanel = Ref<CountDownPanel>(panel);
    if (mediaPlayer) mediaPlayer->onEvent.add(bind(this, &BodyRhythmPanel::OnMediaPlayerEvent));
    if (displayUgui) displayUgui->setPlayer(mediaPlayer.get());
}

void BodyRhythmPanel::InitEvent() {
    // Skips a button the template does not have, and adapts an action without arguments to the
    // click handler, which is given the tapped node.
    auto onTap = [this](Node* n, Callback<void()> action) {
        if (!n) return;
        ClickListener::Get(*n).onClick = bind(this, [action](Node&) {
            if (action) action();
        });
    };
    onTap(rotateBtnObj.get(), bind(this, [] { FilmingCamera::switchCamera(); }));
    onTap(smileBtnObj.get(), bind(this, [] {}));
    onTap(recordBtnObj.get(), bind(this, [this] {
              // startCountDown leaves the Tip phase, so a second quick tap fails this check and
              // does not start the count again.
              if (!isVideoRecording && phase_ == ShowPhase::Tip) startCountDown();
          }));
    onTap(completeRecordBtnObj.get(), bind(this, &BodyRhythmPanel::RecordEnd));
    onTap(replayBtnObj.get(), bind(this, &BodyRhythmPanel::ReplayRecord));
    onTap(saveBtnObj.get(), bind(this, &BodyRhythmPanel::SaveVideo));
    onTap(completeBtnObj.get(), bind(this, &BodyRhythmPanel::Complete));
    onTap(Btn_Share.get(), bind(this, &BodyRhythmPanel::Share));
    if (completeBtnObj && isJob)
        if (Node* word = completeBtnObj->find("Text"))
            if (auto* label = word->get<Text>()) label->setText("提交");
    // The begin action is set once: a tip shown again hides itself through it, not through one action more.
    OnRecordBeginCallBack = bind(this, &BodyRhythmPanel::beginRecording);
    if (isJob) StatisticsJobSubmit(kStatisticOpened);
}

// Shows the tip with its begin button greyed and dead. The button comes alive through
// ChangeBtnPrepare(true), which BranchPlay calls when the host starts the show; callers that show
// the tip during a running show call it themselves.
void BodyRhythmPanel::ShowRecordTipPanelByC() {
    if (!RecordTipObj) return;
    show(RecordTipObj.get(), true);
    // Only the begin button is wanted on this card, so the other button and its text are hidden
    // and the begin button is moved to kBeginX, keeping its height.
    show(RecordTipObj->find("Bg/ThinkAgain"), false);
    show(RecordTipObj->find("Bg/TipText1"), false);
    btn_Begin = Ref<Node>(RecordTipObj->find("Bg/RecordBegin"));
    if (btn_Begin)
        if (auto* rect = btn_Begin->get<RectTransform>())
            rect->setAnchoredPosition({kBeginX, rect->anchoredPosition().y});
    ChangeBtnPrepare(false);
    // The base game's controls are switched on with the tip and the result page and off when the
    // countdown ends, so they are not on during the take.
    SetBaseGameCtrlObj(true);
}

// Sets colour and tap handler together, so the button cannot look ready while ignoring taps or the
// other way round.
void BodyRhythmPanel::ChangeBtnPrepare(bool ready) {
    if (!btn_Begin) return;
    // A waiting button is greyed: its face (a kit button's) or its own picture.
    Node* face = btn_Begin->find("face");
    if (auto* graphic = (face ? face : btn_Begin.get())->get<Graphic>()) {
        // The first call stores the normal colour before any grey is applied. Storing it on each
        // call would save the grey on a second waiting call and the button would never regain its
        // colour.
        if (!beginColor_) beginColor_ = graphic->color();
        graphic->setColor(ready ? *beginColor_ : kBeginWaiting);
    }
    ClickListener::Get(*btn_Begin).onClick = ready ? bind(this,
                                                          [this](Node&) {
                                                              if (OnRecordBeginCallBack) OnRecordBeginCallBack();
                                                          })
                                                   : ClickListener::EventHandler{};
}

void BodyRhythmPanel::createVideoProcess() {
    // Leaves a camera that is already open alone, including the recording flag of a running
    // capture.
    if (camera.isOpen()) return;
    isVideoRecording = false;
    camera.open(rawImage.get());
}

void BodyRhythmPanel::stopVideoProcess() {
    // Cleared even when the camera is already closed, so no replay stays pending after the panel
    // stops.
    IsReplay = false;
    if (!camera.isOpen()) return;
    isVideoRecording = false;
    camera.close();
}

// ---- host notices ----

void BodyRhythmPanel::onEnabled() {
    NativeBridgeHelper& bridge = NativeBridgeHelper::Instance();
    // Empties the notice of every listener before adding this panel, so one finished recording is
    // handled once, by the panel enabled last.
    bridge.onAndroidRecordFinish.clear();
    bridge.onAndroidRecordFinish.add(bind(this, &BodyRhythmPanel::onAndroidRecordFinish));
}

void BodyRhythmPanel::onDisabled() {
    // A capture cannot go on without the panel, so it is ended here rather than paused. phase_ is
    // left as it is.
    stopVideoCapture();
    if (mediaPlayer) mediaPlayer->pause();
    // The check avoids calling Instance() during shutdown when the bridge no longer exists.
    if (NativeBridgeHelper::exists())
        NativeBridgeHelper::Instance().onAndroidRecordFinish.remove(
            bind(this, &BodyRhythmPanel::onAndroidRecordFinish));
    SetBaseGameCtrlObj(false);
}

void BodyRhythmPanel::onDestroyed() {
    // The camera is closed before the base class takes its own parts down.
    stopVideoProcess();
    LittleGameBase::onDestroyed();
    // Another panel may have put itself into instance in its first frame; only the panel's own
    // entry is removed.
    if (instance.get() == this) instance = Ref<BodyRhythmPanel>();
}

void BodyRhythmPanel::BranchPause() {
    // A pause that arrives before the first frame cancels the play that was waiting for it.
    playBeforeFirstFrame_ = false;
    isPause = true;
    if (_countDownPanel) _countDownPanel->Stop();
    show(maskObj.get(), true);
    // The capture is paused and not ended: isVideoRecording stays true, and that is how
    // startVideoCapture knows to go on with the same file.
    if (isVideoRecording) VideoProcess::pauseCapture();
    if (mediaPlayer && mediaPlayer->isPlaying()) mediaPlayer->pause();
}

void BodyRhythmPanel::BranchPlay() {
    // The host may start the show before its first frame has found its parts: the first frame plays it then.
    if (!btn_Begin) {
        playBeforeFirstFrame_ = true;
        return;
    }
    ChangeBtnPrepare(true);
    if (mediaPlayer && !mediaPlayer->isPlaying()) mediaPlayer->play();
    show(maskObj.get(), false);
    // The steps below belong to a resume. A first start, or a second play without a pause between,
    // ends here with the begin button alive and the demo running.
    if (!isPause) return;
    isPause = false;
    // A stopped countdown is not picked up in the middle: backToTip shows the tip again and the
    // next begin counts from the start. A paused capture goes on through startVideoCapture.
    switch (resumeStepAfterPause(phase_)) {
    case ResumeStep::BackToTip: backToTip(); break;
    case ResumeStep::ResumeCapture: startVideoCapture(); break;
    case ResumeStep::GoOn: break;
    }
}

// ---- the take ----

void BodyRhythmPanel::beginRecording() {
    // Ignores a begin that comes after the countdown or the take has started.
    if (phase_ != ShowPhase::Tip) return;
    startCountDown();
    show(RecordTipObj.get(), false);
}

// The demo is stopped and set back to its start, so that onCountDownEnd can run demo and capture
// from the beginning together. The complete button is already visible during the count, but
// RecordEnd ignores it until the phase is Recording.
void BodyRhythmPanel::startCountDown() {
    if (mediaPlayer) {
        mediaPlayer->pause();
        mediaPlayer->seek(0);
    }
    show(completeRecordBtnObj.get(), true);
    setRecordImage(pauseRecordSprite);
    phase_ = ShowPhase::CountDown;
    if (_countDownPanel) _countDownPanel->Play(0);
}

void BodyRhythmPanel::onCountDownEnd() {
    // The capture comes first because it sets the Recording phase, which onFrame and RecordEnd
    // require; the demo then starts from the position 0 set by startCountDown.
    startVideoCapture();
    show(maskObj.get(), false);
    if (mediaPlayer) mediaPlayer->play();
    SetBaseGameCtrlObj(false);
}

void BodyRhythmPanel::backToTip() {
    // The demo goes on under the tip; the next begin counts down again and starts a capture of its own.
    phase_ = ShowPhase::Tip;
    show(completeRecordBtnObj.get(), false);
    setRecordImage(playRecordSprite);
    ShowRecordTipPanelByC();
    ChangeBtnPrepare(true);
}

// Serves both a new take and a paused one. isVideoRecording tells them apart: when it is true the
// capture resumes into its file, otherwise a new file is started.
void BodyRhythmPanel::startVideoCapture() {
    log("开始录制");
    phase_ = ShowPhase::Recording;
    if (isVideoRecording) {
        VideoProcess::resumeCapture();
        return;
    }
    // The path is made from the current time and kept, because preview, saving, upload and
    // deletion all refer to the take through this member.
    _recordVideoPath = newTakePath(TimeUtil::currentMillisecond());
    VideoProcess::startCaptureWithPath(_recordVideoPath);
    isVideoRecording = true;
}

void BodyRhythmPanel::stopVideoCapture() {
    // Makes a repeated stop harmless, as when the panel is disabled after RecordEnd has already
    // ended the capture.
    if (!isVideoRecording) return;
    log("停止录制");
    isVideoRecording = false;
    VideoProcess::endCapture();
}

void BodyRhythmPanel::onFrame() {
    // Time is added only while a capture runs unpaused, so a pause neither moves the slider nor
    // shortens the take.
    if (!isVideoRecording || isPause || phase_ != ShowPhase::Recording) return;
    currentReordTime += Time::delta();
    // Sets the value without telling the slider's listeners, since this move does not come from
    // the user.
    if (slider) slider->setValueWithoutNotify(recordProgress(currentReordTime, recordTime));
    if (!takeLongEnough(currentReordTime, recordTime)) return;
    currentReordTime = 0;
    log("录制完成：" + _recordVideoPath);
    RecordEnd();
}

// Reached from the complete button, from onFrame when the take is long enough, and by name.
// Whichever comes first leaves the Recording phase, so the others return at the check and the
// result is reported once.
void BodyRhythmPanel::RecordEnd() {
    if (phase_ != ShowPhase::Recording) return;
    IsComplete = true;
    // The take may not be readable yet; onAndroidRecordFinish moves on from this phase.
    phase_ = ShowPhase::WaitingForFile;
    setRecordImage(playRecordSprite);
    currentReordTime = 0;
    stopVideoCapture();
    if (mediaPlayer && mediaPlayer->isPlaying()) mediaPlayer->pause();
    show(resultObj.get(), true);
    show(Btn_Share.get(), true);
    SetBaseGameCtrlObj(true);
    // The picture goes to the preview area now, before the take is opened, so the take appears
    // there when it loads.
    moveDisplay(previewObj.get());
    // Stays until the host's notice hides it in onAndroidRecordFinish.
    PanelManager::Instance().ShowToast(kToastWait, "请稍等...", &node(), 0);
    sendResult(7);
    OnShowIntegralCallBack = bind(this, [this](int total, int count, bool hasIntegral) {
        ShowIntegralAnimation(resultObj.get(), hasIntegral, total, count);
    });
}

// Receives the host's word that the video file is finished; the text "0" means that processing
// failed. The result page is entered in both cases, so a failed take can still be replaced through
// replay.
void BodyRhythmPanel::onAndroidRecordFinish(const std::string& text) {
    log("body-----onAndroidRecordFinish  :" + text);
    PanelManager::Instance().HideToast();
    // Changes the phase only when RecordEnd is waiting. A notice for a capture that ended because
    // the panel was disabled does not open the result phase.
    if (phase_ == ShowPhase::WaitingForFile) phase_ = ShowPhase::Result;
    if (text == "0") {
        PanelManager::Instance().ShowToast(kToastTip, "视频处理失败了。。。");
        return;
    }
    SetVideo(_recordVideoPath);
}

void BodyRhythmPanel::SetVideo(const std::string& path) {
    if (path.empty()) {
        PanelManager::Instance().ShowToast(kToastTip, "视频文件不存在");
        return;
    }
    log("videoPath====" + path);
    if (!mediaPlayer) return;
    // Removing before adding keeps a single subscription, although InitParams subscribes too and
    // this runs for every video. With two, each error would be counted and retried twice.
    mediaPlayer->onEvent.remove(bind(this, &BodyRhythmPanel::OnMediaPlayerEvent));
    mediaPlayer->onEvent.add(bind(this, &BodyRhythmPanel::OnMediaPlayerEvent));
    mediaPlayer->open(path, false);
}

void BodyRhythmPanel::OnMediaPlayerEvent(MediaPlayer& player, VideoEvent event, VideoError) {
    switch (event) {
    // A video whose metadata arrives has opened, so the next failure gets the full number of
    // retries again.
    case VideoEvent::MetaDataReady: ReTrytime = 0; break;
    case VideoEvent::ReadyToPlay: log("ReadyToPlay触发"); break;
    case VideoEvent::Started: log("startedEvent开始事件触发"); break;
    case VideoEvent::FirstFrameReady:
        log("FirstFrameReady触发");
        // Starts playback by itself in two cases: the demo after a replay was asked for, and the
        // student's own take after a finished recording. The source is compared so that a demo
        // still loading when the take ends does not start in the preview.
        if (IsReplay || (IsComplete && player.player().source() == _recordVideoPath)) player.play();
        break;
    case VideoEvent::FinishedPlaying: IsReplay = false; break;
    case VideoEvent::Error:
        // The check comes before the increment. If kOpenRetries were 3, errors arriving at counts
        // 0, 1, 2 and 3 would each reopen the same source, and the next one, at 4, would give up.
        if (ReTrytime > kOpenRetries) break;
        log(formatText("视频加载失败,重试第{0}次", {ReTrytime}));
        ++ReTrytime;
        player.open(player.player().source(), false);
        break;
    }
}

void BodyRhythmPanel::moveDisplay(Node* area) {
    if (!displayUgui || !area) return;
    Node& picture = displayUgui->node();
    // The display does not keep its old place on the screen; it takes its layout from the new
    // parent and is stretched to fill it.
    picture.setParent(area, false);
    if (auto* rect = picture.get<RectTransform>()) rect->stretch();
}

void BodyRhythmPanel::setRecordImage(const std::shared_ptr<Sprite>& sprite) {
    // A picture that was not set in the template leaves the button as it looks.
    if (recordBtnImg && sprite) recordBtnImg->setSprite(sprite);
}

// Puts the screen back to the state before a take. It touches neither phase_ nor the upload flags,
// which the callers set themselves.
void BodyRhythmPanel::ResetData() {
    isPause = false;
    currentReordTime = 0;
    show(completeRecordBtnObj.get(), false);
    if (resultObj) {
        show(resultObj.get(), false);
        show(Btn_Share.get(), false);
        if (slider) slider->setValueWithoutNotify(0);
    }
    show(maskObj.get(), false);
    SetBaseGameCtrlObj(false);
    if (demoParentObj) moveDisplay(demoParentObj.get());
}

void BodyRhythmPanel::ReplayRecord() {
    // While an upload is running it still needs the file that the next step deletes.
    if (publisher.busy()) return;
    deleteRecordVideoFile();
    show(completeRecordBtnObj.get(), false);
    show(resultObj.get(), false);
    show(Btn_Share.get(), false);
    // Lets the demo play as soon as its first frame is ready; the flag falls again when that
    // playback finishes.
    IsReplay = true;
    IsComplete = false;
    phase_ = ShowPhase::Tip;
    upLoadInfo = {};
    beginRun();
    moveDisplay(demoParentObj.get());
    SetVideo(mediaSource(demoVideoUrl));
    // Hides the mask and switches the base controls off, so it has to come before the tip, which
    // switches the controls on again.
    ResetData();
    ShowRecordTipPanelByC();
    ChangeBtnPrepare(true);
}

void BodyRhythmPanel::deleteRecordVideoFile() {
    log("deleteRecordVideoFile: " + _recordVideoPath);
    std::error_code ec;
    if (!_recordVideoPath.empty() && std::filesystem::is_regular_file(_recordVideoPath))
        std::filesystem::remove(_recordVideoPath, ec);
    // Both flags speak about the deleted take. Left true, Share would offer the old link and
    // saving would count the new take as already saved.
    upLoadOk = saveOk = false;
}

// ---- the result ----

void BodyRhythmPanel::SaveVideo() { VideoPublisher::saveTakeOnce(*this, _recordVideoPath, saveOk); }

void BodyRhythmPanel::Share() {
    // Remembers what the upload is for; UpLoadData turns it into the intent. A take that is
    // already uploaded is shared at once without a second upload.
    IsPrepareShare = true;
    if (upLoadOk) {
        log("视频已经上传");
        ShareFunction();
        return;
    }
    log("上传视频");
    UpLoadData();
}

void BodyRhythmPanel::UpLoadData() {
    // A second tap during an upload is dropped, so one take is not sent twice at the same time.
    if (publisher.busy()) return;
    if (!fileExists(_recordVideoPath)) {
        PanelManager::Instance().HideToast();
        return;
    }
    if (uploadingObj) uploadingObj->setActive(true);
    AudioInfoData::PlayAudio(AudioInfoData::Uploading);
    log("上传路径：" + _recordVideoPath);
    // The purpose is fixed when the upload starts and comes back with the answer, so a tap on
    // Share or Complete in the meantime cannot change what onUploaded does.
    const VideoPublisher::Intent intent =
        IsPrepareShare ? VideoPublisher::Intent::Share : VideoPublisher::Intent::Submit;
    publisher.upload(
        {_recordVideoPath, "students/play_score_upload_toke", {{"score_id", score_id}, {"lesson_id", lessonId}}},
        intent, bind(this, &BodyRhythmPanel::onUploaded), bind(this, &BodyRhythmPanel::OnQiniuUploadProgressCallBack));
}

void BodyRhythmPanel::OnQiniuUploadProgressCallBack(float progress) {
    if (progressSlider) progressSlider->setValue(progress);
    // The namespace is needed: the member uploadingText, the label, hides the function of the same
    // name that makes the text.
    if (uploadingText) uploadingText->setText(pellomar::uploadingText(progress));
    if (progress >= 1) hideUploading();
}

void BodyRhythmPanel::hideUploading() {
    if (uploadingObj) uploadingObj->setActive(false);
}

// Closes the waiting notices first, then stores the answer, and only then acts on it.
void BodyRhythmPanel::onUploaded(bool ok, VideoPublisher::Intent intent, const UploadTokenReply& reply) {
    PanelManager::Instance().HideToast();
    AudioManager::Instance()->StopMp3();
    hideUploading();
    const bool wantedShare = intent == VideoPublisher::Intent::Share;
    log("上传完成：" + std::string(ok ? "1" : "0") + "  1是成功");
    const UploadOutcome outcome = uploadOutcome(ok, wantedShare, isJob);
    if (ok) {
        // These three must be set before the steps below: ShareFunction reads upLoadInfo and
        // share_url, and Submit returns at once without upLoadOk and a key.
        upLoadOk = true;
        upLoadInfo = reply;
        share_url = shareLink(reply.shareUrl, {{"userName", UserHelper::Instance().getUserName()}, {"songName", ""}},
                              "zqstage_share");
        log("分享路径：" + share_url);
    } else {
        // A failed upload leaves nothing of an earlier answer behind, so Complete uploads again
        // instead of handing in an old key.
        upLoadOk = false;
        upLoadInfo = {};
    }
    if (outcome.share) {
        IsPrepareShare = false;
        ShareFunction();
    }
    if (outcome.submit) Submit();
    if (outcome.offerAgain) PanelManager::Instance().ShowToast(kToastTip, "上传失败了，请再试一次");
    // No token means no upload was started: there is nothing for the statistic to report.
    if (reply.ok() || ok) StatisticsJobSubmit(outcome.statistic);
}

void BodyRhythmPanel::ShareFunction() {
    ShareTable table;
    table.title = upLoadInfo.title;
    table.content = upLoadInfo.shareContent;
    table.cover = upLoadInfo.coverUrl;
    table.coverKey = "cover";
    // Uses the link built in onUploaded, which carries the user's name, and not the plain one from
    // the reply.
    table.link = share_url;
    openSharePanel(table);
}

// Outside a job the game goes on at once. In a job the take has to be uploaded first; without an
// upload this only starts one, and Submit follows from onUploaded.
void BodyRhythmPanel::Complete() {
    if (!isJob) {
        show(maskObj.get(), true);
        sendResult(6);
        return;
    }
    if (upLoadOk) Submit();
    else {
        // Clears a wish to share left from an earlier tap; otherwise this upload would start with
        // the Share intent.
        IsPrepareShare = false;
        UpLoadData();
    }
}

void BodyRhythmPanel::Submit() {
    if (!upLoadOk || upLoadInfo.key.empty()) return;
    OnSubmitJobCallBack(upLoadInfo.key, bind(this, [this](bool taken) {
                            // The closing steps run only when the submission was accepted;
                            // otherwise the result page stays and Complete can be tapped again.
                            if (taken) startRoutine(finishAfterSubmit(), "submit");
                        }));
}

// A routine, so the wait does not block the frame. The game goes on with mode 5 after kSubmitWait
// seconds.
Routine BodyRhythmPanel::finishAfterSubmit() {
    co_await wait::seconds(kSubmitWait);
    if (mediaPlayer) mediaPlayer->pause();
    sendResult(5);
}

void BodyRhythmPanel::sendResult(int mode) {
    // Without a listener there is nobody to receive the result, so none is built.
    if (!hasResultListener()) return;
    GameResult result(ResultChannel::Numbers);
    result.info.mode = mode;
    result.info.showIntegralTime = showIntegralTime;
    result.info.integral = integral;
    // Mode 7, sent when a take ends, only reports, because the student is still on the result
    // page. Modes 5 and 6, sent after a submission and on completing outside a job, let the game
    // go on.
    if (mode == 7) report(std::move(result));
    else goOn(std::move(result));
}

} // namespace pellomar::show
