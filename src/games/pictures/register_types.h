// The picture-note games: one picture at a time, and the pictures that scroll under a cursor.
#pragma once

namespace pellomar {
class Engine;
class Registry;
namespace games::pictures {
void registerTypes(Registry& registry);
/// The stand-alone picture strip scene.
void addScenes(Engine& engine);
} // namespace games::pictures
} // namespace pellomar
