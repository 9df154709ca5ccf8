/*
 * Owns the scenes and carries them from request to destruction. load() only queues an empty scene;
 * step() later builds it, retires the other loaded scenes for a single load, activates the roots
 * and then raises the events. unload() queues as well, and flushUnloads() raises onUnloaded while
 * the scene still has its roots, then destroys them and hands the scene to FrameAccess.
 */
#include "platform/scene/scene.h"

#include "platform/base/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/internal.h"

#include <unordered_map>

namespace pellomar {

Scene::Scene(std::string name) { setName(std::move(name)); }

Scene::~Scene() { endLife(); }

Node& Scene::addRoot(std::string name) { return adopt(std::make_unique<Node>(std::move(name))); }

Node& Scene::adopt(std::unique_ptr<Node> root) {
    Node& ref = *root;
    root->parent_ = nullptr;
    root->joinScene(this);
    roots_.push_back(std::move(root));
    ref.transform().changed();
    // While a builder fills the scene, loaded_ is false and the node waits for step() to activate
    // the roots; in a loaded scene it is activated here. It is already in roots_ by then, so code
    // run by the activation can find it.
    ref.updateActive(loaded_);
    return ref;
}

// Hands ownership to the caller, or returns null when the node is not a root of this scene.
std::unique_ptr<Node> Scene::detachRoot(Node& root) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == &root) {
            auto owned = std::move(*it);
            roots_.erase(it);
            return owned;
        }
    return nullptr;
}

Node* Scene::find(std::string_view path) const {
    // "Canvas/Panel/Button" splits into "Canvas" and "Panel/Button". The first living root with
    // the name decides: a second root of that name is not tried when the rest of the path is
    // missing in the first.
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& r : roots_)
        if (!r->destroyed() && r->name() == first)
            return slash == std::string_view::npos ? r.get() : r->find(path.substr(slash + 1));
    return nullptr;
}

Node* Scene::findByName(std::string_view name) const {
    Node* found = nullptr;
    for (auto& r : roots_) {
        r->visit([&](const Node& n) {
            if (!n.destroyed() && n.name() == name) found = const_cast<Node*>(&n);
            return !found;
        });
        if (found) break;
    }
    return found;
}

std::vector<Node*> Scene::findByTag(std::string_view tag) const {
    std::vector<Node*> out;
    for (auto& r : roots_)
        r->visit([&](const Node& n) {
            if (!n.destroyed() && n.tag() == tag) out.push_back(const_cast<Node*>(&n));
            return true;
        });
    return out;
}

// ---- the scene manager ----

struct SceneManager::Impl {
    std::unordered_map<std::string, SceneBuilder> builders;
    std::function<bool(std::string_view)> fallbackExists;
    std::function<bool(std::string_view, Scene&)> fallback;
    std::vector<std::unique_ptr<Scene>> scenes;
    // Shared with the callers of load(), whose copy outlives the removal at the end of step().
    std::vector<std::shared_ptr<SceneLoad>> loads;
    std::vector<Ref<Scene>> unloading;
    // Held apart from scenes, so a single load does not unload it.
    std::unique_ptr<Scene> kept;
    Scene* active = nullptr;
};

SceneManager::SceneManager() : impl_(std::make_unique<Impl>()) {}

SceneManager::~SceneManager() {
    // Scenes die with the engine; their hooks have run in Engine's shutdown.
}

void SceneManager::addBuilder(std::string name, SceneBuilder builder) {
    impl_->builders[std::move(name)] = std::move(builder);
}

void SceneManager::setFallback(std::function<bool(std::string_view)> exists,
                               std::function<bool(std::string_view, Scene&)> builder) {
    impl_->fallbackExists = std::move(exists);
    impl_->fallback = std::move(builder);
}

bool SceneManager::exists(std::string_view name) const {
    if (impl_->builders.count(std::string(name))) return true;
    bool found = false;
    if (impl_->fallbackExists) guard("scene look-up", [&] { found = impl_->fallbackExists(name); });
    return found;
}

bool SceneManager::build(std::string_view name, Scene& scene) {
    auto it = impl_->builders.find(std::string(name));
    bool ok = false;
    // A registered builder wins over the fallback; with neither, ok stays false and the load
    // fails.
    if (it != impl_->builders.end())
        guardAt([&] { return fmt::format("building scene {}", name); }, [&] { ok = it->second(scene); });
    else if (impl_->fallback)
        guardAt([&] { return fmt::format("loading scene {}", name); }, [&] { ok = impl_->fallback(name, scene); });
    return ok;
}

std::shared_ptr<SceneLoad> SceneManager::load(std::string name, LoadMode mode) {
    if (!exists(name)) {
        logError("no scene \"{}\"", name);
        return {};
    }
    auto scene = std::make_unique<Scene>(name);
    auto load = std::make_shared<SceneLoad>();
    load->name_ = std::move(name);
    load->mode_ = mode;
    load->scene = Ref<Scene>(scene.get());
    impl_->scenes.push_back(std::move(scene));
    impl_->loads.push_back(load);
    return load;
}

