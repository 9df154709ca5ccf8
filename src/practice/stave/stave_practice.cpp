#include "practice/stave/stave_practice.h"

#include "practice/chords/diagrams/chord_alert_panel.h"

#include "bridge/api/api_request.h"
#include "bridge/share/play_data.h"
#include "content/lessons/lesson_util.h"
#include "content/records/result_data.h"
#include "content/records/stave_practice_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/user_helper.h"
#include "game_kit/results/pass_rule.h"
#include "game_kit/results/result_posts.h"
#include "platform/base/log.h"
#include "platform/io/settings.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/slider.h"
#include "practice/stave/number_input.h"
#include "recording/capture/record_video.h"
#include "utils/engine/template_copy.h"
#include "utils/log/log.h"

#include <fmt/core.h>

#include <cmath>
#include <filesystem>

namespace pellomar {

namespace {
constexpr const char* kTag = "StavePractice";
constexpr const char* kResultPanel = "NewResultRankPanel";
/// The branch event's sub-type that makes the child play for a score; the one that shows the teacher playing.
constexpr int kScoredBranch = 3;
constexpr int kTeacherBranch = 1;
/// The setting that sends the page back to the MIDI test instead of the scene below.
constexpr const char* kFromMidiTest = "fromMIDITest";

std::string clock(float seconds) {
    const int s = std::max(0, static_cast<int>(seconds));
    return fmt::format("{:02d}:{:02d}", s / 60, s % 60);
}

void show(const Ref<Node>& node, bool on) {
    if (node) node->setActive(on);
}

void setText(const Ref<Node>& node, const std::string& text) {
    if (Text* t = node ? node->getInChildren<Text>(true) : nullptr) t->setText(text);
}

/// Filming a challenge: one recorder for the page, released when the page goes.
TakeRecorder& camera() {
    static TakeRecorder recorder(kRecordVideoManagerLooks);
    return recorder;
}
} // namespace

void StavePractice::describe(Type<StavePractice>& type) {
    type.field("staveContentNode", &StavePractice::staveContentNode)
        .field("playButton", &StavePractice::playButton)
        .field("titleText", &StavePractice::titleText)
        .field("timeText", &StavePractice::timeText)
        .field("scoreText", &StavePractice::scoreText)
        .field("modeSettingPanel", &StavePractice::modeSettingPanel)
        .field("moreSettingPanel", &StavePractice::moreSettingPanel)
        .field("cycleSettingPanel", &StavePractice::cycleSettingPanel)
        .field("speedBlocker", &StavePractice::speedBlocker)
        .field("modeChangeButton", &StavePractice::modeChangeButton)
        .field("cycleButton", &StavePractice::cycleButton)
        .field("moreButton", &StavePractice::moreButton)
        .field("videoRecordButton", &StavePractice::videoRecordButton)
        .field("recordDot", &StavePractice::recordDot)
        .field("backButton", &StavePractice::backButton)
        .field("speedSlider", &StavePractice::speedSlider)
        .field("cycleToggle", &StavePractice::cycleToggle)
        .field("cycleStartNumberInput", &StavePractice::cycleStartNumberInput)
        .field("cycleEndNumberInput", &StavePractice::cycleEndNumberInput)
        .field("alwaysCountdown", &StavePractice::alwaysCountdown)
        .method("OnPlayButtonClick", &StavePractice::OnPlayButtonClick)
        .method("onPracticeModeClick", &StavePractice::onPracticeModeClick)
        .method("onScoreModeClick", &StavePractice::onScoreModeClick)
        .method("onListenModeClick", &StavePractice::onListenModeClick)
        .method("onModeButtonClick", &StavePractice::onModeButtonClick)
        .method("onBackClick", &StavePractice::onBackClick)
        .method("onSpeedPressed", &StavePractice::onSpeedPressed)
        .method("onSpeedChanged", &StavePractice::onSpeedChanged)
        .method("onLoopButtonClick", &StavePractice::onLoopButtonClick)
        .method("onMoreButtonClick", &StavePractice::onMoreButtonClick)
        .method("OnVideoRecordButtonClick", &StavePractice::OnVideoRecordButtonClick)
        .method("onLoopToggle", &StavePractice::onLoopToggle)
        .method("onMetronomeClick", &StavePractice::onMetronomeClick)
        .method("onBackgroundAudioClick", &StavePractice::onBackgroundAudioClick)
        .method("OnReplayButtonClick", &StavePractice::OnReplayButtonClick);
}

StavePractice* StavePractice::Create(Node* parent) {
    return inactiveCopyOf<StavePractice>(kTemplate, kTag, "stave practice page", parent);
}

void StavePractice::onCreated() {
    if (cycleStartNumberInput)
        cycleStartNumberInput->onValueChanged.add(bind(this, [this](int n) {
            logInfo("OnCycleBeginNumberChanged = {}", n);
            if (cycleEndNumberInput && cycleEndNumberInput->GetNumer() < n) cycleEndNumberInput->SetNumber(n);
            if (cycleToggle && cycleToggle->isOn()) onLoopToggle(true);
        }));
    if (cycleEndNumberInput)
        cycleEndNumberInput->onValueChanged.add(bind(this, [this](int n) {
            logInfo("OnCycleEndNumberChanged = {}", n);
            if (cycleStartNumberInput && n < cycleStartNumberInput->GetNumer()) cycleStartNumberInput->SetNumber(n);
            if (cycleToggle && cycleToggle->isOn()) onLoopToggle(true);
        }));
    if (inBranchTimeline) return;
    // Stand-alone: the score to play is the one the loading scene downloaded.
    _qvtName = "demo.qvt";
    const auto test = ZqSceneManager::Instance()->GetParams("test");
    StavePracticeData& data = StavePracticeData::Instance();
    if (test && ZqSceneManager::Instance()->GetParams("qvtName")) {
        _qvtName = *ZqSceneManager::Instance()->GetParams("qvtName");
        _qvtPath = ZqSceneManager::GetParams("qvtPath", "");
        _titleStr = _qvtName;
    } else if (!data.scoreId.empty()) {
        _qvtName = _qvtPath = data.qvt_url;
        _titleStr = data.scoreName;
        inClassPractice = ZqSceneManager::Instance()->GetParams("practiceId").has_value();
        const auto challenge = ZqSceneManager::GetParams("challenge", "");
        const auto challengeId = ZqSceneManager::GetParams("challenge_id", "");
        if (challenge == "1" && !challengeId.empty()) {
            isChallenge = true;
            cid = challengeId;
        }
    }
}

void StavePractice::onFirstFrame() {
    if (!inBranchTimeline) setUpAlone();
    writeTitle();
    refreshTime();
}

void StavePractice::onDestroyed() {
    if (isVideoRecordEnable) releaseCamera();
    for (auto& r : requests_)
        if (r) r->Cancel();
    if (ownsStave_ && staveLayer) staveLayer->Clear();
}

void StavePractice::setUpAlone() {
    CCStaveLayer* layer = CCStaveLayer::Create(staveContentNode.get());
    if (!layer) return;
    staveLayer = layer;
    ownsStave_ = true;
    // A chord symbol of the score, tapped, pops up its diagram and the hand that frets it (the symbols take taps only
    // where someone listens when they are drawn).
    layer->onChordClickEvent = bind(this, [this](const ChordNodeInfor& chord) {
        if (!chordPopup) chordPopup.reset(ChordAlertPanel::Create(node()));
        if (chordPopup) chordPopup->ShowChord(chord);
    });
    layer->node().setActive(true);
    layer->initAudioWarp();
    if (_qvtPath.empty() || !std::filesystem::is_regular_file(_qvtPath)) {
        // A missing score is not replaced by a made-up one whose result would be posted.
        Log::E(kTag, "没有曲谱文件: " + _qvtPath, false);
    } else {
        // The screen's default layout of a score.
        const ScoreViewPreset preset = ScreenResolution::DefaultRenderInfor();
        RenderInfor info;
        info.viewWidth = preset.viewWidth;
        info.viewHeight = preset.viewHeight;
        info.baseNoteWidth = preset.baseNoteWidth;
        info.spaceHeight = preset.spaceHeight;
        layer->initData(_qvtName, _qvtPath, info);
    }
    layer->setStaveShowStyle(StaveShowStyle::FullScreen);
    // The accompaniment, when the score has one; without it the metronome keeps time.
    const StavePracticeData& data = StavePracticeData::Instance();
    std::string current = data.mp3_url1, backing = data.mp3_url2;
    auto exists = [](const std::string& p) { return !p.empty() && std::filesystem::is_regular_file(p); };
    layer->clearAllTracks();
    hasBgAudio = exists(current) || exists(backing);
    if (hasBgAudio) {
        if (exists(current)) layer->addAudioTrackName(current, TrackAudioType::CurrentPlay);
        if (exists(backing)) layer->addAudioTrackName(backing, TrackAudioType::Accompaniment);
        layer->setBackAudioEnable(true);
        layer->turnOffMetronome();
    } else {
        layer->setBackAudioEnable(false);
        layer->turnOnMetronome();
    }
    attachStave();
    layer->startAudioProcess();
    changeGameMode(isChallenge ? GameMode_Challenge : GameMode_Score);
}

void StavePractice::attachStave() {
    if (!staveLayer) return;
    staveLayer->onStaveGameOverEvent.add(bind(this, &StavePractice::OnGameOver));
    staveLayer->onGameScoreChanged.add(bind(this, [this](const GameScore& s) {
        setText(scoreText, std::to_string(static_cast<int>(std::trunc(s.curTotalScore))));
    }));
    staveLayer->registerEndCallback(bind(this, [this](ZIR::IBITResourceObject&) {
        if (isPlaying) Pause(true);
        if (isVideoRecording) endCapture(false);
    }));
    staveLayer->registerPlayAfterCountdownCallback(
        // Filming follows the page's own mode: the layer does not name one.
        bind(this, [this](ZIR::IBITResourceObject&, float, int, float, int) {
            const bool scored = _curGameMode == GameMode_Score || _curGameMode == GameMode_Challenge;
            if (scored && isVideoRecordEnable) startCapture();
        }));
}

void StavePractice::writeTitle() { setText(titleText, _titleStr); }

void StavePractice::refreshTime() {
    if (!staveLayer) return;
    if (staveDuration <= 0) {
        staveDuration = staveLayer->totalTime;
        staveDurationStr = clock(staveDuration);
    }
    setText(timeText, clock(staveDuration * playingProgress) + " / " + staveDurationStr);
}

void StavePractice::closePanels() {
    show(modeSettingPanel, false);
    show(moreSettingPanel, false);
    show(cycleSettingPanel, false);
}

void StavePractice::onMoreButtonClick() {
    const bool open = moreSettingPanel && !moreSettingPanel->activeSelf();
    closePanels();
    show(moreSettingPanel, open);
    Pause(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Playing

void StavePractice::OnPlayButtonClick() {
    if (isPlaying) Pause(false);
    else Play();
}

void StavePractice::Play() {
    if (!staveLayer) return;
    if (isGameOver) {
        Reset();
        isGameOver = false;
    }
    const GameMode m = _curGameMode;
    const bool countsFromStart = m == GameMode_Practice || m == GameMode_Score || m == GameMode_Challenge ||
                                 m == GameMode_ErrorWait1 || m == GameMode_TeacherPlay || alwaysCountdown;
    const bool countsOnResume = m == GameMode_Practice || m == GameMode_Score || m == GameMode_Challenge || alwaysCountdown;
    if (playingProgress == 0) staveLayer->Play(countsFromStart, 0, -1);
    else staveLayer->Play(countsOnResume, -1, -1);
    isPlaying = true;
    closePanels();
    show(playButton, false);
}

void StavePractice::Pause(bool isStop) {
    if (staveLayer) {
        staveLayer->Pause();
        playingProgress = staveLayer->getPlayProgress();
    }
    isPlaying = false;
    if (isVideoRecording && !isStop) camera().pauseCapture();
    show(playButton, true);
    refreshTime();
}

void StavePractice::Reset() {
    playingProgress = 0;
    if (staveLayer) staveLayer->Reset();
    if (isVideoRecording) endCapture(true);
    refreshTime();
    PlayData::Instance().play_score = 0;
    setText(scoreText, "0");
}

void StavePractice::changeGameMode(GameMode mode) {
    _curGameMode = mode;
    const bool scored = mode == GameMode_Score || mode == GameMode_Challenge;
    if (speedSlider) {
        if (scored) speedSlider->setValueWithoutNotify(1);
        speedSlider->setInteractable(!scored && mode != GameMode_ErrorWait1);
    }
    // In the scored modes a press on the slider is told why it does not move.
    show(speedBlocker, scored);
    if (auto* loop = cycleButton ? cycleButton->get<Selectable>() : nullptr) loop->setInteractable(!scored);
    show(scoreText, scored);
    if (mode == GameMode_Challenge) {
        show(cycleButton, false);
        show(modeChangeButton, false);
        show(moreButton, false);
        if (!isVideoRecordEnable) OnVideoRecordButtonClick();
    }
    if (staveLayer) staveLayer->setGameMode(mode);
    if (mode != GameMode_Score && mode != GameMode_Challenge && isVideoRecordEnable) OnVideoRecordButtonClick();
    if (cycleToggle && cycleToggle->isOn()) {
        if (staveLayer) staveLayer->clearCycleSelect();
        cycleToggle->setIsOnWithoutNotify(false);
    }
    Reset();
    PlayData& p = PlayData::Instance();
    p.game_speed = speedSlider ? speedSlider->value() : 1;
    p.play_score = p.play_duration = 0;
    p.play_level.clear();
}

void StavePractice::onPracticeModeClick() {
    closePanels();
    // A hard score waits on a wrong note when practised on its own.
    const bool waits = !inBranchTimeline && StavePracticeData::Instance().diff == 1;
    changeGameMode(waits ? GameMode_ErrorWait1 : GameMode_Practice);
}

void StavePractice::onScoreModeClick() {
    closePanels();
    changeGameMode(GameMode_Score);
}

void StavePractice::onListenModeClick() {
    closePanels();
    changeGameMode(GameMode_Listen);
}

void StavePractice::onModeButtonClick() {
    const bool open = modeSettingPanel && !modeSettingPanel->activeSelf();
    closePanels();
    show(modeSettingPanel, open);
    Pause(false);
}

void StavePractice::onSpeedPressed() {
    if (_curGameMode == GameMode_Score || _curGameMode == GameMode_Challenge)
        Tipsmanager::Instance().ShowTips(TipType::none, &node(), kSpeedRefused);
}

void StavePractice::onSpeedChanged(float value) {
    logInfo("OnSpeedSliderValueChange={}", value);
    if (staveLayer) staveLayer->setSpeed(value);
    PlayData::Instance().game_speed = value;
}

void StavePractice::onLoopButtonClick() {
    if (_curGameMode == GameMode_Score || _curGameMode == GameMode_Challenge) {
        Tipsmanager::Instance().ShowTips(TipType::none, &node(), kLoopRefused);
        return;
    }
    const bool open = cycleSettingPanel && !cycleSettingPanel->activeSelf();
    closePanels();
    show(cycleSettingPanel, open);
    Pause(false);
    if (open && staveLayer) {
        const int last = std::max(0, staveLayer->getMeasureCount() - 1);
        for (NumberInput* input : {cycleStartNumberInput.get(), cycleEndNumberInput.get()})
            if (input) input->maxNumber = last;
    }
}

void StavePractice::onLoopToggle(bool on) {
    logInfo("OnCycleEnableValueChanged = {}", on ? "True" : "False");
    PlayData::Instance().game_repeat_on = on;
    if (!staveLayer) return;
    if (!on) {
        staveLayer->clearCycleSelect();
        return;
    }
    const int from = cycleStartNumberInput ? cycleStartNumberInput->GetNumer() : 0;
    const int to = cycleEndNumberInput ? cycleEndNumberInput->GetNumer() : from;
    staveLayer->setCycleSelectFromTo(from, to);
}

void StavePractice::onMetronomeClick() {
    if (!staveLayer) return;
    const bool on = !staveLayer->isMetronomeOn;
    if (on) staveLayer->turnOnMetronome();
    else staveLayer->turnOffMetronome();
    PlayData::Instance().game_metronome_on = on;
}

void StavePractice::onBackgroundAudioClick() {
    if (!staveLayer || !hasBgAudio) return;
    const bool on = !staveLayer->enableBackAudioPlay;
    staveLayer->setBackAudioEnable(on);
    PlayData::Instance().game_music_on = on;
}

void StavePractice::OnReplayButtonClick() {
    closePanels();
    Pause(false);
    Reset();
}

// ---------------------------------------------------------------------------------------------------------------
// The camera of a challenge

void StavePractice::OnVideoRecordButtonClick() {
    closePanels();
    if (isVideoRecordEnable) releaseCamera();
    else openCamera();
    Reset();
}

void StavePractice::openCamera() {
    logInfo("createVideoProcess");
    isVideoRecordEnable = true;
    isVideoRecording = false;
    camera().createProcess(nullptr);
    show(recordDot, true);
}

void StavePractice::releaseCamera() {
    logInfo("stopVideoProcess");
    if (isVideoRecording) endCapture(true);
    isVideoRecordEnable = isVideoRecording = false;
    camera().release();
    show(recordDot, false);
}

void StavePractice::startCapture() {
    if (isVideoRecording) {
        logInfo("videoProcessResumeCapture: {}", _recordVideoPath);
        camera().resumeCapture();
        return;
    }
    camera().startCapture();
    _recordVideoPath = camera()._recordVideoPath;
    isVideoRecording = true;
    logInfo("startVideoCapture: {}", _recordVideoPath);
}

void StavePractice::endCapture(bool deleteFile) {
    logInfo("stopVideoCapture: {}", _recordVideoPath);
    isVideoRecording = false;
    camera().stopCapture();
    if (deleteFile && !_recordVideoPath.empty()) {
        logInfo("deleteRecordVideoFile: {}", _recordVideoPath);
        TakeRecorder::deleteFile(_recordVideoPath);
    }
}

bool StavePractice::captureExists() const {
    return !_recordVideoPath.empty() && std::filesystem::is_regular_file(_recordVideoPath);
}

// ---------------------------------------------------------------------------------------------------------------
// Game over and the result

std::shared_ptr<APIRequest> StavePractice::request(int timeoutSeconds) {
    auto r = APIRequest::Create();
    if (timeoutSeconds > 0) r->SetTimeOut(timeoutSeconds);
    requests_.push_back(r);
    return r;
}

void StavePractice::OnGameOver(const GameScore& score) {
    isGameOver = true;
    if (_curGameMode == GameMode_TeacherPlay) {
        leaveBranch(false);
        return;
    }
    if (_curGameMode != GameMode_Score && _curGameMode != GameMode_Challenge) return;
    const GradedTake take = gradeScore(score);
    logInfo("onStaveGameOver statusExclusiveCountArr.length={}, score={}, levelIndex={},level={}, perfect={},later={},"
            "early={},totalCount={}",
            score.statusExclusiveCountArr.count(), take.score, take.levelIndex, take.levelText, take.perfectRate,
            take.lateRate, take.earlyRate, countsOf(score).judged);
    ResultData& r = ResultData::Instance();
    recordTake(r, take);
    r.playAgainButtonCallback = bind(this, &StavePractice::OnGameResultPlayAgainClick);
    r.getHelpButtonCallback = bind(this, &StavePractice::OnGameResultHelpClick);
    r.onClosePanelCallback = bind(this, &StavePractice::OnGameResultCloseClick);
    r.sendTeacherButtonCallback = {};
    // An earlier screen's next action never survives into this result.
    r.playNextButtonCallback = bind(this, &StavePractice::OnGameResultSaveWorkClick);
    Tipsmanager::Instance().ShowTips(TipType::wait, &node(), "正在提交成绩！");
    postResult(take);
    PlayData& p = PlayData::Instance();
    postPlayStats(p,
                  {.inBranch = inBranchTimeline,
                   .gameMode = _curGameMode == GameMode_Score ? 2 : 1,
                   .musicOn = staveLayer && staveLayer->BgMusicOn()},
                  r.scoreInt, r.levelStr);
}

void StavePractice::postResult(const GradedTake& take) {
    ResultData& r = ResultData::Instance();
    if (inBranchTimeline) {
        const PassVerdict verdict = countTake(PassRule::of(ruleArr), passedTimes, take.levelIndex, bIsPassPractice);
        passedTimes = verdict.passedTimes;
        practicePassed = verdict.passed;
        recordVerdict(r, verdict);
        r.playNextButtonCallback = bind(this, &StavePractice::OnGameResultPlayNextClick);
        if (!lessonId.empty() && resourceId != -1) postLessonScore(take);
        else openPanelLater();
        return;
    }
    if (inClassPractice) return postInClass(take);
    if (isChallenge) return postChallenge(take);
    postFreePractice(take);
}

void StavePractice::postLessonScore(const GradedTake& take) {
    const std::string res = std::to_string(resourceId);
    const ApiParams fields = lessonScoreFields(take, lessonId);
    if (bIsPassPractice && resultCallback) {
        const ApiParams own = resultCallback(std::to_string(take.score), take.levelText, lessonId, res);
        request(kScorePostSeconds)
            ->Send(APIRequest::kHttpMethodGET, kPracticeScorePath, own,
                   bind(this, [this](APIRequest&, bool ok, const std::string& text) { onScoreReply(ok, text, true); }));
        return;
    }
    request(kScorePostSeconds)
        ->Send(APIRequest::kHttpMethodGET, kLessonScorePath + res, fields,
               bind(this, [this](APIRequest&, bool ok, const std::string& text) { onScoreReply(ok, text, false); }));
    if (resultCallback) resultCallback(std::to_string(take.score), take.levelText, lessonId, res);
}

void StavePractice::postInClass(const GradedTake& take) {
    ResultData& r = ResultData::Instance();
    r.resultTypeInt = static_cast<int>(ResultPanelType::InClassPractice);
    const std::string practiceId = ZqSceneManager::GetParams("practiceId", "");
    const std::string sceneLesson = ZqSceneManager::GetParams("lessonId", "");
    r.scoreId = practiceId;
    if (practiceId.empty() || sceneLesson.empty()) return openPanelLater();
    request(kInClassPostSeconds)
        ->Send(APIRequest::kHttpMethodGET, kLessonScorePath + practiceId, inClassScoreFields(take, sceneLesson),
               bind(this, [this](APIRequest&, bool ok, const std::string& text) { onScoreReply(ok, text, false); }));
}

void StavePractice::postChallenge(const GradedTake& take) {
    ResultData::Instance().resultTypeInt = static_cast<int>(ResultPanelType::Challenge);
    const StavePracticeData& data = StavePracticeData::Instance();
    request()->Send(APIRequest::kHttpMethodPOST, kChallengeWorkPath,
                    challengeWorkFields(data.scoreId, cid, data.jsonNode, take, durationSeconds(staveDuration)),
                    bind(this, [this](APIRequest&, bool ok, const std::string& text) {
                        Tipsmanager::Instance().HideTips();
                        const ChallengeReply reply = readChallengeReply(ok, text);
                        recordChallengeReply(ResultData::Instance(), reply);
                        if (reply.tip) Tipsmanager::Instance().ShowTips(TipType::none, nullptr, *reply.tip);
                        showResultPanle();
                    }));
}

void StavePractice::postFreePractice(const GradedTake& take) {
    const StavePracticeData& data = StavePracticeData::Instance();
    const std::string sceneScore = ZqSceneManager::GetParams("scoreId", "");
    if (data.scoreId.empty() || data.scoreId != sceneScore) return openPanelLater();
    request()->Send(APIRequest::kHttpMethodPOST, kFreePlayResultPath,
                    playResultFields(data.jsonNode, take, durationSeconds(staveDuration), PlayResultForm::Stave),
                    bind(this, [this](APIRequest&, bool ok, const std::string& text) {
                        Tipsmanager::Instance().HideTips();
                        const PlayResultReply reply = readPlayResultReply(ok, text);
                        if (reply.tip) Tipsmanager::Instance().ShowTips(TipType::none, nullptr, *reply.tip);
                        if (reply.rank) ResultData::Instance().rankInt = *reply.rank;
                        showResultPanle();
                    }));
}

void StavePractice::onScoreReply(bool ok, const std::string& text, bool practiceList) {
    Tipsmanager::Instance().HideTips();
    const pellomar::ScoreReply reply = readScoreReply(ok, text);
    ResultData::Instance().rankInt = reply.rank;
    showResultPanle();
    if (reply.coupon) CouponManager::Instance().SetOnBackSceneCall(*reply.coupon);
    if (practiceList && reply.ok && apiDataCallback) apiDataCallback(reply.node, true, text);
    if (bIsPassPractice && onResultPanelShow) onResultPanelShow();
}

void StavePractice::openPanelLater() { startRoutine(panelAfter(kUnpostedPanelDelay)); }

Routine StavePractice::panelAfter(float seconds) {
    co_await wait::seconds(seconds);
    showResultPanle();
}

void StavePractice::showResultPanle() {
    if (isVideoRecordEnable) camera().pauseProcess();
    Tipsmanager::Instance().HideTips();
    ResultData& r = ResultData::Instance();
    r.hasRecordVideo = isVideoRecordEnable && captureExists();
    r.videoPath = _recordVideoPath;
    r.inLiveMode = inLiveMode;
    try {
        PanelManager::Instance().ShowPanel(kResultPanel);
    } catch (const std::exception& e) { Log::E(kTag, std::string("没有结果面板: ") + e.what(), false); }
}

void StavePractice::OnGameResultPlayAgainClick() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open);
    PanelManager::Instance().ClosePanel(kResultPanel);
    if (bIsPassPractice) {
        if (retryPractice) retryPractice();
        return;
    }
    Reset();
    if (isVideoRecordEnable) camera().resumeProcess();
    if (isBranchPlaying || !inBranchTimeline) Play();
}

void StavePractice::OnGameResultCloseClick() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open);
    if (bIsPassPractice) {
        if (goNextPractice) goNextPractice();
        return;
    }
    if (isVideoRecordEnable) camera().resumeProcess();
    if (inBranchTimeline && onBranchPlayStatesChange) onBranchPlayStatesChange(false);
}

