#include "games/rhythm/taiko/taiko_expert.h"

#include "core/audio/audio_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "game_kit/base/little_game_assets.h"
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
/// Notes made ahead for the lane; a screen holds about eight.
constexpr int kPooledNotes = 8;
constexpr float kGroupSeconds = 0.05f, kFlashSeconds = 0.3f, kEndViewSeconds = 0.5f;
/// The score is laid out wide enough that one layout unit scrolls as one pixel.
constexpr float kBaseNoteWidth = 110, kSpaceHeight = 30, kViewWidth = 1334, kViewHeight = 750;
constexpr float kDrumPulse = 1.05f, kDrumPulseSeconds = 0.1f;
constexpr float kStateRise = 100, kStateSeconds = 0.5f;
const glm::vec3 kStateRest{50, 0, 0};
/// Reported when a play is not passed; an ended, passed play reports 0.
constexpr int kNotPassedStatus = 4;
/// The packaged drum score and music a material falls back on when its own files are missing.
constexpr const char* kPackagedScore = "qvt/taiko.qvt";
constexpr const char* kPackagedMusic = "mp3/Game/Taiko/taiko_bg.mp3";

std::string clockText(int seconds) { return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60); }
} // namespace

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

std::string TaikoExpert::GetGameLevelStr(int level) { return std::string(lane::gradeName(level)); }

// ---- Creation.

void TaikoExpert::onCreated() {
    LittleGameBase::onCreated();
    Engine::current().setTargetFrameRate(kFrameRate);
    audioSource = &node().add<AudioSource>();
    shortAudioSource = &node().add<AudioSource>();
    music.source = audioSource;
    // Playing again starts the music from the cache at once.
    music.playCachedAlways = true;
    findNodes();
    if (cycleBG) cycleBG->setActive(false);
    if (beatStateObj) {
        beatStateObj->setActive(false);
        beatStateObj->transform().setLocalScale(glm::vec3(0));
    }
    if (resultPanelObj) resultPanelObj->setActive(false);
    if (beatNotePrefab) beatNotePrefab->setActive(false);
    wireInput();
}

void TaikoExpert::findNodes() {
    Node& root = node();
    auto at = [&](const char* path) { return root.find(path); };
    auto textAt = [&](const char* path) -> Text* {
        Node* n = at(path);
        return n ? n->get<Text>() : nullptr;
    };
    auto sliderAt = [&](const char* path) -> Slider* {
        Node* n = at(path);
        return n ? n->get<Slider>() : nullptr;
    };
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
    scoreSlider = sliderAt("ScorePanel/Slider");
    scoreText = textAt("ScorePanel/Slider/Score");
    if (Node* fill = at("ScorePanel/Slider/FillArea/Fill")) scoreImage = fill->get<Image>();
    transDrum = at("Drum");
    currentTimeText = textAt("Title/Slash/RunTime");
    totleTimeText = textAt("Title/Slash/TotleTime");
    titleText = textAt("Title/TitleText");
    resultPanelObj = at("ResultPanel");
    passResultBGObj = at("ResultPanel/BGs/PassBG");
    noPassResultBGObj = at("ResultPanel/BGs/NoPassBG");
    resultTitleText = textAt("ResultPanel/TitleText");
    passText = textAt("ResultPanel/Score/PassText");
    passLevelText = textAt("ResultPanel/Score/PassText/Level");
    if (Node* badge = at("ResultPanel/Score/GradeBadge")) gradeBadge = badge->get<Image>();
    perfectSlider = sliderAt("ResultPanel/ResultScorePanel/Perfect");
    greatSlider = sliderAt("ResultPanel/ResultScorePanel/Great");
    goodSlider = sliderAt("ResultPanel/ResultScorePanel/Good");
    missSlider = sliderAt("ResultPanel/ResultScorePanel/Miss");
    perfectPercentageText = textAt("ResultPanel/ResultScorePanel/Perfect/Percentage");
    greatPercentageText = textAt("ResultPanel/ResultScorePanel/Great/Percentage");
    goodPercentageText = textAt("ResultPanel/ResultScorePanel/Good/Percentage");
    missPercentageText = textAt("ResultPanel/ResultScorePanel/Miss/Percentage");
    maxComboText = textAt("ResultPanel/ResultScorePanel/MaxCombo");
    passBtns = at("ResultPanel/Buttons/PassBtns");
    noPassBtns = at("ResultPanel/Buttons/NoPassBtns");
    continueBtn = at("ResultPanel/Buttons/PassBtns/ContinueBtn");
}

