/*
 * Carries a drum practice from showing to result, leaving the score board itself to virtual
 * functions such as loadBoard and resetBoard and the differences between practices to look_.
 * showBranch takes the branch's mode and rule, resolves the files, then opens the video and the
 * board; Show does the lighter lesson showing. When a run ends, OnGameOverEvent either moves on at
 * once for a teacher's take or grades the run, counts it against the rule and leads to the result
 * panel. The panel's buttons then restart, move on or close, depending on bInTransfer, lockMode
 * and practicePassed.
 */
#include "practice/drum/drum_practice.h"

#include "bridge/share/play_data.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "content/records/result_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "engines/score/game_score.h"
#include "game_kit/results/result_posts.h"
#include "lesson/overlay/item_operate.h"
#include "lesson/resources/bit_video_player.h"
#include "lesson/resources/practice_video.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/data/format.h"
#include "platform/io/files.h"
#include "platform/program/trace.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/video_player.h"
#include "practice/drum/drum_run_end.h"
#include "ui/input/click_listener.h"

#include <algorithm>

namespace pellomar {

namespace {
constexpr const char* kNotPassedTip = "你还没有过关！！";
constexpr int kAdvancedShowType = 7;
/// A student's scored take, as a branch event's sub type names it.
constexpr int kStudentTake = 3;
// The height of a 16:9 picture for a width of 1: a practice 1600 wide gets a video 900 high.
constexpr float kVideoAspect = 0.5625f;
/// The video's bottom edge over the practice's, where the drum score's band ends.
constexpr float kVideoBottom = 260;

void setText(Text* t, const std::string& s) {
    if (t) t->setText(s);
}

void playOpenSound() {
    if (AudioManager* sounds = AudioManager::Instance()) sounds->PlayOpenSound();
}
} // namespace

// Tries the cases in order of how much they offer. A video score of the type asked for gives its
// video and start offset; a plain score, or a video score of another type, gives only score and
// accompaniment, with no video and offset 0. Any other resource gives an empty result.
DrumPracticeFiles drumPracticeFiles(const ZIR::BITResource& resource, const std::string& lessonId,
                                    int videoResourceType) {
    const auto path = [&](const std::string& url, bool video) {
        // An empty address stays empty instead of being mapped to a path, so a missing
        // accompaniment or video can still be told by an empty string.
        return url.empty() ? std::string() : LessonUtil::URLtoLessonPath(url, lessonId, video);
    };
    const auto* withVideo = resource.dataAs<ZIR::VideoStaveData>();
    if (withVideo && resource.type == videoResourceType)
        return {path(withVideo->qvtName, false), path(withVideo->accompaniment_url, false),
                path(withVideo->videoUrl, true), static_cast<float>(withVideo->offsetTime),
                withVideo->show_type == kAdvancedShowType};
    if (const auto* s = resource.dataAs<ZIR::StaveData>())
        return {path(s->qvtName, false), path(s->accompaniment_url, false), "", 0, s->show_type == kAdvancedShowType};
    if (withVideo)
        return {path(withVideo->qvtName, false), path(withVideo->accompaniment_url, false), "", 0,
                withVideo->show_type == kAdvancedShowType};
    return {};
}

// ---------------------------------------------------------------------------------------------------------------
// Life

void DrumPractice::onDestroyed() { ResultData::Instance().onClosePanelCallback = {}; }

void DrumPractice::onFrame() {
    // A running board moves itself, so the lesson's timed moves wait meanwhile; otherwise both
    // would set the position in the same frame.
    if (!scrollMoves_.running() || boardRunning()) return;
    // Seconds become whole milliseconds: a frame of 0.0167 s steps the moves by 16. Without a
    // position from the step, the board stays where it is.
    if (auto x = scrollMoves_.step(static_cast<int>(Time::delta() * 1000))) setBoardProgress(*x);
}

// Builds the message from the look's name, so Move on DrumGamePractice throws
// "DrumGamePractice.Move is not implemented".
void DrumPractice::refuse(const char* operation) const {
    throw ScriptError(std::string(look_.name) + "." + operation + " is not implemented");
}

// ---------------------------------------------------------------------------------------------------------------
// Shows

bool DrumPractice::showAsBranch(Node& parent, const ZIR::BITResourcePtr& resource, const ZIR::BITEvent& event,
                                int historyPassedTime) {
    showBranch(parent, resource, event, {}, 0, historyPassedTime);
    return true;
}

bool DrumPractice::showAsPassPractice(Node& parent, const ZIR::BITResourcePtr& resource, int mode) {
    showPassPractice(parent, resource, {}, mode);
    return true;
}

// The first callback is ignored. The next callback is replaced even by an empty one, while an
// empty back callback leaves the earlier one in place.
void DrumPractice::setBranchCallbacks(Callback<void()>, Callback<void()> onNext, ZIR::OnBranchBackCallBack onBack) {
    _playNextCallback = std::move(onNext);
    if (onBack) onBranchBackCallBack = std::move(onBack);
}

// Makes a branch event of its own, a student's take with no rule and no earlier passes, so that a
// pass practice runs through showBranch like any other branch.
void DrumPractice::showPassPractice(Node& parent, const ZIR::BITResourcePtr& resource,
                                    ZIR::OnBranchBackCallBack backCallback, int pMode) {
    ZIR::BITEvent event;
    event.type = ZIR::BITEventType_BranchTimeline;
    ZIR::BITEvent_BranchTimeline branch;
    branch.subType = static_cast<ZIR::BITEventType>(kStudentTake);
    event.obj = branch;
    showBranch(parent, resource, event, std::move(backCallback), pMode, 0);
    // Done again after showBranch, which may return early without touching the record. It also
    // changes the id for a missing resource: showBranch writes -1, this writes 0.
    PlayData::Instance().play_beats_status_arr.clear();
    PlayData::Instance().id = std::to_string(resource ? resource->id : 0);
}

void DrumPractice::takeBranchEvent(const ZIR::BITEvent& bitEvent, int historyPassedTime) {
    const auto* branch = bitEvent.payload<ZIR::BITEvent_BranchTimeline>();
    // Only a branch payload with sub type 3 is a student's take; a missing payload or any other
    // sub type counts as the teacher playing.
    isTeacherPlayMode = !branch || static_cast<int>(branch->subType) != kStudentTake;
    if (!isTeacherPlayMode) {
        passedTimes = passesFromHistory(historyPassedTime);
        ruleArr = branch->ruleArr;
        // Only a full rule overwrites the last one's fields.
        if (ruleArr.size() > 2) {
            lockMode = ruleArr[0];
            passTimes = ruleArr[1];
            passLevel = ruleArr[2];
        }
    }
    runEnd_.cancel();
    // A rule needs at least three entries, in the order lock mode, passes, level: {1, 2, 3} sets
    // lockMode 1, passTimes 2 and passLevel 3. A shorter one is handed on as no rule at all.
    runEnd_.setRule(ruleArr.size() > 2 ? PassRule::of(ruleArr) : std::nullopt, passedTimes);
    practicePassed = false;
}

void DrumPractice::showBranch(Node& parent, const ZIR::BITResourcePtr& resource, const ZIR::BITEvent& bitEvent,
                              ZIR::OnBranchBackCallBack backCallback, int pMode, int historyPassedTime) {
    node().setParent(&parent, false);
    // Read before the node is switched on, since the shortcut below may only keep a score that was
    // really on screen.
    const bool wasActive = node().activeSelf();
    bInTransfer = pMode != 0;
    practiceMode = pMode;
    node().setActive(true);
    if (Node* board = boardObject()) board->setActive(true);
    wireBoard();
    if (backCallback) onBranchBackCallBack = std::move(backCallback);
    inBranchTimeline = true;
    // The same resource on screen keeps its board, score text and pass count. A resourceId of 0
    // never qualifies, so that case is loaded in full.
    if (look_.keepsShownResource && resource && resourceId != 0 && resourceId == resource->id && wasActive) {
        onBranchShown();
        return;
    }
    setText(scoreText.get(), "0");
    // Must come before initVideo and loadBoard: both depend on isTeacherPlayMode, the first to
    // mute the video.
    takeBranchEvent(bitEvent, historyPassedTime);
    lessonId = LessonData::Instance().getCurrentLessonId();
    resourceId = resource ? resource->id : -1;
    const DrumPracticeFiles files =
        resource ? drumPracticeFiles(*resource, lessonId, look_.videoResourceType) : DrumPracticeFiles{};
    // The offset and the strip's height are set before initVideo, which opens the video at that
    // offset and may rest its lower edge on that height.
    videoOffsetTime = files.offset;
    staveHeight = files.advanced ? kAdvancedHeight : kStandardHeight;
    initVideo(files.video);
    loadBoard(files, files.qvt);
    onBranchShown();
    PlayData::Instance().play_beats_status_arr.clear();
    PlayData::Instance().id = std::to_string(resourceId);
}

void DrumPractice::Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) {
    // Refused before anything changes, because a look that follows lesson events reads the
    // resource's id further down. Other looks only become visible here and load nothing.
    if (!bitResource && look_.followsLessonEvents) return;
    node().setParent(&parent, false);
    const bool wasActive = node().activeSelf();
    node().setActive(true);
    if (Node* board = boardObject()) board->setActive(true);
    wireBoard();
    setText(scoreText.get(), "0");
    if (!look_.followsLessonEvents) return;
    const bool editor = mode == ZIR::BITShowMode_Editor;
    // The same resource is not loaded again. Its board returns to the start only if it had been
    // hidden, so showing it twice in a row keeps the position.
    if (_curBITResource && _curBITResource->id == bitResource->id) {
        if (!wasActive) setBoardProgress(0);
        if (editor || mode == ZIR::BITShowMode_Master) onLessonShown(editor);
        return;
    }
    _curBITResource = bitResource;
    lessonId = LessonData::Instance().getCurrentLessonId();
    const DrumPracticeFiles files = drumPracticeFiles(*bitResource, lessonId, look_.videoResourceType);
    staveHeight = files.advanced ? kAdvancedHeight : kStandardHeight;
    const std::string path = LessonUtil::findQvtPath(files.qvt);
    logInfo("QvtFile___________{}", path);
    isTeacherPlayMode = false;
    // A lesson showing opens no video, so a flag left from an earlier branch must not let Reset or
    // playVideo work the old one.
    hasVideo = false;
    loadBoard(files, path);
    onLessonShown(editor);
}

