/*
 * Carries out on the scene rig what the placement rules work out: it supplies the neck's points,
 * moves wrist and fingers, and shows markers and string lines. Init finds the nodes once and ends
 * with SetGuitaType, which picks the tables and the neck that placements read through gridPoint. A
 * placement leaves its targets in fingerStateList and the artifice fields; StartMoveArtifice
 * records where the wrist starts and ends, and onFrame then moves the wrist first and the fingers
 * after it. A pluck or a slide waits in a routine, and the slide ends in a new placement. These
 * motions share currentTime, so starting one resets the clock of another.
 */
#include "practice/fingering/left_hand_gesture_mgr.h"

#include "core/state/application_data.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "practice/fingering/camera_point_set.h"
#include "practice/fingering/fingering_models.h"
#include "practice/fingering/fret_grid.h"
#include "utils/log/log.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace pellomar {

namespace {
constexpr const char* kTag = "LeftHandGestureMgr";
// Indexed by finger number, the same index that fingerList, fingerStateList and kFingerColours
// use, so the order must not change. The ring finger's node breaks the naming pattern, which is
// why the paths are written out.
const char* const kTipPaths[kFingerCount] = {
    "hands/hand_left/left_hand_position/left_hand_finger_0_position",
    "hands/hand_left/left_hand_position/left_hand_finger_1_position",
    "hands/hand_left/left_hand_position/left_hand_finger_2_position",
    "hands/hand_left/left_hand_position/left_hand_ring_finger_position",
    "hands/hand_left/left_hand_position/left_hand_finger_4_position",
};
constexpr const char* kHandControl =
    "hands/hand_left/upperarm_l/lowerarm1_l/lowerarm2_l/lowerarm3_l/fulcrum/rotateCtr";
/// The marker colour of each finger, so that a child can tell them apart: index coral, middle sun, ring grass,
/// little berry.
const Color kFingerColours[kFingerCount] = {palette::sky, palette::coral, palette::sun, palette::grass, palette::berry};

// Holding t within 0 and 1 keeps a late last frame from carrying a motion past its end.
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
} // namespace

// Maps an asset name to its script path: "Hands/Left Hand" becomes "practice/Hands/left_hand.lua",
// and a name without a slash is lowered whole.
std::string fingeringTemplate(const std::string& asset) {
    std::string file = asset;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF. Each character is replaced by exactly one, so a slash index found in the
    // asset also fits the file string.
    for (char& c : file) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The folder keeps its name; the file is lower case.
    const auto slash = asset.rfind('/');
    if (slash != std::string::npos) file.replace(0, slash, asset.substr(0, slash));
    return "practice/" + file + ".lua";
}

void LeftHandGestureMgr::describe(Type<LeftHandGestureMgr>& type) {
    type.field("guitaPoint", &LeftHandGestureMgr::guitaPoint)
        .field("handSkinObj", &LeftHandGestureMgr::handSkinObj)
        .field("artificeTrans", &LeftHandGestureMgr::artificeTrans)
        .field("artificHandTrans", &LeftHandGestureMgr::artificHandTrans)
        .field("currentChordTotalNum", &LeftHandGestureMgr::currentChordTotalNum)
        .field("showErrLog", &LeftHandGestureMgr::showErrLog)
        .method("HideHandOnly", &LeftHandGestureMgr::HideHandOnly)
        .method("StartPaddleArtifice", &LeftHandGestureMgr::StartPaddleArtifice)
        .method("placeChord", &LeftHandGestureMgr::placeChord)
        .method("ShowCapo", &LeftHandGestureMgr::ShowCapo)
        .method("HideCapo", &LeftHandGestureMgr::HideCapo);
}

void LeftHandGestureMgr::onCreated() { Init(); }

