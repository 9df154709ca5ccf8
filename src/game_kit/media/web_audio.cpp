/*
 * Reads the bytes of a sound or picture from disk or over http, and decodes sounds into clips.
 * `load` is a thin layer on `fetch`: an error goes straight through, and only bytes that arrived
 * reach the decoder. A local file is answered before `fetch` returns, a remote one when its
 * response comes.
 */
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

void fetch(const std::string& url, Fetched done, std::int64_t maxBytes) {
    if (url.empty()) {
        done({}, url, "empty address");
        return;
    }
    if (!isRemote(url)) {
        const std::string path = localPath(url);
        auto bytes = readFile(path);
        if (!bytes) {
            done({}, path, "cannot read " + path);
            return;
        }
        // The span looks into the local `bytes`, so a receiver that needs them after the call must
        // copy them.
        done(*bytes, path, {});
        return;
    }
    auto request = HttpRequest::create(HttpMethod::Get, url);
    request->whileArriving().atMost(maxBytes);
    // `done` answers nobody once its owner has gone.
    request->send(detached([done, url](const HttpResponse& response) {
        if (!response.ok()) {
            done({}, url, response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error);
            return;
        }
        done(std::as_bytes(std::span(response.body.data(), response.body.size())), url, {});
    }));
}

void load(const std::string& url, Done done) {
    fetch(url, detached([done](std::span<const std::byte> bytes, std::string name, std::string error) {
              if (!error.empty()) return done(nullptr, std::move(error));
              std::shared_ptr<AudioClip> clip = decodeAudio(name, bytes);
              if (!clip) return done(nullptr, "cannot decode " + name);
              done(std::move(clip), {});
          }));
}

} // namespace pellomar::WebAudio
