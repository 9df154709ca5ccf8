// Where a box can stand on the screen without hiding anything drawn there. A toast over a game asks for the place
// nearest its usual one that leaves the game's pieces, its buttons and its words in view:
//
//   glm::vec2 centre = freePlace(drawnRects(&toastRoot), {0, 0, 1334, 750}, {360, 80}, {667, 542});
#pragma once

#include "platform/ui/rect_transform.h"

#include <glm/vec2.hpp>

#include <vector>

namespace pellomar {

class Node;

/// The screen rectangles (design units, origin bottom left) of every picture and text drawn now, clipped by the masks
/// above them and by the screen; `except` and what lies under it are left out (the box that asks).
std::vector<Rect> drawnRects(const Node* except);

/// The centre of a box of `size` inside `area`, nearest `preferred`, that meets none of `drawn`: on the preferred
/// centre line first, then anywhere. What holds the whole box and covers half the area or more (a backdrop, a
/// dialog's shade) is under it rather than hidden by it. With no free place the box keeps the preferred one, which
/// screens keep free of what is touched.
glm::vec2 freePlace(const std::vector<Rect>& drawn, const Rect& area, glm::vec2 size, glm::vec2 preferred);

} // namespace pellomar
