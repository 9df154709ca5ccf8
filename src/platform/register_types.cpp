#include "platform/register_types.h"

#include "platform/script/type.h"

namespace pellomar::platform {

void registerTypes(Registry& registry) {
    // One line per part of the engine that describes types, e.g. `registerUiTypes(registry);`.
    (void)registry;
}

} // namespace pellomar::platform
