/*
 * Declares the one call that registers the bird games' types.
 */
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::games::birds {
void registerTypes(Registry& registry);
}
