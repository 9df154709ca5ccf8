#include "games/pictures/move_picture_play_game_practice.h"

#include "core/audio/audio_manager.h"
#include "games/pictures/move_picture_play_game_layer.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/routine.h"
#include "platform/script/type.h"
#include "platform/video/media_player.h"
#include "platform/video/video_player.h"

namespace pellomar::pictures {

namespace {
constexpr int kVideoPart = 1, kDemonstrationPart = 2, kFollowPart = 3, kSlowPart = 4, kGuidePart = 5, kWholePart = 6;

bool endsByMedia(int mode) { return mode == kVideoPart || mode == kDemonstrationPart || mode == kGuidePart; }
} // namespace

std::vector<PartRecord> readParts(const JsonNode& material) {
    std::vector<PartRecord> parts;
    for (const JsonNode& p : material["parts"].items()) {
        PartRecord r;
        r.rule.mode = p["mode"].asInt();
        const JsonNode& data = p["data"];
        r.rule.partIndex = data.exists() && data.isObject() ? data["part_index"].asInt() : -2;
        for (const JsonNode& n : p["next"].items()) r.rule.next.push_back({n["precent"].asInt(), n["index"].asInt()});
        r.rule.index = p["index"].asInt();
        r.videoUrl = p["video_url"].asString();
        r.audioUrl = p["audio_url"].asString();
        r.slowMusic = data["slow_bgMusic"].asString();
        r.showResult = data["is_show_result"].asInt();
        r.temp = data["temp"].asFloat();
        parts.push_back(std::move(r));
    }
    return parts;
}

void MovePicturePlayGamePractice::describe(Type<MovePicturePlayGamePractice>& type) {
    type.field("MovePicturePlayGameObject", &MovePicturePlayGamePractice::MovePicturePlayGameObject)
        .field("movePicturePlayGameLayer", &MovePicturePlayGamePractice::movePicturePlayGameLayer)
        .field("scoreNode", &MovePicturePlayGamePractice::scoreNode)
        .field("scoreText", &MovePicturePlayGamePractice::scoreText)
        .field("_videoPlayerNode", &MovePicturePlayGamePractice::_videoPlayerNode)
        .method("BranchPlay", &MovePicturePlayGamePractice::BranchPlay)
        .method("BranchPause", &MovePicturePlayGamePractice::BranchPause);
}

MediaPlayer* MovePicturePlayGamePractice::video() const {
    return _videoPlayerNode ? _videoPlayerNode->get<MediaPlayer>() : nullptr;
}

void MovePicturePlayGamePractice::onFirstFrame() {
    MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    if (!layer) return;
    layer->gameOverAction = bind(this, [this] {
        isGameOver = true;
        pauseVideo();
    });
    layer->onResetVideoCallback = bind(this, [this] {
        if (MediaPlayer* v = video()) {
            v->pause();
            v->seek(0);
        }
    });
    layer->onPauseVideoCallback = bind(this, &MovePicturePlayGamePractice::pauseVideo);
    layer->onPlayVideoCallback = bind(this, &MovePicturePlayGamePractice::playVideo);
    layer->onGameOverCallback = bind(this, &MovePicturePlayGamePractice::GameOverCallback);
}

// ---- Hand-over ------------------------------------------------------------------------------------------------------

void MovePicturePlayGamePractice::InitData(const JsonNode& data) {
    stopGuide();
    CountdownStop();
    isGameOver = false;
    isBranchPlaying = false;
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) {
        layer->gameResultCallback = bind(this, &MovePicturePlayGamePractice::layerResult);
        layer->onGameOverCallback = bind(this, &MovePicturePlayGamePractice::GameOverCallback);
    }
    if (game_Type == kPartsType) SetParse(data);
    else if (game_Type == kFollowType) _initData(data);
}

void MovePicturePlayGamePractice::SetParse(const JsonNode& data) {
    isPause = isSegment = false;
    curModeIndex = 0;
    curMode = -1;
    const JsonNode& material = data["game_data"][0]["material_data"][0];
    parts_ = readParts(material);
    std::vector<int> partList;
    for (const JsonNode& n : material["part_list"].items()) partList.push_back(n.asInt());
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) {
        layer->isMusic = false;
        layer->setData(data, material["part_type"].asInt(), std::move(partList));
    }
    if (parts_.empty()) logError("没有环节：只能返回");
    else DealData(0);
}

void MovePicturePlayGamePractice::_initData(const JsonNode& data) {
    const JsonNode& level = data["game_data"][0];
    const JsonNode& material = level["material_data"][0];
    const std::string url = material["video"].asString();
    lessonName = material_name;
    initVideo(url.empty() ? std::string() : lessonPath(url, true));
    if (!data.isNull()) ruleArr = {lockMode, level["clear_times"].asInt(), level["clear_level"].asInt()};
    parts_.clear();
    curModeIndex = 0;
    curMode = kFollowPart;
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) {
        layer->isMusic = false;
        layer->setData(data, -1, {});
        // One run along the whole piece, stopping at each note, over the video.
        layer->FingGameMode(kFollowPart, -1, "", 0, 0, "");
    }
}

