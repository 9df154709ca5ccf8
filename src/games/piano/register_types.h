// The piano games: the keyboard waterfall, the tiles and the small keyboard quizzes.
#pragma once

namespace pellomar {
class Engine;
class Registry;
namespace games::piano {
void registerTypes(Registry& registry);
/// The score-practice scene "GameScene".
void addScenes(Engine& engine);
} // namespace games::piano
} // namespace pellomar
