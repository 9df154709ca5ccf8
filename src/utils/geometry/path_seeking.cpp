/*
 * Moves a node along a path supplied by an installed path-finding agent. A request goes to the
 * adapter's own agent, the answer comes back through a callback, and S_StartRun then splits the
 * path into stages, one per pair of neighbouring points. S_Update places the node by the share of
 * the stage's time that has passed, so speed changes work by rescaling the stage's start and
 * duration. The map and obstacle front ends pass their calls on to installed objects, which must
 * be set beforehand.
 */
#include "utils/geometry/path_seeking.h"

#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "utils/geometry/path_animation.h"
#include "utils/log/log.h"
#include "utils/text/string_extend.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace pellomar::Module::SeekPath {

std::shared_ptr<I_RoleSeekPathAgent> Path_RoleSeekPathAdapter::seekPathAgent;
std::shared_ptr<I_SeekPathMapAdapter> Path_SeekPathMapAdapter::o_mapAgent;
std::shared_ptr<I_SeekPathObstacle> Path_SeekPathObstacle::obstacleObj;

void Path_RoleSeekPathAdapter::CParameter::setMoveSpeed(float v) {
    // Elapsed and total time shrink or grow by the same factor, so the node keeps its place on the
    // leg. Going from 4 to 8 gives k = 0.5: 1 second of 3 becomes 0.5 of 1.5, still a third.
    if (employer && v != 0) {
        double now = Time::now();
        double k = _moveSpeed / v;
        employer->stageStartTime = now - k * (now - employer->stageStartTime);
        employer->stageTotalTime = k * employer->stageTotalTime;
    }
    _moveSpeed = v;
}

// An exception derived from std::exception in a per-frame handler is logged and goes no further.
// The other two events let theirs through to the caller.
void Path_RoleSeekPathAdapter::CParameter::S_RuningUpdateEvent() {
    try {
        d_RuningUpdateEvent();
    } catch (const std::exception& failure) {
        Log::EF(tag, "路线。错误_{0}__{1}", failure.what(), Log::S_GetInfo(failure));
    }
}

std::shared_ptr<Path_RoleSeekPathAdapter> Path_RoleSeekPathAdapter::S_GetNewObj() {
    if (!seekPathAgent) throw std::runtime_error("no path-finding agent is installed");
    auto adapter = std::make_shared<Path_RoleSeekPathAdapter>();
    adapter->parameter.employer = adapter.get();
    adapter->o_agent = seekPathAgent->S_GetNewObj();
    // The adapter owns the agent and the agent is handed this callback, so a shared pointer here
    // could keep both alive for good. A path that arrives after the adapter is gone is dropped.
    std::weak_ptr<Path_RoleSeekPathAdapter> weak = adapter;
    adapter->o_agent->S_GetPathCallback([weak](std::vector<glm::vec3> path) {
        if (auto alive = weak.lock()) alive->S_GetPathCallback(std::move(path));
    });
    return adapter;
}

void Path_RoleSeekPathAdapter::S_SetRoleRoot(Node& node) {
    roleRoot = &node;
    o_agent->S_SetRoleRoot(node);
}

void Path_RoleSeekPathAdapter::S_Romove() { o_agent->S_Romove(); }

glm::vec3 Path_RoleSeekPathAdapter::S_GetWallReboundOffect(glm::vec3 startPoint, glm::vec3 targetPoint,
                                                           float safetyDistance, float roleSpeed) {
    return o_agent->S_GetWallReboundOffect(startPoint, targetPoint, safetyDistance, roleSpeed);
}

void Path_RoleSeekPathAdapter::S_StartSeekPath(glm::vec3 targetPoint, bool canRun) {
    // Only one request runs at a time; another made while it is pending is ignored, not queued.
    if (!parameter.isCanMove || _pathPending) return;
    Node* node = roleRoot.get();
    if (!node) return;
    isCanRun = canRun;
    // Set before the agent is called, since an agent that answers inside the call clears the flag,
    // and setting it afterwards would block later requests.
    _pathPending = true;
    o_agent->S_StartSeekPath(node->transform().position(), targetPoint);
}

void Path_RoleSeekPathAdapter::S_GetPathCallback(std::vector<glm::vec3> pathsList) {
    _pathPending = false;
    // With canRun false the path is dropped and only the pending flag changes.
    if (isCanRun) S_StartRun(std::move(pathsList));
}

void Path_RoleSeekPathAdapter::S_StartRun(std::vector<glm::vec3> path) {
    _pathPending = false;
    // Fewer than two points make no leg, so arrival is reported at once.
    if (path.size() < 2) {
        parameter.S_ReachedTarget();
        return;
    }
    vectorPath = std::move(path);
    stageIndex = 0;
    setUpStage();
    o_isRuning = true;
    parameter.S_PathCalculationComplate(vectorPath, 0);
}

