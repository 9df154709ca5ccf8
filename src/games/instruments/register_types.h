#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::instruments {

/// The instrument games: bells, keyboards, bands and the instruments themselves.
void registerTypes(Registry& registry);

} // namespace pellomar::instruments
