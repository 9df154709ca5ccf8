// Thin doors beside the main assets front end that scripts and older screens use: a plain singleton with two
// getters, a kept scene component whose getters forward and whose own archive calls are retired, and a static
// stand-in for the resource-loading calls.
#pragma once

#include "content/archives/asset_kind.h"
#include "utils/engine/singletons.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pellomar {

class AssetArchive;
class Sprite;

namespace UtilTools {
/// The text of the text asset at this path, through the main front end; empty when there is none.
std::string GetTextFromResources(const std::string& path);
/// The same for an asset looked up by path alone, whatever kind it was stored as, when it holds text.
std::string GetJsonFromLocal(const std::string& path);
} // namespace UtilTools

class AssetsManager {
public:
    static AssetsManager& Instance();
    Sprite* getSprite(const std::string& path);
    TextAsset* getGameObjectCache(const std::string& path);
};

/// One archive that the resource manager once tracked.
struct AssetBundleInfo {
    AssetArchive* m_AssetBundle = nullptr;
    int m_ReferencedCount = 0;
};

class ResourceManager : public OplexSingleton<ResourceManager> {
public:
    static constexpr std::string_view tag = "ResourceManager";

    Sprite* getSprite(const std::string& name);
    Sprite* getSpriteFromAtlas(const std::string& atlasPath, const std::string& spriteName);
    TextAsset* getGameObject(const std::string& name);
    TextAsset* getGameObjectCache(const std::string& name);
    Asset* Load(const std::string& path, AssetKind kind);
    Asset* LoadAsset(const std::string& abName, const std::string& assetName, AssetKind kind);

    /// Retired: archives are opened by the main front end. These log and do nothing.
    void Init(const std::vector<std::string>& fileNames, std::function<void()> done);
    AssetArchive* loadAssetBundle(const std::string& abName);
    void loadResBundle(const std::vector<std::string>& names, std::function<void()> done);
    void LoadDependencies(const std::string& abName);

    std::map<std::string, AssetBundleInfo> mLoadedAssetBundles;

protected:
    void onDestroyed() override;
};

class Resources0 {
public:
    static Asset* Load(const std::string& path);
    static Asset* Load(const std::string& path, AssetKind kind);
};

} // namespace pellomar
