#include "practice/drum/drum_djembe_practice.h"
#include "practice/drum/drum_run_end.h"

#include "bridge/share/play_data.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "content/records/result_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/user_helper.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/results/result_posts.h"
#include "lesson/resources/bit_video_player.h"
#include "notation/drum/drum_djembe_layer.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/data/format.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/routine.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/video_player.h"
#include "utils/engine/template_copy.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
constexpr const char* kCountdownRoutine = "DisplayGameStartCountDown";
constexpr const char* kNotPassedTip = "你还没有过关！！";
constexpr int kPassPracticeResult = 3;
constexpr int kFrameRate = 60;
/// Strip height of a score with hand pictures under its beats.
constexpr float kAdvancedHeight = 220, kStandardHeight = 300;
constexpr int kAdvancedShowType = 7;

void setText(Text* t, const std::string& s) {
    if (t) t->setText(s);
}

void show(const Ref<Node>& n, bool on) {
    if (n) n->setActive(on);
}

void playOpenSound() {
    if (AudioManager* sounds = AudioManager::Instance()) sounds->PlayOpenSound();
}


float screenHeight() { return ScreenResolution::height > 0 ? static_cast<float>(ScreenResolution::height) : 750; }

/// The score, accompaniment and video of a djembe resource, with its display.
struct DjembeFiles {
    std::string qvt, accompaniment, video;
    float offset = 0;
    bool advanced = false;
};

DjembeFiles filesOf(const ZIR::BITResource& resource, const std::string& lessonId) {
    DjembeFiles f;
    const auto path = [&](const std::string& url, bool video) {
        return url.empty() ? std::string() : LessonUtil::URLtoLessonPath(url, lessonId, video);
    };
    if (const auto* v = resource.type == ZIR::ResourceType_DrumStavePractice ? resource.dataAs<ZIR::VideoStaveData>() : nullptr) {
        f = {path(v->qvtName, false), path(v->accompaniment_url, false), path(v->videoUrl, true),
             static_cast<float>(v->offsetTime), v->show_type == kAdvancedShowType};
    } else if (const auto* s = resource.dataAs<ZIR::StaveData>()) {
        f = {path(s->qvtName, false), path(s->accompaniment_url, false), "", 0, s->show_type == kAdvancedShowType};
    } else if (const auto* v = resource.dataAs<ZIR::VideoStaveData>()) {
        f = {path(v->qvtName, false), path(v->accompaniment_url, false), "", 0, v->show_type == kAdvancedShowType};
    }
    return f;
}
} // namespace

void DrumDjembePractice::describe(Type<DrumDjembePractice>& type) {
    type.field("drumLayerObject", &DrumDjembePractice::drumLayerObject)
        .field("drumDjembeLayer", &DrumDjembePractice::drumDjembeLayer)
        .field("scoreNode", &DrumDjembePractice::scoreNode)
        .field("scoreText", &DrumDjembePractice::scoreText)
        .field("_videoPlayer", &DrumDjembePractice::_videoPlayer)
        .field("_videoPlayerNode", &DrumDjembePractice::_videoPlayerNode)
        .field("countdownContentNode", &DrumDjembePractice::countdownContentNode)
        .field("countdownText", &DrumDjembePractice::countdownText)
        .method("BranchPlay", &DrumDjembePractice::BranchPlay)
        .method("BranchPause", &DrumDjembePractice::BranchPause)
        .method("Restart", &DrumDjembePractice::Restart)
        .method("Reset", &DrumDjembePractice::Reset);
}

DrumDjembePractice* DrumDjembePractice::Create() {
    return inactiveCopyOf<DrumDjembePractice>(LittleGameAssets::templateFile(kTemplate), "DrumDjembePractice",
                                              "djembe practice");
}

// ---------------------------------------------------------------------------------------------------------------
// Life

void DrumDjembePractice::onCreated() {
    if (Engine::exists()) Engine::current().setTargetFrameRate(kFrameRate);
    show(countdownContentNode, false);
}

void DrumDjembePractice::onFirstFrame() { wireLayer(); }

void DrumDjembePractice::onDestroyed() { ResultData::Instance().onClosePanelCallback = {}; }

