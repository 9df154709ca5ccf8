// Registers content delivery's asset kinds; called once from app/.
#pragma once

namespace pellomar {
class Registry;
namespace content {
void registerTypes(Registry& registry);
}
} // namespace pellomar
