// Describes the tuners' and the metronome's types to scripts and templates, and adds their screens; called once from
// app/.
#pragma once

namespace pellomar {
class Engine;
class Registry;
namespace practice {
void registerTypes(Registry& registry);
void addScenes(Engine& engine);
} // namespace practice
} // namespace pellomar
