/*
 * Declares the one call that registers the card games' types.
 */
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::cards {

void registerTypes(Registry& registry);

} // namespace pellomar::cards
