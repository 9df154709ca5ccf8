// Components: what a node does. Behaviours (behaviour.h) add routines and delayed calls.
#pragma once

#include "platform/scene/hooks.h"
#include "platform/scene/object.h"

#include <functional>

namespace pellomar {

class Node;
class Scene;
class Component;
struct GuiEvent;
void destroyNow(Component& component);
void destroyNow(Node& node);

class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    ~Component() override;

    /// The node this is on. Valid for as long as the component is.
    Node& node() const { return *node_; }
    Scene* scene() const;

    template <class T>
    T* get() const;

    /// Looked up once, then kept: hooks name their component's type when they report a fault.
    const TypeInfo* typeInfo() const override;

    /// Enabled, and on a node that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool enabled() const { return enabled_; }
    /// Disabling runs `onDisabled` at once and stops the frame hooks; enabling runs `onEnabled`.
    void setEnabled(bool enabled);

    /// Destroys this component at the end of the frame.
    void destroy();

protected:
    // Hooks. A frame hook that a type does not override costs one call, then nothing: the empty default takes the
    // component off that hook's list. So an override never calls Component's own version.
    //
    // `onCreated` and `onEnabled` run inside the call that first makes the component active (its node's
    // parent and place already set), never while it is inactive. `onFirstFrame` comes on the next frame step, before
    // the first `onFrame`, so a caller can hand data over in between.
    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onFirstFrame() {}
    virtual void onPhysicsStep() { notOverridden(Hook::PhysicsStep); }
    virtual void onFrame() { notOverridden(Hook::Frame); }
    virtual void onAfterFrame() { notOverridden(Hook::AfterFrame); }
    virtual void onGuiEvent(const GuiEvent&) { notOverridden(Hook::GuiEvent); }
    virtual void onEndOfFrame() { notOverridden(Hook::EndOfFrame); }
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    virtual void onPause(bool paused) {}
    virtual void onFocus(bool focused) {}
    virtual void onQuit() {}
    virtual void onLowMemory() {}

    /// Called after `onDisabled` when the node is deactivated; behaviours stop their routines here.
    virtual void stopOnDeactivate() {}

    /// Runs `move`, which gives the node another parent without keeping its world placement. A component that keeps
    /// its place relative to the parent (a UI rectangle keeps its anchored position, and so do those below it)
    /// wraps the move.
    virtual void aroundParentChange(const std::function<void()>& move) { move(); }

private:
    void notOverridden(Hook h) { skipped_ |= hookBit(h); }

    friend class Node;
    friend class Scene;
    friend class Engine;
    friend struct FrameAccess;
    friend void destroyNow(Component& component);
    friend void destroyNow(Node& node);

    Node* node_ = nullptr;
    mutable const TypeInfo* type_ = nullptr;
    HookMask skipped_ = 0; // hooks found not overridden
    int hookSlot_[kFrameHookCount] = {-1, -1, -1, -1, -1};
    int startSlot_ = -1;
    bool enabled_ = true;
    bool created_ = false;   // onCreated ran
    bool running_ = false;   // onEnabled ran and onDisabled not since
    bool started_ = false;   // onFirstFrame ran
    bool destroyed_ = false; // onDestroyed ran or is queued
};

} // namespace pellomar
