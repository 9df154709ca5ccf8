#pragma once

namespace pellomar {
class Registry;
class Engine;
/// The chord screens' components, the lesson views and branch views of the chord resources.
void registerChordTypes(Registry& registry);
/// The chord screens.
void addChordScenes(Engine& engine);
} // namespace pellomar