void TaikoExpert::wireInput() {
    // The drum takes every finger, so that two parts struck together make one double stroke.
    if (Node* parts = transDrum ? transDrum->find("Parts") : nullptr)
        for (Node* part : GetChilds(*parts)) {
            EventTriggerListener& l = EventTriggerListener::Get(*part);
            l.onPointerDown = bind(this, [this](Node& part, PointerEvent&) { OnDown(part); });
            l.onPointerUp = bind(this, [this](Node& part, PointerEvent&) { OnUp(part); });
        }
    for (const char* path : {"ResultPanel/Buttons/PassBtns/RestartBtn", "ResultPanel/Buttons/NoPassBtns/RestartBtn"})
        if (Node* b = node().find(path)) UIEventListener::Get(*b).onDown = bind(this, &TaikoExpert::ReplayClick);
    if (continueBtn) UIEventListener::Get(*continueBtn).onDown = bind(this, &TaikoExpert::NextGameClick);
}

void TaikoExpert::onFirstFrame() { log("总音符数" + std::to_string(beatDataListLength)); }

// ---- Data.

void TaikoExpert::InitData(const JsonNode& data) { _InitData(data); }

void TaikoExpert::SetData(const std::string& jsonData) { _InitData(JsonNode::parse(jsonData)); }

bool TaikoExpert::GetJsonData(const JsonNode& root) {
    const JsonNode& group = root["game_group"].exists() ? root["game_group"] : root;
    const JsonNode& materials = group["game_data"][0]["material_data"];
    if (!materials.isArray() || materials.size() == 0) return false;
    const JsonNode& m = materials[0];
    taikoJsonData = {m["bgMusic"].asString(), m["qvt"].asString(), m["canPass"].asString(), m["passScore"].asString()};
    return true;
}

void TaikoExpert::_InitData(const JsonNode& root) {
    isLoadMp3Over = true;
    isPlay = false;
    cancelInvokes();
    hasData = GetJsonData(root);
    if (!hasData) {
        logError("数据异常: material_data 为空");
        return;
    }
    std::string score = taikoJsonData.qvtUrl.empty() ? "" : lessonPath(taikoJsonData.qvtUrl);
    if (score.empty() || !fileExists(score)) score = packagedFile(kPackagedScore);
    musicScoreData = VDMiDiManager::Instance().GetMusicScoreRenderData(score, 0, kBaseNoteWidth, kSpaceHeight,
                                                                       kViewWidth, kViewHeight, 0, {});
    InitGameData();
    BranchPause();
    ZqExternalGameObjectPool::RecycleAll();
}

void TaikoExpert::InitGameData() {
    std::string track = taikoJsonData.bgMusic.empty() ? "" : lessonPath(taikoJsonData.bgMusic);
    if (track.empty() || !fileExists(track)) track = packagedFile(kPackagedMusic);
    music.PlayLocalAudio(track, false, bind(this, [this](bool ok) {
                             // Music that arrives after the play began joins it where the notes are.
                             AudioSource* s = audioSource.get();
                             if (ok && s && isGameing && !s->isPlaying()) {
                                 s->setTime(std::clamp(timer, 0.0f, s->clip() ? s->clip()->length() : 0.0f));
                                 s->play();
                             }
                         }));
    GetNoteDataList();
    InitData();
    InitNotePool();
}

void TaikoExpert::GetNoteDataList() {
    listBeatRenders = Array<BeatRender>::emptyArray();
    auto& tracks = musicScoreData.trackBeatDic();
    auto it = tracks.find(0);
    if (it == tracks.end()) return;
    setLabel(titleText.get(), musicScoreData.title);
    setLabel(resultTitleText.get(), musicScoreData.title);
    totalTime = musicScoreData.totalTime;
    moveSpeed = totalTime > 0 ? musicScoreData.GetTrackRenderWidth(0) / totalTime : 0;
    std::vector<BeatRender> beats;
    for (const BeatRender& b : it->second)
        if (b.isEmpty != 1) beats.push_back(b);
    beatDataListLength = static_cast<int>(beats.size());
    listBeatRenders = Array<BeatRender>(std::move(beats));
    setLabel(totleTimeText.get(), clockText(static_cast<int>(std::nearbyint(totalTime))));
}

