/*
 * Builds the three callbacks through which templates get their text and assets. Each of them turns
 * a path into bytes with fileOf; read returns them as text, while asset and prefetch decode them
 * and share one table keyed by kind and path. That table owns the decoded assets and lives as long
 * as the callbacks that hold it, and callers get references into it. data is captured by
 * reference, so it must outlive the returned sources.
 */
#include "content/archives/archive_template_sources.h"

#include "content/archives/asset_bundle_data.h"
#include "content/minigames/little_game_assets_tools.h"
#include "platform/archive/asset_archive.h"

#include <map>
#include <memory>

namespace pellomar {

namespace {
/// The archive entry of a packaged path ("templates/x.lua", or "art/sand" for "art/sand.svg").
AssetBundleUtils::ABObj* entryOf(AssetBundleUtils::AssetBundleData& data, std::string_view path) {
    if (!data.isUseAssetBundleLoad) return nullptr;
    const std::string full = "assets/" + normaliseAssetPath(path);
    if (auto it = data.m_assetsPath_abDic.find(full); it != data.m_assetsPath_abDic.end()) return it->second;
    // The exact path failed, so routing paths and bare names are tried: with "assets/" as an
    // omitted prefix, "art/sand" finds "assets/art/sand.svg".
    return AssetBundleUtils::ABObj::Find(normaliseAssetPath(path), std::nullopt, data);
}

/// The games' files come from the mini-game archives; all others from the main ones.
std::optional<std::pair<std::string, std::vector<std::byte>>> fileOf(AssetBundleUtils::AssetBundleData& data,
                                                                     std::string_view path) {
    const std::string normal = normaliseAssetPath(path);
    if (normal.starts_with("games/")) {
        if (auto exact = LittleGameAssetsTools::bytes("assets/" + normal)) return exact;
        return LittleGameAssetsTools::bytes(normal);
    }
    auto* entry = entryOf(data, path);
    if (!entry || !entry->m_abPackage) return std::nullopt;
    AssetArchive* archive = data.LoadAssetBundle(entry->m_abPackage->abFileName);
    auto bytes = archive ? archive->bytes(entry->assetsPath) : std::nullopt;
    if (!bytes) return std::nullopt;
    // The entry's own path goes out, with the suffix that the request may lack; it is what the
    // decoder receives.
    return std::make_pair(entry->assetsPath, std::move(*bytes));
}
} // namespace

TemplateSources archiveTemplateSources(AssetBundleUtils::AssetBundleData& data, TemplateSources fallback) {
    TemplateSources sources;
    sources.read = [&data, read = fallback.read](std::string_view path) -> std::optional<std::string> {
        if (auto file = fileOf(data, path))
            return std::string(reinterpret_cast<const char*>(file->second.data()), file->second.size());
        return read ? read(path) : std::nullopt;
    };
    // Shared because std::function copies its callable: each copy must see the same table, and a
    // map of unique_ptr could not be copied.
    auto made = std::make_shared<std::map<std::string, std::unique_ptr<Asset>>>();
    sources.asset = [&data, made, asset = fallback.asset](std::string_view kind, std::string_view path) -> Ref<Asset> {
        const std::string key = std::string(kind) + ":" + std::string(path);
        if (auto it = made->find(key); it != made->end()) return Ref<Asset>(it->second.get());
        const AssetDecoder* decode = AssetKinds::global().find(kind);
        auto file = decode ? fileOf(data, path) : std::nullopt;
        std::unique_ptr<Asset> decoded = file ? (*decode)(file->first, file->second) : nullptr;
        // What the fallback returns is not stored here, so it is asked again next time.
        if (!decoded) return asset ? asset(kind, path) : Ref<Asset>();
        decoded->setPath(std::string(path));
        Ref<Asset> ref(decoded.get());
        made->emplace(key, std::move(decoded));
        return ref;
    };
    // Read from the archives here, decoded on worker threads, kept as `asset` keeps them; what is not in the archives
    // is left to `asset` and its fallback.
    sources.prefetch = [&data, made](const std::vector<std::pair<std::string, std::string>>& assets) {
        std::vector<AssetJob> jobs;
        // Runs in step with jobs: keys[i] belongs to jobs[i], so both grow together, after the
        // last skip.
        std::vector<std::string> keys;
        for (const auto& [kind, path] : assets) {
            std::string key = kind + ":" + path;
            if (made->count(key) || !AssetKinds::global().find(kind)) continue;
            auto file = fileOf(data, path);
            if (!file) continue;
            jobs.push_back({kind, std::move(file->first), std::move(file->second), nullptr});
            keys.push_back(std::move(key));
        }
        decodeInParallel(jobs);
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            if (!jobs[i].asset) continue;
            // The path is what follows the first colon, "image:art/sand.svg" giving
            // "art/sand.svg", so a kind must not contain one.
            jobs[i].asset->setPath(keys[i].substr(keys[i].find(':') + 1));
            // emplace leaves an existing entry alone, so references already given out stay valid.
            made->emplace(keys[i], std::move(jobs[i].asset));
        }
    };
    return sources;
}

} // namespace pellomar
