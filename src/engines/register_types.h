// Describes the native engine bindings' types to scripts, templates and host messages; called once from app/.
#pragma once

namespace pellomar {
class Registry;
namespace engines {
void registerTypes(Registry& registry);
}
} // namespace pellomar
