/*
 * Computes the left-to-right order of the kalimba's keys and the drawn height of each from plain
 * key numbers, keeping no state.
 */
#include "practice/tuner/kalimba_layout.h"

#include <cmath>

namespace pellomar {

std::vector<int> reviseNew(int count) {
    std::vector<int> order;
    if (count <= 0) return order;
    if (count % 2 == 1) {
        const int half = (count - 1) / 2;
        // Five keys give 4 2 1 3 5.
        for (int i = 0; i < count; ++i)
            order.push_back(i < half ? count - 1 - 2 * i : i == half ? 1 : 2 * i - count + 2);
        return order;
    }
    int n = count - 1;
    // Four keys give 3 1 2 4: n falls through the odd numbers, and once it is negative the even
    // ones rise.
    for (int i = 0; i < count; ++i, n -= 2) order.push_back(n >= 0 ? n : 2 * i - count + 2);
    return order;
}

int kalimbaKeyHeight(int a) {
    // Key 1 has x = 1 and height 290; x shrinks with each higher key, so the heights level out
    // towards 36.
    const float x = std::pow(0.9438f, static_cast<float>(a - 1));
    return static_cast<int>(x * 290.0f + (1.0f - x) * 36.0f);
}

} // namespace pellomar
