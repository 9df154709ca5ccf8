// Loading through the archive index: an asset by path and kind from the memory cache, from the archive that holds
// it (its dependencies opened first) or from the packaged resources folder; scenes from their archives; and
// releasing it all.
#pragma once

#include "content/archives/asset_index.h"
#include "platform/scene/scene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pellomar {

class Node;

namespace AssetBundleUtils {

class AssetBundleData : public AssetIndex {
public:
    AssetBundleData();
    ~AssetBundleData() override;

    /// Where the packaged resources lie; the last resort of every load. The packaged folder by default.
    std::string resourcesFolder;

    /// Stores the folder and, with archives on, reads its load configuration and index.
    void Init(const std::string& folder, bool useArchives);

    Asset* Load(std::string_view path, std::optional<AssetKind> kind);
    Asset* Load(std::string_view path) { return Load(path, AssetKind::Template); }
    template <class T>
    T* Load(std::string_view path, AssetKind kind) {
        return dynamic_cast<T*>(Load(path, kind));
    }
    Asset* Load(const CInt4* id, std::optional<AssetKind> kind);
    Asset* Load(const CInt4* id);
    std::optional<std::string> GetAssetsPath(const CInt4* id, std::optional<AssetKind> kind) const;
    std::optional<std::string> GetAssetsPath(const CInt4* id) const;

    /// The archive of exactly that name, opened after its dependencies; null when unknown or its file is missing.
    AssetArchive* LoadAssetBundle(const std::string& abName);
    /// Opens an archive and its dependencies; `chain` names the archives on the way, against cycles.
    void LoadPackage(ABPackage& package, std::string chain);

    /// Scenes by name: with archives on, only those the index lists, after their archive is open. False when the
    /// scene cannot be loaded.
    bool LoadScene(const std::string& name, LoadMode mode, std::function<void()> callback);
    bool LoadSceneAsync(const std::string& name, LoadMode mode, std::function<void(float)> progress,
                        std::function<void()> callback);

    /// Releases every recorded asset and every archive; later requests load them again.
    void UnLoadAssetBundle();
    void UnloadUnusedAssets() { UnLoadAssetBundle(); }

    std::size_t cachedCount() const { return assetsPath_memoryObjDic.size(); }

protected:
    /// The file an archive is opened from; none leaves it closed (an archive that another folder provides).
    virtual std::optional<std::string> archiveFile(const ABPackage& package) const;

private:
    /// Opens the archive of a scene listed in the index; false, after a log line, when the scene is not listed.
    bool loadScenePackage(const std::string& name);
    Asset* fromArchive(ABObj& obj, std::string_view path, std::optional<AssetKind> kind);
    Asset* fromResources(std::string_view path, std::optional<AssetKind> kind);

    std::unordered_map<std::string, Ref<Asset>> assetsPath_memoryObjDic;
    std::vector<std::unique_ptr<Asset>> resources_;
};

} // namespace AssetBundleUtils
} // namespace pellomar
