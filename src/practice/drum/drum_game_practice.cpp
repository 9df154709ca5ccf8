#include "practice/drum/drum_game_practice.h"
#include "practice/drum/drum_run_end.h"

#include "bridge/share/play_data.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "content/records/result_data.h"
#include "content/records/stave_practice_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/user_helper.h"
#include "engines/audio/audio_process.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/results/result_posts.h"
#include "lesson/resources/bit_video_player.h"
#include "notation/drum/drum_game_manager.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/data/format.h"
#include "platform/program/trace.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/scene/routine.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/video_player.h"
#include "ui/input/click_listener.h"
#include "utils/engine/template_copy.h"

#include <cmath>

namespace pellomar {

namespace {
constexpr float kVideoAspect = 0.5625f;
/// The video's bottom edge over the practice's, where the score's band ends.
constexpr float kVideoBottom = 260;
constexpr float kHideControlsSeconds = 3;
/// The score the scene plays when none was stored.
constexpr const char* kDemoScore = "qvt/drum_tigers.qvt";
constexpr const char* kNotPassedTip = "你还没有过关！！";
/// The kinds of a practice outside a lesson and inside one, as the result panel knows them.

void setText(Text* t, const std::string& s) {
    if (t) t->setText(s);
}

void show(const Ref<Node>& n, bool on) {
    if (n) n->setActive(on);
}

void playOpenSound() {
    if (AudioManager* sounds = AudioManager::Instance()) sounds->PlayOpenSound();
}

std::string sceneParam(const char* key) {
    ZqSceneManager* scenes = ZqSceneManager::Instance();
    if (!scenes) return "";
    return scenes->GetParams(key).value_or("");
}
} // namespace

void DrumGamePractice::describe(Type<DrumGamePractice>& type) {
    type.field("_drumGamePanel", &DrumGamePractice::_drumGamePanel)
        .field("_drumGameObject", &DrumGamePractice::_drumGameObject)
        .field("scoreContentNode", &DrumGamePractice::scoreContentNode)
        .field("_videoPlayer", &DrumGamePractice::_videoPlayer)
        .field("_videoPlayerNode", &DrumGamePractice::_videoPlayerNode)
        .field("backObj", &DrumGamePractice::backObj)
        .field("playObj", &DrumGamePractice::playObj)
        .field("topContentObj", &DrumGamePractice::topContentObj)
        .field("_scoreText", &DrumGamePractice::_scoreText)
        .field("titleText", &DrumGamePractice::titleText)
        .method("back", &DrumGamePractice::back)
        .method("Reset", &DrumGamePractice::Reset)
        .method("Play", &DrumGamePractice::Play);
}

DrumGamePractice* DrumGamePractice::Create() {
    DrumGamePractice* practice = inactiveCopyOf<DrumGamePractice>(LittleGameAssets::templateFile(kTemplate), "DrumGamePractice", "drum practice");
    if (practice) practice->isAlone = false;
    return practice;
}

// ---------------------------------------------------------------------------------------------------------------
// Life

void DrumGamePractice::onFirstFrame() {
    PlayData::Instance().play_beats_status_arr.clear();
    if (isAlone) loadStandAlone();
    setText(_scoreText.get(), "0");
    show(topContentObj, isAlone);
    wirePanel();
    ScreenResolution::SetAppropriateResolution();
    if (isAlone && hasVideo) ResetVideoSize();
}

void DrumGamePractice::onDestroyed() { ResultData::Instance().onClosePanelCallback = {}; }

void DrumGamePractice::loadStandAlone() {
    if (ScreenResolution::device().setNeverSleep) ScreenResolution::device().setNeverSleep(true);
    const std::string practiceId = sceneParam("practiceId");
    if (!practiceId.empty()) {
        PlayData::Instance().id = practiceId;
        lessonId = sceneParam("lessonId");
    }
    const StavePracticeData& data = StavePracticeData::Instance();
    if (!data.scoreId.empty()) {
        _qvtName = _qvtPath = data.qvt_url;
        _bgAudioPath = data.mp3_url1.empty() ? data.mp3_url2 : data.mp3_url1;
        _titleStr = data.scoreName;
    }
    // Without a stored score the scene plays the packaged demo.
    if (_qvtPath.empty() || !fileExists(_qvtPath)) {
        logError("DrumGameScene: no score at \"{}\", the demo plays", _qvtPath);
        _qvtPath = packagedFile(kDemoScore);
        if (_titleStr.empty()) _titleStr = "两只老虎";
    }
    if (!_bgAudioPath.empty() && !fileExists(_bgAudioPath))
        _bgAudioPath = LessonUtil::URLtoLessonPath(_bgAudioPath, lessonId, false);
    if (DrumGameManager* panel = _drumGamePanel.get()) panel->initData(_qvtPath, _bgAudioPath, true);
    initVideo(data.video_url);
    setText(titleText.get(), _titleStr);
}

void DrumGamePractice::wirePanel() {
    DrumGameManager* panel = _drumGamePanel.get();
    if (!panel || wired_) return;
    wired_ = true;
    panel->playAfterCountdownCallback = bind(this, &DrumGamePractice::PlayAfterCountdownCallback);
    panel->onGameScoreChanged.add(bind(this, &DrumGamePractice::OnGameScoreChanged));
    panel->onZqGameOverEvent.add(bind(this, &DrumGamePractice::OnGameOverEvent));
    panel->topContentObj = topContentObj;
    panel->_videoPlay = _videoPlayer;
    if (backObj) ClickListener::Get(*backObj).onClick = bind(this, [this](Node&) { back(); });
    if (isAlone) ClickListener::Get(node()).onClick = bind(this, [this](Node&) { onTouchVideo(); });
}

// ---------------------------------------------------------------------------------------------------------------
// Shows

void DrumGamePractice::Show(Node& parent, const ZIR::BITResourcePtr&, ZIR::BITShowMode) {
    node().setParent(&parent, false);
    node().setActive(true);
    show(_drumGameObject, true);
    setText(_scoreText.get(), "0");
}

void DrumGamePractice::Hidden() {
    show(_drumGameObject, false);
    node().setActive(false);
}

bool DrumGamePractice::showAsBranch(Node& parent, const ZIR::BITResourcePtr& resource, const ZIR::BITEvent& event,
                                    int historyPassedTime) {
    ShowAsBranchTimeline(parent, resource, event, 0, historyPassedTime);
    return true;
}

bool DrumGamePractice::showAsPassPractice(Node& parent, const ZIR::BITResourcePtr& resource, int mode) {
    ShowAsPassPractice(parent, resource, mode);
    return true;
}

void DrumGamePractice::ShowAsPassPractice(Node& parent, const ZIR::BITResourcePtr& staveResource, int pMode) {
    isAlone = false;
    PlayData::Instance().id = std::to_string(staveResource ? staveResource->id : 0);
    ZIR::BITEvent event;
    event.type = ZIR::BITEventType_BranchTimeline;
    ZIR::BITEvent_BranchTimeline branch;
    branch.subType = static_cast<ZIR::BITEventType>(3);
    event.obj = branch;
    ShowAsBranchTimeline(parent, staveResource, event, pMode, 0);
}

void DrumGamePractice::ShowAsBranchTimeline(Node& parent, const ZIR::BITResourcePtr& staveResource,
                                            const ZIR::BITEvent& bitEvent, int pMode, int historyPassedTime) {
    isAlone = false;
    Show(parent, staveResource, ZIR::BITShowMode_Branch);
    practiceMode = pMode;
    inBranchTimeline = true;
    bInTransfer = pMode != 0;
    DrumGameManager* panel = _drumGamePanel.get();
    const auto* branch = bitEvent.payload<ZIR::BITEvent_BranchTimeline>();
    if (branch && static_cast<int>(branch->subType) == 3) {
        passedTimes = std::max(historyPassedTime, 0);
        ruleArr = branch->ruleArr;
        if (ruleArr.size() > 2) {
            lockMode = ruleArr[0];
            passTimes = ruleArr[1];
            passLevel = ruleArr[2];
        }
        isTeacherPlayMode = false;
    } else {
        isTeacherPlayMode = true;
    }
    if (panel) panel->isTeacherPlayMode = isTeacherPlayMode;
    runEnd_.cancel();
    runEnd_.setRule(ruleArr.size() > 2 ? PassRule::of(ruleArr) : std::nullopt, passedTimes);
    practicePassed = false;
    lessonId = LessonData::Instance().getCurrentLessonId();
    resourceId = staveResource ? staveResource->id : -1;
    std::string qvt, accompaniment, video;
    if (const auto* data = staveResource ? staveResource->dataAs<ZIR::VideoStaveData>() : nullptr) {
        qvt = LessonUtil::URLtoLessonPath(data->qvtName, lessonId, false);
        accompaniment = LessonUtil::URLtoLessonPath(data->accompaniment_url, lessonId, false);
        video = data->videoUrl.empty() ? "" : LessonUtil::URLtoLessonPath(data->videoUrl, lessonId, true);
        videoOffsetTime = static_cast<float>(data->offsetTime);
    }
    initVideo(video);
    if (panel) {
        panel->initData(qvt, accompaniment, false);
        panel->setRecognizeEnable(!isTeacherPlayMode);
    }
    show(scoreContentNode, !isTeacherPlayMode);
    PlayData::Instance().id = std::to_string(resourceId);
}

void DrumGamePractice::setBranchCallbacks(Callback<void()>, Callback<void()> onNext, ZIR::OnBranchBackCallBack) {
    playNextCallback = std::move(onNext);
}

// ---------------------------------------------------------------------------------------------------------------
// Playing

void DrumGamePractice::BranchPlay() { Play(); }

void DrumGamePractice::Play() {
    if (DrumGameManager* panel = _drumGamePanel.get()) panel->Play();
}

void DrumGamePractice::BranchPause() {
    if (DrumGameManager* panel = _drumGamePanel.get()) panel->Pause();
    playVideo(false);
}

void DrumGamePractice::Reset() {
    if (BITVideoPlayer* video = _videoPlayer.get(); video && hasVideo) video->Seek(static_cast<int>(videoOffsetTime));
    setText(_scoreText.get(), "0");
    if (DrumGameManager* panel = _drumGamePanel.get()) panel->Restart();
}

void DrumGamePractice::registerActionCallback(Callback<void()> retry, Callback<void()> goNext,
                                              Callback<void()> onResultPanle) {
    retryPractice = std::move(retry);
    goNextPractice = std::move(goNext);
    onResultPanelShow = std::move(onResultPanle);
}

void DrumGamePractice::registerResultCallback(ScoreFieldsHook cak, LessonRunEnd::ApiDataHook cak1) {
    resultCallback = std::move(cak);
    apiDataCallback = std::move(cak1);
}

void DrumGamePractice::Move(const ZIR::BITEvent&, int, bool) {
    throw ScriptError("DrumGamePractice.Move is not implemented");
}
void DrumGamePractice::PlaybackData(const ZIR::BITEvent&, int, bool) {
    throw ScriptError("DrumGamePractice.PlaybackData is not implemented");
}
void DrumGamePractice::DoEvent(const ZIR::BITEvent&, int) {
    throw ScriptError("DrumGamePractice.DoEvent is not implemented");
}
void DrumGamePractice::registerRemoveCallback(Node*, ZIR::onResRemoveCallBack) {
    throw ScriptError("DrumGamePractice.registerRemoveCallback is not implemented");
}
void DrumGamePractice::registerOpreateCallback(Node*, ItemOperate*, ZIR::onResRemoveCallBack,
                                               ZIR::onRecognizeClickCallback) {
    throw ScriptError("DrumGamePractice.registerOpreateCallback is not implemented");
}

void DrumGamePractice::PlayAfterCountdownCallback() {
    const float delay = AudioProcess::AndroidAudioEventDelayTime();
    logInfo("PlayAfterCountdownCallback > {}", delay);
    stopRoutine("PlayAfterCountdownCallback");
    // The video starts once, the engine's event delay after the score.
    startRoutine([](DrumGamePractice* self, float seconds) -> Routine {
        co_await wait::seconds(seconds);
        self->playVideo(true);
    }(this, delay), "PlayAfterCountdownCallback");
}

void DrumGamePractice::OnGameScoreChanged(const GameScore& gameScore) {
    setText(_scoreText.get(), floatText(gameScore.curTotalScore));
}

// ---------------------------------------------------------------------------------------------------------------
// The end of a run

void DrumGamePractice::OnGameOverEvent(const GameScore& gameScore) {
    // The record is the panel's copy: the reset below starts a new one.
    const GameScore score = gameScore;
    playVideo(false);
    Reset();
    if (isTeacherPlayMode) {
        practicePassed = true;
        if (playNextCallback) playNextCallback();
        return;
    }
    const GradedTake take = gradeScore(score);
    logInfo("onStaveGameOver statusExclusiveCountArr.length={}, score={}, levelIndex={},level={}, perfect={},later={},"
            "early={},totalCount={}",
            score.statusExclusiveCountArr.count(), take.score, take.levelIndex, take.levelText, take.perfectRate,
            take.lateRate, take.earlyRate, score.involveCount);
    runEnd_.record(take, {.again = bind(this, &DrumGamePractice::OnGameResultPlayAgainClick),
                          .next = bind(this, &DrumGamePractice::OnGameResultPlayNextClick),
                          .close = bind(this, &DrumGamePractice::OnGameResultCloseClick)});
    const auto showPanel = bind(this, &DrumGamePractice::showResultPanle);
    if (inBranchTimeline) {
        const PassVerdict verdict = runEnd_.count(take.levelIndex, false, bInTransfer);
        practicePassed = verdict.passed;
        passedTimes = verdict.passedTimes;
        const RunPlace place{lessonId, resourceId, practiceMode};
        // A practice list without its fields hook posts nothing; the panel still opens.
        if (auto post = lessonScorePost(place, take, practicePassed, resultCallback, RunPostLook{false})) {
            std::function<void()> shown;
            if (bInTransfer)
                shown = [self = Ref<DrumGamePractice>(this)] {
                    if (self && self->onResultPanelShow) self->onResultPanelShow();
                };
            runEnd_.send(*post, showPanel, apiDataCallback, shown);
        } else {
            runEnd_.panelLater(showPanel);
        }
        collectPlayData();
        return;
    }
    endInClassRun(runEnd_, resourceId, take, showPanel);
    collectPlayData();
}

void DrumGamePractice::showResultPanle() { showScoreResultPanel(); }

void DrumGamePractice::collectPlayData() { collectScorePlayData(std::nullopt, true); }

void DrumGamePractice::OnGameResultCloseClick() {
    playOpenSound();
    if (inBranchTimeline && onBranchPlayStatesChange) onBranchPlayStatesChange(false);
    if (bInTransfer) {
        if (goNextPractice) goNextPractice();
        return;
    }
    Trace::write("call", "analytics.event", "stave-121");
}

void DrumGamePractice::OnGameResultPlayAgainClick() {
    playOpenSound();
    PanelManager::Instance().PopPanel();
    if (bInTransfer) {
        if (retryPractice) retryPractice();
        return;
    }
    Reset();
    Play();
}

void DrumGamePractice::OnGameResultPlayNextClick() {
    playOpenSound();
    if (bInTransfer) {
        PanelManager::Instance().PopPanel();
        if (goNextPractice) goNextPractice();
        return;
    }
    if (lockMode != 0 && !practicePassed) {
        Tipsmanager::Instance().ShowTips(TipType::none, nullptr, kNotPassedTip);
        return;
    }
    PanelManager::Instance().PopPanel();
    if (playNextCallback) playNextCallback();
    else if (ZqSceneManager* scenes = ZqSceneManager::Instance()) scenes->BackScene();
}

void DrumGamePractice::back() {
    playOpenSound();
    if (ZqSceneManager* scenes = ZqSceneManager::Instance()) scenes->BackScene();
}

void DrumGamePractice::onTouchVideo() {
    stopRoutine("hiddenCtrlObj");
    DrumGameManager* panel = _drumGamePanel.get();
    const bool playing = panel && (panel->isRun || panel->isTimer == 1);
    if (!playing) {
        const bool shown = topContentObj && topContentObj->activeSelf();
        show(topContentObj, !shown);
        show(playObj, !shown);
        return;
    }
    if (playObj && playObj->activeSelf()) {
        show(topContentObj, false);
        show(playObj, false);
        return;
    }
    show(playObj, true);
    startRoutine(hiddenCtrlObj(), "hiddenCtrlObj");
}

Routine DrumGamePractice::hiddenCtrlObj() {
    co_await wait::seconds(kHideControlsSeconds);
    show(topContentObj, false);
    show(playObj, false);
}

// ---------------------------------------------------------------------------------------------------------------
// Video

void DrumGamePractice::initVideo(const std::string& videoUrl) {
    hasVideo = !videoUrl.empty() && fileExists(videoUrl);
    BITVideoPlayer* video = _videoPlayer.get();
    if (!hasVideo || !video) {
        hasVideo = false;
        if (video) video->setEnabled(false);
        show(_videoPlayerNode, false);
        ResetVideoSize();
        return;
    }
    video->setEnabled(true);
    show(_videoPlayerNode, true);
    video->Load(videoUrl);
    video->Seek(static_cast<int>(videoOffsetTime));
    if (MediaPlayer* player = video->_mediaPlayer.get()) {
        player->onEvent.remove(bind(this, &DrumGamePractice::OnVideoEvent));
        player->onEvent.add(bind(this, &DrumGamePractice::OnVideoEvent));
    }
    video->setMuteAudio(!isTeacherPlayMode);
    ResetVideoSize();
}

void DrumGamePractice::ResetVideoSize() {
    Node* videoNode = _videoPlayerNode.get();
    RectTransform* rt = videoNode ? RectTransform::of(*videoNode) : nullptr;
    RectTransform* own = RectTransform::of(node());
    if (!rt || !own) return;
    const glm::vec2 s = own->rect().size();
    if (s.x <= 0) return;
    videoNode->setAsFirstSibling();
    rt->setAnchors({0.5f, 0}, {0.5f, 0});
    rt->setPivot({0.5f, 0});
    rt->setSizeDelta({s.x, s.x * kVideoAspect});
    const float ratio = s.y / s.x;
    rt->setAnchoredPosition({0, ratio < kVideoAspect ? kVideoBottom - s.y * (kVideoAspect - ratio) : kVideoBottom});
    if (BITVideoPlayer* video = _videoPlayer.get()) video->setScaleMode(ScaleMode::ScaleAndCrop);
}

void DrumGamePractice::playVideo(bool play) {
    BITVideoPlayer* video = _videoPlayer.get();
    if (!hasVideo || !video) return;
    if (play) video->Play();
    else video->Pause();
}

void DrumGamePractice::OnVideoEvent(MediaPlayer&, VideoEvent event, VideoError) {
    logInfo("OnVideoEvent: {}", videoEventName(event));
    BITVideoPlayer* video = _videoPlayer.get();
    if (!video) return;
    switch (event) {
    case VideoEvent::MetaDataReady:
    case VideoEvent::FirstFrameReady: video->Seek(static_cast<int>(videoOffsetTime)); break;
    case VideoEvent::ReadyToPlay:
        video->Seek(static_cast<int>(videoOffsetTime));
        video->Seek(static_cast<int>(videoOffsetTime));
        video->setMuteAudio(!isTeacherPlayMode);
        break;
    default: break;
    }
}

} // namespace pellomar
