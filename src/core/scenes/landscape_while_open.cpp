/*
 * Turns the screen only if it is portrait on creation, and remembers that in turned_, so closing a
 * screen that was already landscape changes nothing.
 */
#include "core/scenes/landscape_while_open.h"

#include "core/scenes/screen_resolution.h"
#include "platform/script/type.h"

namespace pellomar {

void LandscapeWhileOpen::describe(Type<LandscapeWhileOpen>&) {}

void LandscapeWhileOpen::onCreated() {
    if (!ScreenResolution::isPortrait()) return;
    turned_ = true;
    ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, true);
}

void LandscapeWhileOpen::onDestroyed() {
    if (turned_) ScreenResolution::setOrientation(ScreenOrientation::Portrait, true);
}

} // namespace pellomar
