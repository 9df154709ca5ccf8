// The drawing of the score layer: the tracks' places, the staff lines, the window of items that are near enough to
// be seen, and the nodes of measures, beats, effects, lyrics, chords and tempo marks with their status colours.
#include "core/nodes/game_object_panel_extend.h"
#include "engines/score/qvt_parse.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/rules/beat_rules.h"
#include "notation/rules/notation_rules.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace pellomar {

using namespace MusicalNotation;

namespace {

/// How far the treble clef reaches over the staff's top line, in spaces.
constexpr float kClefRise = 1;
/// The staff lines' thickness at a score's usual spacing.
constexpr float kStaffLine = 1.2f;

using G = GameObjectPanelExtend;

// The layers of a shown track, back to front.
constexpr const char* kContainers[] = {"sectionBgTipContentNode", "stringContentNode", "measureContentNode",
                                       "effectContentNode",       "beatContentNode",   "chordContentNode",
                                       "lyricsContentNode",       "customContentNode", "customTempoContentNode",
                                       "selectedContentNode"};

const char* containerOf(int kind) {
    switch (kind) {
    case MusicalNotationGameLayer::KindMeasure: return "measureContentNode";
    case MusicalNotationGameLayer::KindBeat: return "beatContentNode";
    case MusicalNotationGameLayer::KindLyrics: return "lyricsContentNode";
    case MusicalNotationGameLayer::KindChord: return "chordContentNode";
    case MusicalNotationGameLayer::KindTempo: return "customTempoContentNode";
    default: return "effectContentNode";
    }
}

} // namespace

void MusicalNotationGameLayer::clearScore() {
    std::vector<std::size_t> leave;
    nodeWindow.clear(leave);
    for (auto& r : liveNodes)
        if (Node* n = r.get()) G::removeFromParent(*n);
    liveNodes.clear();
    for (auto& r : liveCustom)
        if (Node* n = r.get()) G::removeFromParent(*n);
    liveCustom.clear();
    lyricNudges.clear();
    if (Node* left = staveLeftNode.get()) destroyNow(*left);
    staveLeftNode.reset();
    if (Node* head = staveHead.get()) destroyNow(*head);
    staveHead.reset();
    if (Node* judge = judgeLineNode.get()) destroyNow(*judge);
    judgeLineNode.reset();
    for (auto& r : trackNodes)
        if (Node* n = r.get()) destroyNow(*n);
    trackNodes.clear();
    beatStatuses.clear();
    lowestNoteYArr.clear();
    playback.setScore(nullptr, {}, 0);
}

float MusicalNotationGameLayer::trackBaseY(int slot) const {
    const RectTransform* rt = RectTransform::of(node());
    const float height = rt ? rt->rect().height : 400;
    const int shown = std::max<int>(1, static_cast<int>(trackIndexArr.size()));
    const float staff = 4 * lineSpaceHeight, below = (shown - 1) * TRACK_SPACE_HEIGHT;
    // The staves stand centred in the view, the first on top. Where chord names and volta brackets over the first
    // staff would be cut off, they move down as far as the low notes under the last staff allow; where its lyric
    // rows would be cut off, they move up as far as the first staff, and the clef rising over it, stay in view.
    const float middle = height / 2 - staff / 2 + below / 2;
    const float lowest = std::min(middle, 2 * lineSpaceHeight + below);
    const float clefTop = staff + kClefRise * lineSpaceHeight;
    const float lyrics = std::min(footroom() + below, height - std::max(headroom(), clefTop) - 4);
    const float first = std::max({std::min(middle, height - headroom() - 4), lowest, lyrics});
    return first - slot * TRACK_SPACE_HEIGHT;
}

float MusicalNotationGameLayer::headroom() const {
    const float sp = lineSpaceHeight;
    float top = 4 * sp;
    for (int t : trackIndexArr) {
        if (t < 0 || t >= msRender.trackRenderArr.count()) continue;
        const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(t)];
        if (tr.chordRenderArr.count() > 0) top = std::max(top, MNChordNode::nameTop(sp, chordFontSize()));
        for (const MeasureRender& m : tr.measureRenderArr)
            if (m.alternateNumLength > 0) top = std::max(top, MNMeasureNode::alternateTop(sp) + 2);
    }
    return top;
}

void MusicalNotationGameLayer::layoutTracks() {
    if (Node* col = multipleContent.get()) col->setActive(MULTIPLE_LINE_MODE);
    if (Node* c = content.get()) c->setActive(!MULTIPLE_LINE_MODE);
    if (Node* cur = cursor.get()) cur->setActive(!MULTIPLE_LINE_MODE && !hiddenCursorFlag);
    if (MULTIPLE_LINE_MODE) {
        layoutLines();
        return;
    }
    Node& c = *content;
    float width = 0;
    for (int t : trackIndexArr) width = std::max(width, msRender.trackRenderArr[static_cast<size_t>(t)].totalWidth);
    placedWidth_ = viewWidth();
    const float contentWidth = CURSOR_OFFSET_WIDTH + width + placedWidth_;
    RectTransform::of(c)->setSizeDelta({contentWidth, 0});
    const int slots = std::max<int>(1, static_cast<int>(trackIndexArr.size()));
    placedScreen_ = screenSize();
    for (int s = 0; s < slots; ++s) {
        Node& track = c.addChild("track-" + std::to_string(s));
        auto& rt = track.add<RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setSizeDelta({0, 0});
        rt.setAnchoredPosition({0, trackBaseY(s)});
        // One layer a kind of item, drawn in this order; the staff lines lie under everything.
        for (const char* layerName : kContainers) {
            Node& n = track.addChild(layerName);
            auto& lrt = n.add<RectTransform>();
            lrt.setAnchors({0, 0}, {0, 0});
            lrt.setPivot({0, 0});
            lrt.setSizeDelta({0, 0});
        }
        // A score that did not load still shows one empty staff across the view.
        drawStaff(*track.find("stringContentNode"), trackIndexArr.empty() ? viewWidth() : CURSOR_OFFSET_WIDTH + width);
        trackNodes.emplace_back(&track);
    }
    if (trackIndexArr.size() > 1) drawStaveLeft(*trackNodes.front()->find("stringContentNode"));
    fitCursor(trackIndexArr.size() > 1);
    drawStaveHead();
}

void MusicalNotationGameLayer::placeTracks() {
    placedScreen_ = screenSize();
    auto place = [this](Node& track, int slot) {
        if (RectTransform* rt = RectTransform::of(track))
            rt->setAnchoredPosition({rt->anchoredPosition().x, trackBaseY(slot)});
    };
    for (std::size_t s = 0; s < trackNodes.size(); ++s)
        if (Node* track = trackNodes[s].get()) place(*track, static_cast<int>(s));
    if (Node* head = staveHead.get())
        for (std::size_t i = 0; i < head->childCount(); ++i)
            if (Node& staff = head->child(i); staff.name().starts_with("track-"))
                place(staff, std::atoi(staff.name().c_str() + 6));
}

glm::vec2 MusicalNotationGameLayer::screenSize() const {
    const RectTransform* top = nullptr;
    for (const Node* n = &node(); n; n = n->parent())
        if (const RectTransform* rt = RectTransform::of(*n)) top = rt;
    return top ? top->rect().size() : glm::vec2(0);
}

void MusicalNotationGameLayer::onRectChanged() {
    // Told of every change of the view's rectangle and of its children's. A game that moves its score into another
    // view stands it there itself (`ReloadStave`); only a screen of a new size (one that turned as it opened, after the
    // staves were drawn for the old one) moves them here.
    if (MULTIPLE_LINE_MODE || trackNodes.empty() || placedScreen_.x < 0) return;
    const glm::vec2 screen = screenSize();
    if (std::abs(screen.x - placedScreen_.x) < 0.5f && std::abs(screen.y - placedScreen_.y) < 0.5f) return;
    const RectTransform* own = RectTransform::of(node());
    if (!own) return;
    // The content runs a view's width past the score's end: one of the new width.
    const float wider = own->rect().width - placedWidth_;
    placedWidth_ = own->rect().width;
    if (RectTransform* rt = content ? RectTransform::of(*content) : nullptr; rt && std::abs(wider) >= 0.5f)
        rt->setSizeDelta({rt->sizeDelta().x + wider, rt->sizeDelta().y});
    placeTracks();
    fitCursor(cursorOverTwoParts);
}

