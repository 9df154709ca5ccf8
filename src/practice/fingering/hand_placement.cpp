/*
 * Turns a chord grid into targets for the fingertips, the middle joints and the wrist.
 * SetHandPosition runs the steps in a fixed order over shared state: the rows fill fingerStateList
 * and the fret and string ranges, pressing fingers are placed on the grid, and free fingers are
 * then placed relative to them. The joint bends and the wrist come last, because they read the
 * strings and ranges the earlier steps leave behind. Most steps overwrite what an earlier one
 * guessed, so moving one changes the result even where it still runs.
 */
#include "practice/fingering/hand_placement.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pellomar {

namespace {
// Has to equal _theNullFretChordInitNum in the tables: SetHandPosition resets the ranges to this
// value, and the two range methods compare against the table's.
constexpr int kUnset = -2;
/// The placement's extra motions, by the last digit of the special value.
constexpr int kSlide = 1;
constexpr int kPluck = 5;

glm::vec3 mid(glm::vec3 a, glm::vec3 b) { return (a + b) * 0.5f; }
int floorOf(float x) { return static_cast<int>(std::floor(x)); }
} // namespace

// The first fret after a reset becomes both ends of the range; later ones only widen it. Frets 2,
// 0 and 1 in turn give a minimum of 0 and a maximum of 2.
void HandPlacement::SetMaxOrMinPin(int _pinNum) {
    if (_minFret == tables._theNullFretChordInitNum) {
        _maxFret = _minFret = _pinNum;
        return;
    }
    if (_pinNum > _maxFret) _maxFret = _pinNum;
    if (_pinNum < _minFret) _minFret = _pinNum;
}

void HandPlacement::SetMaxOrMinXian(int _xianNum) {
    if (_minChord == tables._theNullFretChordInitNum) {
        _maxChord = _minChord = _xianNum;
        return;
    }
    if (_xianNum > _maxChord) _maxChord = _xianNum;
    if (_xianNum < _minChord) _minChord = _xianNum;
}

// Reads the finger's key at the moment of the call, so for a free finger it gives the point of the
// fret and string guessed for it so far.
glm::vec3 HandPlacement::G(int finger) { return gridPoint(key(finger)._fret, stringIndexOf(key(finger)._chord)); }

// Returns false when no finger presses and no chord was ever placed, or when there is no grid to
// place on. The first empty chord after a placed one lifts the hand; further empty ones return
// true and change no target.
bool HandPlacement::SetHandPosition(const FingeringGrid& parameters, int specialSituation) {
    // 1. Everything of the last chord goes but the fingertips' and joints' targets, from which free fingers start.
    _pressureFingerList.clear();
    HideTheCursorIcon();
    currentParameters = parameters;
    twoFingerInOneFret = false;
    twoFingerInOneFretType = 0;
    _pressureMaxChordNum = 0;
    _hasPressureFinger = false;
    _maxChord = _minChord = _maxFret = _minFret = kUnset;
    _fingerAbovePinNum.clear();
    if (fingerStateList.size() < static_cast<std::size_t>(kFingerCount)) fingerStateList.resize(kFingerCount);
    for (FingerKey& k : fingerStateList) {
        k._fret = k._chord = -1;
        k.fingerIconObj.reset();
        k.fingerLineRender.reset();
        k.isPressureFinger = k.isDoubleFingerInOneFret = k.isThreeFingerInOnFret = false;
    }

    readRows(currentParameters);
    // Settled here, before fillFreeFrets gives free fingers a fret and string of their own.
    // Afterwards isNull is what still tells bendJoints that such a finger doesn't press.
    for (FingerKey& k : fingerStateList) k.isNull = k._fret == -1 || k._chord == -1;
    CreateTheIcon();
    const bool split = splitBarre();

    const bool allFree = std::all_of(fingerStateList.begin(), fingerStateList.end(), [](auto& k) { return k.isNull; });
    if (allFree) {
        if (!provPlaced) return false;
        if (provIsAllNull) return true;
        // Set so that the lift happens once: liftHand adds to the current positions, and repeating
        // it would raise the fingers further with each empty chord.
        provIsAllNull = true;
        liftHand();
        return true;
    }
    provIsAllNull = false;
    if (!hasGrid()) return false;

    placePressed();
    // Follows placePressed because it replaces the pairwise shifts made there with an even spread.
    placeThreeOnAFret();
    fillFreeFrets();
    // Measured before the range is widened and not updated later, so the rules below see the real
    // span while only the wrist's midpoint feels the changes to _maxFret and _minFret. Frets 0 to
    // 1 give a span of 1 and a _maxFret of 2.
    fretSpan = _maxFret - _minFret;
    if (fretSpan <= 1) _maxFret += 1;
    placeFreeBetween();
    placeFreeAtEdges();
    placeThumb();
    bendJoints(split);
    if (guitaType == GuitaType::Ukulele) ukuleleWristRange();
    else guitarWristRange();
    // Has to come before turnWrist, which shifts the wrist position set here when a barre spans
    // more than three frets.
    placeWrist();
    turnWrist();

    // The sign is dropped first, so -15 and 5 both pluck. With a last digit other than 0, 1 or 5
    // the targets are computed but no motion is started here.
    const int motion = std::abs(specialSituation) % 10;
    if (motion == 0 || motion == kSlide || motion == kPluck) StartMoveArtifice();
    if (motion == kPluck) startPizzicato(specialSituation);
    if (motion == kSlide) startPaddle(specialSituation);
    provPlaced = true;
    return true;
}

