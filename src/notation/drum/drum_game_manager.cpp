/*
 * Plays a drum score as strips of beats and lyrics that slide left under a fixed cursor and has
 * each sounding beat judged as it arrives. Building waits until both initData and onFirstFrame
 * have run, in either order; InitUI then lays out the strips. A countdown in Timer starts the run,
 * onFrame advances displacement, and judgeMoment sends the beat at collisionIndex to the audio
 * engine. Verdicts return through audioCallBack and the main queue to dealAudioCallBack, which
 * feeds the scorer and marks the beat's node. While the score is stopped the slider owns
 * displacement; during a run the run owns it and writes the slider.
 */
#include "notation/drum/drum_game_manager.h"

#include "bridge/share/play_data.h"
#include "core/state/application_data.h"
#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "lesson/resources/bit_video_player.h"
#include "notation/drum/drum_pools.h"
#include "notation/drum/drum_rules.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/kit_icons.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pellomar {

namespace {
using namespace drum;

constexpr const char* kArt = "zqgame/sprites/";
/// Footprints by animal (star, zebra, elephant) and variant.
constexpr std::array<std::array<const char*, 2>, 3> kFeet = {{{"foot_star_0", "foot_star_1"},
                                                              {"foot_zebra_0", "foot_zebra_1"},
                                                              {"foot_elephant_0", "foot_elephant_1"}}};
// Picked by the result of noteValueIndex, so the order here is tied to that function: index 2
// shows "note_quarter".
constexpr std::array<const char*, 5> kNoteValues = {"note_whole", "note_half", "note_quarter", "note_eighth",
                                                    "note_sixteenth"};
constexpr std::array<const char*, 2> kAbout = {"about_0", "about_1"};
/// Feedback over a judged beat: on time, early, late, missed.
constexpr std::array<const char*, 4> kTips = {"tip_perfect", "tip_early", "tip_late", "tip_miss"};
/// The grey of a missed note.
constexpr Color kDrumNoteColor{0.5882353f, 0.5882353f, 0.5882353f, 1};
// Only the frame rate asked of the engine. The score moves by elapsed time, so another rate
// changes the smoothness and not the speed.
constexpr float kFrameRate = 60;
constexpr glm::vec2 kEffectAt{-24, 25};
// A feedback sign rises for 0.3 s, waits 0.1 s and fades for 0.2 s, so it is gone about 0.6 s
// after the verdict. The greying of a missed note takes 0.5 s on its own.
constexpr float kRiseSeconds = 0.3f, kFadeSeconds = 0.2f, kFadeDelay = 0.1f, kMissSeconds = 0.5f;
constexpr float kGlowIn = 0.1f, kGlowOut = 0.2f, kGlowDelay = 0.1f;

// Adds the rectangle when the node has none, so place and size work on any node.
RectTransform& rectOf(Node& n) {
    RectTransform* rt = RectTransform::of(n);
    return rt ? *rt : n.add<RectTransform>();
}

void place(Node& n, glm::vec2 pos) { rectOf(n).setAnchoredPosition(pos); }
void size(Node& n, glm::vec2 s) { rectOf(n).setSizeDelta(s); }

// Accepts null, so callers can pass nodes that the template may lack without testing them first.
void setActive(Node* n, bool on) {
    if (n) n->setActive(on);
}

void picture(Node* n, const char* name) {
    if (n) showKitIcon(n, std::string(kArt) + name);
}

Image* imageOf(Node* n) { return n ? n->get<Image>() : nullptr; }

/// A copy of a template at the origin, unrotated, at unit scale.
Node* makeNode(const Template& t) {
    Node& n = t.instantiate(nullptr);
    n.transform().setLocalPosition(glm::vec3(0));
    n.transform().setLocalScale(glm::vec3(1));
    return &n;
}

// Null for a negative index or one past the end. The pointer aims into the array itself, so it
// must not be kept once the array is replaced.
template <class T>
const T* at(const Array<T>& a, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < a.size() ? &a[static_cast<std::size_t>(i)] : nullptr;
}

// A missing entry reads as 0, so an offset or width array shorter than its beats yields zeros and
// no read past its end.
float valueAt(const Array<float>& a, int i) {
    const float* v = at(a, i);
    return v ? *v : 0;
}
} // namespace

// findNodes does not look for topContentObj and _videoPlay, which are registered here as fields;
// each use allows for them being empty.
void DrumGameManager::describe(Type<DrumGameManager>& type) {
    type.field("topContentObj", &DrumGameManager::topContentObj)
        .field("_videoPlay", &DrumGameManager::_videoPlay)
        .method("PauseOrStart", &DrumGameManager::PauseOrStart)
        .method("Restart", &DrumGameManager::Restart)
        .method("Play", &DrumGameManager::Play)
        .method("Pause", &DrumGameManager::Pause)
        .method("SliderController", &DrumGameManager::SliderController);
}

// Null when no score was read or trackIndex is out of range; the callers treat that as an empty
// score. AnalysisData replaces the arrays behind this pointer, so it is fetched anew in each
// method and not stored.
const TrackRender* DrumGameManager::track() const {
    return at(musicScoreRender.trackRenderArr, trackIndex);
}

const Template* DrumGameManager::prefab(const char* path) { return LittleGameAssets::Load(path); }

// ---------------------------------------------------------------------------------------------------------------
// Life

void DrumGameManager::onFirstFrame() {
    if (Engine::exists()) Engine::current().setTargetFrameRate(static_cast<int>(kFrameRate));
    // Verdicts go to the panel held here, which makes the panel whose first frame came last the
    // one that hears the engine.
    panelManager.reset(this);
    initGameScore();
    findNodes();
    started_ = true;
    InitUI();
}