void MusicalNotationGameLayer::keepStaveHeadBeside() {
    Node* head = staveHead.get();
    Node* parent = node().parent();
    const RectTransform* own = RectTransform::of(node());
    if (!head || !parent || !own || head->parent() == &node()) return;
    // A staff moved elsewhere (a result panel shows what was sung) takes its signatures along.
    if (head->parent() != parent) head->setParent(parent, false);
    if (head->siblingIndex() != node().siblingIndex() + 1) head->setSiblingIndex(node().siblingIndex() + 1);
    RectTransform* rt = RectTransform::of(*head);
    if (!rt) return;
    rt->setAnchors(own->anchorMin(), own->anchorMax());
    rt->setPivot(own->pivot());
    rt->setSizeDelta(own->sizeDelta());
    rt->setAnchoredPosition(own->anchoredPosition());
    head->transform().setLocalScale(node().transform().localScale());
}

void MusicalNotationGameLayer::drawStaveHead() {
    if (Node* old = staveHead.get()) destroyNow(*old);
    staveHead.reset();
    auto* clip = node().get<RectMask2D>();
    if (clip) clip->padding.x = 0;
    if (MULTIPLE_LINE_MODE || !signaturesStay || hiddenMeasureKeyAndTimeFlag || trackIndexArr.empty()) return;
    const float sp = lineSpaceHeight;
    // Beside the layer's node, over it and in the same place, so that the layer's clip leaves it whole.
    Node* parent = node().parent();
    Node& head = parent ? parent->addChild("staveHead") : node().addChild("staveHead");
    auto& rt = head.add<RectTransform>();
    if (RectTransform::of(node()) && parent) {
        staveHead.reset(&head);
        keepStaveHeadBeside();
    } else {
        rt.setAnchors({0, 0}, {1, 1});
        rt.setSizeDelta({0, 0});
    }
    head.setActive(node().activeSelf() || !parent);
    // Each staff's signatures are those its first measure draws, moved so that they all end at one x.
    std::vector<std::pair<Node*, float>> signs;
    float room = 0;
    for (std::size_t s = 0; s < trackIndexArr.size(); ++s) {
        const int t = trackIndexArr[s];
        const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(t)];
        if (tr.measureRenderArr.count() == 0) continue;
        // In the content's frame: x from the view's left, y from its bottom.
        Node& staff = head.addChild("track-" + std::to_string(s));
        auto& srt = staff.add<RectTransform>();
        srt.setAnchors({0, 0}, {0, 0});
        srt.setPivot({0, 0});
        srt.setSizeDelta({0, 0});
        srt.setAnchoredPosition({0, trackBaseY(static_cast<int>(s))});
        MNMeasureNode m;
        prepareMeasure(m, tr, 0, t, static_cast<int>(s));
        m.initMeasureNode(DRAW_GLOBAL_SCALE);
        const float splitX = calSplitX(0);
        const float left = m.drawMeasureNode(splitX, calTimeSignatureX(splitX, 0), true, true, false);
        Node* drawn = m.getGameObject();
        if (!drawn) continue;
        drawn->setParent(&staff, false);
        drawn->setActive(true);
        drawn->setName("signatures");
        signs.emplace_back(drawn, left);
        room = std::max(room, -left);
        drawStaff(staff, 0, 0);
    }
    const float end = 0.5f * sp + room, width = end + sp;
    // The head's lines reach on to where the score's own begin before it scrolls, so that the staff is unbroken.
    const float linesTo = std::max(width, CURSOR_OFFSET_WIDTH - 10 * sp);
    for (auto& [drawn, left] : signs) G::setPosition(*drawn, end, 0);
    for (std::size_t s = 0; s < head.childCount(); ++s) {
        Node& staff = head.child(s);
        if (staff.name().rfind("track-", 0) != 0) continue;
        for (std::size_t i = 0; i < staff.childCount(); ++i)
            if (Node& line = staff.child(i); line.name() == "staffLine") {
                G::setPosition(line, linesTo / 2, line.transform().localPosition().y);
                // As thick as the score's own lines, which a wide staff draws heavier.
                line.transform().setLocalScale({linesTo / 4 * 100, line.transform().localScale().y, 1});
            }
    }
    // Two staves are one system: a line joins them at the head's left.
    if (signs.size() > 1)
        if (const auto& unit = MNSpriteSet::Instance().unit44; unit && MNNode::h(unit) > 0) {
            // In the first staff's frame, from its top line down to the last staff's bottom line.
            const float top = 4 * sp, bottom = trackBaseY(static_cast<int>(signs.size()) - 1) - trackBaseY(0);
            Node& join = signs.front().first->parent()->addChild("staveLeftImage");
            auto& r = join.add<SpriteRenderer>();
            r.setSprite(unit);
            r.color = Color{0, 0, 0, 1};
            G::setPosition(join, 0.5f * sp, (top + bottom) / 2);
            join.transform().setLocalScale({1.5f / MNNode::w(unit) * 100, (top - bottom) / MNNode::h(unit) * 100, 1});
        }
    // What scrolls left of the head's end vanishes there; the head joins the staves itself.
    if (clip && parent) clip->padding.x = width;
    if (Node* left = staveLeftNode.get(); left && signs.size() > 1) left->setActive(false);
    staveHead.reset(&head);
}

void MusicalNotationGameLayer::drawStaveLeft(Node& firstStaff) {
    // Two parts are one system: a line joins the staves where they start, and a bracket stands before it. They
    // hang under the first staff's lines, measured from its bottom line.
    MNSpriteSet& set = MNSpriteSet::Instance();
    const float x0 = CURSOR_OFFSET_WIDTH - 10 * lineSpaceHeight;
    const float top = 4 * lineSpaceHeight, bottom = trackBaseY(static_cast<int>(trackNodes.size()) - 1) - trackBaseY(0);
    Node& left = firstStaff.addChild("staveLeftNode");
    staveLeftNode.reset(&left);
    auto bar = [&](float x, float w) {
        Node& b = left.addChild("staveLeftImage");
        auto& r = b.add<SpriteRenderer>();
        r.setSprite(set.unit44);
        r.color = Color{0, 0, 0, 1};
        G::setPosition(b, x, (top + bottom) / 2);
        if (set.unit44)
            b.transform().setLocalScale(
                {w / MNNode::w(set.unit44) * 100, (top - bottom) / MNNode::h(set.unit44) * 100, 1});
    };
    bar(x0, 1.5f);
    const float thick = 0.5f * lineSpaceHeight, bx = x0 - 0.6f * lineSpaceHeight;
    bar(bx, thick);
    if (set.staveLeft && MNNode::w(set.staveLeft) > 0) {
        const float scale = DRAW_GLOBAL_SCALE;
        const float w = MNNode::w(set.staveLeft) * scale, h = MNNode::h(set.staveLeft) * scale;
        for (bool up : {true, false}) {
            Node& tip = left.addChild("staveLeftImage");
            auto& r = tip.add<SpriteRenderer>();
            r.setSprite(set.staveLeft);
            r.color = Color{0, 0, 0, 1};
            G::setScale(tip, scale, up ? scale : -scale);
            G::setPosition(tip, bx - thick / 2 + w / 2, up ? top + h / 2 - 1 : bottom - h / 2 + 1);
        }
    }
}

