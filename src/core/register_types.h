// Describes the app core's types to scripts, templates and host messages; called once from app/.
#pragma once

namespace pellomar {
class Registry;
namespace core {
void registerTypes(Registry& registry);
}
} // namespace pellomar