void DrumPractice::Hidden() {
    if (Node* board = boardObject()) board->setActive(false);
    node().setActive(false);
    if (look_.hidingPauses) BranchPause();
}

void DrumPractice::onClose() {
    Hidden();
    // Comes last because the callback receives the practice itself and may remove it; nothing here
    // uses a member afterwards.
    if (removeCallback) removeCallback(*this);
}

// ---------------------------------------------------------------------------------------------------------------
// Running

void DrumPractice::Reset() {
    // The video goes back to the score's offset, not to zero, so that both start together in the
    // next run.
    if (BITVideoPlayer* video = _videoPlayer.get(); video && hasVideo) video->Seek(static_cast<int>(videoOffsetTime));
    resetBoard();
    setText(scoreText.get(), "0");
}

void DrumPractice::Restart() {
    // In a transfer the owner of the sequence decides how to retry, through the callback from
    // registerActionCallback; restartRun is not used there.
    if (bInTransfer) {
        if (retryPractice) retryPractice();
        return;
    }
    restartRun();
}

void DrumPractice::registerActionCallback(Callback<void()> retry, Callback<void()> goNext,
                                          Callback<void()> onResultPanle) {
    retryPractice = std::move(retry);
    goNextPractice = std::move(goNext);
    onResultPanelShow = std::move(onResultPanle);
}

