/*
 * Turns beats arriving at the cursor into points on offer, and bell touches or heard notes into
 * points gained or lost. A collision event sets the current beat and starts its waiting time,
 * which the frame handler runs down to a miss. Touches and heard notes meet in one judging step: a
 * touch is weighed against the current and the next beat, a heard note against the current beat
 * alone. Scores, spoiled beats, small bells and note images share one key, the beat's index in the
 * track. The nodes must be found before the practice is wired, and the track's beats taken before
 * a press can be judged.
 */
#include "games/rhythm/bells/press_clock_game.h"

#include "engines/midi/midi_toolbox.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/pools/zq_external_game_object_pool.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/anim/ease.h"
#include "platform/anim/tween.h"
#include "platform/render/asset_codec.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/data/json.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
using ZqGame::Utils::ZqExternalGameObjectPool;

// The offset is negative, so a hint first moves down from its resting place. The seconds are for
// one way, so down and back takes one second.
constexpr float kHintBounce = -10, kHintBounceSeconds = 0.5f;
constexpr float kHeadPress = -10, kHeadPressSeconds = 0.2f;
// A factor on the image's present scale, not an absolute scale. The seconds are again for one way,
// so a whole pulse lasts 0.4 s.
constexpr float kPulse = 1.2f, kPulseSeconds = 0.2f;
constexpr float kRightParticleSeconds = 0.5f, kScoreParticleSeconds = 2;
constexpr int kBellVelocity = 127;
// Used both for a beat reached and for a beat accepted, so the percentage depends on counts alone:
// 7 accepted of 10 reached is 70 of 100.
constexpr int kPoints = 10;
/// Staff positions count half spaces up from the bottom line. A small bell stands on its note.
constexpr int kBottomLine = 0;
// Taken off the height of the note's staff position, in the same local units as the line spacing.
constexpr float kSmallBellDrop = 20;
/// The sound font's bank and preset of the bells' track.
constexpr int kBellBank = 1, kBellPreset = 1;
/// Where the lyrics sit under the notes once the score is set up.
constexpr float kScoreLyricsOffset = -20;
} // namespace

// The strings are the names the fields are registered under. They are separate from the C++ names,
// so renaming a member does not change them.
void PressClockGame::describe(Type<PressClockGame>& type) {
    type.field("clockSprObj", &PressClockGame::clockSprObj)
        .field("clockMissSprObj", &PressClockGame::clockMissSprObj)
        .field("clockParObj", &PressClockGame::clockParObj)
        .field("clockObj", &PressClockGame::clockObj)
        .field("clockLineObj", &PressClockGame::clockLineObj)
        .field("rightParObj", &PressClockGame::rightParObj)
        .field("scoreParticalObj", &PressClockGame::scoreParticalObj)
        .field("isShowSmallClock", &PressClockGame::isShowSmallClock)
        .field("customNodeSize", &PressClockGame::customNodeSize);
}

// ---- The board.

