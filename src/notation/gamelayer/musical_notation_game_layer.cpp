/*
 * Shows a parsed score as staves on a node, in one scrolling row or in page lines, and moves
 * through it in time. initUI fixes sizes and mode, a load parses the text and picks tracks, and
 * showTracks renders them into msRender, feeds the transport and playback, and lays out the nodes.
 * Position has one source, the play time: drags, progress, jumps and judge line taps become a time
 * and go through setPlayTime. During play onFrame advances that time and then reports what was
 * reached. Nodes and playback are addressed by slot (first or second part), score data by track
 * number; trackIndexArr maps slot to track.
 */
#include "notation/gamelayer/musical_notation_game_layer.h"

#include "content/images/image_loader.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "core/state/user_helper.h"
#include "core/tools/util_tools.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/base/play_marks.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/rules/notation_rules.h"
#include "notation/window/band_nodes.h"
#include "notation/window/score_items.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellomar {

using namespace MusicalNotation;

namespace {

using G = GameObjectPanelExtend;

// Glyphs are drawn at the pixel size of a 30-pixel staff space times this scale.
constexpr float kGlyphSpacePixels = MNSpriteSet::kSpacePixels;
// At most this many tracks are shown together.
constexpr int kMaxShownTracks = 2;
// Room a page line leaves right of its last bar line.
constexpr float kLineEndRoom = 45;

// The shared pools the layer makes, in this order: glyphs and sheared beams are sprites, node objects are empty,
// names and lyrics are texts.
struct PoolSpec {
    const char* name;
    int size;
    // textPivot gives the template a left-middle pivot and a 50 by 50 box, so a name is placed by
    // its left edge instead of its centre.
    bool sprite, text, textPivot;
};
constexpr PoolSpec kPools[] = {
    {"spriteNode", 10, true, false, false},       {"imageNode", 500, true, false, false},
    {"skewNode", 100, true, false, false},        {"ccNode", 200, false, false, false},
    {"mnChordNameNode", 100, false, true, false}, {"mnSimpleNameNode", 100, false, true, true},
    {"lyricsNode", 100, false, true, false},
};

// The programs of piano sounds.
bool isPiano(int program) { return program >= 0 && program <= 7; }

// A sprite template keeps its plain transform and gets a renderer; the others get a RectTransform.
// Text labels ignore raycasts, so a tap on a word still reaches the layer behind it.
Node& makeTemplate(Node& parent, const std::string& name, bool sprite, bool text) {
    Node& t = parent.addChild(name);
    if (sprite) t.add<SpriteRenderer>();
    else t.add<RectTransform>();
    if (text) {
        Text& label = t.add<Text>();
        label.setFont("Black");
        label.raycastTarget = false;
    }
    return t;
}

} // namespace

// Finds the layer on the node or adds one, so repeated calls return the same layer. With unseen, a
// CanvasGroup that draws nothing and lets taps through is added, but a group already on the node
// keeps its own alpha and raycast setting.
MusicalNotationGameLayer& MusicalNotationGameLayer::on(Node& layerNode, bool unseen) {
    auto* layer = layerNode.get<MusicalNotationGameLayer>();
    if (!layer) layer = &layerNode.add<MusicalNotationGameLayer>();
    if (unseen && !layerNode.get<CanvasGroup>()) {
        auto& group = layerNode.add<CanvasGroup>();
        group.alpha = 0;
        group.blocksRaycasts = false;
    }
    return *layer;
}

// The strings are the names under which the type exposes these members, so renaming a member here
// must leave its string as it is for whoever looks it up.
void MusicalNotationGameLayer::describe(Type<MusicalNotationGameLayer>& type) {
    type.method("Play", &MusicalNotationGameLayer::Play)
        .method("Pause", &MusicalNotationGameLayer::Pause)
        .method("Reset", &MusicalNotationGameLayer::Reset)
        .field("CURSOR_OFFSET_WIDTH", &MusicalNotationGameLayer::CURSOR_OFFSET_WIDTH)
        .field("isGameMode", &MusicalNotationGameLayer::isGameMode)
        .field("signaturesStay", &MusicalNotationGameLayer::signaturesStay);
}

void MusicalNotationGameLayer::onCreated() {
    // A layer set up before its node first became active already has its tree.
    if (!content) buildTree();
}

// Runs once per content: both onCreated and initUI call it only while content is empty, so
// whichever comes first builds the tree and the other finds it done.
void MusicalNotationGameLayer::buildTree() {
    Node& self = node();
    if (!RectTransform::of(self)) self.add<RectTransform>();
    // The whole view takes taps and drags.
    if (!self.get<Graphic>()) self.add<Image>().setColor(Color{1, 1, 1, 0});
    content.reset(&maskedContent(self));
    Node& col = self.addChild("multipleContentNode");
    auto& crt0 = col.add<RectTransform>();
    // Anchored to the top edge and stretched across the width, with its pivot at the top, so page
    // lines are laid downwards from the top of the view. It starts inactive.
    crt0.setAnchors({0, 1}, {1, 1});
    crt0.setPivot({0.5f, 1});
    crt0.setSizeDelta({0, 800});
    col.setActive(false);
    multipleContent.reset(&col);
    Node& cur = self.addChild("cursor");
    auto& crt = cur.add<RectTransform>();
    // The anchors span the full height and the height delta is 0, so the line follows the layer's
    // height by itself. fitCursor swaps these anchors for fixed ones when it gives the cursor a
    // height of its own.
    crt.setAnchors({0, 0}, {0, 1});
    crt.setPivot({0.5f, 0});
    crt.setSizeDelta({4, 0});
    auto& img = cur.add<Image>();
    img.setColor(ColorUtil::hexToColor("79FF00A0"));
    img.raycastTarget = false;
    // The score is drawn over its cursor: the note and the word it waits at read whole across the line.
    cur.setSiblingIndex(0);
    // The line runs the height of the layer and would stand out past an end card's edge.
    cur.setTag(PlayMarks::kTag);
    cursor.reset(&cur);
}

void MusicalNotationGameLayer::makePools() {
    // The templates are built under an inactive parent, so none of them shows or runs while the
    // pools are being made. The parent goes as soon as the last pool has been created.
    Node& templates = node().addChild("templates");
    templates.setActive(false);
    ObjectPool& pool = ObjectPool::getInstance();
    for (const PoolSpec& p : kPools) {
        Node& t = makeTemplate(templates, p.name, p.sprite, p.text);
        if (p.textPivot)
            if (auto* rt = RectTransform::of(t)) {
                rt->setPivot({0, 0.5f});
                rt->setSizeDelta({50, 50});
            }
        pool.createPool(p.name, p.size, t);
    }
    destroyNow(templates);
}

