// The chord games' types and scenes.
#pragma once

namespace pellomar {

class Registry;
class Engine;

namespace chordgames {
void registerTypes(Registry& registry);
void addScenes(Engine& engine);
} // namespace chordgames

} // namespace pellomar
