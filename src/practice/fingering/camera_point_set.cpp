/*
 * Glides the fingering scene's camera between fixed view points, keeps it on the left hand, or
 * lets a finger or the mouse swing it around the hand. Choosing a view resets the follow and free
 * flags, then for most views starts a routine that ends with the camera parented to the view's
 * node. Each frame reads the input before orbiting, so a press counts in the same frame, and then
 * moves the follow point. Two small helpers switch body parts and hold a node's rotation.
 */
#include "practice/fingering/camera_point_set.h"

#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/dropdown.h"
#include "platform/ui/controls/selectable.h"
#include "practice/fingering/left_hand_gesture_mgr.h"
#include "utils/engine/platform_util.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>

namespace pellomar {

namespace {
/// How fast the camera closes on the orbit while dragging, and while it settles.
constexpr float kDragFollow = 20;
// A share per call, not scaled by frame time: a gap of 10 shrinks to 8, then 6.4.
constexpr float kSettle = 0.2f;
/// How fast the follow point trails the camera.
constexpr float kFollowRate = 5;

// The clamp stops an overshoot on slow frames: a rate of 20 over 0.1 s gives 2, which lands on b.
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
glm::quat towards(glm::quat a, glm::quat b, float t) { return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
} // namespace

void GuitaBodyCtr::describe(Type<GuitaBodyCtr>& type) {
    type.field("qinshen", &GuitaBodyCtr::qinshen).method("HideTheBody", &GuitaBodyCtr::HideTheBody);
}

// Despite the name, true shows the parts and false hides them; empty entries are skipped.
void GuitaBodyCtr::HideTheBody(bool b) {
    for (auto& part : qinshen)
        if (part) part->setActive(b);
}

void FingerTipRotLimit::describe(Type<FingerTipRotLimit>&) {}
void FingerTipRotLimit::onCreated() { tipRot = node().transform().rotation(); }
// Puts back the rotation taken at creation, undoing whatever turned the node in between.
void FingerTipRotLimit::onAfterFrame() { node().transform().setRotation(tipRot); }

void CameraPointSet::describe(Type<CameraPointSet>& type) {
    type.field("cameraTrans", &CameraPointSet::cameraTrans)
        .field("toggleGp", &CameraPointSet::toggleGp)
        .field("moveTime", &CameraPointSet::moveTime)
        .field("topPointDis", &CameraPointSet::topPointDis)
        .field("camHeight", &CameraPointSet::camHeight)
        .field("aroundDistance", &CameraPointSet::aroundDistance)
        .field("x", &CameraPointSet::x)
        .field("y", &CameraPointSet::y)
        .field("dragAreaVec2", &CameraPointSet::dragAreaVec2)
        .method("ChangeCameraPoint", &CameraPointSet::ChangeCameraPoint)
        .method("SetFullScreenClick", &CameraPointSet::SetFullScreenClick)
        .method("SetDragArea", &CameraPointSet::SetDragArea);
}

void CameraPointSet::onFirstFrame() { init(); }

// A glide cut short here leaves the camera where it had got to, neither parented to its target nor
// following.
void CameraPointSet::onDisabled() { stopRoutines(); }

// Runs once, from the first frame or from an earlier view change, whichever comes first.
void CameraPointSet::init() {
    if (initialised_) return;
    initialised_ = true;
    isFollow = ishide = false;
    freedomStartRot = {0, 180, 0};
    RspeedX = 0.1f;
    localDragAreaVec2 = dragAreaVec2;
    Node& root = node().root();
    finger0TipTrans = root.find("hands/hand_left/left_hand_position/fulcrum");
    top = root.find("CameraPoint/Top");
    front = root.find("CameraPoint/Front");
    topFollow = root.find("CameraPoint/TopFollow");
    back = root.find("CameraPoint/Back");
    distance = root.find("CameraPoint/Distance");
    right = root.find("CameraPoint/LeftTop");
    freedom = root.find("CameraPoint/Freedom");
    if (toggleGp)
        for (Toggle* t : toggleGp->getAllInChildren<Toggle>(true)) {
            int view = 0;
            // The toggle's node name is its view number; a name that does not start with a number
            // leaves the toggle unconnected.
            try {
                view = std::stoi(t->node().name());
            } catch (const std::exception&) { continue; }
            t->onValueChanged.add(bind(this, [this, view](bool) { ChangeCameraPoint(view); }));
        }
    lefthandMgr = root.getInChildren<LeftHandGestureMgr>(true);
}

GuitaBodyCtr* CameraPointSet::bodyCtr() {
    if (lefthandMgr && lefthandMgr->guitaBodyCtr) return lefthandMgr->guitaBodyCtr.get();
    return node().root().getInChildren<GuitaBodyCtr>();
}

void CameraPointSet::showHand(bool show) {
    if (lefthandMgr) lefthandMgr->HideHandOnly(!show);
}

// Clears the previous view's state before applying the new one, so an unknown number still ends
// following and free turning and brings the body back, but leaves the camera in place.
void CameraPointSet::ChangeCameraPoint(int cameraPoint) {
    init();
    isFollow = false;
    if (ishide) {
        ishide = false;
        if (GuitaBodyCtr* body = bodyCtr()) body->HideTheBody(true);
    }
    isFreedom = false;
    switch (static_cast<FingeringViewPoint>(cameraPoint)) {
    case FingeringViewPoint::Top:
        showHand(true);
        CameraMoveCtr(top);
        break;
    case FingeringViewPoint::Freedom:
        showHand(true);
        // No glide here: orbit takes the camera on from its current pose.
        isFreedom = true;
        break;
    case FingeringViewPoint::Front:
        showHand(true);
        CameraMoveCtr(front);
        break;
    case FingeringViewPoint::TopFollow:
        showHand(true);
        if (topFollow && finger0TipTrans)
            topFollow->transform().setPosition(finger0TipTrans->transform().position() + topPointDis);
        // Following waits for the end of the glide, so the target stays put while the camera
        // approaches it.
        CameraMoveCtr(topFollow, [this]() { return startFollowing(); });
        break;
    case FingeringViewPoint::Back:
        CameraMoveCtr(back);
        showHand(false);
        if (!ishide) {
            if (GuitaBodyCtr* body = bodyCtr()) body->HideTheBody(false);
            // Remembered so that the next view change shows the body again.
            ishide = true;
        }
        break;
    case FingeringViewPoint::Distance: CameraMoveCtr(distance); break;
    case FingeringViewPoint::Right: CameraMoveCtr(right); break;
    default: break;
    }
}

Routine CameraPointSet::startFollowing() {
    isFollow = true;
    co_return;
}

// The area is the lowest screen fraction at which a drag may begin, so zero admits the whole
// screen.
void CameraPointSet::SetFullScreenClick(bool b) { localDragAreaVec2 = b ? glm::vec2{0, 0} : dragAreaVec2; }

// Only stores the area; orbit reads a copy, refreshed by init or by SetFullScreenClick(false).
void CameraPointSet::SetDragArea(glm::vec2 area) { dragAreaVec2 = area; }

void CameraPointSet::ChangeGuita(Dropdown& dd) {
    if (lefthandMgr) lefthandMgr->SetGuitaType(dd.value() != 0 ? GuitaType::Ukulele : GuitaType::Guita);
}

void CameraPointSet::CameraMoveCtr(Ref<Node> target, StartOnMoveEnd onEnd) {
    // Stops the running glide even when the new target is missing, so two glides never compete for
    // the camera.
    stopRoutines();
    if (!target || !cameraTrans) return;
    startRoutine(CameraMove(std::move(target), std::move(onEnd)));
}

// Eases towards the target by a growing share of the remaining gap. With moveTime 1 and frames of
// 0.1 s the shares are 0, 0.1, 0.2, 0.3, leaving about half the way after four steps, where a
// linear move would leave 0.7. The share reaches 1 at moveTime, which lands exactly; a moveTime of
// zero or less jumps at once.
Routine CameraPointSet::CameraMove(Ref<Node> target, StartOnMoveEnd onEnd) {
    Transform& cam = cameraTrans->transform();
    glm::vec3 pos = cam.position();
    glm::quat rot = cam.rotation();
    float currentTime = 0;
    while (true) {
        const float f = moveTime > 0 ? currentTime / moveTime : 1;
        pos = lerp(pos, target->transform().position(), f);
        rot = towards(rot, target->transform().rotation(), f);
        cam.setPosition(pos);
        cam.setRotation(rot);
        if (pos == target->transform().position() || f >= 1) break;
        currentTime += Time::delta();
        co_await wait::endOfFrame();
    }
    // From here on the camera moves with its view point, which is how moving topFollow carries it
    // along.
    cameraTrans->setParent(target.get(), true);
    if (onEnd) startRoutine(onEnd());
}

void CameraPointSet::onFrame() {
    readTouch();
    orbit();
    if (isFollow && topFollow && finger0TipTrans && cameraTrans) {
        topFollow->transform().setPosition(finger0TipTrans->transform().position() + topPointDis);
        topFollow->transform().setPosition(lerp(cameraTrans->transform().position(), topFollow->transform().position(),
                                                kFollowRate * Time::delta()));
    }
}

void CameraPointSet::readTouch() {
    if (PlatformUtil::isEditor()) {
        if (Input::mouseButtonDown(0)) touchMode = TouchMode::Down;
        else if (Input::mouseButtonUp(0)) touchMode = TouchMode::UP;
        else if (Input::mouseButton(0)) touchMode = TouchMode::Move;
        return;
    }
    // Without a touch the last mode stays, so a finished touch remains UP and the free view goes
    // on settling.
    if (Input::touchCount() < 1) return;
    switch (Input::touch(0).phase) {
    case TouchPhase::Began: touchMode = TouchMode::Down; break;
    case TouchPhase::Ended: touchMode = TouchMode::UP; break;
    case TouchPhase::Moved: touchMode = TouchMode::Move; break;
    default: break;
    }
}

// Turns the camera around the fulcrum, or around the world origin when that node is missing.
void CameraPointSet::orbit() {
    if (!cameraTrans) return;
    Transform& cam = cameraTrans->transform();
    const glm::vec2 pointer = PlatformUtil::isEditor() || Input::touchCount() < 1 ? Input::mousePosition()
                                                                                  : Input::touch(0).position;
    const glm::vec3 anchor = finger0TipTrans ? finger0TipTrans->transform().position() : glm::vec3(0);
    const float dt = Time::delta();
    if (touchMode == TouchMode::Down) {
        const glm::vec2 screen = Screen::size();
        // With an area of {0.3, 0.2} on a 1000 by 500 screen, a press must lie at x 300 and y 100
        // or beyond to start a drag.
        if (pointer.x / screen.x < localDragAreaVec2.x || pointer.y / screen.y < localDragAreaVec2.y) return;
        oldPosX = pointer.x;
        oldPosY = pointer.y;
        // Recorded in every view, since the free view check comes later; the drag below is
        // measured from this pose.
        freedomStartRot = cam.eulerAngles();
        isbegintouch = true;
        return;
    }
    if (!isFreedom) return;
    if (touchMode == TouchMode::Move && isbegintouch) {
        // The angle comes from the whole distance since the press, not from the last frame's step,
        // so errors do not add up. At a speed of 0.1, dragging 100 pixels to the right lowers the
        // yaw by 10, and 100 pixels up raises the pitch by 10.
        const glm::quat r = quatFromEuler(freedomStartRot +
                                          glm::vec3{RspeedX * (pointer.y - oldPosY), -RspeedX * (pointer.x - oldPosX), 0});
        freedomTargerRot = r;
        aroundDirection = {0, camHeight, -aroundDistance};
        cam.setRotation(towards(cam.rotation(), r, kDragFollow * dt));
        // The offset is turned with the camera, so the position stays at the same distance from
        // the fulcrum whatever the angle.
        freedomTargetPos = anchor + r * aroundDirection;
        cam.setPosition(lerp(cam.position(), freedomTargetPos, kDragFollow * dt));
        return;
    }
    if (touchMode == TouchMode::UP && isbegintouch) {
        isbegintouch = false;
        return;
    }
    // No drag is active: the goal is taken afresh from the current angles plus x and y, so
    // non-zero values keep the camera turning, while zeros leave the angle alone and only draw the
    // position onto the orbit.
    freedomStartRot = cam.eulerAngles();
    const glm::quat r = quatFromEuler(freedomStartRot + glm::vec3{y, x, 0});
    aroundDirection = {0, camHeight, -aroundDistance};
    cam.setRotation(towards(cam.rotation(), r, kSettle));
    cam.setPosition(lerp(cam.position(), anchor + r * aroundDirection, kSettle));
}

} // namespace pellomar
