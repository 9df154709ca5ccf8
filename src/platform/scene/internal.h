// What nodes, components and routines need of the engine's frame machinery. Not for use outside the scene folder.
#pragma once

#include "platform/scene/hooks.h"

#include <memory>

namespace pellomar {
class Behaviour;
class Component;
class Node;
class Scene;
namespace detail {
struct RoutineState;
} // namespace detail

/// Called by nodes when a component starts or stops running; no-ops when there is no engine.
struct FrameAccess {
    static void registerHooks(Component& c);
    static void unregisterHooks(Component& c);
    static void unregisterHooksFor(Component& c, Hook hook);
    static void queueFirstFrame(Component& c);
    static void cancelFirstFrame(Component& c);
    /// Hands memory to the end of the frame.
    static void bury(std::unique_ptr<Node> node);
    static void bury(std::unique_ptr<Component> component);
    static void bury(std::unique_ptr<Scene> scene);
    static void queueDestroy(Node& node, double seconds);
    static void queueDestroy(Component& component);
    /// A behaviour with routines or delayed calls joins the engine's ticking list.
    static void tick(Behaviour& behaviour);
    /// Seconds until the behaviour has something to do, as `idleFor` (idle.h) counts them.
    static double idleFor(const Behaviour& behaviour);
};
} // namespace pellomar
