/*
 * Checks the falling-tile rules on literal input: beats are turned into rows of tiles, and those
 * rows then decide which taps are accepted. The random choice of a tile's place is passed in as a
 * function, so the tests supply a fixed one and can name exact places. The result text, the row
 * names and the chord eggs' numerals, window and scale are checked on their own.
 */
#include "games/piano/tiles/white_block_rules.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace pellomar {
namespace {

using namespace whiteblock;

// A row's height is 480 divided by the note value: 120 for 4, 240 for 2, 480 for 1.
TEST(WhiteBlockRules, BeatsBecomeRowsOfTheirValue) {
    int draws = 0;
    // Stands in for the random pick and returns the low end of the range, so places are
    // predictable. It also checks that the range asked for is not empty.
    auto lowest = [&](int a, int b) {
        ++draws;
        EXPECT_LT(a, b);
        return a;
    };
    const std::vector<WhiteBlockBeatIn> beats = {
        {0, 1, 4}, // a quarter: one tile, 120 high
        {0, 2, 4}, // a quarter chord: a tile in each half
        {0, 1, 2}, // a half note: a hold row twice as high
        {1, 0, 4}, // a rest after the first beat: no room
        {0, 3, 1}, // a whole chord: one hold tile, 480 high
    };
    const std::vector<ConversionBeat> rows = convertBeats(beats, lowest);
    ASSERT_EQ(rows.size(), 5u);
    // Fits one draw per tile: 1 + 2 + 1 + 0 + 1, the rest having none.
    EXPECT_EQ(draws, 5);
    EXPECT_EQ(rows[0].beatWidth, 120);
    EXPECT_EQ(rows[1].noteaArr.size(), 2u);
    EXPECT_EQ(rows[1].noteaArr[0].index, 1);
    // The second half starts at place 3, the low end of its range.
    EXPECT_EQ(rows[1].noteaArr[1].index, 3);
    EXPECT_EQ(rows[2].beatWidth, 240);
    EXPECT_EQ(rows[2].noteaArr[0].sliderIndex, 2);
    EXPECT_EQ(rows[3].beatWidth, 0);
    EXPECT_FALSE(rows[3].hasNotes);
    EXPECT_EQ(rows[3].isEmpty, 1);
    EXPECT_EQ(rows[4].beatWidth, 480);
    EXPECT_EQ(rows[4].noteaArr.size(), 1u);
    EXPECT_EQ(rows[4].beatOffsetWidth, 480);
    // Each entry is the sum of the heights before it. The rest adds nothing, so the row after it
    // starts at the same 480.
    EXPECT_EQ(rows[0].beatOffsetWidthArr, (std::vector<float>{0, 120, 240, 480, 480}));
    EXPECT_EQ(rows[0].totalWidth, 480);
}

// A tap may go back or one row ahead of the last. From -1, row 0 would be one ahead, yet it is
// refused: a negative last row does not mean "before the first".
TEST(WhiteBlockRules, ATapMayNotSkipARow) {
    const std::vector<ConversionBeat> rows =
        convertBeats({{0, 1, 4}, {0, 1, 4}, {0, 1, 4}, {0, 1, 4}}, [](int a, int) { return a; });
    const struct {
        int last, clicked;
        bool accepted;
    } cases[] = {{0, 0, true}, {0, 1, true}, {0, 2, false}, {2, 1, true}, {1, 3, false}, {0, 9, false}, {-1, 0, false}};
    for (auto c : cases) EXPECT_EQ(continuityAccepts(rows, c.last, c.clicked), c.accepted) << c.last << "→" << c.clicked;
}

TEST(WhiteBlockRules, ResultsAndRowNames) {
    const auto json = nlohmann::json::parse(resultJson(1, 240, 3, 4));
    // The parser sorts its keys by name, so this is the alphabetically first key, whatever the
    // order in the text.
    EXPECT_EQ(json.begin().key(), "completed_status");
    EXPECT_EQ(json["score"], 240);
    EXPECT_DOUBLE_EQ(json["percentage"].get<double>(), 0.75);
    EXPECT_EQ(nlohmann::json::parse(resultJson(0, 0, 0, 0))["percentage"], 0.0) << "no playable beat is 0, not NaN";
    EXPECT_EQ(rowIndexOfName("WhiteBlockBeatItem12"), 12);
    EXPECT_EQ(rowIndexOfName("WhiteBlockBeatItem"), -1);
    EXPECT_EQ(rowIndexOfName("WhiteBlockNoteItem0"), -1);
}

} // namespace
} // namespace pellomar

#include "games/piano/tiles/chord_egg_waterfall.h"

namespace pellomar {
namespace {

// The swell climbs from 1 to 1.3 over the first 20 units, so 10 gives 1.15. It still holds 1.3 at
// 35, is back at 1.15 by 50 and has reached the 0.9 passed in by 70.
TEST(ChordEggRules, NumeralsWindowAndSwell) {
    EXPECT_EQ(chordegg::numeralKind(5, true), "Ⅴ");
    EXPECT_EQ(chordegg::numeralKind(5, false), "v");
    EXPECT_EQ(chordegg::numeralKind(8, true), "") << "no egg for an eighth degree";
    EXPECT_EQ(chordegg::numeralKind(0, true), "");
    EXPECT_TRUE(chordegg::inWindow(100, 150));
    EXPECT_FALSE(chordegg::inWindow(0, 150)) << "on the line is too late";
    EXPECT_FALSE(chordegg::inWindow(151, 150));
    EXPECT_FALSE(chordegg::inWindow(10, 0)) << "a window of height 0 takes no egg";
    const struct {
        float h, scale;
    } swell[] = {{0, 1}, {10, 1.15f}, {20, 1.3f}, {35, 1.3f}, {50, 1.15f}, {70, 0.9f}};
    for (auto s : swell) EXPECT_NEAR(chordegg::eggScale(s.h, 20, 0.9f), s.scale, 1e-5f) << s.h;
}

} // namespace
} // namespace pellomar
