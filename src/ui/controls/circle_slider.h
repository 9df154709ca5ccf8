// The parent gate: a ring with a handle that a grown-up drags one turn round, the required way, before a grown-up-only
// action. The right way round past 0.86, the finger itself having turned most of the way round, passes ("你是家长"
// and the success callback); the wrong way round past 0.96, or letting go early, says "请重试" and puts the handle
// back.
#pragma once

#include "platform/base/callback.h"
#include "platform/input/event_system.h"
#include "platform/scene/behaviour.h"
#include "platform/script/value.h"

#include <glm/vec3.hpp>

#include <functional>

namespace pellomar {

template <class T>
class Type;
class Image;
class RectTransform;

class CircleSlier : public Behaviour,
                    public PointerEnterHandler,
                    public PointerExitHandler,
                    public PointerDownHandler,
                    public PointerUpHandler {
public:
    static void describe(Type<CircleSlier>& type);

    static constexpr const char* kPassed = "你是家长";
    static constexpr const char* kRetry = "请重试";
    /// The ring's leftmost point, where a retry puts the handle: the template's ring radius.
    static constexpr float kRingRadius = 57.8f;

    Ref<Image> handleButton;
    Ref<Image> circleImg;
    Ref<Image> baseCircle;
    Callback<void()> successCallBack;
    float ignoreInTouchRadiusHandleOffset = 10;
    float firstAngle = 6;
    float secondAngle = 350;
    float circleRadius = 0;
    Ref<RectTransform> handleButtonRect;
    glm::vec3 handleButtonLocation{0};
    bool isPointerDown = false;
    bool left = false, right = false;
    float tempAngle = 357;
    std::function<void()> leftMoveEndCallBack;
    std::function<void()> rightMoveEndCallBack;
    /// How far the finger has turned round the centre since it was put down, in degrees (the right way negative):
    /// the gate opens only for a finger that went most of the way round, not for swipes that leave the handle
    /// where a turn would.
    float turned = 0;
    static constexpr float kTurnNeeded = 270;

    void ReSet();
    /// Scripts set the success callback with a function.
    void setSuccessCallBack(const Value& function);
    Value successCallBackValue() const { return {}; }
    /// Follows a pointer at a point of the ring's own space (x mirrored inside): one frame of the tracking.
    void track(glm::vec2 local);

    void onPointerEnter(PointerEvent& e) override;
    void onPointerExit(PointerEvent& e) override;
    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    Routine TrackPointer();
    void successCheck();
    void retry();
    float fill() const;
    void setFill(float amount);
    void toast(const char* text);

    bool hasLastAngle_ = false;
    float lastAngle_ = 0;
};

} // namespace pellomar