void DrumGameManager::onDestroyed() {
    // Cleared only if it still names this panel: a newer one may have taken the place already, and
    // wiping it would cut that panel off from its verdicts.
    if (panelManager.get() == this) panelManager.reset();
    accompaniment.stop();
    // Inside a lesson the engine is the lesson's.
    if (isAlone && engineOwned_ && AudioProcess::AudioPtr()) {
        AudioProcess::pause();
        AudioProcess::free();
    }
}

// Looks up the template's nodes by name. A name that is not found leaves an empty reference, which
// later code tests before use.
void DrumGameManager::findNodes() {
    Node& self = node();
    const auto own = [&](const char* name) { return Ref<Node>(self.find(name)); };
    beatParent = own("BeatParent");
    collisionPoint = own("CollisionPoint");
    effectBG = own("EffectParent/EffectBGImage");
    buttonParent = own("ButtonParent");
    lyricsParent = own("LyricsParent");
    choreParent = own("ChoreParent");
    LineParent = own("LineParent");
    sliderObj = own("Slider");
    cursorParent = own("CursorParent");
    cursorObj = own("CursorImage");
    effectObj = own("CursorParent/EffectIma");
    moveBGParentObj = own("MoveBGParent");
    drumBeatParentObj = own("DrumBeatParent");
    controllerObj = Ref<Node>(buttonParent ? buttonParent->find("ControllerButton") : nullptr);
    slider = Ref<Slider>(sliderObj ? sliderObj->get<Slider>() : nullptr);
    if (slider) slider->onValueChanged.add(bind(this, &DrumGameManager::SliderController));

    // The strips stand on the panel's left edge at their middle, whatever the template gave them.
    for (Node* strip : {drumBeatParentObj.get(), moveBGParentObj.get(), lyricsParent.get(), choreParent.get()})
        if (strip) {
            rectOf(*strip).setAnchors({0, 0}, {0, 0});
            rectOf(*strip).setPivot({0, 0.5f});
        }
    // Comes before the countdown board is made, because it sets contentSize and the board is
    // centred on half that height.
    fitToPanel(true);
    if (cursorParent) place(*cursorParent, {475, 0});
    if (cursorObj) place(*cursorObj, {519, 0});
    if (controllerObj) ClickListener::Get(*controllerObj).onClick = bind(this, [this](Node&) { PauseOrStart(); });
    if (const Template* t = prefab("ZqGame/Prefabs/ShowTimeBG")) {
        Node& board = t->instantiate(&self);
        place(board, {667, contentSize.y * 0.5f});
        board.setActive(false);
        showTime.reset(&board);
        Node* number = board.find("ShowTime");
        showTimeText.reset(number ? number->get<Text>() : nullptr);
    }
    setActive(effectBG.get(), false);
    if (buttonParent)
        if (Node* restart = buttonParent->find("Restart"))
            ClickListener::Get(*restart).onClick = bind(this, [this](Node&) { restartByControl(); });
}

// ---------------------------------------------------------------------------------------------------------------
// The score

void DrumGameManager::initData(const std::string& qvtPath, const std::string& bgMusicPth, bool alone) {
    isAlone = alone;
    // The parse comes first because the head time, the accompaniment's length, the clock and the
    // lyrics flag are all read from its result. All of them must be set before InitUI, which
    // builds the windows and restarts the score.
    AnalysisData(qvtPath);
    qvtHeadTime = track() ? QVTParse::getHeadMeasureTime(musicScoreRender, 1) : 0;
    accompaniment.setHeadTime(qvtHeadTime);
    audioEvent = {};
    // Makes the engine before startAudioProcess, which does nothing when there is none.
    if (alone) initAudioWarp();
    startAudioProcess();
    addAudioTrackName(bgMusicPth);
    const TrackRender* t = track();
    hasChord = t && !t->chordRenderArr.empty() ? 1 : 0;
    hasLyrics = t && !t->lyricsRenderArr.empty() ? 1 : 0;
    clock = t ? StripClock(StripClock::beatsOf(t->beatRenderArr), t->totalWidth, musicScoreRender.totalTime)
              : StripClock();
    bInited = true;
    // If the first frame has not come yet, the nodes are still unknown, and onFirstFrame calls
    // InitUI itself. Later calls of initData rebuild the panel from here.
    if (started_) InitUI();
    PlayData& play = PlayData::Instance();
    // The casts drop the fraction: a total time of 63.8 is recorded as 63.
    play.play_duration = static_cast<int>(musicScoreRender.totalTime);
    play.total_time = static_cast<int>(musicScoreRender.totalTime);
    play.beats_count = t ? t->beatRenderLength : 0;
}

// Empties the old score before anything can fail, so a missing file leaves no track rather than
// the previous score.
void DrumGameManager::AnalysisData(const std::string& path) {
    musicScoreRender = {};
    renderInfor = {};
    renderInfor.spaceHeight = kSpaceHeight;
    renderInfor.baseNoteWidth = kBaseNoteWidth;
    renderInfor.type = 0;
    if (path.empty() || !fileExists(path)) {
        logError("DrumGameManager: no score at {}", path);
        return;
    }
    QvtConfig config(1);
    QVTParse::parse(path, &config);
    musicScoreRender = QVTParse::render(renderInfor, Array<int>(), Array<int>(), -1, 1);
}

