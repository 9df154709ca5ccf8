#pragma once

namespace pellomar {
class Registry;
namespace game_kit {
void registerTypes(Registry& registry);
}
} // namespace pellomar
