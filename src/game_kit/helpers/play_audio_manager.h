// Plays a clip once on a given source and says when it started and when it ended; can fetch an MP3 by address and
// play it the same way on its own source. Found or made on first use and kept across scenes.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/callback.h"
#include "utils/engine/singletons.h"

#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;

class PlayAudioManager : public OplexSingleton<PlayAudioManager> {
public:
    using Action = Callback<void()>;
    static void describe(Type<PlayAudioManager>& type);

    /// Plays over whatever the source plays; `playCallBack` at once, `playEndcallback` after the clip's length.
    void PlayAudioOneShot(AudioSource& audioSource, AudioClip& audioclip, Action playCallBack, Action playEndcallback);
    void PlayMp3ForUrl(const std::string& mp3Url, Action playCallBack, Action playEndCall);
    /// Calls `callback` after `audioTime` seconds.
    Routine AudioPlayFinished(float audioTime, Action callback);

    /// The source for sounds fetched by address; set where the manager is placed.
    Ref<AudioSource> audioSource;
    /// The clip fetched last.
    std::shared_ptr<AudioClip> audioClip;

private:
    Routine DownLoadMusic(std::string mp3Url, Action playCallBack, Action playEndCall);
};

} // namespace pellomar
