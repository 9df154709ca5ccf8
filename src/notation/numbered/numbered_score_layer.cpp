/*
 * Draws a score as a strip of beats that slides left under a fixed cursor, and has the beats
 * judged as they pass it. initData loads the score, spreadMusicScore turns one track into window
 * items, and updateObjects builds and drops nodes as the strip moves. The content node's x is the
 * shared clock: its negative is the distance played, from which the play time and the beats
 * reached are worked out. While running, onFrame moves the strip, looks for reached beats and
 * starts sound that had to wait. Verdicts come back through audioCallBack, which finds the layer
 * by the static nsLayer and hands over on the main thread. initData needs the nodes and sizes made
 * by onCreated.
 */
#include "notation/numbered/numbered_score_layer.h"

#include "bridge/share/play_data.h"
#include "content/lessons/lesson_util.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "core/scenes/screen_resolution.h"
#include "core/state/application_data.h"
#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "engines/score/qvt_parse.h"
#include "engines/score/qvt_util.h"
#include "game_kit/base/judged_answer.h"
#include "lesson/timeline/bit_parse.h"
#include "notation/judge/beat_judgement.h"
#include "notation/judge/score_judge.h"
#include "notation/judge/stave_score_rules.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/tablature/band_words.h"
#include "notation/tablature/cc_calculation_manager.h"
#include "notation/tablature/cc_glyphs.h"
#include "notation/window/band_nodes.h"
#include "notation/window/score_items.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;
using namespace tabglyph;

// A judged note's disc: the kit's grass when right, its coral when wrong.
const Color kRight = palette::grass;
const Color kWrong = palette::coral;
// The lines of a track stand this far apart a note of a chord, with room below for the underlines.
constexpr float kNoteRowHeight = 30;
constexpr float kTrackFoot = 20;

// A beat that is empty, or whose number is 0 (a rest in numbered notation), asks for no verdict.
// The collision methods still step over it, so the beat index keeps moving.
bool sounds(const BeatRender& b) { return !b.isEmpty && b.numbered != 0; }

} // namespace

void NumberedScoreLayer::describe(Type<NumberedScoreLayer>& type) {
    type.field("enableBackAudioPlay", &NumberedScoreLayer::enableBackAudioPlay)
        .field("isTeacherPlayMode", &NumberedScoreLayer::isTeacherPlayMode)
        .method("Play", &NumberedScoreLayer::Play)
        .method("Pause", &NumberedScoreLayer::Pause)
        .method("Reset", &NumberedScoreLayer::Reset)
        .method("getTotalScore", &NumberedScoreLayer::getTotalScore);
}

// The order matters: the sprite set gives the radius, the sizes are needed by buildTree, and
// buildTree sets the templates node that dealObjectPool hangs its patterns on.
void NumberedScoreLayer::onCreated() {
    nsLayer.reset(this);
    GameScoreClass::init(stavescore::statusLevels());
    GameScoreClass::addRule(stavescore::rules(), 0);
    // The callback is shared by the class and outlives a single layer, so it captures nothing and
    // looks the layer up at each call. Once onDestroyed has cleared nsLayer, a score update finds
    // no layer and does nothing.
    GameScoreClass::OnGameScoreUpdate = [](const GameScore& score) {
        if (NumberedScoreLayer* layer = nsLayer.get()) layer->OnGameScoreUpdate(score);
    };
    spriteSet = CCStaveSpriteSet::Instance();
    if (spriteSet) spriteSet->setOnParent(&node());
    // Half the width of a note's background disc, or 20 when there is no sprite to measure.
    // Cursor, marker and click positions are all shifted by multiples of it.
    radius = spriteSet && spriteSet->noteBackgroundSprite ? width(spriteSet->noteBackgroundSprite) / 2 : 20;
    const auto* rt = RectTransform::of(node());
    contentSize = rt && rt->rect().width > 0 ? glm::vec2{rt->rect().width, rt->rect().height}
                                              : glm::vec2{static_cast<float>(ScreenResolution::width),
                                                          static_cast<float>(ScreenResolution::height)};
    // Last resort when neither the node's rectangle nor the screen gives a width; a width of zero
    // would put the cursor at the left edge and leave the windows empty.
    if (contentSize.x <= 0) contentSize = {1334, 750};
    // The cursor stands three eighths of the way across the view: for a width of 1334 that is
    // 500.25. Drawn nodes are shifted right by the same amount, so offset 0 of the score lies at
    // the cursor when the content's x is 0.
    cursorOffsetWidth = contentSize.x * 3 * 0.125f;
    buildTree();
    dealObjectPool();
}

// Recognition that was switched on before the first frame is started here; later changes go
// through setRecognizeEnable.
void NumberedScoreLayer::onFirstFrame() {
    if (enableAudioProcess) startAudioProcess();
}

// nsLayer is cleared only while it still points here, since another layer may have put itself
// there in the meantime. The parsed score is freed only if initData parsed it; one taken from
// BITParse's store is left to that store.
void NumberedScoreLayer::onDestroyed() {
    if (nsLayer.get() == this) nsLayer.reset();
    MidiPlayer::free();
    if (ownsRender) QVTParse::qvt_free();
}

// Builds the strip's nodes. The rows are children of the content node, so moving that one node
// scrolls them together, while the cursor is a child of the view and stays where it is.
void NumberedScoreLayer::buildTree() {
    const BandFrame frame = horizontalBandFrame(node());
    templates.reset(&frame.made.templates);
    spriteNode.reset(&frame.made.sprite);
    backgroundNode.reset(&frame.background);
    Node& view = frame.scroller.view;
    Node& content = frame.scroller.content;
    scrollViewNode.reset(&view);
    placeRect(view, {0.5f, 0.5f}, {0.5f, 0.5f}, contentSize, {0, 0, 0});
    contentNode.reset(&content);
    frame.scroller.scroll.onValueChanged.add(bind(this, &NumberedScoreLayer::onScrollviewChanged));
    scrollRect.reset(&frame.scroller.scroll);
    for (auto [ref, name] : std::initializer_list<std::pair<Ref<Node>*, const char*>>{
             {&measureContentNode, "measureContentNode"}, {&beatContentNode, "beatContentNode"},
             {&measureContentNode2, "measureContentNode2"}, {&beatContentNode2, "beatContentNode2"},
             {&chordContentNode, "chordContentNode"}, {&lyricsContentNode, "lyricsContentNode"},
             {&selectContentNode, "selectContentNode"}})
        ref->reset(&uiChild(content, name));
    cursorNode.reset(&bandCursor(view));
    // Clicks are taken on the whole view rather than on beat nodes, because those come and go with
    // the window; onScrollClick works out the beat from the position.
    ClickListener::Get(view).onClickCarryEventData =
        bind(this, [this](Node&, PointerEvent& e) { onScrollClick(e.position); });
}

