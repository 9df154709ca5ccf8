// Asset archives: zips of assets, loaded by path and kind through the registered decoders.
//
// An archive may carry "manifest.json":
//   { "dependencies": ["common.zip"],                        archives whose assets this one refers to
//     "objects": { "ui/icons.png": { "icon_a": {...}, ... } } } named sub-objects of a file, with their parameters
// A sub-object is asked for as "path?name". Paths ignore case, backslashes and doubled slashes.
#pragma once

#include "platform/assets/asset.h"
#include "platform/base/lifetime.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace pellomar {

class ZipReader;

/// Lower case, forward slashes, no leading, doubled or "./" parts: the form every asset path is compared in.
std::string normaliseAssetPath(std::string_view path);

/// Cuts the named sub-objects out of a loaded multi-object file (the sprites of a sheet). Gets the file's asset, its
/// bytes and each sub-object's name with its manifest parameters as JSON text; returns them in the same order (null
/// for one it cannot make).
using SubObjectSplitter =
    std::function<std::vector<std::unique_ptr<Asset>>(const Asset& whole, std::span<const std::byte> bytes,
                                                      const std::vector<std::pair<std::string, std::string>>& parts)>;
void addSubObjectSplitter(std::type_index kind, SubObjectSplitter splitter);

class AssetArchive : public Trackable {
public:
    /// Opens the zip at `file`; null, with the reason in `error`, when it cannot be read.
    static std::unique_ptr<AssetArchive> open(std::string name, const std::string& file, std::string* error = nullptr);
    ~AssetArchive() override;

    const std::string& name() const { return name_; }
    const std::vector<std::string>& dependencies() const { return dependencies_; }
    /// Whether the archive holds a file at the path (a sub-object's file counts).
    bool contains(std::string_view path) const;
    /// The normalised paths of its files, in archive order.
    std::vector<std::string> paths() const;
    /// Sub-object names of a file, from the manifest.
    std::vector<std::string> subObjects(std::string_view path) const;

    /// The asset at a path ("file" or "file?sub") as a kind, decoded once and then shared; null, after a log line,
    /// when the archive lacks it, no decoder of that kind is registered or the bytes are not of that kind.
    Asset* load(std::string_view path, std::type_index kind);
    template <class T>
    T* load(std::string_view path) {
        return dynamic_cast<T*>(load(path, typeid(T)));
    }
    /// The file's asset followed by its sub-objects.
    std::vector<Asset*> loadAll(std::string_view path, std::type_index kind);
    /// The raw bytes of a file.
    std::optional<std::vector<std::byte>> bytes(std::string_view path);

    /// Destroys every asset loaded from it (references to them test false) and closes the zip.
    void unload();
    bool isOpen() const { return zip_ != nullptr; }

private:
    AssetArchive() = default;

    std::string name_;
    std::unique_ptr<ZipReader> zip_;
    std::map<std::string, std::size_t> files_; // normalised path → entry index
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> subObjects_;
    std::vector<std::string> dependencies_;
    std::map<std::pair<std::string, std::type_index>, std::unique_ptr<Asset>> loaded_;
    std::set<std::pair<std::string, std::type_index>> cut_; // files whose sub-objects were made, by kind
};

/// The archives of one folder, opened on demand with the archives they refer to.
class AssetLibrary {
public:
    explicit AssetLibrary(std::string folder) : folder_(std::move(folder)) {}

    /// Opens an archive of the folder by file name, after its dependencies; null when its file is missing or
    /// unreadable. A dependency cycle is cut with a log line.
    AssetArchive* open(std::string_view name);
    AssetArchive* find(std::string_view name) const;
    /// Loads from whichever open archive holds the path.
    Asset* load(std::string_view path, std::type_index kind);
    template <class T>
    T* load(std::string_view path) {
        return dynamic_cast<T*>(load(path, typeid(T)));
    }
    /// Unloads and forgets one archive, or all.
    void unload(std::string_view name);
    void unloadAll();
    std::vector<std::string> openNames() const;

private:
    AssetArchive* open(std::string_view name, std::vector<std::string>& chain);
    std::string folder_;
    std::vector<std::unique_ptr<AssetArchive>> archives_;
};

} // namespace pellomar