// The drum, its glow and the strips take the panel's height, and the beats near the screen its width. A screen held
// upright turns to landscape only after the panel has first been laid out, so the size is read again whenever the
// panel's size changes, and the beats that the wider panel now shows are made.
void DrumGameManager::fitToPanel(bool always) {
    glm::vec2 now = rectOf(node()).rect().size();
    if (now.y <= 0) now = {1334, 704};
    if (!always && now == contentSize) return;
    contentSize = now;
    const float h = contentSize.y;
    if (cursorParent) {
        if (Node* drumBg = cursorParent->find("DrumBG")) size(*drumBg, drumBackSize(h));
        if (effectObj) size(*effectObj, glowSize(h));
        // The cursor's size, like the strips' below, waits for the score; InitUI calls again with
        // always set once there is one.
        if (bInited) size(*cursorParent, {kCursorWidth, h});
    }
    if (showTime) place(*showTime, {667, h * 0.5f});
    if (!bInited) return;
    const TrackRender* t = track();
    for (Node* parent : {drumBeatParentObj.get(), lyricsParent.get(), choreParent.get(), moveBGParentObj.get()})
        if (parent) size(*parent, {t ? t->totalWidth : 0, h});
    // With always set the windows are left alone, since InitUI goes on to rebuild them and Restart
    // lays them out.
    if (!always) layoutWindows();
}

void DrumGameManager::InitUI() {
    if (!bInited) return;
    fitToPanel(true);
    const float h = contentSize.y;
    // The height cancels out: for h = 704 this is 352 - (352 - kSpaceHeight), which is
    // kSpaceHeight. The xValue - kSpaceHeight used to place beats and notes therefore comes to 0,
    // rounding aside.
    xValue = h * 0.5f - (h - 2 * kSpaceHeight) * 0.5f;
    if (LineParent) {
        // InitUI can run again for another score, so the old staff lines go first or a second set
        // would lie over them.
        for (const auto& child : LineParent->children()) ::pellomar::destroy(*child);
        if (const Template* line = prefab("ZqGame/Prefabs/ChoreItem"))
            for (int i = 0; i < 3; ++i) {
                Node& n = line->instantiate(LineParent.get());
                n.setName("ChoreItem" + std::to_string(i + 1));
                RectTransform& rt = rectOf(n);
                rt.setAnchorMin({0, 0.5f});
                rt.setAnchorMax({1, 0.5f});
                // Zero x offsets with anchors at 0 and 1 stretch the line over its parent's full
                // width, while the y offsets keep the template's thickness. The anchored position
                // is set last, as it moves the line to its height on the staff.
                rt.setOffsetMin({0, rt.offsetMin().y});
                rt.setOffsetMax({0, rt.offsetMax().y});
                rt.setAnchoredPosition({0, staffLineY(i)});
            }
    }
    buildWindows();
    Restart();
    setActive(controllerObj.get(), isAlone);
}

// Turns the beats and lyrics into spans along the score, from which layoutWindows finds what is on
// screen. Counts are capped by the array sizes, in case the stated length is larger.
void DrumGameManager::buildWindows() {
    std::vector<WindowItem> beats, lyrics;
    if (const TrackRender* t = track()) {
        const int n = std::min<int>(t->beatRenderLength, static_cast<int>(t->beatRenderArr.size()));
        for (int i = 0; i < n; ++i) {
            // A span is at least 1 wide, so a beat of missing or zero width can still be met by
            // the window: start 300 with width 0 gives 300 to 301. The last field names the next
            // beat, or -1 for the last one.
            const float start = valueAt(t->beatWidthOffsetArr, i);
            // A beat brings the next one, so one beat past the right edge is always made.
            beats.push_back({0, i, 0, start, start + std::max(valueAt(t->beatWidthArr, i), 1.f), i + 1 < n ? i + 1 : -1});
        }
        if (hasLyrics)
            for (int i = 0; i < std::min<int>(t->lyricsRenderLength, static_cast<int>(t->lyricsRenderArr.size())); ++i) {
                const float start = valueAt(t->lyricsWidthOffsetArr, i);
                lyrics.push_back({1, i, 0, start, start + std::max(valueAt(t->lyricsWidthArr, i), 1.f)});
            }
    }
    beatWindow_.setItems(std::move(beats));
    lyricsWindow_.setItems(std::move(lyrics));
}

void DrumGameManager::placeParents() {
    // A beat starting at offset w stands at kCursorOffset - displacement + w, so it reaches the
    // cursor's offset exactly when displacement equals w. judgeMoment relies on this.
    const glm::vec2 at{kCursorOffset - displacement, contentSize.y * 0.5f};
    // The lyrics and the chords scroll with the beats.
    for (Node* parent : {drumBeatParentObj.get(), moveBGParentObj.get(), lyricsParent.get(), choreParent.get()})
        if (parent) place(*parent, at);
}

void DrumGameManager::reload() { layoutWindows(); }

void DrumGameManager::layoutWindows() {
    // The screen's edges in the score's own coordinates, the inverse of placeParents. With a 1334
    // wide panel and displacement equal to kCursorOffset, the window spans 0 to 1334.
    const float left = displacement - kCursorOffset;
    const float right = left + contentSize.x;
    beatWindow_.move(left, right, enter_, leave_);
    // Leaving beats go back first, so their nodes can serve the entering ones. Both windows share
    // enter_ and leave_, so the beats must be finished before the lyrics window moves and refills
    // the lists.
    for (std::size_t item : leave_) recycleBeat(beatWindow_.items()[item].index);
    for (std::size_t item : enter_) {
        const int i = beatWindow_.items()[item].index;
        // A beat that was hit has left the score for this run.
        if (gone_.count(i)) continue;
        // A beat whose node could not be made is simply not in beats_. It is still sent and
        // judged, but changeBeatNode then finds nothing to draw on.
        if (Node* made = CreateDrumBeat(i)) beats_[i].reset(made);
    }
    lyricsWindow_.move(left, right, enter_, leave_);
    for (std::size_t item : leave_) recycleLyric(lyricsWindow_.items()[item].index);
    for (std::size_t item : enter_) {
        const int i = lyricsWindow_.items()[item].index;
        if (Node* made = CreateLyrics(i)) lyrics_[i].reset(made);
    }
}

