// The two node families draw one score in two looks: the games' layer's (`gameNodeLook`) and the score layers'
// (`staffNodeLook`). Their musical rules are the same functions; this table holds where they place things apart,
// and the steps below draw what both draw alike, each family through its own glyph calls.
#pragma once

#include "engines/score/render_tree.h"

#include <array>

namespace pellomar::notationrules {

/// The height of a glyph's centre over the bottom line: `spaces` line spaces, plus `heights` times the glyph's drawn
/// height, plus `units`, plus `configUnits` times the shared glyph scale of the score layers.
struct GlyphHeight {
    float spaces = 0, heights = 0, units = 0, configUnits = 0;
    float at(float spaceHeight, float glyphHeight, float configScale) const {
        return spaces * spaceHeight + heights * glyphHeight + units + configUnits * configScale;
    }
};

/// One row of the table: a family's placements.
struct NodeLook {
    /// Clefs by number (1 treble, 2 bass, 3 and 4 the C clefs; row 0 any other number, drawn as a treble clef), at
    /// the start of a line and as a change after a bar line. Heights count the glyph at the full glyph scale.
    std::array<GlyphHeight, 5> clefAtStart, clefChange;
    /// Jump texts, and the count over an end repeat: their size, and whether a text centres on its x rather than
    /// hangs left of it.
    float jumpTextSize = 40, repeatCountSize = 40;
    bool textsCentred = false;
};

inline constexpr NodeLook gameNodeLook{
    .clefAtStart = {{{-0.85f, 0.5f}, {-0.85f, 0.5f}, {3.25f, -0.5f}, {2, 0}, {3, 0}}},
    // A changed treble clef is drawn smaller, and centred by its smaller height.
    .clefChange = {{{-0.85f, 0.5f}, {-0.5f, 0.35f}, {3.25f, -0.5f}, {2, 0}, {3, 0}}},
    // The games' staves are small: their texts keep to the size of the other words on them.
    .jumpTextSize = 24,
    .repeatCountSize = 24,
    .textsCentred = true,
};

inline constexpr NodeLook staffNodeLook{
    .clefAtStart = {{{2, 0, -5}, {2, 0, -5}, {2, 0, 0, 11}, {2, 0}, {2.5f, 0}}},
    .clefChange = {{{1.4f, 0}, {1.4f, 0}, {2, 0, 0, 11}, {2, 0}, {2.5f, 0}}},
    .jumpTextSize = 40,
    .repeatCountSize = 40,
    .textsCentred = false,
};

/// Where a clef's glyph centres over the bottom line.
inline float clefHeight(const NodeLook& look, int clef, bool change, float spaceHeight, float glyphHeight,
                        float configScale) {
    const std::size_t row = clef >= 1 && clef <= 4 ? static_cast<std::size_t>(clef) : 0;
    return (change ? look.clefChange : look.clefAtStart)[row].at(spaceHeight, glyphHeight, configScale);
}

/// Draws beat `beat` of an extra voice through a new beat drawer of the measure's family: the fields every voice beat
/// takes from its measure, then the family's own (`extra`), then init and draw. Returns the beat's node object.
template <class Beat, class Measure, class Extra>
auto* drawVoiceBeat(const Measure& measure, const BeatRender& beat, const Array<BeatRender>& voiceBeats, int count,
                    int voiceIndex, Extra&& extra) {
    Beat drawer;
    drawer.beatRender = beat;
    drawer.beatRenderArr = &voiceBeats;
    drawer.beatCount = count;
    drawer.spaceHeight = measure.spaceHeight;
    drawer.spriteSet = measure.spriteSet;
    drawer.cursorOffsetWidth = measure.cursorOffsetWidth;
    drawer.isVoicePart = true;
    drawer.voiceIndex = voiceIndex;
    extra(drawer);
    drawer.initBeatNode(measure.globalScale);
    drawer.drawBeatNode();
    return drawer.getGameObject();
}

} // namespace pellomar::notationrules