void DrumDjembePractice::wireLayer() {
    DrumDjembeLayer* layer = drumDjembeLayer.get();
    if (!layer || wired_) return;
    wired_ = true;
    layer->onGameScoreUpdate.add(bind(this, &DrumDjembePractice::OnGameScoreUpdate));
    layer->onGameOver.add(bind(this, &DrumDjembePractice::OnGameOverEvent));
    layer->setIndexCallback = bind(this, [this](int index, int beat) {
        if (setIndexCallback) setIndexCallback(*this, index, beat);
    });
    layer->scrollCallback = bind(this, [this](float x, float y) {
        if (scrollCallback) scrollCallback(*this, x, y);
    });
}

void DrumDjembePractice::onFrame() {
    // The scene's slider follows the strip wherever it moves.
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) {
        const float p = layer->progress();
        if (std::abs(p - lastSlider_) > 1e-5f) {
            lastSlider_ = p;
            if (onSetSliderCallBack) onSetSliderCallBack(p);
        }
    }
    if (!_doScrollMoving) return;
    if (drumDjembeLayer && drumDjembeLayer->isRun == 1) return;
    _bitPlayTime += static_cast<int>(Time::delta() * 1000);
    if (_curScrollDataIndex >= static_cast<int>(_scrollMoveData.size())) {
        _doScrollMoving = false;
        return;
    }
    const auto i = static_cast<std::size_t>(_curScrollDataIndex);
    if (_bitPlayTime < _scrollMoveTimes[i]) return;
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->SetProgress(_scrollMoveData[i].x);
    if (++_curScrollDataIndex >= static_cast<int>(_scrollMoveData.size())) _doScrollMoving = false;
}

// ---------------------------------------------------------------------------------------------------------------
// Show styles

void DrumDjembePractice::setHeight(Node* n, float height) {
    RectTransform* rt = n ? RectTransform::of(*n) : nullptr;
    if (!rt) return;
    // A band across the foot of its parent, as wide as it.
    rt->setAnchors({0, 0}, {1, 0});
    rt->setPivot({0.5f, 0});
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, height});
}

void DrumDjembePractice::resetShowStyle(NSShowStyle style) {
    if (static_cast<int>(style) > 4) return;
    style_ = style;
    DrumDjembeLayer* layer = drumDjembeLayer.get();
    const float H = screenHeight();
    struct Row {
        bool video, score;
        float practice, layerHeight;
        bool teacher, recognize, scroll, select;
    };
    Row row{};
    switch (style) {
    case NSShowStyle::BranchTimeLine:
        row = {true, !isTeacherPlayMode, H, staveHeight, isTeacherPlayMode, !isTeacherPlayMode, false, false};
        break;
    case NSShowStyle::MasterTimeLine: row = {false, false, staveHeight, staveHeight, true, false, false, false}; break;
    case NSShowStyle::MusicScore: row = {false, true, H, H, false, true, false, false}; break;
    case NSShowStyle::MusicScoreVideo: row = {true, true, H, staveHeight, false, true, false, false}; break;
    case NSShowStyle::Editor: row = {false, false, staveHeight, staveHeight, true, false, true, true}; break;
    }
    show(_videoPlayerNode, row.video && hasVideo);
    show(scoreNode, row.score);
    setHeight(&node(), row.practice);
    if (!layer) return;
    layer->isTeacherPlayMode = row.teacher;
    setHeight(drumLayerObject.get(), row.layerHeight);
    layer->setRecognizeEnable(row.recognize);
    layer->SetScrollEnable(row.scroll);
    layer->setEnableSelectBeat(row.select);
}

// ---------------------------------------------------------------------------------------------------------------
// Shows

bool DrumDjembePractice::showAsBranch(Node& parent, const ZIR::BITResourcePtr& resource, const ZIR::BITEvent& event,
                                      int historyPassedTime) {
    ShowAsBranchTimeline(parent, resource, event, {}, 0, historyPassedTime);
    return true;
}

bool DrumDjembePractice::showAsPassPractice(Node& parent, const ZIR::BITResourcePtr& resource, int mode) {
    ShowAsPassPractice(parent, resource, {}, mode);
    return true;
}