void Path_RoleSeekPathAdapter::setUpStage() {
    size_t i = static_cast<size_t>(stageIndex);
    // Stage i goes from point i to point i + 1, so three points make stages 0 and 1, and index 2
    // means arrival. A leg of 6 at speed 4 lasts 1.5 seconds.
    if (i + 1 < vectorPath.size()) {
        stageStartTime = Time::now();
        stageTotalTime = glm::distance(vectorPath[i], vectorPath[i + 1]) / parameter.moveSpeed();
        if (Node* node = roleRoot.get())
            targetRotation = lookRotation(vectorPath[i + 1] - node->transform().position());
        return;
    }
    // Cleared before the event, so that handlers already see the run as ended.
    o_isRuning = false;
    parameter.S_ReachedTarget();
}

void Path_RoleSeekPathAdapter::S_Update() {
    if (!o_isRuning || !parameter.isCanMove) return;
    Node* node = roleRoot.get();
    if (!node) return;
    size_t i = static_cast<size_t>(stageIndex);
    double t = Time::now() - stageStartTime;
    // On the last leg, coming within stopDistance counts as the time having run out, and the node
    // stops where it is.
    if (vectorPath.size() == i + 2 &&
        glm::distance(node->transform().position(), vectorPath.back()) < parameter.stopDistance)
        t = std::numeric_limits<double>::max();
    // Two equal neighbouring points give a duration of 0, so that stage ends at its first update.
    // After the last stage the arrival event comes before the path event.
    if (t >= stageTotalTime) {
        ++stageIndex;
        setUpStage();
        parameter.S_PathCalculationComplate(vectorPath, stageIndex);
        return;
    }
    float share = stageTotalTime > 0 ? static_cast<float>(std::clamp(t / stageTotalTime, 0.0, 1.0)) : 1;
    // The position comes from the clock and not from the previous position, so errors do not add
    // up and other moves of the node are overwritten.
    node->transform().setPosition(glm::mix(vectorPath[i], vectorPath[i + 1], share));
    glm::quat current = node->transform().rotation();
    if (std::fabs(glm::dot(current, targetRotation)) <= 0.999999f) {
        float angle = glm::degrees(std::acos(std::min(std::fabs(glm::dot(current, targetRotation)), 1.0f)) * 2);
        // Above 5 degrees a share of the remaining turn is made per frame, 0.2 for a frame of 0.02
        // at rotationSpeed 10. The slowing tail is cut off by setting the target rotation
        // directly.
        if (angle > 5) {
            glm::quat aim = glm::dot(current, targetRotation) < 0 ? -targetRotation : targetRotation;
            float k = std::min(Time::delta() * parameter.rotationSpeed, 1.0f);
            node->transform().setRotation(glm::normalize(glm::lerp(current, aim, k)));
        } else {
            node->transform().setRotation(targetRotation);
        }
    }
    o_isRuning = true;
    parameter.S_RuningUpdateEvent();
}

// Scales elapsed and total time alike, so the share of the leg already covered stays the same.
void Path_RoleSeekPathAdapter::S_SetSpeedRatio(float speedRatio) {
    double now = Time::now();
    double elapsed = now - stageStartTime;
    stageStartTime = now - elapsed * speedRatio;
    stageTotalTime *= speedRatio;
}

// The straight distance to the last point, not the length of path left.
float Path_RoleSeekPathAdapter::remainingDistance() const {
    Node* node = roleRoot.get();
    if (!node || vectorPath.size() < 2) return 0;
    return glm::distance(node->transform().position(), vectorPath.back());
}

// Without a path the target is the node's own position, or the origin when there is no node.
glm::vec3 Path_RoleSeekPathAdapter::TargetPoint() const {
    if (vectorPath.size() >= 2) return vectorPath.back();
    Node* node = roleRoot.get();
    return node ? node->transform().position() : glm::vec3(0);
}

void Path_SeekPathMapAdapter::S_CreateGrid(uint8_t gridType) {
    if (!o_mapAgent) throw std::runtime_error("no path-finding map is installed");
    o_mapAgent->S_CreateGrid(gridType);
}

void Path_SeekPathMapAdapter::S_SetBoundeBox(glm::vec3 centre, glm::vec3 size) {
    auto text = [](glm::vec3 v) { return "(" + floatText(v.x) + ", " + floatText(v.y) + ", " + floatText(v.z) + ")"; };
    Log::iF(tag, CString_Extend::S_SetLogColor("寻路.地形数据...生成......{0}.........{1}", "ff0099"), text(centre),
            text(size));
    S_SetBounde(centre, size);
}

void Path_SeekPathMapAdapter::S_SetBounde(glm::vec3 core, glm::vec3 size) {
    if (!o_mapAgent) throw std::runtime_error("no path-finding map is installed");
    o_mapAgent->S_SetBounde(core, size);
}

std::shared_ptr<I_SeekPathObstacle> Path_SeekPathObstacle::S_GetNewObj(Node& go, E_ObcType type,
                                                                       const std::vector<float>& centerOffect,
                                                                       const std::vector<float>& areaScale) {
    // Unlike the map calls, a missing prototype is logged and gives null, so callers must check
    // the result.
    if (!obstacleObj) {
        Log::E("Path_SeekPathObstacle", "寻路障碍物无法创建........obstacleObj==null..");
        return nullptr;
    }
    return obstacleObj->S_GetNewObj(go, type, centerOffect, areaScale);
}

} // namespace pellomar::Module::SeekPath
