// Nodes: the objects of a scene. A node has a name, tag, layer, an own and an effective active flag, a placement,
// ordered children and components. Names and child order are game state: games find nodes by path and by index.
#pragma once

#include "platform/base/lifetime.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pellomar {

class Scene;
class Node;
void destroyNow(Node& node);
void destroyNow(Component& component);
Node& clone(const Node& original, Node* parent, bool keepWorldPlacement);

class Node final : public Object {
public:
    /// A node with no scene; it joins one when parented under a node of it or added as a root.
    explicit Node(std::string name = "Node");
    ~Node() override;
    Node(const Node&) = delete;

    // Hierarchy.
    Node* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    Node& root();
    std::size_t childCount() const { return children_.size(); }
    /// The child at an index; throws `ScriptError` when out of range.
    Node& child(std::size_t index) const;
    std::span<const std::unique_ptr<Node>> children() const { return children_; }
    /// Finds by a path of names separated by "/" below this node, inactive nodes too; null when absent.
    Node* find(std::string_view path) const;
    /// The first `T` on the node at `path`; null when the node or the component is missing.
    template <class T>
    T* find(std::string_view path) const {
        Node* found = find(path);
        return found ? found->get<T>() : nullptr;
    }
    /// Like `find`, but a missing node throws `ScriptError` naming the path.
    Node& at(std::string_view path) const;
    /// The path from the scene root, for messages.
    std::string path() const;

    /// Makes a new child at the end.
    Node& addChild(std::string name);
    /// Moves under another parent (null: to the scene root). Keeps the world placement unless told not to.
    void setParent(Node* parent, bool keepWorldPlacement = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isChildOf(const Node& ancestor) const;

    // State.
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs the created and enabled hooks of every component that becomes active, parents first.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    /// Adds a component made elsewhere (by a type's factory).
    Component& attach(std::unique_ptr<Component> component);
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    /// Depth first, this node included; inactive nodes only when asked.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit([&](const Node& n) {
            if (!found && (includeInactive || n.activeInHierarchy())) found = n.get<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit([&](const Node& n) {
            if (includeInactive || n.activeInHierarchy())
                for (T* t : n.getAll<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* getInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (T* t = n->get<T>()) return t;
        return nullptr;
    }
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

    /// Walks this node and its descendants depth first, parents before children, while `f` returns true.
    template <class F>
    bool visit(F&& f) const {
        if (!f(*this)) return false;
        for (auto& c : children_)
            if (!c->visit(f)) return false;
        return true;
    }

    /// Kept across single scene loads.
    bool keptAcrossScenes() const { return kept_; }
    void keepAcrossScenes();

    bool destroyed() const { return destroyed_; }

private:
    /// Runs a move to another parent inside every component's `aroundParentChange`.
    void aroundParentChange(const std::function<void()>& move);
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    friend class Engine;
    friend class Transform;
    friend struct FrameAccess;

    void updateActive(bool parentActive);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void placementChanged();
    void joinScene(Scene* scene);
    void adoptChild(std::unique_ptr<Node> child);
    friend std::unique_ptr<Node> copyTree(const Node&, std::unordered_map<Object*, Object*>&,
                                          std::vector<std::pair<const Component*, Component*>>&);
    friend void destroyNow(Node& node);
    friend void destroyNow(Component& component);
    friend Node& clone(const Node& original, Node* parent, bool keepWorldPlacement);

    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool kept_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
};

template <class T>
T* Component::get() const {
    return node_->get<T>();
}

/// Destroys a node or component at the end of this frame: its disabled and destroyed hooks run then.
void destroy(Node& node);
void destroy(Component& component);
/// The same after some seconds of scene time.
void destroy(Node& node, float seconds);
/// Destroys now: hooks run at once and references test false at once; memory is still reclaimed at the frame's end.
void destroyNow(Node& node);
void destroyNow(Component& component);

/// A deep copy named "<name>(Clone)": described fields are copied, and references inside the copied tree are
/// remapped to the copies. It lands under `parent` (or at the scene root when null) and is active if the original was.
Node& clone(const Node& original, Node* parent = nullptr, bool keepWorldPlacement = false);

} // namespace pellomar