// The flag makes a second call harmless. Nodes already assigned are kept, and only empty ones are
// looked up by path.
void LeftHandGestureMgr::Init() {
    if (initialised_) return;
    initialised_ = true;
    Node& root = node();
    if (auto* model = root.find<HandModel>("hands")) {
        model->build();
        if (!handSkinObj) handSkinObj = model->skin;
    }
    if (!guitaPoint) guitaPoint = root.find("hands/qinPoint");
    const GuitaType own = ApplicationData::isGuitar() ? GuitaType::Guita : GuitaType::Ukulele;
    curGuitaObj = instrumentModel(own);
    if (!artificeTrans) artificeTrans = root.find("hands/hand_left/left_hand_position");
    if (!artificHandTrans) {
        // The name is tried with a trailing space first, then without it.
        artificHandTrans = root.find(std::string(kHandControl) + " ");
        if (!artificHandTrans) artificHandTrans = root.find(kHandControl);
    }
    if (fingerList.empty()) {
        const std::string hand = std::string(kHandControl) + "/hand_l/";
        for (int i = 0; i < kFingerCount; ++i) {
            const std::string n = std::to_string(i);
            // For finger 2 the joint path ends in "hand_l/2_1/2_2". A path that finds nothing
            // leaves an empty entry, so the list still has one entry per finger and the code that
            // moves fingers tests each node.
            fingerList.push_back({root.find(kTipPaths[i]), root.find(hand + n + "_1/" + n + "_2")});
        }
    }
    isPaddle = false;
    paddleTime = 0.6f;
    paddleWaitTime = 0.5f;
    pizzicatoTime = 0.6f;
    pizzicatoWaitTime = 0.3f;
    pizzicatoDis = {0, 0.005f, 0};
    twoFingerInOneFret = false;
    if (fingerStateList.empty()) fingerStateList.resize(static_cast<std::size_t>(tables.fingerTotalNum));
    // Comes last because it turns the fingertips through fingerList, which has to be filled by
    // then.
    SetGuitaType(own);
}

// Turns a failed load into a log entry and a null result, so callers must test the pointer.
Node* LeftHandGestureMgr::instantiate(const std::string& asset, Node* parent) {
    try {
        return &TemplateLibrary::global().instantiate(fingeringTemplate(asset), parent);
    } catch (const std::exception& e) {
        Log::E(kTag, asset + " 加载失败: " + e.what(), false);
        return nullptr;
    }
}

// Each instrument is made on first request and kept in its own slot. A failed load leaves the slot
// empty, so the next request tries again.
Node* LeftHandGestureMgr::instrumentModel(GuitaType type) {
    Ref<Node>& slot = type == GuitaType::Ukulele ? ukuleleObj : guitaObj;
    if (!slot) {
        Node* model = instantiate(type == GuitaType::Ukulele ? kUkuleleModel : kGuitarModel, guitaPoint.get());
        if (!model) return nullptr;
        // The identity transform puts the model exactly where guitaPoint stands.
        model->transform().setLocalPosition({0, 0, 0});
        model->transform().setLocalScale({1, 1, 1});
        model->transform().setLocalRotation({1, 0, 0, 0});
        slot = model;
    }
    return slot.get();
}

void LeftHandGestureMgr::SetGuitaType(GuitaType gt) {
    guitaType = gt;
    // Replaced before anything below reads it: the tip angles and the number of finger states both
    // come from the new tables.
    tables = rigTables(gt);
    // Switching to the other instrument makes its model on first use and puts the first one away.
    Node* model = instrumentModel(gt);
    Node* other = gt == GuitaType::Ukulele ? guitaObj.get() : ukuleleObj.get();
    if (other) other->setActive(false);
    if (model) {
        model->setActive(true);
        curGuitaObj = model;
        guitaBodyCtr = model->get<GuitaBodyCtr>();
        pointCtr = model->get<PointCtr>();
    }
    for (int i = 0; i < kFingerCount && i < static_cast<int>(fingerList.size()); ++i)
        if (fingerList[static_cast<std::size_t>(i)].fingerTip)
            fingerList[static_cast<std::size_t>(i)].fingerTip->transform().setLocalEulerAngles(
                tables.fingerTipRotates[static_cast<std::size_t>(i)]);
    // Fallback for a model that carries no PointCtr: the whole scene is searched for one.
    if (!pointCtr) pointCtr = node().root().getInChildren<PointCtr>();
    if (fingerStateList.size() < static_cast<std::size_t>(tables.fingerTotalNum))
        fingerStateList.resize(static_cast<std::size_t>(tables.fingerTotalNum));
    // A placement for the other neck means nothing on this one.
    provPlaced = false;
    provIsAllNull = false;
    HideTheCursorIcon();
    HideTheChordLine();
}

void LeftHandGestureMgr::HideHandOnly(bool hide) {
    // activeSelf() == hide means the skin is in the opposite of the wanted state, so setActive is
    // called only on a real change. Only the skin is switched; the joints and their motion carry
    // on.
    if (handSkinObj && handSkinObj->activeSelf() == hide) handSkinObj->setActive(!hide);
}

void LeftHandGestureMgr::TestDebugLogErr(const std::string& str) {
    if (showErrLog) Log::E(kTag, str, false);
}