void PressClockGame::findBoard() {
    Node& root = node();
    mnPractice = root.find<MusicalNotationGamePractice>("mnPractice");
    // The layer is reached through the practice alone. Without a practice both references stay
    // empty, and wirePractice and takeTrack return without doing anything.
    if (MusicalNotationGamePractice* p = mnPractice.get()) mnLayer = p->mnLayer;
    scoreTxt = root.find<Text>("scoreObj/scoreTxt");
    clocksObj = root.find("clocks");
    bgImg = root.find<Image>("bg");
    scoreParObj = root.find("scorePartical");
    particalParentObj = root.find("particalParent");
    // These nodes are templates: each is switched off and given its pool before anything is
    // spawned from it. A missing one is skipped here, and the code that spawns from it checks for
    // null as well.
    for (Node* t : {clockParObj.get(), clockObj.get(), clockLineObj.get(), rightParObj.get(), scoreParticalObj.get()})
        if (t) {
            t->setActive(false);
            ZqExternalGameObjectPool::CreatePool(t, 0);
        }
    if (Node* bells = clocksObj.get())
        for (std::size_t i = 0; i < bells->childCount(); ++i) {
            Node& bell = bells->child(i);
            // The node's name decides which bell it is. A child whose name maps to None gets no
            // handler, so other nodes may stand among the bells.
            const RhythmClockType type = bells::clockOfName(bell.name());
            if (type == RhythmClockType::None) continue;
            // A bell without a hint or effect node gets no entry, which is why the hint code looks
            // types up with find and accepts a missing one.
            if (Node* hint = bell.find("top/hintImg")) hintImgObjDic[type] = hint;
            if (Node* effect = bell.find("top/Image/effect")) clockEffectDict[type] = effect;
            // Pointer down, not a completed click: the press is judged by where the score stands
            // at that moment, so waiting for the release would shift the result.
            EventTriggerListener::Get(bell).onPointerDown =
                bind(this, [this](Node& pressed, PointerEvent&) { OnClockClickEvent(pressed); });
        }
}

void PressClockGame::wirePractice() {
    MusicalNotationGamePractice* p = mnPractice.get();
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!p || !layer) return;
    // The practice's events are plain functions: they call the game only while it lives.
    p->OnCombineBeatCollisionEvent = [alive = Ref<PressClockGame>(this)](float x, const std::map<int, BeatRender>& b) {
        if (alive) alive->OnBeatCollisionEvent(x, b);
    };
    p->onGameAudioCallBackEvent = [alive = Ref<PressClockGame>(this)](int status, int index) {
        if (alive) alive->onGameAudioCallBack(status, index);
    };
    layer->onBeatSelectedEvent = bind(this, &PressClockGame::OnBeatSelectedEvent);
    // Nothing is given back on removal. An old small-bell holder is recycled in
    // OnCustomBeatNodeCreateEvent, when its beat index is laid out again.
    layer->OnCustomBeatNodeRemoveEvent = bind(this, [](int, int) -> Node* { return nullptr; });
    // Small bells reach customObjDic through this handler. A look with scoreWhileSmallBellShows
    // needs them, since both judging paths refuse a beat that has no entry there.
    if (isShowSmallClock) layer->OnCustomBeatNodeCreateEvent = bind(this, &PressClockGame::OnCustomBeatNodeCreateEvent);
    p->setEnableAudioProcess(true);
}

// The drawing flags are only stored here and reach the layer in takeTrack, so the level has to be
// read first.
void PressClockGame::readLevel(const JsonNode& level) {
    gameName = level["name"].asString();
    passRate = level["passRate"].asInt();
    isShowStringLine = level["wxp"].asInt() != 0;
    isShowBeatNote = level["yf"].asInt() != 0;
    isShowMeasureNote = level["ph"].asInt() != 0;
    isShowSplit = level["xjx"].asInt() != 0;
    isShowLyrics = level["gc"].asInt() != 0;
}

void PressClockGame::takeTrack() {
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!layer) return;
    // The beats are copied, so after a new layout they have to be taken again. A beat's place in
    // this list is the index that the score sets and node maps use.
    allBeatRenders.clear();
    const auto& tracks = layer->render().trackRenderArr;
    // If the score has no such track the list stays empty, and presses then ring but are not
    // judged.
    if (trackNum < tracks.count())
        for (const BeatRender& b : tracks[static_cast<std::size_t>(trackNum)].beatRenderArr) allBeatRenders.push_back(b);
    if (!allBeatRenders.empty()) curBeatRender = allBeatRenders.front();
    layer->setEnableScroll(false);
    layer->hiddenStringNode(!isShowStringLine);
    layer->hiddenBeatNode(!isShowBeatNote);
    layer->hiddenMeasureNode(!isShowMeasureNote);
    layer->hiddenMeasureSplitNode(!isShowSplit);
    // The measure effect has no flag of its own and follows the one for beat notes.
    layer->hiddenMeasureEffect(!isShowBeatNote);
    layer->hiddenLyricsNode(!isShowLyrics);
    layer->setLyricsOffset(kScoreLyricsOffset);
}