void MusicalNotationGameLayer::drawStaff(Node& track, float width, float start) {
    MNSpriteSet& set = MNSpriteSet::Instance();
    const float x0 = start >= 0 ? start : trackIndexArr.empty() ? 20 : CURSOR_OFFSET_WIDTH - 10 * lineSpaceHeight;
    const float x1 = std::max(width, x0 + 1);
    for (int line = 0; line < 5; ++line) {
        Node& l = track.addChild("staffLine");
        auto& r = l.add<SpriteRenderer>();
        r.setSprite(set.unit44);
        r.color = Color{0, 0, 0, 1};
        G::setPosition(l, (x0 + x1) / 2, line * lineSpaceHeight);
        const float thickness = notationrules::staffLineThickness(kStaffLine, lineSpaceHeight);
        if (set.unit44) l.transform().setLocalScale({(x1 - x0) / 4 * 100, thickness / 4 * 100, 1});
    }
}

void MusicalNotationGameLayer::reachStaffLeft(int slot, float left) {
    if (slot < 0 || static_cast<size_t>(slot) >= trackNodes.size() || !trackNodes[static_cast<size_t>(slot)]) return;
    Node* staff = trackNodes[static_cast<size_t>(slot)]->find("stringContentNode");
    if (!staff) return;
    for (std::size_t i = 0; i < staff->childCount(); ++i) {
        Node& line = staff->child(i);
        if (line.name() != "staffLine") continue;
        const glm::vec3 at = line.transform().localPosition(), scale = line.transform().localScale();
        const float half = scale.x * 4 / 100 / 2, x0 = at.x - half, x1 = at.x + half;
        if (left >= x0) continue;
        line.transform().setLocalPosition({(left + x1) / 2, at.y, at.z});
        line.transform().setLocalScale({(x1 - left) / 4 * 100, scale.y, scale.z});
    }
}

void MusicalNotationGameLayer::buildWindowItems() {
    std::vector<WindowItem> items;
    if (MULTIPLE_LINE_MODE) {
        // Lines, by their depth in the column.
        // Each line brings the next, so that one line below the view is always made.
        for (const MultipleLineRender& line : multipleLineRenderArr)
            items.push_back({KindLine, line.index, 0, line.lineOffsetHeight, line.lineOffsetHeight + line.lineHeight,
                             &line == &multipleLineRenderArr.back() ? -1 : static_cast<int>(items.size()) + 1});
        liveNodes.assign(items.size(), Ref<Node>{});
        liveCustom.assign(items.size(), Ref<Node>{});
        liveBeams.assign(items.size(), {});
        lyricNudges.assign(items.size(), 0);
        nodeWindow.setItems(std::move(items));
        return;
    }
    const float sp = lineSpaceHeight;
    for (std::size_t s = 0; s < trackIndexArr.size(); ++s) {
        const int t = trackIndexArr[s];
        const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(t)];
        for (int m = 0; m < tr.measureRenderArr.count(); ++m) {
            const MeasureRender& mr = tr.measureRenderArr[static_cast<size_t>(m)];
            // The first measure carries the clef and signatures to its left.
            const float lead = m == 0 ? CURSOR_OFFSET_WIDTH : 2 * sp;
            items.push_back({KindMeasure, m, static_cast<int>(s), mr.measureOffsetWidth - lead,
                             mr.measureOffsetWidth + mr.measureWidth});
        }
        // Each beat brings the next, so that one beat past the right edge is always made.
        for (int b = 0; b < tr.beatRenderArr.count(); ++b) {
            const BeatRender& br = tr.beatRenderArr[static_cast<size_t>(b)];
            const int next = b + 1 < tr.beatRenderArr.count() ? static_cast<int>(items.size()) + 1 : -1;
            items.push_back({KindBeat, b, static_cast<int>(s), br.beatOffsetWidth - 3 * sp,
                             br.beatOffsetWidth + std::max(br.beatWidth, 2 * sp), next});
        }
        for (int l = 0; l < tr.lyricsRenderArr.count(); ++l) {
            const LyricsRender& lr = tr.lyricsRenderArr[static_cast<size_t>(l)];
            items.push_back({KindLyrics, l, static_cast<int>(s), lr.lyricsOffsetWidth - 2 * sp,
                             lr.lyricsOffsetWidth + std::max(lr.lyricsWidth, 4 * sp)});
        }
        if (s == 0) {
            const int marks = std::min(tr.tempoRenderLength, tr.tempoWidthOffsetArr.count());
            for (int k = 0; k < marks; ++k) {
                const float x = tr.tempoWidthOffsetArr[static_cast<size_t>(k)];
                items.push_back({KindTempo, k, 0, x - 2 * sp, x + 2 * sp});
            }
        }
        // Every mark of every kind, the first included.
        auto spans = [&](const auto& arr, int kind) {
            for (int i = 0; i < arr.count(); ++i) {
                const SpanRender& r = arr[static_cast<size_t>(i)];
                items.push_back({kind, i, static_cast<int>(s), r.offsetWidth - 2 * sp,
                                 r.offsetWidth + std::max(r.width, 0.f) + 4 * sp});
            }
        };
        spans(tr.octaveABRenderArr, KindOctave);
        spans(tr.crescendoRenderArr, KindCrescendo);
        spans(tr.letRingRenderArr, KindLetRing);
        spans(tr.vibratoRenderArr, KindVibrato);
        spans(tr.trillRenderArr, KindTrill);
        spans(tr.torusRenderArr, KindTorus);
        if (s == 0)
            for (int c = 0; c < tr.chordRenderArr.count(); ++c) {
                const ChordRender& cr = tr.chordRenderArr[static_cast<size_t>(c)];
                items.push_back({KindChord, c, static_cast<int>(s), cr.chordOffsetWidth - 2 * sp,
                                 cr.chordOffsetWidth + std::max(cr.chordWidth, 4 * sp)});
            }
    }
    liveNodes.assign(items.size(), Ref<Node>{});
    liveCustom.assign(items.size(), Ref<Node>{});
    liveBeams.assign(items.size(), {});
    lyricNudges.assign(items.size(), 0);
    nodeWindow.setItems(std::move(items));
}

void MusicalNotationGameLayer::setPlayTime(float time) {
    playback.seek(time);
    scrollPosition = scoreTransport.positionAt(playback.time());
    syncIndexes();
    if (MULTIPLE_LINE_MODE) followLine();
    else if (Node* c = content.get()) RectTransform::of(*c)->setAnchoredPosition({-scrollPosition, 0});
    refreshWindow();
    if (MULTIPLE_LINE_MODE) placeJudgeLine();
    const float total = scoreTransport.totalTime();
    onScrollViewChangedEvent(-scrollPosition, total > 0 ? playback.time() / total : 0);
}

float MusicalNotationGameLayer::viewHeight() const {
    const RectTransform* rt = RectTransform::of(node());
    return rt ? rt->rect().height : 400;
}

void MusicalNotationGameLayer::layoutLines() {
    multipleLineRenderArr.clear();
    multipleLineOffsetHeightArr.clear();
    const float H = 4 * lineSpaceHeight;
    const bool two = trackIndexArr.size() > 1;
    MULTIPLE_LINE_HEIGHT = two ? 2 * H + 2 * TRACK_SPACE_HEIGHT : H + TRACK_SPACE_HEIGHT;
    if (trackIndexArr.empty()) return;
    const TrackRender& first = msRender.trackRenderArr[static_cast<size_t>(trackIndexArr[0])];
    const TrackRender* second = two ? &msRender.trackRenderArr[static_cast<size_t>(trackIndexArr[1])] : nullptr;
    std::vector<int> starts(first.multipleIndexArr.begin(), first.multipleIndexArr.end());
    if (starts.empty()) starts.push_back(0);
    multipleLineRenderArr = notationrules::splitLines(first, second, starts, MULTIPLE_LINE_HEIGHT, multipleWidth);
    for (const MultipleLineRender& l : multipleLineRenderArr) multipleLineOffsetHeightArr.push_back(l.lineOffsetHeight);
    totalLine = static_cast<int>(multipleLineRenderArr.size());
    totalHeight = MULTIPLE_LINE_HEIGHT * static_cast<float>(totalLine);
    if (Node* col = multipleContent.get())
        RectTransform::of(*col)->setSizeDelta({0, std::max(totalHeight, viewHeight())});
    curLineIndex = 0;
    columnY = 0;
}