void DrumPractice::registerResultCallback(ScoreFieldsHook cak, LessonRunEnd::ApiDataHook cak1) {
    resultCallback = std::move(cak);
    apiDataCallback = std::move(cak1);
}

// ---------------------------------------------------------------------------------------------------------------
// Lesson events and the overlay

void DrumPractice::Move(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) {
    // The refusal comes before the test for visibility, so an unsupported call throws even while
    // the practice is hidden.
    if (!look_.followsLessonEvents) refuse("Move");
    if (!node().activeInHierarchy() || bitEvent.type != ZIR::BITEventType_Scroll) return;
    const auto* scroll = bitEvent.payload<ZIR::BITEvent_Scroll>();
    if (!scroll) return;
    // While the lesson plays, the moves are only stored and onFrame carries them out over time;
    // otherwise the board jumps straight to the position due at curTime.
    if (isPlay) StartScrollDataMove(scroll->children, bitEvent.absoluteTime, curTime);
    else scrollToTime(scroll->children, bitEvent.absoluteTime, curTime);
}

void DrumPractice::StartScrollDataMove(const std::vector<ZIR::BITEventData_Move>& points, int eventTime, int curTime) {
    scrollMoves_.start(points, eventTime, curTime);
}

void DrumPractice::scrollToTime(const std::vector<ZIR::BITEventData_Move>& points, int eventTime, int curTime) {
    setBoardProgress(ZIR::TimedMoves::dueAt(points, eventTime, curTime));
}

