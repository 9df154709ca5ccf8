/*
 * Draws a parsed multi-track score as one sideways strip, as lines down a sheet, or as pages
 * turned sideways. A load call fills qvtInfor; initUI then picks the rows to show, clears the old
 * nodes, renders the score and runs one of three layouts. From there scrolling drives the work: a
 * position becomes a window of indexes, nodes entering it are built by the create methods, and
 * nodes leaving it go back to object pools through the removal hook. The drawers are members
 * reused for node after node, so each create method refills its drawer before drawing. Node names
 * carry the index and the pool key, so they are part of the logic.
 */
#include "notation/multitrack/multi_score_layer.h"

#include "content/archives/main_assets_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "core/scenes/screen_resolution.h"
#include "core/tools/util_tools.h"
#include "engines/score/qvt_parse.h"
#include "engines/score/qvt_util.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/glyphs/music_notation_config.h"
#include "notation/multitrack/multi_score_rules.h"
#include "notation/rules/notation_rules.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/tablature/tab_drawers.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/rect_transform.h"
#include "ui/effects/skew_image.h"
#include "ui/input/click_listener.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;
using namespace MultiScore;

constexpr const char* kAllText = "GameScore0123456789AaBbCcDdEeFfGgijMmnsu#()+-";
// These names tie four places together: _dealTrackUI creates the five children, createLineNode
// looks them up by path, createReuseNode picks a drawer by them, and the removal hook empties them
// when a line is pooled. A name changed here has to change in the literals of those methods too.
constexpr const char* kContentNames[] = {"measureContentNode", "beatContentNode", "chordContentNode",
                                         "effectContentNode", "lyricsContentNode"};

Node& uiNode(Node& parent, const std::string& name) {
    Node& n = parent.addChild(name);
    n.add<RectTransform>();
    return n;
}

// Adds the rectangle when the node has none, so callers can place any node without first checking
// how it was made.
RectTransform& rectOf(Node& n) {
    if (auto* rt = RectTransform::of(n)) return *rt;
    return n.add<RectTransform>();
}

// Pins a node to its parent's top left corner and gives it a height while keeping its width. With
// both anchors on one point the size delta is the size itself, and y then counts downwards as
// negative numbers.
void topLeft(Node& n, float height) {
    auto& rt = rectOf(n);
    rt.setAnchors({0, 1}, {0, 1});
    rt.setPivot({0, 1});
    rt.setSizeDelta({rt.sizeDelta().x, height});
}

bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// Puts a plain span back into the record type of its kind, which is the reverse of the slicing
// done in spanAt. The kind is the number that kindOf returns, and a number outside the cases gives
// an empty octave record.
EffectRender boxed(int kind, const SpanRender& s) {
    switch (static_cast<EffectKind>(kind)) {
    case EffectKind::OctaveAB: return OctaveABRender{s};
    case EffectKind::Crescendo: return CrescendoRender{s};
    case EffectKind::LetRing: return LetRingRender{s};
    case EffectKind::Vibrato: return VibratoRender{s};
    case EffectKind::Trill: return TrillRender{s};
    case EffectKind::Torus: return TorusRender{s};
    }
    return OctaveABRender{};
}

// The position in kEffectNames doubles as the EffectKind value that the switches here cast to, so
// the two orders have to agree. An unknown name, the empty one for beats included, gives -1 unless
// the table holds it.
int kindOf(const std::string& name) {
    for (int k = 0; k < kEffectKinds; ++k)
        if (name == kEffectNames[k]) return k;
    return -1;
}

// Answers null when the track's flag for the kind is not 1, which lets _updateObjects skip kinds
// the track does not use. The pointer leads into the track's render and must not be kept past the
// next render.
const Array<float>* effectOffsets(const TrackRender& t, int kind) {
    switch (static_cast<EffectKind>(kind)) {
    case EffectKind::OctaveAB: return t.hasOctaveAB == 1 ? &t.octaveABWidthOffsetArr : nullptr;
    case EffectKind::Crescendo: return t.hasCrescendo == 1 ? &t.crescendoWidthOffsetArr : nullptr;
    case EffectKind::LetRing: return t.hasLetRing == 1 ? &t.letRingWidthOffsetArr : nullptr;
    case EffectKind::Vibrato: return t.hasLetVibrato == 1 ? &t.vibratoWidthOffsetArr : nullptr;
    case EffectKind::Trill: return t.hasTrill == 1 ? &t.trillWidthOffsetArr : nullptr;
    case EffectKind::Torus: return t.hasTorus == 1 ? &t.torusWidthOffsetArr : nullptr;
    }
    return nullptr;
}

// Each kind has its own record type and array, so the generic lambda does the range check once and
// cuts the record down to the common span. An index outside the array gives no value instead of
// reading past its end.
std::optional<SpanRender> spanAt(const TrackRender& t, int kind, int i) {
    auto pick = [i](const auto& arr) -> std::optional<SpanRender> {
        if (i < 0 || i >= arr.count()) return std::nullopt;
        return static_cast<SpanRender>(arr[size_t(i)]);
    };
    switch (static_cast<EffectKind>(kind)) {
    case EffectKind::OctaveAB: return pick(t.octaveABRenderArr);
    case EffectKind::Crescendo: return pick(t.crescendoRenderArr);
    case EffectKind::LetRing: return pick(t.letRingRenderArr);
    case EffectKind::Vibrato: return pick(t.vibratoRenderArr);
    case EffectKind::Trill: return pick(t.trillRenderArr);
    case EffectKind::Torus: return pick(t.torusRenderArr);
    }
    return std::nullopt;
}

} // namespace

void MultiScoreLayer::describe(Type<MultiScoreLayer>& type) {
    type.field("ballNode", &MultiScoreLayer::ballNode)
        .field("EnableSelectBeat", &MultiScoreLayer::EnableSelectBeat)
        .method("Play", &MultiScoreLayer::Play)
        .method("Pause", &MultiScoreLayer::Pause)
        .method("GoOn", &MultiScoreLayer::GoOn);
}

// ---------------------------------------------------------------------------------------------------------------
// Creation

void MultiScoreLayer::onCreated() {
    contentSize = {static_cast<float>(ScreenResolution::width), static_cast<float>(ScreenResolution::height)};
    // A size of zero would make every page zero wide and leave shownPage nothing to divide by, so
    // a fixed size of 1334 by 750 stands in.
    if (contentSize.x <= 0 || contentSize.y <= 0) contentSize = {1334, 750};
    initPrefabObj();
    // The hook is one global shared by whoever removes nodes through G. The earlier one is kept so
    // that onDestroyed can put it back when this layer goes.
    previousRemovalHook = G::onRevemoFromParentHandle;
    Ref<MultiScoreLayer> self(this);
    G::onRevemoFromParentHandle = [self](Node& node) {
        // The lambda can outlive the layer, so it holds a reference that it tests at each call.
        // True is the same answer OnRevemoFromParentHandle gives for a node that no pool took.
        MultiScoreLayer* layer = self.get();
        return layer ? layer->OnRevemoFromParentHandle(node) : true;
    };
}

// Builds the fixed node tree and the templates that later layouts clone. The sprite sets come
// first because the radius and the pool templates read them, and _initSpritePool comes before
// anything that draws because it sets _mnSpriteNode. The templates sit under an inactive parent,
// so they do not show.
void MultiScoreLayer::initPrefabObj() {
    Node& self = node();
    rectOf(self);
    Node& prefabs = self.addChild("prefabsObj");
    prefabs.setActive(false);
    prefabsObj.reset(&prefabs);
    _mnSpriteSet = &MNSpriteSet::Instance();
    _ccStaveSpriteSet = CCStaveSpriteSet::Instance();
    if (_ccStaveSpriteSet) _ccStaveSpriteSet->setOnParent(&prefabs);
    _radius = _ccStaveSpriteSet && _ccStaveSpriteSet->noteBackgroundSprite
                  ? StaffNode::w(_ccStaveSpriteSet->noteBackgroundSprite) / 2
                  : 20;
    _initSpritePool();

    // Anchors a node to the left edge over the parent's full height. Both offsets at zero leave it
    // with no width, and the width is given later through the size delta.
    auto stretchTall = [](Node& n) {
        auto& rt = rectOf(n);
        rt.setAnchors({0, 0}, {0, 1});
        rt.setPivot({0, 1});
        rt.setOffsetMin({0, 0});
        rt.setOffsetMax({0, 0});
    };
    Node& content = uiNode(self, "contentNode");
    stretchTall(content);
    contentNode.reset(&content);
    Node& strings = uiNode(self, "stringNode");
    stretchTall(strings);
    stringNode.reset(&strings);
    Node& view = uiNode(self, "scrollViewNode");
    auto& vrt = rectOf(view);
    vrt.setAnchors({0, 0}, {1, 1});
    vrt.setOffsetMin({0, 0});
    vrt.setOffsetMax({0, 0});
    view.add<RectMask2D>();
    // The image is fully transparent, so it draws nothing, but it gives the view a graphic for
    // pointer events to hit. The glyph templates turn raycastTarget off for the same end: drags
    // and clicks reach the view and not the notes.
    view.add<Image>().setColor(Color{1, 1, 1, 0});
    ScrollRect& scroll = view.add<ScrollRect>();
    scroll.content.reset(&rectOf(content));
    scroll.viewport.reset(&vrt);
    scroll.movementType = MovementType::Clamped;
    scroll.onValueChanged.add(bind(this, &MultiScoreLayer::onScrollViewChanged));
    scrollRect.reset(&scroll);
    scrollViewNode.reset(&view);
    ClickListener::Get(view).onClickCarryEventData =
        bind(this, [this](Node&, PointerEvent& e) { onScrollClick(e.position); });
    strings.setParent(&self, false);
    view.setParent(&self, false);
    // The content moves inside the masked view and scrolls; stringNode stays outside it. That is
    // why, in the horizontal layout, the staff lines stand still at screen width while notes and
    // bar lines pass over them.
    content.setParent(&view, false);

    Node* horizontal = self.find("HorizontalLayer");
    Node& cursor = uiNode(horizontal ? *horizontal : self, "cursorGameObject");
    auto& crt = rectOf(cursor);
    crt.setAnchors({0, 1}, {0, 1});
    // The pivot is on the right edge, so the x set in _layoutHorizontal is where the cursor ends.
    // With an offset of 200 and a width of 10 it covers 190 to 200.
    crt.setPivot({1, 1});
    crt.setSizeDelta({10, 100});
    auto& cimg = cursor.add<Image>();
    cimg.setColor(Color{0, 0, 1, 100.f / 255});
    cimg.raycastTarget = false;
    cursor.setActive(false);
    cursorGameObject.reset(&cursor);
    dotLayerObject.reset(self.find("DotLayer"));

    Node& beatPrefab = uiNode(prefabs, "beatContentNode");
    beatPrefab.get<RectTransform>()->setAnchors({0, 0}, {0, 0});
    beatPrefab.get<RectTransform>()->setPivot({0, 0});
    beatContentNodePrefab.reset(&beatPrefab);
    Node& stringPrefab = uiNode(prefabs, "stringContentNode");
    rectOf(stringPrefab).setAnchors({0, 1}, {0, 1});
    rectOf(stringPrefab).setPivot({0, 1});
    rectOf(stringPrefab).setSizeDelta({contentSize.x, 120});
    // The name is the line's number: _dealStringContent finds "1" and clones it as "2", "3" and so
    // on. The line stretches with its holder's width, and the offsets of half a unit each way make
    // it one unit thick, centred on the holder's top edge.
    Node& first = uiNode(stringPrefab, "1");
    auto& frt = rectOf(first);
    frt.setAnchors({0, 1}, {1, 1});
    frt.setPivot({0.5f, 0.5f});
    frt.setOffsetMin({0, -0.5f});
    frt.setOffsetMax({0, 0.5f});
    auto& line = first.add<Image>();
    line.setSprite(_mnSpriteSet->unit44);
    line.setColor(Color{0, 0, 0, 1});
    line.raycastTarget = false;
    stringContentNodePrefab.reset(&stringPrefab);
}

