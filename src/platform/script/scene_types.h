// Describes the engine's own scene types (nodes and components) for templates and scripts.
#pragma once

namespace pellomar {

class Registry;

/// Adds `Node` and `Component`; safe to call more than once.
void registerSceneTypes(Registry& registry);

} // namespace pellomar
