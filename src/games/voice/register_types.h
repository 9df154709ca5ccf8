// The voice games: volume lamps (both looks) and the pitch test.
#pragma once

namespace pellomar {
class Registry;
namespace games::voice {
void registerTypes(Registry& registry);
}
} // namespace pellomar
