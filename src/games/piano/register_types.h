// The piano games: the small keyboard quizzes.
#pragma once

namespace pellomar {
class Registry;
namespace games::piano {
void registerTypes(Registry& registry);
}
} // namespace pellomar
