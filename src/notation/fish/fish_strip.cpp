/*
 * Scrolls a tablature score past a fixed cursor and turns each beat reached into a verdict, heard
 * from the player or simulated by the demo. SetData, setData and the demo's Show lead into
 * AccessController, which parses the score, builds the clock, slider mapping and row windows, and
 * ends in Restart. While isRun is set, onFrame advances displacement, the one position that
 * parents, windows and slider are all derived from, and sends reached beats out. Verdicts come
 * back through the static audioCallBack and the main queue to the strip held in _panelLayer. The
 * demo layer steers the same state from lesson events.
 */
#include "notation/fish/fish_strip.h"

#include "bridge/ble/ble_helper.h"
#include "bridge/share/play_data.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "core/scenes/screen_resolution.h"
#include "core/state/application_data.h"
#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/base/little_game_base.h"
#include "lesson/model/live_class_records.h"
#include "lesson/overlay/item_operate.h"
#include "notation/chords/chord_node.h"
#include "notation/chords/chord_records.h"
#include "notation/fish/fish_pools.h"
#include "notation/fish/fish_strip_rules.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/tablature/tab_marks.h"
#include "notation/window/band_nodes.h"
#include "platform/anim/tween.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/data/json.h"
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
#include "ui/input/listeners.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
using namespace fishstrip;

constexpr const char* kPrefabs = "GRhythm_CursorFishGame/Prefabs/Prefabs/";
constexpr const char* kSprites = "grhythm_cursorfishgame/sprites/sprites/";
/// The strip's height beside a guide video.
constexpr float kVideoHeight = 390;
constexpr float kNoteHeight = 34, kBeatHeight = 100, kLyricsHeight = 53;
/// Units a chord card's foot stands above the top string: just clear of the note pills on it, whose half reaches up
/// over the string (any higher and a card's name meets the scene's title bar). The lyrics' middle stands this far
/// below the bottom string.
constexpr float kChordFoot = kNoteHeight / 2 + 0.5f, kLyricsBelow = 60;
/// How far the paper band behind the strings reaches over the top string and under the lyrics' middle: under a
/// guitar's six strings, clear of the slider and the score at the screen's foot.
constexpr float kBandAbove = 55, kBandBelow = 38;
constexpr float kCursorWidth = 28;
/// Seconds of each star's fade (in, then out again).
constexpr std::array<float, 6> kStarFades = {0.1f, 0.2f, 0.2f, 0.1f, 0.1f, 0.2f};
/// The bubbles scroll up by this share of their picture a second; a drawn bubble picture rises this far over it.
constexpr float kBubbleSpeed = 0.2f;
constexpr float kBubbleRise = 160;
/// The reached beat hops down and back.
constexpr float kHopDepth = -15, kHopSeconds = 0.4f, kHopBackDelay = 0.3f;
/// The big fish's spot flashes on each beat.
constexpr float kSpotSeconds = 0.1f;
constexpr int kCountdownFrom = 3;
// Where the count stands across: behind the fish, clear of its tail.
constexpr float kCountdownX = -487;
/// A small fish waits at this x, and swims this far and back, turning round at each end.
constexpr float kFishWaitX = -80, kFishSwim = 40, kFishSwimSeconds = 2, kFishTurnSeconds = 0.1f;
/// The panel of a strum's arrow is this wide.
constexpr float kArrowWidth = 20;
/// Fret numbers beside a strum stand this far right of its arrow.
constexpr float kStrokeFretX = 25;
/// How far below the screen's middle a lesson shows the demo strip's middle.
constexpr float kLessonBandLift = 150;
/// The packaged score that stands in for one that is missing.
constexpr const char* kFallbackScore = "qvt/xiaoxingxing.qvt";

// A node without a RectTransform is given one, so the layout code can size and place any node it
// is handed.
RectTransform& rectOf(Node& n) {
    RectTransform* rt = RectTransform::of(n);
    return rt ? *rt : n.add<RectTransform>();
}

void place(Node& n, glm::vec2 pos, glm::vec2 size) {
    RectTransform& rt = rectOf(n);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
}

// A null node, or one without a Text, is passed over, so callers can hand in the result of find
// unchecked.
void setText(Node* n, const std::string& text) {
    if (Text* t = n ? n->get<Text>() : nullptr) t->setText(text);
}

void showSprite(Node* n, const std::string& name) {
    if (!n) return;
    showKitIcon(n, kSprites + name);
}

void setActive(Node* n, bool on) {
    if (n) n->setActive(on);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Types

const std::array<KindTemplate, 4>& FishStrip::FishGamePrefabsObjManager() {
    // The first string of each row is the key that GetGameObject and StoreObj are called with
    // further down; a renamed kind has to be changed at those calls too, and in removeNode.
    static const std::array<KindTemplate, 4> table = {{
        {"chore", "GRhythm_CursorFishGame/Prefabs/Prefabs/FIshChorePic"},
        {"fretOne", "GRhythm_CursorFishGame/Prefabs/Prefabs/FIshFretOne"},
        {"fretTwo", "GRhythm_CursorFishGame/Prefabs/Prefabs/FIshFretTwo"},
        {"measure", "GRhythm_CursorFishGame/Prefabs/Prefabs/MeasureItem"},
    }};
    return table;
}

void FishStrip::describe(Type<FishStrip>& type) {
    type.field("rat", &FishStrip::rat)
        .field("inRun", &FishStrip::inRun)
        .method("PauseOrStart", &FishStrip::PauseOrStart)
        .method("Restart", &FishStrip::Restart)
        .method("Play", &FishStrip::Play)
        .method("Pause", &FishStrip::Pause);
}

void CourseFishGameLayer::describe(Type<CourseFishGameLayer>&) {}
void CourseFishDemoGameLayer::describe(Type<CourseFishDemoGameLayer>& type) {
    type.field("totalTime", &CourseFishDemoGameLayer::totalTime);
}

namespace {
// The two looks are opposite in every flag: the score strip listens to the player and reports a
// judged run, while the demo strip does not listen, reports through demoReport and uses the exact
// end of the score as its end.
const FishStripLook kScoreLook{"GRhythm_CursorFishGame/Prefabs/Prefabs/CourseFishGame", true, false, false};
const FishStripLook kDemoLook{"GRhythm_CursorFishGame/Prefabs/Prefabs/CourseDemoFishGame", false, true, true};

// Builds a strip from its template and hands it back inactive and without a parent; the caller
// attaches it and switches it on, as Show does. The result is null when the template is missing or
// carries no Layer, and in the second case the node just made is destroyed so that it does not
// linger.
template <class Layer>
Layer* createLayer(const std::string& path) {
    const Template* t = LittleGameAssets::Load(path);
    if (!t) return nullptr;
    Node& made = t->instantiate(nullptr);
    made.setActive(false);
    Layer* layer = made.get<Layer>();
    if (!layer) destroy(made);
    return layer;
}
} // namespace

CourseFishGameLayer::CourseFishGameLayer() : FishStrip(kScoreLook) {}
CourseFishGameLayer* CourseFishGameLayer::Create() { return createLayer<CourseFishGameLayer>(kTemplate); }
CourseFishDemoGameLayer::CourseFishDemoGameLayer() : FishStrip(kDemoLook) {}
CourseFishDemoGameLayer* CourseFishDemoGameLayer::Create() { return createLayer<CourseFishDemoGameLayer>(kTemplate); }

FishStrip::FishStrip(const FishStripLook& look) : look_(look) {}

// ---------------------------------------------------------------------------------------------------------------
// Life

void FishStrip::onCreated() {
    pools();
    beatPool();
    AccessGameObject();
}

void FishStrip::onEnabled() {
    // A strip that is switched on again takes the recognition callback back. Before a score is
    // loaded there is nothing to listen for, and AccessController makes the same call once there
    // is.
    if (look_.listens && !isBranchTimeLine && loaded()) startAudioProcess();
}

// _panelLayer is the one strip that verdicts are delivered to. The strip whose first frame came
// last holds it.
void FishStrip::onFirstFrame() { _panelLayer.reset(this); }

void FishStrip::onDestroyed() {
    // Another strip may hold the static by now, and clearing it then would cut that strip off from
    // its verdicts.
    if (_panelLayer.get() == this) _panelLayer.reset();
    accompaniment.stop();
    // Only an engine this strip created is paused and freed. One that a lesson's player had
    // started stays as it is, since others still use it.
    if (look_.listens && audioStarted_) {
        AudioProcess::pause();
        AudioProcess::free();
    }
}

const TrackRender* FishStrip::track() const {
    // Null means that no score is loaded or that the index lies outside it, and callers use it as
    // that test. The pointer leads into musicScoreRender, so it must not be kept across
    // AnalysisData or AccessController, which replace the render.
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= musicScoreRender.trackRenderArr.size()) return nullptr;
    return &musicScoreRender.trackRenderArr[static_cast<std::size_t>(trackIndex)];
}

namespace {
// The strip's pool of a kind: its template's "Pools" child's, else one of the strip's own.
template <class Pool>
Pool& poolOf(Node& strip) {
    Node* holder = strip.find("Pools");
    Pool* pool = holder ? holder->get<Pool>() : nullptr;
    return pool ? *pool : strip.add<Pool>();
}
} // namespace

StripGameObjectPool& FishStrip::pools() {
    if (!gamePool_) gamePool_.reset(&poolOf<CursorFishGameObjectPool>(node()));
    // Init runs on every call, besides the one in the pool's own onCreated, so it has to bear
    // repetition.
    gamePool_->Init();
    return *gamePool_;
}

StripObjectPool& FishStrip::beatPool() {
    if (!beatPool_) beatPool_.reset(&poolOf<CursorFishObjectPool>(node()));
    return *beatPool_;
}

