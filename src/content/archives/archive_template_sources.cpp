#include "content/archives/archive_template_sources.h"

#include "content/archives/asset_bundle_data.h"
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
    return AssetBundleUtils::ABObj::Find(normaliseAssetPath(path), std::nullopt, data);
}

std::optional<std::vector<std::byte>> bytesOf(AssetBundleUtils::AssetBundleData& data, std::string_view path) {
    auto* entry = entryOf(data, path);
    if (!entry || !entry->m_abPackage) return std::nullopt;
    AssetArchive* archive = data.LoadAssetBundle(entry->m_abPackage->abFileName);
    return archive ? archive->bytes(entry->assetsPath) : std::nullopt;
}
} // namespace

TemplateSources archiveTemplateSources(AssetBundleUtils::AssetBundleData& data, TemplateSources fallback) {
    TemplateSources sources;
    sources.read = [&data, read = fallback.read](std::string_view path) -> std::optional<std::string> {
        if (auto bytes = bytesOf(data, path))
            return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        return read ? read(path) : std::nullopt;
    };
    auto made = std::make_shared<std::map<std::string, std::unique_ptr<Asset>>>();
    sources.asset = [&data, made, asset = fallback.asset](std::string_view kind, std::string_view path) -> Ref<Asset> {
        const std::string key = std::string(kind) + ":" + std::string(path);
        if (auto it = made->find(key); it != made->end()) return Ref<Asset>(it->second.get());
        const AssetDecoder* decode = AssetKinds::global().find(kind);
        auto* entry = decode ? entryOf(data, path) : nullptr;
        auto bytes = entry ? bytesOf(data, path) : std::nullopt;
        std::unique_ptr<Asset> decoded = bytes ? (*decode)(entry->assetsPath, *bytes) : nullptr;
        if (!decoded) return asset ? asset(kind, path) : Ref<Asset>();
        decoded->setPath(std::string(path));
        Ref<Asset> ref(decoded.get());
        made->emplace(key, std::move(decoded));
        return ref;
    };
    return sources;
}

} // namespace pellomar
