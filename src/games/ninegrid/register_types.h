#pragma once

namespace pellomar {
class Registry;
}

namespace pellomar::ninegrid {

void registerTypes(Registry& registry);

} // namespace pellomar::ninegrid