// Must run before a score is rendered; load calls it with a width of 48 and a space of 16 if
// nobody has. A width or space of zero or less falls back to those same numbers, and a negative
// head measure count becomes 0.
void MusicalNotationGameLayer::initUI(float baseNoteWidth, float space, float trackSpace, int headMeasureNum,
                                      bool multipleMode, float cursorOffset, bool gameMode, bool drawNoteTail,
                                      bool haveSectionTip) {
    isHaveSectionTip = haveSectionTip;
    if (!content) buildTree();
    makePools();
    // The three creation hooks are dropped here, so a game has to set them after initUI and not
    // before.
    IsCreateBeatNodeEvent = nullptr;
    OnCreateBeatNodeEvent = nullptr;
    IsCreateMeasureNodeEvent = nullptr;
    lineSpaceHeight = space > 0 ? space : 16;
    HEAD_MEASURE_NUM = std::max(0, headMeasureNum);
    // Glyph size follows the staff space: a space equal to kGlyphSpacePixels gives a scale of 1,
    // half of it gives 0.5.
    DRAW_GLOBAL_SCALE = lineSpaceHeight / kGlyphSpacePixels;
    TRACK_SPACE_HEIGHT = trackSpace;
    MULTIPLE_LINE_MODE = multipleMode;
    // Lines start at the left edge: there is no cursor to lead in to, a judge line walks each line instead.
    CURSOR_OFFSET_WIDTH = multipleMode ? 0 : cursorOffset;
    isGameMode = gameMode;
    isDrawNoteTail = drawNoteTail;
    mnRenderInfor = RenderInfor{};
    mnRenderInfor.baseNoteWidth = baseNoteWidth > 0 ? baseNoteWidth : 48;
    mnRenderInfor.spaceHeight = lineSpaceHeight;
    mnRenderInfor.viewWidth = viewWidth();
    mnRenderInfor.type = 1;
    if (multipleMode) mnRenderInfor.detMargin = 30;
    lineHead = 0;
    // The width a page line may fill, or -1 in the single row, which has no line breaks. A view
    // 1000 wide with a lead of 80 leaves 1000 - 45 - 80 = 875; a very narrow view still gets 100.
    // The lead is provisional here, and showTracks corrects it once the heads have been measured.
    multipleWidth = multipleMode ? std::max(viewWidth() - kLineEndRoom - lineLead(), 100.f) : -1;
    if (Node* cur = cursor.get()) {
        RectTransform::of(*cur)->setAnchoredPosition({CURSOR_OFFSET_WIDTH, 0});
        cur->setActive(true);
    }
    uiReady = true;
}

// Without a RectTransform there is no width to read, and 1334 stands in for it.
float MusicalNotationGameLayer::viewWidth() const {
    const RectTransform* rt = RectTransform::of(node());
    return rt ? rt->rect().width : 1334;
}

// A name with a leading slash is taken as an absolute path; any other is joined to the packaged
// folder, and safeJoin may refuse it by giving no path.
bool MusicalNotationGameLayer::initData(const std::string& qvtPath) {
    std::optional<std::string> path;
    if (!qvtPath.empty() && qvtPath.front() == '/') path = qvtPath;
    else path = safeJoin(folders().packaged, qvtPath);
    std::optional<std::string> text = path ? readTextFile(*path) : std::nullopt;
    if (!text) {
        logError("MusicalNotationGameLayer: cannot read the score {}", qvtPath);
        // Loading an empty text, instead of just returning, clears the score shown before, so a
        // failed load leaves an empty staff. The result is false, as no track has measures.
        return initDataStr("");
    }
    return load(*text, *path);
}

// The empty path makes parseScore read the text itself, even when a group callback is set.
bool MusicalNotationGameLayer::initDataStr(const std::string& text) { return load(text, ""); }

// The text and path are stored first because parseScore reads them from the members, and the hands
// are chosen before CombineFlag is asked about the second track. Returns true when at least one
// chosen track came out with measures.
bool MusicalNotationGameLayer::load(const std::string& text, const std::string& path) {
    if (!uiReady) initUI(48, 16);
    scoreText = text;
    scorePath = path;
    const QvtInfor info = text.empty() ? QvtInfor{} : parseScore();
    qvtInfor = info;
    chooseHands(info);
    std::vector<int> tracks;
    if (info.trackNum > 0) tracks.push_back(curTrackIndex);
    if (CombineFlag()) tracks.push_back(combineTrackIndex);
    showTracks(tracks);
    return !trackIndexArr.empty();
}

// With a group callback and a known path the file is parsed again so that the callback gets its
// calls; otherwise the kept text is parsed. load uses the returned information, while renderTracks
// calls it only to put this score back into the shared parser.
QvtInfor MusicalNotationGameLayer::parseScore() const {
    QvtConfig config(HEAD_MEASURE_NUM);
    config.isNolinear = isNolinear;
    if (groupCallback && !scorePath.empty())
        return QVTParse::parse(scorePath, &config, {}, {}, {}, {}, groupCallback, "groupCallback");
    return QVTParse::parseStr(scoreText, &config);
}

// Picks the track to show first and the one to combine with it, -1 meaning none. Programs {24, 0,
// 0} give current 1 and combined 2; {24, 33} has no piano, so current is 0 and combined -1. A
// score of one track always takes track 0.
void MusicalNotationGameLayer::chooseHands(const QvtInfor& info) {
    curTrackIndex = 0;
    combineTrackIndex = -1;
    if (info.trackNum >= 2) {
        // The first two piano tracks are the two hands.
        int right = -1, left = -1;
        // The instrument list may be shorter than the track count, so the search stops at the
        // smaller of the two.
        const int n = std::min(info.trackNum, info.instrumentArr.count());
        for (int t = 0; t < n; ++t)
            if (isPiano(info.instrumentArr[static_cast<size_t>(t)])) {
                if (right < 0) right = t;
                else if (left < 0) left = t;
            }
        curTrackIndex = right < 0 ? 0 : right;
        combineTrackIndex = right < 0 ? -1 : left;
    }
    // In a score of several tracks, track 0 may be current only because no piano was found. That
    // case leaves the right hand at -1, so setHandMode(0) does nothing there; when track 0 really
    // is a piano, it is the right hand.
    rightHandTrackIndex = info.trackNum >= 2
                              ? (curTrackIndex == 0 && combineTrackIndex < 0 &&
                                         !(info.instrumentArr.count() > 0 && isPiano(info.instrumentArr[0]))
                                     ? -1
                                     : curTrackIndex)
                              : curTrackIndex;
    leftHandTrackIndex = combineTrackIndex;
}

// Every change of score or tracks ends here. It rebuilds everything drawn and goes back to time 0,
// so a caller that wants to keep its place reads playback.time() first and sets it again
// afterwards.
void MusicalNotationGameLayer::showTracks(std::vector<int> tracks) {
    clearScore();
    msRender = MusicScoreRender{};
    if (!tracks.empty() && !scoreText.empty()) {
        // The first render uses the provisional line width and only then can the clefs and
        // signatures of its measures be measured. If they need another lead, the width is computed
        // anew and the score rendered a second time, because narrower or wider lines hold
        // different measures.
        renderTracks(tracks);
        // Lines as wide as the page leaves beside the heads they need.
        if (const float lead = MULTIPLE_LINE_MODE ? measuredLineLead(tracks) : 0; lead > 0 && lead != lineLead()) {
            lineHead = lead;
            multipleWidth = std::max(viewWidth() - kLineEndRoom - lineLead(), 100.f);
            renderTracks(tracks);
        }
    } else {
        renderHandle.reset();
    }
    fillClefs();
    // Only tracks that exist in the render and have measures stay, in the order asked for. Asking
    // for {1, 2} when track 1 came out empty leaves {2}: current becomes 2 and combined -1.
    trackIndexArr.clear();
    for (int t : tracks)
        if (t >= 0 && t < msRender.trackRenderArr.count() &&
            msRender.trackRenderArr[static_cast<size_t>(t)].measureRenderLength > 0)
            trackIndexArr.push_back(t);
    const bool loaded = !trackIndexArr.empty();
    if (!loaded) {
        logError("MusicalNotationGameLayer: the score did not load; showing an empty staff");
        // A failed load also drops the partial render and the score information, so that the rest
        // of the setup runs on an empty score instead of a mixture of old and new.
        msRender = MusicScoreRender{};
        qvtInfor = QvtInfor{};
        curTrackIndex = 0;
        combineTrackIndex = rightHandTrackIndex = leftHandTrackIndex = -1;
    } else {
        curTrackIndex = trackIndexArr.front();
        combineTrackIndex = trackIndexArr.size() > 1 ? trackIndexArr[1] : -1;
    }
    headTime = 0;
    if (loaded) {
        // The first shown track alone drives the conversion between time and width; the second
        // part follows the same scroll.
        const TrackRender& first = msRender.trackRenderArr[static_cast<size_t>(trackIndexArr.front())];
        scoreTransport.setTrack(first, msRender.totalTime);
        headTime = QVTParse::getHeadMeasureTime(msRender, HEAD_MEASURE_NUM);
    } else {
        scoreTransport.setOnsets({}, {}, 0, 0);
    }
    // Comes after the transport has its track, since the total time is read from it, and must be
    // repeated whenever msRender is replaced, because playback is given its address together with
    // the shown tracks.
    playback.setScore(&msRender, trackIndexArr, scoreTransport.totalTime());
    layoutTracks();
    buildWindowItems();
    setPlayTime(0);
}

