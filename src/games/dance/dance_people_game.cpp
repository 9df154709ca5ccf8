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
constexpr int kPooledNotes = 8;
constexpr float kFlashSeconds = 0.3f, kEndViewSeconds = 0.5f, kEffectSeconds = 1;
/// The score's layout, as the taiko games ask for it.
constexpr float kBaseNoteWidth = 110, kSpaceHeight = 30, kViewWidth = 1334, kViewHeight = 750;
constexpr float kStateRise = 100, kStateSeconds = 0.5f;
const glm::vec3 kStateRest{0, 0, 0};
} // namespace

// ---- The dancer

// ---- The game

void DancePeopleGameMain::describe(Type<DancePeopleGameMain>& type) {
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

DancePeopleGameMain* DancePeopleGameMain::Create() {
    Node& copy = TemplateLibrary::global().instantiate(kTemplate, nullptr);
    copy.setActive(false);
    return copy.get<DancePeopleGameMain>();
}

void DancePeopleGameMain::onCreated() {
    LittleGameBase::onCreated();
    audioSource = &node().add<AudioSource>();
    shortAudioSource = &node().add<AudioSource>();
    music.source = audioSource;
    // Playing again starts the music from the cache at once.
    music.playCachedAlways = true;
    findNodes();
    setLabel(currentTimeText.get(), "00:00");
    if (cycleBG) cycleBG->setActive(false);
    if (beatStateObj) {
        beatStateObj->setActive(false);
        beatStateObj->transform().setLocalScale(glm::vec3(0));
    }
    if (blowFlowerEffectPrb) blowFlowerEffectPrb->setActive(false);
    if (grilLightImage) grilLightImage->setActive(false);
    if (resultPanelObj) resultPanelObj->setActive(false);
    if (beatNotePrefab) beatNotePrefab->setActive(false);
    if (Node* buttons = node().find("Buttons"))
        for (Node* button : GetChilds(*buttons))
            UIEventListener::Get(*button).onDown = bind(this, &DancePeopleGameMain::BeatDownClick);
    for (const char* path :
         {"ResultPanel/Buttons/PassBtns/Btns/RestartBtn", "ResultPanel/Buttons/NoPassBtns/RestartBtn"})
        if (Node* b = node().find(path))
            UIEventListener::Get(*b).onDown = bind(this, &DancePeopleGameMain::ReplayClick);
    if (continueBtn) UIEventListener::Get(*continueBtn).onDown = bind(this, &DancePeopleGameMain::NextGameClick);
}

void DancePeopleGameMain::findNodes() {
    Node& root = node();
    auto at = [&](const char* path) { return root.find(path); };
    auto textAt = [&](const char* path) -> Text* { return root.find<Text>(path); };
    beatOriPos = at("BeatOriPos");
    scroll_.container = beatOriPos;
    if (beatOriPos)
        if (RectTransform* rt = RectTransform::of(*beatOriPos)) scroll_.originX = rt->anchoredPosition().x;
    cycles = at("Cycles");
    cycleBG = at("Cycles/CycleBG");
    comboText = textAt("Cycles/ComboCount");
    beatStateObj = at("Cycles/BeatState");
    if (beatStateObj) beatStateImage = beatStateObj->get<Image>();
    perfectComboText = textAt("Cycles/BeatState/PerfectCombo");
    scoreText = textAt("ScorePanel/Score");
    scoreImage = root.find<Image>("ScorePanel/Grade");
    currentTimeText = textAt("Title/RunTime");
    totleTimeText = textAt("Title/TotleTime");
    titleText = textAt("Title/TitleText");
    if (Node* dancer = at("GrilPos"); dancer && dancer->childCount() > 0)
        spriteAnim = dancer->child(0).get<DancePeopleGameSpriteAnimation>();
    grilEffectOriPos = at("GrilPos/Stage");
    grilLightImage = at("GrilPos/Stage/LightImage");
    blowFlowerEffectPrb = at("GrilPos/Stage/BlowFlowerEffect");
    resultPanelObj = at("ResultPanel");
    passResultBGObj = at("ResultPanel/BGs/PassBG");
    noPassResultBGObj = at("ResultPanel/BGs/NoPassBG");
    passText = textAt("ResultPanel/Score/PassText");
    passLevelText = textAt("ResultPanel/Score/Level");
    perfectPercentageText = textAt("ResultPanel/Counts/Perfect");
    greatPercentageText = textAt("ResultPanel/Counts/Great");
    goodPercentageText = textAt("ResultPanel/Counts/Good");
    missPercentageText = textAt("ResultPanel/Counts/Miss");
    maxComboText = textAt("ResultPanel/Counts/MaxCombo");
    passBtns = at("ResultPanel/Buttons/PassBtns/Btns");
    noPassBtns = at("ResultPanel/Buttons/NoPassBtns");
    continueBtn = at("ResultPanel/Buttons/PassBtns/Btns/ContinueBtn");
}

void DancePeopleGameMain::onFirstFrame() { log("总音符数" + std::to_string(noteDataListLength)); }

// ---- Data

void DancePeopleGameMain::InitData(const JsonNode&) { _initData(JsonNode::parse(jsonDataStr)); }

void DancePeopleGameMain::SetData(const std::string& jsonData) { _initData(JsonNode::parse(jsonData)); }

bool DancePeopleGameMain::GetJsonData(const JsonNode& root) {
    const JsonNode& group = root["game_group"].exists() ? root["game_group"] : root;
    const JsonNode& levels = group["game_data"];
    if (levels.size() == 0 || levels[0]["material_data"].size() == 0) return false;
    const JsonNode& m = levels[0]["material_data"][0];
    dancePeopleJsonData = {m["bgMusic"].asString(), m["qvt"].asString(), m["canPass"].asString(),
                           m["passScore"].asString()};
    return true;
}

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
        scoreData = {};
    } else {
        scoreData = VDMiDiManager::Instance().GetMusicScoreRenderData(score, 0, kBaseNoteWidth, kSpaceHeight,
                                                                      kViewWidth, kViewHeight, 0, {});
    }
    InitGameData();
    BranchPause();
    ZqExternalGameObjectPool::RecycleAll();
}

