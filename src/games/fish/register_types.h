/*
 * Declares the one call that registers the fish games' types.
 */
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::games::fish {

void registerTypes(Registry& registry);

} // namespace pellomar::games::fish
