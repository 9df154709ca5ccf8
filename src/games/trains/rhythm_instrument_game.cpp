/*
 * Runs a tapping game on a score: instruments stand on its beats, and a tap while one is at the
 * judge line sends it onto the train. SetData reads the material, fills the instrument pools,
 * hooks the score's events and then draws the score, whose beat nodes come from
 * OnCustomBeatNodeCreateEvent. In play, OnBeatCollisionEvent opens a window that a tap or
 * missAfter closes; isCollision, forfeited and strayTapOwed carry the state between them. When the
 * score ends the train drives off, and only after that is the result worked out and reported.
 */
#include "games/trains/rhythm_instrument_game.h"

#include "game_kit/base/judged_answer.h"
#include "core/audio/audio_manager.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/base/little_game_mode.h"
#include "game_kit/media/material_media.h"
#include "game_kit/pools/zq_external_game_object_pool.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "notation/window/score_items.h"
#include "platform/anim/tween.h"
#include "platform/io/settings.h"
#include "platform/render/asset_codec.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <random>

namespace pellomar::trains {

using ZqGame::Utils::ZqExternalGameObjectPool;

namespace {
constexpr float kBaseNoteWidth = 180;
constexpr float kLineSpace = 20;
constexpr float kTrackSpace = 150;
// Between the judge line's edge and the clef and time standing left of it at the start.
constexpr float kJudgeLineGap = 8;
/// How far over the score's view the instruments reach: one stands on its beat's node, whose top is above the view's.
/// The band they ride on reaches as far.
constexpr float kInstrumentReach = 30;
constexpr float kCountInSeconds = 0.2f;
constexpr float kLampBackRight = 0.3f;
constexpr float kLampBackMissed = 0.2f;
// Shared by the flight onto the train and the flight of a missed instrument.
constexpr float kFlightSeconds = 0.5f;
constexpr float kLightSeconds = 0.3f;
constexpr float kTrainLeaveX = 1200;
constexpr float kTrainLeaveSeconds = 2;
// An instrument that lands after the third goes back to its pool; it has already been counted as
// right by then.
constexpr int kSeats = 3;
constexpr int kPointsARight = 10;
constexpr const char* kLampReset = "lampReset";
constexpr const char* kFirstEnterKey = "isFirstEnterRhythmInstrumentGame";

std::mt19937& random() {
    // Seeded once, on the first call, and shared by all later draws.
    static std::mt19937 r(std::random_device{}());
    return r;
}
// n must be at least 1, since the range runs from 0 to n - 1: randomBelow(3) gives 0, 1 or 2.
int randomBelow(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random()); }

// Null both when there is no child and when the first child has no Image, so callers need a single
// check.
Image* firstChildImage(Node& node) { return node.childCount() > 0 ? node.child(0).get<Image>() : nullptr; }
} // namespace

// The strings are the registered names, so renaming a C++ member must leave its string alone
// unless whatever uses that name changes too.
void GRhythm_RhythmInstrumentGame::describe(Type<GRhythm_RhythmInstrumentGame>& type) {
    type.field("lampWaiting", &GRhythm_RhythmInstrumentGame::lampWaiting)
        .field("lampRight", &GRhythm_RhythmInstrumentGame::lampRight)
        .field("lampMissed", &GRhythm_RhythmInstrumentGame::lampMissed)
        .field("cursorOffset", &GRhythm_RhythmInstrumentGame::cursorOffset)
        .field("emptyIsDog", &GRhythm_RhythmInstrumentGame::emptyIsDog)
        .field("mnPractice", &GRhythm_RhythmInstrumentGame::mnPractice)
        .method("StartPlayGame", &GRhythm_RhythmInstrumentGame::StartPlayGame)
        .method("PausePlayGame", &GRhythm_RhythmInstrumentGame::PausePlayGame);
}

GRhythm_RhythmInstrumentGame* GRhythm_RhythmInstrumentGame::Create() {
    // 62 is one of the two catalogue numbers that registerTypes ties to this game's template.
    return LittleGameAssets::instantiateGame<GRhythm_RhythmInstrumentGame>(62);
}

// ---- Creation

