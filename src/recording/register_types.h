// Describes the filming screens' types to scripts and templates, and adds their screens; called once from app/.
#pragma once

namespace pellomar {
class Engine;
class Registry;
namespace recording {
void registerTypes(Registry& registry);
void addScenes(Engine& engine);
} // namespace recording
} // namespace pellomar
