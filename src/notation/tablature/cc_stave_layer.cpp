/*
 * Runs a horizontally scrolling tablature band from one parsed score. Loading copies the render
 * and spreads one track into beat, measure, chord and lyric arrays; a row window for each then
 * decides which items have nodes at the moment. The x of the content node is the central state:
 * the cursor stands still, the distance scrolled is minus that x, and the nodes shown, the current
 * beat, the play time and the ball's height all follow from it in _update and _updateBallPosition.
 * Resources and the node tree come first, then the track's arrays, then layout, and last reload,
 * which fills the rows.
 */
#include "notation/tablature/cc_stave_layer.h"

#include "bridge/share/play_data.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "core/scenes/screen_resolution.h"
#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "engines/score/qvt_parse.h"
#include "lesson/timeline/bit_parse.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/stave/view_preset.h"
#include "notation/tablature/band_words.h"
#include "notation/tablature/cc_calculation_manager.h"
#include "notation/tablature/cc_glyphs.h"
#include "notation/tablature/tab_drawers.h"
#include "notation/tablature/tab_marks.h"
#include "notation/tablature/tab_pools.h"
#include "notation/tablature/tab_rules.h"
#include "notation/window/band_nodes.h"
#include "notation/window/score_items.h"
#include "platform/base/log.h"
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
#include "utils/engine/template_copy.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;
using namespace tabglyph;

/// A score names at most so many tracks to lay out at once.
constexpr int kMostTracks = 64;
// The lyric drop counts down from the bottom string's edge and the chord lift up from the top
// string's edge; dealStaveLayerNode takes the Half pair for the BottomHalfScreen style and the
// other pair otherwise.
constexpr float kLyricsDrop = 30;
constexpr float kChordRowLift = 60;
constexpr float kHalfLyricsDrop = 20;
constexpr float kHalfChordRowLift = 5;
constexpr float kCursorWidth = 10;
constexpr float kSelectedWidth = 15;
// Being negative, it lowers the stave. With 6 strings spaced 32 the stave is 192 high, so its
// lower edge stands at -96 - 20 = -116 from the view's middle.
constexpr float kStaveLift = -20;
/// The count-in's disc, and the least paper between it and the cursor or the band's left end.
constexpr float kCountInSize = 220, kCountInMargin = 30;
const Color kLoopColour = Color::rgb(0x26D994, 0.2f);

