#include "games/percussion/falling_note_game.h"

#include "game_kit/base/judged_answer.h"
#include "game_kit/helpers/seen_by_child.h"
#include "game_kit/media/material_media.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/pools/zq_external_game_object_pool.h"
#include "game_kit/score/game_midi_managers.h"
#include "games/percussion/falling_note_lane.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/io/files.h"
#include "platform/physics/physics2d.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pellomar {

namespace {
using Pool = ZqGame::Utils::ZqExternalGameObjectPool;
using percussion::LanePress;

/// The score's layout, as every falling-note game asks for it.
constexpr float kBaseNoteWidth = 110, kSpaceHeight = 30, kViewWidth = 1334, kViewHeight = 750;
constexpr int kCountFrom = 3;
constexpr float kEnterScale = 1.2f, kScaleSeconds = 0.1f;
constexpr float kEffectSeconds = 0.5f;
/// The hand-catch-monster's mode for a run inside a challenge.
constexpr int kChallengeMode = 10;
/// How far beside its hand a caught monster's points float up.
constexpr float kScoreAside = 150;

float anchoredY(const Node* node) {
    const RectTransform* rt = node ? RectTransform::of(*node) : nullptr;
    return rt ? rt->anchoredPosition().y : 0;
}

void setAnchored(Node& node, glm::vec2 at) {
    if (RectTransform* rt = RectTransform::of(node)) rt->setAnchoredPosition(at);
    else node.transform().setLocalPosition({at.x, at.y, 0});
}
} // namespace

void FallingNoteGame::describe(Type<FallingNoteGame>& type) {
    type.field("laneMarks", &FallingNoteGame::laneMarks)
        .field("laneButtons", &FallingNoteGame::laneButtons)
        .field("noteParent", &FallingNoteGame::noteParent)
        .field("effectParent", &FallingNoteGame::effectParent)
        .field("noteTemplate", &FallingNoteGame::noteTemplate)
        .field("effectTemplate", &FallingNoteGame::effectTemplate)
        .field("accompaniment", &FallingNoteGame::accompaniment)
        .field("hitSource", &FallingNoteGame::hitSource)
        .field("laneSounds", &FallingNoteGame::laneSounds)
        .field("wrongSound", &FallingNoteGame::wrongSound)
        .field("resultSound", &FallingNoteGame::resultSound)
        .field("tipSound", &FallingNoteGame::tipSound)
        .field("scoreText", &FallingNoteGame::scoreText)
        .field("addScoreTemplate", &FallingNoteGame::addScoreTemplate)
        .field("judgeLine", &FallingNoteGame::judgeLine)
        .method("LaneDown", &FallingNoteGame::LaneDown)
        .method("LaneUp", &FallingNoteGame::LaneUp)
        .method("OnRestartClick", &FallingNoteGame::OnRestartClick)
        .method("OnVoiceTipsClick", &FallingNoteGame::OnVoiceTipsClick)
        .method("OnContinueClick", &FallingNoteGame::OnContinueClick);
}

FallingNoteGame::FallingNoteGame(percussion::FieldKind kind) : look(percussion::fieldLook(kind)) {}

void FallingNoteGame::setShown(Node* node, bool shown) {
    if (node) node->setActive(shown);
}

void FallingNoteGame::onCreated() {
    LittleGameBase::onCreated();
    _noteParentOriAnchorY = anchoredY(noteParent.get());
    music.source = accompaniment;
    if (look.countsDown) {
        CountDownPanel::Parameter p;
        p._allTime = kCountFrom;
        p.countDownType = 1;
        p._endCallBack = bind(this, &FallingNoteGame::StartPlayGame);
        countDown = Ref<CountDownPanel>(CountDownPanel::Create(node(), std::move(p)));
    }
    setShown(noteTemplate.get(), false);
    setShown(effectTemplate.get(), false);
    setShown(addScoreTemplate.get(), false);
    bindLanes();
}

