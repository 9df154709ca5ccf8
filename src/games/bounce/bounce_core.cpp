/*
 * Runs a shooting game on a string staff: monster groups made from a score's beats march towards
 * the guards, and playing the target group's note or chord sends bullets at it. `load` lays the
 * staff and arms the first beat; `frame` then moves, spawns, judges, fires and collides while the
 * shared status is Playing. Beats pass through three counters, spawned (`curBeatIndex`), shot at
 * (`selectIndex`) and destroyed (`destroyMasterIndex`), and none runs ahead of the one before it.
 * The listener callbacks store what they hear for `frame` to read.
 */
#include "games/bounce/bounce_core.h"

#include "game_kit/base/judged_answer.h"

#include "engines/audio/audio_process.h"
#include "game_kit/pools/zq_external_game_object_pool.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/kit/chord_listener.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pellomar {

namespace {
using Pool = ZqGame::Utils::ZqExternalGameObjectPool;
using bounce::BounceOffMasterAudioCalType;
using bounce::BounceOffMasterGameOver;
using bounce::BounceOffMasterGameStatus;

constexpr const char* kTag = "BounceCore";
constexpr float kScreenWidth = 1334;
// Seconds until the next shot is allowed after a single note or a chord, and seconds the dead
// monsters stay in view.
constexpr float kTuneRearm = 1, kChordRearm = 2, kDeadSeconds = 0.5f;
/// Bullets fly three times as fast as the monsters march.
constexpr float kBulletSpeed = 3;
const Color kTargetColour{241 / 255.f, 171 / 255.f, 98 / 255.f, 1};

/// Children in play; the pool keeps the ones it took back hidden where they were.
int activeChildren(const Node* node) {
    int n = 0;
    // A null node counts as empty, so an unset holder can be passed in.
    for (std::size_t i = 0; node && i < node->childCount(); ++i) n += node->child(i).activeSelf() ? 1 : 0;
    return n;
}

RectTransform* rectOf(Node* node) { return node ? RectTransform::of(*node) : nullptr; }

void place(Node& node, glm::vec2 at) {
    if (RectTransform* rt = RectTransform::of(node)) rt->setAnchoredPosition(at);
}

void setX(Node& node, float x) {
    if (RectTransform* rt = RectTransform::of(node)) rt->setAnchoredPosition({x, rt->anchoredPosition().y});
}

void setText(Node* node, const std::string& text) {
    if (Text* t = node ? node->get<Text>() : nullptr) t->setText(text);
}

/// Returns a spawned group's children to their pools, then the group.
void recycleGroup(Node& group, const char* holder) {
    // Monsters sit one level down, in a named holder; bullets and dead monsters are direct
    // children, so their callers pass null.
    Node* inner = holder ? group.find(holder) : &group;
    // Counting down keeps the indices still to be visited valid even if a recycled child leaves
    // its parent.
    if (inner)
        for (std::size_t i = inner->childCount(); i-- > 0;)
            if (Node& c = inner->child(i); Pool::IsSpawned(c)) Pool::Recycle(c);
    // A node that the pool did not spawn is only emptied and stays in the scene, which is how a
    // fixed holder can be cleared through here.
    if (Pool::IsSpawned(group)) Pool::Recycle(group);
}
} // namespace

// One status is shared by the whole program, so two cores would start and stop together.
BounceOffMasterContoller& BounceOffMasterContoller::Instance() {
    static BounceOffMasterContoller controller;
    return controller;
}

// ---- The staff and the score.

void BounceCore::ClearStaylerChildObj() {
    // `destroyNow` shortens the child list at once, so the walk goes from the last child to the
    // first.
    for (Node* parent : {nodes.lineContent.get(), nodes.guardContent.get()})
        for (std::size_t i = parent ? parent->childCount() : 0; i-- > 0;) destroyNow(parent->child(i));
    staffLaid = false;
}

