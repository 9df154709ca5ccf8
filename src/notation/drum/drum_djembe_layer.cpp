/*
 * Runs a djembe score as a strip that slides left under a fixed cursor, and colours and scores the
 * beats as their verdicts arrive. `onCreated` builds the pools and the node tree, then `initData`
 * parses a score and sets up the clock and the two node windows. While `isRun` is 1, `onFrame`
 * moves the strip and `_collision` sends the beat that has just passed the cursor to the audio
 * engine; the answer returns through `audioCallBack` to `dealAudioCallBack` on the main thread.
 * The strip's x is the shared position from which visible nodes, play time and progress are
 * derived.
 */
#include "notation/drum/drum_djembe_layer.h"

#include "bridge/share/play_data.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "core/scenes/screen_resolution.h"
#include "core/tools/util_tools.h"
#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/play_marks.h"
#include "notation/window/score_items.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/kit_icons.h"
#include "platform/ui/rect_transform.h"
#include "ui/effects/skew_image.h"
#include "ui/input/click_listener.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;

constexpr const char* kDemoScore = "qvt/demo.qvt";
constexpr int kFrameRate = 60;
/// Strip height of the advanced display's raise.
constexpr float kAdvancedRaise = 30;
/// The selection marker stands this far right of the beat's offset.
constexpr float kSelectOffset = 7;
/// A tap selects only this close above or below the strip.
constexpr float kTapBand = 150;
// Times of the verdict animation. In the simple mode the ribbon rises for 0.3 s, waits 0.1 s and
// fades for 0.2 s, so it is gone about 0.6 s after the verdict.
constexpr float kColorSeconds = 0.3f, kPunchSeconds = 0.2f, kRiseSeconds = 0.3f, kFadeSeconds = 0.2f,
                kFadeDelay = 0.1f;
constexpr float kEffectRise = 100;
const glm::vec3 kPunch{0.1f, 0.1f, 0};

struct PoolRow {
    const char* name;
    int size;
};
// The names are the keys the pools are asked by, and `initPools` also compares them to decide
// which component a template gets; a changed name has to change there too.
constexpr PoolRow kPools[] = {{"spriteNode", 10}, {"ccNode", 200}, {"imageNode", 200}, {"textNode", 50}};

// Reuses a node that is already there under the name, so a prepared scene keeps its own nodes and
// a second call makes no duplicate. Either way the result has a RectTransform.
Node& uiChild(Node& parent, const std::string& name) {
    if (Node* n = parent.find(name)) {
        if (!RectTransform::of(*n)) n->add<RectTransform>();
        return *n;
    }
    Node& n = parent.addChild(name);
    n.add<RectTransform>();
    return n;
}

RectTransform& rectOf(Node& n) {
    RectTransform* rt = RectTransform::of(n);
    return rt ? *rt : n.add<RectTransform>();
}

// Both anchors sit on one point, which makes the size delta the rect's full size instead of a
// margin to the parent.
void placeRect(Node& n, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size, glm::vec2 pos) {
    RectTransform& rt = rectOf(n);
    rt.setAnchors(anchor, anchor);
    rt.setPivot(pivot);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
}

// Black is also the colour of the pool templates, so a note head given status -1 gets back the
// look it was created with.
Color baseColour(int status) {
    switch (djembe::colourOf(status)) {
    case djembe::BeatColour::Green: return Color{0.48f, 0.83f, 0.54f, 1};
    case djembe::BeatColour::Red: return Color{1, 0.48f, 0.42f, 1};
    default: return Color{0, 0, 0, 1};
    }
}

// Bounds-checked access: a negative index or one past the end gives null, which lets callers ask
// for a neighbour such as `i + 1` without testing first. The pointer leads into the array and
// lasts no longer than it does.
template <class T>
const T* at(const Array<T>& a, int i) {
    return i >= 0 && i < a.count() ? &a[static_cast<std::size_t>(i)] : nullptr;
}

} // namespace

// The quoted names are what the type registry knows these members by, so renaming a C++ member
// alone leaves its registered name unchanged.
void DrumDjembeLayer::describe(Type<DrumDjembeLayer>& type) {
    type.field("cursorOffsetWidth", &DrumDjembeLayer::cursorOffsetWidth)
        .field("HandHighLeftSprite", &DrumDjembeLayer::HandHighLeftSprite)
        .field("HandHighRightSprite", &DrumDjembeLayer::HandHighRightSprite)
        .field("HandMiddleLeftSprite", &DrumDjembeLayer::HandMiddleLeftSprite)
        .field("HandMiddleRightSprite", &DrumDjembeLayer::HandMiddleRightSprite)
        .field("HandLowLeftSprite", &DrumDjembeLayer::HandLowLeftSprite)
        .field("HandLowRightSprite", &DrumDjembeLayer::HandLowRightSprite)
        .method("Play", &DrumDjembeLayer::Play)
        .method("Pause", &DrumDjembeLayer::Pause)
        .method("Reset", &DrumDjembeLayer::Reset)
        .method("OnPlayButtonClick", &DrumDjembeLayer::OnPlayButtonClick)
        .method("SetProgress", &DrumDjembeLayer::SetProgress);
}

// ---------------------------------------------------------------------------------------------------------------
// Life

