/*
 * Plays one lesson from its JSON to its reported result. The data names a score file and a track;
 * the notes read from the score give the lane its offsets and times, and play waits until the
 * track's load has ended. While notes are being placed, the move of each is kept under its index,
 * and a tap is checked against the entry for the note now due. When the lane ends, the result is
 * either uploaded at once or, in the mini game, shown on a panel whose buttons upload it. The
 * judging, scrolling and tallying come from JudgedLaneGame.
 */
#include "games/dance/dance_people_game.h"

#include "core/nodes/game_object_panel_extend.h"
#include "game_kit/helpers/clock_text.h"
#include "game_kit/pools/zq_external_game_object_pool.h"
#include "game_kit/score/game_midi_managers.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
using lane::Judgement;
using ZqGame::Utils::ZqExternalGameObjectPool;
constexpr float kEndViewSeconds = 0.5f, kEffectSeconds = 1;
/// Where the judgement badge stands before it rises: right of the judge circle, so that it rises clear of the way back
/// in the screen's corner (as the template places it).
const glm::vec3 kStateRest{120, 0, 0};
} // namespace

// ---- The game

void DancePeopleGameMain::describe(Type<DancePeopleGameMain>& type) {
    // The texts are the names by which fields and methods are reached from outside C++.
    // "ShowEndView" must stay listed under this spelling, because ShowGameEnd calls it by name.
    type.field("clapSprite", &DancePeopleGameMain::clapSprite)
        .field("snapSprite", &DancePeopleGameMain::snapSprite)
        .field("shootmLegsSprite", &DancePeopleGameMain::shootmLegsSprite)
        .field("stompSprite", &DancePeopleGameMain::stompSprite)
        .field("perfectSprite", &DancePeopleGameMain::perfectSprite)
        .field("greatSprite", &DancePeopleGameMain::greatSprite)
        .field("goodSprite", &DancePeopleGameMain::goodSprite)
        .field("missSprite", &DancePeopleGameMain::missSprite)
        .field("bSprite", &DancePeopleGameMain::bSprite)
        .field("aSprite", &DancePeopleGameMain::aSprite)
        .field("sSprite", &DancePeopleGameMain::sSprite)
        .field("ssSprite", &DancePeopleGameMain::ssSprite)
        .field("sssSprite", &DancePeopleGameMain::sssSprite)
        .field("stompAudioClip", &DancePeopleGameMain::stompAudioClip)
        .field("shootmLegsAudioClip", &DancePeopleGameMain::shootmLegsAudioClip)
        .field("clapAudioClip", &DancePeopleGameMain::clapAudioClip)
        .field("snapAudioClip", &DancePeopleGameMain::snapAudioClip)
        .field("wrongClip", &DancePeopleGameMain::wrongClip)
        .field("beatNotePrefab", &DancePeopleGameMain::beatNotePrefab)
        .method("setInLiveMode", &DancePeopleGameMain::setInLiveMode)
        .method("SetData", &DancePeopleGameMain::SetData)
        .method("CloseCycle", &DancePeopleGameMain::CloseCycle)
        .method("ShowEndView", &DancePeopleGameMain::ShowEndView);
}

// The copy is handed back inactive, so the caller can give it its data before switching it on.
DancePeopleGameMain* DancePeopleGameMain::Create() {
    Node& copy = TemplateLibrary::global().instantiate(kTemplate, nullptr);
    copy.setActive(false);
    return copy.get<DancePeopleGameMain>();
}

DancePeopleGameMain::DancePeopleGameMain() : JudgedLaneGame(kStateRest) {}

