/*
 * Converts score time into row positions and manages the pooled pieces that lie on the row.
 * BeatTrack is a view that borrows the layer's track, so it must not outlive that data. A pool is
 * made first, then pieces are taken and stretched into place, and finally all are put back
 * together. The piece's name links these steps, because it is the only record of the pool it came
 * from.
 */
#include "games/rhythm/beat_row.h"

#include "core/nodes/object_pool.h"
#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_assets.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "platform/script/template.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <string>

namespace pellomar {

BeatTrack BeatTrack::of(const MusicalNotationGameLayer* layer, int trackNum) {
    if (!layer || layer->render().trackRenderArr.count() <= trackNum) return {};
    return {&layer->render().trackRenderArr[static_cast<std::size_t>(trackNum)]};
}

float BeatTrack::widthOf(int beat) const {
    if (!track || beat < 0 || beat >= track->beatWidthArr.count()) return 0;
    return track->beatWidthArr[static_cast<std::size_t>(beat)];
}

float BeatTrack::offsetOf(int beat) const {
    if (!track || beat < 0 || beat >= track->beatWidthOffsetArr.count()) return 0;
    // Subtracting the first offset puts beat 0 at zero: offsets 40 and 100 make beat 1 start at
    // 60.
    return track->beatWidthOffsetArr[static_cast<std::size_t>(beat)] - track->beatWidthOffsetArr[0];
}

float BeatTrack::speedOf(int beat, float fallback) const {
    if (!track || beat < 0 || beat >= track->beatRenderArr.count()) return fallback;
    const float seconds = track->beatRenderArr[static_cast<std::size_t>(beat)].beatTime;
    const float width = widthOf(beat);
    return seconds > 0 && width > 0 ? width / seconds : fallback;
}

float BeatTrack::xAt(float t, float fallback) const {
    if (!track || track->beatRenderArr.count() == 0) return t * fallback;
    const int n = track->beatRenderArr.count();
    // Finds the last beat that has started by t. Before the first beat k stays 0, and after the
    // last one the row runs on at that beat's speed.
    int k = 0;
    while (k + 1 < n && track->beatRenderArr[static_cast<std::size_t>(k + 1)].beatOffsetTime <= t) ++k;
    const BeatRender& b = track->beatRenderArr[static_cast<std::size_t>(k)];
    // For a beat starting at 1 s and offset 120, 60 wide and 0.5 s long, t = 1.25 gives 120 + 0.25
    // * 120 = 150.
    return offsetOf(k) + (t - b.beatOffsetTime) * speedOf(k, fallback);
}

Node* makePiecePool(Node& root, const char* pool, const char* templateFile) {
    const Template* t = LittleGameAssets::LoadFile(templateFile);
    if (!t) return nullptr;
    Node& copy = t->instantiate(&root);
    copy.setActive(false);
    ObjectPool::getInstance().createPool(pool, 10, copy);
    return &copy;
}

Node* takePiece(BeatPieces& pieces, const char* pool, int beat, Node& row) {
    Node* piece = ObjectPool::getInstance().take(pool);
    if (!piece) return nullptr;
    piece->setName(std::string(pool) + "-" + std::to_string(beat));
    piece->setParent(&row, false);
    pieces[beat] = Ref<Node>(piece);
    return piece;
}

void stretchPiece(RectTransform& rt, float x, float width, float bottom) {
    // The height is read before the anchors move, since the rect depends on them. With both
    // anchors on one point, the size delta is then the full size.
    const float h = rt.rect().height;
    rt.setAnchors({0, 0.5f}, {0, 0.5f});
    rt.setPivot({0, 0});
    rt.setSizeDelta({std::max(width, 1.0f), h});
    rt.setAnchoredPosition({x, bottom});
}

void putBackPieces(BeatPieces& pieces) {
    ObjectPool& pool = ObjectPool::getInstance();
    // Cutting at the last dash keeps pool names that contain dashes whole: "a-b-12" goes back to
    // "a-b". Renaming a piece while it is on the row would break this.
    for (auto& [beat, ref] : pieces)
        if (Node* n = ref.get()) pool.put(n->name().substr(0, n->name().rfind('-')), *n);
    pieces.clear();
}

} // namespace pellomar
