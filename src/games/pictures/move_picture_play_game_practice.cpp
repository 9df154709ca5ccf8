/*
 * Takes a practice from its loaded data to its reported result, steering a
 * MovePicturePlayGameLayer, a video player and a camera on the way. InitData picks between a list
 * of parts and one follow run. DealData starts a part; the end of a run, of the video or of the
 * guide sound comes to GameOverCallback, and nextPartStep then says where to go. parts_,
 * curModeIndex and curMode are the state these steps share. Results arrive in layerResult, which
 * grades the run here in a lesson branch and otherwise passes it to OnResultCallback.
 */
#include "games/pictures/move_picture_play_game_practice.h"

#include "bridge/api/api_request.h"
#include "bridge/ble/ble_helper.h"
#include "bridge/share/play_data.h"
#include "content/lessons/lesson_data.h"
#include "content/records/result_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/state/user_helper.h"
#include "engines/audio/audio_process.h"
#include "game_kit/results/result_posts.h"
#include "game_kit/results/result_tips.h"
#include "game_kit/rules/tried_run.h"
#include "games/pictures/move_picture_play_game_layer.h"
#include "lesson/overlay/item_operate.h"
#include "platform/render/graphic.h"
#include "platform/scene/time.h"
#include "platform/script/value.h"
#include "ui/input/click_listener.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/routine.h"
#include "platform/script/type.h"
#include "platform/video/media_player.h"
#include "platform/video/video_player.h"
#include "utils/engine/template_copy.h"

#include <cstdlib>

