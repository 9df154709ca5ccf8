// What fingers would hit on the scenes as they stand: one walk answers many points.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace pellomar {

class Graphic;
class Node;

/// What a finger would hit anywhere on the scenes as they stand now: they are walked once, and each point asked
/// after that looks only at the nodes a finger can hit. For a caller that asks many points of a scene that does not
/// change meanwhile, as the look check does; it holds the scene's nodes, so it lives no longer than the call that
/// made it.
class RaycastScene {
public:
    RaycastScene();
    ~RaycastScene();
    RaycastScene(const RaycastScene&) = delete;
    RaycastScene& operator=(const RaycastScene&) = delete;

    /// Every node whose graphic is hit at a screen point, front first, as `EventSystem::raycastAll` gives it.
    std::vector<Node*> hitsAt(glm::vec2 screen) const;

private:
    struct Target;
    struct Clip;
    struct Walk;
    std::vector<Target> targets_;
    std::vector<Graphic*> graphics_; // each target's graphics that take hits, in its components' order
    std::vector<Clip> clips_;        // the masks above targets, each with the mask above it
};

} // namespace pellomar
