// The cursor-fish practices (types 47 and 65) and the cursor-fish scene.
#pragma once

namespace pellomar {
class Registry;
class Engine;
} // namespace pellomar

namespace pellomar::cursor_fish {

void registerTypes(Registry& registry);
void addScenes(Engine& engine);

} // namespace pellomar::cursor_fish
