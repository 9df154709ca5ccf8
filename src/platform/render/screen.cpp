/*
 * Keeps the screen's orientation, pixel scale and auto-rotation as file-wide state behind static
 * calls; width and height are worked out from the orientation on each call.
 */
#include "platform/render/screen.h"

#include <cmath>

namespace pellomar {

namespace {
Orientation currentOrientation = Orientation::Landscape;
float currentPixelScale = 1;
AutoRotation currentAutoRotation;
} // namespace

int Screen::width() { return currentOrientation == Orientation::Landscape ? kDesignLong : kDesignShort; }
int Screen::height() { return currentOrientation == Orientation::Landscape ? kDesignShort : kDesignLong; }
Orientation Screen::orientation() { return currentOrientation; }

// The new orientation is stored before the event is raised, so handlers that ask for the size get
// the new one.
void Screen::setOrientation(Orientation o) {
    if (o == currentOrientation) return;
    currentOrientation = o;
    onResized()();
}

float Screen::pixelScale() { return currentPixelScale; }
// NaN, infinity and anything outside 0.1 to 16 leave the previous scale in place.
void Screen::setPixelScale(float scale) {
    if (std::isfinite(scale) && scale > 0.1f && scale < 16) currentPixelScale = scale;
}

AutoRotation Screen::autoRotation() { return currentAutoRotation; }
void Screen::setAutoRotation(AutoRotation rotation) { currentAutoRotation = rotation; }

Event<>& Screen::onResized() {
    static Event<> event;
    return event;
}

} // namespace pellomar
