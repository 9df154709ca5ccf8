#pragma once

#include <vector>

namespace pellomar {

/// Key numbers (1-based) in the order the kalimba shows them, left to right: the lowest key in the middle,
/// higher keys alternating outwards.
std::vector<int> reviseNew(int count);

/// Height of key number `a`: the lowest is the longest, each higher one a little shorter.
int kalimbaKeyHeight(int a);

} // namespace pellomar
