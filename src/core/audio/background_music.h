// Background music fetched by URL, on a source of its own beside the sound player. Keeps fetched pieces in memory by
// URL, pauses and resumes, and calls `completeAction` once when a piece has played to its end.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/callback.h"
#include "utils/engine/singletons.h"

#include <map>
#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;

class BackGroundMusicManager : public OplexSingleton<BackGroundMusicManager> {
public:
    static void describe(Type<BackGroundMusicManager>& type);

    /// Plays the piece at a URL: from memory when kept, else after fetching it. The same piece already on the
    /// source is not restarted.
    void Play(const std::string& url, bool isCache);
    /// Resumes or starts the current piece.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;

    Callback<void()> completeAction;

protected:
    void onCreated() override;

private:
    void scheduleCompletion(float seconds);
    void cancelCompletion();
    void completed();
    void setCurrent(AudioClip* clip);
    void playUrl(const std::string& url) { Play(url, true); }
    void resume() { Play(); }

    Ref<AudioSource> audioPlayer;
    std::map<std::string, std::unique_ptr<AudioClip>> Dic_Audio;
    std::unique_ptr<AudioClip> uncached_;
    Ref<AudioClip> currentClip;
    float currentLength = 0;
    std::uint64_t waitId_ = 0;
};

} // namespace pellomar
