// What the two rhythm games share: a row of pieces, one per beat of a score track, that scrolls under a fixed cursor.
// The pieces lie where the score's layout put their beats and are taken from object pools.
#pragma once

#include "platform/scene/node.h"

#include <map>

namespace pellomar {

class MusicalNotationGameLayer;
class RectTransform;
struct TrackRender;

/// One track of the game layer's score, measured from the left edge of its first beat.
struct BeatTrack {
    const TrackRender* track = nullptr;

    /// The layer's track `trackNum`, or none when the layer or the track is missing.
    static BeatTrack of(const MusicalNotationGameLayer* layer, int trackNum);

    explicit operator bool() const { return track != nullptr; }
    /// A beat's width and its start, as laid out; 0 outside the track.
    float widthOf(int beat) const;
    float offsetOf(int beat) const;
    /// Pixels a second within a beat: its width over its length, or `fallback` where either is missing.
    float speedOf(int beat, float fallback) const;
    /// How far the row has moved `t` seconds into the score: each beat is crossed at its own pace.
    float xAt(float t, float fallback) const;
};

/// The pieces on a row by beat. A piece is named "<pool>-<beat>", so that it finds its pool again.
using BeatPieces = std::map<int, Ref<Node>>;

/// Makes the pool `pool` of ten inactive pieces from a game template under `root`; the pool's template, or null when
/// the file is missing.
Node* makePiecePool(Node& root, const char* pool, const char* templateFile);
/// Takes a piece for `beat` from `pool`, hangs it on `row` and keeps it in `pieces`; null when the pool gives none.
Node* takePiece(BeatPieces& pieces, const char* pool, int beat, Node& row);
/// Lays a piece along the row: its left bottom corner at (`x`, `bottom`), `width` wide (at least 1), its height kept.
void stretchPiece(RectTransform& rt, float x, float width, float bottom);
/// Hands every piece back to its pool and forgets them.
void putBackPieces(BeatPieces& pieces);

} // namespace pellomar
