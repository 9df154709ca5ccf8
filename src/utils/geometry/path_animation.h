// Moving a node along a list of points, in three generations side by side: an interpolated flight over a curved
// path built from markers, a steered flight with gradual turns, and a steered flight toward a blended aim point.
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace pellomar {

/// The rotation that looks along `direction` with y up (left-handed, +z forward).
glm::quat lookRotation(glm::vec3 direction);
/// The engine's vector slerp: the direction turns from a to b, the length goes linearly; t clamped to 0..1.
glm::vec3 slerpVector(glm::vec3 a, glm::vec3 b, float t);

/// First generation: flies `o_飞行的小鸟` round a curved path through its markers, for as long as it lives.
class CPathAnimation : public Behaviour {
public:
    Ref<Node> o_飞行的小鸟;
    std::vector<Ref<Node>> o_目标点数组;
    float o_飞行速度 = 1;

    /// (n − 1) × 10 points from n markers (at least 3); throws std::invalid_argument for fewer.
    static std::vector<glm::vec3> S_生成路径点(const std::vector<glm::vec3>& markers);
    std::vector<glm::vec3> S_生成路径点(const std::vector<Ref<Node>>& z目标点数组);
    Routine I_飞行动画(std::vector<glm::vec3> path, int ii, Ref<Node> z飞行的小鸟);

protected:
    void onFirstFrame() override;
};

/// Second generation: steers the node along its own forward toward each point in turn.
class CPathAnimction : public Trackable {
public:
    static constexpr std::string_view tag = "C_PathAnimction";
    CPathAnimction(Node& root, Behaviour& mono, Node* offsetObj = nullptr);

    void S_Play(std::vector<glm::vec3>& targetPointArr, float speed, float lerp = 0.2f);
    void S_Play(std::vector<glm::vec3>& targetPointArr, std::vector<float>& speedArr, std::vector<float>& lerpArr);
    void S_Stop() { ++o_PathId; }
    float S_ModifySpeedScale(float currentStateDistance, float currentSpeed) const;
    float S_ModifySpeed(glm::vec3 targetPoint, float speed, float deltaTime) const;
    Node* Root() const { return root.get(); }

    Callback<void()> d_AnimEndEvent;
    Ref<Node> root;
    Ref<Behaviour> mono;
    Ref<Node> offsetObj;
    glm::vec3 offsetObjOriginPosi{0};
    float currentStateDistance = 0;
    glm::vec3 currentStateStartPosi{0};
    int o_PathId = 0;

private:
    Routine run(int id, std::vector<glm::vec3>* points, std::vector<float> speeds, float scale);
};

/// Third generation: steers toward an aim that blends the previous leg's direction into the new one.
class CPathAnimction2 : public Trackable {
public:
    static constexpr std::string_view tag = "C_PathAnimction2";
    void S_Init(Node& node) { root = &node; }
    void S_Play(const std::vector<Ref<Node>>& targets, float speed);
    void Play(const std::vector<Ref<Node>>& targets, std::vector<glm::vec3>& targetPoints, float speed,
              float lerp = 0.5f);
    void Play(const std::vector<Ref<Node>>& targets, std::vector<glm::vec3>& targetPoints, std::vector<float>& speeds,
              std::vector<float>& lerps);
    float S_ModifySpeed(glm::vec3 targetPoint, float speed, float deltaTime) const;
    void S_Stop() { ++o_PathId; }

    Callback<void(CPathAnimction2&)> onEndEvent;
    Ref<Node> root;
    glm::vec3 frontStateVect{0}, currentStateStartPosi{0}, currentStateVect{0};
    float currentStateDistance = 0;
    int o_PathId = 0;

private:
    Routine run(int id, std::vector<glm::vec3> points, std::vector<float> speeds);
};

struct CExtend_路径动画3 {
    static std::unique_ptr<CPathAnimction> S_PathAnimction(Node& root, std::vector<glm::vec3>& targetArr, int speed,
                                                           float lerp = 0.5f, Node* offsetObj = nullptr);
};

} // namespace pellomar