void DrumDjembeLayer::onCreated() {
    // The engine's callback is a plain function without an object and finds its layer through this
    // reference. The layer created last holds it.
    ddLayer.reset(this);
    ScreenResolution::SetAppropriateResolution();
    if (Engine::exists()) Engine::current().setTargetFrameRate(kFrameRate);
    const float screenWidth = ScreenResolution::width > 0 ? static_cast<float>(ScreenResolution::width) : 1334;
    // A value set beforehand is kept. Otherwise the cursor stands two fifths of the way across: a
    // width of 1334 gives 533.6.
    if (cursorOffsetWidth <= 0.1f) cursorOffsetWidth = screenWidth / 2.5f;
    initGameScore();
    spriteSet = &DDSpriteSet::Instance();
    if (!effectSpriteArr[0]) effectSpriteArr[0] = kitIcon("drumdjembe/art/effect_hit");
    if (!effectSpriteArr[1]) effectSpriteArr[1] = kitIcon("drumdjembe/art/effect_miss");
    // Pictures set on the component win over those of the glyph set, which has to be assigned
    // before this runs.
    const auto fill = [](std::shared_ptr<Sprite>& field, const std::shared_ptr<Sprite>& fallback) {
        if (!field) field = fallback;
    };
    fill(HandHighLeftSprite, spriteSet->handHighLeft);
    fill(HandHighRightSprite, spriteSet->handHighRight);
    fill(HandMiddleLeftSprite, spriteSet->handMiddleLeft);
    fill(HandMiddleRightSprite, spriteSet->handMiddleRight);
    fill(HandLowLeftSprite, spriteSet->handLowLeft);
    fill(HandLowRightSprite, spriteSet->handLowRight);
    // Has to be known before `buildTree` sizes the rows, and later before `initData` tells the
    // renderer how large the view is.
    contentSize = {screenWidth, 100};
    initPools();
    buildTree();
}

void DrumDjembeLayer::onDestroyed() {
    // A newer layer may have taken the reference already, and then it must stay.
    if (ddLayer.get() == this) ddLayer.reset();
    accompaniment.stop();
    MidiPlayer::stop();
    MidiPlayer::free();
    // Inside a lesson the engine, the score and the scorer are the lesson's.
    if (isAlone) {
        // `engineOwned_` is true just when `initAudioProcess` found no engine and created one, so
        // an engine that was already running is left alone.
        if (engineOwned_) freeAudioProcess();
        if (ownsScore) QVTParse::qvt_free();
        GameScoreClass::free();
    }
    ObjectPool& pools = ObjectPool::getInstance();
    // The pools were created from template nodes that are children of this layer, so they are
    // removed together with it.
    for (const std::string& name : ownPools_) pools.removePool(name);
}

void DrumDjembeLayer::initPools() {
    ObjectPool& pools = ObjectPool::getInstance();
    pools.getPoolRootObject();
    Node& templates = uiChild(node(), "templates");
    // The templates exist to be copied and must not show up on the score themselves.
    templates.setActive(false);
    spriteNode.reset(&uiChild(templates, "spriteNode"));
    for (const PoolRow& row : kPools) {
        Node& t = uiChild(templates, std::string(row.name) + "Template");
        const std::string name = row.name;
        if (name == "imageNode") {
            auto& image = t.add<UISkewImage>();
            image.setColor(Color{0, 0, 0, 1});
            // Glyphs lie over the scroll view; as ray targets they would catch the taps meant for
            // selecting a beat.
            image.raycastTarget = false;
        } else if (name == "textNode") {
            Text& text = t.add<Text>();
            text.setFont("Arial");
            text.setFontSize(24);
            text.setColor(Color{0, 0, 0, 1});
            text.setAlignment(TextAnchor::MiddleCenter);
            text.setVerticalOverflow(VerticalOverflow::Overflow);
            text.raycastTarget = false;
        }
        pools.createPool(name, row.size, t);
        ownPools_.push_back(name);
    }
}

void DrumDjembeLayer::buildTree() {
    Node& self = node();
    rectOf(self);
    Node& view = uiChild(self, "scrollViewNode");
    // The score belongs to the run: it waits under a result card.
    view.setTag(PlayMarks::kTag);
    scrollViewNode.reset(&view);
    RectTransform& viewRect = rectOf(view);
    viewRect.setAnchors({0, 0}, {1, 1});
    viewRect.setOffsetMin({0, 0});
    viewRect.setOffsetMax({0, 0});
    // A fully transparent image draws nothing but gives the view a surface that pointer events can
    // hit.
    if (!view.get<Image>()) view.add<Image>().setColor(Color{1, 1, 1, 0});
    if (!view.get<RectMask2D>()) view.add<RectMask2D>();
    Node& content = uiChild(view, "contentNode");
    contentNode.reset(&content);
    stringContentNode.reset(&uiChild(content, "stringContentNode"));
    measureContentNode.reset(&uiChild(content, "measureContentNode"));
    beatContentNode.reset(&uiChild(content, "beatContentNode"));
    selectContentNode.reset(&uiChild(content, "selectContentNode"));
    // The rows have no size and hang on the left end of the middle line, so a child's x counts
    // from the strip's start and its y from that line.
    for (Node* row : {stringContentNode.get(), measureContentNode.get(), beatContentNode.get(), selectContentNode.get()})
        placeRect(*row, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 0});
    rectOf(*stringContentNode).setSizeDelta({contentSize.x, 0});
    // The line the strokes sit around, as long as the strip: bass heads below it, slaps above.
    Node& line = uiChild(content, "lineNode");
    // First among its siblings, the line is drawn behind the notes.
    line.setSiblingIndex(0);
    placeRect(line, {0, 0.5f}, {0, 0.5f}, {contentSize.x, 2}, {0, 0});
    if (!line.get<Image>()) line.add<Image>().setColor(Color{0.23f, 0.2f, 0.33f, 0.35f});
    line.get<Image>()->raycastTarget = false;
    lineNode.reset(&line);
    ScrollRect* scroll = view.get<ScrollRect>() ? view.get<ScrollRect>() : &view.add<ScrollRect>();
    scroll->content.reset(&rectOf(content));
    scroll->viewport.reset(&viewRect);
    // Dragging is off until `SetScrollEnable` allows it; up to then the strip moves through
    // `setStripX`. Without inertia a released drag stops at once, and clamping keeps it within the
    // content.
    scroll->vertical = false;
    scroll->horizontal = false;
    scroll->inertia = false;
    scroll->movementType = MovementType::Clamped;
    // `onFrame` merely shifts the content. Laying out nodes and working out `curPlayTime` happen
    // in this listener, so a run depends on it being attached.
    scroll->onValueChanged.add(bind(this, &DrumDjembeLayer::onScrollviewChanged));
    scrollRect.reset(scroll);
    if (Node* bar = view.find("Scrollbar")) scrollbar.reset(bar->get<Scrollbar>());
    cursorNode.reset(&uiChild(self, "cursorNode"));
    RectTransform& cursor = rectOf(*cursorNode);
    cursor.setAnchors({0, 0.5f}, {0, 0.5f});
    // Centred on the judge point, so that a beat touches the line as it is judged.
    cursor.setPivot({0.5f, 0.5f});
    // Only x is set here; a height given to the cursor in the scene is kept.
    cursor.setAnchoredPosition({cursorOffsetWidth, cursor.anchoredPosition().y});
    cursorNode->setAsLastSibling();
    selectContentNode->setActive(false);
    // Beats are placed at their offset plus `cursorOffsetWidth`, so with the content at x 0 the
    // offset 0 lies exactly under the cursor.
    placeRect(content, {0, 0.5f}, {0, 0.5f}, contentSize, {0, 0});
}

