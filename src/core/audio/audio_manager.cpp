/*
 * Plays one main sound at a time on a single source, with one-shots over it. A play by path or URL
 * calls stop(), which advances generation_, then hands a Load to playFile() or download(); each
 * remembers that number and drops its sound if the number has moved on when the work lands.
 * startClip() puts the decoded clip on the source and files the end action under the clip's name.
 * From then on onFrame() reports progress, and runs the end action once the source falls silent
 * with the clip still on it.
 */
#include "core/audio/audio_manager.h"

#include "core/state/service_settings.h"
#include "core/tools/util_tools.h"
#include "platform/audio/audio_decode.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "platform/program/trace.h"
#include "platform/script/type.h"

#include <filesystem>

namespace pellomar {

namespace {
const char* effectName(SoundEffect e) {
    switch (e) {
    case SoundEffect::Open: return "Open";
    case SoundEffect::Close: return "Close";
    case SoundEffect::Right: return "Right";
    case SoundEffect::Wrong: return "Wrong";
    }
    // scriptPlayEffect() casts a plain int to the enum, so a value outside 0 to 3 can get here; it
    // plays the Open sound.
    return "Open";
}
std::string withoutFileScheme(std::string path) {
    for (const char* prefix : {"file:///", "file://"})
        if (path.rfind(prefix, 0) == 0) return "/" + path.substr(std::string(prefix).size());
    return path;
}
std::unique_ptr<AudioClip> decodeFile(const std::string& path, std::string& error) {
    auto bytes = readFile(withoutFileScheme(path));
    if (!bytes) {
        error = "cannot read " + path;
        return nullptr;
    }
    auto clip = decodeAudio(path, *bytes);
    if (!clip) error = "cannot decode " + path;
    return clip;
}
} // namespace

void AudioManager::onCreated() { _audioSource.reset(&node().add<AudioSource>()); }

std::string AudioManager::cachePath(const std::string& url) const {
    return folders().cache + "/audios/" + UtilTools::getLastPath(url);
}

// Empties the source and returns the end action filed for its clip, or an empty one if there was
// none. The action leaves the map here, so onFrame() can't run it later. OnMp3PlayCall is not
// cleared and waits for the next clip that startClip() takes.
AudioManager::Action AudioManager::stop() {
    logInfo(".AudioManager...........UnloadAudioData......停止.声音回调.。。。。。。");
    ++generation_; // loads still on their way no longer play
    loading_ = false;
    Action end;
    if (_audioSource) {
        if (_audioSource->isPlaying()) _audioSource->stop();
        if (AudioClip* clip = _audioSource->clip()) {
            const std::string name = clip->name();
            if (auto it = onMp3PlayEndCallbackMap.find(name); it != onMp3PlayEndCallbackMap.end()) {
                end = it->second;
                onMp3PlayEndCallbackMap.erase(it);
            }
            logInfo(".AudioManager...........UnloadAudioData......停止.声音回调.。。。。。。。{}", name);
            _audioSource->setClip(nullptr);
        }
    }
    // The source was given a bare pointer to this clip, so it has to let go of it above before the
    // clip is destroyed.
    ownedClip_.reset();
    onMp3PlayErr = Action();
    onMp3PlayProcessCallback = OnMp3PlayProcess();
    return end;
}

// The play's number stays current, so clearing loading_ is what makes isPlaying(id) false. The end
// action is not run: startClip() files it, and a failed load never gets there.
void AudioManager::failed(const std::string& what) {
    loading_ = false;
    logError("playLocalAudio________playLocalAudio failed{}", what);
    if (onMp3PlayErr) onMp3PlayErr();
    onMp3PlayProcessCallback = OnMp3PlayProcess();
}

void AudioManager::startClip(std::unique_ptr<AudioClip> clip, const Load& load) {
    loading_ = false;
    if (!_audioSource) {
        logError("AudioManager: the audio source is null: {}", load.path);
        if (onMp3PlayErr) onMp3PlayErr();
        return;
    }
    // The name is also the key in onMp3PlayEndCallbackMap, which stop() and onFrame() look up from
    // the clip. For a download it is the cache file's path, not the URL.
    clip->setName(withoutFileScheme(load.path));
    _audioSource->setClip(clip.get());
    _audioSource->setLoop(false);
    if (load.autoPlay) _audioSource->play();
    else _audioSource->stop();
    if (load.loaded) load.loaded(clip->length());
    if (OnMp3PlayCall) {
        // Moved out and emptied before the call, so it runs for one clip only and may itself set a
        // callback for the next one.
        auto call = std::move(OnMp3PlayCall);
        OnMp3PlayCall = {};
        call(clip.get());
    }
    onMp3PlayEndCallbackMap[clip->name()] = load.end;
    onMp3PlayProcessCallback = load.progress;
    Trace::write("sound", "play", std::filesystem::path(clip->name()).filename().string());
    ownedClip_ = std::move(clip);
    logInfo("playLocalAudio Play");
}

void AudioManager::playFile(Load load) {
    // Loads land on a later frame, as a reader would expect of a file: callers set callbacks in between.
    const std::uint64_t generation = generation_;
    loading_ = true;
    after(0, bind(this, [this, load, generation] {
              // An overtaken load leaves loading_ alone, since the flag now belongs to whatever
              // came after it.
              if (generation != generation_) return;
              std::string error;
              auto clip = decodeFile(load.path, error);
              if (!clip) failed(error);
              else startClip(std::move(clip), load);
          }));
}

void AudioManager::download(const std::string& url, Load load) {
    const std::uint64_t generation = generation_;
    loading_ = true;
    const std::string file = cachePath(url);
    auto request = HttpRequest::create(HttpMethod::Get, url);
    request->header("Referer", ServiceSettings::webAppBase()).whileArriving().atMost(kMaxSoundFileBytes);
    request->send(bind(this, [this, url, file, load, generation](const HttpResponse& r) {
        if (!r.ok()) {
            logError("playNetAudioUrl failed State={}  url={}", stateName(r.state), url);
            if (generation == generation_) {
                loading_ = false;
                if (onMp3PlayErr) onMp3PlayErr();
                onMp3PlayProcessCallback = OnMp3PlayProcess();
            }
            return;
        }
        makeFolders(folders().cache + "/audios");
        // Saved even if a later play has overtaken this one, so PlayMp3() and PlayUrl() can find
        // the file in the cache next time.
        writeFileAtomic(file, std::string_view(r.body));
        logInfo("save netAudio____toFilepath____{}", file);
        if (generation != generation_) return;
        // No stop came in between, so playFile() picks up the same generation and the id given to
        // the caller stays current.
        Load local = load;
        local.path = file;
        playFile(local);
    }));
}

AudioManager::PlayId AudioManager::PlayMp3(const std::string& mp3Path, OnMp3PlayProcess playProcess, Action playEnd,
                                           float volume) {
    logInfo(".AudioManager...........PlayMp3.....");
    stop();
    logInfo("PlayMP3 {}", mp3Path);
    if (_audioSource) _audioSource->setVolume(volume);
    Load load{mp3Path, true, std::move(playProcess), std::move(playEnd), {}};
    if (mp3Path.rfind("http", 0) == 0) {
        if (fileExists(cachePath(mp3Path))) load.path = cachePath(mp3Path), playFile(load);
        else download(mp3Path, load);
    } else {
        playFile(load);
    }
    // Read after stop(), so it names this play: with generation_ at 4 before the call, stop()
    // makes it 5 and 5 is returned. The next stop makes it 6, and isPlaying(5) turns false.
    return generation_;
}

AudioManager::PlayId AudioManager::PlayUrl(const std::string& mp3Url, OnMp3PlayProcess playProcess, Action playEnd) {
    logInfo(".AudioManager...........PlayUrl.....");
    stop();
    logInfo("PlayUrl {}", mp3Url);
    Load load{mp3Url, true, std::move(playProcess), std::move(playEnd), {}};
    // A material's URL the lesson folder already holds arrives as the local file: it plays as it is, there is
    // nothing to download.
    if (mp3Url.rfind("http", 0) != 0 && fileExists(mp3Url)) playFile(load);
    else if (fileExists(cachePath(mp3Url))) load.path = cachePath(mp3Url), playFile(load);
    else download(mp3Url, load);
    return generation_;
}

AudioManager::PlayId AudioManager::PlayAnswerMdMp3(const std::string& mp3Url, bool autoPlay,
                                                   OnMp3PlayProcess playProcess, Action playEnd,
                                                   OnMp3PlayLoaded playLoad) {
    logInfo("AudioManager............PlayAnswerMdMp3________{}", mp3Url);
    stop();
    if (mp3Url.rfind("http", 0) != 0)
        playFile({mp3Url, autoPlay, std::move(playProcess), std::move(playEnd), std::move(playLoad)});
    else download(mp3Url, {mp3Url, true, std::move(playProcess), std::move(playEnd), {}});
    return generation_;
}

AudioManager::PlayId AudioManager::Play(AudioClip* clip, Action playEnd, float startTime) {
    logInfo(".AudioManager...........Play.....");
    if (!_audioSource) return generation_;
    // Replaying the clip already on the source skips stop(), so the generation doesn't move and an
    // id handed out for it earlier stays current. A null clip just stops the clip that is on the
    // source.
    if (clip != _audioSource->clip()) stop();
    if (!clip) return generation_;
    if (clip != ownedClip_.get()) ownedClip_.reset();
    _audioSource->setClip(clip);
    _audioSource->setLoop(false);
    _audioSource->play();
    _audioSource->setTime(startTime);
    onMp3PlayEndCallbackMap[clip->name()] = std::move(playEnd);
    return generation_;
}

void AudioManager::PlaySoundEffect(SoundEffect effect) {
    logInfo("AudioManager............PlaySoundEffect");
    stop();
    if (auto it = cachedAudioClip.find(effect); it != cachedAudioClip.end()) {
        if (_audioSource) _audioSource->playOneShot(it->second.get());
        return;
    }
    const std::string path = packagedFile(std::string("mp3/") + effectName(effect) + ".mp3");
    logInfo("playAndCacheSoundEffect________mp3Path{}", path);
    const std::uint64_t generation = generation_;
    after(0, bind(this, [this, effect, path, generation] {
              std::string error;
              auto clip = decodeFile(path, error);
              if (!clip) {
                  logError("playAndCacheSoundEffect________playLocalAudio failed{}", error);
                  return;
              }
              AudioClip* raw = clip.get();
              // The cache owns this clip, not ownedClip_, so stop() doesn't free it. It is stored
              // before the generation check so that an overtaken load still serves the next use of
              // the effect.
              cachedAudioClip[effect] = std::move(clip);
              if (generation != generation_ || !_audioSource) return;
              _audioSource->setClip(raw);
              _audioSource->setLoop(false);
              _audioSource->play();
          }));
}

void AudioManager::PlayOpenSound() {
    stop();
    PlaySoundEffect(SoundEffect::Open);
}

void AudioManager::PlayRightSound() { stop(); }

void AudioManager::scriptPlayPackaged(const std::string& name) { PlayOneShot(packagedFile(name)); }

void AudioManager::scriptSayPackaged(const std::string& name) { PlayMp3(packagedFile(name)); }

// Neither calls stop() nor moves the generation, so the main sound, its callbacks and its id carry
// on.
void AudioManager::PlayOneShot(const std::string& path) {
    auto play = [this](std::unique_ptr<AudioClip> clip) {
        if (!clip || !_audioSource) return;
        _audioSource->playOneShot(clip.get());
        // The source gets a bare pointer, so the clip is kept alive here. The list holds at most
        // eight: a ninth push drops the oldest.
        oneShots_.push_back(std::move(clip));
        if (oneShots_.size() > 8) oneShots_.erase(oneShots_.begin());
    };
    if (fileExists(path)) {
        after(0, bind(this, [path, play] {
                  std::string error;
                  auto clip = decodeFile(path, error);
                  if (!clip) logError("{}", error);
                  play(std::move(clip));
              }));
        return;
    }
    auto request = HttpRequest::create(HttpMethod::Get, path);
    request->whileArriving().atMost(kMaxSoundFileBytes);
    request->send(bind(this, [play](const HttpResponse& r) {
        if (!r.ok()) {
            logError("{}", r.error);
            return;
        }
        play(decodeAudio(r.url, std::as_bytes(std::span(r.body.data(), r.body.size()))));
    }));
}

AudioManager::Action AudioManager::StopMp3() { return stop(); }

bool AudioManager::isPlaying() const { return _audioSource && _audioSource->isPlaying(); }

bool AudioManager::isPlaying(PlayId play) const {
    if (play != generation_) return false;
    // loading_ covers the time between the play call and startClip(). The clip test keeps out a
    // lone one-shot, which puts no clip on the source.
    return loading_ || (_audioSource && _audioSource->clip() && _audioSource->isPlaying());
}

float AudioManager::GetAudioTime() const { return isPlaying() ? _audioSource->time() : 0.0f; }

// Forgets the end actions but stops nothing: a sound in progress plays on and ends without one.
void AudioManager::ClearData() {
    logInfo("AudioManager............ClearData");
    onMp3PlayEndCallbackMap.clear();
}

void AudioManager::onFrame() {
    if (!_audioSource) return;
    AudioClip* clip = _audioSource->clip();
    if (!clip) return;
    if (_audioSource->isPlaying()) {
        if (onMp3PlayProcessCallback) onMp3PlayProcessCallback(_audioSource->time(), clip->length());
        return;
    }
    const std::string name = clip->name();
    auto it = onMp3PlayEndCallbackMap.find(name);
    // Nothing to run: the end was already handled, ClearData() emptied the map, or the clip is a
    // sound effect, which files no end action.
    if (it == onMp3PlayEndCallbackMap.end()) {
        onMp3PlayProcessCallback = OnMp3PlayProcess();
        return;
    }
    // Copied, as the name is: the action may start another sound, and the stop() inside that play
    // erases this entry and may free the clip.
    Action end = it->second;
    Trace::write("sound", "end", std::filesystem::path(name).filename().string());
    if (end) guard("sound end action", [&] { end(); });
    // Skipped when the action has started a clip itself, as a replay of the same one files a new
    // end action under this name. Erasing by name avoids `it`, which the action may have
    // invalidated.
    if (_audioSource->clip() && !_audioSource->isPlaying()) onMp3PlayEndCallbackMap.erase(name);
}

std::function<AudioClip*(const std::string&)>& AudioInfoData::loader() {
    static std::function<AudioClip*(const std::string&)> load;
    return load;
}

// The stopped sound's own end action is discarded. Without a loader, or when the loader returns
// null, Play() returns early and completeAction is never called.
void AudioInfoData::PlayAudio(const std::string& name, AudioManager::Action completeAction) {
    AudioManager& player = *AudioManager::Instance();
    player.StopMp3();
    player.Play(loader() ? loader()(name) : nullptr, std::move(completeAction), 0);
}

// "WithinClassAudio/1" asks packagedFile() for "mp3/WithinClassAudio/1.mp3".
std::string AudioInfoData::GetAudioClip(const std::string& name) {
    return packagedFile(AudioBasePath + "/" + name + ".mp3");
}

void AudioManager::describe(Type<AudioManager>& type) {
    // isPlaying has two overloads, so the cast is needed to pick the one without arguments.
    type.staticMethod(
            "Instance", +[] { return Ref<AudioManager>(Instance()); })
        .method("PlayUrl", &AudioManager::scriptPlayUrl)
        .method("PlaySoundEffect", &AudioManager::scriptPlayEffect)
        .method("PlayOneShot", &AudioManager::PlayOneShot)
        .method("PlayPackaged", &AudioManager::scriptPlayPackaged)
        .method("SayPackaged", &AudioManager::scriptSayPackaged)
        .method("StopSaying", &AudioManager::scriptStopSaying)
        .method("isPlaying", static_cast<bool (AudioManager::*)() const>(&AudioManager::isPlaying));
}

} // namespace pellomar
