/*
 * Runs a drum game in which notes scroll along a lane and the player strikes the matching drum
 * parts. Loading reads the material's settings, falls back on packaged files where needed, and
 * turns track 0 of the score into a list of notes whose index identifies each note from then on.
 * Finger presses gather for a moment in listCurKeyName, are judged as a single or a double stroke
 * against the note the lane has due, and either score or sound an error. Each frame steps the lane
 * inherited from JudgedLaneGame, and at its end the result is reported at once in a mini game, or
 * after a choice on the result panel. Loading and replaying share InitGameData, which must fill
 * the note list before the lane is reset from it.
 */
#include "games/rhythm/taiko/taiko_expert.h"

#include "core/audio/audio_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/pools/zq_external_game_object_pool.h"
#include "game_kit/score/game_midi_managers.h"
#include "games/rhythm/scrolling/rhythm_game_rules.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
using lane::Judgement;
using ZqGame::Utils::ZqExternalGameObjectPool;

constexpr int kFrameRate = 60;
// kGroupSeconds is how long a press waits for a second finger, and kEndViewSeconds is the pause
// between the end of the lane and the result panel.
constexpr float kGroupSeconds = 0.05f, kEndViewSeconds = 0.5f;
constexpr float kDrumPulse = 1.05f, kDrumPulseSeconds = 0.1f;
/// Where the judgement badge stands before it rises.
const glm::vec3 kStateRest{50, 0, 0};
/// Reported when a play is not passed; an ended, passed play reports 0.
constexpr int kNotPassedStatus = 4;
/// The packaged drum score and music a material falls back on when its own files are missing.
constexpr const char* kPackagedScore = "qvt/taiko.qvt";
constexpr const char* kPackagedMusic = "mp3/Game/Taiko/taiko_bg.mp3";

} // namespace

// The strings passed to invoke, cancelInvoke and isInvoking in this class are the method names
// registered here, so renaming a delayed method means changing both places.
void TaikoExpert::describe(Type<TaikoExpert>& type) {
    type.field("spriteBass", &TaikoExpert::spriteBass)
        .field("spriteTone", &TaikoExpert::spriteTone)
        .field("spriteSlap", &TaikoExpert::spriteSlap)
        .field("spriteBassTone", &TaikoExpert::spriteBassTone)
        .field("spriteBassSlap", &TaikoExpert::spriteBassSlap)
        .field("spriteToneSlap", &TaikoExpert::spriteToneSlap)
        .field("spritePerfect", &TaikoExpert::spritePerfect)
        .field("spriteGreat", &TaikoExpert::spriteGreat)
        .field("spriteGood", &TaikoExpert::spriteGood)
        .field("spriteMiss", &TaikoExpert::spriteMiss)
        .field("spriteB", &TaikoExpert::spriteB)
        .field("spriteA", &TaikoExpert::spriteA)
        .field("spriteS", &TaikoExpert::spriteS)
        .field("spriteSS", &TaikoExpert::spriteSS)
        .field("spriteSSS", &TaikoExpert::spriteSSS)
        .field("gradeBadges", &TaikoExpert::gradeBadges)
        .field("audioClipSlap", &TaikoExpert::audioClipSlap)
        .field("audioClipTone", &TaikoExpert::audioClipTone)
        .field("audioClipBass", &TaikoExpert::audioClipBass)
        .field("beatNotePrefab", &TaikoExpert::beatNotePrefab)
        .method("JudgeKeys1", &TaikoExpert::JudgeKeys1)
        .method("JudgeKeys2", &TaikoExpert::JudgeKeys2)
        .method("CloseCycle", &TaikoExpert::CloseCycle)
        .method("ShowEndView", &TaikoExpert::ShowEndView)
        .method("SetInLiveMode", &TaikoExpert::SetInLiveMode)
        .method("BranchStop", &TaikoExpert::BranchStop);
}

TaikoExpert* TaikoExpert::Create() { return LittleGameAssets::instantiateGame<TaikoExpert>(kGameType); }

TaikoExpert::TaikoExpert() : JudgedLaneGame(kStateRest) {}

std::string TaikoExpert::GetGameLevelStr(int level) { return std::string(lane::gradeName(level)); }

// ---- Creation.