void StavePractice::OnGameResultPlayNextClick() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open);
    if (bIsPassPractice) {
        PanelManager::Instance().ClosePanel(kResultPanel);
        Hidden();
        if (goNextPractice) goNextPractice();
        return;
    }
    if (!mayLeaveBranch(PassRule::of(ruleArr), practicePassed)) {
        Tipsmanager::Instance().ShowTips(TipType::none, nullptr, kNotPassed);
        return;
    }
    PanelManager::Instance().ClosePanel(kResultPanel);
    leaveBranch(false);
}

void StavePractice::OnGameResultHelpClick() { AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open); }

void StavePractice::OnGameResultSaveWorkClick() {
    const ResultData& r = ResultData::Instance();
    const UserHelper& user = UserHelper::Instance();
    WorkRecordInput in;
    if (isVideoRecordEnable && captureExists())
        in.videoBytes = static_cast<long long>(std::filesystem::file_size(_recordVideoPath));
    in.recordFileId = camera().recordFileId;
    in.nowSeconds = Time::wallClockMs() / 1000;
    in.nickname = user.getUserName();
    in.avatar = user.getUserAvatar();
    in.score = r.scoreInt;
    in.level = r.levelStr;
    in.rank = r.rankInt;
    in.duration = durationSeconds(staveDuration);
    // The saved work stays with the page, which hands it on to the share panel.
    savedWork = encodeWorkRecord(workRecord(StavePracticeData::Instance().jsonNode, in));
    logInfo("StavePractice: the work is saved ({} bytes)", savedWork.size());
    PanelManager::Instance().ShowToast(1, "作品已保存");
}