namespace pellomar::pictures {

namespace {
// These values are compared with the "mode" numbers of the material and passed on to the layer
// through FingGameMode, so they cannot be renumbered here alone.
constexpr int kVideoPart = 1, kDemonstrationPart = 2, kFollowPart = 3, kSlowPart = 4, kGuidePart = 5, kWholePart = 6;
// The mode of the report that a part list played to its end sends.
constexpr int kEndOfListMode = 6;

// True for the parts that end with their video or guide sound. In the other modes a finished
// video, a finished sound or a call of PlayNextMode leaves the part as it is.
bool endsByMedia(int mode) { return mode == kVideoPart || mode == kDemonstrationPart || mode == kGuidePart; }

/// The camera's small picture: between the piano switch and the score, clear of the cursor and the host's buttons.
constexpr glm::vec2 kPreviewSize{240, 135}, kPreviewAt{530, -20};
constexpr const char* kNotPassedTip = "你还没有过关！！";
constexpr const char* kTemplate = "games/pictures/move_picture.lua";
/// A branch's strip: pictures with their note names, each note waited for as long as a game's material does.
constexpr int kBranchPictureType = 2, kBranchWaitSeconds = 10;
} // namespace

// Builds the nesting that _initData reads: game_data[0] holds the id, and its material_data[0]
// holds the score's files. The clear_times and clear_level fields are not set; showAsBranch
// overwrites ruleArr after _initData has read them.
JsonNode branchMaterial(const ZIR::VideoStaveData& score, int resourceId) {
    JsonNode material = JsonNode::object();
    material.set("qvt", JsonNode(score.qvtName));
    material.set("bgMusic", JsonNode(score.accompaniment_url));
    material.set("video", JsonNode(score.videoUrl));
    material.set("picture_type", JsonNode(kBranchPictureType));
    material.set("wait_time", JsonNode(kBranchWaitSeconds));
    JsonNode materials = JsonNode::array();
    materials.add(std::move(material));
    JsonNode level = JsonNode::object();
    level.set("game_id", JsonNode(std::to_string(resourceId)));
    level.set("material_data", std::move(materials));
    JsonNode levels = JsonNode::array();
    levels.add(std::move(level));
    JsonNode data = JsonNode::object();
    data.set("game_type", JsonNode(MovePicturePlayGamePractice::kFollowType));
    data.set("game_data", std::move(levels));
    return data;
}

// Keeps the material's order, because DealData addresses a part by its position in this vector.
// The "index" field of the material is stored separately in the rule, for nextPartStep.
std::vector<PartRecord> readParts(const JsonNode& material) {
    std::vector<PartRecord> parts;
    for (const JsonNode& p : material["parts"].items()) {
        PartRecord r;
        r.rule.mode = p["mode"].asInt();
        const JsonNode& data = p["data"];
        // A part without a data object gets -2, so that it can be told from a part whose
        // part_index is given as -1.
        r.rule.partIndex = data.exists() && data.isObject() ? data["part_index"].asInt() : -2;
        // The key is spelled "precent" in the material and must stay so here. An entry with
        // precent 60 and index 2 becomes the pair {60, 2}.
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

// The strings are registered separately from the C++ names. Renaming a member does not rename its
// string, and a changed string is no longer found by whatever refers to the old one, so the odd
// spellings matter.
void MovePicturePlayGamePractice::describe(Type<MovePicturePlayGamePractice>& type) {
    type.field("MovePicturePlayGameObject", &MovePicturePlayGamePractice::MovePicturePlayGameObject)
        .field("movePicturePlayGameLayer", &MovePicturePlayGamePractice::movePicturePlayGameLayer)
        .field("scoreNode", &MovePicturePlayGamePractice::scoreNode)
        .field("scoreText", &MovePicturePlayGamePractice::scoreText)
        .field("_videoPlayerNode", &MovePicturePlayGamePractice::_videoPlayerNode)
        .field("captureButton", &MovePicturePlayGamePractice::captureButton)
        .field("videoRecordDot", &MovePicturePlayGamePractice::videoRecordDot)
        .field("videoRecordDispalyNode", &MovePicturePlayGamePractice::videoRecordDispalyNode)
        .field("videoRecordDisplayBg", &MovePicturePlayGamePractice::videoRecordDisplayBg)
        .field("videoRecordDispalyImage", &MovePicturePlayGamePractice::videoRecordDispalyImage)
        .field("videoRecordDisplayBgImage", &MovePicturePlayGamePractice::videoRecordDisplayBgImage)
        .method("VideoRecordCallBack", &MovePicturePlayGamePractice::VideoRecordCallBack)
        .method("OnGameResultPlayAgainClick", &MovePicturePlayGamePractice::OnGameResultPlayAgainClick)
        .method("OnGameResultPlayNextClick", &MovePicturePlayGamePractice::OnGameResultPlayNextClick)
        .method("close", &MovePicturePlayGamePractice::close)
        .method("BranchPlay", &MovePicturePlayGamePractice::BranchPlay)
        .method("BranchPause", &MovePicturePlayGamePractice::BranchPause);
}

// Looked up afresh at each call and null while there is no video node, so callers test the pointer
// before they use it.
MediaPlayer* MovePicturePlayGamePractice::video() const {
    return _videoPlayerNode ? _videoPlayerNode->get<MediaPlayer>() : nullptr;
}

// Hands the preview nodes to filming_ and ties the layer's events to this object. The nodes go in
// before hidePreview, which otherwise would have none to hide. Without a layer, the camera button
// is still wired.
void MovePicturePlayGamePractice::onFirstFrame() {
    filming_.preview = videoRecordDispalyNode;
    filming_.behind = videoRecordDisplayBg;
    filming_.dot = videoRecordDot;
    filming_.previewImage = videoRecordDispalyImage;
    filming_.behindImage = videoRecordDisplayBgImage;
    filming_.hidePreview();
    if (captureButton)
        ClickListener::Get(*captureButton).onClick = bind(this, [this](Node&) { VideoRecordCallBack(); });
    MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    if (!layer) return;
    // Marks the run as over, which makes the next BranchPlay or Play reset before it starts. goTo
    // also calls this action itself when a part list has been played to its end.
    layer->gameOverAction = bind(this, [this] {
        isGameOver = true;
        pauseVideo();
        // The take is complete with the run.
        if (filming_.isVideoRecording) stopVideoCapture();
    });
    // The camera films a run: the result ends the filming (the take is kept, its preview put away), and the camera
    // button waits, hidden, while the result shows, until a run is set up again.
    layer->onResultShown = bind(this, [this](bool shown) {
        if (shown) endFilmingAfterRun();
        Node* camera = captureButton.get();
        if (!camera) return;
        // The flag remembers that the result hid the button. A button that was already inactive
        // when the result appeared is therefore not switched on when the result goes away.
        if (shown && camera->activeSelf()) {
            cameraHiddenByResult_ = true;
            camera->setActive(false);
        } else if (!shown && cameraHiddenByResult_) {
            cameraHiddenByResult_ = false;
            camera->setActive(true);
        }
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
    // A guide sound or countdown left from the previous data must not reach into the new one: its
    // end would finish a part, or report a start, that does not belong to it.
    stopGuide();
    CountdownStop();
    isGameOver = false;
    isBranchPlaying = false;
    // The callbacks are bound before the data is read because loading can already end a part. A
    // first video part without its file calls GameOverCallback inside DealData, and a list that
    // ends there reports through gameResultCallback.
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) {
        layer->gameResultCallback = bind(this, &MovePicturePlayGamePractice::layerResult);
        layer->onGameOverCallback = bind(this, &MovePicturePlayGamePractice::GameOverCallback);
    }
    // The two types lead to different loaders: a part list goes through DealData, a follow game is
    // started as one run. With another game_Type the data is left unread.
    if (game_Type == kPartsType) SetParse(data);
    else if (game_Type == kFollowType) _initData(data);
}

// Loads a part list. curMode stays -1, meaning no part is running, until DealData(0) sets it, and
// the layer receives the whole material before the first part selects a mode on it.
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
        layer->videoBehind = false;
        layer->setData(data, material["part_type"].asInt(), std::move(partList));
    }
    // With an empty list no part is started, and curMode stays -1, so events from the video are
    // ignored.
    if (parts_.empty()) logError("没有环节：只能返回");
    else DealData(0);
}

// Loads a game that is one run without parts. The empty parts_ is what later tells
// GameOverCallback that the end of this run is the end of the practice.
void MovePicturePlayGamePractice::_initData(const JsonNode& data) {
    const JsonNode& level = data["game_data"][0];
    const JsonNode& material = level["material_data"][0];
    const std::string url = material["video"].asString();
    lessonName = material_name;
    // This has to come before the layer is set up, since initVideo decides hasVideo and
    // videoBehind is copied from it below.
    initVideo(url.empty() ? std::string() : lessonPath(url, true));
    // The order is lock mode, times to clear, level to clear. With lockMode 1, clear_times 2 and
    // clear_level 3 the rule becomes {1, 2, 3}. Null data leaves the earlier rule in place.
    if (!data.isNull()) ruleArr = {lockMode, level["clear_times"].asInt(), level["clear_level"].asInt()};
    parts_.clear();
    curModeIndex = 0;
    curMode = kFollowPart;
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) {
        layer->isMusic = false;
        layer->videoBehind = hasVideo;
        layer->setData(data, -1, {});
        // One run along the whole piece, stopping at each note, over the video.
        layer->FingGameMode(kFollowPart, -1, "", 0, 0, "");
    }
}

// Loads from ready paths instead of material. It selects no mode on the layer, and with curMode at
// -1 the finish of the video does not end anything.
void MovePicturePlayGamePractice::SetData(const std::string& qvtPath, const std::string& musicPath,
                                          const std::string& bgPath, const std::string& cursorPath,
                                          const std::string& videoPath, const std::string& materialType) {
    initVideo(videoPath);
    parts_.clear();
    curMode = -1;
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get())
        layer->setData(qvtPath, musicPath, bgPath, cursorPath, materialType);
}

// Copies the outer callbacks and nodes onto the layer as they are at this moment. They have to be
// assigned before the call, because a later assignment does not reach the layer by itself.
void MovePicturePlayGamePractice::setCallbackDone() {
    MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    if (!layer) return;
    layer->gameResultCallback = bind(this, &MovePicturePlayGamePractice::layerResult);
    InitGameScoreChangedCallBack();
    InitStaveGameOverEventCallBack();
    layer->isInBranchTimeLine = true;
    // An outer callback that is not set leaves the layer's own replay or next handler as it was.
    if (onReplayCallback) layer->rePlayCallBack = onReplayCallback;
    if (nextCallBack) layer->nextCallBack = nextCallBack;
    GetBitPauseBtnObj(baseGameCtrlObj.get(), backObj.get());
    // Every game hands its lesson resource on as a pass practice: in lessons only its flags change.
    auto resource = std::make_shared<ZIR::BITResource>();
    // curBitResource, with its id as text, is a different member from _curBITResource. Text that
    // does not start with a number gives id 0 through atoi.
    resource->id = std::atoi(curBitResource.id.c_str());
    resource->type = ZIR::ResourceType_MusicalBasisGame;
    ShowAsPassPractice(nullptr, resource, 1);
}

