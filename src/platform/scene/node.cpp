/*
 * Keeps the scene tree: naming and finding nodes, moving them between parents, waking and stopping
 * their components, destroying and cloning them. A parent, or the scene for a root, owns each
 * placed node through a `unique_ptr`, so a move takes the owner out of one list and puts it in
 * another. Changes of activity funnel through `updateActive`, which compares the effective flag
 * with its new value and runs component hooks only on a difference. Destruction runs hooks at once
 * but hands the memory to `FrameAccess::bury`, so references held further up the call stack
 * outlive the call.
 */
#include "platform/scene/node.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/internal.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"

#include <glm/gtc/quaternion.hpp>

#include <unordered_map>

namespace pellomar {

Node::Node(std::string name) {
    setName(std::move(name));
    ++counts().nodes;
}

Node::~Node() {
    --counts().nodes;
    // Children and components go with their node; their hooks ran when it was destroyed.
    endLife();
}

Node& Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return *n;
}

// A negative index converted to `std::size_t` becomes huge, so it throws too.
Node& Node::child(std::size_t index) const {
    if (index >= children_.size())
        throw ScriptError(fmt::format("child {} of \"{}\", which has {}", index, name(), children_.size()));
    return *children_[index];
}

// An empty path gives this node itself. For "Body/Arm" the first round takes "Body" and leaves
// "Arm"; the second finds no slash, takes "Arm" and leaves nothing. The first living child of a
// name is the one followed, with no going back: if two children are called "Body" and only the
// second has an "Arm", the result is null.
Node* Node::find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Leading, trailing and doubled slashes give empty parts, which are skipped: "a//b" finds
        // the same node as "a/b".
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (auto& c : n->children_)
            if (!c->destroyed_ && c->name() == part) {
                next = c.get();
                break;
            }
        n = next;
    }
    return const_cast<Node*>(n);
}

Node& Node::at(std::string_view path) const {
    if (Node* n = find(path)) return *n;
    throw ScriptError(fmt::format("no node \"{}\" under {}", path, this->path()));
}

// Built from the leaf upwards: "Arm", then "Body/Arm", then "Hero/Body/Arm". The root's own name
// is included, while `find` starts below the node it is called on, so the result can't be passed
// to `root().find` as it is.
std::string Node::path() const {
    std::string p = name();
    for (const Node* n = parent_; n; n = n->parent_) p = n->name() + "/" + p;
    return p;
}

Node& Node::addChild(std::string name) {
    auto child = std::make_unique<Node>(std::move(name));
    Node& ref = *child;
    child->parent_ = this;
    child->joinScene(scene_);
    children_.push_back(std::move(child));
    // The new node has no components yet, so this only sets its effective flag; components added
    // later then wake at once if the parent is active.
    ref.updateActive(activeInHierarchy_);
    return ref;
}

// Sets the scene pointer of the whole subtree. It doesn't touch the scene's list of roots; callers
// move the ownership themselves.
void Node::joinScene(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->joinScene(scene);
}

// Wraps the move in one layer per component, built from the inside out: with components A and B
// the calls run B, then A, then the move, and return in reverse. Each component can thus act both
// before and after the parent changes.
void Node::aroundParentChange(const std::function<void()>& move) {
    std::function<void()> step = move;
    for (auto& c : components_) {
        Component* component = c.get();
        step = [component, inner = std::move(step)] { component->aroundParentChange(inner); };
    }
    step();
}

