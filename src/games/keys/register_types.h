/*
 * Declares the one function that adds the keys games' types to a registry.
 */
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::keys {

void registerTypes(Registry& registry);

} // namespace pellomar::keys