// Removes the listeners of the layer's score event and adds none in their place.
void MovePicturePlayGamePractice::InitGameScoreChangedCallBack() {
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) layer->onGameScoreChanged.clear();
}

void MovePicturePlayGamePractice::InitStaveGameOverEventCallBack() {
    MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    if (!layer) return;
    // Clearing first keeps a repeated setCallbackDone from stacking handlers, which would call
    // endCallback and onGameOver more than once for one run.
    layer->onStaveGameOverEvent.clear();
    layer->onStaveGameOverEvent.add(bind(this, [this](const GameScore&) {
        isGameOver = true;
        pauseVideo();
        if (BLEHelper::exists()) BLEHelper::instance().TurnAllLight(false);
        // The take is complete with the run.
        if (filming_.isVideoRecording) stopVideoCapture();
        // The outer listeners are told last, when the video is paused, the lights are off and the
        // take has been stopped.
        if (endCallback) endCallback(*this);
        if (onGameOver) onGameOver();
    }));
}

// Receives the end of a run from the layer, and also the end-of-list report that goTo sends
// through the same callback.
void MovePicturePlayGamePractice::layerResult(int status, int score, int level, int passCut, int allCut, int mode,
                                              std::string jsonData, std::string liveResultData, int showIntegralTime,
                                              int integral) {
    // The take is complete with the run it filmed.
    if (filming_.isVideoRecording) stopVideoCapture();
    // In a lesson branch the practice grades and posts the run itself, so OnResultCallback is not
    // reached from here.
    if (inLessonBranch_) {
        endBranchRun();
        return;
    }
    const MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    // The card tells what the last run was: the beats played right without a wrong try first, of all, and the
    // points the child saw. A note let pass, or found only after wrong keys, does not pass the run; nor does a run
    // with more wrong tries than beats, as a voice moving about until it meets each note gives.
    const TriedRun beats{layer ? layer->allBeatNum : 0, layer ? layer->firstTryBeatNum : 0,
                         layer ? layer->wrongTries : 0};
    // With 10 beats, 8 of them right on the first try, and 3 wrong tries, beats is {10, 8, 3} and
    // the verdict is given 8 of 10 together with the layer's score. Without a layer the counts and
    // the score are 0.
    const GameVerdict verdict =
        GameVerdict::of(knewAnswers(beats), beats.firstTry, beats.items, layer ? layer->score : 0);
    OnResultCallback(status, score, level, passCut, allCut, mode, jsonData, liveResultData, showIntegralTime,
                     integral, verdict);
}

// ---- Parts ----------------------------------------------------------------------------------------------------------

void MovePicturePlayGamePractice::DealData(int curIndex) {
    // An index outside the list is refused before anything has changed, so the running part goes
    // on. goTo relies on this when it compares curModeIndex afterwards.
    if (curIndex < 0 || curIndex >= static_cast<int>(parts_.size())) return;
    // The guide of the part being left is stopped before curMode changes; otherwise its end could
    // be taken for the end of the new part.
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
        // initVideo leaves the video paused, so it is started after it. The flag lets a later
        // ReadyToPlay event start the video again, and keeps the countdown from starting one that
        // is already playing.
        isVideoPlaying = true;
        if (hasVideo) playVideo();
        break;
    // The video is opened and stays paused here. The layer can start it through
    // onPlayVideoCallback.
    case kDemonstrationPart: initVideo(videoPath); break;
    case kGuidePart:
    case kFollowPart:
    case kSlowPart:
    case kWholePart:
        // The strip has the screen to itself: the video of a part before it is put away.
        pauseVideo();
        // With the flag off, neither a late ReadyToPlay event nor a countdown counts the old video
        // as playing.
        isVideoPlaying = false;
        if (_videoPlayerNode) _videoPlayerNode->setActive(false);
        break;
    default: break;
    }
    // The slow part alone brings its own music and speed; for the others the layer gets an empty
    // path and a speed of 0.
    if (curMode == kSlowPart) {
        music = p.slowMusic.empty() ? std::string() : lessonPath(p.slowMusic);
        speed = p.temp;
    }
    // A part_index of 0 or 3 makes the part a segment, and -1 does not. The -2 that readParts
    // gives a part without data counts as a segment too.
    isSegment = p.rule.partIndex != -1;
    if (layer) layer->FingGameMode(curMode, p.rule.partIndex, music, p.showResult, speed, videoPath);
    if (curMode == kGuidePart) playGuide(audioPath);
    // A video part whose video cannot be had would wait for ever: it ends at once.
    if (curMode == kVideoPart && !hasVideo) {
        log("视频不存在，跳过：" + videoPath);
        // This can lead straight back into DealData through goTo, so several video parts without
        // files in a row are passed in nested calls. It stays the last step, because curMode and
        // curModeIndex may belong to a later part when it returns.
        GameOverCallback(0);
    }
}

// Plays the guide sound and ends the part with it. The flags are set before PlayMp3, so that an
// end reported during that call is not overwritten by a flag set afterwards.
void MovePicturePlayGamePractice::playGuide(const std::string& path) {
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) layer->isPlayAudio = 1;
    guidePlaying_ = true;
    // The token ties the end of a sound to its start. If this sound gets 5 and stopGuide then
    // raises guideToken_ to 6, a late end still carrying 5 is dropped.
    const int token = ++guideToken_;
    AudioManager::Instance()->PlayMp3(path, {}, bind(this, [this, token] {
                                          if (token != guideToken_) return;
                                          guidePlaying_ = false;
                                          if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get())
                                              layer->isPlayAudio = 0;
                                          // The mode is tested again when the sound ends, so that
                                          // a part which ends by its notes is not finished by a
                                          // sound.
                                          if (endsByMedia(curMode)) GameOverCallback(0);
                                      }),
                                      1);
}

