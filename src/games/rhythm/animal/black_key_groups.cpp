#include "games/rhythm/animal/black_key_groups.h"

#include <algorithm>

namespace pellomar::animal {

namespace {
/// The lowest pitch of the group that could hold `p` among `bases`: the last one not above it, by bisection.
template <std::size_t N>
int baseBelow(const std::array<int, N>& bases, int p) {
    const auto at = std::upper_bound(bases.begin(), bases.end(), p);
    if (at == bases.begin()) return -1;
    return *(at - 1);
}

bool allOf(const std::vector<int>& pitches, int span, const std::array<int, 7>& bases, int steps) {
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        const int p = pitches[i];
        const int g = baseBelow(bases, p);
        if (g < 0) return false;
        const int offset = p - g;
        if (offset < 0 || offset > span || offset % 2 != 0 || offset / 2 >= steps) return false;
        // A later key of a group needs the pitch before it to lie one or two keys away within the group.
        if (offset > 0 && i > 0) {
            const int d = std::abs(p - pitches[i - 1]);
            if (d != 2 && !(steps == 3 && d == 4)) return false;
        }
    }
    return true;
}
} // namespace

int GetKeyType(const std::vector<int>& pitches) {
    if (pitches.empty()) return -1;
    if (allOf(pitches, 2, twoBlackKeyArr, 2)) return 2;
    if (allOf(pitches, 4, threeBlackKeyArr, 3)) return 3;
    return -1;
}

int groupBase(int type, int pitch) {
    if (type == 2) {
        for (int g : twoBlackKeyArr)
            if (pitch - g == 0 || pitch - g == 2) return g;
    } else if (type == 3) {
        for (int g : threeBlackKeyArr)
            if (pitch - g == 0 || pitch - g == 2 || pitch - g == 4) return g;
    }
    return -1;
}

std::vector<int> groupKeys(int type, int base) {
    std::vector<int> keys;
    if (base < 0 || (type != 2 && type != 3)) return keys;
    for (int i = 0; i < type; ++i) keys.push_back(base + 2 * i);
    return keys;
}

} // namespace pellomar::animal