bool LeftHandGestureMgr::placeChord(const std::vector<int>& rows, int specialSituation) {
    FingeringGrid grid;
    // The flat list holds fret and finger pairs, one pair per string: {1, 1, 0, 0, 3} gives the
    // rows {1, 1} and {0, 0}, and the odd last number is dropped. Writing i + 1 < size also copes
    // with an empty list, where size - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < rows.size(); i += 2) grid.push_back({rows[i], rows[i + 1]});
    return SetHandPosition(grid, specialSituation);
}

// ---------------------------------------------------------------------------------------------------------------
// The neck, as the placement asks for it

bool LeftHandGestureMgr::hasGrid() {
    if (!pointCtr) pointCtr = node().root().getInChildren<PointCtr>();
    return static_cast<bool>(pointCtr);
}

glm::vec3 LeftHandGestureMgr::gridPoint(int fret, int string) {
    if (!hasGrid()) return glm::vec3(0);
    // Far fingers and the last frets can ask beyond the neck: the nearest fret of the neck answers.
    fret = std::clamp(fret, -1, PointCtr::kFrets - 1);
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed.
    string = std::clamp(string, 0, std::max(0, tables.guitaChordTotalNum - 1));
    if (Node* p = pointCtr->GetPoint(fret, string)) return p->transform().position();
    // When the neck has no point at this fret, the search walks towards the nut on the same
    // string, and index -1 is the last one tried. Failing that, the neck's own node gives the
    // position.
    for (int f = fret; f >= -1; --f)
        if (Node* p = pointCtr->GetPoint(f, string)) return p->transform().position();
    return pointCtr->node().transform().position();
}

glm::vec3 LeftHandGestureMgr::midJointEuler(int finger) {
    if (finger < 0 || finger >= static_cast<int>(fingerList.size())) return glm::vec3(0);
    const Ref<Node>& joint = fingerList[static_cast<std::size_t>(finger)].fingerMidJoint;
    return joint ? joint->transform().localEulerAngles() : glm::vec3(0);
}

bool LeftHandGestureMgr::appIsGuitar() const { return ApplicationData::isGuitar(); }

// ---------------------------------------------------------------------------------------------------------------
// Motion

void LeftHandGestureMgr::StartMoveArtifice() {
    // Without both wrist nodes nothing is started, and routines already waiting are left alone.
    if (!artificeTrans || !artificHandTrans) return;
    startPos = artificeTrans->transform().position();
    endPos = artificeTargetPosition;
    startRot = artificHandTrans->transform().localRotation();
    endRot = artificeTargetRotation;
    currentTime = 0;
    beginMoveArtifice = true;
    beginMoveHand = false;
    // Cancels a pluck or slide still pending from the previous chord. A routine for the new chord
    // therefore has to be started after this call, or it would be stopped here too.
    stopRoutines();
}

// Borrows StartMoveArtifice to record the start and end poses, then clears its flags so that
// onFrame runs the wrist move with paddleTime instead of the table's gesture time.
void LeftHandGestureMgr::StartPaddleArtifice() {
    StartMoveArtifice();
    beginMoveArtifice = beginMoveHand = false;
    isPaddle = true;
    HideTheCursorIcon();
}

void LeftHandGestureMgr::startPizzicato(int parems) { startRoutine(PizzicatoInit(parems)); }
void LeftHandGestureMgr::startPaddle(int parems) { startRoutine(PaddleInit(parems)); }

void LeftHandGestureMgr::onFrame() {
    if (beginMoveArtifice) MoveArtifice(tables.moveAGestureTime);
    // When the wrist arrives, MoveArtifice sets beginMoveHand, so the fingers start in that same
    // frame with the clock back at 0.
    if (beginMoveHand) MoveHand(tables.moveAGestureTime);
    if (isPaddle && !beginMoveArtifice) MoveArtifice(paddleTime);
}

void LeftHandGestureMgr::MoveArtifice(float moveTime) {
    if (!artificeTrans || !artificHandTrans) return;
    // A zero or negative duration counts as finished, which avoids a division by zero and makes
    // the move a single jump.
    Percentage = moveTime > 0 ? currentTime / moveTime : 1;
    const float p = std::clamp(Percentage, 0.0f, 1.0f);
    currentRot = glm::slerp(startRot, endRot, p);
    currentPos = lerp(startPos, endPos, p);
    Transform& wrist = artificeTrans->transform();
    // This turn starts from the present rotation every frame, unlike the position, which runs
    // evenly from startPos. It therefore closes in faster than p alone suggests and reaches the
    // target when p is 1.
    wrist.setLocalRotation(glm::slerp(wrist.localRotation(), artificePressureRotation, p));
    wrist.setPosition(currentPos);
    artificHandTrans->transform().setLocalRotation(currentRot);
    currentTime += Time::delta();
    if (Percentage >= 1) {
        currentTime = 0;
        beginMoveArtifice = false;
        beginMoveHand = true;
        isPaddle = false;
    }
}

