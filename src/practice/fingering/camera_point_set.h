// The fingering view's own camera: it moves between fixed viewpoints, follows the hand from above, or orbits round
// the hand while the child drags. The view from behind the neck hides the back of the hand and the instrument's body
// so that the fingers show.
#pragma once

#include "platform/scene/behaviour.h"

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class LeftHandGestureMgr;
class Node;
class Dropdown;

enum class TouchMode { NULL_ = -1, Down = 0, Move = 1, UP = 2 };

/// The body parts of an instrument model, hidden together.
class GuitaBodyCtr final : public Behaviour {
public:
    static void describe(Type<GuitaBodyCtr>& type);
    void HideTheBody(bool b);
    std::vector<Ref<Node>> qinshen;
};

/// Keeps a fingertip target's world orientation, whatever its parents do.
class FingerTipRotLimit final : public Behaviour {
public:
    static void describe(Type<FingerTipRotLimit>& type);
    glm::quat tipRot{1, 0, 0, 0};

protected:
    void onCreated() override;
    void onAfterFrame() override;
};

/// The views, by the number a drop-down or toggle chooses.
enum class FingeringViewPoint { Top = 0, Freedom = 1, Front = 2, TopFollow = 3, Back = 4, Distance = 5, Right = 6 };

class CameraPointSet final : public Behaviour {
public:
    /// Run when a view change ends.
    using StartOnMoveEnd = std::function<Routine()>;

    static void describe(Type<CameraPointSet>& type);

    void ChangeCameraPoint(int cameraPoint);
    void SetFullScreenClick(bool b);
    void SetDragArea(glm::vec2 area);
    /// The guitar for the drop-down's first entry, the ukulele for any other.
    void ChangeGuita(Dropdown& dd);

    Ref<Node> cameraTrans;
    Ref<Node> toggleGp;
    float moveTime = 1;
    glm::vec3 topPointDis{0};
    float camHeight = 0;
    float aroundDistance = 0.3f;
    /// Degrees added to yaw and pitch on each settling frame of the free orbit.
    float x = 0, y = 0;
    glm::vec2 dragAreaVec2{0.4f, 0.45f};

    Ref<Node> top, front, topFollow, back, distance, right, freedom;
    Ref<Node> finger0TipTrans;
    Ref<LeftHandGestureMgr> lefthandMgr;

    bool isFreedom = false, isFollow = false, ishide = false;
    glm::vec2 localDragAreaVec2{0.4f, 0.45f};
    TouchMode touchMode = TouchMode::NULL_;
    bool isbegintouch = false;
    float oldPosX = 0, oldPosY = 0;
    glm::vec3 freedomStartRot{0, 180, 0};
    float RspeedX = 0.1f;
    glm::vec3 aroundDirection{0};
    glm::quat freedomTargerRot{1, 0, 0, 0};
    glm::vec3 freedomTargetPos{0};

protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onDisabled() override;

private:
    void init();
    void CameraMoveCtr(Ref<Node> target, StartOnMoveEnd onEnd = {});
    Routine CameraMove(Ref<Node> target, StartOnMoveEnd onEnd);
    Routine startFollowing();
    void readTouch();
    void orbit();
    class GuitaBodyCtr* bodyCtr();
    void showHand(bool show);

    bool initialised_ = false;
};

} // namespace pellomar
