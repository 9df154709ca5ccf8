/*
 * Fills a drawer's fields from the shared settings and one record, then runs its init and draw
 * steps and returns its game object. Each family follows that order, so a setting added to
 * TabDrawContext reaches a drawer only if it is copied here before the init call. Measures of a
 * track and lyrics are picked by index and give null when the index is out of range; the other two
 * take the record itself. Engine shutdown for the views sits at the end.
 */
#include "notation/tablature/tab_drawers.h"

#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "engines/score/qvt_parse.h"
#include "notation/tablature/cc_beat_node.h"
#include "notation/tablature/cc_chord_lyrics_nodes.h"
#include "notation/tablature/cc_measure_node.h"

#include <utility>

namespace pellomar {

// The context stores the addresses of the score's arrays, not copies, so the score must outlive
// the context and must not be replaced under it. The cursor offset, small, noShader and vMode keep
// their defaults until the caller sets them.
TabDrawContext TabDrawContext::of(const Array<BeatRender>& beats, const Array<MeasureRender>& measures,
                                  const Array<LyricsRender>* lyrics, CCStaveSpriteSet* spriteSet, Ref<Node> spriteNode,
                                  const RenderInfor& info, int stringNum, std::vector<float> yArr) {
    TabDrawContext c;
    c.beats = &beats;
    c.measures = &measures;
    c.lyrics = lyrics;
    c.spriteSet = spriteSet;
    c.spriteNode = std::move(spriteNode);
    c.spaceHeight = info.spaceHeight;
    c.baseNoteWidth = info.baseNoteWidth;
    c.stringNum = stringNum;
    c.yArr = std::move(yArr);
    return c;
}

Node* drawTabBeat(CCBeatNode& d, const TabDrawContext& c, const BeatRender& beat, int beatCount) {
    d.beatRender = beat;
    d.beatRenderArr = c.beats;
    d.beatCount = beatCount;
    d.spaceHeight = c.spaceHeight;
    d.spriteSet = c.spriteSet;
    d.stringNum = c.stringNum;
    d.spriteNode = c.spriteNode;
    d.measureRenderArr = c.measures;
    d.baseNoteWidth = c.baseNoteWidth;
    d.cursorOffsetWidth = c.cursorOffsetWidth;
    d.yArr = c.yArr;
    d.scaleSizeFlag = c.small;
    d.noShader = c.noShader;
    d.initBeatNode();
    d.drawBeatNode(c.vMode);
    return d.getGameObject();
}

Node* drawTabMeasure(CCMeasureNode& d, const TabDrawContext& c, const MeasureRender& measure, int beatCount,
                     int measureCount, bool small, int topicMode) {
    d.measureRender = measure;
    d.beatRenderArr = c.beats;
    d.beatCount = beatCount;
    d.measureRenderArr = c.measures;
    d.measureCount = measureCount;
    d.spaceHeight = c.spaceHeight;
    d.baseNoteWidth = c.baseNoteWidth;
    d.spriteSet = c.spriteSet;
    d.stringNum = c.stringNum;
    d.spriteNode = c.spriteNode;
    d.cursorOffsetWidth = c.cursorOffsetWidth;
    d.yArr = c.yArr;
    // The size style comes from the parameter, not from c.small as for beats and chords, so a view
    // can draw small beats beside measures of normal size.
    d.scaleSizeFlag = small;
    d.noShader = c.noShader;
    d.initMeasureNode();
    d.drawMeasureNode(c.vMode, topicMode);
    return d.getGameObject();
}

Node* drawTabTrackMeasure(CCMeasureNode& d, const TabDrawContext& c, int index, int beatCount, int measureCount,
                          bool small, const TrackRender* track, float capoX) {
    // The index must lie below both the caller's count and the array's own; a refused index leaves
    // the drawer untouched.
    if (!c.measures || index < 0 || index >= measureCount || index >= c.measures->count()) return nullptr;
    Node* n = drawTabMeasure(d, c, (*c.measures)[static_cast<std::size_t>(index)], beatCount, measureCount, small, 0);
    // Capo and tuning are added after drawTabMeasure() because they use the same drawer, which by
    // then is filled and initialised. Without a track the measure is drawn alone.
    if (index == 0 && track) {
        std::vector<int> tune(track->tuneArr.begin(), track->tuneArr.end());
        d.drawCapoTune(track->capo, tune, track->instrument, track->stringNum, capoX);
    }
    return n;
}

Node* drawTabLyric(CCLyricsNode& d, const TabDrawContext& c, int index) {
    // A context without lyrics is allowed and yields null here, as does an index outside the
    // array.
    if (!c.lyrics || index < 0 || index >= c.lyrics->count()) return nullptr;
    d.lyricsIndex = index;
    d.lyricsRender = (*c.lyrics)[static_cast<std::size_t>(index)];
    d.lyricsRenderArr = c.lyrics;
    d.beatRenderArr = c.beats;
    d.spriteSet = c.spriteSet;
    d.spriteNode = c.spriteNode;
    d.cursorOffsetWidth = c.cursorOffsetWidth;
    d.initLyricsNode();
    d.drawLyricsNode(0);
    return d.getGameObject();
}

// Chords need neither the beat and measure arrays nor the spacing; the record's own beat and chord
// indices are handed over instead.
Node* drawTabChord(CCChordNode& d, const TabDrawContext& c, const ChordRender& chord) {
    d.chordRender = chord;
    d.chordRenderIndex = chord.chordRenderIndex;
    d.beatRenderIndex = chord.beatRenderIndex;
    d.curStringNum = c.stringNum;
    d.spriteSet = c.spriteSet;
    d.spriteNode = c.spriteNode;
    d.cursorOffsetWidth = c.cursorOffsetWidth;
    d.scaleSizeFlag = c.small;
    d.initChordNode();
    d.drawChordNode(c.vMode);
    return d.getGameObject();
}

void freeTabEngines(bool freeScore) {
    MidiPlayer::stop();
    MidiPlayer::free();
    // Pause and free are skipped when the engine has no audio object, whereas the MIDI player is
    // stopped and freed in either case.
    if (AudioProcess::AudioPtr()) {
        AudioProcess::pause();
        AudioProcess::free();
    }
    if (freeScore) QVTParse::qvt_free();
}

} // namespace pellomar
