/*
 * Checks the nine-grid rules by direct calls, with no scene or running game. Material goes through
 * parseNineGameData, and the number of pairs it keeps for a level goes to boardGuessShare; that
 * share, a count of tries and the stars earned by time go to nineGridEnd, which decides whether
 * the run passed. Random draws are replaced by a fixed function or a seeded generator, so results
 * repeat from run to run. The layout test measures the places nineBoardPlaces gives against the
 * screen's edges and against each other.
 */
#include "games/ninegrid/nine_grid_rules.h"

#include "pellomar_dirs.h"
#include "platform/data/json.h"
#include "platform/io/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace pellomar {
namespace {

TEST(NineGridRulesTest, AnItemIsASoundAPictureOrAText) {
    // The endings need not be last: "a.jpg?v=2" still counts as a picture. "song.mp3.png" holds
    // both a sound and a picture ending, and the sound wins. Capitals are not folded, which makes
    // "A.PNG" a text.
    const std::pair<const char*, NineItemKind> items[] = {
        {"http://x/cat.mp3", NineItemKind::Sound},     {"a.png", NineItemKind::Picture},
        {"a.jpeg", NineItemKind::Picture},             {"a.jpg?v=2", NineItemKind::Picture},
        {"notes.svg", NineItemKind::Picture},          {"song.mp3.png", NineItemKind::Sound}, // tested in that order
        {"小号", NineItemKind::Text},                   {"", NineItemKind::Text},
        {"A.PNG", NineItemKind::Text},                 // plain substrings, as given
    };
    for (auto [item, kind] : items) EXPECT_EQ(itemKind(item), kind) << item;
}

TEST(NineGridRulesTest, LevelsReadTheirPairsWithinTheItemsAndTheBoard) {
    // Seven levels go in and four come out. A level reads as many items as the least of its count,
    // its items and nine: 4 of 5 in the first, 2 of 2 in the second, 9 of 10 in the fourth.
    const JsonNode data = JsonNode::parse(R"({"rate":3,"is_homework":1,"game_data":[
        {"count":4,"material_data":[{"left":"a","right":"1.png"},{"left":"b","right":"2.png"},
                                    {"left":"c","right":"3.png"},{"left":"d","right":"4.png"},{"left":"e","right":"5.png"}]},
        {"count":6,"material_data":[{"left":"a","right":"1.png"},{"left":"b","right":"2.png"}]},
        {"count":4,"material_data":[{"left":"a","right":"not a picture"},{"left":"b","right":"2.png"}]},
        {"count":12,"material_data":[{"left":"0","right":"0.png"},{"left":"1","right":"1.png"},{"left":"2","right":"2.png"},
                                     {"left":"3","right":"3.png"},{"left":"4","right":"4.png"},{"left":"5","right":"5.png"},
                                     {"left":"6","right":"6.png"},{"left":"7","right":"7.png"},{"left":"8","right":"8.png"},
                                     {"left":"9","right":"9.png"}]},
        {"count":0,"material_data":[{"left":"a","right":"1.png"}]},
        {"count":4,"material_data":[{"left":"a","right":"b.mp3"}]},
        {"count":4}
    ]})");
    const NineGameRead read = parseNineGameData(data);
    const NineGameGameData& d = read.data;
    EXPECT_EQ(d.Rate, 3);
    EXPECT_EQ(d.Is_work, 1);
    ASSERT_EQ(d.levels(), 4) << "a count of 0, a level of sounds only and one without items are left out";
    // The counts stay as given, 6 and 12 included; turning a count into a board of four or nine
    // cells is left to boardCells.
    EXPECT_EQ(d.Count, (std::vector<int>{4, 6, 4, 12}));
    EXPECT_EQ(d.RightUrl[0].size(), 4u) << "items past the count are not read";
    EXPECT_EQ(d.RightUrl[1].size(), 2u) << "a count past the items reads the items there are";
    EXPECT_EQ(d.LeftUrl[2], std::vector<std::string>{"b"}) << "a pair whose right item is no picture is left out";
    EXPECT_EQ(d.RightUrl[3].size(), 9u) << "a nine-cell board holds nine pairs";
    // More entries than the seven levels, so this is not one entry a level: pairs left out of a
    // level that is kept are noted as well.
    EXPECT_EQ(read.leftOut.size(), 9u) << testing::PrintToString(read.leftOut);
    EXPECT_EQ(boardCells(4), 4);
    EXPECT_EQ(boardCells(6), 9);
    EXPECT_EQ(boardCells(9), 9);

    // Data of the wrong shape gives no levels and does not throw, whether the root or "game_data"
    // is wrong.
    for (const char* bad : {"null", "[]", R"({"game_data":"text"})", R"({"game_data":{}})"})
        EXPECT_EQ(parseNineGameData(JsonNode::parse(bad)).data.levels(), 0) << bad;
}