// Creates one pool per kind of glyph or text from a template node. It needs prefabsObj and both
// sprite sets in place. A template whose sprite is absent is still created, only without a
// picture, so a take by that name still finds its pool.
void MultiScoreLayer::_initSpritePool() {
    ObjectPool& pools = ObjectPool::getInstance();
    pools.getPoolRootObject();
    Node& sprite = prefabsObj->addChild("spriteNode");
    rectOf(sprite);
    _mnSpriteNode.reset(&sprite);
    // The pool's name has to equal the name its nodes carry, because the removal hook works out
    // the pool from the node's name alone. Each name is also noted in ownPools, which is the list
    // onDestroyed works through.
    auto make = [&](const std::string& name, int size, Node& t) {
        pools.createPool(name, size, t);
        ownPools.push_back(name);
    };
    auto plain = [&](const std::string& name) -> Node& {
        Node& t = prefabsObj->addChild(name);
        rectOf(t);
        return t;
    };
    make("ccNode", 600, plain("ccNode"));
    auto imageTemplate = [&](const std::string& name, std::shared_ptr<Sprite> s) -> Node& {
        Node& t = plain(name);
        auto& img = t.add<UISkewImage>();
        img.setColor(Color{0, 0, 0, 1});
        img.raycastTarget = false;
        if (s) img.setSprite(std::move(s));
        return t;
    };
    make("imageNode", 1200, imageTemplate("imageNode", nullptr));
    // Glyphs are taken under their family's name and come back to the same pool.
    make("skimageNode", 300, imageTemplate("skimageNode", nullptr));
    make("spriteNode", 150, imageTemplate("spriteNode", nullptr));
    auto textTemplate = [&](const std::string& name, const std::string& font, float size, TextAnchor align) -> Node& {
        Node& t = plain(name);
        Text& text = t.add<Text>();
        text.setFont(font);
        text.setFontSize(size);
        text.setColor(Color{0, 0, 0, 1});
        text.setAlignment(align);
        text.setHorizontalOverflow(HorizontalOverflow::Overflow);
        text.raycastTarget = false;
        return t;
    };
    make("mnChordNameNode", 100, textTemplate("mnChordNameNode", "Arial", 30, TextAnchor::LowerLeft));
    make("lyricsNode", 150,
         textTemplate("lyricsNode", "PingFang", static_cast<float>(MNLyricsNode::LyricsFontSize), TextAnchor::MiddleCenter));
    const CCStaveSpriteSet* s = _ccStaveSpriteSet;
    // The letter map is tested before it is asked, so a sprite set without its map yields a null
    // sprite, and imageTemplate then leaves the picture unset.
    auto letter = [s](const char* key) { return s && s->chordLetterSpriteMap ? s->getChordNameSprite(key) : nullptr; };
    make("unitBarNode", 1000, imageTemplate("unitBarNode", s ? s->unitBarSprite : nullptr));
    make("deadNode", 200, imageTemplate("deadNode", s ? s->deadSprite : nullptr));
    make("dottedNode", 150, imageTemplate("dottedNode", s ? s->dottedSprite : nullptr));
    make("doubleDottedNode", 50, imageTemplate("doubleDottedNode", s ? s->doubleDottedSprite : nullptr));
    make("backNode1", 1000, imageTemplate("backNode1", s ? s->noteBackgroundSprite : nullptr));
    make("chord_x", 100, imageTemplate("chord_x", letter("x")));
    make("chord_o", 150, imageTemplate("chord_o", letter("o")));
    make("chord_-", 50, imageTemplate("chord_-", letter("-")));
    make("chordTable6x4", 50, imageTemplate("chordTable6x4", s ? s->getChordTableSprite("6x4") : nullptr));
    make("chordTable4x4", 30, imageTemplate("chordTable4x4", s ? s->getChordTableSprite("4x4") : nullptr));
    make("chordNameNode", 50, textTemplate("chordNameNode", "Arial", 30, TextAnchor::LowerLeft));
    make("nsChordNameNode", 50, textTemplate("nsChordNameNode", "Arial", 30, TextAnchor::UpperCenter));
    // Ten pools, one per digit from "noteNumNode-0" to "noteNumNode-9". The digit belongs to the
    // pool's name, so the hook uses such a name whole and does not cut it at the hyphen.
    for (int d = 0; d <= 9; ++d) {
        const std::string name = "noteNumNode-" + std::to_string(d);
        make(name, 100, imageTemplate(name, s ? s->getSolfegeSprite(std::to_string(d)) : nullptr));
    }
    Node& all = uiNode(node(), "allTextStrNode");
    rectOf(all).setSizeDelta({1, 1});
    // Laid out once so that every glyph the score draws is ready; it shows nothing and takes no touch.
    Text& t = all.add<Text>();
    t.setText(kAllText);
    t.setColor(Color{0, 0, 0, 0});
    t.raycastTarget = false;
    allTextStrNode.reset(&all);
}

void MultiScoreLayer::onDestroyed() {
    logInfo("MultiScoreLayer OnDestroy");
    // renderQVT makes a render under this same test, so the parser's shared buffers are freed here
    // only when the layer did its own rendering.
    if (!_qvtRenderPtr) {
        QVTParse::qvt_freeRender();
        QVTParse::qvt_freeQvtInfor();
    }
    // Only this layer's pools go; another score view's stay as they are.
    ObjectPool& pools = ObjectPool::getInstance();
    for (const std::string& name : ownPools) pools.removePool(name);
    ownPools.clear();
    G::onRevemoFromParentHandle = previousRemovalHook;
}

// ---------------------------------------------------------------------------------------------------------------
// Loading

void MultiScoreLayer::clearLayout() {
    // The rows and lines hold indexes into the score that is about to be replaced, so they go
    // before the new one is parsed.
    trackInforList.clear();
    multipleLineRenderArr.clear();
    lineRenderOffsetHeightArr = {};
}

void MultiScoreLayer::initData(const std::string& qvtPath, const std::string&, bool isTieLyrics, bool isStaves,
                               int headNum) {
    clearLayout();
    parseQVT(qvtPath, isStaves, headNum, isTieLyrics);
}

// Frees the parser's previous render and score before it parses, since both live inside QVTParse
// and not in this layer. The head measure count is stored as well, because _initUI and the measure
// nodes read it later. The grouping callback is handed over only for staves; otherwise it stays
// empty.
void MultiScoreLayer::parseQVT(const std::string& qvtPath, bool isStaves, int headNum, bool) {
    GenGroupCallback group;
    if (isStaves) group = QVTUtil::standardGroupCallback1;
    QVTParse::qvt_freeRender();
    QVTParse::qvt_freeQvtInfor();
    HEAD_MEASURE_NUM = headNum;
    QvtConfig config(headNum);
    qvtInfor = QVTParse::parse(qvtPath, &config, {}, {}, {}, {}, group);
    trackNum = qvtInfor.trackNum;
    lyricsTrackIndex = qvtInfor.lyricsTrackIndex;
    totalTime = qvtInfor.totalTime;
    // A failed load is logged and not thrown. The track count stays at zero or below, and
    // renderQVT tests it before asking the parser for a render.
    if (trackNum <= 0) logError("MultiScoreLayer: the score {} did not load", qvtPath);
}

void MultiScoreLayer::initScoreStr(const std::string& str, bool isJianpu) {
    clearLayout();
    parseStr(str, isJianpu);
}

// Parses a score held in memory. It uses the head measure count that the last parseQVT left, or
// the member's starting value if there was none.
void MultiScoreLayer::parseStr(const std::string& str, bool) {
    QVTParse::qvt_freeRender();
    QVTParse::qvt_freeQvtInfor();
    QvtConfig config(HEAD_MEASURE_NUM);
    qvtInfor = QVTParse::parseStr(str, &config);
    trackNum = qvtInfor.trackNum;
    lyricsTrackIndex = qvtInfor.lyricsTrackIndex;
    totalTime = qvtInfor.totalTime;
}

// Takes over score data that is already parsed: nothing is parsed, freed or drawn here. The track
// index is passed to trackSetUp by the next initUI, which is when the change becomes visible.
void MultiScoreLayer::setQvtInfor(const QvtInfor& infor, void* renderPtr, int trackIndex) {
    qvtInfor = infor;
    musicScoreRenderPtr = renderPtr;
    curTrainerTrackIndex = trackIndex;
    trackNum = infor.trackNum;
    lyricsTrackIndex = infor.lyricsTrackIndex;
    totalTime = infor.totalTime;
}

bool MultiScoreLayer::_showAsGuitarTabs(int trackIndex) const { return showAsGuitarTabs(qvtInfor, trackIndex); }

// Turns the score type and switches into the list of rows. A row's index counts the rows shown
// from 0 and names its nodes, while trackIndex points into the score. The two differ: if track 2
// is shown as staff and as tablature, the rows have index 0 and 1 and both have trackIndex 2.
void MultiScoreLayer::_initShowTrackInfor(ScoreType scoreType, int mainTrackIndex, bool showJianpu, bool showLyrics) {
    const TrackSetUp s = trackSetUp(qvtInfor, scoreType, mainTrackIndex, showJianpu, showLyrics, curTrainerTrackIndex);
    trackInforList.clear();
    _curScoreType = scoreType;
    _curMainTrackIndex = s.mainTrack;
    topMargin = s.topMargin;
    topTitlePosY = s.topTitlePosY;
    _pianoPartList = s.pianoParts;
    for (const auto& [track, type] : s.shown) {
        TrackInfor t;
        t.index = static_cast<int>(trackInforList.size());
        t.trackIndex = track;
        t.trackType = type;
        trackInforList.push_back(t);
    }
}

