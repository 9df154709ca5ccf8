// The one door through which the app loads its templates, sprites, sounds and texts and opens its scenes: the
// main archive index, filled after each asset update from the archive folder.
//
//   auto* clip = MainAssetsManager::Load<AudioClip>("Audios/Metronome/tick", AssetKind::AudioClip);
#pragma once

#include "content/archives/asset_bundle_data.h"

#include <functional>
#include <string>

namespace pellomar {

class AssetArchive;

class MainAssetsManager {
public:
    using Progress = std::function<void(float fraction, const std::string& text)>;
    using Done = std::function<void(bool ok)>;
    /// Brings the archive folder up to date (the hot update); `app/` may replace it in tests.
    using Updater = std::function<void(const std::string& baseUrl, bool forceMd5, Progress progress, Done done)>;

    static AssetBundleUtils::AssetBundleData& data();
    static Updater& updater();

    /// Runs the update with archives on, then reads the index of the archive folder whatever the outcome, then
    /// reports the update's success.
    static void StartUpdate(bool forceMd5, const std::string& baseUrl, bool useArchives, Progress progress, Done done);

    static Asset* Load(std::string_view path, AssetKind kind) { return data().Load(path, kind); }
    static Asset* Load(std::string_view path) { return data().Load(path); }
    template <class T>
    static T* Load(std::string_view path, AssetKind kind) {
        return dynamic_cast<T*>(data().Load(path, kind));
    }
    static bool LoadScene(const std::string& name, LoadMode mode, std::function<void()> callback = {}) {
        return data().LoadScene(name, mode, std::move(callback));
    }
    static bool LoadSceneAsync(const std::string& name, LoadMode mode, std::function<void(float)> progress = {},
                               std::function<void()> callback = {}) {
        return data().LoadSceneAsync(name, mode, std::move(progress), std::move(callback));
    }
    static AssetArchive* LoadAssetBundle(const std::string& name) { return data().LoadAssetBundle(name); }
    static void UnLoadAssetBundle() { data().UnLoadAssetBundle(); }
    static void UnloadUnusedAssets() { data().UnLoadAssetBundle(); }
    /// The archive folder of the writable data folder.
    static std::string persistencePath();
};

} // namespace pellomar