// Reads each row as one string. A finger's _chord holds the row index while it covers one string,
// and gains a decimal digit for each further row. Rows with finger 0 are skipped, so the thumb
// never gets a string from the chord.
void HandPlacement::readRows(const FingeringGrid& grid) {
    const int rows = std::min<int>(tables.guitaChordTotalNum, static_cast<int>(grid.size()));
    for (int r = 0; r < rows; ++r) {
        const auto& row = grid[static_cast<std::size_t>(r)];
        if (row.size() < 2) continue;
        const int fret = row[0], finger = row[1];
        if (finger < 1 || finger >= kFingerCount) continue;
        FingerKey& k = key(finger);
        if (fret <= 0) {
            k._fret = -1;
            continue;
        }
        // Chord rows count frets from 1, the grid from 0.
        k._fret = fret - 1;
        SetMaxOrMinPin(fret - 1);
        if (k._chord == -1) {
            k._chord = r;
        } else {
            k.isPressureFinger = true;
            if (std::find(_pressureFingerList.begin(), _pressureFingerList.end(), finger) == _pressureFingerList.end())
                _pressureFingerList.push_back(finger);
            _hasPressureFinger = true;
            // A finger across several strings stretches the string range to 0 to 5 at once,
            // whichever rows it covers.
            SetMaxOrMinXian(0);
            SetMaxOrMinXian(5);
            // A leading 0 would vanish from the number, so string 0 is written as 6. The index
            // finger of the guitar's F covers rows 0, 1 and 5, and its _chord goes from 0 to 6, 61
            // and 615.
            if (k._chord == 0) k._chord = 6;
            k._chord = k._chord * 10 + r;
            _pressureMaxChordNum = r;
        }
        SetMaxOrMinXian(r);
    }
}

// Handles chords where several fingers cover more than one string, or where one other than the
// index does. Each such finger is reduced to a single string, and the barre flag is cleared so
// that the wrist isn't placed as for an index barre. The number 6 or 4 picks the last entry of the
// wrist tables. _pressureFingerList stays filled, since bendJoints still looks these fingers up.
bool HandPlacement::splitBarre() {
    const bool split = _pressureFingerList.size() > 1 || (_pressureFingerList.size() == 1 && _pressureFingerList[0] != 1);
    if (!split) return false;
    for (int f : _pressureFingerList) key(f)._chord = lastString(key(f)._chord);
    _pressureMaxChordNum = appIsGuitar() ? 6 : 4;
    _hasPressureFinger = false;
    return true;
}

// Starts at finger 1, so the thumb's target stays where it was. The fingers keep their shape, only
// raised and with their joint angles cut to four fifths.
void HandPlacement::liftHand() {
    for (int i = 1; i < tables.fingerTotalNum && i < static_cast<int>(fingerStateList.size()); ++i) {
        FingerKey& k = key(i);
        k.fingerPos += tables.raisingHandDamping;
        k.fingerRot = quatFromEuler(eulerFromQuat(k.fingerRot) * 0.8f);
    }
    StartMoveArtifice();
}

