// The window items of a score's measures and beats, over the x ranges they cover.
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

} // namespace pellomar
