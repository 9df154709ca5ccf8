// Components that templates attach: a relay of contact notices, a looping list of timed position, rotation and
// scale moves, and spinning child images.
#pragma once

#include "platform/base/callback.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/behaviour.h"

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace pellomar {

class RectTransform;

/// Hands its node's contact notices to registered callbacks.
class CCollisionCheck : public Behaviour, public ContactHandler2D {
public:
    Callback<void(Collider2D&)> d_OnTriggerEnter, d_OnTriggerExit, d_OnTriggerStay;
    Callback<void(const Collision2D&)> d_OnCollisionEnter, d_OnCollisionExit, d_OnCollisionStay;

    void onTriggerEnter2D(Collider2D& other) override { d_OnTriggerEnter(other); }
    void onTriggerStay2D(Collider2D& other) override { d_OnTriggerStay(other); }
    void onTriggerExit2D(Collider2D& other) override { d_OnTriggerExit(other); }
    void onCollisionEnter2D(const Collision2D& c) override { d_OnCollisionEnter(c); }
    void onCollisionStay2D(const Collision2D& c) override { d_OnCollisionStay(c); }
    void onCollisionExit2D(const Collision2D& c) override { d_OnCollisionExit(c); }
};

/// The ease curves a stage can move with.
enum class StageEase { Linear, OutQuad, OutBack };
float applyEase(StageEase ease, float t);

/// Plays its stages one after another, for ever: each moves the node's local position, rotation and scale.
class CStageTransform : public Behaviour {
public:
    struct C_Stage {
        float duration = 1;
        bool isUseLocalPosition = false;
        glm::vec3 localPosition{0};
        StageEase localPositionEase = StageEase::OutBack;
        bool isUseLocalEulerAngles = false;
        glm::vec3 localEulerAngles{0};
        StageEase localEulerAnglesEase = StageEase::OutBack;
        bool isUseLocalScale = false;
        glm::vec3 localScale{1};
        StageEase localScaleEase = StageEase::OutBack;
    };
    std::vector<C_Stage> stages{C_Stage{}};
    double endTime = 0;
    int index = 0;

protected:
    void onFrame() override;

private:
    /// The move of the running stage: where each part starts, and when the stage began.
    struct Move {
        C_Stage stage;
        glm::vec3 fromPosition{0}, fromScale{1};
        glm::quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
        double startedAt = 0;
        bool active = false;
    } move_;
};

/// Spins child parts continuously, in a direction drawn once when created.
class CObjRotaction : public Behaviour {
public:
    struct C_kkkObj {
        Ref<Node> root;
        glm::vec3 rotactionAngle{0};
        Ref<RectTransform> root0;
        float rootSizeProportion = 0;
    };
    std::vector<C_kkkObj> rotactionArray;
    static float slowValue;
    static float gamePalySpeedPercentage;
    Ref<RectTransform> root0;
    bool isCanReverse = true;
    int ii = 1;
    float originRadius = 0;
    bool isCanRotation = true;
    float rotationSpeedRatio = 1;

    /// Throws std::out_of_range for an index outside the parts.
    void S_SetRotation(int imageIndex, float angle);
    void SetRedius(int redius);
    void S_SetPartShowOrHide(bool isShow);

protected:
    void onCreated() override;
    void onFrame() override;
};

} // namespace pellomar