void BounceCore::InItStaveLayer() {
    Node* lines = nodes.lineContent.get();
    Node* guards = nodes.guardContent.get();
    // Leaving here keeps `staffLaid` false, so a later `load` tries again once the nodes are set.
    if (!lines || !guards || !nodes.lineTemplate || !nodes.guardTemplate) return;
    ClearStaylerChildObj();
    for (int i = 0; i < lineNum; ++i) {
        const float y = (lineHeight + lineSpace) * static_cast<float>(i);
        Node& line = clone(*nodes.lineTemplate, lines, false);
        line.setActive(true);
        // Names and labels run against the height. With six lines, i = 0 gives y = 0, "Line_5" and
        // the label 6, while i = 5 gives the largest y, "Line_0" and the label 1.
        line.setName("Line_" + std::to_string(lineNum - 1 - i));
        place(line, {guardWidth + 20, y});
        if (RectTransform* rt = RectTransform::of(line))
            rt->setSizeDelta({lineContentWidth - (guardWidth + 20), lineHeight});
        Node& guard = clone(*nodes.guardTemplate, guards, false);
        guard.setActive(true);
        guard.setName("Guard_" + std::to_string(lineNum - 1 - i));
        setText(guard.find("BounceOffGuard/Text"), std::to_string(lineNum - i));
        place(guard, {20, y});
    }
    staffLaid = true;
}

bool BounceCore::load(const ZqMusicScoreData& score, bool ukulele) {
    ukulele_ = ukulele;
    lineNum = bounce::lineNumOf(ukulele);
    if (const RectTransform* rt = rectOf(nodes.lineContent.get())) {
        lineContentWidth = rt->rect().width;
        lineContentHeight = rt->rect().height;
    }
    if (const RectTransform* rt = rectOf(nodes.guardTemplate.get())) {
        guardWidth = rt->rect().width;
        guardHeight = rt->rect().height;
    }
    // Needs the line count and the measured content height, so both are set above.
    lineSpace = bounce::lineSpaceOf(lineContentHeight, lineHeight, lineNum);
    if (const RectTransform* rt = rectOf(nodes.masterContent.get())) masterContentOriPos = rt->anchoredPosition();
    beatDataList.clear();
    tuneArr.clear();
    totalTime_ = score.totalTime;
    if (trackNum >= 0 && trackNum < static_cast<int>(score.trackRenderArr.size())) {
        // The beats are looked up in a copy, which leaves the caller's score as it was.
        ZqMusicScoreData copy = score;
        const auto& tracks = copy.trackBeatDic();
        if (const auto it = tracks.find(trackNum); it != tracks.end())
            beatDataList = copy.GetNotEmptyBeatRenderArr(it->second);
        for (std::uint8_t t : score.trackRenderArr[static_cast<std::size_t>(trackNum)].tuneArr) tuneArr.push_back(t);
    }
    // Comes after the beats and the tuning are filled, because the reset already arms the listener
    // for the first beat and a chord passes `tuneArr` on.
    InItGameData();
    if (beatDataList.empty()) return false;
    firstOffsetTime = beatDataList.front().beatOffsetTime;
    firstOffsetWidth = beatDataList.front().beatOffsetWidth;
    const auto speed = bounce::masterSpeedOf(firstOffsetWidth, firstOffsetTime);
    if (!speed) {
        // Without a march speed nothing can be placed. Emptying the list also makes `frame` skip
        // play, even if the status is set to Playing.
        beatDataList.clear();
        return false;
    }
    masterSpeed = *speed;
    if (!staffLaid) InItStaveLayer();
    for (const Ref<Node>& t :
         {nodes.mastersTemplate, nodes.masterTemplate, nodes.bulletsTemplate, nodes.bulletTemplate, nodes.deadTemplate})
        if (t) Pool::CreatePool(t.get(), 4);
    SetTuneOrChordEnable(beatDataList.front());
    return true;
}

// Puts a game back to its first beat without loading the score again. The status goes to Prepare,
// so nothing marches until it is set to Playing.
void BounceCore::InItGameData() {
    BounceOffMasterContoller::Instance().gameSatus = BounceOffMasterGameStatus::Prepare;
    gameTime_ = 0;
    masterContentMoveDis = 0;
    curBeatIndex = 0;
    // No group has been the target yet; `colourGroup` ignores a negative index.
    preSelectIndex = -1;
    selectIndex = 0;
    destroyMasterIndex = 0;
    // -1 matches no beat, so the first target is armed as soon as its group has spawned.
    setTuneIndex = -1;
    bulletSpawnFlag = true;
    collisionFlag = false;
    rearmLeft = 0;
    chords.spend();
    recycleAll();
    if (Node* strip = nodes.masterContent.get()) place(*strip, masterContentOriPos);
    if (!beatDataList.empty()) SetTuneOrChordEnable(beatDataList.front());
}

