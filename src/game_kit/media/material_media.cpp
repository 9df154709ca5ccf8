/*
 * Brings a material's paths and addresses into the form the loaders take, and sends pictures and
 * sounds through one shared fetch that logs a failure and passes on null.
 */
#include "game_kit/media/material_media.h"

#include "game_kit/base/little_game_base.h"
#include "game_kit/media/web_audio.h"
#include "game_kit/media/web_picture.h"
#include "platform/audio/audio_clip.h"
#include "utils/log/log.h"

namespace pellomar::MaterialMedia {

namespace {
constexpr const char* kTag = "MaterialMedia";

/// The address as the loaders read it: a local path becomes a "file:///" address.
std::string loaderAddress(const std::string& path) {
    if (path.rfind("file:///", 0) == 0 || WebAudio::isRemote(path)) return path;
    return "file:///" + (path.rfind('/', 0) == 0 ? path.substr(1) : path);
}

template <class T, class Load>
void fetch(const std::string& from, Callback<void(std::shared_ptr<T>)> done, Load load) {
    // An empty address is answered within the call, with nothing logged or loaded.
    if (from.empty()) return done(nullptr);
    const std::string address = loaderAddress(from);
    // Both captures are copies, since the answer may come after this function has returned; the
    // address is kept for the log line.
    load(address, detached([done, address](std::shared_ptr<T> value, std::string error) {
        if (!value) Log::E(kTag, "加载失败: " + address + " " + error, false);
        done(std::move(value));
    }));
}
} // namespace

std::string lessonPath(const std::string& url, bool isVideo) { return LittleGameBase::lessonPath(url, isVideo); }

std::string source(const std::string& url) { return LittleGameBase::mediaSource(url); }

void picture(const std::string& from, PictureDone done) {
    fetch<Sprite>(from, std::move(done),
                  [](const std::string& address, WebPicture::Done answer) { WebPicture::load(address, answer); });
}

void sound(const std::string& from, SoundDone done) {
    fetch<AudioClip>(from, std::move(done),
                     [](const std::string& address, WebAudio::Done answer) { WebAudio::load(address, answer); });
}

} // namespace pellomar::MaterialMedia