TEST(NineGridRulesTest, TileOrdersAreShufflesAndDrawsStayInTheirRange) {
    int calls = 0;
    // Picks the last choice each time; `hi` is exclusive. Drawing again until a new number comes
    // up would not end with such a function, so the draws without repeats have to come from the
    // numbers still left.
    const auto last = [&calls](int, int hi) { ++calls; return hi - 1; };
    std::vector<int> order = GetRandom(0, true, 8, true, 9, last, false);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Both ends are excluded, which leaves 1 and 2. The last of {1, 2} is 2, then the last of {1}
    // is 1, and the other three of the five asked for are not filled in.
    EXPECT_EQ(GetRandom(0, false, 3, false, 5, last, false), (std::vector<int>{2, 1})) << "1 and 2 only, no more";
    EXPECT_EQ(GetRandom(0, true, 3, true, 3, last, true), (std::vector<int>{3, 3, 3})) << "repeats allowed";
    // A lower end above the upper one, and a count of 0 in the next line, give an empty list.
    EXPECT_TRUE(GetRandom(5, true, 4, true, 3, last, false).empty());
    EXPECT_TRUE(GetRandom(0, true, 3, true, 0, last, false).empty());
}

TEST(NineGridRulesTest, TheFinalScoreFollowsTheAverageTimeOfALevel) {
    const struct {
        float seconds;
        int levels, score, stars;
    } cases[] = {
        {100, 2, 200, 3}, {120, 2, 200, 3}, {120.5f, 2, 160, 2}, {150, 2, 160, 2},
        {180, 2, 160, 2}, {200, 2, 120, 1}, {30, 1, 100, 3},     {95, 1, 60, 1},
        {0, 0, 0, 0},
    };
    // Up to 60 s a level earns 100 for each level, up to 90 s earns 80, and more earns 60; the
    // limits belong to the better score. 120.5 s over 2 levels is 60.25 s each, so 2 x 80 = 160.
    // Stars go by the score per level, and 0 levels give 0.
    for (const auto& c : cases) {
        EXPECT_EQ(finalScoreFor(c.seconds, c.levels), c.score) << c.seconds << " s over " << c.levels;
        EXPECT_EQ(starsFor(c.score, c.levels), c.stars) << c.score;
    }
    EXPECT_TRUE(boardDone(4, 4));
    EXPECT_FALSE(boardDone(3, 4));
    EXPECT_FALSE(boardDone(0, 0)) << "a board without pairs is never done by matches";
}

