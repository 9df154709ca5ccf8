/*
 * Start-up entry points of the play-along games; forward declarations suffice for the reference
 * parameters.
 */
#pragma once

namespace pellomar {
class Engine;
class Registry;
} // namespace pellomar

namespace pellomar::games::piano::playalong {
void registerTypes(Registry& registry);
void addScenes(Engine& engine);
} // namespace pellomar::games::piano::playalong