void FallingNoteGame::bindLanes() {
    Node* buttons = laneButtons.get();
    if (!buttons) return;
    for (std::size_t i = 0; i < buttons->childCount(); ++i) {
        Node& button = buttons->child(i);
        FallingNoteLane* l = button.get<FallingNoteLane>();
        if (!l) continue;
        const int index = static_cast<int>(i);
        l->setup(index, look.judging, look.notePrefix);
        l->onNote = bind(this, &FallingNoteGame::noteMoved);
        // Two hands press two lanes at once.
        UIEventListener& touch = UIEventListener::Get(button, true);
        touch.onDown = bind(this, [this, index](Node&) { LaneDown(index); });
        touch.onUp = bind(this, [this, index](Node&) { LaneUp(index); });
    }
}

FallingNoteLane* FallingNoteGame::lane(int index) const {
    Node* buttons = laneButtons.get();
    if (!buttons || index < 0 || index >= static_cast<int>(buttons->childCount())) return nullptr;
    return buttons->child(static_cast<std::size_t>(index)).get<FallingNoteLane>();
}

float FallingNoteGame::laneX(int index) const {
    Node* marks = laneMarks.get();
    if (!marks || marks->childCount() == 0) return 0;
    index = std::clamp(index, 0, static_cast<int>(marks->childCount()) - 1);
    Node& mark = marks->child(static_cast<std::size_t>(index));
    const RectTransform* rt = RectTransform::of(mark);
    return rt ? rt->anchoredPosition().x : mark.transform().localPosition().x;
}

// ---- Data.

const JsonNode& FallingNoteGame::material(const JsonNode& data) {
    mode = inMiniGame ? 1 : 0;
    gameId = inMiniGame ? std::string() : game_id;
    return data["game_data"][0]["material_data"][0];
}

void FallingNoteGame::InitData(const JsonNode& data) {
    cancelInvokes();
    stopRoutines();
    _isLoadMp3Over = false;
    _isPlay = false;
    hasData = false;
    counts_ = {};
    lists_.clear();
    _totalTime = 0;
    Pool::RecycleAll();
    resetRun();
    const JsonNode& m = material(data);
    if (!m.isObject()) {
        logError("数据问题");
        return;
    }
    readExtras(m);
    const std::string qvt = m["qvt"].asString();
    readScore(qvt.empty() ? std::string() : lessonPath(qvt));
    for (const FallingNoteList& l : lists_) counts_.notes += static_cast<int>(l.notes.size());
    hasData = counts_.notes > 0;
    if (!hasData) logError("乐谱没有音符: " + qvt);
    const std::string bgMusic = m["bgMusic"].asString();
    loadAccompaniment(bgMusic.empty() ? std::string() : lessonPath(bgMusic));
}

void FallingNoteGame::readScore(const std::string& path) {
    if (path.empty() || !fileExists(path)) {
        logError("乐谱文件不存在: " + path);
        return;
    }
    ZqGameMiDiManager& parser = ZqGameMiDiManager::Instance();
    parser.InitQVTData("", path);
    parser.ParseQVTFile(0, kBaseNoteWidth, kSpaceHeight, kViewWidth, kViewHeight, 0, {});
    _scoreData = parser.GetMusicScoreRenderData(0);
    auto& tracks = _scoreData.trackBeatDic();
    for (int track : this->tracks()) {
        const auto it = tracks.find(track);
        if (it == tracks.end()) {
            logError("不存在目标音轨" + std::to_string(track));
            continue;
        }
        const float width = _scoreData.GetTrackRenderWidth(track);
        const auto speed = percussion::trackSpeed(width, _scoreData.totalTime);
        if (!speed) {
            logError("乐谱没有时长或宽度，音轨" + std::to_string(track) + "不能下落");
            continue;
        }
        FallingNoteList list;
        // The score data refills one list on every read: each track keeps a copy of its own.
        list.notes = _scoreData.GetNoteDataList(it->second, true);
        list.width = width;
        list.speed = *speed;
        if (!list.notes.empty()) lists_.push_back(std::move(list));
    }
    _totalTime = _scoreData.totalTime;
    Node* line =
        judgeLine ? judgeLine.get() : (laneButtons && laneButtons->childCount() > 0 ? &laneButtons->child(0) : nullptr);
    _horlineHeight = anchoredY(line);
    if (noteTemplate)
        if (const RectTransform* rt = RectTransform::of(*noteTemplate)) _poolHalfHeight = rt->rect().height / 2;
    if (noteTemplate) Pool::CreatePool(noteTemplate.get(), 8);
    if (effectTemplate) Pool::CreatePool(effectTemplate.get(), 4);
}

