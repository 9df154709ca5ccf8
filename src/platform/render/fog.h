// The scene's fog: lit meshes fade into one colour with their distance from the camera that draws them, as far
// things do on a hazy day. One fog for the whole app, as there is one shared light; a screen that wants it switches
// it on while it shows and off when it goes.
#pragma once

#include "platform/base/color.h"

namespace pellomar {

class Fog {
public:
    bool enabled = false;
    /// Only linear fog: nothing before `start`, all fog from `end` on (distances along the camera's forward).
    Color color = palette::white;
    float start = 0;
    float end = 300;

    /// The share (0..1) of a thing's own colour that is left at `distance`: 1 without fog, before `start` and for
    /// an empty range that has not been reached, 0 from `end` on.
    float visibility(float distance) const;
    /// A colour seen at `distance`, its alpha kept.
    Color seen(Color own, float distance) const;

    static Fog& scene();
};

} // namespace pellomar
