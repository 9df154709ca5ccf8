// The records of the multi-track score: what kind of score it is, how each shown track is drawn, how the view
// shows it, which hand plays, and the shown tracks and lines the layout is built from.
#pragma once

#include "engines/score/render_tree.h"

#include <functional>
#include <vector>

namespace pellomar {

class Node;

namespace MultiScore {

enum class ScoreType { MusicalNotation = 0, GuitarTabs = 1, NumberedNotation = 2, ChordTabs = 3, ZqTrainer = 4, JazzDrum = 5 };
enum class TrackType { MusicalNotation = 0, GuitarTabs = 1, NumberedNotation = 2, JazzDrum = 3, ChordName = 4, Lyrics = 5 };
enum class ShowMode { Horizontal = 0, Vertical = 1, Page = 2 };
enum class HandMode { Hands = 0, LeftHand = 1, RightHand = 2 };
/// How the practice engine runs the score: wait at each note, play along, one line at a time, or only listen.
enum class PlayMode { UnSet = 0, PlayWait = 1, Play = 2, Section = 3, Listen = 4 };

using VoidDelegate = std::function<void()>;
/// (micro-beat index, its entries: triples of track, voice, beat)
using CollisionDelegate = std::function<void(int index, const std::vector<int>& datas)>;
using BeatCreateDelegate = std::function<void(int trackIndex, int beatIndex, Node* beatObj)>;
using VoiceBeatCreateDelegate =
    std::function<void(int trackIndex, int measureIndex, int voiceIndex, int beatIndex, Node* beatObj)>;

/// A window of consecutive item indexes that have nodes now; empty when none.
struct IndexWindow {
    Array<int> indexes;
    int length() const { return indexes.count(); }
};

/// The six kinds of span marks, in drawing order, with the names their nodes carry.
enum class EffectKind { OctaveAB = 0, Crescendo, LetRing, Vibrato, Trill, Torus };
inline constexpr int kEffectKinds = 6;
inline constexpr const char* kEffectNames[kEffectKinds] = {"OctaveABRender", "CrescendoRender", "LetRingRender",
                                                           "VibratoRender",  "TrillRender",     "TorusRender"};

/// One shown track, in display order.
struct TrackInfor {
    int index = 0;
    TrackType trackType = TrackType::MusicalNotation;
    int trackIndex = 0;
    float trackContentHeight = 0, topContentHeight = 0, bottomContentHeight = 0;
    Node* trackContentNode = nullptr;
    Node* stringContentNode = nullptr;
    Node *beatContentNode = nullptr, *measureContentNode = nullptr, *chordContentNode = nullptr,
         *effectContentNode = nullptr, *lyricsContentNode = nullptr;
    IndexWindow beats, measures, chords, lyrics;
    IndexWindow effects[kEffectKinds];
};

/// One line of the vertical and page views.
struct LineInfor {
    int page = 0;
    int index = 0;
    int measureStartIndex = 0, measureEndIndex = 0;
    int microBeatStartIndex = 0, microBeatEndIndex = 0;
    float lineHeight = 0, linePositionY = 0;
    /// Per shown track.
    std::vector<int> beatStartIndexArr, beatEndIndexArr, chordStartIndexArr, chordEndIndexArr, lyricsStartIndex,
        lyricsEndIndex;
    /// Per effect kind, two lists per shown track: list t for track t, list t + n for what goes on into the next line.
    std::vector<std::vector<SpanRender>> effectLists[kEffectKinds];
};

} // namespace MultiScore
} // namespace pellomar
