// Describes the balance game's types to scripts and templates, and adds its three looks to the games of this build.
#pragma once

namespace pellomar {
class Registry;
namespace balance {
void registerTypes(Registry& registry);
} // namespace balance
} // namespace pellomar