void DancePeopleGameMain::onCreated() {
    JudgedLaneGame::onCreated();
    setLabel(currentTimeText.get(), "00:00");
    if (blowFlowerEffectPrb) blowFlowerEffectPrb->setActive(false);
    if (grilLightImage) grilLightImage->setActive(false);
    if (beatNotePrefab) beatNotePrefab->setActive(false);
    // A button's node name is its move: BeatDownClick compares it with the names from moveOf, so
    // these children must be called "Clap", "Snap", "ShootmLegs" or "Stomp".
    if (Node* buttons = node().find("Buttons"))
        for (Node* button : GetChilds(*buttons))
            UIEventListener::Get(*button).onDown = bind(this, &DancePeopleGameMain::BeatDownClick);
    // The panel has one restart button among the pass buttons and another for a play that failed;
    // both lead to the same replay.
    for (const char* path :
         {"ResultPanel/Buttons/PassBtns/Btns/RestartBtn", "ResultPanel/Buttons/NoPassBtns/RestartBtn"})
        if (Node* b = node().find(path))
            UIEventListener::Get(*b).onDown = bind(this, &DancePeopleGameMain::ReplayClick);
    if (continueBtn) UIEventListener::Get(*continueBtn).onDown = bind(this, &DancePeopleGameMain::NextGameClick);
}

// The paths must match the node tree of the template. A path that finds nothing leaves its
// reference empty, which is why later uses test the nodes first.
void DancePeopleGameMain::findNodes() {
    Node& root = node();
    auto textAt = [&](const char* path) -> Text* { return root.find<Text>(path); };
    scoreText = textAt("ScorePanel/Score");
    scoreImage = root.find<Image>("ScorePanel/Grade");
    currentTimeText = textAt("Title/RunTime");
    totleTimeText = textAt("Title/TotleTime");
    if (Node* dancer = root.find("GrilPos/Dancer")) spriteAnim = dancer->get<DancePeopleGameSpriteAnimation>();
    grilEffectOriPos = root.find("GrilPos/Stage");
    grilLightImage = root.find("GrilPos/Stage/LightImage");
    blowFlowerEffectPrb = root.find("GrilPos/Stage/BlowFlowerEffect");
    passLevelText = textAt("ResultPanel/Score/Level");
    perfectPercentageText = textAt("ResultPanel/Counts/Perfect");
    greatPercentageText = textAt("ResultPanel/Counts/Great");
    goodPercentageText = textAt("ResultPanel/Counts/Good");
    missPercentageText = textAt("ResultPanel/Counts/Miss");
    maxComboText = textAt("ResultPanel/Counts/MaxCombo");
    passBtns = root.find("ResultPanel/Buttons/PassBtns/Btns");
    continueBtn = root.find("ResultPanel/Buttons/PassBtns/Btns/ContinueBtn");
}

void DancePeopleGameMain::onFirstFrame() { log("总音符数" + std::to_string(noteDataListLength)); }

// ---- Data

void DancePeopleGameMain::InitData(const JsonNode&) { _initData(JsonNode::parse(jsonDataStr)); }

void DancePeopleGameMain::SetData(const std::string& jsonData) { _initData(JsonNode::parse(jsonData)); }

// Takes the first material. Without one it returns false and leaves dancePeopleJsonData as it was.
bool DancePeopleGameMain::GetJsonData(const JsonNode& root) {
    const JsonNode* m = firstMaterial(root);
    if (!m) return false;
    // Filled by position, so the keys must keep the order of the struct's members: audioUrl,
    // qvtUrl, canPass, passScore.
    dancePeopleJsonData = {(*m)["bgMusic"].asString(), (*m)["qvt"].asString(), (*m)["canPass"].asString(),
                           (*m)["passScore"].asString()};
    return true;
}

