/*
 * Checks the bird staff's placement rules as plain functions: numbers or a node name go in, and a
 * place, shift, picture or index comes out. The tests build no scene and share no state, so they
 * can run in any order.
 */
#include "notation/birdstaff/bird_staff_rules.h"

#include <gtest/gtest.h>

namespace pellomar::birdstaff {
namespace {

// Places run outward from the staff and stop at the last even one the note reaches: 13 gives 10
// then 12, -5 gives -2 then -4. The vectors compare in order, so nearest-first is part of the
// rule.
TEST(BirdStaff, LedgerLinesLieOnTheEvenPlacesBeyondTheStaff) {
    EXPECT_TRUE(ledgerPlacesAbove(9).empty());
    EXPECT_EQ(ledgerPlacesAbove(10), (std::vector<int>{10}));
    EXPECT_EQ(ledgerPlacesAbove(13), (std::vector<int>{10, 12}));
    EXPECT_TRUE(ledgerPlacesBelow(-1).empty());
    EXPECT_EQ(ledgerPlacesBelow(-2), (std::vector<int>{-2}));
    EXPECT_EQ(ledgerPlacesBelow(-5), (std::vector<int>{-2, -4}));
}

// Index 0 has no beat before it to move into, so its shift is 0 whatever the widths.
TEST(BirdStaff, TheBarLineMovesIntoThePreviousBeatByAtMostTheBaseWidth) {
    EXPECT_FLOAT_EQ(barLineShift(0, 30, 100), 0);
    EXPECT_FLOAT_EQ(barLineShift(2, 30, 100), -30);
    EXPECT_FLOAT_EQ(barLineShift(2, 30, 50), -15);
}

TEST(BirdStaff, ClefsTakeTheirPictureHeightAndScale) {
    struct Case {
        int clef;
        bool first;
        ClefPicture picture;
        float y, scale;
    };
    // With h = 40 and gs = 0.8 the bass row expects y = (160 + 17.6) / 2 = 88.8. Clef 0 shares the
    // treble picture but keeps 1.4 * h even when first.
    const float h = 40, gs = 0.8f;
    for (const Case& c : {Case{1, true, ClefPicture::Treble, 2 * h - 5, 1.3f * gs},
                          Case{1, false, ClefPicture::Treble, 1.4f * h, 1.2f * gs},
                          Case{0, true, ClefPicture::Treble, 1.4f * h, 1.3f * gs},
                          Case{2, false, ClefPicture::Bass, (4 * h + 22 * gs) / 2, 1.2f * gs},
                          Case{3, false, ClefPicture::CClef, 2 * h, 1.2f * gs},
                          Case{4, false, ClefPicture::CClef, 2.5f * h, 1.2f * gs}}) {
        const ClefPlace p = clefPlace(c.clef, c.first, h, gs);
        EXPECT_EQ(p.picture, c.picture) << c.clef;
        EXPECT_NEAR(p.y, c.y, 1e-4) << c.clef;
        EXPECT_NEAR(p.scale, c.scale, 1e-5) << c.clef;
    }
}

// Index 0 draws its clef even when both clef arguments agree; index 3 needs them to differ. The
// last case shows that a difference alone is not enough.
TEST(BirdStaff, AClefIsDrawnFirstAndWhereItChanges) {
    EXPECT_TRUE(drawsClef(0, 1, 1));
    EXPECT_FALSE(drawsClef(3, 1, 1));
    EXPECT_TRUE(drawsClef(3, 2, 1));
    EXPECT_FALSE(drawsClef(-1, 0, 1));
}

// A second suffix, as in "ccNode-1-1", does not spoil the index. -1 answers both a missing number
// and a foreign name.
TEST(BirdStaff, ABirdRootNamesItsIndex) {
    EXPECT_EQ(birdIndexOfRootName("ccNode-3"), 3);
    EXPECT_EQ(birdIndexOfRootName("ccNode-1-1"), 1);
    EXPECT_EQ(birdIndexOfRootName("ccNode-"), -1);
    EXPECT_EQ(birdIndexOfRootName("imageNode"), -1);
}

} // namespace
} // namespace pellomar::birdstaff
