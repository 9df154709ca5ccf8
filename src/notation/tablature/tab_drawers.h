// What every tablature view hands the drawers of its beats, measures, lyrics and chords, and one call per family
// that fills a drawer from it and draws one record. The band, the vertical stave and the choice fragments differ
// only in these settings.
#pragma once

#include "engines/score/render_tree.h"
#include "platform/scene/node.h"

#include <vector>

namespace pellomar {

class CCStaveSpriteSet;
class CCBeatNode;
class CCMeasureNode;
class CCLyricsNode;
class CCChordNode;

struct TabDrawContext {
    const Array<BeatRender>* beats = nullptr;
    const Array<MeasureRender>* measures = nullptr;
    const Array<LyricsRender>* lyrics = nullptr;
    CCStaveSpriteSet* spriteSet = nullptr;
    Ref<Node> spriteNode;
    float spaceHeight = 32, baseNoteWidth = 40, cursorOffsetWidth = 0;
    int stringNum = 6;
    std::vector<float> yArr;
    /// The small style of the half-screen band, the vertical stave and the choice staves.
    bool small = false;
    /// Note backgrounds and bar lines as images instead of meshes.
    bool noShader = false;
    /// 1 on the vertical and choice staves, 0 on the band.
    int vMode = 0;

    /// A context over a laid-out score: its beats, measures and lyrics (none for a choice fragment), the sprites,
    /// the spacing the score was laid out with and the strings' heights; the look's flags stay as they are.
    static TabDrawContext of(const Array<BeatRender>& beats, const Array<MeasureRender>& measures,
                             const Array<LyricsRender>* lyrics, CCStaveSpriteSet* spriteSet, Ref<Node> spriteNode,
                             const RenderInfor& info, int stringNum, std::vector<float> yArr);
};

Node* drawTabBeat(CCBeatNode& drawer, const TabDrawContext& c, const BeatRender& beat, int beatCount);
/// `topicMode` 1 draws a choice fragment's measure; `small` is not used for measures of the vertical stave.
Node* drawTabMeasure(CCMeasureNode& drawer, const TabDrawContext& c, const MeasureRender& measure, int beatCount,
                     int measureCount, bool small, int topicMode);
/// Measure `index` of the context's measures (none past them); the first has the capo and tuning of `track` drawn
/// before it, `capoX` from its left.
Node* drawTabTrackMeasure(CCMeasureNode& drawer, const TabDrawContext& c, int index, int beatCount, int measureCount,
                          bool small, const TrackRender* track, float capoX);
Node* drawTabLyric(CCLyricsNode& drawer, const TabDrawContext& c, int index);
Node* drawTabChord(CCChordNode& drawer, const TabDrawContext& c, const ChordRender& chord);

/// Stops and frees the MIDI player and the audio engine, and the native score when the view parsed it.
void freeTabEngines(bool freeScore);

} // namespace pellomar