// Entry point for showing a loaded score, and for changing its mode or tracks. The rows are chosen
// first because _initUI measures and renders by them; the old nodes are cleared before new ones
// are built under the same parents.
void MultiScoreLayer::initUI(ShowMode showMode, ScoreType scoreType, int mainTrackIndex, bool showJianpu,
                             bool showLyrics) {
    _initShowTrackInfor(scoreType, mainTrackIndex, showJianpu, showLyrics);
    _clearUI();
    // For lines and pages the last figure is a placeholder, since _initUI replaces the cursor
    // offset with the width of the line head. In the horizontal mode it is a third of the longer
    // side, so a 1200 by 750 screen puts the cursor at 400.
    if (showMode == ShowMode::Vertical || showMode == ShowMode::Page)
        _initUI(showMode, 40, 15, 200);
    else
        _initUI(ShowMode::Horizontal, 44, 26, std::max(contentSize.x, contentSize.y) / 3);
    Reset(false);
}

// The routines stop first, because reloadLines and layoutPages add lines to the content over
// several frames and would go on filling it with lines of the old layout. The windows are emptied
// with the nodes, so the next update does not take the removed indexes as still built.
void MultiScoreLayer::_clearUI() {
    stopRoutines();
    // Removing from the last child back goes through G, so the hook can pool each node. The loop
    // ends because a removed node leaves the parent either way, pooled or not.
    for (Ref<Node>* holder : {&stringNode, &contentNode})
        if (Node* n = holder->get())
            while (n->childCount() > 0) G::removeFromParent(n->child(n->childCount() - 1));
    judgeLineNode.reset();
    lineHighlightNode.reset();
    titleTextNode.reset();
    cycleSelectedNode.reset();
    lineWindow = {};
    microBeats = {};
}

// ---------------------------------------------------------------------------------------------------------------
// Layout

void MultiScoreLayer::_initUI(ShowMode mode, float baseNoteWidth, float spaceHeight, float cursorOffset) {
    // The order below matters: scale and config first, then the line width, which for staff
    // notation takes a render of its own, then the final render, and last the layout that reads
    // all of it.
    _showMode = mode;
    rectOf(*stringContentNodePrefab).setSizeDelta({contentSize.x, 120});
    mnRenderInfor = RenderInfor{};
    mnRenderInfor.baseNoteWidth = baseNoteWidth;
    mnRenderInfor.spaceHeight = spaceHeight;
    mnRenderInfor.type = 1;
    mnRenderInfor.viewWidth = contentSize.x;
    mnRenderInfor.viewHeight = contentSize.y;
    CURSOR_OFFSET_WIDTH = cursorOffset;
    // Glyphs are drawn in pixels of a fixed staff space; this factor brings them to the space of
    // the current mode. Twice the space height gives twice the glyph size.
    DRAW_GLOBAL_SCALE = spaceHeight / MNSpriteSet::kSpacePixels;
    MusicNotationConfig::spaceHeight = spaceHeight;
    MusicNotationConfig::globalScale = DRAW_GLOBAL_SCALE;
    MusicNotationConfig::baseNoteWidth = baseNoteWidth;
    MusicNotationConfig::headMeasureNum = HEAD_MEASURE_NUM;
    multipleWidth = 0;
    if (mode != ShowMode::Horizontal) {
        leftBracketsWidth = 0;
        float w = 0;
        if (_curScoreType == ScoreType::MusicalNotation) {
            // Staff notation is rendered twice. The line head must be as wide as the widest key
            // signature, and keys are known only from a render, so this first pass runs with a
            // line width of 0 and serves _calCelfWidth. The render further down then breaks lines
            // at the real width.
            renderQVT();
            if (!trackInforList.empty()) w = _calCelfWidth();
        } else if (_curScoreType == ScoreType::JazzDrum) {
            w = 100;
        }
        leftBracketsWidth = w;
        // The music gets what the margins and the line head leave over. On a 1334 wide view a drum
        // track has a head of 100, so the music gets 1234 less the two margins. _staffWidth adds
        // the head back to get the full staff.
        multipleWidth = mnRenderInfor.viewWidth - leftMargin - rightMargin - w;
        CURSOR_OFFSET_WIDTH = w;
    } else if (!trackInforList.empty() && trackInforList[0].trackType == TrackType::GuitarTabs) {
        mnRenderInfor.type = 0;
    }
    if (Node* j = judgeLineNode.get()) destroyNow(*j);
    judgeLineNode.reset();
    renderQVT();
    // One y per string, counted from the first at 0. With a space of 15 and six strings the values
    // are 0, 15, 30, 45, 60 and 75.
    stringYArr.clear();
    if (const TrackRender* t = track0())
        for (int i = 0; i < t->stringNum; ++i) stringYArr.push_back(spaceHeight * static_cast<float>(i));
    // Has to come after the render and before the layouts, because the measure nodes built there
    // read the split of their measure from this list.
    _dealSplitXArr();
    if (mode == ShowMode::Horizontal) _calBallArc();
    if (Node* dots = dotLayerObject.get()) dots->setActive(false);
    if (mode == ShowMode::Horizontal) _layoutHorizontal();
    else if (mode == ShowMode::Vertical) _layoutVertical();
    else _layoutPage();
}

void MultiScoreLayer::renderQVT() {
    // Two rows may show the same track, and such a track is rendered once. With no rows at all
    // track 0 is rendered, which matches what track0 falls back to.
    std::vector<int> indexes;
    for (const TrackInfor& t : trackInforList)
        if (std::find(indexes.begin(), indexes.end(), t.trackIndex) == indexes.end()) indexes.push_back(t.trackIndex);
    if (indexes.empty()) indexes.push_back(0);
    // With _qvtRenderPtr set, or with no tracks, no new render is made, and the lines below work
    // from the render the layer already holds.
    if (!_qvtRenderPtr && qvtInfor.trackNum > 0) {
        RenderParams params;
        params.indexArr = Array<int>(indexes);
        params.voiceArr = Array<int>(voiceShowArr);
        params.multipleWidth = multipleWidth;
        params.isNoTail = -1;
        params.percussionInfor = drumKitTable();
        musicScoreRender = QVTParse::render(mnRenderInfor, &params);
        musicScoreRenderPtr = QVTParse::currentMSRenderPtr();
    }
    trackNum = musicScoreRender.trackNum;
    lyricsTrackIndex = musicScoreRender.lyricsTrackIndex;
    totalTime = musicScoreRender.totalTime;
    tempo_ = musicScoreRender.tempo;
    const TrackRender* first = renderOf(indexes[0]);
    totalWidth = first ? first->totalWidth : 0;
    logInfo("{} ,tempo={}, instrumentArr={}, lyricsIndex={}", musicScoreRender.title, tempo_,
            arrToString(qvtInfor.instrumentArr), qvtInfor.lyricsTrackIndex);
    // Speed of each micro beat as width over time: a width of 88 over a time of 0.5 gives 176. A
    // time of zero gives speed 0 instead of a division by zero. The loop stops at the shortest of
    // the three lengths, so a short array is not overrun.
    microBeatSpeedArr.clear();
    if (const TrackRender* t = track0())
        for (int i = 0; i < t->microBeatRenderLength && i < t->microBeatWidthArr.count() && i < t->microBeatTimeArr.count();
             ++i) {
            const float time = t->microBeatTimeArr[size_t(i)];
            microBeatSpeedArr.push_back(time > 0 ? t->microBeatWidthArr[size_t(i)] / time : 0);
        }
}

float MultiScoreLayer::_calCelfWidth() const {
    // The line head holds the clef and the key signature every line opens with: as wide as the widest key of any
    // measure of any shown staff, so that a key of many accidentals, a lower staff in another key or a change of
    // key later on pushes no clef off the sheet.
    float key = 0;
    if (_mnSpriteSet) {
        const float gs = DRAW_GLOBAL_SCALE;
        const notationrules::KeyGlyphWidths widths{StaffNode::w(_mnSpriteSet->inflexionReset) * gs,
                                                   StaffNode::w(_mnSpriteSet->inflexionAsc) * gs,
                                                   StaffNode::w(_mnSpriteSet->inflexionDesc) * gs, mnRenderInfor.spaceHeight};
        for (const TrackInfor& track : trackInforList)
            if (const TrackRender* t = renderOf(track.trackIndex))
                for (const MeasureRender& m : t->measureRenderArr)
                    key = std::max(key, notationrules::keyChangeWidth(m.key, 0, m.clef, widths));
    }
    // The fixed parts surround the widest key signature. With a scale of 0.5 and a key 30 wide the
    // head is 42 + 10 + 10 + 30 + 20 = 112. The key widths were scaled before they were passed in,
    // so they are added here as they are.
    return 84 * DRAW_GLOBAL_SCALE + 10 + 10 + key + 20;
}

// Gives each measure one split position shared by every row: the largest that any shown track asks
// for. If two tracks want 12 and 30 the measure gets 30 on both rows, which keeps them aligned.
// The start value of -10000 is there to lose against any ordinary position.
void MultiScoreLayer::_dealSplitXArr() {
    _splitXArr.clear();
    const TrackRender* first = track0();
    if (!first) return;
    const float w = StaffNode::w(_mnSpriteSet->noteHeadWhole) * DRAW_GLOBAL_SCALE;
    for (int m = 0; m < first->measureRenderLength; ++m) {
        float x = -10000;
        for (const TrackInfor& t : trackInforList)
            if (const TrackRender* r = renderOf(t.trackIndex))
                x = std::max(x, splitX(*r, m, mnRenderInfor.baseNoteWidth, w, voiceShowArr));
        _splitXArr.push_back(x);
    }
}

void MultiScoreLayer::_calBallArc() {
    // Cleared first, so an empty row list or an absent render leaves an empty arc and not the one
    // of the former score.
    ballArc = BallArc{};
    const int entry = std::clamp(_curMainTrackIndex, 0, std::max(0, static_cast<int>(trackInforList.size()) - 1));
    if (trackInforList.empty()) return;
    const TrackRender* t = renderOf(trackInforList[size_t(entry)].trackIndex);
    if (!t) return;
    std::vector<BallBeat> beats;
    for (int i = 0; i < t->beatRenderArr.count(); ++i) {
        const BeatRender& b = t->beatRenderArr[size_t(i)];
        BallBeat bb;
        bb.empty = b.isEmpty;
        // The smaller index of the first and last note, which gives the same row whichever way the
        // chord is sorted: notes from 5 to 2 and from 2 to 5 both give 2. An empty beat keeps row
        // 0.
        int row = 0;
        if (!b.isEmpty && !b.noteRenderArr.empty())
            row = std::min<int>(b.noteRenderArr[0].index, b.noteRenderArr[b.noteRenderArr.size() - 1].index);
        bb.row = row;
        bb.duration = b.duration;
        // The track's own width and time lists take precedence; the figure stored in the beat
        // steps in where a list is too short.
        bb.width = i < t->beatWidthArr.count() ? t->beatWidthArr[size_t(i)] : b.beatWidth;
        bb.time = i < t->beatTimeArr.count() ? t->beatTimeArr[size_t(i)] : b.beatTime;
        bb.offsetWidth = b.beatOffsetWidth;
        beats.push_back(bb);
    }
    ballArc.build(beats, mnRenderInfor.spaceHeight);
}

