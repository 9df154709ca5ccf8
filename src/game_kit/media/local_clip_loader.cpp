#include "game_kit/media/local_clip_loader.h"

#include "game_kit/media/web_audio.h"
#include "utils/log/log.h"

namespace pellomar {

namespace {
constexpr const char* kTag = "LocalClipLoader";

void start(AudioSource& source, AudioClip* clip, bool play) {
    source.setClip(clip);
    if (play) source.play();
    else source.stop();
}
} // namespace

void LocalClipLoader::PlayLocalAudio(const std::string& path, bool autoPlay, Done done) {
    if (auto it = cache_.find(path); it != cache_.end()) {
        if (it->second) {
            if (AudioSource* s = source.get()) start(*s, it->second.get(), autoPlay || playCachedAlways);
            if (done) done(true);
            return;
        }
        cache_.erase(it);
    }
    ++requests_;
    WebAudio::load("file://" + path, bind(this, [this, path, autoPlay, done](std::shared_ptr<AudioClip> clip,
                                                                               std::string error) {
                       onLoaded(path, autoPlay, clip, error, done);
                   }));
}

void LocalClipLoader::onLoaded(const std::string& path, bool autoPlay, const std::shared_ptr<AudioClip>& clip,
                               const std::string& error, const Done& done) {
    if (!clip) {
        Log::E(kTag, "playLocalAudio failed ===> " + error + " file://" + path, false);
        if (done) done(false);
        return;
    }
    AudioSource* s = source.get();
    if (!s) {
        Log::E(kTag, "AudioSource is null", false);
        if (done) done(false);
        return;
    }
    start(*s, clip.get(), autoPlay);
    cache_[path] = clip;
    if (done) done(true);
}

} // namespace pellomar
