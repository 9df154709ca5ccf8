/*
 * Turns a pointer dragged round a ring into a handle position, a fill and finally a pass or a
 * retry. Entering the ring starts a routine that feeds track once a frame while the pointer is
 * down, and leaving it stops that routine. track smooths the angle in tempAngle, picks a direction
 * near either end of the range and adds up the finger's own movement in turned. Releasing the
 * pointer runs the stored end action, or a retry when there is none. onFirstFrame has to measure
 * the handle first, since the radius and the dead zone come from it.
 */
#include "ui/controls/circle_slider.h"

#include "core/lua/panel_manager.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/scene/transform.h"
#include "platform/script/codec.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace pellomar {

namespace {
constexpr float kDegrees = 57.29578f;
/// More than this in one frame is the finger jumping across the ring, not turning round it.
constexpr float kJumpDegrees = 120;
} // namespace

void CircleSlier::describe(Type<CircleSlier>& type) {
    type.field("handleButton", &CircleSlier::handleButton)
        .field("circleImg", &CircleSlier::circleImg)
        .field("baseCircle", &CircleSlier::baseCircle)
        .property("successCallBack", &CircleSlier::successCallBackValue, &CircleSlier::setSuccessCallBack)
        .field("ignoreInTouchRadiusHandleOffset", &CircleSlier::ignoreInTouchRadiusHandleOffset)
        .field("firstAngle", &CircleSlier::firstAngle)
        .field("secondAngle", &CircleSlier::secondAngle)
        .method("ReSet", &CircleSlier::ReSet);
}

void CircleSlier::setSuccessCallBack(const Value& function) {
    if (function.kind() != Value::Kind::Function) {
        successCallBack = {};
        return;
    }
    successCallBack = detached([f = function.asFunction()] { invokeWith(*f); });
}

void CircleSlier::onFirstFrame() {
    if (!handleButton) {
        logError("CircleSlier on {} has no handle", node().name());
        return;
    }
    const glm::vec3 at = handleButton->node().transform().localPosition();
    const float R = std::sqrt(at.x * at.x + at.y * at.y);
    circleRadius = R;
    // From here on the field is a distance from the centre, not a margin: a radius of 57.8 and a
    // margin of 10 give 47.8, and track ignores a pointer at or inside it.
    ignoreInTouchRadiusHandleOffset = R - ignoreInTouchRadiusHandleOffset;
    handleButtonRect.reset(RectTransform::of(handleButton->node()));
    handleButtonLocation = at;
}

void CircleSlier::onFrame() {
    if (Input::keyDown("r")) ReSet();
}

void CircleSlier::ReSet() {
    if (handleButton) handleButton->node().transform().setLocalPosition(handleButtonLocation);
}

float CircleSlier::fill() const { return circleImg ? circleImg->fillAmount() : 0; }
void CircleSlier::setFill(float amount) {
    if (circleImg) circleImg->setFillAmount(amount);
}

void CircleSlier::toast(const char* text) {
    // On the top layer, so that the cards around the gate do not cover it.
    PanelManager::Instance().ShowToast(1, text);
    logError("{}", text);
}

void CircleSlier::onPointerEnter(PointerEvent&) { startRoutine(TrackPointer(), "TrackPointer"); }
void CircleSlier::onPointerExit(PointerEvent&) { stopRoutine("TrackPointer"); }
void CircleSlier::onPointerDown(PointerEvent&) {
    isPointerDown = true;
    turned = 0;
    hasLastAngle_ = false;
}

void CircleSlier::onPointerUp(PointerEvent&) {
    isPointerDown = false;
    if (leftMoveEndCallBack) {
        // Moved out and then emptied, because a moved-from std::function has no guaranteed state
        // and the next drag must start with none stored.
        auto action = std::move(leftMoveEndCallBack);
        leftMoveEndCallBack = nullptr;
        action();
    } else if (rightMoveEndCallBack) {
        auto action = std::move(rightMoveEndCallBack);
        rightMoveEndCallBack = nullptr;
        action();
    } else {
        retry();
    }
}

Routine CircleSlier::TrackPointer() {
    RectTransform* ring = RectTransform::of(node());
    if (!ring) co_return;
    for (;;) {
        if (isPointerDown) {
            // The pointer in the ring's own units, from the ring's place on the screen.
            const Rect screen = screenRectOf(node());
            const Rect local = ring->rect();
            if (screen.width > 0 && local.width > 0) {
                // Converts screen pixels to the ring's units, so a ring drawn at twice its size
                // gets a scale of 0.5.
                const float scale = local.width / screen.width;
                const glm::vec2 p = (Input::mousePosition() - screen.center()) * scale;
                // With x mirrored, atan2 gives 0 at the ring's leftmost point, where a retry puts
                // the handle.
                track({-p.x, p.y});
            }
        }
        co_await wait::frame();
    }
}