// ---------------------------------------------------------------------------------------------------------------
// The lesson branch

void StavePractice::registerTransferCallbacks(ResultParams result, ScoreReply reply, Callback<void()> again,
                                              Callback<void()> next, Callback<void()> resultShown) {
    resultCallback = std::move(result);
    apiDataCallback = std::move(reply);
    retryPractice = std::move(again);
    goNextPractice = std::move(next);
    onResultPanelShow = std::move(resultShown);
    bIsPassPractice = true;
}

void StavePractice::setPassRule(int, int resId, const std::vector<int>& rule) {
    if (rule.size() <= 2 || !_curBITResource || resId != _curBITResource->id) return;
    lockMode = rule[0];
    passTimes = rule[1];
    passLevel = rule[2];
    ruleArr = rule;
}

void StavePractice::ShowAsBranchTimeline(Node& parent, ZIR::IBITResourceObject* layer,
                                         const ZIR::BITResourcePtr& resource, const ZIR::BITEvent& event,
                                         ZIR::OnBranchBackCallBack backCallback, const std::string& curLessonId,
                                         bool isOnLive) {
    inBranchTimeline = true;
    lessonId = curLessonId;
    inLiveMode = isOnLive ? 1 : inLiveMode;
    const bool wasActive = node().activeSelf();
    const bool sameResource = resource && resourceId != 0 && resource->id == resourceId;
    _curBITResource = resource;
    if (resource) {
        PlayData& p = PlayData::Instance();
        p.id = std::to_string(resource->id);
        p.title = resource->name;
        if (const auto* d = resource->dataAs<ZIR::StaveData>()) p.qvt_src = d->qvtName;
        else if (const auto* v = resource->dataAs<ZIR::VideoStaveData>()) p.qvt_src = v->qvtName;
        ResultData::Instance().scoreId = std::to_string(resource->id);
        ResultData::Instance().staveName = resource->name;
    }
    // Every resource starts with its own rule and no counted takes.
    lockMode = passTimes = passLevel = passedTimes = 0;
    ruleArr.clear();
    practicePassed = true;
    onBranchBackCallBack = std::move(backCallback);
    _titleStr = resource ? resource->name : std::string();
    if (auto* stave = dynamic_cast<CCStaveLayer*>(layer); stave && stave != staveLayer.get()) {
        staveLayer = stave;
        ownsStave_ = false;
        attachStave();
    }
    node().setParent(&parent, false);
    node().setActive(true);
    writeTitle();
    if (staveLayer && resource && staveContentNode) {
        staveLayer->Show(*staveContentNode, resource, ZIR::BITShowMode_Branch);
        staveLayer->setBackAudioEnable(true);
    }
    PanelManager::Instance().ClosePanel(kResultPanel);
    const auto* branch = event.payload<ZIR::BITEvent_BranchTimeline>();
    const int subType = branch ? static_cast<int>(branch->subType) : kScoredBranch;
    if (subType == kScoredBranch && branch) {
        ruleArr = branch->ruleArr;
        if (const auto rule = PassRule::of(ruleArr)) {
            lockMode = rule->lockMode;
            passTimes = rule->passTimes;
            passLevel = rule->passLevel;
        }
    }
    if (sameResource && wasActive) return;
    resourceId = resource ? resource->id : 0;
    if (staveLayer) {
        if (subType == kTeacherBranch) {
            changeGameMode(GameMode_TeacherPlay);
        } else {
            staveLayer->enableAudioProcess = true;
            staveLayer->startAudioProcess();
            changeGameMode(GameMode_Score);
        }
    }
    staveDuration = 0;
    refreshTime();
    // The lesson's own controls drive the page in a branch.
    show(playButton, false);
    if (Node* controls = node().find("controlContentNode")) controls->setActive(false);
}

