/*
 * Maps a file suffix to an AssetKind through one fixed table, and an AssetKind to the C++ type an
 * archive is asked to decode. Loaders chain the two steps, and an empty result from either one
 * means there is nothing to load.
 */
#include "content/archives/asset_kind.h"

#include "content/archives/asset_index.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/texture.h"

#include <array>
#include <utility>

namespace pellomar {

namespace {
// Names are matched exactly, so they stand in lower case and without the dot. The array length is
// written by hand: a number larger than the list would add entries with an empty name and the
// first kind, Template.
constexpr std::array<std::pair<std::string_view, AssetKind>, 31> kSuffixes{{
    {"prefab", AssetKind::Template},
    {"wav", AssetKind::AudioClip},
    {"mp3", AssetKind::AudioClip},
    {"ogg", AssetKind::AudioClip},
    {"shader", AssetKind::Shader},
    {"json", AssetKind::TextAsset},
    {"lua", AssetKind::TextAsset},
    {"bytes", AssetKind::TextAsset},
    {"txt", AssetKind::TextAsset},
    {"ttf", AssetKind::Font},
    {"otf", AssetKind::Font},
    {"asset", AssetKind::Font},
    {"cginc", AssetKind::Font},
    {"mp4", AssetKind::Font},
    {"png", AssetKind::Sprite},
    {"jpg", AssetKind::Sprite},
    {"jpeg", AssetKind::Sprite},
    {"tga", AssetKind::Sprite},
    {"tif", AssetKind::Sprite},
    {"tiff", AssetKind::Sprite},
    {"psd", AssetKind::Sprite},
    {"rendertexture", AssetKind::RenderTexture},
    {"spriteatlas", AssetKind::SpriteAtlas},
    {"controller", AssetKind::Controller},
    {"fbx", AssetKind::Mesh},
    {"obj", AssetKind::Mesh},
    {"max", AssetKind::Mesh},
    {"maya", AssetKind::Mesh},
    {"anim", AssetKind::AnimationClip},
    {"mat", AssetKind::Material},
    {"oplex", AssetKind::Scene},
}};
} // namespace

// Several kinds may share one type: Template, Scene and TextAsset all give TextAsset, so code that
// compares these results treats the three as equal.
std::optional<std::type_index> assetTypeOf(AssetKind kind) {
    switch (kind) {
    case AssetKind::AudioClip: return std::type_index(typeid(AudioClip));
    case AssetKind::Sprite: return std::type_index(typeid(Sprite));
    case AssetKind::RenderTexture: return std::type_index(typeid(Texture));
    case AssetKind::SpriteAtlas: return std::type_index(typeid(SpriteAtlas));
    // Templates and scenes are Lua data files; they are read as text and built by the template library.
    case AssetKind::Template:
    case AssetKind::Scene:
    case AssetKind::TextAsset: return std::type_index(typeid(TextAsset));
    default: return std::nullopt;
    }
}

namespace AssetBundleUtils {
std::optional<AssetKind> GetFileType_suffix(std::string_view suffix) {
    for (auto& [name, kind] : kSuffixes)
        if (name == suffix) return kind;
    // emplace leaves an existing entry alone, so a suffix met many times is recorded once.
    o_unknownTypeDic.emplace(suffix, suffix);
    return std::nullopt;
}
} // namespace AssetBundleUtils

} // namespace pellomar