void CircleSlier::track(glm::vec2 local) {
    const float x = local.x, y = local.y;
    if (std::sqrt(x * x + y * y) <= ignoreInTouchRadiusHandleOffset) return;
    float a = std::atan2(y, x) * kDegrees;
    if (a < 0) a += 360;
    // The turn the finger itself made; a jump across the ring in one frame turns nothing.
    if (hasLastAngle_) {
        float step = a - lastAngle_;
        // Takes the short way over the 0 mark: from 350 to 10 the raw step is -340, which becomes
        // 20.
        if (step > 180) step -= 360;
        if (step <= -180) step += 360;
        if (std::abs(step) <= kJumpDegrees) turned += step;
    }
    lastAngle_ = a;
    hasLastAngle_ = true;
    bool flag = false;
    float d = a;
    // Near the low end, below 9 with the default angles, the drag becomes a right one unless a
    // left one has filled the ring past 0.96. flag marks a frame that sets the direction and skips
    // the fill by ratio.
    if (a < firstAngle + 3) {
        tempAngle = 10;
        if (left && fill() > 0.96f) {
            right = false;
        } else {
            right = true;
            left = false;
            flag = true;
        }
        d = firstAngle;
    }
    if (d > secondAngle - 3) {
        tempAngle = 360;
        left = true;
        right = false;
        flag = fill() <= 0.96f;
        d = secondAngle;
    }
    logError("tempAngle====={}", tempAngle);
    // Halfway between the last angle and the new one: 200 and 180 give 190. For 200 and 20 the
    // midpoint 110 is 90 away, more than 60, so the handle stays at 200.
    float e = (d + tempAngle) * 0.5f;
    // The handle ignores a jump of the pointer across the ring.
    if (std::abs(e - tempAngle) <= 60 || flag) tempAngle = e;
    else e = tempAngle;

    // 141.37167 is 45 times pi, the same direction as pi, so this undoes the mirrored x: an e of 0
    // gives the leftmost point.
    const float theta = 141.37167f - e / kDegrees;
    if (handleButton)
        handleButton->node().transform().setLocalPosition(
            {circleRadius * std::cos(theta), circleRadius * std::sin(theta), 0});
    const float span = secondAngle - firstAngle;
    const float ratio = span != 0 ? (e - firstAngle) / span : 0;
    // A left drag fills as the angle falls: between 6 and 350, an e of 92 gives a ratio of 0.25
    // and a fill of 0.75.
    if (left && !flag) {
        setFill(1 - ratio);
        if (circleImg) circleImg->node().transform().setLocalEulerAngles({180, 0, 0});
        logError("hhhhhhhhhhh=={}", fill());
        if (fill() > 0.86f && !rightMoveEndCallBack) {
            leftMoveEndCallBack = [this] { successCheck(); };
            successCheck();
        }
    } else if (right && !flag) {
        setFill(ratio);
        if (circleImg) circleImg->node().transform().setLocalEulerAngles({0, 0, 0});
        logError("kkkkkkkkkkkkkk=={}", fill());
        if (fill() > 0.96f && !leftMoveEndCallBack) {
            rightMoveEndCallBack = [this] { retry(); };
            retry();
        }
    }
    // With the default angles these are the values tempAngle takes at the two ends, (350 + 360) /
    // 2 and (6 + 10) / 2, so the exact comparison matches there and the fill snaps to empty or
    // full.
    if (tempAngle == 355 || tempAngle == 8) setFill(fill() < 0.95f ? 0 : 1);
}

// Needs both a filled ring and the finger's own turn: a fill of 0.9 with turned at -120 ends in a
// retry, since 120 falls short of 270.
void CircleSlier::successCheck() {
    if (fill() > 0.85f && -turned >= kTurnNeeded) {
        toast(kPassed);
        if (successCallBack) successCallBack();
    } else {
        retry();
    }
}

void CircleSlier::retry() {
    toast(kRetry);
    if (handleButtonRect) handleButtonRect->setAnchoredPosition({-kRingRadius, 0});
    setFill(0);
}

} // namespace pellomar
