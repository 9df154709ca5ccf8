// Assets: objects loaded from packaged files, archives or downloads, shared and reference-counted by their users.
#pragma once

#include "platform/scene/object.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace pellomar {

class Asset : public Object {
public:
    /// The normalised path it was loaded from ("" for one made in code).
    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

/// Turns the bytes of a file into an asset of one kind (texture, sprite, audio clip, text, template...).
/// Returns null, after a log line naming the path, when the bytes are not of that kind.
using AssetDecoder = std::function<std::unique_ptr<Asset>(std::string_view path, std::span<const std::byte> bytes)>;

/// The decoders by kind. A kind is the asset's C++ type; systems register theirs in `registerTypes`.
class AssetKinds {
public:
    static AssetKinds& global();

    template <class T>
    void add(std::string name, AssetDecoder decoder) {
        add(typeid(T), std::move(name), std::move(decoder));
    }
    void add(std::type_index kind, std::string name, AssetDecoder decoder);
    const AssetDecoder* find(std::type_index kind) const;
    const AssetDecoder* find(std::string_view name) const;
    std::string nameOf(std::type_index kind) const;

private:
    struct Entry {
        std::type_index kind;
        std::string name;
        AssetDecoder decoder;
    };
    std::vector<Entry> entries_;
};

/// One file to decode: the name of its kind, its file name and bytes, and the asset once decoded (null when the bytes
/// were not of that kind, or the kind is unknown).
struct AssetJob {
    std::string kind, file;
    std::vector<std::byte> bytes;
    std::unique_ptr<Asset> asset;
};

/// Decodes the jobs on a few worker threads and returns when all are done. Decoders see only their bytes, so every
/// kind may run off the main thread; nothing is registered or cached here.
void decodeInParallel(std::vector<AssetJob>& jobs);

} // namespace pellomar
