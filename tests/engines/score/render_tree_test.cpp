/*
 * Checks that itemAt gives a pointer to an element inside the array and null for an index outside
 * it or an absent array.
 */
#include "engines/score/render_tree.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(RenderTree, AnArrayItemIsReadOnlyInsideTheArrayAndFromNoMissingArray) {
    const Array<int> three(std::vector<int>{7, 8, 9});
    EXPECT_EQ(*three.itemAt(0), 7);
    EXPECT_EQ(*three.itemAt(2), 9);
    EXPECT_EQ(three.itemAt(-1), nullptr);
    EXPECT_EQ(three.itemAt(3), nullptr);
    EXPECT_EQ(Array<int>().itemAt(0), nullptr) << "an absent array";
    // The free function also accepts a null array pointer.
    EXPECT_EQ(itemAt(&three, 1), three.itemAt(1));
    EXPECT_EQ(itemAt<int>(nullptr, 0), nullptr);
}

} // namespace
} // namespace pellomar