void TaikoExpert::InitData() {
    beatNoteTypeDic.clear();
    gameStatus = 1;
    const int n = beatDataListLength;
    lane_ = lane::LaneTally(n);
    if (scoreSlider) {
        scoreSlider->maxValue = static_cast<float>(lane_.maxScore());
        scoreSlider->setValue(0);
    }
    for (Slider* s : {perfectSlider.get(), greatSlider.get(), goodSlider.get(), missSlider.get()})
        if (s) {
            s->maxValue = static_cast<float>(std::max(n, 1));
            s->setValue(0);
        }
    playerScoreLevel = 0;
    timer = 0;
    setLabel(perfectComboText.get(), "");
    setLabel(comboText.get(), "");
    setLabel(scoreText.get(), "0");
    setLabel(currentTimeText.get(), clockText(0));
    GetScoreLevel(taikoJsonData.passScore);
    isReplay = taikoJsonData.canPass == "1";
    isGameing = true;
    isGameEnd = false;
    std::vector<float> offsets, times;
    for (const BeatRender& b : listBeatRenders) {
        offsets.push_back(b.beatOffsetWidth);
        times.push_back(b.beatOffsetTime);
    }
    scroll_.reset(std::move(offsets), std::move(times), moveSpeed);
    if (scoreImage && spriteB) scoreImage->setSprite(spriteB);
}

void TaikoExpert::InitNotePool() {
    scroll_.prefab = beatNotePrefab;
    if (Node* prefab = beatNotePrefab.get()) {
        ZqExternalGameObjectPool::CreatePool(prefab, kPooledNotes);
        if (RectTransform* rt = RectTransform::of(*prefab)) scroll_.halfWidth = rt->sizeDelta().x * 0.5f;
    }
    if (cycles)
        if (RectTransform* rt = RectTransform::of(*cycles)) scroll_.leftEdge = rt->anchoredPosition().x;
}

// ---- The frame.

void TaikoExpert::onFrame() {
    if (!isGameing || isGameEnd) return;
    timer += Time::delta();
    scroll_.step(
        timer,
        [this](Node& note, int index) {
            const BeatRender& b = listBeatRenders[static_cast<std::size_t>(index)];
            SetPoolObjPosition(note, b.pitchArr.vector(), b.beatOffsetWidth, index);
        },
        [this](Node* target) {
            if (Graphic* g = target ? target->get<Graphic>() : nullptr) g->setColor(colorFlowMiss);
        },
        [this](int index) {
            const bool onLane = !lane_.wasHit(index);
            if (lane_.passMiss(index)) setLabel(comboText.get(), "");
            return onLane;
        });
    const int whole = static_cast<int>(timer);
    setLabel(currentTimeText.get(), clockText(whole));
    ShowGameEnd();
}

std::shared_ptr<Sprite> TaikoExpert::GetBeatSprite(const taiko::BeatKinds& kinds) const {
    static constexpr std::shared_ptr<Sprite> TaikoExpert::*kSprites[] = {
        &TaikoExpert::spriteBass,     &TaikoExpert::spriteTone,     &TaikoExpert::spriteSlap,
        &TaikoExpert::spriteBassTone, &TaikoExpert::spriteBassSlap, &TaikoExpert::spriteToneSlap};
    return this->*kSprites[static_cast<int>(kinds.sprite)];
}

void TaikoExpert::SetPoolObjPosition(Node& note, const std::vector<int>& pitches, float x, int index) {
    taiko::BeatKinds kinds = taiko::beatKinds(pitches);
    const std::shared_ptr<Sprite> sprite = GetBeatSprite(kinds);
    beatNoteTypeDic[index] = std::move(kinds);
    const float y = cycles ? cycles->transform().localPosition().y : 0;
    note.transform().setLocalPosition({scroll_.halfWidth + x, y, 0});
    if (Image* image = note.get<Image>()) {
        if (sprite) image->setSprite(sprite);
        image->setColor(colorFlowDefult);
    }
    note.setName("BeatNote" + std::to_string(index));
    note.transform().setLocalScale(glm::vec3(1));
    if (note.childCount() > 0) note.child(0).setActive(false);
}

Node* TaikoExpert::targetNote() const { return scroll_.targetNode(); }

// ---- Presses.

void TaikoExpert::OnDown(Node& part) {
    const std::string name = part.name();
    if (std::find(listCurKeyName.begin(), listCurKeyName.end(), name) == listCurKeyName.end())
        listCurKeyName.push_back(name);
    // A press waits a moment for a second finger, which makes it a double; lifted before then, it is no press.
    if (listCurKeyName.size() == 1) {
        cancelInvoke("JudgeKeys2");
        invoke("JudgeKeys1", kGroupSeconds);
    } else {
        cancelInvoke("JudgeKeys1");
        invoke("JudgeKeys2", kGroupSeconds);
    }
}

void TaikoExpert::OnUp(Node& part) {
    std::erase(listCurKeyName, part.name());
    if (listCurKeyName.empty()) {
        cancelInvoke("JudgeKeys1");
        cancelInvoke("JudgeKeys2");
    }
}