// Builds the two halves of a row, the staff lines under one parent and the five content nodes
// under the other, and stores their pointers and heights in the track. The horizontal layout
// passes live parents. _dealLinePrefabHeight passes a template's, so after it the pointers lead
// into the template until createLineNode redirects them.
void MultiScoreLayer::_dealTrackUI(TrackInfor& track, Node& holderParent, Node& trackParent) {
    const TrackRender* r = renderOf(track.trackIndex);
    const float s = mnRenderInfor.spaceHeight;
    float chordRoom = s;
    if (track.trackType == TrackType::GuitarTabs) chordRoom = CCChordNode::getHeight(_ccStaveSpriteSet, s);
    else if (track.trackType == TrackType::NumberedNotation) chordRoom = NSChordNode::getHeight(s);
    else chordRoom = MNChordNode::getHeight(s);
    // The heights depend on the room a chord symbol takes in this row's notation, which is why
    // chordRoom is worked out first. Without a render the row gets default heights and still has
    // its nodes, so the layouts need no special case.
    const TrackHeights h = r ? trackHeights(track.trackType, *r, _curScoreType, s, chordRoom) : TrackHeights{};
    track.trackContentHeight = h.content;
    track.topContentHeight = h.top;
    track.bottomContentHeight = h.bottom;
    Node* holder = G::clone(*stringContentNodePrefab, true, "");
    holder->setName("stringContentNode-" + std::to_string(track.index));
    G::addChild(holderParent, *holder);
    topLeft(*holder, h.content);
    track.stringContentNode = holder;
    Node& tn = uiNode(trackParent, "trackContentNode-" + std::to_string(track.index));
    topLeft(tn, h.content);
    rectOf(tn).setSizeDelta({0, h.content});
    track.trackContentNode = &tn;
    for (const char* name : kContentNames) {
        Node* c = G::clone(*beatContentNodePrefab, true, "");
        c->setName(name);
        G::addChild(tn, *c);
        rectOf(*c).setSizeDelta({0, h.content});
        G::setPosition(*c, 0, 0);
    }
    track.measureContentNode = tn.find("measureContentNode");
    track.beatContentNode = tn.find("beatContentNode");
    track.chordContentNode = tn.find("chordContentNode");
    track.effectContentNode = tn.find("effectContentNode");
    track.lyricsContentNode = tn.find("lyricsContentNode");
    _dealStringContent(track, *holder, h.lines);
}

void MultiScoreLayer::_dealStringContent(const TrackInfor& track, Node& holder, int lines) {
    const bool drawn = track.trackType == TrackType::MusicalNotation || track.trackType == TrackType::GuitarTabs ||
                       track.trackType == TrackType::JazzDrum;
    if (!drawn || lines < 1) {
        holder.setActive(false);
        return;
    }
    // Lines stretch with their holder, so setting this width sets theirs. In the horizontal mode
    // the holder keeps the template's screen width.
    if (_showMode != ShowMode::Horizontal)
        rectOf(holder).setSizeDelta({multipleWidth + CURSOR_OFFSET_WIDTH, rectOf(holder).sizeDelta().y});
    Node* first = holder.find("1");
    if (!first) return;
    for (int k = 2; k <= lines; ++k) {
        // An older line of that number is destroyed at once, so that a second run leaves one line
        // per number and a search by name cannot find the old one.
        if (Node* old = holder.find(std::to_string(k))) destroyNow(*old);
        Node* copy = G::clone(*first, true, "");
        copy->setName(std::to_string(k));
        G::addChild(holder, *copy);
        rectOf(*copy).setAnchoredPosition({0, -mnRenderInfor.spaceHeight * static_cast<float>(k - 1)});
    }
}

// Width of the staff lines on one line of the score. Every line but the last runs the full width,
// and so does the last when its render or end measure is not available.
float MultiScoreLayer::_staffWidth(const LineInfor& line, const TrackRender* render) const {
    const float full = multipleWidth + CURSOR_OFFSET_WIDTH;
    const bool last = !multipleLineRenderArr.empty() && line.index == multipleLineRenderArr.back().index;
    if (!last || !render || line.measureEndIndex < 0 || line.measureEndIndex >= render->measureRenderArr.count())
        return full;
    // The score ends inside its last line: the staff stops at the final bar line, not at the right edge.
    const MeasureRender& m = render->measureRenderArr[size_t(line.measureEndIndex)];
    // With a full width of 1300, an offset of 400, a measure of 250 and a head of 100, the last
    // staff is 750 wide. The minimum keeps a wide last measure from pushing the staff past the
    // full width.
    return std::min(full, m.measureOffsetWidth + m.measureWidth + CURSOR_OFFSET_WIDTH);
}

// Shared start of the three layouts: sets the scroll direction, moves strings and view under the
// named layer, or under this node if there is no such layer, and returns the content's rectangle
// so the caller can size it along the scroll axis.
RectTransform& MultiScoreLayer::_mountContent(const char* layerName, bool sideways, bool inertia) {
    ScrollRect& scroll = *scrollRect;
    scroll.horizontal = sideways;
    scroll.vertical = !sideways;
    scroll.inertia = inertia;
    Node* layer = node().find(layerName);
    Node& parent = layer ? *layer : node();
    stringNode->setParent(&parent, false);
    scrollViewNode->setParent(&parent, false);
    contentNode->setParent(scrollViewNode.get(), false);
    auto& crt = rectOf(*contentNode);
    // The content hangs from the edge that scrolling starts at. The anchors change first, and then
    // the offsets across the scroll axis are zeroed so that the content fills the view that way;
    // the offsets along the axis are left for the caller.
    if (sideways) {
        crt.setAnchors({0, 0}, {0, 1});
        crt.setPivot({0, 1});
        crt.setOffsetMin({crt.offsetMin().x, 0});
        crt.setOffsetMax({crt.offsetMax().x, 0});
    } else {
        crt.setAnchors({0, 1}, {1, 1});
        crt.setPivot({0.5f, 1});
        crt.setOffsetMin({0, crt.offsetMin().y});
        crt.setOffsetMax({0, crt.offsetMax().y});
    }
    return crt;
}

// Breaks the score into lines, or into lines on pages. The template step comes first because it
// yields the line height and fills the pool that createLineNode takes from. The renders are listed
// in row order, since the per-row arrays in each line are later read by row number.
const TrackRender* MultiScoreLayer::_buildLines(bool paged) {
    if (cursorGameObject) cursorGameObject->setActive(false);
    const float h = _dealLinePrefabHeight();
    const TrackRender* first = track0();
    std::vector<const TrackRender*> renders;
    for (const TrackInfor& t : trackInforList) renders.push_back(renderOf(t.trackIndex));
    LineLayout layout{h, topMargin, bottomMargin, multipleWidth, paged, contentSize.y, 80};
    Lines built = first ? buildLines(*first, renders, layout) : Lines{};
    multipleLineRenderArr = std::move(built.lines);
    lineRenderOffsetHeightArr = Array<float>(std::move(built.offsets));
    totalLine = static_cast<float>(multipleLineRenderArr.size());
    totalHeight = built.totalHeight;
    return first;
}

// Stacks the rows downwards from one staff space. With a space of 26 and a first row of top 40,
// content 104 and bottom 20, its staff starts at 66 and the next row counts from 66 + 104 + 20 +
// 26 = 216. Each row is filled right after it is placed, and the layer takes the final sum as its
// height.
void MultiScoreLayer::_layoutHorizontal() {
    _mountContent("HorizontalLayer", true, true);
    Node* layer = node().find("HorizontalLayer");
    const float s = mnRenderInfor.spaceHeight;
    float y = s;
    for (TrackInfor& t : trackInforList) {
        _dealTrackUI(t, *stringNode, *contentNode);
        y += t.topContentHeight;
        G::setPosition(*t.stringContentNode, 0, -y);
        G::setPosition(*t.trackContentNode, 0, -y);
        _reload(contentPosition(), &t);
        y += t.trackContentHeight + t.bottomContentHeight + s;
    }
    if (layer) {
        auto& lrt = rectOf(*layer);
        lrt.setAnchoredPosition({lrt.anchoredPosition().x, 25});
        lrt.setSizeDelta({lrt.sizeDelta().x, y});
    }
    if (!trackInforList.empty() && cursorGameObject) {
        const TrackInfor& f = trackInforList[0];
        cursorGameObject->setActive(true);
        auto& c = rectOf(*cursorGameObject);
        // Starts half a space above the first row's top line and, being one space taller than the
        // staff, ends half a space below its bottom line.
        c.setAnchoredPosition({CURSOR_OFFSET_WIDTH, -(s / 2 + f.topContentHeight)});
        c.setSizeDelta({10, f.trackContentHeight + s});
        cursorGameObject->setAsLastSibling();
        if (Node* ball = ballNode.get()) G::setPositionY(*ball, f.trackContentHeight);
    }
}

// The content goes back to the top before the lines are built, because _reload starts from the
// current position and would otherwise build lines further down.
void MultiScoreLayer::_layoutVertical() {
    RectTransform& crt = _mountContent("VerticalLayer", false, true);
    crt.setAnchoredPosition({0, 0});
    _buildLines(false);
    crt.setSizeDelta({0, totalHeight});
    _reload(contentPosition(), nullptr);
}

void MultiScoreLayer::_layoutPage() {
    if (Node* dots = dotLayerObject.get()) dots->setActive(true);
    // Pages turn sideways under the vertical layer's strings, one page a swipe.
    RectTransform& crt = _mountContent("VerticalLayer", true, false);
    crt.setAnchoredPosition({0, crt.anchoredPosition().y});
    _buildLines(true);
    _curMovePage = 0;
    // Set before the routine starts, because layoutPages and nearShownPage take the page to build
    // around from it. A run still going is stopped first, so that two runs do not build the same
    // line twice.
    _linesPage = 0;
    stopRoutine("layoutPages");
    startRoutine(layoutPages(), "layoutPages");
    _maxMovePage = multipleLineRenderArr.empty() ? 0 : multipleLineRenderArr.back().page;
    // One screen width per page: with a last page of 2 on a 1334 wide screen the content is 4002
    // wide.
    crt.setSizeDelta({contentSize.x * static_cast<float>(_maxMovePage + 1), crt.sizeDelta().y});
    if (Node* dots = dotLayerObject.get()) {
        // Every dot is hidden first, the "Dot" template included, so dots left over from a longer
        // score stay hidden. Dots are then found by page number and cloned only when missing.
        for (std::size_t i = 0; i < dots->childCount(); ++i) dots->child(i).setActive(false);
        Node* dot = dots->find("Dot");
        for (int p = 0; p <= _maxMovePage; ++p) {
            Node* d = dots->find(std::to_string(p));
            if (!d && dot) {
                d = G::clone(*dot, false, "");
                d->setName(std::to_string(p));
                G::addChild(*dots, *d);
            }
            if (!d) continue;
            d->setActive(true);
            G::setColor(*d, UtilTools::hexToColor(p == 0 ? "FF871B" : "999999"));
        }
    }
}

