// The rhythm games: quaver jump.
#pragma once

namespace pellomar {
class Registry;
namespace games::rhythm {
void registerTypes(Registry& registry);
}
} // namespace pellomar