// Gives null when the index, the pool or the strip is missing. The node may be a reused one, so
// its name, parent, scale, place and size are all set again.
Node* DrumGameManager::CreateDrumBeat(int i) {
    const TrackRender* t = track();
    DrumGameObjectPool* pool = DrumGameObjectPool::objPoolInstance.get();
    const BeatRender* beat = t ? at(t->beatRenderArr, i) : nullptr;
    if (!beat || !pool || !drumBeatParentObj) return nullptr;
    Node* n = pool->GetGameObject("drumBeat", [](const Template& tp) { return makeNode(tp); });
    if (!n) return nullptr;
    n->setName("DrumBeatItem" + std::to_string(i));
    n->setParent(drumBeatParentObj.get(), false);
    n->transform().setLocalScale(glm::vec3(1));
    place(*n, {valueAt(t->beatWidthOffsetArr, i), xValue - kSpaceHeight});
    size(*n, {valueAt(t->beatWidthArr, i), kBeatHeight});
    CreateDrumNote(i, *n);
    createIndex = i;
    return n;
}

// Draws one note per beat, however many the beat holds. The index must be valid, which
// CreateDrumBeat has checked before it calls.
void DrumGameManager::CreateDrumNote(int i, Node& beatNode) {
    const BeatRender& beat = *at(track()->beatRenderArr, i);
    if (beat.noteRenderArr.empty()) {
        // A reused beat may still carry the note of an earlier one; a beat without notes must hide
        // it.
        for (const auto& child : beatNode.children()) child->setActive(false);
        return;
    }
    // A recycled beat keeps its note as an inactive child, so that note is used again before the
    // pool is asked for another.
    Node* note = beatNode.find("DrumNoteItem0");
    if (note) {
        note->setActive(true);
    } else {
        DrumGameObjectPool* pool = DrumGameObjectPool::objPoolInstance.get();
        note = pool ? pool->GetGameObject("drumNote", [](const Template& tp) { return makeNode(tp); }) : nullptr;
        if (!note) return;
        note->setName("DrumNoteItem0");
    }
    CreateTextEffect(*note);
    if (Image* image = imageOf(note)) {
        // The note may still be turning grey from a miss. Without the kill that animation would go
        // on and overwrite the white set next.
        tween::kill(*image);
        image->setColor({1, 1, 1, 1});
        image->setEnabled(true);
    }
    note->setParent(&beatNode, false);
    note->transform().setLocalScale(glm::vec3(1));
    // The order matters: JudgePitch gives the picture its native size, whose half width places the
    // note on the next line (80 wide gives x = 40). SetNoteBG comes last because it may hide the
    // "About" sign and move the value that JudgePitch has just set up.
    JudgePitch(beat, *note);
    place(*note, {rectOf(*note).rect().size().x * 0.5f, xValue - kSpaceHeight});
    SetNoteBG(beat, *note);
}

// The first pitch alone decides the pictures. With no pitch, or one that drumHead does not know,
// the note keeps the pictures it had.
void DrumGameManager::JudgePitch(const BeatRender& beat, Node& note) {
    if (beat.pitchArr.empty()) return;
    Node* value = note.find("Note");
    if (const auto head = drumHead(beat.pitchArr[0])) {
        picture(&note, kFeet[static_cast<std::size_t>(head->foot)][static_cast<std::size_t>(head->footVariant)]);
        picture(note.find("About"), kAbout[static_cast<std::size_t>(head->aboutVariant)]);
    }
    // Shown again each time, because SetNoteBG may have hidden it when the node served another
    // beat.
    if (Node* about = note.find("About")) about->setActive(true);
    if (value) place(*value, {-6, 20});
    if (Image* image = imageOf(&note)) image->setNativeSize();
}

void DrumGameManager::SetNoteBG(const BeatRender& beat, Node& note) {
    Node* value = note.find("Note");
    if (!value) return;
    if (const auto index = noteValueIndex(beat.duration)) {
        picture(value, kNoteValues[static_cast<std::size_t>(*index)]);
        if (hidesAbout(beat.duration)) {
            setActive(note.find("About"), false);
            place(*value, {0, 20});
        }
    }
    if (Image* image = imageOf(value)) image->setNativeSize();
}

// Readies the feedback sign for a new beat, reusing the one a recycled note already has. Its
// position is put back because ShowTips has moved it.
void DrumGameManager::CreateTextEffect(Node& note) {
    Node* parent = note.find("EffectParent");
    if (!parent) return;
    Node* effect = parent->children().empty() ? nullptr : parent->children().front().get();
    if (effect) {
        if (Image* image = imageOf(effect)) tween::fade(*image, 1, 0.1f);
    } else if (const Template* t = prefab("ZqGame/Prefabs/TextEffectObj")) {
        effect = &t->instantiate(parent);
        // ShowTips finds the sign by this exact name, so the two must change together.
        effect->setName("TextEffectObj(Clone)");
    }
    if (!effect) return;
    place(*effect, kEffectAt);
    if (Image* image = imageOf(effect); image && image->color().a < 0.1f) image->setColor({1, 1, 1, 1});
    // Must end up inactive: ShowTips takes an active sign as feedback already given and would show
    // nothing.
    effect->setActive(false);
}