void MovePicturePlayGamePractice::SetData(const std::string& qvtPath, const std::string& musicPath,
                                          const std::string& bgPath, const std::string& cursorPath,
                                          const std::string& videoPath, const std::string& materialType) {
    initVideo(videoPath);
    parts_.clear();
    curMode = -1;
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get())
        layer->setData(qvtPath, musicPath, bgPath, cursorPath, materialType);
}

void MovePicturePlayGamePractice::setCallbackDone() {
    MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    if (!layer) return;
    layer->gameResultCallback = bind(this, &MovePicturePlayGamePractice::layerResult);
    InitGameScoreChangedCallBack();
    InitStaveGameOverEventCallBack();
    layer->isInBranchTimeLine = true;
    if (onReplayCallback) layer->rePlayCallBack = onReplayCallback;
    if (nextCallBack) layer->nextCallBack = nextCallBack;
    layer->bitPauseBtnObj = baseGameCtrlObj;
    layer->bitBackBtnObj = backObj;
}

void MovePicturePlayGamePractice::InitGameScoreChangedCallBack() {
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) layer->onGameScoreChanged.clear();
}

void MovePicturePlayGamePractice::InitStaveGameOverEventCallBack() {
    MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    if (!layer) return;
    layer->onStaveGameOverEvent.clear();
    layer->onStaveGameOverEvent.add(bind(this, [this](const GameScore&) {
        isGameOver = true;
        pauseVideo();
        if (onGameOver) onGameOver();
    }));
}

void MovePicturePlayGamePractice::layerResult(int status, int score, int level, int passCut, int allCut, int mode,
                                              std::string jsonData, std::string liveResultData, int showIntegralTime,
                                              int integral) {
    const MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    const int right = layer ? layer->correctBeatNum : 0;
    const int all = layer ? layer->allBeatNum : 0;
    // The card tells what the last run was: its right beats of all, and the points the child saw.
    const GameVerdict verdict = GameVerdict::of(all > 0 && 2 * right >= all, right, all, layer ? layer->score : 0);
    OnResultCallback(status, score, level, passCut, allCut, mode, jsonData, liveResultData, showIntegralTime,
                     integral, verdict);
}

// ---- Parts ----------------------------------------------------------------------------------------------------------

void MovePicturePlayGamePractice::DealData(int curIndex) {
    if (curIndex < 0 || curIndex >= static_cast<int>(parts_.size())) return;
    stopGuide();
    const PartRecord& p = parts_[static_cast<std::size_t>(curIndex)];
    curModeIndex = curIndex;
    curMode = p.rule.mode;
    isPause = false;
    const std::string videoPath = p.videoUrl.empty() ? std::string() : lessonPath(p.videoUrl, true);
    const std::string audioPath = p.audioUrl.empty() ? std::string() : lessonPath(p.audioUrl);
    std::string music;
    float speed = 0;
    MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    switch (curMode) {
    case kVideoPart:
        initVideo(videoPath);
        isVideoPlaying = true;
        if (hasVideo) playVideo();
        break;
    case kDemonstrationPart: initVideo(videoPath); break;
    case kGuidePart:
    case kFollowPart:
    case kSlowPart:
    case kWholePart:
        // The strip has the screen to itself: the video of a part before it is put away.
        pauseVideo();
        isVideoPlaying = false;
        if (_videoPlayerNode) _videoPlayerNode->setActive(false);
        break;
    default: break;
    }
    if (curMode == kSlowPart) {
        music = p.slowMusic.empty() ? std::string() : lessonPath(p.slowMusic);
        speed = p.temp;
    }
    isSegment = p.rule.partIndex != -1;
    if (layer) layer->FingGameMode(curMode, p.rule.partIndex, music, p.showResult, speed, videoPath);
    if (curMode == kGuidePart) playGuide(audioPath);
    // A video part whose video cannot be had would wait for ever: it ends at once.
    if (curMode == kVideoPart && !hasVideo) {
        log("视频不存在，跳过：" + videoPath);
        GameOverCallback(0);
    }
}

void MovePicturePlayGamePractice::playGuide(const std::string& path) {
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) layer->isPlayAudio = 1;
    guidePlaying_ = true;
    const int token = ++guideToken_;
    AudioManager::Instance()->PlayMp3(path, {}, bind(this, [this, token] {
                                          if (token != guideToken_) return;
                                          guidePlaying_ = false;
                                          if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get())
                                              layer->isPlayAudio = 0;
                                          if (endsByMedia(curMode)) GameOverCallback(0);
                                      }),
                                      1);
}

void MovePicturePlayGamePractice::stopGuide() {
    // A guide sound cut short ends nothing: its end belongs to the part that started it.
    ++guideToken_;
    if (guidePlaying_) AudioManager::Instance()->StopMp3();
    guidePlaying_ = false;
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) layer->isPlayAudio = 0;
}

void MovePicturePlayGamePractice::GameOverCallback(float score) {
    MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    if (!layer) return;
    if (parts_.empty()) {
        // One run and no parts: the run's end is the practice's.
        layer->onGameOver();
        return;
    }
    std::vector<MovePart> rules;
    for (const PartRecord& p : parts_) rules.push_back(p.rule);
    goTo(nextPartStep(rules, curModeIndex, score));
}