void TaikoExpert::onCreated() {
    Engine::current().setTargetFrameRate(kFrameRate);
    JudgedLaneGame::onCreated();
    // The prefab is the model handed to InitNotePool, so it is itself kept out of sight.
    if (beatNotePrefab) beatNotePrefab->setActive(false);
    // Reads transDrum and continueBtn, so findNodes must have run before this point.
    wireInput();
}

void TaikoExpert::findNodes() {
    Node& root = node();
    auto textAt = [&](const char* path) { return root.find<Text>(path); };
    auto sliderAt = [&](const char* path) { return root.find<Slider>(path); };
    scoreSlider = sliderAt("ScorePanel/Slider");
    scoreText = textAt("ScorePanel/Slider/Score");
    scoreImage = root.find<Image>("ScorePanel/Slider/FillArea/Fill");
    transDrum = root.find("Drum");
    currentTimeText = textAt("Title/Slash/RunTime");
    totleTimeText = textAt("Title/Slash/TotleTime");
    resultTitleText = textAt("ResultPanel/TitleText");
    passLevelText = textAt("ResultPanel/Score/PassText/Level");
    gradeBadge = root.find<Image>("ResultPanel/Score/GradeBadge");
    perfectSlider = sliderAt("ResultPanel/ResultScorePanel/Perfect");
    greatSlider = sliderAt("ResultPanel/ResultScorePanel/Great");
    goodSlider = sliderAt("ResultPanel/ResultScorePanel/Good");
    missSlider = sliderAt("ResultPanel/ResultScorePanel/Miss");
    perfectPercentageText = textAt("ResultPanel/ResultScorePanel/Perfect/Percentage");
    greatPercentageText = textAt("ResultPanel/ResultScorePanel/Great/Percentage");
    goodPercentageText = textAt("ResultPanel/ResultScorePanel/Good/Percentage");
    missPercentageText = textAt("ResultPanel/ResultScorePanel/Miss/Percentage");
    maxComboText = textAt("ResultPanel/ResultScorePanel/MaxCombo");
    passBtns = root.find("ResultPanel/Buttons/PassBtns");
    continueBtn = root.find("ResultPanel/Buttons/PassBtns/ContinueBtn");
}

void TaikoExpert::wireInput() {
    // The drum takes every finger, so that two parts struck together make one double stroke.
    if (Node* parts = transDrum ? transDrum->find("Parts") : nullptr)
        for (Node* part : GetChilds(*parts)) {
            // The node name of the part is what OnDown stores and what the sound and matching
            // rules are given, so renaming a child of Parts changes how it plays.
            EventTriggerListener& l = EventTriggerListener::Get(*part);
            l.onPointerDown = bind(this, [this](Node& part, PointerEvent&) { OnDown(part); });
            l.onPointerUp = bind(this, [this](Node& part, PointerEvent&) { OnUp(part); });
        }
    // The passed and the not-passed button rows each carry their own restart button, and both lead
    // to the same handler.
    for (const char* path : {"ResultPanel/Buttons/PassBtns/RestartBtn", "ResultPanel/Buttons/NoPassBtns/RestartBtn"})
        if (Node* b = node().find(path)) UIEventListener::Get(*b).onDown = bind(this, &TaikoExpert::ReplayClick);
    if (continueBtn) UIEventListener::Get(*continueBtn).onDown = bind(this, &TaikoExpert::NextGameClick);
}

void TaikoExpert::onFirstFrame() { log("总音符数" + std::to_string(beatDataListLength)); }

// ---- Data.

void TaikoExpert::InitData(const JsonNode& data) { _InitData(data); }

void TaikoExpert::SetData(const std::string& jsonData) { _InitData(JsonNode::parse(jsonData)); }

// Returns false when there is no material and then leaves taikoJsonData as it was. The pass
// settings stay text here and are interpreted when the lane is reset.
bool TaikoExpert::GetJsonData(const JsonNode& root) {
    const JsonNode* m = firstMaterial(root);
    if (!m) return false;
    taikoJsonData = {(*m)["bgMusic"].asString(), (*m)["qvt"].asString(), (*m)["canPass"].asString(),
                     (*m)["passScore"].asString()};
    return true;
}