void MusicalNotationGameLayer::renderTracks(const std::vector<int>& tracks) {
    // The shared renderer may hold another layer's score by now: the score is read again first.
    parseScore();
    // No voice list shows every extra voice; a list shows those whose entry is not -1.
    const Array<int> voices = voiceShowArr.empty() ? Array<int>{} : Array<int>(voiceShowArr);
    msRender = QVTParse::render(mnRenderInfor, Array<int>(tracks), voices, multipleWidth, 0);
    // Held for the MIDI player: a later render (by this layer or another) must not free it under the player.
    renderHandle = QVTParse::currentMSRenderHandle();
}

// Any measure may come to start a line, so the widest head over all measures of the shown tracks
// decides for every line. With a space of 16 and a view of 1200, a head of 100 gives 116, while
// one of 450 is held to 400. A result of 0 means nothing was measured, and the caller then keeps
// its widths.
float MusicalNotationGameLayer::measuredLineLead(const std::vector<int>& tracks) {
    float head = 0;
    for (size_t slot = 0; slot < tracks.size(); ++slot) {
        const int t = tracks[slot];
        if (t < 0 || t >= msRender.trackRenderArr.count()) continue;
        const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(t)];
        for (int m = 0; m < tr.measureRenderArr.count(); ++m) {
            prepareMeasure(measureNode, tr, m, t, static_cast<int>(slot));
            measureNode.globalScale = DRAW_GLOBAL_SCALE;
            head = std::max(head, measureNode.lineHeadWidth());
        }
    }
    // The staff lines begin a space before the clef; music keeps at least two thirds of the page.
    return head > 0 ? std::min(head + lineSpaceHeight, viewWidth() / 3) : 0;
}

// ---- Tracks ----

void MusicalNotationGameLayer::changeTrack(int index) {
    // Showing one track makes it current and sets the combined track to -1. The two hand indices
    // are left alone, which is how setHandMode can later bring both back. An index outside the
    // score changes nothing.
    if (index < 0 || index >= qvtInfor.trackNum) return;
    const float at = playback.time();
    showTracks({index});
    setPlayTime(at);
}

void MusicalNotationGameLayer::setHandMode(int mode) {
    // Mode 0 is the right hand, 1 the left and 2 both; a mode whose hand is missing leaves the
    // display as it is. For both, current and combined are restored from the hands first, since an
    // earlier changeTrack has overwritten them.
    if (mode == 0 && rightHandTrackIndex != -1) changeTrack(rightHandTrackIndex);
    else if (mode == 1 && leftHandTrackIndex != -1) changeTrack(leftHandTrackIndex);
    else if (mode == 2 && rightHandTrackIndex != -1 && leftHandTrackIndex != -1) {
        curTrackIndex = rightHandTrackIndex;
        combineTrackIndex = leftHandTrackIndex;
        combineTrack();
    }
}

void MusicalNotationGameLayer::combineTrack() {
    // Without a usable second track this comes down to showing the current track alone.
    if (!CombineFlag()) {
        changeTrack(curTrackIndex);
        return;
    }
    const float at = playback.time();
    showTracks({curTrackIndex, combineTrackIndex});
    setPlayTime(at);
}

void MusicalNotationGameLayer::showTrackList(const std::vector<int>& tracks) {
    // Keeps the first two different tracks that the score has: with three tracks, {5, 1, 1, 0, 2}
    // becomes {1, 0}. If nothing is left, the display stays unchanged.
    std::vector<int> valid;
    for (int t : tracks)
        if (t >= 0 && t < qvtInfor.trackNum && valid.size() < 2 &&
            std::find(valid.begin(), valid.end(), t) == valid.end())
            valid.push_back(t);
    if (valid.empty()) return;
    const float at = playback.time();
    showTracks(std::move(valid));
    setPlayTime(at);
}

// Only switches nodes on and off: trackIndexArr and playback still hold both parts, so the second
// goes on being followed while hidden. The left brace stays off while the fixed stave head is
// shown, as that head carries its own.
void MusicalNotationGameLayer::showPart2(bool isShow) {
    if (trackNodes.size() > 1)
        if (Node* part = trackNodes[1].get()) part->setActive(isShow);
    if (Node* left = staveLeftNode.get()) left->setActive(isShow && !staveHeadShown());
    if (Node* head = staveHead.get()) {
        if (Node* second = head->find("track-1")) second->setActive(isShow);
        if (Node* join = head->find("track-0/staveLeftImage")) join->setActive(isShow);
    }
    fitCursor(isShow);
}

void MusicalNotationGameLayer::fitCursor(bool twoParts) {
    // Stored before the early returns, so that a cursor picture set later is fitted to the right
    // number of parts.
    cursorOverTwoParts = twoParts;
    const float height = twoParts ? cursorHeightTwoParts : cursorHeightOnePart;
    Node* cur = cursor.get();
    RectTransform* rt = cur ? RectTransform::of(*cur) : nullptr;
    if (!rt || isCustomCursor) return;
    // A height set for this number of parts wins, and the cursor is then centred vertically in the
    // layer. A custom cursor never gets this far and keeps its own size.
    if (height > 0) {
        rt->setAnchors({0, 0.5f}, {0, 0.5f});
        rt->setPivot({0.5f, 0.5f});
        rt->setSizeDelta({rt->sizeDelta().x, height});
        rt->setAnchoredPosition({CURSOR_OFFSET_WIDTH, 0});
        return;
    }
    if (!cursorFromPicture || trackNodes.empty()) return;
    // A picture cursor reaches from one space below the base of the last part to five spaces above
    // the base of the first. With a space of 16 and one part based at 100 that is 84 to 180, a
    // height of 96.
    const int last = twoParts ? static_cast<int>(trackNodes.size()) - 1 : 0;
    const float bottom = trackBaseY(last) - lineSpaceHeight, top = trackBaseY(0) + 5 * lineSpaceHeight;
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot({0.5f, 0});
    rt->setSizeDelta({rt->sizeDelta().x, top - bottom});
    rt->setAnchoredPosition({CURSOR_OFFSET_WIDTH, bottom});
}

std::vector<int> MusicalNotationGameLayer::extraVoicesOf(int trackIndex) const {
    if (trackIndex < 0 || trackIndex >= msRender.trackRenderArr.count()) return {};
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    // The stated voice number can exceed the indices actually present, so the smaller one bounds
    // the copy.
    const int n = std::min(tr.voiceNum, tr.voiceIndexArr.count());
    return {tr.voiceIndexArr.begin(), tr.voiceIndexArr.begin() + n};
}

// ---- Position ----

void MusicalNotationGameLayer::setPlayProgress(float progress) {
    // Progress is a share of the score's width, not of its time. With a width of 2000, 0.25 means
    // x = 500, and the transport turns that into the time to play from. Values outside 0 to 1 are
    // clamped, and a score without width is left alone.
    const float width = scoreTransport.totalWidth();
    if (width <= 0) return;
    const float x = std::clamp(progress, 0.f, 1.f) * width;
    if (x != scrollPosition) logInfo("========= setModelPlay progress={}", progress);
    setPlayTime(scoreTransport.timeAt(x));
    // A jump locks hand scrolling: onDrag ignores drags until enableScroll is set again.
    enableScroll = false;
}

