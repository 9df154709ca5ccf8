// A chord screen laid out for landscape turns an upright screen while it is open, and turns it back when it closes.
#pragma once

#include "core/scenes/screen_resolution.h"

namespace pellomar {

class LandscapeTurn {
public:
    void turn() {
        if (!ScreenResolution::isPortrait()) return;
        turned = true;
        ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, true);
    }
    void back() {
        if (!turned) return;
        turned = false;
        ScreenResolution::setOrientation(ScreenOrientation::Portrait, true);
    }

private:
    bool turned = false;
};

} // namespace pellomar