// ---------------------------------------------------------------------------------------------------------------
// The score

void DrumDjembeLayer::initData(const std::string& qvtPath, const std::string& backAudioPath, bool aloneScene,
                               bool advMode, ModeType mType) {
    isAlone = aloneScene;
    std::string path = qvtPath;
    if (path.empty() || !fileExists(path)) {
        path = packagedFile(kDemoScore);
        logInfo("DrumDjembeLayer: no score at \"{}\", the demo plays", qvtPath);
    }
    advancedMode = advMode;
    curModeType = mType;
    const bool simple = mType == ModeType::Simpleness;
    // Both ways: a later load in another display gets its measures and its height back.
    if (measureContentNode) measureContentNode->setActive(!simple);
    if (lineNode) lineNode->setActive(!simple);
    const float raise = advMode ? kAdvancedRaise : 0;
    // Setting the raise outright, 30 or 0, instead of adding it keeps repeated loads from lifting
    // the strip further, and x is carried over.
    for (Node* n : {stringContentNode.get(), contentNode.get()})
        if (n) {
            RectTransform& rt = rectOf(*n);
            rt.setAnchoredPosition({rt.anchoredPosition().x, raise});
        }
    mnRenderInfor = {};
    mnRenderInfor.spaceHeight = spaceHeight;
    mnRenderInfor.viewWidth = contentSize.x;
    mnRenderInfor.viewHeight = contentSize.y;
    // The renderer spaces the beats by this width, and `createMeasure` later reads the same value
    // so that bar lines fit the spacing.
    mnRenderInfor.baseNoteWidth = simple ? DDConfig::simpleNoteWidth : DDConfig::baseNoteWidth;
    QvtConfig config(DDConfig::headMeasureNum);
    QVTParse::parse(path, &config);
    musicScoreRender = QVTParse::render(mnRenderInfor, Array<int>(), Array<int>(), -1, 1);
    musicScoreRenderPtr = QVTParse::currentMSRenderPtr();
    ownsScore = true;
    qvtHeadTime = QVTParse::getHeadMeasureTime(musicScoreRender, 1);
    accompaniment.setHeadTime(qvtHeadTime);
    trackNum_ = musicScoreRender.trackRenderArr.count();
    totalTime_ = musicScoreRender.totalTime;
    if (!backAudioPath.empty() && fileExists(backAudioPath)) logInfo("add backAudioPath = {}", backAudioPath);
    // The result decides whether `Play`, `Pause` and `followBackAudio` touch the accompaniment.
    // `resetAudioES` on the next line reads it too, so the load has to come first.
    hasBackAudioFile = accompaniment.load(backAudioPath, std::trunc(totalTime_), enableBackAudioPlay);
    resetAudioES();
    // `musicScoreRender` has just been replaced, and this call points `curTrackRender` into the
    // new one. Code that reads the track, such as the size report at the end, has to stay below
    // it.
    spreadMusicScore(0);
    if (musicScoreRenderPtr) {
        MidiPlayer::createWithMSRender(musicScoreRenderPtr, MidiPlayerManager::defaultSoundFont());
        // The score's own tracks and the metronome start silent; they sound once they are turned
        // on.
        _turnOffAllTrack();
        _turnMetronomeOn(false);
    }
    if (selectContentNode) selectContentNode->setActive(false);
    PlayData::Instance().setScoreSize(curTrackRender ? curTrackRender->measureRenderArr.count() : 0,
                                      curTrackRender ? curTrackRender->beatRenderArr.count() : 0, totalTime_);
}

void DrumDjembeLayer::spreadMusicScore(int trackIndex) {
    curTrackRender = at(musicScoreRender.trackRenderArr, trackIndex);
    if (!curTrackRender) {
        logError("DrumDjembeLayer: the score has no track {}", trackIndex);
        // An empty clock and a width of 0 leave nothing to scroll, and a run started in this state
        // ends on its first frame.
        clock = {};
        totalWidth_ = 0;
        buildWindows();
        reload(stripX());
        return;
    }
    curTrackIndex = trackIndex;
    totalWidth_ = curTrackRender->totalWidth;
    clock = StripClock(StripClock::beatsOf(curTrackRender->beatRenderArr), totalWidth_, totalTime_);
    buildWindows();
    // The strip keeps its current x, so changing the track does not jump back to the start.
    reload(stripX());
}

const BeatRender* DrumDjembeLayer::beatOf(int index) const {
    return curTrackRender ? at(curTrackRender->beatRenderArr, index) : nullptr;
}