float MusicalNotationGameLayer::getPlayProgress() const {
    const float width = scoreTransport.totalWidth();
    return width > 0 ? scrollPosition / width : 0;
}

void MusicalNotationGameLayer::GoToMeasureIndex(int trackIndex, int measureIndex) {
    // The measure's offset is turned into a share of the width and back by setPlayProgress, so
    // this jump locks hand scrolling as well. GoToBeatIndex works the same way with a beat's
    // offset.
    const MeasureRender m = GetMeasureRender(trackIndex, measureIndex);
    if (scoreTransport.totalWidth() > 0) setPlayProgress(m.measureOffsetWidth / scoreTransport.totalWidth());
}

void MusicalNotationGameLayer::GoToBeatIndex(int trackIndex, int beatIndex) {
    const BeatRender b = GetBeatRender(trackIndex, beatIndex);
    if (scoreTransport.totalWidth() > 0) setPlayProgress(b.beatOffsetWidth / scoreTransport.totalWidth());
}

std::vector<MusicalNotation::MNBeatNode::LedgerLine> MusicalNotationGameLayer::beatLedgerLines(int trackIndex,
                                                                                           int beatIndex) const {
    if (!drawPosLine) return {};
    // A throwaway beat node, set up with the layer's own sizes, works out the lines, so nothing is
    // drawn or taken from a pool.
    MusicalNotation::MNBeatNode drawer;
    drawer.beatRender = GetBeatRender(trackIndex, beatIndex);
    drawer.spriteSet = &MNSpriteSet::Instance();
    drawer.spaceHeight = lineSpaceHeight;
    drawer.globalScale = DRAW_GLOBAL_SCALE;
    drawer.isGameMode = isGameMode;
    return drawer.ledgerLines();
}

// Returns a copy, so changing it does not change the score. An index out of range gives a default
// measure instead of an error; GetBeatRender follows the same rule for beats.
MeasureRender MusicalNotationGameLayer::GetMeasureRender(int trackIndex, int measureIndex) const {
    if (trackIndex < 0 || trackIndex >= msRender.trackRenderArr.count()) return {};
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    if (measureIndex < 0 || measureIndex >= tr.measureRenderArr.count()) return {};
    return tr.measureRenderArr[static_cast<size_t>(measureIndex)];
}

int MusicalNotationGameLayer::GetCurBeatIndex(int trackIndex) const { return playback.beatOf(slotOf(trackIndex)); }

// Stays on the last beat: of 8 beats, current 3 gives 4 and current 7 gives 7. A track that is not
// shown gives 0, and that test also protects the array access below it.
int MusicalNotationGameLayer::GetNextBeatIndex(int trackIndex) const {
    const int part = slotOf(trackIndex);
    if (part < 0) return 0;
    const int count = msRender.trackRenderArr[static_cast<size_t>(trackIndex)].beatRenderArr.count();
    const int next = playback.beatOf(part) + 1;
    return next >= count ? next - 1 : next;
}

// Measured on the current track, and negative when the end beat comes before the start beat.
float MusicalNotationGameLayer::GetBeatBetweenWidth(int startBeatIndex, int endBeatIndex) const {
    return GetBeatRender(curTrackIndex, endBeatIndex).beatOffsetWidth -
           GetBeatRender(curTrackIndex, startBeatIndex).beatOffsetWidth;
}

// Positive once the beat has been passed: a scroll of 500 and a beat at 480 give 20.
float MusicalNotationGameLayer::getBeatOffset(int trackIndex, int beatIndex) const {
    return scrollPosition - GetBeatRender(trackIndex, beatIndex).beatOffsetWidth;
}

void MusicalNotationGameLayer::ReloadStave() {
    // A layer moved into a view of another height (a result panel) centres its staves in that one.
    placeTracks();
    // The nodes the window gives up are taken out first and their references cleared, and
    // refreshWindow then builds them anew. This is how a changed drawing flag reaches bars that
    // are already on screen.
    std::vector<std::size_t> leave;
    nodeWindow.clear(leave);
    for (std::size_t i : leave) {
        if (Node* n = liveNodes[i].get()) G::removeFromParent(*n);
        liveNodes[i].reset();
    }
    refreshWindow();
}

// ---- Visibility ----

void MusicalNotationGameLayer::SetScrollViewNodeState(bool state) {
    // Switches the Graphic components and not the nodes, so which nodes are active stays as it
    // was.
    for (Graphic* picture : node().getAll<Graphic>())
        if (picture) picture->setEnabled(state);
}

// Takes the given node as the content and returns nothing. Passing null empties content, which
// makes the next initUI build the tree again.
void MusicalNotationGameLayer::GetContentNode(Node* node) {
    if (node && !RectTransform::of(*node)) node->add<RectTransform>();
    content.reset(node);
}

// The part is a slot, 0 or 1, not a track number. Null comes back when that part is not laid out
// or has no child of this name, so callers have to test the result.
Node* MusicalNotationGameLayer::partContent(int part, const char* name) const {
    if (part < 0 || part >= static_cast<int>(trackNodes.size())) return nullptr;
    Node* track = trackNodes[static_cast<size_t>(part)].get();
    return track ? track->find(name) : nullptr;
}

void MusicalNotationGameLayer::setPartActive(const char* name, int part, bool active) {
    if (Node* n = partContent(part, name)) n->setActive(active);
}

void MusicalNotationGameLayer::setPartsActive(const char* name, bool active) {
    for (int p = 0; p < kMaxShownTracks; ++p) setPartActive(name, p, active);
}

// The other part always gets the opposite state, so exactly one of the two shows: index 1 with
// hidden false shows the second part and hides the first.
void MusicalNotationGameLayer::hidePartByIndex(const char* name, int index, bool hidden) {
    // Index 1 names the second part; any other the first.
    const int part = index == 1 ? 1 : 0;
    setPartActive(name, part, !hidden);
    setPartActive(name, 1 - part, hidden);
}

void MusicalNotationGameLayer::SetCursorNodeSprite(const std::shared_ptr<Sprite>& sprite, Color color,
                                                   bool customCursor) {
    Node* cur = cursor.get();
    if (!cur) return;
    isCustomCursor = customCursor;
    if (auto* img = cur->get<Image>()) {
        img->setColor(color);
        img->setSprite(sprite);
        if (sprite) img->setNativeSize();
        else if (auto* rt = RectTransform::of(*cur)) rt->setSizeDelta({4, rt->sizeDelta().y});
    }
    // A picture's own height is not the staves': the cursor still spans those it plays.
    cursorFromPicture = sprite != nullptr;
    fitCursor(cursorOverTwoParts);
}

// ---- Section strips ----

void MusicalNotationGameLayer::setSectionWidth(int measure, float width) {
    // The list is keyed by the measure a section starts in. A second width for the same measure
    // replaces the first, so each measure yields at most one strip.
    for (auto& [m, w] : sectionWidthDic)
        if (m == measure) {
            w = width;
            return;
        }
    sectionWidthDic.emplace_back(measure, width);
}

