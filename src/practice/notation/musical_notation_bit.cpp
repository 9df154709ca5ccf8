/*
 * Runs the notation practice of a lesson: a staff layer that scrolls and plays, a count-in, a
 * running score and, in a branch, the teacher's video beneath the staff. Show serves the main
 * timeline and the live class, ShowAsBranchTimeline a branch; both resolve the resource's files,
 * load the layer, then settle which nodes are visible. From there timeline events, overlay buttons
 * and the layer's own callbacks move the score, and the owner hears of it through the callbacks it
 * registered. inLiveMode, isTeacherPlayMode, hasVideo and isGameOver are shared by these paths, so
 * they must be set before the steps that read them; setInLiveMode in particular belongs before
 * Show.
 */
#include "practice/notation/musical_notation_bit.h"

#include "bridge/share/play_data.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "content/records/result_data.h"
#include "core/nodes/game_object_panel_extend.h"
#include "game_kit/helpers/countdown.h"
#include "lesson/overlay/item_operate.h"
#include "lesson/resources/bit_video_player.h"
#include "lesson/resources/practice_video.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/media_player.h"
#include "platform/video/video_player.h"
#include "practice/notation/musical_notation_bit_rules.h"
#include "practice/notation/musical_notation_layer.h"
#include "ui/input/click_listener.h"
#include "utils/engine/template_copy.h"

#include <cmath>