// Fills the pools from which the strip's pieces are drawn. The font size also picks the kind of
// pattern: above 0 a text, below 0 a bare rectangle to hold other nodes, and 0 a sprite.
void NumberedScoreLayer::dealObjectPool() {
    ObjectPool& pools = ObjectPool::getInstance();
    pools.getPoolRootObject().setParent(&node(), false);
    const CCStaveSpriteSet* s = spriteSet;
    struct Row {
        std::string name;
        int size;
        std::shared_ptr<Sprite> sprite;
        int fontSize;
    };
    std::vector<Row> table{{"spriteNode", 300, nullptr, 0},
                           {"ccNode", 300, nullptr, -1},
                           {"unitBarNode", 1000, s ? s->unitBarSprite : nullptr, 0},
                           {"backNode1", 100, s ? s->noteBackgroundSprite : nullptr, 0},
                           {"lyricsNode", 100, nullptr, CCLyricsNode::LyricsFontSize},
                           {"nsChordNameNode", 50, nullptr, 30}};
    // One pool for each digit, named noteNumNode-0 to noteNumNode-9, so a digit's node already
    // carries its picture. Without a sprite set the pools are still made, with no picture.
    for (int d = 0; d <= 9; ++d)
        table.push_back({"noteNumNode-" + std::to_string(d), 100, s ? s->getSolfegeSprite(std::to_string(d)) : nullptr, 0});
    for (const Row& row : table) {
        Node& t = templates->addChild(row.name);
        if (row.fontSize > 0) {
            t.add<RectTransform>();
            Text& text = t.add<Text>();
            text.setFontSize(static_cast<float>(row.fontSize));
            text.setColor(Color::rgb(0x3B3355));
            text.raycastTarget = false;
        } else if (row.fontSize < 0) {
            t.add<RectTransform>();
        } else {
            t.add<SpriteRenderer>().setSprite(row.sprite);
        }
        pools.createPool(row.name, row.size, t);
    }
    allTextStrNode.reset(&glyphWarmUpText(node()));
}

// ---------------------------------------------------------------------------------------------------------------
// Loading

void NumberedScoreLayer::initData(const std::string& scorePath, const std::string& backgroundPath) {
    std::string path = scorePath;
    // An empty path or a missing file does not stop the load: a packaged score is shown instead, a
    // different one in drum test mode.
    if (path.empty() || !fileExists(path)) {
        path = ApplicationData::Instance().drumTestModeEnable ? folders().packaged + "/qvt/guTest2.qvt"
                                                              : folders().packaged + "/qvt/demo.qvt";
        logInfo("NumberedScoreLayer: no score at {}, using {}", scorePath, path);
    }
    const ScoreViewPreset p = ScreenResolution::NumberedScoreRenderInfor();
    // A preset of zero or less counts as not set and is replaced by a value taken from the view.
    // For a view 1334 wide the base note width becomes 1334 / 22.2, about 60.
    nsRenderInfor.viewWidth = p.viewWidth > 0 ? p.viewWidth : contentSize.x;
    nsRenderInfor.viewHeight = p.viewHeight > 0 ? p.viewHeight : contentSize.y;
    nsRenderInfor.baseNoteWidth = p.baseNoteWidth > 0 ? p.baseNoteWidth : contentSize.x / 22.2f;
    nsRenderInfor.spaceHeight = p.spaceHeight > 0 ? p.spaceHeight : 32;
    nsRenderInfor.type = 1;
    // The key is made from the last part of the path. If BITParse already holds a render under it,
    // that one is used together with its sliced times; otherwise the file is parsed here and both
    // sliced times are 0.
    const std::string key = BITParse::getMusicScoreRenderKeyname(LessonUtil::getLastPath(path), 0, 0);
    if (BITParse::hasMusicScoreRender(key)) {
        loadRender(BITParse::getMusicScoreRender(key), BITParse::getMusicScoreRenderPtr(key).get(),
                   BITParse::getMusicScoreSlicedHeadTime(key), BITParse::getMusicScoreSlicedOffsetTime(key));
        // The render belongs to BITParse's store, so onDestroyed must not free it.
        ownsRender = false;
    } else {
        QvtConfig config(1);
        QVTParse::parse(path, &config);
        loadRender(QVTParse::render(nsRenderInfor, Array<int>(), Array<int>(), -1, 1), QVTParse::currentMSRenderPtr(),
                   0, 0);
        ownsRender = true;
    }
    // Must come after loadRender: it passes on totalTime and sets the metronome by trackNum, and
    // both are filled in there. It also has the last word on the metronome, which loadRender turns
    // on.
    addAudioTrackName(backgroundPath);
}

// Takes over a score and rebuilds everything that depends on it. The per-track lists are sized
// before spreadMusicScore, which writes into them by track index.
void NumberedScoreLayer::loadRender(MusicScoreRender render, void* ptr, float slicedHead, float slicedOffset) {
    musicScoreRender = std::move(render);
    musicScoreRenderPtr = ptr;
    qvtSlicedHeadTime = slicedHead;
    qvtSlicedOffsetTime = slicedOffset;
    qvtHeadTime = QVTParse::getHeadMeasureTime(musicScoreRender, 1);
    trackNum = musicScoreRender.trackRenderArr.count();
    totalTime = musicScoreRender.totalTime;
    beatSpeedArrArr.assign(static_cast<std::size_t>(trackNum), {});
    curBeatIndexArr.assign(static_cast<std::size_t>(trackNum), 0);
    // Beat 0 counts as already reached at the start, so the first beat looked at by the collision
    // methods is beat 1.
    nextBeatIndexArr.assign(static_cast<std::size_t>(trackNum), 1);
    if (trackNum == 0 || musicScoreRender.trackRenderArr[0].beatRenderArr.empty())
        logError("NumberedScoreLayer: the score has nothing to show");
    // A pairing left from an earlier score is dropped if the new one has too few tracks: with 2
    // tracks, an index of 2 becomes -1, which means no second track.
    if (combineTrackIndex >= trackNum) combineTrackIndex = -1;
    spreadMusicScore(0);
    if (musicScoreRenderPtr) {
        MidiPlayer::createWithMSRender(musicScoreRenderPtr, MidiPlayerManager::defaultSoundFont());
        MidiPlayer::turnScoreTracks(trackNum, false);
        MidiPlayer::turnMetronome(trackNum, true);
    }
}

// Gives null for an index out of range. Callers count on this, since combineTrackIndex is -1 while
// no second track is shown.
const TrackRender* NumberedScoreLayer::getTrackRender(int index) const {
    if (index < 0 || index >= trackNum) return nullptr;
    return &musicScoreRender.trackRenderArr[static_cast<std::size_t>(index)];
}

const BeatRender* NumberedScoreLayer::beatOf(int track, int index) const {
    const TrackRender* t = getTrackRender(track);
    return t ? t->beatRenderArr.itemAt(index) : nullptr;
}

int NumberedScoreLayer::beatCount() const {
    const TrackRender* t = getTrackRender(curTrackIndex);
    return t ? t->beatRenderArr.count() : 0;
}

