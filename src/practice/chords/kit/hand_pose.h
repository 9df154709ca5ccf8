// The table the 3D left hand is posed from: six rows (one per string, the first string first) of fret and finger.
#pragma once

#include "practice/fingering/hand_placement.h"

#include <vector>

namespace pellomar {

inline constexpr int kHandPoseRows = 6;

/// Rows of (fret, finger) for the chord's strings; a four-string chord leaves rows 4 and 5 at (0, 0). Strings beyond
/// the sixth are left out. With a capo of 1 or more, every pressed fret is raised by it (open and muted strings stay).
FingeringGrid handPoseTable(const std::vector<int>& fretArr, const std::vector<int>& fingerArr, int capo = 0);

} // namespace pellomar