void BounceCore::recycleAll() {
    // The queues hold the groups still in play, so they must be walked before they are cleared or
    // the pool would not get those groups back.
    for (const Ref<Node>& g : mastersQueue)
        if (g) recycleGroup(*g, "MasterGroup");
    for (const Ref<Node>& g : bulletsQueue)
        if (g) recycleGroup(*g, nullptr);
    mastersQueue.clear();
    bulletsQueue.clear();
    RecycleAllDeadMaster();
}

// ---- Listening.

void BounceCore::SetTuneOrChordEnable(const ZqMusicBeatData& beat) {
    // One note is heard by pitch, two or more as a chord. The other listener is closed before the
    // new one opens, so that only one kind of answer counts for a beat.
    if (beat.length < 2) {
        CloseChordAudioCal();
        SetTuneAudioProcessOptions();
        curAudioCalType = BounceOffMasterAudioCalType::Tune;
        return;
    }
    CloseTuneAudioCal();
    SetChordAudioProcessOptions();
    curAudioCalType = BounceOffMasterAudioCalType::Chord;
}

void BounceCore::SetTuneAudioProcessOptions() {
    pitch = PitchListener::shared().subscribe(bind(this, &BounceCore::TuneCallBack), {.volume = true},
                                              bind(this, &BounceCore::RecordVolumeCallback));
}

void BounceCore::SetChordAudioProcessOptions() {
    // This only prepares chord listening with the tuning; recognition is switched on in
    // `OnChordSetEnable`, once the chord's group is the target and its frets are known.
    ChordListener::listen(bind(this, &BounceCore::AudioCallBackWithValidLocal));
    AudioProcess::startChordTune();
    ChordListener::setTuning(tuneArr, 0, 0);
}

void BounceCore::CloseTuneAudioCal() { pitch.cancel(); }

void BounceCore::CloseChordAudioCal() { ChordListener::setRecognize(false); }

void BounceCore::OnChordSetEnable(const ZqMusicBeatData& beat) {
    // The expected frets are handed over before recognition starts, so the first result is already
    // judged against this chord.
    AudioProcess::setChordFreArr(Array<int>(bounce::ChordSoundArrToFretArr(beat.soundArr.vector())), ukulele_);
    ChordListener::setRecognize(true);
}

void BounceCore::OnFreeAudioProcess() {
    CloseTuneAudioCal();
    CloseChordAudioCal();
}

// Keeps just the latest frequency; `OnCreateBulletsAtBulletContent` compares it with the target
// once a frame.
void BounceCore::TuneCallBack(float fre, float) { pickPitchFre = fre; }

void BounceCore::AudioCallBackWithValidLocal(Array<int>, Array<float>, int status, int, int validStatus) {
    chords.result(status, validStatus);
}

// Shifts the reading so that zero is the speaking threshold: -15 becomes 5 and shows the speaking
// microphone, -30 becomes -10 and shows the normal one.
void BounceCore::RecordVolumeCallback(float db) { inputVolume = db + 20; }

// ---- A frame of play.

Node* BounceCore::group(int index) const {
    Node* strip = nodes.masterContent.get();
    // Groups are found by the name `OnSpawnMasters` gives them, so the two spellings must stay the
    // same.
    return strip ? strip->find("masters_" + std::to_string(index)) : nullptr;
}

