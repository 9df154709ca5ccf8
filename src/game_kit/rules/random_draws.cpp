/*
 * Turns the two bounds into a half-open range, then either draws each value independently or
 * shuffles just as much of the range as is needed.
 */
#include "game_kit/rules/random_draws.h"

#include <algorithm>
#include <cstddef>

namespace pellomar {

std::vector<int> GetRandom(int minNum, bool isIncludeMinNum, int maxNum, bool isIncludeMaxNum, int count,
                           const std::function<int(int, int)>& draw, bool isSame) {
    const int lo = isIncludeMinNum ? minNum : minNum + 1;
    // From 1 excluded to 5 included, the range becomes [2, 6), which holds 2 to 5.
    const int hi = isIncludeMaxNum ? maxNum + 1 : maxNum; // exclusive
    std::vector<int> out;
    if (hi <= lo || count <= 0) return out;
    if (isSame) {
        for (int i = 0; i < count; ++i) out.push_back(draw(lo, hi));
        return out;
    }
    // Distinct values: a shuffle of the range, so that no draw waits on luck.
    std::vector<int> pool;
    for (int v = lo; v < hi; ++v) pool.push_back(v);
    const int n = std::min(count, static_cast<int>(pool.size()));
    for (int i = 0; i < n; ++i) {
        const int k = draw(i, static_cast<int>(pool.size()));
        // Slots before `i` are settled and never drawn again, which keeps the values distinct; the
        // clamp holds a stray draw inside the unsettled part.
        std::swap(pool[static_cast<std::size_t>(i)], pool[static_cast<std::size_t>(std::clamp(k, i, static_cast<int>(pool.size()) - 1))]);
        out.push_back(pool[static_cast<std::size_t>(i)]);
    }
    return out;
}

} // namespace pellomar