void DrumDjembePractice::setBranchCallbacks(Callback<void()>, Callback<void()> onNext,
                                            ZIR::OnBranchBackCallBack onBack) {
    _playNextCallback = std::move(onNext);
    if (onBack) onBranchBackCallBack = std::move(onBack);
}

void DrumDjembePractice::ShowAsPassPractice(Node& parent, const ZIR::BITResourcePtr& staveResource,
                                            ZIR::OnBranchBackCallBack backCallback, int pMode) {
    ZIR::BITEvent event;
    event.type = ZIR::BITEventType_BranchTimeline;
    ZIR::BITEvent_BranchTimeline branch;
    branch.subType = static_cast<ZIR::BITEventType>(3);
    event.obj = branch;
    ShowAsBranchTimeline(parent, staveResource, event, std::move(backCallback), pMode, 0);
    PlayData::Instance().play_beats_status_arr.clear();
    PlayData::Instance().id = std::to_string(staveResource ? staveResource->id : 0);
}

void DrumDjembePractice::ShowAsBranchTimeline(Node& parent, const ZIR::BITResourcePtr& staveResource,
                                              const ZIR::BITEvent& bitEvent, ZIR::OnBranchBackCallBack backCallback,
                                              int pMode, int historyPassedTime) {
    node().setParent(&parent, false);
    const bool wasActive = node().activeSelf();
    bInTransfer = pMode != 0;
    practiceMode = pMode;
    node().setActive(true);
    show(drumLayerObject, true);
    wireLayer();
    if (backCallback) onBranchBackCallBack = std::move(backCallback);
    inBranchTimeline = true;
    if (staveResource && resourceId != 0 && resourceId == staveResource->id && wasActive) {
        resetShowStyle(NSShowStyle::BranchTimeLine);
        return;
    }
    const auto* branch = bitEvent.payload<ZIR::BITEvent_BranchTimeline>();
    if (branch && static_cast<int>(branch->subType) == 3) {
        isTeacherPlayMode = false;
        passedTimes = passesFromHistory(historyPassedTime);
        ruleArr = branch->ruleArr;
        if (ruleArr.size() > 2) {
            lockMode = ruleArr[0];
            passTimes = ruleArr[1];
            passLevel = ruleArr[2];
        }
    } else {
        isTeacherPlayMode = true;
    }
    runEnd_.cancel();
    runEnd_.setRule(ruleArr.size() > 2 ? PassRule::of(ruleArr) : std::nullopt, passedTimes);
    practicePassed = false;
    isGameOver = false;
    lessonId = LessonData::Instance().getCurrentLessonId();
    resourceId = staveResource ? staveResource->id : -1;
    const DjembeFiles files = staveResource ? filesOf(*staveResource, lessonId) : DjembeFiles{};
    videoOffsetTime = files.offset;
    staveHeight = files.advanced ? kAdvancedHeight : kStandardHeight;
    initVideo(files.video);
    hasBgAudio = !files.accompaniment.empty() && fileExists(files.accompaniment);
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) {
        layer->isTeacherPlayMode = isTeacherPlayMode;
        layer->initData(files.qvt, files.accompaniment, false, files.advanced, ModeType::None);
        layer->Reset();
    }
    resetShowStyle(NSShowStyle::BranchTimeLine);
    PlayData::Instance().play_beats_status_arr.clear();
    PlayData::Instance().id = std::to_string(resourceId);
}

void DrumDjembePractice::Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) {
    if (!bitResource) return;
    node().setParent(&parent, false);
    const bool wasActive = node().activeSelf();
    node().setActive(true);
    show(drumLayerObject, true);
    wireLayer();
    setText(scoreText.get(), "0");
    DrumDjembeLayer* layer = drumDjembeLayer.get();
    const NSShowStyle style = mode == ZIR::BITShowMode_Editor ? NSShowStyle::Editor : NSShowStyle::MasterTimeLine;
    if (_curBITResource && _curBITResource->id == bitResource->id) {
        if (!wasActive && layer) layer->SetProgress(0);
        if (mode != ZIR::BITShowMode_Editor && mode != ZIR::BITShowMode_Master) return;
        resetShowStyle(style);
        return;
    }
    _curBITResource = bitResource;
    lessonId = LessonData::Instance().getCurrentLessonId();
    const DjembeFiles files = filesOf(*bitResource, lessonId);
    staveHeight = files.advanced ? kAdvancedHeight : kStandardHeight;
    const std::string path = LessonUtil::findQvtPath(files.qvt);
    logInfo("QvtFile___________{}", path);
    isTeacherPlayMode = false;
    hasVideo = false;
    if (layer) {
        layer->initData(path, files.accompaniment, false, files.advanced, ModeType::None);
        layer->isTeacherPlayMode = false;
    }
    resetShowStyle(style);
}