float MusicalNotationGameLayer::lineOrigin(int line) const {
    if (line < 0 || line >= static_cast<int>(multipleLineRenderArr.size()) || trackIndexArr.empty()) return 0;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndexArr[0])];
    const int m = multipleLineRenderArr[static_cast<size_t>(line)].measureStartIndex;
    return m >= 0 && m < tr.measureRenderArr.count() ? tr.measureRenderArr[static_cast<size_t>(m)].measureOffsetWidth
                                                     : 0;
}

Node* MusicalNotationGameLayer::createLineNode(int index) {
    if (index < 0 || index >= static_cast<int>(multipleLineRenderArr.size())) return nullptr;
    MNLineNode& l = lineNode;
    l.lineRender = multipleLineRenderArr[static_cast<size_t>(index)];
    l.lineIndex = index;
    l.spriteSet = &MNSpriteSet::Instance();
    l.spaceHeight = lineSpaceHeight;
    l.curTrackIndex = curTrackIndex;
    l.combineTrackIndex = combineTrackIndex;
    l.createMeasureNode = bind(this, &MusicalNotationGameLayer::createMeasureNode);
    l.createBeatNode = bind(this, &MusicalNotationGameLayer::createBeatNode);
    l.createEffectNode = bind(this, &MusicalNotationGameLayer::createEffectNode);
    lineClefLeft = 0;
    l.initLineNode();
    Node* line = l.getGameObject();
    if (!line) return nullptr;
    // The line's staves: the first part at the top, the second a track space under it; the strip is moved so
    // that the line's first measure starts after the clef's room.
    const float H = 4 * lineSpaceHeight;
    if (Node* c = line->find("contentNode")) G::setPosition(*c, lineLead() - lineOrigin(index), 0);
    // The staves run from the clef's room to the end of the line's last measure.
    float width = multipleWidth + lineLead();
    if (!trackIndexArr.empty()) {
        const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndexArr[0])];
        const int last = multipleLineRenderArr[static_cast<size_t>(index)].measureEndIndex;
        if (last >= 0 && last < tr.measureRenderArr.count()) {
            const MeasureRender& m = tr.measureRenderArr[static_cast<size_t>(last)];
            width = lineLead() + m.measureOffsetWidth + m.measureWidth - lineOrigin(index);
        }
    }
    const int parts = trackIndexArr.size() > 1 ? 2 : 1;
    for (int part = 0; part < parts; ++part) {
        Node* p = line->find(part == 0 ? "contentNode/part1ContentNode" : "contentNode/part2ContentNode");
        if (!p) continue;
        p->setActive(true);
        // The staves stand a track space apart, with half a track space of room above the first and below the
        // last (voltas and high notes above, low notes under), inside the line's height.
        G::setPosition(*p, 0, -(TRACK_SPACE_HEIGHT / 2 + H + static_cast<float>(part) * (H + TRACK_SPACE_HEIGHT)));
    }
    if (Node* p2 = line->find("contentNode/part2ContentNode")) p2->setActive(trackIndexArr.size() > 1);
    l.drawLineNode(false);
    // The staff lines begin half a space before the clef the line's first measure drew (the clef's room is as wide as
    // the widest signature needs, so a line without a time signature would otherwise start with bare lines).
    const float start = lineClefLeft < 0 ? std::max(lineClefLeft - lineSpaceHeight, -lineLead()) : -lineLead();
    for (int part = 0; part < parts; ++part)
        if (Node* strings = line->find(part == 0 ? "contentNode/part1ContentNode/stringContentNode"
                                                 : "contentNode/part2ContentNode/stringContentNode")) {
            G::setPosition(*strings, lineOrigin(index) + start, 0);
            drawStaff(*strings, width - lineLead() - start, 0.5f * lineSpaceHeight);
        }
    return line;
}

void MusicalNotationGameLayer::followLine() {
    if (multipleLineRenderArr.empty()) return;
    // The line that holds the current beat of the first part comes to the top of the view.
    const int beat = playback.beatOf(0);
    int line = 0;
    for (std::size_t i = 0; i < multipleLineRenderArr.size(); ++i)
        if (multipleLineRenderArr[i].beatStartIndexArr.count() > 0 &&
            multipleLineRenderArr[i].beatStartIndexArr[0] <= beat)
            line = static_cast<int>(i);
    if (line != curLineIndex || columnY == 0) _moveLineToTop(line);
    curLineIndex = line;
}

void MusicalNotationGameLayer::_moveLineToTop(int lineIndex) {
    if (lineIndex < 0 || lineIndex >= static_cast<int>(multipleLineRenderArr.size())) return;
    const float most = std::max(0.f, totalHeight - viewHeight());
    columnY = std::clamp(multipleLineRenderArr[static_cast<size_t>(lineIndex)].lineOffsetHeight, 0.f, most);
    if (Node* col = multipleContent.get()) G::setPosition(*col, 0, columnY);
}

void MusicalNotationGameLayer::placeJudgeLine() {
    if (multipleLineRenderArr.empty()) return;
    Node* line = nullptr;
    for (std::size_t i = 0; i < nodeWindow.items().size(); ++i)
        if (nodeWindow.items()[i].index == curLineIndex) line = liveNodes[i].get();
    Node* contentOfLine = line ? line->find("contentNode") : nullptr;
    if (!contentOfLine) return;
    Node* judge = judgeLineNode.get();
    if (!judge) {
        judge = &contentOfLine->addChild("judgeLineNode");
        auto& r = judge->add<SpriteRenderer>();
        MNSpriteSet& set = MNSpriteSet::Instance();
        r.setSprite(set.unit44);
        r.color = Color{1, 0, 0, 0.5f};
        judgeLineNode.reset(judge);
    }
    // Over the line's notes by its place in the tree, under whatever the host lays over the score.
    judge->setParent(contentOfLine, false);
    judge->setAsLastSibling();
    const bool two = trackIndexArr.size() > 1;
    const float H = 4 * lineSpaceHeight, height = two ? 2 * H + TRACK_SPACE_HEIGHT : H;
    const float w0 = std::max(MNNode::w(MNSpriteSet::Instance().unit44), 1.f),
                h0 = std::max(MNNode::h(MNSpriteSet::Instance().unit44), 1.f);
    judge->transform().setLocalScale({(two ? 2.f : 4.f) / w0 * 100, height / h0 * 100, 1});
    const float top = -TRACK_SPACE_HEIGHT / 2;
    G::setPosition(
        *judge, scrollPosition + beatLead() + MNNode::w(MNSpriteSet::Instance().noteHeadWhole) * DRAW_GLOBAL_SCALE / 2,
        top - height / 2);
}