void DancePeopleGameMain::InitGameData() {
    const std::string track = dancePeopleJsonData.audioUrl.empty() ? "" : lessonPath(dancePeopleJsonData.audioUrl);
    GetNoteDataList();
    InitData();
    InitNotePool();
    // The play waits for the music, or for its load to fail.
    music.PlayLocalAudio(track, false, bind(this, [this](bool ok) {
                             if (!ok) log("playLocalAudio________playLocalAudio failed");
                             isLoadMp3Over = true;
                             if (isPlay) StartPlayGame();
                         }));
}

void DancePeopleGameMain::GetNoteDataList() {
    noteDataList.clear();
    auto& tracks = scoreData.trackBeatDic();
    auto it = tracks.find(0);
    if (it != tracks.end()) noteDataList = scoreData.GetNoteDataList(it->second, true);
    noteDataListLength = static_cast<int>(noteDataList.size());
    hasData = noteDataListLength > 0 && scoreData.totalTime > 0;
    setLabel(titleText.get(), scoreData.title);
    totalTime = scoreData.totalTime;
    moveSpeed = totalTime > 0 ? scoreData.GetTrackRenderWidth(0) / totalTime : 0;
    const int whole = static_cast<int>(std::nearbyint(totalTime));
    setLabel(totleTimeText.get(), std::to_string(whole / 60) + ":" + std::to_string(whole % 60));
}

void DancePeopleGameMain::InitData() {
    beatNoteTypeDic.clear();
    lane_ = lane::LaneTally(noteDataListLength);
    playerScoreLevel = 0;
    timer = 0;
    setLabel(perfectComboText.get(), "");
    setLabel(comboText.get(), "");
    setLabel(scoreText.get(), "0");
    setLabel(currentTimeText.get(), "00:00");
    if (auto level = lane::gradeLevelOf(dancePeopleJsonData.passScore)) scoreLevel = *level;
    isReplay = dancePeopleJsonData.canPass == "1";
    isGameing = false;
    isGameEnd = false;
    std::vector<float> offsets, times;
    for (const ZqMusicNoteData& n : noteDataList) {
        offsets.push_back(n.beatOffsetWidth);
        times.push_back(n.offsetTime);
    }
    scroll_.reset(std::move(offsets), std::move(times), moveSpeed);
    if (scoreImage && bSprite) scoreImage->setSprite(bSprite);
}

void DancePeopleGameMain::InitNotePool() {
    scroll_.prefab = beatNotePrefab;
    if (Node* prefab = beatNotePrefab.get()) {
        ZqExternalGameObjectPool::CreatePool(prefab, kPooledNotes);
        if (RectTransform* rt = RectTransform::of(*prefab)) scroll_.halfWidth = rt->sizeDelta().x * 0.5f;
    }
    if (cycles)
        if (RectTransform* rt = RectTransform::of(*cycles)) scroll_.leftEdge = rt->anchoredPosition().x;
}

// ---- The frame

