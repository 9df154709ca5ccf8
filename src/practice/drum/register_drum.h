/*
 * Declares the functions that register the drum practices' script types and scene builders.
 */
#pragma once

namespace pellomar {
class Registry;
class Engine;
} // namespace pellomar

namespace pellomar::drumpractice {

void registerTypes(Registry& registry);
void addScenes(Engine& engine);

} // namespace pellomar::drumpractice
