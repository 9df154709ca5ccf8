/*
 * Declares the function that registers the melody games' types.
 */
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::games::piano::melody {
void registerTypes(Registry& registry);
}
