// The app's own scenes and the wiring of the core's services to the engine and the stand-ins.
#pragma once

namespace pellomar {
class Engine;
class Registry;
namespace app {

void registerAppTypes(Registry& registry);
/// Connects the services of the app core: scripts, asset update, host calls, analytics and location stand-ins.
void wireServices();
/// Registers how "AppLaunchScene" and "MainUIScene" are built.
void addScenes(Engine& engine);

} // namespace app
} // namespace pellomar
