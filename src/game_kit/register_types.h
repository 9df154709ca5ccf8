// Describes the mini-game framework's types to scripts and templates, and adds its host scenes; called once from app/.
#pragma once

namespace pellomar {
class Engine;
class Registry;
namespace game_kit {
void registerTypes(Registry& registry);
void addScenes(Engine& engine);
} // namespace game_kit
} // namespace pellomar