// Rebuilds the template of one whole line, since its rows depend on the tracks shown and on the
// staff space. While placing the rows it adds up and returns the height of a line, which the line
// breaking needs.
float MultiScoreLayer::_dealLinePrefabHeight() {
    if (Node* old = linePrefab.get()) destroyNow(*old);
    Node& line = uiNode(*prefabsObj, "lineNode");
    auto& lrt = rectOf(line);
    lrt.setAnchors({0, 1}, {1, 1});
    lrt.setPivot({0, 1});
    lrt.setOffsetMin({leftMargin, lrt.offsetMin().y});
    lrt.setOffsetMax({-rightMargin, lrt.offsetMax().y});
    linePrefab.reset(&line);
    Node& strings = uiNode(line, "stringNode");
    Node& content = uiNode(line, "contentNode");
    for (Node* n : {&strings, &content}) {
        auto& rt = rectOf(*n);
        rt.setAnchors({0, 0}, {1, 1});
        rt.setOffsetMin({0, 0});
        rt.setOffsetMax({0, 0});
    }
    const float s = mnRenderInfor.spaceHeight;
    float c = s, H = 0;
    for (TrackInfor& t : trackInforList) {
        _dealTrackUI(t, strings, content);
        c += t.topContentHeight;
        G::setPosition(*t.stringContentNode, 0, -c);
        G::setPosition(*t.trackContentNode, 0, -c);
        c += t.trackContentHeight + t.bottomContentHeight + (_curScoreType == ScoreType::ChordTabs ? 0 : s);
        H += s + t.trackContentHeight + t.topContentHeight + t.bottomContentHeight;
    }
    // The brace joins the first two rows of a piano part. Its pivot is on its right edge, so it
    // hangs to the left of the staff. Its height runs from the top of the first row to the bottom
    // of the second: with tops at -60 and -200 and a second row 60 high it is 140 + 60 = 200.
    if (_pianoPartList.size() > 1 && trackInforList.size() > 1) {
        Node* s0 = strings.find("stringContentNode-0");
        Node* s1 = strings.find("stringContentNode-1");
        if (s0 && s1) {
            if (Node* brace = SkewImageExtend::createSkewImageWithSprite(_mnSpriteNode.get(), _mnSpriteSet->staveLeft,
                                                                          "imageNode", false)) {
                brace->setName("staveLeft");
                G::addChild(strings, *brace);
                auto& b = rectOf(*brace);
                b.setAnchors({0, 1}, {0, 1});
                b.setPivot({1, 1});
                const float y0 = G::getPosition(*s0).y, y1 = G::getPosition(*s1).y;
                b.setSizeDelta({20, std::abs(y1 - y0) + rectOf(*s1).sizeDelta().y});
                b.setAnchoredPosition({0, y0});
            }
        }
    }
    // The pool gets a clone, so linePrefab remains this layer's to destroy at the next layout.
    ObjectPool::getInstance().createPool("lineNode", 10, *G::clone(line, false, ""));
    // This method runs at each layout of lines or pages, hence the check that keeps the name in
    // the list once.
    if (std::find(ownPools.begin(), ownPools.end(), "lineNode") == ownPools.end()) ownPools.push_back("lineNode");
    return H;
}

// Fills a pooled line with the beats, measures, chords, effects and lyrics of one line record. It
// gives null for an index outside the list or when the pool hands out nothing. The name set here
// is how lineOf, the window code and the removal hook recognise the line and its number.
Node* MultiScoreLayer::createLineNode(int i) {
    if (i < 0 || i >= static_cast<int>(multipleLineRenderArr.size())) return nullptr;
    const LineInfor& L = multipleLineRenderArr[size_t(i)];
    Node* line = ObjectPool::getInstance().take("lineNode");
    if (!line) return nullptr;
    line->setName("lineNode-" + std::to_string(i));
    // Placed inside the content first: a rectangle's anchors count from its parent.
    line->setParent(contentNode.get(), false);
    auto& rt = rectOf(*line);
    rt.setAnchors({0, 1}, {1, 1});
    rt.setPivot({0, 1});
    rt.setOffsetMin({leftMargin, rt.offsetMin().y});
    rt.setOffsetMax({-rightMargin, rt.offsetMax().y});
    rt.setSizeDelta({-(leftMargin + rightMargin), L.lineHeight});
    rt.setAnchoredPosition({leftMargin / 2 - rightMargin / 2, -L.linePositionY});
    const int n = static_cast<int>(trackInforList.size());
    for (int t = 0; t < n; ++t) {
        TrackInfor& E = trackInforList[size_t(t)];
        Node* tn = line->find("contentNode/trackContentNode-" + std::to_string(E.index));
        if (!tn) continue;
        // The row's pointers are moved to this line's nodes, so that the create calls below fill
        // this line. They keep pointing at the line built last, so they say nothing about other
        // lines on the sheet.
        E.trackContentNode = tn;
        E.measureContentNode = tn->find("measureContentNode");
        E.beatContentNode = tn->find("beatContentNode");
        E.chordContentNode = tn->find("chordContentNode");
        E.effectContentNode = tn->find("effectContentNode");
        E.lyricsContentNode = tn->find("lyricsContentNode");
        const TrackRender* r = renderOf(E.trackIndex);
        if (Node* holder = line->find("stringNode/stringContentNode-" + std::to_string(E.index)))
            rectOf(*holder).setSizeDelta({_staffWidth(L, r), rectOf(*holder).sizeDelta().y});
        const bool chordOrLyrics = E.trackType == TrackType::ChordName || E.trackType == TrackType::Lyrics;
        auto attach = [](Node* parent, Node* child) {
            if (parent && child) G::addChild(*parent, *child);
        };
        // Beats are numbered per track, so their range is read by row; measures run in step across
        // the tracks, so one range serves every row. Both ends are inclusive.
        if (!chordOrLyrics) {
            for (int b = L.beatStartIndexArr[size_t(t)]; b <= L.beatEndIndexArr[size_t(t)]; ++b)
                attach(E.beatContentNode, createReuseNode(E.beatContentNode, b, "", &E));
            for (int m = L.measureStartIndex; m <= L.measureEndIndex; ++m)
                attach(E.measureContentNode, createReuseNode(E.measureContentNode, m, "", &E));
        }
        const bool chords = E.trackType == TrackType::ChordName ||
                            (E.trackType != TrackType::Lyrics && E.trackType != TrackType::NumberedNotation && r &&
                             r->hasChord == 1);
        // A chord name row shows its chords outright, while other rows need the track's hasChord
        // flag. A negative start means this line has no chord.
        if (chords && L.chordStartIndexArr[size_t(t)] >= 0)
            for (int c = L.chordStartIndexArr[size_t(t)]; c <= L.chordEndIndexArr[size_t(t)]; ++c)
                attach(E.chordContentNode, createReuseNode(E.chordContentNode, c, "", &E));
        // The line's own span records are handed on, so an effect is drawn as it is listed for
        // this line and not looked up again in the track by index.
        if (E.trackType == TrackType::MusicalNotation)
            for (int k = 0; k < kEffectKinds; ++k)
                for (const SpanRender& span : L.effectLists[size_t(k)][size_t(t)])
                    attach(E.effectContentNode, createReuseNode(E.effectContentNode, span.index, kEffectNames[k], &E, &span));
        if (E.trackType == TrackType::Lyrics && L.lyricsStartIndex[size_t(t)] >= 0)
            for (int l = L.lyricsStartIndex[size_t(t)]; l <= L.lyricsEndIndex[size_t(t)]; ++l)
                attach(E.lyricsContentNode, createReuseNode(E.lyricsContentNode, l, "", &E));
    }
    // Lines are recycled, so this one may still hold the judge line from an earlier use; it is
    // then hidden unless this is the current line. When the current line is rebuilt, the judge
    // line moves into it. The highlight below follows the same rule in section play.
    if (Node* j = judgeLineNode.get()) {
        if (j->parent() == line) j->setActive(curLineIndex == i);
        if (curLineIndex == i) {
            j->setParent(line, false);
            j->setActive(true);
        }
    }
    if (CurPlayMode == PlayMode::Section)
        if (Node* hl = lineHighlightNode.get()) {
            if (hl->parent() == line && curLineIndex != i) hl->setActive(false);
            if (curLineIndex == i) {
                hl->setParent(line, false);
                hl->setActive(true);
            }
        }
    return line;
}

// Rounds to the nearest page, so the number changes halfway through a swipe. On a 1334 wide screen
// an x of -2100 is 1.57 pages and gives page 2. The clamp holds when the content is pulled beyond
// the first or last page.
int MultiScoreLayer::shownPage() const {
    if (!contentNode || contentSize.x <= 0) return 0;
    const long page = std::lround(-contentPosition().x / contentSize.x);
    return static_cast<int>(std::clamp<long>(page, 0, _maxMovePage));
}

// True for the page in view and one to each side: around page 3 that is pages 2, 3 and 4. A swipe
// to a neighbour then finds its lines already built.
bool MultiScoreLayer::nearShownPage(int line) const {
    if (line < 0 || line >= static_cast<int>(multipleLineRenderArr.size())) return false;
    return std::abs(multipleLineRenderArr[size_t(line)].page - std::max(_linesPage, 0)) <= 1;
}

// Reads the line number back from a node's name: "lineNode-12" gives 12. Other children of the
// content, such as the title, give -1, and so does a number past the current list. The limit
// inside the loop stops a long run of digits before the next multiplication could overflow.
int MultiScoreLayer::lineOf(const Node& node) const {
    constexpr std::string_view prefix = "lineNode-";
    const std::string& name = node.name();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    int i = 0;
    for (std::size_t k = prefix.size(); k < name.size(); ++k) {
        if (name[k] < '0' || name[k] > '9' || i > 1'000'000) return -1;
        i = i * 10 + (name[k] - '0');
    }
    return i < static_cast<int>(multipleLineRenderArr.size()) ? i : -1;
}

// Returns a separate list, so callers may remove lines from the content while they walk it. Hidden
// lines are in it too, and every entry has a valid line number.
std::vector<Node*> MultiScoreLayer::liveLines() const {
    std::vector<Node*> out;
    if (Node* content = contentNode.get())
        for (std::size_t c = 0; c < content->childCount(); ++c)
            if (lineOf(content->child(c)) >= 0) out.push_back(&content->child(c));
    return out;
}

// Moves the built stretch to a new page. The page is stored first because nearShownPage measures
// from it. Lines too far away go back to the pool before the routine takes new ones out.
void MultiScoreLayer::refreshPageLines(int page) {
    _linesPage = page;
    for (Node* line : liveLines())
        if (!nearShownPage(lineOf(*line))) G::removeFromParent(*line);
    stopRoutine("layoutPages");
    startRoutine(layoutPages(), "layoutPages");
}