// Can run again on a game already in use, so it first drops what an earlier play left waiting,
// such as a delayed ShowEndView or the routine that hides the effects. Otherwise these would fire
// into the new play.
void DancePeopleGameMain::_initData(const JsonNode& root) {
    isLoadMp3Over = false;
    isPlay = false;
    cancelInvokes();
    stopRoutines();
    const bool read = GetJsonData(root);
    if (!read) logError("数据异常: game_data 或 material_data 为空");
    hasData = false;
    const std::string score = dancePeopleJsonData.qvtUrl.empty() ? "" : lessonPath(dancePeopleJsonData.qvtUrl);
    if (score.empty() || !fileExists(score)) {
        logError("乐谱文件不存在: " + dancePeopleJsonData.qvtUrl);
        // An empty score rather than the last lesson's: GetNoteDataList then finds no notes and
        // hasData ends up false.
        scoreData = {};
    } else {
        scoreData = loadLaneScore(score);
    }
    InitGameData();
    BranchPause();
    ZqExternalGameObjectPool::RecycleAll();
}

// Sets up a play from scoreData and the material already read, so a replay can call it without
// parsing again. GetNoteDataList has to come before InitData, which copies the offsets and times
// out of noteDataList.
void DancePeopleGameMain::InitGameData() {
    const std::string track = dancePeopleJsonData.audioUrl.empty() ? "" : lessonPath(dancePeopleJsonData.audioUrl);
    GetNoteDataList();
    InitData();
    InitNotePool(beatNotePrefab);
    // The play waits for the music, or for its load to fail.
    music.PlayLocalAudio(track, false, bind(this, [this](bool ok) {
                             if (!ok) log("playLocalAudio________playLocalAudio failed");
                             isLoadMp3Over = true;
                             // If play was asked for while the track was still loading, it begins
                             // here.
                             if (isPlay) StartPlayGame();
                         }));
}

// Takes the notes of track 0 alone. A score without that track leaves the list empty, and hasData
// needs at least one note and a total time above zero.
void DancePeopleGameMain::GetNoteDataList() {
    noteDataList.clear();
    auto& tracks = scoreData.trackBeatDic();
    auto it = tracks.find(0);
    if (it != tracks.end()) noteDataList = scoreData.GetNoteDataList(it->second, true);
    noteDataListLength = static_cast<int>(noteDataList.size());
    hasData = noteDataListLength > 0 && scoreData.totalTime > 0;
    takeScoreTimes(scoreData);
}

// Builds two lists that run parallel to noteDataList, so one index means the same note in all
// three. The move names are cleared here and come back as placeNote dresses the notes.
void DancePeopleGameMain::InitData() {
    beatNoteTypeDic.clear();
    std::vector<float> offsets, times;
    for (const ZqMusicNoteData& n : noteDataList) {
        offsets.push_back(n.beatOffsetWidth);
        times.push_back(n.offsetTime);
    }
    resetLane(noteDataListLength, std::move(offsets), std::move(times), dancePeopleJsonData.passScore,
              dancePeopleJsonData.canPass);
    setLabel(currentTimeText.get(), "00:00");
}

// ---- The frame

void DancePeopleGameMain::onFrame() {
    // When the lane reports no step, the clock stands still and the end is not looked for.
    if (!stepLane()) return;
    setLabel(currentTimeText.get(), clockText(timer));
    ShowGameEnd();
}

void DancePeopleGameMain::placeNote(Node& note, int index) {
    const ZqMusicNoteData& d = noteDataList[static_cast<std::size_t>(index)];
    SetPoolObjPosition(note, d.positionIndex, d.beatOffsetWidth, index);
}

// Dresses a pooled note as its move and records the move's name under the note's index, which is
// what BeatDownClick later reads.
void DancePeopleGameMain::SetPoolObjPosition(Node& note, int positionIndex, float x, int index) {
    const DancePeople::MoveLook look = DancePeople::moveOf(positionIndex);
    // Indexed by the Move value, so the order must follow the enum. Place 4 on the staff gives
    // ShootmLegs, value 2, and so shootmLegsSprite.
    static constexpr std::shared_ptr<Sprite> DancePeopleGameMain::*kSprites[] = {
        &DancePeopleGameMain::clapSprite, &DancePeopleGameMain::snapSprite, &DancePeopleGameMain::shootmLegsSprite,
        &DancePeopleGameMain::stompSprite};
    beatNoteTypeDic[index] = std::string(look.name);
    dressNote(note, index, x, this->*kSprites[static_cast<int>(look.move)]);
}

