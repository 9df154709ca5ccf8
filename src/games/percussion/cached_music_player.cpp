#include "games/percussion/cached_music_player.h"

#include "core/tools/util_tools.h"
#include "game_kit/media/web_audio.h"
#include "platform/audio/audio_decode.h"
#include "platform/io/files.h"
#include "utils/log/log.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace pellomar {

namespace {
constexpr const char* kTag = "CachedMusic";
}

std::string CachedMusic::cachePath(const std::string& url) {
    return folders().cache + "/audios/" + UtilTools::getLastPath(url);
}

void CachedMusic::PlayUrl(const std::string& url, OnMp3PlayProcess progress, OnMp3PlayEnd end) {
    onMp3PlayProcessCallback = {};
    onMp3PlayEndCallback = {};
    if (AudioSource* s = source.get()) s->setClip(nullptr);
    clip_.reset();
    ++generation_;
    const std::string cached = cachePath(url);
    if (fileExists(cached)) {
        playLocalAudio(cached, true, std::move(progress), std::move(end), url);
        return;
    }
    makeFolders(folders().cache + "/audios");
    loadPlayLocalAudio(url, true, std::move(progress), std::move(end));
}

bool CachedMusic::start(std::shared_ptr<AudioClip> clip, bool autoPlay, OnMp3PlayProcess progress, OnMp3PlayEnd end) {
    AudioSource* s = source.get();
    if (!s) {
        Log::i(kTag, "AudioSource is null", false);
        if (onMp3PlayErr) onMp3PlayErr();
        return false;
    }
    clip_ = std::move(clip);
    s->setClip(clip_.get());
    if (autoPlay) s->play();
    else s->stop();
    if (OnMp3PlayCall) {
        OnMp3PlayDel call = std::move(OnMp3PlayCall);
        OnMp3PlayCall = {};
        call(*clip_);
    }
    onMp3PlayProcessCallback = std::move(progress);
    onMp3PlayEndCallback = std::move(end);
    return true;
}

void CachedMusic::failed(const std::string& line) {
    Log::E(kTag, line, false);
    if (onMp3PlayErr) onMp3PlayErr();
    onMp3PlayProcessCallback = {};
    onMp3PlayEndCallback = {};
}

void CachedMusic::playLocalAudio(const std::string& path, bool autoPlay, OnMp3PlayProcess progress, OnMp3PlayEnd end,
                                 const std::string& fallbackUrl) {
    const int generation = generation_;
    WebAudio::load("file:///" + path, bind(this, [=, this](std::shared_ptr<AudioClip> clip, std::string error) {
                       if (generation != generation_) return;
                       if (!clip) {
                           if (!fallbackUrl.empty()) {
                               // A cached file that does not play is thrown away and the address fetched again.
                               std::error_code ignored;
                               std::filesystem::remove(path, ignored);
                               Log::E(kTag, "playLocalAudio: the cached file does not play, fetched again: " + error,
                                      false);
                               loadPlayLocalAudio(fallbackUrl, autoPlay, progress, end);
                               return;
                           }
                           failed("playLocalAudio________playLocalAudio failed" + error);
                           return;
                       }
                       if (start(std::move(clip), autoPlay, progress, end)) Log::i(kTag, "playLocalAudio Play", false);
                   }));
}

void CachedMusic::loadPlayLocalAudio(const std::string& url, bool autoPlay, OnMp3PlayProcess progress,
                                     OnMp3PlayEnd end) {
    const int generation = generation_;
    WebAudio::fetch(url, bind(this, [=, this](std::span<const std::byte> bytes, std::string name, std::string error) {
                        if (generation != generation_) return;
                        std::shared_ptr<AudioClip> clip;
                        if (error.empty()) clip = decodeAudio(name, bytes);
                        if (!clip) {
                            failed("loadPlayLocalAudio failed" + (error.empty() ? " cannot decode " + url : error));
                            return;
                        }
                        if (!start(std::move(clip), autoPlay, progress, end)) return;
                        const std::string cached = cachePath(url);
                        Log::i(kTag, "loadPlayLocalAudio____toFilepath____" + cached, false);
                        // Only a whole download that played is kept.
                        if (writeFileAtomic(cached, bytes)) Log::i(kTag, "loadPlayLocalAudio Play and save", false);
                        else Log::E(kTag, "loadPlayLocalAudio: the cache file cannot be written: " + cached, false);
                    }));
}

void CachedMusic::StopMp3() {
    if (AudioSource* s = source.get(); s && s->isPlaying()) {
        s->stop();
        s->setClip(nullptr);
    }
    onMp3PlayProcessCallback = {};
    onMp3PlayEndCallback = {};
}

void CachedMusic::frame() {
    AudioSource* s = source.get();
    if (!onMp3PlayEndCallback || !s || !s->clip()) return;
    if (s->isPlaying()) {
        if (onMp3PlayProcessCallback) onMp3PlayProcessCallback(s->time(), s->clip()->length());
        return;
    }
    Log::i(kTag, "mp3 play end", false);
    OnMp3PlayEnd end = std::move(onMp3PlayEndCallback);
    onMp3PlayEndCallback = {};
    onMp3PlayProcessCallback = {};
    end();
}

} // namespace pellomar
