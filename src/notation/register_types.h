// Describes the notation types to scripts and templates, and adds the notation screens; called once from app/.
#pragma once

namespace pellomar {
class Engine;
class Registry;
namespace notation {
void registerTypes(Registry& registry);
void addScenes(Engine& engine);
} // namespace notation
} // namespace pellomar