// The first finger on a fret takes the exact grid point and is remembered in _fingerAbovePinNum. A
// later finger on that fret steps along D and pushes the remembered one the other way; on the
// guitar each step is (0.009, -0.003, -0.0012).
void HandPlacement::placePressed() {
    const glm::vec3 D = tables.doubleFingerInSimPinDamping;
    const float T2 = tables.twoFingerInOneFretMultiple;
    for (int i = 1; i <= 4; ++i) {
        if (!presses(i)) continue;
        const glm::vec3 g = G(i);
        auto it = _fingerAbovePinNum.find(key(i)._fret);
        if (it == _fingerAbovePinNum.end()) {
            _fingerAbovePinNum[key(i)._fret] = i;
            pos(i) = g;
            continue;
        }
        const int j = it->second;
        twoFingerInOneFret = true;
        // Type 1 means the higher-numbered finger is on the lower string index. In the guitar's F,
        // finger 4 on string 3 meets finger 3 on string 4 and gives 1. placeWrist and turnWrist
        // correct in different ways for the two types.
        twoFingerInOneFretType = key(i)._chord < key(j)._chord ? 1 : 2;
        // With a barre the later finger keeps its exact point, and only the earlier one gives way.
        pos(i) = _hasPressureFinger ? g : g + D * T2;
        pos(j) -= D * T2;
    }
}

void HandPlacement::placeThreeOnAFret() {
    const glm::vec3 D = tables.doubleFingerInSimPinDamping;
    const float T3 = tables.threeFingerInOneFretMultiple;
    auto onOneFret = [this](std::initializer_list<int> fingers) {
        const int fret = key(*fingers.begin())._fret;
        return std::all_of(fingers.begin(), fingers.end(), [&](int f) { return presses(f) && key(f)._fret == fret; });
    };
    auto at = [this](int finger) { return gridPoint(key(finger)._fret, stringIndexOf(key(finger)._chord)); };
    // All four fingers are tested first, because the two groups of three below would match as
    // well. Positions are taken afresh from the grid, with finger 3 as the centre: finger 4 stands
    // 0.54 D ahead, finger 2 0.48 D behind and finger 1 0.9 D behind.
    if (onOneFret({1, 2, 3, 4})) {
        pos(3) = at(3);
        pos(4) = at(4) + (T3 * 0.9f) * D;
        pos(2) = at(2) - (T3 * D) * 0.8f;
        pos(1) = at(1) - (T3 * D) * 1.5f;
    } else if (onOneFret({2, 3, 4})) {
        pos(3) = at(3);
        pos(4) = at(4) + (T3 * 0.9f) * D;
        pos(2) = at(2) - T3 * D;
    } else if (onOneFret({1, 2, 3})) {
        pos(2) = at(2);
        pos(3) = at(3) + (T3 * 0.9f) * D;
        pos(1) = at(1) - T3 * D;
    }
}

// Gives each free finger a fret by counting one fret per finger from the nearest pressing finger,
// the lower one on a tie. In the guitar's C, finger 3 presses fret index 2, so finger 4 gets 3.
void HandPlacement::fillFreeFrets() {
    for (int i = 1; i <= 4; ++i) {
        if (presses(i)) continue;
        int nearest = -1;
        for (int d = 1; d <= 4 && nearest < 0; ++d) {
            if (i - d >= 1 && presses(i - d)) nearest = i - d;
            else if (i + d <= 4 && key(i + d)._fret != -1) nearest = i + d;
        }
        if (nearest < 0) continue;
        key(i)._fret = key(nearest)._fret + (i - nearest);
        // Guessed frets count in the range too: the guitar's C presses fret indexes 0 to 2, but
        // finger 4's guess of 3 makes the span 3.
        SetMaxOrMinPin(key(i)._fret);
        key(i)._chord = guitaType == GuitaType::Ukulele ? 0 : _minChord;
    }
}

