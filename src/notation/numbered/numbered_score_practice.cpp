/*
 * Turns a numbered-notation layer into a practice that can be played in a lesson, a branch or a
 * live classroom, with a count-in, an optional teacher's video and a graded result. Showing a
 * resource resolves its file paths, loads them through initData, chooses the combined track and
 * then lets resetShowStyle set the layer's switches; that order matters because the later steps
 * read what loading found out. Playing usually passes through the countdown, which starts layer
 * and video together. When the layer reports the end, the take is handed to the classroom, passed
 * at once for a teacher's run, or graded, counted against the branch rule and posted. The value of
 * inLiveMode steers most of these choices, and Hidden puts it back to 0.
 */
#include "notation/numbered/numbered_score_practice.h"

#include "bridge/api/api_request.h"
#include "bridge/share/play_data.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "content/records/result_data.h"
#include "content/records/stave_practice_data.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/state/app_config.h"
#include "core/state/user_helper.h"
#include "engines/audio/audio_process.h"
#include "game_kit/helpers/countdown.h"
#include "game_kit/results/result_posts.h"
#include "game_kit/results/result_tips.h"
#include "lesson/overlay/item_operate.h"
#include "lesson/resources/bit_video_player.h"
#include "lesson/resources/practice_video.h"
#include "notation/numbered/numbered_score_layer.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/media_player.h"
#include "utils/engine/template_copy.h"

#include <fmt/core.h>

#include <cmath>