void DrumDjembeLayer::buildWindows() {
    std::vector<WindowItem> beats, measures;
    if (const TrackRender* t = curTrackRender) {
        measures = measureItems(1, t->measureRenderArr);
        const int n = t->beatRenderArr.count();
        for (int i = 0; i < n; ++i) {
            const BeatRender& b = t->beatRenderArr[static_cast<std::size_t>(i)];
            // A beat brings the next one, so one beat past the right edge always has a node.
            beats.push_back({0, i, 0, b.beatOffsetWidth, b.beatOffsetWidth + b.beatWidth, i + 1 < n ? i + 1 : -1});
        }
    }
    // Items are listed in beat order, so item k is beat k. `findCurBeat` relies on this when it
    // takes `item + 1` for the following beat.
    beatWindow_.setItems(std::move(beats));
    measureWindow_.setItems(std::move(measures));
}

DDHandSprites DrumDjembeLayer::handSprites() const {
    return {HandHighLeftSprite, HandHighRightSprite, HandMiddleLeftSprite,
            HandMiddleRightSprite, HandLowLeftSprite,  HandLowRightSprite};
}

Node* DrumDjembeLayer::createBeat(int index) {
    const BeatRender* b = beatOf(index);
    // An index outside the track gives null, and `layoutRow` then adds nothing.
    if (!b) return nullptr;
    DDBeatNode& d = _ddBeatNode;
    d.beatRender = *b;
    // The record is copied but the array is passed by address, which lets the builder look at
    // neighbouring beats. It has to be set anew after a load, when the track lies elsewhere.
    d.beatRenderArr = &curTrackRender->beatRenderArr;
    d.beatCount = curTrackRender->beatRenderArr.count();
    d.spaceHeight = spaceHeight;
    d.spriteSet = spriteSet;
    d.cursorOffsetWidth = cursorOffsetWidth;
    d.advancedMode = advancedMode;
    // Display settings can change with a later `initData`, so they are handed over for each beat
    // instead of once.
    d.modeType = curModeType;
    d.handSprites = handSprites();
    d.initBeatNode();
    d.drawBeatNode();
    return d.getGameObject();
}

Node* DrumDjembeLayer::createMeasure(int index) {
    const TrackRender* t = curTrackRender;
    const MeasureRender* m = t ? at(t->measureRenderArr, index) : nullptr;
    if (!m) return nullptr;
    DDMeasureNode& d = _ddMeasureNode;
    d.measureRender = *m;
    d.measureRenderArr = &t->measureRenderArr;
    d.measureCount = t->measureRenderArr.count();
    d.beatRenderArr = &t->beatRenderArr;
    d.beatCount = t->beatRenderArr.count();
    d.spaceHeight = spaceHeight;
    d.spriteSet = spriteSet;
    d.cursorOffsetWidth = cursorOffsetWidth;
    d.baseNoteWidth = mnRenderInfor.baseNoteWidth;
    d.judgeLineHalfWidth = cursorNode ? rectOf(*cursorNode).rect().width / 2 : 0;
    d.initMeasureNode();
    d.drawMeasureNode();
    return d.getGameObject();
}

void DrumDjembeLayer::reload(float x) {
    // One view width is added so that the last position can still reach the cursor. A score 2000
    // wide in a view of 1334 gives 3334, which leaves exactly 2000 to scroll, the range that
    // `progress` and the end test in `onFrame` use.
    if (contentNode) rectOf(*contentNode).setSizeDelta({totalWidth_ + contentSize.x, contentSize.y});
    if (lineNode) rectOf(*lineNode).setSizeDelta({totalWidth_ + contentSize.x, 2});
    setStripX(x);
    // The windows forget what they showed, so the two `layoutRow` calls treat the visible items as
    // new. The old nodes go row by row just below instead of by name.
    beatWindow_.clear(leave_);
    measureWindow_.clear(leave_);
    for (Node* row : {beatContentNode.get(), measureContentNode.get()})
        if (row) G::removeAllChildren(*row);
    layoutRow(true, false);
    layoutRow(false, false);
}

void DrumDjembeLayer::layoutRow(bool beats, bool) {
    NodeWindow& window = beats ? beatWindow_ : measureWindow_;
    Node* parent = beats ? beatContentNode.get() : measureContentNode.get();
    if (!parent) return;
    // Beat offsets in view: the cursor stands at offset 0 when the strip has not moved.
    const float left = -stripX() - cursorOffsetWidth;
    // A beat at offset o stands at o + cursor + x on the view. With x = -500 and a cursor at 533.6
    // the left edge is offset -33.6; with a view of 1334 and a scale of 1 the right edge is
    // 1300.4.
    window.move(left, left + contentSize.x * static_cast<float>(reuseScale), enter_, leave_);
    // Beats and measures are both looked up as "ccNode-<index>", so the search has to stay within
    // the row's own parent.
    for (std::size_t item : leave_)
        G::removeChildByName(*parent, "ccNode-" + std::to_string(window.items()[item].index));
    for (std::size_t item : enter_)
        if (Node* n = beats ? createBeat(window.items()[item].index) : createMeasure(window.items()[item].index))
            G::addChild(*parent, *n);
}

void DrumDjembeLayer::_updateObjects() {
    layoutRow(true, false);
    layoutRow(false, false);
}

std::size_t DrumDjembeLayer::nodesInView() const {
    return (beatContentNode ? beatContentNode->childCount() : 0) +
           (measureContentNode ? measureContentNode->childCount() : 0);
}

// The content's x runs from 0 at the start to minus `totalWidth_` at the end. A beat with offset w
// is under the cursor when x is -w.
float DrumDjembeLayer::stripX() const {
    return contentNode ? rectOf(const_cast<Node&>(*contentNode)).anchoredPosition().x : 0;
}

void DrumDjembeLayer::setStripX(float x) {
    if (!contentNode) return;
    // The y is carried over because it holds the raise of the advanced display.
    RectTransform& rt = rectOf(*contentNode);
    rt.setAnchoredPosition({x, rt.anchoredPosition().y});
}