void GRhythm_RhythmInstrumentGame::onCreated() {
    LittleGameBase::onCreated();
    Node& root = node();
    // A score set by the template wins; the scene is searched only when that field is empty.
    if (!mnPractice)
        if (Node* p = root.find(scoreRoot())) mnPractice.reset(p->get<MusicalNotationGamePractice>());
    if (Node* l = root.find(scoreRoot() + "/mnLayer")) mnLayer.reset(l->get<MusicalNotationGameLayer>());
    trainPos.reset(root.find("TrainPos"));
    dropDownPos.reset(root.find("TrainPos/DropDownPos"));
    dropPos.reset(root.find("TrainPos/DropDownPos/Pos"));
    light.reset(root.find("TrainPos/DropDownPos/Light"));
    lightEffect.reset(root.find("TrainPos/DropDownPos/Light/Effect"));
    seats.reset(root.find("TrainPos/TranInstrumentPos"));
    if (Node* t = root.find("ScorePanel/Text")) scoreText.reset(t->get<Text>());
    lamPole.reset(root.find("LamPole"));
    missPos.reset(root.find("MissPos"));
    touchEffect.reset(root.find("TouchImg/TouchEffect"));
    if (light) light->setActive(false);
    if (lightEffect) lightEffect->setActive(false);
    // Half the beat template's width plus 10, so a width of 160 gives 90. OnBeatCollisionEvent
    // passes this distance on, together with the speed, to find how long an instrument can be
    // tapped.
    if (Node* note = prefab("BeatNote"))
        if (RectTransform* r = RectTransform::of(*note)) beatNodeX = r->sizeDelta().x * 0.5f + 10;
    // Fades the touch effect and the pictures under it to nothing, so it stays unseen until
    // ShowTouchEffect sets the alpha back to 1.
    if (touchEffect)
        for (Graphic* g : touchEffect->getAllInChildren<Graphic>(true)) tween::fade(*g, 0, 0.1f);
}

void GRhythm_RhythmInstrumentGame::onFirstFrame() {
    // Written only when the key is absent, so a value already stored is kept.
    if (!Settings::shared().has(kFirstEnterKey)) Settings::shared().setInt(kFirstEnterKey, 1);
}

// Null when the template has no such child; callers check before they spawn from it.
Node* GRhythm_RhythmInstrumentGame::prefab(const std::string& name) const {
    return node().find("Prefabs/" + name);
}

void GRhythm_RhythmInstrumentGame::loadPicture(Image* image, const std::string& url) {
    if (!image || url.empty()) return;
    // The image may be gone by the time the picture arrives, so the callback holds a Ref and
    // checks it. A picture that fails to load leaves the present sprite in place.
    Ref<Image> target(image);
    MaterialMedia::picture(MaterialMedia::source(url), bind(this, [target](std::shared_ptr<Sprite> p) {
                               if (target && p) target->setSprite(std::move(p));
                           }));
}

// ---- Hand-over

void GRhythm_RhythmInstrumentGame::SetData(const std::string& text) {
    // Lets StartPlayGame play the spoken guide once more for this hand-over.
    isFirstGuideAudio = true;
    // Old work must stop before anything is reset: a missAfter or GameCountDown left from the last
    // run would otherwise judge a beat or start play in the new one.
    stopRoutines();
    cancelInvokes();
    const JsonNode data = JsonNode::parse(text);
    GetJsonData(data);
    readOwnData(data);
    // An empty address stays empty instead of being turned into a path, and OnDrawStaveUI relies
    // on that to leave out the backing track.
    qvtPath = config.qvtUrl.empty() ? std::string() : lessonPath(config.qvtUrl);
    mp3Path = config.bgmUrl.empty() ? std::string() : lessonPath(config.bgmUrl);
    curInstrmentName = config.instrument.empty() ? instrumentTemplateName("") : config.instrument;
    // The order from here matters. The pools need curInstrmentName, and both the pools and the
    // event hooks must be in place before OnDrawStaveUI loads the score and beat nodes are asked
    // for.
    CloneInstrument();
    InitMusicalNatation();
    prepareMedia();
    InitGameData();
    OnDrawStaveUI();
    // A replay starts by itself; a first hand-over waits until StartPlayGame is called.
    if (replayCount > 0) StartPlayGame();
    afterHandOver();
}

