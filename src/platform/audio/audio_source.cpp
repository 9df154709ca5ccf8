/*
 * Plays clips through a mixer voice that a source takes when first needed and keeps until it is
 * destroyed. Volume, loop and clip are stored in the source, passed on at once if it has a voice
 * and otherwise applied when it gets one. The voice is given the clip's shared samples, not the
 * clip, so methods that depend on the clip call `checkClip` first. The listener's settings go to
 * the mixer itself and belong to no single source.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_decode.h"
#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/program/trace.h"
#include "platform/script/type.h"

#include <algorithm>

namespace pellomar {

void AudioSource::describe(Type<AudioSource>& type) {
    type.property("clip", &AudioSource::clipRef, &AudioSource::setClipRef)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .property("loop", &AudioSource::loop, &AudioSource::setLoop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .method("Play", &AudioSource::play)
        .method("Pause", &AudioSource::pause)
        .method("UnPause", &AudioSource::unPause)
        .method("Stop", &AudioSource::stop)
        .method("isPlaying", &AudioSource::isPlaying);
}

AudioSource::~AudioSource() {
    // `onDestroyed` empties `voice_`, so this releases only a voice still held, and only while the
    // audio system exists.
    if (voice_ && AudioSystem::exists()) mixer().release(voice_);
}

// Gives an empty handle when the mixer has no voice free; the next call tries again, but the
// warning is logged once per run.
VoiceHandle AudioSource::voice() {
    if (!voice_) {
        voice_ = mixer().acquire();
        if (!voice_) {
            static bool told = false;
            if (!told) logWarning("sound: every one of the {} voices is busy; a source stays silent", Mixer::kVoices);
            told = true;
            return voice_;
        }
        mixer().setVolume(voice_, volume_);
        mixer().setLoop(voice_, loop_);
        if (clip_) mixer().setClip(voice_, clip_->pcm());
    }
    return voice_;
}

// Stops a voice whose clip has been destroyed, as the shared samples would otherwise play on. It
// is const, with a cast inside, because `isPlaying` and `time` call it too.
void AudioSource::checkClip() const {
    if (voice_ && !clip_ && clip_.wasSet()) {
        auto* self = const_cast<AudioSource*>(this);
        mixer().stop(voice_);
        mixer().setClip(voice_, nullptr);
        self->clip_ = nullptr;
    }
}

void AudioSource::setClip(AudioClip* clip) {
    // Setting the current clip again leaves it playing. Null goes on, because the reference to a
    // destroyed clip also yields null and the voice must still be cleared.
    if (clip_.get() == clip && clip) return;
    clip_ = clip;
    if (!voice_) return;
    mixer().stop(voice_);
    mixer().setClip(voice_, clip ? clip->pcm() : nullptr);
}

Ref<AudioClip> AudioSource::clipRef() const { return clip_; }
void AudioSource::setClipRef(Ref<AudioClip> clip) { setClip(clip.get()); }

void AudioSource::play() {
    checkClip();
    if (!clip_) return;
    VoiceHandle v = voice();
    mixer().setClip(v, clip_->pcm());
    // This stop makes `play` a restart; `unPause` leaves it out so that the sound carries on.
    mixer().stop(v);
    mixer().play(v);
    Trace::write("sound", clip_->path().empty() ? clip_->name() : clip_->path());
}

void AudioSource::pause() {
    if (voice_) mixer().pause(voice_);
}

void AudioSource::unPause() {
    checkClip();
    if (clip_) mixer().play(voice());
}

void AudioSource::stop() {
    if (voice_) mixer().stop(voice_);
}

bool AudioSource::isPlaying() const {
    checkClip();
    return voice_ && mixer().playing(voice_);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (voice_) mixer().setVolume(voice_, volume_);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (voice_) mixer().setLoop(voice_, loop);
}

float AudioSource::time() const {
    checkClip();
    return voice_ ? static_cast<float>(mixer().position(voice_)) : 0.f;
}

void AudioSource::setTime(float seconds) {
    checkClip();
    if (clip_) mixer().setPosition(voice(), seconds);
}

void AudioSource::playOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) return;
    // Does not use `voice_`, so `stop` and `pause` on this source don't reach the sound. Its
    // volume is worked out at the call: 0.5 scaled by 3 is clamped to 1.
    mixer().playOneShot(clip->pcm(), std::clamp(volume_ * volumeScale, 0.f, 1.f));
    Trace::write("sound", clip->path().empty() ? clip->name() : clip->path());
}

// `awoken_` is set even when nothing was played, so only the first enabling can start the clip. A
// source disabled and enabled again stays silent until `play`.
void AudioSource::onEnabled() {
    if (playOnAwake && !awoken_) play();
    awoken_ = true;
}

void AudioSource::onDisabled() { stop(); }

void AudioSource::onDestroyed() {
    if (voice_) mixer().release(voice_);
    voice_ = {};
}

void AudioListener::describe(Type<AudioListener>& type) {
    type.staticMethod("GetVolume", &AudioListener::volume)
        .staticMethod("SetVolume", &AudioListener::setVolume)
        .staticMethod("IsPaused", &AudioListener::paused)
        .staticMethod("SetPaused", &AudioListener::setPaused);
}

float AudioListener::volume() { return mixer().masterVolume(); }
void AudioListener::setVolume(float volume) { mixer().setMasterVolume(std::clamp(volume, 0.f, 1.f)); }
bool AudioListener::paused() { return mixer().paused(); }
void AudioListener::setPaused(bool paused) { mixer().setPaused(paused); }

void registerAudioTypes(Registry& registry) {
    registry.add<AudioSource>("AudioSource");
    registry.add<AudioListener>("AudioListener");
    registerAudioAssets();
}

} // namespace pellomar
