// The app's navigator: content screens are scenes opened on top of each other, each with launch parameters, and
// "back" closes the top one and brings the one below to life again.
//
//   ZqSceneManager::Instance()->Open("ZEZErizuz", "lessonId=600&mode=local");
//   auto id = ZqSceneManager::GetParams("lessonId", "0");
//   ZqSceneManager::Instance()->BackScene();
#pragma once

#include "core/scenes/scene_params.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene.h"
#include "platform/script/value.h"
#include "utils/engine/singletons.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;

/// What the scene stack asks of the layers above it; `app/` fills these in. Each may be left empty.
struct SceneStackServices {
    /// The host's music player: whether it plays, and stop-and-release.
    std::function<bool()> hostMusicPlaying;
    std::function<void()> stopHostMusic;
    /// Loads a scene additively through the asset archives (a mini-game's own, or the main ones). False when there
    /// is no such scene. Empty: the engine loads it by name.
    std::function<bool(const std::string& name)> loadScene;
    /// Loads the first scene after start-up in single mode. Empty: the engine loads it by name.
    std::function<bool(const std::string& name)> loadSceneSingle;
    /// Whether a scene exists for the asset loaders. Empty: the engine is asked.
    std::function<bool(const std::string& name)> canLoad;
    /// After going back: unload mini-game archives, drop images nobody shows, release unused assets.
    std::function<void()> afterBack;
    /// A scene may be opened soon, with these parameters (a finger is down on what opens it): what it needs may start
    /// to load. Empty: nothing is done ahead.
    std::function<void(const std::string& name, const std::string& params)> expecting;
};

class ZqSceneManager : public OplexSingleton<ZqSceneManager> {
public:
    static void describe(Type<ZqSceneManager>& type);
    static SceneStackServices& services();

    /// Records the active scene and starts following the engine's scene loads. Once, before the first open.
    void Init();
    void Open(const std::string& sceneName, const std::string& paramsUrl = "");
    void Open(const std::string& sceneName, const SceneParams& paramsDict);
    /// Says that a scene may be opened soon (`SceneStackServices::expecting`); it opens only with `Open`.
    void Expect(const std::string& sceneName, const std::string& paramsUrl = "");
    /// Replaces every scene by this one; used once, to enter "MainUIScene".
    void OpenScene(const std::string& sceneName);
    /// Closes the top scene and returns to the one below. Refused when there is no live scene below.
    void BackScene();

    std::optional<std::string> GetParams(const std::string& key) const;
    static std::string GetParams(const std::string& key, const std::string& defaultValue);
    /// The parameters of the scene on top (of the most recent open once the stack is empty).
    const SceneParams& currentParamsDict() const;

    Scene* GetCurrentScene() const;
    /// The last scene in the engine's list, which may still be loading.
    Scene* getLastScene() const;
    std::size_t depth() const { return loadedSceneStack.size(); }
    /// Whether a scene of that name can be opened at all.
    bool canOpen(const std::string& sceneName) const;

    void DisableSceneSystem(Scene* scene);
    void DisableScene(Scene* scene);
    void EnableScene(Scene* scene);
    void SceneManager_secneLoaded(Scene& scene, LoadMode mode);
    /// Another additive loader: the scene loads with its activation held, which is let go once the load reaches
    /// 0.9; the routine ends the step after. Start it on a node that lives through the load.
    Routine LoadSceneAsyncCoroutine(std::string sceneName, Ref<Scene> lastScene);

protected:
    void onPause(bool paused) override;

private:
    bool load(const std::string& sceneName);
    Value scriptParam(const std::string& key) const;

    std::vector<SceneParams> sceneParamsStack;
    std::vector<Ref<Scene>> loadedSceneStack;
    SceneParams currentParams;
    Ref<Scene> initScene;
    Ref<Scene> lastScene;
    Ref<Scene> cureentScene;
    bool listening_ = false;
};

} // namespace pellomar
