// The choice, card and puzzle games.
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::choice {

void registerTypes(Registry& registry);

} // namespace pellomar::choice