void TaikoExpert::_InitData(const JsonNode& root) {
    playMarks.show();
    isLoadMp3Over = true;
    isPlay = false;
    // Drops delayed calls left from an earlier run, such as a pending strike or ShowEndView, which
    // would otherwise land in the newly loaded one.
    cancelInvokes();
    hasData = GetJsonData(root);
    if (!hasData) {
        logError("数据异常: material_data 为空");
        return;
    }
    std::string score = taikoJsonData.qvtUrl.empty() ? "" : lessonPath(taikoJsonData.qvtUrl);
    // An empty setting and a path with no file behind it both end at the packaged score. The music
    // is chosen in the same way in InitGameData.
    if (score.empty() || !fileExists(score)) score = packagedFile(kPackagedScore);
    musicScoreData = loadLaneScore(score);
    InitGameData();
    // InitGameData leaves the run marked as going, so the pause has to follow it. restart calls
    // InitGameData without this step, and a replay therefore does not go through the pause.
    BranchPause();
    ZqExternalGameObjectPool::RecycleAll();
}

// Sets up a run from taikoJsonData and musicScoreData, which are already loaded, so a replay needs
// no new parsing. GetNoteDataList comes before InitData because the lane is built from its list
// and count.
void TaikoExpert::InitGameData() {
    std::string track = taikoJsonData.bgMusic.empty() ? "" : lessonPath(taikoJsonData.bgMusic);
    if (track.empty() || !fileExists(track)) track = packagedFile(kPackagedMusic);
    music.PlayLocalAudio(track, false, bind(this, [this](bool ok) {
                             // Music that arrives after the play began joins it where the notes are.
                             AudioSource* s = audioSource.get();
                             if (ok && s && isGameing && !s->isPlaying()) {
                                 // The clamp keeps the start inside the clip: a timer below zero
                                 // starts at 0, a timer of 200 in a clip of 180 seconds starts at
                                 // 180, and without a clip the position is 0.
                                 s->setTime(std::clamp(timer, 0.0f, s->clip() ? s->clip()->length() : 0.0f));
                                 s->play();
                             }
                         }));
    GetNoteDataList();
    InitData();
    InitNotePool(beatNotePrefab);
}

void TaikoExpert::GetNoteDataList() {
    listBeatRenders = Array<BeatRender>::emptyArray();
    auto& tracks = musicScoreData.trackBeatDic();
    auto it = tracks.find(0);
    if (it == tracks.end()) return;
    takeScoreTimes(musicScoreData);
    setLabel(resultTitleText.get(), musicScoreData.title);
    std::vector<BeatRender> beats;
    // Empty beats are dropped, so indices count real notes: in the sequence note, empty, note, the
    // second note has index 1. scroll_.target and the keys of beatNoteTypeDic use this same
    // numbering.
    for (const BeatRender& b : it->second)
        if (b.isEmpty != 1) beats.push_back(b);
    // The count is taken before the vector is moved from on the next line.
    beatDataListLength = static_cast<int>(beats.size());
    listBeatRenders = Array<BeatRender>(std::move(beats));
}

// Resets the state of one run from the note list; this is a separate overload from the one that
// takes JSON. Offsets and times are filled in step, so entry i of both belongs to note i. Old note
// kinds are cleared because the new run uses the same indices again.
void TaikoExpert::InitData() {
    beatNoteTypeDic.clear();
    gameStatus = 1;
    std::vector<float> offsets, times;
    for (const BeatRender& b : listBeatRenders) {
        offsets.push_back(b.beatOffsetWidth);
        times.push_back(b.beatOffsetTime);
    }
    resetLane(beatDataListLength, std::move(offsets), std::move(times), taikoJsonData.passScore, taikoJsonData.canPass);
    setLabel(currentTimeText.get(), rhythm_games::clockText(0));
    // Opens the run to input: JudgeKeys1 and JudgeKeys2 return at once while this is false.
    isGameing = true;
}

// ---- The frame.

void TaikoExpert::onFrame() {
    // When the lane did not step, the clock label and the end check are skipped for this frame
    // too.
    if (!stepLane()) return;
    // The cast drops the fraction, so a timer of 61.9 is shown as 61 seconds.
    setLabel(currentTimeText.get(), rhythm_games::clockText(static_cast<int>(timer)));
    ShowGameEnd();
}