// Makes the given track the main one and rebuilds the strip, keeping the scroll position. Windows
// come first, then the layout, then reload, which fills the laid-out rows from the windows. An
// index out of range changes nothing.
void NumberedScoreLayer::spreadMusicScore(int index) {
    const TrackRender* t = getTrackRender(index);
    if (!t) return;
    curTrackIndex = index;
    totalWidth = t->totalWidth;
    // Speeds are worked out just for the main track. That is enough, because _moveContent and
    // updateCurBeats read the speeds of that track alone; the second track follows on the same
    // strip.
    beatSpeedArrArr[static_cast<std::size_t>(index)] = beatSpeeds(t->beatRenderArr);
    BandWords words = takeBandWords(*t, musicScoreRender.lyricsTrackIndex != -1, t->beatRenderArr, allTextStr, node(),
                                    calLyricsSpanText);
    hasChord = words.hasChord;
    chordRenderArr = std::move(words.chords);
    hasLyrics = words.hasLyrics;
    lyricsRenderArr = std::move(words.lyrics);
    PlayData::Instance().setScoreSize(t->measureRenderArr.count(), t->beatRenderArr.count(), totalTime);
    buildWindows();
    layoutContent();
    reload(contentX());
}

// Ends any pairing, since the new main track could be the very one shown as second.
void NumberedScoreLayer::ChangeTrack(int index) {
    if (index < 0 || index >= trackNum) return;
    combineTrackIndex = -1;
    spreadMusicScore(index);
}

// With three tracks and track 0 as the main one, 2 is shown below it, while 0, 3 or -1 take the
// second track away. The main track is spread again either way, because the row heights change.
void NumberedScoreLayer::CombineTrack(int index) {
    combineTrackIndex = index >= 0 && index < trackNum && index != curTrackIndex ? index : -1;
    spreadMusicScore(curTrackIndex);
}

// May give -1 for the second track's rows; callers pass the result to getTrackRender, which turns
// that into null.
int NumberedScoreLayer::trackOf(Row row) const {
    return row == RowBeat2 || row == RowMeasure2 ? combineTrackIndex : curTrackIndex;
}

void NumberedScoreLayer::buildWindows() {
    // All windows are emptied first, so the second track's rows keep nothing once a pairing has
    // ended: the loop below skips rows that have no track.
    for (auto& w : windows) w.setItems({});
    for (Row row : {RowBeat, RowMeasure, RowBeat2, RowMeasure2}) {
        const TrackRender* t = getTrackRender(trackOf(row));
        if (!t) continue;
        const bool beats = row == RowBeat || row == RowBeat2;
        windows[row].setItems(beats ? beatItemsFromPrevious(row, t->beatRenderArr)
                                    : measureItems(row, t->measureRenderArr));
    }
    std::vector<WindowItem> chords, lyrics;
    for (int i = 0; i < chordRenderArr.count(); ++i) {
        const ChordRender& c = chordRenderArr[static_cast<std::size_t>(i)];
        // Chords carry no width of their own here, so each is given a span of 120 from its offset.
        // The span decides when the node enters and leaves the window.
        chords.push_back({RowChord, i, 0, c.chordOffsetWidth, c.chordOffsetWidth + 120});
    }
    for (int i = 0; i < lyricsRenderArr.count(); ++i) {
        const LyricsRender& l = lyricsRenderArr[static_cast<std::size_t>(i)];
        // Short words get a span of at least 60: a lyric 35 wide at offset 200 reaches from 200 to
        // 260.
        lyrics.push_back({RowLyrics, i, 0, l.lyricsOffsetWidth, l.lyricsOffsetWidth + std::max(l.lyricsWidth, 60.f)});
    }
    windows[RowChord].setItems(std::move(chords));
    windows[RowLyrics].setItems(std::move(lyrics));
}

// The height follows the beat with the most notes. A track of single notes is 1 * 30 + 20 = 50
// high, one with a three-note chord 3 * 30 + 20 = 110. A missing track or one with empty beats
// alone counts as one note.
float NumberedScoreLayer::trackHeight(int track) const {
    const TrackRender* t = getTrackRender(track);
    int most = 1;
    if (t)
        for (const BeatRender& b : t->beatRenderArr)
            if (!b.isEmpty) most = std::max(most, b.noteRenderArr.count());
    return static_cast<float>(most) * kNoteRowHeight + kTrackFoot;
}

// Stacks the rows: main track on top, second track h1 below it. The content is one view wider than
// the score, leaving room to bring the last beat to the cursor, and it is placed at contentX() so
// a new layout does not scroll. With heights 50 and 80 it is 130 high and its y is -25 + 40 + 20 =
// 35.
void NumberedScoreLayer::layoutContent() {
    const float h1 = trackHeight(curTrackIndex);
    const bool combined = combineFlag();
    const float h2 = combined ? trackHeight(combineTrackIndex) : 0;
    placeRect(*beatContentNode, {0, 0}, {0, 0}, {0, h1}, {0, 0, 0});
    placeRect(*measureContentNode, {0, 0}, {0, 0}, {0, h1}, {0, 0, 0});
    beatContentNode2->setActive(combined);
    measureContentNode2->setActive(combined);
    if (combined) {
        placeRect(*beatContentNode2, {0, 0}, {0, 0}, {0, h2}, {0, -h1, 0});
        placeRect(*measureContentNode2, {0, 0}, {0, 0}, {0, h2}, {0, -h1, 0});
    }
    // With one track the chords stand at h1 and the lyrics just below the line; with two, the
    // chords sit at 0 and the lyrics move down past the second track's height.
    placeRect(*chordContentNode, {0, 0}, {0, 0}, {0, 0}, {0, combined ? 0.f : h1, 0});
    placeRect(*lyricsContentNode, {0, 0}, {0, 0}, {0, h1 + 60},
              {0, combined ? -10 - h2 - 40 : -40 - CCLyricsNode::LyricsFontSize * 0.5f, 0});
    placeRect(*selectContentNode, {0, 0}, {0, 0}, {0, 0}, {0, 0, 0});
    // The line stands a little above the view's middle, the lyrics and a second track under it.
    placeRect(*contentNode, {0, 0.5f}, {0, 0}, {totalWidth + contentSize.x, h1 + h2},
              {contentX(), -h1 / 2 + h2 / 2 + 20, 0});
    // The extra radius * 1.5 puts the cursor over a note rather than at its offset: with a radius
    // of 20 and a view 1334 wide it stands at 530.25. The selection marker uses the same shift.
    placeRect(*cursorNode, {0, 0.5f}, {0.5f, 0.5f}, {8, h1 + h2 + 80}, {cursorOffsetWidth + radius * 1.5f, 20 - 15, -1});
    if (backgroundNode) placeRect(*backgroundNode, {0.5f, 0.5f}, {0.5f, 0.5f}, contentSize, {0, 0, 5});
}

// contentSize must be renewed before the scroll view is placed and the rows are laid out, as both
// read it. reload then redraws at the same scroll position.
void NumberedScoreLayer::setContentHeight(float height) {
    if (auto* rt = RectTransform::of(node())) {
        rt->setSizeDelta({rt->sizeDelta().x, height});
        contentSize = {rt->rect().width > 0 ? rt->rect().width : contentSize.x, height};
    }
    placeRect(*scrollViewNode, {0.5f, 0.5f}, {0.5f, 0.5f}, contentSize, {0, 0, 0});
    layoutContent();
    reload(contentX());
}

