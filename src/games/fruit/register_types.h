/*
 * Declares the function that registers the fruit games' types.
 */
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::games::fruit {

void registerTypes(Registry& registry);

} // namespace pellomar::games::fruit
