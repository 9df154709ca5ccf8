/*
 * Forwards lookups by path to MainAssetsManager and casts the result to a sprite or text, so a
 * missing asset and one of another type both come back as null, or as an empty string from the
 * text helpers. Nothing found is kept here: the getters with "Cache" in their name look the asset
 * up again on each call. The retired archive calls of ResourceManager write a log line and open
 * nothing.
 */
#include "content/archives/resource_front_ends.h"

#include "content/archives/main_assets_manager.h"
#include "platform/render/texture.h"
#include "utils/log/log.h"

namespace pellomar {

std::string UtilTools::GetTextFromResources(const std::string& path) {
    auto* text = MainAssetsManager::Load<TextAsset>(path, AssetKind::TextAsset);
    return text ? text->text() : std::string();
}

// No kind narrows this lookup, so the cast decides: a sprite stored at this path gives an empty
// string.
std::string UtilTools::GetJsonFromLocal(const std::string& path) {
    auto* text = dynamic_cast<TextAsset*>(MainAssetsManager::Load(path));
    return text ? text->text() : std::string();
}

AssetsManager& AssetsManager::Instance() {
    static AssetsManager instance;
    return instance;
}

Sprite* AssetsManager::getSprite(const std::string& path) {
    return MainAssetsManager::Load<Sprite>(path, AssetKind::Sprite);
}

TextAsset* AssetsManager::getGameObjectCache(const std::string& path) {
    return MainAssetsManager::Load<TextAsset>(path, AssetKind::Template);
}

Sprite* ResourceManager::getSprite(const std::string& name) {
    return MainAssetsManager::Load<Sprite>(name, AssetKind::Sprite);
}

// The atlas path is ignored, so the sprite name must itself be a path that the main front end can
// resolve.
Sprite* ResourceManager::getSpriteFromAtlas(const std::string&, const std::string& spriteName) {
    return getSprite(spriteName);
}

TextAsset* ResourceManager::getGameObject(const std::string& name) {
    return MainAssetsManager::Load<TextAsset>(name, AssetKind::Template);
}

TextAsset* ResourceManager::getGameObjectCache(const std::string& name) { return getGameObject(name); }

Asset* ResourceManager::Load(const std::string& path, AssetKind kind) { return MainAssetsManager::Load(path, kind); }

// As with the atlas getter, the archive name plays no part in the lookup.
Asset* ResourceManager::LoadAsset(const std::string&, const std::string& assetName, AssetKind kind) {
    return MainAssetsManager::Load(assetName, kind);
}

void ResourceManager::Init(const std::vector<std::string>&, std::function<void()>) {
    Log::Ex(tag, "超级错误...........");
}

AssetArchive* ResourceManager::loadAssetBundle(const std::string&) {
    Log::Ex(tag, "超级错误...........");
    return nullptr;
}

// An empty list returns before anything else: the tracked entries stay and the callback is not
// called. Otherwise each name ends in a log line from loadAssetBundle, and the callback then runs
// at once.
void ResourceManager::loadResBundle(const std::vector<std::string>& names, std::function<void()> done) {
    if (names.empty()) return;
    mLoadedAssetBundles.clear();
    for (const auto& name : names) loadAssetBundle(name);
    if (done) done();
}

void ResourceManager::LoadDependencies(const std::string&) {
    Log::E(tag, "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()", false);
}

void ResourceManager::onDestroyed() { Log::i(tag, "ResourceManager____________________destroy!", false); }

Asset* Resources0::Load(const std::string& path) { return MainAssetsManager::Load(path); }

Asset* Resources0::Load(const std::string& path, AssetKind kind) { return MainAssetsManager::Load(path, kind); }

} // namespace pellomar
