/*
 * Turns the bytes that `WebAudio::fetch` brings into a sprite covering the whole texture, with the
 * picture's own size limit in place of the one for sounds. Every failure reaches the caller as a
 * null sprite and a reason.
 */
#include "game_kit/media/web_picture.h"

#include "content/images/image_loader.h"
#include "game_kit/media/web_audio.h"
#include "platform/render/texture.h"

namespace pellomar::WebPicture {

namespace {
std::shared_ptr<Sprite> spriteOf(std::shared_ptr<Texture> texture) {
    // A failed decode passes through as null, so `load` needs one check for both steps.
    if (!texture) return nullptr;
    // The size is read before the texture is moved into the sprite; afterwards the pointer is
    // empty.
    const Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Sprite::create(std::move(texture), whole, {0, 0});
}
} // namespace

void load(const std::string& url, Done done) {
    WebAudio::fetch(url, detached([done](std::span<const std::byte> bytes, std::string name, std::string error) {
                        if (!error.empty()) return done(nullptr, std::move(error));
                        auto sprite = spriteOf(Texture::decode(bytes, name));
                        if (!sprite) return done(nullptr, "cannot decode " + name);
                        sprite->setPath(name); // which picture is shown can be told by its name
                        done(std::move(sprite), {});
                    }),
                    ImageLoader::kMaxPictureBytes);
}

} // namespace pellomar::WebPicture