namespace pellomar {

namespace {

/// Height of the line under the teacher's video, in design units.
constexpr float kLineHeight = 300;
/// A teacher's video is 16:9.
constexpr float kVideoAspect = 0.5625f;
/// The audio session the recogniser asks for once the video's sound has started.
constexpr int kVideoAudioSession = 12;

// A null node, or one without a Text, is passed over in silence, so callers need not check their
// labels first.
void setText(Node* n, const std::string& text) {
    if (Text* t = n ? n->get<Text>() : nullptr) t->setText(text);
}

} // namespace

// The quoted names are separate from the C++ identifiers. Renaming a member here does not rename
// its string, and whatever looks a field or method up by name depends on the string.
void NumberedScorePractice::describe(Type<NumberedScorePractice>& type) {
    type.field("numberedScoreLayer", &NumberedScorePractice::numberedScoreLayer)
        .field("countdownContentNode", &NumberedScorePractice::countdownContentNode)
        .field("countdownText", &NumberedScorePractice::countdownText)
        .field("scoreText", &NumberedScorePractice::scoreText)
        .field("_videoPlayer", &NumberedScorePractice::_videoPlayer)
        .field("_videoPlayerNode", &NumberedScorePractice::_videoPlayerNode)
        .method("BranchPlay", &NumberedScorePractice::BranchPlay)
        .method("BranchPause", &NumberedScorePractice::BranchPause)
        .method("Reset", &NumberedScorePractice::Reset);
}

NumberedScorePractice* NumberedScorePractice::Create(Node* parent) {
    return inactiveCopyOf<NumberedScorePractice>(kTemplate, "NumberedScorePractice", "numbered practice", parent);
}

void NumberedScorePractice::onCreated() {
    if (countdownContentNode) countdownContentNode->setActive(false);
    // The video node stays hidden until resetShowStyle finds both the branch style and an opened
    // video.
    if (_videoPlayerNode) _videoPlayerNode->setActive(false);
}

void NumberedScorePractice::onFirstFrame() {
    setText(scoreText.get(), "0");
    connectLayer();
}

// Called from the first frame and from initData, whichever comes first. The flag stops a second
// round of add calls, which would make one game over grade and post the take twice. Without a
// layer the flag stays false, so a later call can still connect.
void NumberedScorePractice::connectLayer() {
    NumberedScoreLayer* layer = numberedScoreLayer.get();
    if (!layer || connected_) return;
    connected_ = true;
    // The cast drops any fraction, so a total of 87.9 would be shown as 87.
    layer->onGameScoreChanged.add(bind(this, [this](const GameScore& s) {
        setText(scoreText.get(), std::to_string(static_cast<int>(s.curTotalScore)));
    }));
    layer->onGameOverEvent.add(bind(this, &NumberedScorePractice::OnGameOverEvent));
    // The wrapper looks up the practice's own callback when it fires, not when it is connected. An
    // owner may therefore set or replace that callback after connectLayer has run.
    layer->staveDataCallback = bind(this, [this](int beat, int status, int score, int mode) {
        if (staveDataCallback) staveDataCallback(*this, beat, status, score, mode);
    });
    layer->setIndexCallback = bind(this, [this](int slot, int beat) {
        if (setIndexCallback) setIndexCallback(*this, slot, beat);
    });
    layer->scrollCallback = bind(this, &NumberedScorePractice::OnScrollCallback);
}

void NumberedScorePractice::onFrame() {
    // A lesson's scroll replays only while the layer does not run itself.
    NumberedScoreLayer* layer = numberedScoreLayer.get();
    if (!layer || layer->isRun == 1 || !scrollMoves_.running()) return;
    // The test is on whether a position came back, not on its value: a position of 0 still moves
    // the layer to the start, and a frame without one leaves it where it is.
    if (auto x = scrollMoves_.step(static_cast<int>(Time::delta() * 1000))) layer->SetProgress(*x);
}

// ---------------------------------------------------------------------------------------------------------------
// The scene face

void NumberedScorePractice::initAudioWarp() {
    if (numberedScoreLayer) numberedScoreLayer->initAudioWarp();
}

void NumberedScorePractice::initData(const std::string& scorePath, const std::string& backgroundPath,
                                     const std::string& videoPath) {
    // A score can be loaded before the first frame has run. Connecting here first means that
    // whatever the layer reports during or after loading finds its listeners.
    connectLayer();
    initVideo(videoPath);
    // An empty path is ruled out before the disk is asked, so a resource without accompaniment
    // counts as having none.
    hasBgAudio = !backgroundPath.empty() && fileExists(backgroundPath);
    // A new score starts unpassed: the last practice's outcome is not this one's.
    practicePassed = false;
    isGameOver = false;
    if (numberedScoreLayer) numberedScoreLayer->initData(scorePath, backgroundPath);
}

// Call it after initData and after isTeacherPlayMode is set, since both hasVideo and that mode
// decide the outcome. It can be called again on a loaded score: it changes switches and sizes, not
// the score.
void NumberedScorePractice::resetShowStyle(NSShowStyle style) {
    NumberedScoreLayer* layer = numberedScoreLayer.get();
    if (!layer) return;
    // Only a branch shows the teacher's video; it stands over the line, so the practice takes the screen's height.
    const bool withVideo = style == NSShowStyle::BranchTimeLine && hasVideo;
    if (_videoPlayerNode) _videoPlayerNode->setActive(withVideo);
    // Only the height changes; the width is carried over. With a video the practice needs the full
    // screen height, because placeVideo puts the picture from 300 units upwards.
    if (auto* rt = RectTransform::of(node()))
        rt->setSizeDelta({rt->sizeDelta().x, withVideo ? static_cast<float>(ScreenResolution::height) : kLineHeight});
    if (withVideo) placeVideo();
    switch (style) {
    // A teacher's run is a demonstration, so recognition goes off; a student's run turns it on.
    // Scrolling and beat selection are off in both cases, leaving the position to playback.
    case NSShowStyle::BranchTimeLine:
        layer->isTeacherPlayMode = isTeacherPlayMode;
        layer->setContentHeight(300);
        layer->setRecognizeEnable(!isTeacherPlayMode);
        layer->SetScrollEnable(false);
        layer->setEnableSelectBeat(false);
        break;
    case NSShowStyle::MasterTimeLine:
    // Master and editor share one body with recognition stopped. The comparison with Editor is
    // true for that style alone, so the editor gains scrolling and beat selection while the master
    // has neither.
    case NSShowStyle::Editor:
        layer->isTeacherPlayMode = true;
        layer->setContentHeight(300);
        layer->enableAudioProcess = false;
        layer->stopAudioProcess();
        layer->SetScrollEnable(style == NSShowStyle::Editor);
        layer->setEnableSelectBeat(style == NSShowStyle::Editor);
        break;
    case NSShowStyle::MusicScore:
        layer->isTeacherPlayMode = false;
        layer->enableAudioProcess = true;
        layer->showPlaybackData = false;
        layer->startAudioProcess();
        layer->SetScrollEnable(false);
        layer->setEnableSelectBeat(false);
        break;
    }
    // Must stay after the switch. Live mode 3 allows scrolling by hand in whatever style was
    // chosen, so it overrides the value the cases have just set.
    if (inLiveMode == 3) layer->SetScrollEnable(true);
}

// The layer starts when the count-in ends. Calling this again during the count cancels it, because
// CountdonwStart works as a toggle.
void NumberedScorePractice::Play() { CountdonwStart(COUNTDOWN_TIME); }

void NumberedScorePractice::Pause() {
    if (numberedScoreLayer) numberedScoreLayer->Pause();
}

void NumberedScorePractice::Reset() {
    // The count goes first; left running, it would start the layer again after the rewind.
    // practicePassed and passedTimes are not touched here, so takes can add up over several tries.
    CountdownStop();
    setText(countdownText.get(), "0");
    if (numberedScoreLayer) numberedScoreLayer->Reset();
    setText(scoreText.get(), "0");
    isGameOver = false;
}

void NumberedScorePractice::Back() {
    Pause();
    node().setActive(false);
    // Runs last, when the layer is paused and the node hidden. The first argument tells whether
    // the branch has a lock, the second whether this practice was passed.
    if (onBranchBackCallBack) onBranchBackCallBack(lockMode > 0, practicePassed, false, 0);
}

void NumberedScorePractice::BranchPlay() {
    // From live mode 2 upwards layer and video start at once. Lower modes reach the same two calls
    // at the end of the countdown.
    if (inLiveMode >= 2) {
        if (numberedScoreLayer) numberedScoreLayer->Play();
        playVideo(true);
        return;
    }
    CountdonwStart(COUNTDOWN_TIME);
}

// The count-in, the layer, the video and a replayed scroll can each be under way on their own, so
// all four are stopped. A count left running would start playback after the pause.
void NumberedScorePractice::BranchPause() {
    if (isCountingDown) CountdownStop();
    if (numberedScoreLayer) numberedScoreLayer->Pause();
    playVideo(false);
    scrollMoves_.stop();
}

void NumberedScorePractice::CountdonwStart(int seconds) {
    // A second start during the count means cancel: the first press begins a count of
    // COUNTDOWN_TIME, and another press before it ends stops it and starts nothing.
    if (isCountingDown) {
        CountdownStop();
        return;
    }
    // A practice hidden by itself or by a parent starts no count, and so no playback either.
    if (node().activeInHierarchy()) startRoutine(DisplayGameStartCountDown(seconds), "DisplayGameStartCountDown");
}

void NumberedScorePractice::CountdownStop() {
    if (countdownContentNode) countdownContentNode->setActive(false);
    // A stopped routine does not run on to its end, so the flag is cleared by hand. The name
    // passed to stopRoutine must match the one used in CountdonwStart, or the count would carry
    // on.
    isCountingDown = false;
    stopRoutine("DisplayGameStartCountDown");
}

Routine NumberedScorePractice::DisplayGameStartCountDown(int seconds) {
    // The helper receives the address of isCountingDown, so the flag it works on is the one
    // CountdonwStart and BranchPause test. The lambda is what the count leads to: layer and video
    // start in the same step.
    return countdownThen({countdownContentNode, countdownText, &isCountingDown}, seconds, [this] {
        if (numberedScoreLayer) numberedScoreLayer->Play();
        playVideo(true);
    });
}

// ---------------------------------------------------------------------------------------------------------------
// The teacher's video

void NumberedScorePractice::initVideo(const std::string& path) {
    _videoUrl = path;
    BITVideoPlayer* video = _videoPlayer.get();
    // videoOffsetTime is read here, so a caller sets it before initData. The result is kept
    // because resetShowStyle and playVideo depend on it long after the opening.
    hasVideo = openPracticeVideo(video, _videoPlayerNode.get(), path, videoOffsetTime,
                                 bind(this, &NumberedScorePractice::OnVideoEvent));
    if (!hasVideo) return;
    // A student run hears itself, not the teacher: the video is muted until it says it is ready (below).
    video->setMuteAudio(!isTeacherPlayMode);
    placeVideo();
}

void NumberedScorePractice::placeVideo() {
    Node* videoNode = _videoPlayerNode.get();
    auto* rt = videoNode ? RectTransform::of(*videoNode) : nullptr;
    auto* own = RectTransform::of(node());
    if (!rt || !own) return;
    videoNode->setAsFirstSibling();
    // Anchor and pivot both sit at the bottom centre, so the position {0, kLineHeight} set below
    // puts the video's lower edge exactly on the top of the line.
    rt->setAnchors({0.5f, 0}, {0.5f, 0});
    rt->setPivot({0.5f, 0});
    // 16:9 at the practice's width, or as wide as fits in the room above the line, so that none of the teacher
    // leaves the screen.
    float width = own->rect().width;
    const float room = static_cast<float>(ScreenResolution::height) - kLineHeight;
    // On a screen 750 high the room is 750 - 300 = 450. A width of 1334 would need 1334 * 0.5625 =
    // 750.4, which is too tall, so the width becomes 450 / 0.5625 = 800 and the video 800 by 450.
    // The check for positive room keeps a very low screen from giving a zero or negative width.
    if (room > 0 && width * kVideoAspect > room) width = room / kVideoAspect;
    rt->setSizeDelta({width, width * kVideoAspect});
    rt->setAnchoredPosition({0, kLineHeight});
    if (BITVideoPlayer* video = _videoPlayer.get()) video->setScaleMode(ScaleMode::ScaleAndCrop);
}

void NumberedScorePractice::playVideo(bool play) { playPracticeVideo(_videoPlayer.get(), hasVideo, play); }

void NumberedScorePractice::OnVideoEvent(MediaPlayer&, VideoEvent event, VideoError) {
    logInfo("OnVideoEvent: {}", videoEventName(event));
    BITVideoPlayer* video = _videoPlayer.get();
    if (!video) return;
    switch (event) {
    case VideoEvent::ReadyToPlay:
        video->Seek(static_cast<int>(videoOffsetTime));
        video->Seek(static_cast<int>(videoOffsetTime));
        if (!isTeacherPlayMode) video->setMuteAudio(true);
        break;
    case VideoEvent::Started: AudioProcess::resetAudioSession(kVideoAudioSession); break;
    case VideoEvent::MetaDataReady:
    // Both events move the video to the offset again, so that it stands there and not at its
    // beginning as it becomes ready. The cast drops any fraction of the offset.
    case VideoEvent::FirstFrameReady: video->Seek(static_cast<int>(videoOffsetTime)); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The lesson and branch faces

void NumberedScorePractice::Show(Node& parent, const ZIR::BITResourcePtr& resource, ZIR::BITShowMode mode) {
    if (!resource) return;
    isGameOver = false;
    // Has to be read before setActive(true), after which the node's earlier state is lost.
    const bool wasActive = node().activeSelf();
    node().setParent(&parent, false);
    node().setActive(true);
    setText(scoreText.get(), "0");
    // The same resource outside live mode keeps its loaded score and only has its style set again.
    // It is rewound if it had been hidden; if it was already on screen it keeps its place. From
    // live mode 1 upwards the score is loaded anew.
    if (_curBITResource && _curBITResource->id == resource->id && inLiveMode < 1) {
        if (!wasActive && numberedScoreLayer) numberedScoreLayer->SetProgress(0);
        if (mode == ZIR::BITShowMode_Editor) resetShowStyle(NSShowStyle::Editor);
        else if (mode == ZIR::BITShowMode_Master) resetShowStyle(NSShowStyle::MasterTimeLine);
        return;
    }
    _curBITResource = resource;
    std::string score, background;
    const std::string lesson = LessonData::Instance().getCurrentLessonId();
    // The two kinds of resource name their score and accompaniment alike. A resource of neither
    // kind leaves both paths empty. The video of the second kind is not used on this route, which
    // passes an empty video path on.
    if (const auto* d = resource->dataAs<ZIR::StaveData>()) {
        score = LessonUtil::URLtoLessonPath(d->qvtName, lesson, false);
        background = LessonUtil::URLtoLessonPath(d->accompaniment_url, lesson, false);
    } else if (const auto* v = resource->dataAs<ZIR::VideoStaveData>()) {
        score = LessonUtil::URLtoLessonPath(v->qvtName, lesson, false);
        background = LessonUtil::URLtoLessonPath(v->accompaniment_url, lesson, false);
    }
    const std::string path = LessonUtil::findQvtPath(score);
    logInfo("QvtFile___________{}", path);
    initData(path, background, "");
    // The track count is that of the score just loaded, so this cannot move above initData. With
    // two or more tracks, track 1 is combined; with one track, -1 switches combining off.
    if (numberedScoreLayer) numberedScoreLayer->CombineTrack(numberedScoreLayer->trackCount() >= 2 ? 1 : -1);
    isTeacherPlayMode = false;
    resetShowStyle(mode == ZIR::BITShowMode_Editor ? NSShowStyle::Editor : NSShowStyle::MasterTimeLine);
}

void NumberedScorePractice::ShowAsBranchTimeline(Node& parent, const ZIR::BITResourcePtr& resource,
                                                 const ZIR::BITEvent* event, ZIR::OnBranchBackCallBack back) {
    const bool wasActive = node().activeSelf();
    node().setParent(&parent, false);
    node().setActive(true);
    // Callback, branch flag and resource are stored before the null check, so the way back works
    // even when there is no resource to show.
    onBranchBackCallBack = std::move(back);
    inBranchTimeline = true;
    _curBITResource = resource;
    if (!resource) return;
    // A branch still on screen with the same resource keeps its score and its count of passed
    // takes. If it was hidden in between, or the resource differs, everything is loaded again and
    // a student's run counts from zero.
    if (resourceId == 0 || resourceId != resource->id || !wasActive) {
        const auto* branch = event ? event->payload<ZIR::BITEvent_BranchTimeline>() : nullptr;
        // Without a branch payload the run is taken as a student's, with an empty rule.
        const bool studentRun = !branch || branch->subType == ZIR::BITEventType_Play;
        if (studentRun) {
            passedTimes = 0;
            ruleArr = branch ? branch->ruleArr : std::vector<int>{};
            // All three numbers are needed. A shorter rule leaves lockMode, passTimes and
            // passLevel at their earlier values.
            if (ruleArr.size() > 2) {
                lockMode = ruleArr[0];
                passTimes = ruleArr[1];
                passLevel = ruleArr[2];
            }
            isTeacherPlayMode = false;
        } else {
            isTeacherPlayMode = true;
        }
        lessonId = LessonData::Instance().getCurrentLessonId();
        resourceId = resource->id;
        std::string score, background, video;
        // Cleared first, so that a resource without a video does not inherit the offset of the one
        // shown before.
        videoOffsetTime = 0;
        if (const auto* v = resource->dataAs<ZIR::VideoStaveData>()) {
            score = LessonUtil::URLtoLessonPath(v->qvtName, lessonId, false);
            background = LessonUtil::URLtoLessonPath(v->accompaniment_url, lessonId, false);
            videoOffsetTime = static_cast<float>(v->offsetTime);
            if (!v->videoUrl.empty()) video = LessonUtil::URLtoLessonPath(v->videoUrl, lessonId, true);
        } else if (const auto* d = resource->dataAs<ZIR::StaveData>()) {
            score = LessonUtil::URLtoLessonPath(d->qvtName, lessonId, false);
            background = LessonUtil::URLtoLessonPath(d->accompaniment_url, lessonId, false);
        }
        initData(score, background, video);
        if (numberedScoreLayer) {
            numberedScoreLayer->CombineTrack(numberedScoreLayer->trackCount() >= 2 ? 1 : -1);
            numberedScoreLayer->isTeacherPlayMode = isTeacherPlayMode;
            numberedScoreLayer->Reset();
        }
    }
    // Runs even when the score was kept, because another style may have changed the layer's
    // switches since the branch was last shown.
    resetShowStyle(NSShowStyle::BranchTimeLine);
}

void NumberedScorePractice::ShowEvent(Node& parent, const ZIR::BITResourcePtr& resource, ZIR::BITShowMode mode,
                                      const ZIR::BITEvent& event) {
    // A branch's practice reads the branch's rule; its way back is the branch layer's, and the lesson's play button
    // (through the layer) starts its count-in.
    if (mode != ZIR::BITShowMode_Branch) return Show(parent, resource, mode);
    // The stored callback is passed by value, so the callee works on a copy and can move it back
    // into the same field without losing it.
    ShowAsBranchTimeline(parent, resource, &event, onBranchBackCallBack);
}

void NumberedScorePractice::setBranchCallbacks(Callback<void()>, Callback<void()> onNext,
                                               ZIR::OnBranchBackCallBack onBack) {
    _playNextCallback = std::move(onNext);
    onBranchBackCallBack = std::move(onBack);
}

void NumberedScorePractice::setPassRule(int, int id, const std::vector<int>& rule) {
    logInfo("ResID_________________{} isTeacherPlayMode__________{}", id, isTeacherPlayMode);
    if (isTeacherPlayMode) {
        logError("isTeacherPlayMode________________________{}", isTeacherPlayMode);
        return;
    }
    // A rule for another resource is dropped, and so is one with fewer than three numbers: {1, 3}
    // changes nothing, while {1, 3, 2} sets lock mode 1, three passes and level 2.
    if (_curBITResource && _curBITResource->id == id && rule.size() > 2) {
        lockMode = rule[0];
        passTimes = rule[1];
        passLevel = rule[2];
    }
}

void NumberedScorePractice::setRecognizeEnable(bool enable) {
    logInfo("NumberedScorePractice setRecognizeEnable____________________{}", enable);
    if (numberedScoreLayer) numberedScoreLayer->setRecognizeEnable(enable);
}

void NumberedScorePractice::setRecognizeMode(int mode) {
    logError("NumberedScorePractice setRecognizeMode____________________{}", mode);
    recongnizeMode = mode;
}

void NumberedScorePractice::BITPlay(const ZIR::BITEvent& event, int curTime, bool isPlay, float speed) {
    BranchPlay();
    if (onPlayEventCallback) onPlayEventCallback(*this, event, curTime, isPlay, speed);
}

namespace {

// The resource id goes into both the event and its payload, so a reader of either finds it;
// without a resource both are 0. x is the progress at which play stopped, with 1 for the end.
ZIR::BITEvent pauseEventFor(const ZIR::BITResourcePtr& resource, float x) {
    ZIR::BITEvent e;
    e.type = ZIR::BITEventType_Pause;
    e.resourceId = resource ? resource->id : 0;
    ZIR::BITEvent_Pause pause;
    pause.resourceId = e.resourceId;
    pause.x = x;
    e.obj = pause;
    return e;
}

} // namespace

void NumberedScorePractice::BITPause(const ZIR::BITEvent* event, bool) {
    BranchPause();
    // An event that is missing or carries no pause reports position 0. The pause itself has
    // already happened by then, and without a current resource nothing is reported.
    const auto* pause = event ? event->payload<ZIR::BITEvent_Pause>() : nullptr;
    const float x = pause ? pause->x : 0;
    if (onPauseEventCallback && _curBITResource) onPauseEventCallback(*this, pauseEventFor(_curBITResource, x), x);
}

void NumberedScorePractice::Move(const ZIR::BITEvent& event, int curTime, bool isPlay) {
    NumberedScoreLayer* layer = numberedScoreLayer.get();
    if (!layer || !isActiveAndEnabled() || event.type != ZIR::BITEventType_Scroll) return;
    const auto* scroll = event.payload<ZIR::BITEvent_Scroll>();
    if (!scroll) return;
    const auto& points = scroll->children;
    if (isPlay) {
        // Only begins the replay; onFrame takes the steps and hands the positions to the layer.
        // BranchPause ends it.
        scrollMoves_.start(points, event.absoluteTime, curTime);
    } else if (inLiveMode < 1) {
        // When not playing, the layer jumps straight to the position due at curTime, as it would
        // when a lesson is moved to another moment.
        layer->SetProgress(ZIR::TimedMoves::dueAt(points, event.absoluteTime, curTime));
    } else if (!points.empty()) {
        const float x = points.back().x;
        // The position decides whether the score counts as finished: 1.0 does, 0.99 does not. The
        // next click on play then resets before it starts.
        isGameOver = x > 0.996f;
        // The previous slide is ended first; otherwise two tweens would set the progress in turn
        // and pull the layer between two targets.
        progressTween_.kill();
        progressTween_ = tween::number(*this, layer->progress(), x, 0.4f, bind(this, [this](float v) {
            if (numberedScoreLayer) numberedScoreLayer->SetProgress(v);
        }));
    }
}

void NumberedScorePractice::PlaybackData(const ZIR::BITEvent& event, int, bool) {
    logError("PlaybackData");
    if (!isActiveAndEnabled() || inLiveMode <= 1) return;
    const auto* data = event.payload<ZIR::BITEvent_StaveData>();
    if (!data) return;
    // Track 1 goes to slot 1 and any other index to slot 0, so a track index of 5 lands in slot 0
    // and cannot reach past the two maps.
    for (const ZIR::BITEventData_StaveData& item : data->children)
        setStaveData(item.trackIndex == 1 ? 1 : 0, item.beatIndex, item.status);
}

void NumberedScorePractice::OnScrollCallback(float x, float y) {
    NumberedScoreLayer* layer = numberedScoreLayer.get();
    // While the layer runs, its movement is passed on as it is, in any live mode. The rules
    // further down concern a score that is not running.
    if (layer && layer->isRun == 1) {
        if (scrollCallback) scrollCallback(*this, x, y);
        return;
    }
    if (inLiveMode < 2) return;
    // The layer keeps nodes only for the part in view, so beats that have just scrolled in need
    // their stored colours put on again.
    showBeatNodeStatus();
    // In live mode 3 a scroll is reported, except when recognition mode 1 is combined with the
    // sync flag. In that case the position is being led from elsewhere, and reporting it would
    // send it back.
    if (inLiveMode == 3 && !(recongnizeMode == 1 && inSyncByStudentFlag)) {
        isGameOver = x > 0.996f;
        if (scrollCallback) scrollCallback(*this, x, y);
    }
}

void NumberedScorePractice::onPlayClick() {
    NumberedScoreLayer* layer = numberedScoreLayer.get();
    if (!layer) return;
    logInfo("OnPlayClick______ inLiveMode: {} Recgz: {} inSync {}  isRun: {}  isGameOver {}", inLiveMode,
            recongnizeMode, inSyncByStudentFlag, layer->isRun, isGameOver);
    // Taken before anything below can reset or pause the layer, so pause reports carry the
    // position at the moment of the click.
    const float x = layer->progress();
    if (inLiveMode > 1 && recongnizeMode == 1) {
        // The classroom starts everyone's play: the practice asks for it and waits for the command.
        if (inSyncByStudentFlag) {
            if (pauseCallback) pauseCallback(*this, x);
            return;
        }
        float from = x;
        // x was read before the reset, so the start position is set to 0 by hand; otherwise a
        // finished score would ask to start from its end.
        if (isGameOver) {
            Reset();
            from = 0;
        }
        if (playCallback) playCallback(*this, 1, 1, from, 0);
        if (onClearDataEventCallback) onClearDataEventCallback(*this);
        return;
    }
    if (layer->isRun == 1) {
        layer->Pause();
        // In live modes above 1 the pause stays local, and only the status on the overlay changes.
        if (inLiveMode <= 1 && pauseCallback) pauseCallback(*this, x);
        setPlayStatus(0);
        return;
    }
    if (isGameOver) Reset();
    if (inLiveMode > 1) {
        if (onClearDataEventCallback) onClearDataEventCallback(*this);
    } else if (playCallback) {
        // Progress is read again instead of using x, since the reset above may have moved the
        // layer back to the start.
        playCallback(*this, 1, 1, layer->progress(), 0);
    }
    layer->Play();
    setPlayStatus(1);
}

void NumberedScorePractice::onRecognizeClick() {
    NumberedScoreLayer* layer = numberedScoreLayer.get();
    const int running = layer ? layer->isRun : 0;
    logInfo("onRecognizeClick isRun: {} isGameOver: {} recongnizeMode: {} playStatus: {}", running, isGameOver,
            recongnizeMode, playStatus);
    // Which state counts as busy depends on the mode: in mode 1 the play status, in mode 0 the
    // layer's own run flag. Any other mode, such as the 2 set by Hidden, gives 0, so the click
    // goes through.
    const int busy = recongnizeMode == 1 ? playStatus : recongnizeMode == 0 ? running : 0;
    // A finished score lets the click through even if the status still says 1.
    if (busy != 1 || isGameOver) {
        if (recognizeClickCallback) recognizeClickCallback(*this, ZIR::ResourceType_NumberedScore, recongnizeMode);
    } else {
        logError("不可切换识别状态！！！");
    }
}

void NumberedScorePractice::setInLiveMode(int mode) {
    logError("NumberedScorePractice inLiveMode={}", mode);
    inLiveMode = mode;
}

void NumberedScorePractice::setPlayStatus(int status) {
    logError("NumberedScorePractice setPlayStatus____________________{}", status);
    playStatus = status;
    if (curItemOperate) curItemOperate->setPlayStatus(status);
}

void NumberedScorePractice::setInSyncFlag(bool flag) {
    logError("NumberedScorePractice setInSyncFlag_________________{}", flag);
    inSyncByStudentFlag = flag;
    // While the practice is in sync, scrolling by hand is off; it comes back when the flag is
    // dropped.
    if (numberedScoreLayer) numberedScoreLayer->SetScrollEnable(!flag);
}

// Stores the status without colouring, for beats that may not have a node yet; showBeatNodeStatus
// paints them later. Slots other than 0 and 1 are refused because the slot indexes an array of
// two.
void NumberedScorePractice::addStaveData(int slot, int beatIndex, int status) {
    NumberedScoreLayer* layer = numberedScoreLayer.get();
    if (!layer || slot < 0 || slot > 1) return;
    layer->beatStatusResultDict[static_cast<std::size_t>(slot)][beatIndex] = status;
    layer->showPlaybackData = true;
}

void NumberedScorePractice::setStaveData(int slot, int beatIndex, int status) {
    addStaveData(slot, beatIndex, status);
    // The slot is checked again because addStaveData returns in silence when it refuses one.
    if (NumberedScoreLayer* layer = numberedScoreLayer.get(); layer && slot >= 0 && slot <= 1)
        layer->changeBeatNodeColor(status, beatIndex, slot);
}

void NumberedScorePractice::clearStaveData(bool resetColors) {
    NumberedScoreLayer* layer = numberedScoreLayer.get();
    if (!layer) return;
    layer->showPlaybackData = false;
    for (auto& results : layer->beatStatusResultDict) results.clear();
    // Without resetColors the stored statuses go but the colours already on the nodes remain.
    if (resetColors) layer->resetBeatsColor();
}

void NumberedScorePractice::showBeatNodeStatus() {
    NumberedScoreLayer* layer = numberedScoreLayer.get();
    if (!layer || !layer->showPlaybackData) return;
    for (int slot = 0; slot < 2; ++slot)
        for (const auto& [beat, status] : layer->beatStatusResultDict[static_cast<std::size_t>(slot)])
            layer->changeBeatNodeColor(status, beat, slot);
}

void NumberedScorePractice::OnGameOverForLive() {
    // The classroom hears the end as a pause at position 1.0, followed by the game over itself.
    // The status goes to 0 last, after both callbacks have run.
    if (onPauseEventCallback) onPauseEventCallback(*this, pauseEventFor(_curBITResource, 1.0f), 1.0f);
    if (onGameOverEventCallback) onGameOverEventCallback(*this);
    setPlayStatus(0);
}

void NumberedScorePractice::DoEvent(const ZIR::BITEvent& event, int) {
    if (const auto* set = event.payload<ZIR::BITEvent_SetIndex>()) {
        // -1 means that no beat is named. A selection is ignored while the practice is hidden,
        // whereas a recognition event below is applied either way.
        if (set->beatIndex != -1 && node().activeInHierarchy() && numberedScoreLayer)
            numberedScoreLayer->setSelectedBeatIndex(0, set->beatIndex);
    } else if (const auto* rec = event.payload<ZIR::BITEvent_SetRecognize>()) {
        setRecognizeEnable(rec->isTurn == 1);
    }
}

void NumberedScorePractice::Hidden() {
    setPlayStatus(0);
    inSyncByStudentFlag = false;
    recongnizeMode = 2;
    isGameOver = false;
    // Back at 0, the next Show of the same resource outside a live class can reuse the loaded
    // score. Since the node is inactive by then, Show also rewinds it.
    inLiveMode = 0;
    if (numberedScoreLayer) {
        numberedScoreLayer->enableAudioProcess = false;
        numberedScoreLayer->stopAudioProcess();
    }
    node().setActive(false);
    BranchPause();
}

void NumberedScorePractice::onClose() {
    Hidden();
    // Comes after Hidden, so the owner is told once playback has stopped and the node is inactive.
    if (removeCallback) removeCallback(*this);
}

void NumberedScorePractice::registerOpreateCallback(Node*, ItemOperate* overlay, ZIR::onResRemoveCallBack remove,
                                                    ZIR::onRecognizeClickCallback recognize) {
    if (overlay) {
        overlay->replace(curItemOperate);
        overlay->setPlayStatus(0);
        overlay->addToItem(node(), ZIR::ResourceType_Stave, ItemOperate::kAboveAnchors, ItemOperate::kAbovePivot, {0, 0});
        overlay->onButtons(bind(this, &NumberedScorePractice::onClose), bind(this, &NumberedScorePractice::onPlayClick),
                           bind(this, &NumberedScorePractice::onRecognizeClick));
    }
    // Both callbacks are replaced even without an overlay, and an empty one clears the earlier
    // one. The places that call them test for that.
    removeCallback = std::move(remove);
    recognizeClickCallback = std::move(recognize);
}

// ---------------------------------------------------------------------------------------------------------------
// Results

void NumberedScorePractice::OnGameOverEvent(const GameScore& score) {
    isGameOver = true;
    playVideo(false);
    if (endCallback) endCallback(*this);
    // A live class gets no grading, posting or result panel from here. This test precedes the
    // teacher's, so in live modes above 1 the outcome is the same for both kinds of run.
    if (inLiveMode > 1) {
        OnGameOverForLive();
        return;
    }
    // A demonstration has nothing to grade: it counts as passed and moves straight on to the next
    // item.
    if (isTeacherPlayMode) {
        practicePassed = true;
        if (_playNextCallback) _playNextCallback();
        return;
    }
    const GradedTake take = gradeScore(score);
    ResultData& r = ResultData::Instance();
    recordTake(r, take);
    r.playAgainButtonCallback = bind(this, &NumberedScorePractice::OnGameResultPlayAgainClick);
    r.playNextButtonCallback = bind(this, &NumberedScorePractice::OnGameResultPlayNextClick);
    r.sendTeacherButtonCallback = {};
    // The close handler is the screen's; the practice adds nothing to it, so closing runs it once.
    const PassVerdict verdict = countTake(PassRule::of(ruleArr), passedTimes, take.levelIndex, bIsPassPractice);
    passedTimes = verdict.passedTimes;
    practicePassed = verdict.passed;
    if (practicePassed && !ruleArr.empty()) logInfo("过关了！！！");
    recordVerdict(r, verdict);
    // Ids 0 and -1 stand for no resource. For a lesson the result panel waits for the server's
    // reply, so this branch returns without showing it.
    if (!lessonId.empty() && resourceId != -1 && resourceId != 0) {
        postLessonScore(r.scoreInt, r.levelStr);
        return;
    }
    if (UserHelper::Instance().isLogin() && !StavePracticeData::Instance().scoreId.empty()) {
        postPlayResult(r.scoreInt, r.levelStr);
    } else {
        // The practice is passed as a parameter and not captured. A coroutine copies its
        // parameters into its own frame, but captures live in the lambda object, which is gone
        // before the wait ends.
        startRoutine([](NumberedScorePractice* self) -> Routine {
            co_await wait::seconds(kUnpostedPanelDelay);
            self->showResultPanle();
        }(this));
    }
    collectPlayData(r.scoreInt, r.levelStr);
}

void NumberedScorePractice::postLessonScore(int score, const std::string& level) {
    GradedTake take;
    take.score = score;
    take.levelText = level;
    auto request = APIRequest::Create();
    // Keeps a handle to the request after this function returns, while the reply is still on its
    // way.
    requests_.push_back(request);
    request->SetTimeOut(kScorePostSeconds);
    sendScorePost(*request, APIRequest::kHttpMethodGET, kLessonScorePath + std::to_string(resourceId),
                  lessonScoreFields(take, lessonId), node(),
                  bind(this, [this](APIRequest&, bool ok, const std::string& text) {
                      // A failed report never keeps the child from the result.
                      const ScoreReply reply = readScoreReply(ok, text);
                      // The rank has to be stored before the panel opens, since the panel is shown
                      // right after it. The coupon is handed over afterwards and only if the reply
                      // contains one.
                      ResultData::Instance().rankInt = reply.rank;
                      showResultPanle();
                      if (reply.coupon) CouponManager::Instance().SetOnBackSceneCall(*reply.coupon);
                  }));
}

void NumberedScorePractice::postPlayResult(int score, const std::string& level) {
    GradedTake take;
    take.score = score;
    take.levelText = level;
    // Without a layer the duration is worked out from 0.
    const float total = numberedScoreLayer ? numberedScoreLayer->totalTime : 0;
    const ApiParams form = playResultFields(StavePracticeData::Instance().jsonNode, take, durationSeconds(total),
                                            PlayResultForm::Score);
    // The score-result service has a base of its own; without one set, the API's serves.
    auto request = APIRequest::Create(AppConfig::GetString("scoreResultBase"));
    requests_.push_back(request);
    sendScorePost(*request, APIRequest::kHttpMethodPOST, kPlayResultPath, form, node(),
                  bind(this, [this](APIRequest&, bool ok, const std::string& text) {
                      // The reply is dealt with first, so the panel opens with its outcome already
                      // applied. A failed request takes the same path, with ok false.
                      showPlayResultReply(readPlayResultReply(ok, text));
                      showResultPanle();
                  }));
}

void NumberedScorePractice::collectPlayData(int score, const std::string& level) {
    // For a player who is not logged in nothing is filled in or sent.
    if (!UserHelper::Instance().isLogin()) return;
    PlayData& p = PlayData::Instance();
    p.game_music_on = numberedScoreLayer && numberedScoreLayer->enableBackAudioPlay;
    p.game_speed = 1;
    p.game_repeat_on = false;
    p.game_mode = 2;
    p.play_duration = p.total_time;
    p.play_score = score;
    p.play_level = level;
    p.track_index = p.play_measure_start_index = p.play_beat_in_measure_index = p.play_beat_start = 0;
    // The last beat is given as an index: 40 beats starting at 0 end at 39.
    p.play_beat_end = p.beats_count - 1;
    p.play_beats_count = static_cast<int>(p.play_beats_status_arr.size());
    // Sent last, because the fields above must be filled in by then.
    p.postPlay(p.type, score, level);
}

void NumberedScorePractice::showResultPanle() {
    Tipsmanager::Instance().HideTips();
    ResultData::Instance().inLiveMode = inLiveMode;
    // This also runs inside reply handlers and a delayed routine. Catching the exception here
    // turns a panel that cannot be shown into a log line and keeps it from escaping into those
    // callers.
    try {
        PanelManager::Instance().ShowPanel("NewResultRankPanel");
    } catch (const std::exception& e) { logError("NumberedScorePractice: no result panel: {}", e.what()); }
}

void NumberedScorePractice::OnGameResultPlayAgainClick() {
    PanelManager::Instance().PopPanel();
    // For a pass practice the button only closes the panel; no new take begins.
    if (bIsPassPractice) return;
    // Reset before playing clears isGameOver and the shown score and sends the layer back, so the
    // new take does not continue from the end.
    Reset();
    BranchPlay();
}

void NumberedScorePractice::OnGameResultPlayNextClick() {
    if (bIsPassPractice) {
        PanelManager::Instance().PopPanel();
        return;
    }
    // A branch whose rule is not yet met keeps the player here: the tip appears and the result
    // panel stays open, so playing again is still on offer. Once leaving is allowed, the panel
    // closes and Back reports the outcome.
    if (!mayLeaveBranch(PassRule::of(ruleArr), practicePassed)) {
        Tipsmanager::Instance().ShowTips(TipType::none, nullptr, "你还没有过关！！");
        return;
    }
    PanelManager::Instance().PopPanel();
    Back();
}

} // namespace pellomar
