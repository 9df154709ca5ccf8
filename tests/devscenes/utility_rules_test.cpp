/*
 * Checks varint encoding, with its length and read-back, and the size limit of an on-screen log
 * whose text the caller holds and passes in by reference.
 */
#include "devscenes/utility/utility_rules.h"

#include <gtest/gtest.h>

using namespace pellomar::devscenes;

namespace {

TEST(UtilityRules, EachDemoValueIsWrittenAsItsVarintAndReadBack) {
    struct Case {
        int32_t value;
        int length;
        std::vector<uint8_t> bytes;
    };
    // Each byte holds seven bits, lowest group first, and its high bit says that another follows:
    // 100028 = 60 + 13 x 128 + 6 x 16384 gives BC 8D 06.
    const std::vector<Case> cases = {
        {12, 1, {0x0C}},
        {128, 2, {0x80, 0x01}},
        {100028, 3, {0xBC, 0x8D, 0x06}},
        {2361028, 4, {0xC4, 0x8D, 0x90, 0x01}},
        {659851028, 5, {0x94, 0x8E, 0xD2, 0xBA, 0x02}},
        {1023654528, 5, {0x80, 0xF5, 0x8E, 0xE8, 0x03}},
    };
    // Stops here on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(cases.size(), kVarintValues.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(kVarintValues[i], c.value);
        const VarintTrip trip = varintTrip(c.value);
        EXPECT_EQ(trip.length, c.length) << c.value;
        EXPECT_EQ(trip.bytes, c.bytes) << c.value;
        EXPECT_EQ(trip.readBack, c.value) << c.value;
    }
}

TEST(UtilityRules, TheLengthReadsTheValueAsUnsigned) {
    EXPECT_EQ(varintLength(127), 1);
    EXPECT_EQ(varintLength(16383), 2);
    EXPECT_EQ(varintLength(16384), 3);
    EXPECT_EQ(varintLength(268435455), 4);
    // As unsigned, -1 has all 32 bits set, and four bytes hold only 28.
    EXPECT_EQ(varintLength(-1), 5);
}

TEST(UtilityRules, TheOnScreenLogIsDroppedWholeOncePastItsLimit) {
    std::string logs;
    // The added line break brings 14999 to exactly 15000.
    collectLogText(logs, std::string(14999, 'a'));
    EXPECT_EQ(logs.size(), 15000u) << "the limit itself is kept";
    collectLogText(logs, "b");
    EXPECT_TRUE(logs.empty()) << "one more message drops the whole text";
    collectLogText(logs, "after");
    EXPECT_EQ(logs, "after\n");
    // Characters count, not bytes: 5000 three-byte characters and their line breaks stay under the limit.
    std::string wide;
    // Two rounds make 10002 characters but 30002 bytes, so counting bytes would have emptied the
    // text.
    for (int i = 0; i < 2; ++i) collectLogText(wide, [] {
        std::string s;
        for (int j = 0; j < 5000; ++j) s += "音";
        return s;
    }());
    EXPECT_FALSE(wide.empty());
}

} // namespace
