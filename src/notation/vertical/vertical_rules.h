// The plain rules of the vertical stave: which line and beat a tap on the list hits, which lines are in view, where
// the judge line stands, how far a line scrolls to the top, and which scroll view a drag on a row belongs to.
#pragma once

#include "engines/score/render_tree.h"

#include <glm/vec2.hpp>

namespace pellomar::vertical {

/// The line at a distance `y` below the list's top: the last whose top is at or above it; -1 above every line.
int lineAt(const Array<LineRender>& lines, float y);
/// The beat of a line at `x` inside the line: the last whose left edge is at or before it; -1 before every beat.
int beatAt(const LineRender& line, const Array<BeatRender>& beats, float x);
/// Whether a line shows in a view `viewHeight` high whose top is `top` below the list's top.
bool lineVisible(const LineRender& line, float top, float viewHeight);
/// The list's scroll position that brings a line to the top, never past the end of the list.
float lineTopScroll(const LineRender& line, float viewHeight, float contentHeight);
/// The judge line's height above the top of the line's cell for a string area `stringHeight` high (negative: the
/// place is below the cell's top).
float judgeY(const LineRender& line, float stringHeight);
/// The leftmost x of a wide line's inner content.
float maxCellOffset(float lineWidth, float viewWidth, float margin);
/// The inner content x of a wide line that keeps the judge line at `x` in view, or `current` when it already is.
float followX(float x, float current, float lineWidth, float viewWidth, float margin);
/// Whether a drag on a row moves the row sideways (its own scroll) rather than the list: only on a wide row, and
/// only when it moves more across than up or down.
bool dragScrollsRow(bool rowScrolls, glm::vec2 delta);
/// Score time at the judge line: `x` is its place in the line, `beat` the beat it is on.
float playTimeAt(const BeatRender& beat, float speed, float x, float margin);

} // namespace pellomar::vertical
