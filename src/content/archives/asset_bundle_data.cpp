/*
 * Turns paths, ids and scene names into loaded objects. Init fills the index; Load then tries the
 * cache, the archive entry that the index finds, and last the loose files of the resources folder.
 * LoadPackage opens an archive after its dependencies and is shared by asset and scene loading.
 * The cache holds references that do not keep objects alive: archives own what they load, and
 * resources_ owns what came from loose files. After UnLoadAssetBundle the archive objects are
 * gone, and the next request opens their archive again.
 */
#include "content/archives/asset_bundle_data.h"

#include "content/archives/text_lines.h"
#include "platform/archive/asset_archive.h"
#include "platform/io/files.h"
#include "platform/scene/engine.h"
#include "utils/log/log.h"
#include "utils/records/c_int4.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace pellomar::AssetBundleUtils {

namespace {
constexpr std::string_view kTag = "AssetBundleUtils.AssetBundleData";
constexpr std::string_view kPackageTag = "AssetBundleUtils.ABPackage";

/// A packaged file of that kind: the path as it stands, or a file of the folder with that stem and a suffix of
/// the kind asked for.
std::optional<std::string> resourceFile(const std::string& folder, std::string_view path,
                                        std::optional<AssetKind> kind) {
    auto exact = safeJoin(folder, path);
    if (!exact) return std::nullopt;
    std::error_code ec;
    if (fs::is_regular_file(*exact, ec)) return exact;
    const fs::path wanted(*exact);
    // The whole last part of the path counts as the stem, so "ui/panel" matches "ui/Panel.PNG";
    // Load cuts the suffix off for its second try for this reason.
    const std::string stem = lowerAscii(wanted.filename().string());
    for (auto& entry : fs::directory_iterator(wanted.parent_path(), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const fs::path file = entry.path();
        const std::string suffix = lowerAscii(file.extension().string());
        if (lowerAscii(file.stem().string()) != stem || suffix.size() < 2) continue;
        auto fileKind = GetFileType_suffix(std::string_view(suffix).substr(1));
        // Kinds also match when they share an asset type. Without a kind the first file met is
        // taken, in whatever order the folder lists them.
        if (!kind || fileKind == kind || (fileKind && assetTypeOf(*fileKind) == assetTypeOf(*kind)))
            return file.string();
    }
    return std::nullopt;
}
} // namespace

AssetBundleData::AssetBundleData() : resourcesFolder(folders().packaged) {}
AssetBundleData::~AssetBundleData() = default;

void AssetBundleData::Init(const std::string& folder, bool useArchives) {
    assetBundlRootPath = folder;
    isUseAssetBundleLoad = useArchives;
    if (!useArchives) return;
    // The configuration comes first: the index derives its routing paths from loadOmitPrefixArr
    // while it reads the file list.
    cfg.LoadData(folder);
    ABData::LoadData(folder, *this);
}

Asset* AssetBundleData::Load(std::string_view path, std::optional<AssetKind> kind) {
    // The key has no kind in it: while a cached object lives, a request for the same path gets it
    // whatever kind it names.
    const std::string key = lowerAscii(path);
    if (auto it = assetsPath_memoryObjDic.find(key); it != assetsPath_memoryObjDic.end()) {
        if (Asset* cached = it->second.get()) return cached;
        // Its archive was unloaded since: load it afresh.
        assetsPath_memoryObjDic.erase(it);
    }
    ABObj* entry = isUseAssetBundleLoad ? ABObj::Find(key, kind, *this) : nullptr;
    Asset* object = entry ? fromArchive(*entry, path, kind) : nullptr;
    Log::i(kTag, "加载Assets__________" + key + "_____" + (entry ? entry->assetsPath : std::string("null")), false);
    std::string p(path);
    if (!object) object = fromResources(p, kind);
    if (!object) {
        // Second try, with the path cut down: "assets/Resources/ui/Panel.png" has "Resources/" at
        // 7, so substr(17) leaves "ui/Panel.png", and the suffix cut below leaves "ui/Panel".
        if (auto at = p.find("Resources/"); at != std::string::npos && at >= 1) p = p.substr(at + 10);
        if (auto dot = p.rfind('.'); dot != std::string::npos && dot >= 1 && p.find('.', 1) != std::string::npos)
            p.resize(dot);
        object = fromResources(p, kind);
    }
    if (!object) {
        Log::E(kTag, "加载失败................path==" + p, false);
        return nullptr;
    }
    // Failures are not recorded, so a path that failed is looked for again at the next request.
    assetsPath_memoryObjDic[key] = Ref<Asset>(object);
    return object;
}

Asset* AssetBundleData::Load(const CInt4* id, std::optional<AssetKind> kind) {
    auto path = GetAssetsPath(id, kind);
    return path ? Load(*path, kind) : nullptr;
}

Asset* AssetBundleData::Load(const CInt4* id) {
    auto path = GetAssetsPath(id);
    return path ? Load(*path, std::nullopt) : nullptr;
}

std::optional<std::string> AssetBundleData::GetAssetsPath(const CInt4* id, std::optional<AssetKind> kind) const {
    ABObj* obj = ABObj::Find(id, kind, *this);
    return obj ? std::optional(obj->assetsPath) : std::nullopt;
}

std::optional<std::string> AssetBundleData::GetAssetsPath(const CInt4* id) const {
    auto* list = ABObj::Find(id, *this);
    // Several assets can share an id; without a kind the first one indexed stands for them.
    return list && !list->empty() ? std::optional(list->front()->assetsPath) : std::nullopt;
}

Asset* AssetBundleData::fromArchive(ABObj& obj, std::string_view path, std::optional<AssetKind> kind) {
    if (!obj.m_abPackage) return nullptr;
    ABPackage& package = *obj.m_abPackage;
    if (!package.assetBundleObj) LoadPackage(package, "");
    AssetArchive* archive = package.assetBundleObj.get();
    if (!archive) return nullptr;
    // The kind asked for decides the type; the entry's own kind, taken from its suffix, counts
    // when none was given.
    const auto type = kind ? assetTypeOf(*kind) : (obj.assetType ? assetTypeOf(*obj.assetType) : std::nullopt);
    if (!type) return nullptr;
    if (!obj.multipleSubDic) return archive->load(obj.assetsPath, *type);

    auto& table = *obj.multipleSubDic;
    // Objects of an archive unloaded since are gone; the table is filled again.
    for (auto& [_, ref] : table)
        if (!ref) {
            table.clear();
            break;
        }
    if (table.empty()) {
        const auto objects = archive->loadAll(obj.assetsPath, *type);
        const auto names = archive->subObjects(obj.assetsPath);
        // Follows the keys that the index registers for a sub-object: "ok" in
        // "assets/ui/icons.png" is stored as "ok", "assets/ui/icons.png?ok", "icons?ok" and, with
        // the routing path "ui/icons", as "ui/icons?ok".
        auto store = [&](const std::string& name, Asset* asset) {
            table[name] = Ref<Asset>(asset);
            table[obj.assetsPath + "?" + name] = Ref<Asset>(asset);
            table[obj.fileName + "?" + name] = Ref<Asset>(asset);
            for (const auto& routing : obj.localPathList) table[routing + "?" + name] = Ref<Asset>(asset);
        };
        if (!objects.empty() && objects.front()) {
            table[obj.assetsPath] = Ref<Asset>(objects.front());
            for (const auto& routing : obj.localPathList) table[routing] = Ref<Asset>(objects.front());
        }
        // objects starts with the main asset, which names does not count: {sheet, a, b} pairs with
        // {a, b}, so objects[1] goes with names[0]. The shorter list ends the loop.
        for (std::size_t i = 1; i < objects.size() && i - 1 < names.size(); ++i)
            if (objects[i]) store(names[i - 1], objects[i]);
    }
    auto it = table.find(std::string(path));
    // Null for a path without a row sends Load on to the packaged resources.
    return it == table.end() ? nullptr : it->second.get();
}

Asset* AssetBundleData::fromResources(std::string_view path, std::optional<AssetKind> kind) {
    if (resourcesFolder.empty() || path.empty()) return nullptr;
    auto file = resourceFile(resourcesFolder, path, kind);
    if (!file) return nullptr;
    std::optional<std::type_index> type;
    if (kind) type = assetTypeOf(*kind);
    if (!type) {
        const std::string suffix = lowerAscii(fs::path(*file).extension().string());
        if (auto fileKind = suffix.size() > 1 ? GetFileType_suffix(suffix.substr(1)) : std::nullopt)
            type = assetTypeOf(*fileKind);
    }
    const AssetDecoder* decoder = type ? AssetKinds::global().find(*type) : nullptr;
    if (!decoder) return nullptr;
    auto bytes = readFile(*file);
    if (!bytes) return nullptr;
    auto asset = (*decoder)(path, *bytes);
    if (!asset) return nullptr;
    asset->setPath(normaliseAssetPath(path));
    // resources_ owns the asset. The returned pointer stays good as the vector grows, because the
    // unique_ptr moves and the asset does not.
    resources_.push_back(std::move(asset));
    return resources_.back().get();
}

AssetArchive* AssetBundleData::LoadAssetBundle(const std::string& abName) {
    ABPackage* package = ABPackage::Get(abName, *this);
    if (!package) return nullptr;
    if (!package->assetBundleObj) LoadPackage(*package, "");
    return package->assetBundleObj.get();
}

// Works depth first through relyArr, then opens the package itself. isStartLoadAssetBundle marks
// packages still being opened, so a cycle a, b, a stops at the second a with the chain
// "-->a-->b-->a" in the log; b is then opened without waiting for a, and a after it.
void AssetBundleData::LoadPackage(ABPackage& package, std::string chain) {
    if (package.assetBundleObj) return;
    chain += "-->" + package.abFileName;
    if (package.isStartLoadAssetBundle) {
        Log::E(kPackageTag, "依赖文件..循环.........................." + chain, false);
        return;
    }
    Log::i(kPackageTag, "依赖文件....." + chain, false);
    package.isStartLoadAssetBundle = true;
    for (const auto& name : package.relyArr) {
        ABPackage* dependency = ABPackage::Get(name, *this);
        if (!dependency) {
            Log::E(kPackageTag, "当前依赖的ab文件在整个ab列表中 都不存在................name==" + name, false);
            int number = 0;
            for (const auto& other : packages())
                Log::i(kPackageTag, "ab列表..." + std::to_string(number++) + "............." + other->abFileName,
                       false);
            // A dependency that the index does not know is skipped, and the package itself is
            // still opened.
            continue;
        }
        if (!dependency->assetBundleObj) LoadPackage(*dependency, chain);
    }
    const auto path = archiveFile(package);
    const std::string file = path.value_or("");
    if (!path) {
        // Left to the folder that provides it.
    } else if (fileExists(file)) {
        Log::i(kPackageTag, "加载ab=" + package.abFileName + "..(AB包).........filePath=" + file, false);
        std::string error;
        package.assetBundleObj = AssetArchive::open(package.abFileName, file, &error);
        if (!package.assetBundleObj) Log::E(kPackageTag, "打开ab失败......" + file + "  " + error, false);
    } else {
        Log::Ex(kPackageTag, file + "....小游戏ab包.文件不存在");
    }
    // Cleared also after a failure, so that an archive that arrives later is opened then.
    package.isStartLoadAssetBundle = false;
}

std::optional<std::string> AssetBundleData::archiveFile(const ABPackage& package) const {
    return assetBundlRootPath + "/" + package.abFileName;
}

bool AssetBundleData::loadScenePackage(const std::string& name) {
    if (name.empty()) {
        Log::E(kTag, "无法加载...loadPath==null....", false);
        return false;
    }
    // Find may return an entry of another kind when no scene has that name, hence the isScene
    // test.
    ABObj* entry = ABObj::Find(name, AssetKind::Scene, *this);
    if (!entry || !entry->isScene) {
        Log::E(kTag, "资源不存在.....无法加载.........loadPath==" + name, false);
        return false;
    }
    // The result speaks for the index; whether the archive opened shows in the scene load that
    // follows.
    if (entry->m_abPackage) LoadPackage(*entry->m_abPackage, "");
    return true;
}

bool AssetBundleData::LoadScene(const std::string& name, LoadMode mode, std::function<void()> callback) {
    Log::i(kTag, "主项目.加载场景.........." + name, false);
    // With archives off the engine alone decides, and callback is not run.
    if (!isUseAssetBundleLoad) return engine().scenes().load(name, mode) != nullptr;
    if (!loadScenePackage(name)) return false;
    auto load = engine().scenes().load(name, mode);
    if (!load) return false;
    if (callback) callback();
    return true;
}

bool AssetBundleData::LoadSceneAsync(const std::string& name, LoadMode mode, std::function<void(float)>,
                                     std::function<void()> callback) {
    Log::i(kTag, "小游戏.加载场景.........." + name, false);
    if (isUseAssetBundleLoad && !loadScenePackage(name)) return false;
    auto load = engine().scenes().load(name, mode);
    if (!load) return false;
    // callback waits for onCompleted here, while LoadScene runs it before returning.
    if (isUseAssetBundleLoad && callback) load->onCompleted.add(detached([callback](Scene&) { callback(); }));
    return true;
}

void AssetBundleData::UnLoadAssetBundle() {
    Log::E(kTag, "..UnLoadAssetBundle............", false);
    if (!isUseAssetBundleLoad) return;
    // Packages stay in the index with a null archive, which makes the next load open them again.
    // Cache entries stay too; Load drops one when it finds its reference empty.
    for (const auto& package : packages()) {
        if (!package->assetBundleObj) continue;
        package->assetBundleObj->unload();
        package->assetBundleObj.reset();
    }
}

} // namespace pellomar::AssetBundleUtils
