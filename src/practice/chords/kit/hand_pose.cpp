/*
 * Builds the fret and finger table for posing the hand, starting from six zeroed rows and filling
 * one per string.
 */
#include "practice/chords/kit/hand_pose.h"

#include <algorithm>

namespace pellomar {

FingeringGrid handPoseTable(const std::vector<int>& fretArr, const std::vector<int>& fingerArr, int capo) {
    FingeringGrid grid(kHandPoseRows, std::vector<int>(2, 0));
    const std::size_t n = std::min<std::size_t>(fretArr.size(), kHandPoseRows);
    for (std::size_t i = 0; i < n; ++i) {
        int fret = fretArr[i];
        if (capo >= 1 && fret >= 1) fret += capo;
        grid[i][0] = fret;
        // A finger list shorter than the frets gives finger 0 for the remaining strings.
        grid[i][1] = i < fingerArr.size() ? fingerArr[i] : 0;
    }
    return grid;
}

} // namespace pellomar
