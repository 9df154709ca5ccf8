// A lesson's scroll moves against its clock: which position a replay after a seek shows, and which move a playing
// list takes on each frame.
#include "lesson/model/timed_moves.h"

#include <gtest/gtest.h>

namespace pellomar::ZIR {
namespace {

const std::vector<BITEventData_Move> kMoves{{1000, 0.1f, 0}, {1000, 0.2f, 0}, {1000, 0.3f, 0}};

TEST(TimedMoves, AReplayShowsTheLastMoveDueAtTheLessonsTime) {
    const struct {
        int at;
        float x;
    } cases[] = {{4000, 0}, {5999, 0}, {6000, 0.1f}, {7000, 0.2f}, {7999, 0.2f}, {9500, 0.3f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(TimedMoves::dueAt(kMoves, 5000, c.at), c.x) << c.at;
    EXPECT_FLOAT_EQ(TimedMoves::dueAt({}, 5000, 9000), 0);
}

TEST(TimedMoves, APlayingListTakesTheDueMoveThenEachInTurnAtMostOneAFrame) {
    TimedMoves moves;
    moves.start(kMoves, 5000, 7500);
    ASSERT_TRUE(moves.running());
    EXPECT_EQ(moves.step(16), 0.2f) << "the move already due comes on the next frame";
    EXPECT_EQ(moves.step(16), std::nullopt) << "the third waits for 8000";
    EXPECT_EQ(moves.step(500), 0.3f);
    EXPECT_FALSE(moves.running()) << "the last move ends the list";
    EXPECT_EQ(moves.step(1000), std::nullopt);

    // Long behind the lesson, the list still takes one move a frame.
    moves.start(kMoves, 5000, 0);
    EXPECT_EQ(moves.step(9000), 0.1f);
    EXPECT_EQ(moves.step(0), 0.2f);
    moves.stop();
    EXPECT_EQ(moves.step(5000), std::nullopt);

    // A move due exactly at the start is still to come: the one before it is current.
    moves.start(kMoves, 5000, 7000);
    EXPECT_EQ(moves.step(0), 0.1f);
    EXPECT_EQ(moves.step(0), 0.2f);
    EXPECT_EQ(moves.step(0), std::nullopt);

    moves.startEachFrame(kMoves);
    EXPECT_EQ(moves.step(0), 0.1f) << "a replay without times takes each move in turn";
    EXPECT_EQ(moves.step(16), 0.2f);
    EXPECT_EQ(moves.step(16), 0.3f);
    EXPECT_FALSE(moves.running());

    moves.start({}, 5000, 7500);
    EXPECT_FALSE(moves.running()) << "a list without moves does not start";
}

} // namespace
} // namespace pellomar::ZIR