void GRhythm_RhythmInstrumentGame::GetJsonData(const JsonNode& data) {
    const std::optional<RhythmInstrumentMaterial> material = readRhythmInstrumentMaterial(data, ishaveGuideAudio);
    // With nothing readable, config, pictures and guide keep their last values, and SetData goes
    // on with those.
    if (!material) {
        logError("no material: the last one stays");
        return;
    }
    config = material->config;
    pitchImgDict = material->pitchImgDict;
    instrument_url = material->instrumentUrl;
    guideAudio = material->guideAudio.empty() ? std::string() : mediaSource(material->guideAudio);
}

void GRhythm_RhythmInstrumentGame::InitMusicalNatation() {
    MusicalNotationGamePractice* p = mnPractice.get();
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!p || !layer) return;
    // The practice object can outlive this game, so its callbacks hold a Ref and do nothing once
    // the game is gone.
    p->OnCombineBeatCollisionEvent = [alive = Ref<GRhythm_RhythmInstrumentGame>(this)](
                                         float x, const std::map<int, BeatRender>& beats) {
        if (alive) alive->OnBeatCollisionEvent(x, beats);
    };
    p->onGameOverEvent = [alive = Ref<GRhythm_RhythmInstrumentGame>(this)](const GameScore&) {
        if (alive) alive->OnGameOver();
    };
    layer->onBeatSelectedEvent = bind(this, &GRhythm_RhythmInstrumentGame::OnBeatSelectedEvent);
    layer->OnCustomBeatNodeCreateEvent = bind(this, &GRhythm_RhythmInstrumentGame::OnCustomBeatNodeCreateEvent);
    layer->OnCustomBeatNodeRemoveEvent = bind(this, [](int, int) -> Node* { return nullptr; });
    p->setEnableAudioProcess(false);
}

void GRhythm_RhythmInstrumentGame::InitGameData() {
    createInstruCount = missCount = 0;
    curBeatIndex = 0;
    rightCount = 0;
    // A stray tap at the end of one run must not cost the first instrument of the next.
    strayTapOwed = forfeited = false;
    correctRate = 0;
    isWin = false;
    isGameEnd = false;
    isGaming = false;
    isCollision = false;
    curBeatObj.reset(nullptr);
    if (scoreText) scoreText->setText("0");
    if (trainPos) {
        // Ends a drive-off still under way, which would otherwise go on pulling the train away
        // after it is put back at x 0. Height and depth are kept.
        tween::kill(*trainPos);
        glm::vec3 at = trainPos->transform().localPosition();
        trainPos->transform().setLocalPosition({0, at.y, at.z});
    }
    // Riders came from pools, so they are handed back and the seats are empty for the next run.
    if (seats)
        for (auto& seat : seats->children())
            for (auto& rider : seat->children()) ZqExternalGameObjectPool::Recycle(*rider);
    if (dropPos)
        for (auto& rider : dropPos->children()) ZqExternalGameObjectPool::Recycle(*rider);
    // A time of 0 sets the waiting lamp without planning a later change.
    setLamp(lampWaiting, 0);
}