void DrumDjembePractice::Hidden() {
    show(drumLayerObject, false);
    node().setActive(false);
    BranchPause();
}

void DrumDjembePractice::onClose() {
    Hidden();
    if (removeCallback) removeCallback(*this);
}

// ---------------------------------------------------------------------------------------------------------------
// Playing

void DrumDjembePractice::BranchPlay() {
    if (isGameOver) {
        Reset();
        isGameOver = false;
    }
    CountdonwStart(COUNTDOWN_TIME);
    isBranchPlaying = true;
}

void DrumDjembePractice::BranchPause() {
    if (isCountingDown) CountdownStop();
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->Pause();
    playVideo(false);
    _doScrollMoving = false;
    isBranchPlaying = false;
}

void DrumDjembePractice::Play() {
    if (isGameOver) {
        Reset();
        isGameOver = false;
    }
    if (isBranchPlaying) CountdonwStart(COUNTDOWN_TIME);
}

void DrumDjembePractice::Pause() {
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->Pause();
}

void DrumDjembePractice::Reset() {
    if (BITVideoPlayer* video = _videoPlayer.get(); video && hasVideo) video->Seek(static_cast<int>(videoOffsetTime));
    setText(countdownText.get(), "0");
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->Reset();
    setText(scoreText.get(), "0");
}

void DrumDjembePractice::Restart() {
    if (bInTransfer) {
        if (retryPractice) retryPractice();
        return;
    }
    if (onGamePlayAgain) onGamePlayAgain();
    // A count-down still running would play a second time at its end.
    CountdownStop();
    runEnd_.cancel();
    Reset();
    isGameOver = false;
    Play();
}

void DrumDjembePractice::Back() {
    Pause();
    node().setActive(false);
    if (onBranchBackCallBack) onBranchBackCallBack(lockMode > 0, practicePassed, false, 0);
    else if (ZqSceneManager* scenes = ZqSceneManager::Instance()) scenes->BackScene();
}

void DrumDjembePractice::CountdonwStart(int countTime) {
    if (isCountingDown) {
        CountdownStop();
        return;
    }
    if (!node().activeInHierarchy()) return;
    startRoutine(DisplayGameStartCountDown(countTime), kCountdownRoutine);
}

void DrumDjembePractice::CountdownStop() {
    show(countdownContentNode, false);
    isCountingDown = false;
    stopRoutine(kCountdownRoutine);
}

Routine DrumDjembePractice::DisplayGameStartCountDown(int seconds) {
    show(countdownContentNode, true);
    isCountingDown = true;
    for (int i = seconds; i >= 1; --i) {
        setText(countdownText.get(), std::to_string(i));
        co_await wait::seconds(1);
    }
    show(countdownContentNode, false);
    isCountingDown = false;
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->Play();
    playVideo(true);
}

void DrumDjembePractice::initData(const std::string& qvtPath, const std::string& backAudioPath,
                                  const std::string& videoPath, bool advanceMode, ModeType mType) {
    staveHeight = advanceMode ? kAdvancedHeight : kStandardHeight;
    initVideo(videoPath);
    hasBgAudio = !backAudioPath.empty() && fileExists(backAudioPath);
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->initData(qvtPath, backAudioPath, true, advanceMode, mType);
    resetShowStyle(hasVideo ? NSShowStyle::MusicScoreVideo : NSShowStyle::MusicScore);
}

void DrumDjembePractice::initAudioWarp() {
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->initAudioProcess();
}

