// The show games: the child films a routine after a demonstration.
#pragma once

namespace pellomar {
class Registry;
namespace show {
void registerTypes(Registry& registry);
} // namespace show
} // namespace pellomar