void MovePicturePlayGamePractice::stopGuide() {
    // A guide sound cut short ends nothing: its end belongs to the part that started it.
    ++guideToken_;
    // The player is stopped only while a guide is sounding, because another sound played through
    // the same AudioManager should not be cut off by a change of part.
    if (guidePlaying_) AudioManager::Instance()->StopMp3();
    guidePlaying_ = false;
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) layer->isPlayAudio = 0;
}

// Meeting point for the ends of parts. Ends that come from a video, a guide sound or a missing
// video file pass a score of 0, so the part's next rules are judged with 0 in those cases.
void MovePicturePlayGamePractice::GameOverCallback(float score) {
    MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    if (!layer) return;
    if (parts_.empty()) {
        // One run and no parts: the run's end is the practice's.
        layer->onGameOver();
        return;
    }
    // nextPartStep works on the bare rules, without the files of the parts, so they are copied out
    // in list order. Positions in this vector equal positions in parts_.
    std::vector<MovePart> rules;
    for (const PartRecord& p : parts_) rules.push_back(p.rule);
    goTo(nextPartStep(rules, curModeIndex, score));
}

// Carries out the step chosen by nextPartStep. GameOverCallback has already returned when there is
// no layer, which is why the two ending cases use the pointer without a test.
void MovePicturePlayGamePractice::goTo(const PartStep& step) {
    MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    switch (step.kind) {
    case PartStepKind::Wait: return;
    case PartStepKind::Again:
    case PartStepKind::Go:
        log("下一环节：" + std::to_string(step.part));
        DealData(step.part);
        // The index is compared because DealData may have refused the part or already moved past
        // it. If part 2 is a video without its file and DealData has gone on to part 3,
        // curModeIndex is 3 and part 2 must not start the layer.
        if (step.start && layer && curModeIndex == step.part) layer->BranchPlay();
        return;
    case PartStepKind::End: layer->onGameOver(); return;
    case PartStepKind::EndOfList:
        // The list is played to its end, whatever its last part was (a demonstration's video, too): the practice
        // reports that, not the last part's own score.
        layer->isRun = 0;
        // The report goes first, while a take may still be recording, and layerResult closes that
        // take. gameOverAction then marks the run as over, so the next play begins with a reset.
        if (layer->gameResultCallback) layer->gameResultCallback(0, 0, 0, 0, 0, kEndOfListMode, "", "", -1, 0);
        if (layer->gameOverAction) layer->gameOverAction();
        return;
    }
}

// ---- Play -------------------------------------------------------------------------------------------------------

void MovePicturePlayGamePractice::BranchPlay() {
    // Filming ends before the reset because Reset throws away a take that is still recording,
    // while endFilmingAfterRun stops and keeps it. In the other order a finished run would lose
    // its film.
    if (isGameOver) {
        endFilmingAfterRun();
        Reset();
        isGameOver = false;
    }
    CountdonwStart(COUNTDOWN_TIME);
    // Marks that play was asked for. Play starts a countdown again only while this is set, and
    // BranchPause clears it.
    isBranchPlaying = true;
}

// Starts a run over for a practice already put into play, as after the result's play-again button.
// Without an earlier BranchPlay, or after BranchPause, it may reset but starts no countdown.
void MovePicturePlayGamePractice::Play() {
    if (isGameOver) {
        endFilmingAfterRun();
        Reset();
        isGameOver = false;
    }
    if (isBranchPlaying) CountdonwStart(COUNTDOWN_TIME);
}

// Works as a switch: a call while a countdown is running cancels it and does not begin another.
void MovePicturePlayGamePractice::CountdonwStart(int countTime) {
    if (isCountingDown) {
        CountdownStop();
        return;
    }
    // The name given here must match the one in CountdownStop, which finds the routine by it. On
    // an inactive node no routine is started, so isCountingDown stays false.
    if (node().activeInHierarchy()) startRoutine(DisplayGameStartCountDown(countTime), "DisplayGameStartCountDown");
}

// The part itself starts at the top, before the waiting; what follows the countdown is the report
// to filming_ and to the outer listener.
Routine MovePicturePlayGamePractice::DisplayGameStartCountDown(int countdonwTime) {
    isCountingDown = true;
    if (curMode != kVideoPart && curMode != kGuidePart)
        if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) layer->BranchPlay();
    // Play during a guide part means moving on, so the part is ended here. A video part is started
    // unless DealData has already set it playing.
    if (curMode == kGuidePart) PlayNextMode();
    else if (curMode == kVideoPart && hasVideo && !isVideoPlaying) {
        isVideoPlaying = true;
        playVideo();
    }
    // A count of 3 waits one second three times. A count of 0 or less skips the loop and reports
    // at once.
    for (int left = countdonwTime; left > 0; --left) co_await wait::seconds(1);
    // Cleared before the report, so that a listener which asks for play again starts a new
    // countdown and does not cancel this one.
    isCountingDown = false;
    onStavePlayAfterCountdownCallBack();
}

void MovePicturePlayGamePractice::CountdownStop() {
    // A stopped routine does not reach its own line that clears the flag, so it is cleared here.
    // The report after the countdown is not made either.
    isCountingDown = false;
    stopRoutine("DisplayGameStartCountDown");
}

// Halts what can run on by itself: countdown, layer, video, filming and scroll moves. It also
// clears isBranchPlaying, so a later Play does not count down until BranchPlay has been called.
void MovePicturePlayGamePractice::BranchPause() {
    if (isCountingDown) CountdownStop();
    isVideoPlaying = false;
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) layer->Pause();
    pauseVideo();
    if (filming_.isVideoRecordEnable) pauseVideoCapture();
    scrollMoves_.stop();
    isBranchPlaying = false;
    // Keeps a ReadyToPlay event that arrives after the pause from starting a video part again.
    isPause = true;
    isCountingDown = false;
}

// Pauses the layer alone. Unlike BranchPause it does not itself touch the countdown, the filming
// or the isBranchPlaying flag.
void MovePicturePlayGamePractice::Pause() {
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) layer->Pause();
}

