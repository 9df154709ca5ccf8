// Draws of integers from a range, as several games deal their pieces and orders.
#pragma once

#include <functional>
#include <vector>

namespace pellomar {

/// `count` integers drawn by `draw(lo, hi)` (an integer in [lo, hi)) from minNum up to maxNum, each end included
/// when asked. Unless `isSame`, the values are distinct, and no more are drawn than the range holds.
std::vector<int> GetRandom(int minNum, bool isIncludeMinNum, int maxNum, bool isIncludeMaxNum, int count,
                           const std::function<int(int, int)>& draw, bool isSame);

} // namespace pellomar