void Node::setParent(Node* parent, bool keepWorldPlacement) {
    // Refusing a descendant as the new parent keeps the tree free of cycles, on which the walks up
    // `parent_` would not end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    if (destroyed_ || (parent && parent->destroyed_)) return;
    if (!parent && !scene_) {
        logError("setParent: \"{}\" has no scene to become a root of", name());
        return;
    }
    // Read before the move, since these values depend on the old chain of parents.
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();

    bool moved = true;
    auto move = [&] {
        std::unique_ptr<Node> self;
        if (parent_) {
            auto& siblings = parent_->children_;
            for (auto it = siblings.begin(); it != siblings.end(); ++it)
                if (it->get() == this) {
                    // Ownership is taken out before the erase; erasing a slot that still owned the
                    // node would delete it in the middle of its own method.
                    self = std::move(*it);
                    siblings.erase(it);
                    break;
                }
        } else if (scene_) {
            self = scene_->detachRoot(*this);
        }
        if (!self) {
            logError("setParent: \"{}\" is owned by nothing and cannot move", name());
            moved = false;
            return;
        }

        parent_ = parent;
        if (parent) {
            joinScene(parent->scene_);
            parent->children_.push_back(std::move(self));
        } else {
            scene_->roots_.push_back(std::move(self));
        }
    };
    // The components' wrappers run only when the local placement is kept; a move that keeps the
    // world placement goes straight through.
    if (keepWorldPlacement) move();
    else aroundParentChange(move);
    if (!moved) return;
    if (keepWorldPlacement) {
        transform_.worldDirty_ = true;
        if (parent) {
            const glm::vec3 ps = parent->transform().lossyScale();
            transform_.localPosition_ = parent->transform().inverseTransformPoint(worldPos);
            transform_.localRotation_ = glm::inverse(parent->transform().rotation()) * worldRot;
            // Divides the parent's scale out per axis: world scale 3 under a parent of scale 2
            // gives local 1.5. A parent axis of 0 can't be divided out, so the local scale becomes
            // 0 there.
            transform_.localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                      ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            transform_.localPosition_ = worldPos;
            transform_.localRotation_ = worldRot;
            transform_.localScale_ = worldScale;
        }
    }
    transform_.changed();
    // A root has no parent to follow, so it counts as under an active one while its scene is
    // loaded.
    const bool parentActive = parent ? parent->activeInHierarchy_ : (scene_ && scene_->loaded_);
    updateActive(parentActive);
}

int Node::siblingIndex() const {
    // A node with neither parent nor scene searches its own children, which don't hold it, and so
    // reports 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::setSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    const int from = siblingIndex();
    const int last = static_cast<int>(list->size()) - 1;
    index = std::clamp(index, 0, last);
    if (from == index) return;
    auto self = std::move((*list)[from]);
    list->erase(list->begin() + from);
    // `index` is the final position, after the removal: moving B from 1 to 3 in A B C D leaves A C
    // D, and inserting at 3 gives A C D B.
    list->insert(list->begin() + index, std::move(self));
    transform_.changed();
}

void Node::setAsLastSibling() {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (list) setSiblingIndex(static_cast<int>(list->size()) - 1);
}

bool Node::isChildOf(const Node& ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

// Under an inactive parent this only records the wish; the hooks run when the parent becomes
// active and `updateActive` reaches this node.
void Node::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->loaded_);
    updateActive(parentActive);
}

// `parentActive` is the parent's effective flag, and the node is active only if its own flag
// agrees and it isn't destroyed. When the result is unchanged the walk stops here, as the
// descendants already match.
void Node::updateActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroyed_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: hooks may add or remove components and children as we go.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now) activateComponent(c);
        else deactivateComponent(c);
        if (activeInHierarchy_ != now) return; // a hook changed our state; that call finished the job
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // A child that a hook has just added may be up to date already; the comparison at the top
        // of its own call then makes this a no-op.
        children_[i]->updateActive(activeInHierarchy_);
        if (activeInHierarchy_ != now) return;
    }
}

void Node::activateComponent(Component& c) {
    if (!c.enabled_ || c.running_ || c.destroyed_ || !activeInHierarchy_) return;
    if (!c.created_) {
        // Set before the hook runs, so that a nested activation can't run `onCreated` a second
        // time.
        c.created_ = true;
        guardAt([&] { return c.typeName() + ".onCreated"; }, [&] { c.onCreated(); });
        // The hook may have switched off the node or the component, or destroyed it; `onEnabled`
        // must not follow then.
        if (!activeInHierarchy_ || !c.enabled_ || c.destroyed_) return;
    }
    c.running_ = true;
    guardAt([&] { return c.typeName() + ".onEnabled"; }, [&] { c.onEnabled(); });
    // `onEnabled` may have stopped the component again; registering it now would leave a stopped
    // component in the frame lists.
    if (!c.running_) return;
    FrameAccess::registerHooks(c);
    // Stopping cancels a waiting first frame, so a component restarted before it came is queued
    // again.
    if (!c.started_) FrameAccess::queueFirstFrame(c);
}

