// Where a box can stand on the screen hiding as little of it as it can. A toast over a game asks for the place
// nearest its usual one that leaves the game's pieces, its buttons and its words in view:
//
//   const LookScreen now = measureLook({"ToastPanel"}, LookTouches::Assumed);
//   glm::vec2 centre = freePlace(now, "Game/ToastPanel", {360, 80}, {667, 542});
#pragma once

#include "platform/program/look_rules.h"

#include <glm/vec2.hpp>

#include <string>

namespace pellomar {

/// The centre of a box of `size` on `screen`, nearest `preferred`, where it hides nothing but the ground it stands
/// on (as `lookHarmUnder` weighs it, leaving out `boxPath` and what lies under it): on the preferred centre line
/// first, then anywhere. With no such place it takes the least harmful one, never a button, words or a dialog while
/// a place hides none of those, and between places of about the same harm the nearer.
glm::vec2 freePlace(const LookScreen& screen, const std::string& boxPath, glm::vec2 size, glm::vec2 preferred);

} // namespace pellomar