const Template* FishStrip::prefab(const char* name) { return LittleGameAssets::Load(std::string(kPrefabs) + name); }

// ---------------------------------------------------------------------------------------------------------------
// Data hand-over

void FishStrip::SetData(const std::string& _qvtPath, const std::string& _musicPath) {
    // Restart, at the end of AccessController, reads this flag to decide whether to count in at
    // once. It is cleared first, so a strip filled through this method waits for Play or the start
    // button.
    isInBranchTimeLine = false;
    musicUrl = _musicPath;
    AccessGameObject();
    AccessController(_qvtPath, _musicPath);
    initGameScore();
    _resetGameScore();
}

void FishStrip::setData(const std::string& jsonData) {
    // The same data handed over again keeps the parsed score. The demo restarts outright; the
    // score strip only moves its slider to 0, and SliderController restarts it if the run had
    // ended or a beat had been right. Empty data never counts as a repeat, because an empty
    // curJson fails the first test.
    if (!curJson.empty() && curJson == jsonData) {
        if (look_.demoReport) {
            playTimes = 0;
            accompaniment.clear();
            if (slider) slider->setValue(0);
            Restart();
        } else {
            accompaniment.clear();
            if (slider) slider->setValue(0);
        }
        if (look_.listens) startAudioProcess();
        // The accompaniment was cleared in both branches above, so the track has to be loaded once
        // more.
        addAudioTrackName(musicUrl);
        return;
    }
    if (look_.demoReport) playTimes = 0;
    const JsonNode json = JsonNode::parse(jsonData);
    std::string qvt;
    // The game entry stands under "game_group" in a lesson's data and at the root of a game's.
    const JsonNode grouped = json["game_group"]["game_data"][0];
    const JsonNode entry = grouped.isMissing() || grouped.isNull() ? json["game_data"][0] : grouped;
    const JsonNode material = entry["material_data"][0];
    if (look_.demoReport) {
        qvt = LittleGameBase::lessonPath(material["qvt"].asString());
        musicUrl = LittleGameBase::lessonPath(material["bgMusic"].asString());
    } else {
        // The keys stand at the root of a lesson's data, and in the first material of a game's.
        const auto key = [&](const char* name) {
            const std::string root = json[name].asString();
            return root.empty() ? material[name].asString() : root;
        };
        const JsonNode rate = json["game_group"]["passRate"];
        // The rate arrives in percent and is kept as a share, so 80 becomes 0.8. A rate in the
        // game group wins over the one in the entry.
        passPercentage = (rate.isMissing() ? entry["passRate"] : rate).asFloat() / 100;
        qvt = LittleGameBase::lessonPath(key("qvt"));
        musicUrl = LittleGameBase::lessonPath(key("bgMusic"));
        videoUrl = key("video");
    }
    // This has to be set before AccessController: its closing Restart then starts the count-down
    // of a listening strip by itself, unless isHomeWork is set.
    isInBranchTimeLine = true;
    AccessGameObject();
    AccessController(qvt, musicUrl);
    curJson = jsonData;
    if (look_.listens) initGameScore();
}

// Looks up the template's nodes and measures the strip. It runs on creation and again at each data
// hand-over, so whatever subscribes or instantiates here is guarded to happen once, while the
// plain lookups are simply repeated.
void FishStrip::AccessGameObject() {
    Node& self = node();
    RectTransform& rt = rectOf(self);
    if (look_.listens) {
        const float screenHeight = ScreenResolution::height > 0 ? static_cast<float>(ScreenResolution::height) : 750;
        // The height is capped at 750: a screen of 1080 gives 750, one of 640 gives 640, and an
        // unknown height counts as 750. With a video the strip takes 390, which is why setData
        // fills videoUrl before it calls this method.
        rt.setSizeDelta({rt.sizeDelta().x, videoUrl.empty() ? std::min(screenHeight, 750.f) : kVideoHeight});
    }
    const glm::vec2 size = rt.rect().size();
    // A rect that has no size yet leaves the previous measure in place, because the note width and
    // the row windows are computed from it.
    if (size.x > 0) gameScreenWidth = size.x;
    if (size.y > 0) gameScreenHeight = size.y;
    beatParent.reset(&uiChild(self, "BeatParent"));
    measureParent.reset(&uiChild(self, "MeasureParent"));
    choreParent.reset(&uiChild(self, "ChoreParent"));
    lyricsParent.reset(&uiChild(self, "LyricsParent"));
    LineParent.reset(&uiChild(self, "LineParent"));
    collisionPoint.reset(&uiChild(self, "CollisionPoint"));
    cursorObj.reset(&uiChild(self, "CursorImage"));
    // From here on the nodes are looked up with find and may be absent from a template; later code
    // tests them before use.
    bigFishObj.reset(self.find("Minions"));
    spotImage.reset(self.find("Minions/Image"));
    fishParentTran.reset(self.find("FishParent"));
    starParent.reset(self.find("Stars"));
    sliderObj.reset(self.find("Slider"));
    slider.reset(sliderObj ? sliderObj->get<Slider>() : nullptr);
    buttonParent.reset(self.find("ButtonParent"));
    EffectBGObj.reset(self.find("EffectParent/EffectBGImage"));
    setActive(EffectBGObj.get(), false);
    bubbleNode.reset(self.find("Bubble"));
    if (bubbleNode) bubbleRawImage.reset(bubbleNode->get<RawImage>());
    // Without the flag each data hand-over would add another subscription, and one slider change
    // would then move the strip several times. A template without a slider leaves the flag unset.
    if (slider && !sliderSubscribed_) {
        slider->onValueChanged.add(bind(this, &FishStrip::SliderController));
        EventTriggerListener::Get(*sliderObj).onPointerDown =
            bind(this, [this](Node&, PointerEvent&) { SliderOnclick(); });
        sliderSubscribed_ = true;
    }
    prepareSmallFish();
    // The count-down board is made once and kept hidden; startCountdown moves it to its place each
    // time it is shown.
    if (!showTime) {
        if (const Template* t = prefab("FIshShowTimeBG")) {
            Node& board = t->instantiate(&self);
            place(board, {0, 0}, rectOf(board).sizeDelta());
            board.setActive(false);
            showTime.reset(&board);
            showTimeText.reset(board.find("ShowTime") ? board.find("ShowTime")->get<Text>() : nullptr);
        }
    }
    if (buttonParent && !buttonsBound_) {
        if (Node* start = buttonParent->find("StartOrPauseBtn"))
            ClickListener::Get(*start).onClick = bind(this, [this](Node&) { PauseOrStart(); });
        if (Node* restart = buttonParent->find("Restart"))
            ClickListener::Get(*restart).onClick = bind(this, [this](Node&) { Restart(); });
        buttonsBound_ = true;
    }
    if (look_.listens) LoadGameObject();
}

void FishStrip::prepareSmallFish() {
    // A second pass would read the waiting x of -80 as a fish's own start, so the method stops
    // when the swims are already built.
    if (!fishParentTran || !fishSequenceArr.empty()) return;
    // The small fish wait at the strip's left, each with its swim ready and paused.
    for (const auto& fish : fishParentTran->children()) {
        RectTransform& rt = rectOf(*fish);
        const glm::vec2 start = rt.anchoredPosition();
        fishPositions_.push_back(start);
        rt.setAnchoredPosition({kFishWaitX, start.y});
        Sequence swim;
        // A fish placed at x 200 swims from its waiting place to 240, turns, swims back to 200 and
        // turns again; one round takes 4.2 seconds.
        swim.append(tween::localMoveAxis(*fish, 0, start.x + kFishSwim, kFishSwimSeconds))
            .append(tween::rotate(*fish, {0, 180, 0}, kFishTurnSeconds))
            .append(tween::localMoveAxis(*fish, 0, start.x, kFishSwimSeconds))
            .append(tween::rotate(*fish, {0, 0, 0}, kFishTurnSeconds));
        swim.loops(-1);
        swim.pause();
        fishSequenceArr.push_back(swim);
    }
}

void FishStrip::LoadGameObject() {
    beatItemObj = prefab("FishBeatItem");
    lyricsPrefabObj = prefab("FIshLyricsItem");
}

// LoadGameObject runs only for a listening strip, so the demo strip loads the template by name
// here.
const Template* FishStrip::beatTemplate() { return beatItemObj ? beatItemObj : prefab("FishBeatItem"); }
const Template* FishStrip::lyricsTemplate() { return lyricsPrefabObj ? lyricsPrefabObj : prefab("FIshLyricsItem"); }

// ---------------------------------------------------------------------------------------------------------------
// The score and the strip

void FishStrip::AnalysisData(const std::string& path) {
    // Replaces the whole render. parse returns nothing here: what it read is picked up by the
    // render call after it, so the two have to stay together and in this order.
    musicScoreRender = {};
    RenderInfor info{};
    info.spaceHeight = kSpaceHeight;
    // Twenty-two note widths fill the screen, so 1320 units give 60. The width must therefore have
    // been measured by AccessGameObject before a score is parsed.
    info.baseNoteWidth = gameScreenWidth / 22;
    QvtConfig config(headNum);
    QVTParse::parse(path, &config);
    musicScoreRender = QVTParse::render(info, Array<int>(), Array<int>(), -1, 1);
}

