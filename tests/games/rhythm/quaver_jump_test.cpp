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

TEST(QuaverJumpRules, ARunOfJumpsWithoutEndDoesNotPass) {
    struct Case {
        int cleared, stray;
        bool passed;
    };
    // A hop before each pad; now and then one more; sound on and on (several jumps a pad); jumps and no pad.
    for (const Case c : {Case{4, 0, true}, Case{4, 2, true}, Case{4, 3, false}, Case{4, 12, false},
                         Case{0, 1, false}})
        EXPECT_EQ(quaverJumpPassed(c.cleared, c.stray), c.passed) << c.cleared << " pads, " << c.stray << " stray";
}

} // namespace
} // namespace pellomar