// ---------------------------------------------------------------------------------------------------------------
// The window

float NumberedScoreLayer::contentX() const {
    // Starts at 0 and goes negative as the score advances, so -contentX() is the distance played
    // in the same units as a beat's beatOffsetWidth.
    const auto* rt = contentNode ? RectTransform::of(*contentNode) : nullptr;
    return rt ? rt->anchoredPosition().x : 0;
}

// Changes x alone, as y holds the height chosen by layoutContent.
void NumberedScoreLayer::setContentX(float x) {
    if (auto* rt = contentNode ? RectTransform::of(*contentNode) : nullptr)
        rt->setAnchoredPosition({x, rt->anchoredPosition().y});
}

Node* NumberedScoreLayer::rowNode(Row row) const {
    switch (row) {
    case RowMeasure: return measureContentNode.get();
    case RowBeat: return beatContentNode.get();
    case RowLyrics: return lyricsContentNode.get();
    case RowChord: return chordContentNode.get();
    case RowMeasure2: return measureContentNode2.get();
    case RowBeat2: return beatContentNode2.get();
    default: return nullptr;
    }
}

// Throws away all drawn rows and builds the window afresh at x. Windows and nodes must be cleared
// together: a window that still held its items would not report them as entering, and their nodes
// would not be made again.
void NumberedScoreLayer::reload(float x) {
    setContentX(x);
    for (int r = 0; r < RowCount; ++r) {
        windows[r].clear(leave_);
        if (Node* n = rowNode(static_cast<Row>(r))) G::removeAllChildren(*n);
    }
    // The marker hangs under selectContentNode, which rowNode does not return, so the loop above
    // does not reach it.
    if (selectedNode) {
        ::pellomar::destroy(*selectedNode);
        selectedNode.reset();
    }
    // So low that the next updateObjects takes the move as forward and adds the nodes in score
    // order.
    lastLeft_ = -1e30f;
    updateObjects();
}

void NumberedScoreLayer::updateObjects() {
    // The view's left edge in beat offsets. Nodes are drawn cursorOffsetWidth to the right of
    // their offset, so that is taken off: with the content at -1000 and the cursor offset at
    // 500.25, the edge is 499.75.
    const float left = -contentX() - cursorOffsetWidth;
    const bool back = left < lastLeft_;
    for (Row row : {RowBeat, RowMeasure, RowLyrics, RowChord}) layoutRow(row, back);
    if (combineFlag())
        for (Row row : {RowBeat2, RowMeasure2}) layoutRow(row, back);
    // Stored after the rows are done, so that they all share the one direction found above and the
    // next call compares against this position.
    lastLeft_ = left;
    updateCurBeats(-contentX());
}

// Brings one row in line with the scroll position. The window reports which items came in and
// which went out, and nodes are made or removed just for those.
void NumberedScoreLayer::layoutRow(Row row, bool back) {
    const float left = -contentX() - cursorOffsetWidth;
    // The window spans reuseScale view widths from the left edge, so a larger scale has nodes
    // ready further ahead at the cost of more of them.
    windows[row].move(left, left + contentSize.x * static_cast<float>(reuseScale), enter_, leave_);
    Node* parent = rowNode(row);
    if (!parent) return;
    // Nodes are found by name, so what createReuseNode returns must be called ccNode- followed by
    // the item's index. changeBeatNodeColor relies on the same name.
    for (std::size_t item : leave_)
        G::removeChildByName(*parent, "ccNode-" + std::to_string(windows[row].items()[item].index));
    auto make = [&](std::size_t item) {
        if (Node* n = createReuseNode(row, windows[row].items()[item].index)) {
            // Must come before the colouring below, because changeBeatNodeColor looks for the beat
            // among the row's children.
            n->setParent(parent, false);
            // Made while scrolling back, a node goes before the ones already there, keeping score order.
            if (back) n->setSiblingIndex(0);
            if ((row == RowBeat || row == RowBeat2) && row == RowBeat) {
                // A beat that was judged, scrolled out and is now made again gets its colour back
                // from the stored verdict; -1 means it has none.
                const int status = beatResult(windows[row].items()[item].index);
                if (status != -1) changeBeatNodeColor(status, windows[row].items()[item].index, 0);
            }
        }
    };
    // Each node made here goes to the front, so the items are taken from the last to the first:
    // for 3, 4 and 5 entering, 5 is placed, then 4 before it, then 3, which leaves 3, 4, 5.
    if (back)
        for (auto it = enter_.rbegin(); it != enter_.rend(); ++it) make(*it);
    else
        for (std::size_t item : enter_) make(item);
}

NSDrawContext NumberedScoreLayer::drawContext() const {
    return {spriteSet, spriteNode, cursorOffsetWidth, nsRenderInfor.baseNoteWidth};
}

// Draws one item and returns its node, or null if the track or item is not there. The drawing
// helpers are members used again for each item, so the lyrics helper has its index and data set
// anew before it draws.
Node* NumberedScoreLayer::createReuseNode(Row row, int index) {
    const TrackRender* t = getTrackRender(trackOf(row));
    if (!t) return nullptr;
    switch (row) {
    case RowBeat:
    case RowBeat2: return drawNSBeat(_nsBeatNode, drawContext(), *t, index);
    case RowMeasure:
    case RowMeasure2: return drawNSMeasure(_nsMeasureNode, drawContext(), *t, index);
    case RowLyrics: {
        if (index < 0 || index >= lyricsRenderArr.count()) return nullptr;
        CCLyricsNode& d = _ccLyricsNode;
        d.lyricsIndex = index;
        d.lyricsRender = lyricsRenderArr[static_cast<std::size_t>(index)];
        // These pointers go to lists held by this layer, which spreadMusicScore and loadRender
        // replace; they are set on each draw so they follow the current score.
        d.lyricsRenderArr = &lyricsRenderArr;
        d.beatRenderArr = &t->beatRenderArr;
        d.spriteSet = spriteSet;
        d.spriteNode = spriteNode;
        d.cursorOffsetWidth = cursorOffsetWidth - radius * 0.5f;
        d.initLyricsNode();
        d.drawLyricsNode(0);
        return d.getGameObject();
    }
    case RowChord: {
        const ChordRender* chord = chordRenderArr.itemAt(index);
        return chord ? drawNSChord(_nsChordNode, drawContext(), *chord) : nullptr;
    }
    default: return nullptr;
    }
}