void DrumDjembePractice::_turnMetronomeOn(bool on) {
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->_turnMetronomeOn(on);
}
void DrumDjembePractice::setQVTSpeed(float speed) {
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->setQVTSpeed(speed);
}
void DrumDjembePractice::setMidiSpeed(float speed) {
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->_setMidiSpeed(speed);
}
void DrumDjembePractice::setAudioSpeed(float speed) {
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->setAudioSpeed(speed);
}
void DrumDjembePractice::setBackAudioEnable(bool enable) {
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->setBackAudioEnable(enable);
}

void DrumDjembePractice::registerActionCallback(Callback<void()> retry, Callback<void()> goNext,
                                                Callback<void()> onResultPanle) {
    retryPractice = std::move(retry);
    goNextPractice = std::move(goNext);
    onResultPanelShow = std::move(onResultPanle);
}

void DrumDjembePractice::registerResultCallback(ScoreFieldsHook cak, LessonRunEnd::ApiDataHook cak1) {
    resultCallback = std::move(cak);
    apiDataCallback = std::move(cak1);
}

// ---------------------------------------------------------------------------------------------------------------
// Lesson events

void DrumDjembePractice::Move(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) {
    if (!node().activeInHierarchy() || bitEvent.type != ZIR::BITEventType_Scroll) return;
    const auto* scroll = bitEvent.payload<ZIR::BITEvent_Scroll>();
    if (!scroll) return;
    if (isPlay) StartScrollDataMove(scroll->children, bitEvent.absoluteTime, curTime);
    else scrollToTime(scroll->children, bitEvent.absoluteTime, curTime);
}

void DrumDjembePractice::StartScrollDataMove(const std::vector<ZIR::BITEventData_Move>& points, int eventTime,
                                             int curTime) {
    _scrollMoveData = points;
    _scrollMoveTimes.clear();
    int t = eventTime;
    _curScrollDataIndex = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        t += points[i].time;
        _scrollMoveTimes.push_back(t);
        if (t < curTime) _curScrollDataIndex = static_cast<int>(i);
    }
    _bitPlayTime = curTime;
    _doScrollMoving = !points.empty();
}

void DrumDjembePractice::scrollToTime(const std::vector<ZIR::BITEventData_Move>& points, int eventTime, int curTime) {
    float x = 0;
    int t = eventTime;
    for (const ZIR::BITEventData_Move& p : points) {
        t += p.time;
        if (t > curTime) break;
        x = p.x;
    }
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->SetProgress(x);
}

void DrumDjembePractice::DoEvent(const ZIR::BITEvent& bitEvent, int) {
    if (!node().activeInHierarchy() || bitEvent.type != ZIR::BITEventType_SetIndex) return;
    const auto* set = bitEvent.payload<ZIR::BITEvent_SetIndex>();
    if (set && set->beatIndex != -1)
        if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->setSelectedBeatIndex(set->beatIndex);
}

void DrumDjembePractice::PlaybackData(const ZIR::BITEvent&, int, bool) {
    logError("DrumDjembePractice: PlaybackData is not supported");
}

void DrumDjembePractice::registerRemoveCallback(Node*, ZIR::onResRemoveCallBack callback) {
    removeCallback = std::move(callback);
}

void DrumDjembePractice::registerOpreateCallback(Node*, ItemOperate*, ZIR::onResRemoveCallBack remove,
                                                 ZIR::onRecognizeClickCallback) {
    removeCallback = std::move(remove);
}

// ---------------------------------------------------------------------------------------------------------------
// The end of a run

void DrumDjembePractice::OnGameScoreUpdate(const GameScore& gameScore) {
    setText(scoreText.get(), floatText(gameScore.curTotalScore));
}