void FallingNoteGame::loadAccompaniment(const std::string& path) {
    if (path.empty() || !fileExists(path)) {
        // Without its music the game still plays, silently.
        logError("伴奏文件不存在: " + path);
        _isLoadMp3Over = true;
        return;
    }
    music.PlayLocalAudio(path, false, bind(this, [this](bool) { _isLoadMp3Over = true; }));
}

void FallingNoteGame::resetRun() {
    ++run_;
    _timer = 0;
    _moveDis = 0;
    isGameing = false;
    isGameEnd = false;
    countingDown = false;
    for (FallingNoteList& l : lists_) l.spawn = l.remove = 0;
    if (Node* parent = noteParent.get()) setAnchored(*parent, {0, _noteParentOriAnchorY});
    for (int i = 0; lane(i); ++i) lane(i)->reset();
    if (scoreText) scoreText->setText("0");
    if (countDown) countDown->Stop();
}

// ---- Play and pause.

void FallingNoteGame::BranchPlay() {
    _isPlay = true;
    startWhenSeen();
}

void FallingNoteGame::startWhenSeen() {
    if (!_isPlay || !hasData || !_isLoadMp3Over || isGameing || isGameEnd || countingDown) return;
    // Started under the start-up advert, the child would miss the first notes.
    if (!seenByChild(node())) return;
    if (look.countsDown && countDown) {
        countingDown = true;
        countDown->Reset();
        countDown->Play(0);
        return;
    }
    StartPlayGame();
}

void FallingNoteGame::StartPlayGame() {
    countingDown = false;
    // A pause during the count-down holds the start until the next play.
    if (isGameEnd || !_isPlay) return;
    log("----Start---");
    isGameing = true;
    PlayDrumAccompantMusic();
}

void FallingNoteGame::PlayDrumAccompantMusic() {
    log("----_audioSource.Play();--");
    playAccompaniment();
}

std::string FallingNoteGame::ConvertLessionUrl(const std::string& url) { return url.empty() ? url : lessonPath(url); }

void FallingNoteGame::PlayLocalAudio(const std::string& path, bool autoPlay) { music.PlayLocalAudio(path, autoPlay); }

void FallingNoteGame::PoolRecycleGameobject(Node& obj, float seconds) {
    Ref<Node> out(&obj);
    after(seconds, bind(this, [out] {
              if (Node* o = out.get(); o && Pool::IsSpawned(*o)) Pool::Recycle(*o);
          }));
}

void FallingNoteGame::playAccompaniment() {
    if (AudioSource* s = accompaniment.get(); s && s->clip()) {
        const float at = std::clamp(_timer, 0.0f, s->clip()->length());
        s->play();
        s->setTime(at);
    }
}

void FallingNoteGame::BranchPause() {
    _isPlay = false;
    if (countingDown && countDown) countDown->Stop();
    countingDown = false;
    PausePlayGame();
}

void FallingNoteGame::PausePlayGame() {
    log("----Pause---");
    isGameing = false;
    if (AudioSource* s = accompaniment.get()) s->pause();
}

void FallingNoteGame::BranchBack() {
    _isPlay = false;
    PausePlayGame();
    if (AudioSource* s = accompaniment.get()) s->stop();
}

void FallingNoteGame::OnRestartClick() {
    ++counts_.retries;
    counts_.correct = counts_.wrong = 0;
    cancelInvokes();
    Pool::RecycleAll();
    resetRun();
    if (AudioSource* s = accompaniment.get()) s->stop();
    beginRun();
    _isPlay = true;
    StartPlayGame();
}