// Works out, from the distance d, which beat each shown track has reached and the play time.
// Before the first beat's offset nothing changes.
void NumberedScoreLayer::updateCurBeats(float d) {
    for (int slot = 0; slot < 2; ++slot) {
        const int track = slot == 0 ? curTrackIndex : combineTrackIndex;
        const TrackRender* t = getTrackRender(track);
        if (!t || t->beatRenderArr.empty()) continue;
        const auto& beats = t->beatRenderArr;
        const int at = lastBeatStartingBy(beats, d);
        if (at < 0) continue;
        // While running, the collision methods move these indexes. Setting them here as well could
        // step past a beat before it was judged.
        if (isRun != 1) {
            curBeatIndexArr[static_cast<std::size_t>(track)] = at;
            // May equal the number of beats, which means that no beat is left to reach.
            nextBeatIndexArr[static_cast<std::size_t>(track)] = std::min(at + 1, beats.count());
        }
        if (slot == 0) {
            const BeatRender& b = beats[static_cast<std::size_t>(at)];
            const float v = beatSpeedArrArr[static_cast<std::size_t>(track)][static_cast<std::size_t>(at)];
            // Adds the time for the way covered since the beat began: a beat at time 2 and offset
            // 300 with speed 100 gives 2.5 at d = 350. With no speed the beat's own time is used.
            curPlayTime = b.beatOffsetTime + (v > 0 ? (d - b.beatOffsetWidth) / v : 0);
        }
    }
}

void NumberedScoreLayer::onScrollviewChanged(glm::vec2 position) {
    updateObjects();
    if (scrollCallback) scrollCallback(position.x, position.y);
}

void NumberedScoreLayer::SetScrollEnable(bool enable) {
    if (scrollRect) scrollRect->horizontal = enable;
}

// Values outside 0 to 1 are clamped: 0.25 of a score 2000 wide puts the content at -500. The
// nodes, beat indexes and play time are then brought up to date.
void NumberedScoreLayer::SetProgress(float value) {
    setContentX(-std::clamp(value, 0.f, 1.f) * std::max(1.f, totalWidth));
    updateObjects();
}

// The share of the score played, and 0 when there is no width to divide by.
float NumberedScoreLayer::progress() const { return totalWidth > 0 ? std::clamp(-contentX() / totalWidth, 0.f, 1.f) : 0; }

// ---------------------------------------------------------------------------------------------------------------
// Selection

void NumberedScoreLayer::onScrollClick(glm::vec2 p) {
    logInfo("NumberedScoreLayer onScrollClick: {} {}", p.x, p.y);
    if (!enableSelectBeat || !scrollViewNode) return;
    const Rect view = screenRectOf(*scrollViewNode);
    // Turns the screen position into one along the content, which includes the cursor offset; that
    // is why the end is tested against totalWidth + cursorOffsetWidth.
    const float x = p.x - view.x - contentX();
    // Clicks count within a band 300 high around the middle of the view, where the notes are;
    // those above or below it are ignored.
    const float y0 = view.y + view.height / 2 - 150;
    if (x >= totalWidth + cursorOffsetWidth || p.y <= y0 || p.y >= y0 + 300) return;
    setSelectedBeatOffset(_findNearestBeatOffsetWidth(x), selectedTrackIndex, selectedBeatIndex);
}

// Finds the beat nearest to x among the shown tracks, notes its slot and index in the selection
// fields, and returns where the marker should stand.
float NumberedScoreLayer::_findNearestBeatOffsetWidth(float x) {
    // Takes off the cursor offset and a note's radius, so the click can be compared directly with
    // beat offsets.
    const float e = x - cursorOffsetWidth - radius;
    float best = -1;
    for (int slot = 0; slot < (combineFlag() ? 2 : 1); ++slot) {
        const TrackRender* t = getTrackRender(slot == 0 ? curTrackIndex : combineTrackIndex);
        if (!t) continue;
        const auto& beats = t->beatRenderArr;
        for (int j = 0; j < beats.count(); ++j) {
            const float dj = beats[static_cast<std::size_t>(j)].beatOffsetWidth;
            const bool last = j + 1 == beats.count();
            const float f = last ? dj : beats[static_cast<std::size_t>(j + 1)].beatOffsetWidth;
            // Passes over beats until the click lies between this one and the next; the last beat
            // takes whatever lies after it.
            if (dj > e || (!last && f < e)) continue;
            // The nearer of the two neighbours wins, and the earlier one on a tie. With offsets
            // 100 and 180, a click at 130 picks 100 and one at 150 picks 180.
            const int pick = last || e - dj <= f - e ? j : j + 1;
            const float o = beats[static_cast<std::size_t>(pick)].beatOffsetWidth;
            // With two tracks the second replaces the first only if it has a strictly closer beat.
            // The slot noted is 0 for the main track and 1 for the second, not the track's number.
            if (best < 0 || std::abs(o - e) < std::abs(best - e)) {
                best = o;
                selectedTrackIndex = slot;
                selectedBeatIndex = beats[static_cast<std::size_t>(pick)].beatRenderIndex;
            }
            break;
        }
    }
    logInfo("selectedTrackIndex={} ,selectedBeatIndex={}", selectedTrackIndex, selectedBeatIndex);
    return best + cursorOffsetWidth + radius * 1.5f;
}

// Makes the marker if there is none, moves it if it stands elsewhere, and takes it away if it
// already stands at x, so choosing a beat twice clears the choice.
void NumberedScoreLayer::setSelectedBeatOffset(float x, int slot, int beatIndex) {
    if (!selectedNode && selectContentNode && spriteSet) {
        const auto& bar = spriteSet->unitBarSprite;
        // Scales the bar to 15 by 100 whatever the sprite's size: a sprite of 5 by 50 gets the
        // scale 3 by 2. The lower limit of 1 avoids a division by zero.
        Node& n = addImage(*selectContentNode, "", bar, x, 0, {15 / std::max(1.f, width(bar)), 100 / std::max(1.f, height(bar))},
                           Color{0.48f, 0.83f, 0.54f, 0.5f}, spriteNode.get());
        n.setName("selectedNode");
        selectedNode.reset(&n);
    } else if (selectedNode) {
        // Positions are floats, so a difference of up to 0.001 counts as the same place.
        if (std::abs(selectedNode->transform().localPosition().x - x) > 1e-3f) {
            selectedNode->transform().setLocalPosition({x, 0, 0});
        } else {
            ::pellomar::destroy(*selectedNode);
            selectedNode.reset();
            slot = beatIndex = -1;
            selectedTrackIndex = selectedBeatIndex = -1;
        }
    }
    // Runs in each of the cases above; -1 for both values tells the listener that the choice was
    // cleared.
    if (setIndexCallback) setIndexCallback(slot, beatIndex);
}

// Selects by beat instead of by position. An index of -1 removes the marker without calling
// setIndexCallback; a beat that does not exist leaves things as they are.
void NumberedScoreLayer::setSelectedBeatIndex(int slot, int beatIndex) {
    if (beatIndex == -1) {
        if (selectedNode) {
            ::pellomar::destroy(*selectedNode);
            selectedNode.reset();
        }
        return;
    }
    const BeatRender* b = beatOf(slot == 0 ? curTrackIndex : combineTrackIndex, beatIndex);
    if (!b) return;
    selectedBeatIndex = beatIndex;
    setSelectedBeatOffset(b->beatOffsetWidth + cursorOffsetWidth + radius * 1.5f, slot, beatIndex);
}

// ---------------------------------------------------------------------------------------------------------------
// Playing