void DrumDjembeLayer::setContentHeight(float height) {
    RectTransform& rt = rectOf(node());
    rt.setSizeDelta({rt.sizeDelta().x, height});
}

// ---------------------------------------------------------------------------------------------------------------
// Scrolling

void DrumDjembeLayer::onScrollviewChanged(glm::vec2 point) {
    // Nodes come first, since `findCurBeat` looks solely at beats that are visible in the window.
    _updateObjects();
    const float x = stripX();
    // During a run `_collision` moves the beat indices on; searching here as well could step over
    // a beat that has not been sent yet.
    if (isRun != 1) {
        findCurBeat(x);
        if (scrollCallback) scrollCallback(point.x * 100, point.y * 100);
    }
    // Time is the beat's start plus the distance past it divided by its speed. A beat at 2 s and
    // offset 300 with speed 150 gives 2.5 s when x is -375. A speed of 0 gives the beat's own
    // start.
    if (const StripBeat* b = curTrackRender && curBeatIndex < clock.size() ? &clock.beat(curBeatIndex) : nullptr) {
        const float speed = clock.beatSpeeds()[static_cast<std::size_t>(curBeatIndex)];
        curPlayTime = b->offsetTime + (speed > 0 ? (std::abs(x) - b->offsetWidth) / speed : 0);
    }
    // Set silently, or the scrollbar would report the change and move the strip again.
    if (scrollbar) scrollbar->setValueWithoutNotify(progress());
}

void DrumDjembeLayer::findCurBeat(float x) {
    // The beats that have nodes, in order: the first whose start is at or before the cursor with the next after it.
    const float d = -x;
    int last = -1;
    for (std::size_t item = 0; item < beatWindow_.items().size(); ++item) {
        if (!beatWindow_.isVisible(item)) continue;
        const int i = beatWindow_.items()[item].index;
        const BeatRender* b = beatOf(i);
        const BeatRender* next = beatOf(i + 1);
        last = i;
        // Both comparisons include equality and the first match wins. With offsets 100, 200 and
        // 300 and the cursor on 200, beat 0 is current and beat 1 is next, so a run started there
        // still sends beat 1.
        if (b && b->beatOffsetWidth <= d && next && next->beatOffsetWidth >= d &&
            beatWindow_.isVisible(item + 1)) {
            curBeatIndex = i;
            nextBeatIndex = i + 1;
            return;
        }
    }
    if (last >= 0 && beatOf(last) && beatOf(last)->beatOffsetWidth <= d) curBeatIndex = nextBeatIndex = last;
}

void DrumDjembeLayer::SetScrollEnable(bool enable) {
    if (scrollRect) scrollRect->horizontal = enable;
    if (scrollbar) scrollbar->setInteractable(enable);
}

void DrumDjembeLayer::SetProgress(float value) {
    const float v = std::clamp(value, 0.f, 1.f);
    if (scrollbar) scrollbar->setValueWithoutNotify(v);
    // The strip moves against the value: 0.25 of a width of 2000 puts it at -500. Values outside 0
    // to 1 were clamped above.
    setStripX(-v * totalWidth_);
    _updateObjects();
}

