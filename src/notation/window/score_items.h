// The window items of a score's measures and beats, over the x ranges they cover; the beat at an x; and how fast the
// score moves through each beat.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/window/node_window.h"

#include <vector>

namespace pellomar {

/// An item of `kind` for each measure, over the x range it covers.
std::vector<WindowItem> measureItems(int kind, const Array<MeasureRender>& measures);
/// An item of `kind` for each beat, made from the moment the beat before it shows, so that the beat just right of
/// the view is ready before it scrolls in.
std::vector<WindowItem> beatItemsFromPrevious(int kind, const Array<BeatRender>& beats);
/// The index of the last beat that starts at or before `x`, the beats in the order they stand; -1 when none does.
int lastBeatStartingBy(const Array<BeatRender>& beats, float x);
/// How fast the score moves through a beat, in width units a second; 0 for a beat of no length, which a cursor steps
/// over rather than divide by zero.
float beatSpeed(const BeatRender& beat);
/// The speed of every beat, in order.
std::vector<float> beatSpeeds(const Array<BeatRender>& beats);

} // namespace pellomar
