// Describes every mini-game's types to scripts and templates, and adds their screens; called once from app/.
#pragma once

namespace pellomar {
class Engine;
class Registry;
namespace games {
void registerTypes(Registry& registry);
void addScenes(Engine& engine);
} // namespace games
} // namespace pellomar