float DrumDjembeLayer::progress() const {
    // The inverse of `SetProgress`. The width test avoids a division by zero when no track is
    // loaded.
    return totalWidth_ > 0 ? std::clamp(-stripX() / totalWidth_, 0.f, 1.f) : 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Selection

void DrumDjembeLayer::setEnableSelectBeat(bool enable) {
    _enableSelectBeat = enable;
    if (!scrollViewNode) return;
    if (enable)
        ClickListener::Get(*scrollViewNode).onClickCarryEventData =
            bind(this, [this](Node&, PointerEvent& e) { onScrollClick(e.position); });
    else if (auto* listener = scrollViewNode->get<ClickListener>())
        ::pellomar::destroy(*listener);
}

float DrumDjembeLayer::nearestBeatOffset(float u, int& beatIndex) const {
    beatIndex = -1;
    // Candidates are the beats inside the window, taken in score order, so each pair looked at
    // below is a pair of neighbours.
    std::vector<int> live;
    for (std::size_t item = 0; item < beatWindow_.items().size(); ++item)
        if (beatWindow_.isVisible(item)) live.push_back(beatWindow_.items()[item].index);
    for (std::size_t k = 0; k < live.size(); ++k) {
        const BeatRender* b = beatOf(live[k]);
        // Walks to the last beat at or before `u` and compares it with the next one. Between
        // offsets 100 and 200 a `u` of 140 gives the left beat and 160 the right one. Beyond the
        // last visible beat that beat is taken; left of the first the index stays -1.
        if (!b || b->beatOffsetWidth > u) continue;
        if (k + 1 == live.size()) {
            beatIndex = live[k];
            return b->beatOffsetWidth;
        }
        const BeatRender* next = beatOf(live[k + 1]);
        if (!next || next->beatOffsetWidth < u) continue;
        // A tap midway belongs to the left beat.
        const bool leftOne = u - b->beatOffsetWidth <= next->beatOffsetWidth - u;
        beatIndex = leftOne ? live[k] : live[k + 1];
        return leftOne ? b->beatOffsetWidth : next->beatOffsetWidth;
    }
    return -1;
}

void DrumDjembeLayer::onScrollClick(glm::vec2 p) {
    logInfo("{} onScrollClick: {} {}", node().name(), p.x, p.y);
    if (!_enableSelectBeat || !scrollViewNode) return;
    const Rect view = screenRectOf(*scrollViewNode);
    // Converts screen pixels to the units the strip is laid out in; a view without width falls
    // back to 1 instead of dividing by zero.
    const float scale = view.width > 0 ? rectOf(*scrollViewNode).rect().width / view.width : 1;
    const float tx = (p.x - view.x) * scale;
    const float sy = (view.y + view.height / 2) * scale, ty = p.y * scale;
    const float strip = std::abs(stripX());
    // Drops taps right of the score's end and those more than 150 units above or below the view's
    // middle.
    if (!(tx + strip < totalWidth_ + cursorOffsetWidth) || !(sy - kTapBand < ty && ty < sy + kTapBand)) return;
    int beat = -1;
    // From view position to beat offset: a tap at 800 with the strip moved by 500 and the cursor
    // at 533.6 gives 766.4.
    const float offset = nearestBeatOffset(tx + strip - cursorOffsetWidth, beat);
    selectedBeatIndex = beat;
    logInfo("selectedBeatIndex={}", selectedBeatIndex);
    // The marker is a child of the moving content, so the cursor distance taken off for the search
    // is added back.
    setSelectedBeatOffset(offset + cursorOffsetWidth + kSelectOffset, beat);
}

void DrumDjembeLayer::setSelectedBeatOffset(float x, int beatIndex) {
    if (!selectContentNode) return;
    if (!selectedNode) {
        Node& marker = uiChild(*selectContentNode, "selectedNode");
        placeRect(marker, {0, 0.5f}, {0.5f, 0.5f}, {14, 140}, {0, 0});
        if (!marker.get<Image>()) marker.add<Image>().setColor(Color{0.48f, 0.83f, 0.54f, 0.55f});
        marker.get<Image>()->raycastTarget = false;
        selectedNode.reset(&marker);
    }
    RectTransform& rt = rectOf(*selectedNode);
    // Works as a toggle: a new x moves the marker there, while the x it already has takes the
    // selection away. The tolerance absorbs float rounding.
    if (std::abs(rt.anchoredPosition().x - x) > 1e-3f) {
        selectContentNode->setActive(true);
        rt.setAnchoredPosition({x, 0});
        if (setIndexCallback) setIndexCallback(0, beatIndex);
        return;
    }
    selectContentNode->setActive(false);
    // Back at 0 the marker differs from the beat's x again, so the next tap on the same beat
    // selects it anew.
    rt.setAnchoredPosition({0, 0});
    selectedBeatIndex = -1;
    if (setIndexCallback) setIndexCallback(-1, -1);
}

void DrumDjembeLayer::setSelectedBeatIndex(int beatIndex) {
    if (beatIndex == -1) {
        if (selectedNode) {
            ::pellomar::destroy(*selectedNode);
            // An empty reference makes `setSelectedBeatOffset` build a new marker at the next
            // selection.
            selectedNode.reset();
        }
        return;
    }
    const BeatRender* b = beatOf(beatIndex);
    if (!b) return;
    selectedBeatIndex = beatIndex;
    // Goes through the same toggle as a tap, so passing the beat that is already marked removes
    // the mark.
    setSelectedBeatOffset(b->beatOffsetWidth + cursorOffsetWidth + kSelectOffset, beatIndex);
}

// ---------------------------------------------------------------------------------------------------------------
// Run control

void DrumDjembeLayer::Play() {
    isRun = 1;
    // Both sounds start from the time the strip stands at, which is how a run resumes after a
    // pause or a drag.
    if (enableMIDIPlay) MidiPlayer::startAtTime(curPlayTime);
    if (enableBackAudioPlay && hasBackAudioFile) accompaniment.start(curPlayTime);
}

void DrumDjembeLayer::Pause() {
    isRun = 0;
    MidiPlayer::stop();
    if (hasBackAudioFile) accompaniment.stop();
}

void DrumDjembeLayer::OnPlayButtonClick() {
    if (isRun == 1) Pause();
    else Play();
}

void DrumDjembeLayer::Reset() {
    // Pausing first sets `isRun` to 0, and `onScrollviewChanged` below then searches the current
    // beat anew.
    if (isRun == 1) Pause();
    curBeatIndex = 0;
    curPlayTime = 0;
    nextBeatIndex = 1;
    isFirstBeat = true;
    // Verdicts still on their way from the run before find no entry here and are ignored.
    awaiting_.clear();
    _resetGameScore();
    setStripX(0);
    onScrollviewChanged({0, 0});
    resetBeatsColor();
}

void DrumDjembeLayer::onFrame() {
    if (isRun != 1) return;
    const int last = clock.size() - 1;
    // Without beats there is no speed to scroll by, so the run ends right away.
    if (last < 0) {
        logInfo("GameOver");
        Pause();
        onGameOver(_curGameScore);
        return;
    }
    const float speed = clock.beatSpeeds()[static_cast<std::size_t>(std::clamp(curBeatIndex, 0, last))];
    // The current beat's speed sets the pace, so the strip speeds up or slows down from beat to
    // beat. At speed 150, a frame of 1/60 s and a `speedValue` of 1 it moves 2.5 units.
    const float x = stripX() - speed * Time::delta() * speedValue;
    setStripX(x);
    if (x <= -totalWidth_) {
        logInfo("GameOver");
        // Paused before the callback, so whoever handles the end finds the run and the sound
        // stopped.
        Pause();
        onGameOver(_curGameScore);
        return;
    }
    followBackAudio();
    _collision();
}

void DrumDjembeLayer::followBackAudio() {
    if (enableBackAudioPlay && hasBackAudioFile) accompaniment.follow(curPlayTime);
}

void DrumDjembeLayer::_collision() {
    const int b = nextBeatIndex;
    const BeatRender* beat = beatOf(b);
    // Takes at most one beat per frame, once the strip is strictly past it. After the last beat
    // `nextBeatIndex` has no record and the function returns here.
    if (!beat || !(std::abs(stripX()) > beat->beatOffsetWidth)) return;
    logInfo("发生碰撞！ {}", b);
    // Empty beats are not judged, but the indices below still move past them.
    if (beat->isEmpty != 1 && (enableAudioProcess || isTeacherPlayMode)) {
        audioEvent = {};
        audioEvent.timeStamp = AudioProcess::AudioPtr() ? AudioProcess::getTimeStamp() : 0;
        audioEvent.soundArr = beat->soundArr;
        audioEvent.beatIndex = beat->beatRenderIndex;
        audioEvent.duration = beat->beatTime;
        audioEvent._tuneArr = curTrackRender->tuneArr;
        audioEvent._adKey = curTrackRender->_adKey;
        audioEvent.sfftFlag = 1;
        // Set for the first beat sent after a reset and cleared right away, so later beats carry
        // 0.
        audioEvent.sfft_isFirst = isFirstBeat ? 1 : 0;
        isFirstBeat = false;
        audioEvent.sfft_referFreArr = AudioProcess::convertPitchArrToFreArr(beat->pitchArr);
        audioEvent.sfft_isBeforeSame = 1;
        audioEvent.sfft_enableDetectEndPoint = 0;
        // Has to come before the verdict can arrive: the teacher mode calls `dealAudioCallBack`
        // directly below, and a beat missing from the set would be dropped.
        awaiting_.insert(beat->beatRenderIndex);
        if (isTeacherPlayMode) {
            dealAudioCallBack(AudioProcess::getNewStatus(4, 0), beat->beatRenderIndex, 0, 0);
        } else if (AudioProcess::AudioPtr()) {
            logInfo("dispatchGameAudioEvent {}", beat->beatRenderIndex);
            AudioProcess::audioDispatch(audioEvent);
        }
    }
    curBeatIndex = b;
    nextBeatIndex = b + 1;
}

// ---------------------------------------------------------------------------------------------------------------
// Verdicts

void DrumDjembeLayer::audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int, int) {
    logInfo("audioCallBack {} = {}", reserve, status);
    const int mapped = AudioProcess::getNewStatus(status, offsetTime);
    // The engine may call from its own thread: the layer hears of it on the main thread, between frames.
    if (Engine::exists())
        Engine::current().queue().post([mapped, reserve, isExistEndPoint, offsetTime] {
            // The layer is looked up when the task runs, not when it is posted. If it has gone by
            // then the reference is empty and the verdict has no effect.
            if (DrumDjembeLayer* layer = ddLayer.get()) layer->dealAudioCallBack(mapped, reserve, isExistEndPoint, offsetTime);
        });
}