void GRhythm_RhythmInstrumentGame::OnDrawStaveUI() {
    MusicalNotationGamePractice* p = mnPractice.get();
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!p || !layer) return;
    // The last score's beat nodes go back to the pool and the index is emptied before the new
    // score is loaded. Old entries would pair new beat numbers with nodes that are no longer
    // theirs.
    for (auto& [index, beat] : customObjDic)
        if (beat) ZqExternalGameObjectPool::Recycle(*beat);
    customObjDic.clear();
    // The notes under the instruments are engraved, heads on their lines and spaces: the game look's number discs
    // are too small at this staff's size to read as heads.
    p->initUI(kBaseNoteWidth, kLineSpace, kTrackSpace, 0, false, cursorOffset, false, true, false);
    // The clef and time at the score's start stand clear left of the drawn judge line that waits over them.
    const Node* judge = node().find("JudgeLine");
    if (!judge) judge = node().find("BG/JudgeLine");
    if (judge)
        if (const RectTransform* rt = RectTransform::of(*judge))
            layer->judgeClearance = rt->rect().width / 2 + kJudgeLineGap;
    if (!p->initData(qvtPath)) logError("the score could not be read: " + qvtPath);
    p->Reset();
    p->ClearAudioTracks();
    // The old tracks were cleared just above, so a material without music plays none rather than
    // the last one's.
    if (!mp3Path.empty()) p->AddAudioTrackPath(mp3Path, true);
    p->setBackAudioEnable(true);
    p->setEnableMidiPlay(false);
    layer->changeTrack(trackNum);
    // Both stay 0 when the track is missing. The speed also stays 0 when the first beat has no
    // positive duration, so beatSpeed is never asked about such a beat.
    moveSpeed = 0;
    allBeatCount = 0;
    const auto& tracks = layer->render().trackRenderArr;
    if (trackNum < tracks.count()) {
        const auto& beats = tracks[static_cast<std::size_t>(trackNum)].beatRenderArr;
        if (beats.count() > 0 && beats[0].beatTime > 0) moveSpeed = beatSpeed(beats[0]);
        allBeatCount = BeatNodeCount(beats);
    }
    layer->setEnableScroll(false);
    // Notes shown under the instruments keep their staff: heads and stems on bare paper read as nothing.
    layer->hiddenStringNode(config.showNote != "1");
    layer->hiddenLyricsNode(config.showLyric != "1");
    layer->hiddenBeatNode(config.showNote != "1");
    layer->hiddenMeasureNode(config.showNote != "1");
    if (Node* cursor = layer->GetCursorNode())
        if (Image* image = cursor->get<Image>()) image->setEnabled(false);
    // The view cuts the ends the instruments ride through, not their tops.
    if (auto* clip = layer->node().get<RectMask2D>()) clip->padding.w = -kInstrumentReach;
}

// ---- Beats

int GRhythm_RhythmInstrumentGame::BeatNodeCount(const Array<BeatRender>& beats) {
    // Rests are left out, because this count is what the right taps are measured against. Beats
    // with isEmpty 0, 1, 0 give 2.
    int count = 0;
    for (const BeatRender& b : beats)
        if (b.isEmpty != 1) ++count;
    return count;
}

Node* GRhythm_RhythmInstrumentGame::OnCustomBeatNodeCreateEvent(int trackIndex, int beatIndex) {
    // Indices come from the score layer and are checked against the data first; one out of range
    // gives no node.
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!layer || beatIndex < 0) return nullptr;
    const auto& tracks = layer->render().trackRenderArr;
    if (trackIndex < 0 || trackIndex >= tracks.count()) return nullptr;
    const auto& beats = tracks[static_cast<std::size_t>(trackIndex)].beatRenderArr;
    if (beatIndex >= beats.count()) return nullptr;
    const BeatRender& beat = beats[static_cast<std::size_t>(beatIndex)];
    Node* made = nullptr;
    // A rest gets the monster picture and a playable beat gets a BeatNote with its instrument as a
    // child. If no instrument can be made, the bare BeatNote is still used.
    if (beat.isEmpty == 1) {
        made = makeRest(beat);
    } else if (Node* note = prefab("BeatNote")) {
        made = &ZqExternalGameObjectPool::Spawn(*note, nullptr);
        if (Node* instrument = CreateInstrument(beat)) instrument->setParent(made, false);
    }
    if (!made) return nullptr;
    // Nodes are pooled, so name, active state, pivot and position are set afresh for the beat they
    // now stand for.
    made->setName("InstrumentBeat" + std::to_string(beatIndex));
    made->setActive(true);
    if (RectTransform* r = RectTransform::of(*made)) {
        r->setPivot({0, 0});
        r->setAnchoredPosition({0, beatNodeHeight()});
    }
    // Rests are not entered here. OnBeatCollisionEvent therefore finds no node for one, and
    // missAfter ends without showing a miss.
    if (beat.isEmpty != 1) customObjDic[beatIndex] = Ref<Node>(made);
    return made;
}

