// Describes the lesson player's types to scripts and templates, and adds their screens; called once from app/.
#pragma once

namespace pellomar {
class Engine;
class Registry;
namespace lesson {
void registerTypes(Registry& registry);
void addScenes(Engine& engine);
} // namespace lesson
} // namespace pellomar