void NumberedScoreLayer::onFrame() {
    // One step of play: move first, then look for beats reached at the new position, then start
    // any sound whose time has come.
    if (isRun != 1) return;
    _moveContent(Time::delta());
    // Asked again because _moveContent may have reached the end and paused; without this, a beat
    // could still be judged or sound started after the game-over event.
    if (isRun != 1) return;
    _collision();
    if (enableMIDIPlay && needSkipMIDI && curPlayTime >= qvtSlicedHeadTime) {
        // The flag is lowered before the start, so the jump happens once and not on each later
        // frame.
        needSkipMIDI = false;
        MidiPlayer::startAtTime(recordingClock().midiJumpTime());
    }
    // The recording begins only when play passes the head measure. _playBG raises the flag when
    // play starts before that point.
    if (enableBackAudioPlay && hasBackAudioFile && needSkipBgAudio && curPlayTime >= qvtHeadTime) {
        needSkipBgAudio = false;
        const float at = recordingClock().recordingTime(curPlayTime);
        AudioProcess::setTrackStartTime(0, at);
        AudioProcess::setTrackStartTime(1, at);
        AudioProcess::playAllTracks();
    }
}

// Moves the strip by the current beat's speed and takes the play time from the new position, not
// from a sum of frame times, so a changed speedValue needs no correction.
void NumberedScoreLayer::_moveContent(float dt) {
    const TrackRender* t = getTrackRender(curTrackIndex);
    // Must come before the clamp below: with an empty list of speeds, size() - 1 would wrap round
    // to a huge index.
    if (!t || t->beatRenderArr.empty()) {
        endOfScore();
        return;
    }
    const auto& speeds = beatSpeedArrArr[static_cast<std::size_t>(curTrackIndex)];
    std::size_t b = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, curBeatIndexArr[static_cast<std::size_t>(curTrackIndex)])),
                                          speeds.size() - 1);
    float v = speeds[b];
    // A beat without speed would stop the strip for good, so the next beat that has one lends it:
    // speeds 0, 0, 80 give 80 at the first beat. If none is left, the average is used, such as
    // 6000 / 120 = 50, or 100 when the total time is unknown.
    for (std::size_t k = b + 1; v <= 0 && k < speeds.size(); ++k) v = speeds[k];
    if (v <= 0) v = totalTime > 0 ? totalWidth / totalTime : 100;
    // With a speed of 80, a frame of 0.02 and speedValue 0.5, the content moves 0.8 to the left.
    const float x = contentX() - v * dt * speedValue;
    // The strip is put exactly at the end, so a long frame cannot carry it beyond the last
    // position.
    if (x <= -totalWidth) {
        setContentX(-totalWidth);
        endOfScore();
        return;
    }
    setContentX(x);
    const BeatRender& cur = t->beatRenderArr[b];
    // A beat with no speed of its own keeps its start time here, even though the strip moves on
    // with a borrowed speed.
    curPlayTime = cur.beatOffsetTime + (speeds[b] > 0 ? (-x - cur.beatOffsetWidth) / speeds[b] : 0);
}

// Pauses before telling listeners, so they find the layer stopped and may reset or start it again.
void NumberedScoreLayer::endOfScore() {
    logInfo("GameOver");
    Pause();
    onGameOverEvent(_curGameScore);
}

// Starts from the current play time, so it serves both for a fresh start and for going on after
// Pause.
void NumberedScoreLayer::Play() {
    isRun = 1;
    _playMIDI();
    _playBG();
}

// Keeps the position, beat indexes and verdicts; Reset is what clears them.
void NumberedScoreLayer::Pause() {
    isRun = 0;
    MidiPlayer::stop();
    if (hasBackAudioFile) AudioProcess::stopAllTracks();
}

// Goes back to the start with no score or verdicts. Play is stopped first, because updateCurBeats
// leaves the beat indexes alone while running.
void NumberedScoreLayer::Reset() {
    if (isRun == 1) Pause();
    std::fill(curBeatIndexArr.begin(), curBeatIndexArr.end(), 0);
    std::fill(nextBeatIndexArr.begin(), nextBeatIndexArr.end(), 1);
    curPlayTime = 0;
    totalScore = 0;
    _curGameScore.curTotalScore = 0;
    GameScoreClass::resetData();
    // Cleared before updateObjects, since layoutRow would otherwise give newly made beats their
    // old colours. Beats that stay on screen are whitened by resetBeatsColor.
    beatResultDict.clear();
    awaiting_.clear();
    beatIndexMap.clear();
    setContentX(0);
    updateObjects();
    resetBeatsColor();
    PlayData::Instance().resetPlayInfo();
}

void NumberedScoreLayer::_playMIDI() {
    if (!enableMIDIPlay) return;
    const RecordingClock clock = recordingClock();
    MidiPlayer::startAtTime(clock.midiTime(curPlayTime));
    // If play starts inside the sliced head, onFrame starts the MIDI again at the jump time once
    // the head has passed.
    needSkipMIDI = clock.inSlicedHead(curPlayTime);
}

// At any speed other than 1 the recording is not started. Otherwise it plays at once if the head
// measure is over, or waits: with a head time of 2, play from 0.5 raises the flag and play from 3
// starts at the matching place in the recording.
void NumberedScoreLayer::_playBG() {
    if (speedValue != 1 || !enableBackAudioPlay || !hasBackAudioFile) return;
    if (curPlayTime >= qvtHeadTime) {
        AudioProcess::setTrackStartTime(0, recordingClock().recordingTime(curPlayTime));
        AudioProcess::playAllTracks();
    } else {
        needSkipBgAudio = true;
    }
}

// Sets the recording to play along with. Earlier tracks are cleared so that the new one is track
// 0, the index _playBG uses. An empty path or missing file lowers the flag, and resetAudioES turns
// the metronome on instead.
void NumberedScoreLayer::addAudioTrackName(const std::string& path) {
    if (!path.empty() && fileExists(path)) {
        logInfo("add backAudioPath = {}", path);
        hasBackAudioFile = true;
        AudioProcess::clearAllTracks();
        AudioProcess::addAudioTrackFileName(path, static_cast<int>(totalTime), PlayEndCallbackDelegate{});
    } else {
        hasBackAudioFile = false;
    }
    resetAudioES();
}

// The flag goes down as well, so a later Play does not try to start a recording that is gone.
void NumberedScoreLayer::clearAllTracks() {
    hasBackAudioFile = false;
    AudioProcess::stopAllTracks();
    AudioProcess::clearAllTracks();
}

void NumberedScoreLayer::setBackAudioEnable(bool enable) {
    enableBackAudioPlay = enable;
    // Switching it on has an effect only when there is a recording; otherwise the engine is told
    // 0.
    const int on = enable && hasBackAudioFile ? 1 : 0;
    AudioProcess::setPlayType(on);
    AudioProcess::enableES(on);
}

// Recording and metronome take turns: with a recording the metronome is off, without one it is on.
// This goes by the file alone, not by enableBackAudioPlay.
void NumberedScoreLayer::resetAudioES() {
    AudioProcess::setPlayType(hasBackAudioFile ? 1 : 0);
    AudioProcess::enableES(hasBackAudioFile ? 1 : 0);
    if (hasBackAudioFile) turnOffMetronome();
    else turnOnMetronome();
}