void DrumPractice::DoEvent(const ZIR::BITEvent& bitEvent, int) {
    if (!look_.followsLessonEvents) refuse("DoEvent");
    if (!node().activeInHierarchy() || bitEvent.type != ZIR::BITEventType_SetIndex) return;
    const auto* set = bitEvent.payload<ZIR::BITEvent_SetIndex>();
    // An index of -1 names no beat and leaves the board's selection as it was.
    if (set && set->beatIndex != -1) selectBoardBeat(set->beatIndex);
}

void DrumPractice::PlaybackData(const ZIR::BITEvent&, int, bool) {
    if (!look_.followsLessonEvents) refuse("PlaybackData");
    logError("{}: PlaybackData is not supported", look_.name);
}

void DrumPractice::registerRemoveCallback(Node*, ZIR::onResRemoveCallBack callback) {
    if (!look_.followsLessonEvents) refuse("registerRemoveCallback");
    removeCallback = std::move(callback);
}

void DrumPractice::registerOpreateCallback(Node*, ItemOperate* itemOperate, ZIR::onResRemoveCallBack remove,
                                           ZIR::onRecognizeClickCallback recognize) {
    if (!look_.followsLessonEvents) refuse("registerOpreateCallback");
    // The overlay is optional, and the callbacks below are stored without it too. Its buttons read
    // them only when clicked, so storing them after the buttons are bound is early enough.
    if (itemOperate) {
        itemOperate->addToItem(node(), ZIR::ResourceType_Stave, ItemOperate::kAboveAnchors, ItemOperate::kAbovePivot,
                               {0, 0});
        if (itemOperate->removeObj)
            ClickListener::Get(*itemOperate->removeObj).onClickAction = bind(this, &DrumPractice::onClose);
        if (itemOperate->playObj)
            ClickListener::Get(*itemOperate->playObj).onClickAction = bind(this, &DrumPractice::onPlayClick);
        if (itemOperate->recognizeObj)
            ClickListener::Get(*itemOperate->recognizeObj).onClickAction = bind(this, &DrumPractice::onRecognizeClick);
    }
    removeCallback = std::move(remove);
    recognizeClickCallback = std::move(recognize);
}

void DrumPractice::registerStaveDataCallback(ZIR::onStaveDataCallBack callback) {
    staveDataCallback = std::move(callback);
}
void DrumPractice::registerPlayCallback(ZIR::onPlayCallBack callback) { playCallback = std::move(callback); }
void DrumPractice::registerPauseCallback(ZIR::onPauseCallBack callback) { pauseCallback = std::move(callback); }
void DrumPractice::registerEndCallback(ZIR::onEndCallBack callback) { endCallback = std::move(callback); }
void DrumPractice::registerScrollCallback(ZIR::onScrollCallBack callback) { scrollCallback = std::move(callback); }
void DrumPractice::registerSetIndexCallback(ZIR::onSetIndexCallBack callback) {
    setIndexCallback = std::move(callback);
}

void DrumPractice::onPlayClick() {
    // Read before the board starts or pauses, so the callbacks get the position at the moment of
    // the click. The play callback runs before the board starts, the pause callback after it has
    // stopped.
    const float x = boardProgress();
    if (!boardRunning()) {
        // Speed 1, mode 1, from where the strip stands, without a count-down.
        if (playCallback) playCallback(*this, 1, 1, x, 0);
        playBoardNow();
        return;
    }
    pauseBoard();
    if (pauseCallback) pauseCallback(*this, x);
}

void DrumPractice::onRecognizeClick() {
    if (recognizeClickCallback) recognizeClickCallback(*this, ZIR::ResourceType_Stave, 2);
}

// ---------------------------------------------------------------------------------------------------------------
// The end of a run

void DrumPractice::OnGameScoreChanged(const GameScore& gameScore) {
    setText(scoreText.get(), floatText(gameScore.curTotalScore));
}

