/*
 * Opens zips of assets, decodes their files on request and keeps the results, so that a path and
 * kind give the same object until the archive is unloaded. Opening reads the entry list and the
 * manifest; decoding waits for load. A request for a sub-object goes from load to loadAll, which
 * loads the whole file through load again, hands it to the splitter registered for the kind and
 * stores every part in the cache. Splitters sit in one table shared by all archives and must be
 * registered before the first request that needs them. The library opens dependencies first and
 * searches its archives in the order they were added.
 */
#include "platform/archive/asset_archive.h"

#include "platform/archive/zip.h"
#include "platform/base/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace pellomar {

namespace {

constexpr const char* kManifest = "manifest.json";

// The table is created on first use, so a splitter can be registered from a static initialiser
// elsewhere without depending on initialisation order.
std::map<std::type_index, SubObjectSplitter>& splitters() {
    static std::map<std::type_index, SubObjectSplitter> all;
    return all;
}

/// "file?sub" into its two halves, both normalised.
std::pair<std::string, std::string> splitPath(std::string_view path) {
    auto q = path.find('?');
    if (q == std::string_view::npos) return {normaliseAssetPath(path), {}};
    // The part after '?' stays as written, because manifest names are stored as written too:
    // "UI\Icons.png?Icon_A" gives "ui/icons.png" and "Icon_A".
    std::string sub(path.substr(q + 1));
    return {normaliseAssetPath(path.substr(0, q)), sub};
}

} // namespace

// Tests against what is already in the output, not the input, so mixed runs of slashes collapse
// together: "\UI\.//Icons.PNG" becomes "ui/icons.png". A ".." part is kept like any other name,
// and only A to Z are lowered, whatever the locale.
std::string normaliseAssetPath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        char c = path[i] == '\\' ? '/' : path[i];
        if (c == '/' && (out.empty() || out.back() == '/')) continue;
        // A dot is dropped only when it is a whole part, so ".hidden" and "a.b" keep theirs.
        if (c == '.' && (out.empty() || out.back() == '/') &&
            (i + 1 == path.size() || path[i + 1] == '/' || path[i + 1] == '\\')) {
            ++i; // "./"
            continue;
        }
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    while (!out.empty() && out.back() == '/') out.pop_back();
    return out;
}

void addSubObjectSplitter(std::type_index kind, SubObjectSplitter splitter) { splitters()[kind] = std::move(splitter); }

// --- one archive -----------------------------------------------------------------------------------------------------

std::unique_ptr<AssetArchive> AssetArchive::open(std::string name, const std::string& file, std::string* error) {
    auto zip = ZipReader::openFile(file, error);
    if (!zip) return nullptr;
    std::unique_ptr<AssetArchive> a(new AssetArchive());
    a->name_ = std::move(name);
    // emplace keeps the first entry when two names normalise alike, such as "A.png" and "a.png".
    for (auto& e : zip->entries())
        if (!e.isDirectory) a->files_.emplace(normaliseAssetPath(e.name), e.index);
    if (auto it = a->files_.find(kManifest); it != a->files_.end()) {
        // The manifest may take at most 16 MiB. One that cannot be read or parsed gives a value
        // that is no object (parsing runs without exceptions), so it is logged and the archive
        // still opens, without dependencies or sub-objects.
        auto bytes = zip->read(zip->entries()[it->second], 16 << 20, error);
        auto json =
            bytes ? nlohmann::json::parse(reinterpret_cast<const char*>(bytes->data()),
                                          reinterpret_cast<const char*>(bytes->data() + bytes->size()), nullptr, false)
                  : nlohmann::json();
        if (!json.is_object()) {
            logError("archive {}: its manifest is not a JSON object", a->name_);
        } else {
            if (auto deps = json.find("dependencies"); deps != json.end() && deps->is_array())
                for (auto& d : *deps)
                    if (d.is_string()) a->dependencies_.push_back(d.get<std::string>());
            if (auto objects = json.find("objects"); objects != json.end() && objects->is_object())
                for (auto& [file, parts] : objects->items()) {
                    if (!parts.is_object()) continue;
                    auto& list = a->subObjects_[normaliseAssetPath(file)];
                    // nlohmann::json keeps keys sorted by default, so parts are listed by name,
                    // not in the order the manifest wrote them.
                    for (auto& [sub, params] : parts.items()) list.emplace_back(sub, params.dump());
                }
        }
        // Taken out so that contains() and paths() do not offer the manifest as an asset.
        a->files_.erase(kManifest);
    }
    a->zip_ = std::move(zip);
    return a;
}