void MusicalNotationGameLayer::refreshWindow() {
    if (trackIndexArr.empty()) return;
    // Window in score x: the content's x = score x + cursor offset; in lines, the column's depth.
    const float left = MULTIPLE_LINE_MODE ? columnY : scrollPosition - CURSOR_OFFSET_WIDTH - windowMargin;
    const float right =
        MULTIPLE_LINE_MODE ? columnY + viewHeight() : scrollPosition - CURSOR_OFFSET_WIDTH + viewWidth() + windowMargin;
    std::vector<std::size_t> enter, leave;
    nodeWindow.move(left, right, enter, leave);
    for (std::size_t i : leave) {
        if (Node* n = liveNodes[i].get()) G::removeFromParent(*n);
        liveNodes[i].reset();
        liveBeams[i].clear();
        const WindowItem& item = nodeWindow.items()[i];
        const int track =
            item.track < static_cast<int>(trackIndexArr.size()) ? trackIndexArr[static_cast<size_t>(item.track)] : -1;
        if (Node* holder = liveCustom[i].get()) {
            if (OnCustomBeatNodeRemoveEvent) OnCustomBeatNodeRemoveEvent(track, item.index);
            G::removeFromParent(*holder);
        }
        liveCustom[i].reset();
        if (item.kind == KindTempo && OnCustomTempoNodeRemoveEvent && OnCustomTempoNodeCreateEvent)
            OnCustomTempoNodeRemoveEvent(track, item.index);
    }
    for (std::size_t i : enter) {
        const WindowItem& item = nodeWindow.items()[i];
        liveNodes[i].reset(makeItem(item));
        lyricNudges[i] = 0;
        liveBeams[i].clear();
        if (item.kind == KindMeasure && liveNodes[i])
            for (const MNMeasureNode::DrawnBeam& b : measureNode.drawnBeams) {
                const auto* r = b.node ? b.node->get<SpriteRenderer>() : nullptr;
                liveBeams[i].push_back({Ref<Node>(b.node), b.first, b.last, r ? r->color.a : 1});
            }
        if (item.kind == KindBeat && OnCustomBeatNodeCreateEvent && item.track < static_cast<int>(trackNodes.size()))
            if (Node* holder = createCustomNode(item.index, trackIndexArr[static_cast<size_t>(item.track)], false)) {
                if (Node* into = trackNodes[static_cast<size_t>(item.track)]->find("customContentNode"))
                    holder->setParent(into, false);
                liveCustom[i].reset(holder);
            }
    }
    keepLyricsClearOfStaveHead();
    fadeLyricsAtTheViewsEnds();
    fadeHeadsAtTheViewsStart();
}

void MusicalNotationGameLayer::fadeHeadsAtTheViewsStart() {
    // A head that has passed the cursor fades as it goes under the view's left edge rather than showing cut.
    if (MULTIPLE_LINE_MODE || !node().get<RectMask2D>()) return;
    const float start = maskRectOf(node()).x;
    const RectTransform* own = RectTransform::of(node());
    const Rect view = screenRectOf(node());
    const float perUnit = own && own->rect().width > 0 ? view.width / own->rect().width : 1;
    const float cursor = view.x + CURSOR_OFFSET_WIDTH * perUnit;
    // A beat's node stands at its head's left; a game's head reaches past the space it is laid out in.
    const float sp = lineSpaceHeight, reach = isGameMode ? notationrules::gameHeadReach(sp) : 0;
    const float headWidth = (isGameMode ? sp + 2 * reach : sp * 1.2f) * perUnit;
    headShares.clear();
    for (std::size_t i : nodeWindow.visibleItems()) {
        const WindowItem& item = nodeWindow.items()[i];
        Node* beat = item.kind == KindBeat ? liveNodes[i].get() : nullptr;
        if (!beat) continue;
        const bool head = beat->find("imageNode-doColor") != nullptr;
        const float left = screenPointOf(*beat).x - reach * perUnit;
        const float share = head && headWidth > 0 ? std::clamp((left + headWidth - start) / headWidth, 0.f, 1.f) : 1;
        headShares.push_back({item.track, item.index, share, share, left + headWidth / 2 > cursor});
    }
    auto headOf = [this](int track, int index) -> HeadShare* {
        for (HeadShare& h : headShares)
            if (h.track == track && h.index == index) return &h;
        return nullptr;
    };
    // A beat of a group no longer drawn has gone at the left when a later beat of its track still is.
    auto gone = [this](int track, int index) {
        for (const HeadShare& h : headShares)
            if (h.track == track && h.index > index) return true;
        return false;
    };
    // The notes a beam joins go as one with the first of them once the cursor has passed them all, and the beam
    // with them; while one is still to come, each goes as it would alone and the beam stays.
    for (std::size_t i : nodeWindow.visibleItems()) {
        const WindowItem& item = nodeWindow.items()[i];
        if (item.kind != KindMeasure || !liveNodes[i]) continue;
        for (const LiveBeam& b : liveBeams[i]) {
            float share = 1;
            bool toCome = false;
            for (int k = b.first; k <= b.last && !toCome; ++k) {
                if (const HeadShare* h = headOf(item.track, k)) {
                    share = std::min(share, h->own);
                    toCome = h->ahead;
                } else if (gone(item.track, k)) {
                    share = 0;
                } else {
                    toCome = true;
                }
            }
            if (toCome) share = 1;
            for (int k = b.first; k <= b.last; ++k)
                if (HeadShare* h = headOf(item.track, k)) h->share = std::min(h->share, share);
            // A beam's node may have gone back to the pool with a redrawn measure.
            Node* beam = b.node.get();
            if (!beam || beam->parent() != liveNodes[i].get()) continue;
            if (auto* r = beam->get<SpriteRenderer>()) r->color.a = b.alpha * notationrules::lyricFade(share);
        }
    }
    for (std::size_t i : nodeWindow.visibleItems()) {
        const WindowItem& item = nodeWindow.items()[i];
        Node* beat = item.kind == KindBeat ? liveNodes[i].get() : nullptr;
        const HeadShare* h = beat ? headOf(item.track, item.index) : nullptr;
        if (!h) continue;
        // A pooled node may come back faded from the beat it stood for.
        CanvasGroup* group = beat->get<CanvasGroup>();
        if (h->share >= 1 && !group) continue;
        if (!group) group = &beat->add<CanvasGroup>();
        group->alpha = notationrules::lyricFade(h->share);
    }
    // The syllable of a note gone with the first of its group goes with it, as that note's own goes once it has faded
    // out under the edge.
    for (std::size_t i : nodeWindow.visibleItems()) {
        const WindowItem& item = nodeWindow.items()[i];
        if (item.kind != KindLyrics || item.track >= static_cast<int>(trackIndexArr.size())) continue;
        const TrackRender& tr =
            msRender.trackRenderArr[static_cast<size_t>(trackIndexArr[static_cast<size_t>(item.track)])];
        if (item.index < 0 || item.index >= tr.lyricsRenderArr.count()) continue;
        const HeadShare* h = headOf(item.track, tr.lyricsRenderArr[static_cast<size_t>(item.index)].beatRenderIndex);
        if (!h || h->share >= h->own || notationrules::lyricFade(h->share) > 0) continue;
        Node* label = liveNodes[i] ? liveNodes[i]->find("lyricsNode") : nullptr;
        if (Text* text = label ? label->get<Text>() : nullptr) {
            Color c = text->color();
            c.a = 0;
            text->setColor(c);
        }
    }
}

void MusicalNotationGameLayer::fadeLyricsAtTheViewsEnds() {
    // Less than a pixel's cut, as a syllable kept standing at the clef's edge has, is no cut.
    constexpr float kUncut = 0.5f;
    if (MULTIPLE_LINE_MODE || !node().get<RectMask2D>()) return;
    const Rect view = maskRectOf(node());
    const float end = view.x + view.width;
    for (std::size_t i : nodeWindow.visibleItems()) {
        if (nodeWindow.items()[i].kind != KindLyrics) continue;
        Node* item = liveNodes[i].get();
        Node* label = item && item->activeSelf() ? item->find("lyricsNode") : nullptr;
        Text* text = label ? label->get<Text>() : nullptr;
        if (!text) continue;
        const Rect r = screenRectOf(*label);
        const float inside = std::max(0.f, std::min(r.x + r.width, end) - std::max(r.x, view.x)) + kUncut;
        Color c = text->color();
        c.a = notationrules::lyricFade(r.width > 0 ? inside / r.width : 1);
        text->setColor(c);
    }
}

