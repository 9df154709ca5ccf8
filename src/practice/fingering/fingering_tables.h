// The hand's tuning for each instrument: how far a free finger stands from a pressing one, how the wrist sits and
// turns, how far each finger bends for each string. The guitar and the ukulele share every rule of the placement and
// differ only by these rows.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

namespace pellomar {

enum class GuitaType { Guita = 0, Ukulele = 1 };

/// Finger indexes of the rig: 0 thumb, 1 index, 2 middle, 3 ring, 4 little finger.
inline constexpr int kFingerCount = 5;

/// One bend of a middle joint, in degrees, for each string index.
struct SingleFingerAngles {
    std::vector<float> angle;
};

struct RigTables {
    int guitaChordTotalNum = 6;
    int fingerTotalNum = kFingerCount;
    /// What the fret and string ranges hold while unset.
    int _theNullFretChordInitNum = -2;
    /// Seconds of each motion phase, wrist then fingers.
    float moveAGestureTime = 0.05f;
    float fingerOneRotDamping = 30;
    float miniFingerMul = 1.3f;
    float bilateralFingerHasNoFretMultiple = 2;
    float threeFingerInOneFretMultiple = 0.6f;
    float twoFingerInOneFretMultiple = 0.6f;
    /// One finger-width step along the fret.
    glm::vec3 doubleFingerInSimPinDamping{0};
    /// The wrist's offset from the neck.
    glm::vec3 artificeAndGuitaDisDamping{0};
    glm::vec3 thumbAndGuitaDisDamping{0};
    /// How far a free finger lifts off the strings.
    glm::vec3 raisingHandDamping{0};
    glm::vec3 artificeStartRot{0};
    glm::vec2 artificeXAngleRange{0}, artificeYAngleRange{0}, artificeZAngleRange{0};
    /// The index finger's bend per string when it lies across the strings.
    std::vector<float> PressureFingerAngles;
    std::array<SingleFingerAngles, kFingerCount> allFingerMidJointAngles;
    /// Wrist Euler angles and offset per `_pressureMaxChordNum`.
    std::vector<glm::vec3> PressureFingerAngleList;
    std::vector<glm::vec3> PressureFingerDisDamping;
    /// The local Euler rotation each fingertip target starts with.
    std::array<glm::vec3, kFingerCount> fingerTipRotates{};
    /// The string the wrist is centred over.
    int anchorString = 5;
};

const RigTables& rigTables(GuitaType type);

} // namespace pellomar
