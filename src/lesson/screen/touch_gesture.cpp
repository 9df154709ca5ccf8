/*
 * Turns the touch phase of each frame into what the lesson's adjust view and slider have to do.
 * Down stores the start point, the first Move away from it fixes the mode until UP, and UP emits a
 * seek if a progress drag had reached a position, then clears the drag. Between frames the state
 * lives in the fields, where -1 marks a position not yet set.
 */
#include "lesson/screen/touch_gesture.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
constexpr float kEdgeX = 100;
constexpr float kEdgeY = 240;
} // namespace

bool TouchGesture::checkRect(float x, float y, const GestureFacts& f) {
    return x > kEdgeX && x < f.originalWidth - kEdgeX && y > kEdgeY && y < f.originalHeight - kEdgeY;
}

GestureOutcome TouchGesture::handleTouch(std::optional<TouchMode> phase, glm::vec2 pointer, const GestureFacts& f) {
    GestureOutcome out;
    if (phase) touchMode = *phase;
    switch (touchMode) {
    case TouchMode::UP:
        out.hideAdjust = true;
        // adjustEndPos is still -1 when the drag never got beyond LimitDisX, so a short drag seeks
        // nowhere.
        if (adjustMode == AdjustMode::Progress && adjustEndPos >= 0) out.seek = std::clamp(adjustEndPos, 0.0f, 1.0f);
        adjustMode = AdjustMode::Null;
        adjustStartPos = adjustEndPos = -1;
        isAdjusting = false;
        triggerOffX = triggerOffY = 0;
        break;
    case TouchMode::Move: {
        const float dx = pointer.x - oldPosX;
        const float dy = std::fabs(pointer.y - oldPosY);
        if (adjustMode == AdjustMode::Null) {
            if (dx == 0 && dy == 0) return out;
            if (std::fabs(dx) >= dy) adjustMode = AdjustMode::Progress;
            else adjustMode = oldPosX >= std::floor(f.screenWidth / 2) ? AdjustMode::Volume : AdjustMode::Brightness;
        }
        if (adjustMode == AdjustMode::Progress) {
            if (checkRect(oldPosX, oldPosY, f) && !f.inBranch) updateProgress(dx, f, out);
        } else if (dy > (adjustMode == AdjustMode::Volume ? volumeStep : brightStep)) {
            // The volume and the brightness stay as they are; the step only moves on.
            oldPosY = pointer.y;
        }
        break;
    }
    case TouchMode::Down:
        oldPosX = pointer.x;
        oldPosY = pointer.y;
        break;
    case TouchMode::Null: break;
    }
    touchMode = TouchMode::Null;
    return out;
}

void TouchGesture::updateProgress(float off, const GestureFacts& f, GestureOutcome& out) {
    if (f.guideVisible) out.dismissGuide = true;
    if (isAdjusting) {
        // Distance counts from where the drag took hold, so the position doesn't jump by the dead
        // zone: start 0.4, triggerOffX 70, off 737 and width 1334 give 0.4 + 667 / 1334 * 0.5 =
        // 0.65.
        adjustEndPos = std::clamp(adjustStartPos + (off - triggerOffX) / f.screenWidth * 0.5f, 0.0f, 1.0f);
        out.shownFraction = adjustEndPos;
        return;
    }
    if (std::fabs(off) < LimitDisX) return;
    adjustStartPos = f.sliderValue;
    isAdjusting = true;
    triggerOffX = off;
    out.showAdjust = true;
    out.shownFraction = adjustStartPos;
}

} // namespace pellomar
