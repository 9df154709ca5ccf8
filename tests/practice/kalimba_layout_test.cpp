/*
 * Checks the order reviseNew gives the kalimba's keys and the heights of keys 1 to 17.
 */
#include "practice/tuner/kalimba_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pellomar {
namespace {

TEST(KalimbaLayout, KeyOrder) {
    // The highest key ends the row for either parity, so the even keys come first for 17 and the
    // odd ones for 10.
    EXPECT_EQ(reviseNew(17), (std::vector<int>{16, 14, 12, 10, 8, 6, 4, 2, 1, 3, 5, 7, 9, 11, 13, 15, 17}));
    EXPECT_EQ(reviseNew(10), (std::vector<int>{9, 7, 5, 3, 1, 2, 4, 6, 8, 10}));
    for (int count : {1, 2, 7, 10, 17}) {
        auto order = reviseNew(count);
        // Sorting drops the layout, so a skipped or doubled key shows as a value other than i + 1.
        std::sort(order.begin(), order.end());
        for (int i = 0; i < count; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i + 1) << count;
    }
    EXPECT_TRUE(reviseNew(0).empty());
}

TEST(KalimbaLayout, KeyHeights) {
    const int expected[] = {290, 275, 262, 249, 237, 226, 215, 205, 195, 186, 178, 170, 162, 155, 149, 142, 136};
    for (int a = 1; a <= 17; ++a) EXPECT_EQ(kalimbaKeyHeight(a), expected[a - 1]) << a;
}

} // namespace
} // namespace pellomar