// Loads a score and rebuilds all that depends on it. The order matters: string count and clock
// come first, then the lines and row flags, then the windows, and Restart last, because it lays
// out nodes from all of these.
void FishStrip::AccessController(const std::string& qvtPath, const std::string& bgMusicPth) {
    // A score that did not arrive is replaced by the packaged one, so the fish still has something to play.
    std::string path = qvtPath;
    if (path.empty() || !fileExists(path)) {
        logError("CourseFishGameLayer: no score at {}, the packaged one plays", qvtPath);
        path = packagedFile(kFallbackScore);
    }
    if (fileExists(path)) AnalysisData(path);
    else musicScoreRender = {};
    const TrackRender* t = track();
    // An empty track stands in when none could be loaded, so the lengths, the clock and the
    // windows below are still reset instead of keeping those of the previous score.
    static const TrackRender none;
    const TrackRender& tr = t ? *t : none;
    curStringNum = tr.stringNum;
    qvtHeadTime = t ? QVTParse::getHeadMeasureTime(musicScoreRender, headNum) : 0;
    accompaniment.setHeadTime(qvtHeadTime);
    audioEvent = {};
    if (look_.listens) {
        // A lesson's player has started the engine; a game or a scene without one starts its own.
        if (!AudioProcess::AudioPtr()) {
            AudioProcess::resetAudioSession(12);
            AudioProcess::create(32000, 3, 0);
            AudioProcess::audioInit();
            AudioProcess::audioCallBackWith(CallBackDelegate(&FishStrip::audioCallBack), 1);
            AudioProcess::start();
            AudioProcess::startTune();
            AudioProcess::enableTuneCal(0);
            // Marks the engine as this strip's own, which is what lets onDestroyed free it.
            audioStarted_ = true;
        }
        if (BLEHelper::exists() && BLEHelper::instance().isVolumeCosplaMode) {
            AudioProcess::setRecordVolumeCallback(RecordVolumeDelegate(&FishStrip::recordVolumeCallback));
            AudioProcess::enableRecordVolumeCal(1);
        }
        // This comes after the engine has been created, since startAudioProcess returns at once
        // when there is none.
        startAudioProcess();
    }
    // The score's own length: the template carries none that fits every score.
    clock = StripClock(StripClock::beatsOf(tr.beatRenderArr), tr.totalWidth, musicScoreRender.totalTime);
    slider_ = SliderMapping::over(tr.totalWidth);
    placeParents();
    CreateLiner();
    // In both flags 1 means present and 2 means absent. buildWindows and layoutAll test for 1, so
    // the flags have to be set before either of them runs.
    hasChord = tr.chordRenderLength > 0 && !tr.chordRenderArr.empty() ? 1 : 2;
    hasLyrics = tr.lyricsRenderLength > 0 && !tr.lyricsRenderArr.empty() ? 1 : 2;
    lightBeats_ = tabmarks::lightBeats(tr.beatRenderArr);
    buildWindows();
    PlayData& play = PlayData::Instance();
    play.beats_count = tr.beatRenderLength;
    play.total_time = static_cast<int>(musicScoreRender.totalTime);
    // Restart loads the accompaniment from musicUrl, so the new path must be stored before that
    // call.
    musicUrl = bgMusicPth;
    Restart();
}

// Lays out what depends on the string count: the cursor, one line per string and the band behind
// them. The lines of the previous score are destroyed first, as its count may differ.
void FishStrip::CreateLiner() {
    if (!LineParent) return;
    for (const auto& child : LineParent->children()) ::pellomar::destroy(*child);
    if (cursorObj) {
        // The cursor reaches from the top string to the bottom one: four strings have three spaces
        // between them. The max keeps the height from going negative when there is no track.
        place(*cursorObj, {kCursorOffset, 0}, {kCursorWidth, kSpaceHeight * static_cast<float>(std::max(curStringNum - 1, 0))});
    }
    if (collisionPoint) place(*collisionPoint, {kCursorOffset, 0}, {2, 2});
    const Template* line = prefab("FIshChoreItem");
    if (!line) return;
    for (int k = 0; k < curStringNum; ++k) {
        Node& n = line->instantiate(LineParent.get());
        n.setName("ChoreItem" + std::to_string(k + 1));
        place(n, {0, stringY(curStringNum, k)}, {gameScreenWidth, stringThickness(curStringNum, k)});
    }
    // The band holds every string and the lyrics under them: a guitar's six strings take a taller one.
    if (Node* band = node().find("Band")) {
        // With the top string at 100 and the lyrics at -160, the band runs from 155 down to -198:
        // it is 353 high and its middle stands at -21.5.
        const float top = stringY(curStringNum, 0) + kBandAbove, bottom = lyricsY() - kBandBelow;
        RectTransform& rt = rectOf(*band);
        rt.setSizeDelta({rt.sizeDelta().x, top - bottom});
        rt.setAnchoredPosition({rt.anchoredPosition().x, (top + bottom) / 2});
    }
}

// The lyrics hang below the lowest string, so they move down as the string count grows.
float FishStrip::lyricsY() const { return stringY(curStringNum, std::max(curStringNum - 1, 0)) - kLyricsBelow; }

// Turns the score's offsets and widths into one list of spans per row, which the windows use to
// tell what is in view. Chords and lyrics are entered only when their flags say that the score has
// them.
void FishStrip::buildWindows() {
    const TrackRender* t = track();
    std::vector<WindowItem> rows[RowCount];
    if (t) {
        const auto spans = [&](Row row, const Array<float>& offsets, const Array<float>& widths, int count) {
            for (int i = 0; i < count && static_cast<std::size_t>(i) < offsets.size(); ++i) {
                const float start = offsets[static_cast<std::size_t>(i)];
                const float width = static_cast<std::size_t>(i) < widths.size() ? widths[static_cast<std::size_t>(i)] : 0;
                // An item without a width still gets a span one unit long, so an offset of 300
                // with width 0 becomes 300 to 301 and can still come into view.
                rows[row].push_back({row, i, 0, start, start + std::max(width, 1.f)});
            }
        };
        spans(RowBeat, t->beatWidthOffsetArr, t->beatWidthArr, t->beatRenderLength);
        spans(RowMeasure, t->measureWidthOffsetArr, t->measureWidthArr, t->measureRenderLength);
        if (hasChord == 1) {
            std::vector<float> offsets, widths;
            for (const ChordRender& c : t->chordRenderArr) {
                offsets.push_back(c.chordOffsetWidth);
                // A chord brings only an offset, so each one is given a span of 120: a chord at
                // 480 stays in view until 600 has passed the left edge.
                widths.push_back(120);
            }
            spans(RowChord, Array<float>(offsets), Array<float>(widths), static_cast<int>(offsets.size()));
        }
        if (hasLyrics == 1) spans(RowLyrics, t->lyricsWidthOffsetArr, t->lyricsWidthArr, t->lyricsRenderLength);
    }
    // Rows that stayed empty are set too, which removes the items of a previous score.
    for (int r = 0; r < RowCount; ++r) windows[r].setItems(std::move(rows[r]));
}

float FishStrip::progress() const { return slider ? slider->value() : slider_.value(displacement); }

std::size_t FishStrip::nodesInView() const {
    std::size_t n = 0;
    for (const auto& row : live_) n += row.size();
    return n;
}

void FishStrip::reload() { layoutAll(); }

void FishStrip::layoutAll() {
    const glm::vec2 point = rowPoint();
    layoutMeasureWithPoint(point);
    layoutBeatWithPoint(point);
    if (hasChord == 1) layoutChoreWithPoint(point);
    if (hasLyrics == 1) layoutLyricsWithPoint(point);
}

// This is the same x that placeParents gives the row parents. The two must agree, or the windows
// would create nodes for a stretch other than the one on screen.
glm::vec2 FishStrip::rowPoint() const { return {kCursorOffset - displacement, 0}; }

// Brings one row's nodes in line with what is in view. The window compares its new range with the
// old one and fills enter_ and leave_ with positions in its item list, from which the score's own
// index is read.
void FishStrip::layoutRow(Row row, glm::vec2 point) {
    // The window covers the strip from the screen's left edge to its right one, plus one item ahead.
    const float left = -point.x;
    // With the row at x -500 and a screen 1320 wide, the range in score units is 500 to 1821.
    const float right = left + gameScreenWidth + 1;
    windows[row].move(left, right, enter_, leave_);
    // Leaving items go first, so their nodes are back in the pools when the entering ones ask for
    // some.
    for (std::size_t item : leave_) removeNode(row, windows[row].items()[item].index);
    for (std::size_t item : enter_) {
        const int index = windows[row].items()[item].index;
        if (row == RowBeat && right_.count(index)) continue; // a right beat has swum away
        if (Node* made = createNode(row, index)) live_[row][index].reset(made);
    }
}

Node* FishStrip::createNode(Row row, int index) {
    switch (row) {
    case RowBeat: return CreateBeat(index);
    case RowMeasure: return CreateMeasure(index);
    case RowChord: return CreateChore(index);
    case RowLyrics: return CreateLyrics(index);
    default: return nullptr;
    }
}

// Takes a node off the screen and hands it to the pool of its kind. An index with no live node is
// ignored, which happens when a right beat was removed earlier and its span leaves the window
// later.
void FishStrip::removeNode(Row row, int index) {
    auto it = live_[row].find(index);
    if (it == live_[row].end()) return;
    // The reference is copied before the entry is erased, because it is still needed to recycle
    // the node.
    Ref<Node> n = it->second;
    live_[row].erase(it);
    if (!n) return;
    switch (row) {
    case RowBeat:
        // The fret numbers beside a strum come from the kinds' pool and were only hung under the
        // note, so they are handed back separately. Left in place, they would turn up again on the
        // next beat that reuses this node.
        for (const auto& child : n->children()) {
            for (const auto& mark : child->children())
                if (mark->name() == "FretOne" || mark->name() == "FretTwo")
                    if (mark->activeSelf()) pools().StoreObj(mark->name() == "FretOne" ? "fretOne" : "fretTwo", *mark);
            // The note items stay with the beat node but are hidden, since its next beat may have
            // fewer notes; CreateNote switches on just those it fills.
            child->setActive(false);
        }
        beatPool().RecycleObject(*n);
        break;
    case RowChord: pools().StoreObj("chore", *n); break;
    case RowLyrics: pools().RecycleLyricsObject(*n); break;
    case RowMeasure: pools().StoreObj("measure", *n); break;
    default: break;
    }
}