void StavePractice::BranchPlay() {
    const GameMode mode = _curGameMode;
    Play();
    if (mode != GameMode_TeacherPlay) Tipsmanager::Instance().ShowTips(TipType::none, &node(), kYourTurn);
    isBranchPlaying = true;
}

void StavePractice::BranchPause() {
    Pause(false);
    isBranchPlaying = false;
}

void StavePractice::Hidden() {
    if (inBranchTimeline && staveLayer) staveLayer->BITPause(nullptr, true);
    node().setActive(false);
    PanelManager::Instance().ClosePanel(kResultPanel);
    PanelManager::Instance().ClosePanel("BluePanel");
}

void StavePractice::leaveBranch(bool timelineClick) {
    if (isVideoRecordEnable) releaseCamera();
    if (staveLayer) {
        staveLayer->BITPause(nullptr, true);
        staveLayer->Hidden();
    }
    node().setActive(false);
    if (!onBranchBackCallBack) return;
    if (inLiveMode == 1) onBranchBackCallBack(false, false, false, 0);
    else onBranchBackCallBack(lockMode > 0, practicePassed, timelineClick, 0);
}

void StavePractice::OnBackButtonClick(bool timelineClick) {
    PanelManager::Instance().ClosePanel(kResultPanel);
    if (inBranchTimeline) return leaveBranch(timelineClick);
    if (isVideoRecordEnable) releaseCamera();
    if (Settings::shared().getInt(kFromMidiTest) == 1) {
        Settings::shared().setInt(kFromMidiTest, 0);
        ZqSceneManager::Instance()->Open("MIDITest");
        return;
    }
    ZqSceneManager::Instance()->BackScene();
}

} // namespace pellomar