void FallingNoteGame::OnVoiceTipsClick() {
    if (!isGameing) return;
    log("播放提示音");
    ++counts_.tips;
    if (AudioSource* s = hitSource.get(); s && tipSound) s->playOneShot(tipSound.get());
}

void FallingNoteGame::OnContinueClick() { log("结束游戏，继续下面的课程"); }

// ---- The field.

void FallingNoteGame::onFrame() {
    startWhenSeen();
    if (!isGameing || isGameEnd) return;
    _timer += Time::delta();
    stepField();
    ShowEndPanel();
}

void FallingNoteGame::stepField() {
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        FallingNoteList& list = lists_[i];
        _moveDis = list.speed * _timer;
        spawn(list, static_cast<int>(i));
        if (Node* parent = noteParent.get()) setAnchored(*parent, {0, _noteParentOriAnchorY - _moveDis});
        recycle(list, static_cast<int>(i));
    }
}

void FallingNoteGame::spawn(FallingNoteList& list, int listIndex) {
    if (list.spawn >= static_cast<int>(list.notes.size()) || !noteTemplate || !noteParent) return;
    const ZqMusicNoteData& data = list.notes[static_cast<std::size_t>(list.spawn)];
    if (!percussion::shouldSpawn(data.beatOffsetWidth, _moveDis, _horlineHeight, _poolHalfHeight)) return;
    Node& note = Pool::Spawn(*noteTemplate, noteParent.get());
    note.setActive(true);
    note.setName(percussion::noteName(look.notePrefix, listIndex, list.spawn));
    note.transform().setLocalScale(glm::vec3(1));
    const int laneIndex = laneOf(data, listIndex);
    setAnchored(note, {laneX(laneIndex), percussion::noteHeight(look, data.beatOffsetWidth, _poolHalfHeight)});
    shapeNote(note, data, listIndex, laneIndex);
    ++list.spawn;
}

void FallingNoteGame::recycle(FallingNoteList& list, int listIndex) {
    if (list.remove >= static_cast<int>(list.notes.size()) || !noteParent) return;
    const ZqMusicNoteData& data = list.notes[static_cast<std::size_t>(list.remove)];
    if (!percussion::shouldRecycle(look, data.beatOffsetWidth, _moveDis, _horlineHeight, _poolHalfHeight)) return;
    Node* parent = noteParent.get();
    const std::string name = percussion::noteName(look.notePrefix, listIndex, list.remove);
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        Node& child = parent->child(i);
        if (child.name() == name && child.activeSelf() && Pool::IsSpawned(child)) {
            Pool::Recycle(child);
            break;
        }
    }
    ++list.remove;
}

void FallingNoteGame::noteMoved(FallingNoteLane&, Node& note, bool entered) {
    tween::scale(note, entered ? kEnterScale : 1.0f, kScaleSeconds).ease(Ease::Linear);
    // The first child is the note's miss mark.
    if (!entered && note.childCount() > 0) note.child(0).setActive(true);
}

// ---- Presses.

void FallingNoteGame::LaneDown(int index) {
    if (isGameing) laneDown(index);
    judge(index, false);
}

void FallingNoteGame::LaneUp(int index) { judge(index, true); }

void FallingNoteGame::judge(int index, bool release) {
    const bool judgesRelease = look.judging == percussion::LaneJudging::ReleaseCatches;
    if (release != judgesRelease || !isGameing) return;
    if (FallingNoteLane* l = lane(index))
        l->OnRecycledNoteGamobject(bind(this, [this, index](bool hit) { ClickIndexArea(index, hit); }),
                                   kindMatches(*l));
}