TEST(NineGridRulesTest, PairsFoundByTryingEveryCellDoNotPass) {
    // About 0.52: the share of tiles that dropping on free cells at random gets right at the first
    // try, on average.
    const float four = boardGuessShare({4});
    EXPECT_FLOAT_EQ(four, (1.f / 4 + 1.f / 3 + 1.f / 2 + 1) / 4) << "the last tile of a board has one cell left";
    // The braces hold the tiles placed, those right at their first drop, and the wrong drops. The
    // 3 is the stars the time has earned.
    const NineGridEnd clean = nineGridEnd({4, 4, 0}, 3, "00:20", four);
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.verdict.stars, 3);
    EXPECT_EQ(clean.verdict.words, "你把每一对都找到了！用时 00:20");
    const NineGridEnd slow = nineGridEnd({4, 4, 0}, 1, "02:10", four);
    EXPECT_TRUE(slow.verdict.won);
    EXPECT_EQ(slow.verdict.stars, 1) << "the fewer of the time's stars and the tries'";
    const NineGridEnd guessed = nineGridEnd({4, 1, 9}, 3, "00:40", four);
    EXPECT_EQ(guessed.status, 2);
    EXPECT_FALSE(guessed.verdict.won);
    EXPECT_EQ(guessed.verdict.stars, 0);
    // Three of four at the first try: a child dropping tiles on free cells at random does so one time in four.
    const NineGridEnd lucky = nineGridEnd({4, 3, 1}, 3, "00:30", four);
    EXPECT_EQ(lucky.status, 2);
    EXPECT_FALSE(lucky.verdict.won);
    EXPECT_EQ(lucky.verdict.words, "放错了1次，才把每一对都找到");
    // On nine cells one slip is no guess: passed, the slip named and a star less.
    const NineGridEnd slip = nineGridEnd({9, 8, 1}, 3, "01:10", boardGuessShare({9}));
    EXPECT_TRUE(slip.verdict.won);
    EXPECT_EQ(slip.verdict.stars, 2);
    EXPECT_EQ(slip.verdict.words, "你把每一对都找到了！用时 01:10，答错了1次");
}

TEST(NineGridRulesTest, TheSampleLevelsAreNotPassedByTilesDroppedOnFreeCellsAtRandom) {
    const auto text = readTextFile(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/nine-grid/material.json");
    ASSERT_TRUE(text);
    const NineGameGameData levels = parseNineGameData(JsonNode::parse(*text)["data"]["data"][0]).data;
    ASSERT_GT(levels.levels(), 0);
    // One generator serves all the levels, so a change to the number of runs or to an earlier
    // level changes the rolls of the later ones.
    std::mt19937 roll(85);
    for (int level = 0; level < levels.levels(); ++level) {
        // The pairs read, not the level's count, since a level may hold fewer pairs than its
        // count.
        const int pairs = static_cast<int>(levels.RightUrl[static_cast<std::size_t>(level)].size());
        const float share = boardGuessShare({pairs});
        // A careful child passes clean, or with one slip.
        EXPECT_TRUE(nineGridEnd({pairs, pairs, 0}, 3, "00:30", share).verdict.won) << "level " << level + 1;
        EXPECT_TRUE(nineGridEnd({pairs, pairs - 1, 1}, 3, "00:30", share).verdict.won) << "level " << level + 1;
        // A child who takes any tile left and drops it on any free cell; a tile on a wrong cell goes back.
        constexpr int kRuns = 20000;
        int passed = 0;
        for (int run = 0; run < kRuns; ++run) {
            std::vector<int> tiles(static_cast<std::size_t>(pairs));
            for (int j = 0; j < pairs; ++j) tiles[static_cast<std::size_t>(j)] = j;
            std::vector<int> free = tiles;
            // Indexed by the tile's number and not by its place in `tiles`, because the places
            // shift as matched tiles are erased.
            std::vector<bool> missed(static_cast<std::size_t>(pairs), false);
            TriedRun tries;
            while (!tiles.empty()) {
                const auto t = std::uniform_int_distribution<std::size_t>(0, tiles.size() - 1)(roll);
                const auto c = std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(roll);
                const int tile = tiles[t];
                // The tile stays in the list and may be drawn again. Three wrong drops of one tile
                // add 3 to `wrong` but cost only one first try.
                if (free[c] != tile) {
                    missed[static_cast<std::size_t>(tile)] = true;
                    ++tries.wrong;
                    continue;
                }
                ++tries.items;
                if (!missed[static_cast<std::size_t>(tile)]) ++tries.firstTry;
                // Both lists lose the same number, so they go on holding the same tiles and cells,
                // and the last tile has one cell left to go to.
                tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(t));
                free.erase(free.begin() + static_cast<std::ptrdiff_t>(c));
            }
            if (nineGridEnd(tries, 3, "00:30", share).verdict.won) ++passed;
        }
        // At most 19 of 20000 runs may pass. A sample level of four pairs could not meet this: a
        // run with no wrong drop must pass, and by chance that comes up 1 in 24 times, some 830
        // runs.
        EXPECT_LT(passed, kRuns / 1000) << "level " << level + 1 << ": " << passed << " of " << kRuns << " passed";
    }
}

