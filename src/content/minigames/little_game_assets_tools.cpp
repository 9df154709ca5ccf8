/*
 * Keeps the catalogue of mini-game archives and serves assets, raw bytes and scenes from it. Get
 * registers a package and attaches it to the game types its folder belongs to; LoadAssetBundle
 * then makes one type's packages current and opens them. Load, bytes and LoadScene turn a path
 * into an entry through Catalogue::Find, preferring the folder of the first current package, and
 * open the entry's package before reading. They share the single instance behind catalogue(), and
 * UnLoadAssetBundle closes its archives while leaving the entries in place, so a later request can
 * open them again.
 */
#include "content/minigames/little_game_assets_tools.h"

#include "content/archives/text_lines.h"
#include "content/minigames/little_game_type_list.h"
#include "core/state/app_config.h"
#include "core/timing/timer.h"
#include "platform/archive/asset_archive.h"
#include "platform/io/files.h"
#include "platform/scene/engine.h"
#include "utils/log/log.h"

#include <algorithm>

namespace pellomar::LittleGameAssetsTools {

namespace {
constexpr std::string_view kTag = "LittleGameAssetsTools";

// Empty until setSwitches is called; from then on both values take precedence over AppCfg.
std::optional<bool> switchArchives, switchNetwork;

/// The entries of a list that have the type (all without one); the one in the preferred folder, else the first.
ABObj* pick(Catalogue& catalogue, const std::unordered_map<std::string, std::vector<ABObj*>>& registry,
            const std::string& key, std::optional<AssetKind> type, const std::string& gameDirName) {
    auto it = registry.find(key);
    if (it == registry.end()) return nullptr;
    std::vector<ABObj*> kept;
    for (ABObj* obj : it->second)
        if (!type || obj->assetType == type) kept.push_back(obj);
    if (kept.empty()) return nullptr;
    // The folder matters only when several entries are left. With "bg" in both "balance" and
    // "chess", a preferred "chess" returns the second; a folder that has none falls through to the
    // first one registered.
    if (kept.size() > 1 && !gameDirName.empty())
        for (ABObj* obj : kept)
            if (GamePackage* game = catalogue.find(obj->m_abPackage); game && game->gameDirName == gameDirName)
                return obj;
    return kept.front();
}
} // namespace

bool isUseAssetBundleLoad() { return switchArchives.value_or(AppCfg::littleGame_isUseAssetBundleLoad()); }
bool isUseNetworkUpdate() { return switchNetwork.value_or(AppCfg::littleGame_isUseNetworkUpdate()); }
void setSwitches(bool useArchives, bool useNetwork) {
    switchArchives = useArchives;
    switchNetwork = useNetwork;
}

// Has no trailing slash, unlike dewnloadDir, which names the same folder; code that appends a file
// name must add one.
std::string persistentLoadPath() { return dataFolder() + "/AssetBundle_LittleGames"; }

const std::vector<std::string>& routingDirArr() {
    // "assets/" is also a prefix of the three entries before it, so code that stops at the first
    // match depends on this order.
    static const std::vector<std::string> dirs{"assets/bundlesresources/prefabs/", "assets/bundlesresources/textures/",
                                               "assets/bundlesresources/audios/", "assets/"};
    return dirs;
}

Catalogue::Catalogue() {
    // The entries are found by the path below a routing folder, and below a game's "resources" folders.
    std::vector<std::string> prefixes = routingDirArr();
    prefixes.insert(prefixes.end(), midSpiltPathArr.begin(), midSpiltPathArr.end());
    cfg.loadOmitPrefixArr = prefixes;
    resourcesFolder.clear();
}

Catalogue& catalogue() {
    // Built on the first call and kept until the program ends, so references and pointers to the
    // catalogue itself stay valid.
    static Catalogue instance;
    return instance;
}

// Returns the package registered under the lower-cased name, or creates it. For a known name
// `assetsDir` is ignored, so the first call decides the folder.
GamePackage& Catalogue::Get(const std::string& abFileName, const std::string& assetsDir) {
    const std::string name = lowerAscii(abFileName);
    if (GamePackage* known = find(name)) return *known;
    ABPackage* package = ABPackage::Set(name, lowerAscii(assetsDir), *this);
    auto game = std::make_unique<GamePackage>();
    game->package = package;
    // The game folder is the part before the first "-": "balance-ui" gives "balance", and a name
    // without a "-" is taken whole.
    game->gameDirName = name.substr(0, name.find('-'));
    // Taken before the move below. The object lives on the heap, so this address, which byPackage_
    // and the type lists also hold, survives a growing games_.
    GamePackage& ref = *game;
    byPackage_[package] = &ref;
    games_[name] = std::move(game);
    bool served = false;
    // There is no early exit: one folder may serve several game types, and the package is attached
    // to each of them.
    for (const auto& info : LittleGameTypeList::gameInfoArr())
        if (!info.gameDirName.empty() && info.gameDirName == ref.gameDirName) {
            ref.gemeInfoArr.push_back(&info);
            attach(ref, info.gameType);
            served = true;
        }
    // Covers folders named through addGameFolder before this package was registered; addGameFolder
    // itself handles the packages that already exist.
    if (auto extra = extraFolders_.find(ref.gameDirName); extra != extraFolders_.end())
        for (int type : extra->second) {
            attach(ref, type);
            served = true;
        }
    // "font" belongs to no game by design, so it alone is not reported.
    if (!served && name != "font") logEx("超级错误....." + name + "....不属于任何游戏");
    return ref;
}

// Links package and type in both directions. Each side is checked for duplicates, as the same type
// can come from both the game list and addGameFolder.
void Catalogue::attach(GamePackage& package, int gameType) {
    if (std::find(package.gemeTypes.begin(), package.gemeTypes.end(), gameType) == package.gemeTypes.end())
        package.gemeTypes.push_back(gameType);
    auto& list = m_gameType_abPackageDic[gameType];
    if (std::find(list.begin(), list.end(), &package) == list.end()) list.push_back(&package);
}

void Catalogue::addGameFolder(int gameType, const std::string& folder) {
    const std::string dir = lowerAscii(trim(folder));
    if (dir.empty()) return;
    // Remembered even when no package matches yet, and not emptied by Clear, so the assignment
    // also holds for packages registered after a fresh read of the index.
    extraFolders_[dir].insert(gameType);
    for (auto& [_, game] : games_)
        if (game->gameDirName == dir) attach(*game, gameType);
}

GamePackage* Catalogue::find(const std::string& abFileName) {
    // The name is looked up as given. Keys are stored in lower case, so a caller with mixed case
    // must lower it first.
    auto it = games_.find(abFileName);
    return it == games_.end() ? nullptr : it->second.get();
}

GamePackage* Catalogue::find(const ABPackage* package) {
    auto it = byPackage_.find(package);
    return it == byPackage_.end() ? nullptr : it->second;
}

// An unknown type and an empty list both give null, so callers need one test and may use front()
// on the result. The pointer leads to the live list, which attach can extend and Clear discards.
const std::vector<GamePackage*>* Catalogue::packagesOf(int gameType) const {
    auto it = m_gameType_abPackageDic.find(gameType);
    return it == m_gameType_abPackageDic.end() || it->second.empty() ? nullptr : &it->second;
}

// Adds the package and, depth first, what it relies on to `dic`, which may already hold names from
// earlier calls. `tag` only carries the chain of names for the log.
void Catalogue::GetRelyDic(GamePackage& package, std::vector<std::string>& dic, const std::string& tag) {
    const std::string& name = package.package->abFileName;
    if (std::find(dic.begin(), dic.end(), name) != dic.end()) return;
    const std::string chain = tag + "-->" + name;
    log("依赖文件m.ee......." + chain + ".......");
    // The name goes in before the recursion, which ends cycles: if A relies on B and B on A, the
    // result is A, B and the second visit to A returns at once.
    dic.push_back(name);
    for (const auto& rely : package.package->relyArr) {
        // Fonts are left out of the dependency lists; archiveFile has its own rule for where they
        // lie.
        if (rely.starts_with("font")) continue;
        if (GamePackage* other = find(rely)) GetRelyDic(*other, dic, chain);
    }
}

// Appends one package in the layout of the file list: types 4 and 34 give
// "█4,34█balance█assets/games/balance/", followed by one tab-indented line per entry. Without
// types the first field reads "null".
void Catalogue::GenAssetsPathStringData(const GamePackage& package, std::string& text) const {
    std::string types;
    for (int type : package.gemeTypes) types += (types.empty() ? "" : ",") + std::to_string(type);
    const ABPackage& p = *package.package;
    text += "█" + (types.empty() ? std::string("null") : types) + "█" + p.abFileName + "█" + p.assetsDir + "\r\n";
    for (const ABObj* obj : p.abList) {
        std::string_view rest = obj->assetsPath;
        // Entries outside the package's folder keep their full path.
        if (rest.starts_with(p.assetsDir)) rest.remove_prefix(p.assetsDir.size());
        text += "\t" + std::string(rest) + "\r\n";
    }
}

void Catalogue::Clear() {
    // Comes first because it reaches the cached assets through byPackage_, which is emptied below.
    UnLoadAssetBundle();
    m_abFileName_abPackageDic.clear();
    m_assetsPath_abDic.clear();
    m_loadPath_abDic.clear();
    m_fileName_abDic.clear();
    m_onlyPath_abDic.clear();
    m_type_onlyPath_objDic.clear();
    games_.clear();
    byPackage_.clear();
    m_gameType_abPackageDic.clear();
    currMainABList.clear();
}

// Tries the narrowest key first: full asset path, then load path, then bare file name. A full-path
// hit is returned whatever `type` and `gameDirName` say; these only choose among entries sharing a
// load path or file name.
ABObj* Catalogue::Find(const std::string& path, std::optional<AssetKind> type, const std::string& gameDirName) {
    std::string key = path;
    // Routing is a single step: the replacement path is not looked up in pathRoutingDic again.
    if (auto routed = pathRoutingDic.find(key); routed != pathRoutingDic.end()) {
        logError("路径路由....." + key + ".........." + routed->second + ".");
        key = routed->second;
    }
    if (ABObj* obj = GetAB_assetsPath(key)) return obj;
    if (ABObj* obj = GetAB_loadPath(key, type, gameDirName)) return obj;
    return GetAB_fileName(key, type, gameDirName);
}

ABObj* Catalogue::GetAB_assetsPath(const std::string& path) const {
    auto it = m_assetsPath_abDic.find(path);
    return it == m_assetsPath_abDic.end() ? nullptr : it->second;
}

ABObj* Catalogue::GetAB_loadPath(const std::string& path, std::optional<AssetKind> type,
                                 const std::string& gameDirName) {
    return GetAB_list(m_loadPath_abDic, path, type, gameDirName);
}

ABObj* Catalogue::GetAB_fileName(const std::string& name, std::optional<AssetKind> type,
                                 const std::string& gameDirName) {
    return GetAB_list(m_fileName_abDic, name, type, gameDirName);
}

ABObj* Catalogue::GetAB_list(const std::unordered_map<std::string, std::vector<ABObj*>>& registry,
                             const std::string& key, std::optional<AssetKind> type, const std::string& gameDirName) {
    return pick(*this, registry, key, type, gameDirName);
}

void Catalogue::LoadSceneBundle(GamePackage& package, const std::string& sceneName, LoadMode mode,
                                std::function<void()> callback) {
    // The archive is opened now, while the scene switch waits for the timer; name and callback are
    // therefore captured by value, as this call has returned by then.
    LoadPackage(*package.package, "");
    // On a later frame, as a scene read from an archive would be.
    Timer::AddTimer(0)->OnCompleted(detached([sceneName, mode, callback] {
        engine().scenes().load(sceneName, mode);
        if (callback) callback();
    }));
}

std::optional<std::string> Catalogue::archiveFile(const ABPackage& package) const {
    if (package.abFileName.starts_with("font")) {
        // The font comes with the main archives while those are in use.
        if (AppCfg::isUseAssetBundleLoad()) return std::nullopt;
        // Goes up from the mini-game folder to its sibling "AssetBundles". Any name starting with
        // "font" leads to the same file.
        return persistentLoadPath() + "/../AssetBundles/font.ab";
    }
    return persistentLoadPath() + "/" + package.abFileName + ".ab";
}

void LoadAssetBundle(int gameType) {
    if (!isUseAssetBundleLoad()) return;
    logError(".加载小游戏相关ab包.LoadAssetBundle.....................................gameType=" +
             std::to_string(gameType));
    Catalogue& c = catalogue();
    const auto* packages = c.packagesOf(gameType);
    if (!packages) {
        logEx("小游戏类型不存在....." + std::to_string(gameType));
        return;
    }
    // A copy, so later changes to the type's list don't affect the running game. The order counts:
    // the front package's folder is the one preferred when several games hold the same path. An
    // unknown type returns above and leaves the previous list in force.
    c.currMainABList = *packages;
    for (GamePackage* game : c.currMainABList) c.LoadPackage(*game->package, "");
}

namespace {
/// The entry for a path, with the current game's folder preferred; logs the misses.
ABObj* entryFor(std::string_view loadPath, std::optional<AssetKind> type, const char* what) {
    const std::string path = lowerAscii(loadPath);
    if (path.empty()) {
        logError("无法加载...loadPath==null....");
        return nullptr;
    }
    Catalogue& c = catalogue();
    std::string preferred;
    // Only logged: the search still runs, without a preferred folder, so the first matching entry
    // wins.
    if (c.currMainABList.empty()) logEx(std::string("当前游戏类型对应的AssetBundle未加载.......") + what + "=" + path);
    else preferred = c.currMainABList.front()->gameDirName;
    ABObj* entry = c.Find(path, type, preferred);
    if (!entry) logError(std::string("资源不存在.....无法加载.........") + what + "==" + path);
    return entry;
}
} // namespace

Asset* Load(std::string_view loadPath, std::optional<AssetKind> type) {
    logError("小游戏.加载资源.........." + std::string(loadPath));
    if (!isUseAssetBundleLoad()) return nullptr;
    ABObj* entry = entryFor(loadPath, type, "loadPath");
    if (!entry || !entry->m_abPackage) return nullptr;
    Catalogue& c = catalogue();
    GamePackage* game = c.find(entry->m_abPackage);
    ABPackage& package = *entry->m_abPackage;
    // Must precede the cache check and the read, since UnLoadAssetBundle may have closed the
    // archive since the last request.
    c.LoadPackage(package, "");
    Asset* result = nullptr;
    if (game)
        // An object of an archive closed since tests false and is read again.
        if (auto cached = game->assetsPath_currUseDic.find(entry->assetsPath);
            cached != game->assetsPath_currUseDic.end() && cached->second)
            return cached->second.get();
    if (package.assetBundleObj) {
        // The caller's type wins over the one recorded for the entry. If neither is known, or
        // assetTypeOf has no index for it, nothing is read and the result is null.
        const auto kind = type ? type : entry->assetType;
        const auto typeIndex = kind ? assetTypeOf(*kind) : std::nullopt;
        result = typeIndex ? package.assetBundleObj->load(entry->assetsPath, *typeIndex) : nullptr;
        // A failed read is stored as null too; the check above treats that as a miss, so the next
        // request tries again.
        if (game) game->assetsPath_currUseDic[entry->assetsPath] = Ref<Asset>(result);
    }
    if (!result) logEx("加载失败........loadPath==" + lowerAscii(loadPath));
    return result;
}

// Finds the entry as Load does, but without a type filter, without the asset cache and without
// logging a miss. The returned path is the entry's full asset path, which can differ from the one
// asked for.
std::optional<std::pair<std::string, std::vector<std::byte>>> bytes(std::string_view loadPath) {
    if (!isUseAssetBundleLoad()) return std::nullopt;
    Catalogue& c = catalogue();
    const std::string path = lowerAscii(loadPath);
    std::string preferred = c.currMainABList.empty() ? std::string() : c.currMainABList.front()->gameDirName;
    ABObj* entry = path.empty() ? nullptr : c.Find(path, std::nullopt, preferred);
    if (!entry || !entry->m_abPackage) return std::nullopt;
    c.LoadPackage(*entry->m_abPackage, "");
    if (!entry->m_abPackage->assetBundleObj) return std::nullopt;
    auto data = entry->m_abPackage->assetBundleObj->bytes(entry->assetsPath);
    if (!data) return std::nullopt;
    return std::make_pair(entry->assetsPath, std::move(*data));
}

// The callback's timing depends on the switch: with archives off it runs before this call returns,
// with archives on it runs on a later frame through LoadSceneBundle.
void LoadScene(const std::string& sceneName, LoadMode mode, std::function<void()> callback) {
    logError("小游戏.加载场景.........." + sceneName);
    if (!isUseAssetBundleLoad()) {
        engine().scenes().load(sceneName, mode);
        if (callback) callback();
        return;
    }
    ABObj* entry = entryFor(sceneName, AssetKind::Scene, "sceneName");
    if (!entry) return;
    if (GamePackage* game = catalogue().find(entry->m_abPackage))
        catalogue().LoadSceneBundle(*game, sceneName, mode, std::move(callback));
}

void UnLoadAssetBundle() {
    log("..UnLoadAssetBundle............");
    Catalogue& c = catalogue();
    for (const auto& package : c.packages()) {
        // The cached references are dropped before the archive they came from is unloaded.
        if (GamePackage* game = c.find(package.get())) game->assetsPath_currUseDic.clear();
        if (!package->assetBundleObj) continue;
        package->assetBundleObj->unload();
        package->assetBundleObj.reset();
    }
}

void log(const std::string& text) { Log::i(kTag, "LittleGameAssetsTools........" + text, false); }
void logError(const std::string& text) { Log::E(kTag, "LittleGameAssetsTools........" + text, false); }
void logEx(const std::string& text) { Log::Ex(kTag, text); }

std::optional<std::string> GetRootDirName(std::string_view assetsDir) {
    std::string dir = lowerAscii(assetsDir);
    std::replace(dir.begin(), dir.end(), '\\', '/');
    if (!dir.starts_with("assets/games")) return std::nullopt;
    auto parts = splitAll(dir, "/");
    if (parts.size() < 3 || parts[2].empty()) return std::nullopt;
    return std::string(parts[2]);
}

} // namespace pellomar::LittleGameAssetsTools
