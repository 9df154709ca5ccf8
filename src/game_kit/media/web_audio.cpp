#include "game_kit/media/web_audio.h"

#include "platform/audio/audio_decode.h"
#include "platform/io/files.h"
#include "platform/net/http.h"

namespace pellomar::WebAudio {

std::string localPath(const std::string& url) {
    for (const char* prefix : {"file:///", "file://"})
        if (url.rfind(prefix, 0) == 0) return "/" + url.substr(std::string(prefix).size());
    return url;
}

bool isRemote(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

void load(const std::string& url, Done done) {
    if (url.empty()) {
        done(nullptr, "empty address");
        return;
    }
    if (!isRemote(url)) {
        const std::string path = localPath(url);
        auto bytes = readFile(path);
        if (!bytes) {
            done(nullptr, "cannot read " + path);
            return;
        }
        std::shared_ptr<AudioClip> clip = decodeAudio(path, *bytes);
        if (!clip) {
            done(nullptr, "cannot decode " + path);
            return;
        }
        done(std::move(clip), {});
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
        std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(response.body.data()), response.body.size());
        std::shared_ptr<AudioClip> clip = decodeAudio(url, bytes);
        if (!clip) {
            done(nullptr, "cannot decode " + url);
            return;
        }
        done(std::move(clip), {});
    }));
}

} // namespace pellomar::WebAudio
