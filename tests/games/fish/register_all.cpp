#include "support/layer_world.h"

namespace pellomar {

/// The types the games' templates name, registered once.
void registerAllForFishTests() { testing::registerLayers<testing::Layer::Games>(); }

} // namespace pellomar