void TaikoExpert::pulseDrum() {
    Node* drum = transDrum.get();
    if (!drum) return;
    tween::kill(*drum);
    drum->transform().setLocalScale(glm::vec3(1));
    tween::scale(*drum, kDrumPulse, kDrumPulseSeconds).loops(2, LoopType::Yoyo).onComplete(bind(drum, [drum] {
        drum->transform().setLocalScale(glm::vec3(1));
    }));
}

AudioClip* TaikoExpert::clipOf(std::string_view sound) const {
    return sound == taiko::kBass   ? audioClipBass.get()
           : sound == taiko::kTone ? audioClipTone.get()
           : sound == taiko::kSlap ? audioClipSlap.get()
                                   : nullptr;
}

const taiko::BeatKinds* TaikoExpert::dueKinds() const {
    if (scroll_.target >= beatDataListLength) return nullptr;
    auto it = beatNoteTypeDic.find(scroll_.target);
    return it == beatNoteTypeDic.end() ? nullptr : &it->second;
}

void TaikoExpert::JudgeKeys1() {
    if (!isGameing || listCurKeyName.empty()) return;
    pulseDrum();
    const std::string& part = listCurKeyName.front();
    if (AudioClip* clip = clipOf(taiko::soundOf(part))) AudioManager::Instance()->Play(clip);
    const taiko::BeatKinds* due = dueKinds();
    if (!due || due->kinds.size() > 1) return;
    judgeTarget(taiko::singleMatches(part, due->kinds));
}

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
    if (!matches) {
        wrongPress();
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
    ClickRight();
    if (cycleBG) cycleBG->setActive(true);
    SetBeatNoteSprite(*judged);
    invoke("CloseCycle", kFlashSeconds);
}

void TaikoExpert::wrongPress() {
    logError("--播放错误音频，不做其他处理----" + std::to_string(timer));
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Wrong);
}

void TaikoExpert::ClickRight() {
    setLabel(comboText.get(), "x" + std::to_string(lane_.combo));
    if (Node* target = targetNote()) ZqExternalGameObjectPool::Recycle(*target);
    ++scroll_.target;
}

void TaikoExpert::CloseCycle() {
    if (cycleBG) cycleBG->setActive(false);
}

void TaikoExpert::SetBeatNoteSprite(Judgement judgement) {
    if (Node* state = beatStateObj.get()) {
        state->setActive(true);
        tween::kill(*state);
        tween::localMoveAxis(*state, 1, kStateRise, kStateSeconds);
        tween::scale(*state, 1.0f, kStateSeconds).ease(Ease::OutCirc).onComplete(bind(state, [state] {
            state->transform().setLocalPosition(kStateRest);
            state->transform().setLocalScale(glm::vec3(0));
        }));
    }
    const std::shared_ptr<Sprite>* label = judgement == Judgement::Perfect ? &spritePerfect
                                           : judgement == Judgement::Great ? &spriteGreat
                                           : judgement == Judgement::Good  ? &spriteGood
                                                                           : &spriteMiss;
    if (beatStateImage && *label) beatStateImage->setSprite(*label);
    if (judgement == Judgement::Perfect && lane_.perfectCombo != 1)
        setLabel(perfectComboText.get(), "x" + std::to_string(lane_.perfectCombo));
    else if (judgement != Judgement::Perfect) setLabel(perfectComboText.get(), "");
    setLabel(scoreText.get(), std::to_string(lane_.score));
    if (scoreSlider) scoreSlider->setValue(static_cast<float>(lane_.score));
    const int level = lane::gradeLevel(lane_.score, lane_.maxScore(), -1);
    if (level >= 0) {
        static constexpr std::shared_ptr<Sprite> TaikoExpert::*kFills[] = {
            &TaikoExpert::spriteB, &TaikoExpert::spriteB,  &TaikoExpert::spriteB,  &TaikoExpert::spriteA,
            &TaikoExpert::spriteS, &TaikoExpert::spriteSS, &TaikoExpert::spriteSSS};
        if (scoreImage && this->*kFills[level]) scoreImage->setSprite(this->*kFills[level]);
        playerScoreLevel = level;
    }
    if (judgement == Judgement::Perfect && lane_.perfectCombo > 0 && lane_.perfectEffect == 0)
        log("连续五次perfect有特效动画");
}

// ---- The end.

void TaikoExpert::GetScoreLevel(const std::string& passScore) {
    if (auto level = lane::gradeLevelOf(passScore)) scoreLevel = *level;
}

