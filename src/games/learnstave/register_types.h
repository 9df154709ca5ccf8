/*
 * Declares the learn-stave registration function; Registry needs only a forward declaration.
 */
#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::learnstave {

void registerTypes(Registry& registry);

} // namespace pellomar::learnstave