void FallingNoteGame::ClickIndexArea(int index, bool hit) {
    if (!isGameing) return;
    if (!hit) {
        ++counts_.wrong;
        judgedAnswer(false, "lane " + std::to_string(index + 1));
        if (AudioSource* s = hitSource.get(); s && wrongSound) s->playOneShot(wrongSound.get());
        return;
    }
    ++counts_.correct;
    judgedAnswer(true, "lane " + std::to_string(index + 1));
    const int sound = std::clamp(soundOf(index), 0, static_cast<int>(laneSounds.size()) - 1);
    if (AudioSource* s = hitSource.get(); s && !laneSounds.empty() && laneSounds[static_cast<std::size_t>(sound)])
        s->playOneShot(laneSounds[static_cast<std::size_t>(sound)].get());
    ClickRight(index);
}

void FallingNoteGame::AddTriggersListener(Node& obj, TriggerType type, Callback<void(PointerEvent&)> handler) {
    EventTrigger* trigger = obj.get<EventTrigger>();
    if (!trigger) trigger = &obj.add<EventTrigger>();
    trigger->on(type).add(std::move(handler));
}

void FallingNoteGame::BeatRecycle(Node& effect) { PoolRecycleGameobject(effect, kEffectSeconds); }

void FallingNoteGame::ClickRight(int index) {
    FallingNoteLane* l = lane(index);
    Node* note = l ? l->current() : nullptr;
    if (note && effectTemplate && effectParent) {
        Node& effect = Pool::Spawn(*effectTemplate, effectParent.get());
        effect.setActive(true);
        effect.transform().setLocalScale(glm::vec3(1));
        effect.transform().setPosition(note->transform().position());
        BeatRecycle(effect);
    }
    // The hit note goes back to its pool, which takes it out of the lane.
    if (note && Pool::IsSpawned(*note)) Pool::Recycle(*note);
    hitExtras(index);
    ShowEndPanel();
}

// ---- The end.

void FallingNoteGame::ShowEndPanel() {
    if (isGameEnd || _timer < _totalTime) return;
    isGameing = false;
    isGameEnd = true;
    after(look.reportDelay, bind(this, [this, run = run_] {
              // A report due for a run that a hand-over or a restart replaced is dropped.
              if (run == run_) ShowEndView();
          }));
}

void FallingNoteGame::ShowEndView() {
    log("------------");
    if (AudioSource* s = accompaniment.get()) s->stop();
    if (AudioSource* s = hitSource.get(); s && resultSound) s->playOneShot(resultSound.get());
    sendReport();
}

// ---- Hand-catch-monster.

void HandCatchMonsterController::describe(Type<HandCatchMonsterController>& type) {
    type.field("background", &HandCatchMonsterController::background)
        .field("lowBar", &HandCatchMonsterController::lowBar)
        .method("BeatClick_0", &HandCatchMonsterController::BeatClick_0)
        .method("BeatClick_1", &HandCatchMonsterController::BeatClick_1)
        .method("SetPointerDown", &HandCatchMonsterController::SetPointerDown)
        .method("OnBackHomeClick", &HandCatchMonsterController::OnBackHomeClick);
}

const JsonNode& HandCatchMonsterController::material(const JsonNode& data) {
    static const JsonNode none;
    if (!data["game_data"].exists() || data["game_data"].size() == 0) return none;
    return FallingNoteGame::material(data);
}

void HandCatchMonsterController::readExtras(const JsonNode& m) {
    curVersion = m["version"].asInt();
    auto load = [this](const std::string& url, Ref<Image> into) {
        if (url.empty() || !into) return;
        MaterialMedia::picture(mediaSource(url), bind(this, [into](std::shared_ptr<Sprite> picture) {
                                   if (Image* img = into.get(); img && picture) img->setSprite(picture);
                               }));
    };
    load(m["bgPart2"].asString(), lowBar);
    load(m["bgPart1"].asString(), background);
}

int HandCatchMonsterController::laneOf(const ZqMusicNoteData& note, int list) const {
    return percussion::handCatchLane(curVersion, note.positionIndex, note.isGhost == 1, list).button;
}