// Empties the strip by destroying nodes instead of recycling them, both those on screen and those
// waiting in the pools. Restart uses it before building the windows anew.
void FishStrip::removeAllChildren() {
    for (int r = 0; r < RowCount; ++r) {
        for (auto& [index, n] : live_[r])
            if (n) ::pellomar::destroy(*n);
        live_[r].clear();
        // The window must forget what it held as in view, or the following layout would take those
        // items as already created. The list it fills is not used, as the nodes are gone by now.
        windows[r].clear(leave_);
    }
    beatPool().destroyAll();
    pools().destroyLyrics();
    // The nodes waiting in the kinds' lists would otherwise stay hidden where they were, one more set every restart.
    pools().destroyKinds();
}

// Returns null for an index outside the score or when the pool yields no node; layoutRow then
// records nothing for that beat.
Node* FishStrip::CreateBeat(int i) {
    const TrackRender* t = track();
    if (!t || i < 0 || i >= t->beatRenderLength || static_cast<std::size_t>(i) >= t->beatRenderArr.size()) return nullptr;
    Node* n = beatPool().GetObj(beatTemplate());
    if (!n) return nullptr;
    n->setParent(beatParent.get(), false);
    n->setName("Beat" + std::to_string(i));
    // A recycled node may still carry a scale from earlier use.
    n->transform().setLocalScale(glm::vec3(1));
    const float width = static_cast<std::size_t>(i) < t->beatWidthArr.size() ? t->beatWidthArr[static_cast<std::size_t>(i)] : 0;
    place(*n, {t->beatWidthOffsetArr[static_cast<std::size_t>(i)], 0}, {width, kBeatHeight});
    CreateNote(*n, i);
    return n;
}

// Fills a beat node with its notes. A node from the pool may have served another beat, so sprite,
// marks, size and visibility are set anew on each note item used here.
void FishStrip::CreateNote(Node& beatNode, int i) {
    const TrackRender& t = *track();
    const BeatRender& beat = t.beatRenderArr[static_cast<std::size_t>(i)];
    const float width = t.beatWidthArr[static_cast<std::size_t>(i)];
    const BeatRender* next = static_cast<std::size_t>(i + 1) < t.beatRenderArr.size()
                                 ? &t.beatRenderArr[static_cast<std::size_t>(i + 1)] : nullptr;
    const bool stroke = isStrokeBeat(beat);
    const Template* noteTemplate = prefab("FIshNoteItem");
    for (std::size_t k = 0; k < beat.noteRenderArr.size(); ++k) {
        const NoteRender& note = beat.noteRenderArr[k];
        const std::string name = "NoteItem" + std::to_string(k);
        // Items are found by name, so a recycled node keeps the ones it has, and only a beat with
        // more notes than any before it on this node makes new ones.
        Node* item = beatNode.find(name);
        if (!item && noteTemplate) {
            item = &noteTemplate->instantiate(&beatNode);
            item->setName(name);
        }
        if (!item) return;
        item->setActive(true);
        showSprite(item, "note");
        float itemWidth = width;
        // A note held into the next beat is drawn as one long pill: with widths of 60 and 90 it
        // becomes 150 wide. The held note of the next beat is hidden further down, so the sound is
        // not drawn twice. Notes of the two beats are matched by their place in the list.
        if (next && k < next->noteRenderArr.size() && next->noteRenderArr[k].isTied)
            itemWidth = width + t.beatWidthArr[static_cast<std::size_t>(i + 1)];
        ShowFret(*item, i, note.fret, stroke);
        Node* arrow = item->find("StrokeOrArrpeggioImage");
        if (stroke) {
            // A strum or arpeggio is one tall pebble over all its strings, with its arrow.
            const float span = kSpaceHeight * static_cast<float>(beat.noteRenderArr.size() - 1);
            // The pebble is centred between its outer strings, counting downwards from the first
            // note's string, and the extra 40 lets it reach 20 past each of them.
            const float middle = stringY(curStringNum, beat.noteRenderArr[0].index) - span / 2;
            const float height = span + 40;
            place(*item, {0, middle}, {itemWidth, height});
            StrokeOrArrpeggioArrow(*item, beat, height);
            ShowStrokeOrArrpeggioFret(*item, beat, middle);
            // One item stands for the whole strum, so the remaining notes get none of their own.
            break;
        }
        // The item may have shown a strum before it was recycled.
        setActive(arrow, false);
        place(*item, {0, stringY(curStringNum, note.index)}, {itemWidth, kNoteHeight});
        if (note.isTied) item->setActive(false);
    }
}

// Chooses which of the three marks the note shows. All three are switched on every call, because
// the item may come from another beat. A strum shows none of them; ShowStrokeOrArrpeggioFret
// writes its numbers beside the arrow instead.
void FishStrip::ShowFret(Node& item, int i, int fret, bool stroke) {
    const TrackRender* t = track();
    const FretMark mark = t ? fretMark(*t, i, fret) : FretMark{};
    Node* one = item.find("Fret1");
    Node* two = item.find("Fret2");
    Node* x = item.find("FretX");
    setActive(one, mark.kind == FretMark::Kind::OneDigit && !stroke);
    setActive(two, mark.kind == FretMark::Kind::TwoDigit && !stroke);
    setActive(x, mark.kind == FretMark::Kind::ChordTone && !stroke);
    if (mark.kind == FretMark::Kind::OneDigit) setText(one, std::to_string(fret));
    if (mark.kind == FretMark::Kind::TwoDigit) setText(two, std::to_string(fret));
}

// Both sprites are set each time, which also takes away the red ones that ChangeNoteColor puts on
// after a wrong beat.
void FishStrip::StrokeOrArrpeggioArrow(Node& item, const BeatRender& beat, float height) {
    Node* arrow = item.find("StrokeOrArrpeggioImage");
    if (!arrow) return;
    // Body and head are laid out in the arrow's panel, half the pebble's height; a downward one is turned round.
    const StrokeArrow a = strokeArrow(beat);
    arrow->setActive(true);
    arrow->transform().setLocalEulerAngles({0, 0, a.down ? 180.f : 0.f});
    place(*arrow, {0, 0}, {kArrowWidth, height * 0.5f});
    showSprite(arrow->find("ArrowBody"), a.arpeggio ? "arpeggio_body" : "strum_body");
    showSprite(arrow->find("ArrowTop"), "correct_arrow");
}

void FishStrip::ShowStrokeOrArrpeggioFret(Node& item, const BeatRender& beat, float middle) {
    // Only a beat with its own fingering has a chord its notes can lie off.
    if (beat.fingerArr.empty()) return;
    bool previousGot = false;
    for (std::size_t m = 0; m < beat.noteRenderArr.size(); ++m) {
        const NoteRender& note = beat.noteRenderArr[m];
        // A note beyond the end of the fingering counts as differing, so its number is shown.
        const bool differs = m >= beat.fretArr.size() || beat.fretArr[m] != note.fret;
        // Notes that follow the chord show nothing until one differs; from there on each matching
        // note gets a dot. With the chord at 0, 2, 2, 1 and the notes at 0, 3, 2, 1, the first
        // shows nothing, the second shows 3 and the last two show dots.
        if (!differs && !previousGot) continue;
        const bool twoDigits = differs && note.fret >= 10;
        Node* digit = pools().GetGameObject(twoDigits ? "fretTwo" : "fretOne", &KindPools::CreateGameObject);
        // When the pool yields no node the run of dots stops, until another note differs.
        previousGot = digit != nullptr;
        if (!digit) continue;
        digit->setParent(&item, false);
        digit->setName(twoDigits ? "FretTwo" : "FretOne");
        setText(digit->find("Text"), differs ? std::to_string(note.fret) : "·");
        // Each number stands beside its own string, whichever strings the strum covers.
        place(*digit, {kStrokeFretX, stringY(curStringNum, note.index) - middle}, rectOf(*digit).sizeDelta());
    }
}

Node* FishStrip::CreateChore(int c) {
    const TrackRender* t = track();
    if (!t || c < 0 || static_cast<std::size_t>(c) >= t->chordRenderArr.size()) return nullptr;
    const ChordRender& chord = t->chordRenderArr[static_cast<std::size_t>(c)];
    Node* n = pools().GetGameObject("chore", &KindPools::CreateGameObject);
    if (!n) return nullptr;
    n->setParent(choreParent.get(), false);
    n->setName("ChorePic" + std::to_string(chord.chordRenderIndex));
    // A chord without frets has nothing to draw. Its card goes straight back to the pool, and null
    // keeps it out of the live nodes.
    if (chord.fretArr.empty()) {
        pools().StoreObj("chore", *n);
        return nullptr;
    }
    setText(n->find("MarkName"), chord.markName);
    ChordNode* drawer = chordNodeOf(*n);
    // The diagram shown hangs from the card's top; its foot stands just above the top string, however many.
    const glm::vec2 card = rectOf(*n).sizeDelta();
    Node* shown = drawer ? drawer->gameObject() : nullptr;
    const float shownHeight = shown ? rectOf(*shown).sizeDelta().y * shown->transform().localScale().y : card.y;
    // A diagram 200 high at scale 0.5 counts as 100. On a card 120 high the card's middle then
    // stands 57.5 above the top string, since 17.5 + 100 - 60 = 57.5, which leaves the diagram's
    // foot at 17.5.
    place(*n, {chord.chordOffsetWidth, stringY(curStringNum, 0) + kChordFoot + shownHeight - card.y / 2}, card);
    if (!drawer) return n;
    // A four-string track reads only the first four entries of the chord's arrays.
    std::vector<int> frets = widen(chord.fretArr.vector()), fingers = widen(chord.fingerArr.vector());
    const std::size_t strings = static_cast<std::size_t>(drawer->StringNumber);
    if (frets.size() > strings) frets.resize(strings);
    if (fingers.size() > strings) fingers.resize(strings);
    // The card shows the name in its own large letters; the diagram draws no name row.
    drawer->initChordData("", 0, frets, fingers);
    drawer->drawChordUI();
    return n;
}