void Node::deactivateComponent(Component& c) {
    if (!c.running_) return;
    // Cleared first, so that a nested call from `onDisabled` returns at once instead of running
    // the hook again.
    c.running_ = false;
    FrameAccess::unregisterHooks(c);
    FrameAccess::cancelFirstFrame(c);
    guardAt([&] { return c.typeName() + ".onDisabled"; }, [&] { c.onDisabled(); });
    c.stopOnDeactivate();
}

// Marks the world placement of every descendant as stale and raises its version. This node's own
// flag and version are not touched here.
void Node::placementChanged() {
    for (auto& c : children_) {
        c->transform_.worldDirty_ = true;
        ++c->transform_.version_;
        c->placementChanged();
    }
}

Component& Node::attach(std::unique_ptr<Component> component) {
    if (destroyed_) throw ScriptError(fmt::format("adding a component to destroyed node \"{}\"", name()));
    Component& c = *component;
    // The node pointer and the list entry come before activation, because `onCreated` may run
    // inside `activateComponent` and look up its node or sibling components. On an inactive node
    // nothing runs until `updateActive` wakes it.
    c.node_ = this;
    components_.push_back(std::move(component));
    activateComponent(c);
    return c;
}

void Node::keepAcrossScenes() {
    if (parent_) {
        logWarning("keepAcrossScenes works on root nodes only; \"{}\" has a parent", name());
        return;
    }
    if (kept_ || !scene_) return;
    kept_ = true;
    Scene& kept = Engine::current().scenes().keptScene();
    if (scene_ == &kept) return;
    auto self = scene_->detachRoot(*this);
    joinScene(&kept);
    kept.roots_.push_back(std::move(self));
}

// ---- destruction ----

namespace {
void runDestroyHooks(Node& n) {
    // Descendants go first, so a parent's destroyed hooks run after those of everything below it.
    for (std::size_t i = 0; i < n.childCount(); ++i) runDestroyHooks(n.child(i));
    // The node is already marked destroyed, so `destroyNow` leaves the component in the list and
    // this loop's iterators stay valid.
    for (auto& c : n.components()) destroyNow(*c);
}
} // namespace

void destroy(Node& node) { FrameAccess::queueDestroy(node, 0); }
void destroy(Node& node, float seconds) { FrameAccess::queueDestroy(node, seconds); }
void destroy(Component& component) { FrameAccess::queueDestroy(component); }

void destroyNow(Node& node) {
    if (node.destroyed_) return;
    // Must come before the marking below: `setActive` ignores destroyed nodes, and the disabled
    // hooks would be lost.
    node.setActive(false);
    node.visit([](const Node& n) {
        // The whole tree is marked before any destroyed hook runs, so a hook that destroys another
        // node of the tree returns at once, and attaching a component to one throws.
        const_cast<Node&>(n).destroyed_ = true;
        return true;
    });
    runDestroyHooks(node);
    // Every node of the tree tests dead from now on; memory goes at the end of the frame.
    node.visit([](const Node& n) {
        const_cast<Node&>(n).endLife();
        return true;
    });
    std::unique_ptr<Node> self;
    if (Node* p = node.parent_) {
        auto& siblings = p->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == &node) {
                self = std::move(*it);
                siblings.erase(it);
                break;
            }
    } else if (node.scene_) {
        self = node.scene_->detachRoot(node);
    }
    if (self) FrameAccess::bury(std::move(self));
}

void destroyNow(Component& c) {
    if (c.destroyed_) return;
    Node& n = c.node();
    n.deactivateComponent(c);
    c.destroyed_ = true;
    // A component that never woke had no `onCreated`, so it gets no `onDestroyed` either.
    if (c.created_) guardAt([&] { return c.typeName() + ".onDestroyed"; }, [&] { c.onDestroyed(); });
    c.endLife();
    if (n.destroyed_) return; // the node's memory takes its components along
    for (auto it = n.components_.begin(); it != n.components_.end(); ++it)
        if (it->get() == &c) {
            // Moved out before the erase so that the component lives on until the end of the
            // frame; the caller may be one of its own methods.
            auto owned = std::move(*it);
            n.components_.erase(it);
            FrameAccess::bury(std::move(owned));
            break;
        }
}

// ---- cloning ----

