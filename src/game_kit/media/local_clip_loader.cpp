/*
 * Answers from the cache when it can, and otherwise loads by a worker decode or a request on a
 * file address, both ending in onLoaded. There the clip goes on its source first and into the
 * cache after, so a failed load is tried again on the next call. Loads still in flight are not
 * shared: a second call for the same path before the first answer starts its own.
 */
#include "game_kit/media/local_clip_loader.h"

#include "game_kit/media/web_audio.h"
#include "platform/audio/audio_decode.h"
#include "platform/base/thread_pool.h"
#include "platform/io/files.h"
#include "platform/scene/engine.h"
#include "utils/log/log.h"

namespace pellomar {

namespace {
constexpr const char* kTag = "LocalClipLoader";

// Takes a bare pointer; the owning one stays in the loader's cache.
void start(AudioSource& source, AudioClip* clip, bool play) {
    source.setClip(clip);
    if (play) source.play();
    else source.stop();
}
} // namespace

void LocalClipLoader::PlayLocalAudio(const std::string& path, bool autoPlay, Done done) {
    PlayLocalAudio(path, source, autoPlay, bind(this, [done](bool ok, float) {
                       if (done) done(ok);
                   }));
}

void LocalClipLoader::PlayLocalAudio(const std::string& path, Ref<AudioSource> onto, bool autoPlay, Loaded done) {
    if (auto it = cache_.find(path); it != cache_.end()) {
        if (it->second) {
            if (AudioSource* s = onto.get()) start(*s, it->second.get(), autoPlay || playCachedAlways);
            if (done) done(true, it->second->length());
            return;
        }
        cache_.erase(it);
    }
    // Counted before the outcome is known, so failed loads count too.
    ++requests_;
    if (decodeOnWorker) {
        // The worker's lambda captures the path alone and leaves the loader's members to the bound
        // answer.
        engine().pool().run<std::shared_ptr<AudioClip>>(
            [path]() -> std::shared_ptr<AudioClip> {
                const auto bytes = readFile(path);
                return bytes ? std::shared_ptr<AudioClip>(decodeAudio(path, *bytes)) : nullptr;
            },
            bind(this, [this, path, onto, autoPlay, done](std::shared_ptr<AudioClip> clip) {
                onLoaded(path, onto, autoPlay, clip, clip ? "" : "cannot read or decode", done);
            }));
        return;
    }
    WebAudio::load("file://" + path, bind(this, [this, path, onto, autoPlay, done](std::shared_ptr<AudioClip> clip,
                                                                                     std::string error) {
                       onLoaded(path, onto, autoPlay, clip, error, done);
                   }));
}

void LocalClipLoader::onLoaded(const std::string& path, const Ref<AudioSource>& onto, bool autoPlay,
                               const std::shared_ptr<AudioClip>& clip, const std::string& error, const Loaded& done) {
    if (!clip) {
        Log::E(kTag, "playLocalAudio failed ===> " + error + " file://" + path, false);
        if (done) done(false, 0);
        return;
    }
    // The source is looked up only now because it may have gone while the file was loading; the
    // clip is then not cached either.
    AudioSource* s = onto.get();
    if (!s) {
        Log::E(kTag, "AudioSource is null", false);
        if (done) done(false, 0);
        return;
    }
    start(*s, clip.get(), autoPlay);
    cache_[path] = clip;
    if (done) done(true, clip->length());
}

} // namespace pellomar