// Shows the diagram that fits the string count and returns its drawer, or null when the card has
// no such diagram. A drawer is made once per diagram node and found again when the pool hands out
// the same card. The pointer belongs to chordNodes_ and is not to be kept by the caller.
ChordNode* FishStrip::chordNodeOf(Node& card) {
    const bool guitar = curStringNum != kUkuleleStrings;
    Node* ukulele = card.find("Ukulele");
    Node* six = card.find("Guitar");
    setActive(ukulele, !guitar);
    setActive(six, guitar);
    Node* diagram = guitar ? six : ukulele;
    if (!diagram) return nullptr;
    // Restart destroys the cards, so entries whose diagram is gone are dropped here; otherwise the
    // list would grow with each run.
    std::erase_if(chordNodes_, [](const auto& entry) { return !entry.first; });
    for (auto& [shown, drawer] : chordNodes_)
        if (shown.get() == diagram) return drawer.get();
    CCStaveSpriteSet* sprites = CCStaveSpriteSet::Instance();
    std::unique_ptr<ChordNode> drawer =
        guitar ? std::make_unique<ChordNode>(*diagram, sprites) : std::make_unique<UkuleleChordNode>(*diagram, sprites);
    // The drawer files the glyph set under its diagram; it belongs to the strip, which outlives its pooled cards.
    if (sprites) sprites->setOnParent(&node());
    // Each drawer is held through its own unique_ptr, so pointers to it stay valid when the vector
    // moves its entries.
    chordNodes_.emplace_back(Ref<Node>(diagram), std::move(drawer));
    return chordNodes_.back().second.get();
}

Node* FishStrip::CreateLyrics(int j) {
    const TrackRender* t = track();
    if (!t || j < 0 || static_cast<std::size_t>(j) >= t->lyricsRenderArr.size()) return nullptr;
    Node* n = lyricsParent ? pools().GetLyricsObj(lyricsTemplate(), *lyricsParent) : nullptr;
    if (!n) return nullptr;
    n->setName("LyricsItem" + std::to_string(j));
    const float width = static_cast<std::size_t>(j) < t->lyricsWidthArr.size() ? t->lyricsWidthArr[static_cast<std::size_t>(j)] : 40;
    place(*n, {t->lyricsWidthOffsetArr[static_cast<std::size_t>(j)], lyricsY()}, {std::max(width, 40.f), kLyricsHeight});
    // The text is written on the item itself and on its child, so a template may carry its Text in
    // either place.
    setText(n, t->lyricsRenderArr[static_cast<std::size_t>(j)].data);
    setText(n->find("Text"), t->lyricsRenderArr[static_cast<std::size_t>(j)].data);
    return n;
}

// Draws the line at the start of a measure. No line follows the last measure, so its item also
// shows a closing one, twice as wide, at its end.
Node* FishStrip::CreateMeasure(int m) {
    const TrackRender* t = track();
    if (!t || m < 0 || static_cast<std::size_t>(m) >= t->measureWidthOffsetArr.size()) return nullptr;
    Node* n = pools().GetGameObject("measure", &KindPools::CreateGameObject);
    if (!n) return nullptr;
    n->setParent(measureParent.get(), false);
    n->setName("measure" + std::to_string(m));
    const float height = kSpaceHeight * static_cast<float>(std::max(curStringNum - 1, 0));
    place(*n, {t->measureWidthOffsetArr[static_cast<std::size_t>(m)], 0}, {2, height});
    Node* closing = n->find("Image");
    const bool last = m + 1 == t->measureRenderLength;
    // This is set for each measure, since a recycled item may have been the last one before.
    setActive(closing, last);
    if (last && closing) place(*closing, {t->measureWidthArr[static_cast<std::size_t>(m)], 0}, {4, height});
    return n;
}

// ---------------------------------------------------------------------------------------------------------------
// Playing

void FishStrip::placeParents() {
    // The row parents carry the scroll, while their items keep fixed offsets from the score;
    // moving four nodes therefore moves the whole strip.
    for (Node* parent : {beatParent.get(), measureParent.get(), choreParent.get(), lyricsParent.get()})
        if (parent) place(*parent, {kCursorOffset - displacement, 0}, {0, 0});
}

// Starts or restarts the count. isRun is not touched here: the strip begins to move only when
// Timer has counted to the end.
void FishStrip::startCountdown() {
    isTimer = 1;
    curTime = kCountdownFrom;
    currentTime = 0;
    // The count stands on the strings behind the fish, where the played notes will go, so that the notes it counts
    // towards show whole.
    if (Node* board = showTime.get()) {
        const float middle = (stringY(curStringNum, 0) + stringY(curStringNum, std::max(curStringNum - 1, 0))) / 2;
        rectOf(*board).setAnchoredPosition({kCountdownX, middle});
    }
    setActive(showTime.get(), true);
    if (showTimeText) showTimeText->setText(std::to_string(curTime));
}

void FishStrip::stopCountdown() {
    isTimer = 0;
    curTime = kCountdownFrom;
    setActive(showTime.get(), false);
}

// Begins with the count-down, not with movement. A finished run is taken back to its start first.
// With isSlider off, the beat index is advanced by reachBeat alone and no longer derived from the
// position.
void FishStrip::Play() {
    if (!loaded()) return;
    if (ended_) Restart();
    startCountdown();
    isSlider = false;
}

// Also ends a count-down that is still going, so the next Play counts from three again. The
// position is kept, and isSlider lets the beat index follow the slider from here on.
void FishStrip::Pause() {
    if (isTimer) stopCountdown();
    accompaniment.stop();
    isRun = false;
    if (onPauseVideoCallback) onPauseVideoCallback();
    isSlider = true;
}

void FishStrip::PauseOrStart() {
    Node* caption = buttonParent ? buttonParent->find("StartOrPauseBtn/Text") : nullptr;
    Text* text = caption ? caption->get<Text>() : nullptr;
    // The count-down counts as playing, so a press during it cancels it instead of starting a
    // second one.
    const bool start = !isRun && !isTimer;
    if (start) {
        if (ended_) Restart();
        startCountdown();
        if (text) text->setText("暂停");
        accompaniment.start(curPlayTime, speedValue);
        isSlider = false;
    } else {
        if (text) text->setText("开始");
        if (isTimer) stopCountdown();
        accompaniment.stop();
        isRun = false;
        isSlider = true;
    }
}

// Returns the strip to its start and clears what the last run left: nodes, verdict sets, counters
// and accompaniment. AccessController ends with it, and it also serves the restart button, a
// finished run that is played again and a slider drawn back to the start.
void FishStrip::Restart() {
    isRun = false;
    ended_ = false;
    displacement = 0;
    placeParents();
    if (slider) {
        movingSlider_ = true;
        // The handle is moved without notifying, since SliderController itself calls Restart and
        // would otherwise be entered again.
        slider->setValueWithoutNotify(0);
        movingSlider_ = false;
    }
    removeAllChildren();
    // removeAllChildren cleared the windows, so they need their items again before reload can lay
    // anything out.
    buildWindows();
    collisionIndex = 0;
    // Verdicts still on their way from the last run no longer find their beat here, and
    // dealAudioCallBack drops them.
    awaiting_.clear();
    right_.clear();
    wrong_.clear();
    heard_.clear();
    if (fishParentTran)
        for (const auto& fish : fishParentTran->children())
            if (fish->activeSelf()) fish->setActive(false);
    // The video is told of the restart before the new accompaniment is loaded.
    if (onResetVideoCallback) onResetVideoCallback();
    rightBeatNum = 0;
    if (look_.listens) {
        _resetGameScore();
        onGameScoreChanged(_curGameScore);
    }
    // Every restart has its accompaniment back, the demo's too.
    accompaniment.clear();
    addAudioTrackName(musicUrl);
    curPlayTime = 0;
    accompaniment.start(curPlayTime, speedValue);
    accompaniment.stop();
    // The layout relies on displacement being 0 and on right_ being empty; a beat still listed
    // there would not be drawn again.
    reload();
    _updateCurBeatIndex();
    // Only a strip filled through setData counts in by itself, and not for homework; the others
    // wait for Play.
    if (look_.listens && isInBranchTimeLine && !isHomeWork) startCountdown();
}

// Handles each change of the slider. When onFrame moves the handle during a run, movingSlider_ is
// set and only the layout is refreshed; otherwise the value becomes the new position.
void FishStrip::SliderController(float value) {
    if (!movingSlider_ && !isRun) {
        // The child moves the strip, in the count-down too: the cursor's beat follows it, or every beat passed over
        // would be reached, and judged, at once as the run starts.
        isSlider = true;
        displacement = slider_.displacement(value);
        placeParents();
        _updateCurBeatIndex();
        // Drawing the slider back to the start after the run has ended, or after right beats,
        // begins a new run. Restart brings back the beats that have vanished and does its own
        // layout, hence the return.
        if (value <= 0 && displacement <= 0 && loaded() && (collisionIndex != 0 || ended_ || rightBeatNum > 0)) {
            collisionIndex = 0;
            Restart();
            return;
        }
    }
    layoutAll();
}

// The position is a share of the score's width: 0.25 of a strip 4000 units long gives a
// displacement of 1000. While the strip runs, the position is not taken over.
void FishStrip::ScrollViewController(glm::vec2 position) {
    if (!isRun) {
        displacement = position.x * totalWidth();
        placeParents();
        _updateCurBeatIndex();
        if (position.x <= 0) collisionIndex = 0;
    }
    layoutAll();
}

