/*
 * Declares the one call that registers the bounce games' types.
 */
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::bounce {

void registerTypes(Registry& registry);

} // namespace pellomar::bounce