void MovePicturePlayGamePractice::Back() {
    Pause();
    node().setActive(false);
    if (inLessonBranch_) {
        // The branch ends with the practice's own verdict; the lesson goes on.
        const std::optional<PassRule>& rule = runEnd_.rule();
        // The first value tells whether the branch had to be passed, and is false when there is no
        // rule; the second tells whether it was.
        if (branchBack_) branchBack_(rule && rule->needPass(), practicePassed, false, 0);
        return;
    }
    // Leaving reports zeros with mode 0, so it can be told from the end of a part list, which
    // reports mode 6.
    OnResultCallback(0, 0, 0, 0, 0, 0, "", "", -1, 0);
}

// Puts the current run back to its start but keeps the part list and the current part. ResetData,
// by contrast, forgets the part and leaves the layer and the video alone.
void MovePicturePlayGamePractice::Reset() {
    // A video that accompanies the strip goes back to videoOffsetTime, not to 0. In a video part
    // the position is left as it is.
    if (curMode != kVideoPart)
        if (MediaPlayer* v = video()) v->seek(static_cast<std::int64_t>(videoOffsetTime));
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) layer->ResetData();
    // A run started again throws its half-written take away.
    if (filming_.isVideoRecording) {
        filming_.dropUnfinishedTake();
        AudioProcess::resetWriteRecordFile();
    }
}

// Returns to the state before the first part. With curMode at -1, a video or sound that ends
// afterwards no longer moves the practice on, until DealData picks a part again.
void MovePicturePlayGamePractice::ResetData() {
    isPause = isSegment = false;
    curModeIndex = 0;
    curMode = -1;
}

void MovePicturePlayGamePractice::PlayNextMode() {
    // Parts that end by their notes cannot be skipped this way.
    if (!endsByMedia(curMode)) return;
    // Play during a guide sound moves on at once; the sound stops with its part.
    stopGuide();
    GameOverCallback(0);
}

void MovePicturePlayGamePractice::GetBitPauseBtnObj(Node* bitPauseBtnObj, Node* backObj) {
    MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    if (!layer) return;
    layer->bitPauseBtnObj = Ref<Node>(bitPauseBtnObj);
    layer->bitBackBtnObj = Ref<Node>(backObj);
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
    // A path counts as a video only if the file is there. Playing, pausing and showing the video
    // are decided by hasVideo, so a missing file makes them do nothing and no caller has to check
    // again.
    hasVideo = !url.empty() && fileExists(url);
    MediaPlayer* v = video();
    // Without a player hasVideo is forced to false even if the file exists; otherwise a video part
    // would wait for an end that cannot come.
    if (!v || !_videoPlayerNode) {
        hasVideo = false;
        return;
    }
    if (!hasVideo) {
        _videoPlayerNode->setActive(false);
        return;
    }
    _videoPlayerNode->setActive(true);
    // initVideo runs for many parts on the same player. A second handler would report one finish
    // twice and could carry the list past a part.
    if (!videoHooked_) {
        v->onEvent.add(bind(this, &MovePicturePlayGamePractice::OnVideoEvent));
        videoHooked_ = true;
    }
    // The video is left opened and paused; the caller decides when it plays.
    v->open(url, false);
    v->pause();
}

// An error ends a video part, which has nothing else to wait for, while a demonstration goes on
// with its layer. The finish ends both kinds, and is ignored when the video merely runs behind a
// follow part.
void MovePicturePlayGamePractice::OnVideoEvent(MediaPlayer&, VideoEvent event, VideoError) {
    log(std::string("OnVideoEvent: ") + videoEventName(event));
    if (event == VideoEvent::FinishedPlaying && endsByMedia(curMode)) GameOverCallback(0);
    if (event == VideoEvent::Error && curMode == kVideoPart) GameOverCallback(0);
    // Opening may finish after DealData has asked for play, so play is repeated when the player is
    // ready. A pause in the meantime is respected through isPause and isVideoPlaying.
    if (event == VideoEvent::ReadyToPlay && curMode == kVideoPart && !isPause && isVideoPlaying) playVideo();
}

void MovePicturePlayGamePractice::playVideo() {
    if (MediaPlayer* v = video(); v && hasVideo) v->play();
}

void MovePicturePlayGamePractice::pauseVideo() {
    if (MediaPlayer* v = video(); v && hasVideo) v->pause();
}

// ---- The lesson resource -----------------------------------------------------------------------------------------

void MovePicturePlayGamePractice::resetShowStyle(NSShowStyle style) {
    const auto show = [](const Ref<Node>& n, bool on) {
        if (n) n->setActive(on);
    };
    // The two music score styles change the video alone and leave the score node as the previous
    // style set it. In a branch the score is shown unless the teacher is playing.
    switch (style) {
    case NSShowStyle::BranchTimeLine:
        show(_videoPlayerNode, hasVideo);
        show(scoreNode, !isTeacherPlayMode);
        break;
    case NSShowStyle::MasterTimeLine:
    case NSShowStyle::Editor:
        show(_videoPlayerNode, false);
        show(scoreNode, false);
        break;
    case NSShowStyle::MusicScore: show(_videoPlayerNode, false); break;
    case NSShowStyle::MusicScoreVideo: show(_videoPlayerNode, hasVideo); break;
    }
}

MovePicturePlayGamePractice* MovePicturePlayGamePractice::CreateBranchView(Node& parent) {
    return inactiveCopyOf<MovePicturePlayGamePractice>(kTemplate, "MovePicturePlayGamePractice", "看图弹琴练习",
                                                       &parent);
}