void TaikoExpert::placeNote(Node& note, int index) {
    const BeatRender& b = listBeatRenders[static_cast<std::size_t>(index)];
    SetPoolObjPosition(note, b.pitchArr.vector(), b.beatOffsetWidth, index);
}

std::shared_ptr<Sprite> TaikoExpert::GetBeatSprite(const taiko::BeatKinds& kinds) const {
    // The order must follow the numeric values of kinds.sprite, which index this table: 0 gives
    // the bass picture and 3 the bass-and-tone one. A new sprite kind needs an entry at its own
    // position.
    static constexpr std::shared_ptr<Sprite> TaikoExpert::*kSprites[] = {
        &TaikoExpert::spriteBass,     &TaikoExpert::spriteTone,     &TaikoExpert::spriteSlap,
        &TaikoExpert::spriteBassTone, &TaikoExpert::spriteBassSlap, &TaikoExpert::spriteToneSlap};
    return this->*kSprites[static_cast<int>(kinds.sprite)];
}

void TaikoExpert::SetPoolObjPosition(Node& note, const std::vector<int>& pitches, float x, int index) {
    taiko::BeatKinds kinds = taiko::beatKinds(pitches);
    const std::shared_ptr<Sprite> sprite = GetBeatSprite(kinds);
    // Recording the kinds as the note is placed is what lets a later press be compared with it.
    // The sprite is looked up first because this line moves the kinds away.
    beatNoteTypeDic[index] = std::move(kinds);
    dressNote(note, index, x, sprite);
}

std::shared_ptr<Sprite> TaikoExpert::judgementSprite(Judgement judgement) const {
    return judgement == Judgement::Perfect ? spritePerfect
           : judgement == Judgement::Great ? spriteGreat
           : judgement == Judgement::Good  ? spriteGood
                                           : spriteMiss;
}

// The three lowest levels share one fill: level 2 still gives spriteB, level 3 gives spriteA.
// Levels outside the table are clamped, so -1 also gives spriteB.
std::shared_ptr<Sprite> TaikoExpert::gradeFill(int level) const {
    static constexpr std::shared_ptr<Sprite> TaikoExpert::*kFills[lane::kGradeCount] = {
        &TaikoExpert::spriteB, &TaikoExpert::spriteB,  &TaikoExpert::spriteB,  &TaikoExpert::spriteA,
        &TaikoExpert::spriteS, &TaikoExpert::spriteSS, &TaikoExpert::spriteSSS};
    return this->*kFills[std::clamp(level, 0, lane::kGradeCount - 1)];
}

void TaikoExpert::onPerfectRun() { log("连续五次perfect有特效动画"); }

// ---- Presses.

void TaikoExpert::OnDown(Node& part) {
    const std::string name = part.name();
    // A part is listed once however many fingers are on it, so two fingers on the same part do not
    // count as a double.
    if (std::find(listCurKeyName.begin(), listCurKeyName.end(), name) == listCurKeyName.end())
        listCurKeyName.push_back(name);
    // A press waits a moment for a second finger, which makes it a double.
    if (listCurKeyName.size() == 1) {
        cancelInvoke("JudgeKeys2");
        invoke("JudgeKeys1", kGroupSeconds);
    } else {
        // The second part replaces the pending single with a double and starts the wait again:
        // parts pressed at 0 and 0.03 seconds are judged together at about 0.08, and no single is
        // judged for the first.
        cancelInvoke("JudgeKeys1");
        invoke("JudgeKeys2", kGroupSeconds);
    }
}

void TaikoExpert::OnUp(Node& part) {
    // A touch lifted before its judgement was due (a quick tap, a click) strikes as it lifts, with the parts held
    // together with it: waiting for a second finger never swallows the strike.
    if (std::find(listCurKeyName.begin(), listCurKeyName.end(), part.name()) != listCurKeyName.end()) {
        // At most one judgement results from a grouped press. When two parts are lifted in turn,
        // the first lift judges the double and cancels the delayed call, so the second lift finds
        // nothing pending.
        if (isInvoking("JudgeKeys2")) {
            cancelInvoke("JudgeKeys2");
            JudgeKeys2();
        } else if (isInvoking("JudgeKeys1")) {
            cancelInvoke("JudgeKeys1");
            JudgeKeys1();
        }
    }
    // The part leaves the list after the judgement above, which reads the list to learn what was
    // struck.
    std::erase(listCurKeyName, part.name());
    if (listCurKeyName.empty()) {
        cancelInvoke("JudgeKeys1");
        cancelInvoke("JudgeKeys2");
    }
}

