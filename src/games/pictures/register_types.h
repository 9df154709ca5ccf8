// The picture-note games: one picture at a time, and the pictures that scroll under a cursor.
#pragma once

namespace pellomar {
class Registry;
namespace games::pictures {
void registerTypes(Registry& registry);
} // namespace games::pictures
} // namespace pellomar
