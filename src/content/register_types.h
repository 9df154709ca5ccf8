// Registers content delivery's asset kinds and types, and its scenes; called once from app/.
#pragma once

namespace pellomar {
class Registry;
class Engine;
namespace content {
void registerTypes(Registry& registry);
void addScenes(Engine& engine);
} // namespace content
} // namespace pellomar
