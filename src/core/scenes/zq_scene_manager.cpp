/*
 * Keeps a stack of loaded scenes and a stack of their launch parameters, and moves between screens
 * by pushing and popping them. `Open` pushes the parameters and starts an additive load; the
 * engine's loaded event then switches off the scene below and pushes the new one. `BackScene` pops
 * both stacks, unloads the top scene and switches the one below on again. `Init` must run before
 * the first load, because scenes reach the stack only through that event. A scene entered with
 * `OpenScene` has no entry in the parameter stack, so the two stacks can differ in length.
 */
#include "core/scenes/zq_scene_manager.h"

#include "core/events/event_manager.h"
#include "core/scenes/safe_eye.h"
#include "core/scenes/screen_resolution.h"
#include "platform/base/log.h"
#include "platform/program/trace.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"

namespace pellomar {

namespace {
constexpr const char* kMainScene = "MainUIScene";
constexpr const char* kRouterScene = "LoadResourceScene";

/// Components found by their described name, so that the stack needs neither the audio nor the input system.
bool hasComponentNamed(const Node& node, std::string_view typeName) {
    // Looks at the components of this node itself and does not walk to its children; components no
    // longer alive are passed over.
    for (auto& c : node.components())
        if (c->alive() && c->typeName() == typeName) return true;
    return false;
}
void enableComponentsNamed(const Node& node, std::string_view typeName, bool enabled) {
    for (auto& c : node.components())
        if (c->alive() && c->typeName() == typeName) c->setEnabled(enabled);
}
constexpr std::string_view kAudioListener = "AudioListener";
constexpr std::string_view kEventSystem = "EventSystem";
} // namespace

SceneStackServices& ZqSceneManager::services() {
    static SceneStackServices s;
    return s;
}

// `listening_` keeps a second call from adding the handler again, which would push each loaded
// scene twice.
void ZqSceneManager::Init() {
    initScene.reset(Engine::current().scenes().active());
    if (!listening_) {
        Engine::current().scenes().onLoaded.add(bind(this, &ZqSceneManager::SceneManager_secneLoaded));
        listening_ = true;
    }
}

// Only a hint: neither stack changes, and names that cannot be opened are not passed on.
void ZqSceneManager::Expect(const std::string& sceneName, const std::string& paramsUrl) {
    if (services().expecting && canOpen(sceneName)) services().expecting(sceneName, paramsUrl);
}

// A repeated key refuses the open before anything is touched, so the current screen and its
// parameters stay as they are.
void ZqSceneManager::Open(const std::string& sceneName, const std::string& paramsUrl) {
    std::string duplicate;
    auto params = parseSceneParams(paramsUrl, &duplicate);
    if (!params) {
        logError("ZqSceneManager.Open {}: the parameter \"{}\" is given twice in \"{}\"", sceneName, duplicate,
                 paramsUrl);
        return;
    }
    Open(sceneName, *params);
}

void ZqSceneManager::Open(const std::string& sceneName, const SceneParams& paramsDict) {
    logError("ZqSceneManager.加载场景..........Open Scene : {}", sceneName);
    auto& s = services();
    if (s.hostMusicPlaying && s.hostMusicPlaying()) {
        if (s.stopHostMusic) s.stopHostMusic();
        EventManager::Instance().Send("RefreshPlayState", {});
    }
    // This is the engine's list, not `loadedSceneStack`: a scene still loading is in it already,
    // which is how a second tap during a load is noticed.
    Scene* top = getLastScene();
    if (top && !top->isLoaded()) return; // the previous open is still loading
    // These two scenes are not stacked on themselves. Other names may be opened again over the
    // same scene.
    if (top && top->name() == sceneName && (sceneName == "ZEZErizuz" || sceneName == "ROZEriruZuzidUvaviv")) return;

    // Copies kept for the way back if the load fails. The new values have to be in place before
    // `load`, because the loaded handler reads `lastScene` and `currentParams`.
    const Ref<Scene> previousLast = lastScene;
    const SceneParams previousParams = currentParams;
    lastScene.reset(top);
    currentParams = paramsDict;
    // Only the audio listeners go off now. The rest of the old screen stays up until the new scene
    // has loaded, when the handler disables it.
    DisableSceneSystem(top);
    sceneParamsStack.push_back(paramsDict);
    if (load(sceneName)) return;

    // No such scene: leave everything as it was, so the screen below stays usable.
    logError("ZqSceneManager: no scene \"{}\"; staying on {}", sceneName, top ? top->name() : std::string("nothing"));
    // Undoes the steps above: the pushed entry, the two saved members, and the listeners that
    // `DisableSceneSystem` turned off.
    sceneParamsStack.pop_back();
    currentParams = previousParams;
    lastScene = previousLast;
    if (top)
        for (auto& root : top->roots()) enableComponentsNamed(*root, kAudioListener, true);
}

// True means that the scene was found and its load accepted; the scene joins the stack later,
// through the loaded handler.
bool ZqSceneManager::load(const std::string& sceneName) {
    auto& s = services();
    if (s.loadScene) return s.loadScene(sceneName);
    return Engine::current().scenes().load(sceneName, LoadMode::Additive) != nullptr;
}

void ZqSceneManager::OpenScene(const std::string& sceneName) {
    logError("ZqSceneManager.加载场景..........Open Scene : {}", sceneName);
    auto& s = services();
    if (s.loadSceneSingle) s.loadSceneSingle(sceneName);
    else Engine::current().scenes().load(sceneName, LoadMode::Single);
}

// The name is taken by value because the coroutine goes on after its caller has returned, when a
// reference could dangle.
Routine ZqSceneManager::LoadSceneAsyncCoroutine(std::string sceneName, Ref<Scene>) {
    logError("ZqSceneManager.加载场景..........Open Scene : {}", sceneName);
    std::shared_ptr<SceneLoad> load = Engine::current().scenes().load(sceneName, LoadMode::Additive);
    if (!load) co_return;
    // Set before the first wait, so that the scene does not activate ahead of the 0.9 check.
    load->allowActivation = false;
    while (true) {
        co_await wait::frame();
        if (load->progress() >= 0.9f) {
            load->allowActivation = true;
            co_await wait::frame();
            logInfo("LoadSceneAsyncCoroutine {} isDone", sceneName);
            co_return;
        }
    }
}

// Runs for additive and single loads alike, as the mode is ignored. `lastScene` is the scene that
// was on top when `Open` was called; `DisableScene` accepts null when there was none.
void ZqSceneManager::SceneManager_secneLoaded(Scene& scene, LoadMode) {
    logError("ZqSceneManager.加载场景...........回调事件........ {}", scene.name());
    DisableScene(lastScene.get());
    cureentScene.reset(&scene);
    loadedSceneStack.emplace_back(&scene);
    Engine::current().scenes().setActive(scene);
    logInfo("SceneManager_secneLoaded [{}] Loaded. ", scene.name());
    // The parameters it was opened with, so that a run shows what each screen was handed.
    std::string params;
    for (const auto& [key, value] : currentParams) params += (params.empty() ? "" : "&") + key + "=" + value;
    Trace::write("scene", scene.name(), params);
}

void ZqSceneManager::BackScene() {
    if (loadedSceneStack.empty()) return;
    // A scene still loading is where the child is going: going back now would leave the scene below it behind the
    // one that comes (two buttons pressed at once, one opening a screen and one leaving). The open goes first.
    if (Scene* top = getLastScene(); top && !top->isLoaded()) {
        logInfo("ZqSceneManager.BackScene: {} is still loading, staying", top->name());
        return;
    }
    // Going back needs a live scene to return to; on the main scene there is none, and back is refused.
    if (loadedSceneStack.size() < 2 || !loadedSceneStack[loadedSceneStack.size() - 2]) {
        logInfo("ZqSceneManager.BackScene: nothing below {}, staying",
                loadedSceneStack.back() ? loadedSceneStack.back()->name() : std::string("a closed scene"));
        return;
    }
    Ref<Scene> popped = loadedSceneStack.back();
    loadedSceneStack.pop_back();
    // Popped before the scene below is enabled, so that hooks running on enable already read their
    // own parameters. The stack may be empty here, since the main scene can be entered without an
    // entry.
    if (!sceneParamsStack.empty()) sceneParamsStack.pop_back();
    Ref<Scene> back = loadedSceneStack.back();

    if (back && back->name() == kMainScene) ScreenResolution::resetRealRatio();
    // The scene below becomes the active one before the top is unloaded, so the active scene is
    // not the one being removed.
    if (back) Engine::current().scenes().setActive(*back);
    if (popped) {
        DisableScene(popped.get());
        Engine::current().scenes().unload(*popped);
    }
    if (back) EnableScene(back.get());
    else logInfo("{} is not valid Scene !!!!!!!!", back.wasSet() ? "a closed scene" : "nothing");

    // The router scene is only passed through. With MainUIScene, LoadResourceScene and a content
    // scene stacked, one back closes the content scene, and the nested call closes the router and
    // ends on MainUIScene. If nothing lies below the router, the nested call refuses and the
    // router stays.
    if (back && back->name() == kRouterScene) {
        ScreenResolution::SetRealAppropriateResolution();
        BackScene();
    }
    // Comes last, when the unload has been asked for. A back through the router runs it twice,
    // first for the nested step.
    if (services().afterBack) guard("after going back", services().afterBack);
}

// An absent key gives `nullopt`, which the static overload turns into the caller's default.
std::optional<std::string> ZqSceneManager::GetParams(const std::string& key) const {
    const SceneParams& dict = currentParamsDict();
    auto it = dict.find(key);
    if (it == dict.end()) return std::nullopt;
    return it->second;
}

std::string ZqSceneManager::GetParams(const std::string& key, const std::string& defaultValue) {
    return Instance()->GetParams(key).value_or(defaultValue);
}

// `Open` pushes before it loads, so during a load this already answers with the new scene's
// parameters.
const SceneParams& ZqSceneManager::currentParamsDict() const {
    return sceneParamsStack.empty() ? currentParams : sceneParamsStack.back();
}

// The top of the loaded stack, so a scene still loading is not reported. Null when the stack is
// empty or its top scene has been closed.
Scene* ZqSceneManager::GetCurrentScene() const {
    return loadedSceneStack.empty() ? nullptr : loadedSceneStack.back().get();
}

Scene* ZqSceneManager::getLastScene() const {
    auto scenes = Engine::current().scenes().scenes();
    return scenes.empty() ? nullptr : scenes.back();
}

void ZqSceneManager::DisableSceneSystem(Scene* scene) {
    if (!scene) return;
    for (auto& root : scene->roots()) enableComponentsNamed(*root, kAudioListener, false);
}

void ZqSceneManager::DisableScene(Scene* scene) {
    if (!scene) return;
    // By index: a disabled hook may put new roots in the scene (a game laying its score out again from a pool), and
    // they are switched off with the rest.
    for (std::size_t i = 0; i < scene->roots().size(); ++i) {
        Node& root = *scene->roots()[i];
        // A root that carries the event system stays active, so input handling is not switched off
        // along with the screen.
        if (!hasComponentNamed(root, kEventSystem)) root.setActive(false);
    }
    logInfo("=================DisableScene {}", scene->name());
}

// Reverses both `DisableSceneSystem` and `DisableScene`. The root count is read anew on each turn,
// so roots added by an enable hook are reached too.
void ZqSceneManager::EnableScene(Scene* scene) {
    if (!scene) return;
    for (std::size_t i = 0; i < scene->roots().size(); ++i) {
        Node& root = *scene->roots()[i];
        // The eye-protection canvas follows its own setting; going back must not show it while
        // that is off.
        if (root.name() == "SafeEyeCanvas") root.setActive(SafeEyeUtil::Instance().isOn);
        else root.setActive(true);
        enableComponentsNamed(root, kAudioListener, true);
        enableComponentsNamed(root, kEventSystem, true);
    }
    logInfo("=================EnableScene {}", scene->name());
}

void ZqSceneManager::onPause(bool paused) {
    if (paused) logInfo("------------------进入后台");
    else logInfo("------------------进入前台");
}

bool ZqSceneManager::canOpen(const std::string& sceneName) const {
    return services().canLoad ? services().canLoad(sceneName) : Engine::current().scenes().exists(sceneName);
}

// Scripts get an empty `Value` for a missing key in place of an optional.
Value ZqSceneManager::scriptParam(const std::string& key) const {
    auto v = GetParams(key);
    return v ? Value(*v) : Value();
}

void ZqSceneManager::describe(Type<ZqSceneManager>& type) {
    using Z = ZqSceneManager;
    // The cast picks the text overload of `Open`. Scripts see the lookup with a default as
    // `GetParamsOr`, apart from the one-argument `GetParams`.
    type.staticMethod(
            "Instance", +[] { return Ref<ZqSceneManager>(Instance()); })
        .staticMethod(
            "GetParamsOr", +[](std::string key, std::string fallback) { return GetParams(key, fallback); })
        .method("Open", static_cast<void (Z::*)(const std::string&, const std::string&)>(&Z::Open))
        .method("Expect", &Z::Expect)
        .method("BackScene", &Z::BackScene)
        .method("canOpen", &Z::canOpen)
        .method("GetParams", &Z::scriptParam);
}

} // namespace pellomar
