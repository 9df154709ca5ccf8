// The bridge layer's described types, for templates, scripts and host messages.
#pragma once

namespace pellomar {

class Registry;

namespace bridge {
void registerTypes(Registry& registry);
}

} // namespace pellomar
