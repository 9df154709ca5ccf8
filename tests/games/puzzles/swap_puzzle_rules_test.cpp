// The swap puzzle's rules: the material, the grid's homes, the shuffle, which taps swap, the completion test, the
// clock and the record.
#include "games/puzzles/swap_puzzle_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pellomar {
namespace {

using namespace SwapPuzzle;

// Checks the swap puzzle's rules on plain numbers and positions, without a scene. The helper here
// builds material with a chosen number of pictures for the reading test. The grid tests lay out
// home positions from the top left, with y falling below zero, and the shuffle, the completion
// test and the swap test all work on such positions. The shuffle takes its random draws as a
// function, so a test can decide what is dealt.
std::string material(int pictures) {
    std::string list;
    for (int i = 0; i < pictures; ++i) list += std::string(i ? "," : "") + R"({"img":"p)" + std::to_string(i) + R"(.png"})";
    return R"({"game_group":{"game_data":[{"material_data":[{"countdown":90,"finishImg":"f.png","bgMusic":"m.mp3",)"
           R"("imgList":[)" + list + "]}]}]}}";
}

TEST(SwapPuzzleRulesTest, TheMaterialNeedsTwoPicturesAtLeast) {
    Material read;
    std::string error;
    ASSERT_TRUE(ParseJsonData(material(9), read, error)) << error;
    EXPECT_EQ(read.countdown, 90);
    EXPECT_EQ(read.finishImg, "f.png");
    EXPECT_EQ(read.bgMusic, "m.mp3");
    ASSERT_EQ(read.imgList.size(), 9u);
    EXPECT_EQ(read.imgList[8], "p8.png");
    for (const std::string& bad : {material(1), material(0), std::string("{}"), std::string("")}) {
        // Starts as a copy of the good material, so nine pictures afterwards show that a refused
        // text wrote nothing into the list.
        Material kept = read;
        EXPECT_FALSE(ParseJsonData(bad, kept, error)) << bad;
        EXPECT_EQ(kept.imgList.size(), 9u) << "refused data leaves the material as it was";
    }
}

TEST(SwapPuzzleRulesTest, HomesFillTheGridFromTheTopLeft) {
    EXPECT_EQ(lineNumOf(9), 3);
    // The side of the square is the whole part of the root: ten tiles still give 3 by 3, and the
    // tenth has no cell.
    EXPECT_EQ(lineNumOf(10), 3);
    EXPECT_EQ(lineNumOf(4), 2);
    EXPECT_EQ(lineNumOf(0), 0);
    const std::vector<glm::vec2> grid = homes(10, {100, 50});
    ASSERT_EQ(grid.size(), 10u);
    EXPECT_EQ(grid[0], glm::vec2(0, -50));
    EXPECT_EQ(grid[2], glm::vec2(200, -50));
    // Index 4 is row 1, column 1: x is 1 * 100 and y is -(1 + 1) * 50, since the top row already
    // lies one cell height down.
    EXPECT_EQ(grid[4], glm::vec2(100, -100));
    EXPECT_EQ(grid[8], glm::vec2(200, -150));
    EXPECT_EQ(grid[9], glm::vec2(0, 0)) << "a tile beyond the square";
}

TEST(SwapPuzzleRulesTest, AtHomeIsStrictlyWithinTenOnEachAxis) {
    EXPECT_TRUE(atHome({9.9f, -9.9f}, {0, 0}));
    EXPECT_FALSE(atHome({10, 0}, {0, 0}));
    EXPECT_FALSE(atHome({0, -10}, {0, 0}));
    EXPECT_TRUE(solved({{0, 0}, {101, 0}}, {{0, 0}, {100, 0}}));
    // Lists of different lengths are never solved, even when the positions they share agree.
    EXPECT_FALSE(solved({{0, 0}}, {{0, 0}, {100, 0}}));
}

TEST(SwapPuzzleRulesTest, TheShuffleNeverDealsThePicture) {
    const std::vector<glm::vec2> grid = homes(4, {100, 100});
    // The first draws deal the solved picture; the shuffle draws again.
    int calls = 0;
    // Draws 0 four times and 1 from then on, whatever range it is asked for, so a second deal
    // comes out differently from the first.
    const std::vector<glm::vec2> dealt = shuffle(grid, [&calls](int) { return calls++ < 4 ? 0 : 1 % 2; });
    EXPECT_GT(calls, 4);
    EXPECT_FALSE(solved(dealt, grid));
    // Sorting by x and then y takes the order out of the comparison: what remains is whether each
    // home was dealt exactly once.
    auto sorted = [](std::vector<glm::vec2> v) {
        std::sort(v.begin(), v.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        return v;
    };
    EXPECT_EQ(sorted(dealt), sorted(grid)) << "every home once";
    // Homes that are all one place cannot be dealt otherwise; the shuffle still ends.
    EXPECT_EQ(shuffle({{0, 0}, {0, 0}}, [](int) { return 0; }).size(), 2u);
}

TEST(SwapPuzzleRulesTest, OnlyNeighboursSwap) {
    const glm::vec2 cell{100, 80};
    const struct {
        glm::vec2 pre, sel;
        SwapAxis axis;
    } cases[] = {
        {{0, -80}, {0, -160}, SwapAxis::Vertical},    {{0, -80}, {100, -80}, SwapAxis::Horizontal},
        {{0, -80}, {100, -160}, SwapAxis::None},      {{0, -80}, {200, -80}, SwapAxis::None},
        {{0, -80}, {0.5f, -170}, SwapAxis::Vertical}, {{0, -80}, {110, -80.5f}, SwapAxis::Horizontal},
        {{0, -80}, {111, -80}, SwapAxis::None},
    };
    // The step between the tiles must be one cell along one axis, with up to ten units to spare:
    // in a cell 100 wide, 110 still swaps and 111 does not. Diagonal neighbours and tiles two
    // columns apart do not swap.
    for (const auto& c : cases) EXPECT_EQ(swapAxis(c.pre, c.sel, cell), c.axis) << c.sel.x << ", " << c.sel.y;
}

TEST(SwapPuzzleRulesTest, ClockAndRecord) {
    EXPECT_EQ(clockText(65), "01:05");
    EXPECT_EQ(clockText(0), "00:00");
    EXPECT_EQ(clockText(-3), "00:00");
    // The 42 seconds appear twice in the record, as Use_Second and as time_consumed.
    EXPECT_EQ(reportText({42, 7}), R"({"Use_Second":42,"Use_Step":7,"percentage":0,"time_consumed":42})");
}

TEST(SwapPuzzleRulesTest, TilesTheShuffleLeftInPlaceEarnNothing) {
    // Two of nine tiles lie at home after no swap at all: the words do not count them as placed.
    // After seven swaps, below, the five at home are named.
    const GameVerdict idle = endVerdict(false, 2, 9, 0);
    EXPECT_FALSE(idle.won);
    EXPECT_EQ(idle.stars, 0);
    EXPECT_EQ(idle.words, "时间用完了，还没有换过拼图");
    EXPECT_EQ(endVerdict(false, 5, 9, 7).words, "时间用完了，拼好了5块");
    EXPECT_TRUE(endVerdict(true, 9, 9, 12).won);
}

} // namespace
} // namespace pellomar
