/*
 * Fetches a music clip by URL, puts it on a source and tells its end by a timer rather than by
 * watching the source. A start schedules a wait for the time left in the piece; waitId_ numbers
 * these waits, and one whose number is no longer current does nothing. currentLength carries the
 * position at a pause into the next start.
 */
#include "core/audio/background_music.h"

#include "platform/audio/audio_decode.h"
#include "platform/net/http.h"
#include "platform/script/type.h"

namespace pellomar {

void BackGroundMusicManager::onCreated() {
    AudioSource* source = node().get<AudioSource>();
    if (!source) source = &node().add<AudioSource>();
    source->playOnAwake = false;
    audioPlayer.reset(source);
}

void BackGroundMusicManager::cancelCompletion() { ++waitId_; }

void BackGroundMusicManager::scheduleCompletion(float seconds) {
    // One wait at a time: a new piece, a pause or a stop cancels the one before, so the end is told once.
    const std::uint64_t id = ++waitId_;
    after(std::max(0.0f, seconds), bind(this, [this, id] {
              if (id == waitId_) completed();
          }));
}

void BackGroundMusicManager::completed() {
    // The piece is over, so the next Play() waits for its full length again.
    currentLength = 0;
    if (completeAction) completeAction();
}

// Takes no ownership: the clip belongs to Dic_Audio or uncached_. The position goes back to zero
// for the new piece.
void BackGroundMusicManager::setCurrent(AudioClip* clip) {
    currentClip.reset(clip);
    currentLength = 0;
    if (audioPlayer && audioPlayer->clip() != clip) audioPlayer->setClip(clip);
}

void BackGroundMusicManager::Play(const std::string& url, bool isCache) {
    cancelCompletion();
    if (auto it = Dic_Audio.find(url); it != Dic_Audio.end()) {
        AudioClip* kept = it->second.get();
        if (!audioPlayer || !audioPlayer->clip() || audioPlayer->clip()->name() != kept->name()) setCurrent(kept);
        else currentClip.reset(kept);
        Play();
        return;
    }
    auto request = HttpRequest::create(HttpMethod::Get, url);
    request->whileArriving().atMost(kMaxSoundFileBytes);
    request->send(bind(this, [this, url, isCache](const HttpResponse& r) {
        if (!r.ok()) return; // a failed fetch is silent; the previous piece plays on
        auto clip = decodeAudio(url, std::as_bytes(std::span(r.body.data(), r.body.size())));
        if (!clip) return;
        clip->setName(url);
        AudioClip* raw = clip.get();
        // A URL that another fetch has kept meanwhile is not overwritten, as that would destroy a
        // clip that may be on the source. This one goes to uncached_, which owns a single clip.
        if (isCache && !Dic_Audio.count(url)) Dic_Audio[url] = std::move(clip);
        else uncached_ = std::move(clip);
        cancelCompletion();
        setCurrent(raw);
        Play();
    }));
}

void BackGroundMusicManager::Play() {
    if (!audioPlayer || audioPlayer->isPlaying() || !currentClip) return;
    if (audioPlayer->clip() != currentClip.get()) audioPlayer->setClip(currentClip.get());
    audioPlayer->play();
    // A 180-second piece paused at 50 has currentLength 50, so its completion is due 130 seconds
    // after it resumes.
    scheduleCompletion(currentClip->length() - currentLength);
}

void BackGroundMusicManager::Pause() {
    if (!audioPlayer) return;
    currentLength = audioPlayer->time();
    audioPlayer->pause();
    cancelCompletion();
}

// Keeps the position as Pause() does, so Play() can carry on from it. When nothing is playing, a
// position recorded earlier is left as it is.
void BackGroundMusicManager::Stop() {
    if (!audioPlayer || !audioPlayer->isPlaying()) return;
    currentLength = audioPlayer->time();
    audioPlayer->pause();
    // A stopped piece has not played to its end.
    cancelCompletion();
}

bool BackGroundMusicManager::IsPlaying() const { return audioPlayer && audioPlayer->isPlaying(); }

void BackGroundMusicManager::describe(Type<BackGroundMusicManager>& type) {
    using B = BackGroundMusicManager;
    type.staticMethod(
            "Instance", +[] { return Ref<B>(Instance()); })
        .method("Play", &B::playUrl)
        .method("Resume", &B::resume)
        .method("Pause", &B::Pause)
        .method("Stop", &B::Stop)
        .method("IsPlaying", &B::IsPlaying);
}

} // namespace pellomar