Node* DrumGameManager::CreateLyrics(int i) {
    const TrackRender* t = track();
    DrumGameObjectPool* pool = DrumGameObjectPool::objPoolInstance.get();
    const LyricsRender* lyric = t ? at(t->lyricsRenderArr, i) : nullptr;
    if (!lyric || !pool || !lyricsParent) return nullptr;
    Node* n = pool->GetLyricsObj(prefab("ZqGame/Prefabs/LyricsItem"), *lyricsParent);
    if (!n) return nullptr;
    n->setName("LyricsItem" + std::to_string(i));
    // Anchors and pivot on the left edge make x count from the strip's start, the same measure the
    // beats use.
    rectOf(*n).setAnchors({0, 0.5f}, {0, 0.5f});
    rectOf(*n).setPivot({0, 0.5f});
    place(*n, {valueAt(t->lyricsWidthOffsetArr, i), kLyricsY});
    size(*n, {valueAt(t->lyricsWidthArr, i), kLyricsHeight});
    if (Text* text = n->get<Text>()) text->setText(lyric->data);
    return n;
}

// Takes a beat that has left the screen out of beats_ and hands its node to the pool. A beat
// already removed after a hit has no entry, so nothing happens for it.
void DrumGameManager::recycleBeat(int i) {
    auto it = beats_.find(i);
    if (it == beats_.end()) return;
    Ref<Node> n = it->second;
    beats_.erase(it);
    if (!n || !n->activeSelf()) return;
    // The children go dark so that the next user of the node starts empty; CreateDrumNote turns
    // the note on again if there is one.
    for (const auto& child : n->children()) child->setActive(false);
    if (DrumGameObjectPool* pool = DrumGameObjectPool::objPoolInstance.get()) pool->StoreObj("drumBeat", *n);
    // A kind not asked for since the last restart keeps its node: it must not stay on the score.
    if (n->activeSelf()) ::pellomar::destroy(*n);
}

void DrumGameManager::recycleLyric(int i) {
    auto it = lyrics_.find(i);
    if (it == lyrics_.end()) return;
    Ref<Node> n = it->second;
    lyrics_.erase(it);
    if (!n || !n->activeSelf()) return;
    if (DrumGameObjectPool* pool = DrumGameObjectPool::objPoolInstance.get()) pool->RecycleLyricsObject(*n);
    else ::pellomar::destroy(*n);
}

void DrumGameManager::removeAllChildren() {
    if (drumBeatParentObj)
        for (const auto& child : drumBeatParentObj->children()) ::pellomar::destroy(*child);
    if (lyricsParent)
        for (const auto& child : lyricsParent->children()) ::pellomar::destroy(*child);
    if (choreParent)
        for (const auto& child : choreParent->children()) ::pellomar::destroy(*child);
    // The maps are emptied with the nodes, or they would go on naming destroyed ones. What the
    // window clears write into leave_ is not used.
    beats_.clear();
    lyrics_.clear();
    beatWindow_.clear(leave_);
    lyricsWindow_.clear(leave_);
    if (DrumGameObjectPool* pool = DrumGameObjectPool::objPoolInstance.get()) {
        pool->destroyLyrics();
        pool->clearKinds();
    }
    if (DrumObjectPool* pool = DrumObjectPool::GetInstance()) pool->destroyAll();
}

// ---------------------------------------------------------------------------------------------------------------
// Scrolling

void DrumGameManager::setSlider(float value) {
    if (!slider) return;
    // Marks the write as the panel's own. SliderController returns while this is set, so the run's
    // moves and the reset in Restart are not taken for a drag.
    sliderBusy_ = true;
    slider->setValueWithoutNotify(value);
    sliderBusy_ = false;
}

void DrumGameManager::SliderController(float value) {
    if (sliderBusy_ || !bInited) return;
    if (!isRun) {
        displacement = (totalWidth() + kCursorOffset) * value;
        placeParents();
        _updateCurBeatIndex();
        if (value <= 0) {
            collisionIndex = 0;
            Restart();
            return;
        }
    }
    layoutWindows();
}

void DrumGameManager::_updateCurBeatIndex() {
    // During a countdown or a run isSlider is false and judgeMoment alone moves the index on;
    // recomputing it here could skip a beat that has not been sent.
    if (!isSlider) return;
    const TrackRender* t = track();
    if (!t) return;
    // The judge point stands at the cursor's offset: a beat whose start the score has passed is behind it.
    int index = 0;
    // With starts at 0, 100 and 200 and displacement 150, beats 0 and 1 are behind and the index
    // becomes 2. At exactly 100 beat 1 is not yet behind, so the run will still send it.
    for (int i = 0; i < clock.size(); ++i)
        if (valueAt(t->beatWidthOffsetArr, i) - displacement < 0) index = i + 1;
    collisionIndex = std::min(index, clock.size());
}

void DrumGameManager::UpdateCurTime() { curPlayTime = clock.timeAt(displacement, collisionIndex, curPlayTime); }

// ---------------------------------------------------------------------------------------------------------------
// Run control

void DrumGameManager::showCountdown(bool on) {
    setActive(showTime.get(), on);
    if (on && showTimeText) showTimeText->setText(std::to_string(curTime));
}

void DrumGameManager::setControlPicture(bool playing) {
    if (controllerObj) showKitIcon(controllerObj->find("icon") ? controllerObj->find("icon") : controllerObj.get(),
                                   playing ? "pause" : "play");
}

