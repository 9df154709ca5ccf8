// The path-seeking front end: moves a character's node along a path that an installed path-finding module
// computes, stage by stage at a set speed, turning smoothly toward each next point, with path, stage and arrival
// events. The module itself sits behind three interfaces that game code installs.
#pragma once

#include "platform/base/callback.h"
#include "utils/engine/handler_list.h"

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace pellomar {

class Node;

namespace Module::SeekPath {

enum class E_ObcType { Rectangle = 1, Circle = 2, CustomMesh = 3 };

// What a path-finding module implements. The installed instance serves as a prototype: adapters
// call only S_GetNewObj on it and work with the agent they get back.
class I_RoleSeekPathAgent {
public:
    virtual ~I_RoleSeekPathAgent() = default;
    virtual std::shared_ptr<I_RoleSeekPathAgent> S_GetNewObj() = 0;
    virtual void S_SetRoleRoot(Node& roleRoot) = 0;
    // Returns nothing; the path arrives through the function given to S_GetPathCallback, which the
    // adapter registers before it makes a request.
    virtual void S_StartSeekPath(glm::vec3 startPoint, glm::vec3 targetPoint) = 0;
    virtual glm::vec3 S_GetWallReboundOffect(glm::vec3 startPoint, glm::vec3 targetPoint, float safetyDistance,
                                             float roleFrameSpeed) = 0;
    virtual void S_GetPathCallback(std::function<void(std::vector<glm::vec3>)> d_GetPathsEvent) = 0;
    virtual void S_Romove() = 0;
};

class I_SeekPathMapAdapter {
public:
    virtual ~I_SeekPathMapAdapter() = default;
    virtual void S_CreateGrid(uint8_t gridType) = 0;
    virtual void S_SetBounde(glm::vec3 core, glm::vec3 size) = 0;
};

// The installed obstacle is likewise a prototype that makes one object per node.
class I_SeekPathObstacle {
public:
    virtual ~I_SeekPathObstacle() = default;
    virtual std::shared_ptr<I_SeekPathObstacle> S_GetNewObj(Node& go, E_ObcType type,
                                                            const std::vector<float>& centerOffect,
                                                            const std::vector<float>& areaScale) = 0;
    virtual void S_SetCorePosi(glm::vec3 posi) = 0;
};

// Create it with S_GetNewObj, which sets up the agent and the back pointer, then give it a node
// with S_SetRoleRoot. Until it has a node, requests and updates return without effect.
class Path_RoleSeekPathAdapter : public Trackable, public std::enable_shared_from_this<Path_RoleSeekPathAdapter> {
public:
    static constexpr std::string_view tag = "Path_RoleSeekPathAdapter";
    static std::shared_ptr<I_RoleSeekPathAgent> seekPathAgent;

    struct CParameter {
        // A plain pointer back to the adapter that holds this struct. While it is null,
        // setMoveSpeed only stores the value.
        Path_RoleSeekPathAdapter* employer = nullptr;
        // Multiplied by the frame time to give the share of the remaining turn made in a frame; it
        // is not in degrees per second.
        float rotationSpeed = 10;
        // While false, new requests are refused and S_Update does nothing.
        bool isCanMove = true;
        // Counts on the last leg only; earlier points are passed by time.
        float stopDistance = 0.2f;
        HandlerList<> d_ReachedTarget;
        // Raised with index 0 when a run starts and again after each stage. The last call carries
        // the index of the final point.
        HandlerList<std::vector<glm::vec3>, int> d_PathCalculationComplate;
        HandlerList<> d_RuningUpdateEvent;

        float moveSpeed() const { return _moveSpeed; }
        void setMoveSpeed(float v);
        void S_ReachedTarget() { d_ReachedTarget(); }
        void S_PathCalculationComplate(const std::vector<glm::vec3>& path, int currentRunIndex) {
            d_PathCalculationComplate(path, currentRunIndex);
        }
        void S_RuningUpdateEvent();

        // Change it through setMoveSpeed, or the leg in progress keeps its old timing.
        float _moveSpeed = 4;
    };

    /// A new adapter with its own agent from the installed prototype; throws std::runtime_error without one.
    static std::shared_ptr<Path_RoleSeekPathAdapter> S_GetNewObj();

    void S_SetRoleRoot(Node& node);
    void S_Romove();
    glm::vec3 S_GetWallReboundOffect(glm::vec3 startPoint, glm::vec3 targetPoint, float safetyDistance,
                                     float roleSpeed);
    void S_StartSeekPath(glm::vec3 targetPoint, bool isCanRun = true);
    void S_GetPathCallback(std::vector<glm::vec3> pathsList);
    // Can also be called directly with a ready path, which replaces the current one and starts at
    // its first point.
    void S_StartRun(std::vector<glm::vec3> vectorPath);
    // Keeps the path and raises no arrival event. A request still pending can start a new run when
    // its path arrives.
    void S_StopRun() { o_isRuning = false; }
    /// The owner calls it every frame.
    void S_Update();
    void S_SetSpeedRatio(float speedRatio);

    bool pathPending() const { return _pathPending; }
    bool IsRuning() const { return o_isRuning; }
    float remainingDistance() const;
    glm::vec3 TargetPoint() const;

    std::shared_ptr<I_RoleSeekPathAgent> o_agent;
    Ref<Node> roleRoot;
    CParameter parameter;
    // Holds the choice made with the latest accepted request until its path comes back.
    bool isCanRun = true;
    bool _pathPending = false;
    bool o_isRuning = false;
    // Index of the point the current leg starts from.
    int stageIndex = 0;
    // Read from Time::now when the stage begins, then shifted by speed changes, so it need not be
    // the real moment of the start.
    double stageStartTime = 0;
    double stageTotalTime = 0;
    // Set once per stage, from where the node stands at that moment toward the stage's end point.
    glm::quat targetRotation{1, 0, 0, 0};
    std::vector<glm::vec3> vectorPath;

private:
    void setUpStage();
};

class Path_SeekPathMapAdapter {
public:
    static constexpr std::string_view tag = "Path_SeekPathMapAdapter";
    // Shared by the whole program; both S_CreateGrid and S_SetBounde throw std::runtime_error
    // while it is null.
    static std::shared_ptr<I_SeekPathMapAdapter> o_mapAgent;
    static void S_CreateGrid(uint8_t gridType = 1);
    /// An axis-aligned box given by its centre and size.
    static void S_SetBoundeBox(glm::vec3 centre, glm::vec3 size);
    static void S_SetBounde(glm::vec3 core, glm::vec3 size);
};

class Path_SeekPathObstacle {
public:
    static std::shared_ptr<I_SeekPathObstacle> obstacleObj;
    static std::shared_ptr<I_SeekPathObstacle>
    S_GetNewObj(Node& go, E_ObcType type, const std::vector<float>& centerOffect, const std::vector<float>& areaScale);
};

} // namespace Module::SeekPath
} // namespace pellomar