// Hovers a free finger between the pressing fingers on either side of it, raised by R. It measures
// between grid points rather than current positions, so the sideways shifts of placePressed don't
// carry over. The span decides how far the finger leans towards one neighbour.
void HandPlacement::placeFreeBetween() {
    const glm::vec3 R = tables.raisingHandDamping;
    const bool p1 = presses(1), p2 = presses(2), p3 = presses(3), p4 = presses(4);
    auto s = [this](int finger) { return static_cast<float>(lastString(key(finger)._chord)); };
    // With near at 0.65, finger 2 hovers 65 percent of the way from finger 4 to finger 1, and
    // finger 3 at 35 percent. Strings 1 and 5 for the outer fingers give string 2 to finger 2 and
    // string 4 to finger 3.
    auto twoAndThreeFree = [&](float near) {
        const glm::vec3 d = G(1) - G(4);
        const glm::vec3 g4 = G(4);
        key(2)._chord = floorOf(s(1) * 0.75f + s(4) * 0.25f);
        pos(2) = g4 + d * near + R;
        key(3)._chord = floorOf(s(1) * 0.25f + s(4) * 0.75f);
        pos(3) = g4 + d * (1 - near) + R;
    };
    const int S = fretSpan;
    if (S == 1 || S == 2) {
        if (!p2 && !p3 && p1 && p4) {
            twoAndThreeFree(0.65f);
        } else if (!p3 && p2 && p4) {
            key(3)._chord = floorOf(s(2) * 0.65f + s(4) * 0.35f);
            pos(3) = mid(G(2), G(4)) + R;
        } else if (!p2 && p1 && p3) {
            key(2)._chord = floorOf(s(1) * 0.75f + s(3) * 0.25f);
            pos(2) = G(3) + (G(1) - G(3)) * 0.6f + R;
        } else if (p1 && p2 && !p3 && !p4) {
            TestDebugLogErr("222");
            key(3)._chord = floorOf(s(2) * 0.75f + s(4) * 0.25f);
            pos(3) = G(4) + (G(2) - G(4)) * 0.6f + R;
        }
    } else if (S == 3) {
        if (!p2 && !p3 && p1 && p4) {
            twoAndThreeFree(0.7f);
        } else if (!p3 && p2 && p4) {
            key(3)._chord = floorOf(s(2) * 0.5f + s(4) * 0.5f);
            pos(3) = mid(G(2), G(4)) + R;
        } else if (!p2 && p1 && p3) {
            key(2)._chord = floorOf(s(1) * 0.5f + s(3) * 0.5f);
            pos(2) = mid(G(1), G(3)) + R;
        }
    } else if (S == 4) {
        if (!p2 && !p3 && p1 && p4) {
            twoAndThreeFree(0.65f);
        } else if (!p3 && p2 && p4) {
            key(3)._chord = floorOf((s(4) + s(2)) * 0.5f);
            pos(3) = mid(G(4), G(2)) + R;
        } else if (!p2 && p1 && p3) {
            key(2)._chord = floorOf((s(3) + s(1)) * 0.5f);
            pos(2) = mid(G(3), G(1)) + R;
        }
    }
}