void SceneManager::step() {
    // Loads asked for in an earlier frame advance; each finishes at the earliest a frame after it was asked for.
    auto loads = impl_->loads;
    // Walks a copy, so code run below may call load(); the new load is first seen by the next
    // step().
    for (auto& held : loads) {
        SceneLoad* load = held.get();
        if (load->done_) continue;
        Scene* scene = load->scene.get();
        if (!scene) {
            load->done_ = true;
            continue;
        }
        // Only the first visit builds. A held load comes back here with the count above 0 and goes
        // straight to the activation test.
        if (load->framesWaited_++ == 0) {
            if (!build(load->name_, *scene)) {
                logError("scene \"{}\" could not be loaded", load->name_);
                load->done_ = true;
                load->progress_ = 1;
                destroyScene(*scene);
                continue;
            }
            load->progress_ = 0.9f;
        }
        if (!load->allowActivation) continue;
        if (load->mode_ == LoadMode::Single) {
            // Scenes still loading are spared, as their loaded_ is false. The old scenes are
            // destroyed before the new one becomes active.
            for (auto& other : impl_->scenes)
                if (other.get() != scene && other->loaded_) unload(*other);
            flushUnloads();
        }
        scene->loaded_ = true;
        impl_->active = scene;
        // The size is read anew each round because code run by the activation may add roots, which
        // can move the vector's storage; an iterator would not survive that.
        for (std::size_t i = 0; i < scene->roots_.size(); ++i) scene->roots_[i]->updateActive(true);
        // Set before the events, so that listeners see a finished load.
        load->progress_ = 1;
        load->done_ = true;
        load->onCompleted(*scene);
        onLoaded(*scene, load->mode_);
    }
    std::erase_if(impl_->loads, [](const std::shared_ptr<SceneLoad>& l) { return l->isDone(); });
}

bool SceneManager::loadWaiting() const {
    for (const auto& load : impl_->loads)
        if (!load->done_ && load->scene && (load->framesWaited_ == 0 || load->allowActivation)) return true;
    return false;
}

void SceneManager::unload(Scene& scene) {
    for (auto& u : impl_->unloading)
        if (u.get() == &scene) return;
    impl_->unloading.emplace_back(&scene);
}

void SceneManager::flushUnloads() {
    // Moved out first: an unload() called by a listener goes to the next flush instead of growing
    // the list being walked.
    auto list = std::move(impl_->unloading);
    impl_->unloading.clear();
    for (auto& ref : list)
        if (Scene* s = ref.get()) {
            onUnloaded(*s);
            destroyScene(*s);
        }
}

// Relies on destroyNow() taking each root out of roots_; the loop ends only when none is left.
void SceneManager::destroyScene(Scene& scene) {
    while (!scene.roots_.empty()) destroyNow(*scene.roots_.back());
    scene.loaded_ = false;
    for (auto it = impl_->scenes.begin(); it != impl_->scenes.end(); ++it)
        if (it->get() == &scene) {
            auto owned = std::move(*it);
            impl_->scenes.erase(it);
            owned->endLife();
            FrameAccess::bury(std::move(owned));
            break;
        }
    if (impl_->active == &scene) {
        impl_->active = nullptr;
        // There is no break, so the loaded scene added last wins: with A, B and C loaded and C
        // destroyed while active, B becomes active.
        for (auto& s : impl_->scenes)
            if (s->loaded_) impl_->active = s.get();
    }
}

void SceneManager::reclaim() { flushUnloads(); }

Scene* SceneManager::active() const { return impl_->active; }
void SceneManager::setActive(Scene& scene) {
    if (scene.loaded_) impl_->active = &scene;
}

// Unlike scenes(), this also finds a scene queued for unloading.
Scene* SceneManager::find(std::string_view name) const {
    for (auto& s : impl_->scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::scenes() const {
    // A scene going away at the end of this frame is no longer one of them: a scene opened in the same frame, say,
    // goes over the scene beneath it.
    std::vector<Scene*> out;
    for (auto& s : impl_->scenes) {
        bool going = false;
        for (auto& u : impl_->unloading) going = going || u.get() == s.get();
        if (!going) out.push_back(s.get());
    }
    return out;
}

Scene& SceneManager::keptScene() {
    if (!impl_->kept) {
        impl_->kept = std::make_unique<Scene>("KeptAcrossScenes");
        // Counts as loaded from the start, so nodes adopted into it need not wait for a load to
        // finish.
        impl_->kept->loaded_ = true;
    }
    return *impl_->kept;
}

Node* SceneManager::findByName(std::string_view name) {
    for (Scene* scene : scenes())
        if (Node* n = scene->findByName(name)) return n;
    return keptScene().findByName(name);
}

void SceneManager::shutdown() {
    // unload() only queues, so the list of scenes does not change while it is walked.
    for (auto& s : impl_->scenes) unload(*s);
    flushUnloads();
    if (impl_->kept) {
        while (!impl_->kept->roots_.empty()) destroyNow(*impl_->kept->roots_.back());
    }
}

Node& createNode(std::string name) {
    Scene* scene = Engine::current().scenes().active();
    if (!scene) throw ScriptError("no active scene to create \"" + name + "\" in");
    return scene->addRoot(std::move(name));
}

} // namespace pellomar
