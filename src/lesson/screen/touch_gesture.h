// The drag on the lesson video that moves the lesson: a mostly horizontal drag that starts in the middle of the
// screen shows the time it would reach, and letting go goes there. A full screen width of drag is half the lesson.
// Mostly vertical drags are told apart (volume on the right half, brightness on the left) but change nothing.
#pragma once

#include <glm/vec2.hpp>

#include <optional>

namespace pellomar {

enum class TouchMode { Null = -1, Down = 0, Move = 1, UP = 2 };
enum class AdjustMode { Null = -1, Progress = 0, Volume = 1, Brightness = 2 };

struct GestureFacts {
    /// The slider's value now, 0..1.
    float sliderValue = 0;
    /// Screen width in pixels, and the design size the central area is measured in.
    float screenWidth = 1334;
    float originalWidth = 1334, originalHeight = 750;
    bool inBranch = false;
    bool guideVisible = false;
};

struct GestureOutcome {
    bool showAdjust = false;
    bool hideAdjust = false;
    /// The fraction of the lesson the adjust view shows.
    std::optional<float> shownFraction;
    /// Letting go of a progress drag: the fraction to go to.
    std::optional<float> seek;
    /// The first progress drag dismisses the gesture guide for good.
    bool dismissGuide = false;
};

class TouchGesture {
public:
    static constexpr float LimitDisX = 66;
    static constexpr float volumeStep = 20;
    static constexpr float brightStep = 10;

    /// One frame: the phase of the first touch (none when nothing changed) and where it is.
    GestureOutcome handleTouch(std::optional<TouchMode> phase, glm::vec2 pointer, const GestureFacts& facts);
    /// Only drags that start in the central area move the lesson.
    static bool checkRect(float x, float y, const GestureFacts& facts);

    TouchMode touchMode = TouchMode::Null;
    AdjustMode adjustMode = AdjustMode::Null;
    float oldPosX = 0, oldPosY = 0;
    float triggerOffX = 0, triggerOffY = 0;
    float adjustStartPos = -1, adjustEndPos = -1;
    bool isAdjusting = false;

private:
    void updateProgress(float off, const GestureFacts& facts, GestureOutcome& out);
};

} // namespace pellomar