// Places the free fingers outside the pressing ones, each a step of B times D from its neighbour.
// Later lines build on positions set just before them, so the order within a branch matters. The
// strings chosen here feed the joint bends and the wrist's turn.
void HandPlacement::placeFreeAtEdges() {
    const glm::vec3 D = tables.doubleFingerInSimPinDamping, R = tables.raisingHandDamping;
    const float B = tables.bilateralFingerHasNoFretMultiple;
    const bool p1 = presses(1), p2 = presses(2), p3 = presses(3);
    const int S = fretSpan;
    FingerKey &k1 = key(1), &k2 = key(2), &k3 = key(3), &k4 = key(4);

    if (!p2 && barre()) {
        pos(2) = pos(1) + R * 0.5f + D;
        k2._chord = _pressureMaxChordNum - 1;
    }
    if (!p1) {
        if (!p2 && !p3) {
            // Only the little finger presses: the others line up behind it, on the guitar 0.03,
            // 0.06 and 0.09 along x. R is added once, at finger 3, and fingers 2 and 1 inherit the
            // lift.
            pos(3) = pos(4) - B * D + R;
            pos(2) = pos(3) - B * D;
            pos(1) = pos(2) - B * D;
            // fretSpan is already fixed, so this only moves the wrist's midpoint towards the
            // higher frets.
            _minFret += 1;
        } else if (!p2 && p3) {
            pos(2) = pos(3) - (B * 0.8f) * D + R;
            pos(1) = pos(2) - B * D;
            k2._chord = k3._chord;
            k1._chord = k2._chord;
        } else if (p2) {
            // The ukulele's Am has finger 2 on string 3, so the index hovers over string 2 of the
            // same fret, two D steps back. On strings 0 to 2 it keeps the middle finger's string
            // and stands three steps back instead.
            if (k2._chord > 2) {
                k1._chord = k2._chord - 1;
                pos(1) = gridPoint(k2._fret, stringIndexOf(k2._chord - 1)) - (twoFingerInOneFret ? B * 1.5f : B) * D + R;
            } else {
                k1._chord = k2._chord;
                pos(1) = gridPoint(k2._fret, stringIndexOf(k2._chord)) - (B * 1.5f) * D + R;
            }
        }
    }
    if (!presses(4)) {
        if (!p3) {
            if (!p2) {
                pos(2) = pos(1) + B * D + R;
                const int s1 = lastString(k1._chord);
                k2._chord = s1 > 1 ? s1 - 1 : s1;
                if (k2._chord > 2) {
                    pos(3) = gridPoint(k2._fret, 3) + B * D + R * 0.6f;
                    k3._chord = k4._chord = 3;
                } else {
                    pos(3) = pos(2) + B * D + R * 0.5f;
                    k3._chord = k4._chord = k2._chord;
                }
            } else if (k2._chord > 2) {
                pos(3) = gridPoint(k2._fret, 3) + B * D + R * 0.8f;
                k3._chord = 3;
                k4._chord = 2;
            } else {
                pos(3) = pos(2) + B * D + R;
                k3._chord = k2._chord > 1 ? k2._chord - 1 : k2._chord;
                k4._chord = k3._chord > 1 ? k3._chord - 1 : k3._chord;
            }
            // Builds on finger 3's place from whichever branch ran, so the little finger hovers
            // half a lift higher than finger 3.
            pos(4) = pos(3) + B * D + R * 0.5f;
        } else {
            glm::vec3 q;
            if (barre()) {
                if (k3._chord < 2) {
                    q = gridPoint(k3._fret, stringIndexOf(k3._chord));
                    k4._chord = k3._chord;
                } else {
                    q = gridPoint(k3._fret, stringIndexOf(k3._chord - 1));
                    k4._chord = k3._chord - 1;
                }
            } else {
                // Hovers the little finger over the middle of the string range, at the ring
                // finger's fret. The guitar's C presses strings 1 to 4; the minimum drops to 0,
                // and finger 4 gets string 2. Its distance is then 2.6 D, since the index and ring
                // fingers are on different frets.
                _minChord = std::max(_minChord - 1, 0);
                const int m = floorOf(static_cast<float>(_maxChord + _minChord) * 0.5f);
                q = gridPoint(k3._fret, m);
                k4._chord = m;
            }
            float o;
            if (barre() && S == 2) o = B * 1.2f;
            else if (k1._fret != k3._fret || barre() || k3._chord >= k1._chord) o = B * tables.miniFingerMul;
            else o = B * 1.1f;
            pos(4) = q + o * D + R;
        }
    }
}

void HandPlacement::placeThumb() {
    // Every pressing chord gives the index finger a fret, so its point exists (clamped at the neck's ends).
    const int fret = key(1)._fret != -1 || key(2)._fret == -1 ? key(1)._fret : key(2)._fret;
    // Uses string index 3 on either instrument, with the table's offset carrying the thumb away
    // from that point.
    pos(0) = gridPoint(fret, 3) + tables.thumbAndGuitaDisDamping;
}