// Prepares the practice for a run inside a lesson. It returns false, with nothing changed, when
// the resource does not carry VideoStaveData. The steps below overwrite each other's defaults, so
// their order matters.
bool MovePicturePlayGamePractice::showAsBranch(Node& parent, const ZIR::BITResourcePtr& resource,
                                               const ZIR::BITEvent& event, int historyPassedTime) {
    const auto* score = resource ? resource->dataAs<ZIR::VideoStaveData>() : nullptr;
    if (!score) return false;
    node().setParent(&parent, false);
    node().setActive(true);
    // Forgetting the old request makes its late reply fail the comparison in endBranchRun, so an
    // earlier run cannot open a result panel over this one.
    scorePost_.reset();
    runEnd_.cancel();
    stopGuide();
    CountdownStop();
    isGameOver = isBranchPlaying = false;
    inLessonBranch_ = true;
    branchEvent_ = event;
    // Taken when the branch opens, so the score is posted to this lesson even if the current
    // lesson has changed by the end of the run.
    lessonId_ = LessonData::Instance().getCurrentLessonId();
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) {
        layer->gameResultCallback = bind(this, &MovePicturePlayGamePractice::layerResult);
        layer->onGameOverCallback = bind(this, &MovePicturePlayGamePractice::GameOverCallback);
    }
    _initData(branchMaterial(*score, resource->id));
    // Set after _initData, which fills lessonName from material_name.
    lessonName = resource->name;
    beginRun();
    // Zeros are the default for a branch without a rule. ShowAsBranchTimeline then replaces them
    // if the event brings at least three values, so {1, 2, 3} also sets lockMode to 1. setRule has
    // to follow both.
    ruleArr = {0, 0, 0};
    lockMode = 0;
    ShowAsBranchTimeline(&parent, resource, event, 0, historyPassedTime);
    runEnd_.setRule(PassRule::of(ruleArr), passesFromHistory(historyPassedTime));
    practicePassed = false;
    Show(parent, resource, ZIR::BITShowMode_Branch);
    // Show ends in the master timeline style for a new resource, which hides the video and the
    // score. This call brings them back, so it has to come after Show.
    resetShowStyle(NSShowStyle::BranchTimeLine);
    return true;
}

// The first two callbacks are accepted and dropped. The third is kept, and Back calls it when the
// branch ends.
void MovePicturePlayGamePractice::setBranchCallbacks(Callback<void()>, Callback<void()>,
                                                     ZIR::OnBranchBackCallBack onBack) {
    branchBack_ = std::move(onBack);
}

void MovePicturePlayGamePractice::branchPlay() {
    // The lesson's play button while the branch is open: the resource's play, as a timeline's play event gives it.
    BITPlay(branchEvent_, 0, true);
}

// Grades the run, records it and then brings up the result panel, either at once or when the reply
// to the score post arrives.
void MovePicturePlayGamePractice::endBranchRun() {
    const MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    // A branch counts the beats that were right in the end, while layerResult counts first tries
    // for the other case. With 9 of 10 beats right, 7 of them at once, the grade here is made from
    // 9 and the verdict there from 7.
    const int right = layer ? layer->correctBeatNum : 0;
    const int all = layer ? layer->allBeatNum : 0;
    const int points = layer ? layer->score : 0;
    const GradedTake take = gradeTake({0, 0, right, all}, static_cast<float>(points));
    runEnd_.record(take, {.again = bind(this, &MovePicturePlayGamePractice::OnGameResultPlayAgainClick),
                          .next = bind(this, &MovePicturePlayGamePractice::OnGameResultPlayNextClick)});
    // practicePassed is set before the panel can appear, because the next button tests it and Back
    // hands it to the lesson. ResultData gets the same value for the panel.
    practicePassed = runEnd_.count(take.levelIndex, false, false).passed;
    ResultData::Instance().passed = practicePassed;
    collectPlayData();
    const int resourceId = _curBITResource ? _curBITResource->id : -1;
    const auto post = lessonScorePost(RunPlace{lessonId_, resourceId, 0}, take, practicePassed, {});
    // Without a post there is no reply to wait for, so the panel is shown straight away.
    if (!post) {
        showResultPanle();
        return;
    }
    // The new request replaces the previous one, and its address then serves as the mark by which
    // the reply is matched to this run.
    scorePost_ = APIRequest::Create();
    scorePost_->SetTimeOut(post->timeoutSeconds);
    sendScorePost(*scorePost_, APIRequest::kHttpMethodGET, post->path, post->fields, node(),
                  bind(this, [this](APIRequest& request, bool ok, const std::string& text) {
                      // A reply for a run from before the branch was shown again is late.
                      if (&request != scorePost_.get()) return;
                      onPracticeScoreCallback(ok, text);
                  }));
}

void MovePicturePlayGamePractice::Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) {
    if (!bitResource) return;
    node().setParent(&parent, false);
    node().setActive(true);
    if (MovePicturePlayGameObject) MovePicturePlayGameObject->setActive(true);
    if (scoreText) scoreText->setText("0");
    // Resources are compared by id, not by pointer, so a fresh object for the same resource counts
    // as the same one.
    const bool same = _curBITResource && _curBITResource->id == bitResource->id;
    if (!same) {
        _curBITResource = bitResource;
        isTeacherPlayMode = false;
    } else if (mode != ZIR::BITShowMode_Editor && mode != ZIR::BITShowMode_Master) {
        // Showing the same resource again in a mode other than editor or master keeps the present
        // style and the teacher flag.
        return;
    }
    // Modes other than the editor, the branch mode included, get the master timeline style here.
    resetShowStyle(mode == ZIR::BITShowMode_Editor ? NSShowStyle::Editor : NSShowStyle::MasterTimeLine);
}

// Hiding also pauses, so that the layer, the video and a countdown do not run on unseen.
void MovePicturePlayGamePractice::Hidden() {
    if (MovePicturePlayGameObject) MovePicturePlayGameObject->setActive(false);
    node().setActive(false);
    BranchPause();
}

void MovePicturePlayGamePractice::onClose() {
    Hidden();
    // The listener is called last, since it may take the item away; nothing here uses the object
    // afterwards.
    if (removeCallback) removeCallback(*this);
}

void MovePicturePlayGamePractice::PlaybackData(const ZIR::BITEvent&, int, bool) { ::pellomar::logError("PlaybackData"); }

// Takes scroll events alone, and only for an active, enabled practice that is playing. The moves
// start here, and onFrame carries them on.
void MovePicturePlayGamePractice::Move(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) {
    if (!node().activeInHierarchy() || !enabled() || bitEvent.type != ZIR::BITEventType_Scroll) return;
    const auto* scroll = bitEvent.payload<ZIR::BITEvent_Scroll>();
    if (!scroll || !isPlay) return;
    scrollMoves_.start(scroll->children, bitEvent.absoluteTime, curTime);
}