// Adds up the measures from s to e, both included, and shifts the ends to the bar lines. A strip
// starts |calSplitX(s)| left of its measure, so that much is added and the next section's share
// taken off, which lets neighbouring strips meet. With widths 100 and 120, and split offsets of 10
// at s and 12 at e + 1, the result is 218. A section reaching the last measure ends 10 short of
// it.
float MusicalNotationGameLayer::GetEachSectionWidth(int s, int e) const {
    if (curTrackIndex < 0 || curTrackIndex >= msRender.trackRenderArr.count()) return 0;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(curTrackIndex)];
    const int n = tr.measureRenderArr.count();
    if (n == 0) return 0;
    s = std::clamp(s, 0, n - 1);
    e = std::clamp(e, s, n - 1);
    float sum = 0;
    for (int m = s; m <= e; ++m) sum += tr.measureRenderArr[static_cast<size_t>(m)].measureWidth;
    if (e + 1 < n) return sum - std::abs(calSplitX(e + 1)) + std::abs(calSplitX(s));
    return sum + std::abs(calSplitX(s)) - 10;
}

/// How tall the singer's picture on a section's strip is beside a video, as a share of the strip's height.
constexpr float kVideoSectionHeadShare = 0.36f;

void MusicalNotationGameLayer::setSectionBgTip(const SectionBgTip& tip) {
    // The layer's own stored tip may be passed in again to redraw the strips, and copying it onto
    // itself is then skipped.
    if (&tip != &sectionBgTip) sectionBgTip = tip;
    const int sections = static_cast<int>(std::min(tip.startBeatIndexArr.size(), tip.endBeatIndexArr.size()));
    teacherSectionStartMeasureIndexArr.assign(static_cast<size_t>(sections), 0);
    studentSectionStartMeasureIndexArr.assign(static_cast<size_t>(sections), 0);
    if (sections == 0 || trackIndexArr.empty()) return;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(curTrackIndex)];
    const int n = tr.beatRenderArr.count();
    if (n == 0) return;
    // Beats outside the track are clamped to its first or last beat before their measure is looked
    // up.
    auto measureOf = [&](int beat) {
        return tr.beatRenderArr[static_cast<size_t>(std::clamp(beat, 0, n - 1))].measureRenderIndex;
    };
    for (int i = 0; i < sections; ++i) {
        const size_t k = static_cast<size_t>(i);
        // The teacher has the beats from start to end, and the student those after it up to the
        // next start. With 4 beats a measure, 32 beats, starts {0, 16} and ends {7, 23}, the
        // teacher gets measures 0-1 and 4-5 and the student 2-3 and 6-7. The last student section
        // runs to the end of the track.
        const int s = measureOf(tip.startBeatIndexArr[k]), e = measureOf(tip.endBeatIndexArr[k]);
        setSectionWidth(s, GetEachSectionWidth(s, e));
        teacherSectionStartMeasureIndexArr[k] = s;
        const int ss = measureOf(std::min(tip.endBeatIndexArr[k] + 1, n - 1));
        const int se = i + 1 < sections ? measureOf(std::max(tip.startBeatIndexArr[k + 1] - 1, 0)) : measureOf(n - 1);
        setSectionWidth(ss, GetEachSectionWidth(ss, se));
        studentSectionStartMeasureIndexArr[k] = ss;
    }
    Node* strips = partContent(0, "sectionBgTipContentNode");
    if (!strips) return;
    for (const auto& [m, width] : sectionWidthDic) {
        if (m < 0 || m >= tr.measureRenderArr.count()) continue;
        // The teacher's list is asked first, so a measure that starts sections of both is drawn as
        // the teacher's.
        const bool teacher =
            std::find(teacherSectionStartMeasureIndexArr.begin(), teacherSectionStartMeasureIndexArr.end(), m) !=
            teacherSectionStartMeasureIndexArr.end();
        Node& strip = strips->addChild("bgTipObj");
        auto& rt = strip.add<RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0.5f});
        rt.setSizeDelta({width, tip.bgHeigth});
        rt.setAnchoredPosition({tr.measureRenderArr[static_cast<size_t>(m)].measureOffsetWidth -
                                    std::abs(calSplitX(m)) + CURSOR_OFFSET_WIDTH + beatLead(),
                                tip.posY});
        auto& img = strip.add<Image>();
        img.setSprite(teacher ? tip.teacherSectionBgSprite : tip.studentSectionBgSprite);
        img.raycastTarget = false;
        // The singer's picture, in a round frame at the strip's start. Beside a video the staff is too short for a
        // picture as tall as its strip, which would stand under the clef and the first notes: it is a badge on the
        // strip's top corner there.
        Node& head = strip.addChild("sectionHead");
        auto& hrt = head.add<RectTransform>();
        // A strip 100 high gets a badge of 36 beside a video, centred on its top left corner so
        // that half of it stands out, and otherwise a picture of 100 inside its left end.
        const float side = tip.isHaveVideo ? kVideoSectionHeadShare * tip.bgHeigth : std::max(tip.bgHeigth, 1.f);
        if (tip.isHaveVideo) {
            hrt.setAnchors({0, 1}, {0, 1});
            hrt.setPivot({0.5f, 0.5f});
        } else {
            hrt.setAnchors({0, 0.5f}, {0, 0.5f});
            hrt.setPivot({0, 0.5f});
        }
        hrt.setSizeDelta({side, side});
        auto& picture = head.add<Image>();
        picture.raycastTarget = false;
        // The teacher's picture comes from the tip, the student's from the signed-in user. With no
        // address the frame is still made but nothing is loaded into it.
        const std::string url = teacher ? tip.teacherHeadUrl : UserHelper::Instance().getUserAvatar();
        if (!url.empty()) ImageLoader::Instance().LoadImage(url, picture, false, {}, true);
        sectionHeadObjList.emplace_back(&head);
    }
}

// A container's order counts from the sorting the layer itself draws with, so that the layer stays inside its host:
// a strip sorted below the notes must not fall behind the game's own backdrop. Among the layer's containers the
// tree order already lays the strips under the staff lines and those under the notes, so an order below zero keeps
// the layer's sorting.
static void setSorting(Node* n, bool enable, int order) {
    if (!n) return;
    Canvas* can = n->get<Canvas>();
    if (!can) can = &n->add<Canvas>();
    const Canvas* outer = nullptr;
    // Climbs to the nearest enabled canvas that decides its own sorting. One that is neither a
    // root nor overriding draws with the order of a canvas above it, so its own number would
    // mislead.
    for (Node* p = n->parent(); p && !outer; p = p->parent())
        if (const Canvas* c = p->get<Canvas>(); c && c->enabled() && (c->isRoot() || c->overrideSorting)) outer = c;
    can->overrideSorting = enable;
    can->sortingLayer = outer ? outer->sortingLayer : std::string("Default");
    // Under an outer order of 5, an order of 1 gives 6, while -2 gives 5.
    can->sortingOrder = (outer ? outer->sortingOrder : 0) + std::max(order, 0);
}

void MusicalNotationGameLayer::SetSectionBgTipContentNodeCanvas(bool enable, int order) {
    setSorting(partContent(0, "sectionBgTipContentNode"), enable, order);
}

void MusicalNotationGameLayer::SetStringContentNodeCanvas(bool enable, int order) {
    setSorting(partContent(0, "stringContentNode"), enable, order);
}

void MusicalNotationGameLayer::hiddenCursorNode(bool hidden) {
    hiddenCursorFlag = hidden;
    if (Node* c = cursor.get()) c->setActive(!hidden);
}

void MusicalNotationGameLayer::hiddenStringNode(bool hidden) {
    hiddenStringNodeFlag = hidden;
    setPartsActive("stringContentNode", !hidden);
}

void MusicalNotationGameLayer::hiddenBeatNode(bool hidden) { setPartsActive("beatContentNode", !hidden); }

void MusicalNotationGameLayer::HiddenBeatNodeByIndex(int index, bool hidde) {
    hidePartByIndex("beatContentNode", index, hidde);
}

void MusicalNotationGameLayer::hiddenMeasureNode(bool hidden) { setPartsActive("measureContentNode", !hidden); }

