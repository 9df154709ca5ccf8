// The train games: instruments sorted into a train's compartments.
#pragma once

namespace pellomar {
class Registry;
namespace trains {
void registerTypes(Registry& registry);
} // namespace trains
} // namespace pellomar
