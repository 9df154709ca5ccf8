/*
 * Declares the hook that takes a Registry for registering pitch types.
 */
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::pitch {

void registerTypes(Registry& registry);

} // namespace pellomar::pitch
