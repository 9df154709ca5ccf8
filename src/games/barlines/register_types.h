/*
 * Declares the call that adds the bar-line games to a Registry.
 */
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::barlines {

void registerTypes(Registry& registry);

} // namespace pellomar::barlines