void DrumDjembeLayer::dealAudioCallBack(int status, int reserve, int, int) {
    // A verdict for a beat this run did not send (from before a reset, or another layer's) is dropped.
    if (!awaiting_.erase(reserve)) return;
    // The entry was erased just above, so a second verdict for the same send does not get here and
    // cannot count twice in the score.
    changeBeatNodeColor(status, reserve, true);
    scorer.feed(status);
    PlayData::Instance().play_beats_status_arr.push_back(status);
    // The teacher mode's own verdicts and negative statuses are not reported. Beats are counted
    // from 1 in the text, so index 0 reads "beat 1".
    if (!isTeacherPlayMode && status >= 0)
        judgedAnswerShown(status >= 1, "beat " + std::to_string(reserve + 1),
                          status >= 1 ? "the beat turns green" : "the beat turns red");
}

void DrumDjembeLayer::changeBeatNodeColor(int status, int reserve, bool doTween) {
    Node* beat = beatContentNode ? beatContentNode->find("ccNode-" + std::to_string(reserve)) : nullptr;
    // A beat that has scrolled out has no node and is left uncoloured; its verdict still counts.
    // The parent test rejects a match found deeper in the tree.
    if (!beat || beat->parent() != beatContentNode.get()) return;
    const Color colour = baseColour(status);
    if (curModeType != ModeType::Simpleness) {
        for (std::size_t k = 0; k < beat->childCount(); ++k) {
            Node& child = beat->child(k);
            // In the standard notation just the marked children, the note heads, take the colour;
            // stems, flags and letters stay as they are.
            if (!CCNode::isColorMarked(child.name())) continue;
            Graphic* g = child.get<Graphic>();
            if (!g) continue;
            if (!doTween) {
                g->setColor(colour);
                continue;
            }
            tween::color(*g, colour, kColorSeconds);
            // Only a hit gets the bounce; other statuses change the colour and nothing more.
            if (status >= 1) tween::punchScale(child, kPunch, kPunchSeconds, 1, 1);
        }
        return;
    }
    if (!doTween) {
        for (std::size_t k = 0; k < beat->childCount(); ++k)
            if (Graphic* g = beat->child(k).get<Graphic>()) g->setColor(colour);
        return;
    }
    Node* effect = beat->find("imageNode_effect");
    const bool hit = status >= 1;
    const Color to = hit ? Color{1, 1, 1, 1} : UtilTools::hexToColor("9F9393");
    for (std::size_t k = 0; k < beat->childCount(); ++k) {
        Node& child = beat->child(k);
        child.setActive(true);
        if (&child == effect) {
            // Stops what an earlier verdict may still be animating, or the old and the new tween
            // would pull at the same ribbon.
            tween::kill(child);
            G::setSprite(child, effectSpriteArr[hit ? 0 : 1], false);
            if (Image* image = child.get<Image>()) {
                tween::kill(*image);
                tween::color(*image, Color{1, 1, 1, 1}, kColorSeconds);
            }
            // The beat can leave the view before the rise ends, so the callback holds a reference
            // it can test instead of a plain pointer.
            Ref<Node> ref(&child);
            tween::localMoveAxis(child, 1, kEffectRise, kRiseSeconds).onComplete(bind(this, [ref] {
                if (ref)
                    if (Image* image = ref->get<Image>()) tween::fade(*image, 0, kFadeSeconds).delay(kFadeDelay);
            }));
            // The ribbon has its own picture for hit and miss, so it skips the bounce and the tint
            // the other pictures get.
            continue;
        }
        if (hit) tween::punchScale(child, kPunch, kPunchSeconds, 1, 1);
        if (Graphic* g = child.get<Graphic>()) tween::color(*g, to, kColorSeconds);
    }
}