// Also puts curTime back to the full count, which Play and PauseOrStart do not do themselves.
void DrumGameManager::stopCountdown() {
    isTimer = 0;
    curTime = kCountdownFrom;
    currentTime = 0;
    showCountdown(false);
}

// Starts the countdown only; Timer sets the run going at its end. Displacement is untouched, so
// play resumes where the score stands. Clearing isSlider keeps onFrame from reading the place back
// from the slider.
void DrumGameManager::Play() {
    if (!bInited) return;
    isTimer = 1;
    currentTime = 0;
    showCountdown(true);
    setControlPicture(true);
    controllerValue = 2;
    isSlider = false;
}

// Stops the countdown or run and the sound but keeps the place. Unlike PauseOrStart it leaves the
// control's state and picture as they are.
void DrumGameManager::Pause() {
    if (isTimer) stopCountdown();
    accompaniment.stop();
    isRun = false;
}

void DrumGameManager::PauseOrStart() {
    // controllerValue is 1 while stopped and 2 once a countdown has begun, so the same control
    // starts in one case and stops in the other.
    if (controllerValue == 1) {
        if (!bInited) return;
        controllerValue = 2;
        isTimer = 1;
        currentTime = 0;
        isSlider = false;
        setActive(topContentObj.get(), false);
        setControlPicture(true);
        setActive(controllerObj.get(), false);
        showCountdown(true);
        return;
    }
    if (_videoPlay) _videoPlay->Pause();
    setActive(topContentObj.get(), true);
    if (isTimer) stopCountdown();
    showStopped();
    accompaniment.stop();
    isRun = false;
}

void DrumGameManager::showStopped() {
    controllerValue = 1;
    // Hands the place back to the slider: from the next frame displacement is computed from its
    // value.
    isSlider = true;
    setControlPicture(false);
    if (isAlone) setActive(topContentObj.get(), true);
    setActive(controllerObj.get(), isAlone);
}

void DrumGameManager::Restart() {
    displacement = 0;
    placeParents();
    // Needed besides displacement = 0, because onFrame would otherwise restore the old place from
    // the slider while the score is stopped.
    setSlider(0);
    removeAllChildren();
    createIndex = collisionIndex = 0;
    // Hit beats come back only if gone_ is emptied before the reload below. Emptying awaiting_
    // makes late verdicts of the old run fall away.
    gone_.clear();
    awaiting_.clear();
    if (isRun) {
        stopCountdown();
        isRun = false;
        // A run stopped by its restart stands as after a pause: the play control and, on its own screen, the way
        // back come again, or nothing would start the score or leave the screen.
        if (_videoPlay) _videoPlay->Pause();
        showStopped();
    }
    accompaniment.stop();
    curPlayTime = 0;
    playBG();
    // The windows are filled again only after removeAllChildren has cleared them, and with
    // displacement at 0, so the reload builds the opening of the score.
    buildWindows();
    reload();
    _curGameScore.curTotalScore = 0;
    scorer.reset();
}

void DrumGameManager::restartByControl() {
    // Read before Restart, which clears isRun and would make a playing score look stopped.
    const bool playing = isRun || isTimer == 1;
    Restart();
    // Inside a lesson the panel has no play control of its own, and the lesson does not start a score again: a
    // restart there, like one of a run under way, counts down and plays anew.
    if (playing || !isAlone) {
        // Restart ends a countdown only during a run. One still counting is reset here so that
        // Play begins from the full number.
        stopCountdown();
        Play();
    }
}

void DrumGameManager::playBG() { accompaniment.start(curPlayTime); }

// Takes one step per full second, at most one per frame, and drops the remainder. A count from 3
// shows 3, 2, 1 and starts the run on the third step.
void DrumGameManager::Timer(float dt) {
    if (isTimer != 1) return;
    currentTime += dt;
    if (currentTime < 1) return;
    const bool last = curTime == 1;
    curTime -= 1;
    if (last) {
        isTimer = 0;
        curTime = kCountdownFrom;
        isRun = true;
        showCountdown(false);
        if (playAfterCountdownCallback) playAfterCountdownCallback();
        playBG();
    }
    // On the last step the board is already hidden, and this writes the full number ready for the
    // next countdown.
    if (showTimeText) showTimeText->setText(std::to_string(curTime));
    currentTime = 0;
}

void DrumGameManager::onFrame() {
    if (!bInited) return;
    const float dt = Time::delta();
    fitToPanel(false);
    // While stopped the slider is the source of the place, so a drag is followed here as well as
    // through its own callback.
    if (isSlider && slider) displacement = (totalWidth() + kCursorOffset) * slider->value();
    placeParents();
    _updateCurBeatIndex();
    if (isRun) {
        displacement += clock.speed() * dt;
        // Written after the move, so that a stop reads back the place the score stands at.
        setSlider(displacement / (totalWidth() + kCursorOffset));
        placeParents();
        layoutWindows();
        const TrackRender* t = track();
        const int last = clock.size() - 1;
        // Also ends a run that has no track or no beats, for which there is no last beat to
        // measure against.
        if (!t || last < 0 || runIsOver(displacement, valueAt(t->beatWidthOffsetArr, last), valueAt(t->beatWidthArr, last))) {
            endOfRun();
        } else {
            // The beat is judged before the time is computed, since UpdateCurTime uses the
            // collisionIndex that judging may have moved on; the accompaniment then follows that
            // new time.
            judgeMoment();
            UpdateCurTime();
            accompaniment.follow(curPlayTime);
        }
    }
    // Runs last, so a run that begins on this frame first moves on the next.
    Timer(dt);
}