void HandCatchMonsterController::shapeNote(Node& note, const ZqMusicNoteData& data, int, int lane) {
    setShown(note.find("highLight"), false);
    const bool right = lane == 1;
    if (curVersion == 0) {
        for (std::size_t i = 0; i < note.childCount(); ++i) {
            Node& child = note.child(i);
            if (child.name() == "highLight") continue;
            child.setActive(child.name() == (right ? "right" : "left"));
            setShown(child.find("Miss"), false);
        }
        return;
    }
    if (curVersion != 1 && curVersion != 2) return;
    const auto variant = percussion::noteVariant(data.duration, data.isDotted == 1, right);
    for (std::size_t i = 0; i < note.childCount(); ++i) {
        Node& child = note.child(i);
        if (child.name() == "highLight") continue;
        setShown(child.find("Miss"), false);
        const bool shown = variant && child.name() == variant->name;
        child.setActive(shown);
        if (!shown) continue;
        if (RectTransform* rt = RectTransform::of(child)) rt->setSizeDelta({rt->sizeDelta().x, variant->height});
        setShown(child.find("Dotted"), data.isDotted == 1);
    }
    if (variant)
        if (CircleCollider2D* c = note.get<CircleCollider2D>()) {
            c->offset = {0, variant->colliderOffset};
            c->radius = variant->colliderRadius;
        }
}

void HandCatchMonsterController::SetPointerDown(int laneIndex) {
    if (curVersion != 1 && curVersion != 2) return;
    FallingNoteLane* l = lane(laneIndex);
    Node* note = l ? l->current() : nullptr;
    Node* light = note ? note->find("highLight") : nullptr;
    if (!light) return;
    for (std::size_t i = 0; i < note->childCount(); ++i) {
        const Node& child = note->child(i);
        if (&child == light || !child.activeSelf()) continue;
        if (RectTransform* rt = RectTransform::of(*light)) {
            rt->setAnchoredPosition({0, -120});
            if (const RectTransform* c = RectTransform::of(child)) rt->setSizeDelta({200, c->rect().height + 150});
        }
    }
    light->setActive(true);
}

bool HandCatchMonsterController::kindMatches(const FallingNoteLane& lane) const {
    if (curVersion == 0) return true;
    if (curVersion != 1 && curVersion != 2) return false;
    Node* note = lane.current();
    if (!note) return false;
    for (std::size_t i = 0; i < note->childCount(); ++i) {
        const Node& child = note->child(i);
        if (child.name() != "highLight" && child.activeSelf()) return true;
    }
    return false;
}

void HandCatchMonsterController::noteMoved(FallingNoteLane&, Node& note, bool entered) {
    tween::scale(note, entered ? kEnterScale : 1.0f, kScaleSeconds).ease(Ease::Linear);
    if (entered) return;
    setShown(note.find("highLight"), false);
    for (std::size_t i = 0; i < note.childCount(); ++i)
        if (Node& child = note.child(i); child.activeSelf() && child.name() != "highLight")
            setShown(child.find("Miss"), true);
}

void HandCatchMonsterController::CorrectNote(int caught) {
    counts_.correct = caught;
    if (!scoreText) return;
    scoreText->setText(std::to_string(caught * look.pointsPerNote));
    Node& n = scoreText->node();
    n.transform().setLocalScale(glm::vec3(0.8f));
    tween::scale(n, 1.0f, 0.2f).loops(2, LoopType::Yoyo);
}

void HandCatchMonsterController::hitExtras(int laneIndex) {
    // The field counted the catch; the counter shows it.
    CorrectNote(counts_.correct);
    Node* floating = addScoreTemplate.get();
    if (!floating || !floating->parent()) return;
    Node& copy = clone(*floating, floating->parent(), false);
    copy.setActive(true);
    if (Text* t = copy.get<Text>()) {
        t->setText("+" + std::to_string(look.pointsPerNote));
        tween::fade(*t, 0, 0.5f);
    }
    // Beside the hand, clear of the next monster coming down its lane.
    const float x = laneX(laneIndex) + (laneIndex == 0 ? -kScoreAside : kScoreAside);
    const float y = anchoredY(floating);
    setAnchored(copy, {x, y});
    if (RectTransform* rt = RectTransform::of(copy)) {
        Ref<Node> gone(&copy);
        tween::anchorPosAxis(*rt, 1, y + 50, 0.5f).onComplete(bind(this, [gone] {
            if (Node* c = gone.get()) pellomar::destroy(*c);
        }));
    }
}