void FishStrip::SliderOnclick() {
    if (isRun) return;
    isSlider = true;
    logInfo("碰撞点的索引 {}", collisionIndex);
}

void FishStrip::_updateCurBeatIndex() {
    // During play the index must not be recomputed from the position: reachBeat advances it one
    // beat at a time, and a jump would leave a beat without its verdict.
    if (!isSlider) return;
    collisionIndex = displacement > 0 ? clock.beatAt(displacement) : 0;
}

// Counts whole seconds: the board shows 3, then 2, then 1, and after the third second the run
// starts. A frame without a count-down leaves at once.
void FishStrip::Timer(float dt) {
    if (isTimer != 1) return;
    currentTime += dt;
    if (currentTime < 1) return;
    curTime -= 1;
    if (curTime <= 0) {
        isTimer = 0;
        curTime = kCountdownFrom;
        isRun = true;
        if (look_.listens && playAfterCountdownCallback) playAfterCountdownCallback();
        if (onPlayVideoCallback) onPlayVideoCallback();
        // curPlayTime is kept over a pause, so the accompaniment resumes where the strip stands.
        accompaniment.start(curPlayTime, speedValue);
        setActive(showTime.get(), false);
    }
    if (showTimeText) showTimeText->setText(std::to_string(curTime));
    // Time beyond the full second is dropped, so each step lasts at least one second and a long
    // frame never skips a number.
    currentTime = 0;
}

// Advances the run by one frame. Displacement moves first, then the parents and windows, so the
// beat that reachBeat handles already has its node; the playing time comes after that, as it
// depends on the beat index.
void FishStrip::onFrame() {
    const float dt = Time::delta();
    if (isRun && loaded()) {
        SetBubbleMove(dt);
        if (slider) {
            movingSlider_ = true;
            slider->setValue(slider_.value(displacement));
            movingSlider_ = false;
        }
        displacement += clock.speed() * dt;
        placeParents();
        layoutAll();
        // The end is noted here but acted on last, so a beat reached in the same frame is still
        // sent out before the result is shown.
        const bool end = clock.atEnd(displacement, look_.endsAtExactEnd);
        reachBeat();
        curPlayTime = clock.timeAt(displacement, collisionIndex, curPlayTime);
        accompaniment.follow(curPlayTime);
        if (end) endOfRun();
    }
    Timer(dt);
}

void FishStrip::SetBubbleMove(float dt) {
    // The value falls from 1 to 0 in five seconds and then starts at 1 again. A RawImage scrolls
    // its texture by it; any other node is lifted instead, so 0.25 stands for 120 units.
    bubbleY = bubbleY > 0 ? bubbleY - kBubbleSpeed * dt : 1;
    if (bubbleRawImage) bubbleRawImage->setUvRect({0, bubbleY, 1, 1});
    else if (bubbleNode) rectOf(*bubbleNode).setAnchoredPosition({0, (1 - bubbleY) * kBubbleRise});
}

// Handles at most one beat per frame. The index goes into the beat array without a check of its
// own, which relies on the clock having been built from the same track.
void FishStrip::reachBeat() {
    if (!clock.reached(displacement, collisionIndex)) return;
    const TrackRender* t = track();
    const BeatRender& beat = t->beatRenderArr[static_cast<std::size_t>(collisionIndex)];
    if (Image* spot = spotImage ? spotImage->get<Image>() : nullptr) {
        tween::fade(*spot, 1, kSpotSeconds).onComplete(bind(this, [this] {
            if (Image* s = spotImage ? spotImage->get<Image>() : nullptr) tween::fade(*s, 0, kSpotSeconds);
        }));
    }
    lights(collisionIndex);
    // A rest still flashes the spot and hops, but it is not sent out, so no verdict is awaited for
    // it.
    if (beat.isEmpty != 1) _dispatchGameBeatRender(beat);
    auto live = live_[RowBeat].find(collisionIndex);
    if (live != live_[RowBeat].end() && live->second && live->second->activeSelf()) {
        Node& n = *live->second;
        tween::localMoveAxis(n, 1, kHopDepth, kHopSeconds).ease(Ease::OutBack);
        tween::localMoveAxis(n, 1, 0, kHopSeconds).ease(Ease::OutBack).delay(kHopBackDelay);
    }
    // The index moves on only after the beat has been lit, sent and animated, as those steps still
    // use it.
    ++collisionIndex;
}

void FishStrip::lights(int i) {
    if (!BLEHelper::exists()) return;
    BLEHelper& ble = BLEHelper::instance();
    // Fret lights are for a connected four-string instrument, and they stay off in the volume
    // mode, where recordVolumeCallback does the blinking.
    if (!ble.isConnected || curStringNum != 4 || ble.isVolumeCosplaMode) return;
    if (i < 0 || static_cast<std::size_t>(i) >= lightBeats_.size()) return;
    // A sounding beat is lit steadily at the cursor; the next one to play flashes.
    if (!lightBeats_[static_cast<std::size_t>(i)].empty) _turnOnBeatRenderLight(i, false);
    _findAndTurnOnNextBeatToFlash(i + 1);
}

void FishStrip::_findAndTurnOnNextBeatToFlash(int k) { applyLight(fretLights.lookAhead(lightBeats_, k)); }

void FishStrip::_turnOnBeatRenderLight(int i, bool flash) { applyLight(fretLights.light(lightBeats_, i, flash)); }

void FishStrip::applyLight(const LightCommand& command) {
    // The capo comes from the track and counts as 0 when there is none.
    tabmarks::applyLight(command, curStringNum, track() ? track()->capo : 0);
}

// Sends a reached beat to the recogniser, or in the demo straight back as a verdict. With
// enableAudioProcess off nothing is sent, so the beats pass without being judged.
void FishStrip::_dispatchGameBeatRender(const BeatRender& beat) {
    if (!enableAudioProcess) return;
    const TrackRender* t = track();
    audioEvent.timeStamp = AudioProcess::AudioPtr() ? AudioProcess::getTimeStamp() : 0;
    audioEvent.soundArr = beat.soundArr;
    audioEvent.beatIndex = beat.beatRenderIndex;
    audioEvent.duration = beat.beatTime;
    audioEvent._tuneArr = t->tuneArr;
    audioEvent._adKey = t->_adKey;
    // The beat is registered before it is sent, so its verdict is known whenever it comes.
    // beatRenderIndex is also used by ChangeNoteColor to find the beat and its node, so it has to
    // equal the beat's place in beatRenderArr.
    awaiting_.insert(beat.beatRenderIndex);
    if (!look_.listens) {
        // The demo hears nothing: every beat is taken as played with its fixed status.
        audioCallBack(rat, beat.beatRenderIndex, 0, 0, 0, collisionIndex);
        return;
    }
    // These fields are filled only when the application has this mode on. The valid frequencies
    // are worked out from the beat's own and from those still ringing, so they are computed last.
    if (ApplicationData::Instance().sfftFlag) {
        audioEvent.sfftFlag = 1;
        audioEvent.sfft_isFirst = 0;
        audioEvent.sfft_isBeforeSame = 0;
        audioEvent.sfft_enableDetectEndPoint = 0;
        audioEvent.sfft_referFreArr = AudioProcess::convertSoundArrToFreArr(t->tuneArr, beat.soundArr, 0);
        const std::vector<int> ringing = ringingPairs(*t, beat.beatRenderIndex, curStringNum);
        audioEvent.sfft_tieFreArr = AudioProcess::convertSoundArrToFreArr(t->tuneArr, Array<int>(ringing), 0);
        audioEvent.sfft_validFreArr = AudioProcess::validFreArr(t->tuneArr, beat.soundArr, curStringNum, 0,
                                                                audioEvent.sfft_referFreArr, audioEvent.sfft_tieFreArr);
    }
    if (AudioProcess::AudioPtr()) AudioProcess::audioDispatch(audioEvent);
}

// ---------------------------------------------------------------------------------------------------------------
// Judging

void FishStrip::audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int, int) {
    // A static function, as the engine takes a plain callback; reserve carries the beat's index
    // back. The status may be adjusted by getNewStatus first, and heard is worked out from the
    // adjusted value.
    logInfo("audioCallBack status:{} ,reserve:{}", status, reserve);
    FishStrip* layer = _panelLayer.get();
    if (layer && layer->look_.listens && ApplicationData::Instance().sfftFlag)
        status = AudioProcess::getNewStatus(status, offsetTime);
    // Verdicts reach the strip between frames, on the main thread.
    const bool heard = status != 0 || isExistEndPoint != 0;
    // The task captures plain values and looks the strip up again when it runs, because the strip
    // may have been destroyed or replaced in the meantime. Without an engine the verdict is lost.
    if (Engine::exists())
        Engine::current().queue().post([status, reserve, heard] {
            if (FishStrip* shown = _panelLayer.get()) shown->dealAudioCallBack(status, reserve, heard);
        });
}

// Takes a verdict on the main thread. Erasing the beat from awaiting_ is the test as well as the
// bookkeeping, so a second verdict for the same beat is dropped like a foreign one.
void FishStrip::dealAudioCallBack(int status, int reserve, bool heard) {
    // A verdict for a beat this run did not send (from before a restart, or another strip's) is dropped.
    if (!awaiting_.erase(reserve)) return;
    if (heard) heard_.insert(reserve);
    changeBeatNode(status, reserve);
}

// Records a verdict and shows it. Lesson results reach this method directly, without passing
// through awaiting_, so it must not rely on the beat having been sent by this run.
void FishStrip::changeBeatNode(int status, int beatIndex) {
    if (look_.listens) {
        scorer.feed(status);
        judgedAnswerShown(status != 0, "beat " + std::to_string(beatIndex + 1),
                          status != 0 ? "the beat vanishes with a star" : "the beat turns red");
    }
    PlayData::Instance().play_beats_status_arr.push_back(status);
    ChangeNoteColor(status, beatIndex);
}