Node* GRhythm_RhythmInstrumentGame::makeRest(const BeatRender&) {
    Node* monster = prefab("Monster");
    if (!monster) return nullptr;
    Node* made = &ZqExternalGameObjectPool::Spawn(*monster, nullptr);
    if (!instrument_url.empty()) loadPicture(made->get<Image>(), instrument_url);
    return made;
}

// A pool's pictures are the template of its name: "Instrument" is the material's own instrument, the others name the
// picture without their "Ins".
Node* GRhythm_RhythmInstrumentGame::instrumentPrefab(const std::string& pool) const {
    std::string name = pool == "Instrument" ? curInstrmentName : pool;
    // Turns a pool name such as "DrumIns" into "Drum". The length check keeps a name that is only
    // "Ins" from becoming empty.
    if (pool != "Instrument" && name.size() > 3 && name.ends_with("Ins")) name.resize(name.size() - 3);
    Node* from = prefab("Instruments/" + name);
    if (!from) logError("no picture for the instrument " + name);
    return from;
}

void GRhythm_RhythmInstrumentGame::CloneInstrument() {
    // Cleared first, so that a missing template leaves no sprite from the last instrument behind.
    curInstruSprite.reset();
    for (const InstrumentPool& pool : instrumentPoolsOf(curInstrmentName)) {
        Node* from = instrumentPrefab(pool.name);
        // One missing picture costs only its own pool; the others are still made.
        if (!from) continue;
        if (pool.name == "Instrument")
            if (auto* image = from->get<Image>()) curInstruSprite = image->sharedSprite();
        ZqExternalGameObjectPool::CreatePool(from, pool.size);
    }
}

Node* GRhythm_RhythmInstrumentGame::CreateInstrument(const BeatRender& beat) {
    // Only the first pitch of a beat counts, so a chord is shown as one instrument. A beat without
    // pitches is looked up as pitch 0.
    const int pitch = beat.pitchArr.count() > 0 ? beat.pitchArr[0] : 0;
    Node* from = instrumentPrefab(instrumentPoolFor(curInstrmentName, pitch));
    if (!from) return nullptr;
    Node& instrument = ZqExternalGameObjectPool::Spawn(*from, nullptr);
    instrument.setActive(true);
    // A pooled instrument may come back with another scale, so it is set to full size.
    instrument.transform().setLocalScale({1, 1, 1});
    // A picture the material gives for this pitch replaces the template's once it has loaded;
    // until then the template's shows.
    if (auto url = pitchImgDict.find(pitch); url != pitchImgDict.end()) loadPicture(instrument.get<Image>(), url->second);
    return &instrument;
}

void GRhythm_RhythmInstrumentGame::OnBeatSelectedEvent(int, int) {
    if (MusicalNotationGameLayer* layer = mnLayer.get()) {
        layer->setEnableSelectBeat(false);
        layer->setEnableSelectBeat(true);
    }
}

void GRhythm_RhythmInstrumentGame::OnBeatCollisionEvent(float, const std::map<int, BeatRender>& beats) {
    auto it = beats.find(0);
    // Collisions that carry no entry under key 0 are ignored and leave the present window as it
    // is.
    if (it == beats.end()) return;
    curBeatIndex = it->second.beatRenderIndex;
    auto obj = customObjDic.find(curBeatIndex);
    curBeatObj = obj == customObjDic.end() ? Ref<Node>() : obj->second;
    // Moves the debt of a stray tap onto this instrument and clears it. Three stray taps before
    // one instrument still cost just that one, because the debt is a flag and not a count.
    forfeited = strayTapOwed;
    strayTapOwed = false;
    isCollision = true;
    // When no window can be worked out, no miss is timed: the instrument stays open until it is
    // tapped or the next collision takes its place.
    if (const std::optional<float> window = tapWindowSeconds(beatNodeX, moveSpeed))
        missTimer = startRoutine(missAfter(*window, curBeatObj));
}