std::shared_ptr<Sprite> DancePeopleGameMain::judgementSprite(Judgement judgement) const {
    return judgement == Judgement::Perfect ? perfectSprite
           : judgement == Judgement::Great ? greatSprite
           : judgement == Judgement::Good  ? goodSprite
                                           : missSprite;
}

// The three lowest grades share the B picture; level 3 gives A, 4 S, 5 SS and 6 SSS. A level
// outside the range is clamped, so -1 also gives B.
std::shared_ptr<Sprite> DancePeopleGameMain::gradeFill(int level) const {
    static constexpr std::shared_ptr<Sprite> DancePeopleGameMain::*kFills[lane::kGradeCount] = {
        &DancePeopleGameMain::bSprite,  &DancePeopleGameMain::bSprite, &DancePeopleGameMain::bSprite,
        &DancePeopleGameMain::aSprite,  &DancePeopleGameMain::sSprite, &DancePeopleGameMain::ssSprite,
        &DancePeopleGameMain::sssSprite};
    return this->*kFills[std::clamp(level, 0, lane::kGradeCount - 1)];
}

// ---- Taps

void DancePeopleGameMain::BeatDownClick(Node& button) {
    // A tap counts against the note at scroll_.target, so it is ignored when no play is running or
    // the last note has gone by.
    if (!isGameing || scroll_.target >= noteDataListLength) return;
    auto due = beatNoteTypeDic.find(scroll_.target);
    // A note that has not been placed yet has no entry, and the tap is dropped without a miss.
    if (due == beatNoteTypeDic.end()) return;
    // With a "Snap" due, a tap on "Clap" plays the wrong sound and spends the note as a miss; the
    // dancer stays still.
    if (button.name() != due->second) {
        logError("--播放错误音频----" + std::to_string(timer));
        if (shortAudioSource && wrongClip) shortAudioSource->playOneShot(wrongClip.get());
        missDue();
        return;
    }
    const std::string move = button.name();
    // The callback holds `move` by reference, so judgeDue may run it only before returning and
    // must not keep it.
    judgeDue([this, &move] { PlayGrilAnim(move); });
}

// Finds the move by name and passes on its first frame and the one two later: 0 to 2 for Clap, 3
// to 5 for ShootmLegs, 6 to 8 for Stomp, 9 to 11 for Snap. Stomp is fetched with -1 because moveOf
// gives it for any place but 0, 2 and 4.
void DancePeopleGameMain::PlayGrilAnim(const std::string& move) {
    AudioSource* s = shortAudioSource.get();
    const struct {
        const char* name;
        Ref<AudioClip> DancePeopleGameMain::*clip;
        int firstFrame;
    } moves[] = {{"Clap", &DancePeopleGameMain::clapAudioClip, DancePeople::moveOf(0).firstFrame},
                 {"ShootmLegs", &DancePeopleGameMain::shootmLegsAudioClip, DancePeople::moveOf(4).firstFrame},
                 {"Stomp", &DancePeopleGameMain::stompAudioClip, DancePeople::moveOf(-1).firstFrame},
                 {"Snap", &DancePeopleGameMain::snapAudioClip, DancePeople::moveOf(2).firstFrame}};
    for (const auto& m : moves)
        if (move == m.name) {
            if (s) s->setClip((this->*m.clip).get());
            if (spriteAnim) spriteAnim->PlaySpriteAnim(m.firstFrame, m.firstFrame + 2, true);
            break;
        }
    if (s) s->play();
}