// Status 0 marks the beat as wrong and any other value as right. The beat is entered in wrong_ or
// right_ even if its node is out of view, because the verdict may come after the beat has left the
// screen.
void FishStrip::ChangeNoteColor(int status, int beatIndex) {
    const TrackRender* t = track();
    if (!t || beatIndex < 0 || static_cast<std::size_t>(beatIndex) >= t->beatRenderArr.size()) return;
    auto live = live_[RowBeat].find(beatIndex);
    Node* beatNode = live != live_[RowBeat].end() ? live->second.get() : nullptr;
    if (status == 0) {
        wrong_.insert(beatIndex);
        if (!beatNode) return;
        const BeatRender& beat = t->beatRenderArr[static_cast<std::size_t>(beatIndex)];
        const StrokeArrow arrow = strokeArrow(beat);
        for (const auto& child : beatNode->children()) {
            // A beat node may have other children, so only the note items get the red pictures.
            if (child->name().find("NoteItem") == std::string::npos) continue;
            showSprite(child.get(), "note_error");
            showSprite(child->find("FretX"), "error_x");
            if (Node* a = child->find("StrokeOrArrpeggioImage"); a && a->activeSelf()) {
                showSprite(a->find("ArrowTop"), "error_arrow");
                if (arrow.shown) showSprite(a->find("ArrowBody"), arrow.arpeggio ? "error_arpeggio" : "error_strumming");
            }
        }
        return;
    }
    // A right beat counts once, however many notes it has; the stars show for it and it swims away.
    ++rightBeatNum;
    // The beat must be in right_ before its node goes, as this set is what keeps layoutRow from
    // creating the node again when the beat comes back into view.
    right_.insert(beatIndex);
    ShowStar();
    if (beatNode) removeNode(RowBeat, beatIndex);
}

// Fades the stars in and out, each with a time from the table. The seventh star starts over with
// the first time, 0.1 seconds.
void FishStrip::ShowStar() {
    if (!starParent) return;
    std::size_t k = 0;
    for (const auto& star : starParent->children()) {
        Image* image = star->get<Image>();
        if (!image) continue;
        const float seconds = kStarFades[k++ % kStarFades.size()];
        // Right beats can follow each other faster than a star fades, so a fade still under way is
        // stopped before the next begins.
        tween::kill(*image);
        tween::fade(*image, 1, seconds).onComplete(bind(this, [image, seconds] { tween::fade(*image, 0, seconds); }));
    }
}

void FishStrip::endOfRun() {
    // ended_ lets the result go out once per run. It stays set until Restart, and Play and
    // PauseOrStart read it to begin from the start again.
    if (ended_) return;
    isRun = false;
    ended_ = true;
    accompaniment.stop();
    ShowResult();
    if (BLEHelper::exists()) BLEHelper::instance().TurnOffAllLight();
}

// Reports the finished run. The demo sends fixed values and only counts its plays; a listening
// strip is judged by the right beats against the beats that count and the pass share, and its play
// count comes back from the verdict.
void FishStrip::ShowResult() {
    const TrackRender* t = track();
    const int counted = t ? countedBeats(*t) : 0;
    if (look_.demoReport) {
        playTimes += 1;
        if (gameResultCallback) gameResultCallback(2, 0, 0, 0, 0, 5, "", "", -1, 0);
        return;
    }
    const RunVerdict verdict = judgeRun(rightBeatNum, counted, passPercentage, playTimes);
    playTimes = verdict.playTimes;
    // With third set the reported score is 0, while resultJson still receives the real total.
    const int score = verdict.third ? 0 : totalScore;
    if (!isBranchTimeLine && gameResultCallback)
        gameResultCallback(verdict.status, score, 0, 0, 0, 6, resultJson(totalScore), "", -1, 0);
    const bool action = verdict.third || verdict.passed;
    if (action && gameOverAction) gameOverAction();
    if (isRecording && isBranchTimeLine && gameOverAction) gameOverAction();
    onStaveGameOverEvent(_curGameScore);
}

// ---------------------------------------------------------------------------------------------------------------
// Sound, lights and score

void FishStrip::startAudioProcess() {
    // Without an engine there is nothing to switch on. Otherwise the callback is set again on each
    // call, since another strip or screen may have taken it meanwhile.
    if (!AudioProcess::AudioPtr()) return;
    AudioProcess::audioCallBackWith(CallBackDelegate(&FishStrip::audioCallBack), 1);
    AudioProcess::setRecognizeType(0);
    AudioProcess::enableRecognize(1);
    AudioProcess::enableCal(1);
    accompaniment.resetAudioES();
}

void FishStrip::addAudioTrackName(const std::string& path) {
    accompaniment.load(path, musicScoreRender.totalTime, enableBackAudioPlay);
}

void FishStrip::setBackAudioEnable(bool enable) {
    enableBackAudioPlay = enable;
    accompaniment.setEnabledOrScore(enable, musicScoreRender.trackNum);
}

void FishStrip::turnOnMetronome() { MidiPlayer::turnOnTrack(musicScoreRender.trackNum, -1); }
void FishStrip::turnOffMetronome() { MidiPlayer::turnOffTrack(musicScoreRender.trackNum, -1); }

void FishStrip::recordVolumeCallback(float volume) {
    // Like audioCallBack this is static and uses no strip, only the shared helper; a volume of 12
    // is passed on as 7.
    if (BLEHelper::exists()) BLEHelper::instance().doLedBlink(volume - 5);
}

void FishStrip::initGameScore() {
    // The scorer calls back through a reference that is tested first, so a score is passed on only
    // while the strip is there.
    scorer.setUp([self = Ref<FishStrip>(this)](const GameScore& score) {
        if (self) self->OnGameScoreUpdate(score);
    });
}

void FishStrip::_resetGameScore() {
    totalScore = 0;
    _curGameScore = {};
    scorer.reset();
}

void FishStrip::OnGameScoreUpdate(const GameScore& score) {
    _curGameScore = score;
    // The total is cut, not rounded: 87.9 is kept as 87.
    totalScore = static_cast<int>(std::trunc(score.curTotalScore));
    onGameScoreChanged(_curGameScore);
}

// ---------------------------------------------------------------------------------------------------------------
// The demo strip as a lesson resource

void CourseFishDemoGameLayer::setRecognizeMode(int) {
    throw ScriptError("CourseFishDemoGameLayer.setRecognizeMode is not implemented");
}

// Moves a strip that is not running to a share of the score, 0 to 1. During a run the call is
// ignored, so callers that want to move a playing strip have to pause it first, as BITPause does.
void CourseFishDemoGameLayer::setPlayProgress(float progress) {
    if (isRun) return;
    // The position is set whatever the child may do; the hand scrolling stays as it was.
    const bool scroll = enableScroll;
    setEnableScroll(false);
    Slider* s = progressSlider();
    // A changed slider value reaches SliderController through the slider's own event. When there
    // is no slider, or it already stands at the value, SliderController is called by hand so that
    // the position is applied all the same.
    if (s && s->value() != progress) {
        logInfo("========= setModelPlay progress={}", progress);
        s->setValue(progress);
    } else {
        displacement = progress * totalWidth();
        SliderController(progress);
    }
    setEnableScroll(scroll);
}

// Puts the strip into the lesson's layout and loads the resource's score. Without a resource
// nothing changes, not even the parent.
void CourseFishDemoGameLayer::Show(Node& parent, const ZIR::BITResourcePtr& resource, ZIR::BITShowMode) {
    if (!resource) return;
    isGameEnd = false;
    const bool wasActive = node().activeSelf();
    node().setParent(&parent, false);
    // A lesson keeps its video above a band at the bottom of the screen: the strings lie in that band, the chord
    // boxes just over the video's lower edge.
    rectOf(node()).setAnchoredPosition({0, -kLessonBandLift});
    node().setActive(true);
    // The resource already loaded is not parsed again. If the strip was hidden it returns to the
    // start; if it was visible it keeps its position.
    if (_curBITResource && _curBITResource->id == resource->id) {
        if (!wasActive) setPlayProgress(0);
        return;
    }
    _curBITResource = resource;
    std::string scorePath, music;
    if (const auto* d = resource->dataAs<ZIR::StaveData>()) {
        const std::string lesson = LessonData::Instance().getCurrentLessonId();
        scorePath = LessonUtil::URLtoLessonPath(d->qvtName, lesson, false);
        music = LessonUtil::URLtoLessonPath(d->accompaniment_url, lesson, false);
    }
    const std::string path = LessonUtil::findQvtPath(scorePath);
    logInfo("QvtFile___________{}", path);
    // The lesson's accompaniment is the strip's music from the start: a score file is no recording to load.
    AccessController(path, music);
    // This follows AccessController because it passes on the track number of the score just
    // loaded.
    setBackAudioEnable(true);
    // The playing time is the loaded score's, for every resource shown: none is given with the resource.
    if (score().totalTime > 0) totalTime = score().totalTime;
}

