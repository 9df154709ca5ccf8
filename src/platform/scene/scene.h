// Scenes: sets of root nodes, loaded singly or additively by name.
#pragma once

#include "platform/base/event.h"
#include "platform/scene/node.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class Scene final : public Object {
public:
    explicit Scene(std::string name);
    ~Scene() override;

    /// A new root node, active, in this scene.
    Node& addRoot(std::string name);
    /// Takes a node made off-scene (a template's copy) as a root, and activates it if it is active itself.
    Node& adopt(std::unique_ptr<Node> root);
    std::span<const std::unique_ptr<Node>> roots() const { return roots_; }

    /// By path from a root ("Canvas/Panel/Button"), inactive nodes too.
    Node* find(std::string_view path) const;
    /// The first node anywhere in the scene with this name, inactive nodes too.
    Node* findByName(std::string_view name) const;
    std::vector<Node*> findByTag(std::string_view tag) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (T* t = r->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_)
            for (T* t : r->getAllInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

    /// Whether loading finished and the scene's objects are active.
    bool isLoaded() const { return loaded_; }

private:
    friend class Node;
    friend class SceneManager;
    friend class Engine;
    friend void destroyNow(Node& node);
    std::unique_ptr<Node> detachRoot(Node& root);

    std::vector<std::unique_ptr<Node>> roots_;
    bool loaded_ = false;
};

enum class LoadMode { Single, Additive };

/// A load in progress. With activation held it stops at progress 0.9 until `allowActivation` is set.
class SceneLoad final {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowActivation = true;
    Ref<Scene> scene;
    /// Raised at least a frame after the load was asked for, once the scene is active.
    Event<Scene&> onCompleted;

private:
    friend class SceneManager;
    std::string name_;
    LoadMode mode_ = LoadMode::Single;
    float progress_ = 0;
    bool done_ = false;
    int framesWaited_ = 0;
};

/// Fills a new scene with its objects; registered by name, or found by a fallback loader (the asset archives).
using SceneBuilder = std::function<bool(Scene& scene)>;

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    /// Registers how a scene of that name is built.
    void addBuilder(std::string name, SceneBuilder builder);
    /// For names that have no builder (the scenes of the asset archives): whether one exists, and how it is built.
    void setFallback(std::function<bool(std::string_view name)> exists,
                     std::function<bool(std::string_view name, Scene& scene)> builder);
    bool exists(std::string_view name) const;

    /// Starts loading. A scene still loading is already in `scenes()`. New objects land in the active scene.
    /// Returns null, with a log line, for a scene that does not exist. The load stays readable while held.
    std::shared_ptr<SceneLoad> load(std::string name, LoadMode mode = LoadMode::Single);
    /// Unloads at the end of the frame (its nodes' hooks run then); `scenes()` leaves it out from now on.
    void unload(Scene& scene);

    Scene* active() const;
    void setActive(Scene& scene);
    Scene* find(std::string_view name) const;
    std::vector<Scene*> scenes() const;

    Event<Scene&, LoadMode> onLoaded;
    Event<Scene&> onUnloaded;

    /// Whether a load waits to be built or shown at the start of the next frame (a held load that has been built does
    /// not: it waits on its owner).
    bool loadWaiting() const;

    /// The scene that holds nodes kept across loads.
    Scene& keptScene();
    /// A node of that name in any loaded scene, else among those kept across loads; null when there is none.
    Node* findByName(std::string_view name);

private:
    friend class Engine;
    void step();
    void reclaim();
    void shutdown();
    void flushUnloads();
    void destroyScene(Scene& scene);
    bool build(std::string_view name, Scene& scene);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// A new root node in the active scene.
Node& createNode(std::string name);

} // namespace pellomar