void BounceCore::frame(float dt) {
    if (BounceOffMasterContoller::Instance().gameSatus == BounceOffMasterGameStatus::Playing && !beatDataList.empty()) {
        gameTime_ += dt;
        OnMasterContentObjMove();
        OnCreateMastersAtMasterContent();
        OnSelectPlayBeatMaster();
        // Judged before any shot or collision of this frame, so a loss found here stands even if a
        // bullet was about to meet the group.
        OnJudgeGamePlayStatus();
        // The judgement may just have ended the game, so the status is read again before anything
        // is fired or moved.
        if (BounceOffMasterContoller::Instance().gameSatus == BounceOffMasterGameStatus::Playing) {
            // The countdown passes zero only once per shot. What the chord judge holds is spent
            // before firing is allowed again, so a strum still ringing from the last shot does not
            // answer the next target.
            if (rearmLeft > 0 && (rearmLeft -= dt) <= 0) {
                chords.spend();
                bulletSpawnFlag = true;
            }
            // The key fires without listening. `fire` clears the flag, so the listening check
            // below cannot shoot again in the same frame.
            if (selectIndex < curBeatIndex && Input::keyDown("a") && bulletSpawnFlag) fire(kTuneRearm);
            OnCreateBulletsAtBulletContent();
            OnBulletsObjMove(dt);
            OnBulletsCollisonMethod();
        }
        const auto wanted = inputVolume > 0 ? bounce::BounceOffMasterGameMicrophoneSprite::Speak
                                            : bounce::BounceOffMasterGameMicrophoneSprite::Normal;
        if (wanted != curSprite && nodes.microphone) {
            curSprite = wanted;
            nodes.microphone->setSprite(wanted == bounce::BounceOffMasterGameMicrophoneSprite::Speak ? nodes.micSpeak
                                                                                                     : nodes.micNormal);
        }
    }
    // Runs outside the Playing block, so dead monsters are still cleared after the game has ended.
    if (deadLeft > 0 && (deadLeft -= dt) <= 0) RecycleAllDeadMaster();
    if (Text* t = nodes.timeText.get()) {
        // Whole seconds, rounded down: 125.7 shows as 02:05.
        const int seconds = static_cast<int>(std::floor(gameTime_));
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
        t->setText(buffer);
    }
}

void BounceCore::OnMasterContentObjMove() {
    // Worked out from the total time instead of added up frame by frame, so rounding does not
    // build up and the strip stays in step with the spawn times.
    masterContentMoveDis = masterSpeed * gameTime_;
    if (Node* strip = nodes.masterContent.get())
        place(*strip, {masterContentOriPos.x - masterContentMoveDis, masterContentOriPos.y});
}

void BounceCore::OnCreateMastersAtMasterContent() {
    // At most one group spawns per frame. If two beats fall due together the second waits a frame,
    // but it loses no ground because its place comes from its beat time.
    if (curBeatIndex < beatCount() &&
        beatDataList[static_cast<std::size_t>(curBeatIndex)].beatOffsetTime < firstOffsetTime + gameTime_)
        OnSpawnMasters(beatDataList[static_cast<std::size_t>(curBeatIndex)]);
}

void BounceCore::OnSelectPlayBeatMaster() {
    if (!mastersQueue.empty() && selectIndex < curBeatIndex) OnSetSelectMasterUI();
}

void BounceCore::OnCreateBulletsAtBulletContent() {
    // A target must already have spawned, and the wait after the last shot must be over.
    if (selectIndex >= curBeatIndex || !bulletSpawnFlag) return;
    if (curAudioCalType == BounceOffMasterAudioCalType::Tune &&
        bounce::pitchAnswers(curPitchFre, pickPitchFre, baseOffsetFre))
        fire(kTuneRearm);
    else if (curAudioCalType == BounceOffMasterAudioCalType::Chord && chords.answered()) fire(kChordRearm);
}

void BounceCore::OnSpawnMasters(const ZqMusicBeatData& beat) {
    Node* strip = nodes.masterContent.get();
    if (!strip || !nodes.mastersTemplate || !nodes.masterTemplate) return;
    Node& g = Pool::Spawn(*nodes.mastersTemplate, strip);
    g.setActive(true);
    // Named with the index before it is raised, so the name matches the beat's place in
    // `beatDataList`.
    g.setName("masters_" + std::to_string(curBeatIndex));
    g.transform().setLocalScale(glm::vec3(1));
    // The strip moves left at the same speed, so each group enters at the far end of the staff
    // when its beat is due. At speed 100, a beat 2 s after the first is placed 200 further along,
    // and by then the strip has moved 200.
    place(g, {lineContentWidth + (beat.beatOffsetTime - firstOffsetTime) * masterSpeed, 0});
    ++curBeatIndex;
    OnDrawMasterUI(g, beat);
    mastersQueue.emplace_back(&g);
}