// Builds the missing lines around the page, one per frame, so that a page turn does not stall. The
// list of built lines is taken once at the start; it stays right because a page change stops this
// run and starts another, and _clearUI stops it as well.
Routine MultiScoreLayer::layoutPages() {
    // Lines run down the pages in order: those near the page shown are one stretch of the list.
    const int page = std::max(_linesPage, 0);
    const auto& lines = multipleLineRenderArr;
    const auto from =
        std::partition_point(lines.begin(), lines.end(), [&](const LineInfor& L) { return L.page < page - 1; });
    std::vector<bool> built(lines.size(), false);
    for (Node* line : liveLines()) built[size_t(lineOf(*line))] = true;
    for (int i = static_cast<int>(from - lines.begin()); i < static_cast<int>(lines.size()); ++i) {
        if (!nearShownPage(i)) {
            // Pages ascend along the list, so the first line past the next page ends the work.
            // Around page 3 the loop starts at the first line of page 2 and stops at the first
            // line of page 5.
            if (lines[size_t(i)].page > page + 1) break;
            continue;
        }
        if (built[size_t(i)]) continue;
        if (Node* line = createLineNode(i)) {
            G::addChild(*contentNode, *line);
            const LineInfor& L = multipleLineRenderArr[size_t(i)];
            auto& rt = rectOf(*line);
            // createLineNode stretches a line across its parent, but here the parent is as wide as
            // all the pages together. The line is therefore pinned to the left with a fixed width
            // and moved to its page: page 2 on a 1334 wide screen starts at 2668 plus the left
            // margin.
            rt.setAnchors({0, 1}, {0, 1});
            rt.setSizeDelta({contentSize.x - leftMargin - rightMargin, L.lineHeight});
            rt.setAnchoredPosition({contentSize.x * static_cast<float>(L.page) + leftMargin, -L.linePositionY});
        }
        co_await wait::frame();
    }
}

// Fills the window of lines at a position, one line per frame. The position is taken by value
// because the routine goes on after its caller has returned.
Routine MultiScoreLayer::reloadLines(glm::vec2 position) {
    // The content moves up (y grows) as lines scroll by.
    Array<int> w = QVTParse::reuse_createArr(position.y, lineRenderOffsetHeightArr,
                                             shownHeight() * static_cast<float>(reuseScale));
    // Adds one line below the window so that the next one is ready before it scrolls in: 0 to 3
    // out of ten lines becomes 0 to 4. At the last line there is nothing to add.
    if (w && !w.empty() && w[w.size() - 1] < static_cast<int>(totalLine) - 1) {
        std::vector<int> v = w.vector();
        v.push_back(v.back() + 1);
        w = Array<int>(v);
    }
    // The whole window is recorded at once although its lines arrive over several frames. A scroll
    // in between therefore compares with the full window, which is why the loop checks again, for
    // each line, whether it is still wanted and not yet built.
    lineWindow.indexes = w;
    for (int i : w.vector()) {
        const Array<int>& now = lineWindow.indexes;
        const bool inWindow = now && !now.empty() && now[0] <= i && i <= now[now.size() - 1];
        const auto lines = liveLines();
        const bool built = std::any_of(lines.begin(), lines.end(), [&](const Node* n) { return lineOf(*n) == i; });
        if (inWindow && !built)
            if (Node* line = createLineNode(i)) G::addChild(*contentNode, *line);
        showWholeLinesOnly();
        co_await wait::frame();
    }
}

void MultiScoreLayer::showWholeLinesOnly() {
    if (!contentNode || !scrollViewNode) return;
    // A line that the sheet would cut at its foot waits until it fits whole; the line at the top always shows.
    const float top = contentPosition().y, bottom = top + rectOf(*scrollViewNode).rect().height;
    for (Node* line : liveLines()) {
        const LineInfor& L = multipleLineRenderArr[size_t(lineOf(*line))];
        // With the top at 300 and a view 750 high the foot is at 1050: a line at 800 of height 200
        // shows, one at 900 of the same height waits. The second test lets a line taller than the
        // view show once it reaches the top. The extra unit absorbs rounding.
        line->setActive(L.linePositionY + L.lineHeight <= bottom + 1 || L.linePositionY <= top + 1);
    }
}

// Slides to a page and recolours the dots when the slide is done. A page out of range moves
// nothing, but sideways scrolling is still switched on again, so the user is not left with a
// locked view.
void MultiScoreLayer::_moveToPage(int page) {
    if (page > _maxMovePage || page < 0) {
        scrollRect->horizontal = true;
        return;
    }
    _curMovePage = page;
    tween::anchorPosAxis(rectOf(*contentNode), 0, -contentSize.x * static_cast<float>(page), 0.24f)
        .onComplete(bind(this, [this, page] {
            scrollRect->horizontal = true;
            if (Node* dots = dotLayerObject.get())
                for (int p = 0; p <= _maxMovePage; ++p)
                    if (Node* d = dots->find(std::to_string(p))) G::setColor(*d, UtilTools::hexToColor(p == page ? "FF871B" : "999999"));
        }));
}

// Draws afresh from a position. Lines and pages need no track and go through the routine; the
// horizontal strip works on one row at a time and does nothing without one.
void MultiScoreLayer::_reload(glm::vec2 position, TrackInfor* track) {
    if (_showMode != ShowMode::Horizontal) {
        startRoutine(reloadLines(position));
        return;
    }
    if (!track) return;
    auto& crt = rectOf(*contentNode);
    // One screen is added to the length of the music, so that its very end can still be scrolled
    // up to the cursor.
    crt.setSizeDelta({totalWidth + contentSize.x, crt.sizeDelta().y});
    setContentPosition(position);
    for (Node* c : {track->beatContentNode, track->measureContentNode, track->chordContentNode, track->effectContentNode,
                    track->lyricsContentNode})
        if (c) G::removeAllChildren(*c);
    // The windows have to be forgotten together with the children. If they stayed, layoutWindow
    // would find the same indexes as before, return early and leave the row empty.
    track->beats = track->measures = track->chords = track->lyrics = {};
    for (auto& e : track->effects) e = {};
    _updateObjects(track);
}

void MultiScoreLayer::SetTitle(const std::string& title) { _setTitleTextNode(title); }