void HandCatchMonsterController::sendReport() {
    const percussion::HandCatchOutcome outcome = percussion::handCatchOutcome(counts_);
    GameResult result(ResultChannel::Numbers);
    result.info.status = outcome.failed ? 1 : 0;
    result.info.score = outcome.percent;
    result.info.mode = challengeRunning ? kChallengeMode : 0;
    result.info.jsonData = percussion::handCatchRecord(counts_, totalTime(), static_cast<int>(littleGameMode));
    result.info.liveResultData = result.info.jsonData;
    result.info.showIntegralTime = -1;
    const std::string words = percussion::runWords(counts_, "接住了", "个", "小怪兽", outcome.failed);
    result.verdict =
        GameVerdict::of(!outcome.failed, counts_.earned(), counts_.notes, counts_.correct * look.pointsPerNote, words);
    report(std::move(result));
}

// ---- Body percussion.

namespace {
/// The dancer's frames of each button's body sound: after the first, up to the last (stomp: 5 and 6, legs: 3,
/// clap: 1), each a tenth of a second.
constexpr std::array<std::pair<int, int>, 3> kPoseFrames{{{4, 6}, {2, 3}, {0, 1}}};
constexpr float kStageLightSeconds = 1;
} // namespace

void BodyPercussionController::describe(Type<BodyPercussionController>& type) {
    type.field("_spriteAnim", &BodyPercussionController::_spriteAnim)
        .method("countDownOver", &BodyPercussionController::countDownOver)
        .method("PlaySpriteAnim", &BodyPercussionController::PlaySpriteAnim)
        .method("SetGrilFlowerPrbPosition", &BodyPercussionController::SetGrilFlowerPrbPosition)
        .field("stageLight", &BodyPercussionController::stageLight)
        .field("flowerTemplate", &BodyPercussionController::flowerTemplate)
        .field("flowerParent", &BodyPercussionController::flowerParent)
        .method("BeatDownClick_0", &BodyPercussionController::BeatDownClick_0)
        .method("BeatDownClick_1", &BodyPercussionController::BeatDownClick_1)
        .method("BeatDownClick_2", &BodyPercussionController::BeatDownClick_2)
        .method("CloseStageLightImage", &BodyPercussionController::CloseStageLightImage);
}

int BodyPercussionController::laneOf(const ZqMusicNoteData& note, int) const {
    return percussion::bodyPercussionLane(note.positionIndex);
}

void BodyPercussionController::onFrame() {
    FallingNoteGame::onFrame();
    if (lightLeft_ > 0 && (lightLeft_ -= Time::delta()) <= 0) CloseStageLightImage();
}

void BodyPercussionController::hitExtras(int laneIndex) {
    if (laneIndex >= 0 && laneIndex < static_cast<int>(kPoseFrames.size())) {
        const auto [first, last] = kPoseFrames[static_cast<std::size_t>(laneIndex)];
        PlaySpriteAnim(first, last, true);
    }
    if (stageLight) {
        stageLight->setActive(true);
        lightLeft_ = kStageLightSeconds;
    }
    SetGrilFlowerPrbPosition();
}

void BodyPercussionController::SetGrilFlowerPrbPosition() {
    if (!flowerTemplate || !flowerParent) return;
    Node& flower = Pool::Spawn(*flowerTemplate, flowerParent.get());
    flower.setActive(true);
    OnHideEffectObj(flower);
}

void BodyPercussionController::PlaySpriteAnim(int current, int end, bool play) {
    if (_spriteAnim) _spriteAnim->PlaySpriteAnim(current, end, play);
}

void BodyPercussionController::CloseStageLightImage() { setShown(stageLight.get(), false); }

