#include "games/rhythm/quaver_jump.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(QuaverJumpRules, TheJudgeWindowIsTwentyToEightyPixelsOfTravel) {
    const QuaverJumpWindow w = quaverJumpWindow(200);
    EXPECT_FLOAT_EQ(w.head, 0.1f);
    EXPECT_FLOAT_EQ(w.tail, 0.4f);
    // A score without a first beat's length still has a window.
    const QuaverJumpWindow none = quaverJumpWindow(0);
    EXPECT_GT(none.head, 0);
    EXPECT_GT(none.tail, none.head);
}

TEST(QuaverJumpRules, ProgressIsTheShareOfBeatsReached) {
    EXPECT_EQ(quaverJumpProgress(9, 10), 90);
    EXPECT_EQ(quaverJumpProgress(1, 3), 33);
    EXPECT_EQ(quaverJumpProgress(5, 0), 0) << "a track without beats";
}

} // namespace
} // namespace pellomar