void BounceCore::OnDrawMasterUI(Node& g, const ZqMusicBeatData& beat) {
    // Chords get one of two lines. Three notes with `downStroke` 4 show the arpeggio line, three
    // notes with no sweep show the stroke line, and a single note shows neither.
    const bool sweep = beat.upArpeggio || beat.downArpeggios || (beat.upStroke >= 1 && beat.upStroke <= 16) ||
                       (beat.downStroke >= 1 && beat.downStroke <= 16);
    if (Node* a = g.find("Line_Arpeggio")) a->setActive(beat.length > 1 && sweep);
    if (Node* s = g.find("Line_Stroke")) s->setActive(beat.length > 1 && !sweep);
    Node* holder = g.find("MasterGroup");
    for (std::size_t k = 0; holder && k < beat.noteRenderArr.size(); ++k)
        OnSpawnMaster(*holder, beat.noteRenderArr[k], k);
}

void BounceCore::OnSpawnMaster(Node& holder, const NoteRender& note, std::size_t k) {
    Node& m = Pool::Spawn(*nodes.masterTemplate, &holder);
    m.setActive(true);
    m.setName("master_" + std::to_string(k));
    m.transform().setLocalScale(glm::vec3(1));
    // Index 0 takes the largest y, beside the guard labelled 1. With 6 lines, height 10 and space
    // 50, index 2 stands at 60 * 3 = 180. An index beyond the last line is drawn on the last line.
    place(m, {0, (lineHeight + lineSpace) * static_cast<float>(lineNum - 1 - std::min<int>(note.index, lineNum - 1))});
    setText(m.find("Body/FretNum"), std::to_string(note.fret));
    OnSetMasterColor(m, Color{1, 1, 1, 1});
}

void BounceCore::OnSetMasterColor(Node& monster, Color colour) {
    for (const char* part : {"Claw", "Foot", "Body"})
        if (Graphic* g = monster.find<Graphic>(part)) g->setColor(colour);
}

void BounceCore::colourGroup(int index, bool target) {
    Node* g = group(index);
    Node* holder = g ? g->find("MasterGroup") : nullptr;
    // Covers the -1 of a game with no earlier target as well as a group that is no longer on the
    // strip.
    if (!holder || index < 0 || index >= beatCount()) return;
    const int length = beatDataList[static_cast<std::size_t>(index)].length;
    for (std::size_t k = 0; k < holder->childCount() && static_cast<int>(k) < length; ++k)
        OnSetMasterColor(holder->child(k), target ? kTargetColour : Color{1, 1, 1, 1});
}

void BounceCore::OnSetSelectMasterUI() {
    // The listener is armed once per target, while the colours below are set again on every frame.
    if (setTuneIndex != selectIndex && selectIndex < beatCount()) {
        const ZqMusicBeatData& beat = beatDataList[static_cast<std::size_t>(selectIndex)];
        if (curAudioCalType == BounceOffMasterAudioCalType::Chord) OnChordSetEnable(beat);
        else if (!beat.pitchArr.empty()) curPitchFre = bounce::frequencyOf(beat.pitchArr[0]);
        setTuneIndex = selectIndex;
    }
    // The old target is whitened first and the new one coloured after it.
    colourGroup(preSelectIndex, false);
    colourGroup(selectIndex, true);
}

void BounceCore::fireByHand() {
    if (BounceOffMasterContoller::Instance().gameSatus == BounceOffMasterGameStatus::Playing &&
        selectIndex < curBeatIndex && bulletSpawnFlag)
        fire(kTuneRearm);
}

void BounceCore::fire(float rearm) {
    // A refused shot changes nothing, so the same target can be tried again on the next frame.
    if (!OnSpawnBullets()) return;
    // The shells fly off with their sound: the note asked for was played.
    judgedAnswer(true, "crabs " + std::to_string(selectIndex + 1) + " shot");
    bulletSpawnFlag = false;
    // Moves the target on as soon as the bullets leave, not when they land, so several groups of
    // bullets can be in the air at once.
    OnSelectNextBeatMaster();
    ReSetSpawnBulletsFlag(rearm);
}

