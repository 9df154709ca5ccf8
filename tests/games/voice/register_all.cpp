#include "support/layer_world.h"

namespace pellomar {

/// The types the games' templates name, registered once.
void registerAllForVoiceTests() { testing::registerLayers<testing::Layer::Games>(); }

} // namespace pellomar