// The routine holds its own beat, because curBeatObj may already be the next instrument when the
// wait ends.
Routine GRhythm_RhythmInstrumentGame::missAfter(float seconds, Ref<Node> beat) {
    co_await wait::seconds(seconds);
    isCollision = false;
    // A rest, or a node that has since gone, closes the window without a verdict or a flight.
    if (!beat) co_return;
    judgedAnswerShown(false, "an instrument let pass",
                      "the instrument flies away and the lamp shows missed");
    beat->setActive(false);
    // Missed instruments use the same flyer template as right ones; the parent decides where they
    // fly to. Without the place or the template the beat just disappears and missCount does not
    // grow.
    if (Node* to = missPos.get(); to && prefab("RightInstrument")) {
        Node& flyer = ZqExternalGameObjectPool::Spawn(*prefab("RightInstrument"), to);
        flyer.setActive(true);
        SetMissInstrument(flyer, *beat);
    }
}

// ---- Taps

void GRhythm_RhythmInstrumentGame::onPointerDown(PointerEvent& e) {
    // Taps count only between startMoving and a pause or the end, and only while takesTaps allows
    // them.
    if (!takesTaps() || !isGaming || isGameEnd) return;
    touching = true;
    OnClick();
    ShowTouchEffect(e.position);
}

void GRhythm_RhythmInstrumentGame::onPointerUp(PointerEvent&) {
    if (isGaming) touching = false;
}

void GRhythm_RhythmInstrumentGame::OnClick() {
    // No window is open, either because nothing has reached the line or because the instrument
    // there was already tapped. A quick second tap after a right one thus lands here and costs the
    // next instrument.
    if (!isCollision) {
        setLamp(lampMissed, kLampBackRight);
        judgedAnswerShown(false, "a tap with no instrument at the line",
                          "the lamp shows missed and the next instrument flies away");
        strayTapOwed = true;
        return;
    }
    if (forfeited) {
        // The instrument the stray tap cost: it flies away when its time is up, whatever is tapped now.
        isCollision = false;
        // The miss timer is left running on purpose of the flight: missAfter is what sends this
        // instrument away.
        setLamp(lampMissed, kLampBackRight);
        return;
    }
    countRight();
}

void GRhythm_RhythmInstrumentGame::countRight() {
    judgedAnswerShown(true, "instrument " + std::to_string(curBeatIndex + 1),
                      "the instrument flies onto the train and the lamp shows right");
    // Closing the window and stopping the timer belong together: the first keeps another tap from
    // counting this instrument twice, the second keeps missAfter from reporting it as missed as
    // well.
    isCollision = false;
    if (missTimer.valid()) stopRoutine(missTimer);
    cancelInvoke(kLampReset);
    setLamp(lampRight, kLampBackRight);
    ++rightCount;
    // The running score lives in the label: with "20" shown, points() reads 20 and "30" is written
    // back. rightCount is kept apart, for the pass rate.
    if (scoreText) scoreText->setText(std::to_string(points() + kPointsARight));
    Node* beat = curBeatObj.get();
    Node* flyerPrefab = prefab("RightInstrument");
    // The tap is already counted here; a missing node or template only leaves out the flight.
    if (!beat || !flyerPrefab || !dropDownPos) return;
    Node& flyer = ZqExternalGameObjectPool::Spawn(*flyerPrefab, dropDownPos.get());
    flyer.setActive(true);
    SetPoolObjPosition(flyer, *beat);
}

// Reads the score back from the label, so any other text written there changes the score. Text
// that is no number, or too large for an int, makes std::stoi throw and gives 0.
int GRhythm_RhythmInstrumentGame::points() const {
    if (!scoreText) return 0;
    try {
        return std::stoi(scoreText->text());
    } catch (...) {
        return 0;
    }
}

void GRhythm_RhythmInstrumentGame::setLamp(const std::shared_ptr<Sprite>& sprite, float backAfter) {
    if (!lamPole) return;
    if (Image* image = firstChildImage(*lamPole); image && sprite) image->setSprite(sprite);
    // With a time above 0 the waiting picture returns after that many seconds; 0 or less leaves
    // the new picture standing.
    if (backAfter <= 0) return;
    after(backAfter, bind(this, [this] {
              if (lamPole)
                  if (Image* image = firstChildImage(*lamPole); image && lampWaiting) image->setSprite(lampWaiting);
          }));
}