namespace pellomar {

using namespace ZIR;
using G = GameObjectPanelExtend;

namespace {
/// The staff of a live class sits this far below the lesson screen's top.
constexpr float kLiveTop = 250;
/// The staff over the teacher's video, before the show decides (`initVideo`).
constexpr float kOverVideo = 390;
/// Seconds the animated scroll of a live class takes to reach its point.
constexpr float kLiveScrollSeconds = 0.4f;
/// The teacher's video: 16:9, clear of the screen's edge and the staff.
constexpr float kVideoAspect = 16.0f / 9.0f, kVideoMargin = 14;
/// The id of that tween, so that a newer scroll replaces it.
constexpr const char* kLiveScrollTween = "MusicalNotationBIT.scroll";

// A null label is skipped, so callers pass their field's pointer without a check of their own.
void setText(Text* text, const std::string& value) {
    if (text) text->setText(value);
}
} // namespace

// The names are plain strings: renaming a C++ member leaves the registered name as it was, and a
// member missing from this list is not reachable by name through the type.
void MusicalNotationBIT::describe(Type<MusicalNotationBIT>& type) {
    type.field("mnLayer", &MusicalNotationBIT::mnLayer)
        .field("countdownContentNode", &MusicalNotationBIT::countdownContentNode)
        .field("countdownText", &MusicalNotationBIT::countdownText)
        .field("scoreNode", &MusicalNotationBIT::scoreNode)
        .field("scoreText", &MusicalNotationBIT::scoreText)
        .field("_videoPlayer", &MusicalNotationBIT::_videoPlayer)
        .field("_videoPlayerNode", &MusicalNotationBIT::_videoPlayerNode)
        .field("backgroundNode", &MusicalNotationBIT::backgroundNode)
        .field("sheetNode", &MusicalNotationBIT::sheetNode)
        .method("BranchPlay", &MusicalNotationBIT::BranchPlay)
        .method("BranchPause", &MusicalNotationBIT::BranchPause)
        .method("Reset", &MusicalNotationBIT::Reset)
        .method("onClose", &MusicalNotationBIT::onClose)
        .method("Back", &MusicalNotationBIT::Back)
        .method("setInLiveMode", &MusicalNotationBIT::setInLiveMode)
        .method("setGameOver", &MusicalNotationBIT::setGameOver)
        .method("addStaveData", &MusicalNotationBIT::addStaveData)
        .method("clearStaveData", &MusicalNotationBIT::clearStaveData)
        .method("setPlayStatus", &MusicalNotationBIT::setPlayStatus)
        .method("setInSyncFlag", &MusicalNotationBIT::setInSyncFlag)
        .method("setRecognizeMode", &MusicalNotationBIT::setRecognizeMode)
        .method("setRecognizeEnable", &MusicalNotationBIT::setRecognizeEnable)
        .method("setBackgroundAlpha", &MusicalNotationBIT::setBackgroundAlpha)
        .method("showBeatNodeStatus", &MusicalNotationBIT::showBeatNodeStatus)
        .method("clearBeatNodeStatus", &MusicalNotationBIT::clearBeatNodeStatus);
}

// Show and ShowAsBranchTimeline activate the node themselves, so a fresh copy needs one of them
// before it can play.
MusicalNotationBIT* MusicalNotationBIT::Create(Node* parent) {
    return inactiveCopyOf<MusicalNotationBIT>(kTemplate, "MusicalNotationBIT", "notation practice", parent);
}

// ---- Creation ----

void MusicalNotationBIT::onCreated() {
    if (countdownContentNode) countdownContentNode->setActive(false);
    hookLayer();
}

// Runs once per object, although creation and both ways of showing call it. Without a layer it
// returns before `hooked` is set, so a later call can still connect a layer that was not bound at
// first.
void MusicalNotationBIT::hookLayer() {
    MusicalNotationLayer* layer = mnLayer.get();
    if (!layer || hooked) return;
    hooked = true;
    // The lesson owns the audio engine.
    layer->isAlone = false;
    // Each hook tests a Ref to this object before using the raw `this`, so a call that arrives
    // when the Ref is empty does nothing.
    layer->onGameOver = [this, alive = Ref<MusicalNotationBIT>(this)](const GameScore& score) {
        if (alive) OnGameOver(score);
    };
    // The label shows whole points, cut and not rounded: a total of 87.9 reads "87".
    layer->onGameScoreUpdate = [this, alive = Ref<MusicalNotationBIT>(this)](const GameScore& score) {
        if (alive) setText(scoreText.get(), std::to_string(static_cast<int>(score.curTotalScore)));
    };
    // The owner's callback is looked up when the layer calls, not copied here, so it can be set or
    // replaced after the hooks are in place.
    layer->setIndexCallback = [this, alive = Ref<MusicalNotationBIT>(this)](int index, int beatIndex) {
        if (alive && setIndexCallback) setIndexCallback(*this, index, beatIndex);
    };
    // Goes through onLayerScroll, which decides by live mode whether the owner hears of the
    // movement.
    layer->scrollCallback = [this, alive = Ref<MusicalNotationBIT>(this)](float x) {
        if (alive) onLayerScroll(x);
    };
    layer->staveDataCallback = [this, alive = Ref<MusicalNotationBIT>(this)](int beat, int status, int score,
                                                                              int mode) {
        if (alive && staveDataCallback) staveDataCallback(*this, beat, status, score, mode);
    };
}

// The first show has already chosen the layer's mode; the start hook only names the microphone as the way the child
// plays, and keeps that mode (the editor's mode would judge every beat right). Before any show it leaves the editor.
void MusicalNotationBIT::onFirstFrame() {
    MusicalNotationLayer* layer = mnLayer.get();
    if (!layer) return;
    // Read before setPlayMode and set again after it, so the mode chosen by the show holds
    // whatever that call does to it.
    const MNGameMode shown = layer->gameMode();
    layer->setPlayMode(MNPlayMode::AudioProcess);
    if (modeShown) {
        layer->setGameMode(shown);
        return;
    }
    // Passes through Play first; the second call decides the mode the layer is left in.
    layer->setGameMode(MNGameMode::Play);
    layer->setGameMode(MNGameMode::BITEditor);
}

// ResultData is one shared instance, so a callback left on it would outlast this object.
void MusicalNotationBIT::onDestroyed() { ResultData::Instance().onClosePanelCallback = {}; }

bool MusicalNotationBIT::isShowing() { return G::isVisible(node()); }

// ---- Showing on the main timeline ----

void MusicalNotationBIT::Show(Node& parent, const BITResourcePtr& bitResource, BITShowMode mode) {
    // Without a resource nothing changes: the parent, the visibility and any resource shown before
    // stay as they are.
    if (!bitResource) return;
    hookLayer();
    isGameOver = false;
    // Must be read before setActive(true) below; afterwards a reopened staff could not be told
    // from one that never left the screen.
    const bool wasActive = node().activeSelf();
    node().setParent(&parent, false);
    node().setActive(true);
    MusicalNotationLayer* layer = mnLayer.get();
    // The same resource outside a live class is not loaded again. If it stayed visible it keeps
    // its position and only loses its beat colours; if it had been hidden it also goes back to 0.
    // With inLiveMode at 1 or more this shortcut is skipped and the files load afresh.
    if (_curBITResource && _curBITResource->id == bitResource->id && inLiveMode < 1) {
        if (layer) {
            if (!wasActive) layer->setPlayProgress(0);
            layer->resetBeatsColor();
        }
        if (mode == BITShowMode_Editor) resetShowStyle(MNShowStyle::Editor);
        else if (mode == BITShowMode_Master) resetShowStyle(MNShowStyle::MasterTimeLine);
        return;
    }
    _curBITResource = bitResource;
    resourceId = bitResource->id;
    const std::string lesson = LessonData::Instance().getCurrentLessonId();
    std::string score, background, image;
    float bottom = kOverVideo;
    // Serves both payload types, which share these field names. If neither matches below, the
    // three paths stay empty and the bottom stays at kOverVideo.
    auto paths = [&](const auto& data) {
        score = LessonUtil::findQvtPath(LessonUtil::URLtoLessonPath(data.qvtName, lesson, false));
        background = LessonUtil::URLtoLessonPath(data.accompaniment_url, lesson, false);
        image = LessonUtil::URLtoLessonPath(data.original_url, lesson, false);
        bottom = timelineLayerBottom(true, data.show_type);
    };
    if (bitResource->type == ResourceType_MusicalNotationVideo) {
        if (const auto* v = bitResource->dataAs<VideoStaveData>()) paths(*v);
    } else if (bitResource->type == ResourceType_MusicalNotation) {
        if (const auto* d = bitResource->dataAs<StaveData>()) paths(*d);
    }
    if (layer) {
        layer->initData(score, background, image);
        layer->Reset();
    }
    setLayerBottom(bottom);
    // Live modes 2 and 3 override what was worked out above: the staff hangs 250 below the top and
    // reaches down to 0, the child and not the teacher plays, and the mode becomes Branch whatever
    // the caller asked for. Mode 1 keeps the ordinary layout.
    if (inLiveMode > 1) {
        G::setPositionOffsetTop(node(), kLiveTop);
        setLayerBottom(0);
        // The flag exists twice: this one governs the video's sound and the score label, the
        // layer's copy its judging. They have to change together.
        isTeacherPlayMode = false;
        if (layer) layer->isTeacherPlayMode = false;
        mode = BITShowMode_Branch;
    }
    resetShowMode(mode);
    // A live class arrives here with the mode Branch but still gets the main timeline's style, so
    // background, video and score stay hidden.
    resetShowStyle(mode == BITShowMode_Editor ? MNShowStyle::Editor : MNShowStyle::MasterTimeLine);
}

void MusicalNotationBIT::ShowEvent(Node& parent, const BITResourcePtr& bitResource, BITShowMode mode,
                                   const BITEvent&) {
    Show(parent, bitResource, mode);
}

// Sets how the layer judges and whether it listens. Master turns audio processing off, Branch
// turns it on, Editor leaves it as it was. Each of the three also sets modeShown, which tells
// onFirstFrame to keep the choice; an unknown mode leaves both alone.
void MusicalNotationBIT::resetShowMode(BITShowMode mode) {
    MusicalNotationLayer* layer = mnLayer.get();
    if (!layer) return;
    layer->setSelectedBeatIndex(0, -1);
    switch (mode) {
    case BITShowMode_Master:
        layer->setGameMode(MNGameMode::BITMaster);
        layer->setEnableAudioProcess(false);
        layer->stopAudioProcess();
        modeShown = true;
        break;
    case BITShowMode_Branch:
        layer->setGameMode(MNGameMode::BITBranch);
        layer->setEnableAudioProcess(true);
        // A new take starts without stored results: showBeatNodeStatus returns at once until
        // addStaveData raises this flag again.
        layer->showPlaybackData = false;
        layer->startAudioProcess();
        modeShown = true;
        break;
    case BITShowMode_Editor:
        layer->setGameMode(MNGameMode::BITEditor);
        modeShown = true;
        break;
    default: break;
    }
    // Lifts a scroll lock that setInSyncFlag(true) may have left, since in live mode 3 scrolls by
    // hand are reported to the owner.
    if (inLiveMode == 3) layer->setEnableScroll(true);
}

// Background, video and score belong to the branch style alone. It reads hasVideo and
// isTeacherPlayMode, so it has to run after both are settled; ShowAsBranchTimeline therefore calls
// it after initVideo.
void MusicalNotationBIT::resetShowStyle(MNShowStyle style) {
    const bool branch = style == MNShowStyle::BranchTimeLine;
    if (backgroundNode) backgroundNode->setActive(branch);
    if (_videoPlayerNode) _videoPlayerNode->setActive(branch && hasVideo);
    if (scoreNode) scoreNode->setActive(branch && !isTeacherPlayMode);
}

void MusicalNotationBIT::setLayerBottom(float bottom) {
    if (MusicalNotationLayer* layer = mnLayer.get()) G::setPositionOffsetBottom(layer->node(), bottom);
    // The teacher plays in the band the staff leaves beneath it, 16:9 and whole.
    Node* video = _videoPlayerNode.get();
    auto* rect = video ? RectTransform::of(*video) : nullptr;
    // A band of 28 or less has no room for a video between its margins, so the video keeps its old
    // size and place. This is the usual case when the staff's bottom is 0.
    if (!rect || bottom <= 2 * kVideoMargin) return;
    // One margin is left below and one above. For a bottom of 390 the height is 390 - 28 = 362 and
    // the width 362 * 16 / 9, about 644.
    const float height = bottom - 2 * kVideoMargin;
    rect->setSizeDelta({height * kVideoAspect, height});
    rect->setAnchoredPosition({0, kVideoMargin});
}

// ---- Showing in a branch ----

void MusicalNotationBIT::ShowAsBranchTimeline(Node& parent, const BITResourcePtr& staveResource,
                                              const BITEvent& bitEvent, OnBranchBackCallBack backCallback, int pMode,
                                              int historyPassedTime) {
    hookLayer();
    node().setParent(&parent, false);
    // Taken before the node is activated, for the test below whether the same branch is still on
    // screen.
    const bool wasActive = node().activeSelf();
    bInTransfer = pMode != 0;
    practiceMode = pMode;
    node().setActive(true);
    MusicalNotationLayer* layer = mnLayer.get();
    if (layer) layer->node().setActive(true);
    onBranchBackCallBack = std::move(backCallback);
    inBranchTimeline = true;
    resetShowMode(BITShowMode_Branch);
    // With no resource the node is already visible, the back callback stored and the layer in
    // branch mode; only the loading and the rule are skipped.
    if (!staveResource) return;
    // The same resource still on screen keeps its take, its rule and its passes, and the event is
    // not read. Once hidden, it loads in full again. The test against 0 keeps an unset id from
    // counting as a match.
    if (resourceId != 0 && resourceId == staveResource->id && wasActive) {
        resetShowStyle(MNShowStyle::BranchTimeLine);
        return;
    }
    _curBITResource = staveResource;
    resourceId = staveResource->id;
    // A new resource starts from its own rule: nothing of the previous branch's lock, count or pass carries over.
    ruleArr.clear();
    lockMode = passTimes = passLevel = 0;
    practicePassed = false;
    const auto* branch = bitEvent.payload<BITEvent_BranchTimeline>();
    // Subtype 3 is the child's scored practice; anything else, or an event without a branch
    // payload, is a demonstration by the teacher. ShowAsPassPractice builds its event with the
    // same value to land here.
    const bool scored = branch && branch->subType == 3;
    isTeacherPlayMode = !scored;
    if (scored) {
        passedTimes = passesFromHistory(historyPassedTime);
        ruleArr = branch->ruleArr;
        // Without a usable rule the zeros set above stand, and Back then reports the branch as not
        // locked.
        if (const std::optional<PassRule> rule = PassRule::of(ruleArr)) {
            lockMode = rule->lockMode;
            passTimes = rule->passTimes;
            passLevel = rule->passLevel;
        }
    } else {
        passedTimes = 0;
    }
    if (layer) {
        layer->isTeacherPlayMode = isTeacherPlayMode;
        // The judging follows the teacher flag.
        layer->setPlayMode(layer->playMode());
    }
    lessonId = LessonData::Instance().getCurrentLessonId();
    std::string score, background, video;
    int showType = 0;
    // Has to be settled before initVideo, which hands it to the player; a resource without video
    // leaves it at 0.
    videoOffsetTime = 0;
    // Both the payload and the resource type must say video. Otherwise the plain staff data is
    // tried, and `video` stays empty.
    if (const auto* v = staveResource->dataAs<VideoStaveData>();
        v && staveResource->type == ResourceType_MusicalNotationVideo) {
        score = LessonUtil::URLtoLessonPath(v->qvtName, lessonId, false);
        background = LessonUtil::URLtoLessonPath(v->accompaniment_url, lessonId, false);
        videoOffsetTime = static_cast<float>(v->offsetTime);
        video = LessonUtil::URLtoLessonPath(v->videoUrl, lessonId, true);
        showType = v->show_type;
    } else if (const auto* d = staveResource->dataAs<StaveData>()) {
        score = LessonUtil::URLtoLessonPath(d->qvtName, lessonId, false);
        background = LessonUtil::URLtoLessonPath(d->accompaniment_url, lessonId, false);
        showType = d->show_type;
    }
    // Sets hasVideo, which the muting, the staff's bottom and the style below all read. The bottom
    // it chooses is provisional: branchLayerBottom replaces it once the show type can be taken
    // into account.
    initVideo(video);
    // A child's take hears itself, not the teacher; a demonstration keeps the teacher's voice.
    if (hasVideo && _videoPlayer) _videoPlayer->setMuteAudio(!isTeacherPlayMode);
    hasBgAudio = !background.empty() && fileExists(background);
    if (layer) {
        layer->initData(score, background, "");
        layer->Reset();
    }
    setText(scoreText.get(), "0");
    setLayerBottom(branchLayerBottom(hasVideo, showType));
    resetShowStyle(MNShowStyle::BranchTimeLine);
    PlayData::Instance().id = std::to_string(resourceId);
}

void MusicalNotationBIT::ShowAsPassPractice(Node& parent, const BITResourcePtr& staveResource,
                                            OnBranchBackCallBack backCallback, int pMode) {
    // Enters the scored branch without a timeline event: it builds one of subtype 3, with no rules
    // filled in and a history of 0, so the practice counts as the child's.
    BITEvent event;
    event.type = BITEventType_BranchTimeline;
    BITEvent_BranchTimeline payload;
    payload.type = BITEventType_BranchTimeline;
    payload.subType = static_cast<BITEventType>(3);
    event.obj = payload;
    ShowAsBranchTimeline(parent, staveResource, event, std::move(backCallback), pMode, 0);
}

bool MusicalNotationBIT::showAsBranch(Node& parent, const BITResourcePtr& resource, const BITEvent& event,
                                      int historyPassedTime) {
    // The stored callback is passed by value and moved back into the same field, so it survives
    // the call. setBranchCallbacks must therefore come first if the owner wants to hear of Back.
    ShowAsBranchTimeline(parent, resource, event, onBranchBackCallBack, 0, historyPassedTime);
    return true;
}

bool MusicalNotationBIT::showAsPassPractice(Node& parent, const BITResourcePtr& resource, int mode) {
    ShowAsPassPractice(parent, resource, onBranchBackCallBack, mode);
    return true;
}

// Only the last two callbacks are kept; the unnamed first one is not used.
void MusicalNotationBIT::setBranchCallbacks(Callback<void()>, Callback<void()> onNext, OnBranchBackCallBack onBack) {
    _playNextCallback = std::move(onNext);
    onBranchBackCallBack = std::move(onBack);
}

// ---- The teacher's video ----

void MusicalNotationBIT::initVideo(const std::string& videoUrl) {
    _videoUrl = videoUrl;
    hasVideo = openPracticeVideo(_videoPlayer.get(), _videoPlayerNode.get(), videoUrl, videoOffsetTime,
                                 bind(this, &MusicalNotationBIT::OnVideoEvent));
    // Without a video the staff takes the whole height, down to 0.
    if (!hasVideo) {
        setLayerBottom(0);
        return;
    }
    // Drawn beneath the staff, the count-in and the score.
    if (_videoPlayerNode) _videoPlayerNode->setAsFirstSibling();
    setLayerBottom(kOverVideo);
}

// The player reports its stages after the file was opened, so the start offset is applied again at
// each of them. The offset is cut to a whole number for Seek.
void MusicalNotationBIT::OnVideoEvent(MediaPlayer&, VideoEvent event, VideoError) {
    logInfo("OnVideoEvent: {}", videoEventName(event));
    BITVideoPlayer* video = _videoPlayer.get();
    if (!video) return;
    const int at = static_cast<int>(videoOffsetTime);
    switch (event) {
    case VideoEvent::MetaDataReady:
    case VideoEvent::FirstFrameReady: video->Seek(at); break;
    case VideoEvent::ReadyToPlay:
        video->Seek(at);
        video->Seek(at);
        // Repeats the muting that ShowAsBranchTimeline asked for straight after opening, now that
        // the player is ready to play.
        if (!isTeacherPlayMode) video->setMuteAudio(true);
        break;
    default: break;
    }
}

void MusicalNotationBIT::playVideo(bool play) { playPracticeVideo(_videoPlayer.get(), hasVideo, play); }

// ---- Timeline events ----

void MusicalNotationBIT::BITPlay(const BITEvent& bitEvent, int curTime, bool isPlay, float bitSpeed) {
    // An event without a play payload counts as position 0 with no count-in, and a missing layer
    // as a score of length 0. From that the rules choose one action: place the score, count in, or
    // play at once.
    const auto* play = bitEvent.payload<BITEvent_Play>();
    const MusicalNotationLayer* layer = mnLayer.get();
    const PlayStart start = playEventStart(bitEvent.absoluteTime, curTime, play ? play->x : 0,
                                           play ? play->countdown : 0, layer ? layer->totalTime() : 0);
    switch (playEventAction(start, isPlay, inLiveMode)) {
    case PlayEventAction::Place: setPlayProgress(start.position); break;
    case PlayEventAction::CountIn: CountdonwStart(start.countIn.value_or(0)); break;
    case PlayEventAction::Play: Play(); break;
    }
    // Raised after every action, also when the score was only placed and nothing plays.
    if (onPlayEventCallback) onPlayEventCallback(*this, bitEvent, curTime, isPlay, bitSpeed);
}

// The event may be null. The take then stops where it stands, and the owner is told of a pause at
// 0. While the object is inactive nothing is paused or moved, but the pause is still reported.
void MusicalNotationBIT::BITPause(const BITEvent* bitEvent, bool) {
    const auto* pause = bitEvent ? bitEvent->payload<BITEvent_Pause>() : nullptr;
    if (isActiveAndEnabled()) {
        BranchPause();
        if (pause) setPlayProgress(pause->x);
    }
    if (_curBITResource) raisePause(pause ? pause->x : 0);
}

/// Tells the live class of a pause at x, with a pause event of its own making.
void MusicalNotationBIT::raisePause(float x) {
    if (!onPauseEventCallback || !_curBITResource) return;
    BITEvent event;
    event.type = BITEventType_Pause;
    BITEvent_Pause payload;
    payload.type = BITEventType_Pause;
    payload.resourceId = _curBITResource->id;
    payload.x = x;
    event.obj = payload;
    onPauseEventCallback(*this, event, x);
}

void MusicalNotationBIT::Move(const BITEvent& bitEvent, int curTime, bool isPlay) {
    // A recorded scroll is shown in one of four ways: a point per frame (playing, negative time),
    // on the lesson's clock (playing), as a jump to the point due now (standing, not live), or as
    // a glide to the last point (standing, live).
    if (!isActiveAndEnabled() || bitEvent.type != BITEventType_Scroll) return;
    const auto* scroll = bitEvent.payload<BITEvent_Scroll>();
    const std::vector<BITEventData_Move> points = scroll ? scroll->children : std::vector<BITEventData_Move>{};
    if (isPlay && curTime < 0) {
        // This also stops a running count-in, which then never reaches its own end, so its flag
        // and its panel are put right by hand here.
        stopRoutines();
        isCountingDown = false;
        if (countdownContentNode) countdownContentNode->setActive(false);
        startRoutine(scrollPointPerFrame(points), "scrollPointPerFrame");
        return;
    }
    if (isPlay) {
        scrollMoves_.start(points, bitEvent.absoluteTime, curTime);
        return;
    }
    if (inLiveMode < 1) {
        setPlayProgress(TimedMoves::dueAt(points, bitEvent.absoluteTime, curTime));
        return;
    }
    if (points.empty()) return;
    // Only where the scroll ended matters to a live class: points at 0.2, 0.5 and 0.8 give one
    // glide to 0.8.
    const float target = points.back().x;
    // Judged by the target, not by the glide's progress, so a press on play during the glide
    // already knows whether the score has ended.
    isGameOver = scrolledToEnd(target);
    tween::kill(kLiveScrollTween);
    MusicalNotationLayer* layer = mnLayer.get();
    if (!layer) return;
    tween::number(*this, layer->getPlayProgress(), target, kLiveScrollSeconds,
                  bind(this, [this](float x) { setPlayProgress(x); }))
        .id(kLiveScrollTween);
}

// Takes the points by value because the routine runs on over later frames, when the list local to
// Move is gone.
Routine MusicalNotationBIT::scrollPointPerFrame(std::vector<BITEventData_Move> points) {
    for (const BITEventData_Move& p : points) {
        setPlayProgress(p.x);
        co_await wait::frame();
    }
    if (points.empty()) co_await wait::frame();
}

void MusicalNotationBIT::onFrame() { advanceTimedScroll(); }

// A recorded scroll replayed on the lesson's clock while the score itself stands: one point a frame at most.
void MusicalNotationBIT::advanceTimedScroll() {
    const MusicalNotationLayer* layer = mnLayer.get();
    // While the score runs the layer moves itself, and a recorded scroll would pull against it.
    // The moves' clock is not stepped in those frames either, so the scroll resumes where it
    // stopped.
    if (!scrollMoves_.running() || (layer && layer->IsRun() == 1)) return;
    // The frame time goes in as whole milliseconds, cut down: 0.0167 s becomes 16.
    if (auto x = scrollMoves_.step(static_cast<int>(Time::delta() * 1000))) setPlayProgress(*x);
}

void MusicalNotationBIT::PlaybackData(const BITEvent& bitEvent, int, bool) {
    // Stored results are replayed in live modes 2 and 3 only. Each beat is both recorded and
    // painted: the record lets showBeatNodeStatus paint it again after a scroll.
    if (!isActiveAndEnabled() || inLiveMode <= 1) return;
    const auto* data = bitEvent.payload<BITEvent_StaveData>();
    if (!data || data->children.empty()) return;
    for (const BITEventData_StaveData& beat : data->children) {
        addStaveData(beat.beatIndex, beat.status, beat.trackIndex);
        showStoredBeat(beat.status, beat.beatIndex, beat.trackIndex);
    }
}

void MusicalNotationBIT::DoEvent(const BITEvent& bitEvent, int) {
    // Payload and type must agree before an event acts. A beatIndex of -1 is passed over, so the
    // current selection stays.
    if (const auto* set = bitEvent.payload<BITEvent_SetIndex>(); set && bitEvent.type == BITEventType_SetIndex) {
        if (set->beatIndex != -1 && isActiveAndEnabled() && mnLayer) mnLayer->setSelectedBeatIndex(set->index, set->beatIndex);
    } else if (const auto* rec = bitEvent.payload<BITEvent_SetRecognize>(); rec && bitEvent.type == BITEventType_Recognize) {
        setRecognizeEnable(rec->isTurn == 1);
    }
}

// ---- Count-in and the take ----

void MusicalNotationBIT::BranchPlay() { CountdonwStart(COUNTDOWN_TIME); }

// The count-in is stopped first; left running, its end would start score and video again after the
// pause.
void MusicalNotationBIT::BranchPause() {
    if (isCountingDown) CountdownStop();
    Pause();
    playVideo(false);
    scrollMoves_.stop();
}

// A count-in already running is replaced, as two of them would each start the take. On an inactive
// object only the number is set and nothing starts.
void MusicalNotationBIT::CountdonwStart(int seconds) {
    setText(countdownText.get(), std::to_string(seconds));
    if (!isActiveAndEnabled()) return;
    stopRoutine("DisplayGameStartCountDown");
    startRoutine(DisplayGameStartCountDown(seconds), "DisplayGameStartCountDown");
}

// Clears the flag itself, because a stopped routine no longer reaches the code that follows its
// count.
void MusicalNotationBIT::CountdownStop() {
    if (countdownContentNode) countdownContentNode->setActive(false);
    isCountingDown = false;
    stopRoutine("DisplayGameStartCountDown");
}

Routine MusicalNotationBIT::DisplayGameStartCountDown(int seconds) {
    // Score and video start in the same step after the count, so that they begin together.
    return countdownThen({countdownContentNode, countdownText, &isCountingDown}, seconds, [this] {
        Play();
        playVideo(true);
    });
}

// A score already running is left alone, so a second play event does not start it twice.
void MusicalNotationBIT::Play() {
    MusicalNotationLayer* layer = mnLayer.get();
    if (layer && layer->IsRun() != 1) layer->Play();
}

void MusicalNotationBIT::Pause() {
    if (MusicalNotationLayer* layer = mnLayer.get()) layer->Pause();
}

// The video goes back to its start offset, not to 0. isGameOver is not touched; onPlayButton
// clears it after its own call.
void MusicalNotationBIT::Reset() {
    if (MusicalNotationLayer* layer = mnLayer.get()) layer->Reset();
    setText(scoreText.get(), "0");
    if (BITVideoPlayer* video = _videoPlayer.get(); video && hasVideo) video->Seek(static_cast<int>(videoOffsetTime));
}

void MusicalNotationBIT::setPlayProgress(float value) {
    if (MusicalNotationLayer* layer = mnLayer.get()) layer->setPlayProgress(value);
}

// Loads from finished paths, past the resource lookup: resourceId and the branch rule stay as they
// were, and the video opens with the videoOffsetTime last set.
void MusicalNotationBIT::initData(const std::string& qvtPath, const std::string& backAudioPath,
                                  const std::string& videoPath) {
    if (MusicalNotationLayer* layer = mnLayer.get()) layer->initData(qvtPath, backAudioPath, "");
    initVideo(videoPath);
}

// ---- The layer's scroll ----

void MusicalNotationBIT::onLayerScroll(float xPercent) {
    // A running score only reports its position. A standing one in live mode 2 or 3 also repaints
    // stored results, since a scroll brings other beats into view.
    const MusicalNotationLayer* layer = mnLayer.get();
    if (layer && layer->IsRun() == 1) {
        if (scrollCallback) scrollCallback(*this, xPercent, 0);
        return;
    }
    if (inLiveMode < 2) return;
    showBeatNodeStatus();
    // Only mode 3 reports a scroll made while the score stands. It stays silent when
    // recongnizeMode is 1 and the student's sync flag is set, so a position that came from the
    // sync is not sent back.
    if (inLiveMode == 3 && !(recongnizeMode == 1 && inSyncByStudentFlag)) {
        isGameOver = scrolledToEnd(xPercent);
        if (scrollCallback) scrollCallback(*this, xPercent, 0);
    }
}

// ---- Overlay buttons and closing ----

void MusicalNotationBIT::registerOpreateCallback(Node*, ItemOperate* itemOperate, onResRemoveCallBack remove,
                                                 onRecognizeClickCallback recognize) {
    // A null overlay is allowed: the two callbacks are still stored, and an overlay registered
    // earlier keeps its place.
    if (itemOperate) {
        // An earlier overlay is taken off the staff, so that two sets of buttons never stack;
        // registering the same one again does not detach it.
        if (ItemOperate* old = curItemOperate.get(); old && old != itemOperate) old->node().setParent(nullptr, false);
        curItemOperate.reset(itemOperate);
        itemOperate->setPlayStatus(0);
        // Above the staff's card: the resource itself spans the lesson screen.
        itemOperate->addToItem(sheetNode ? *sheetNode : node(), ResourceType_MusicalNotation,
                               ItemOperate::kAboveAnchors, ItemOperate::kAbovePivot, {0, 0});
        if (itemOperate->removeObj)
            ClickListener::Get(*itemOperate->removeObj).onClickAction = bind(this, &MusicalNotationBIT::onClose);
        if (itemOperate->playObj)
            ClickListener::Get(*itemOperate->playObj).onClickAction = bind(this, &MusicalNotationBIT::onPlayButton);
        if (itemOperate->recognizeObj)
            ClickListener::Get(*itemOperate->recognizeObj).onClickAction =
                bind(this, &MusicalNotationBIT::onRecognizeButton);
    }
    removeCallback = std::move(remove);
    recognizeClickCallback = std::move(recognize);
}

void MusicalNotationBIT::onPlayButton() {
    MusicalNotationLayer* layer = mnLayer.get();
    if (!layer) return;
    const bool running = layer->IsRun() == 1;
    logInfo("MusicalNotationBIT play: live {} recognise {} sync {} running {} over {}", inLiveMode, recongnizeMode,
            inSyncByStudentFlag, running, isGameOver);
    // The rule only says which steps to take; they run in the order below. Pausing comes before
    // the owner is told of it, and the owner hears of the play and the cleared data before the
    // layer starts.
    const PlayButtonAction a = playButtonAction(inLiveMode, recongnizeMode, inSyncByStudentFlag, running);
    const float progress = layer->getPlayProgress();
    if (a.pause) layer->Pause();
    if (a.raisePause && pauseCallback) pauseCallback(*this, progress);
    // Rewinds only a score that has ended; one paused halfway goes on from where it stands.
    if (a.restart && isGameOver) {
        Reset();
        isGameOver = false;
    }
    if (a.raisePlay && playCallback) playCallback(*this, 1.0f, 1, progress, 0);
    if (a.raiseClearData && onClearDataEventCallback) onClearDataEventCallback(*this);
    if (a.play) layer->Play();
    if (a.playStatus && curItemOperate) curItemOperate->setPlayStatus(*a.playStatus);
}

void MusicalNotationBIT::onRecognizeButton() {
    const MusicalNotationLayer* layer = mnLayer.get();
    const bool running = layer && layer->IsRun() == 1;
    // Switching is refused according to the recognition mode, the play status and the state of the
    // take; a missing layer counts as not running.
    if (!recognizeSwitchAllowed(recongnizeMode, playStatus, running, isGameOver)) {
        logInfo("MusicalNotationBIT 不可切换识别状态！！！");
        return;
    }
    // Only passes the wish on with the current mode. The field itself does not change here; that
    // is left to the handler.
    if (recognizeClickCallback) recognizeClickCallback(*this, ResourceType_MusicalNotation, recongnizeMode);
}

void MusicalNotationBIT::registerRemoveCallback(Node* closeObj, onResRemoveCallBack callback) {
    // The close button becomes a child of this node, anchored to its top left corner, and so
    // appears and disappears with it.
    if (closeObj) {
        closeObj->setParent(&node(), false);
        if (auto* rect = RectTransform::of(*closeObj)) rect->setAnchors({0, 1}, {0, 1});
        ClickListener::Get(*closeObj).onClickAction = bind(this, &MusicalNotationBIT::onClose);
    }
    removeCallback = std::move(callback);
}

void MusicalNotationBIT::registerActionCallback(Callback<void()> retry, Callback<void()> goNext,
                                                Callback<void()> onResultPanle) {
    retryPractice = std::move(retry);
    goNextPractice = std::move(goNext);
    onResultPanelShow = std::move(onResultPanle);
}

void MusicalNotationBIT::registerResultCallback(StavePracticeResultCallback cak, StavePracticeApiCallback cak1) {
    resultCallback = std::move(cak);
    apiDataCallback = std::move(cak1);
}

// Hides first, so the owner's callback meets an object at rest: paused, silent, and with
// inLiveMode back at 0.
void MusicalNotationBIT::onClose() {
    Hidden();
    if (removeCallback) removeCallback(*this);
}

// Returns the object to rest. Pause needs an active object, so the node is switched off last. The
// live mode is cleared too: a live class has to call setInLiveMode again before its next Show. The
// loaded resource is kept, so showing it again on the main timeline takes the short path and
// rewinds to 0.
void MusicalNotationBIT::Hidden() {
    if (isActiveAndEnabled()) Pause();
    CountdownStop();
    playVideo(false);
    scrollMoves_.stop();
    setPlayStatus(0);
    setInSyncFlag(false);
    recongnizeMode = 2;
    isGameOver = false;
    inLiveMode = 0;
    if (MusicalNotationLayer* layer = mnLayer.get()) {
        layer->setEnableAudioProcess(false);
        layer->stopAudioProcess();
    }
    node().setActive(false);
}

// Leaves a branch with its rule and resource kept, unlike the fuller clearing in Hidden. The node
// is off before the callback runs, so a callback that shows the same branch again gets a full
// reload. It is told whether the branch is locked and whether the practice was passed.
void MusicalNotationBIT::Back() {
    Pause();
    node().setActive(false);
    if (onBranchBackCallBack) onBranchBackCallBack(lockMode > 0, practicePassed, false, 0);
}

// ---- The live class ----

void MusicalNotationBIT::setInLiveMode(int mode) {
    // Only stores the mode; layout and judging follow at the next Show. Below 1 is an ordinary
    // lesson, from 1 on Show reloads each time, above 1 the live layout applies, and 3 also
    // reports scrolls by hand.
    inLiveMode = mode;
    logInfo("MusicalNotationBIT  inLiveMode={}", mode);
}

// Records one beat and paints it at once; addStaveData alone leaves the colour for the next
// showBeatNodeStatus.
void MusicalNotationBIT::setStaveData(const PracticeStaveData& data) {
    addStaveData(data.beatIndex, data.status, data.trackIndex);
    showStoredBeat(data.status, data.beatIndex, data.trackIndex);
}

void MusicalNotationBIT::addStaveData(int beatIndex, int status, int trackIndex) {
    MusicalNotationLayer* layer = mnLayer.get();
    // Results for a track the layer does not have are dropped: with two tracks, 0 and 1 are kept,
    // -1 and 2 are not. A second result for the same beat replaces the first.
    if (!layer || trackIndex < 0 || trackIndex >= static_cast<int>(layer->beatStatusResultDict.size())) return;
    layer->beatStatusResultDict[static_cast<std::size_t>(trackIndex)][beatIndex] = status;
    layer->showPlaybackData = true;
}

// Forgets the stored results. The colours already on the beats stay unless isClearStave asks for
// them to go as well.
void MusicalNotationBIT::clearStaveData(bool isClearStave) {
    MusicalNotationLayer* layer = mnLayer.get();
    if (!layer) return;
    layer->showPlaybackData = false;
    for (auto& results : layer->beatStatusResultDict) results.clear();
    if (isClearStave) layer->resetBeatsColor();
}

// Paints the whole record again, track by track; it does nothing while showPlaybackData is down,
// even if results are stored.
void MusicalNotationBIT::showBeatNodeStatus() {
    MusicalNotationLayer* layer = mnLayer.get();
    if (!layer || !layer->showPlaybackData) return;
    for (std::size_t slot = 0; slot < layer->beatStatusResultDict.size(); ++slot)
        for (const auto& [beat, status] : layer->beatStatusResultDict[slot])
            showStoredBeat(status, beat, static_cast<int>(slot));
}

// A stored result is kept on its beat, so that it shows again when the beat scrolls back into view.
void MusicalNotationBIT::showStoredBeat(int status, int beatIndex, int slot) {
    if (MusicalNotationLayer* layer = mnLayer.get()) layer->changeBeatNodeColor(status, beatIndex, slot, true);
}

// The status is kept even when no overlay is registered; an overlay registered later still starts
// from 0.
void MusicalNotationBIT::setPlayStatus(int s) {
    playStatus = s;
    if (curItemOperate) curItemOperate->setPlayStatus(s);
}

// While the staff follows the student's sync, scrolling by hand is locked; clearing the flag gives
// it back.
void MusicalNotationBIT::setInSyncFlag(bool b) {
    inSyncByStudentFlag = b;
    if (MusicalNotationLayer* layer = mnLayer.get()) layer->setEnableScroll(!b);
}

void MusicalNotationBIT::setRecognizeEnable(bool enable) {
    if (MusicalNotationLayer* layer = mnLayer.get()) layer->setRecognizeEnable(enable);
}

// Fades the staff layer alone; the video, the score and the count-in keep their own opacity.
void MusicalNotationBIT::setBackgroundAlpha(float alpha) {
    if (MusicalNotationLayer* layer = mnLayer.get()) G::setAlpha(layer->node(), alpha);
}

} // namespace pellomar
