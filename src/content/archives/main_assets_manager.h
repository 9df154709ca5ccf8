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
    static AssetBundleUtils::AssetBundleData& data();

    /// Runs the hot update with archives on (only the first-run copy without a base address), then reads the index of
    /// the archive folder whatever the outcome, then reports the update's success.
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
