/*
 * Turns a short icon name or a full drawing path into a sprite from the global template library,
 * and can put it on a node's image, which stays as it was when the lookup fails.
 */
#include "platform/ui/kit_icons.h"

#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"

#include <string>

namespace pellomar {

std::shared_ptr<Sprite> kitIcon(std::string_view name) {
    if (name.empty()) return nullptr;
    // A name with a slash is used as a path as it stands; "pause" becomes "kit/art/icon_pause".
    const std::string path =
        name.find('/') == std::string_view::npos ? "kit/art/icon_" + std::string(name) : std::string(name);
    Ref<Asset> asset = TemplateLibrary::global().asset("sprite", path);
    auto* sprite = asset ? dynamic_cast<Sprite*>(asset.get()) : nullptr;
    return sprite ? Codec<std::shared_ptr<Sprite>>::from(Value(Ref<Object>(sprite))) : nullptr;
}

bool showKitIcon(Node* node, std::string_view name) {
    Image* image = node ? node->get<Image>() : nullptr;
    if (!image) return false;
    std::shared_ptr<Sprite> sprite = kitIcon(name);
    if (!sprite) return false;
    image->setSprite(std::move(sprite));
    return true;
}

} // namespace pellomar