// Bar lines are not switched through a container like the beats or lyrics, so the drawn nodes are
// rebuilt to take up the flag.
void MusicalNotationGameLayer::hiddenMeasureSplitNode(bool hidden) {
    hiddenMeasureSplitFlag = hidden;
    ReloadStave();
}

void MusicalNotationGameLayer::hiddenLyricsNode(bool hidden) { setPartsActive("lyricsContentNode", !hidden); }

void MusicalNotationGameLayer::hiddenLyricsNodeByIndex(int index, bool hidde) {
    hidePartByIndex("lyricsContentNode", index, hidde);
}

void MusicalNotationGameLayer::setLyricsOffset(float y) {
    for (int p = 0; p < kMaxShownTracks; ++p) {
        Node* n = partContent(p, "lyricsContentNode");
        if (!n) continue;
        float shift = y;
        // Rows moved up go no higher than the part's lowest notes let them: a low head (its centre is what the
        // lowest place counts) keeps a syllable's whole height and half a space of its own over the row.
        if (shift > 0 && p < static_cast<int>(trackIndexArr.size())) {
            const int track = trackIndexArr[static_cast<size_t>(p)];
            const float clear = lowestNoteY(track) - 2.6f * lineSpaceHeight;
            shift = std::clamp(clear - lyricsRowY(track), 0.0f, shift);
        }
        G::setPosition(*n, 0, shift);
    }
}

// ---- Selection ----

void MusicalNotationGameLayer::setEnableSelectBeat(bool enable) {
    if (enable) {
        ClickListener::Get(node()).onClickCarryEventData = bind(this, &MusicalNotationGameLayer::onTap);
    } else {
        // Switching off removes the listener and the mark together, and onBeatSelectedEvent is not
        // called for the lost selection.
        if (auto* l = node().get<ClickListener>()) destroyNow(*l);
        if (Node* mark = selectedNode.get()) destroyNow(*mark);
        selectedNode.reset();
    }
    enableSelectBeat = enable;
}

// Converts a screen point into shares of the layer, (0, 0) at the bottom left and (1, 1) at the
// top right. If the corners fall at (100, 50) and (900, 450), the point (300, 150) has the shares
// 0.25 and 0.25, and a layer 400 wide has 2 pixels per unit. Shares are not clamped. False means a
// size of zero or no canvas, which would leave nothing to divide by.
bool MusicalNotationGameLayer::viewShare(glm::vec2 screen, glm::vec2& share, glm::vec2& pixelsPerUnit) {
    const RectTransform* rt = RectTransform::of(node());
    Canvas* canvas = node().getInParent<Canvas>();
    if (!rt || !canvas || rt->rect().width <= 0 || rt->rect().height <= 0) return false;
    const auto corners = rt->worldCorners();
    const glm::vec2 a = canvas->rootCanvas().worldToScreen(corners[0]),
                    b = canvas->rootCanvas().worldToScreen(corners[2]);
    if (b.x == a.x || b.y == a.y) return false;
    share = {(screen.x - a.x) / (b.x - a.x), (screen.y - a.y) / (b.y - a.y)};
    pixelsPerUnit = {(b.x - a.x) / rt->rect().width, (b.y - a.y) / rt->rect().height};
    return true;
}

int MusicalNotationGameLayer::_lineOfPointY(float y) const {
    if (multipleLineOffsetHeightArr.empty() || y < multipleLineOffsetHeightArr.front()) return -1;
    int line = 0;
    for (std::size_t i = 0; i < multipleLineOffsetHeightArr.size(); ++i)
        if (multipleLineOffsetHeightArr[i] <= y) line = static_cast<int>(i);
    return line;
}

// Finds the beat whose stretch holds x, not the nearest one: with beats at 0, 60 and 100, an x of
// 59 is still the first. The last beat on the line reaches as far right as needed, and a point
// before the first gives -1. An end index below the start means the part has no beats on this
// line.
int MusicalNotationGameLayer::_findBeatIndexOfX(int lineIndex, int part, float x) const {
    if (lineIndex < 0 || lineIndex >= static_cast<int>(multipleLineRenderArr.size()) || part < 0 ||
        part >= static_cast<int>(trackIndexArr.size()))
        return -1;
    const MultipleLineRender& line = multipleLineRenderArr[static_cast<size_t>(lineIndex)];
    if (part >= line.beatStartIndexArr.count() || part >= line.beatEndIndexArr.count()) return -1;
    const int a = line.beatStartIndexArr[static_cast<size_t>(part)],
              b = line.beatEndIndexArr[static_cast<size_t>(part)];
    if (b < a) return -1;
    const int track = trackIndexArr[static_cast<size_t>(part)];
    for (int i = a; i <= b; ++i) {
        const float at = GetBeatRender(track, i).beatOffsetWidth;
        const float next = i < b ? GetBeatRender(track, i + 1).beatOffsetWidth : std::numeric_limits<float>::max();
        if (x >= at && x < next) return i;
    }
    return x >= GetBeatRender(track, b).beatOffsetWidth ? b : -1;
}

void MusicalNotationGameLayer::setJudgeLineNode(int lineIndex, int trackFlag, int beatIndex) {
    if (lineIndex < 0 || lineIndex >= static_cast<int>(multipleLineRenderArr.size())) return;
    curLineIndex = lineIndex;
    const int track = trackFlag != 0 ? combineTrackIndex : curTrackIndex;
    // The judge line goes to the beat: play goes on from its onset.
    const float wasColumn = columnY;
    setPlayTime(GetBeatRender(track, beatIndex).beatOffsetTime);
    // The page is moved only if the new time already shifted the column; a beat on a line that
    // needs no scrolling leaves the page still.
    if (columnY != wasColumn) _moveLineToTop(lineIndex);
}

void MusicalNotationGameLayer::onTap(Node&, PointerEvent& e) {
    if (!enableSelectBeat || trackIndexArr.empty()) return;
    glm::vec2 share, scale;
    if (!viewShare(e.position, share, scale)) return;
    if (MULTIPLE_LINE_MODE) {
        // A tap on a line moves the judge line to the beat under it, in the part tapped.
        const float y = (1 - share.y) * viewHeight() + columnY;
        const int line = _lineOfPointY(y);
        if (line < 0) return;
        const float depth = y - multipleLineOffsetHeightArr[static_cast<size_t>(line)];
        const int part = trackIndexArr.size() > 1 && depth >= MULTIPLE_LINE_HEIGHT * 0.5f ? 1 : 0;
        // From view to score: the room before the music is taken off and the score position at
        // which this line starts is added. 300 in the view, with a lead of 80, an origin of 1200
        // and a beat lead of 10, is 1410.
        const float x = share.x * RectTransform::of(node())->rect().width - lineLead() + lineOrigin(line) - beatLead();
        const int target = _findBeatIndexOfX(line, part, x);
        logInfo("lineIndex={} beatIndex={}", line, target);
        if (target >= 0) setJudgeLineNode(line, part, target);
        return;
    }
    // The lower half of the view holds the second part, when there is one.
    const int part = trackIndexArr.size() > 1 && share.y < 0.5f ? 1 : 0;
    const float x = share.x * RectTransform::of(node())->rect().width + scrollPosition;
    // Besides returning the position, this call fills selectedTrackIndex and selectedBeatIndex,
    // which are passed on below. selectedTrackIndex holds a slot, not a track number.
    const float at = _findNearestBeatOffsetWidth(x, part);
    // A miss comes back as one unit left of the cursor offset; the half unit keeps float rounding
    // from blurring it with a beat at 0.
    if (at < CURSOR_OFFSET_WIDTH - 0.5f) return;
    setSelectedBeatOffset(at, selectedTrackIndex, selectedBeatIndex);
}

