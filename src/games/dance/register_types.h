/*
 * Declares registerTypes, which works on the Registry it is given by reference.
 */
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::dance {

void registerTypes(Registry& registry);

} // namespace pellomar::dance