void NumberedScoreLayer::turnOnMetronome() { MidiPlayer::turnMetronome(trackNum, true); }
void NumberedScoreLayer::turnOffMetronome() { MidiPlayer::turnMetronome(trackNum, false); }

// ---------------------------------------------------------------------------------------------------------------
// Collisions and verdicts

void NumberedScoreLayer::_collision() {
    if (combineFlag()) collideCombined();
    else collideSingle();
}

// Handles one beat per call: if the next beat has passed the cursor, it is sent for judging and
// the index moves on. A beat at offset 400 is not yet reached with the content at -400, but is at
// -401.
void NumberedScoreLayer::collideSingle() {
    const auto track = static_cast<std::size_t>(curTrackIndex);
    const int n = nextBeatIndexArr[track];
    const BeatRender* b = beatOf(curTrackIndex, n);
    if (!b || b->beatOffsetWidth >= -contentX()) return;
    if (sounds(*b)) {
        logInfo("trackIndex {} , _collision {}", curTrackIndex, n);
        if (enableAudioProcess || isTeacherPlayMode) {
            audioEvent = eventFor({b}, b->beatRenderIndex);
            if (isTeacherPlayMode) {
                // dealAudioCallBack drops any index that is not in awaiting_, so it must be
                // entered first. In teacher mode the beat is given status 4 at once, without
                // asking the engine.
                awaiting_[b->beatRenderIndex] = 1;
                dealAudioCallBack(4, b->beatRenderIndex, 0, 0);
                _curGameScore.curTotalScore += 1;
                OnGameScoreUpdate(_curGameScore);
            } else {
                dispatchGameAudioEvent(audioEvent);
            }
        }
    }
    // Moves on even when the beat was a rest or nothing listens, as otherwise the strip would wait
    // at this beat for ever.
    curBeatIndexArr[track] = n;
    nextBeatIndexArr[track] = n + 1;
}

// Looks at the next beat of both tracks and judges those reached in the same frame as one, with a
// single event and a single verdict.
void NumberedScoreLayer::collideCombined() {
    std::vector<const BeatRender*> reached(2, nullptr);
    for (int slot = 0; slot < 2; ++slot) {
        const int track = slot == 0 ? curTrackIndex : combineTrackIndex;
        const auto t = static_cast<std::size_t>(track);
        const int n = nextBeatIndexArr[t];
        const BeatRender* b = beatOf(track, n);
        if (!b || b->beatOffsetWidth >= -contentX()) continue;
        if (sounds(*b)) {
            // In playback the colours come from stored results and appear as each beat is reached.
            if (showPlaybackData)
                if (auto it = beatStatusResultDict[static_cast<std::size_t>(slot)].find(b->beatRenderIndex);
                    it != beatStatusResultDict[static_cast<std::size_t>(slot)].end())
                    changeBeatNodeColor(it->second, b->beatRenderIndex, slot);
            if (enableAudioProcess || isTeacherPlayMode) reached[static_cast<std::size_t>(slot)] = b;
        }
        curBeatIndexArr[t] = n;
        nextBeatIndexArr[t] = n + 1;
    }
    if (!reached[0] && !reached[1]) return;
    // One number has to stand for up to two beats, so the position serves as the key: at a
    // distance of 812.3 it is 813. With beat 12 reached on the main track alone, entry 813 holds
    // 12-null; with beat 9 of the second as well, 12-9. dealAudioCallBack splits it again.
    const int key = static_cast<int>(std::ceil(-contentX()));
    const std::string a = reached[0] ? std::to_string(reached[0]->beatRenderIndex) : "null";
    const std::string c = reached[1] ? std::to_string(reached[1]->beatRenderIndex) : "null";
    beatIndexMap[key] = a + "-" + c;
    std::vector<const BeatRender*> beats;
    for (const BeatRender* b : reached)
        if (b) beats.push_back(b);
    audioEvent = eventFor(beats, key);
    if (isTeacherPlayMode) {
        awaiting_[key] = 1;
        dealAudioCallBack(4, key, 0, 0);
        _curGameScore.curTotalScore += 1;
        OnGameScoreUpdate(_curGameScore);
    } else {
        awaiting_[key] = 1;
        if (AudioProcess::AudioPtr()) AudioProcess::audioDispatch(audioEvent);
    }
}

// Describes the beats to the engine as one: their sounds are joined, and index is what comes back
// with the verdict, a beat index for one track or a position key for two.
AudioEvent NumberedScoreLayer::eventFor(const std::vector<const BeatRender*>& beats, int index) {
    AudioEvent e;
    e.timeStamp = AudioProcess::AudioPtr() ? AudioProcess::getTimeStamp() : 0;
    std::vector<int> sound;
    float duration = 0;
    for (const BeatRender* b : beats) {
        for (int s : b->soundArr) sound.push_back(s);
        // The shortest time among the beats is kept, as 0.5 out of 0.5 and 1; zero stands for none
        // taken yet.
        duration = duration > 0 ? std::min(duration, b->beatTime) : b->beatTime;
    }
    e.soundArr = Array<int>(sound);
    e.beatIndex = index;
    e.duration = duration;
    const TrackRender* t = getTrackRender(curTrackIndex);
    // The tuning and key come from the main track, also when the second track's sounds are in the
    // list.
    e._tuneArr = t ? t->tuneArr : Array<uint8_t>();
    e._adKey = t ? t->_adKey : 0;
    e.sfftFlag = 0;
    if (ApplicationData::Instance().sfftFlag) {
        e.sfftFlag = 1;
        // Marks only the first event built with sfftFlag set; the field is lowered right after.
        e.sfft_isFirst = _isFirst ? 1 : 0;
        _isFirst = false;
        e.sfft_referFreArr = AudioProcess::convertSoundArrToFreArr(e._tuneArr, e.soundArr, 0);
        e.sfft_isBeforeSame = ApplicationData::Instance().drumTestModeEnable ? 1 : 0;
        e.sfft_enableDetectEndPoint = 0;
        e.sfft_tieFreArr = AudioProcess::convertSoundArrToFreArr(e._tuneArr, Array<int>::emptyArray(), 0);
        e.sfft_validFreArr = Array<float>::emptyArray();
    }
    return e;
}

bool NumberedScoreLayer::tiedToPrevious(int beatIndex) const {
    const BeatRender* b = beatOf(curTrackIndex, beatIndex);
    const BeatRender* p = beatOf(curTrackIndex, beatIndex - 1);
    return b && p && isTieBeat(*b, *p);
}

// Sends a beat to the engine, unless it is tied to the one before. A tied note is held, not played
// again, so it takes over that beat's verdict if there is one: with beat 6 judged 4 and beat 7
// tied to it, 7 gets 4 at once.
void NumberedScoreLayer::dispatchGameAudioEvent(const AudioEvent& event) {
    const int i = event.beatIndex;
    awaiting_[i] = 1;
    if (!combineFlag() && i > 1 && tiedToPrevious(i))
        if (auto it = beatResultDict.find(i - 1); it != beatResultDict.end()) {
            dealAudioCallBack(it->second, i, 0, 0);
            return;
        }
    if (AudioProcess::AudioPtr()) AudioProcess::audioDispatch(event);
}