// An empty title hides the node and keeps it. Otherwise the node is made at first use and placed
// again at each call, since the layout mode may have changed. On pages it is given one screen's
// width, as the content spans many screens; elsewhere it stretches across the content.
void MultiScoreLayer::_setTitleTextNode(const std::string& title) {
    if (title.empty()) {
        if (Node* t = titleTextNode.get()) t->setActive(false);
        return;
    }
    if (!titleTextNode) {
        Node& t = uiNode(*contentNode, "titleTextNode");
        Text& text = t.add<Text>();
        text.setFontSize(36);
        text.setColor(Color{0, 0, 0, 1});
        text.setFont("PingFang");
        text.setBold(true);
        text.setAlignment(TextAnchor::MiddleCenter);
        text.setHorizontalOverflow(HorizontalOverflow::Overflow);
        text.setVerticalOverflow(VerticalOverflow::Overflow);
        text.raycastTarget = false;
        titleTextNode.reset(&t);
    }
    Node& t = *titleTextNode;
    t.setParent(contentNode.get(), false);
    t.setActive(true);
    t.get<Text>()->setText(title);
    auto& rt = rectOf(t);
    if (_showMode == ShowMode::Page) {
        rt.setAnchors({0, 1}, {0, 1});
        rt.setSizeDelta({contentSize.x, 50});
    } else {
        rt.setAnchors({0, 1}, {1, 1});
        rt.setPivot({0.5f, 1});
        rt.setOffsetMin({0, rt.offsetMin().y});
        rt.setOffsetMax({0, rt.offsetMax().y});
        rt.setSizeDelta({0, 50});
        rt.setAnchoredPosition({0, topTitlePosY});
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Look-ups

const TrackRender* MultiScoreLayer::renderOf(int trackIndex) const {
    // Every look-up of a track goes through this range check, so a null here is how the create
    // methods learn that there is nothing to draw. The pointer leads into musicScoreRender, which
    // the next render replaces, so fetch it anew and do not store it.
    if (trackIndex < 0 || trackIndex >= musicScoreRender.trackRenderArr.count()) return nullptr;
    return &musicScoreRender.trackRenderArr[size_t(trackIndex)];
}

// The first row sets the measure: line breaks, string positions and micro beats come from its
// render. With no rows it falls back to track 0.
const TrackRender* MultiScoreLayer::track0() const {
    return trackInforList.empty() ? renderOf(0) : renderOf(trackInforList[0].trackIndex);
}

TrackRender MultiScoreLayer::getTrackRender(int trackIndex) const { return musicScoreRender.trackRenderArr.at(size_t(trackIndex)); }

BeatRender MultiScoreLayer::getBeatRender(int trackIndex, int beatIndex) const {
    return musicScoreRender.trackRenderArr.at(size_t(trackIndex)).beatRenderArr.at(size_t(beatIndex));
}

BeatRender MultiScoreLayer::getVoiceBeatRender(int trackIndex, int measureIndex, int voiceIndex, int beatIndex) const {
    return musicScoreRender.trackRenderArr.at(size_t(trackIndex))
        .measureRenderArr.at(size_t(measureIndex))
        .voiceArr.at(size_t(voiceIndex))
        .beatRenderArr.at(size_t(beatIndex));
}

// Looks the micro beat up in the first shown row and unpacks its entries. An index outside the
// list, or an absent render, gives an empty result.
MicroBeatEntries MultiScoreLayer::getBeatIndexWithMicroBeatIndex(int microBeatIndex) const {
    const TrackRender* t = track0();
    if (!t || microBeatIndex < 0 || microBeatIndex >= t->microBeatIndexArrArr.count()) return {};
    return microBeatEntries(t->microBeatIndexArrArr[size_t(microBeatIndex)]);
}

// The view's rectangle may still have no height, and a window of zero length would be of no use to
// the line layout, so the view height given to the renderer is used until then.
float MultiScoreLayer::shownHeight() const {
    const float shown = scrollViewNode ? rectOf(*scrollViewNode).rect().height : 0;
    return shown > 0 ? shown : mnRenderInfor.viewHeight;
}

glm::vec2 MultiScoreLayer::contentPosition() const { return rectOf(*contentNode).anchoredPosition(); }

void MultiScoreLayer::setContentPosition(glm::vec2 p) { rectOf(*contentNode).setAnchoredPosition(p); }

// Counts the content node itself and everything below it, hidden nodes included; without a content
// node the count is 0.
int MultiScoreLayer::liveNodes() const {
    int n = 0;
    std::function<void(const Node&)> count = [&](const Node& node) {
        ++n;
        for (std::size_t i = 0; i < node.childCount(); ++i) count(node.child(i));
    };
    if (contentNode) count(*contentNode);
    return n;
}

// ---------------------------------------------------------------------------------------------------------------
// Windows

void MultiScoreLayer::onScrollViewChanged(glm::vec2) {
    if (trackInforList.empty()) return;
    if (_showMode == ShowMode::Vertical) {
        _updateObjects(nullptr);
        return;
    }
    if (_showMode == ShowMode::Page) {
        // A drag reports many positions per page, so lines are refreshed only when the nearest
        // page differs from the one they were built around.
        if (const int page = shownPage(); page != _linesPage) refreshPageLines(page);
        return;
    }
    for (TrackInfor& t : trackInforList) _updateObjects(&t);
    const glm::vec2 p = contentPosition();
    curContentX = p.x;
    if (const TrackRender* t = renderOf(_curMainTrackIndex)) {
        Array<int> w = QVTParse::reuse_createArr(-p.x - CURSOR_OFFSET_WIDTH, t->microBeatWidthOffsetArr,
                                                 contentSize.x * static_cast<float>(reuseScale));
        microBeats.indexes = w;
    }
    // While the score is running, the micro beat index is not taken from the scroll position; when
    // it is not, scrolling by hand sets it.
    if (isRun != 1) _updateCurMicroBeatIndex(p);
    _updateCurTime(p.x);
    _updateBallPosition();
}

// Brings the built nodes in line with the scroll position. Lines and pages have one window over
// whole lines and ignore the track; the horizontal strip has separate windows per row for beats,
// measures, chords, lyrics and each kind of effect.
void MultiScoreLayer::_updateObjects(TrackInfor* track) {
    const glm::vec2 p = contentPosition();
    const float visible = contentSize.x * static_cast<float>(reuseScale);
    if (_showMode != ShowMode::Horizontal) {
        // The window is the view's length times reuseScale, which sets how much beyond the view is
        // kept built.
        const float height = shownHeight() * static_cast<float>(reuseScale);
        layoutWindow(lineWindow, lineRenderOffsetHeightArr, p.y, height,
                     static_cast<int>(totalLine) - 1, contentNode.get(), "", nullptr);
        if (_showMode == ShowMode::Vertical) showWholeLinesOnly();
        return;
    }
    if (!track) return;
    const TrackRender* r = renderOf(track->trackIndex);
    if (!r) return;
    // The music begins at the cursor, not at the content's left edge, so the cursor offset is
    // taken off: content at -1000 with an offset of 400 puts the screen's left edge at 600 in the
    // music.
    const float start = -(p.x + CURSOR_OFFSET_WIDTH);
    if (track->trackType == TrackType::Lyrics) {
        layoutWindow(track->lyrics, r->lyricsWidthOffsetArr, start, visible, -1, track->lyricsContentNode, "", track);
        return;
    }
    // Beats pass their last index so that the window gains one beat at its end; the other kinds
    // pass -1 and get no extra one.
    layoutWindow(track->beats, r->beatWidthOffsetArr, start, visible, r->beatRenderLength - 1, track->beatContentNode,
                 "", track);
    layoutWindow(track->measures, r->measureWidthOffsetArr, start, visible, -1, track->measureContentNode, "", track);
    if (r->hasChord == 1)
        layoutWindow(track->chords, r->chordWidthOffsetArr, start, visible, -1, track->chordContentNode, "", track);
    if (track->trackType != TrackType::MusicalNotation) return;
    for (int k = 0; k < kEffectKinds; ++k)
        if (const Array<float>* offsets = effectOffsets(*r, k))
            layoutWindow(track->effects[k], *offsets, start, visible, -1, track->effectContentNode, kEffectNames[k],
                         track);
}

// Turns a start and a length into the indexes that should exist and changes only the difference.
// Nothing happens while the window stays the same, which is the usual case during a scroll. The
// stored window is replaced last, since the step before still needs the old one.
void MultiScoreLayer::layoutWindow(IndexWindow& window, const Array<float>& offsets, float start, float length,
                                   int extendBelow, Node* content, const std::string& kind, TrackInfor* track) {
    if (!content) return;
    Array<int> now = QVTParse::reuse_createArr(start, offsets, length);
    if (now && !now.empty() && extendBelow >= 0 && now[now.size() - 1] < extendBelow) {
        std::vector<int> v = now.vector();
        v.push_back(v.back() + 1);
        now = Array<int>(v);
    }
    if (QVTParse::reuse_isEqual(window.indexes, now)) return;
    const int shared = QVTParse::reuse_calUnionLength(window.indexes, now);
    _layoutNodeWithCurIndexArr1AndPreIndexArr(content, now, window.indexes, shared, kind, track);
    window.indexes = now;
}

// Applies the change from one run of indexes to the next. The runs are contiguous and ascending,
// so their ends describe them. Moving from 3..7 to 5..9 removes 3 and 4 and creates 8 and 9;
// moving back removes 8 and 9 and creates 4 and then 3. Without overlap everything is replaced.
void MultiScoreLayer::_layoutNodeWithCurIndexArr1AndPreIndexArr(Node* content, const Array<int>& now,
                                                                 const Array<int>& before, int shared,
                                                                 const std::string& kind, TrackInfor* track) {
    // Removal works by name, so this prefix has to match the names given on creation:
    // createLineNode for lines, and createEffectNode for effects, which puts the kind between
    // "ccNode-" and the index.
    const std::string prefix = content == contentNode.get() ? "lineNode-" : "ccNode-" + kind;
    auto remove = [&](int i) { G::removeChildByName(*content, prefix + std::to_string(i)); };
    auto create = [&](int i) {
        if (i < 0) return;
        if (Node* n = createReuseNode(content, i, kind, track)) G::addChild(*content, *n);
    };
    const bool hasNow = now && !now.empty();
    if (shared != 0 && hasNow && before && !before.empty()) {
        const int nf = now[0], nl = now[now.size() - 1], pf = before[0], pl = before[before.size() - 1];
        if (pf < nf) {
            for (int i = pf; i < nf; ++i) remove(i);
            for (int i = pl + 1; i <= nl; ++i) create(i);
        } else if (nf < pf) {
            for (int i = nl + 1; i <= pl; ++i) remove(i);
            for (int i = pf - 1; i >= nf; --i) create(i);
        } else if (pl < nl) {
            // Both runs start at the same index here, so only the far end has grown or shrunk.
            for (int i = pl + 1; i <= nl; ++i) create(i);
        } else {
            for (int i = nl + 1; i <= pl; ++i) remove(i);
        }
        return;
    }
    // Beats, measures, chords and lyrics each have a content node to themselves, which can simply
    // be emptied. The effect kinds share one, so only children that carry this kind in their name
    // may go.
    if (kind.empty()) {
        G::removeAllChildren(*content);
    } else {
        for (Node* child : G::getChildren(*content))
            if (child->name().find(kind) != std::string::npos) G::removeFromParent(*child);
    }
    if (hasNow)
        for (int i : now.vector()) create(i);
}

// Chooses the drawer by the content node's name and the row's notation. Lines are recognised by
// the node itself, before the name is looked at. Null means there is nothing to add, and the
// callers test for it.
Node* MultiScoreLayer::createReuseNode(Node* content, int index, const std::string& kind, TrackInfor* track,
                                       const SpanRender* span) {
    if (!content) return nullptr;
    if (content == contentNode.get()) return createLineNode(index);
    if (!track) return nullptr;
    const std::string& name = content->name();
    const int s = track->trackIndex;
    const TrackType type = track->trackType;
    if (name == "beatContentNode") {
        switch (type) {
        case TrackType::MusicalNotation: return createMNBeatNode(index, s);
        case TrackType::GuitarTabs: return createCCBeatNode(index, s);
        case TrackType::NumberedNotation: return createNSBeatNode(index, s);
        case TrackType::JazzDrum: return createJDBeatNode(index, s);
        default: return nullptr;
        }
    }
    if (name == "measureContentNode") {
        switch (type) {
        case TrackType::MusicalNotation: return createMNMeasureNode(index, s, false);
        case TrackType::GuitarTabs: return createCCMeasureNode(index, s);
        case TrackType::NumberedNotation: return createNSMeasureNode(index, s);
        // Drums share the staff's measure drawer and differ by the flag; further down they also
        // share its chord drawer, and chord name rows borrow the one for numbered notation.
        case TrackType::JazzDrum: return createMNMeasureNode(index, s, true);
        default: return nullptr;
        }
    }
    if (name == "chordContentNode") {
        switch (type) {
        case TrackType::MusicalNotation:
        case TrackType::JazzDrum: return createMNChordNode(index, s);
        case TrackType::GuitarTabs: return createCCChordNode(index, s);
        case TrackType::NumberedNotation:
        case TrackType::ChordName: return createNSChordNode(index, s);
        default: return nullptr;
        }
    }
    if (name == "lyricsContentNode") return createMNLyricsNode(index, s);
    if (name == "effectContentNode") return createEffectNode(index, s, kind, span);
    return nullptr;
}

// Called when a node is about to leave its parent through G. False says that a pool has taken the
// node; true says that none did and it is left to the caller. The pool is found from the node's
// name, so renaming a node must keep the part that names its pool.
bool MultiScoreLayer::OnRevemoFromParentHandle(Node& node) {
    const std::string name = node.name();
    ObjectPool& pools = ObjectPool::getInstance();
    if (startsWith(name, "lineNode")) {
        // A line keeps its frame of rows when it is pooled; only the five content nodes of each
        // row are emptied. The next createLineNode counts on finding that frame by path.
        if (Node* content = node.find("contentNode"))
            for (std::size_t i = 0; i < content->childCount(); ++i)
                for (const char* part : kContentNames)
                    if (Node* c = node.find("contentNode/trackContentNode-" + std::to_string(i) + "/" + part))
                        G::removeAllChildren(*c);
        if (!pools.hasPool("lineNode")) return true;
        node.setParent(&pools.getPoolRootObject(), false);
        pools.put("lineNode", node);
        return false;
    }
    // Most names are the pool's name as they stand. An index is cut off for the three families
    // below: "ccNode-12" goes to "ccNode". The recolouring mark is 8 characters long and is
    // dropped too, so "chord_x-doColor" goes to "chord_x".
    std::string key = name;
    if (startsWith(name, "ccNode")) key = "ccNode";
    else if (startsWith(name, "skimageNode")) key = "skimageNode";
    else if (startsWith(name, "imageNode")) key = "imageNode";
    else if (name.size() > 8 && name.compare(name.size() - 8, 8, "-doColor") == 0) key = name.substr(0, name.size() - 8);
    // Emptied before it is pooled, so that whoever takes it next gets a bare node and not the
    // glyphs of an old beat.
    G::removeAllChildren(node);
    if (!pools.hasPool(key)) return true;
    node.setParent(&pools.getPoolRootObject(), false);
    pools.put(key, node);
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Node creators

void MultiScoreLayer::fillStaff(StaffNode& n) const {
    // The staff drawers are reused from node to node, and scale, space and cursor offset change
    // with the mode, so every staff create method calls this before it initialises its drawer.
    n.spriteNode = _mnSpriteNode;
    n.cursorOffsetWidth = CURSOR_OFFSET_WIDTH;
    n.spaceHeight = mnRenderInfor.spaceHeight;
    n.spriteSet = _mnSpriteSet;
}

// Numbered and drum beats are drawn alike: one staff beat node each, filled from the track's render.
template <class BeatNode>
Node* MultiScoreLayer::drawStaffBeat(BeatNode& n, int b, int s) {
    // One body for every drawer with the staff beat's fields. The beat is copied into the drawer,
    // while the whole beat list is passed by pointer into the render. The fields must be set
    // before initBeatNode, and the node is read after drawing. A beat outside the list gives null.
    const TrackRender* t = renderOf(s);
    if (!t || b < 0 || b >= t->beatRenderArr.count()) return nullptr;
    fillStaff(n);
    n.beatRender = t->beatRenderArr[size_t(b)];
    n.beatRenderArr = &t->beatRenderArr;
    n.beatCount = t->beatRenderLength;
    const int m = n.beatRender.measureRenderIndex;
    // A beat whose measure index is out of range is still drawn, with a default measure in place
    // of its own.
    n.measureRender = m >= 0 && m < t->measureRenderArr.count() ? t->measureRenderArr[size_t(m)] : MeasureRender{};
    n.isCombineTrack = false;
    n.voiceShowArr = voiceShowArr;
    n.initBeatNode(DRAW_GLOBAL_SCALE);
    n.drawBeatNode();
    Node* o = n.getGameObject();
    if (onMNBeatCreateDelegate && o) onMNBeatCreateDelegate(s, b, o);
    return o;
}

Node* MultiScoreLayer::createMNBeatNode(int b, int s) { return drawStaffBeat(_mnBeatNode, b, s); }

Node* MultiScoreLayer::createJDBeatNode(int b, int s) { return drawStaffBeat(_jdBeatNode, b, s); }

// Common input of the tablature drawers, made anew at each call because it depends on the track
// and on the current layout. Beats and chords pass vMode 0 and measures pass 1.
TabDrawContext MultiScoreLayer::tabContext(const TrackRender& t, int vMode) const {
    TabDrawContext c = TabDrawContext::of(t.beatRenderArr, t.measureRenderArr, nullptr, _ccStaveSpriteSet,
                                          _mnSpriteNode, mnRenderInfor, t.stringNum, stringYArr);
    c.cursorOffsetWidth = CURSOR_OFFSET_WIDTH;
    c.small = true;
    c.vMode = vMode;
    return c;
}

NSDrawContext MultiScoreLayer::numberedContext() const {
    return {_ccStaveSpriteSet, _mnSpriteNode, CURSOR_OFFSET_WIDTH, mnRenderInfor.baseNoteWidth};
}

Node* MultiScoreLayer::createCCBeatNode(int b, int s) {
    const TrackRender* t = renderOf(s);
    const BeatRender* beat = t ? t->beatRenderArr.itemAt(b) : nullptr;
    if (!beat) return nullptr;
    Node* o = drawTabBeat(ccBeatNode, tabContext(*t, 0), *beat, t->beatRenderLength);
    // The scale is set outright, so the result does not depend on what scale the node had before.
    if (o) G::setScale(*o, 1);
    return o;
}

Node* MultiScoreLayer::createNSBeatNode(int b, int s) {
    const TrackRender* t = renderOf(s);
    return t ? drawNSBeat(_nsBeatNode, numberedContext(), *t, b) : nullptr;
}

// Fills the staff measure drawer, for drums as well, and works out two x positions for it. The
// first is the split shared by all rows from _splitXArr, or 0 if the measure has none.
Node* MultiScoreLayer::createMNMeasureNode(int m, int s, bool isDrum) {
    const TrackRender* t = renderOf(s);
    if (!t || m < 0 || m >= t->measureRenderArr.count()) return nullptr;
    MNMeasureNode& n = _mnMeasureNode;
    fillStaff(n);
    n.beatRenderArr = &t->beatRenderArr;
    n.beatCount = t->beatRenderLength;
    n.measureRenderArr = &t->measureRenderArr;
    n.measureRender = t->measureRenderArr[size_t(m)];
    n.measureCount = t->measureRenderLength;
    n.baseNoteWidth = mnRenderInfor.baseNoteWidth;
    n.curCelf = t->measureRenderArr.empty() ? 1 : t->measureRenderArr[0].clef;
    n.isNolinear = 0;
    n.isCombineTrack = false;
    n.headNum = HEAD_MEASURE_NUM;
    n.voiceShowArr = voiceShowArr;
    n.verticalMode = _showMode == ShowMode::Vertical;
    const float x1 = m < static_cast<int>(_splitXArr.size()) ? _splitXArr[size_t(m)] : 0;
    float x2 = x1;
    // From the second measure on, the other position comes from the beat just before
    // beatOffsetLength. Half the room beside its head is used, up to one base note width. With a
    // base of 44 and a head of 20, a beat 120 wide leaves 100 and gives -44; a beat 80 wide leaves
    // 60 and gives -30.
    if (t->measureRenderArr[size_t(m)].measureRenderIndex != 0 && n.measureRender.beatOffsetLength > 0 &&
        n.measureRender.beatOffsetLength - 1 < t->beatRenderArr.count()) {
        const float w = StaffNode::w(_mnSpriteSet->noteHeadWhole) * DRAW_GLOBAL_SCALE;
        const float c = t->beatRenderArr[size_t(n.measureRender.beatOffsetLength - 1)].beatWidth - w;
        x2 = mnRenderInfor.baseNoteWidth <= c / 2 ? -mnRenderInfor.baseNoteWidth : -c / 2;
    }
    x2 = std::max(x2, -10000.f);
    // The drawer does not know which track it works for, so the track is captured by value and
    // passed in place of the first argument. The layer's delegate is tested at each call, so it
    // may be set or cleared later.
    n.onVoiceBeatCreateDelegate = [this, s](int, int measure, int voice, int beat, Node* obj) {
        if (onVoiceBeatCreateDelegate) onVoiceBeatCreateDelegate(s, measure, voice, beat, obj);
    };
    n.initMeasureNode(DRAW_GLOBAL_SCALE);
    n.drawMeasureNode(x1, x2, isDrum);
    return n.getGameObject();
}

Node* MultiScoreLayer::createCCMeasureNode(int m, int s) {
    const TrackRender* t = renderOf(s);
    const MeasureRender* measure = t ? t->measureRenderArr.itemAt(m) : nullptr;
    if (!measure) return nullptr;
    Node* o = drawTabMeasure(ccMeasureNode, tabContext(*t, 1), *measure, t->beatRenderLength, t->measureRenderLength,
                             true, 0);
    // The first measure also carries the capo and tuning. This has to follow drawTabMeasure, since
    // it adds to the measure that ccMeasureNode has just drawn.
    if (m == 0) {
        std::vector<int> tune(t->tuneArr.begin(), t->tuneArr.end());
        ccMeasureNode.drawCapoTune(t->capo, tune, t->instrument, t->stringNum, 0);
    }
    if (o) G::setScale(*o, 1);
    return o;
}

Node* MultiScoreLayer::createNSMeasureNode(int m, int s) {
    const TrackRender* t = renderOf(s);
    return t ? drawNSMeasure(_nsMeasureNode, numberedContext(), *t, m) : nullptr;
}

Node* MultiScoreLayer::createMNChordNode(int c, int s) {
    const TrackRender* t = renderOf(s);
    if (!t || c < 0 || c >= t->chordRenderArr.count()) return nullptr;
    MNChordNode& n = _mnChordNode;
    fillStaff(n);
    n.chordRender = t->chordRenderArr[size_t(c)];
    n.chordRenderIndex = n.chordRender.chordRenderIndex;
    n.noteHeadSprite = _mnSpriteSet->noteHeadWhole;
    n.initChordNode();
    n.drawChordNode(false);
    return n.getGameObject();
}

Node* MultiScoreLayer::createCCChordNode(int c, int s) {
    const TrackRender* t = renderOf(s);
    const ChordRender* chord = t ? t->chordRenderArr.itemAt(c) : nullptr;
    if (!chord) return nullptr;
    Node* o = drawTabChord(ccChordNode, tabContext(*t, 0), *chord);
    // Chord diagrams are drawn at three quarters of their size on lines and pages, and keep the
    // drawer's own scale in the horizontal strip.
    if (o && _showMode != ShowMode::Horizontal) G::setScale(*o, 0.75f);
    return o;
}

Node* MultiScoreLayer::createNSChordNode(int c, int s) {
    const TrackRender* t = renderOf(s);
    const ChordRender* chord = t ? t->chordRenderArr.itemAt(c) : nullptr;
    return chord ? drawNSChord(_nsChordNode, numberedContext(), *chord) : nullptr;
}

Node* MultiScoreLayer::createMNLyricsNode(int l, int s) {
    const TrackRender* t = renderOf(s);
    if (!t || l < 0 || l >= t->lyricsRenderArr.count()) return nullptr;
    MNLyricsNode& n = _mnLyricsNode;
    fillStaff(n);
    n.lyricsIndex = l;
    n.lyricsRender = t->lyricsRenderArr[size_t(l)];
    n.beatRenderArr = &t->beatRenderArr;
    n.lyricsRenderArr = &t->lyricsRenderArr;
    n.initLyricsNode();
    n.drawLyricsNode(false, false);
    return n.getGameObject();
}

// Draws one effect from the span that createLineNode passes, or, in the horizontal strip, from the
// track's record at that index. With neither, the drawer receives an empty octave record.
Node* MultiScoreLayer::createEffectNode(int e, int s, const std::string& kind, const SpanRender* span) {
    const TrackRender* t = renderOf(s);
    if (!t) return nullptr;
    const int k = kindOf(kind);
    std::optional<SpanRender> record;
    if (span) record = *span;
    else if (k >= 0) record = spanAt(*t, k, e);
    MNEffectNode& n = _mnEffectNode;
    fillStaff(n);
    n.effectRender = k >= 0 && record ? boxed(k, *record) : EffectRender{OctaveABRender{}};
    n.effectIndex = e;
    n.beatRenderArr = &t->beatRenderArr;
    n.measureRenderArr = &t->measureRenderArr;
    n.initEffectNode(DRAW_GLOBAL_SCALE);
    Node* o = n.getGameObject();
    // The drawer's own name would not tell the kinds apart. With the kind in it, two effects with
    // the same index can share the content node, and the window code can remove the right one.
    if (o) o->setName("ccNode-" + kind + std::to_string(e));
    return o;
}

// Groups the beats of the main track, joined with those of the lyrics track, into chord tab lines.
// The list is cleared first, so an invalid main track leaves it empty. Without a valid lyrics
// track the main track takes that part as well.
void MultiScoreLayer::_dealChordTabsLine() {
    _allBeatLineList.clear();
    const auto& tracks = musicScoreRender.trackRenderArr;
    if (_curMainTrackIndex < 0 || _curMainTrackIndex >= tracks.count()) return;
    const int lyricsIndex = lyricsTrackIndex >= 0 && lyricsTrackIndex < tracks.count() ? lyricsTrackIndex
                                                                                      : _curMainTrackIndex;
    const std::vector<BeatRender> beats =
        MultiScore::chordTabBeats(tracks[size_t(_curMainTrackIndex)], tracks[size_t(lyricsIndex)],
                                  _curMainTrackIndex, lyricsIndex);
    int before = 0;
    _allBeatLineList = MultiScore::chordTabLines(beats, &before);
    logError("allBeatLineList count = {}", before);
}

} // namespace pellomar
