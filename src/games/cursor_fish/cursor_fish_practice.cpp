/*
 * Runs a fish practice from its data to its result. InitData or SetData hooks the strip, prepares
 * the video and sets the layout; setCallbackDone wires the end of a run and the pass rule.
 * BranchPlay starts the strip and the count-down, after which the video follows. The strip's end
 * grades the take, lets runEnd_ decide on the pass, posts it and opens the result panel, whose
 * buttons lead to another run or to Back and its report. One class serves both looks: the demo
 * skips filming, lights and the lesson's rule, branching on look_.demo. ResultData and PlayData
 * are shared with the rest of the program.
 */
#include "games/cursor_fish/cursor_fish_practice.h"

#include "bridge/ble/ble_helper.h"
#include "bridge/share/play_data.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "content/records/result_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/user_helper.h"
#include "engines/audio/audio_process.h"
#include "lesson/overlay/item_operate.h"
#include "lesson/resources/bit_musical_basis_game.h"
#include "lesson/resources/bit_video_player.h"
#include "platform/scene/time.h"
#include "notation/fish/fish_strip_rules.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"

#include <charconv>
#include <cmath>

namespace pellomar {

namespace {
constexpr CursorFishLook kListening{false};
constexpr CursorFishLook kDemo{true};
/// The camera's small picture and where it stands from the top left: in the top band, right of the host's back
/// button, which keeps the corner, clear of the screen's top edge, and above the chord cards that pass under the
/// band.
constexpr glm::vec2 kPreviewSize{200, 112}, kPreviewAt{228, -20};
/// The demo practice hands its strip the host's result callback this long after the data.
constexpr float kDemoHookSeconds = 0.2f;
/// Grade index of the weakest grade, for a practice without a lesson's rule.
constexpr const char* kNotPassedTip = "你还没有过关！！";
/// The end card's words for a run the fish heard nothing of, for one it heard with no beat right, and for one not yet
/// passed.
constexpr const char* kNothingHeard = "小鱼没有听到琴声";
constexpr const char* kNoneRight = "小鱼听到了琴声，可是一拍也没有弹对";
constexpr const char* kNotYetPassed = "还没有过关，再弹一次吧";

/// The end card's words for a take that fell short of its own pass in a practice its tries let the child through:
/// what was played, and on a line of its own the grade still to reach.
std::string letThroughWords(int right, int counted, const std::optional<PassRule>& rule) {
    std::string words = "这次弹对了" + std::to_string(right) + "拍";
    // A counted value of 0 stands for a run without a known track, so the total is left out
    // instead of being shown as zero.
    if (counted > 0) words += "，共" + std::to_string(counted) + "拍";
    if (rule) return words + "\n还没有达到" + std::string(resultLevelName(rule->passLevel)) + "级";
    return words + "\n还要多练练哦";
}

void setText(Text* t, const std::string& s) {
    if (t) t->setText(s);
}

/// Gives a rectangle its height whatever its anchors: a practice that fills its host stretches.
void setHeight(RectTransform& rt, float height) {
    // Adds the missing height to the size delta. A stretched rectangle 750 high with delta 0 that
    // should be 300 gets 0 + 300 - 750 = -450, which makes it 300 high whatever its anchors.
    rt.setSizeDelta({rt.sizeDelta().x, rt.sizeDelta().y + height - rt.rect().size().y});
}

int toInt(const std::string& s, int fallback) {
    int v = fallback;
    const auto [at, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number: "12" gives 12, while an empty text, "12a" or a value too
    // large for int gives the fallback.
    return error == std::errc{} && at == s.data() + s.size() ? v : fallback;
}

/// The game entry of the material text: the first of `game_data`, under "game_group" or at the root.
JsonNode gameEntry(const JsonNode& root) {
    const JsonNode grouped = root["game_group"]["game_data"][0];
    return grouped.isNull() || grouped.isMissing() ? root["game_data"][0] : grouped;
}
} // namespace

void CursorFishPractice::describe(Type<CursorFishPractice>& type) {
    // The demo's template names the strip's node for what it holds.
    type.field("CourseFishGameObject", &CursorFishPractice::CourseFishGameObject)
        .field("CourseFishDemoGameObject", &CursorFishPractice::CourseFishGameObject)
        .field("scoreNode", &CursorFishPractice::scoreNode)
        .field("scoreText", &CursorFishPractice::scoreText)
        .field("_videoPlayer", &CursorFishPractice::_videoPlayer)
        .field("_videoPlayerNode", &CursorFishPractice::_videoPlayerNode)
        .field("captureButton", &CursorFishPractice::captureButton)
        .field("videoRecordDot", &CursorFishPractice::videoRecordDot)
        .field("videoRecordDispalyNode", &CursorFishPractice::videoRecordDispalyNode)
        .field("videoRecordDisplayBg", &CursorFishPractice::videoRecordDisplayBg)
        .field("videoRecordDispalyImage", &CursorFishPractice::videoRecordDispalyImage)
        .field("videoRecordDisplayBgImage", &CursorFishPractice::videoRecordDisplayBgImage)
        .field("isGameScene", &CursorFishPractice::isGameScene)
        .method("VideoRecordCallBack", &CursorFishPractice::VideoRecordCallBack)
        .method("BranchPlay", &CursorFishPractice::BranchPlay)
        .method("BranchPause", &CursorFishPractice::BranchPause);
}

CursorFishPractice::CursorFishPractice(const CursorFishLook& look) : look_(look) {}
CursorFishGamePractice::CursorFishGamePractice() : CursorFishPractice(kListening) {}
CursorFishDemoGamePractice::CursorFishDemoGamePractice() : CursorFishPractice(kDemo) {}

// Before the strip is hooked it is looked up on its node, afterwards the kept reference answers.
// The result can be null, so callers test it.
FishStrip* CursorFishPractice::layer() const {
    if (courseFishGameLayer) return courseFishGameLayer.get();
    return CourseFishGameObject ? CourseFishGameObject->get<FishStrip>() : nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Life

void CursorFishPractice::onCreated() {
    if (Engine::exists()) Engine::current().setTargetFrameRate(60);
    hidePreview();
}

// Called from each way in, since data may come before or after the first frame. The flag lets the
// hooks be set once; when no strip is found it stays down, and a later call tries again.
void CursorFishPractice::hookLayer() {
    FishStrip* l = layer();
    if (!l || hooked_) return;
    courseFishGameLayer.reset(l);
    hooked_ = true;
    l->gameOverAction = bind(this, [this] { OnGameOverEvent(); });
    l->onResetVideoCallback = bind(this, [this] {
        playVideo(false);
        if (_videoPlayer) _videoPlayer->Seek(0);
        playVideo(false);
    });
    l->onPauseVideoCallback = bind(this, [this] { playVideo(false); });
    l->onPlayVideoCallback = bind(this, [this] { playVideo(true); });
    // Only the listening practice films, so only it needs to hear that the count-in is over.
    if (!look_.demo) l->playAfterCountdownCallback = bind(this, &CursorFishPractice::onStavePlayAfterCountdownCallBack);
}

void CursorFishPractice::onFirstFrame() {
    hookLayer();
    if (look_.demo) return;
    hidePreview();
    if (captureButton) {
        // A free scene has no camera button. isGameScene is read here, so it must be set before
        // this frame.
        captureButton->setActive(!isGameScene);
        if (!isGameScene)
            ClickListener::Get(*captureButton).onClick = bind(this, [this](Node&) { VideoRecordCallBack(); });
    }
}

void CursorFishPractice::onFrame() {
    if (!look_.demo) {
        // The camera follows the side the tablet is held on while nothing is written.
        const ScreenDevice& device = ScreenResolution::device();
        const ScreenOrientation held = device.orientation ? device.orientation() : ScreenResolution::curOrientation;
        filming_.followOrientation(static_cast<int>(held));
    }
    FishStrip* l = layer();
    // While the strip plays it moves itself; scroll moves sent by the lesson would pull it
    // elsewhere.
    if (l && l->inRun == 1) return;
    // The moves are stepped in whole milliseconds, so a frame of 0.0167 seconds goes in as 16. The
    // strip moves only on frames for which a position comes back.
    if (auto x = scrollMoves_.step(static_cast<int>(Time::delta() * 1000)))
        if (l) l->SetProgress(*x);
}

void CursorFishPractice::onDisabled() {
    if (look_.demo) return;
    if (BLEHelper::exists()) BLEHelper::instance().TurnAllLight(false);
    // Hiding the practice in the middle of filming gives up the take. It is dropped before the
    // filming process is stopped.
    if (filming_.isVideoRecordEnable) {
        hidePreview();
        dropUnfinishedTake();
        stopVideoProcess();
    }
}

void CursorFishPractice::onDestroyed() {
    // The shared record would otherwise keep a close callback made for a practice that is gone.
    ResultData::Instance().onClosePanelCallback = {};
    if (look_.demo) return;
    if (filming_.isVideoRecordEnable) filming_.stopVideoProcess();
}

// ---------------------------------------------------------------------------------------------------------------
// Data

void CursorFishPractice::InitData(const JsonNode& node) {
    hookLayer();
    // The host's text can come in any of its forms; the levels it normalised are what the strip reads.
    _initData(node, node.dump());
    if (look_.demo)
        startRoutine([](CursorFishPractice* self) -> Routine {
            // The practice comes in as a parameter, not a capture: the coroutine's frame keeps its
            // parameters, while the lambda object is gone once the starting statement ends.
            co_await wait::seconds(kDemoHookSeconds);
            if (FishStrip* l = self->layer())
                l->gameResultCallback = [self = Ref<CursorFishPractice>(self)](int status, int score, int level,
                                                                                int passCut, int allCut, int mode,
                                                                                const std::string& json,
                                                                                const std::string& live, int show,
                                                                                int integral) {
                    // The callback holds a Ref and tests it, because the strip may report after
                    // the practice has gone.
                    if (self) self->onDemoResult(status, score, level, passCut, allCut, mode, json, live, show, integral);
                };
        }(this), "CursorFishPractice.hook");
}

void CursorFishPractice::setData(const std::string& json) { _initData(JsonNode::parse(json), json); }

// Both forms of lesson data end here. What the previous run left is cleared, including a result
// still on its way in runEnd_. The video is settled first, because the layout chosen at the end
// depends on hasVideo.
void CursorFishPractice::_initData(const JsonNode& node, const std::string& json) {
    hookLayer();
    const JsonNode entry = gameEntry(node);
    const JsonNode material = entry["material_data"][0];
    const std::string video = material["video"].asString();
    initVideo(video.empty() ? "" : lessonPath(video, true));
    isGameOver = false;
    practicePassed = false;
    runEnd_.cancel();
    if (!look_.demo) {
        const std::string music = material["bgMusic"].asString();
        musicUrl = music.empty() ? "" : lessonPath(music);
        lessonName = isHomeWork() ? node["name"].asString() : LessonData::Instance().lessonName;
        if (!json.empty()) {
            // The lock stands beside the branch's counts in the game data; without it the current one holds.
            const JsonNode lock = entry["lockMode"];
            // The order is lock, times, level, and ShowAsBranchTimeline reads the entries by these
            // positions. Data must therefore arrive before the branch is set up.
            ruleArr = {lock.isMissing() ? lockMode : lock.asInt(), entry["clear_times"].asInt(),
                       entry["clear_level"].asInt()};
        }
    }
    // Kept because Show hands the same text to the strip again when another resource is shown.
    jsonData = json;
    if (FishStrip* l = layer()) l->setData(jsonData);
    resetShowStyle(hasVideo ? NSShowStyle::MusicScoreVideo : NSShowStyle::MusicScore);
}

void CursorFishPractice::SetData(const std::string& _qvtPath, const std::string& _musicPath,
                                 const std::string& _videoPath) {
    hookLayer();
    initVideo(_videoPath.empty() ? "" : lessonPath(_videoPath));
    if (FishStrip* l = layer()) l->SetData(_qvtPath, _musicPath);
    resetShowStyle(hasVideo ? NSShowStyle::MusicScoreVideo : NSShowStyle::MusicScore);
}

void CursorFishPractice::initVideo(const std::string& url) {
    _videoUrl = url;
    // A path whose file is not there counts as no video, so the layout closes the gap instead of
    // leaving an empty picture.
    hasVideo = !url.empty() && fileExists(url);
    if (!_videoPlayerNode) return;
    if (!hasVideo) {
        _videoPlayerNode->setActive(false);
        if (look_.demo && CourseFishGameObject)
            if (RectTransform* rt = RectTransform::of(*CourseFishGameObject)) {
                // Without a video the demo's strip reaches up to its parent's top right corner and
                // takes the room the picture would have had.
                rt->setAnchorMax({1, 1});
                rt->setOffsetMax({0, 0});
            }
        return;
    }
    _videoPlayerNode->setActive(true);
    _videoPlayerNode->setSiblingIndex(0);
    if (_videoPlayer) {
        _videoPlayer->Load(url);
        _videoPlayer->Seek(static_cast<int>(videoOffsetTime));
        // The video's sound is heard only when the teacher plays; under the child's own playing it
        // is muted.
        _videoPlayer->setMuteAudio(!isTeacherPlayMode);
    }
}

void CursorFishPractice::playVideo(bool play) {
    if (!hasVideo || !_videoPlayer) return;
    if (play) _videoPlayer->Play();
    else _videoPlayer->Pause();
}

void CursorFishPractice::resetShowStyle(NSShowStyle style) {
    FishStrip* l = layer();
    // The screen as the practice's host lays it out: an upright edition turns while a game is open.
    float screenHeight = ScreenResolution::height > 0 ? static_cast<float>(ScreenResolution::height) : 750;
    // The host's real height is preferred. The screen's height, or 750 when that is unknown,
    // serves only while the host has no size yet.
    if (Node* host = node().parent())
        if (RectTransform* rt = RectTransform::of(*host); rt && rt->rect().size().y > 0) screenHeight = rt->rect().size().y;
    // Sets four things together: the video's visibility, the score box, the practice's own height
    // and the strip's height. An empty box value leaves the score box as it stands, and the video
    // shows only if there is one.
    const auto heights = [&](bool video, std::optional<bool> box, float own, float content) {
        if (_videoPlayerNode) _videoPlayerNode->setActive(video && hasVideo);
        if (scoreNode && box) scoreNode->setActive(*box);
        if (RectTransform* rt = RectTransform::of(node())) setHeight(*rt, own);
        if (l) l->setContentHeight(content);
    };
    switch (style) {
    case NSShowStyle::BranchTimeLine:
        heights(true, !isTeacherPlayMode, screenHeight, staveHeight);
        // Listening is switched off while the teacher plays, so that the example is not judged as
        // the child's.
        if (l) l->setRecognizeEnable(!isTeacherPlayMode);
        break;
    case NSShowStyle::MasterTimeLine: heights(false, false, staveHeight, staveHeight); break;
    case NSShowStyle::MusicScore: heights(false, std::nullopt, screenHeight, screenHeight); break;
    // With a host 750 high and staveHeight at 300, the practice keeps all 750 and the strip gets
    // 300, leaving the rest to the video. Without a video the case above gives the strip all 750.
    case NSShowStyle::MusicScoreVideo: heights(true, std::nullopt, screenHeight, staveHeight); break;
    case NSShowStyle::Editor: heights(false, false, staveHeight, staveHeight); break;
    }
    if (l) l->SetScrollEnable(style == NSShowStyle::Editor);
}

// ---------------------------------------------------------------------------------------------------------------
// The branch

void CursorFishPractice::setCallbackDone() {
    if (look_.demo) return;
    // In a lesson the player's camera button films the child here.
    if (GetCurrentGameMode() == LittleGameMode::In_Class)
        BITMusicalBasisGame::videoRecordButtonAction = bind(this, &CursorFishPractice::VideoRecordCallBack);
    FishStrip* l = layer();
    if (l)
        l->gameResultCallback = [self = Ref<CursorFishPractice>(this)](int status, int score, int level, int passCut,
                                                                         int allCut, int mode, const std::string& json,
                                                                         const std::string& live, int show, int integral) {
            if (self) self->OnResultCallback(status, score, level, passCut, allCut, mode, json, live, show, integral);
        };
    InitGameScoreChangedCallBack();
    InitStaveGameOverEventCallBack();
    auto resource = std::make_shared<ZIR::BITResource>();
    // An id that is not a plain number becomes -1.
    resource->id = toInt(curBitResource.id, -1);
    resource->type = ZIR::ResourceType_MusicalBasisGame;
    ShowAsPassPractice(resource, 1);
}

void CursorFishPractice::registerActionCallback(Callback<void()> retry, Callback<void()> goNext,
                                                Callback<void()> onResultPanle) {
    retryPractice = std::move(retry);
    goNextPractice = std::move(goNext);
    onResultPanelShow = std::move(onResultPanle);
}

void CursorFishPractice::registerResultCallback(ScoreFieldsHook fields, LessonRunEnd::ApiDataHook reply) {
    resultCallback = std::move(fields);
    apiDataCallback = std::move(reply);
}

void CursorFishPractice::InitGameScoreChangedCallBack() {
    if (FishStrip* l = layer()) {
        l->onGameScoreChanged.clear();
        l->onGameScoreChanged.add(bind(this, &CursorFishPractice::OnGameScoreChanged));
    }
}

void CursorFishPractice::InitStaveGameOverEventCallBack() {
    if (FishStrip* l = layer()) {
        // Cleared first, since this may be called again: a second listener would grade and post
        // the same run twice.
        l->onStaveGameOverEvent.clear();
        l->onStaveGameOverEvent.add(bind(this, [this](const GameScore& s) { OnGameOverEvent(s); }));
    }
}

void CursorFishPractice::ShowAsPassPractice(const ZIR::BITResourcePtr& staveResource, int pMode) {
    ShowAsBranchTimeline(staveResource, 3, pMode, 0);
    PlayData& play = PlayData::Instance();
    play.play_beats_status_arr.clear();
    play.id = std::to_string(staveResource ? staveResource->id : -1);
}

void CursorFishPractice::ShowAsBranchTimeline(const ZIR::BITResourcePtr& staveResource, int subType, int pMode,
                                              int historyPassedTime) {
    practiceMode = pMode;
    inBranchTimeline = true;
    if (FishStrip* l = layer()) l->isBranchTimeLine = true;
    // Subtype 3 is the child's turn: the tries passed so far and the rule are taken over. Any
    // other subtype is teacher play, which passes without a grade.
    if (subType == 3) {
        passedTimes = std::max(historyPassedTime, 0);
        if (ruleArr.size() >= 3) {
            lockMode = ruleArr[0];
            passTimes = ruleArr[1];
            passLevel = ruleArr[2];
        }
        isTeacherPlayMode = false;
    } else {
        isTeacherPlayMode = true;
    }
    if (_videoPlayer) _videoPlayer->setMuteAudio(!isTeacherPlayMode);
    lessonId = LessonData::Instance().getCurrentLessonId();
    resourceId = staveResource ? staveResource->id : -1;
    // A resource with its own video brings a new offset, strip height and picture, so the video is
    // prepared a second time here.
    if (staveResource && staveResource->type == ZIR::ResourceType_DrumStavePractice)
        if (const auto* d = staveResource->dataAs<ZIR::VideoStaveData>()) {
            videoOffsetTime = static_cast<float>(d->offsetTime);
            staveHeight = d->show_type == 7 ? 220 : 300;
            initVideo(lessonPath(d->videoUrl, true));
        }
    std::optional<PassRule> rule;
    // A rule exists only when one of its values asks for something. Values {0, 0, 0} give no rule,
    // {0, 2, 0} give one. The tries already passed go in with it.
    if (ruleArr.size() >= 3 && (passTimes > 0 || lockMode != 0 || passLevel != 0)) rule = PassRule{lockMode, passTimes, passLevel};
    runEnd_.setRule(rule, passedTimes);
    PlayData& play = PlayData::Instance();
    play.play_beats_status_arr.clear();
    play.id = std::to_string(resourceId);
}

// ---------------------------------------------------------------------------------------------------------------
// Count-down and run

void CursorFishPractice::BranchPlay() {
    if (isGameOver) {
        if (!look_.demo) {
            // OnGameOverEvent has lowered isRecording, so filming stays enabled for the next run
            // only if the camera button was pressed again since.
            filming_.isVideoRecordEnable = filming_.isVideoRecordEnable && isRecording;
            // Lowered before Reset, which would otherwise take the film for an unfinished take and
            // drop it.
            filming_.isVideoRecording = false;
        }
        Reset();
        isGameOver = false;
    }
    CountdonwStart(COUNTDOWN_TIME);
    // The demo's strip starts here. The listening one is started inside the count-down routine, so
    // starting it here too would do so twice.
    if (look_.demo)
        if (FishStrip* l = layer()) l->BranchPlay();
    isBranchPlaying = true;
}

void CursorFishPractice::Play() {
    if (isGameOver) {
        if (!look_.demo) filming_.isVideoRecording = false;
        Reset();
        isGameOver = false;
    }
    // Starts something only inside a branch that is playing; BranchPlay raises this flag and
    // BranchPause lowers it.
    if (isBranchPlaying) {
        CountdonwStart(COUNTDOWN_TIME);
        if (look_.demo)
            if (FishStrip* l = layer()) l->BranchPlay();
    }
}

void CursorFishPractice::Pause() {
    if (FishStrip* l = layer()) l->Pause();
}

void CursorFishPractice::CountdonwStart(int countTime) {
    // Works as a switch: a second call during the count-down cancels it and starts no new one.
    if (isCountingDown) {
        CountdownStop();
        return;
    }
    if (node().activeInHierarchy() && enabled())
        startRoutine(DisplayGameStartCountDown(countTime), "DisplayGameStartCountDown");
}

void CursorFishPractice::CountdownStop() {
    // A stopped routine does not reach its own line that clears the flag. Left up, it would make
    // the next start cancel instead of count.
    isCountingDown = false;
    stopRoutine("DisplayGameStartCountDown");
}

Routine CursorFishPractice::DisplayGameStartCountDown(int n) {
    isCountingDown = true;
    if (!look_.demo)
        if (FishStrip* l = layer()) l->BranchPlay();
    // Waits one second for each count, so n of 3 starts the video after three seconds and n of 0
    // starts it at once.
    for (int i = 0; i < n; ++i) co_await wait::seconds(1);
    isCountingDown = false;
    playVideo(true);
}

// Stops all that could still move: the count-down, the lesson's scroll moves, the strip, the video
// and a running film. The count-down goes first, or it would start the video again after the
// pause.
void CursorFishPractice::BranchPause() {
    if (isCountingDown) CountdownStop();
    scrollMoves_.stop();
    if (FishStrip* l = layer()) l->Pause();
    playVideo(false);
    if (!look_.demo && filming_.isVideoRecordEnable) pauseVideoCapture();
    isBranchPlaying = false;
}

void CursorFishPractice::Reset() {
    if (_videoPlayer && hasVideo) _videoPlayer->Seek(static_cast<int>(videoOffsetTime));
    // For the demo only the video is taken back; the rest concerns the child's playing and
    // filming.
    if (look_.demo) return;
    if (FishStrip* l = layer()) {
        l->isHomeWork = isHomeWork();
        l->Restart();
    }
    if (BLEHelper::exists()) BLEHelper::instance().TurnOffAllLight();
    // A film still running belongs to the run being given up, so its take and its recorded sound
    // are discarded.
    if (filming_.isVideoRecording) {
        hidePreview();
        dropUnfinishedTake();
        AudioProcess::resetWriteRecordFile();
    }
}

void CursorFishPractice::Back() {
    Pause();
    node().setActive(false);
    if (look_.demo) {
        // The demo's own report is its run's; leaving only tells the host whether the branch is passed.
        return;
    }
    GameResult result(ResultChannel::Numbers);
    result.info.status = 0;
    result.info.mode = 6;
    result.info.showIntegralTime = -1;
    // The report is the same for every run; the card says what the child played. A practice passed by its count of
    // tries lets the child on, but only a take that reached its own pass is a win.
    if (hasTake_) {
        const TakeStanding standing = takeStanding(runEnd_.rule(), practicePassed, lastTake_);
        const bool won = standing == TakeStanding::Passed && lastRight_ > 0;
        // Chosen in this order: with 0 right beats the words depend on whether something was
        // heard; a take short of an unpassed practice is asked for again; one let through by its
        // tries gets the counts, such as 5 of 12 beats; a win needs no words.
        std::string words = lastRight_ <= 0               ? (lastHeard_ > 0 ? kNoneRight : kNothingHeard)
                            : standing == TakeStanding::NotPassed ? kNotYetPassed
                            : !won ? letThroughWords(lastRight_, lastCounted_, runEnd_.rule())
                                   : "";
        result.verdict = GameVerdict::of(won, lastRight_, lastCounted_, lastTake_.score, std::move(words));
    }
    report(std::move(result));
}

void CursorFishPractice::Hidden() {
    if (CourseFishGameObject) CourseFishGameObject->setActive(false);
    node().setActive(false);
    BranchPause();
}

void CursorFishPractice::onClose() {
    Hidden();
    if (removeCallback) removeCallback(*this);
}

void CursorFishPractice::OnGameScoreChanged(const GameScore& score) {
    // Cut towards zero, not rounded: 87.9 shows as 87, so the display does not run ahead of the
    // score.
    setText(scoreText.get(), std::to_string(static_cast<int>(std::trunc(score.curTotalScore))));
}

// ---------------------------------------------------------------------------------------------------------------
// The lesson resource

void CursorFishPractice::Show(Node& parent, const ZIR::BITResourcePtr& res, ZIR::BITShowMode mode) {
    if (!res) return;
    const bool wasActive = node().activeSelf();
    node().setParent(&parent, false);
    node().setActive(true);
    if (CourseFishGameObject) CourseFishGameObject->setActive(true);
    setText(scoreText.get(), "0");
    const bool same = _curBITResource && _curBITResource->id == res->id;
    // The same resource keeps its strip and data and goes back to the start only if it was hidden.
    // Outside the editor and master modes its layout is kept as well.
    if (same) {
        if (!wasActive)
            if (FishStrip* l = layer()) l->SetProgress(0);
        if (mode != ZIR::BITShowMode_Editor && mode != ZIR::BITShowMode_Master) return;
    } else {
        _curBITResource = res;
        // Both kinds of stave data carry the show type; 7 means a strip 220 high, others 300. A
        // resource of neither kind keeps the earlier height.
        if (const auto* d = res->dataAs<ZIR::StaveData>()) staveHeight = d->show_type == 7 ? 220 : 300;
        if (const auto* d = res->dataAs<ZIR::VideoStaveData>()) staveHeight = d->show_type == 7 ? 220 : 300;
        if (FishStrip* l = layer()) l->setData(jsonData);
        isTeacherPlayMode = false;
    }
    resetShowStyle(mode == ZIR::BITShowMode_Editor ? NSShowStyle::Editor : NSShowStyle::MasterTimeLine);
}

void CursorFishPractice::Move(const ZIR::BITEvent& event, int curTime, bool isPlay) {
    if (!node().activeSelf() || event.type != ZIR::BITEventType_Scroll) return;
    const auto* scroll = event.payload<ZIR::BITEvent_Scroll>();
    FishStrip* l = layer();
    if (!scroll || !l) return;
    // Played, the moves follow the lesson's clock; replayed after a seek, the last move that is due.
    if (isPlay) scrollMoves_.start(scroll->children, event.absoluteTime, curTime);
    else l->SetProgress(ZIR::TimedMoves::dueAt(scroll->children, event.absoluteTime, curTime));
}

void CursorFishPractice::PlaybackData(const ZIR::BITEvent&, int, bool) { ::pellomar::logError("PlaybackData"); }

void CursorFishPractice::DoEvent(const ZIR::BITEvent& event, int) {
    if (event.type != ZIR::BITEventType_SetIndex || !node().activeSelf()) return;
    if (const auto* set = event.payload<ZIR::BITEvent_SetIndex>())
        if (set->beatIndex != -1)
            if (FishStrip* l = layer()) l->setSelectedBeatIndex(set->beatIndex);
}

void CursorFishPractice::registerOpreateCallback(Node*, ItemOperate* overlay, ZIR::onResRemoveCallBack r,
                                                 ZIR::onRecognizeClickCallback c) {
    // The overlay is optional: without it no buttons are wired, but the two callbacks are still
    // kept for later use.
    if (overlay) {
        curItemOperate.reset(overlay);
        overlay->addToItem(node(), ZIR::ResourceType_Stave, ItemOperate::kAboveAnchors, ItemOperate::kAbovePivot, {0, 0});
        const auto tap = [](Node* n, Callback<void()> action) {
            if (n) ClickListener::Get(*n).onClickAction = std::move(action);
        };
        tap(overlay->removeObj.get(), bind(this, &CursorFishPractice::onRemoveClick));
        tap(overlay->playObj.get(), bind(this, &CursorFishPractice::onPlayClick));
        tap(overlay->recognizeObj.get(), bind(this, &CursorFishPractice::onRecognizeClick));
    }
    removeCallback = std::move(r);
    recognizeClickCallback = std::move(c);
}

void CursorFishPractice::onPlayClick() {
    FishStrip* l = layer();
    if (!l) return;
    // The strip's own flag of a run, the run itself or its count-down: a press while it plays pauses it.
    if (l->inRun == 0 && !l->GetRunStatus() && !l->countingIn()) {
        // The host hears of the position before the strip starts, and in the other branch after it
        // has paused, so both times it gets the place where the strip stands.
        if (playCallback) playCallback(*this, 1.0f, 1, l->progress(), 0);
        l->Play();
    } else {
        l->Pause();
        if (pauseCallback) pauseCallback(*this, l->progress());
    }
}

void CursorFishPractice::onRecognizeClick() {
    if (recognizeClickCallback) recognizeClickCallback(*this, ZIR::ResourceType_Stave, 2);
}

void CursorFishPractice::OnScrollCallback(float xPercent, float yPercent) {
    if (scrollCallback) scrollCallback(*this, xPercent, yPercent);
}

void CursorFishPractice::OnSetIndexCallback(int index, int beatIndex) {
    if (setIndexCallback) setIndexCallback(*this, index, beatIndex);
}

// ---------------------------------------------------------------------------------------------------------------
// Filming the child

void CursorFishPractice::hidePreview() {
    // The nodes are handed over on each call, so filming_ works on the ones bound to this practice
    // before it hides anything.
    filming_.preview = videoRecordDispalyNode;
    filming_.behind = videoRecordDisplayBg;
    filming_.dot = videoRecordDot;
    filming_.previewImage = videoRecordDispalyImage;
    filming_.behindImage = videoRecordDisplayBgImage;
    filming_.hidePreview();
}

void CursorFishPractice::VideoRecordCallBack() {
    if (onPlayCtrlClick) onPlayCtrlClick();
    // Turning the camera on or off takes the run back to its start. The strip learns the new state
    // before Reset restarts it.
    isRecording = filming_.toggle(hasVideo);
    if (isRecording) createVideoProcess();
    if (FishStrip* l = layer()) l->isRecording = isRecording;
    Reset();
}

void CursorFishPractice::createVideoProcess() { filming_.createVideoProcess(kPreviewSize, kPreviewAt); }
void CursorFishPractice::onStavePlayAfterCountdownCallBack() { filming_.onCountdownEnd(); }
void CursorFishPractice::startVideoCapture() { filming_.startVideoCapture(); }
void CursorFishPractice::pauseVideoCapture() { filming_.pauseVideoCapture(); }
void CursorFishPractice::stopVideoCapture() { filming_.stopVideoCapture(); }
void CursorFishPractice::dropUnfinishedTake() { filming_.dropUnfinishedTake(); }
void CursorFishPractice::stopVideoProcess() { filming_.stopVideoProcess(); }

// ---------------------------------------------------------------------------------------------------------------
// The end of a run

void CursorFishPractice::OnGameOverEvent() {
    if (look_.demo) {
        isGameOver = true;
        playVideo(false);
        return;
    }
    if (BLEHelper::exists()) BLEHelper::instance().TurnAllLight(false);
    isGameOver = true;
    playVideo(false);
    isRecording = false;
    if (FishStrip* l = layer()) l->isRecording = false;
    if (filming_.isVideoRecording) stopVideoCapture();
}

void CursorFishPractice::OnGameOverEvent(const GameScore& score) {
    isGameOver = true;
    playVideo(false);
    if (onGameOver) onGameOver();
    if (endCallback) endCallback(*this);
    // The teacher's playing counts as passed and goes straight on, without grade, post or panel.
    if (isTeacherPlayMode) {
        practicePassed = true;
        if (_playNextCallback) _playNextCallback();
        return;
    }
    FishStrip* l = layer();
    // A run that judged nothing is graded as nothing judged, never with made-up counts.
    const GradedTake take = l ? l->grade(score) : GradedTake{};
    // Kept for Back, which builds its verdict from these values after the panel has closed.
    lastTake_ = take;
    hasTake_ = true;
    lastRight_ = l ? static_cast<int>(l->rightBeats().size()) : 0;
    lastHeard_ = l ? static_cast<int>(l->heardBeats().size()) : 0;
    lastCounted_ = l && l->track() ? fishstrip::countedBeats(*l->track()) : 0;
    // The panel's buttons are given first, then the try is counted and the pass written to the
    // shared record, all before postTake sends the result and arranges for the panel.
    runEnd_.record(take, {.again = bind(this, &CursorFishPractice::OnGameResultPlayAgainClick),
                          .next = bind(this, &CursorFishPractice::OnGameResultPlayNextClick),
                          .close = bind(this, &CursorFishPractice::OnGameResultCloseClick),
                          .help = look_.demo ? ResultData::ButtonCallback{} :
                                               bind(this, &CursorFishPractice::OnGetHelpClick)});
    // A run the fish heard nothing of is no attempt: sitting through the tries does not let the child on.
    const PassVerdict verdict = runEnd_.count(take.levelIndex, !look_.demo, practiceMode != 0, lastHeard_ > 0);
    practicePassed = verdict.passed;
    passedTimes = runEnd_.passedTimes();
    // A lower grade index is the better one: with passLevel 2, a take of index 1 or 2 sets this to
    // 1, index 3 sets it to 0. Without a rule it is 0.
    passTipTimes = runEnd_.rule() && take.levelIndex <= passLevel ? 1 : 0;
    if (verdict.passed && runEnd_.rule()) logInfo("过关了！！！");
    ResultData::Instance().passed = practicePassed;
    // The waiting tip shows only while a post is on its way (`LessonRunEnd::send`): a run with nothing to post opens
    // its panel after a short pause, with no tip that claims a score is being sent.
    postTake(take);
    collectPlayData(take);
}

// Takes one of two ways. A run inside a lesson posts with the lesson's ids and the host's hooks;
// otherwise the ids come from the scene's parameters, and a run with nothing to post still gets
// its panel through panelLater.
void CursorFishPractice::postTake(const GradedTake& take) {
    const RunPlace place{lessonId, resourceId, practiceMode};
    if (place.inLesson()) {
        if (auto post = lessonScorePost(place, take, practicePassed, resultCallback))
            runEnd_.send(*post, bind(this, &CursorFishPractice::showResultPanle), apiDataCallback,
                         [this] {
                             // The host hears of the panel only for a practice shown with a mode
                             // other than 0.
                             if (practiceMode != 0 && onResultPanelShow) onResultPanelShow();
                         });
        return;
    }
    const std::string sceneLesson = ZqSceneManager::GetParams("lessonId", "");
    const std::string practiceId = ZqSceneManager::GetParams("practiceId", "");
    ResultData::Instance().resultTypeInt = 2;
    ResultData::Instance().scoreId = practiceId;
    // A take that leaves a locked practice unpassed offers no way on, and the card covers the host's way back: its
    // way home leaves all the same.
    if (!practicePassed && !look_.demo) {
        ResultData::Instance().leaveOffered = true;
        ResultData::Instance().leaveButtonCallback = bind(this, &CursorFishPractice::OnGameResultLeaveClick);
    }
    PlayData::Instance().id = practiceId;
    if (auto post = inClassScorePost(sceneLesson, practiceId, resourceId, take))
        runEnd_.send(*post, bind(this, &CursorFishPractice::showResultPanle));
    else runEnd_.panelLater(bind(this, &CursorFishPractice::showResultPanle));
}

void CursorFishPractice::collectPlayData(const GradedTake& take) {
    if (!UserHelper::Instance().isLogin()) return;
    PlayData& p = PlayData::Instance();
    FishStrip* l = layer();
    p.game_music_on = l && l->enableBackAudioPlay;
    p.game_speed = 1;
    p.game_repeat_on = false;
    p.game_mode = 2;
    p.play_duration = p.total_time;
    p.play_score = take.score;
    p.play_level = take.levelText;
    p.track_index = p.play_measure_start_index = p.play_beat_in_measure_index = p.play_beat_start = 0;
    // The range covers the whole piece, counted from 0: 16 beats end at 15. The number below
    // counts the beats with a recorded state, which can be fewer.
    p.play_beat_end = p.beats_count - 1;
    p.play_beats_count = static_cast<int>(p.play_beats_status_arr.size());
}

void CursorFishPractice::showResultPanle() {
    ResultData& r = ResultData::Instance();
    const bool recorded = filming_.isVideoRecordEnable;
    // The camera is paused and its preview hidden before the panel opens, so that neither goes on
    // behind it.
    if (recorded) {
        filming_.pauseVideoProcess();
        hidePreview();
    }
    Tipsmanager::Instance().HideTips();
    // The path below is written in any case; this flag says whether there is a film behind it.
    r.hasRecordVideo = recorded && filming_.hasTake();
    r.videoPath = filming_._recordVideoPath;
    putPlayAway();
    try {
        PanelManager::Instance().ShowPanel("NewResultRankPanel");
    } catch (const std::exception& e) { ::pellomar::logError("CursorFishPractice: no result panel: {}", e.what()); }
}

void CursorFishPractice::onDemoResult(int status, int score, int level, int passCut, int allCut, int mode,
                                      const std::string& json, const std::string& live, int show, int integral) {
    // The demo's report says its tries are used up; the child watched the fish play the song through, and played
    // nothing: the card gives no stars and no win, only the invitation to try.
    OnResultCallback(status, score, level, passCut, allCut, mode, json, live, show, integral,
                     GameVerdict::of(false, 0, 0, std::nullopt, "小鱼弹完了，你也来试试吧"));
}

void CursorFishPractice::OnGameResultPlayAgainClick() {
    if (AudioManager* sounds = AudioManager::Instance()) sounds->PlayOpenSound();
    PanelManager::Instance().PopPanel();
    bringPlayBack();
    // Three ways on from here. The listening practice discards its film and recorded sound and
    // plays again; a demo in a lesson leaves the retry to the host and returns; a free demo tells
    // its listener and rewinds itself before playing.
    if (!look_.demo) {
        hidePreview();
        filming_.deleteRecordVideoFile();
        AudioProcess::resetWriteRecordFile();
    } else if (practiceMode != 0) {
        if (retryPractice) retryPractice();
        return;
    } else {
        if (onGamePlayAgain) onGamePlayAgain();
        Reset();
    }
    beginRun();
    // Play sees isGameOver still raised from the last run and resets before it counts down.
    Play();
}

void CursorFishPractice::OnGameResultPlayNextClick() {
    if (AudioManager* sounds = AudioManager::Instance()) sounds->PlayOpenSound();
    if (look_.demo && practiceMode != 0) {
        PanelManager::Instance().PopPanel();
        bringPlayBack();
        if (goNextPractice) goNextPractice();
        return;
    }
    // A locked practice not yet passed keeps its panel open and shows a tip. With lockMode 0 the
    // child goes on even without a pass.
    if (lockMode != 0 && !practicePassed) {
        Tipsmanager::Instance().ShowTips(TipType::none, nullptr, kNotPassedTip);
        return;
    }
    PanelManager::Instance().PopPanel();
    bringPlayBack();
    Back();
}

// Offered where the lock bars the way on, so it leaves without testing the lock. Back still
// reports the take as not passed.
void CursorFishPractice::OnGameResultLeaveClick() {
    if (AudioManager* sounds = AudioManager::Instance()) sounds->PlayOpenSound();
    PanelManager::Instance().PopPanel();
    bringPlayBack();
    Back();
}

void CursorFishPractice::OnGameResultCloseClick() {
    if (AudioManager* sounds = AudioManager::Instance()) sounds->PlayOpenSound();
    bringPlayBack();
    // Without a host's next step, closing only brings the play back and the child stays in the
    // practice.
    if (practiceMode != 0 && goNextPractice) goNextPractice();
}

void CursorFishPractice::OnGetHelpClick() {
    if (AudioManager* sounds = AudioManager::Instance()) sounds->PlayOpenSound();
    logInfo("统计事件 course-409");
}

} // namespace pellomar
