/*
 * Checks where a chord puts the fingers and wrist of the left hand, using a neck computed by
 * formula so that no scene is needed. Each test turns frets and fingers into a grid, passes it to
 * SetHandPosition and then reads the finger states, ranges and wrist targets left on the hand.
 * FlatNeck supplies the points of the neck and merely counts the motions the placement asks for. A
 * hand remembers its last chord, so most checks start with a fresh one, and the test of empty
 * chords relies on that memory. Expected offsets come from the same rig tables the hand uses.
 */
#include "platform/scene/transform.h"
#include "practice/fingering/hand_placement.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace pellomar {
namespace {

/// A neck of evenly spaced frets and strings, without a scene.
class FlatNeck final : public HandPlacement {
public:
    // The type and its tables have to be set together before the first placement. `app` is
    // separate from the type and only decides what appIsGuitar() answers.
    explicit FlatNeck(GuitaType type, bool app = true) : guitar(app) {
        guitaType = type;
        tables = rigTables(type);
    }
    // Frets and strings count from zero here, so at(2, 1) is (0.06, 0.01, 0).
    static glm::vec3 at(int fret, int string) { return {fret * 0.03f, string * 0.01f, 0}; }
    bool guitar;
    bool grid = true;
    int moves = 0, plucks = 0, slides = 0, markerPasses = 0;
    std::vector<std::string> logs;

protected:
    // Frets are held between -1 and 17, so asking for fret 20 gives the point of fret 17, at x =
    // 0.51. Strings are not limited.
    glm::vec3 gridPoint(int fret, int string) override { return at(std::clamp(fret, -1, 17), string); }
    bool hasGrid() override { return grid; }
    glm::vec3 midJointEuler(int) override { return {0, 0, 0}; }
    bool appIsGuitar() const override { return guitar; }
    void HideTheCursorIcon() override {}
    void CreateTheIcon() override { ++markerPasses; }
    // Counting the call instead of moving anything lets a test read the targets right after the
    // placement.
    void StartMoveArtifice() override { ++moves; }
    void startPizzicato(int) override { ++plucks; }
    void startPaddle(int) override { ++slides; }
    void TestDebugLogErr(const std::string& s) override { logs.push_back(s); }
};

// Row i is string i and holds its fret and finger. The loop runs over `frets`, so `fingers` must
// be at least as long.
FingeringGrid grid(std::vector<int> frets, std::vector<int> fingers) {
    FingeringGrid g;
    for (std::size_t i = 0; i < frets.size(); ++i) g.push_back({frets[i], fingers[i]});
    return g;
}

// The bend of a finger is the z angle of its rotation, in degrees.
float bend(const FingerKey& k) { return eulerFromQuat(k.fingerRot).z; }

void expectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_LT(glm::length(a - b), 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

TEST(HandPlacementTest, CMajorOnTheGuitar) {
    FlatNeck hand(GuitaType::Guita);
    ASSERT_TRUE(hand.SetHandPosition(grid({-1, 3, 2, 0, 1, 0}, {-1, 3, 2, 0, 1, 0}), 0));
    const auto& k = hand.fingerStateList;
    // Grid frets count from 1 and _fret from 0: finger 1 on fret 1 of row 4 becomes _fret 0 and
    // _chord 4.
    EXPECT_EQ(k[1]._fret, 0);
    EXPECT_EQ(k[1]._chord, 4);
    EXPECT_EQ(k[2]._fret, 1);
    EXPECT_EQ(k[3]._fret, 2);
    EXPECT_EQ(k[3]._chord, 1);
    // No row names finger 4, so it is marked null, yet it still gets a place, and the range of 0
    // to 3 below reaches out to it.
    EXPECT_TRUE(k[4].isNull);
    EXPECT_EQ(k[4]._fret, 3) << "the free little finger stands one fret past the ring finger";
    EXPECT_EQ(k[4]._chord, 2);
    EXPECT_EQ(hand._maxFret, 3);
    EXPECT_EQ(hand._minFret, 0);
    EXPECT_EQ(hand.fretSpan, 3);
    const RigTables& t = rigTables(GuitaType::Guita);
    // The position starts from the ring finger's fret, at(2, 2), although _fret says 3; the table
    // offsets do the rest.
    expectNear(k[4].fingerPos, FlatNeck::at(2, 2) + 2.6f * t.doubleFingerInSimPinDamping + t.raisingHandDamping,
               "little finger beside the ring finger");
    EXPECT_NEAR(bend(k[1]), 70, 0.01);
    EXPECT_NEAR(bend(k[2]), 95, 0.01);
    EXPECT_NEAR(bend(k[3]), 105, 0.01);
    EXPECT_NEAR(bend(k[4]), 85, 0.01);
    const glm::vec3 wrist = eulerFromQuat(hand.artificeTargetRotation);
    EXPECT_NEAR(wrist.x, 13.33, 0.02);
    EXPECT_NEAR(wrist.y, 19.03, 0.02);
    // Angles come back as positive values, so a turn of -34.83 degrees reads as 325.17.
    EXPECT_NEAR(wrist.z, 360 - 34.83, 0.02);
    // Both sides go through a quaternion, so the angles are compared in the same form, -30 as 330
    // for example.
    expectNear(eulerFromQuat(hand.artificePressureRotation), eulerFromQuat(quatFromEuler({-30, -100, 65})),
               "pressure rotation of entry 0");
    EXPECT_EQ(hand.moves, 1);
    EXPECT_TRUE(hand.logs.empty()) << "no wrist rule applies";
}

TEST(HandPlacementTest, FBarreOnTheGuitar) {
    FlatNeck hand(GuitaType::Guita);
    ASSERT_TRUE(hand.SetHandPosition(grid({1, 3, 3, 2, 1, 1}, {1, 3, 4, 2, 1, 1}), 0));
    const auto& k = hand.fingerStateList;
    const RigTables& t = rigTables(GuitaType::Guita);
    EXPECT_EQ(k[1]._chord, 645);
    EXPECT_TRUE(hand._hasPressureFinger);
    // Finger 1 lies on rows 0, 4 and 5, and the value is the last of them. The ukulele barre
    // further down covers rows 0 and 1 and gives 1.
    EXPECT_EQ(hand._pressureMaxChordNum, 5);
    // Fingers 3 and 4 both press fret 3, on rows 1 and 2. Only the ring finger gives way; the
    // other keeps its exact point.
    EXPECT_TRUE(hand.twoFingerInOneFret);
    EXPECT_EQ(hand.twoFingerInOneFretType, 2);
    const glm::vec3 D = t.doubleFingerInSimPinDamping;
    expectNear(k[3].fingerPos, FlatNeck::at(2, 1) - D * 0.6f, "the ring finger steps back");
    expectNear(k[4].fingerPos, FlatNeck::at(2, 2), "the little finger stays on its point");
    EXPECT_NEAR(bend(k[1]), 45, 0.01);
    // The fingers themselves reach _fret 2, so 1 shows that the range was changed after they were
    // placed.
    EXPECT_EQ(hand._maxFret, 1) << "the barre's wrist rule narrows the range";
    ASSERT_FALSE(hand.logs.empty());
    EXPECT_EQ(hand.logs.back(), "4");
    // The midpoint of (0.03, 0.05, 0) and (0, 0.05, 0) is (0.015, 0.05, 0), to which the two table
    // offsets are added.
    expectNear(hand.artificeTargetPosition,
               (FlatNeck::at(1, 5) + FlatNeck::at(0, 5)) * 0.5f + t.artificeAndGuitaDisDamping +
                   t.PressureFingerDisDamping[5],
               "wrist between the anchor points");
    expectNear(eulerFromQuat(hand.artificeTargetRotation), glm::vec3{16, 16, 2}, "start rotation");
}

TEST(HandPlacementTest, NothingPressedLiftsOnceAndFirstCallFails) {
    FlatNeck hand(GuitaType::Guita);
    // With no earlier chord there is nothing to lift, so the call fails and starts no motion.
    EXPECT_FALSE(hand.SetHandPosition(grid({0, 0, 0, 0, -1, -1}, {0, 0, 0, 0, 0, 0}), 0));
    EXPECT_EQ(hand.moves, 0);
    ASSERT_TRUE(hand.SetHandPosition(grid({-1, 3, 2, 0, 1, 0}, {-1, 3, 2, 0, 1, 0}), 0));
    // Copied now, because the next call changes the finger state in place.
    const glm::vec3 before = hand.fingerStateList[2].fingerPos;
    const float bentBefore = bend(hand.fingerStateList[2]);
    EXPECT_TRUE(hand.SetHandPosition(grid({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}), 0));
    expectNear(hand.fingerStateList[2].fingerPos, before + rigTables(GuitaType::Guita).raisingHandDamping, "lifted");
    // The lifted finger keeps four fifths of its bend: 95 degrees for this chord's middle finger
    // become 76.
    EXPECT_NEAR(bend(hand.fingerStateList[2]), bentBefore * 0.8f, 0.01);
    EXPECT_EQ(hand.moves, 2);
    EXPECT_TRUE(hand.SetHandPosition(grid({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}), 0));
    EXPECT_EQ(hand.moves, 2) << "a second empty chord moves nothing";
}

TEST(HandPlacementTest, BarresSplitBarresAndRows) {
    FlatNeck barre(GuitaType::Ukulele, false);
    ASSERT_TRUE(barre.SetHandPosition(grid({3, 3, 0, 0}, {1, 1, 0, 0}), 0));
    EXPECT_EQ(barre.fingerStateList[1]._chord, 61);
    EXPECT_TRUE(barre._hasPressureFinger);
    EXPECT_EQ(barre._pressureMaxChordNum, 1);
    EXPECT_EQ(barre._minChord, 0);
    EXPECT_EQ(barre._maxChord, 5);

    FlatNeck split(GuitaType::Guita, true);
    ASSERT_TRUE(split.SetHandPosition(grid({2, 2, 4, 4, -1, -1}, {1, 1, 3, 3, 0, 0}), 0));
    // Two fingers each hold two neighbouring strings, and that doesn't count as a barre. Each
    // stands on the higher row of its pair, 1 and 3.
    EXPECT_FALSE(split._hasPressureFinger);
    EXPECT_EQ(split.fingerStateList[1]._chord, 1);
    EXPECT_EQ(split.fingerStateList[3]._chord, 3);
    // Without a barre the value is 6, one past the last row of a six-string grid.
    EXPECT_EQ(split._pressureMaxChordNum, 6);
    const auto& A = rigTables(GuitaType::Guita).allFingerMidJointAngles;
    EXPECT_NEAR(bend(split.fingerStateList[3]), A[3].angle[3] + 20, 0.01);

    FlatNeck ukulele(GuitaType::Ukulele, false);
    ASSERT_TRUE(ukulele.SetHandPosition(grid({0, 0, 0, 2, 5, 5}, {0, 0, 0, 2, 3, 4}), 0));
    EXPECT_TRUE(ukulele.fingerStateList[3].isNull) << "rows past the ukulele's four strings are not read";
    // Row 3 is the ukulele's last string, so finger 2 is still placed.
    EXPECT_EQ(ukulele.fingerStateList[2]._chord, 3);

    FlatNeck ring(GuitaType::Guita);
    ASSERT_TRUE(ring.SetHandPosition(grid({-1, -1, 5, -1, -1, -1}, {0, 0, 3, 0, 0, 0}), 0));
    // Only the ring finger presses, at _fret 4. The free fingers line up around it one fret apart,
    // from 2 to 5, which makes the span 3.
    EXPECT_EQ(ring.fingerStateList[1]._fret, 2);
    EXPECT_EQ(ring.fingerStateList[2]._fret, 3);
    EXPECT_EQ(ring.fingerStateList[4]._fret, 5);
    EXPECT_EQ(ring.fingerStateList[1]._chord, 2);
    EXPECT_EQ(ring.fretSpan, 3);
}

TEST(HandPlacementTest, SpecialMotions) {
    struct Case {
        int special, moves, plucks, slides;
    };
    // The chord stays the same, so any difference comes from the special number: 12 succeeds
    // without motion, 15 and -25 add a pluck to the move, and 21 adds a slide.
    for (const Case& c : std::vector<Case>{{0, 1, 0, 0}, {12, 0, 0, 0}, {15, 1, 1, 0}, {-25, 1, 1, 0}, {21, 1, 0, 1}}) {
        // A new hand for each case starts the counters at zero.
        FlatNeck hand(GuitaType::Guita);
        ASSERT_TRUE(hand.SetHandPosition(grid({-1, 3, 2, 0, 1, 0}, {-1, 3, 2, 0, 1, 0}), c.special));
        EXPECT_EQ(hand.moves, c.moves) << c.special;
        EXPECT_EQ(hand.plucks, c.plucks) << c.special;
        EXPECT_EQ(hand.slides, c.slides) << c.special;
    }
    FlatNeck noNeck(GuitaType::Guita);
    // Without a grid even a chord that otherwise works is refused.
    noNeck.grid = false;
    EXPECT_FALSE(noNeck.SetHandPosition(grid({-1, 3, 2, 0, 1, 0}, {-1, 3, 2, 0, 1, 0}), 0));
}

TEST(HandPlacementTest, FarFingersStayOnTheNeck) {
    FlatNeck hand(GuitaType::Guita);
    // A chord at the last fret pushes the range past the neck; every target is still a point of it.
    ASSERT_TRUE(hand.SetHandPosition(grid({18, 18, -1, -1, -1, -1}, {4, 4, 0, 0, 0, 0}), 0));
    for (const FingerKey& k : hand.fingerStateList) {
        // Needed beside the upper limit, because minus infinity would pass that one.
        EXPECT_TRUE(std::isfinite(k.fingerPos.x));
        // The last fret lies at 17 * 0.03 = 0.51; the extra 0.2 leaves room for the table offsets,
        // making the limit 0.71.
        EXPECT_LE(k.fingerPos.x, 17 * 0.03f + 0.2f);
    }
}

} // namespace
} // namespace pellomar