std::unique_ptr<Node> copyTree(const Node& from, std::unordered_map<Object*, Object*>& map,
                               std::vector<std::pair<const Component*, Component*>>& components) {
    // Builds the copy with no scene and no parent, so nothing in it is active and neither
    // `setActive` nor adding components wakes a hook. `map` pairs originals with copies, and
    // `components` lists the pairs whose fields are still to be copied.
    auto to = std::make_unique<Node>(from.name());
    map[const_cast<Node*>(&from)] = to.get();
    to->setTag(from.tag());
    to->setLayer(from.layer());
    to->setActive(from.activeSelf());
    to->transform().setLocalPosition(from.transform().localPosition());
    to->transform().setLocalRotation(from.transform().localRotation());
    to->transform().setLocalScale(from.transform().localScale());
    for (auto& c : from.components()) {
        const TypeInfo* type = c->typeInfo();
        if (!type || !type->addTo) {
            logWarning("clone: component {} of \"{}\" is not described and is left out", c->typeName(), from.name());
            // Left out of `map` as well, so references to this component find no copy.
            continue;
        }
        Component& copy = type->addTo(*to);
        copy.setEnabled(c->enabled());
        map[c.get()] = &copy;
        components.emplace_back(c.get(), &copy);
    }
    for (auto& child : from.children()) {
        if (child->destroyed()) continue;
        to->adoptChild(copyTree(*child, map, components));
    }
    return to;
}

// Takes a finished subtree. Waking comes last, when parent, scene and list entry are in place for
// the hooks to see.
void Node::adoptChild(std::unique_ptr<Node> child) {
    child->parent_ = this;
    child->joinScene(scene_);
    Node& ref = *child;
    children_.push_back(std::move(child));
    ref.transform_.changed();
    ref.updateActive(activeInHierarchy_);
}

Node& clone(const Node& original, Node* parent, bool keepWorldPlacement) {
    std::unordered_map<Object*, Object*> map;
    map.reserve(16);
    std::vector<std::pair<const Component*, Component*>> components;
    auto copy = copyTree(original, map, components);
    copy->setName(original.name() + "(Clone)");
    const Remap remap = [&map](Object* o) -> Object* {
        auto it = map.find(o);
        // Null means the object has no copy, as with anything outside the copied tree.
        return it == map.end() ? nullptr : it->second;
    };
    // A second pass, once every copy exists: a component on the first child may refer to the
    // second child, which had no copy yet when the first was made. It still precedes adoption, so
    // the created hooks see the copied fields.
    for (auto& [from, to] : components) {
        for (const TypeInfo* t = from->typeInfo(); t; t = t->base)
            for (auto& f : t->fields) guard("clone field", [&] { f.copy(*from, *to, remap); });
    }
    Node& ref = *copy;
    if (parent) {
        // Placed before it becomes active, so that its created hooks see where it is.
        if (keepWorldPlacement) {
            // A borrowed link, set so that the world position and rotation resolve against the new
            // parent; the parent doesn't own the copy until `adoptChild`.
            copy->parent_ = parent;
            ref.transform().setPosition(original.transform().position());
            ref.transform().setRotation(original.transform().rotation());
            copy->parent_ = nullptr;
            parent->adoptChild(std::move(copy));
        } else {
            // Its place is relative to the original's parent until it moves under its own.
            copy->parent_ = original.parent_;
            // Placed first and woken after: the created and enabled hooks may move what they own, and nothing moves
            // it back.
            const bool activeSelf = ref.activeSelf_;
            // With its own flag off, the `updateActive` inside `adoptChild` wakes nothing; the
            // flag is restored and the tree woken after the wrappers have finished.
            ref.activeSelf_ = false;
            ref.aroundParentChange([&] {
                copy->parent_ = nullptr;
                parent->adoptChild(std::move(copy));
            });
            ref.activeSelf_ = activeSelf;
            ref.updateActive(parent->activeInHierarchy_);
        }
    } else {
        // Without a parent the copy goes to the original's scene, or to the active scene if the
        // original has none.
        Scene* scene = original.scene() ? original.scene() : Engine::current().scenes().active();
        if (!scene) throw ScriptError("clone: no scene to put the copy in");
        scene->adopt(std::move(copy));
    }
    return ref;
}

} // namespace pellomar