// Replaces only the third Euler angle of each finger's middle joint and keeps the other two as
// midJointEuler gives them. The bend comes from the table by finger and string, then is scaled for
// free fingers and corrected for fingers across several strings.
void HandPlacement::bendJoints(bool split) {
    const bool ukulele = guitaType == GuitaType::Ukulele;
    const bool p2 = presses(2), p3 = presses(3);
    auto table = [this](int finger, int string) {
        const auto& row = tables.allFingerMidJointAngles[static_cast<std::size_t>(finger)].angle;
        return row.empty() ? 0.0f : row[static_cast<std::size_t>(std::clamp<int>(string, 0, int(row.size()) - 1))];
    };
    for (int i = 1; i < tables.fingerTotalNum && i <= 4; ++i) {
        FingerKey& k = key(i);
        const glm::vec3 e = midJointEuler(i);
        int s = lastString(k._chord);
        // For a free finger, the number just past the last string stands for string 0, as in the
        // grid lookups.
        const int sTable = (ukulele && s == 4) || (!ukulele && s == 6) ? 0 : s;
        float a;
        if (k.isNull) {
            float factor = 1;
            switch (i) {
            case 1: factor = k._chord <= 1 ? 0.7f : 0.9f; break;
            case 2: factor = barre() && k._chord > 3 ? 0.7f : 0.9f; break;
            case 3: factor = 0.9f; break;
            default:
                // With the ring finger pressing and the little finger above string 3, the factor
                // shrinks as the chord reaches higher strings. A _maxChord of 5 gives 1.098 on the
                // guitar, and 3 gives 0.992 on the ukulele.
                if (barre()) factor = !p2 && !p3 ? 0.7f : !p3 ? 0.9f : 1;
                else if (s > 3 || !p3)
                    factor = !p3 ? 0.8f
                             : !ukulele ? static_cast<float>(_maxChord + 1) * -0.17f * 0.1f + 1.2f
                                        : static_cast<float>(_maxChord + 1) * -0.27f * 0.1f + 1.1f;
                break;
            }
            a = table(i, sTable) * factor;
        } else {
            a = table(i, s);
            if (i <= 3 && key(4)._chord == 5 && k._chord <= 1) a = 110;
        }
        // The index finger's bend for a barre replaces whatever was worked out above, whether it
        // came from the table or from the fixed 110.
        if (i == 1 && barre()) {
            const auto& bar = tables.PressureFingerAngles;
            if (!bar.empty()) a = bar[static_cast<std::size_t>(std::clamp<int>(s, 0, int(bar.size()) - 1))];
        }
        const bool acrossStrings =
            std::find(_pressureFingerList.begin(), _pressureFingerList.end(), i) != _pressureFingerList.end();
        // A finger other than the index that covers several strings is bent 20 degrees more and
        // escapes the scaling below. The index is scaled only on the ukulele.
        if (i != 1 && acrossStrings) a += 20;
        else if (split) {
            if (ukulele) a *= i == 1 ? 0.7f : 0.6f;
            else if (i != 1) a *= 0.8f;
        }
        k.fingerRot = quatFromEuler({e.x, e.y, a});
    }
}

// Moves only the upper end of the fret range, so the wrist, centred between both ends, shifts
// about half as far as the number says. A step of 0 changes nothing but still writes its log text.
bool HandPlacement::moveMax(int by, const char* log) {
    _maxFret += by;
    if (log) TestDebugLogErr(log);
    return true;
}

// The rules that return stand alone, while the others can add up with one of the last three. With
// a barre, span 1 and fingers 2, 3 and 4 all one fret above the index, the +1 and -1 cancel out.
void HandPlacement::ukuleleWristRange() {
    const int S = fretSpan;
    const bool TWO = twoFingerInOneFret;
    const int F1 = key(1)._fret, F2 = key(2)._fret, F3 = key(3)._fret, F4 = key(4)._fret;
    const int C1 = key(1)._chord, C2 = key(2)._chord, C3 = key(3)._chord, C4 = key(4)._chord;
    if (barre()) {
        if (S == 1 && TWO && F2 == F4) moveMax(1, "1");
    } else {
        if (S == 4 && TWO && F1 == F2) moveMax(-1, "2");
        if (S == 2 && TWO && F2 == F4) moveMax(0, "2323444");
        if (S <= 1 && TWO && F1 == F3 && C1 >= C3) {
            moveMax(-2, "2323111");
            return;
        }
        if (S <= 1 && TWO && F2 == F4 && C2 >= C4) {
            moveMax(-1, "2323222");
            return;
        }
    }
    if (key(1).isPressureFinger && F2 == F3 && F2 == F1 + 1) moveMax(-1, "34341111");
    else if (barre() && S == 2 && presses(4)) moveMax(-1, "3");
    else if (barre() && S == 3) moveMax(-1, "4");
}