void MusicalNotationGameLayer::keepLyricsClearOfStaveHead() {
    const auto* clip = node().get<RectMask2D>();
    if (MULTIPLE_LINE_MODE || !staveHeadShown() || !clip || clip->padding.x <= 0) return;
    const float edge = maskRectOf(node()).x;
    struct Shown {
        std::size_t item;
        Node* node;
        RectTransform* label;
        Rect rect;
    };
    std::vector<Shown> shown;
    for (std::size_t i : nodeWindow.visibleItems()) {
        const WindowItem& w = nodeWindow.items()[i];
        if (w.kind != KindLyrics || w.track >= static_cast<int>(trackIndexArr.size())) continue;
        Node* item = liveNodes[i].get();
        Node* label = item ? item->find("lyricsNode") : nullptr;
        RectTransform* rt = label ? RectTransform::of(*label) : nullptr;
        if (!rt) continue;
        // Back where its drawer laid it, then placed again for where the score stands now.
        glm::vec2 at = rt->anchoredPosition();
        at.x -= lyricNudges[i];
        lyricNudges[i] = 0;
        rt->setAnchoredPosition(at);
        const Rect r = screenRectOf(*label);
        const float perUnit = rt->rect().width > 0 ? r.width / rt->rect().width : 1;
        const float note =
            screenRectOf(*item).x + lyricHeadCentre(w.index, trackIndexArr[static_cast<size_t>(w.track)]) * perUnit;
        // A note gone under the clef and time has been sung: the cursor stands further right.
        item->setActive(note >= edge);
        if (note >= edge) shown.push_back({i, item, rt, r});
    }
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const Shown& s = shown[k];
        if (s.rect.x >= edge) continue;
        const float perUnit = s.label->rect().width > 0 ? s.rect.width / s.label->rect().width : 1;
        // Whole at the edge, as long as it keeps a narrow space from the next syllable on its row; else it goes.
        const float gap = lyricsNode.wordGap() / 3 * perUnit;
        for (std::size_t n = k + 1; n < shown.size(); ++n)
            if (nodeWindow.items()[shown[n].item].track == nodeWindow.items()[s.item].track &&
                std::abs(shown[n].rect.y - s.rect.y) < 1) {
                if (edge + s.rect.width + gap > shown[n].rect.x) s.node->setActive(false);
                break;
            }
        if (!s.node->activeSelf()) continue;
        lyricNudges[s.item] = (edge - s.rect.x) / perUnit;
        s.label->setAnchoredPosition(s.label->anchoredPosition() + glm::vec2{lyricNudges[s.item], 0});
    }
}

float MusicalNotationGameLayer::lyricHeadCentre(int lyricIndex, int trackIndex) const {
    if (trackIndex < 0 || trackIndex >= msRender.trackRenderArr.count()) return 0;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    if (lyricIndex < 0 || lyricIndex >= tr.lyricsRenderArr.count()) return 0;
    const int beat = tr.lyricsRenderArr[static_cast<size_t>(lyricIndex)].beatRenderIndex;
    const int duration =
        beat >= 0 && beat < tr.beatRenderArr.count() ? tr.beatRenderArr[static_cast<size_t>(beat)].duration : 4;
    return MNBeatNode::headWidthOf(duration, &MNSpriteSet::Instance(), DRAW_GLOBAL_SCALE, lineSpaceHeight, isGameMode) /
           2;
}

int MusicalNotationGameLayer::slotOf(int trackIndex) const {
    auto pos = std::find(trackIndexArr.begin(), trackIndexArr.end(), trackIndex);
    return pos == trackIndexArr.end() ? -1 : static_cast<int>(pos - trackIndexArr.begin());
}

Node* MusicalNotationGameLayer::makeItem(const WindowItem& item) {
    if (item.kind == KindLine) {
        Node* line = createLineNode(item.index);
        if (line && multipleContent) line->setParent(multipleContent.get(), false);
        return line;
    }
    if (item.track < 0 || item.track >= static_cast<int>(trackIndexArr.size())) return nullptr;
    Node* parent = trackNodes[static_cast<size_t>(item.track)].get();
    if (!parent) return nullptr;
    const int t = trackIndexArr[static_cast<size_t>(item.track)];
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(t)];
    Node* made = nullptr;
    auto span = [&](const auto& arr, const char* kind) -> Node* {
        if (item.index < 0 || item.index >= arr.count()) return nullptr;
        return createEffectNode(item.index, t, kind, EffectRender(arr[static_cast<size_t>(item.index)]));
    };
    switch (item.kind) {
    case KindMeasure: made = createMeasureNode(item.index, t); break;
    case KindBeat: made = createBeatNode(item.index, t); break;
    case KindLyrics: made = createLyricsNode(item.index, t); break;
    case KindChord: made = createChordNode(item.index, t); break;
    case KindOctave: made = span(tr.octaveABRenderArr, "OctaveABRender"); break;
    case KindCrescendo: made = span(tr.crescendoRenderArr, "CrescendoRender"); break;
    case KindLetRing: made = span(tr.letRingRenderArr, "LetRingRender"); break;
    case KindVibrato: made = span(tr.vibratoRenderArr, "VibratoRender"); break;
    case KindTrill: made = span(tr.trillRenderArr, "TrillRender"); break;
    case KindTorus: made = span(tr.torusRenderArr, "TorusRender"); break;
    case KindTempo:
        // Tempo marks are drawn only as a game's own nodes.
        if (OnCustomTempoNodeCreateEvent) made = createCustomNode(item.index, t, true);
        break;
    default: return nullptr;
    }
    if (made) {
        Node* into = parent->find(containerOf(item.kind));
        made->setParent(into ? into : parent, false);
    }
    return made;
}

void MusicalNotationGameLayer::prepareMeasure(MNMeasureNode& m, const TrackRender& tr, int measureIndex,
                                              int trackIndex, int slot) const {
    m.measureRender = tr.measureRenderArr[static_cast<size_t>(measureIndex)];
    m.measureRenderArr = &tr.measureRenderArr;
    m.measureCount = tr.measureRenderArr.count();
    m.beatRenderArr = &tr.beatRenderArr;
    m.spriteSet = &MNSpriteSet::Instance();
    m.spaceHeight = lineSpaceHeight;
    m.cursorOffsetWidth = CURSOR_OFFSET_WIDTH;
    m.isGameMode = isGameMode;
    m.isCombineTrack = slot > 0;
    m.splitWidth = splitWidth;
    m.splitHeight = splitHeight;
    m.isHaveVideo = isHaveVideo;
    m.headNum = HEAD_MEASURE_NUM;
    m.isNolinear = isNolinear;
    m.curCelf = trackClef(trackIndex);
    m.beatLead = beatLead();
    m.judgeClearance = judgeClearance;
}