bool BounceCore::OnSpawnBullets() {
    Node* strip = nodes.masterContent.get();
    // All the checks come before the sound and the first spawn, so a refusal leaves nothing half
    // done.
    if (selectIndex >= beatCount() || activeChildren(strip) == 0 || !nodes.bulletsTemplate || !nodes.bulletTemplate ||
        !nodes.bulletContent)
        return false;
    if (AudioSource* s = nodes.fireSound.get()) s->play();
    const ZqMusicBeatData& beat = beatDataList[static_cast<std::size_t>(selectIndex)];
    Node& g = Pool::Spawn(*nodes.bulletsTemplate, nodes.bulletContent.get());
    g.setActive(true);
    g.setName("bullets_" + std::to_string(selectIndex));
    g.transform().setLocalScale(glm::vec3(1));
    place(g, {guardWidth + 10, 0});
    for (std::size_t k = 0; k < beat.noteRenderArr.size(); ++k) OnSpawnBullet(g, beat.noteRenderArr[k], k);
    // Bullets and monsters are both queued in beat order, so the two fronts always belong to the
    // same beat.
    bulletsQueue.emplace_back(&g);
    return true;
}

void BounceCore::OnSpawnBullet(Node& group, const NoteRender& note, std::size_t k) {
    Node& b = Pool::Spawn(*nodes.bulletTemplate, &group);
    b.setActive(true);
    b.setName("bullet_" + std::to_string(k));
    b.transform().setLocalScale(glm::vec3(1));
    const int index = std::min<int>(note.index, lineNum - 1);
    // Uses the same line steps as the monsters, raised by half a guard and 10 more. With guard
    // height 60, line height 10, space 50 and 6 lines, index 2 gives 30 + 180 + 10 = 220.
    place(b, {0, guardHeight * 0.5f + (lineHeight + lineSpace) * static_cast<float>(lineNum - 1 - index) + 10});
}

void BounceCore::OnSelectNextBeatMaster() {
    ++selectIndex;
    // After the last beat the listener and the earlier target stay as they are, since there is
    // nothing further to arm.
    if (selectIndex < beatCount()) {
        preSelectIndex = selectIndex - 1;
        SetTuneOrChordEnable(beatDataList[static_cast<std::size_t>(selectIndex)]);
    }
}

void BounceCore::ReSetSpawnBulletsFlag(float delay) { rearmLeft = delay; }

void BounceCore::OnBulletsObjMove(float dt) {
    // At march speed 100 and a frame of 0.02 s, each group of bullets moves 6 units. The step
    // follows `dt`, so the flight does not depend on the frame rate.
    for (const Ref<Node>& g : bulletsQueue)
        if (g)
            if (RectTransform* rt = RectTransform::of(*g))
                setX(*g, rt->anchoredPosition().x + dt * masterSpeed * kBulletSpeed);
}

void BounceCore::OnBulletsCollisonMethod() {
    if (collisionFlag || bulletsQueue.empty() || mastersQueue.empty() || !bulletsQueue.front() || !mastersQueue.front())
        return;
    Node& bullets = *bulletsQueue.front();
    Node& masters = *mastersQueue.front();
    // Reached, or passed within the frame: a fast frame must not let the shells fly through the crabs.
    if (masters.transform().position().x - bullets.transform().position().x >= collisionDis) return;
    if (AudioSource* s = nodes.hurtSound.get()) s->play();
    collisionFlag = true;
    // The order matters. Recycling the monsters raises `destroyMasterIndex`, which the dead ones
    // use to find their fret numbers, and the bullets must still be in place because the dead ones
    // appear where they are.
    RecycleMastersObj();
    SetDeadMastersPostion(bullets);
    RecycleBullets();
    deadLeft = kDeadSeconds;
}

void BounceCore::RecycleMastersObj() {
    if (mastersQueue.empty()) return;
    if (mastersQueue.front()) recycleGroup(*mastersQueue.front(), "MasterGroup");
    mastersQueue.pop_front();
    ++destroyMasterIndex;
}