void DrumDjembePractice::OnGameOverEvent(const GameScore& gameScore) {
    const GameScore score = gameScore;
    isGameOver = true;
    playVideo(false);
    if (onGameOver) onGameOver();
    if (endCallback) endCallback(*this);
    if (isTeacherPlayMode) {
        practicePassed = true;
        if (_playNextCallback) _playNextCallback();
        return;
    }
    const GradedTake take = gradeScore(score);
    runEnd_.record(take, {.again = bind(this, &DrumDjembePractice::OnGameResultPlayAgainClick),
                          .next = bind(this, &DrumDjembePractice::OnGameResultPlayNextClick),
                          .close = bind(this, &DrumDjembePractice::OnGameResultCloseClick)});
    const auto showPanel = bind(this, &DrumDjembePractice::showResultPanle);
    ResultData& result = ResultData::Instance();
    if (inBranchTimeline) {
        if (ruleArr.size() >= 3) {
            const PassVerdict verdict = runEnd_.count(take.levelIndex, false, bInTransfer);
            practicePassed = verdict.passed;
            passedTimes = verdict.passedTimes;
        } else {
            practicePassed = true;
            if (bInTransfer) {
                result.resultTypeInt = kPassPracticeResult;
                result.tipstr = "";
            }
        }
        result.passed = practicePassed;
        const RunPlace place{lessonId, resourceId, practiceMode};
        if (auto post = lessonScorePost(place, take, practicePassed, resultCallback)) {
            std::function<void()> shown;
            if (bInTransfer)
                shown = [self = Ref<DrumDjembePractice>(this)] {
                    if (self && self->onResultPanelShow) self->onResultPanelShow();
                };
            runEnd_.send(*post, showPanel, bInTransfer ? apiDataCallback : LessonRunEnd::ApiDataHook{}, shown);
        } else {
            runEnd_.panelLater(showPanel);
        }
        collectPlayData();
        return;
    }
    endInClassRun(runEnd_, resourceId, take, showPanel);
    collectPlayData();
}

void DrumDjembePractice::showResultPanle() { showScoreResultPanel(); }

void DrumDjembePractice::collectPlayData() {
    // The statuses stay: the lesson's record of the run reads them.
    collectScorePlayData(drumDjembeLayer && drumDjembeLayer->enableBackAudioPlay, false);
}

void DrumDjembePractice::OnGameResultCloseClick() {
    playOpenSound();
    if (bInTransfer && goNextPractice) goNextPractice();
}

void DrumDjembePractice::OnGameResultPlayAgainClick() {
    playOpenSound();
    PanelManager::Instance().PopPanel();
    Restart();
}

void DrumDjembePractice::OnGameResultPlayNextClick() {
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
    Back();
}

// ---------------------------------------------------------------------------------------------------------------
// Video

void DrumDjembePractice::initVideo(const std::string& videoUrl) {
    _videoUrl = videoUrl;
    hasVideo = !videoUrl.empty() && fileExists(videoUrl);
    BITVideoPlayer* video = _videoPlayer.get();
    if (!hasVideo || !video) {
        hasVideo = false;
        if (video) video->setEnabled(false);
        show(_videoPlayerNode, false);
        return;
    }
    video->setEnabled(true);
    show(_videoPlayerNode, true);
    if (Node* n = _videoPlayerNode.get()) {
        n->setAsFirstSibling();
        if (RectTransform* rt = RectTransform::of(*n)) {
            rt->setAnchors({0, 0}, {1, 1});
            rt->setOffsetMin({0, staveHeight});
            rt->setOffsetMax({0, 0});
        }
    }
    video->Load(videoUrl);
    video->Seek(static_cast<int>(videoOffsetTime));
    if (MediaPlayer* player = video->_mediaPlayer.get()) {
        player->onEvent.remove(bind(this, &DrumDjembePractice::OnVideoEvent));
        player->onEvent.add(bind(this, &DrumDjembePractice::OnVideoEvent));
    }
    video->setMuteAudio(!isTeacherPlayMode);
    video->setScaleMode(ScaleMode::ScaleAndCrop);
}

void DrumDjembePractice::playVideo(bool play) {
    BITVideoPlayer* video = _videoPlayer.get();
    if (!hasVideo || !video) return;
    if (play) video->Play();
    else video->Pause();
}

void DrumDjembePractice::OnVideoEvent(MediaPlayer&, VideoEvent event, VideoError) {
    logInfo("OnVideoEvent: {}", videoEventName(event));
    BITVideoPlayer* video = _videoPlayer.get();
    if (!video) return;
    switch (event) {
    case VideoEvent::MetaDataReady:
    case VideoEvent::FirstFrameReady: video->Seek(static_cast<int>(videoOffsetTime)); break;
    case VideoEvent::ReadyToPlay:
        video->Seek(static_cast<int>(videoOffsetTime));
        video->setMuteAudio(!isTeacherPlayMode);
        break;
    default: break;
    }
}

} // namespace pellomar