Node* MusicalNotationGameLayer::createMeasureNode(int measureIndex, int trackIndex, const MultipleLineRender* line) {
    const int slot = slotOf(trackIndex);
    if (slot < 0) return nullptr;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    if (measureIndex < 0 || measureIndex >= tr.measureRenderArr.count()) return nullptr;
    MNMeasureNode& m = measureNode;
    prepareMeasure(m, tr, measureIndex, trackIndex, slot);
    // A game that draws some beats as pictures of its own leaves them without stems: their beams go too.
    m.beatsDrawn.clear();
    if (IsCreateBeatNodeEvent) {
        m.beatsDrawn.assign(static_cast<std::size_t>(tr.beatRenderArr.count()), true);
        for (int i = std::max(0, m.measureRender.beatOffsetLength); i < tr.beatRenderArr.count(); ++i) {
            const BeatRender& b = tr.beatRenderArr[static_cast<size_t>(i)];
            if (b.measureRenderIndex != measureIndex) break;
            m.beatsDrawn[static_cast<std::size_t>(i)] = IsCreateBeatNodeEvent(tr, i, b);
        }
    }
    m.lineRender = line;
    m.voiceShowArr = voiceShowArr;
    m.initMeasureNode(DRAW_GLOBAL_SCALE);
    const MeasureRender& record = tr.measureRenderArr[static_cast<size_t>(measureIndex)];
    const bool draw = !IsCreateMeasureNodeEvent || IsCreateMeasureNodeEvent(tr, measureIndex, record);
    // A measure a game keeps for itself shows only its bar line, unless bar lines are hidden too.
    // The bar line stands in the room the previous measure's last note leaves, as far left as both parts allow.
    const float splitX = calSplitX(measureIndex), timeX = calTimeSignatureX(splitX, measureIndex);
    if (draw) {
        // The signatures at the score's start stand in the head, when it has one.
        const bool signedInHead = measureIndex == 0 && !line && staveHeadShown();
        const float clef = m.drawMeasureNode(splitX, timeX, hiddenMeasureSplitFlag, hiddenMeasureEffectFlag,
                                             hiddenMeasureKeyAndTimeFlag || signedInHead);
        if (line && line->measureStartIndex == measureIndex) lineClefLeft = std::min(lineClefLeft, clef);
        // A wide key signature pushes the first clef further left than the lines begin.
        if (measureIndex == 0 && !line && !signedInHead)
            if (Node* drawn = m.getGameObject()) reachStaffLeft(slot, G::getPosition(*drawn).x + clef - 0.5f * lineSpaceHeight);
    } else if (!hiddenMeasureSplitFlag) m.drawSplit(splitX);
    if (OnCreateMeasureNodeEvent) OnCreateMeasureNodeEvent(tr, measureIndex, m.getGameObject(), record);
    return m.getGameObject();
}

Node* MusicalNotationGameLayer::createCustomNode(int index, int trackIndex, bool isCustemTempo) {
    float x = CURSOR_OFFSET_WIDTH + beatLead();
    if (isCustemTempo) {
        const TrackRender* tr = curTrackIndex < msRender.trackRenderArr.count()
                                    ? &msRender.trackRenderArr[static_cast<size_t>(curTrackIndex)]
                                    : nullptr;
        if (tr && index >= 0 && index < tr->tempoWidthOffsetArr.count())
            x += tr->tempoWidthOffsetArr[static_cast<size_t>(index)];
    } else {
        x += GetBeatRender(trackIndex, index).beatOffsetWidth;
    }
    struct Holder : MNNode {
        Node& take(const std::string& name, float px) { return takeNode(name, px, 0); }
    } holder;
    Node& n = holder.take("ccNode-" + std::to_string(index), x);
    const CustomNodeDelegate& hook = isCustemTempo ? OnCustomTempoNodeCreateEvent : OnCustomBeatNodeCreateEvent;
    if (Node* own = hook ? hook(trackIndex, index) : nullptr) own->setParent(&n, false);
    return &n;
}

float MusicalNotationGameLayer::_calSplitX(int index, int trackIndex, bool withVoices) const {
    if (trackIndex < 0 || trackIndex >= msRender.trackRenderArr.count()) return 0;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    if (index <= 0 || index >= tr.measureRenderArr.count()) return 0;
    const MeasureRender& m = tr.measureRenderArr[static_cast<size_t>(index)];
    if (m.measureRenderIndex == 0) return 0;
    const int lastIndex = m.beatOffsetLength - 1;
    if (lastIndex < 0 || lastIndex >= tr.beatRenderArr.count()) return 0;
    const BeatRender& last = tr.beatRenderArr[static_cast<size_t>(lastIndex)];
    const float head = MNNode::w(MNSpriteSet::Instance().noteHeadWhole) * DRAW_GLOBAL_SCALE;
    float free = last.beatWidth - head;
    if (withVoices) {
        const MeasureRender& prev = tr.measureRenderArr[static_cast<size_t>(index - 1)];
        const int voices =
            std::min({static_cast<int>(prev.voiceNum), prev.voiceArr.count(), prev.voiceIndexArr.count()});
        for (int v = 0; v < voices; ++v) {
            const int vi = prev.voiceIndexArr[static_cast<size_t>(v)];
            if (!notationrules::voiceShown(voiceShowArr, vi)) continue;
            const MeasureRender1& V = prev.voiceArr[static_cast<size_t>(v)];
            const int lv = std::min(V.length, V.beatRenderArr.count()) - 1;
            if (lv < 0) continue;
            const BeatRender& lastv = V.beatRenderArr[static_cast<size_t>(lv)];
            if (prev.measureOffsetWidth + lastv.beatOffsetMeasureWidth > last.beatOffsetWidth)
                free = lastv.beatWidth - head;
        }
    }
    const float base = mnRenderInfor.baseNoteWidth;
    return free / 2 >= base ? -base : -std::max(free, 0.f) / 2;
}

float MusicalNotationGameLayer::calSplitX(int index) const {
    const float r1 = _calSplitX(index, curTrackIndex, true);
    if (!CombineFlag()) return std::max(r1, -10000.f);
    return std::max(r1, _calSplitX(index, combineTrackIndex, true));
}

float MusicalNotationGameLayer::calTimeSignatureX(float value, int index) const {
    if (index <= 0) return value;
    const float r1 = _calSplitX(index, curTrackIndex, false);
    if (!CombineFlag()) return std::max(r1, -10000.f);
    return std::max(r1, _calSplitX(index, combineTrackIndex, false));
}

Node* MusicalNotationGameLayer::createBeatNode(int beatIndex, int trackIndex) {
    const int slot = slotOf(trackIndex);
    if (slot < 0) return nullptr;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    if (beatIndex < 0 || beatIndex >= tr.beatRenderArr.count()) return nullptr;
    MNBeatNode& b = beatNode;
    b.beatRender = tr.beatRenderArr[static_cast<size_t>(beatIndex)];
    b.beatRenderArr = &tr.beatRenderArr;
    b.beatCount = tr.beatRenderArr.count();
    const int mi = b.beatRender.measureRenderIndex;
    b.measureRender =
        mi >= 0 && mi < tr.measureRenderArr.count() ? tr.measureRenderArr[static_cast<size_t>(mi)] : MeasureRender{};
    b.spriteSet = &MNSpriteSet::Instance();
    b.spaceHeight = lineSpaceHeight;
    b.cursorOffsetWidth = CURSOR_OFFSET_WIDTH + beatLead();
    b.isGameMode = isGameMode;
    b.isDrawNoteTail = isDrawNoteTail;
    b.isCombineTrack = slot > 0;
    b.combineTrackIndex = CombineTrackIndex();
    b.voiceShowArr = voiceShowArr;
    b.isDrawPosLine = drawPosLine;
    b.emptyIsDog = emptyIsDog;
    b.dogScale = dogScale;
    // The measure's bar lines, from the head's place: each stands in the room before its measure (no line opens the
    // track's first measure, whose rest is measured from the measure's start).
    b.barLeft = b.barRight = 0;
    if (mi >= 0 && mi < tr.measureRenderArr.count()) {
        const MeasureRender& m = b.measureRender;
        const float head = b.beatRender.beatOffsetWidth + beatLead();
        b.barLeft = m.measureOffsetWidth + (mi > 0 ? calSplitX(mi) : 0) - head;
        b.barRight =
            mi + 1 < tr.measureRenderArr.count()
                ? tr.measureRenderArr[static_cast<size_t>(mi + 1)].measureOffsetWidth + calSplitX(mi + 1) - head
                : m.measureOffsetWidth + m.measureWidth - head;
    }
    b.startsLine = b.endsLine = false;
    if (MULTIPLE_LINE_MODE)
        for (const MultipleLineRender& line : multipleLineRenderArr) {
            const int part = slot > 0 ? 1 : 0;
            if (part < line.beatStartIndexArr.count() && line.beatStartIndexArr[static_cast<size_t>(part)] == beatIndex)
                b.startsLine = true;
            if (part < line.beatEndIndexArr.count() && line.beatEndIndexArr[static_cast<size_t>(part)] == beatIndex)
                b.endsLine = true;
        }
    b.initBeatNode(DRAW_GLOBAL_SCALE);
    const BeatRender record = tr.beatRenderArr[static_cast<size_t>(beatIndex)];
    if (!IsCreateBeatNodeEvent || IsCreateBeatNodeEvent(tr, beatIndex, record)) b.drawBeatNode();
    Node* made = b.getGameObject();
    if (OnCreateBeatNodeEvent) OnCreateBeatNodeEvent(tr, beatIndex, made, record);
    if (made) {
        if (const int status = beatStatuses.get(trackIndex, beatIndex); status != beatstatus::plain)
            applyStatus(*made, status, b.beatRender);
    }
    return made;
}