void BounceCore::SetDeadMastersPostion(Node& bullets) {
    // The index was raised just before, so the beat that was hit is one below it.
    if (destroyMasterIndex < 1 || destroyMasterIndex > beatCount()) return;
    const ZqMusicBeatData& beat = beatDataList[static_cast<std::size_t>(destroyMasterIndex - 1)];
    for (std::size_t k = 0; k < bullets.childCount() && nodes.deadTemplate && nodes.deadContent; ++k) {
        Node& dead = Pool::Spawn(*nodes.deadTemplate, nodes.deadContent.get());
        dead.setActive(true);
        dead.setName("deadMaster_" + std::to_string(k));
        dead.transform().setLocalScale(glm::vec3(1));
        dead.transform().setPosition(bullets.child(k).transform().position());
        if (k < beat.noteRenderArr.size())
            setText(dead.find("Crab/Body/FretNum"), std::to_string(beat.noteRenderArr[k].fret));
    }
}

void BounceCore::RecycleBullets() {
    if (!bulletsQueue.empty()) {
        if (bulletsQueue.front()) recycleGroup(*bulletsQueue.front(), nullptr);
        bulletsQueue.pop_front();
    }
    // Cleared even when the queue was empty; while it is set, no further collision is looked for.
    collisionFlag = false;
}

void BounceCore::RecycleAllDeadMaster() {
    if (Node* dead = nodes.deadContent.get()) recycleGroup(*dead, nullptr);
    deadLeft = 0;
}

void BounceCore::OnJudgeGamePlayStatus() {
    // An empty queue can also be a gap between two groups, so `OnJudgePlayerWin` checks for beats
    // still to come.
    if (mastersQueue.empty()) OnJudgePlayerWin();
    else OnJudgeMastersWin();
}

void BounceCore::OnJudgePlayerWin() {
    // Groups are left while a beat has not spawned yet or a monster group is still showing on the
    // strip.
    const bool groupsLeft = curBeatIndex < beatCount() || activeChildren(nodes.masterContent.get()) > 0;
    if (bounce::playerWins(gameTime_, totalTime_, groupsLeft)) end(BounceOffMasterGameOver::Passed);
}

void BounceCore::OnJudgeMastersWin() {
    if (destroyMasterIndex >= beatCount()) return;
    // Groups leave from the front in beat order, so the count of destroyed groups is also the
    // index of the one nearest the guards.
    const float w = beatDataList[static_cast<std::size_t>(destroyMasterIndex)].beatOffsetWidth;
    if (bounce::mastersWin(masterContentMoveDis, w, firstOffsetWidth, kScreenWidth, guardWidth)) {
        judgedAnswer(false, "crabs " + std::to_string(destroyMasterIndex + 1) + " reached the guard");
        end(BounceOffMasterGameOver::Failed);
    }
}

void BounceCore::end(BounceOffMasterGameOver outcome) {
    // Set before the callback runs, so a handler that resets the game does not have its new status
    // overwritten here.
    BounceOffMasterContoller::Instance().gameSatus = BounceOffMasterGameStatus::End;
    Log::i(kTag, outcome == BounceOffMasterGameOver::Passed ? "passed" : "failed at the guard", false);
    if (onEnd) onEnd(outcome);
}

BounceOffMasterGameData BounceCore::OnGetGameOverData(BounceOffMasterGameOver outcome, int replayNum) const {
    BounceOffMasterGameData d;
    d.replayNum = replayNum;
    // Counts groups shot at, including those whose bullets have not landed. With 8 of 10 shot, the
    // share is worked out from 8.
    d.percentage = bounce::answeredShare(selectIndex, beatCount());
    d.time_consumed = gameTime_;
    d.status = outcome == BounceOffMasterGameOver::Failed ? 2 : 0;
    return d;
}

void arrangeBounceResultPanel(Node& panel, bool passed, int inLiveMode) {
    auto show = [&panel](const char* path, bool on) {
        // A path the panel does not have is skipped, so panels with fewer parts can be used.
        if (Node* n = panel.find(path)) n->setActive(on);
    };
    show("Content/Top/PassTitle", passed);
    show("Content/Top/OverTitle", !passed);
    show("Content/Middle/PassedImg", passed);
    show("Content/Middle/FailedImg", !passed);
    // The continue button is hidden in just one case, a pass with `inLiveMode` 1; after a failure
    // it shows in every mode.
    show("Content/Bottom/ContinueBtn", !passed || inLiveMode != 1);
    show("BlowFlower", passed);
}

} // namespace pellomar