void DrumDjembeLayer::resetBeatsColor() {
    if (!beatContentNode) return;
    // Covers the beats that have nodes now; others are drawn afresh when they scroll in.
    for (std::size_t k = 0; k < beatContentNode->childCount(); ++k) {
        const std::string& name = beatContentNode->child(k).name();
        if (!name.starts_with("ccNode-")) continue;
        // The prefix "ccNode-" is seven characters long, so "ccNode-12" gives beat 12. A name
        // without a number after it makes `stoi` throw and is passed over.
        try {
            changeBeatNodeColor(-1, std::stoi(name.substr(7)), true);
        } catch (...) {}
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Scoring

void DrumDjembeLayer::initGameScore() {
    // The scorer keeps this function, so it captures a reference that can be tested rather than
    // `this`.
    scorer.setUp([self = Ref<DrumDjembeLayer>(this)](const GameScore& score) {
        if (self) self->OnGameScoreUpdate(score);
    });
}

void DrumDjembeLayer::_resetGameScore() {
    _curGameScore.curTotalScore = 0;
    scorer.reset();
    // Listeners are told at once, so a shown score drops to zero without waiting for the next
    // verdict.
    onGameScoreUpdate(_curGameScore);
}

void DrumDjembeLayer::OnGameScoreUpdate(const GameScore& score) {
    _curGameScore = score;
    onGameScoreUpdate(_curGameScore);
}

// ---------------------------------------------------------------------------------------------------------------
// The audio engine and the sound

void DrumDjembeLayer::initAudioProcess() {
    AudioProcess::resetAudioSession(12);
    // An engine that already exists is used as it is and not marked as owned, which decides in
    // `onDestroyed` who frees it.
    if (!AudioProcess::AudioPtr()) {
        AudioProcess::create(32000, 19, 0);
        engineOwned_ = true;
    }
    AudioProcess::audioInit();
    AudioProcess::setRecognizeType(2);
    // Registered before `start`, so the engine has somewhere to deliver its first result.
    AudioProcess::audioCallBackWith(CallBackDelegate(&DrumDjembeLayer::audioCallBack), 1);
    AudioProcess::start();
    AudioProcess::debugFree(1);
}

void DrumDjembeLayer::freeAudioProcess() {
    if (!AudioProcess::AudioPtr()) return;
    AudioProcess::pause();
    AudioProcess::free();
    engineOwned_ = false;
}

void DrumDjembeLayer::setRecognizeEnable(bool enable) {
    // Stored even without an engine, because `_collision` reads it to decide whether beats are
    // sent.
    enableAudioProcess = enable;
    if (!AudioProcess::AudioPtr()) return;
    if (enable) {
        // Switching recognition off takes the callback away, so switching it on has to register it
        // again.
        AudioProcess::audioCallBackWith(CallBackDelegate(&DrumDjembeLayer::audioCallBack), 1);
        AudioProcess::enableRecognize(1);
        AudioProcess::setRecognizeType(2);
        AudioProcess::enableCal(1);
        resetAudioES();
        return;
    }
    AudioProcess::setAndroidCallbackNone();
    AudioProcess::enableRecognize(0);
}

void DrumDjembeLayer::resetAudioES() {
    if (!AudioProcess::AudioPtr()) return;
    // Depends on whether an accompaniment is loaded, so it is called after each load and when
    // recognition is switched on. With an accompaniment the metronome is turned off as well.
    if (hasBackAudioFile) {
        AudioProcess::enableES(1);
        turnOffMetronome();
    } else {
        AudioProcess::enableES(0);
    }
}

void DrumDjembeLayer::_setMidiSpeed(float speed) { MidiPlayer::setSpeed(speed); }

void DrumDjembeLayer::setAudioSpeed(float speed) {
    if (enableBackAudioPlay && hasBackAudioFile) AudioProcess::setTrackSpeed(audioProcessTrackIndex, speed);
}

void DrumDjembeLayer::setBackAudioEnable(bool enable) {
    enableBackAudioPlay = enable;
    const bool on = enable && hasBackAudioFile;
    logInfo("{}", on ? "setBackAudioEnable  1" : "setBackAudioEnable  0");
    accompaniment.setEnabled(enable);
    if (AudioProcess::AudioPtr()) AudioProcess::enableES(on ? 1 : 0);
    // Turned on in the middle of a run, the accompaniment joins at the strip's current time;
    // outside a run it waits for `Play`.
    if (!on) accompaniment.stop();
    else if (isRun == 1) accompaniment.start(curPlayTime);
}

void DrumDjembeLayer::_turnMetronomeOn(bool on) { MidiPlayer::turnMetronome(trackNum_, on); }

void DrumDjembeLayer::_turnOnTrack(int index) {
    // An index of -1 stands for no track and is ignored, here and in `_turnOffTrack`.
    if (index != -1) MidiPlayer::turnOnTrack(index, -1);
}

void DrumDjembeLayer::_turnOffTrack(int index) {
    if (index != -1) MidiPlayer::turnOffTrack(index, -1);
}

void DrumDjembeLayer::_turnOnAllTrack() { MidiPlayer::turnScoreTracks(trackNum_, true); }

void DrumDjembeLayer::_turnOffAllTrack() { MidiPlayer::turnScoreTracks(trackNum_, false); }

void DrumDjembeLayer::clearAllTracks() {
    // With the flag down, `Play`, `Pause` and `followBackAudio` leave the emptied accompaniment
    // alone until a later load sets it again.
    hasBackAudioFile = false;
    accompaniment.clear();
}

void DrumDjembeLayer::setTrackStartTime(float seconds) { AudioProcess::setTrackStartTime(0, seconds); }

} // namespace pellomar