void PressClockGame::onFirstFrame() {
    LittleGameBase::onFirstFrame();
    toolbox = MidiToolboxLease::acquire();
    MidiToolbox::addTrack(kBellPreset, kBellBank);
    // Counted after the bells' track is added, so that the count includes it: soundBell takes
    // count minus one as the last track.
    midiTrackCount = MidiToolbox::midiToolbox_getTrackCount();
    startHintBounce();
}

void PressClockGame::onDestroyed() {
    toolbox.release();
    LittleGameBase::onDestroyed();
}

void PressClockGame::sortBackdropWithHost() {
    if (Canvas* canvas = bgImg ? bgImg->node().get<Canvas>() : nullptr) canvas->overrideSorting = false;
}

// The target is measured from where the hint stands now. A second call would start from a hint in
// mid-bounce and shift its resting place, so this is to run once per set of hints.
void PressClockGame::startHintBounce() {
    for (auto& [type, hint] : hintImgObjDic)
        if (Node* h = hint.get())
            tween::localMoveAxis(*h, 1, h->transform().localPosition().y + kHintBounce, kHintBounceSeconds)
                .ease(Ease::Linear)
                .loops(-1, LoopType::Yoyo);
}

// The older look uses one rule for judging and hints. The current look calls a different function
// for each, so the two methods are not interchangeable.
RhythmClockType PressClockGame::bellForJudging(const NoteRender& n) const {
    return look_.olderBells ? bells::olderBell(n.numbered, n.octave) : bells::GetRhythmClockTypeByNote(n.numbered, n.octave);
}

RhythmClockType PressClockGame::bellForHint(const NoteRender& n) const {
    return look_.olderBells ? bells::olderBell(n.numbered, n.octave) : bells::GetRhythmClockTypeByNote1(n.numbered, n.octave);
}

// Returns null for a type that is no bell or has no node on the board. OnClickClockObj accepts
// that null and treats the press as type None.
Node* PressClockGame::bellNode(RhythmClockType type) const {
    Node* bells = clocksObj.get();
    return bells && bells::isBell(type) ? bells->find(std::string(bells::clockName(type))) : nullptr;
}

void PressClockGame::soundBell(RhythmClockType type) {
    // With 5 tracks the bell sounds on track 4. The lower bound keeps the index at 0 when the
    // count is still 0.
    const int track = look_.soundOnLastTrack ? std::max(midiTrackCount - 1, 0) : 0;
    MidiToolbox::midiToolbox_playNode(Array<int>({bells::bellPitch(type)}), Array<int>({kBellVelocity}), track, 0);
}

// ---- Hints.

void PressClockGame::hideAllHints() {
    // Both maps are cleared, because moveHintFrom lights either the images or the effects
    // depending on needNewHint and the look.
    for (auto& [type, hint] : hintImgObjDic)
        if (hint) hint->setActive(false);
    for (auto& [type, effect] : clockEffectDict)
        if (effect) effect->setActive(false);
}

void PressClockGame::showFirstHint() {
    for (const BeatRender& b : allBeatRenders) {
        if (b.isEmpty == 1 || b.noteRenderArr.empty()) continue;
        auto it = hintImgObjDic.find(bellForHint(b.noteRenderArr[0]));
        if (it != hintImgObjDic.end() && it->second) it->second->setActive(true);
        // The search ends at the first beat with notes even if its bell has no hint node, so a
        // later beat is never hinted in its place.
        return;
    }
}