void DancePeopleGameMain::onFrame() {
    if (!isGameing || isGameEnd) return;
    timer += Time::delta();
    scroll_.step(
        timer,
        [this](Node& note, int index) {
            const ZqMusicNoteData& d = noteDataList[static_cast<std::size_t>(index)];
            SetPoolObjPosition(note, d.positionIndex, d.beatOffsetWidth, index);
        },
        [this](Node* target) {
            if (Graphic* g = target ? target->get<Graphic>() : nullptr) g->setColor(translucentColor);
        },
        [this](int index) {
            const bool onLane = !lane_.wasHit(index);
            if (lane_.passMiss(index)) setLabel(comboText.get(), "");
            return onLane;
        });
    setLabel(currentTimeText.get(), clockText(timer));
    ShowGameEnd();
}

void DancePeopleGameMain::SetPoolObjPosition(Node& note, int positionIndex, float x, int index) {
    const DancePeople::MoveLook look = DancePeople::moveOf(positionIndex);
    static constexpr std::shared_ptr<Sprite> DancePeopleGameMain::*kSprites[] = {
        &DancePeopleGameMain::clapSprite, &DancePeopleGameMain::snapSprite, &DancePeopleGameMain::shootmLegsSprite,
        &DancePeopleGameMain::stompSprite};
    const std::shared_ptr<Sprite>& sprite = this->*kSprites[static_cast<int>(look.move)];
    beatNoteTypeDic[index] = std::string(look.name);
    const float y = cycles ? cycles->transform().localPosition().y : 0;
    note.transform().setLocalPosition({scroll_.halfWidth + x, y, 0});
    if (Image* image = note.get<Image>()) {
        if (sprite) image->setSprite(sprite);
        image->setColor(defultColor);
    }
    note.setName("BeatNote" + std::to_string(index));
    note.transform().setLocalScale(glm::vec3(1));
    if (note.childCount() > 0) note.child(0).setActive(false);
}

Node* DancePeopleGameMain::targetNote() const { return scroll_.targetNode(); }

// ---- Taps

void DancePeopleGameMain::BeatDownClick(Node& button) {
    if (!isGameing || scroll_.target >= noteDataListLength) return;
    auto due = beatNoteTypeDic.find(scroll_.target);
    if (due == beatNoteTypeDic.end()) return;
    if (button.name() != due->second) {
        logError("--播放错误音频，不做其他处理----" + std::to_string(timer));
        if (shortAudioSource && wrongClip) shortAudioSource->playOneShot(wrongClip.get());
        return;
    }
    const auto judged = lane::judgePress(scroll_.timeOf(scroll_.target), timer, scroll_.windows());
    if (!judged) return;
    if (*judged == Judgement::Miss) {
        if (lane_.lateMiss(scroll_.target)) {
            SetBeatNoteSprite(Judgement::Miss);
            setLabel(comboText.get(), "");
        }
        return;
    }
    if (!lane_.hit(scroll_.target, *judged)) return;
    ClickRight(button.name());
    if (cycleBG) cycleBG->setActive(true);
    SetBeatNoteSprite(*judged);
    invoke("CloseCycle", kFlashSeconds);
}

void DancePeopleGameMain::ClickRight(const std::string& move) {
    setLabel(comboText.get(), "x" + std::to_string(lane_.combo));
    PlayGrilAnim(move);
    if (Node* target = targetNote()) ZqExternalGameObjectPool::Recycle(*target);
    ++scroll_.target;
}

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

void DancePeopleGameMain::CloseCycle() {
    if (cycleBG) cycleBG->setActive(false);
}

void DancePeopleGameMain::SetBeatNoteSprite(Judgement judgement) {
    if (Node* state = beatStateObj.get()) {
        state->setActive(true);
        tween::kill(*state);
        state->transform().setLocalPosition(kStateRest);
        tween::localMoveAxis(*state, 1, kStateRise, kStateSeconds);
        tween::scale(*state, 1.0f, kStateSeconds).ease(Ease::OutCirc).onComplete(bind(state, [state] {
            state->transform().setLocalPosition(kStateRest);
            state->transform().setLocalScale(glm::vec3(0));
        }));
    }
    const std::shared_ptr<Sprite>& label = judgement == Judgement::Perfect ? perfectSprite
                                           : judgement == Judgement::Great ? greatSprite
                                           : judgement == Judgement::Good  ? goodSprite
                                                                           : missSprite;
    if (beatStateImage && label) beatStateImage->setSprite(label);
    if (judgement == Judgement::Perfect && lane_.perfectCombo > 1)
        setLabel(perfectComboText.get(), "x" + std::to_string(lane_.perfectCombo));
    else setLabel(perfectComboText.get(), "");
    setLabel(scoreText.get(), std::to_string(lane_.score));
    const int level = lane::gradeLevel(lane_.score, lane_.maxScore(), -1);
    if (level >= 0) {
        static constexpr std::shared_ptr<Sprite> DancePeopleGameMain::*kFills[] = {
            &DancePeopleGameMain::bSprite,  &DancePeopleGameMain::bSprite, &DancePeopleGameMain::bSprite,
            &DancePeopleGameMain::aSprite,  &DancePeopleGameMain::sSprite, &DancePeopleGameMain::ssSprite,
            &DancePeopleGameMain::sssSprite};
        if (scoreImage && this->*kFills[level]) scoreImage->setSprite(this->*kFills[level]);
        playerScoreLevel = level;
    }
    // The lane counts Perfects in a row up to five and starts again: the fifth brings the flowers.
    if (judgement == Judgement::Perfect && lane_.perfectCombo > 0 && lane_.perfectEffect == 0)
        SetGrilFlowerPrbPosition();
}