void DrumPractice::OnGameOverEvent(const GameScore& gameScore) {
    // The board's record: a reset below starts a new one.
    const GameScore score = gameScore;
    // The video stops before the optional reset, which seeks it back to its offset and clears the
    // score text. Grading still works after that because it reads the copy.
    playVideo(false);
    if (look_.resetsAtRunEnd) Reset();
    onRunEnded();
    if (endCallback) endCallback(*this);
    // A teacher's take is neither graded nor posted and opens no result panel: it counts as passed
    // and the branch moves on at once.
    if (isTeacherPlayMode) {
        practicePassed = true;
        if (_playNextCallback) _playNextCallback();
        return;
    }
    const GradedTake take = gradeScore(score);
    if (look_.logsRunEnd)
        logInfo("onStaveGameOver statusExclusiveCountArr.length={}, score={}, levelIndex={},level={}, perfect={},"
                "later={},early={},totalCount={}",
                score.statusExclusiveCountArr.count(), take.score, take.levelIndex, take.levelText, take.perfectRate,
                take.lateRate, take.earlyRate, score.involveCount);
    // The buttons are bound before either path below can bring up the result panel.
    runEnd_.record(take, {.again = bind(this, &DrumPractice::OnGameResultPlayAgainClick),
                          .next = bind(this, &DrumPractice::OnGameResultPlayNextClick),
                          .close = bind(this, &DrumPractice::OnGameResultCloseClick)});
    const auto showPanel = bind(this, &DrumPractice::showResultPanle);
    // Outside a branch there is no rule to count against, so the run takes the in-class ending and
    // practicePassed and passedTimes stay as they were.
    if (!inBranchTimeline) {
        endInClassRun(runEnd_, resourceId, take, showPanel);
        collectPlayData();
        return;
    }
    // The verdict is copied into members because the panel's buttons are pressed later and decide
    // by practicePassed. takeBranchEvent starts the pass count anew from the history at the next
    // full showing.
    const PassVerdict verdict = runEnd_.count(take.levelIndex, false, bInTransfer);
    practicePassed = verdict.passed;
    passedTimes = verdict.passedTimes;
    // A branch not yet passed offers only a new run; its close gives the child the lesson's own controls again.
    ResultData::Instance().closeOffered = !bInTransfer && !practicePassed;
    const RunPlace place{lessonId, resourceId, practiceMode};
    if (auto post =
            lessonScorePost(place, take, practicePassed, resultCallback, RunPostLook{look_.listPostsWithoutHook})) {
        std::function<void()> shown;
        // Only a transfer is told that the panel is up. The reference is tested when the function
        // runs, as the practice may have been destroyed by then.
        if (bInTransfer)
            shown = [self = Ref<DrumPractice>(this)] {
                if (self && self->onResultPanelShow) self->onResultPanelShow();
            };
        runEnd_.send(*post, showPanel, apiDataCallback, shown);
    } else {
        // With nothing to post, the panel is scheduled directly instead of going through the
        // sending step.
        runEnd_.panelLater(showPanel);
    }
    collectPlayData();
}

void DrumPractice::showResultPanle() { showScoreResultPanel(); }

void DrumPractice::collectPlayData() {
    // With recordKeepsStatuses off, as in DrumGamePractice, the board is not asked whether its
    // music is on.
    if (look_.recordKeepsStatuses) collectScorePlayData(boardMusicOn(), false);
    else collectScorePlayData(std::nullopt, true);
}

void DrumPractice::OnGameResultCloseClick() {
    playOpenSound();
    // The lesson hears that the branch no longer plays before any callback below moves it on, in a
    // transfer too.
    if (inBranchTimeline && onBranchPlayStatesChange) onBranchPlayStatesChange(false);
    // In a transfer, closing the result means going to the next practice, and neither the
    // analytics event nor the branch's next callback is used.
    if (bInTransfer) {
        if (goNextPractice) goNextPractice();
        return;
    }
    if (look_.closeEvent) Trace::write("call", "analytics.event", look_.closeEvent);
    // A branch not yet passed is left as by the branch's own way back: the lesson takes the child on from there.
    if (inBranchTimeline && !practicePassed && _playNextCallback) _playNextCallback();
}

void DrumPractice::OnGameResultPlayAgainClick() {
    playOpenSound();
    // The result panel is taken down before the restart, so the new run does not begin beneath it.
    PanelManager::Instance().PopPanel();
    Restart();
}

