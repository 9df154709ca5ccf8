/*
 * Decides what follows a finished play, either a preview of the recorded video or the result, and
 * carries out the buttons of both. InitPanel looks up the nodes, InitEvent then wires the ones it
 * found, and Init runs at each end to set the state of that play. With a video, a repeating timer
 * named "result" polls until the file is ready and hands it to the preview player. Saving, sharing
 * and handing in all take their file from videoFile, and an upload's outcome comes back through
 * OnVideoUploadCompleteCallback. The flags isSubmit, isSubmitJobType and isUploadOk connect these
 * steps and start afresh with each Init.
 */
#include "games/rhythm/bells/press_clock_game_over.h"

#include "content/records/result_data.h"
#include "core/audio/audio_manager.h"
#include "bridge/host/native_bridge_helper.h"
#include "core/lua/panel_manager.h"
#include "core/state/user_helper.h"
#include "core/timing/time_util.h"
#include "core/timing/timer.h"
#include "games/rhythm/bells/rhythm_press_clock_new2.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "recording/capture/play_preview_video.h"
#include "recording/capture/record_video.h"
#include "recording/capture/video_publisher.h"
#include "recording/screen/screen_recording_kit.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

#include <cmath>

namespace pellomar {

namespace {
// A missing entry or one of another kind reads as false, so a short list or an empty Value()
// switches the feature off.
bool flag(const ValueList& v, std::size_t i) { return i < v.size() && v[i].kind() == Value::Kind::Bool && v[i].asBool(); }
std::string textOf(const ValueList& v, std::size_t i) {
    return i < v.size() && v[i].kind() == Value::Kind::Text ? v[i].asText() : std::string();
}
constexpr float kCameraCheckEvery = 2, kScreenCheckEvery = 3;
constexpr int kChecks = 5;
/// The gained points' badge: how long it waits, flies to the counter, and how long the counter counts up.
constexpr float kBadgeWait = 1, kBadgeFlight = 1, kCountUp = 0.3f;
constexpr std::int64_t kSubmitGapMs = 2000;
// Init reports the start when homework comes with a video; the upload callback later reports how
// the hand-in ended.
constexpr int kStatisticsStart = 0, kStatisticsOk = 1, kStatisticsFailed = 2;
void show(Node* n, bool on) {
    if (n) n->setActive(on);
}
} // namespace

// gameManager is set in the initializer list, before InitInfo runs, because InitPanel gives up
// without a game.
PressClockGameOver::PressClockGameOver(RhythmPressClockNew2* game) : MyGameOverBase(game), gameManager(game) {
    InitInfo();
}

void PressClockGameOver::log(const std::string& text) const { Log::i(_tag, text, false); }

void PressClockGameOver::InitPanel() {
    RhythmPressClockNew2* game = gameManager.get();
    if (!game) return;
    Node& root = game->node();
    videoPlayBackPanel = root.find("VideoPlayBackPanel");
    resultObj = root.find("Result");
    if (Node* r = resultObj.get()) {
        againBtnObj = r->find("btns/again");
        saveBtnObj = r->find("btns/save");
        shareBtnObj = r->find("btns/share");
        continueBtnObj = r->find("btns/continue");
        videoTipTextObj = r->find("Image/videoTipText");
    }
    if (Node* panel = videoPlayBackPanel.get()) {
        jobSubmitBtnObj = panel->find("BtnGrid/SubmitBtn");
        restartBtnObj = panel->find("BtnGrid/RestartBtn");
        saveToLocalBtnObj = panel->find("BtnGrid/SaveToLocalBtn");
        if (Node* holder = panel->find("PlayPreviewVideo")) {
            // A player already under the holder is reused, and one is created only when there is
            // none.
            PlayPreviewVideo* player = holder->getInChildren<PlayPreviewVideo>(true);
            if (!player) player = PlayPreviewVideo::Create(*holder);
            _playPreviewVideo = Ref<PlayPreviewVideo>(player);
            // The player shows itself once it has the video.
            if (player) player->node().setActive(false);
        }
    }
}

void PressClockGameOver::InitEvent() {
    // Buttons that InitPanel did not find are skipped, so a layout may lack some of them.
    auto clicks = [this](Node* button, void (PressClockGameOver::*action)()) {
        if (button) ClickListener::Get(*button, 0).onClick = bind(this, [this, action](Node&) { (this->*action)(); });
    };
    clicks(againBtnObj.get(), &PressClockGameOver::OnClickAgainBtn);
    clicks(saveBtnObj.get(), &PressClockGameOver::OnClickSaveBtn);
    clicks(shareBtnObj.get(), &PressClockGameOver::OnClickShareBtn);
    clicks(continueBtnObj.get(), &PressClockGameOver::OnClickContinueBtn);
    // The preview's buttons share handlers with the result's, so those handlers must cope with
    // either panel being open.
    clicks(restartBtnObj.get(), &PressClockGameOver::OnClickAgainBtn);
    clicks(saveToLocalBtnObj.get(), &PressClockGameOver::OnClickSaveBtn);
    clicks(jobSubmitBtnObj.get(), &PressClockGameOver::onSubmitClick);
    if (PlayPreviewVideo* p = preview()) InitCallBack(p->playPreviewVideoInfo);
    // The new result panel belongs to the game, not to this class: its buttons reach this object
    // through these four callbacks in the shared ResultData (see ShowPianoResultPanelNew).
    ResultData& data = ResultData::Instance();
    data.playNextButtonCallback = bind(this, [this] {
        // The recorded singing may still be playing from togglePlayBack, so it stops before the
        // game moves on.
        AudioManager::Instance()->StopMp3();
        if (RhythmPressClockNew2* g = gameManager.get()) g->RewindmnPracticeHierarchy();
        OnClickContinueBtn();
    });
    data.playAgainButtonCallback = bind(this, [this] {
        AudioManager::Instance()->StopMp3();
        if (RhythmPressClockNew2* g = gameManager.get()) g->RewindmnPracticeHierarchy();
        OnClickAgainBtn();
    });
    data.shareButtonCallBack = bind(this, &PressClockGameOver::OnClickShareBtn);
    data.playBackMusicButtonCallBack = bind(this, &PressClockGameOver::togglePlayBack);
}

void PressClockGameOver::Init(const ValueList& objs) {
    // These describe one play. Were isUploadOk kept, Share would offer the upload of the play
    // before; were isSubmit kept, the checks below would stop at once and no preview would appear.
    isSubmitJobType = isSubmit = isUploadOk = false;
    // An empty list still clears the three flags above, but opens no panel and leaves the other
    // fields as they were.
    if (objs.empty()) return;
    // A camera end can set both isRecord and isreplayKit, which is why the camera branch below is
    // tested first. Entry 1 is not read.
    isRecord = flag(objs, 0);
    isreplayKit = flag(objs, 2);
    replayPath = textOf(objs, 3);
    gameName = textOf(objs, 4);
    if (objs.size() < 6) isShowNewPanel = false;
    else {
        isShowNewPanel = flag(objs, 5);
        // The singing is played back only from the new panel's button, so its path is taken only
        // for that panel; otherwise the earlier path stays.
        if (objs.size() >= 7 && isShowNewPanel) recordMp3Path = textOf(objs, 6);
    }
    RhythmPressClockNew2* game = gameManager.get();
    // The preview's button finishes the preview; in homework it hands the video in.
    std::string label = "完成";
    bool complete = true;
    // Homework without a video goes through as a normal end: no start is reported and the label is
    // unchanged.
    if (game && game->isJob && (isRecord || isreplayKit)) {
        complete = false;
        game->JobSubmitStatistics(kStatisticsStart);
        label = "提交";
    }
    if (PlayPreviewVideo* p = preview()) {
        // In homework the player's own complete button is hidden, leaving the hand-in to the
        // panel's button labelled below.
        p->playPreviewVideoInfo.isShowCompleteBtn = complete;
        p->playPreviewVideoInfo.isShowContinueBtn = false;
        p->playPreviewVideoInfo.isShowShareBtn = true;
    }
    if (Text* t = jobSubmitBtnObj ? jobSubmitBtnObj->find<Text>("Text") : nullptr) t->setText(label);
    if (isRecord && game && !replayPath.empty()) {
        for (Node* n : {videoTipTextObj.get(), saveBtnObj.get(), shareBtnObj.get()}) show(n, true);
        RecordVideo* recorder = game->recordVideo();
        game->DownRecord(false);
        show(videoPlayBackPanel.get(), true);
        if (recorder) {
            recorder->stopVideoCapture();
            recorder->stopVideoProcess();
        }
        // The camera's file is complete a moment after its capture ends: look for it every two seconds, five times.
        Timer::DelTimer("result");
        Timer::AddTimer(kCameraCheckEvery, "result", true, false, kChecks)
            ->OnCompleted(bind(this, &PressClockGameOver::cameraCheck));
        return;
    }
    if (isreplayKit && !replayPath.empty()) {
        show(videoPlayBackPanel.get(), true);
        for (Node* n : {videoTipTextObj.get(), saveBtnObj.get(), shareBtnObj.get()}) show(n, true);
        // A missing file is only logged here, because screenCheck replaces the path with the one
        // the kit reports.
        if (!fileExists(replayPath)) Log::E(_tag, "视频..不存在......" + replayPath, false);
        if (PlayPreviewVideo* p = preview()) InitCallBack(p->playPreviewVideoInfo);
        // The kit offers its preview once its file is complete: look for it every three seconds, five times.
        Timer::DelTimer("result");
        Timer::AddTimer(kScreenCheckEvery, "result", true, false, kChecks)
            ->OnCompleted(bind(this, &PressClockGameOver::screenCheck));
        return;
    }
    log("没有录屏");
    if (isShowNewPanel) ShowNewPanel();
    else if (resultObj) resultObj->setActive(true);
    // Hiding the save button also tells cameraCheck and screenCheck that no video is awaited.
    for (Node* n : {saveBtnObj.get(), shareBtnObj.get(), videoTipTextObj.get()}) show(n, false);
}

// Runs on each tick of the "result" timer. It ends the timer when the save button is hidden or a
// hand-in has begun, and otherwise leaves it running until the file exists.
void PressClockGameOver::cameraCheck() {
    if (!saveBtnObj || !saveBtnObj->activeSelf() || isSubmit) {
        Timer::DelTimer("result");
        return;
    }
    if (replayPath.empty() || !fileExists(replayPath)) return;
    Timer::DelTimer("result");
    PlayVideo("1");
    Log::E(_tag, "录屏可以预览:路径" + replayPath, false);
}

void PressClockGameOver::screenCheck() {
    if (!saveBtnObj || !saveBtnObj->activeSelf() || isSubmit) {
        Timer::DelTimer("result");
        return;
    }
    ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
    if (!kit.isPreviewAvailable()) return;
    // From here on saving and handing in use the kit's file too, since videoFile returns this
    // path.
    replayPath = kit.previewFilePath();
    if (PlayPreviewVideo* p = preview()) p->Init(replayPath, true);
    Timer::DelTimer("result");
    Log::E(_tag, "录屏可以预览:路径" + replayPath, false);
}

// The argument is ignored. The panel appears and the toast goes even when there is nothing to
// play; the player starts only if no hand-in has begun and the file exists.
void PressClockGameOver::PlayVideo(const std::string&) {
    show(videoPlayBackPanel.get(), true);
    if (RhythmPressClockNew2* g = gameManager.get())
        if (RecordVideo* r = g->recordVideo()) show(r->RecordVideoPanel.get(), false);
    PanelManager::Instance().HideToast();
    if (isSubmit || replayPath.empty() || !fileExists(replayPath)) return;
    if (PlayPreviewVideo* p = preview()) {
        InitCallBack(p->playPreviewVideoInfo);
        p->Init(replayPath, true);
    }
}

void PressClockGameOver::InitCallBack(PlayPreviewVideoInfo& info) {
    // Complete and submit lead to the same handler; OnSubmitVideo tells homework from an ordinary
    // play, where it simply goes on to the result.
    info.completeAction = bind(this, &PressClockGameOver::onSubmitClick);
    info.submitAction = bind(this, &PressClockGameOver::onSubmitClick);
    info.saveAction = bind(this, &PressClockGameOver::OnClickSaveBtn);
    info.replayAction = bind(this, &PressClockGameOver::OnClickAgainBtn);
    info.shareAction = bind(this, &PressClockGameOver::OnClickShareBtn);
}

void PressClockGameOver::onSubmitClick() {
    // One hand-in per two seconds: a second tap while the first uploads is not a second upload.
    const std::int64_t now = TimeUtil::currentMillisecond();
    // The gap counts from the last accepted tap: after one at 10000 ms, a tap at 11500 is dropped
    // and does not extend the wait, and one at 12000 passes.
    if (now - lastSubmitClick_ < kSubmitGapMs) return;
    lastSubmitClick_ = now;
    // Both must be set before OnSubmitVideo: isSubmitJobType makes the upload's answer count as a
    // hand-in, and isSubmit keeps a late check from starting the preview again.
    isSubmitJobType = true;
    isSubmit = true;
    pausePreview();
    OnSubmitVideo();
}

void PressClockGameOver::pausePreview() {
    if (PlayPreviewVideo* p = preview(); p && p->IsPlaying()) p->PauseVideo();
}

// Empty unless this play was recorded by camera or screen, even if replayPath holds something;
// callers take empty as "no video".
std::string PressClockGameOver::videoFile() const { return isRecord || isreplayKit ? replayPath : std::string(); }

void PressClockGameOver::ShowNewPanel() {
    if (RhythmPressClockNew2* g = gameManager.get()) g->ShowPianoResultPanelNew();
}

// The common way from preview to result, used after a hand-in whether it succeeded or failed, and
// when there is nothing to upload.
void PressClockGameOver::OnToOverPanelBtn() {
    pausePreview();
    if (videoPlayBackPanel) videoPlayBackPanel->setActive(false);
    if (isShowNewPanel) ShowNewPanel();
    else if (resultObj) resultObj->setActive(true);
}

void PressClockGameOver::OnClickAgainBtn() {
    if (resultObj && resultObj->activeSelf()) resultObj->setActive(false);
    PanelManager::Instance().ClosePanel("PianoResultRankPanel");
    // Nothing here hides the save button, so a check left running could open the preview over the
    // new play.
    Timer::DelTimer("result");
    if (videoPlayBackPanel && videoPlayBackPanel->activeSelf()) {
        pausePreview();
        videoPlayBackPanel->setActive(false);
    }
    if (RhythmPressClockNew2* g = gameManager.get()) g->ReStartGame2();
}

void PressClockGameOver::OnClickContinueBtn() {
    Timer::DelTimer("result");
    if (resultObj) resultObj->setActive(false);
    PanelManager::Instance().ClosePanel("PianoResultRankPanel");
    if (RhythmPressClockNew2* g = gameManager.get()) {
        g->BranchBack();
        // Going on leaves the game: the host says where to.
        if (g->nextCallBack) g->nextCallBack();
    }
}

void PressClockGameOver::OnClickSaveBtn() {
    // Only a recorded video can be saved; a play without one has nothing to keep.
    const std::string source = videoFile();
    if (source.empty()) return;
    VideoPublisher::saveToAlbum(source, bind(this, [](bool saved) {
                                    PanelManager::Instance().ShowToast(1, saved ? "已保存到相册" : "保存失败");
                                }));
}

// Takes replayPath directly, without asking as videoFile does whether this play was recorded.
void PressClockGameOver::SaveReplayKit() {
    if (replayPath.empty()) return;
    VideoPublisher::saveToAlbum(replayPath, bind(this, [](bool saved) {
                                    if (saved) PanelManager::Instance().ShowToast(1, "已保存到相册");
                                }));
}

// The first press goes through OnSubmitVideo, which uploads in homework and otherwise moves on to
// the result. Once an upload has succeeded, a press opens the share panel.
void PressClockGameOver::OnClickShareBtn() {
    if (!isUploadOk) {
        OnSubmitVideo();
        return;
    }
    if (!shareVideoTable) return;
    // The "call" entry goes into a local table, so repeated presses do not pile up entries in
    // shareVideoTable.
    ValueEntries table = *shareVideoTable;
    table.emplace_back("call", Value(scriptCallable(
                                   [](std::span<const Value>) {
                                       PanelManager::Instance().ShowToast(1, "分享成功");
                                       return Value();
                                   },
                                   "BellsShareDone")));
    PanelManager::Instance().ShowPanel("ShareWXPanel", nullptr, Value(std::move(table)));
}

// Without a usable file it goes to the result, in homework it starts the upload and leaves the
// panels until the answer comes, and in an ordinary play it goes to the result without uploading.
void PressClockGameOver::OnSubmitVideo() {
    const std::string video = videoFile();
    if (video.empty() || !fileExists(video)) {
        OnToOverPanelBtn();
        return;
    }
    RhythmPressClockNew2* game = gameManager.get();
    if (game && game->isJob) {
        SetShareVideoBaseUrl(homeworkShareVideoBaseUrl);
        UpLoadVideoToWX(video, {{"userName", UserHelper::Instance().getUserName()}, {"songName", gameName}},
                        "zqh5/normal.html", "zqstage_share");
        return;
    }
    // An earlier homework hand-in may have set the other base, so the default is put back.
    SetShareVideoBaseUrl(defaultShareVideoBaseUrl);
    OnToOverPanelBtn();
}

void PressClockGameOver::OnVideoUploadCompleteCallback(const std::string& content) {
    // An upload started by Share rather than by a hand-in: the base class handles the answer, and
    // a value of 1 unlocks sharing.
    if (!isSubmitJobType) {
        MyGameOverBase::OnVideoUploadCompleteCallback(content);
        if (parseUploadResult(content).value == 1) isUploadOk = true;
        return;
    }
    const std::optional<bool> finished = finishUpload(content);
    // No value means the upload has not ended yet. isSubmitJobType stays set, so the next answer
    // is still treated as part of the hand-in.
    if (!finished) return;
    isSubmitJobType = false;
    RhythmPressClockNew2* game = gameManager.get();
    if (!*finished || !game) {
        PanelManager::Instance().ShowToast(1, "提交失败！！！");
        OnToOverPanelBtn();
        if (game) game->JobSubmitStatistics(kStatisticsFailed);
        return;
    }
    // Set before the server answers the hand-in, so the uploaded video can be shared even if the
    // homework is refused.
    isUploadOk = true;
    // The hand-in counts once the server has taken it: the toast and the statistics wait for its answer.
    game->SubmitJob(jobVideoKey, bind(this, [this](bool taken) {
                        PanelManager::Instance().ShowToast(1, taken ? "提交成功！！！" : "提交失败！！！");
                        OnToOverPanelBtn();
                        // The answer comes later, so the game is looked up again instead of using
                        // the pointer from above.
                        if (RhythmPressClockNew2* g = gameManager.get())
                            g->JobSubmitStatistics(taken ? kStatisticsOk : kStatisticsFailed);
                    }));
}

void PressClockGameOver::togglePlayBack() {
    if (recordMp3Path.empty()) return;
    AudioManager& audio = *AudioManager::Instance();
    // Asks the audio manager rather than keeping a flag here, so the toggle follows what is really
    // playing.
    if (audio.isPlaying()) audio.StopMp3();
    else audio.PlayMp3(recordMp3Path, {}, {}, 1);
}

// Shows the total and, when points were gained, animates them into it. With a total of 120 and 3
// gained, the counter starts at 117, the badge shows 3, and after the flight the counter runs up
// to 120.
void PressClockGameOver::ShowIntegralCount(int integralTotalCount, int integralCount, bool hasIntegral) {
    Node* panel = pianoResultRankPanelObj.get();
    if (!panel) return;
    Node* counter = panel->find("Bg/Integral");
    Node* badge = panel->find("Bg/BG");
    Text* counterText = counter ? counter->find<Text>("Text") : nullptr;
    Text* badgeText = panel->find<Text>("Bg/BG/Text");
    if (counterText) counterText->setText(std::to_string(integralTotalCount));
    if (badgeText) badgeText->setText(std::to_string(integralCount));
    if (counter) counter->setActive(integralTotalCount > 0);
    // With nothing to animate, the counter already shows the final total set above.
    if (!hasIntegral || !badge) {
        if (badge) badge->setActive(false);
        return;
    }
    badge->setActive(true);
    const int from = integralTotalCount - integralCount;
    if (counterText) counterText->setText(std::to_string(from));
    // A second after the panel shows, the gained points fly to the counter, which then counts up to the new total.
    Ref<Node> badgeRef(badge), counterRef(counter);
    Ref<Text> counterTextRef(counterText);
    // Drops a wait left by an earlier call, so two animations do not run on the same badge.
    Timer::DelTimer("move");
    Timer::AddTimer(kBadgeWait, "move", false, true, 1)
        ->OnCompleted(bind(this, [this, badgeRef, counterRef, counterTextRef, from, integralTotalCount] {
            // The panel may be gone after the wait, so the nodes are checked again before use.
            RectTransform* badgeRect = badgeRef ? RectTransform::of(*badgeRef) : nullptr;
            RectTransform* counterRect = counterRef ? RectTransform::of(*counterRef) : nullptr;
            if (!badgeRect || !counterRect) return;
            const glm::vec2 at = counterRect->anchoredPosition();
            // The counter's offsets are measured in from half the screen width and from the full
            // height, whatever their sign. On a 1920 by 1080 screen, a counter at (-200, -60)
            // gives the target (760, 1020).
            const glm::vec2 to{static_cast<float>(Screen::width() / 2) - std::abs(at.x),
                               static_cast<float>(Screen::height()) - std::abs(at.y)};
            tween::anchorPos(*badgeRect, to, kBadgeFlight)
                .onComplete(bind(this, [this, badgeRef, counterTextRef, from, integralTotalCount] {
                    if (Node* b = badgeRef.get()) b->setActive(false);
                    tween::number(*this, static_cast<float>(from), static_cast<float>(integralTotalCount), kCountUp,
                                  bind(this, [counterTextRef](float v) {
                                      // Rounding down keeps the count from running ahead: 117.9
                                      // still shows 117, and 120 appears only when the tween
                                      // reaches it.
                                      if (Text* t = counterTextRef.get())
                                          t->setText(std::to_string(static_cast<int>(std::floor(v))));
                                  }));
                }));
        }));
}

} // namespace pellomar