void DancePeopleGameMain::SetGrilFlowerPrbPosition() {
    if (blowFlowerEffectPrb) {
        blowFlowerEffectPrb->transform().setLocalPosition(glm::vec3(0));
        blowFlowerEffectPrb->setActive(true);
    }
    if (grilLightImage) grilLightImage->setActive(true);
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
    if (timer < totalTime) return;
    isGameing = false;
    isGameEnd = true;
    // A note nobody struck is a miss, whether or not it has left the screen.
    lane_.missRest();
    invoke("ShowEndView", kEndViewSeconds);
}

void DancePeopleGameMain::showPassParts(bool pass) {
    if (passResultBGObj) passResultBGObj->setActive(pass);
    if (passBtns) passBtns->setActive(pass);
    if (noPassResultBGObj) noPassResultBGObj->setActive(!pass);
    if (noPassBtns) noPassBtns->setActive(!pass);
}

void DancePeopleGameMain::fillResult() {
    const int n = noteDataListLength;
    const struct {
        Text* label;
        int count;
    } rows[] = {{perfectPercentageText.get(), lane_.perfect},
                {greatPercentageText.get(), lane_.great},
                {goodPercentageText.get(), lane_.good},
                {missPercentageText.get(), lane_.miss}};
    for (const auto& row : rows) setLabel(row.label, std::to_string(lane::percentOf(row.count, n)) + "%");
    setLabel(maxComboText.get(), std::to_string(lane_.maxCombo));
    setLabel(passText.get(), std::to_string(lane_.score));
    setLabel(passLevelText.get(), std::string(lane::gradeName(playerScoreLevel)));
    missRate = DancePeople::missRate(lane_);
}

void DancePeopleGameMain::ShowEndView() {
    ++playRound;
    if (audioSource) audioSource->stop();
    fillResult();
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
    const bool pass = DancePeople::playPasses(playerScoreLevel, scoreLevel, isReplay, playRound);
    showPassParts(pass);
    if (pass) {
        if (continueBtn) continueBtn->setActive(inLiveMode != 1);
        log("--过关---");
    }
}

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
    const bool won = playerScoreLevel >= scoreLevel;
    const std::string words = "跳对了" + std::to_string(right) + "个动作，共" + std::to_string(noteDataListLength) +
                              "个" + (won ? "" : "，跟着音符再跳一次吧");
    result.verdict = GameVerdict::of(won, right, noteDataListLength, lane_.score, words);
    report(std::move(result));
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
    UploadData();
}

void DancePeopleGameMain::NextGameClick(Node&) {
    log("--上传数据-设置mode-");
    if (resultPanelObj) resultPanelObj->setActive(false);
    mode = 0;
    UploadData();
}

// ---- Play and pause

void DancePeopleGameMain::BranchPlay() {
    isPlay = true;
    if (isLoadMp3Over) StartPlayGame();
}

void DancePeopleGameMain::BranchPause() {
    isPlay = false;
    PausePlayGame();
}

void DancePeopleGameMain::StartPlayGame() {
    if (isGameEnd || !hasData) return;
    log("----Start---");
    isGameing = true;
    PlayBGMusic();
}

void DancePeopleGameMain::PlayBGMusic() {
    // A resume, not a restart: the music goes on where it stood.
    if (AudioSource* s = audioSource.get(); s && s->clip()) {
        const float at = s->time();
        s->play();
        s->setTime(at);
    }
}

void DancePeopleGameMain::PausePlayGame() {
    isGameing = false;
    PauseBGMusic();
}

void DancePeopleGameMain::PauseBGMusic() {
    if (AudioSource* s = audioSource.get()) s->pause();
}

void DancePeopleGameMain::setLabel(Text* text, const std::string& value) {
    if (text) text->setText(value);
}

} // namespace pellomar
