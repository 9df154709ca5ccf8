// Sight-singing.
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::sightsinging {

// Besides filling `registry`, adds the game's template to `GameCatalogue`.
void registerTypes(Registry& registry);

} // namespace pellomar::sightsinging
