// The staff node family's drawers of what spans beats or stands beside them: a span mark (octave line, hairpin,
// let-ring line, vibrato line, trill line, slur), a chord name above the staff and a lyric syllable below it.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/nodes/staff_node.h"
#include "notation/rules/span_record.h"

#include <map>
#include <optional>

namespace pellomar {

class MNEffectNode : public StaffNode, public SpanMarkFields {
public:
    /// Takes the node object and draws the record at once.
    void initEffectNode(float scale);
    float calMaxOrMinPositionY(int drawDirection, int startIndex, int endIndex) const;
    Node* _drawSimpleEffect(const std::shared_ptr<Sprite>& sprite, int startIndex, int endIndex, float width, float det,
                            int drawDirection, int imageType);

private:
    void drawOctave(const SpanRender& r, const std::shared_ptr<Sprite>& sign, bool letRing);
    /// How far from the span's start its line may run (see `notationrules::spanLineEnd`).
    float lineEnd(const SpanRender& r) const;
    void drawTrill(const SpanRender& r);
    void drawTorus(const SpanRender& r);
};

class MNChordNode : public StaffNode, public ChordFields {
public:
    void initChordNode();
    void drawChordNode(bool vMode);
    void drawChordName(const std::string& chordName);
    /// The room a staff with chord names needs above it.
    static float getHeight(float spaceHeight) { return spaceHeight + 40; }
};

class MNLyricsNode : public StaffNode, public LyricFields {
public:
    static inline int LyricsFontSize = 35;

    void initLyricsNode();
    void drawLyricsNode(bool clearMode, bool verticalMode);
};

} // namespace pellomar