void DrumPractice::OnGameResultPlayNextClick() {
    playOpenSound();
    // A transfer goes on whatever the result; the lock below holds only outside one.
    if (bInTransfer) {
        PanelManager::Instance().PopPanel();
        if (goNextPractice) goNextPractice();
        return;
    }
    // With a lock mode other than 0 and the practice not passed, only the tip appears and the
    // panel stays open, so the child can still choose another run. With lockMode 0 the result does
    // not hold the child back.
    if (lockMode != 0 && !practicePassed) {
        Tipsmanager::Instance().ShowTips(TipType::none, nullptr, kNotPassedTip);
        return;
    }
    PanelManager::Instance().PopPanel();
    leaveAfterRun();
}

// ---------------------------------------------------------------------------------------------------------------
// Video

void DrumPractice::initVideo(const std::string& videoUrl) {
    _videoUrl = videoUrl;
    BITVideoPlayer* video = _videoPlayer.get();
    hasVideo = openPracticeVideo(video, _videoPlayerNode.get(), videoUrl, videoOffsetTime,
                                 bind(this, &DrumPractice::OnVideoEvent));
    if (!hasVideo) return;
    if (look_.videoPlace == DrumPracticeLook::VideoPlace::AboveBand) {
        ResetVideoSize();
    } else if (Node* n = _videoPlayerNode.get()) {
        n->setAsFirstSibling();
        // The video fills the practice except for a strip of staveHeight at the bottom: the
        // anchors stretch it to all four sides and the lower offset lifts its bottom edge.
        if (RectTransform* rt = RectTransform::of(*n)) {
            rt->setAnchors({0, 0}, {1, 1});
            rt->setOffsetMin({0, staveHeight});
            rt->setOffsetMax({0, 0});
        }
    }
    // The video is heard only when the teacher plays; in a student's take it runs silently.
    video->setMuteAudio(!isTeacherPlayMode);
    video->setScaleMode(ScaleMode::ScaleAndCrop);
}

// Makes the video as wide as the practice, 16:9, centred and standing on the score's band. It
// depends on the practice's current rectangle, so it has to run again when that changes.
void DrumPractice::ResetVideoSize() {
    Node* videoNode = _videoPlayerNode.get();
    RectTransform* rt = videoNode ? RectTransform::of(*videoNode) : nullptr;
    RectTransform* own = RectTransform::of(node());
    if (!rt || !own) return;
    const glm::vec2 s = own->rect().size();
    // Without a width there is nothing to fit, and the ratio below would divide by zero.
    if (s.x <= 0) return;
    videoNode->setAsFirstSibling();
    rt->setAnchors({0.5f, 0}, {0.5f, 0});
    rt->setPivot({0.5f, 0});
    rt->setSizeDelta({s.x, s.x * kVideoAspect});
    const float ratio = s.y / s.x;
    // A practice of 1920 by 1080 has ratio 0.5625, so the video's bottom stands at 260. On a wider
    // one it drops by the height missing to 16:9: at 2000 by 1000 the ratio is 0.5 and the bottom
    // is 260 - 1000 * 0.0625 = 197.5.
    rt->setAnchoredPosition({0, ratio < kVideoAspect ? kVideoBottom - s.y * (kVideoAspect - ratio) : kVideoBottom});
    if (BITVideoPlayer* video = _videoPlayer.get()) video->setScaleMode(ScaleMode::ScaleAndCrop);
}

void DrumPractice::playVideo(bool play) { playPracticeVideo(_videoPlayer.get(), hasVideo, play); }

void DrumPractice::OnVideoEvent(MediaPlayer&, VideoEvent event, VideoError) {
    logInfo("OnVideoEvent: {}", videoEventName(event));
    BITVideoPlayer* video = _videoPlayer.get();
    if (!video) return;
    switch (event) {
    case VideoEvent::MetaDataReady:
    case VideoEvent::FirstFrameReady: video->Seek(static_cast<int>(videoOffsetTime)); break;
    case VideoEvent::ReadyToPlay:
        // Each readiness event seeks to the offset, so the picture waits where the score begins;
        // this one also sets the sound by the mode that holds now.
        video->Seek(static_cast<int>(videoOffsetTime));
        video->setMuteAudio(!isTeacherPlayMode);
        break;
    default: break;
    }
}

} // namespace pellomar
