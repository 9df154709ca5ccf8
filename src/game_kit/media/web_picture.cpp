#include "game_kit/media/web_picture.h"

#include "game_kit/media/web_audio.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "platform/render/texture.h"

namespace pellomar::WebPicture {

namespace {
std::shared_ptr<Sprite> spriteOf(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    const Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Sprite::create(std::move(texture), whole, {0, 0});
}
} // namespace

void load(const std::string& url, Done done) {
    if (url.empty()) {
        done(nullptr, "empty address");
        return;
    }
    if (!WebAudio::isRemote(url)) {
        const std::string path = WebAudio::localPath(url);
        auto bytes = readFile(path);
        if (!bytes) {
            done(nullptr, "cannot read " + path);
            return;
        }
        auto sprite = spriteOf(Texture::decode(*bytes, path));
        if (!sprite) {
            done(nullptr, "cannot decode " + path);
            return;
        }
        done(std::move(sprite), {});
        return;
    }
    auto request = HttpRequest::create(HttpMethod::Get, url);
    request->timeout(30);
    // `done` answers nobody once its owner has gone.
    request->send(detached([done, url](const HttpResponse& response) {
        if (!response.ok()) {
            done(nullptr, response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error);
            return;
        }
        auto sprite = spriteOf(Texture::decode(std::as_bytes(std::span(response.body.data(), response.body.size())), url));
        if (!sprite) {
            done(nullptr, "cannot decode " + url);
            return;
        }
        done(std::move(sprite), {});
    }));
}

} // namespace pellomar::WebPicture