bool TaikoExpert::passed() const { return playerScoreLevel >= scoreLevel || isReplay; }

void TaikoExpert::showPassParts(bool pass) {
    if (passResultBGObj) passResultBGObj->setActive(pass);
    if (passBtns) passBtns->setActive(pass);
    if (noPassResultBGObj) noPassResultBGObj->setActive(!pass);
    if (noPassBtns) noPassBtns->setActive(!pass);
}

void TaikoExpert::ShowGameEnd() {
    if (timer < totalTime) return;
    isGameing = false;
    isGameEnd = true;
    if (AudioSource* s = audioSource.get()) s->stop();
    // A note nobody struck is a miss, whether or not it has left the screen.
    lane_.missRest();
    if (!inMiniGame) {
        invoke("ShowEndView", kEndViewSeconds);
        return;
    }
    showPassParts(passed());
    gameStatus = 0;
    reportResult(passed() ? 0 : kNotPassedStatus, mode);
}

void TaikoExpert::fillResult() {
    const int n = beatDataListLength;
    const struct {
        Slider* bar;
        Text* label;
        int count;
    } rows[] = {{perfectSlider.get(), perfectPercentageText.get(), lane_.perfect},
                {greatSlider.get(), greatPercentageText.get(), lane_.great},
                {goodSlider.get(), goodPercentageText.get(), lane_.good},
                {missSlider.get(), missPercentageText.get(), lane_.miss}};
    for (const auto& row : rows) {
        if (row.bar) row.bar->setValue(static_cast<float>(row.count));
        setLabel(row.label, std::to_string(lane::percentOf(row.count, n)) + "%");
    }
    setLabel(maxComboText.get(), std::to_string(lane_.maxCombo));
    setLabel(passText.get(), std::to_string(lane_.score));
    setLabel(passLevelText.get(), GetGameLevelStr(playerScoreLevel));
    if (gradeBadge && playerScoreLevel >= 0 && playerScoreLevel < static_cast<int>(gradeBadges.size()) &&
        gradeBadges[static_cast<std::size_t>(playerScoreLevel)])
        gradeBadge->setSprite(gradeBadges[static_cast<std::size_t>(playerScoreLevel)]);
}

void TaikoExpert::ShowEndView() {
    ++playRound;
    fillResult();
    if (continueBtn) continueBtn->setActive(inLiveMode == 0);
    showPassParts(passed());
    gameStatus = 0;
    // The child's choice on the panel reports the play: going on, or playing again.
    if (resultPanelObj) {
        resultPanelObj->setActive(true);
        resultPanelObj->setSiblingIndex(static_cast<int>(node().childCount()) - 1);
    }
    log("--过关---");
}

std::string TaikoExpert::UploadData() const {
    const std::string json = lane::laneResultJson(lane_, playRound - 1);
    logError("结算jsonData===>" + json);
    return json;
}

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
    reportResult(passed() ? 0 : kNotPassedStatus, -1);
    restart();
}

void TaikoExpert::NextGameClick(Node&) {
    log("--上传数据-设置mode-");
    if (resultPanelObj) resultPanelObj->setActive(false);
    mode = 0;
    reportResult(passed() ? 0 : kNotPassedStatus, mode);
}

void TaikoExpert::restart() {
    // The play after "again" is a play of its own: it reports again and ends as an ordinary play.
    mode = 0;
    beginRun();
    ZqExternalGameObjectPool::RecycleAll();
    if (resultPanelObj) resultPanelObj->setActive(false);
    InitGameData();
}

// ---- Play and pause.

void TaikoExpert::BranchPlay() {
    isPlay = true;
    if (isLoadMp3Over && hasData) StartPlayGame();
}

void TaikoExpert::BranchPause() {
    isPlay = false;
    PausePlayGame();
}

void TaikoExpert::StartPlayGame() {
    if (isGameEnd) return;
    log("----Start---");
    isGameing = true;
    PlayBGMusic();
}

void TaikoExpert::PlayBGMusic() {
    // A resume, not a restart: the music goes on where it stood.
    if (AudioSource* s = audioSource.get(); s && s->clip()) {
        const float at = s->time();
        s->play();
        s->setTime(at);
    }
    log("----_audioSource.Play();--");
}

void TaikoExpert::PausePlayGame() {
    log("----Pause---");
    isGameing = false;
    PauseBGMusic();
}

void TaikoExpert::PauseBGMusic() {
    if (AudioSource* s = audioSource.get()) s->pause();
}

void TaikoExpert::setLabel(Text* text, const std::string& value) {
    if (text) text->setText(value);
}

} // namespace pellomar
