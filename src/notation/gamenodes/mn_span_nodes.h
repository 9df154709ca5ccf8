// The game layer's drawers of what spans beats or stands beside them: a span mark (octave line, hairpin, let-ring
// line, vibrato line, trill line, slur), a lyric syllable, a chord name, and one line of the multiple-line layout.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/gamenodes/mn_node.h"
#include "notation/rules/span_record.h"
#include "platform/base/callback.h"

#include <map>
#include <optional>
#include <string>

namespace pellomar::MusicalNotation {

class MNEffectNode : public MNNode, public SpanMarkFields {
public:
    float globalScale = 0.53f;

    /// Takes the node object and draws the record at once; named "ccNode-" + kind + index.
    void initEffectNode(float scale);
    void drawOctaveABRender();
    void drawCrescendoRender();
    void drawLetRingRender();
    void drawVibratoRender();
    void drawTrillRender();
    void drawTorusRender();
    float calMaxOrMinPositionY(int drawDirection, int startIndex, int endIndex) const;
    /// A glyph stretched over a run of beats, above or below them; `imageType` 0 simple, 2 tiled.
    void _drawSimpleEffect(const std::shared_ptr<Sprite>& sprite, int startBeatIndex, int endBeatIndex, float noteWidth,
                           float det, int drawDirection, int imageType);

private:
    /// How far from the span's start its line may run (see `notationrules::spanLineEnd`).
    float lineEnd(const SpanRender& r) const;
};

class MNLyricsNode : public MNNode, public LyricFields {
public:
    static inline int LyricsFontSize = 26;
    /// Lyrics stand this far under the bottom line, and crowded ones a row lower.
    float rowY = -100, lowerRowY = -130;
    float fontSize = 40;

    void initLyricsNode();
    void drawLyricsNode(bool clearMode, bool verticalMode);
    /// The room kept between two syllables on a row.
    float wordGap() const { return 0.3f * fontSize; }

private:
    /// How many syllables before a syllable are laid out again to place it.
    static constexpr int kLookBack = 4;
    float measuredWidth(const std::string& syllable);
};

class MNChordNode : public MNNode, public ChordFields {
public:
    float fontSize = 28;

    /// Height over the bottom line of the top of a chord name's text.
    static float nameTop(float spaceHeight, float fontSize) { return 5.6f * spaceHeight + fontSize; }
    void initChordNode();
    void drawChordNode(bool vMode);
    void drawChordName(const std::string& chordName);
};

class MNLineNode : public MNNode {
public:
    MultipleLineRender lineRender;
    int lineIndex = 0;
    int curTrackIndex = 0, combineTrackIndex = -1;
    /// The layer's node factories, which draw the line's measures, beats and marks (null when out of range).
    Callback<Node*(int measureIndex, int trackIndex, const MultipleLineRender* line)> createMeasureNode;
    Callback<Node*(int beatIndex, int trackIndex)> createBeatNode;
    Callback<Node*(int index, int trackIndex, const std::string& kind, const EffectRender& record)> createEffectNode;
    Ref<Node> measureContentNode, beatContentNode, measureContentNode2, beatContentNode2;

    void initLineNode();
    void drawLineNode(bool vMode);
    void drawMeasureNode();
    void drawBeatNode();
    void drawEffectNode();
};

} // namespace pellomar::MusicalNotation