void TaikoExpert::pulseDrum() {
    Node* drum = transDrum.get();
    if (!drum) return;
    // A pulse still running is stopped and the scale put back to 1, so quick strikes each swell
    // from the normal size and not from wherever the last pulse had got to.
    tween::kill(*drum);
    drum->transform().setLocalScale(glm::vec3(1));
    tween::scale(*drum, kDrumPulse, kDrumPulseSeconds).loops(2, LoopType::Yoyo).onComplete(bind(drum, [drum] {
        drum->transform().setLocalScale(glm::vec3(1));
    }));
}

// Gives null for a sound name it does not know, and also when the clip itself is not set; the
// callers then play nothing.
AudioClip* TaikoExpert::clipOf(std::string_view sound) const {
    return sound == taiko::kBass   ? audioClipBass.get()
           : sound == taiko::kTone ? audioClipTone.get()
           : sound == taiko::kSlap ? audioClipSlap.get()
                                   : nullptr;
}

// Null means there is nothing to judge: the target is past the last note, or that note has not
// been placed yet and has no recorded kinds. The pointer leads into beatNoteTypeDic, which
// InitData clears, so it is for immediate use.
const taiko::BeatKinds* TaikoExpert::dueKinds() const {
    if (scroll_.target >= beatDataListLength) return nullptr;
    auto it = beatNoteTypeDic.find(scroll_.target);
    return it == beatNoteTypeDic.end() ? nullptr : &it->second;
}

void TaikoExpert::JudgeKeys1() {
    if (!isGameing || listCurKeyName.empty()) return;
    pulseDrum();
    const std::string& part = listCurKeyName.front();
    // The drum sounds before any note is looked at, so a strike is heard even when no note is due.
    if (AudioClip* clip = clipOf(taiko::soundOf(part))) AudioManager::Instance()->Play(clip);
    const taiko::BeatKinds* due = dueKinds();
    // One part struck against a note of two or more kinds is neither a hit nor an error, and the
    // note stays due.
    if (!due || due->kinds.size() > 1) return;
    judgeTarget(taiko::singleMatches(part, due->kinds));
}

// Judges the parts held together. Part names are first reduced to their kinds, since both the
// sounds and the match depend on the kinds and not on which part was touched. The sounds go
// through audioSource, the source that carries the music, as one-shots.
void TaikoExpert::JudgeKeys2() {
    if (!isGameing || listCurKeyName.empty()) return;
    pulseDrum();
    std::vector<std::string> pressed;
    for (const std::string& name : listCurKeyName) pressed.push_back(taiko::partKind(name));
    if (AudioSource* s = audioSource.get())
        for (const std::string& kind : taiko::doubleSounds(pressed))
            if (AudioClip* clip = clipOf(kind)) s->playOneShot(clip);
    if (const taiko::BeatKinds* due = dueKinds()) judgeTarget(taiko::doubleMatches(pressed, due->kinds));
}

void TaikoExpert::judgeTarget(bool matches) {
    if (matches) judgeDue();
    else wrongPress();
}

// Leaves scroll_.target alone, so a wrong drum does not use up the note.
void TaikoExpert::wrongPress() {
    logError("--播放错误音频，不做其他处理----" + std::to_string(timer));
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Wrong);
    // The target counts from 0 and the message from 1: target 4 is reported as note 5.
    judgedAnswer(false, "note " + std::to_string(scroll_.target + 1) + ", the wrong drum");
}

// ---- The end.

void TaikoExpert::GetScoreLevel(const std::string& passScore) {
    // Text that gradeLevelOf does not recognise leaves scoreLevel unchanged.
    if (auto level = lane::gradeLevelOf(passScore)) scoreLevel = *level;
}

// Reaching the required level is enough: with scoreLevel 3, a player level of 3 passes and 2 does
// not. A replay counts as passed at either level.
bool TaikoExpert::passed() const { return playerScoreLevel >= scoreLevel || isReplay; }