void NumberedScoreLayer::audioCallBack(int status, int index, int isExistEndPoint, int offsetTime, int, int) {
    logInfo("audioCallBack status={} index={} isExistEndPoint={} offsetTime={}", status, index, isExistEndPoint,
            offsetTime);
    if (ApplicationData::Instance().sfftFlag) status = AudioProcess::getNewStatus(status, offsetTime);
    // Verdicts may arrive on the engine's thread: the line hears of them on the main thread, between frames.
    auto deliver = [status, index, isExistEndPoint, offsetTime] {
        // The layer is looked up when the job runs, not when it is posted, so a layer destroyed in
        // between is not touched.
        if (NumberedScoreLayer* layer = nsLayer.get()) layer->dealAudioCallBack(status, index, isExistEndPoint, offsetTime);
    };
    if (Engine::exists()) Engine::current().queue().post(deliver);
}

void NumberedScoreLayer::dealAudioCallBack(int s, int i, int, int) {
    // A verdict this run did not ask for (late, from before a reset, or with a key it does not know) is dropped.
    if (!awaiting_.count(i)) return;
    // Each request is answered once: a second verdict for the same index finds no entry and is
    // dropped.
    awaiting_.erase(i);
    int reported = i, mode = 0;
    if (!combineFlag()) {
        // Asked again here because the previous beat's verdict may have arrived only after this
        // beat was sent off; the tie then outweighs what the engine said.
        if (i > 1 && tiedToPrevious(i))
            if (auto it = beatResultDict.find(i - 1); it != beatResultDict.end()) s = it->second;
        beatResultDict[i] = s;
        changeBeatNodeColor(s, i, 0);
    } else {
        const auto it = beatIndexMap.find(i);
        if (it == beatIndexMap.end()) return;
        const std::string& v = it->second;
        const auto dash = v.find('-');
        const std::string parts[2] = {v.substr(0, dash), dash == std::string::npos ? "null" : v.substr(dash + 1)};
        for (int slot = 0; slot < 2; ++slot) {
            // The side that had no beat in that frame is skipped. For 12-9 both beats are
            // coloured, and the values reported are beat 9 and mode 1; for 12-null they are beat
            // 12 and mode 0.
            if (parts[slot] == "null") continue;
            try {
                reported = std::stoi(parts[slot]);
            } catch (...) { continue; }
            changeBeatNodeColor(s, reported, slot);
            if (slot == 1) mode = 1;
        }
    }
    // Counted once per verdict, even when it coloured two beats, and before the callback below,
    // which passes totalScore on.
    updateGameScore(s);
    judgedAnswerShown(s >= beatstatus::early, "note " + std::to_string(i + 1),
                      s >= beatstatus::early ? "the number turns green" : "the number turns red");
    if (staveDataCallback) staveDataCallback(reported, s, totalScore, mode);
    PlayData::Instance().play_beats_status_arr.push_back(s);
}

// Gives -1 for a beat not judged yet, which is told apart from 0, a wrong one.
int NumberedScoreLayer::beatResult(int beatIndex) const {
    const auto it = beatResultDict.find(beatIndex);
    return it == beatResultDict.end() ? -1 : it->second;
}

// Status -1 turns the disc white, 0 the wrong colour and anything above the right one; lower
// values are ignored. A beat outside the window has no node and is passed over; layoutRow colours
// main-track beats when they are made.
void NumberedScoreLayer::changeBeatNodeColor(int status, int beatIndex, int slot) {
    if (status < -1) return;
    Node* row = slot == 0 ? beatContentNode.get() : beatContentNode2.get();
    Node* beat = row ? row->find("ccNode-" + std::to_string(beatIndex)) : nullptr;
    // Accepts only a node directly under the row, not one of the same name deeper down.
    if (!beat || beat->parent() != row) return;
    const Color c = status == -1 ? Color{1, 1, 1, 1} : status == 0 ? kWrong : kRight;
    for (std::size_t k = 0; k < beat->childCount(); ++k) {
        Node& child = beat->child(k);
        // Only the disc is coloured, so the number and its lines keep their look.
        if (child.name() == "backNode1") setImageColor(child, c);
    }
}

// Whitens the discs of the nodes that exist now, in both rows. It does not touch the stored
// verdicts, which Reset clears itself.
void NumberedScoreLayer::resetBeatsColor() {
    for (int slot = 0; slot < 2; ++slot) {
        Node* row = slot == 0 ? beatContentNode.get() : beatContentNode2.get();
        if (!row) continue;
        for (std::size_t k = 0; k < row->childCount(); ++k) {
            Node& beat = row->child(k);
            for (std::size_t j = 0; j < beat.childCount(); ++j)
                if (beat.child(j).name() == "backNode1") setImageColor(beat.child(j), Color{1, 1, 1, 1});
        }
    }
}

void NumberedScoreLayer::updateGameScore(int status) {
    GameScoreClass::update(static_cast<float>(ScoreJudge::pointsFor(status)));
}

// Keeps the latest score for the game-over event. The total is cut to a whole number for
// staveDataCallback, so 12.7 is passed on as 12.
void NumberedScoreLayer::OnGameScoreUpdate(const GameScore& score) {
    _curGameScore = score;
    totalScore = static_cast<int>(score.curTotalScore);
    onGameScoreChanged(_curGameScore);
}

// Switching on ends the showing of stored results, so that old colours do not mix with new
// verdicts. The engine is set up only if there is none yet, and then started.
void NumberedScoreLayer::setRecognizeEnable(bool enable) {
    enableAudioProcess = enable;
    if (!enable) {
        stopAudioProcess();
        return;
    }
    showPlaybackData = false;
    if (!AudioProcess::AudioPtr()) initAudioWarp();
    startAudioProcess();
}

void NumberedScoreLayer::initAudioWarp() {
    AudioProcess::resetAudioSession(12);
    if (!AudioProcess::AudioPtr()) AudioProcess::create(32000, 19, 0);
    AudioProcess::audioInit();
    // The callback is registered before start, so the engine has somewhere to send its first
    // verdict.
    AudioProcess::audioCallBackWith(CallBackDelegate(&NumberedScoreLayer::audioCallBack), 1);
    AudioProcess::start();
    AudioProcess::debugFree(1);
}

// Registers the callback again, because stopAudioProcess takes it away, and points nsLayer at this
// layer so that verdicts go to the one that started recognition last.
void NumberedScoreLayer::startAudioProcess() {
    AudioProcess::audioCallBackWith(CallBackDelegate(&NumberedScoreLayer::audioCallBack), 1);
    AudioProcess::setRecognizeType(ApplicationData::Instance().drumTestModeEnable ? 2 : 1);
    AudioProcess::enableRecognize(1);
    AudioProcess::enableCal(1);
    resetAudioES();
    nsLayer.reset(this);
}

// Takes the callback away and switches recognition off but does not free the engine, so
// setRecognizeEnable can start it again.
void NumberedScoreLayer::stopAudioProcess() {
    AudioProcess::setAndroidCallbackNone();
    AudioProcess::enableRecognize(0);
}

} // namespace pellomar