// Sends at most one beat per frame, once displacement has reached its start. If a slow frame
// passes two starts, the second goes out on the next frame, so none is skipped. Rests move the
// index on too, without a glow.
void DrumGameManager::judgeMoment() {
    const TrackRender* t = track();
    if (!t || collisionIndex >= clock.size()) return;
    if (displacement - valueAt(t->beatWidthOffsetArr, collisionIndex) < 0) return;
    logInfo("{}开始碰撞", collisionIndex);
    const BeatRender& beat = *at(t->beatRenderArr, collisionIndex);
    _dispatchGameBeatRender(beat);
    if (!beat.noteRenderArr.empty()) glow();
    ++collisionIndex;
}

void DrumGameManager::glow() {
    Image* image = imageOf(effectObj.get());
    if (!image) return;
    // Beats can follow faster than the glow's 0.4 s (0.1 in, 0.1 wait, 0.2 out), so the running
    // animation is stopped before a new one starts.
    tween::kill(*image);
    tween::fade(*image, 1, kGlowIn).ease(Ease::OutBack).onComplete(bind(this, [this] {
        if (Image* i = imageOf(effectObj.get())) tween::fade(*i, 0, kGlowOut).delay(kGlowDelay);
    }));
}

void DrumGameManager::endOfRun() {
    // Cleared first, so the Restart at the end does not treat this as a run cut short and stop
    // everything a second time.
    isRun = false;
    if (buttonParent)
        if (Node* caption = buttonParent->find("StartOrPauseBtn/Text"))
            if (Text* text = caption->get<Text>()) text->setText("开始");
    showStopped();
    accompaniment.stop();
    // The record is taken before the restart zeroes it.
    const GameScore score = _curGameScore;
    onZqGameOverEvent(score);
    Restart();
}

// ---------------------------------------------------------------------------------------------------------------
// Listening and judging

void DrumGameManager::_dispatchGameBeatRender(const BeatRender& beat) {
    if (beat.isEmpty == 1) return;
    // A teacher's run goes on even with listening turned off, because its verdicts do not come
    // from the engine.
    if (!enableAudioProcess && !isTeacherPlayMode) return;
    const TrackRender* t = track();
    audioEvent = {};
    audioEvent.timeStamp = AudioProcess::AudioPtr() ? AudioProcess::getTimeStamp() : 0;
    audioEvent.soundArr = beat.soundArr;
    audioEvent.beatIndex = beat.beatRenderIndex;
    audioEvent.duration = beat.beatTime;
    audioEvent._tuneArr = t->tuneArr;
    audioEvent._adKey = t->_adKey;
    audioEvent.sfftFlag = 1;
    // The flag reads the other way round: while isFirst is false the beat goes out marked 1, and
    // the next line sets it, so later beats carry 0.
    audioEvent.sfft_isFirst = isFirst ? 0 : 1;
    isFirst = true;
    audioEvent.sfft_referFreArr = AudioProcess::convertPitchArrToFreArr(beat.pitchArr);
    audioEvent.sfft_isBeforeSame = 1;
    audioEvent.sfft_enableDetectEndPoint = 0;
    logInfo("{}------------+++++++++++++++", beat.beatTime);
    // Noted before the beat is sent, since dealAudioCallBack drops verdicts that are not awaited.
    // The same number is later looked up in beats_, which is keyed by position in beatRenderArr,
    // so the two must agree.
    awaiting_.insert(beat.beatRenderIndex);
    if (isTeacherPlayMode) {
        // Each teacher beat is reported as status 4 through the engine's own callback, so scoring
        // and feedback take the same path as for a played one.
        audioCallBack(4, beat.beatRenderIndex, 0, 0, 0, collisionIndex);
        return;
    }
    if (AudioProcess::AudioPtr()) AudioProcess::audioDispatch(audioEvent);
}

// Static, so it reaches the panel through panelManager, and only when the queued task runs: a
// panel destroyed in between is simply not called. The status is converted before queuing, as
// offsetTime is not passed on.
void DrumGameManager::audioCallBack(int status, int reserve, int, int offsetTime, int, int) {
    logInfo("audioCallBack status:{} ,reserve:{}", status, reserve);
    if (ApplicationData::Instance().sfftFlag) status = AudioProcess::getNewStatus(status, offsetTime);
    // Verdicts reach the panel between frames, on the main thread.
    if (Engine::exists())
        Engine::current().queue().post([status, reserve] {
            if (DrumGameManager* panel = panelManager.get()) panel->dealAudioCallBack(status, reserve);
        });
}

void DrumGameManager::dealAudioCallBack(int status, int reserve) {
    // A verdict for a beat this run did not send (from before a restart, or another panel's) is dropped.
    if (!awaiting_.erase(reserve)) return;
    scorer.feed(status);
    PlayData::Instance().play_beats_status_arr.push_back(status);
    // A teacher's run plays itself: nothing of the child is judged.
    if (!isTeacherPlayMode)
        judgedAnswerShown(status != 0, "beat " + std::to_string(reserve + 1),
                          status != 0 ? "a timing sign rises from the note" : "the note greys and \"miss\" rises from it");
    changeBeatNode(status, reserve);
}

// By now the score and the play record have the verdict, so a beat that has scrolled away or has
// no note just goes without a picture.
void DrumGameManager::changeBeatNode(int status, int beatIndex) {
    auto it = beats_.find(beatIndex);
    Node* beatNode = it != beats_.end() ? it->second.get() : nullptr;
    Node* note = beatNode ? beatNode->find("DrumNoteItem0") : nullptr;
    logInfo("{}回调", beatIndex);
    const auto index = feedbackPicture(status);
    if (!index || !note) return;
    if (status == 0)
        if (Image* image = imageOf(note)) tween::color(*image, kDrumNoteColor, kMissSeconds);
    ShowTips(beatIndex, *index, *note);
}

