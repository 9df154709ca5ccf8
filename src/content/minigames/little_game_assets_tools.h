// The mini-game archives: which archive holds which asset, which game types each archive serves, and loading from
// them. The index is read by HandleData from the archive folder's index files; archives missing on the device are
// named by HandleDownloadABData for the downloaders.
//
//   LittleGameAssetsTools::LoadAssetBundle(4);
//   auto* tpl = LittleGameAssetsTools::Load("GAnswer_BalanceGame/Prefabs/GAnswer_BalanceGame");
//
// Look-ups ignore case. A load path is routed once through the routing table, then matched as a full assets path,
// a load path (the path below one of the routing folders, without its ending) or a bare file name; among several
// matches the one in the current game's folder wins.
#pragma once

#include "content/archives/asset_bundle_data.h"
#include "content/minigames/little_game_type_list.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pellomar {

namespace LittleGameAssetsTools {

using AssetBundleUtils::ABObj;
using AssetBundleUtils::ABPackage;

/// What a mini-game archive adds to an archive of the index.
struct GamePackage {
    ABPackage* package = nullptr;
    /// Lower case: the archive name up to its first "-".
    std::string gameDirName;
    std::vector<int> gemeTypes;
    /// The type-table rows of its game folder.
    std::vector<const LittleGameTypeList::LittleGameInfo*> gemeInfoArr;
    /// Assets already loaded from the open archive; a miss from the open archive is kept as an empty entry.
    std::unordered_map<std::string, Ref<Asset>> assetsPath_currUseDic;
};

/// The catalogue of mini-game archives: one per process.
class Catalogue : public AssetBundleUtils::AssetBundleData {
public:
    Catalogue();

    /// The registered archive of that name, else a new one for that folder.
    GamePackage& Get(const std::string& abFileName, const std::string& assetsDir);
    GamePackage* find(const std::string& abFileName);
    GamePackage* find(const ABPackage* package);
    /// The archives that serve a game type, in the order they were made.
    const std::vector<GamePackage*>* packagesOf(int gameType) const;
    /// Adds the archive's name and, depth first, those it needs (fonts left out) to `dic`, each once.
    void GetRelyDic(GamePackage& package, std::vector<std::string>& dic, const std::string& tag);
    /// The file-list block of one archive.
    void GenAssetsPathStringData(const GamePackage& package, std::string& text) const;

    /// A game folder of this build for a type the type table does not place there; archives of that folder serve
    /// the type, also those already read.
    void addGameFolder(int gameType, const std::string& folder);

    /// Forgets every archive and entry (the routing table stays).
    void Clear();

    /// The entry for a lower-case path, routed once: by full assets path, else by load path, else by file name.
    ABObj* Find(const std::string& path, std::optional<AssetKind> type, const std::string& gameDirName);
    ABObj* GetAB_assetsPath(const std::string& path) const;
    ABObj* GetAB_loadPath(const std::string& path, std::optional<AssetKind> type, const std::string& gameDirName);
    ABObj* GetAB_fileName(const std::string& name, std::optional<AssetKind> type, const std::string& gameDirName);
    /// Of the entries listed under `key`: those of the type (all without one), the one in `gameDirName` when
    /// several remain, else the first.
    ABObj* GetAB_list(const std::unordered_map<std::string, std::vector<ABObj*>>& registry, const std::string& key,
                      std::optional<AssetKind> type, const std::string& gameDirName);
    /// Opens the archive, then loads the scene on a later frame and calls back.
    void LoadSceneBundle(GamePackage& package, const std::string& sceneName, LoadMode mode,
                         std::function<void()> callback);

    std::map<std::string, std::string> pathRoutingDic;
    std::vector<GamePackage*> currMainABList;

protected:
    std::optional<std::string> archiveFile(const ABPackage& package) const override;

private:
    void attach(GamePackage& package, int gameType);

    std::map<std::string, std::unique_ptr<GamePackage>> games_;
    std::unordered_map<const ABPackage*, GamePackage*> byPackage_;
    std::map<int, std::vector<GamePackage*>> m_gameType_abPackageDic;
    std::map<std::string, std::set<int>> extraFolders_;
};

Catalogue& catalogue();

/// Mini-game archive loading on, and the archives come from the content server.
bool isUseAssetBundleLoad();
bool isUseNetworkUpdate();
/// For tests: overrides both switches.
void setSwitches(bool useArchives, bool useNetwork);

/// The mini-game folder: the writable data folder followed by "/AssetBundle_LittleGames"; archive x is x.ab in it.
std::string persistentLoadPath();
/// The three folders whose contents are asked for by the path below them, and this build's asset root.
const std::vector<std::string>& routingDirArr();
/// The folders inside a game's folder whose contents are asked for by the path below them.
inline const std::vector<std::string> midSpiltPathArr{"resources/", "resourcesab/"};

/// Opens the archives of a game type and makes it the current one.
void LoadAssetBundle(int gameType);
/// An asset by load path; none when archive loading is off, the path is unknown or its archive is missing.
Asset* Load(std::string_view loadPath, std::optional<AssetKind> type = std::nullopt);
template <class T>
T* Load(std::string_view loadPath, AssetKind type) {
    return dynamic_cast<T*>(Load(loadPath, type));
}
/// The raw bytes of an asset file by load path (templates and texts), with its entry's full path.
std::optional<std::pair<std::string, std::vector<std::byte>>> bytes(std::string_view loadPath);
/// Loads a mini-game scene; `callback` comes on a later frame, and never when the scene is unknown.
void LoadScene(const std::string& sceneName, LoadMode mode, std::function<void()> callback);
/// Releases every asset handed out and closes every archive; the catalogue stays.
void UnLoadAssetBundle();
inline void UnloadUnusedAssets() { UnLoadAssetBundle(); }

void log(const std::string& text);
void logError(const std::string& text);
void logEx(const std::string& text);

/// The game folder of an assets folder below "assets/games", else none.
std::optional<std::string> GetRootDirName(std::string_view assetsDir);

} // namespace LittleGameAssetsTools
} // namespace pellomar