void DancePeopleGameMain::SetGrilFlowerPrbPosition() {
    if (blowFlowerEffectPrb) {
        blowFlowerEffectPrb->transform().setLocalPosition(glm::vec3(0));
        blowFlowerEffectPrb->setActive(true);
    }
    if (grilLightImage) grilLightImage->setActive(true);
    // Restarts the countdown. With runs of Perfects at 10.0 s and 10.6 s the effects go out at
    // 11.6 s; the first routine, left alive, would hide them at 11.0 s.
    stopRoutine("OnHideEffectObj");
    startRoutine(OnHideEffectObj(), "OnHideEffectObj");
}

Routine DancePeopleGameMain::OnHideEffectObj() {
    co_await wait::seconds(kEffectSeconds);
    if (blowFlowerEffectPrb) blowFlowerEffectPrb->setActive(false);
    if (grilLightImage) grilLightImage->setActive(false);
}

// ---- The end

void DancePeopleGameMain::ShowGameEnd() {
    if (laneEnded()) invoke("ShowEndView", kEndViewSeconds);
}

void DancePeopleGameMain::ShowEndView() {
    // Counted before anything reads it, so the first play is round 1 here and in playPasses, and
    // UploadData subtracts one to get the replays.
    ++playRound;
    if (audioSource) audioSource->stop();
    fillResult();
    missRate = DancePeople::missRate(lane_);
    // Outside the mini game there is no panel to wait for: the result goes out at once with mode
    // 0.
    if (!inMiniGame) {
        mode = 0;
        gameStatus = 0;
        UploadData();
        return;
    }
    if (resultPanelObj) {
        resultPanelObj->setActive(true);
        resultPanelObj->setAsLastSibling();
    }
    putPlayAway();
    // isReplay fills the canPass place. With level 2 reached and 3 asked for, rounds 1 and 2 fail
    // unless it is set, and round 3 passes.
    const bool pass = DancePeople::playPasses(playerScoreLevel, scoreLevel, isReplay, playRound);
    showPassParts(pass);
    if (pass) {
        // Live mode 1 hides the continue button even after a pass.
        if (continueBtn) continueBtn->setActive(inLiveMode != 1);
        log("--过关---");
    }
}

// Reports the play just finished, and starts a new one if mode is -1 outside the mini game.
// Callers therefore set mode first.
void DancePeopleGameMain::UploadData() {
    const std::string json = DancePeople::peopleResultJson(lane_, playRound - 1);
    logError("-----jsonDta------" + json);
    if (!inMiniGame) gameStatus = 0;
    GameResult result(ResultChannel::Numbers);
    result.info.status = gameStatus;
    result.info.score = lane_.score;
    result.info.mode = mode;
    result.info.jsonData = json;
    result.info.showIntegralTime = -1;
    const int right = lane_.perfect + lane_.great + lane_.good;
    // Judged by the grade alone, so a play let through by playPasses for its round count can still
    // be reported as not won.
    const bool won = playerScoreLevel >= scoreLevel;
    const std::string words = "跳对了" + std::to_string(right) + "个动作，共" + std::to_string(noteDataListLength) +
                              "个" + (won ? "" : "，跟着音符再跳一次吧");
    result.verdict = GameVerdict::of(won, right, noteDataListLength, lane_.score, words);
    report(std::move(result));
    // The replay reuses the loaded score: the notes go back to the pool, the panel closes and
    // InitGameData sets the lane up again.
    if (!inMiniGame && mode == -1) {
        logError("---重新开始----");
        beginRun();
        ZqExternalGameObjectPool::RecycleAll();
        if (resultPanelObj) resultPanelObj->setActive(false);
        InitGameData();
    }
}

void DancePeopleGameMain::ReplayClick(Node&) {
    log("--上传数据，但是不结束游戏---");
    mode = -1;
    bringPlayBack();
    UploadData();
}

void DancePeopleGameMain::NextGameClick(Node&) {
    log("--上传数据-设置mode-");
    if (resultPanelObj) resultPanelObj->setActive(false);
    bringPlayBack();
    // Set before the upload, since -1 there would mean another play.
    mode = 0;
    UploadData();
}

} // namespace pellomar