void HandPlacement::guitarWristRange() {
    const int S = fretSpan;
    const bool TWO = twoFingerInOneFret;
    const int F1 = key(1)._fret, F2 = key(2)._fret, F3 = key(3)._fret, F4 = key(4)._fret;
    const int C1 = key(1)._chord, C2 = key(2)._chord, C3 = key(3)._chord, C4 = key(4)._chord;
    const bool p2 = presses(2), p3 = presses(3), p4 = presses(4);
    // Doesn't return, so a rule from the barre list can still add to it: when fingers 2 and 4
    // share a fret, its +1 restores the range.
    if (barre() && S == 3) moveMax(-1, nullptr);
    if (!barre() && S == 3 && p4 && !TWO) {
        moveMax(1, "12");
        return;
    }
    if (key(1).isPressureFinger && F2 == F3 && F2 == F1 + 1) {
        moveMax(-1, "34341111");
        return;
    }
    struct Rule {
        bool when;
        int by;
        const char* log;
    };
    // The first rule that holds wins, so narrow cases stand before the wider ones they belong to,
    // and a step of 0 serves to stop the search. The guitar's F has a span of 2 with fingers 3 and
    // 4 on one fret, which takes _maxFret from 2 to 1. If nothing holds, the range stays.
    const std::vector<Rule> rules =
        !barre() ? std::vector<Rule>{
                       {S == 2 && F2 == F4, 1, "3434"},
                       {S == 2 && F3 == F4 && !presses(1), 1, "1123123123"},
                       {S == 2 && F3 == F4, 0, "343411"},
                       {S == 2 && !p2 && !p3 && key(4).isPressureFinger, -1, "343224"},
                       {S == 2 && !p2 && !p3, 0, "3435544"},
                       {S == 2 && TWO, -1, "123"},
                       {S <= 1 && TWO && F1 == F3 && C1 >= C3, -2, "2323111"},
                       {S <= 1 && TWO && F2 == F4 && C2 >= C4, -1, "2323222"},
                       {S == 3 && F3 == F1, -1, "1234"},
                       {S == 3 && F1 == F2 && F3 == F4, -1, "26868"},
                       {S == 3 && F1 == F2, -2, "2"},
                       {S == 3 && F4 == F2, 1, "1"},
                       {S == 3 && F3 == F2, -1, "1111"},
                       {S == 4 && F1 == F2 && C1 < C2, -1, "44"},
                       {S == 4 && F1 == F2, -2, "3"},
                       {S == 4 && F2 == F4, 1, "768"},
                       {S == 4 && F2 == F3 && F3 - F1 == 1, -1, "5555"},
                       {S == 1, -1, nullptr},
                   }
                 : std::vector<Rule>{
                       {S == 3 && F4 == F2, 1, "5555556"},
                       {S == 2 && F2 == F4 && F4 == F3, 0, "42"},
                       {S == 2 && F3 == F4, -1, "4"},
                       {S == 2 && !p2 && !p3, -1, "44555"},
                       {S == 4 && F2 == F4, 0, "5567889"},
                       {S == 4 && F2 == F3 && F2 - F1 > 1, 1, "5222"},
                       {S == 4 && F3 == F4, 1, "5"},
                       {S == 4, -1, "6"},
                   };
    for (const Rule& r : rules)
        if (r.when) {
            moveMax(r.by, r.log);
            return;
        }
}

