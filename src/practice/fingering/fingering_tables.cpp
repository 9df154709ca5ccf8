/*
 * Fills one constant set of tuning numbers for the guitar and one for the ukulele, and hands out a
 * reference to the set asked for. Values not assigned here keep the defaults of RigTables, such as
 * the factor 2 for free fingers at the hand's edges. The lists are indexed by finger, by string or
 * by the last barre string, so their lengths and order carry meaning.
 */
#include "practice/fingering/fingering_tables.h"

namespace pellomar {

namespace {

RigTables guitar() {
    RigTables t;
    t.guitaChordTotalNum = 6;
    t.moveAGestureTime = 0.05f;
    t.miniFingerMul = 1.3f;
    t.twoFingerInOneFretMultiple = 0.6f;
    t.doubleFingerInSimPinDamping = {0.015f, -0.005f, -0.002f};
    t.artificeAndGuitaDisDamping = {-0.0025f, -0.02f, -0.05f};
    t.thumbAndGuitaDisDamping = {0.03f, 0.06f, 0.02f};
    t.raisingHandDamping = {0, 0, 0.02f};
    t.artificeStartRot = {16, 16, 2};
    t.artificeXAngleRange = {10, 20};
    // The first number is the angle at share 0 and the second at share 1, not a minimum and
    // maximum. The next range falls from 12 to -5, and sorting it would reverse the turn.
    t.artificeYAngleRange = {12, -5};
    t.artificeZAngleRange = {-50, 15};
    t.PressureFingerAngles = {0, 105, 85, 65, 65, 45};
    t.allFingerMidJointAngles = {SingleFingerAngles{{90, 80, 70, 60, 55, 50}},
                                 SingleFingerAngles{{110, 105, 95, 80, 70, 65}},
                                 SingleFingerAngles{{115, 105, 95, 80, 70, 60}},
                                 SingleFingerAngles{{110, 105, 90, 70, 60, 45}},
                                 SingleFingerAngles{{105, 97, 85, 70, 55, 40}}};
    // Seven entries, since _pressureMaxChordNum is 0 without a barre, 1 to 5 for the last row a
    // barre covers, and 6 after splitBarre.
    t.PressureFingerAngleList = {{-30, -100, 65}, {-35, -115, 40}, {-30, -125, 40}, {-30, -130, 40},
                                 {-30, -120, 45}, {-35, -115, 40}, {-30, -100, 65}};
    // Entry 0 also counts for chords without a barre: with artificeAndGuitaDisDamping it makes a
    // wrist offset of (-0.0225, -0.025, -0.035).
    t.PressureFingerDisDamping = {{-0.02f, -0.005f, 0.015f}, {0.02f, -0.01f, 0},   {0.02f, -0.01f, -0.005f},
                                  {0, -0.01f, 0.01f},         {0.01f, -0.016f, 0}, {0, -0.01f, 0.005f},
                                  {-0.02f, -0.02f, -0.02f}};
    t.fingerTipRotates = {glm::vec3{351.8f, 291.3f, 250.7f}, glm::vec3{6, 11, 101.5f}, glm::vec3{10, 10, 0},
                          glm::vec3{8.9f, 28, 0}, glm::vec3{25, 30, 0}};
    // The index of the last string, 5 of 0 to 5 here and 3 of 0 to 3 on the ukulele.
    t.anchorString = 5;
    return t;
}

RigTables ukulele() {
    RigTables t;
    t.guitaChordTotalNum = 4;
    t.moveAGestureTime = 0.1f;
    t.miniFingerMul = 1;
    t.twoFingerInOneFretMultiple = 0.5f;
    t.doubleFingerInSimPinDamping = {0.015f, -0.005f, 0};
    t.artificeAndGuitaDisDamping = {0.005f, -0.01f, -0.06f};
    t.thumbAndGuitaDisDamping = {0.02f, 0.045f, 0.06f};
    t.raisingHandDamping = {0, 0, 0.02f};
    t.artificeStartRot = {16, 16, 2};
    t.artificeXAngleRange = {10, 30};
    t.artificeYAngleRange = {25, 0};
    t.artificeZAngleRange = {-50, 15};
    t.PressureFingerAngles = {0, 80, 90, 70};
    t.allFingerMidJointAngles = {SingleFingerAngles{{100, 85, 70, 55}}, SingleFingerAngles{{110, 100, 80, 65}},
                                 SingleFingerAngles{{110, 100, 75, 65}}, SingleFingerAngles{{110, 100, 75, 65}},
                                 SingleFingerAngles{{105, 90, 60, 50}}};
    t.PressureFingerAngleList = {{-20, -110, 65}, {-15, -120, 40}, {-35, -120, 45}, {-35, -115, 40}, {-20, -120, 53}};
    t.PressureFingerDisDamping = {
        {-0.02f, -0.01f, 0.025f}, {-0.01f, -0.03f, 0.01f}, {0.01f, -0.01f, -0.01f}, {0.005f, -0.01f, 0.005f},
        {-0.02f, -0.02f, 0.015f}};
    t.fingerTipRotates = {glm::vec3{351.8f, 291.3f, 230.7f}, glm::vec3{6, 11, 101.5f}, glm::vec3{0, 20, 40},
                          glm::vec3{13.8f, 22, 113}, glm::vec3{25, 30, 0}};
    t.anchorString = 3;
    return t;
}

} // namespace

// Both sets are built on the first call and live until the program ends, so a caller may keep the
// reference.
const RigTables& rigTables(GuitaType type) {
    static const RigTables g = guitar(), u = ukulele();
    return type == GuitaType::Ukulele ? u : g;
}

} // namespace pellomar
