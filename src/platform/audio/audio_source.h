// A sound player on a node: one clip at a time, with one-shots over it.
#pragma once

#include "platform/audio/mixer.h"
#include "platform/scene/component.h"

namespace pellomar {

class AudioClip;
template <class T>
class Type;
class Registry;

class AudioSource : public Component {
public:
    static void describe(Type<AudioSource>& type);
    ~AudioSource() override;

    AudioClip* clip() const { return clip_.get(); }
    /// Changing the clip stops the current one.
    void setClip(AudioClip* clip);

    void play();
    void pause();
    /// Goes on after `pause`.
    void unPause();
    /// Stops and rewinds.
    void stop();
    bool isPlaying() const;

    float volume() const { return volume_; }
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    /// Seconds into the clip; writable, also while stopped.
    float time() const;
    void setTime(float seconds);

    /// Plays a clip once over whatever plays, at this source's volume times `volumeScale`.
    void playOneShot(AudioClip* clip, float volumeScale = 1.f);

    /// Plays when the node first becomes active.
    bool playOnAwake = false;

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    Ref<AudioClip> clipRef() const;
    void setClipRef(Ref<AudioClip> clip);
    VoiceHandle voice();
    /// Drops the voice's clip when the clip was destroyed meanwhile.
    void checkClip() const;

    Ref<AudioClip> clip_;
    VoiceHandle voice_;
    float volume_ = 1.f;
    bool loop_ = false;
    bool awoken_ = false;
};

/// The ears of a scene. The scene stack turns the listener of a covered scene off; what everyone hears is set
/// app-wide: a volume over all sound, and a pause that holds every sound where it is.
class AudioListener : public Component {
public:
    static void describe(Type<AudioListener>& type);

    static float volume();
    static void setVolume(float volume);
    static bool paused();
    static void setPaused(bool paused);
};

/// Registers the sound types: `AudioSource`, `AudioListener` and the clip decoder.
void registerAudioTypes(Registry& registry);

} // namespace pellomar