void MovePicturePlayGamePractice::goTo(const PartStep& step) {
    MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    switch (step.kind) {
    case PartStepKind::Wait: return;
    case PartStepKind::Again:
    case PartStepKind::Go:
        log("下一环节：" + std::to_string(step.part));
        DealData(step.part);
        if (step.start && layer && curModeIndex == step.part) layer->BranchPlay();
        return;
    case PartStepKind::End: layer->onGameOver(); return;
    case PartStepKind::EndOfList:
        layer->isRun = 0;
        layer->onGameOver();
        return;
    }
}

// ---- Play -------------------------------------------------------------------------------------------------------

void MovePicturePlayGamePractice::BranchPlay() {
    if (isGameOver) {
        Reset();
        isGameOver = false;
    }
    CountdonwStart(COUNTDOWN_TIME);
    isBranchPlaying = true;
}

void MovePicturePlayGamePractice::Play() {
    if (isGameOver) {
        Reset();
        isGameOver = false;
    }
    if (isBranchPlaying) CountdonwStart(COUNTDOWN_TIME);
}

void MovePicturePlayGamePractice::CountdonwStart(int countTime) {
    if (isCountingDown) {
        CountdownStop();
        return;
    }
    if (node().activeInHierarchy()) startRoutine(DisplayGameStartCountDown(countTime), "DisplayGameStartCountDown");
}

Routine MovePicturePlayGamePractice::DisplayGameStartCountDown(int countdonwTime) {
    isCountingDown = true;
    if (curMode != kVideoPart && curMode != kGuidePart)
        if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) layer->BranchPlay();
    if (curMode == kGuidePart) PlayNextMode();
    else if (curMode == kVideoPart && hasVideo && !isVideoPlaying) {
        isVideoPlaying = true;
        playVideo();
    }
    for (int left = countdonwTime; left > 0; --left) co_await wait::seconds(1);
    isCountingDown = false;
}

void MovePicturePlayGamePractice::CountdownStop() {
    isCountingDown = false;
    stopRoutine("DisplayGameStartCountDown");
}

void MovePicturePlayGamePractice::BranchPause() {
    if (isCountingDown) CountdownStop();
    isVideoPlaying = false;
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) layer->Pause();
    pauseVideo();
    isBranchPlaying = false;
    isPause = true;
    isCountingDown = false;
}

void MovePicturePlayGamePractice::Pause() {
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) layer->Pause();
}

void MovePicturePlayGamePractice::Back() {
    Pause();
    node().setActive(false);
    OnResultCallback(0, 0, 0, 0, 0, 0, "", "", -1, 0);
}

void MovePicturePlayGamePractice::Reset() {
    if (curMode != kVideoPart)
        if (MediaPlayer* v = video()) v->seek(static_cast<std::int64_t>(videoOffsetTime));
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) layer->ResetData();
}

void MovePicturePlayGamePractice::ResetData() {
    isPause = isSegment = false;
    curModeIndex = 0;
    curMode = -1;
}

void MovePicturePlayGamePractice::PlayNextMode() {
    if (!endsByMedia(curMode)) return;
    // Play during a guide sound moves on at once; the sound stops with its part.
    stopGuide();
    GameOverCallback(0);
}

int MovePicturePlayGamePractice::GetCorrectScore() const {
    const MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    return layer ? layer->correctScore : 0;
}

int MovePicturePlayGamePractice::GetStarNum() const {
    const MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    return layer ? layer->starNum : 0;
}

// ---- Video ------------------------------------------------------------------------------------------------------

void MovePicturePlayGamePractice::initVideo(const std::string& url) {
    _videoUrl = url;
    hasVideo = !url.empty() && fileExists(url);
    MediaPlayer* v = video();
    if (!v || !_videoPlayerNode) {
        hasVideo = false;
        return;
    }
    if (!hasVideo) {
        _videoPlayerNode->setActive(false);
        return;
    }
    _videoPlayerNode->setActive(true);
    if (!videoHooked_) {
        v->onEvent.add(bind(this, &MovePicturePlayGamePractice::OnVideoEvent));
        videoHooked_ = true;
    }
    v->open(url, false);
    v->pause();
}

void MovePicturePlayGamePractice::OnVideoEvent(MediaPlayer&, VideoEvent event, VideoError) {
    log(std::string("OnVideoEvent: ") + videoEventName(event));
    if (event == VideoEvent::FinishedPlaying && endsByMedia(curMode)) GameOverCallback(0);
    if (event == VideoEvent::Error && curMode == kVideoPart) GameOverCallback(0);
    if (event == VideoEvent::ReadyToPlay && curMode == kVideoPart && !isPause && isVideoPlaying) playVideo();
}

void MovePicturePlayGamePractice::playVideo() {
    if (MediaPlayer* v = video(); v && hasVideo) v->play();
}

void MovePicturePlayGamePractice::pauseVideo() {
    if (MediaPlayer* v = video(); v && hasVideo) v->pause();
}

} // namespace pellomar::pictures