// Runs after the wrist has stopped because the tips are nodes below the wrist and would be carried
// along by it, while their targets are world positions.
void LeftHandGestureMgr::MoveHand(float moveTime) {
    Percentage = moveTime > 0 ? currentTime / moveTime : 1;
    const float p = std::clamp(Percentage, 0.0f, 1.0f);
    const int fingers = std::min<int>(tables.fingerTotalNum, static_cast<int>(fingerList.size()));
    for (int i = 0; i < fingers && i < static_cast<int>(fingerStateList.size()); ++i) {
        const Finger& f = fingerList[static_cast<std::size_t>(i)];
        const FingerKey& k = fingerStateList[static_cast<std::size_t>(i)];
        // Each step covers the share p of the distance still left: after frames at p 0.25 and 0.5,
        // 0.75 × 0.5 = 0.375 of the way remains. At p 1 the tip is on its target.
        if (f.fingerTip) f.fingerTip->transform().setPosition(lerp(f.fingerTip->transform().position(), k.fingerPos, p));
        // Finger 0 gets only a tip position; its middle joint is not turned here.
        if (i > 0 && f.fingerMidJoint)
            f.fingerMidJoint->transform().setLocalRotation(
                glm::slerp(f.fingerMidJoint->transform().localRotation(), k.fingerRot, p));
    }
    currentTime += Time::delta();
    if (Percentage >= 1) beginMoveHand = false;
}

Routine LeftHandGestureMgr::PizzicatoInit(int parems) {
    co_await wait::seconds(pizzicatoWaitTime);
    // Division drops the last digit and truncates towards zero: 25 gives k = 2 and -25 gives k =
    // -2, both finger 2. The sign sets the direction, and k also scales the distance, here 2 ×
    // 0.005 = 0.01 up or down.
    const int k = parems / 10;
    const int finger = std::abs(k);
    if (finger >= static_cast<int>(fingerList.size()) || finger >= static_cast<int>(fingerStateList.size())) co_return;
    pizzicaFingerNum = finger;
    currentFingerIcon = fingerStateList[static_cast<std::size_t>(finger)].fingerIconObj;
    currentFingerLine = fingerStateList[static_cast<std::size_t>(finger)].fingerLineRender;
    currentFingerTip = fingerList[static_cast<std::size_t>(finger)].fingerTip;
    if (!currentFingerTip) co_return;
    // Read after the wait, so the pluck begins where the tip stands by then.
    startPos = currentFingerTip->transform().position();
    endPos = startPos + pizzicatoDis * static_cast<float>(k);
    currentTime = 0;
    while (true) {
        const float a = pizzicatoTime > 0 ? currentTime / pizzicatoTime : 1;
        const glm::vec3 at = lerp(startPos, endPos, a);
        if (currentFingerTip) currentFingerTip->transform().setPosition(at);
        // Point 1 is the bend in the middle of the string line, so the drawn string follows the
        // finger. The size test guards a line that has no middle point.
        if (currentFingerLine && currentFingerLine->points.size() > 1) currentFingerLine->points[1] = at;
        if (currentFingerIcon) currentFingerIcon->transform().setPosition(at);
        currentTime += Time::delta();
        if (a >= 1) break;
        co_await wait::frame();
    }
}

Routine LeftHandGestureMgr::PaddleInit(int parems) {
    co_await wait::seconds(paddleWaitTime);
    const int k = parems / 10;
    // Works on a copy. With parems 21, k is 2 and fret 3 becomes 5, while open (0) and unplayed
    // (-1) strings stay as they are.
    FingeringGrid moved = currentParameters;
    for (int i = 0; i < currentChordTotalNum && i < static_cast<int>(moved.size()); ++i) {
        auto& row = moved[static_cast<std::size_t>(i)];
        if (!row.empty() && row[0] > 0) row[0] += k;
    }
    // The 0 asks for a plain placement, so the slide does not start another slide.
    SetHandPosition(moved, 0);
}

// ---------------------------------------------------------------------------------------------------------------
// Markers, string lines and the capo

Node* LeftHandGestureMgr::GetCursorIcon() {
    // An inactive marker counts as free, so hiding is what returns it to the cache. The cache
    // grows only when every marker in it is showing.
    for (auto& icon : _cursorIconCache)
        if (icon && !icon->activeSelf()) {
            icon->setActive(true);
            return icon.get();
        }
    Node* made = instantiate(cursorIconPath, &node());
    if (!made) return nullptr;
    _cursorIconCache.push_back(made);
    return made;
}