void MovePicturePlayGamePractice::onFrame() {
    const MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    // The scripted scrolling rests while the layer is in a run, so the two do not move the strip
    // against each other. Frame time is turned into whole milliseconds and cut off: 0.0167 seconds
    // gives 16.
    if (scrollMoves_.running() && (!layer || layer->isRun != 1)) scrollMoves_.step(static_cast<int>(Time::delta() * 1000));
    const ScreenDevice& device = ScreenResolution::device();
    // A device without an orientation function falls back to the orientation the screen is
    // currently set to.
    const ScreenOrientation held = device.orientation ? device.orientation() : ScreenResolution::curOrientation;
    filming_.followOrientation(static_cast<int>(held));
}

void MovePicturePlayGamePractice::OnScrollCallback(float xPercent, float yPercent) {
    if (scrollCallback) scrollCallback(*this, xPercent, yPercent);
}

void MovePicturePlayGamePractice::OnSetIndexCallback(int index, int beatIndex) {
    if (setIndexCallback) setIndexCallback(*this, index, beatIndex);
}

void MovePicturePlayGamePractice::registerOpreateCallback(Node*, ItemOperate* itemOperate,
                                                          ZIR::onResRemoveCallBack remove,
                                                          ZIR::onRecognizeClickCallback recognize) {
    if (itemOperate) {
        curItemOperate.reset(itemOperate);
        itemOperate->addToItem(node(), ZIR::ResourceType_Stave, ItemOperate::kAboveAnchors, ItemOperate::kAbovePivot,
                               {0, 0});
        if (itemOperate->removeObj)
            ClickListener::Get(*itemOperate->removeObj).onClickAction = bind(this, &MovePicturePlayGamePractice::onClose);
        if (itemOperate->playObj)
            ClickListener::Get(*itemOperate->playObj).onClickAction = bind(this, &MovePicturePlayGamePractice::onPlayClick);
        if (itemOperate->recognizeObj)
            ClickListener::Get(*itemOperate->recognizeObj).onClickAction = bind(this, [this] {
                if (recognizeClickCallback) recognizeClickCallback(*this, ZIR::ResourceType_Stave, 2);
            });
    }
    // Storing these after the handlers are bound is enough, because the handlers read the members
    // at the moment of the click. They are stored even when no itemOperate is given.
    removeCallback = std::move(remove);
    recognizeClickCallback = std::move(recognize);
}

void MovePicturePlayGamePractice::onPlayClick() {
    MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    if (!layer) return;
    // The strip has no scroll bar of its own: its place is given as the share of the piece played.
    const float x = 0;
    // Any isRun value other than 0 counts as running, so the click pauses. The listener hears of
    // play before the layer starts, and of a pause after the layer has stopped.
    if (layer->isRun == 0) {
        if (playCallback) playCallback(*this, 1, 1, x, 0);
        layer->Play();
    } else {
        layer->Pause();
        if (pauseCallback) pauseCallback(*this, x);
    }
}

// Builds a branch event with subType 3, which ShowAsBranchTimeline reads as practice by the child
// and not by the teacher. It fills no ruleArr for the event.
void MovePicturePlayGamePractice::ShowAsPassPractice(Node* parent, const ZIR::BITResourcePtr& staveResource,
                                                     int pMode) {
    ZIR::BITEvent event;
    event.type = ZIR::BITEventType_BranchTimeline;
    ZIR::BITEvent_BranchTimeline branch;
    branch.time = 0;
    branch.type = ZIR::BITEventType_BranchTimeline;
    branch.subType = static_cast<ZIR::BITEventType>(3);
    event.obj = branch;
    ShowAsBranchTimeline(parent, staveResource, event, pMode, 0);
    PlayData& play = PlayData::Instance();
    // Statuses left from an earlier practice would be counted by collectPlayData, which takes
    // their number as the beats played.
    play.play_beats_status_arr.clear();
    play.id = std::to_string(staveResource ? staveResource->id : 0);
}

void MovePicturePlayGamePractice::ShowAsBranchTimeline(Node*, const ZIR::BITResourcePtr& staveResource,
                                                       const ZIR::BITEvent& bitEvent, int, int) {
    inBranchTimeline = true;
    if (MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get()) layer->isInBranchTimeLine = true;
    const auto* branch = bitEvent.payload<ZIR::BITEvent_BranchTimeline>();
    if (branch && static_cast<int>(branch->subType) == 3) {
        isTeacherPlayMode = false;
        // A rule with fewer than three values is ignored as a whole, so ruleArr and lockMode keep
        // what they had.
        if (branch->ruleArr.size() >= 3) {
            ruleArr = branch->ruleArr;
            lockMode = ruleArr[0];
        }
    } else {
        isTeacherPlayMode = true;
    }
    // This resource type brings its own video and offset, and videoOffsetTime is the position
    // Reset returns to. With other types the video set up earlier stays in place.
    if (staveResource && staveResource->type == ZIR::ResourceType_DrumStavePractice)
        if (const auto* d = staveResource->dataAs<ZIR::VideoStaveData>()) {
            videoOffsetTime = static_cast<float>(d->offsetTime);
            initVideo(lessonPath(d->videoUrl, true));
        }
}

// ---- Filming the child --------------------------------------------------------------------------------------------

void MovePicturePlayGamePractice::VideoRecordCallBack() {
    if (onPlayCtrlClick) onPlayCtrlClick();
    // The camera is set up only when toggle asks for it. Reset follows in either case, so the run
    // starts over after the button is pressed.
    if (filming_.toggle(hasVideo)) createVideoProcess();
    Reset();
}

void MovePicturePlayGamePractice::createVideoProcess() { filming_.createVideoProcess(kPreviewSize, kPreviewAt); }
void MovePicturePlayGamePractice::startVideoCapture() { filming_.startVideoCapture(); }
void MovePicturePlayGamePractice::pauseVideoCapture() { filming_.pauseVideoCapture(); }
void MovePicturePlayGamePractice::stopVideoCapture() { filming_.stopVideoCapture(); }
void MovePicturePlayGamePractice::deleteRecordVideoFile() { filming_.deleteRecordVideoFile(); }
void MovePicturePlayGamePractice::stopVideoProcess() { filming_.stopVideoProcess(); }
void MovePicturePlayGamePractice::pauseVideoProcess() { filming_.pauseVideoProcess(); }

