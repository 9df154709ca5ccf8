/*
 * Shows a rendered score as a list of pooled rows and plays it by moving a judge line along them.
 * initData loads a score through spreadMusicScore, which fills the per-beat arrays and builds the
 * first rows; on scrolling, refreshView builds the rows that come into view and recycles those
 * that leave. While isRun is 1, each frame reads the play time off the judge line's x, moves the
 * line on and hands the beats it reaches to the audio engine. The engine's verdicts come back
 * through a static callback, the main queue and staveLayer to colour the beat's node.
 */
#include "notation/vertical/stave_vertical_layer.h"

#include "bridge/ble/ble_helper.h"
#include "content/records/stave_practice_data.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "core/state/application_data.h"
#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "engines/score/qvt_parse.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/tablature/band_words.h"
#include "notation/tablature/cc_calculation_manager.h"
#include "notation/tablature/cc_glyphs.h"
#include "notation/tablature/tab_drawers.h"
#include "notation/tablature/tab_marks.h"
#include "notation/tablature/tab_pools.h"
#include "notation/tablature/tab_rules.h"
#include "notation/vertical/cc_stave_cell.h"
#include "notation/vertical/vertical_rules.h"
#include "notation/window/band_nodes.h"
#include "notation/window/score_items.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;

constexpr int kCellPoolSize = 10;
constexpr float kLineSlide = 0.3f;
// Depths within a row: the strings lie at 10, the measures at 3, the content layer at 0 and the
// marks at -5.
constexpr float kMeasureZ = 3;
constexpr float kMarkZ = -5;
constexpr float kChordScale = 0.75f;
constexpr float kJudgeWidth = 4;
constexpr float kSelectedWidth = 30;
// Added to the height of the strings. The mark's pivot is its middle, so the judge line gains 8 at
// each end.
constexpr float kJudgeOverhang = 16;
const Color kJudgeInk = Color::rgb(0x3B3355, 0.6f);
const Color kSelectedGreen = Color::rgb(0x7BD389, 0.35f);
// A layer of a row: a rectangle of no size at the row's lower left, at height y.
void placeLayer(Node* layer, float y, float z = 0) {
    if (layer) placeRect(*layer, {0, 0}, {0, 0}, {0, 0}, {0, y, z});
}

// A mark over the rows that takes no taps: the selected beat's band or the judge line.
Node& addLineMark(Node& content, const char* name, glm::vec2 size, Color color) {
    Node& n = content.addChild(name);
    auto& rt = n.add<RectTransform>();
    // Anchored to the content's top left corner with a centred pivot: x grows to the right, y is
    // negative on the way down, and the position is that of the mark's middle.
    rt.setAnchors({0, 1}, {0, 1});
    rt.setPivot({0.5f, 0.5f});
    rt.setSizeDelta(size);
    Image& image = n.add<Image>();
    image.setColor(color);
    image.raycastTarget = false;
    return n;
}