void PressClockGame::moveHintFrom(int i) {
    if (i < 0 || i >= static_cast<int>(allBeatRenders.size())) return;
    const BeatRender& beat = allBeatRenders[static_cast<std::size_t>(i)];
    // A beat without notes leaves the hints as they are.
    if (beat.noteRenderArr.empty()) return;
    const bool effects = needNewHint && !look_.firstNoteHintOnly;
    auto& shown = effects ? clockEffectDict : hintImgObjDic;
    auto set = [&](const NoteRender& n, bool on) {
        auto it = shown.find(bellForHint(n));
        if (it != shown.end() && it->second) it->second->setActive(on);
    };
    // The old hint goes off before the next one comes on. When two beats in a row name the same
    // bell, the reverse order would leave it dark.
    if (look_.firstNoteHintOnly) set(beat.noteRenderArr[0], false);
    else
        for (const NoteRender& n : beat.noteRenderArr) set(n, false);
    for (std::size_t k = static_cast<std::size_t>(i) + 1; k < allBeatRenders.size(); ++k) {
        const BeatRender& next = allBeatRenders[k];
        // Rests are passed over: from beat 3, with beat 4 a rest, the hint goes to beat 5. After
        // the last beat with notes nothing is lit.
        if (next.isEmpty == 1 || next.noteRenderArr.empty()) continue;
        if (look_.firstNoteHintOnly) set(next.noteRenderArr[0], true);
        else
            for (const NoteRender& n : next.noteRenderArr) set(n, true);
        break;
    }
}

void PressClockGame::showMissedBells(int beatIndex) {
    auto it = customObjDic.find(beatIndex);
    Node* smallBells = it == customObjDic.end() ? nullptr : it->second.get();
    Node* missed = clockMissSprObj.get();
    if (!smallBells || !missed || beatIndex < 0 || beatIndex >= static_cast<int>(allBeatRenders.size())) return;
    for (const NoteRender& n : allBeatRenders[static_cast<std::size_t>(beatIndex)].noteRenderArr) {
        // The same naming function named the small bells when they were created, so one name finds
        // both the missed sprite and the bell that is to wear it.
        const std::string name(bells::GetPressClockTypeName(n.numbered, n.octave));
        Node* from = missed->find(name);
        Node* to = smallBells->find(name);
        Image* src = from ? from->get<Image>() : nullptr;
        Image* dst = to ? to->get<Image>() : nullptr;
        if (src && dst) dst->setSprite(src->sharedSprite());
    }
}

// ---- Beats and presses.

void PressClockGame::resetPlay() {
    // Clears what one play gathers. The beats taken from the track, the small bells and the note
    // images stay, and so does the shared game status.
    score = 0;
    totalScore = 0;
    judegeTime = 0;
    clockStatus = RhythmClockJudgeStatus::None;
    curClickClockType = RhythmClockType::None;
    curCollisionClockTypeDic.clear();
    ClickRightBeatList.clear();
    scoredBeats.clear();
    spoiledBeats.clear();
    // True means free: the next press may move its bell's head.
    clickLock = true;
    isAudioCheck = false;
}

void PressClockGame::OnBeatCollisionEvent(float, const std::map<int, BeatRender>& reached) {
    // Beats that pass the cursor outside a play offer no points and start no waiting time.
    if (clockController().gameStatus != RhythmClockGameStatus::Playing) return;
    auto it = reached.find(trackNum);
    if (it == reached.end()) return;
    curBeatRender = it->second;
    curBeatIndex = curBeatRender.beatRenderIndex;
    curCollisionClockTypeDic.clear();
    for (const NoteRender& n : curBeatRender.noteRenderArr) {
        const RhythmClockType type = bellForJudging(n);
        // Two notes that name the same bell make one entry, so a heard beat presses that bell
        // once.
        curCollisionClockTypeDic.try_emplace(type, std::string(bells::clockName(type)));
    }
    // The new beat takes over the waiting time even if the previous one had not run out.
    clockStatus = RhythmClockJudgeStatus::Start;
    judegeTime = 0;
    // Points are offered when the beat arrives, before it is known whether a press will earn them.
    totalScore += kPoints;
    // Despite its name this effect marks the beat's arrival, not a right press.
    spawnFor(rightParObj.get(), particalParentObj.get(), kRightParticleSeconds, false);
    onBeatReached(curBeatRender);
}