// Accepts both kinds of slash, and a name without one comes back whole. The result goes into the
// cache key, so "a/song" and "b\song" share the segment "song" and the folder plays no part in
// finding a cached render.
std::string lastSegment(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Life

void CCStaveLayer::describe(Type<CCStaveLayer>& type) {
    // The strings are the names under which these members are registered, separate from the C++
    // identifiers: renaming a member does not rename its entry, and changing a string changes what
    // a lookup by name has to ask for.
    type.field("initFromStart", &CCStaveLayer::initFromStart)
        .field("enableScroll", &CCStaveLayer::enableScroll)
        .field("enableMIDIPlay", &CCStaveLayer::enableMIDIPlay)
        .field("enableBackAudioPlay", &CCStaveLayer::enableBackAudioPlay)
        .field("enableAudioProcess", &CCStaveLayer::enableAudioProcess)
        .field("EmptyMeasureNum", &CCStaveLayer::EmptyMeasureNum)
        .field("isMetronomeOn", &CCStaveLayer::isMetronomeOn)
        .method("OnStartClick", &CCStaveLayer::OnStartClick)
        .method("Pause", &CCStaveLayer::Pause)
        .method("Reset", &CCStaveLayer::Reset)
        .method("setSpeed", &CCStaveLayer::setSpeed)
        .method("turnOnMetronome", &CCStaveLayer::turnOnMetronome)
        .method("turnOffMetronome", &CCStaveLayer::turnOffMetronome)
        .method("getPlayProgress", &CCStaveLayer::getPlayProgress)
        .method("setPlayProgress", &CCStaveLayer::setPlayProgress)
        .method("getTotalScore", &CCStaveLayer::getTotalScore);
}

// initFromStart is turned off before any score can load, because loadRender reads it to decide
// whether to start the audio, and onFirstFrame reads it to decide whether to hide the back and
// start buttons. Gives null when the template yields no copy.
CCStaveLayer* CCStaveLayer::Create(Node* parent) {
    CCStaveLayer* layer = inactiveCopyOf<CCStaveLayer>(kTemplate, "CCStaveLayer", "tablature band", parent);
    if (!layer) return nullptr;
    layer->initFromStart = false;
    layer->initResource();
    return layer;
}

void CCStaveLayer::onCreated() { applyViewPreset(renderInfor, ScreenResolution::DefaultRenderInfor()); }

// A band made through Create already has its resources. One placed in a scene gets them here,
// unless a load came earlier and built them.
void CCStaveLayer::onFirstFrame() {
    staveLayer.reset(this);
    if (!spriteSet) initResource();
    if (!initFromStart) {
        if (backButton) backButton->setActive(false);
        if (startButton) startButton->setActive(false);
    }
}

// The count goes up on every enabling, even with audio processing off, because the increment is
// the left side of the &&. The first enabling gives 1 and starts nothing; from the second on the
// audio process is started again.
void CCStaveLayer::onEnabled() {
    // A band that comes back on screen is the one the engine's verdicts are for again.
    if (++androidEnableCount > 1 && enableAudioProcess) startAudioProcess();
    // A set spriteSet stands for "resources are built", so a band enabled before that does not yet
    // register itself as the current one.
    if (spriteSet) staveLayer.reset(this);
}

void CCStaveLayer::onDestroyed() {
    clearStaveData(true);
    // Only the band that is still registered clears the shared pointer; if another band has taken
    // it over since, that registration stays.
    if (staveLayer.get() == this) staveLayer.reset();
}

// needFreeQvt has to be read by freeTabEngines before it is reset. It is true only for a score
// parsed here, not for one taken from the cache, whose pointer is merely forgotten. Emptying
// spriteSet makes the next load go through initResource again.
void CCStaveLayer::Clear() {
    spriteSet = nullptr;
    GameScoreClass::free();
    freeTabEngines(needFreeQvt);
    needFreeQvt = false;
    musicScoreRenderPtr = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Resources

void CCStaveLayer::initResource() {
    // Callers may come here from Create, onFirstFrame or a load, in whatever order; the first one
    // that obtains a sprite set does the work and the others return at once.
    if (spriteSet) return;
    spriteSet = CCStaveSpriteSet::Instance();
    if (spriteSet) spriteSet->setOnParent(&node());
    // Half the note disc's width, or 20 when there is no such sprite. It is also the distance from
    // a beat's offset to the middle of its note, which the selection mark relies on.
    radius = spriteSet && spriteSet->noteBackgroundSprite ? width(spriteSet->noteBackgroundSprite) / 2 : 20;
    CCCalculationManager::radius = radius;
    // The tree goes before the pools, since dealObjectPool dereferences the templates node that
    // buildTree sets.
    buildTree();
    dealObjectPool();
    initGameScore();
}

// Node references are gathered here once, and the other methods test them for null because they
// can run earlier. The Image and Text checks keep a component that the tree already carries, with
// its own settings.
void CCStaveLayer::buildTree() {
    Node& self = node();
    const BandFrame frame = horizontalBandFrame(self);
    templates.reset(&frame.made.templates);
    spriteNode.reset(&frame.made.sprite);
    backgroundNode.reset(&frame.background);
    if (!backgroundNode->get<Image>()) {
        backgroundNode->add<Image>().setColor(Color::rgb(0xFFF6E5));
        backgroundNode->get<Image>()->raycastTarget = false;
    }
    Node& view = frame.scroller.view;
    Node& content = frame.scroller.content;
    scrollViewNode.reset(&view);
    contentNode.reset(&content);
    frame.scroller.scroll.onValueChanged.add(bind(this, &CCStaveLayer::OnScrollChange));
    scrollView.reset(&frame.scroller.scroll);
    measureContentNode.reset(&uiChild(content, "measureContentNode"));
    beatContentNode.reset(&uiChild(content, "beatContentNode"));
    lyricsContentNode.reset(&uiChild(content, "lyricsContentNode"));
    chordContentNode.reset(&uiChild(content, "chordContentNode"));
    selectContentNode.reset(&uiChild(content, "selectContentNode"));
    // The string lines and the cursor hang from the view, not from the content, so they stay put
    // while beats, measures, words and chords scroll past. Sibling index 0 puts the lines before
    // the view's other children.
    stringContentNode.reset(&uiChild(view, "stringContentNode"));
    stringContentNode->setSiblingIndex(0);
    cursorContentNode.reset(&uiChild(view, "cursorContentNode"));
    cursorNode.reset(&bandCursor(*cursorContentNode));
    ballNode.reset(&uiChild(*cursorContentNode, "ballNode"));
    controlContentNode.reset(&uiChild(self, "controlContentNode"));
    // These two are only looked up, not made, so either may be null and is tested before use.
    backButton.reset(controlContentNode->find("backButton"));
    startButton.reset(controlContentNode->find("startButton"));
    countdownContentNode.reset(&uiChild(self, "countdownContentNode"));
    countdownTextNode.reset(&uiChild(*countdownContentNode, "countdownTextNode"));
    if (!countdownTextNode->get<Text>()) {
        Text& t = countdownTextNode->add<Text>();
        t.setFontSize(120);
        t.setAlignment(TextAnchor::MiddleCenter);
        t.setColor(Color::rgb(0x3B3355));
        t.raycastTarget = false;
    }
    placeRect(*countdownContentNode, {0.5f, 0.5f}, {0.5f, 0.5f}, {kCountInSize, kCountInSize}, {0, 0, -5});
    placeRect(*countdownTextNode, {0.5f, 0.5f}, {0.5f, 0.5f}, {kCountInSize, kCountInSize}, {0, 0, 0});
    countdownContentNode->setActive(false);
    // Applied at the end because it also sets whether the scroll view's image takes touches, for
    // which scrollViewNode and scrollView must be in place.
    _setScrollEnable(enableScroll);
}

// The pool sizes depend on the shader flags and on whether the style is the half-screen one, so
// both are read as they stand when the resources are built.
void CCStaveLayer::dealObjectPool() {
    makeTabPools(node(), *templates, spriteSet,
                 bandPoolSizes(CCCalculationManager::useMeasureShader, CCCalculationManager::useBackNodeShader,
                               _staveShowStyle == StaveShowStyle::BottomHalfScreen));
    allTextStrNode.reset(&glyphWarmUpText(node()));
}

// ---------------------------------------------------------------------------------------------------------------
// Loading

const TrackRender* CCStaveLayer::track() const {
    // The sign and the upper bound are checked before the cast, since a negative index cast to
    // size_t would turn into a huge one. An empty score gives null, which callers treat as a track
    // with nothing in it.
    const auto& tracks = musicScoreRender.trackRenderArr;
    if (curTrackIndex < 0 || curTrackIndex >= tracks.count()) return nullptr;
    return &tracks[static_cast<std::size_t>(curTrackIndex)];
}

const BeatRender* CCStaveLayer::beat(int index) const {
    return index >= 0 && index < beatRenderArr.count() ? &beatRenderArr[static_cast<std::size_t>(index)] : nullptr;
}

namespace {
/// Every track of a parsed score: the library lays out only the tracks it is asked for, and the band can switch to
/// any of them.
Array<int> everyTrack(const QvtInfor& infor) {
    // The clamp keeps the list between 1 and 64 entries: a score reporting 0 tracks still asks for
    // track 0, and one reporting 100 asks for tracks 0 to 63.
    std::vector<int> tracks(static_cast<std::size_t>(std::clamp(infor.trackNum, 1, kMostTracks)));
    for (std::size_t i = 0; i < tracks.size(); ++i) tracks[i] = static_cast<int>(i);
    return Array<int>(std::move(tracks));
}
} // namespace

// Looks for a finished render first, under a key made of the file's name and the measure range, so
// another range of the same score is another entry. A cached render comes with its own sliced
// times and is passed as not owned. Otherwise the score is parsed from the path, passed as owned,
// and both sliced times are 0.
void CCStaveLayer::initData(const std::string& qvtName, const std::string& path, const RenderInfor& info) {
    if (!spriteSet) initResource();
    qvtPath = path;
    renderInfor = info;
    const std::string key = BITParse::getMusicScoreRenderKeyname(lastSegment(qvtName), MeasureStartIndex, MeasureEndIndex);
    if (BITParse::hasMusicScoreRender(key)) {
        loadRender(BITParse::getMusicScoreRender(key), BITParse::getMusicScoreRenderPtr(key).get(), false,
                   BITParse::getMusicScoreSlicedHeadTime(key), BITParse::getMusicScoreSlicedOffsetTime(key));
        return;
    }
    renderInfor.type = 1;
    QvtConfig config(EmptyMeasureNum);
    const QvtInfor infor = QVTParse::parse(path, &config);
    MusicScoreRender render = QVTParse::render(renderInfor, everyTrack(infor), Array<int>(), -1, 1);
    loadRender(std::move(render), QVTParse::currentMSRenderPtr(), true, 0, 0);
}

void CCStaveLayer::initDataFromText(const std::string& text, const RenderInfor& info) {
    if (!spriteSet) initResource();
    renderInfor = info;
    renderInfor.type = 1;
    QvtConfig config(EmptyMeasureNum);
    const QvtInfor infor = QVTParse::parseStr(text, &config);
    loadRender(QVTParse::render(renderInfor, everyTrack(infor), Array<int>(), -1, 1), QVTParse::currentMSRenderPtr(),
               true, 0, 0);
}

// Every way of loading ends here. The order matters: spreading the track sets the string count and
// total width, the view size gives the cursor's place, and only then can the nodes be laid out.
// The show style comes last because it applies its preset and fills the rows through reload.
void CCStaveLayer::loadRender(MusicScoreRender render, void* ptr, bool owned, float slicedHead, float slicedOffset) {
    musicScoreRender = std::move(render);
    musicScoreRenderPtr = ptr;
    needFreeQvt = owned;
    qvtSlicedHeadTime = slicedHead;
    qvtSlicedOffsetTime = slicedOffset;
    qvtHeadTime = QVTParse::getHeadMeasureTime(musicScoreRender, EmptyMeasureNum);
    lyricsTrackIndex = musicScoreRender.lyricsTrackIndex;
    logInfo("CCStaveLayer score {}: head {} sliced head {} sliced offset {}", qvtPath, qvtHeadTime, qvtSlicedHeadTime,
            qvtSlicedOffsetTime);
    // The track list is tested first so that element 0 is not read from an empty one. Loading goes
    // on after the log line, since spreadMusicScore puts an empty track in the place of a missing
    // one.
    if (musicScoreRender.trackRenderArr.empty() || musicScoreRender.trackRenderArr[0].beatRenderArr.empty()) {
        // A score that failed to load leaves an empty band; the reason is in the score library's log line.
        logError("CCStaveLayer: no score to show from {}", qvtPath.empty() ? std::string("text") : qvtPath);
    }
    spreadMusicScore(0);
    contentSize = {renderInfor.viewWidth, renderInfor.viewHeight};
    // Three eighths of the view's width: 800 wide puts the cursor at 300, leaving 300 for what has
    // been played and 500 for what is to come.
    cursorOffsetWidth = contentSize.x * 3 * 0.125f;
    dealStaveLayerNode(curStringNum, renderInfor.spaceHeight);
    dealStringContentNode(curStringNum, renderInfor.spaceHeight);
    initMidi();
    if (initFromStart) {
        initAudioWarp();
        startAudioProcess();
    }
    initGameScore();
    setStaveShowStyle(_staveShowStyle);
}

// Copies one track into the members that the rest of the band reads, and rebuilds everything
// derived from its beats at the same time, so that no table is left over from the previous track.
// It lays out no nodes; the callers do that next.
void CCStaveLayer::spreadMusicScore(int index) {
    curTrackIndex = index;
    totalTime = musicScoreRender.totalTime;
    const TrackRender* t = track();
    // Static, so the reference bound to it stays valid, and a missing track runs through the same
    // code with empty arrays and the fallback of 6 strings.
    static const TrackRender none;
    const TrackRender& tr = t ? *t : none;
    curInstrument = tr.instrument;
    curStringNum = tr.stringNum > 0 ? tr.stringNum : 6;
    measureRenderArr = tr.measureRenderArr;
    measureCount = measureRenderArr.count();
    totalWidth = tr.totalWidth;
    beatRenderArr = tr.beatRenderArr;
    beatCount = beatRenderArr.count();
    lightBeats_ = tabmarks::lightBeats(beatRenderArr);
    beatSpeedArr = beatSpeeds(beatRenderArr);
    stringYArr = tablature::stringLineYs(curStringNum, renderInfor.spaceHeight);
    // These are static values shared by whoever draws tablature, so they have to be written again
    // whenever this band's track or spacing changes, before nodes are drawn.
    CCCalculationManager::spaceHeight = renderInfor.spaceHeight;
    CCCalculationManager::stringNum = curStringNum;
    CCCalculationManager::stringYArr = stringYArr;
    BandWords words = takeBandWords(tr, lyricsTrackIndex != -1, beatRenderArr, allTextStr, node(), calLyricsSpanText);
    hasChord = words.hasChord;
    chordRenderArr = std::move(words.chords);
    hasLyrics = words.hasLyrics;
    lyricsRenderArr = std::move(words.lyrics);
    PlayData& play = PlayData::Instance();
    play.setScoreSize(measureCount, beatCount, totalTime);
    play.tempo = musicScoreRender.tempo;
    transport.setTrack(tr, totalTime);
    // Goes last, because it turns the beat, measure, chord and lyric arrays set above into window
    // items.
    buildWindows();
}

// Gives each row its items as spans along the score, measured from the first beat's side without
// the cursor offset. The spans decide when a node is made and removed, so one narrower than its
// drawing would make it vanish while still in sight.
void CCStaveLayer::buildWindows() {
    std::vector<WindowItem> chords, lyrics;
    for (int i = 0; i < chordRenderArr.count(); ++i) {
        const ChordRender& c = chordRenderArr[static_cast<std::size_t>(i)];
        // A chord counts as at least 120 wide, whatever its stated width: at offset 500 with width
        // 80 it spans 500 to 620.
        chords.push_back({RowChord, i, 0, c.chordOffsetWidth, c.chordOffsetWidth + std::max(c.chordWidth, 120.f)});
    }
    for (int i = 0; i < lyricsRenderArr.count(); ++i) {
        const LyricsRender& l = lyricsRenderArr[static_cast<std::size_t>(i)];
        // The measured widths may be fewer than the lyrics; those beyond the end use the width
        // from the score. The wider of the two plus 40 is taken: offset 300, measured 90, stated
        // 70 gives 300 to 430.
        const float w = static_cast<std::size_t>(i) < CCCalculationManager::lyricsWidth.size()
                            ? CCCalculationManager::lyricsWidth[static_cast<std::size_t>(i)]
                            : l.lyricsWidth;
        lyrics.push_back({RowLyrics, i, 0, l.lyricsOffsetWidth, l.lyricsOffsetWidth + std::max(w, l.lyricsWidth) + 40});
    }
    windows[RowBeat].setItems(beatItemsFromPrevious(RowBeat, beatRenderArr));
    windows[RowMeasure].setItems(measureItems(RowMeasure, measureRenderArr));
    windows[RowChord].setItems(std::move(chords));
    windows[RowLyrics].setItems(std::move(lyrics));
}

// Places every layer from the string count and spacing, and may be called again at any time after
// the tree is built. The z values keep the layers apart: 3 for strings, 2 for measures, 1 for the
// selection, 0 for beats and words, -1 for the cursor, between the background's 5 and the
// count-in's -5.
void CCStaveLayer::dealStaveLayerNode(int strNum, float spaceHeight) {
    const float W = contentSize.x, H = static_cast<float>(strNum) * spaceHeight;
    // The rows measure up from the bottom string's edge: their origin is the lower left of a stave centred in the
    // view.
    // The stave stands a little below the view's middle, so that the chord diagrams and their names above it fit.
    const float bottom = -H / 2 + kStaveLift;
    placeRect(*stringContentNode, {0, 0.5f}, {0, 0}, {W, H}, {0, bottom, 3});
    // The present x is put back, so laying out again does not lose the scroll position.
    placeRect(*contentNode, {0, 0.5f}, {0, 0}, {W, H}, {contentX(), bottom, 0});
    placeRect(*measureContentNode, {0, 0}, {0, 0}, {0, 0}, {0, 0, 2});
    placeRect(*beatContentNode, {0, 0}, {0, 0}, {0, 0}, {0, 0, 0});
    placeRect(*selectContentNode, {0, 0}, {0, 0}, {0, 0}, {0, 0, 1});
    const bool half = _staveShowStyle == StaveShowStyle::BottomHalfScreen;
    placeRect(*lyricsContentNode, {0, 0}, {0, 0}, {0, 0},
              {0, -(half ? kHalfLyricsDrop : kLyricsDrop) - spaceHeight - CCLyricsNode::LyricsFontSize, 0});
    placeRect(*chordContentNode, {0, 0}, {0, 0}, {0, 0}, {0, half ? H + kHalfChordRowLift : H + kChordRowLift, 0});
    placeRect(*cursorContentNode, {0, 0.5f}, {0, 0}, {W, H}, {0, bottom, -1});
    placeRect(*cursorNode, {0, 0}, {0.5f, 0.5f}, {kCursorWidth, spaceHeight * static_cast<float>(strNum) + 16},
              {cursorOffsetWidth, H * 0.5f, 0});
    // The middle of the top string's lane, where the ball waits until _updateBallPosition moves
    // it: with 6 strings spaced 32 that is 192 - 16 = 176, the height of the last line
    // dealStringContentNode draws.
    placeRect(*ballNode, {0, 0}, {0.5f, 0.5f}, {kCursorBallSize, kCursorBallSize}, {cursorOffsetWidth, H - spaceHeight * 0.5f, -2});
    // The count-in stands over the staff left of the cursor, where nothing has been played yet, so that it hides
    // neither the time signature nor the first notes to play.
    if (RectTransform* count = countdownContentNode ? RectTransform::of(*countdownContentNode) : nullptr) {
        // With the cursor at 300 the room is 240, so the disc keeps its 220; at 200 it shrinks to
        // 140. The lower limit of 1 keeps the size positive when the cursor is close to the edge.
        const float size = std::clamp(cursorOffsetWidth - 2 * kCountInMargin, 1.0f, kCountInSize);
        count->setSizeDelta({size, size});
        // The disc is anchored at the band's centre, hence the - W / 2: cursor 300 in a view 800
        // wide gives 150 - 400 = -250, halfway between the left edge and the cursor.
        count->setAnchoredPosition({cursorOffsetWidth / 2 - W / 2, bottom + H / 2});
        if (RectTransform* number = countdownTextNode ? RectTransform::of(*countdownTextNode) : nullptr)
            number->setSizeDelta({size, size});
    }
    // Replaces the width given above. One extra view width makes the scroll travel equal the
    // track's width, so the end of the score can reach the cursor: 5000 + 800 of content in a view
    // of 800 travels 5000, which is what scrollSpan counts on.
    if (auto* rt = RectTransform::of(*contentNode)) rt->setSizeDelta({totalWidth + W, H});
    placeRect(*scrollViewNode, {0.5f, 0.5f}, {0.5f, 0.5f}, {W, contentSize.y}, {0, 0, 0});
}

void CCStaveLayer::dealStringContentNode(int strNum, float spaceHeight) {
    G::removeAllChildren(*stringContentNode);
    const float W = contentSize.x;
    const auto bar = spriteSet ? spriteSet->unitBarSprite : nullptr;
    const float bw = std::max(1.f, width(bar)), bh = height(bar);
    for (int i = 0; i < strNum; ++i) {
        Node& line = addImage(*stringContentNode, "", bar, W * 0.5f, spaceHeight * 0.5f + static_cast<float>(i) * spaceHeight,
                              {W / bw, bh > 1 ? 1.f : 2.f}, Color::rgb(0x3B3355, 0.55f), spriteNode.get());
        line.setName(std::to_string(i));
    }
}

void CCStaveLayer::setStaveContentSize(glm::vec2 size) {
    contentSize = size;
    if (auto* rt = RectTransform::of(node())) rt->setSizeDelta(size);
    // A six-string band that is not as high as the screen gets a background 40 higher than itself,
    // 20 at each end as it is centred: 400 becomes 440.
    const float y = curStringNum == 6 && size.y != static_cast<float>(ScreenResolution::height) ? size.y + 40 : size.y;
    if (backgroundNode) placeRect(*backgroundNode, {0.5f, 0.5f}, {0.5f, 0.5f}, {size.x, y}, {0, 0, 5});
}

void CCStaveLayer::changeScrollViewSize() {
    if (auto* rt = scrollViewNode ? RectTransform::of(*scrollViewNode) : nullptr) rt->setOffsetMax({0, -250});
}

void CCStaveLayer::setBackgroundAlpha(float alpha) {
    if (Image* image = backgroundNode ? backgroundNode->get<Image>() : nullptr)
        image->setColor(image->color().withAlpha(alpha));
}

// Switches between the full and half layout and redraws everything, also serving as the last step
// of loading and of changing track. The x is read first and handed to reload, so the band stays
// where it was scrolled. Spacing, string heights, shared values and ball tables are renewed before
// reload, because the nodes it makes are drawn from them.
void CCStaveLayer::setStaveShowStyle(StaveShowStyle style) {
    const float x = contentX();
    const ScoreViewPreset p = style == StaveShowStyle::FullScreen ? ScreenResolution::DefaultRenderInfor()
                                                                  : ScreenResolution::HalfScreenRenderInfor();
    // Before the screen is measured there is no preset; the band keeps the layout it was loaded with.
    if (p.viewWidth > 0) applyViewPreset(renderInfor, p);
    _staveShowStyle = style;
    contentSize = {renderInfor.viewWidth, renderInfor.viewHeight};
    setStaveContentSize(contentSize);
    // A band that has no score yet has no strings laid out either.
    stringYArr = tablature::stringLineYs(curStringNum, renderInfor.spaceHeight);
    dealStaveLayerNode(curStringNum, renderInfor.spaceHeight);
    dealStringContentNode(curStringNum, renderInfor.spaceHeight);
    const bool half = style == StaveShowStyle::BottomHalfScreen;
    if (ballNode) ballNode->transform().setLocalScale(glm::vec3(half ? 0.8f : 1.f));
    CCCalculationManager::noteBackgroundSize = half ? glm::vec2{25, 25} : glm::vec2{30, 30};
    buildBallTables();
    CCCalculationManager::spaceHeight = renderInfor.spaceHeight;
    CCCalculationManager::stringNum = curStringNum;
    CCCalculationManager::stringYArr = stringYArr;
    CCCalculationManager::radius = radius;
    CCCalculationManager::CalNoteBackNodeUVI(beatRenderArr);
    CCCalculationManager::CalMeasureNodeUVI(measureRenderArr, beatRenderArr, renderInfor.baseNoteWidth, false);
    reload({x, 0});
}

// Makes one entry per beat, empty beats included, so that the position ballArc finds can be used
// directly as an index into beatRenderArr. The null test stands before the reading of note 0,
// which supplies the string for beats with notes; empty ones pass 0.
void CCStaveLayer::buildBallTables() {
    std::vector<BallBeat> beats;
    beats.reserve(static_cast<std::size_t>(beatCount));
    for (const BeatRender& b : beatRenderArr) {
        const bool empty = b.isEmpty || !b.noteRenderArr || b.noteRenderArr.empty();
        beats.push_back({empty ? 0 : b.noteRenderArr[0].index, empty, b.duration, b.beatWidth, b.beatTime,
                         b.beatOffsetWidth});
    }
    ballArc.build(beats, renderInfor.spaceHeight);
}

void CCStaveLayer::initMidi() {
    if (!musicScoreRenderPtr) return;
    MidiPlayer::createWithMSRender(musicScoreRenderPtr, MidiPlayerManager::defaultSoundFont());
    // The score's own tracks stay silent: the child plays them. Listening turns them on.
    _turnOffAllTrack();
    _turnMetronomeOn(isMetronomeOn);
}

// _changeTrack leaves the band at the matching beat, and setStaveShowStyle then reads that
// position and renews the ball tables and drawing data, which _changeTrack does not touch. An
// index out of range keeps the track, but the band has been reset and is laid out again.
void CCStaveLayer::ChangeTrack(int trackIndex) {
    Reset();
    _changeTrack(trackIndex);
    setStaveShowStyle(_staveShowStyle);
}

void CCStaveLayer::_changeTrack(int trackIndex) {
    if (trackIndex < 0 || trackIndex >= musicScoreRender.trackRenderArr.count()) {
        logInfo("trackNum is {}", musicScoreRender.trackRenderArr.count());
        return;
    }
    // The callback takes a track and a beat, with -1 for the one it is not about. It is called
    // before the new track is spread, so the band still holds the old track's arrays at that
    // point.
    if (setIndexCallback) setIndexCallback(*this, trackIndex, -1);
    spreadMusicScore(trackIndex);
    dealStaveLayerNode(curStringNum, renderInfor.spaceHeight);
    dealStringContentNode(curStringNum, renderInfor.spaceHeight);
    // Tracks differ in width, so the place is carried over by time: with beats at 0, 1.5 and 3 and
    // a play time of 1.2, the band goes to the beat at 1.5. If no beat is that late it returns to
    // the start. This must come before reload, which overwrites curPlayTime.
    int found = -1;
    for (int i = 0; i < beatCount; ++i)
        if (beatRenderArr[static_cast<std::size_t>(i)].beatOffsetTime >= curPlayTime) {
            found = i;
            break;
        }
    logInfo("find beat index:{}", found);
    reload({found >= 0 ? -beatRenderArr[static_cast<std::size_t>(found)].beatOffsetWidth : 0, 0});
}

int CCStaveLayer::getMeasureCount() const { return track() ? track()->measureRenderLength : 0; }
int CCStaveLayer::getInstrument() const { return track() ? track()->instrument : 0; }
float CCStaveLayer::getBeatIndexOffsetTime(int beatIndex) const {
    const BeatRender* b = beat(beatIndex);
    return b ? b->beatOffsetTime : 0;
}

// ---------------------------------------------------------------------------------------------------------------
// The view

float CCStaveLayer::contentX() const {
    // Goes from 0 at the start to minus the track's width at the end; callers negate it to get the
    // distance scrolled. Before the tree exists it is 0.
    const auto* rt = contentNode ? RectTransform::of(*contentNode) : nullptr;
    return rt ? rt->anchoredPosition().x : 0;
}

void CCStaveLayer::setContentX(float x) {
    if (auto* rt = contentNode ? RectTransform::of(*contentNode) : nullptr) {
        const glm::vec2 p = rt->anchoredPosition();
        rt->setAnchoredPosition({x, p.y});
    }
}

float CCStaveLayer::scrollSpan() const { return std::max(1.f, totalWidth); }

// Throws away all row nodes and selection marks and builds the rows afresh at the given x. It is
// needed whenever the arrays or the spacing change, because nodes already made are not redrawn by
// _update.
void CCStaveLayer::reload(glm::vec2 point) {
    setContentX(point.x);
    for (int r = 0; r < RowCount; ++r) clearRow(static_cast<Row>(r));
    if (selectedNode) {
        ::pellomar::destroy(*selectedNode);
        selectedNode.reset();
    }
    if (cycleSelectedNode) {
        ::pellomar::destroy(*cycleSelectedNode);
        cycleSelectedNode.reset();
    }
    // So far to the left that the next layout counts as moving forward, and the nodes are added in
    // score order.
    lastWindowLeft_ = -1e30f;
    _update();
}

// The window's record and the nodes must be emptied together: if the window still held its items,
// the next move would not report them as entering and no nodes would be made for them. The list
// filled in leave_ is not needed here.
void CCStaveLayer::clearRow(Row row) {
    windows[row].clear(leave_);
    Node* parent = row == RowBeat      ? beatContentNode.get()
                   : row == RowMeasure ? measureContentNode.get()
                   : row == RowChord   ? chordContentNode.get()
                                       : lyricsContentNode.get();
    if (parent) G::removeAllChildren(*parent);
}

// Brings everything that depends on the scroll position up to date, whether the move came from
// playing, dragging or setPlayProgress. Rows of words are skipped when the track has none.
void CCStaveLayer::_update() {
    const float scrolled = -contentX();
    layoutRow(RowBeat);
    layoutRow(RowMeasure);
    if (hasLyrics) layoutRow(RowLyrics);
    if (hasChord) layoutRow(RowChord);
    // Stored only after all rows are laid out, since each of them compares with the previous left
    // edge to find the direction of the move.
    lastWindowLeft_ = scrolled - cursorOffsetWidth;
    _updateCurBeatIndex(scrolled);
    curPlayTime = transport.timeAt(scrolled);
}

// Works in score distances, where an item at the scrolled distance stands under the cursor.
// Scrolled 1000 with the cursor at 300, the window's left edge is 700; a view 800 wide and a
// reuseScale of 2 put the right edge at 2300. Items leaving lose their nodes before entering ones
// are made.
void CCStaveLayer::layoutRow(Row row) {
    const float left = -contentX() - cursorOffsetWidth;
    const float right = left + contentSize.x * static_cast<float>(reuseScale);
    windows[row].move(left, right, enter_, leave_);
    for (std::size_t item : leave_) removeRowNode(row, windows[row].items()[item].index);
    // Moving back, the new nodes are made right to left, so each lands before the ones already there.
    if (left < lastWindowLeft_)
        for (auto it = enter_.rbegin(); it != enter_.rend(); ++it) createReuseNode(row, windows[row].items()[*it].index);
    else
        for (std::size_t item : enter_) createReuseNode(row, windows[row].items()[item].index);
}

// Nodes are found by the name "ccNode-" and the item's index, so this prefix must stay the same as
// the name the row's nodes are given.
void CCStaveLayer::removeRowNode(Row row, int index) {
    Node* parent = row == RowBeat      ? beatContentNode.get()
                   : row == RowMeasure ? measureContentNode.get()
                   : row == RowChord   ? chordContentNode.get()
                                       : lyricsContentNode.get();
    if (parent) G::removeChildByName(*parent, "ccNode-" + std::to_string(index));
}

Node* CCStaveLayer::createReuseNode(Row row, int index) {
    Node* n = nullptr;
    Node* parent = nullptr;
    switch (row) {
    case RowBeat: n = createBeatNode(index), parent = beatContentNode.get(); break;
    case RowMeasure: n = createMeasureNode(index), parent = measureContentNode.get(); break;
    case RowLyrics: n = createLyricsNode(index), parent = lyricsContentNode.get(); break;
    case RowChord: n = createChordNode(index), parent = chordContentNode.get(); break;
    default: break;
    }
    if (n && parent) {
        n->setParent(parent, false);
        // Made while scrolling back, it goes before the nodes already there, so the row stays in score order.
        if (-contentX() - cursorOffsetWidth < lastWindowLeft_) n->setSiblingIndex(0);
        if (row == RowBeat) {
            // A node is made anew each time its beat comes back into the window, so its mark has
            // to be put on again. The beat's own result goes first; without one (-1), a recorded
            // status is used if playback data is shown, and only up to the current beat, so that
            // beats still ahead stay unmarked.
            const int status = beatResult(index);
            if (status != -1) changeBeatNode(*this, status, index);
            else if (showPlaybackData)
                if (auto it = _beatStatusMap.find(index); it != _beatStatusMap.end() && index <= curBeatIndex)
                    changeBeatNode(*this, it->second.status, index);
        }
    }
    return n;
}

Node* CCStaveLayer::createBeatNode(int index) {
    const BeatRender* b = beat(index);
    return b ? drawTabBeat(ccBeatNode, drawContext(), *b, beatCount) : nullptr;
}

Node* CCStaveLayer::createMeasureNode(int index) {
    const TabDrawContext c = drawContext();
    return drawTabTrackMeasure(ccMeasureNode, c, index, beatCount, measureCount, c.small, track(), cursorOffsetWidth);
}

Node* CCStaveLayer::createLyricsNode(int index) { return drawTabLyric(ccLyricsNode, drawContext(), index); }

Node* CCStaveLayer::createChordNode(int index) {
    const ChordRender* chord = chordRenderArr.itemAt(index);
    if (!chord) return nullptr;
    const TabDrawContext c = drawContext();
    Node* n = drawTabChord(ccChordNode, c, *chord);
    if (n) {
        if (c.small) n->transform().setLocalScale({0.75f, 0.75f, 1});
        // Chords take taps only where someone listens for them.
        if (Node* tap = n->find("chordClickBg"); tap && onChordClickEvent) {
            if (Image* image = tap->get<Image>()) image->raycastTarget = true;
            // The listener keeps the node's name, not its address, and looks the node up when
            // tapped, so a chord that has been scrolled away in the meantime is simply not found.
            // Whether there is a listener is settled as the node is made; a handler set later
            // reaches only chords made after it.
            ClickListener::Get(*tap).onClickAction = bind(this, [this, name = n->name()] {
                if (Node* chord = chordContentNode ? chordContentNode->find(name) : nullptr) OnChordClick(*chord);
            });
        }
    }
    return n;
}

// Built anew for each node, so a drawing takes the track, spacing and style of that moment.
TabDrawContext CCStaveLayer::drawContext() const {
    TabDrawContext c = TabDrawContext::of(beatRenderArr, measureRenderArr, &lyricsRenderArr, spriteSet, spriteNode,
                                          renderInfor, curStringNum, stringYArr);
    c.cursorOffsetWidth = cursorOffsetWidth;
    c.small = _staveShowStyle == StaveShowStyle::BottomHalfScreen;
    return c;
}

void CCStaveLayer::_updateCurBeatIndex(float scrolled) {
    if (beatCount == 0) return;
    // The beat under the cursor by its x: the last beat that starts at or before it.
    const int at = lastBeatStartingBy(beatRenderArr, scrolled);
    if (at < 0) return;
    curBeatIndex = beatRenderArr[static_cast<std::size_t>(at)].beatRenderIndex;
    // Past the last beat nothing is next: the last beat is sent to be judged once, not again every frame.
    nextBeatIndex = at + 1 < beatCount ? beatRenderArr[static_cast<std::size_t>(at + 1)].beatRenderIndex : beatCount;
}

// Adds the arc's lift at this point to the height of the beat's first note. On 6 strings spaced
// 32, a note index of 2 gives 32 * 4 = 128, less a radius of 20, so 108 plus the lift;
// _updateBallPosition adds the radius back. Without arcs the answer is the stave's middle, and an
// empty beat counts from the top lane's centre.
float CCStaveLayer::ballHeightAt(float point) const {
    if (ballArc.empty()) return renderInfor.spaceHeight * static_cast<float>(curStringNum) / 2;
    float a = 0;
    const int b = ballArc.beatAt(point, 0, a);
    const float lift = ballArc.liftAt(b, a);
    const BeatRender* br = beat(b);
    const float h = renderInfor.spaceHeight;
    const bool empty = !br || br->isEmpty || !br->noteRenderArr || br->noteRenderArr.empty();
    if (empty) return lift + h * static_cast<float>(curStringNum) - h * 0.5f;
    return lift + h * static_cast<float>(curStringNum - br->noteRenderArr[0].index) - radius;
}

void CCStaveLayer::_updateBallPosition() {
    if (!ballNode) return;
    if (auto* rt = RectTransform::of(*ballNode)) {
        const float y = ballHeightAt(-contentX()) + radius;
        // The x stays at the cursor; the ball only rises and falls while the score moves beneath
        // it.
        rt->setAnchoredPosition3D({cursorOffsetWidth, y, -2});
    }
}

float CCStaveLayer::getPlayProgress() const {
    return scrollView ? scrollView->horizontalNormalizedPosition() : 0;
}

// Moves the band to a share of the track's width: 0.25 of 4000 sets x to -1000. Dragging is off
// during the move and then returns to what enableScroll says. Rows and ball are updated here
// directly, without waiting for the scroll view to report the change.
void CCStaveLayer::setPlayProgress(float progress) {
    _setScrollEnable(false);
    const float p = std::clamp(progress, 0.f, 1.f);
    logInfo("========= setModelPlay progress={}", p);
    setContentX(-p * scrollSpan());
    _update();
    _updateBallPosition();
    _setScrollEnable(enableScroll);
}

void CCStaveLayer::setEnableSelectBeat(bool enable) {
    _enableSelectBeat = enable;
    // Taps on the band select a beat only while selection is on; otherwise the band takes none.
    if (!scrollViewNode) return;
    if (enable) {
        ClickListener::Get(*scrollViewNode).onClickCarryEventData =
            bind(this, [this](Node&, PointerEvent& e) { onScrollClick(e.position); });
    } else if (auto* listener = scrollViewNode->get<ClickListener>()) {
        ::pellomar::destroy(*listener);
    }
    // Called after the flag is stored, since the scroll view's touch setting is worked out from
    // both scrolling and selection.
    _setScrollEnable(enableScroll);
}

void CCStaveLayer::_setScrollEnable(bool enable) {
    logInfo("CCStaveLayer _setScrollEnable enable={}", enable);
    if (scrollView) scrollView->horizontal = enable;
    // A band that neither scrolls nor selects lets touches through to what lies under it (a lesson's video).
    if (Image* image = scrollViewNode ? scrollViewNode->get<Image>() : nullptr)
        image->raycastTarget = enable || _enableSelectBeat;
}

// Remembers the wish in enableScroll, while _setScrollEnable only applies a value; that is why
// setPlayProgress can suspend scrolling and restore it afterwards.
void CCStaveLayer::SetScrollEnable(bool enable) {
    enableScroll = enable;
    _setScrollEnable(enable);
}

// Rows, current beat and time are renewed first, so the callbacks find the band in its new state.
// While running, the callbacks are called only with inLiveFlag set. Otherwise they depend on
// inRUREzurari, and are held back when recongnizeMode is 1 and inSyncByStudentFlag is set.
void CCStaveLayer::OnScrollChange(glm::vec2 value) {
    _update();
    if (isRun == 1) {
        if (inLiveFlag)
            for (auto& cb : scrollCallbacks)
                if (cb) cb(*this, value.x, value.y);
        _updateBallPosition();
        return;
    }
    if (inLiveFlag) showPlaybackMarks();
    if (inRUREzurari && !(recongnizeMode == 1 && inSyncByStudentFlag)) {
        // Worked out afresh at each change, so scrolling back clears it again. On a track 5000
        // wide it becomes true past 4980.
        isGameOver = value.x > 0.996f;
        for (auto& cb : scrollCallbacks)
            if (cb) cb(*this, value.x, value.y);
    }
    _updateBallPosition();
}

// Ignored while the band is running, so the slider cannot pull it away. The small tolerance skips
// a value the band already has.
void CCStaveLayer::OnSliderChange(float value) {
    if (isRun != 1 && scrollView && std::abs(scrollView->horizontalNormalizedPosition() - value) > 1e-6f)
        scrollView->setHorizontalNormalizedPosition(value);
}

void CCStaveLayer::onScrollClick(glm::vec2 screenPoint) {
    if (!_enableSelectBeat || !scrollViewNode) return;
    const Rect view = screenRectOf(*scrollViewNode);
    const float H = renderInfor.spaceHeight * static_cast<float>(curStringNum);
    // Turns the screen position into one on the content: a tap 500 from the view's left edge with
    // 1000 scrolled is at 1500. Taps beyond the end of the track are dropped.
    const float x = screenPoint.x - view.x - contentX();
    if (x >= totalWidth + cursorOffsetWidth) return;
    const float c = view.y + view.height / 2 - H / 2;
    if (screenPoint.y <= c || screenPoint.y >= c + H) return;
    setSelectedBeatOffset(_findNearestBeatOffsetWidth(x), selectedBeatIndex);
}

// Finds the beat nearest to a position on the content and returns the x for its selection mark,
// also storing the beat in selectedBeatIndex. Cursor at 300, radius 20, beats at 100 and 160: x
// 455 becomes 135, which is 25 from the second and 35 from the first, so 480 is returned. A tie
// goes to the earlier beat.
float CCStaveLayer::_findNearestBeatOffsetWidth(float x) {
    const float xx = x - cursorOffsetWidth - radius;
    const int at = lastBeatStartingBy(beatRenderArr, xx);
    if (at < 0) return -1 + cursorOffsetWidth + radius;
    int chosen = at;
    if (at + 1 < beatCount) {
        const float o = beatRenderArr[static_cast<std::size_t>(at)].beatOffsetWidth;
        const float o2 = beatRenderArr[static_cast<std::size_t>(at + 1)].beatOffsetWidth;
        if (o2 - xx < xx - o) chosen = at + 1;
    }
    selectedBeatIndex = beatRenderArr[static_cast<std::size_t>(chosen)].beatRenderIndex;
    logInfo("selectedBeatIndex={}", selectedBeatIndex);
    return beatRenderArr[static_cast<std::size_t>(chosen)].beatOffsetWidth + cursorOffsetWidth + radius;
}

// One mark at most exists, and it works as a toggle: without a mark one is made, a different x
// moves it, and the same x takes it away and turns the lights off. The callback hears the beat in
// the first two cases and -1 in the last.
void CCStaveLayer::setSelectedBeatOffset(float x, int beatIndex) {
    const float H = renderInfor.spaceHeight * static_cast<float>(curStringNum);
    if (!selectedNode && selectContentNode) {
        Node& n = addImage(*selectContentNode, "", spriteSet ? spriteSet->unitBarSprite : nullptr, x, H * 0.5f,
                           {kSelectedWidth / std::max(1.f, width(spriteSet ? spriteSet->unitBarSprite : nullptr)),
                            H / std::max(1.f, height(spriteSet ? spriteSet->unitBarSprite : nullptr))},
                           Color{0.48f, 0.83f, 0.54f, 0.5f}, spriteNode.get());
        n.setName("selectedNode");
        selectedNode.reset(&n);
        if (setIndexCallback) setIndexCallback(*this, -1, beatIndex);
        lightSelected(beatIndex);
        return;
    }
    if (!selectedNode) return;
    // Positions are compared with a tolerance because they are sums of floats; an exact test could
    // take the same beat for another one and move the mark instead of removing it.
    if (std::abs(selectedNode->transform().localPosition().x - x) > 1e-3f) {
        selectedNode->transform().setLocalPosition({x, H * 0.5f, 0});
        if (setIndexCallback) setIndexCallback(*this, -1, beatIndex);
        lightSelected(beatIndex);
    } else {
        ::pellomar::destroy(*selectedNode);
        selectedNode.reset();
        if (setIndexCallback) setIndexCallback(*this, -1, -1);
        applyLight({LightCommand::Kind::Off});
    }
}

// An index of -1 takes the mark away silently, with neither the callback nor the light command
// that the toggle sends. An index outside the track changes nothing. The x is put together just as
// _findNearestBeatOffsetWidth does it, so both ways of selecting agree on a beat's position.
void CCStaveLayer::setSelectedBeatIndex(int beatIndex) {
    if (beatIndex == -1) {
        if (selectedNode) {
            ::pellomar::destroy(*selectedNode);
            selectedNode.reset();
        }
        return;
    }
    const BeatRender* b = beat(beatIndex);
    if (!b) return;
    selectedBeatIndex = beatIndex;
    setSelectedBeatOffset(b->beatOffsetWidth + cursorOffsetWidth + radius, beatIndex);
}

void CCStaveLayer::OnChordClick(Node& n) {
    logInfo("OnChordClick {}", n.name());
    // The index is read back from the node's name: "ccNode-12" gives 12. A name without a dash,
    // without a number after it, or with an index outside the chord list ends the call without an
    // event.
    const auto dash = n.name().rfind('-');
    if (dash == std::string::npos) return;
    int index = -1;
    try {
        index = std::stoi(n.name().substr(dash + 1));
    } catch (...) { return; }
    if (index < 0 || index >= chordRenderArr.count()) return;
    const ChordRender& c = chordRenderArr[static_cast<std::size_t>(index)];
    if (!c.fretArr || !c.fingerArr) return;
    const std::size_t strings = track() ? track()->tuneArr.size() : c.fretArr.size();
    ChordNodeInfor info;
    info.name = c.markName;
    info.baseFret = c.baseFret;
    // One entry is sent per string of the track's tuning, whatever the chord's arrays hold: four
    // frets on a six-string track are filled up with two of -1, and missing fingers with 0. Longer
    // arrays are cut to the string count.
    for (std::size_t i = 0; i < strings; ++i) {
        info.fretArr.push_back(i < c.fretArr.size() ? c.fretArr[i] : -1);
        info.fingerArr.push_back(i < c.fingerArr.size() ? c.fingerArr[i] : 0);
    }
    if (onChordClickEvent) onChordClickEvent(info);
}

} // namespace pellomar