// Defined here because the header only forward declares ZipReader, and destroying zip_ needs the
// complete type.
AssetArchive::~AssetArchive() { unload(); }

// Answers for the file alone: "icons.png?x" is true whenever icons.png is there, even if it has no
// part x.
bool AssetArchive::contains(std::string_view path) const { return files_.count(splitPath(path).first) > 0; }

std::vector<std::string> AssetArchive::paths() const {
    // files_ is ordered by path, so the pairs are sorted by index to get back to archive order.
    std::vector<std::pair<std::size_t, std::string>> byIndex;
    for (auto& [path, index] : files_) byIndex.emplace_back(index, path);
    std::sort(byIndex.begin(), byIndex.end());
    std::vector<std::string> out;
    for (auto& [index, path] : byIndex) out.push_back(path);
    return out;
}

std::vector<std::string> AssetArchive::subObjects(std::string_view path) const {
    std::vector<std::string> out;
    if (auto it = subObjects_.find(normaliseAssetPath(path)); it != subObjects_.end())
        for (auto& [name, params] : it->second) out.push_back(name);
    return out;
}

std::optional<std::vector<std::byte>> AssetArchive::bytes(std::string_view path) {
    if (!zip_) return std::nullopt;
    auto it = files_.find(splitPath(path).first);
    if (it == files_.end()) return std::nullopt;
    std::string error;
    auto out = zip_->read(zip_->entries()[it->second], ZipReader::kDefaultLimit, &error);
    if (!out) logError("archive {}: {}", name_, error);
    return out;
}

// The kind is part of the cache key, so one file loaded as two kinds gives two objects. The
// archive owns the result; the pointer is dead after unload(). A failed decode is not remembered,
// so the next call tries again.
Asset* AssetArchive::load(std::string_view path, std::type_index kind) {
    auto [file, sub] = splitPath(path);
    std::string key = sub.empty() ? file : file + "?" + sub;
    if (auto it = loaded_.find({key, kind}); it != loaded_.end()) return it->second.get();
    if (!zip_) return nullptr;
    if (!sub.empty()) {
        // Cuts all parts of the file at once, then looks for the one wanted. This cannot recurse
        // endlessly, as loadAll() calls back with the bare file.
        loadAll(file, kind);
        auto it = loaded_.find({key, kind});
        return it != loaded_.end() ? it->second.get() : nullptr;
    }
    const AssetDecoder* decoder = AssetKinds::global().find(kind);
    if (!decoder) {
        logError("archive {}: no decoder for the kind of {}", name_, file);
        return nullptr;
    }
    auto data = bytes(file);
    if (!data) {
        logError("archive {}: no file {}", name_, file);
        return nullptr;
    }
    std::unique_ptr<Asset> asset = (*decoder)(file, *data);
    if (!asset) return nullptr; // the decoder said why
    asset->setPath(file);
    Asset* raw = asset.get();
    loaded_[{key, kind}] = std::move(asset);
    return raw;
}