void PressClockGame::onFrame() {
    if (clockController().gameStatus != RhythmClockGameStatus::Playing || clockStatus != RhythmClockJudgeStatus::Start ||
        gameMode != RhythmGameMode::GameAndPressClock)
        return;
    judegeTime += Time::delta();
    // A beat of 1 s waits 0.8 s. One of 3 s would wait 2.4 s but is held to 2 s. Setting Miss
    // makes the check at the top return on later frames, so a beat is missed once.
    if (judegeTime > bells::missWindow(curBeatRender.beatTime)) {
        clockStatus = RhythmClockJudgeStatus::Miss;
        moveHintFrom(curBeatIndex);
        showMissedBells(curBeatIndex);
    }
}

void PressClockGame::OnClockClickEvent(Node& bell) { OnClickClockObj(&bell, false); }

void PressClockGame::OnClickClockObj(Node* bell, bool isAudioCallback) {
    MusicalNotationGameLayer* layer = mnLayer.get();
    const int c = layer ? layer->GetCurBeatIndex(trackNum) : 0;
    // One lock serves all bells. A press made while a head is moving still sounds and is judged,
    // it just moves no head.
    if (bell && clickLock)
        if (Node* head = bell->find("top/head")) {
            clickLock = false;
            // The resting height is read while the head is still. Without the lock, a second press
            // on a head sinking from 50 to 40 could read 45 and leave it there for good.
            const float y = head->transform().localPosition().y;
            tween::localMoveAxis(*head, 1, y + kHeadPress, kHeadPressSeconds)
                .ease(Ease::InOutCubic)
                .onComplete(bind(this, [this, head = Ref<Node>(head), y] {
                    if (Node* h = head.get()) h->transform().setLocalPosition({h->transform().localPosition().x, y, 0});
                    clickLock = true;
                }));
        }
    curClickClockType = bell ? bells::clockOfName(bell->name()) : RhythmClockType::None;
    if (isAudioCheck) isAudioCheck = false;
    else soundBell(curClickClockType);
    // Up to this point a press has rung and moved its bell outside a play too. Judging needs a
    // running play and the layer.
    if (clockController().gameStatus != RhythmClockGameStatus::Playing || !layer) return;
    const int last = static_cast<int>(allBeatRenders.size()) - 1;
    // On the final beat the next index is held to the last one. With no beats last is -1, so the
    // check of c below returns before anything is indexed.
    const int n = std::min(layer->GetNextBeatIndex(trackNum), last);
    if (c < 0 || c > last) return;
    const BeatRender& current = allBeatRenders[static_cast<std::size_t>(c)];
    if (isAudioCallback) {
        // A heard note has to match the first note of the current beat. Unlike a touch, it is not
        // tested for distance and a mismatch spoils nothing.
        if (current.isEmpty == 1 || current.noteRenderArr.empty() ||
            bellForJudging(current.noteRenderArr[0]) != curClickClockType)
            return;
        // A beat scores once, however many presses and heard notes reach it, and never once a wrong bell lost it.
        if (scoredBeats.count(c) || spoiledBeats.count(c)) return;
        log("Right");
        auto small = customObjDic.find(c);
        if (look_.scoreWhileSmallBellShows && (small == customObjDic.end() || !small->second ||
                                               !small->second->activeSelf()))
            return;
        // The hint moves on only while the small bell still shows, so a beat whose bell is already
        // put away does not move it again.
        if (small != customObjDic.end() && small->second && small->second->activeSelf()) {
            small->second->setActive(false);
            moveHintFrom(c);
        }
        if (auto img = noteObjDict.find(c); img != noteObjDict.end() && img->second) pulseNote(*img->second);
        accept(c);
        return;
    }
    // Every press is heard: its own bell rings.
    if (n >= 0) judgedAnswer(judgeTouch(*layer, c, n), "bell " + std::string(bells::clockName(curClickClockType)));
}