LineRenderer* LeftHandGestureMgr::GetChordLineRender() {
    for (auto& line : _chordLineCache)
        if (line && !line->node().activeSelf()) {
            line->node().setActive(true);
            return line.get();
        }
    Node* made = instantiate(chordLinePath, &node());
    // The template's line may sit on a child node; that child's node, not the template's root, is
    // what gets hidden and reused.
    LineRenderer* line = made ? made->getInChildren<LineRenderer>(true) : nullptr;
    if (!line) return nullptr;
    _chordLineCache.push_back(line);
    return line;
}

void LeftHandGestureMgr::HideTheCursorIcon() {
    for (auto& icon : _cursorIconCache)
        if (icon) icon->setActive(false);
}

void LeftHandGestureMgr::HideTheChordLine() {
    for (auto& line : _chordLineCache)
        if (line) line->node().setActive(false);
}

void LeftHandGestureMgr::CreateChordLines(int chordNum, glm::vec3 midLinePos, int fingerNum) {
    if (chordNum == -1 || !pointCtr) return;
    const auto* ends = pointCtr->GetLinePointPoss(chordNum);
    if (!ends) return;
    const glm::vec3 a = (*ends)[0], b = (*ends)[1];
    LineRenderer* line = GetChordLineRender();
    if (!line) return;
    // Two segments that meet at the pressed point, with the string's ends outside. PizzicatoInit
    // relies on this order to move the middle one.
    line->points = {a, midLinePos, b};
    // A fingerNum of -1 draws the line without tying it to a finger, as the strings under a barre
    // need.
    if (fingerNum >= 0 && fingerNum < static_cast<int>(fingerStateList.size()))
        fingerStateList[static_cast<std::size_t>(fingerNum)].fingerLineRender = line;
    line->node().setActive(true);
}

void LeftHandGestureMgr::CreateTheIcon() {
    // Puts lines back in the cache before new ones are requested. Markers are not hidden here, so
    // any still showing stay.
    HideTheChordLine();
    if (!hasGrid()) return;
    auto mark = [this](int fret, int string, int finger) -> Node* {
        Node* point = pointCtr->GetPoint(fret, string == 6 ? 0 : string);
        if (!point) return nullptr;
        const glm::vec3 at = point->transform().position();
        Node* icon = GetCursorIcon();
        if (icon) {
            icon->transform().setPosition(at);
            // Set on each use, because a marker from the cache may still have another finger's
            // colour.
            if (auto* shape = icon->getInChildren<MeshRenderer>(true)) shape->color = kFingerColours[finger];
        }
        return icon;
    };
    const int fingers = std::min<int>(tables.fingerTotalNum, static_cast<int>(fingerStateList.size()));
    for (int i = 1; i < fingers; ++i) {
        FingerKey& k = fingerStateList[static_cast<std::size_t>(i)];
        if (k.isNull) continue;
        if (k.isPressureFinger) {
            // A barre: every string it covers, from the last to the first.
            for (int code = k._chord; code > 0; code /= 10) {
                // Code 612345 yields 5, 4, 3, 2, 1 and then 6, which stands for string 0. A
                // leading 0 could not be stored in the number, and the loop would end before
                // reaching it.
                const int string = code % 10;
                mark(k._fret, string, i);
                if (Node* point = pointCtr->GetPoint(k._fret, string == 6 ? 0 : string))
                    CreateChordLines(string, point->transform().position(), -1);
            }
            continue;
        }
        k.fingerIconObj = mark(k._fret, k._chord, i);
        if (Node* point = pointCtr->GetPoint(k._fret, k._chord)) CreateChordLines(k._chord, point->transform().position(), i);
    }
}

void LeftHandGestureMgr::ShowCapo(int capo) {
    if (!capoObj) {
        Node* parent = curGuitaObj ? curGuitaObj->parent() : guitaPoint.get();
        Node* made = instantiate(kCapo, parent);
        if (!made) return;
        capoObj = made;
        made->setActive(true);
    }
    // Grid index is one less than the fret number: a capo on fret 2 uses index 1, and 0 gives -1,
    // the nut. Without a neck or a point there, the capo keeps its position.
    if (Node* point = pointCtr ? pointCtr->GetPoint(capo - 1, 0) : nullptr)
        capoObj->transform().setPosition(point->transform().position());
}

void LeftHandGestureMgr::HideCapo() {
    if (capoObj) capoObj->setActive(false);
}

} // namespace pellomar