void MusicalNotationGameLayer::onDrag(PointerEvent& e) {
    // Hand scrolling works only while it is unlocked and the score is not playing.
    if (!enableScroll || playback.isPlaying() || trackIndexArr.empty()) return;
    glm::vec2 share, scale;
    if (!viewShare(e.position, share, scale) || scale.x == 0) return;
    // The movement is in screen pixels and is divided by the pixels per unit. Dragging left moves
    // forward: from 500, a movement of -40 at 2 pixels per unit leads to 520.
    const float x = std::clamp(scrollPosition - e.delta.x / scale.x, 0.f, scoreTransport.totalWidth());
    setPlayTime(scoreTransport.timeAt(x));
}

float MusicalNotationGameLayer::currentSpeed() const {
    return beatSpeed(GetBeatRender(curTrackIndex, GetCurBeatIndex(curTrackIndex)));
}

void MusicalNotationGameLayer::onTempoTap() {
    // Taps do not count until playback has moved past the first beat.
    if (!playback.isPlaying() || GetCurBeatIndex(curTrackIndex) == 0 || trackIndexArr.empty()) return;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(curTrackIndex)];
    const int marks = std::min(tr.tempoRenderLength, tr.tempoWidthOffsetArr.count());
    if (marks == 0) return;
    const std::vector<float> at(tr.tempoWidthOffsetArr.begin(), tr.tempoWidthOffsetArr.begin() + marks);
    // The tolerance depends on the gap from the current mark to the next. With marks {0, 400,
    // 800}, mark 1 has a gap of 400, while the last has no successor and a gap of 0. The clamp
    // covers a current mark outside the list.
    const int k = std::clamp(playback.tempo(), 0, marks - 1), n = std::min(k + 1, marks - 1);
    const float tolerance = tempoTapTolerance(currentSpeed(), at[static_cast<size_t>(n)] - at[static_cast<size_t>(k)]);
    const TempoTapVerdict verdict = judgeTempoTap(at, playback.tempo(), scrollPosition, tolerance);
    logInfo("tempo tap: mark {} of {}, result {}", verdict.index, marks, verdict.result);
    onTempoTapCallback(verdict.result, verdict.index);
}

// Picks the beat nearest to x in the given slot and remembers it as selected. With beats at 0, 60
// and 100, a distance of 30 is a tie and takes the first, 31 takes the second, and anything past
// 100 the last.
float MusicalNotationGameLayer::_findNearestBeatOffsetWidth(float x, int part) {
    if (part < 0 || part >= static_cast<int>(trackIndexArr.size())) return -1 + CURSOR_OFFSET_WIDTH;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndexArr[static_cast<size_t>(part)])];
    const float d = x - CURSOR_OFFSET_WIDTH - beatLead();
    float result = -1;
    const int n = tr.beatRenderArr.count();
    for (int i = 0; i < n; ++i) {
        const float c = tr.beatRenderArr[static_cast<size_t>(i)].beatOffsetWidth;
        // Left of the first beat the loop ends at once, with result at -1 and the selected indices
        // as they were.
        if (d < c) break;
        const bool last = i + 1 == n;
        const float next = last ? c : tr.beatRenderArr[static_cast<size_t>(i + 1)].beatOffsetWidth;
        if (last || d <= next) {
            const int pick = last || d - c <= next - d ? i : i + 1;
            selectedTrackIndex = part;
            selectedBeatIndex = tr.beatRenderArr[static_cast<size_t>(pick)].beatRenderIndex;
            result = tr.beatRenderArr[static_cast<size_t>(pick)].beatOffsetWidth;
            logInfo("selectedBeatIndex={}", selectedBeatIndex);
            break;
        }
    }
    logInfo("selectedTrackIndex={} ,selectedBeatIndex={}", selectedTrackIndex, selectedBeatIndex);
    return result + CURSOR_OFFSET_WIDTH;
}

void MusicalNotationGameLayer::setSelectedBeatIndex(int part, int beatIndex) {
    // -1 removes the mark without calling onBeatSelectedEvent. Any other beat goes through
    // setSelectedBeatOffset, so naming the beat already marked clears it.
    if (beatIndex == -1) {
        if (Node* mark = selectedNode.get()) destroyNow(*mark);
        selectedNode.reset();
        return;
    }
    if (part < 0 || part >= static_cast<int>(trackIndexArr.size())) return;
    selectedBeatIndex = beatIndex;
    const BeatRender b = GetBeatRender(trackIndexArr[static_cast<size_t>(part)], beatIndex);
    setSelectedBeatOffset(b.beatOffsetWidth + CURSOR_OFFSET_WIDTH, part, beatIndex);
}

// One mark serves both parts and moves between their containers. The x expected here already
// includes CURSOR_OFFSET_WIDTH, as both callers add it.
void MusicalNotationGameLayer::setSelectedBeatOffset(float x, int part, int beatIndex) {
    Node* into = partContent(part != 0 ? 1 : 0, "selectedContentNode");
    if (!into) return;
    MNSpriteSet& set = MNSpriteSet::Instance();
    Node* mark = selectedNode.get();
    if (!mark) {
        mark = &into->addChild("selectedNode");
        auto& r = mark->add<SpriteRenderer>();
        r.setSprite(set.unit44);
        r.color = Color{0, 1, 0, 0.5f};
        const float width = MNNode::w(set.noteHeadWhole) * DRAW_GLOBAL_SCALE, height = 4 * lineSpaceHeight;
        if (set.unit44)
            mark->transform().setLocalScale(
                {width / MNNode::w(set.unit44) * 100, height / MNNode::h(set.unit44) * 100, 1});
        // A new mark starts far outside the score, so the comparison below cannot take its first
        // placing for a second choice of the same beat.
        mark->transform().setLocalPosition({-1e6f, 2 * lineSpaceHeight, 0});
        selectedNode.reset(mark);
    }
    mark->setParent(into, false);
    // The mark's x is where the beat's head stands; the same beat chosen twice clears the choice.
    const float markX = x + beatLead() + MNNode::w(set.noteHeadWhole) * DRAW_GLOBAL_SCALE / 2;
    if (std::abs(mark->transform().localPosition().x - markX) > 0.01f) {
        mark->transform().setLocalPosition({markX, 2 * lineSpaceHeight, 0});
    } else {
        destroyNow(*mark);
        selectedNode.reset();
        // -1 for both tells the event that the choice was cleared.
        part = beatIndex = -1;
    }
    onBeatSelectedEvent(part, beatIndex);
}

void MusicalNotationGameLayer::Play() {
    if (trackIndexArr.empty()) return;
    // After the end the score starts over, and the reset has to come before play() so that it does
    // not undo the start.
    if (playback.isEnded()) Reset();
    playback.play();
    // Playing locks hand scrolling until the game opens it again.
    setEnableScroll(false);
}

void MusicalNotationGameLayer::Pause() { playback.pause(); }

void MusicalNotationGameLayer::Reset() {
    // Returns to the start: playback first, then section widths, sorting and judged beats, and
    // finally the scroll through setPlayTime.
    playback.reset();
    sectionWidthDic.clear();
    if (isHaveSectionTip) {
        // Both negative orders come out as the outer canvas's own order in setSorting, so the
        // strips and staff lines sit in tree order, below the notes.
        SetSectionBgTipContentNodeCanvas(true, -2);
        SetStringContentNodeCanvas(true, -1);
    }
    for (auto& [track, beat] : beatStatuses.judged()) setBeatStatus(track, beat, beatstatus::plain);
    setPlayTime(0);
}