void DrumGameManager::ShowTips(int beatIndex, int index, Node& note) {
    if (note.name() != "DrumNoteItem0" || note.children().empty()) return;
    Node* effect = note.find("EffectParent/TextEffectObj(Clone)");
    // An active sign means this note has already had its feedback, and a second animation is not
    // started over it.
    if (!effect || effect->activeSelf()) return;
    effect->setActive(true);
    picture(effect, kTips[static_cast<std::size_t>(index)]);
    if (Image* image = imageOf(effect)) {
        Color c = image->color();
        c.a = 1;
        image->setColor(c);
    }
    const BeatRender* beat = track() ? at(track()->beatRenderArr, beatIndex) : nullptr;
    const bool stroke = beat && (beat->upStroke || beat->downStroke || beat->upArpeggio || beat->downArpeggio);
    const float rise = feedbackRise(stroke, beat ? static_cast<int>(beat->noteRenderArr.size()) : 1);
    Ref<Node> effectRef(effect);
    // The sign is held by reference and tested at the end of the rise. If it was destroyed
    // meanwhile, as by a restart, the callback stops before it could take the new run's beat of
    // the same index off the score.
    tween::localMoveAxis(*effect, 1, rise, kRiseSeconds).onComplete(bind(this, [this, effectRef, index, beatIndex] {
        if (!effectRef) return;
        if (Image* image = imageOf(effectRef.get())) tween::fade(*image, 0, kFadeSeconds).delay(kFadeDelay);
        // A missed beat stays on the score, grey.
        if (index == 3) return;
        // A hit beat leaves the score once its feedback has risen.
        auto it = beats_.find(beatIndex);
        if (it == beats_.end()) return;
        Ref<Node> beatNode = it->second;
        // Out of beats_, the node is not recycled twice when the beat leaves the window; in gone_,
        // the beat is not made again if the window returns to it.
        beats_.erase(it);
        gone_.insert(beatIndex);
        if (!beatNode) return;
        for (const auto& child : beatNode->children()) child->setActive(false);
        if (DrumGameObjectPool* pool = DrumGameObjectPool::objPoolInstance.get()) pool->StoreObj("drumBeat", *beatNode);
        if (beatNode->activeSelf()) beatNode->setActive(false);
    }));
}

// ---------------------------------------------------------------------------------------------------------------
// The audio engine, the accompaniment and the scorer

void DrumGameManager::initAudioWarp() {
    // An engine that already exists is used as it is, and engineOwned_ stays unset, so onDestroyed
    // leaves it running for its owner.
    if (AudioProcess::AudioPtr()) return;
    AudioProcess::resetAudioSession(12);
    AudioProcess::create(32000, 19, 0);
    AudioProcess::audioInit();
    AudioProcess::setRecognizeType(2);
    AudioProcess::audioCallBackWith(CallBackDelegate(&DrumGameManager::audioCallBack), 1);
    AudioProcess::start();
    AudioProcess::startTune();
    AudioProcess::enableTuneCal(0);
    AudioProcess::debugFree(1);
    engineOwned_ = true;
}

void DrumGameManager::startAudioProcess() {
    if (!AudioProcess::AudioPtr()) return;
    // Registered here as well as at creation, because an engine made elsewhere, or one silenced by
    // stopAudioProcess, does not report to this panel yet.
    AudioProcess::audioCallBackWith(CallBackDelegate(&DrumGameManager::audioCallBack), 1);
    AudioProcess::enableRecognize(1);
    AudioProcess::enableCal(1);
    AudioProcess::setRecognizeType(2);
    accompaniment.resetAudioES();
}

// Detaches the callback and turns recognition off but keeps the engine, so startAudioProcess can
// take it up again.
void DrumGameManager::stopAudioProcess() {
    if (!AudioProcess::AudioPtr()) return;
    AudioProcess::setAndroidCallbackNone();
    AudioProcess::enableRecognize(0);
}

void DrumGameManager::setRecognizeEnable(bool enable) {
    enableAudioProcess = enable;
    if (enable) startAudioProcess();
    else stopAudioProcess();
}

void DrumGameManager::addAudioTrackName(const std::string& audioPath) {
    accompaniment.load(audioPath, musicScoreRender.totalTime, enableBackAudioPlay);
}

void DrumGameManager::setBackAudioEnable(bool enable) {
    enableBackAudioPlay = enable;
    accompaniment.setEnabledOrScore(enable, musicScoreRender.trackNum);
}

void DrumGameManager::turnOnMetronome() {
    // The metronome is addressed by the parsed score's trackNum, so this has to follow initData;
    // the same holds for turnOffMetronome and setBackAudioEnable.
    MidiPlayer::turnMetronome(musicScoreRender.trackNum, true);
    isMetronomeOn = true;
}

void DrumGameManager::turnOffMetronome() {
    MidiPlayer::turnMetronome(musicScoreRender.trackNum, false);
    isMetronomeOn = false;
}

void DrumGameManager::initGameScore() {
    // The scorer's callback holds a reference to the panel and tests it, so a report after the
    // panel is gone does nothing.
    scorer.setUp([self = Ref<DrumGameManager>(this)](const GameScore& score) {
        if (self) self->OnGameScoreUpdate(score);
    });
}

void DrumGameManager::OnGameScoreUpdate(const GameScore& score) {
    // Kept as well as passed on, since endOfRun hands this last score to its listeners.
    _curGameScore = score;
    onGameScoreChanged(_curGameScore);
}

} // namespace pellomar