void MovePicturePlayGamePractice::onStavePlayAfterCountdownCallBack() {
    // filming_ hears of the end of the countdown before the outer listener does.
    filming_.onCountdownEnd();
    if (playAfterCountdownCallback) playAfterCountdownCallback(*this, 1, 1, 0, 0);
}

void MovePicturePlayGamePractice::endFilmingAfterRun() {
    // Play after the end: the finished take is kept, and the camera that filmed it is stopped, not left running.
    if (!filming_.isVideoRecordEnable) return;
    // The take is closed before the camera process stops, so that it is kept. close and onDisabled
    // drop an unfinished take instead.
    if (filming_.isVideoRecording) filming_.stopVideoCapture();
    filming_.hidePreview();
    filming_.stopVideoProcess();
}

void MovePicturePlayGamePractice::close() {
    if (BLEHelper::exists()) BLEHelper::instance().TurnAllLight(false);
    if (filming_.isVideoRecordEnable) {
        filming_.hidePreview();
        filming_.dropUnfinishedTake();
        filming_.stopVideoProcess();
    }
    // Outside a branch the node stays active, and hiding it is left to whoever opened the
    // practice.
    if (inBranchTimeline) node().setActive(false);
}

// A practice switched off in the middle of a run does not keep its half-written take, and the
// camera is stopped.
void MovePicturePlayGamePractice::onDisabled() {
    if (!filming_.isVideoRecordEnable) return;
    filming_.hidePreview();
    filming_.dropUnfinishedTake();
    filming_.stopVideoProcess();
}

void MovePicturePlayGamePractice::onDestroyed() {
    LittleGameBase::onDestroyed();
    if (filming_.isVideoRecordEnable) filming_.stopVideoProcess();
}

// ---- The result panel and the play record ---------------------------------------------------------------------------

void MovePicturePlayGamePractice::showResultPanle() {
    // Read once at the start, so that pausing the camera process cannot change the answer used for
    // hasRecordVideo below. The panel is told of a film only if filming was on and a take exists.
    const bool filmed = filming_.isVideoRecordEnable;
    if (filmed) filming_.pauseVideoProcess();
    Tipsmanager::Instance().HideTips();
    ResultData& r = ResultData::Instance();
    r.hasRecordVideo = filmed && filming_.hasTake();
    r.videoPath = filming_._recordVideoPath;
    // A panel that cannot be opened is logged and goes no further, so the exception does not
    // escape into the reply handler or run end that called this.
    try {
        ValueEntries table{{"lessonName", Value(lessonName)}};
        PanelManager::Instance().ShowPanel("NewUIResultRankPanel", nullptr, Value(std::move(table)));
    } catch (const std::exception& e) { ::pellomar::logError("MovePicturePlayGamePractice: no result panel: {}", e.what()); }
}

// The panel follows whether or not the post succeeded; a failure affects what the reply shows, not
// whether the player sees the result.
void MovePicturePlayGamePractice::postPlayResultCallback(bool isSuccess, const std::string& responseText) {
    Tipsmanager::Instance().HideTips();
    showPlayResultReply(readPlayResultReply(isSuccess, responseText), &node());
    showResultPanle();
}

void MovePicturePlayGamePractice::onPracticeScoreCallback(bool isSuccess, const std::string& responseText) {
    Tipsmanager::Instance().HideTips();
    const ScoreReply reply = readScoreReply(isSuccess, responseText);
    // The rank is stored before the panel is shown, so the panel can read it from ResultData.
    ResultData::Instance().rankInt = reply.rank;
    showResultPanle();
    if (reply.coupon) CouponManager::Instance().SetOnBackSceneCall(*reply.coupon);
}

void MovePicturePlayGamePractice::postGameScoreCallback(bool isSuccess, const std::string& responseText) {
    onPracticeScoreCallback(isSuccess, responseText);
}

// Throws away the film of the finished run, then starts again. Play resets the layer if the run
// was over, and counts down only while isBranchPlaying is still set.
void MovePicturePlayGamePractice::OnGameResultPlayAgainClick() {
    if (AudioManager* sounds = AudioManager::Instance()) sounds->PlayOpenSound();
    PanelManager::Instance().PopPanel();
    filming_.hidePreview();
    filming_.deleteRecordVideoFile();
    AudioProcess::resetWriteRecordFile();
    Play();
}

void MovePicturePlayGamePractice::OnGameResultPlayNextClick() {
    if (AudioManager* sounds = AudioManager::Instance()) sounds->PlayOpenSound();
    // With a lock mode other than 0 the player cannot go on without passing: the tip appears and
    // the panel stays open. With lockMode 0 the button works after any result.
    if (lockMode != 0 && !practicePassed) {
        Tipsmanager::Instance().ShowTips(TipType::none, &node(), kNotPassedTip);
        return;
    }
    PanelManager::Instance().PopPanel();
    Back();
}

// Copies the finished run into the shared play record. It reads ResultData as it stands, so
// endBranchRun calls it after the run has been recorded and counted. Without a login the old
// record stays unchanged.
void MovePicturePlayGamePractice::collectPlayData() {
    if (!UserHelper::Instance().isLogin()) return;
    PlayData& p = PlayData::Instance();
    const MovePicturePlayGameLayer* layer = movePicturePlayGameLayer.get();
    const ResultData& r = ResultData::Instance();
    p.game_music_on = layer && layer->enableBackAudioPlay;
    p.game_speed = 1;
    p.game_repeat_on = false;
    p.game_mode = 2;
    p.play_duration = p.total_time;
    p.play_score = r.scoreInt;
    p.play_level = r.levelStr;
    p.track_index = p.play_measure_start_index = p.play_beat_in_measure_index = p.play_beat_start = 0;
    // The end is an index counted from 0, so 20 beats give 19. The number of beats played is taken
    // from the collected statuses instead, and can be smaller than beats_count.
    p.play_beat_end = p.beats_count - 1;
    p.play_beats_count = static_cast<int>(p.play_beats_status_arr.size());
    logInfo("collectPlayData {}", p.toJson());
}

} // namespace pellomar::pictures

