// Turning a chord fingering into a pose of the left hand: a world target for every fingertip, a bend for every middle
// joint, a place and two turns for the wrist. Pressing fingers go to their points on the neck, free fingers stand
// beside them as a real hand holds them, neighbours on one fret spread apart, an index-finger barre has its own
// bends, and the wrist is centred over the frets the fingers cover and turned by the strings they press.
//
// The rules know the neck only through `gridPoint`, so they run without a scene; the rig (left_hand_gesture_mgr.h)
// supplies the neck, the joints, the markers and the motion.
#pragma once

#include "platform/base/lifetime.h"
#include "practice/fingering/fingering_tables.h"

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <string>
#include <vector>

namespace pellomar {

class Node;
class LineRenderer;

/// A fingering: one row per string index (first string first), columns fret (-1 not played, 0 open, n fret n) and
/// finger (1 index .. 4 little; 0 and -1 none).
using FingeringGrid = std::vector<std::vector<int>>;

/// Where one finger goes for the current chord.
struct FingerKey {
    /// Fret index of the grid (fret n is index n - 1); -1 presses no fret.
    int _fret = -1;
    /// The string, or for a finger across several strings every string as a decimal digit (a leading string 0 is
    /// written 6); -1 none.
    int _chord = -1;
    glm::vec3 fingerPos{0};
    glm::quat fingerRot{1, 0, 0, 0};
    Ref<Node> fingerIconObj;
    Ref<LineRenderer> fingerLineRender;
    bool isNull = true;
    bool isPressureFinger = false;
    bool isDoubleFingerInOneFret = false, isThreeFingerInOnFret = false;
};

/// The last string of a string code.
inline int lastString(int code) { return code % 10; }
/// The string index a code stands for where one string is needed: its last digit, 6 meaning string 0.
inline int stringIndexOf(int code) {
    const int s = code % 10;
    return s == 6 ? 0 : s;
}

class HandPlacement {
public:
    virtual ~HandPlacement() = default;

    /// Poses the hand for a fingering. `specialSituation`'s last digit asks for a motion after the placement: 0 plain,
    /// 1 a slide by `specialSituation` / 10 frets, 5 a pluck of finger |`specialSituation` / 10|, any other none.
    /// False when the very first call presses nothing or there is no neck.
    bool SetHandPosition(const FingeringGrid& parameters, int specialSituation);

    void SetMaxOrMinPin(int _pinNum);
    void SetMaxOrMinXian(int _xianNum);

    GuitaType guitaType = GuitaType::Guita;
    RigTables tables = rigTables(GuitaType::Guita);

    std::vector<FingerKey> fingerStateList;
    /// Set once a placement pressed something; the previous placement is `fingerStateList` itself.
    bool provPlaced = false;
    bool provIsAllNull = false;
    std::map<int, int> _fingerAbovePinNum;
    int _maxFret = -2, _minFret = -2, _maxChord = -2, _minChord = -2;
    int fretSpan = 0;
    bool _hasPressureFinger = false;
    std::vector<int> _pressureFingerList;
    int _pressureMaxChordNum = 0;
    bool twoFingerInOneFret = false;
    int twoFingerInOneFretType = 0;
    /// The fingering last placed; a slide moves its frets.
    FingeringGrid currentParameters;
    glm::vec3 artificeTargetPosition{0};
    glm::quat artificeTargetRotation{1, 0, 0, 0};
    glm::quat artificePressureRotation{1, 0, 0, 0};

protected:
    /// The world position of a fret index (-1 the nut's point) on a string index. The rules can ask beyond the neck;
    /// the answer is clamped to the neck's last point.
    virtual glm::vec3 gridPoint(int fret, int string) = 0;
    virtual bool hasGrid() = 0;
    /// The present local Euler angles of a finger's middle joint.
    virtual glm::vec3 midJointEuler(int finger) = 0;
    /// Whether the app's own instrument is the guitar (it decides some table rows, whatever neck is shown).
    virtual bool appIsGuitar() const = 0;
    virtual void HideTheCursorIcon() = 0;
    virtual void CreateTheIcon() = 0;
    virtual void StartMoveArtifice() = 0;
    virtual void startPizzicato(int parems) = 0;
    virtual void startPaddle(int parems) = 0;
    virtual void TestDebugLogErr(const std::string& str) {}

private:
    void readRows(const FingeringGrid& grid);
    bool splitBarre();
    void liftHand();
    void placePressed();
    void placeThreeOnAFret();
    void fillFreeFrets();
    void placeFreeBetween();
    void placeFreeAtEdges();
    void placeThumb();
    void bendJoints(bool split);
    void ukuleleWristRange();
    void guitarWristRange();
    void placeWrist();
    void turnWrist();

    glm::vec3 G(int finger);
    glm::vec3& pos(int finger) { return fingerStateList[static_cast<std::size_t>(finger)].fingerPos; }
    FingerKey& key(int finger) { return fingerStateList[static_cast<std::size_t>(finger)]; }
    bool presses(int finger) { return !key(finger).isNull; }
    bool barre() const { return _hasPressureFinger; }
    bool moveMax(int by, const char* log);
};

} // namespace pellomar