// Makes the flyer look like the beat's first child and start where that child stands. The position
// is set in world space, since the flyer hangs under another parent than the beat.
void GRhythm_RhythmInstrumentGame::takeBeatPicture(Node& flyer, Node& beat) {
    if (Image* from = firstChildImage(beat))
        if (Image* to = flyer.get<Image>()) to->setSprite(from->sharedSprite());
    if (beat.childCount() > 0) flyer.transform().setPosition(beat.child(0).transform().position());
    flyer.transform().setLocalScale({1, 1, 1});
}

void GRhythm_RhythmInstrumentGame::SetLightFalse() {
    if (light) light->setActive(false);
    if (lightEffect) lightEffect->setActive(false);
}

// The flyer hangs under dropDownPos, so moving it to local zero brings it to the drop point
// wherever the train stands.
void GRhythm_RhythmInstrumentGame::SetPoolObjPosition(Node& flyer, Node& beat) {
    takeBeatPicture(flyer, beat);
    beat.setActive(false);
    if (light) light->setActive(true);
    Ref<Node> flying(&flyer);
    tween::localMove(flyer, {0, 0, 0}, kFlightSeconds)
        .ease(Ease::InCirc)
        .onComplete(bind(this, [this, flying] {
            if (lightEffect) lightEffect->setActive(true);
            after(kLightSeconds, bind(this, &GRhythm_RhythmInstrumentGame::SetLightFalse));
            // The flyer may be gone by the time its flight ends; then no seat is used up.
            if (!flying) return;
            // createInstruCount is the next free seat: landings 0, 1 and 2 sit down and later ones
            // are recycled. The second check covers a train with fewer than three seats.
            if (seats && createInstruCount < kSeats && static_cast<std::size_t>(createInstruCount) < seats->childCount()) {
                Node& seat = seats->child(static_cast<std::size_t>(createInstruCount));
                flying->setParent(&seat, true);
                // The seat is turned, not the rider, so each instrument sits at a random angle
                // from 0 to 359 degrees.
                seat.transform().setLocalEulerAngles({0, 0, static_cast<float>(randomBelow(360))});
                flying->transform().setLocalPosition({0, 0, 0});
            } else {
                ZqExternalGameObjectPool::Recycle(*flying);
            }
            // Counted on landing rather than on the tap, so seats fill in the order the flights
            // end.
            ++createInstruCount;
        }));
}

void GRhythm_RhythmInstrumentGame::SetMissInstrument(Node& flyer, Node& beat) {
    takeBeatPicture(flyer, beat);
    cancelInvoke(kLampReset);
    setLamp(lampMissed, kLampBackMissed);
    Ref<Node> flying(&flyer);
    tween::localMove(flyer, {0, 0, 0}, kFlightSeconds)
        .ease(Ease::InCirc)
        .onComplete(bind(this, [this, flying] {
            if (flying) ZqExternalGameObjectPool::Recycle(*flying);
            // Grows when the flight ends, so it trails the verdict by half a second.
            ++missCount;
        }));
}

void GRhythm_RhythmInstrumentGame::ShowTouchEffect(glm::vec2 screen) {
    Node* effect = touchEffect.get();
    if (!effect) return;
    if (Canvas* canvas = effect->getInParent<Canvas>()) {
        // The tap comes in screen coordinates and is turned into the canvas's world space; the
        // effect's own depth is kept so its drawing order does not shift.
        const glm::vec3 world = canvas->screenToWorld(screen);
        effect->transform().setPosition({world.x, world.y, effect->transform().position().z});
    }
    // Finishes a growth still running from the last tap before the scale is reset, so that two
    // tweens do not pull on the same node.
    tween::complete(*effect);
    effect->transform().setLocalScale({1, 1, 1});
    tween::scale(*effect, 1.5f, 0.5f);
    if (Graphic* g = effect->get<Graphic>()) {
        tween::complete(*g);
        g->setColor(g->color().withAlpha(1));
        tween::fade(*g, 0, 0.8f);
    }
    // One of three layouts, picked at random, places the first three stars. The fourth child keeps
    // its place and grows instead, and children beyond it are left alone.
    const auto offsets = touchStarOffsets(randomBelow(3));
    for (std::size_t i = 0; i < effect->childCount() && i < 4; ++i) {
        Node& star = effect->child(i);
        if (i < 3)
            if (RectTransform* r = RectTransform::of(star)) r->setAnchoredPosition(offsets[i]);
        if (Graphic* g = star.get<Graphic>()) {
            tween::complete(*g);
            g->setColor(g->color().withAlpha(1));
            tween::fade(*g, 0, 0.8f);
        }
        if (i == 3) {
            tween::complete(star);
            star.transform().setLocalScale({1, 1, 1});
            tween::scale(star, 1.5f, 0.3f);
        }
    }
}

