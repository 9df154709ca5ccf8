/*
 * Opens archives by name and hands out assets from them, keeping one package per lower-case name
 * and one shared list of archives opened as dependencies. A request goes from the getters to
 * S_LoadAssetBundleFromFile, which opens what the manifest lists and then the archive itself, and
 * on to the package, which finds a path, picks a type and caches the result. The manifest has to
 * be read first, which GetInstance does when it makes the shared loader. Unloading takes a package
 * out of the dictionary and either drops its objects or parks the archive so that they stay.
 */
#include "content/archives/c_load_asset_bundles.h"

#include "content/archives/text_lines.h"
#include "core/timing/timer.h"
#include "platform/archive/asset_archive.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/scene/engine.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "utils/log/log.h"

#include <chrono>
#include <filesystem>
#include <set>

namespace pellomar {

namespace {
constexpr std::string_view kTag = "C_LoadAssetBundles";

// Cuts the folder and the last suffix: "assets/kit/round.big.png" gives "round.big". A dot in
// first place is kept, so ".cfg" stays whole rather than becoming an empty name.
std::string stemOf(const std::string& path) {
    std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

/// Archives let go while their objects stay in use.
std::vector<std::shared_ptr<AssetArchive>>& keptArchives() {
    // Nothing takes entries out again, so an archive put here is held until the process ends.
    static std::vector<std::shared_ptr<AssetArchive>> kept;
    return kept;
}

// Lower-cases the suffix because the table matches exactly: "kit/Round.PNG" is looked up as "png".
// A path without a dot has no kind.
std::optional<AssetKind> kindOfPath(const std::string& path) {
    const auto dot = path.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    return AssetBundleUtils::GetFileType_suffix(lowerAscii(std::string_view(path).substr(dot + 1)));
}
} // namespace

// The archive may be null when opening failed; pathOf then finds nothing and the loads return
// null. The name is lower-cased to match the dictionary keys.
AssetBundlePackage::AssetBundlePackage(std::shared_ptr<AssetArchive> archive, const std::string& n)
    : name(lowerAscii(n)), assetBundle(std::move(archive)) {}

// Tries the name as a path of the archive first, then as a bare file name.
std::optional<std::string> AssetBundlePackage::pathOf(const std::string& assetName) const {
    if (!assetBundle) return std::nullopt;
    if (assetBundle->contains(assetName)) return normaliseAssetPath(assetName);
    // Only the wanted name is lower-cased, so this match relies on the archive's paths being in
    // lower case. "Round" finds "assets/kit/round.png"; when two files share a stem, the first in
    // path order wins.
    const std::string wanted = lowerAscii(assetName);
    for (const auto& path : assetBundle->paths())
        if (stemOf(path) == wanted) return path;
    return std::nullopt;
}

Asset* AssetBundlePackage::LoadAssetWithCache(const std::string& assetName) {
    // The cache key is the name exactly as asked for, so "Round" and "round" take two entries. An
    // entry with an empty Ref counts as a miss.
    if (auto it = cacheDic.find(assetName); it != cacheDic.end() && it->second) return it->second.get();
    auto path = pathOf(assetName);
    auto kind = path ? kindOfPath(*path) : std::nullopt;
    auto type = kind ? assetTypeOf(*kind) : std::nullopt;
    // A type exists only if a path was found, and a path only if the archive is there, so
    // assetBundle is not null when it is used here.
    Asset* asset = type ? assetBundle->load(*path, *type) : nullptr;
    // Failures are not cached; the next request for the name searches again.
    if (asset) {
        cacheDic[assetName] = Ref<Asset>(asset);
        kindOf_[assetName] = *kind;
    }
    return asset;
}

Asset* AssetBundlePackage::LoadAssetWithCache(const std::string& assetName, AssetKind kind) {
    if (auto it = cacheDic.find(assetName); it != cacheDic.end() && it->second) {
        auto known = kindOf_.find(assetName);
        // Compares engine types, not kinds: a name cached as TextAsset also answers a request for
        // Template, since both load as TextAsset, while one cached as Sprite gives null for
        // AudioClip.
        const bool same = known != kindOf_.end() && assetTypeOf(known->second) == assetTypeOf(kind);
        return same ? it->second.get() : nullptr;
    }
    auto path = pathOf(assetName);
    auto type = assetTypeOf(kind);
    // The caller's kind decides the type here; the suffix of the file found is not consulted.
    Asset* asset = path && type ? assetBundle->load(*path, *type) : nullptr;
    if (asset) {
        cacheDic[assetName] = Ref<Asset>(asset);
        kindOf_[assetName] = kind;
    }
    return asset;
}

void AssetBundlePackage::CacheAllAsset() {
    if (!assetBundle) return;
    for (const auto& path : assetBundle->paths()) {
        const std::string key = stemOf(path);
        // The count comes first so that operator[] does not insert an empty entry for a name not
        // yet cached. Of two files with the same stem, the first one that loads keeps the name.
        if (cacheDic.count(key) && cacheDic[key]) continue;
        auto kind = kindOfPath(path);
        auto type = kind ? assetTypeOf(*kind) : std::nullopt;
        if (Asset* asset = type ? assetBundle->load(path, *type) : nullptr) {
            cacheDic[key] = Ref<Asset>(asset);
            kindOf_[key] = *kind;
        }
    }
}

void AssetBundlePackage::Unload(bool unloadAll) {
    if (!assetBundle) return;
    if (unloadAll) {
        // The cached Refs are dropped before the archive unloads its objects, so the package holds
        // none of them by then.
        cacheDic.clear();
        kindOf_.clear();
        assetBundle->unload();
        name.clear();
    } else {
        // The package lets it go; its objects stay.
        keptArchives().push_back(assetBundle);
        cacheDic.clear();
        kindOf_.clear();
    }
    // From here pathOf finds nothing, and a second Unload returns at its first check.
    assetBundle.reset();
}

// Scripts get plain functions on the shared loader; each asset is wrapped in a Ref on its way out.
void CLoadAssetBundles::describe(Type<CLoadAssetBundles>& type) {
    type.staticMethod(
            "GetGameObject", +[](std::string a, std::string n) { return Ref<Asset>(GetGameObject(a, n)); })
        .staticMethod(
            "GetSprite", +[](std::string a, std::string n) { return Ref<Asset>(GetSprite(a, n)); })
        .staticMethod(
            "GetAudio", +[](std::string a, std::string n) { return Ref<Asset>(GetAudio(a, n)); })
        .staticMethod(
            "GetMatial", +[](std::string a, std::string n) { return Ref<Asset>(GetMatial(a, n)); })
        .staticMethod(
            "UnloadAssetBundle", +[](std::string name, bool all) { GetInstance().UnloadAssetBundle(name, all); })
        .staticMethod(
            "UnloadAllAssetBundle", +[] { GetInstance().UnloadAllAssetBundle(); });
}

CLoadAssetBundles& CLoadAssetBundles::GetInstance() {
    // Made on first use and never deleted. The setup must not call GetInstance itself, because
    // re-entering the initialisation of a static is undefined; it works on the new object
    // directly.
    static CLoadAssetBundles* instance = [] {
        auto* made = new CLoadAssetBundles();
        std::string packaged = folders().packaged;
        while (packaged.size() > 1 && packaged.back() == '/') packaged.pop_back();
        // The folder and the manifest archive share a name, so with a packaged folder "/data/" the
        // manifest is read from "/data/Android/Android".
        made->InitWithRootPath(packaged + "/Android", "Android");
        return made;
    }();
    return *instance;
}

void CLoadAssetBundles::InitWithRootPath(const std::string& folder, const std::string& manifestName) {
    // An empty folder changes nothing: the earlier root and manifest stay in force.
    if (folder.empty()) return;
    ResourceRootPath = folder.ends_with('/') ? folder : folder + "/";
    MainfestName = manifestName;
    GetAssetBundleManifest();
}

void CLoadAssetBundles::GetAssetBundleManifest() {
    // Cleared before the read, so after a failed read no archive has known dependencies, rather
    // than those of the previous folder.
    manifest.clear();
    auto archive = AssetArchive::open(MainfestName, ResourceRootPath + MainfestName);
    if (!archive) return;
    auto bytes = archive->bytes("archives.json");
    archive->unload();
    if (!bytes) return;
    const JsonNode root = JsonNode::parse(std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    const JsonNode& archives = root["archives"];
    for (const auto& key : archives.keys()) {
        // Keys and dependencies are both lower-cased, because the lookups and the archive
        // dictionaries use lower-case names.
        auto& deps = manifest[lowerAscii(key)];
        for (const auto& dep : archives[key].items()) deps.push_back(lowerAscii(dep.asString()));
    }
}

// Walks the manifest with a work list. If games.ab needs kit.ab and kit.ab needs fonts.ab, asking
// for games.ab gives kit.ab, fonts.ab. The order is that of discovery, so an archive can come
// before the ones it needs.
std::vector<std::string> CLoadAssetBundles::GetAssetBundleDependencies(const std::string& name) const {
    std::vector<std::string> out;
    // The start name counts as seen, so a cycle back to it neither lists it as its own dependency
    // nor loops for ever.
    std::set<std::string> seen{lowerAscii(name)};
    std::vector<std::string> todo{lowerAscii(name)};
    while (!todo.empty()) {
        const std::string next = todo.back();
        todo.pop_back();
        auto it = manifest.find(next);
        if (it == manifest.end()) continue;
        for (const auto& dep : it->second)
            if (seen.insert(dep).second) {
                out.push_back(dep);
                todo.push_back(dep);
            }
    }
    return out;
}

std::shared_ptr<AssetArchive> CLoadAssetBundles::openArchive(const std::string& name) const {
    // Names come from scripts: they stay inside the archive folder.
    auto path = safeJoin(ResourceRootPath, name);
    // A name that safeJoin refuses gives null without a log line; only a failed open is logged.
    if (!path) return nullptr;
    std::string error;
    auto archive = AssetArchive::open(name, *path, &error);
    if (!archive) Log::E(kTag, "打开ab失败......" + *path + "  " + error, false);
    return std::shared_ptr<AssetArchive>(std::move(archive));
}

// Never returns null: if the archive cannot be opened, the package is made and registered with an
// empty archive. Later calls then get that same package, and opening is tried again only once it
// has been unloaded.
std::shared_ptr<AssetBundlePackage> CLoadAssetBundles::S_LoadAssetBundleFromFile(const std::string& requested) {
    // Looked up in lower case, so that a name in other letters does not open the archive a second time.
    const std::string name = lowerAscii(requested);
    if (auto it = allAssetBundleDic.find(name); it != allAssetBundleDic.end()) return it->second;
    // Dependencies are opened before the archive itself and shared by all packages. One that fails
    // to open is not stored, so the next package that needs it tries again.
    for (const auto& dep : GetAssetBundleDependencies(name))
        if (!dependsAssetbundleList.count(dep))
            if (auto archive = openArchive(dep)) dependsAssetbundleList[dep] = archive;
    std::shared_ptr<AssetArchive> archive;
    // An archive already open as a dependency is reused, so one AssetArchive can be held by both a
    // package and the dependency list. UnloadAllAssetBundle has to allow for this.
    if (auto it = dependsAssetbundleList.find(name); it != dependsAssetbundleList.end()) archive = it->second;
    else archive = openArchive(name);
    auto package = std::make_shared<AssetBundlePackage>(archive, name);
    AddAssetBundleToDic(package);
    return package;
}

// This getter and the three below use the package unchecked, which relies on
// S_LoadAssetBundleFromFile always returning one.
Asset* CLoadAssetBundles::GetGameObject(const std::string& a, const std::string& n) {
    return GetInstance().S_LoadAssetBundleFromFile(a)->LoadAssetWithCache(n, AssetKind::Template);
}
Asset* CLoadAssetBundles::GetMatial(const std::string& a, const std::string& n) {
    return GetInstance().S_LoadAssetBundleFromFile(a)->LoadAssetWithCache(n, AssetKind::Material);
}
Asset* CLoadAssetBundles::GetSprite(const std::string& a, const std::string& n) {
    return GetInstance().S_LoadAssetBundleFromFile(a)->LoadAssetWithCache(n, AssetKind::Sprite);
}
Asset* CLoadAssetBundles::GetAudio(const std::string& a, const std::string& n) {
    return GetInstance().S_LoadAssetBundleFromFile(a)->LoadAssetWithCache(n, AssetKind::AudioClip);
}

void CLoadAssetBundles::GetAssetWithAutoKill(const std::string& archive, const std::string& asset, AssetKind kind,
                                             const std::function<void(Asset*)>& callback) {
    auto package = S_LoadAssetBundleFromFile(archive);
    Asset* found = nullptr;
    if (package->assetBundle) {
        // A temporary package with an empty cache does the loading, so a name cached in the shared
        // package as another kind does not stand in the way.
        AssetBundlePackage plain(package->assetBundle, package->name);
        found = plain.LoadAssetWithCache(asset, kind);
    }
    // The callback also runs with null when nothing was found, and it runs before the unload.
    if (callback) callback(found);
    UnloadAssetBundle(package, false);
}

void CLoadAssetBundles::LoadScene(const std::string& archive, bool jump, const std::string& sceneName,
                                  std::function<void(Asset*)> finish) {
    const std::string name = lowerAscii(archive);
    // An archive that is already loaded as a package is not opened a second time; the scene load
    // starts at once.
    if (allAssetBundleDic.count(name)) {
        engine().scenes().load(sceneName, LoadMode::Single);
        return;
    }
    auto bundle = openArchive(name);
    // The timer callback holds `bundle`, so the archive stays alive until the scene load has been
    // dealt with.
    Timer::AddTimer(0)->OnCompleted(detached([this, bundle, jump, sceneName, finish] {
        if (!finish || !jump || sceneName.empty()) {
            if (finish) finish(nullptr);
            return;
        }
        auto load = engine().scenes().load(sceneName, LoadMode::Single);
        auto done = [this, bundle, finish] {
            if (finish) finish(nullptr);
            // The previous scene's archive is unloaded only once the new scene has loaded, since
            // the old scene may use its objects until then. The comparison keeps an archive that
            // serves both from being unloaded.
            if (lastSceneBundle && lastSceneBundle != bundle) lastSceneBundle->unload();
            lastSceneBundle = bundle;
        };
        // When no load was started there is no completion to wait for, so the closing step runs
        // directly and `finish` is still called.
        if (load) load->onCompleted.add(detached([done](Scene&) { done(); }));
        else done();
    }));
}

// Progress follows each archive: three names report 1/3, 2/3 and 1. An empty list reports nothing,
// so there is no division by zero.
std::vector<std::shared_ptr<AssetBundlePackage>>
CLoadAssetBundles::LoadAssetsBundlesFromFile(const std::vector<std::string>& names, const Progress& progress) {
    std::vector<std::shared_ptr<AssetBundlePackage>> out;
    for (const auto& name : names) {
        out.push_back(S_LoadAssetBundleFromFile(name));
        if (progress) progress(static_cast<float>(out.size()) / static_cast<float>(names.size()));
    }
    return out;
}

void CLoadAssetBundles::LoadAssetsBundlesFromFileAsyc(const std::vector<std::string>& names, Progress progress) {
    asyncStep(names, 0, std::move(progress));
}

// Loads one archive, then lets a timer report progress and start the next step. The first archive
// is loaded within the call itself; with four names the first report is 0.25. The step past the
// last name ends the chain.
void CLoadAssetBundles::asyncStep(std::vector<std::string> names, std::size_t index, Progress progress) {
    if (index >= names.size()) return;
    S_LoadAssetBundleFromFile(names[index]);
    Timer::AddTimer(0)->OnCompleted(detached([this, names, index, progress] {
        if (progress) progress(static_cast<float>(index + 1) / static_cast<float>(names.size()));
        asyncStep(names, index + 1, progress);
    }));
}

void CLoadAssetBundles::AddAssetBundleToDic(const std::shared_ptr<AssetBundlePackage>& package) {
    // The first package under a name stays and the new one is only logged.
    // S_LoadAssetBundleFromFile checks the dictionary beforehand, so this concerns callers that
    // add packages themselves.
    if (allAssetBundleDic.count(package->name)) {
        Log::E(kTag, "资源加载重复", false);
        return;
    }
    allAssetBundleDic[package->name] = package;
}

std::shared_ptr<AssetBundlePackage> CLoadAssetBundles::GetAssetBundleWithName(const std::string& name) const {
    auto it = allAssetBundleDic.find(lowerAscii(name));
    return it == allAssetBundleDic.end() ? nullptr : it->second;
}

void CLoadAssetBundles::UnloadAssetBundle(const std::string& name, bool unloadAll) {
    auto it = allAssetBundleDic.find(lowerAscii(name));
    if (it == allAssetBundleDic.end()) return;
    // Copied before the erase, which invalidates the iterator and may drop the last other
    // reference to the package.
    auto package = it->second;
    allAssetBundleDic.erase(it);
    package->Unload(unloadAll);
}

void CLoadAssetBundles::UnloadAssetBundle(const std::shared_ptr<AssetBundlePackage>& package, bool unloadAll) {
    // An empty name marks a package already unloaded with its objects, so unloading it twice does
    // nothing.
    if (!package || package->name.empty()) return;
    // Done before Unload, which may clear the name used as key. The pointer comparison protects a
    // different package registered under the same name: that one stays, and only the given package
    // is unloaded.
    if (auto it = allAssetBundleDic.find(package->name); it != allAssetBundleDic.end() && it->second == package)
        allAssetBundleDic.erase(it);
    package->Unload(unloadAll);
}

// Unloads with `true`, so objects loaded from these archives go as well.
void CLoadAssetBundles::UnloadAssetBundles(const std::vector<std::string>& names, const Progress& progress) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        UnloadAssetBundle(names[i], true);
        if (progress) progress(static_cast<float>(i) / static_cast<float>(names.size()));
    }
}

void CLoadAssetBundles::UnloadAllAssetBundle() {
    std::set<AssetArchive*> done;
    for (auto& [_, package] : allAssetBundleDic) {
        // Noted before Unload, which resets the pointer. The set keeps an archive shared with the
        // dependency list from being unloaded twice.
        if (package->assetBundle) done.insert(package->assetBundle.get());
        package->Unload(true);
    }
    allAssetBundleDic.clear();
    for (auto& [_, archive] : dependsAssetbundleList)
        if (archive && !done.count(archive.get())) archive->unload();
    dependsAssetbundleList.clear();
}

} // namespace pellomar

