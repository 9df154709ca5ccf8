// The screen as the app sees it: the design size (1334 x 750 in landscape), whatever the window's size. Screen
// pixels start at the bottom left.
#pragma once

#include "platform/base/event.h"

#include <glm/vec2.hpp>

namespace pellomar {

enum class Orientation { Landscape, Portrait };

/// The turns of the device that the screen follows by itself.
struct AutoRotation {
    bool landscapeLeft = true;
    bool landscapeRight = true;
    bool portrait = false;
    bool portraitUpsideDown = false;
    bool operator==(const AutoRotation&) const = default;
};

class Screen {
public:
    static constexpr int kDesignLong = 1334;
    static constexpr int kDesignShort = 750;

    static int width();
    static int height();
    static glm::vec2 size() { return {float(width()), float(height())}; }
    static Orientation orientation();
    /// Turns the screen; the window follows, and `onResized` is raised.
    static void setOrientation(Orientation o);
    /// Device pixels per design pixel, so that text and SVG art can be rasterised sharply.
    static float pixelScale();
    static void setPixelScale(float scale);

    static AutoRotation autoRotation();
    static void setAutoRotation(AutoRotation rotation);

    static Event<>& onResized();
};

} // namespace pellomar
