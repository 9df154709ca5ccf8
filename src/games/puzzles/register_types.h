/*
 * Declares the registration entry point for the puzzle games.
 */
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::puzzles {

void registerTypes(Registry& registry);

} // namespace pellomar::puzzles