void BodyPercussionController::sendReport() {
    GameResult result(ResultChannel::Record);
    result.info.status = 0;
    result.info.jsonData = percussion::bodyPercussionRecord(counts_, totalTime(), gameId, mode);
    const bool won = percussion::earnedMoreThanHalf(counts_);
    const std::string words = percussion::runWords(counts_, "拍对了", "拍", "", true);
    result.verdict = GameVerdict::of(won, counts_.earned(), counts_.notes, std::nullopt, words);
    report(std::move(result));
    counts_.correct = counts_.wrong = 0;
}

// ---- Rhythm drum.

void GRhythm_RhythmDrumGame::describe(Type<GRhythm_RhythmDrumGame>& type) {
    type.field("drum", &GRhythm_RhythmDrumGame::drum)
        .field("ball", &GRhythm_RhythmDrumGame::ball)
        .field("missBall", &GRhythm_RhythmDrumGame::missBall)
        .method("OnClickAreahandle", &GRhythm_RhythmDrumGame::OnClickAreahandle)
        .method("PlayDrumAnimation", &GRhythm_RhythmDrumGame::PlayDrumAnimation)
        .method("OnGuideVoicePlayEnd", &GRhythm_RhythmDrumGame::OnGuideVoicePlayEnd)
        .method("SetPlayDrumVoiceClip", &GRhythm_RhythmDrumGame::SetPlayDrumVoiceClip)
        .method("OnPlayDrumClick", &GRhythm_RhythmDrumGame::OnPlayDrumClick);
}

int GRhythm_RhythmDrumGame::laneOf(const ZqMusicNoteData& note, int) const {
    const int lanes = laneMarks ? static_cast<int>(laneMarks->childCount()) : 0;
    return percussion::drumLane(note.positionIndex, lanes).value_or(0);
}

void GRhythm_RhythmDrumGame::shapeNote(Node& note, const ZqMusicNoteData&, int, int) {
    if (Image* g = note.get<Image>(); g && ball) g->setSprite(ball);
}

void GRhythm_RhythmDrumGame::noteMoved(FallingNoteLane&, Node& note, bool entered) {
    // A ball that passes its drum unhit turns into the miss picture.
    if (!entered && note.activeInHierarchy())
        if (Image* g = note.get<Image>(); g && missBall) g->setSprite(missBall);
}

void GRhythm_RhythmDrumGame::SetPlayDrumVoiceClip(int laneIndex) {
    if (const auto sound = percussion::drumSoundOf(laneIndex)) currentDrumClip_ = *sound;
}

int GRhythm_RhythmDrumGame::InitStaveData() const { return laneMarks ? static_cast<int>(laneMarks->childCount()) : 0; }

int GRhythm_RhythmDrumGame::soundOf(int laneIndex) const {
    // A lane past the table keeps the drum sound chosen last.
    const_cast<GRhythm_RhythmDrumGame*>(this)->SetPlayDrumVoiceClip(laneIndex);
    return static_cast<int>(currentDrumClip_);
}

void GRhythm_RhythmDrumGame::OnPlayDrumClick() {
    if (Node* d = drum.get()) tween::punchScale(*d, glm::vec3(0.05f, 0.05f, 0), 0.2f, 2);
}

void GRhythm_RhythmDrumGame::hitExtras(int) { OnPlayDrumClick(); }

void GRhythm_RhythmDrumGame::sendReport() {
    const double share = percussion::fractionOf(counts_.correct, counts_.notes);
    GameResult result(ResultChannel::Numbers);
    result.info.status = 0;
    result.info.score = static_cast<int>(std::lround(share * 100));
    result.info.passCut = 1;
    result.info.allCut = 1;
    result.info.jsonData = percussion::rhythmDrumRecord(counts_, totalTime(), gameId, mode);
    result.info.showIntegralTime = -1;
    const bool won = percussion::earnedMoreThanHalf(counts_);
    const std::string words = percussion::runWords(counts_, "敲中了", "个", "泡泡", true);
    result.verdict = GameVerdict::of(won, counts_.earned(), counts_.notes, std::nullopt, words);
    report(std::move(result));
    counts_.correct = counts_.wrong = 0;
}

} // namespace pellomar