bool PressClockGame::judgeTouch(const MusicalNotationGameLayer& layer, int c, int n) {
    const float g = std::abs(layer.getBeatOffset(trackNum, c));
    const float h = std::abs(layer.getBeatOffset(trackNum, n));
    // Scrolling speed in layout units per second, taken from the current beat even when the next
    // one is judged. A beat 120 wide lasting 0.6 s gives 200, so 0.3 s of scrolling is 60 units.
    // Zero length gives speed 0 instead of a division by zero.
    const float v = curBeatRender.beatTime > 0 ? curBeatRender.beatWidth / curBeatRender.beatTime : 0;
    // With offsets 40 and 80 the current beat is judged, with 70 and 50 the next. A tie goes to
    // the current beat.
    const bool nearer = g <= h;
    const int beat = nearer ? c : n;
    const BeatRender& b = allBeatRenders[static_cast<std::size_t>(beat)];
    // A press too far from the beat, or on a rest, is refused without spoiling anything.
    if (!bells::nearEnough(nearer ? g : h, v) || b.isEmpty == 1 || b.noteRenderArr.empty()) return false;
    // A bell that none of the beat's notes names loses the beat; the other bells of a chord are only not taken.
    const bool named = std::any_of(b.noteRenderArr.begin(), b.noteRenderArr.end(),
                                   [&](const NoteRender& note) { return bellForJudging(note) == curClickClockType; });
    // Tested before the checks for beats already scored, so that a wrong bell pressed after the
    // right one still takes the points back.
    if (!named) {
        spoil(beat);
        return false;
    }
    if (spoiledBeats.count(beat)) return false;
    if (std::find(ClickRightBeatList.begin(), ClickRightBeatList.end(), beat) != ClickRightBeatList.end()) return false;
    // The first note alone stands for a chord, as it does for heard notes.
    if (bellForJudging(b.noteRenderArr[0]) != curClickClockType) return false;
    // The touch list does not hold beats scored by ear, so this set is checked as well.
    if (scoredBeats.count(beat)) return false;
    log(std::string("点击：") + std::string(bells::clockName(curClickClockType)) + (nearer ? " 当前：" : " 下一个：") +
        std::to_string(b.noteRenderArr[0].numbered));
    auto small = customObjDic.find(beat);
    const bool smallShown = small != customObjDic.end() && small->second && small->second->activeSelf();
    if (look_.scoreWhileSmallBellShows && !smallShown) return false;
    // For the next beat the hint moves on even when its small bell is already hidden. For the
    // current beat the bell must still be showing.
    if (small != customObjDic.end() && small->second && (smallShown || !nearer)) {
        small->second->setActive(false);
        moveHintFrom(beat);
    }
    // A beat enters the touch list only when it has a note image to pulse. The points below do not
    // depend on that image.
    if (auto img = noteObjDict.find(beat); img != noteObjDict.end() && img->second) {
        ClickRightBeatList.push_back(beat);
        pulseNote(*img->second);
    }
    // Runs before the points are added, so an override still sees the old score and the beat not
    // yet marked as scored.
    onTouchRight(beat);
    accept(beat);
    return true;
}

// Checks nothing itself: the caller must have ruled out scored and spoiled beats, since a second
// call for one beat would add its points again.
void PressClockGame::accept(int beat) {
    scoredBeats.insert(beat);
    score += kPoints;
    showScore();
    spawnFor(scoreParticalObj.get(), scoreParObj.get(), kScoreParticleSeconds, true);
    onScored();
}

