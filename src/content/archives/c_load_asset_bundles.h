// A second archive loader for scripts: archives of one packaged folder opened by name, their dependencies taken from
// the folder's manifest archive, each kept as a package with a cache of the assets taken from it; scenes opened from
// an archive; archives unloaded singly, in lists or all at once. The app's own assets go through MainAssetsManager.
//
// The manifest archive holds "archives.json": { "archives": { "games.ab": ["kit.ab"], ... } }, the archives each
// archive needs directly.
//
//   auto* sprite = CLoadAssetBundles::GetSprite("kit.ab", "mascot");
#pragma once

#include "content/archives/asset_kind.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

class AssetArchive;
template <class T>
class Type;

/// One loaded archive and the assets taken from it, by asset name.
class AssetBundlePackage {
public:
    AssetBundlePackage(std::shared_ptr<AssetArchive> archive, const std::string& name);

    /// The cached asset of that name, else the archive's asset of that name of any kind (cached when found).
    Asset* LoadAssetWithCache(const std::string& assetName);
    /// The same of one kind; a name cached as another kind gives none.
    Asset* LoadAssetWithCache(const std::string& assetName, AssetKind kind);
    /// Every asset of the archive into the cache, under its name unless that name is cached already.
    void CacheAllAsset();
    /// With `unloadAll` the archive goes with every object loaded from it, and the name is forgotten too; without
    /// it the archive is let go while its objects stay.
    void Unload(bool unloadAll);

    std::map<std::string, Ref<Asset>>& CacheDic() { return cacheDic; }

    std::string name;
    std::shared_ptr<AssetArchive> assetBundle;

private:
    std::optional<std::string> pathOf(const std::string& assetName) const;
    std::map<std::string, Ref<Asset>> cacheDic;
    std::map<std::string, AssetKind> kindOf_;
};

class CLoadAssetBundles : public Object {
public:
    using Progress = std::function<void(float)>;

    /// For scripts: the four asset getters and the unloading, on the shared loader.
    static void describe(Type<CLoadAssetBundles>& type);
    static CLoadAssetBundles& GetInstance();

    void InitWithRootPath(const std::string& folder, const std::string& manifestName);
    void GetAssetBundleManifest();
    /// Every archive the manifest says `name` needs, directly or not, each once.
    std::vector<std::string> GetAssetBundleDependencies(const std::string& name) const;
    std::shared_ptr<AssetBundlePackage> S_LoadAssetBundleFromFile(const std::string& name);

    static Asset* GetGameObject(const std::string& archive, const std::string& asset);
    static Asset* GetMatial(const std::string& archive, const std::string& asset);
    static Asset* GetSprite(const std::string& archive, const std::string& asset);
    static Asset* GetAudio(const std::string& archive, const std::string& asset);
    /// Hands the asset to `callback`, then lets the archive go (its objects stay).
    void GetAssetWithAutoKill(const std::string& archive, const std::string& asset, AssetKind kind,
                              const std::function<void(Asset*)>& callback);

    /// Opens a scene from an archive; `finish` comes on a later frame, when `jump` is set and the scene is named.
    void LoadScene(const std::string& archive, bool jump, const std::string& sceneName,
                   std::function<void(Asset*)> finish);
    std::vector<std::shared_ptr<AssetBundlePackage>> LoadAssetsBundlesFromFile(const std::vector<std::string>& names,
                                                                               const Progress& progress = {});
    /// The same, one name per frame.
    void LoadAssetsBundlesFromFileAsyc(const std::vector<std::string>& names, Progress progress = {});

    void AddAssetBundleToDic(const std::shared_ptr<AssetBundlePackage>& package);
    std::shared_ptr<AssetBundlePackage> GetAssetBundleWithName(const std::string& name) const;
    void UnloadAssetBundle(const std::string& name, bool unloadAll);
    void UnloadAssetBundle(const std::shared_ptr<AssetBundlePackage>& package, bool unloadAll);
    void UnloadAssetBundles(const std::vector<std::string>& names, const Progress& progress = {});
    void UnloadAllAssetBundle();

    /// A timing check of loading "cube.data" of the packaged "Android" folder with its dependencies and making a
    /// copy of its template "cube"; logs the times, and whether each load came back empty. Nothing when the folder
    /// lacks it. True when the copy was made.
    bool setdataCube();

    std::string ResourceRootPath;
    std::string MainfestName;
    std::map<std::string, std::vector<std::string>> manifest;
    std::map<std::string, std::shared_ptr<AssetBundlePackage>> allAssetBundleDic;
    std::map<std::string, std::shared_ptr<AssetArchive>> dependsAssetbundleList;
    std::shared_ptr<AssetArchive> lastSceneBundle;

private:
    std::shared_ptr<AssetArchive> openArchive(const std::string& name) const;
    void asyncStep(std::vector<std::string> names, std::size_t index, Progress progress);
};

} // namespace pellomar