// ---- Play

void GRhythm_RhythmInstrumentGame::StartPlayGame() {
    // The guide plays at most once per hand-over, and the count-in starts when it ends. Later
    // calls, such as after a pause, go straight to the count-in.
    if (isFirstGuideAudio && !guideAudio.empty() && !ishaveGuideAudio) {
        isFirstGuideAudio = false;
        AudioManager::Instance()->PlayMp3(guideAudio, {}, bind(this, [this] { startRoutine(GameCountDown()); }));
        return;
    }
    isFirstGuideAudio = false;
    startRoutine(GameCountDown());
}

Routine GRhythm_RhythmInstrumentGame::GameCountDown() {
    co_await wait::seconds(kCountInSeconds);
    // The run may have ended during the wait; play must not start again then.
    if (isGameEnd) co_return;
    startMoving();
}

void GRhythm_RhythmInstrumentGame::startMoving() {
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Play();
    isGaming = true;
    // Lets a train move that PausePlayGame held go on.
    if (trainPos) tween::play(*trainPos);
}

void GRhythm_RhythmInstrumentGame::PausePlayGame() {
    // Cleared first, so taps are ignored from here on.
    isGaming = false;
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Pause();
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->setEnableScroll(false);
    if (trainPos) tween::pause(*trainPos);
}

// ---- The end

void GRhythm_RhythmInstrumentGame::OnGameOver() { ShowGameEnd(); }

void GRhythm_RhythmInstrumentGame::ShowGameEnd() {
    // Keeps a second end event from starting another drive-off and sending a second report.
    if (isGameEnd) return;
    isGameEnd = true;
    isGaming = false;
    // Without a train there is no move whose end could trigger the report, so it is sent at once.
    if (!trainPos) {
        ShowEndView();
        return;
    }
    tween::localMoveAxis(*trainPos, 0, kTrainLeaveX, kTrainLeaveSeconds)
        .ease(Ease::InQuart)
        .onComplete(bind(this, [this] { ShowEndView(); }));
}

void GRhythm_RhythmInstrumentGame::ShowEndView() {
    // Both values must be set before CalculateScore, which reads them. A score without playable
    // beats is never won, whatever the rate.
    correctRate = instrumentCorrectRate(rightCount, allBeatCount);
    isWin = allBeatCount > 0 && instrumentRateWins(correctRate);
    log("答对题数：" + std::to_string(rightCount) + ",  总音符数：" + std::to_string(allBeatCount) +
        ",   通过率：" + std::to_string(correctRate));
    report(CalculateScore());
}

GameResult GRhythm_RhythmInstrumentGame::CalculateScore() const {
    GameResult result(ResultChannel::Record2021);
    // 0 stands for a win and 1 for a loss, and passCut carries the same value. The score is in
    // points, while the verdict below also gives instruments: 7 right of 8 is reported as 7, 8 and
    // 70 points.
    result.info.status = isWin ? 0 : 1;
    result.info.score = points();
    result.info.allCut = allBeatCount;
    result.info.passCut = result.info.status;
    result.info.lessonId = lesson_id;
    result.info.jsonData = rhythmInstrumentResultJson(replayCount, correctRate);
    result.info.integral = integral;
    result.info.showIntegralTime = showIntegralTime;
    result.info.isPostToServer = true;
    result.info.mode = challengeRunning ? 10 : 0;
    result.info.postToServerId = std::to_string(material_id);
    const std::string words = isWin ? "你把" + std::to_string(rightCount) + "件乐器送上了小火车！"
                                    : "送上小火车的乐器有" + std::to_string(rightCount) + "件，再试一次吧";
    result.verdict = GameVerdict::of(isWin, rightCount, allBeatCount, points(), words);
    return result;
}

} // namespace pellomar::trains
