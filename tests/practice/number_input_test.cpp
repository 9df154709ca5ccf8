/*
 * Checks that typed text becomes a number between two bounds: too large or too small is clamped,
 * empty gives the minimum, and text that is not wholly a number keeps the last value.
 */
#include "practice/stave/number_input.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(NumberInputTest, TextBecomesAValueInRange) {
    struct Case {
        const char* text;
        int last, expected;
    };
    for (const Case& c : std::vector<Case>{{"", 4, 1}, {"7", 4, 7}, {"99", 4, 12}, {"-3", 4, 1}, {"3a", 4, 4},
                                           {"abc", 5, 5}, {"12", 2, 12}}) {
        EXPECT_EQ(stepperValue(c.text, 1, 12, c.last), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(stepperValue("5", 3, 1, 0), 3) << "a range turned round stays at its minimum";
}

} // namespace
} // namespace pellomar