// Ends the play in one of two ways. A mini game settles its buttons and reports immediately;
// otherwise the panel opens after a short delay, and the report waits for a button or for
// leaveFinishedRun.
void TaikoExpert::ShowGameEnd() {
    if (!laneEnded()) return;
    if (AudioSource* s = audioSource.get()) s->stop();
    if (!inMiniGame) {
        invoke("ShowEndView", kEndViewSeconds);
        return;
    }
    showPassParts(passed());
    gameStatus = 0;
    reportResult(passed() ? 0 : kNotPassedStatus, mode);
}

void TaikoExpert::ShowEndView() {
    // Raised before anything is reported from the panel; UploadData subtracts the 1 again, so a
    // play that takes playRound from 0 to 1 is uploaded with 0.
    ++playRound;
    fillResult();
    // The badge keeps its present picture when the level is negative, lies beyond the list or has
    // no sprite set.
    if (gradeBadge && playerScoreLevel >= 0 && playerScoreLevel < static_cast<int>(gradeBadges.size()) &&
        gradeBadges[static_cast<std::size_t>(playerScoreLevel)])
        gradeBadge->setSprite(gradeBadges[static_cast<std::size_t>(playerScoreLevel)]);
    // Going on to the next game is offered outside live mode only.
    if (continueBtn) continueBtn->setActive(inLiveMode == 0);
    showPassParts(passed());
    gameStatus = 0;
    // The child's choice on the panel reports the play: going on, or playing again. The lane, the drum and the
    // counters wait under it, with the host's pause.
    playMarks.hideGame(node());
    if (resultPanelObj) {
        resultPanelObj->setActive(true);
        // Makes the panel the last child of the game's node, so that in child order it comes after
        // everything it should cover.
        resultPanelObj->setSiblingIndex(static_cast<int>(node().childCount()) - 1);
    }
    log("--过关---");
}

std::string TaikoExpert::UploadData() const {
    const std::string json = lane::laneResultJson(lane_, playRound - 1);
    logError("结算jsonData===>" + json);
    return json;
}

// The status follows from passing, while the mode is chosen by the caller: ReplayClick sends -1,
// and the other callers send the mode member.
void TaikoExpert::reportResult(int status, int modeValue) {
    GameResult result(ResultChannel::Numbers);
    result.info.status = status;
    result.info.mode = modeValue;
    result.info.jsonData = UploadData();
    result.info.showIntegralTime = -1;
    // The card: the grade's verdict, with the points the score bar showed.
    result.verdict = GameVerdict::of(passed(), lane_.score, lane_.maxScore(), lane_.score);
    report(std::move(result));
}

void TaikoExpert::ReplayClick(Node&) {
    log("--上传数据，但是不结束游戏---");
    // The report has to come before restart, because restart resets the lane from which the score
    // and the upload data are read.
    reportResult(passed() ? 0 : kNotPassedStatus, -1);
    restart();
}

void TaikoExpert::NextGameClick(Node&) {
    log("--上传数据-设置mode-");
    // With the panel closed, a later leaveFinishedRun finds no finished play waiting and does not
    // report this one again.
    if (resultPanelObj) resultPanelObj->setActive(false);
    mode = 0;
    reportResult(passed() ? 0 : kNotPassedStatus, mode);
}

void TaikoExpert::leaveFinishedRun() {
    // The score played to its end waits on the result panel for the way on, which records it.
    if (resultPanelObj && resultPanelObj->activeSelf() && !reportedThisRun()) {
        mode = 0;
        reportResult(passed() ? 0 : kNotPassedStatus, mode);
    }
}

void TaikoExpert::restart() {
    // The play after "again" is a play of its own: it reports again and ends as an ordinary play.
    mode = 0;
    beginRun();
    // Notes of the finished play go back to the pool before InitGameData lays out the new one, so
    // none of them stay on the lane.
    ZqExternalGameObjectPool::RecycleAll();
    if (resultPanelObj) resultPanelObj->setActive(false);
    // Brings back what ShowEndView hid beneath the result panel.
    playMarks.show();
    SetBaseGameCtrlObj(false);
    InitGameData();
}

} // namespace pellomar