void PressClockGame::spoil(int beat) {
    // A second wrong press on the same beat changes nothing further.
    if (!spoiledBeats.insert(beat).second) return;
    // The erase tells whether the beat had earned anything: a score of 30 drops to 20 if it had
    // and stays 30 if not. The points offered are not reduced.
    if (scoredBeats.erase(beat) > 0) {
        score -= kPoints;
        showScore();
    }
    ClickRightBeatList.erase(std::remove(ClickRightBeatList.begin(), ClickRightBeatList.end(), beat),
                             ClickRightBeatList.end());
    // Its small bells come back, missed, where a right press had put them away.
    if (auto small = customObjDic.find(beat); small != customObjDic.end() && small->second)
        small->second->setActive(true);
    showMissedBells(beat);
    onTouchWrong(beat);
}

void PressClockGame::showScore() {
    if (scoreTxt) scoreTxt->setText(std::to_string(score));
}

void PressClockGame::showScoreBadge(bool shown) {
    // The badge is the text's parent node, so its backing is hidden together with the number.
    if (Text* t = scoreTxt.get())
        if (Node* badge = t->node().parent()) badge->setActive(shown);
}

void PressClockGame::pulseNote(Node& image) {
    const glm::vec3 was = image.transform().localScale();
    tween::kill(image);
    // Grows and shrinks back, then the stored scale is set outright so that the image ends exactly
    // on it.
    tween::scale(image, was * kPulse, kPulseSeconds)
        .loops(2, LoopType::Yoyo)
        .onComplete(bind(this, [img = Ref<Node>(&image), was] {
            if (Node* i = img.get()) i->transform().setLocalScale(was);
        }));
}

void PressClockGame::spawnFor(Node* templateNode, Node* parent, float seconds, bool turn) {
    if (!templateNode || !parent) return;
    Node& made = ZqExternalGameObjectPool::Spawn(*templateNode, parent);
    if (turn) made.transform().setLocalEulerAngles({-90, 0, 0});
    // Holds a reference, not a bare pointer, because the board may be torn down before the time is
    // up. Then there is nothing left to recycle.
    after(seconds, bind(this, [made = Ref<Node>(&made)] {
              if (Node* m = made.get()) ZqExternalGameObjectPool::Recycle(*m);
          }));
}

void PressClockGame::onGameAudioCallBack(int status, int) {
    if (!hearsNow(status)) return;
    isAudioCheck = true;
    // Copied: a press may refill the map.
    const auto heard = curCollisionClockTypeDic;
    // The callback is not asked which note was heard: a hit presses the bells of the beat last
    // reached. Before the first beat the map is empty and nothing is pressed.
    for (const auto& [type, name] : heard) OnClickClockObj(bellNode(type), true);
    // With an empty map no press has used the flag up. Left set, it would silence the next touch.
    isAudioCheck = false;
}

bool PressClockGame::hearsNow(int status) const {
    if (status < 1) return false;
    return !look_.audioOnlyWithBells || gameMode == RhythmGameMode::GameAndPressClock;
}

void PressClockGame::fitCursorBand() {
    MusicalNotationGameLayer* layer = mnLayer.get();
    Node* band = node().find("mnPractice/cursorLine/NoteBg");
    RectTransform* rt = band ? RectTransform::of(*band) : nullptr;
    if (!layer || !rt) return;
    rt->setSizeDelta({layer->mnRenderInfor.baseNoteWidth, rt->sizeDelta().y});
}

// Selecting a beat on the score is not a press: nothing is judged, and selection is left enabled.
void PressClockGame::OnBeatSelectedEvent(int, int) {
    if (MusicalNotationGameLayer* layer = mnLayer.get()) {
        layer->setEnableSelectBeat(false);
        layer->setEnableSelectBeat(true);
    }
}