// Applies a play event from the lesson, either live or while a recording is sought or replayed.
// The position is worked out from the time passed since the event, so a strip that joins late
// starts where the others already are.
void CourseFishDemoGameLayer::BITPlay(const ZIR::BITEvent& event, int curTimeMs, bool isPlay, float bitSpeed) {
    if (!node().activeInHierarchy() || !enabled()) return;
    const auto* play = event.payload<ZIR::BITEvent_Play>();
    if (!play) return;
    const float length = totalTime > 0 ? totalTime : score().totalTime;
    if (length <= 0) return;
    // A negative time means that there is no timeline to compare with, and the event counts as
    // just sent. Otherwise milliseconds become seconds.
    const float elapsed = curTimeMs >= 0 ? static_cast<float>(curTimeMs - event.absoluteTime) / 1000 : 0;
    const bool due = elapsed >= static_cast<float>(play->countdown);
    // With x 0.25, a length of 80 seconds, a countdown of 3 and 5 seconds elapsed, the progress is
    // (20 + 5 - 3) / 80 = 0.275. Until the countdown is over it stays at x.
    const float progress = due ? (play->x * length + elapsed - static_cast<float>(play->countdown)) / length : play->x;
    // When the lesson is not playing, the strip is only placed. In free play the elapsed time is
    // left out, because there the strip does not advance by itself.
    if (!isPlay) {
        setPlayProgress(play->mode == ZIR::BITPlayMode_FreePlay ? play->x : progress);
        return;
    }
    if (!due) return;
    switch (play->mode) {
    case ZIR::BITPlayMode_TeacherPlay:
    case ZIR::BITPlayMode_ModelPlay:
        if (progress == 0 && isGameEnd) isGameEnd = false;
        [[fallthrough]];
    case ZIR::BITPlayMode_StudentPlay:
        // The position is set before Play, since it is refused once the strip runs.
        setPlayProgress(progress);
        speedValue = bitSpeed;
        Play();
        break;
    case ZIR::BITPlayMode_FreePlay:
        setSpeed(1);
        // In free play the strip is not started; the slider is opened to the hand instead.
        setEnableScroll(true);
        break;
    default: break;
    }
}

void CourseFishDemoGameLayer::setGameOver(bool b) {
    logError("setGameOver {}", b);
    isGameEnd = b;
}

void CourseFishDemoGameLayer::setEnableScroll(bool enable) {
    enableScroll = enable;
    if (Slider* s = progressSlider()) s->setInteractable(enable);
}

void CourseFishDemoGameLayer::setSpeed(float speed) {
    speedValue = speed;
    MidiPlayer::setSpeed(speed);
}

void CourseFishDemoGameLayer::addStaveData(int beatIndex, int status, int trackIndex) {
    // Only the two tracks a score practice has keep their results.
    if (trackIndex < 0 || trackIndex >= static_cast<int>(beatStatusResultDict.size())) return;
    // The parameter hides the strip's own trackIndex, so this is the track the result belongs to,
    // not the one shown. A later result for the same beat replaces the earlier one.
    beatStatusResultDict[static_cast<std::size_t>(trackIndex)][beatIndex] = status;
    showPlaybackData = true;
}

void CourseFishDemoGameLayer::clearStaveData(bool) {
    showPlaybackData = false;
    for (auto& results : beatStatusResultDict) results.clear();
}

void CourseFishDemoGameLayer::setStaveData(const ZIR::PracticeStaveData& data) {
    addStaveData(data.beatIndex, data.status, data.trackIndex);
    // The result is shown at once on the beat, whichever track it was stored for.
    changeBeatNode(data.status, data.beatIndex);
}

void CourseFishDemoGameLayer::PlaybackData(const ZIR::BITEvent& event, int, bool) {
    // Results from a lesson are replayed only with inLiveMode above 1 and while the strip is
    // active and enabled.
    if (!node().activeInHierarchy() || !enabled() || inLiveMode <= 1) return;
    const auto* results = event.payload<ZIR::BITEvent_StaveData>();
    if (!results) return;
    for (const ZIR::BITEventData_StaveData& r : results->children) {
        addStaveData(r.beatIndex, r.status, r.trackIndex);
        changeBeatNode(r.status, r.beatIndex);
    }
}

// Follows someone else's scrolling in one of four ways: live moves are applied one per frame, a
// recording being played runs them by their times, a seek in a recording jumps to the move due at
// that time, and a live strip that is not playing takes the last position.
void CourseFishDemoGameLayer::Move(const ZIR::BITEvent& event, int curTimeMs, bool isPlay) {
    if (event.type != ZIR::BITEventType_Scroll || !node().activeInHierarchy() || !enabled()) return;
    const auto* scroll = event.payload<ZIR::BITEvent_Scroll>();
    if (!scroll) return;
    if (isPlay && curTimeMs < 0) {
        // An earlier batch still being applied is stopped, or the two would pull the strip to and
        // fro.
        stopRoutines();
        startRoutine(applyMoves(scroll->children));
    } else if (isPlay) {
        if (!scroll->children.empty()) StartScrollDataMove(scroll->children, event.absoluteTime, curTimeMs);
    } else if (inLiveMode < 1) {
        scrollToTime(scroll->children, event.absoluteTime, curTimeMs);
    } else if (!scroll->children.empty()) {
        const float x = scroll->children.back().x;
        // A position past 0.996 counts as the end of the score, so the next press of the play
        // button starts from the beginning.
        isGameEnd = x > 0.996f;
        setPlayProgress(x);
    }
}

// The moves are taken by value because the routine goes on over several frames, when the event
// they came from may be gone.
Routine CourseFishDemoGameLayer::applyMoves(std::vector<ZIR::BITEventData_Move> moves) {
    if (moves.empty()) co_await wait::frame();
    for (const ZIR::BITEventData_Move& move : moves) {
        co_await wait::frame();
        setPlayProgress(move.x);
    }
}

void CourseFishDemoGameLayer::StartScrollDataMove(const std::vector<ZIR::BITEventData_Move>& moves, int eventTime,
                                                  int curTimeMs) {
    scrollMoves_.start(moves, eventTime, curTimeMs);
}

void CourseFishDemoGameLayer::_updateScrollMove() {
    // Frame time is passed on in whole milliseconds, 0.0167 seconds as 16. A step without a result
    // leaves the strip where it is.
    if (auto x = scrollMoves_.step(static_cast<int>(Time::delta() * 1000))) setPlayProgress(*x);
}

void CourseFishDemoGameLayer::scrollToTime(const std::vector<ZIR::BITEventData_Move>& moves, int eventTime,
                                           int curTimeMs) {
    if (moves.empty()) return;
    setPlayProgress(ZIR::TimedMoves::dueAt(moves, eventTime, curTimeMs));
}

void CourseFishDemoGameLayer::onFrame() {
    FishStrip::onFrame();
    // The lesson leads the score while the strip does not run its own.
    if (!isRun) _updateScrollMove();
}

void CourseFishDemoGameLayer::BITPause(const ZIR::BITEvent* event, bool) {
    if (!node().activeInHierarchy() || !enabled()) return;
    // The pause has to come first: setPlayProgress does nothing while the strip runs, so the
    // position sent with the event would be lost. Without an event the strip simply pauses where
    // it is.
    Pause();
    if (event)
        if (const auto* pause = event->payload<ZIR::BITEvent_Pause>()) setPlayProgress(pause->x);
}

void CourseFishDemoGameLayer::DoEvent(const ZIR::BITEvent& event, int) {
    if (event.type != ZIR::BITEventType_Recognize) return;
    const auto* turn = event.payload<ZIR::BITEvent_SetRecognize>();
    // An event without its payload switches the judging off. The flag is read in
    // _dispatchGameBeatRender, so it takes effect from the next beat reached.
    enableAudioProcess = turn && turn->isTurn == 1;
}

void CourseFishDemoGameLayer::Hidden() {
    // The resource stays loaded, so showing it again takes the short way through Show.
    if (node().activeInHierarchy() && enabled()) Pause();
    node().setActive(false);
}

void CourseFishDemoGameLayer::onClose() {
    setPlayStatus(0);
    setEnableScroll(true);
    isGameEnd = false;
    if (node().activeInHierarchy() && enabled()) Pause();
    node().setActive(false);
    if (Node* parent = node().parent()) parent->setActive(false);
    // The callback comes last, so its receiver gets a strip that is already paused, hidden and
    // back to its default controls.
    if (removeCallback) removeCallback(*this);
}

void CourseFishDemoGameLayer::registerOpreateCallback(Node*, ItemOperate* overlay, ZIR::onResRemoveCallBack removeCb,
                                                      ZIR::onRecognizeClickCallback recognizeCb) {
    // Without an overlay only the two callbacks are replaced, and the buttons set up before stay
    // in use.
    if (overlay) {
        overlay->replace(curItemOperate);
        setPlayStatus(0);
        overlay->addToItem(node(), ZIR::ResourceType_Stave, ItemOperate::kAboveAnchors, {1, 1}, {0, 0});
        overlay->onButtons(bind(this, &CourseFishDemoGameLayer::onRemoveClick),
                           bind(this, &CourseFishDemoGameLayer::onPlayClick),
                           bind(this, &CourseFishDemoGameLayer::onRecognizeClick));
    }
    removeCallback = std::move(removeCb);
    recognizeClickCallback = std::move(recognizeCb);
}

void CourseFishDemoGameLayer::setPlayStatus(int status) {
    if (curItemOperate) curItemOperate->setPlayStatus(status);
}

void CourseFishDemoGameLayer::onPlayClick() {
    // With inLiveMode above 1 a press of the button is ignored, and the strip is left to the
    // lesson's events.
    if (inLiveMode > 1) return;
    // A press while it plays or counts down pauses it.
    if (inRun != 0 || isRun || countingIn()) {
        Pause();
        setPlayStatus(0);
        return;
    }
    // After the end the slider goes back to 0 first, which takes the strip with it; Play then
    // counts in from there.
    if (isGameEnd) {
        if (Slider* s = progressSlider()) s->setValue(0);
        isGameEnd = false;
    }
    Play();
    setPlayStatus(1);
}

void CourseFishDemoGameLayer::onRecognizeClick() {
    if (recognizeClickCallback) recognizeClickCallback(*this, ZIR::ResourceType_MusicalBasisGame, 0);
}

bool CourseFishDemoGameLayer::isShowing() { return node().activeInHierarchy(); }

} // namespace pellomar
