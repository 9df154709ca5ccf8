/*
 * Dresses an image as a card: one white rounded sprite is decoded once, shared by callers and
 * drawn sliced, and a faint ink shadow goes on the image's node. If decoding fails, the image
 * stays as it was.
 */
#include "core/nodes/kit_card.h"

#include "platform/base/color.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"

#include <span>
#include <string>

namespace pellomar {

namespace {
std::shared_ptr<Sprite> roundedCard() {
    static std::shared_ptr<Sprite> sprite = [] {
        const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96">)"
                                R"(<rect width="96" height="96" rx="28" fill="#FFFFFF"/></svg>)";
        auto texture = Texture::decode(std::as_bytes(std::span(svg.data(), svg.size())), "kit/card.svg");
        // The 32-pixel borders enclose the 28-pixel corner radius and leave 96 - 64 = 32 pixels in
        // the middle to stretch.
        return texture ? Sprite::create(texture, {}, {0.5f, 0.5f}, 100, {32, 32, 32, 32}) : nullptr;
    }();
    return sprite;
}
} // namespace

void makeKitCard(Image& image) {
    auto card = roundedCard();
    if (!card) return;
    image.setSprite(card);
    image.setType(ImageType::Sliced);
    Shadow& shadow = image.node().add<Shadow>();
    shadow.effectColor = Color{palette::ink.r, palette::ink.g, palette::ink.b, 0.12f};
    shadow.effectDistance = {0, -6};
}

} // namespace pellomar
