// Describes the widgets and listeners to scripts and templates; called once from app/.
#pragma once

namespace pellomar {
class Registry;
namespace ui {
void registerTypes(Registry& registry);
}
} // namespace pellomar