void HandPlacement::placeWrist() {
    const glm::vec3 D = tables.doubleFingerInSimPinDamping;
    const int anchor = tables.anchorString;
    const auto& offsets = tables.PressureFingerDisDamping;
    const glm::vec3 pressure =
        offsets.empty() ? glm::vec3(0)
                        : offsets[static_cast<std::size_t>(std::clamp<int>(_pressureMaxChordNum, 0, int(offsets.size()) - 1))];
    // The midpoint lies between the two ends of the adjusted range on the anchor string, not
    // between the pressing fingers.
    glm::vec3 w = mid(gridPoint(_maxFret, anchor), gridPoint(_minFret, anchor)) + tables.artificeAndGuitaDisDamping +
                  pressure;
    if (twoFingerInOneFret && !barre()) {
        // The guitar's G puts finger 3 on a lower string index than finger 2 on the same fret,
        // which is type 1, so the wrist moves back by (0.009, -0.003, -0.0012).
        if (twoFingerInOneFretType == 1) w -= 0.6f * D;
        else w += 0.5f * D;
    }
    artificeTargetPosition = w;
}

void HandPlacement::turnWrist() {
    const bool ukulele = guitaType == GuitaType::Ukulele;
    glm::vec3 r = tables.artificeStartRot;
    const glm::vec2 X = tables.artificeXAngleRange, Y = tables.artificeYAngleRange, Z = tables.artificeZAngleRange;
    const float C1 = float(key(1)._chord), C2 = float(key(2)._chord), C3 = float(key(3)._chord),
                C4 = float(key(4)._chord);
    auto per = [ukulele](float v) { return ukulele ? v * 0.25f : v / 6; };
    // Without a barre all three start angles are replaced by shares of their ranges, weighted by
    // the fingers' strings. The guitar's C has strings 1, 3, 4 and 2 for fingers 1 to 4: z gets
    // the share 1.5 / 6 and becomes -33.75, and x becomes about 13.3. A barre's _chord can be a
    // number like 615, which would swamp these sums.
    if (!barre()) {
        r.y = Y.x + (Y.y - Y.x) * per((C4 * 0.7f + C3) * 0.3f + C2 * -0.6f + C1 * -0.5f);
        r.z = Z.x + (Z.y - Z.x) * per(C1 * 0.2f + (C2 * 0.1f + (C4 * 0.5f + C3) * 0.2f));
        r.x = X.x + per(C4) * (X.y - X.x);
        if (twoFingerInOneFret && twoFingerInOneFretType == 1) {
            TestDebugLogErr("11111111113313");
            const int F1 = key(1)._fret, F2 = key(2)._fret, F3 = key(3)._fret, F4 = key(4)._fret;
            // Four fingers on one fret turn the wrist about y only; any other type 1 chord tilts
            // it about x instead.
            if (F1 == F2 && F2 == F3 && F3 == F4) {
                r.y += 20;
                TestDebugLogErr("10002220");
            } else {
                const bool guitar = appIsGuitar();
                float g = guitar ? -7.0f : -5.0f;
                if (fretSpan <= 1) {
                    if (F1 == F3 && C1 >= C3) {
                        g = guitar ? -10.0f : -15.0f;
                        TestDebugLogErr("0");
                    } else if (F2 == F4 && C2 >= C4) {
                        g = -10;
                        TestDebugLogErr("1");
                    }
                }
                r.x += g;
            }
        } else if (twoFingerInOneFret) {
            TestDebugLogErr("33333333333");
        }
    } else if (fretSpan > 3) {
        // A wide barre shifts the wrist less the higher it lies: a _maxFret of 4 gives -0.03, and
        // 16 gives 0.
        artificeTargetPosition.x += float(16 - _maxFret) * -0.04f * 0.0625f;
        // The division is between whole numbers, so the lift is a step rather than a slope: 0.01
        // below 16 and -0.02 from 16 to 31.
        const float lift = float(_maxFret / 16) * -0.03f + 0.01f;
        artificeTargetPosition.y += lift;
        artificeTargetPosition.z += lift;
        r.z -= 10;
    }
    artificeTargetRotation = quatFromEuler(r);
    const auto& angles = tables.PressureFingerAngleList;
    // Set for chords without a barre too, from entry 0 of the list, so the value never lags behind
    // from an earlier chord.
    artificePressureRotation =
        angles.empty()
            ? glm::quat(1, 0, 0, 0)
            : quatFromEuler(angles[static_cast<std::size_t>(std::clamp<int>(_pressureMaxChordNum, 0, int(angles.size()) - 1))]);
}

} // namespace pellomar
