// Developer scenes: screens for people working on the app, opened by name with `--open` when `--developer` is given,
// and by nothing a child can reach.
#pragma once

namespace pellomar {
class Engine;
class Registry;
} // namespace pellomar

namespace pellomar::devscenes {

void registerTypes(Registry& registry);
/// Adds the scenes, only under `--developer`.
void addScenes(Engine& engine);

} // namespace pellomar::devscenes