TEST(NineGridRulesTest, TheClockReadsMinutesAndSecondsWithSpaces) {
    EXPECT_EQ(TimeFormat(0), "00 : 00");
    EXPECT_EQ(TimeFormat(59), "00 : 59");
    EXPECT_EQ(TimeFormat(60), "01 : 00");
    // 754 s is 12 x 60 + 34.
    EXPECT_EQ(TimeFormat(754), "12 : 34");
    EXPECT_EQ(LeadingZero(7), "07");
}

bool overlaps(glm::vec2 a, float sa, glm::vec2 b, float sb) {
    // For squares given by centre and side. The comparison is strict, so squares that just touch
    // do not overlap: with sides of 100, centres 100 apart are fine and 99 apart are not.
    return std::abs(a.x - b.x) < (sa + sb) / 2 && std::abs(a.y - b.y) < (sa + sb) / 2;
}

TEST(NineGridRulesTest, BoardsStayOnTheScreenBelowTheToastsWithFingerSizedTiles) {
    for (glm::vec2 screen : {glm::vec2(1334, 750), glm::vec2(750, 1334), glm::vec2(1334, 1000)}) {
        for (int cells : {4, 9}) {
            for (bool review : {false, true}) {
                // A four-cell board has no review, so that pairing is skipped.
                if (review && cells == 4) continue;
                SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << ", " << cells << (review ? " review" : ""));
                const NineBoardPlaces p = nineBoardPlaces(cells, screen, review);
                ASSERT_EQ(p.cells.size(), static_cast<std::size_t>(cells));
                ASSERT_EQ(p.slots.size(), review ? 0u : static_cast<std::size_t>(cells));
                EXPECT_GE(p.piece, 88);
                // The origin is the middle of the screen and y grows upwards. On a screen 750 high
                // the top is at 375, so nothing may reach above 127.
                const float toastBottom = screen.y / 2 - 248;
                for (glm::vec2 at : p.cells) {
                    EXPECT_LE(at.y + p.cell / 2, toastBottom);
                    EXPECT_LE(std::abs(at.x) + p.cell / 2, screen.x / 2);
                }
                for (glm::vec2 at : p.slots) {
                    EXPECT_LE(at.y + p.slot / 2, toastBottom);
                    EXPECT_GE(at.y - p.slot / 2, -screen.y / 2);
                    EXPECT_LE(std::abs(at.x) + p.slot / 2, screen.x / 2);
                    for (glm::vec2 cell : p.cells) EXPECT_FALSE(overlaps(at, p.slot, cell, p.cell));
                }
                for (std::size_t i = 0; i < p.cells.size(); ++i)
                    for (std::size_t k = i + 1; k < p.cells.size(); ++k)
                        EXPECT_FALSE(overlaps(p.cells[i], p.cell, p.cells[k], p.cell));
                // The button is wider or narrower than it is high, so width and height are
                // compared apart here instead of through overlaps().
                if (review) {
                    EXPECT_LE(std::abs(p.next.x) + p.nextSize.x / 2, screen.x / 2);
                    EXPECT_GE(p.next.y - p.nextSize.y / 2, -screen.y / 2);
                    for (glm::vec2 cell : p.cells)
                        EXPECT_FALSE(std::abs(p.next.x - cell.x) < (p.nextSize.x + p.cell) / 2 &&
                                     std::abs(p.next.y - cell.y) < (p.nextSize.y + p.cell) / 2);
                }
            }
        }
    }
}

} // namespace
} // namespace pellomar
