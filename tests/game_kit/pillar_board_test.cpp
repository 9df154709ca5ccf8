/*
 * Checks a board that holds pieces on numbered pillars, through the moves it reports and the
 * positions it ends in. A table covers free, held and out-of-range targets; sending home, clearing
 * and a long pseudo-random walk follow. The lookups by piece and by pillar must mirror each other,
 * so a shared helper compares them after each table case and each step of the walk.
 */
#include "game_kit/drag/pillar_board.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using Move = PillarBoard::Move;
constexpr int H = PillarBoard::kHome;

// Every piece on at most one pillar and the two views agree.
void expectConsistent(const PillarBoard& board) {
    // Both directions are needed: this loop catches a pillar naming a piece that stands elsewhere,
    // the next one a piece claiming a pillar that names another. An empty pillar gives -1 and has
    // no partner to compare.
    for (int t = 0; t < board.pillarCount(); ++t) {
        const int p = board.pieceOn(t);
        if (p >= 0) EXPECT_EQ(board.pillarOf(p), t) << "pillar " << t;
    }
    for (int p = 0; p < board.pieceCount(); ++p) {
        const int t = board.pillarOf(p);
        if (t != H) EXPECT_EQ(board.pieceOn(t), p) << "piece " << p;
    }
}

TEST(PillarBoard, PlacingMovesTheOccupantWhereTheNewcomerCameFrom) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> before; // piece, pillar
        int piece, pillar;
        // The order counts: a displaced piece's move comes before the newcomer's. With 0 on pillar
        // 2 and 1 on pillar 0, placing 0 on 0 reports {1, 2}, then {0, 0}.
        std::vector<Move> moves;
        std::vector<int> after; // pillar of each of three pieces
    } cases[] = {
        {"onto a free pillar from home", {}, 0, 1, {{0, 1}}, {1, H, H}},
        {"from one free pillar to another frees the first", {{0, 0}}, 0, 2, {{0, 2}}, {2, H, H}},
        {"from home onto a held pillar sends the occupant home", {{1, 0}}, 0, 0, {{1, H}, {0, 0}}, {0, H, H}},
        {"from a pillar onto a held one swaps the two", {{0, 2}, {1, 0}}, 0, 0, {{1, 2}, {0, 0}}, {0, 2, H}},
        {"back onto its own pillar stays, and still settles", {{0, 1}, {2, 2}}, 0, 1, {{0, 1}}, {1, H, 2}},
        {"a piece off the board moves nothing", {{0, 1}}, 3, 0, {}, {1, H, H}},
        {"a pillar off the board moves nothing", {{0, 1}}, 0, 3, {}, {1, H, H}},
        {"a negative pillar is no way home", {{0, 1}}, 0, -1, {}, {1, H, H}},
    };
    for (const Case& c : cases) {
        PillarBoard board(3, 3);
        for (auto [p, t] : c.before) board.place(p, t);
        EXPECT_EQ(board.place(c.piece, c.pillar), c.moves) << c.what;
        EXPECT_EQ(board.pillars(), c.after) << c.what;
        expectConsistent(board);
    }
}

TEST(PillarBoard, SendingHomeFreesThePillar) {
    PillarBoard board(2, 2);
    board.place(0, 1);
    EXPECT_EQ(board.sendHome(0), (std::vector<Move>{{0, H}}));
    EXPECT_EQ(board.pieceOn(1), -1);
    // A piece already home still settles there; one off the board does nothing.
    EXPECT_EQ(board.sendHome(1), (std::vector<Move>{{1, H}}));
    EXPECT_TRUE(board.sendHome(7).empty());
    expectConsistent(board);
}

TEST(PillarBoard, AllPlacedOnlyWhenEveryPieceStandsOnAPillar) {
    PillarBoard board(2, 3);
    EXPECT_FALSE(board.allPlaced());
    board.place(0, 0);
    board.place(1, 2);
    EXPECT_TRUE(board.allPlaced());
    board.place(1, 0); // swaps: 0 goes to pillar 2, both still placed
    EXPECT_TRUE(board.allPlaced());
    EXPECT_EQ(board.pillars(), (std::vector<int>{2, 0}));
    EXPECT_EQ(board.clear(), (std::vector<Move>{{0, H}, {1, H}}));
    EXPECT_FALSE(board.allPlaced());
    EXPECT_FALSE(PillarBoard(0, 3).allPlaced());
    PillarBoard(-2, -1).reset(-1, -1); // sizes below zero are an empty board
}

TEST(PillarBoard, ARandomWalkKeepsOnePieceAPillar) {
    PillarBoard board(5, 5);
    unsigned seed = 7;
    for (int i = 0; i < 500; ++i) {
        seed = seed * 1103515245 + 12345;
        // On this five by five board p runs from 0 to 5 and t from -1 to 5, so a 5 is off the
        // board in either and must do no harm, while -1 picks sendHome.
        const int p = (seed >> 8) % 6, t = (seed >> 16) % 7 - 1;
        if (t < 0) board.sendHome(p);
        else board.place(p, t);
        expectConsistent(board);
    }
}

} // namespace
} // namespace pellomar
