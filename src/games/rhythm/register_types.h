// The rhythm games: quaver jump and rainbow sugar.
#pragma once

namespace pellomar {
class Registry;
namespace games::rhythm {
void registerTypes(Registry& registry);
}
} // namespace pellomar