void MusicalNotationGameLayer::onFrame() {
    if (!playback.isPlaying()) return;
    // The time moves first, so that the collisions see the new scroll position. The end is tested
    // last, so beats reached in the final frame are reported before the end events.
    setPlayTime(playback.stepTime(Time::delta()));
    collide(-scrollPosition);
    if (OnPlayTimeEvent) OnPlayTimeEvent(playback.time());
    if (playback.finishIfDone()) {
        logInfo("MusicalNotationGameLayer GameOver");
        if (OnPlayEndEvent) OnPlayEndEvent();
        onGameOverEvent();
        if (isHaveSectionTip) {
            // After the end the strips give up their own sorting and the staff lines go one order
            // above the outer canvas, until Reset puts both back.
            SetSectionBgTipContentNodeCanvas(false, 0);
            SetStringContentNodeCanvas(true, 1);
        }
    }
}

// x is the position of the score's content, which moves left as play goes on, so it is the
// negative of the scroll. The events receive it in that form, while playback.follow needs the
// positive distance.
void MusicalNotationGameLayer::collide(float x) {
    PlaybackReach reach;
    reach.beat = [this, x](int, int track, int beat) { onBeatCollisionEvent(x, track, beat); };
    reach.sounding = [this, x](const std::map<int, BeatRender>& sounding) { onCombineBeatCollisionEvent(x, sounding); };
    reach.tempo = [this, x](int mark) { onTempoCollisionEvent(x, mark); };
    reach.measure = [this, x](int measure) { onMeasureCollisionEvent(x, measure); };
    playback.follow(-x, reach);
}

int MusicalNotationGameLayer::_calCelf(int instrument, int stringNum) {
    return notationrules::clefForInstrument(instrument, stringNum);
}

// A clef of 0 means that none is stated. The track takes the clef of its first measure or, if that
// is 0, one derived from the instrument and string number; measures left at 0 then get the track's
// clef. With a derived clef of 1, {0, 0, 2} becomes {1, 1, 2}.
void MusicalNotationGameLayer::fillClefs() {
    _curCelfArr.assign(static_cast<size_t>(msRender.trackRenderArr.count()), 1);
    for (int t = 0; t < msRender.trackRenderArr.count(); ++t) {
        TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(t)];
        const int first = tr.measureRenderArr.empty() ? 0 : tr.measureRenderArr[0].clef;
        const int clef = first != 0 ? first : _calCelf(tr.instrument, tr.stringNum);
        _curCelfArr[static_cast<size_t>(t)] = clef;
        for (MeasureRender& m : tr.measureRenderArr)
            if (m.clef == 0) m.clef = static_cast<decltype(m.clef)>(clef);
    }
}

// An unknown track gets clef 1, the value fillClefs starts every track with.
int MusicalNotationGameLayer::trackClef(int trackIndex) const {
    return trackIndex >= 0 && trackIndex < static_cast<int>(_curCelfArr.size())
               ? _curCelfArr[static_cast<size_t>(trackIndex)]
               : 1;
}

// The pointer belongs to renderHandle, which each new render replaces, so it should be fetched
// again after a change of tracks.
void* MusicalNotationGameLayer::MusicScoreRenderPtr() const { return renderHandle.get(); }

BeatRender MusicalNotationGameLayer::GetBeatRender(int trackIndex, int beatIndex) const {
    if (trackIndex < 0 || trackIndex >= msRender.trackRenderArr.count()) return {};
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    if (beatIndex < 0 || beatIndex >= tr.beatRenderArr.count()) return {};
    return tr.beatRenderArr[static_cast<size_t>(beatIndex)];
}

// The order of the arguments is status, beat, track, the reverse of setBeatStatus.
void MusicalNotationGameLayer::changeBeatNodeColor(int status, int beatIndex, int trackIndex, bool keep) {
    if (trackIndex < 0 || trackIndex >= msRender.trackRenderArr.count()) return;
    if (beatIndex < 0 || beatIndex >= msRender.trackRenderArr[static_cast<size_t>(trackIndex)].beatRenderArr.count())
        return;
    if (keep) {
        setBeatStatus(trackIndex, beatIndex, status);
        return;
    }
    // Only the nodes drawn now; a beat drawn again later shows its plain colour.
    const int was = beatStatus(trackIndex, beatIndex);
    setBeatStatus(trackIndex, beatIndex, status);
    beatStatuses.set(trackIndex, beatIndex, was);
}

void MusicalNotationGameLayer::onAfterFrame() { keepStaveHeadBeside(); }

void MusicalNotationGameLayer::setShownScale(float scale) {
    // Stored before chordFontSize is asked, and the texts already drawn are then resized by
    // walking the whole tree. Only lyrics and chord names change; they are recognised by their
    // pool names. The lambda gets itself as an argument because it cannot call itself by name.
    shownScale = std::clamp(scale, 0.25f, 1.f);
    const float size = chordFontSize();
    const auto grow = [size](auto& self, Node& n) -> void {
        if (n.name() == "lyricsNode" || n.name() == "mnChordNameNode")
            if (Text* t = n.get<Text>()) t->setFontSize(size);
        for (std::size_t i = 0; i < n.childCount(); ++i) self(self, n.child(i));
    };
    grow(grow, node());
}

// Returns the lowest and highest y of what is drawn, in the layer's own coordinates, or {0, 0} if
// nothing is. The limits start the wrong way round, so bottom still being above top means that no
// corner was taken.
glm::vec2 MusicalNotationGameLayer::drawnBand() const {
    float bottom = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
    const auto take = [&](const Transform& frame, const Node& n, glm::vec2 lo, glm::vec2 hi) {
        // All four corners are converted, since on a turned or slanted node any of them can be the
        // highest or lowest.
        for (const glm::vec2 corner : {lo, hi, glm::vec2{lo.x, hi.y}, glm::vec2{hi.x, lo.y}}) {
            const float y = frame.inverseTransformPoint(n.transform().transformPoint({corner, 0})).y;
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    };
    // Glyphs and lines are sprites; syllables and chord names are texts. The cursor and the judge line are neither.
    const auto walk = [&](auto& self, const Transform& frame, const Node& n) -> void {
        // An inactive node ends the walk for its whole subtree, so hidden parts do not widen the
        // band.
        if (!n.activeInHierarchy()) return;
        if (const SpriteRenderer* s = n.get<SpriteRenderer>(); s && s->enabled() && s->sprite()) {
            const auto [lo, hi] = s->localBounds();
            take(frame, n, lo, hi);
        }
        if (const Text* t = n.get<Text>(); t && t->enabled() && !t->text().empty())
            if (const RectTransform* rt = RectTransform::of(n)) take(frame, n, rt->rect().min(), rt->rect().max());
        for (std::size_t i = 0; i < n.childCount(); ++i) self(self, frame, n.child(i));
    };
    walk(walk, node().transform(), node());
    // The signatures stand beside the layer in a frame laid out as its own, which a moved staff takes along only
    // after the frame: they are measured in theirs.
    if (const Node* head = staveHead.get(); head && head->parent() != &node()) walk(walk, head->transform(), *head);
    if (bottom > top) return {0, 0};
    return {bottom, top};
}

void MusicalNotationGameLayer::onDestroyed() {
    // Only this layer's nodes go back; the shared pools stay for the other layers that use them.
    for (auto& r : liveNodes)
        if (Node* n = r.get()) G::removeFromParent(*n);
    liveNodes.clear();
    // A stave head placed outside the layer would outlive it, so it is destroyed by hand; one
    // inside goes with the layer's own tree.
    if (Node* head = staveHead.get(); head && head->parent() != &node()) pellomar::destroy(*head);
}

void MusicalNotationGameLayer::onEnabled() {
    // A head outside the layer does not follow the layer's active state, so it is switched along
    // with it here and in onDisabled.
    if (Node* head = staveHead.get()) head->setActive(true);
}

void MusicalNotationGameLayer::onDisabled() {
    if (Node* head = staveHead.get(); head && head->parent() != &node()) head->setActive(false);
}

} // namespace pellomar