// A missing node, or one without a RectTransform, counts as not scrolled.
float anchoredX(const Node* n) {
    const auto* rt = n ? RectTransform::of(*n) : nullptr;
    return rt ? rt->anchoredPosition().x : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Life

void StaveVerticalLayer::describe(Type<StaveVerticalLayer>& type) {
    type.field("cellPrefab", &StaveVerticalLayer::cellPrefab)
        .field("scrollViewObj", &StaveVerticalLayer::scrollViewObj)
        .field("scrollContentObj", &StaveVerticalLayer::scrollContentObj)
        .field("titleText", &StaveVerticalLayer::titleText)
        .method("Play", &StaveVerticalLayer::Play)
        .method("Pause", &StaveVerticalLayer::Pause)
        .method("Reset", &StaveVerticalLayer::Reset)
        .method("SetSpeed", &StaveVerticalLayer::SetSpeed)
        .method("OnScrollViewValueChanged", &StaveVerticalLayer::OnScrollViewValueChanged)
        .method("turnOnMetronome", &StaveVerticalLayer::turnOnMetronome)
        .method("turnOffMetronome", &StaveVerticalLayer::turnOffMetronome);
}

void StaveVerticalLayer::onCreated() {
    // The prefab is only the model for the cell pool, so it is not shown itself.
    if (cellPrefab) cellPrefab->setActive(false);
}

// initData calls this itself when it comes before the first frame; the test of spriteSet then
// keeps the later call from making glyphs and pools twice.
void StaveVerticalLayer::onFirstFrame() {
    staveLayer.reset(this);
    if (!spriteSet) {
        // The order matters: dealObjPool uses the templates that dealSpriteSetPrefab sets.
        dealSpriteSetPrefab();
        dealObjPool();
    }
}

void StaveVerticalLayer::onDestroyed() {
    _clear();
    // Another layer may have taken staveLayer by now, and its registration must outlast this one.
    if (staveLayer.get() == this) staveLayer.reset();
}

void StaveVerticalLayer::_clear() {
    // A null spriteSet marks the layer as not set up, so a later initData would make glyphs and
    // pools again.
    spriteSet = nullptr;
    AudioProcess::stopAllTracks();
    freeTabEngines(needFreeQvt);
    // Cleared so that a second call does not ask for the same score to be freed again.
    needFreeQvt = false;
}

// ---------------------------------------------------------------------------------------------------------------
// Glyphs and pools

void StaveVerticalLayer::dealSpriteSetPrefab() {
    spriteSet = CCStaveSpriteSet::Instance();
    if (spriteSet) spriteSet->setOnParent(&node());
    const BandTemplates made = bandTemplates(node());
    templates.reset(&made.templates);
    spriteNode.reset(&made.sprite);
    // Half the width of the note background, so a sprite 40 wide gives 20; without the sprite the
    // radius is 15.
    CCCalculationManager::radius =
        spriteSet && spriteSet->noteBackgroundSprite ? tabglyph::width(spriteSet->noteBackgroundSprite) / 2 : 15;
    if (scrollViewObj) {
        scrollRect.reset(scrollViewObj->get<ScrollRect>());
        // A tap that is not a drag moves the judge line.
        EventTriggerListener::Get(*scrollViewObj).onScrollClick = bind(this, &StaveVerticalLayer::onScrollClick);
    }
    if (scrollRect) {
        // The list itself moves only up and down; sideways drags are left to the rows, which
        // scroll inside themselves.
        scrollRect->horizontal = false;
        scrollRect->vertical = true;
    }
}

void StaveVerticalLayer::dealObjPool() {
    makeTabPools(node(), *templates, spriteSet,
                 verticalPoolSizes(CCCalculationManager::useMeasureShader, CCCalculationManager::useBackNodeShader));
    if (cellPrefab) ObjectPool::getInstance().createPool(CCStaveCell::kPool, kCellPoolSize, *cellPrefab);
    allTextStrNode.reset(&uiChild(node(), "allTextStrNode"));
    // Fully transparent, 1 by 1 and deaf to taps, so this text can hold letters at the lyrics'
    // font size without being seen or hit.
    Text& warm = allTextStrNode->get<Text>() ? *allTextStrNode->get<Text>() : allTextStrNode->add<Text>();
    warm.setFontSize(CCLyricsNode::LyricsFontSize);
    warm.setColor(Color{0, 0, 0, 0});
    warm.raycastTarget = false;
    if (auto* rt = RectTransform::of(*allTextStrNode)) rt->setSizeDelta({1, 1});
}

// ---------------------------------------------------------------------------------------------------------------
// Loading

const TrackRender* StaveVerticalLayer::track() const {
    // The result is null for an index outside the score, so callers must check it. The pointer
    // leads into msRender and must not be kept across another initData.
    const auto& tracks = msRender.trackRenderArr;
    if (curTrackIndex < 0 || curTrackIndex >= tracks.count()) return nullptr;
    return &tracks[static_cast<std::size_t>(curTrackIndex)];
}

const LineRender* StaveVerticalLayer::line(int index) const {
    // Accepts an index such as -1 from a failed lookup and answers null, so callers test the line
    // and not the index.
    return index >= 0 && index < lineRenderArr.count() ? &lineRenderArr[static_cast<std::size_t>(index)] : nullptr;
}

void StaveVerticalLayer::initData(const RenderInfor& info, const MusicScoreRender& score,
                                  const Array<LineRender>& lines, int trackIndex) {
    // Rows come from the pool and are drawn with the sprites, so the set-up has to be done before
    // anything is loaded.
    if (!spriteSet) onFirstFrame();
    // The list as it stands now; the screen may have turned since the layer was made.
    if (auto* rt = scrollViewObj ? RectTransform::of(*scrollViewObj) : nullptr) {
        // Both sizes are needed before spreadMusicScore runs: they decide how many rows are built
        // and which lines count as wide.
        scrollViewHeight = rt->rect().height;
        viewWidth = rt->rect().width;
    }
    renderInfor = info;
    msRender = score;
    lineRenderArr = lines;
    // From here on _clear has a score to free.
    needFreeQvt = true;
    qvtHeadTime = QVTParse::getHeadMeasureTime(msRender, 1);
    if (lineRenderArr.empty()) logError("StaveVerticalLayer: the score has no lines to show");
    spreadMusicScore(trackIndex);
    initAudioWarp();
    initMIDIPlayer();
}

void StaveVerticalLayer::spreadMusicScore(int index) {
    if (Text* t = titleText ? titleText->get<Text>() : nullptr) t->setText(StavePracticeData::Instance().scoreName);
    curTrackIndex = index;
    totalTime = msRender.totalTime;
    // An index outside the score is shown as this empty track; beatCount is then 0 and Play does
    // nothing.
    static const TrackRender none;
    const TrackRender& tr = track() ? *track() : none;
    curInstrument = tr.instrument;
    // A track that gives no string count gets 6, because the heights of the rows' layers are
    // worked out from it.
    curStringNum = tr.stringNum > 0 ? tr.stringNum : 6;
    measureRenderArr = tr.measureRenderArr;
    measureCount = measureRenderArr.count();
    beatRenderArr = tr.beatRenderArr;
    beatCount = beatRenderArr.count();
    // Runs parallel to beatRenderArr: for each beat the speed of the judge line in width units a
    // second.
    beatSpeedArr = beatSpeeds(beatRenderArr);
    beatOfLineIndexArr.assign(static_cast<std::size_t>(beatCount), 0);
    for (int l = 0; l < lineRenderArr.count(); ++l) {
        const LineRender& L = lineRenderArr[static_cast<std::size_t>(l)];
        for (int b = std::max(0, L.beatStartIndex); b <= L.beatEndIndex && b < beatCount; ++b)
            beatOfLineIndexArr[static_cast<std::size_t>(b)] = l;
    }
    logInfo("lineCount={}", lineRenderArr.count());
    stringYArr = tablature::stringLineYs(curStringNum, renderInfor.spaceHeight);
    // Six strings with a spaceHeight of 20 make 120.
    stringContentHeight = renderInfor.spaceHeight * static_cast<float>(curStringNum);
    // Each score starts the warm-up text afresh: a track without chords has none of their letters.
    allTextStr.clear();
    BandWords words = takeBandWords(tr, msRender.lyricsTrackIndex != -1, beatRenderArr, allTextStr, node(),
                                    calLyricsSpanText);
    chordRenderArr = std::move(words.chords);
    lyricsRenderArr = std::move(words.lyrics);
    // These values belong to the class and not to this layer, so they are set again for each
    // score, before reloadStaveLayer draws rows with them.
    CCCalculationManager::noteBackgroundSize = {30, 30};
    CCCalculationManager::spaceHeight = renderInfor.spaceHeight;
    CCCalculationManager::stringNum = curStringNum;
    CCCalculationManager::stringYArr = stringYArr;
    CCCalculationManager::CalNoteBackNodeUVI(beatRenderArr);
    CCCalculationManager::CalMeasureNodeUVI(measureRenderArr, beatRenderArr, renderInfor.baseNoteWidth, true);
    reloadStaveLayer();
}

void StaveVerticalLayer::reloadStaveLayer() {
    if (!scrollContentObj) return;
    // Builds rows from the top until one reaches past the view. With a view of 500 and lines of
    // 200 the bottoms lie at 200, 400 and 600, so three rows are made; refreshView adds the others
    // on scrolling.
    for (int r = 0; r < numberOfRows(); ++r) {
        if (Node* cell = cellForRow(r)) cell->setParent(scrollContentObj.get(), false);
        const LineRender& L = lineRenderArr[static_cast<std::size_t>(r)];
        if (L.offsetY + L.lineHeight > scrollViewHeight) break;
    }
    const LineRender* last = line(numberOfRows() - 1);
    // The bottom of the last line is the height of the whole list, so the lines must come in order
    // from top to bottom.
    staveContentHeight = last ? last->offsetY + last->lineHeight : 0;
    if (auto* rt = RectTransform::of(*scrollContentObj)) {
        // With the content pinned to the top left corner at 0, its y is the distance scrolled from
        // the top, which contentY and the search for a tapped line rely on.
        rt->setAnchors({0, 1}, {0, 1});
        rt->setPivot({0, 1});
        rt->setSizeDelta({viewWidth, staveContentHeight});
        rt->setAnchoredPosition({0, 0});
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Rows

Node* StaveVerticalLayer::dequeueReusableCell() { return ObjectPool::getInstance().take(CCStaveCell::kPool); }

void StaveVerticalLayer::recycelCell(Node& cell) {
    if (CCStaveCell* c = cell.get<CCStaveCell>()) c->recycelCell();
}

int StaveVerticalLayer::rowOfCell(const Node& cell) {
    const std::string& name = cell.name();
    // Reads the number after the last dash, so dashes earlier in the name do no harm: a-b-12 gives
    // 12. A name without a number there gives -1.
    const auto dash = name.rfind('-');
    if (dash == std::string::npos) return -1;
    try {
        return std::stoi(name.substr(dash + 1));
    } catch (...) { return -1; }
}

Node* StaveVerticalLayer::cellOfRow(int row) const {
    if (!scrollContentObj) return nullptr;
    // Rows are found by the name that cellForRow gives them; a node of that name which is not a
    // direct child of the content is refused.
    Node* cell = scrollContentObj->find(kCellName + std::to_string(row));
    return cell && cell->parent() == scrollContentObj.get() ? cell : nullptr;
}

float StaveVerticalLayer::maxCellOffset(float lineWidth) const {
    return vertical::maxCellOffset(lineWidth, viewWidth, renderInfor.detMargin);
}

// Takes a row from the pool and fills it with the line's measures, beats, lyrics and chords. The
// caller has to put it under the list's content. The result is null when the row is out of range
// or the pool gives no cell.
Node* StaveVerticalLayer::cellForRow(int r) {
    const LineRender* L = line(r);
    Node* cell = L ? dequeueReusableCell() : nullptr;
    CCStaveCell* c = cell ? cell->get<CCStaveCell>() : nullptr;
    if (!c) return cell;
    cell->setName(kCellName + std::to_string(r));
    // Set before setScrollMode, which reads the line's width and string count from the cell.
    c->lineRender = *L;
    c->renderInfor = renderInfor;
    c->spriteNode = spriteNode;
    c->parentScrollRect = scrollRect;
    if (auto* rt = RectTransform::of(*cell)) {
        rt->setAnchors({0, 1}, {0, 1});
        rt->setPivot({0, 1});
        rt->setSizeDelta({viewWidth, L->lineHeight});
        // Offsets grow downwards while y grows upwards, hence the minus: an offset of 300 puts the
        // row at -300.
        rt->setAnchoredPosition({0, -L->offsetY});
    }
    c->setScrollMode(L->lineWidth > viewWidth);
    Node* content = c->contentNode.get();
    if (content) {
        // The range includes its end index, and both ends are held to the measures that exist.
        for (int m = std::max(0, L->measureStartIndex); m <= L->measureEndIndex && m < measureCount; ++m)
            if (Node* n = createMeasureNode(m)) {
                n->setParent(content, false);
                glm::vec3 p = n->transform().localPosition();
                n->transform().setLocalPosition({p.x, p.y, kMeasureZ});
            }
        for (int b = std::max(0, L->beatStartIndex); b <= L->beatEndIndex && b < beatCount; ++b)
            if (Node* n = createBeatNode(b)) n->setParent(content, false);
    }
    // A row is stacked from its lower edge: bottom space, lyrics, strings, chords. With a
    // bottomHeight of 10 and lyrics of 20 the strings start at 30; strings of 120 and a topHeight
    // of 15 then put the chords at 165.
    const float stringsY = L->bottomHeight + (L->lyricsHeight > 0 ? L->lyricsHeight : 0);
    placeLayer(c->stringContentNode.get(), stringsY, 10);
    placeLayer(content, stringsY);
    placeLayer(c->lyricsNode.get(), L->bottomHeight);
    if (L->lyricsHeight > 0 && c->lyricsNode && lyricsRenderArr.count() > 0)
        for (int i = std::max(0, L->lyricsStartIndex); i <= L->lyricsEndIndex && i < lyricsRenderArr.count(); ++i)
            if (Node* n = createLyricsNode(i)) n->setParent(c->lyricsNode.get(), false);
    if (L->chordHeight > 0 && c->chordNode) {
        placeLayer(c->chordNode.get(), L->topHeight + L->bottomHeight + L->lyricsHeight + stringContentHeight);
        for (int i = std::max(0, L->chordStartIndex); i <= L->chordEndIndex && i < chordRenderArr.count(); ++i)
            if (Node* n = createChordNode(i)) n->setParent(c->chordNode.get(), false);
    }
    return cell;
}

Node* StaveVerticalLayer::createMeasureNode(int index) {
    return drawTabTrackMeasure(ccMeasureNode, drawContext(), index, beatCount, measureCount, false, track(), 0);
}

Node* StaveVerticalLayer::createBeatNode(int index) {
    if (index < 0 || index >= beatCount) return nullptr;
    Node* n = drawTabBeat(ccBeatNode, drawContext(), beatRenderArr[static_cast<std::size_t>(index)], beatCount);
    // beatNode looks for exactly this name when a verdict comes, so the two must change together.
    if (n) n->setName("ccNode-b-" + std::to_string(index));
    return n;
}

Node* StaveVerticalLayer::createLyricsNode(int index) { return drawTabLyric(ccLyricsNode, drawContext(), index); }

Node* StaveVerticalLayer::createChordNode(int index) {
    const ChordRender* chord = chordRenderArr.itemAt(index);
    if (!chord) return nullptr;
    Node* n = drawTabChord(ccChordNode, drawContext(), *chord);
    if (n) n->transform().setLocalScale({kChordScale, kChordScale, 1});
    return n;
}

// Built anew for each node drawn, because it holds the address of lyricsRenderArr and the settings
// of the score loaded now.
TabDrawContext StaveVerticalLayer::drawContext() const {
    TabDrawContext c = TabDrawContext::of(beatRenderArr, measureRenderArr, &lyricsRenderArr, spriteSet, spriteNode,
                                          renderInfor, curStringNum, stringYArr);
    c.small = true;
    c.vMode = 1;
    return c;
}

float StaveVerticalLayer::listWidth() const {
    // Measured at the time of the call, unlike viewWidth, which keeps the width found by the last
    // initData.
    const auto* rt = scrollViewObj ? RectTransform::of(*scrollViewObj) : nullptr;
    return rt ? rt->rect().width : 0;
}

float StaveVerticalLayer::contentY() const {
    const auto* rt = scrollContentObj ? RectTransform::of(*scrollContentObj) : nullptr;
    return rt ? rt->anchoredPosition().y : 0;
}

void StaveVerticalLayer::OnScrollViewValueChanged(glm::vec2) { refreshView(); }

void StaveVerticalLayer::refreshView() {
    if (!scrollContentObj) return;
    const float top = contentY();
    // Each row is compared with what should be visible, so a call with nothing scrolled neither
    // builds nor recycles a row.
    for (int r = 0; r < numberOfRows(); ++r) {
        const bool shown = vertical::lineVisible(lineRenderArr[static_cast<std::size_t>(r)], top, scrollViewHeight);
        Node* cell = cellOfRow(r);
        if (shown && !cell) {
            // cellOfRow accepts only children of the content, so a row left without this parent
            // would be built again on the next pass.
            if (Node* made = cellForRow(r)) made->setParent(scrollContentObj.get(), false);
        } else if (!shown && cell) {
            recycelCell(*cell);
        }
    }
    // A mark on a line that was rebuilt follows it into its new row.
    if (judgeLineNode) placeOnLine(*judgeLineNode, curLineIndex, curBeatIndex);
    if (selectedNode) placeOnLine(*selectedNode, selectedLineIndex, selectedBeatIndex);
}

// ---------------------------------------------------------------------------------------------------------------
// Marks on a line

bool StaveVerticalLayer::wideLine(int lineIndex) const {
    const LineRender* L = line(lineIndex);
    // This must stay the same test that cellForRow passes to setScrollMode, or a mark would look
    // for an inner content that its row does not use.
    return L && L->lineWidth > viewWidth;
}

Node* StaveVerticalLayer::innerContent(int lineIndex) const {
    Node* cell = cellOfRow(lineIndex);
    CCStaveCell* c = cell ? cell->get<CCStaveCell>() : nullptr;
    // The result is null when the row is not built at the moment or does not scroll inside itself.
    return c && c->ownScroll() ? c->scrollContent.get() : nullptr;
}

void StaveVerticalLayer::placeOnLine(Node& mark, int lineIndex, int beatIndex) {
    const LineRender* L = line(lineIndex);
    if (!L || beatIndex < 0 || beatIndex >= beatCount) return;
    const float x = beatRenderArr[static_cast<std::size_t>(beatIndex)].beatOffsetWidth + renderInfor.detMargin;
    const float y = vertical::judgeY(*L, stringContentHeight);
    Node* parent = scrollContentObj.get();
    // A mark in the list's content needs the line's offset on top of its height within the line; a
    // mark inside a row does not, so the wide case sets this to 0.
    float top = -L->offsetY;
    if (wideLine(lineIndex)) {
        // On a wide line the mark rides the row's own content; without the row it stays where it is.
        Node* inner = innerContent(lineIndex);
        if (!inner) return;
        parent = inner;
        top = 0;
    }
    // The parent is changed first, since the position is counted from the parent's corner.
    if (mark.parent() != parent) mark.setParent(parent, false);
    if (auto* rt = RectTransform::of(mark)) rt->setAnchoredPosition3D({x, top + y, kMarkZ});
}

void StaveVerticalLayer::setSelectedBeat(int lineIndex, int beatIndex) {
    // Stored even if the mark cannot be placed now, so that refreshView can place it once the row
    // is built.
    selectedLineIndex = lineIndex;
    selectedBeatIndex = beatIndex;
    if (!selectedNode && scrollContentObj)
        selectedNode.reset(
            &addLineMark(*scrollContentObj, "selectedNode", {kSelectedWidth, stringContentHeight}, kSelectedGreen));
    if (!selectedNode) return;
    placeOnLine(*selectedNode, lineIndex, beatIndex);
    const LineRender* L = line(lineIndex);
    Node* inner = wideLine(lineIndex) ? innerContent(lineIndex) : nullptr;
    if (!L || !inner || beatIndex < 0 || beatIndex >= beatCount) return;
    // A wide line slides along under a judge line that nears its right edge.
    const float x = beatRenderArr[static_cast<std::size_t>(beatIndex)].beatOffsetWidth + renderInfor.detMargin;
    const float p = anchoredX(inner);
    const float to = vertical::followX(x, p, L->lineWidth, viewWidth, renderInfor.detMargin);
    if (auto* rt = RectTransform::of(*inner); rt && to != p) {
        // x less the distance scrolled is where the beat shows. A beat at 900 in a row scrolled by
        // 600 shows at 300, and the row slides; a beat at 40 lies at -560, left of the view, and
        // the row jumps.
        if (x - std::abs(p) > 0) tween::anchorPosAxis(*rt, 0, to, kLineSlide);
        else rt->setAnchoredPosition({to, rt->anchoredPosition().y});
    }
}

void StaveVerticalLayer::setJudgeLineNode(int lineIndex, int beatIndex) {
    // These two are the play position as well as the mark's place: _moveAndCollision goes on from
    // them.
    curLineIndex = lineIndex;
    curBeatIndex = beatIndex;
    if (!judgeLineNode && scrollContentObj)
        judgeLineNode.reset(&addLineMark(*scrollContentObj, "judgeLineNode",
                                         {kJudgeWidth, stringContentHeight + kJudgeOverhang}, kJudgeInk));
    if (judgeLineNode) placeOnLine(*judgeLineNode, lineIndex, beatIndex);
}

float StaveVerticalLayer::judgeX() const {
    const auto* rt = judgeLineNode ? RectTransform::of(*judgeLineNode) : nullptr;
    // x is counted from the same left edge in the list's content and in a wide row's, so one value
    // serves both. Without a judge line it is the margin, where a beat of offset 0 lies.
    return rt ? rt->anchoredPosition().x : renderInfor.detMargin;
}

void StaveVerticalLayer::_updateCurTime() {
    if (curBeatIndex < 0 || curBeatIndex >= beatCount) return;
    const auto c = static_cast<std::size_t>(curBeatIndex);
    // The time is worked out from the judge line's x, so the line must be in place before this is
    // called.
    curPlayTime = vertical::playTimeAt(beatRenderArr[c], beatSpeedArr[c], judgeX(), renderInfor.detMargin);
}

void StaveVerticalLayer::_moveLineToTop(int lineIndex) {
    const LineRender* L = line(lineIndex);
    auto* rt = scrollContentObj ? RectTransform::of(*scrollContentObj) : nullptr;
    if (!L || !rt) return;
    // Axis 1 is y, as axis 0 is x in setSelectedBeat.
    tween::anchorPosAxis(*rt, 1, vertical::lineTopScroll(*L, scrollViewHeight, staveContentHeight), kLineSlide);
}

// ---------------------------------------------------------------------------------------------------------------
// Taps

void StaveVerticalLayer::onScrollClick(Node& tapped, PointerEvent& e) {
    // A drag of the list or a row ends with a release too; only a tap moves the judge line.
    if (glm::length(e.position - e.pressPosition) > EventSystem::dragThreshold) return;
    logInfo("{} onScrollClick: {},{}", tapped.name(), e.position.x, e.position.y);
    // Play rewinds when this is set; clearing it lets play start from the tapped beat after the
    // score has ended.
    isGameOver = false;
    if (!scrollViewObj) return;
    const Rect view = screenRectOf(*scrollViewObj);
    // Turns screen units into list units: a list 800 high that covers 1600 on the screen gives
    // 0.5.
    const float k = view.height > 0 ? scrollViewHeight / view.height : 1;
    // Screen y grows upwards and the list runs down, so the tap is measured from the view's top
    // edge. With k at 0.5, the top edge at 1600, a tap at 1200 and 300 scrolled, y is 200 + 300 =
    // 500.
    const float y = (view.y + view.height - e.position.y) * k + contentY();
    const int lineIndex = vertical::lineAt(lineRenderArr, y);
    int beatIndex = -1;
    if (const LineRender* L = line(lineIndex)) {
        float x = (e.position.x - view.x) * k;
        // The row's own scroll is added: a tap at 200 in a row scrolled to -600 means x 800 of the
        // line.
        if (wideLine(lineIndex)) x += std::abs(anchoredX(innerContent(lineIndex)));
        beatIndex = vertical::beatAt(*L, beatRenderArr, x);
    }
    logInfo("lineIndex={} beatIndex={}", lineIndex, beatIndex);
    if (beatIndex == -1) return;
    curBeatIndex = beatIndex;
    setSelectedBeat(lineIndex, beatIndex);
    setJudgeLineNode(lineIndex, beatIndex);
    // Comes after the judge line has moved, because the time is read from it.
    _updateCurTime();
    // Pause does not raise the event itself, so a tap during play tells the listener here.
    if (isRun == 1) {
        Pause();
        if (onStavePauseEvent) onStavePauseEvent();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Playing

void StaveVerticalLayer::Play() {
    if (beatCount == 0) return;
    if (enableAudioProcess) AudioProcess::enableCal(1);
    // Rewinds only when the score has run out; after a pause, play goes on where the judge line
    // stands.
    if (isGameOver) Reset();
    // The judge line comes before the selected beat, because placing it sets the line and beat
    // that the next call uses.
    if (!judgeLineNode) setJudgeLineNode(0, 0);
    if (!selectedNode) setSelectedBeat(curLineIndex, curBeatIndex);
    _moveLineToTop(curLineIndex);
    isRun = 1;
    fretLights.reset();
    // MIDI and recordings both start from curPlayTime, which keeps them together.
    _playMIDI();
    _playBG();
}

void StaveVerticalLayer::Pause() {
    if (enableAudioProcess) AudioProcess::enableCal(0);
    // Keeps onFrame from moving the line. The line and curPlayTime stay as they are, so Play can
    // go on from here.
    isRun = 0;
    MidiPlayer::stop();
    accompaniment.stop();
}

void StaveVerticalLayer::Reset() {
    isGameOver = false;
    _moveLineToTop(0);
    setJudgeLineNode(0, 0);
    setSelectedBeat(0, 0);
    // Comes after setJudgeLineNode, so that the time is that of beat 0.
    _updateCurTime();
}

void StaveVerticalLayer::onFrame() {
    if (isRun != 1) return;
    // The time is read before the move, so it belongs to where the line stood when the frame
    // began.
    _updateCurTime();
    _moveAndCollision(Time::delta());
    accompaniment.skipTo(curPlayTime, clock());
}

// Moves the judge line by one frame and passes at most one beat in it, so a run of beats without
// length takes a frame for each.
void StaveVerticalLayer::_moveAndCollision(float dt) {
    int c = curBeatIndex;
    if (c < 0 || c >= beatCount) return;
    const BeatRender& cur = beatRenderArr[static_cast<std::size_t>(c)];
    const bool empty = cur.isEmpty;
    // A beat speed of 100, a frame of 0.02 seconds and a speedValue of 0.5 move the line by 1.
    const float x = judgeX() + beatSpeedArr[static_cast<std::size_t>(c)] * dt * speedValue;
    // A beat of no length is passed at once.
    if (x >= cur.beatWidth + cur.beatOffsetWidth + renderInfor.detMargin || beatSpeedArr[static_cast<std::size_t>(c)] <= 0) {
        // The line has come to the beat's right end: an offset of 200, a width of 50 and a margin
        // of 20 put it at 270.
        c += 1;
        if (c == beatCount) {
            logInfo("game over");
            isRun = 0;
            // Makes the next Play start over. The sound is stopped before the event is raised, so
            // the listener finds everything at rest.
            isGameOver = true;
            MidiPlayer::stop();
            accompaniment.stop();
            if (onStavePlayEndEvent) onStavePlayEndEvent();
            return;
        }
        curBeatIndex = c;
        const int capo = track() ? track()->capo : 0;
        // The fret lights are driven only for a connected device and a track of four strings.
        if (BLEHelper::exists() && BLEHelper::instance().isConnected && curStringNum == 4) {
            const auto beats = tabmarks::lightBeats(beatRenderArr);
            if (!empty) tabmarks::applyLight(fretLights.light(beats, c, false), curStringNum, capo);
            tabmarks::applyLight(fretLights.lookAhead(beats, c + 1), curStringNum, capo);
        }
        setSelectedBeat(curLineIndex, c);
        _dispatchGameBeatRender(c);
    }
    const LineRender* L = line(curLineIndex);
    // beatEndIndex is inclusive: on a line with beats 0 to 3, beat 4 moves play to the next line.
    // This counts on the lines following each other without gaps.
    if (L && L->beatEndIndex < c) {
        curLineIndex += 1;
        _moveLineToTop(curLineIndex);
        setJudgeLineNode(curLineIndex, c);
        setSelectedBeat(curLineIndex, c);
        // x was worked out for the old line, while the judge line already stands at the new beat,
        // so the move below must not happen.
        return;
    }
    if (judgeLineNode)
        if (auto* rt = RectTransform::of(*judgeLineNode)) {
            const glm::vec3 p = rt->anchoredPosition3D();
            // Only x changes; height and depth stay as placeOnLine set them.
            rt->setAnchoredPosition3D({x, p.y, p.z});
        }
}

void StaveVerticalLayer::SetSpeed(float s) {
    // A speed of 0 or less would stop the judge line for ever.
    speedValue = s > 0 ? s : 1;
    MidiPlayer::setSpeed(speedValue);
    const bool recordings = speedValue == 1 && accompaniment.BgMusicOn();
    // The recordings sound only at the score's own speed; MIDI carries the song otherwise.
    if (recordings) _turnOffAllTrack();
    else _turnOnAllTrack();
    // While stopped, only the speed and the tracks change; the next Play starts the sound.
    if (isRun != 1) return;
    if (recordings) _playBG();
    else accompaniment.stop();
}

void StaveVerticalLayer::_turnOnAllTrack() { MidiPlayer::turnScoreTracks(msRender.trackNum, true); }

void StaveVerticalLayer::_turnOffAllTrack() { MidiPlayer::turnScoreTracks(msRender.trackNum, false); }

void StaveVerticalLayer::_turnMetronomeOn(bool on) {
    MidiPlayer::turnMetronome(msRender.trackNum, on);
    isMetronomeOn = on;
}

void StaveVerticalLayer::initMIDIPlayer() {
    void* ptr = QVTParse::currentMSRenderPtr();
    if (!ptr) return;
    MidiPlayer::createWithMSRender(ptr, MidiPlayerManager::defaultSoundFont());
    // The score's tracks begin silent and leave the song to the recordings; SetSpeed and
    // setBackAudioEnable turn them on when no recording carries it.
    _turnOffAllTrack();
    _turnMetronomeOn(false);
}

void StaveVerticalLayer::_playMIDI() {
    if (enableMIDIPlay) MidiPlayer::startAtTime(curPlayTime);
}

void StaveVerticalLayer::_playBG() {
    // Play comes here at any speed, so the speed is tested here as well as in SetSpeed.
    if (speedValue != 1) {
        accompaniment.needSkipBgAudio = false;
        return;
    }
    accompaniment.play(curPlayTime, clock());
}

void StaveVerticalLayer::addAudioTrackName(const std::string& path, TrackAudioType type) {
    // totalTime is passed along, so recordings are to be added after initData has loaded the
    // score.
    accompaniment.addAudioTrackName(path, type, totalTime);
}

void StaveVerticalLayer::setBackAudioEnable(bool enable) {
    // Without recordings MIDI carries the song.
    if (!accompaniment.setBackAudioEnable(enable)) _turnOnAllTrack();
}

// ---------------------------------------------------------------------------------------------------------------
// The audio engine

void StaveVerticalLayer::initAudioWarp() {
    AudioProcess::resetAudioSession(12);
    // An engine that exists already is used again and not created a second time.
    if (!AudioProcess::AudioPtr()) AudioProcess::create(32000, 3, 0);
    AudioProcess::audioInit();
    // The delegate carries no object, so the callback is a static function that finds its layer
    // through staveLayer.
    AudioProcess::audioCallBackWith(CallBackDelegate(&StaveVerticalLayer::audioCallBack), 1);
    AudioProcess::start();
    AudioProcess::startTune();
    AudioProcess::enableTuneCal(0);
    AudioProcess::debugFree(1);
    if (BLEHelper::exists() && BLEHelper::instance().isVolumeCosplaMode) {
        AudioProcess::setRecordVolumeCallback(RecordVolumeDelegate(&StaveVerticalLayer::recordVolumeCallback));
        AudioProcess::enableRecordVolumeCal(1);
    }
}

void StaveVerticalLayer::startAudioProcess() {
    // The callback and staveLayer are set again on each start, since stopAudioProcess or another
    // layer may have changed them.
    AudioProcess::audioCallBackWith(CallBackDelegate(&StaveVerticalLayer::audioCallBack), 1);
    AudioProcess::enableRecognize(1);
    accompaniment.resetAudioES();
    accompaniment.silenceFor(curGameMode == GameMode_Listen, false);
    staveLayer.reset(this);
}

void StaveVerticalLayer::stopAudioProcess() {
    AudioProcess::setAndroidCallbackNone();
    AudioProcess::enableRecognize(0);
}

void StaveVerticalLayer::recordVolumeCallback(float volume) {
    Engine::current().queue().post([volume] {
        // Runs from the main queue and not inside the audio callback, and looks for the helper
        // only then. A volume of 12 is passed on as 7.
        if (BLEHelper::exists()) BLEHelper::instance().doLedBlink(volume - 5);
    });
}

void StaveVerticalLayer::_dispatchGameBeatRender(int beatIndex) {
    if (!enableAudioProcess || beatIndex < 0 || beatIndex >= beatCount) return;
    const BeatRender& b = beatRenderArr[static_cast<std::size_t>(beatIndex)];
    // A rest has no sound to recognise, so none is sent and no verdict is awaited.
    if (b.isEmpty) return;
    audioEvent.timeStamp = AudioProcess::getTimeStamp();
    audioEvent.soundArr = b.soundArr;
    // This index comes back with the verdict and is then used to find the beat's node, so
    // beatRenderIndex has to match the beat's place in beatRenderArr.
    audioEvent.beatIndex = b.beatRenderIndex;
    audioEvent.duration = b.beatTime;
    audioEvent._tuneArr = track() ? track()->tuneArr : Array<uint8_t>();
    audioEvent.sfftFlag = 0;
    audioEvent._adKey = track() ? track()->_adKey : 0;
    // Admits one verdict for this beat: dealAudioCallBack removes the entry, so a repeated one has
    // no effect.
    awaiting_.insert(b.beatRenderIndex);
    AudioProcess::audioDispatch(audioEvent);
}

void StaveVerticalLayer::audioCallBack(int status, int reserve, int, int offsetTime, int, int) {
    if (ApplicationData::Instance().sfftFlag) status = AudioProcess::getNewStatus(status, offsetTime);
    // Verdicts may arrive on the engine's thread: the layer hears of them on the main thread, between frames.
    if (Engine::exists())
        Engine::current().queue().post([status, reserve] {
            // The layer is looked up when the task runs and not when it is posted, so a layer
            // destroyed in between is not called.
            if (StaveVerticalLayer* layer = staveLayer.get()) layer->dealAudioCallBack(status, reserve);
        });
}

void StaveVerticalLayer::dealAudioCallBack(int status, int beatIndex) {
    // A verdict for a beat this layer did not send is dropped.
    if (!awaiting_.erase(beatIndex)) return;
    changeBeatNode(status, beatIndex);
}

// Beat nodes exist only in rows that are built, so the result is null while the beat's row is
// recycled, and a verdict that comes then colours nothing.
Node* StaveVerticalLayer::beatNode(int beatIndex) const {
    if (beatIndex < 0 || beatIndex >= beatCount) return nullptr;
    const int lineIndex = beatOfLineIndexArr[static_cast<std::size_t>(beatIndex)];
    Node* cell = cellOfRow(lineIndex);
    CCStaveCell* c = cell ? cell->get<CCStaveCell>() : nullptr;
    Node* content = c ? c->contentNode.get() : nullptr;
    return content ? content->find("ccNode-b-" + std::to_string(beatIndex)) : nullptr;
}

void StaveVerticalLayer::changeBeatNode(int status, int beatIndex) {
    if (Node* n = beatNode(beatIndex)) tabmarks::colourBeat(*n, status, beatIndex);
}

} // namespace pellomar
