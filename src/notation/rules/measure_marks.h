// The marks a measure carries over its staff that both node families draw alike: the jump signs and texts at its
// end, and the count of an end repeat. Each family inks the plan with its own glyph and text calls.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/glyphs/glyph_choice.h"

#include <string>
#include <vector>

namespace pellomar::notationrules {

/// One jump mark of a measure: a sign (`sprite`) or a text (`text`), whose corner `pivotX` (0 its left, 1 its right
/// edge) and bottom stand at (x, y), at `scale` times its size.
struct JumpMark {
    glyphchoice::SpritePtr sprite;
    std::string text;
    float x = 0, y = 0, pivotX = 0, scale = 1;
};

/// The jump marks of a measure, in drawing order, over `beats` of its track, at glyph scale `gs`: the first start
/// sign (code 1) right-aligned over the middle of the last beat, six spaces up, larger by a fifth; the other start
/// signs at the measure's left, seven spaces up; each stacked five over the one below; then the jump-end texts
/// right-aligned over the last beat, above the signs there, `textStep` apart. None on a combined track.
std::vector<JumpMark> jumpMarks(const MeasureRender& measure, const Array<BeatRender>& beats, const MNSpriteSet& set,
                                float spaceHeight, float gs, float textStep);

/// The number a measure shows over its staff: the measures up to it, counting neither the lead-in measures (the
/// first `headNum`) nor the weak ones, which the score does not count (a pick-up, the part of a measure after a
/// repeat sign); 0 for a measure that shows no number, being one of those.
int measureNumber(const Array<MeasureRender>* measures, const MeasureRender& measure, int headNum);

/// The text an end repeat shows over its bar line: the count and an "x" from three times on; empty below.
std::string repeatCountText(int endRepeatNum);

} // namespace pellomar::notationrules