std::vector<Asset*> AssetArchive::loadAll(std::string_view path, std::type_index kind) {
    std::string file = splitPath(path).first;
    std::vector<Asset*> out;
    Asset* whole = load(file, kind);
    if (!whole) return out;
    out.push_back(whole);
    auto parts = subObjects_.find(file);
    if (parts == subObjects_.end()) return out;
    // Marked before cutting, so a failed cut is neither retried nor logged again until unload()
    // clears the set.
    if (cut_.insert({file, kind}).second) {
        auto splitter = splitters().find(kind);
        if (splitter == splitters().end()) {
            logError("archive {}: {} has sub-objects, but nothing cuts that kind", name_, file);
            return out;
        }
        auto data = bytes(file);
        if (!data) return out;
        auto made = splitter->second(*whole, *data, parts->second);
        // Results match parts by index; a splitter that returns fewer leaves the last ones unmade.
        for (std::size_t i = 0; i < parts->second.size() && i < made.size(); ++i) {
            if (!made[i]) continue;
            made[i]->setPath(file + "?" + parts->second[i].first);
            if (made[i]->name().empty()) made[i]->setName(parts->second[i].first);
            loaded_[{file + "?" + parts->second[i].first, kind}] = std::move(made[i]);
        }
    }
    // Collected from the cache, so first and later calls give the same list; parts that could not
    // be made are left out, not returned as null.
    for (auto& [sub, params] : parts->second)
        if (auto it = loaded_.find({file + "?" + sub, kind}); it != loaded_.end()) out.push_back(it->second.get());
    return out;
}

// files_ and the manifest data stay, so contains() still answers true afterwards while load() and
// bytes() give nothing.
void AssetArchive::unload() {
    loaded_.clear();
    cut_.clear();
    zip_.reset();
}

// --- the library -----------------------------------------------------------------------------------------------------

AssetArchive* AssetLibrary::find(std::string_view name) const {
    for (auto& a : archives_)
        if (a->name() == name) return a.get();
    return nullptr;
}

AssetArchive* AssetLibrary::open(std::string_view name) {
    std::vector<std::string> chain;
    return open(name, chain);
}

AssetArchive* AssetLibrary::open(std::string_view name, std::vector<std::string>& chain) {
    if (AssetArchive* a = find(name)) return a;
    // An archive joins archives_ only after its dependencies, so one still being opened is found
    // in the chain instead. If a.zip needs b.zip and b.zip needs a.zip, this logs
    // "-->a.zip-->b.zip-->a.zip" and both still open.
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        std::string text;
        for (auto& c : chain) text += "-->" + c;
        logError("archive: dependency cycle {}-->{}", text, name);
        return nullptr;
    }
    std::string file = (std::filesystem::path(folder_) / std::string(name)).string();
    if (name.find("..") != std::string_view::npos || name.find('/') != std::string_view::npos) {
        logError("archive: {} is not a file name of the archive folder", name);
        return nullptr;
    }
    std::string error;
    auto archive = AssetArchive::open(std::string(name), file, &error);
    if (!archive) {
        logError("archive: {}", error);
        return nullptr;
    }
    chain.emplace_back(name);
    for (auto& dep : archive->dependencies())
        if (!open(dep, chain)) logError("archive {}: its dependency {} is missing", name, dep);
    chain.pop_back();
    // Added after its dependencies, so for a path held by both, load() finds the dependency's file
    // first.
    archives_.push_back(std::move(archive));
    return archives_.back().get();
}

Asset* AssetLibrary::load(std::string_view path, std::type_index kind) {
    // The first archive holding the file decides; if it returns null, later ones are not tried.
    for (auto& a : archives_)
        if (a->contains(path)) return a->load(path, kind);
    logError("archive: no open archive holds {}", path);
    return nullptr;
}

void AssetLibrary::unload(std::string_view name) {
    // Destroying the archive destroys its assets. Its dependencies, and archives that depend on
    // it, stay open.
    std::erase_if(archives_, [&](const std::unique_ptr<AssetArchive>& a) { return a->name() == name; });
}

void AssetLibrary::unloadAll() { archives_.clear(); }

std::vector<std::string> AssetLibrary::openNames() const {
    std::vector<std::string> out;
    for (auto& a : archives_) out.push_back(a->name());
    return out;
}

} // namespace pellomar
