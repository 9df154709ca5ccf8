/*
 * Declares the walk-home registration; Registry is only forward-declared, sparing includers its
 * header.
 */
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::walkhome {

void registerTypes(Registry& registry);

} // namespace pellomar::walkhome
