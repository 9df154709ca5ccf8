// A picture's shadow: its shape in one colour.
#pragma once

#include "platform/base/color.h"

#include <memory>

namespace pellomar {

class Sprite;

/// The picture's shape in one colour, each texel as opaque as it was (times the colour's own alpha): a shadow of
/// it, such as a matching game shows where a picture belongs. With `detail` above 0 its light parts stay lighter,
/// towards white by that share of their brightness, so that a shape whose outline says little (a keyboard's box)
/// keeps its inner lines. Its own texture, pivot and scale are the picture's. Null for null.
std::shared_ptr<Sprite> silhouetteOf(const Sprite* picture, Color colour, float detail = 0);

} // namespace pellomar
