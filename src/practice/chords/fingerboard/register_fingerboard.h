// The drawn fingerboard's types and scene.
#pragma once

namespace pellomar {

class Registry;
class Engine;

namespace fingerboard {
void registerTypes(Registry& registry);
void addScenes(Engine& engine);
} // namespace fingerboard

} // namespace pellomar
