/*
 * Puts the packaged-asset prefix before short names and loads clips and sprites through
 * MainAssetsManager under the matching asset kind.
 */
#include "practice/tuner/tuner_assets.h"

#include "content/archives/main_assets_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/texture.h"

namespace pellomar {

// The path is appended as given, so it should carry neither the prefix nor a leading slash.
std::string practiceAsset(std::string_view path) { return std::string(kPracticeAssets) + std::string(path); }

AudioClip* loadTunerClip(std::string_view path) {
    return MainAssetsManager::Load<AudioClip>(practiceAsset(path), AssetKind::AudioClip);
}

Sprite* loadTunerSprite(std::string_view path) {
    return MainAssetsManager::Load<Sprite>(practiceAsset(path), AssetKind::Sprite);
}

std::string prefabTemplate(std::string_view prefab) { return practiceAsset(prefab) + ".lua"; }

} // namespace pellomar
