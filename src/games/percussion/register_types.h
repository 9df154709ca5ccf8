/*
 * Declares the call that registers the percussion games' script types.
 */
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::percussion {

void registerTypes(Registry& registry);

} // namespace pellomar::percussion