namespace pellomar {

// Works on archives it opens itself and leaves the loader's dictionaries and manifest alone, so a
// run does not change what later loads find.
bool CLoadAssetBundles::setdataCube() {
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point from) {
        return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - from).count());
    };
    // The logged word answers whether the pointer is null: "True" means the load came back empty.
    auto missing = [](const void* p) { Log::E(kTag, p ? "False" : "True", false); };
    std::string packaged = folders().packaged;
    while (packaged.size() > 1 && packaged.back() == '/') packaged.pop_back();
    const auto start = Clock::now();
    std::shared_ptr<AssetArchive> manifestArchive = AssetArchive::open("Android", packaged + "/Android/Android");
    missing(manifestArchive.get());
    if (!manifestArchive) return false;
    std::vector<std::string> deps;
    if (auto bytes = manifestArchive->bytes("archives.json")) {
        const JsonNode root = JsonNode::parse(std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        for (const auto& dep : root["archives"]["cube.data"].items()) deps.push_back(dep.asString());
    }
    manifestArchive->unload();
    Log::E(kTag, std::to_string(deps.size()), false);
    std::vector<std::shared_ptr<AssetArchive>> opened;
    for (const auto& dep : deps) {
        Log::E(kTag, "depends " + dep, false);
        auto path = safeJoin(packaged + "/Android", dep);
        std::shared_ptr<AssetArchive> archive = path ? AssetArchive::open(dep, *path) : nullptr;
        missing(archive.get());
        if (archive) opened.push_back(archive);
    }
    // The first time covers the manifest and the dependencies, the second the cube archive
    // together with building and copying its template.
    const std::string time1 = ms(start);
    const auto second = Clock::now();
    std::shared_ptr<AssetArchive> cube = AssetArchive::open("cube.data", packaged + "/Android/cube.data");
    missing(cube.get());
    Node* copy = nullptr;
    if (cube) {
        AssetBundlePackage package(cube, "cube.data");
        // A Template is loaded as TextAsset, hence the cast; a missing asset gives null and skips
        // the build.
        if (auto* text = dynamic_cast<TextAsset*>(package.LoadAssetWithCache("cube", AssetKind::Template))) {
            try {
                auto made = TemplateLibrary::global().build("cube.data/cube", text->text());
                // An exception from building or copying is logged and leaves `copy` null, so the
                // function returns false but still unloads the archives below.
                copy = &made->instantiate();
            } catch (const std::exception& e) { Log::E(kTag, std::string("cube: ") + e.what(), false); }
        }
        missing(copy);
    }
    Log::E(kTag, "LoadView Time1:" + time1 + " Time2:" + ms(second), false);
    const bool made = copy != nullptr;
    // The copy is destroyed before the archives are unloaded, as it may use objects that came from
    // them. The result is saved first because it depends on the pointer.
    if (copy) destroy(*copy);
    for (auto& archive : opened) archive->unload();
    if (cube) cube->unload();
    return made;
}

} // namespace pellomar
