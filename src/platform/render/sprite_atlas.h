// A sprite atlas: a named set of small pictures packed into one file, looked up by name. The file (".spriteatlas")
// is JSON: { "sprites": [ { "name": "star", "svg": "<svg ...>" }, ... ] }, in the atlas' own order.
#pragma once

#include "platform/assets/asset.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace pellomar {

class Sprite;

class SpriteAtlas final : public Asset {
public:
    static constexpr const char* kindName = "spriteatlas";

    /// Null, after a log line, when the text is not an atlas; pictures that cannot be drawn are left out, logged.
    static std::unique_ptr<SpriteAtlas> decode(std::string_view path, std::span<const std::byte> bytes);

    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
    void add(std::shared_ptr<Sprite> sprite) { sprites_.push_back(std::move(sprite)); }

private:
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

} // namespace pellomar