Node* MusicalNotationGameLayer::createEffectNode(int index, int trackIndex, const std::string& kind,
                                                 const EffectRender& record) {
    if (slotOf(trackIndex) < 0 || !spanOf(record) || effectKindName(record) != kind) return nullptr;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    MNEffectNode& e = effectNode;
    e.effectRender = record;
    e.effectIndex = index;
    e.beatRenderArr = &tr.beatRenderArr;
    e.spriteSet = &MNSpriteSet::Instance();
    e.spaceHeight = lineSpaceHeight;
    e.cursorOffsetWidth = CURSOR_OFFSET_WIDTH + beatLead();
    e.beatLead = beatLead();
    e.measureRenderArr = &tr.measureRenderArr;
    e.initEffectNode(DRAW_GLOBAL_SCALE);
    return e.getGameObject();
}

Node* MusicalNotationGameLayer::createLyricsNode(int index, int trackIndex) {
    if (slotOf(trackIndex) < 0) return nullptr;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    if (index < 0 || index >= tr.lyricsRenderArr.count()) return nullptr;
    MNLyricsNode& l = lyricsNode;
    l.lyricsRender = tr.lyricsRenderArr[static_cast<size_t>(index)];
    // Syllables joined to the next are written with "_" by some scores.
    std::replace(l.lyricsRender.data.begin(), l.lyricsRender.data.end(), '_', ' ');
    l.lyricsRenderArr = &tr.lyricsRenderArr;
    l.beatRenderArr = &tr.beatRenderArr;
    l.lyricsIndex = index;
    l.spriteSet = &MNSpriteSet::Instance();
    l.spaceHeight = lineSpaceHeight;
    l.cursorOffsetWidth = CURSOR_OFFSET_WIDTH + beatLead();
    // The rows stand under the staff, clear of its lowest notes and stems (extra voices shown included), at the
    // layer's text size.
    l.fontSize = chordFontSize();
    // A syllable stands centred under its note's head, which its beat draws right of the beat's x.
    l.radius = lyricHeadCentre(index, trackIndex);
    l.rowY = lyricsRowY(trackIndex);
    l.lowerRowY = lowerLyricsRowY(trackIndex);
    l.initLyricsNode();
    l.drawLyricsNode(false, false);
    return l.getGameObject();
}

float MusicalNotationGameLayer::lyricsRowY(int trackIndex) const {
    return std::min(-4.2f * lineSpaceHeight, lowestNoteY(trackIndex) - 1.6f * lineSpaceHeight);
}

float MusicalNotationGameLayer::lowerLyricsRowY(int trackIndex) const {
    return lyricsRowY(trackIndex) - 1.6f * lineSpaceHeight;
}

float MusicalNotationGameLayer::footroom() const {
    if (trackIndexArr.empty()) return 0;
    const int last = trackIndexArr.back();
    if (last < 0 || last >= msRender.trackRenderArr.count() ||
        msRender.trackRenderArr[static_cast<size_t>(last)].lyricsRenderArr.count() == 0)
        return 0;
    return -lowerLyricsRowY(last) + chordFontSize();
}

float MusicalNotationGameLayer::lowestNoteY(int trackIndex) const {
    if (auto known = lowestNoteYArr.find(trackIndex); known != lowestNoteYArr.end()) return known->second;
    float lowest = 0;
    if (trackIndex >= 0 && trackIndex < msRender.trackRenderArr.count()) {
        const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
        auto take = [&](const BeatRender& b) {
            if (b.isEmpty != 1) lowest = std::min({lowest, b.startY, b.endY});
        };
        for (const BeatRender& b : tr.beatRenderArr) take(b);
        for (const MeasureRender& m : tr.measureRenderArr)
            for (const notationrules::ShownVoice& v : notationrules::shownVoices(m, voiceShowArr))
                for (const BeatRender& b : v.voice->beatRenderArr) take(b);
    }
    lowestNoteYArr[trackIndex] = lowest;
    return lowest;
}

Node* MusicalNotationGameLayer::createChordNode(int index, int trackIndex) {
    if (slotOf(trackIndex) < 0) return nullptr;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    if (index < 0 || index >= tr.chordRenderArr.count()) return nullptr;
    MNChordNode& c = chordNode;
    c.chordRender = tr.chordRenderArr[static_cast<size_t>(index)];
    c.chordRenderIndex = index;
    c.spriteSet = &MNSpriteSet::Instance();
    c.noteHeadSprite = c.spriteSet->noteHeadWhole;
    c.spaceHeight = lineSpaceHeight;
    c.cursorOffsetWidth = CURSOR_OFFSET_WIDTH + beatLead();
    c.fontSize = chordFontSize();
    c.initChordNode();
    // A name over high stems or a beam stands clear of them: its foot rises to 0.4 of a space over the highest stem
    // end under it.
    const float sp = lineSpaceHeight,
                right = c.chordRender.chordOffsetWidth + std::max(c.chordRender.chordWidth, 3 * sp);
    float highest = 0;
    for (int b = std::max(0, c.chordRender.beatRenderIndex); b < tr.beatRenderArr.count(); ++b) {
        const BeatRender& beat = tr.beatRenderArr[static_cast<size_t>(b)];
        if (beat.beatOffsetWidth >= right) break;
        if (beat.isEmpty != 1) highest = std::max({highest, beat.startY, beat.endY});
    }
    if (Node* o = c.getGameObject(); o && highest - 0.2f * sp > 5 * sp)
        G::setPosition(*o, G::getPosition(*o).x, highest - 0.2f * sp);
    c.drawChordNode(false);
    return c.getGameObject();
}

void MusicalNotationGameLayer::setBeatStatus(int track, int beatIndex, int status) {
    beatStatuses.set(track, beatIndex, status);
    auto pos = std::find(trackIndexArr.begin(), trackIndexArr.end(), track);
    if (pos == trackIndexArr.end()) return;
    const int slot = static_cast<int>(pos - trackIndexArr.begin());
    const auto& items = nodeWindow.items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == KindBeat && items[i].track == slot && items[i].index == beatIndex) {
            if (Node* n = liveNodes[i].get()) {
                const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(track)];
                applyStatus(*n, status, tr.beatRenderArr[static_cast<size_t>(beatIndex)]);
            }
            break;
        }
}

int MusicalNotationGameLayer::beatStatus(int track, int beatIndex) const {
    return beatStatuses.get(track, beatIndex);
}

Color MusicalNotationGameLayer::statusColor(int status) const {
    return beatStatusColor(status, rightBeatColor, wrongBeatColor);
}

void MusicalNotationGameLayer::applyStatus(Node& beat, int status, const BeatRender& record) {
    if (isTeacherSing) return;
    if (ChangeBeatColorEvent) {
        ChangeBeatColorEvent(status, beat, record);
        return;
    }
    Color c = statusColor(status);
    if (status == beatstatus::plain && isGameMode && !record.noteRenderLinearArr.empty())
        c = MNBeatNode::getGameBeatColor(record.noteRenderLinearArr[0]);
    beat.visit([&](const Node& n) {
        if (n.name().ends_with("doColor")) setGlyphColor(const_cast<Node&>(n), c);
        return true;
    });
}

} // namespace pellomar
