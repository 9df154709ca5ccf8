/*
 * Plays a scrolling rhythm score and judges the child by what the audio engine hears instead of by
 * taps. Each hand-over resets the run and leaves it paused; a start runs a short count-in, hooks
 * up the engine's callbacks once and sets score, scenery and video moving. A beat reaching the
 * line files its index under a collision key, and the engine's answer brings that key back, so the
 * answer finds its own beat even if it comes late. The static callbacks reach the game through
 * `instance`. Two named delayed calls, one for the miss and one for the waiting tree, fill the
 * gaps between answers.
 */
#include "games/trains/rhythm_instrument_identify_game.h"

#include "game_kit/base/judged_answer.h"
#include "engines/audio/audio_process.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/base/little_game_mode.h"
#include "game_kit/pools/zq_external_game_object_pool.h"
#include "game_kit/singing/microphone_meter.h"
#include "lesson/resources/bit_video_player.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/base/log.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "recording/capture/play_preview_video.h"
#include "recording/capture/record_video.h"
#include "utils/engine/platform_util.h"

#include <filesystem>

namespace pellomar::trains {

using ZqGame::Utils::ZqExternalGameObjectPool;

namespace {
// Short wait between a start and the first movement; a pause within it stops the routine before
// anything has moved.
constexpr float kCountInSeconds = 0.2f;
// Used after an engine answer of either kind, wrong as well as right; the shorter time below
// follows a miss that was only timed out.
constexpr float kTreeBackRight = 0.3f;
constexpr float kTreeBackMissed = 0.2f;
constexpr float kMeterSeconds = 0.1f;
constexpr int kPointsARight = 10;
// Inclusive: a rate of 60 wins and 59 does not.
constexpr int kWinningRate = 60;
constexpr int kFrameRate = 60;
// This name and the next are used for registering the methods in `describe` and for `invoke` and
// `cancelInvoke`, so one constant keeps scheduling and cancelling on the same call.
constexpr const char* kMissCall = "OnMissBeatNote";
constexpr const char* kTreeCall = "treeWait";
constexpr const char* kUploadingTemplate = "recording/uploading_progress.lua";
/// The engine's rate, channel mode and version for this game.
constexpr float kEngineRate = 32000;
constexpr int kEngineMode = 1;
/// The percussion type of recognition; results come back in stave mode.
constexpr int kPercussion = 2;
constexpr int kStaveMode = 1;
/// How far the clouds drift and the leaves sway while the game plays, and how long one way takes.
constexpr float kCloudDrift = 60, kCloudSeconds = 6;
constexpr float kLeafSway = 8, kLeafSeconds = 1.2f;
} // namespace

// Exposes the template-set fields and the methods that are called by name. The two delayed calls
// are registered through the same constants that schedule them, so a rename has to go through the
// constants.
void GRhythm_RhythmInstrumentIdentifyGame::describe(Type<GRhythm_RhythmInstrumentIdentifyGame>& type) {
    type.field("treeWaitSpr", &GRhythm_RhythmInstrumentIdentifyGame::treeWaitSpr)
        .field("treeRightSpr", &GRhythm_RhythmInstrumentIdentifyGame::treeRightSpr)
        .field("treeWrongSpr", &GRhythm_RhythmInstrumentIdentifyGame::treeWrongSpr)
        .field("restsSpr", &GRhythm_RhythmInstrumentIdentifyGame::restsSpr)
        .field("videoOffsetTime", &GRhythm_RhythmInstrumentIdentifyGame::videoOffsetTime)
        .field("curSongName", &GRhythm_RhythmInstrumentIdentifyGame::curSongName)
        .field("rawImage", &GRhythm_RhythmInstrumentIdentifyGame::rawImage)
        .field("recordObj", &GRhythm_RhythmInstrumentIdentifyGame::recordObj)
        .method("StartPlayGame", &GRhythm_RhythmInstrumentIdentifyGame::StartPlayGame)
        .method("PausePlayGame", &GRhythm_RhythmInstrumentIdentifyGame::PausePlayGame)
        .method("OnBackClick", &GRhythm_RhythmInstrumentIdentifyGame::OnBackClick)
        .method(kMissCall, &GRhythm_RhythmInstrumentIdentifyGame::OnMissBeatNote)
        .method(kTreeCall, &GRhythm_RhythmInstrumentIdentifyGame::treeWait);
}

GRhythm_RhythmInstrumentIdentifyGame* GRhythm_RhythmInstrumentIdentifyGame::Create() {
    return LittleGameAssets::instantiateGame<GRhythm_RhythmInstrumentIdentifyGame>(64);
}

// ---- Creation

void GRhythm_RhythmInstrumentIdentifyGame::onCreated() {
    // Replaces the base default of 223. `onFirstFrame` places the tree from this value, so the
    // tree follows the judge line if it changes.
    cursorOffset = 500;
    GRhythm_RhythmInstrumentGame::onCreated();
    log("onCreated");
    engine().setTargetFrameRate(kFrameRate);
    // The engine's callbacks are static functions without a user pointer, so this reference is
    // their only way to the running game.
    instance = Ref<GRhythm_RhythmInstrumentIdentifyGame>(this);
    Node& root = node();
    tree.reset(root.find("BG/TreePre"));
    meter.reset(root.find("BG/Microphone/Microphone"));
    leaves.reset(root.find("BG/LeavesPos"));
    clouds.reset(root.find("BG/Clouds"));
    maskBg.reset(root.find("MaskBg"));
    resultObj.reset(root.find("Result"));
    if (Node* v = root.find("BITVideoPlayer")) videoPlayer.reset(v->get<BITVideoPlayer>());
    // Hidden until the filming needs it; the same image is handed to `film` among the parts below.
    if (rawImage) rawImage->node().setActive(false);
    // The recording's parts, before the first hand-over reads whether to film.
    FilmedRun::Parts parts{rawImage, recordObj, resultObj, {}};
    if (Node* holder = node().find("Result/PlayPreviewVideo")) {
        PlayPreviewVideo* player = holder->getInChildren<PlayPreviewVideo>(true);
        // A scene that has the holder but no player in it gets one made there; without the holder
        // `parts.preview` stays empty.
        if (!player) player = PlayPreviewVideo::Create(*holder);
        parts.preview = Ref<PlayPreviewVideo>(player);
    }
    // `film` receives the start call because `BranchPlay` may be held back by its gate; the
    // callback lets the run start from the filming side.
    film.attach(*this, parts, bind(this, &GRhythm_RhythmInstrumentIdentifyGame::StartPlayGame));
    film.share.curSongName = curSongName;
    // A replay is a complete hand-over of the same material: `InitData` clears the counters and
    // judged beats before `BranchPlay` starts again. The JSON is parsed into its own object first,
    // so `InitData` can overwrite `lastData_` while reading it.
    film.onReplay = bind(this, [this] {
        beginRun();
        InitData(JsonNode::parse(lastData_));
        BranchPlay();
    });
}

void GRhythm_RhythmInstrumentIdentifyGame::onFirstFrame() {
    GRhythm_RhythmInstrumentGame::onFirstFrame();
    log("onFirstFrame");
    if (maskBg) maskBg->setActive(!hasVideo);
    playGameCallBack = bind(this, &GRhythm_RhythmInstrumentIdentifyGame::StartPlayGame);
    UploadingProgress(node(), kUploadingTemplate);
    // The tree stands centred on the judge line: the layer's left edge plus the cursor offset.
    RectTransform* treeRect = tree ? RectTransform::of(*tree) : nullptr;
    const RectTransform* layerRect = mnLayer ? RectTransform::of(mnLayer->node()) : nullptr;
    if (treeRect && layerRect) {
        // Taking half the width off the position gives the left edge for a layer with a centred
        // pivot. With the layer at x 0, 1600 wide and an offset of 500, the tree goes to 0 - 800 +
        // 500 = -300. Its height is left as the scene has it.
        const float judgeX = layerRect->anchoredPosition().x - layerRect->size().x * 0.5f + cursorOffset;
        treeRect->setAnchoredPosition({judgeX, treeRect->anchoredPosition().y});
    }
    // Clouds drift and leaves sway, but only while the game plays.
    if (clouds)
        for (auto& cloud : clouds->children()) {
            const glm::vec3 at = cloud->transform().localPosition();
            // The target is taken from the cloud's starting place, so a cloud at x 100 swings
            // between 100 and 160 without end. The pause right after holds it still until
            // `moveScenery` plays it.
            tween::localMoveAxis(*cloud, 0, at.x + kCloudDrift, kCloudSeconds).loops(-1, LoopType::Yoyo).ease(Ease::InOutSine);
            tween::pause(*cloud);
        }
    if (leaves)
        for (auto& leaf : leaves->children()) {
            tween::rotate(*leaf, {0, 0, kLeafSway}, kLeafSeconds).loops(-1, LoopType::Yoyo).ease(Ease::InOutSine);
            tween::pause(*leaf);
        }
}

void GRhythm_RhythmInstrumentIdentifyGame::onEnabled() {
    LittleGameBase::onEnabled();
    if (isReplayKitAll) ScreenRecordingKit::Instance().initialise();
}

void GRhythm_RhythmInstrumentIdentifyGame::onDisabled() {
    film.leave();
    LittleGameBase::onDisabled();
}

void GRhythm_RhythmInstrumentIdentifyGame::onDestroyed() {
    if (isNeedAloneVideo) film.stopCamera();
    // Cleared only while it still points here: if another game has been created in the meantime,
    // its callbacks must keep their target.
    if (instance.get() == this) instance = Ref<GRhythm_RhythmInstrumentIdentifyGame>();
    LittleGameBase::onDestroyed();
}

void GRhythm_RhythmInstrumentIdentifyGame::onFocus(bool focused) {
    // Only losing the focus during play acts. Getting it back does not resume the run; that takes
    // a new start.
    if (focused || !isGaming) return;
    log("OnApplicationFocus");
    if (BITVideoPlayer* v = video()) v->Pause();
    BranchPause();
}

// The player node can exist although the material has no usable video. Going through this accessor
// gives null in that case, so callers need a single check.
BITVideoPlayer* GRhythm_RhythmInstrumentIdentifyGame::video() const { return hasVideo ? videoPlayer.get() : nullptr; }

// ---- Hand-over

void GRhythm_RhythmInstrumentIdentifyGame::InitData(const JsonNode& data) {
    log("InitData");
    isPlayGame = false;
    isFristInitEvent = true;
    lastData_ = data.dump();
    SetData(lastData_);
    // The app-wide switch chooses the screen; then the camera stays off.
    if (isReplayKitAll) film.isRecordCmera = false;
}

void GRhythm_RhythmInstrumentIdentifyGame::readOwnData(const JsonNode& data) {
    // This game has no guide voice of its own.
    guideAudio.clear();
    const std::optional<RhythmIdentifyMaterial> material = readRhythmIdentifyMaterial(data);
    // Unreadable material falls back to defaults rather than keeping the values of the hand-over
    // before. The video path then follows from the default material too.
    own = material ? *material : RhythmIdentifyMaterial{};
    if (own.unpairedRangeEnds > 0)
        logWarning("{} follow-range ends without a partner judge nothing", own.unpairedRangeEnds);
    if (maskBg && !own.bgImg.empty()) loadPicture(maskBg->get<Image>(), own.bgImg);
    videoPath = ConvertUrl(own.config.videoUrl, true);
    film.setWanted(own.isHaveRecord);
}

std::string GRhythm_RhythmInstrumentIdentifyGame::ConvertUrl(const std::string& url, bool isMp4) const {
    // An empty address stays empty, which `InitVideoPath` takes as "no video"; resolving it would
    // give a path that names nothing in particular.
    if (url.empty()) return {};
    return lessonPath(url, isMp4);
}

void GRhythm_RhythmInstrumentIdentifyGame::InitMusicalNatation() {
    GRhythm_RhythmInstrumentGame::InitMusicalNatation();
    // Comes after the base call, so that a removal handler set there does not stay in place.
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->OnCustomBeatNodeRemoveEvent = {};
    // The practice dispatches each beat to the engine; its results come to this game once the options are set.
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->setEnableAudioProcess(true);
}

void GRhythm_RhythmInstrumentIdentifyGame::prepareMedia() {
    InitVideoPath();
    createAudioEngine();
}

// Decides whether this run has a video and switches between it and the still background. Later
// code asks `hasVideo` through `video()`, so this has to run before anything plays or rewinds the
// player.
void GRhythm_RhythmInstrumentIdentifyGame::InitVideoPath() {
    std::error_code ec;
    // The overload with an error code makes a missing or unreadable path count as no video instead
    // of throwing.
    hasVideo = !videoPath.empty() && std::filesystem::is_regular_file(videoPath, ec);
    if (maskBg) maskBg->setActive(!hasVideo);
    if (Node* v = videoPlayer ? &videoPlayer->node() : nullptr) v->setActive(hasVideo);
    BITVideoPlayer* player = videoPlayer.get();
    if (!player) return;
    // The video is only a picture here: its sound is muted before loading.
    player->setMuteAudio(true);
    if (!hasVideo) return;
    player->Load(videoPath);
    player->Seek(static_cast<int>(videoOffsetTime * 1000));
}

void GRhythm_RhythmInstrumentIdentifyGame::createAudioEngine() {
    // Leaves the engine alone in class, in a stage show and when this game has already set it up.
    // The flag is raised before the calls below, which run in a fixed order: session, create,
    // init, start.
    if (littleGameMode == LittleGameMode::In_Class || isInitAudio || IsEnterStageShow()) return;
    isInitAudio = true;
    AudioProcess::resetAudioSession(12);
    AudioProcess::create(kEngineRate, kEngineMode, 0);
    AudioProcess::audioInit();
    AudioProcess::start();
    AudioProcess::debugFree(1);
}

// Puts the run back to nothing heard and nothing judged. Collision keys and beat indexes belong to
// one run, so entries left over would make a replayed beat look already judged.
void GRhythm_RhythmInstrumentIdentifyGame::InitGameData() {
    GRhythm_RhythmInstrumentGame::InitGameData();
    beatIndexDict.clear();
    judgedKeys.clear();
    missedBeats.clear();
    // -1 means that no miss is waiting to be judged; 0 is a real beat index.
    missShown = -1;
    film.reset();
    // A call still pending from the run before would otherwise show a miss or judge a beat in the
    // new one.
    cancelInvoke(kMissCall);
    cancelInvoke(kTreeCall);
    setTree(treeWaitSpr);
    showMeter(1);
    if (leaves)
        for (auto& leaf : leaves->children())
            if (Animator* a = leaf->get<Animator>()) a->setBool("isFly", true);
}

// Ends a hand-over with the video at its start and everything paused, so that nothing moves until
// a start comes.
void GRhythm_RhythmInstrumentIdentifyGame::afterHandOver() {
    if (MusicalNotationGameLayer* layer = mnLayer.get())
        if (Node* cursor = layer->GetCursorNode())
            for (auto& child : cursor->children()) ::pellomar::destroy(*child);
    resetVideo();
    BranchPause();
    ZqExternalGameObjectPool::RecycleAll();
}

void GRhythm_RhythmInstrumentIdentifyGame::resetVideo() {
    if (BITVideoPlayer* v = video()) {
        v->Pause();
        v->Seek(0);
    }
}

Node* GRhythm_RhythmInstrumentIdentifyGame::makeRest(const BeatRender&) {
    // Returning null leaves the rest without a node.
    if (isHideEmpty) return nullptr;
    Node* monster = prefab("Monster");
    if (!monster) return nullptr;
    Node& made = ZqExternalGameObjectPool::Spawn(*monster, nullptr);
    // A pooled node can come back with the transform of its last use, so rotation, scale and
    // position are all reset.
    made.transform().setLocalEulerAngles({0, 0, 0});
    made.transform().setLocalScale({1, 1, 1});
    made.transform().setLocalPosition({0, 0, 0});
    if (Image* image = made.get<Image>()) {
        if (own.config.showRestNote == "1" && restsSpr) image->setSprite(restsSpr);
        if (!instrument_url.empty()) loadPicture(image, instrument_url);
    }
    return &made;
}

// ---- Play

void GRhythm_RhythmInstrumentIdentifyGame::BranchPlay() {
    log("BranchPlay");
    // With the gate closed nothing starts here; `film` holds the start callback given to it in
    // `onCreated`.
    if (film.gate()) StartPlayGame();
}

void GRhythm_RhythmInstrumentIdentifyGame::StartPlayGame() {
    log("StartPlayGame");
    film.resumeCapture();
    // Stopping a count-in that is still running keeps two quick starts from setting the score
    // moving twice.
    stopRoutine("GameIdentify");
    startRoutine(GameIdentify(), "GameIdentify");
}

// Points the engine's volume and recognition results at this class, then chooses percussion and
// finally switches the calculation on, so the receiver is in place before results are wanted.
void GRhythm_RhythmInstrumentIdentifyGame::SetAudioProcessOptions() {
    log("SetAudioProcessOptions");
    AudioProcess::setRecordVolumeCallback(RecordVolumeDelegate(&GRhythm_RhythmInstrumentIdentifyGame::RecordVolumeCallback));
    AudioProcess::startRecordVolume();
    AudioProcess::enableRecordVolumeCal(1);
    AudioProcess::audioCallBackWith(CallBackDelegate(&GRhythm_RhythmInstrumentIdentifyGame::audioEventCallBack),
                                    kStaveMode);
    AudioProcess::setRecognizeType(kPercussion);
    AudioProcess::enableCal(1);
}

Routine GRhythm_RhythmInstrumentIdentifyGame::GameIdentify() {
    co_await wait::seconds(kCountInSeconds);
    // The run can have ended during the wait; starting then would move a finished score.
    if (isGameEnd) co_return;
    // Set after the count-in, when the score's practice has set up its own: these take the results from it.
    if (isFristInitEvent) {
        isFristInitEvent = false;
        SetAudioProcessOptions();
    }
    startMoving();
}

void GRhythm_RhythmInstrumentIdentifyGame::startMoving() {
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Play();
    // From here on `RhythmIdentify` accepts answers; before this and after a pause it drops them.
    isGaming = true;
    moveScenery(true);
    if (setGameStatusCallBack) setGameStatusCallBack(true);
    if (BITVideoPlayer* v = video()) v->Play();
}

void GRhythm_RhythmInstrumentIdentifyGame::BranchPause() {
    log("BranchPause");
    film.pauseCapture();
    PausePlayGame();
}

void GRhythm_RhythmInstrumentIdentifyGame::PausePlayGame() {
    // A pause during the count-in has to stop the routine as well, or the score would start by
    // itself a moment later.
    stopRoutine("GameIdentify");
    isGaming = false;
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Pause();
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->setEnableScroll(false);
    moveScenery(false);
    if (setGameStatusCallBack) setGameStatusCallBack(false);
    if (BITVideoPlayer* v = video()) v->Pause();
}

void GRhythm_RhythmInstrumentIdentifyGame::BranchBack() {
    log("BranchBack");
    // In a stage show the camera is left running when the child goes back.
    if (!IsEnterStageShow()) film.stopCamera();
}

void GRhythm_RhythmInstrumentIdentifyGame::OnBackClick() { backToHost(); }

// Plays or pauses the endless tweens made in `onFirstFrame`. Children with an animator are frozen
// through its speed, so they go on from the same frame.
void GRhythm_RhythmInstrumentIdentifyGame::moveScenery(bool moving) {
    for (Node* group : {leaves.get(), clouds.get()}) {
        if (!group) continue;
        for (auto& child : group->children()) {
            if (moving) tween::play(*child);
            else tween::pause(*child);
            if (Animator* a = child->get<Animator>()) a->speed = moving ? 1.0f : 0.0f;
        }
    }
}

// ---- Beats and what the engine heard

void GRhythm_RhythmInstrumentIdentifyGame::OnBeatCollisionEvent(float x, const std::map<int, BeatRender>& beats) {
    auto it = beats.find(0);
    if (it == beats.end()) return;
    curBeatIndex = it->second.beatRenderIndex;
    auto obj = customObjDic.find(curBeatIndex);
    curBeatObj = obj == customObjDic.end() ? Ref<Node>() : obj->second;
    // The engine's answer carries this key as `reserve`. An answer whose key was not filed here is
    // ignored.
    beatIndexDict[collisionKey(x)] = curBeatIndex;
    // Unless the engine answers first, the tree shows the beat missed once it has passed the line.
    Node* beat = curBeatObj.get();
    const RectTransform* rect = beat ? RectTransform::of(*beat) : nullptr;
    // Width over speed is the time the beat takes to pass the line: 120 wide at 240 a second gives
    // 0.5 seconds. The speed check avoids a division by zero, and a beat without a node gets no
    // limit.
    if (rect && moveSpeed > 0) invoke(kMissCall, rect->sizeDelta().x / moveSpeed);
}

void GRhythm_RhythmInstrumentIdentifyGame::OnMissBeatNote() {
    // The engine's answer for the beat may still come a frame or two after the miss shows, and then it counts; the
    // miss is judged only once the tree waits again without one.
    judgeMissShown();
    // Only noted as shown, not judged yet. A beat already in `missedBeats` is not noted again, so
    // it cannot be reported twice.
    if (!missedBeats.contains(curBeatIndex)) missShown = curBeatIndex;
    setTree(treeWrongSpr);
    cancelInvoke(kTreeCall);
    invoke(kTreeCall, kTreeBackMissed);
}

// Turns the shown miss into a verdict, at most once a beat because `missedBeats` refuses a second
// insert. Beats count from 0 inside and from 1 in the report: index 4 is reported as beat 5.
void GRhythm_RhythmInstrumentIdentifyGame::judgeMissShown() {
    if (missShown >= 0 && missedBeats.insert(missShown).second)
        judgedAnswerShown(false, "beat " + std::to_string(missShown + 1) + " not heard", "the tree shows missed");
    missShown = -1;
}

// The moment a shown miss becomes final: an answer that comes before this call can still take it
// back.
void GRhythm_RhythmInstrumentIdentifyGame::treeWait() {
    judgeMissShown();
    setTree(treeWaitSpr);
}

// Turns a raw engine result into a verdict: the status is first adjusted by its time offset, then
// weighed against the material's follow ranges for the beat. `reserve` both finds the beat in the
// practice and serves as the key for `RhythmIdentify`. Without a practice the beat stays unknown.
void GRhythm_RhythmInstrumentIdentifyGame::audioEventCallBack(int status, int reserve, int, int offsetTime, int,
                                                              int) {
    GRhythm_RhythmInstrumentIdentifyGame* game = instance.get();
    if (!game) return;
    std::optional<int> beat;
    if (MusicalNotationGamePractice* p = game->mnPractice.get()) beat = p->getBeatRenderWithCombineIndex(0, reserve).beatRenderIndex;
    const int judged = identifyStatus(game->own.followRanges, beat, AudioProcess::getNewStatus(status, offsetTime));
    game->RhythmIdentify(judged, reserve);
}

// Judges one beat by the engine's answer. Say beat index 3 times out and the tree shows it missed;
// a right answer 0.1 seconds later is still within the 0.2 seconds before `treeWait`, so the
// pending miss is dropped and the beat counts as right.
void GRhythm_RhythmInstrumentIdentifyGame::RhythmIdentify(int status, int reserve) {
    auto beat = beatIndexDict.find(reserve);
    if (beat == beatIndexDict.end() || !isGaming || isGameEnd) return;
    log("RhythmIdentify status=" + std::to_string(status) + " beat=" + std::to_string(beat->second));
    cancelInvoke(kMissCall);
    cancelInvoke(kTreeCall);
    // The answer judges its own beat; a miss still shown of an earlier beat stays a miss.
    if (missShown == beat->second) missShown = -1;
    else judgeMissShown();
    // A beat is judged once, whatever else the engine says of it later.
    if (!judgedKeys.insert(reserve).second) return;
    invoke(kTreeCall, kTreeBackRight);
    const std::string what = "beat " + std::to_string(beat->second + 1);
    if (!identifyIsRight(status)) {
        // A beat already judged as missed gets no second wrong verdict, though the tree still
        // shows it.
        if (!missedBeats.contains(beat->second)) judgedAnswerShown(false, what, "the tree shows wrong");
        setTree(treeWrongSpr);
        return;
    }
    judgedAnswerShown(true, what, "the tree shows right and the instrument leaves the score");
    setTree(treeRightSpr);
    // The instrument is hidden where it stands in the score; a beat without a node still counts.
    if (auto node = customObjDic.find(beat->second); node != customObjDic.end() && node->second)
        node->second->setActive(false);
    ++rightCount;
    if (scoreText) scoreText->setText(std::to_string(points() + kPointsARight));
}

void GRhythm_RhythmInstrumentIdentifyGame::RecordVolumeCallback(float volumeDb) {
    if (GRhythm_RhythmInstrumentIdentifyGame* game = instance.get())
        game->showMeter(microphoneMeterFill(volumeDb, PlatformUtil::isAndroid(), MeterFullAt::Quiet));
}

void GRhythm_RhythmInstrumentIdentifyGame::showMeter(float fill) {
    Image* image = meter ? meter->get<Image>() : nullptr;
    if (!image) return;
    // Volume reports keep coming, so the tween of the last one is dropped first; otherwise two
    // would pull the fill at once.
    tween::kill(*image);
    tween::fill(*image, fill, kMeterSeconds);
}

void GRhythm_RhythmInstrumentIdentifyGame::setTree(const std::shared_ptr<Sprite>& sprite) {
    // A sprite the template did not set leaves the tree with its present picture.
    if (Image* image = tree ? tree->get<Image>() : nullptr; image && sprite) image->setSprite(sprite);
}

// ---- The end

void GRhythm_RhythmInstrumentIdentifyGame::ShowEndView() {
    isGameEnd = true;
    isGaming = false;
    // No beat may time out after the end. The waiting call is left pending, so a miss already
    // shown can still be judged.
    cancelInvoke(kMissCall);
    moveScenery(false);
    correctRate = instrumentCorrectRate(rightCount, allBeatCount);
    log("答对题数：" + std::to_string(rightCount) + ",  总音符数：" + std::to_string(allBeatCount) +
        ",   通过率：" + std::to_string(correctRate));
    // A stage show gets only its capture callbacks; nothing is uploaded or reported from here.
    if (IsEnterStageShow()) {
        if (pasueCaptureCallBack) pasueCaptureCallBack();
        if (OnCaptureResultCallBack) OnCaptureResultCallBack();
        isPlayGame = false;
        return;
    }
    UploadData();
}

void GRhythm_RhythmInstrumentIdentifyGame::UploadData() {
    resetVideo();
    SetIsUsedNewEndUI(false);
    // The result is built inside the callback, when `film` calls it, so the run's counters have to
    // stay untouched until then.
    film.finish(bind(this, [this] { report(resultOfRun()); }));
}

// Builds the report from the counters as they stand. The plain score fields stay 0; the outcome
// travels in `jsonData`, which has the replay count and rate, and in the verdict.
GameResult GRhythm_RhythmInstrumentIdentifyGame::resultOfRun() const {
    GameResult result(ResultChannel::Record);
    result.info.status = 0;
    result.info.score = 0;
    result.info.level = 0;
    result.info.passCut = 0;
    result.info.allCut = 0;
    result.info.isShowDefaultPanel = true;
    result.info.isCanNext = false;
    result.info.integral = integral;
    result.info.showIntegralTime = showIntegralTime;
    result.info.jsonData = rhythmInstrumentResultJson(replayCount, correctRate);
    // A score without beats cannot be won, whatever its rate says.
    const bool won = allBeatCount > 0 && correctRate >= kWinningRate;
    const std::string words = won ? "你跟着音乐敲对了" + std::to_string(rightCount) + "拍！"
                                  : "敲对了" + std::to_string(rightCount) + "拍，共" + std::to_string(allBeatCount) +
                                        "拍，再试一次吧";
    result.verdict = GameVerdict::of(won, rightCount, allBeatCount, points(), words);
    return result;
}

} // namespace pellomar::trains
