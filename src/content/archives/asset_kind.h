// Asset kinds as the archive index names them, and the asset types that stand for them here.
#pragma once

#include "platform/assets/asset.h"

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace pellomar {

enum class AssetKind {
    Template,
    AudioClip,
    Shader,
    TextAsset,
    Font,
    Sprite,
    RenderTexture,
    SpriteAtlas,
    Controller,
    Mesh,
    AnimationClip,
    Material,
    Scene,
};

/// The text of a file from an archive: scripts, JSON data, templates.
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

/// The engine type that a kind is loaded as; nothing for kinds that no decoder makes.
std::optional<std::type_index> assetTypeOf(AssetKind kind);

namespace AssetBundleUtils {
/// The kind of a lower-case suffix ("png" → sprite); nothing for an unknown one, which is then remembered in
/// `o_unknownTypeDic`.
std::optional<AssetKind> GetFileType_suffix(std::string_view suffix);
} // namespace AssetBundleUtils

} // namespace pellomar
