/*
 * Steers the notation layer on the same node and turns its render data into the x positions from
 * which the game builds its spans. onCreated finds that layer and hooks the measure event; initUI
 * passes the sizes on, and initData loads a score. The hidden-measure list is read as each measure
 * node is reported, so set it before loading or call redraw afterwards. The position getters read
 * the current track afresh and return empty lists when there is none.
 */
#include "games/barlines/drag_mn_common_layer.h"

#include "engines/score/render_tree.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/gamenodes/mn_node.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "utils/log/log.h"

#include <algorithm>
#include <filesystem>

namespace pellomar {

namespace {
constexpr const char* kTag = "DragMNCommonLayer";
constexpr const char* kDemoScore = "qvt/demo.qvt";
constexpr float kTrackSpace = 200;
} // namespace

void DragMNCommonLayer::describe(Type<DragMNCommonLayer>& type) {
    type.field("cursorOffsetWidth", &DragMNCommonLayer::cursorOffsetWidth)
        .field("spaceHeight", &DragMNCommonLayer::spaceHeight)
        .field("baseNoteWidth", &DragMNCommonLayer::baseNoteWidth)
        .field("headNum", &DragMNCommonLayer::headNum)
        .method("initUI", &DragMNCommonLayer::initUI)
        .method("Reset", &DragMNCommonLayer::Reset)
        .method("setEnableScroll", &DragMNCommonLayer::setEnableScroll);
}

void DragMNCommonLayer::onCreated() {
    // The newest layer takes over current(), even while an older one is still alive.
    mnLayer = Ref<DragMNCommonLayer>(this);
    MusicalNotationGameLayer& layer = MusicalNotationGameLayer::on(node());
    layer_ = Ref<MusicalNotationGameLayer>(&layer);
    // initData does nothing until layer_ is set just above, so the handler is in place before a
    // score can be loaded through this class.
    layer.OnCreateMeasureNodeEvent = bind(this, &DragMNCommonLayer::onMeasureNode);
    layer.hiddenCursorNode(true);
}

void DragMNCommonLayer::onDestroyed() {
    // Only the layer still holding the slot empties it. Otherwise an old layer destroyed after a
    // new one was made would leave current() null.
    if (mnLayer.get() == this) mnLayer = Ref<DragMNCommonLayer>();
}

void DragMNCommonLayer::initUI() {
    // The sizes are read at the moment of the call, so a field changed later reaches the notation
    // layer only through another initUI.
    if (MusicalNotationGameLayer* l = layer())
        l->initUI(baseNoteWidth, spaceHeight, kTrackSpace, headNum, false, cursorOffsetWidth, false, true, false);
}

void DragMNCommonLayer::setHiddenMeasureIndexArr(const std::vector<int>& indexArr) { hiddenMeasureIndexList = indexArr; }

bool DragMNCommonLayer::initData(const std::string& qvtPath, const std::string&) {
    MusicalNotationGameLayer* l = layer();
    if (!l) return false;
    std::error_code error;
    // The error_code overload reports a bad path without throwing. An empty path, a directory and
    // a missing file all lead to the demo score.
    const bool there = !qvtPath.empty() && std::filesystem::is_regular_file(qvtPath, error);
    if (!there) Log::E(kTag, "no score at " + qvtPath + "; the demo score is shown", false);
    // The result speaks for the score actually shown, so it can be true with the demo in place of
    // the one asked for.
    const bool loaded = l->initData(there ? qvtPath : kDemoScore);
    l->hiddenCursorNode(true);
    return loaded;
}

void DragMNCommonLayer::onMeasureNode(const TrackRender&, int index, Node* measureObj, const MeasureRender&) {
    if (!measureObj || std::find(hiddenMeasureIndexList.begin(), hiddenMeasureIndexList.end(), index) ==
                           hiddenMeasureIndexList.end())
        return;
    // The measure's leading bar line stands at or left of its start; the closing bar lines of the last measure
    // stand at its end. Only the leading one is left transparent.
    for (auto& child : measureObj->children()) {
        auto* glyph = child->get<SpriteRenderer>();
        // Bar lines are recognised by sharing the very same sprite object, so glyphs drawn with
        // another sprite are left alone.
        if (!glyph || glyph->sprite() != MNSpriteSet::Instance().unit44.get()) continue;
        // Half a unit of slack for the leading line: one at 0.3 is still hidden, while a closing
        // line at 200 is skipped.
        if (child->transform().localPosition().x > 0.5f) continue;
        // Only the alpha changes, so the child stays in the measure and keeps its colour.
        glyph->color = glyph->color.withAlpha(0);
    }
}

void DragMNCommonLayer::redraw() {
    if (MusicalNotationGameLayer* l = layer()) l->ReloadStave();
}

const TrackRender* DragMNCommonLayer::track() const {
    MusicalNotationGameLayer* l = layer();
    if (!l) return nullptr;
    const int t = l->CurTrackIndex();
    const auto& tracks = l->render().trackRenderArr;
    // The index is checked because the pointer returned leads into the notation layer's own array.
    // Fetch it again after a load instead of keeping it.
    if (t < 0 || t >= tracks.count()) return nullptr;
    return &tracks[static_cast<std::size_t>(t)];
}

int DragMNCommonLayer::measureCount() const {
    const TrackRender* tr = track();
    return tr ? tr->measureRenderArr.count() : 0;
}

std::vector<float> DragMNCommonLayer::getBeatWidthOffsetArr() const {
    std::vector<float> out;
    const TrackRender* tr = track();
    MusicalNotationGameLayer* l = layer();
    if (!tr || !l) return out;
    // Adding the cursor offset moves score positions into the content's x: a beat at 80 with an
    // offset of 150 stands at 230.
    for (int k = 0; k < tr->beatRenderArr.count(); ++k)
        out.push_back(tr->beatRenderArr[static_cast<std::size_t>(k)].beatOffsetWidth + l->CURSOR_OFFSET_WIDTH);
    return out;
}

std::vector<float> DragMNCommonLayer::getBeatWidthArr() const {
    std::vector<float> out;
    // These are lengths, not positions, so the cursor offset is not added.
    if (const TrackRender* tr = track())
        for (int k = 0; k < tr->beatRenderArr.count(); ++k)
            out.push_back(tr->beatRenderArr[static_cast<std::size_t>(k)].beatWidth);
    return out;
}

std::vector<float> DragMNCommonLayer::getMeasureOffsetWidthArr() const {
    std::vector<float> out;
    const TrackRender* tr = track();
    MusicalNotationGameLayer* l = layer();
    if (!tr || !l) return out;
    for (int i = 0; i < tr->measureRenderArr.count(); ++i)
        out.push_back(tr->measureRenderArr[static_cast<std::size_t>(i)].measureOffsetWidth + l->CURSOR_OFFSET_WIDTH);
    return out;
}

std::vector<float> DragMNCommonLayer::getFirstBeatOffsetWidthArr() const {
    std::vector<float> out;
    const TrackRender* tr = track();
    const std::vector<float> beats = getBeatWidthOffsetArr();
    const std::vector<float> starts = getMeasureOffsetWidthArr();
    // A track exists only with a layer, so past this check `starts` has one entry for each measure
    // and can be indexed by `i`.
    if (!tr) return out;
    for (int i = 0; i < tr->measureRenderArr.count(); ++i) {
        const int first = tr->measureRenderArr[static_cast<std::size_t>(i)].beatOffsetLength;
        const float start = starts[static_cast<std::size_t>(i)];
        // The larger value keeps the result from falling left of the measure's start: start 400
        // and first beat 425 give 425. A first-beat index outside the list gives the start.
        out.push_back(first >= 0 && first < static_cast<int>(beats.size())
                          ? std::max(start, beats[static_cast<std::size_t>(first)])
                          : start);
    }
    return out;
}

std::vector<float> DragMNCommonLayer::getPreMeasureOffsetWidthArr() const {
    std::vector<float> out;
    const TrackRender* tr = track();
    MusicalNotationGameLayer* l = layer();
    if (!tr || !l) return out;
    const std::vector<float> beats = getBeatWidthOffsetArr();
    // One amount, from the pauseWhole picture and the draw scale, is added after every last beat,
    // whatever note stands there.
    const float rest = MusicalNotation::MNNode::w(MNSpriteSet::Instance().pauseWhole) * l->DRAW_GLOBAL_SCALE;
    for (int i = 0; i < tr->measureRenderArr.count(); ++i) {
        if (i == 0) {
            // The 0 keeps entries lined up with measure indices; dragSpans begins at 1 and never
            // reads it.
            out.push_back(0);
            continue;
        }
        const MeasureRender& prev = tr->measureRenderArr[static_cast<std::size_t>(i - 1)];
        // Index of the previous measure's last beat: 4 beats beginning at beat 4 give 4 + 4 - 1 =
        // 7. An index outside the list yields 0 below.
        const int last = prev.length + prev.beatOffsetLength - 1;
        out.push_back(last >= 0 && last < static_cast<int>(beats.size()) ? beats[static_cast<std::size_t>(last)] + rest
                                                                          : 0);
    }
    return out;
}

int DragMNCommonLayer::Numerator() const {
    const TrackRender* tr = track();
    // Only the first measure is asked, so a later change of metre does not show. Without a measure
    // the answer is 4.
    return tr && tr->measureRenderArr.count() > 0 ? tr->measureRenderArr[0].numerator : 4;
}

int DragMNCommonLayer::Denominator() const {
    const TrackRender* tr = track();
    return tr && tr->measureRenderArr.count() > 0 ? tr->measureRenderArr[0].denominator : 4;
}

int DragMNCommonLayer::Tempo() const {
    MusicalNotationGameLayer* l = layer();
    return l ? l->qvtInfo().tempo : 0;
}

float DragMNCommonLayer::contentWidth() const {
    const TrackRender* tr = track();
    MusicalNotationGameLayer* l = layer();
    // Carries the same cursor offset as the beat and measure positions, so they can be compared
    // directly.
    return tr && l ? tr->totalWidth + l->CURSOR_OFFSET_WIDTH : 0;
}

Node* DragMNCommonLayer::contentNode() const {
    MusicalNotationGameLayer* l = layer();
    return l ? l->GetPart1ContentNode() : nullptr;
}

void DragMNCommonLayer::setEnableScroll(bool enable) {
    if (MusicalNotationGameLayer* l = layer()) l->setEnableScroll(enable);
}

void DragMNCommonLayer::Reset() {
    if (MusicalNotationGameLayer* l = layer()) l->Reset();
}

} // namespace pellomar
