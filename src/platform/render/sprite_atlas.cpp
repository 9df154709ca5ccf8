/*
 * Reads an atlas file into named sprites: the text is parsed as JSON, each entry's SVG is drawn
 * into its own texture, and the sprites are added in file order.
 */
#include "platform/render/sprite_atlas.h"

#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/render/texture.h"

namespace pellomar {

std::unique_ptr<SpriteAtlas> SpriteAtlas::decode(std::string_view path, std::span<const std::byte> bytes) {
    const JsonNode root = JsonNode::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!root["sprites"].isArray()) {
        logError("{}: not a sprite atlas (no \"sprites\" list)", path);
        return nullptr;
    }
    auto atlas = std::make_unique<SpriteAtlas>();
    atlas->setPath(std::string(path));
    for (const JsonNode& entry : root["sprites"].items()) {
        const std::string name = entry["name"].asString();
        const std::string svg = entry["svg"].asString();
        // Drawn at twice its size and counted at 200 pixels a unit, as single SVG pictures are.
        auto texture = Texture::decode(std::as_bytes(std::span(svg.data(), svg.size())), name + ".svg", 2);
        // An entry without a name is dropped even if its picture draws. One bad entry does not
        // fail the file, so the result can be an atlas with no sprites, which is not the same as
        // null.
        if (name.empty() || !texture) {
            logError("{}: sprite \"{}\" cannot be drawn and is left out", path, name);
            continue;
        }
        auto sprite = Sprite::create(std::move(texture), {}, {0.5f, 0.5f}, 200);
        sprite->setName(name);
        atlas->add(std::move(sprite));
    }
    return atlas;
}

} // namespace pellomar