Node* PressClockGame::OnCustomBeatNodeCreateEvent(int trackIndex, int beatIndex) {
    Node* parTemplate = clockParObj.get();
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!parTemplate || !layer || beatIndex < 0) return nullptr;
    // The layer lays out its first view while the score loads, before the game has taken the track's beats, so the
    // beat is read from the layer itself.
    const auto& tracks = layer->render().trackRenderArr;
    if (trackIndex < 0 || trackIndex >= tracks.count()) return nullptr;
    const auto& beats = tracks[static_cast<std::size_t>(trackIndex)].beatRenderArr;
    if (beatIndex >= beats.count()) return nullptr;
    const BeatRender& beat = beats[static_cast<std::size_t>(beatIndex)];
    // A beat has one small-bell node: when the layer lays the score out again, the one it had goes back to the pool.
    if (auto old = customObjDic.find(beatIndex); old != customObjDic.end())
        if (Node* had = old->second.get()) {
            // The parts are gathered first, because recycling one may take it out of the holder
            // and shift the indices. They go back before the holder, so that it does not bring old
            // bells to its next beat.
            std::vector<Ref<Node>> parts;
            for (std::size_t i = 0; i < had->childCount(); ++i) parts.emplace_back(&had->child(i));
            for (Ref<Node>& part : parts)
                if (part) ZqExternalGameObjectPool::Recycle(*part);
            ZqExternalGameObjectPool::Recycle(*had);
        }
    // A pooled piece comes back as it was put away (its scale, pivot and place there): each is laid out afresh, its
    // pivot first, so that the place given is where that pivot stands.
    auto lay = [](Node& piece, glm::vec2 pivot, glm::vec2 size, glm::vec2 at) {
        if (RectTransform* rt = RectTransform::of(piece)) {
            rt->setPivot(pivot);
            rt->setSizeDelta(size);
        }
        piece.transform().setLocalScale(glm::vec3(1));
        piece.transform().setLocalPosition({at.x, at.y, 0});
    };
    Node& holder = ZqExternalGameObjectPool::Spawn(*parTemplate, nullptr);
    lay(holder, {0, 0}, customNodeSize, {0, 0});
    // A rest gets an empty, hidden holder. It is still recorded below, so a new layout finds it
    // and recycles it.
    if (beat.isEmpty == 1) holder.setActive(false);
    else {
        // A note off the staff keeps its ledger lines behind its bell: each lies exactly on the one the staff draws
        // for the head, so that the child sees one line, not two side by side.
        if (clockLineObj)
            for (const auto& line : layer->beatLedgerLines(trackIndex, beatIndex))
                lay(ZqExternalGameObjectPool::Spawn(*clockLineObj, &holder), {0.5f, 0.5f}, {line.length, line.thickness},
                    {line.x, line.y});
        for (const NoteRender& n : beat.noteRenderArr) {
            // Half a line space per staff position: with spacing 40, position 4 gives 80, and the
            // drop brings the bell to 60.
            const float y = look_.lineSpaceHeight * static_cast<float>(n.positionIndex - kBottomLine) * 0.5f;
            if (!clockObj) continue;
            Node& small = ZqExternalGameObjectPool::Spawn(*clockObj, &holder);
            // Half of the default 61 by 46 moves the bell 30.5 right and 23 up.
            const glm::vec2 beside = look_.smallBellBesideHead ? customNodeSize / 2.f : glm::vec2(0);
            lay(small, {0, 0}, customNodeSize, glm::vec2(0, y - kSmallBellDrop) + beside);
            const std::string name(bells::GetPressClockTypeName(n.numbered, n.octave));
            small.setName(name);
            Node* sprite = clockSprObj ? clockSprObj->find(name) : nullptr;
            Image* from = sprite ? sprite->get<Image>() : nullptr;
            // A pooled bell may still wear its missed sprite from an earlier beat. Setting the
            // normal one here replaces it.
            if (Image* to = small.get<Image>(); to && from) to->setSprite(from->sharedSprite());
        }
        // A pooled holder may have been hidden by a right press or a rest, so it is switched on
        // explicitly.
        holder.setActive(true);
    }
    customObjDic[beatIndex] = &holder;
    return &holder;
}

} // namespace pellomar
