// The app's one sound player for prompts, read-outs, lesson audio and the four interface effects: one sound at a
// time on one source, with one-shots over it. Files come from local paths, the packaged "/mp3/" folder, or URLs
// downloaded once into the cache folder "audios/".
//
// Every play first stops the current sound and clears the error callback, so callers set callbacks after the play.
// A load that a later play or stop has overtaken never starts playing.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/callback.h"
#include "utils/engine/singletons.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;

enum class SoundEffect { Open = 0, Close = 1, Right = 2, Wrong = 3 };

class AudioManager : public OplexSingleton<AudioManager> {
public:
    using OnMp3PlayProcess = Callback<void(float time, float totalTime)>;
    using OnMp3PlayLoaded = Callback<void(float totalTime)>;
    using Action = Callback<void()>;

    static void describe(Type<AudioManager>& type);

    /// One play of the one sound, as the play operations hand it back: what `isPlaying(PlayId)` asks about.
    using PlayId = std::uint64_t;

    PlayId PlayMp3(const std::string& mp3Path, OnMp3PlayProcess playProcess = {}, Action playEnd = {},
                   float volume = 1);
    PlayId PlayUrl(const std::string& mp3Url, OnMp3PlayProcess playProcess = {}, Action playEnd = {});
    PlayId PlayAnswerMdMp3(const std::string& mp3Url, bool autoPlay, OnMp3PlayProcess playProcess = {},
                           Action playEnd = {}, OnMp3PlayLoaded playLoad = {});
    /// Plays a clip the caller holds, from a start time in seconds.
    PlayId Play(AudioClip* clip, Action playEnd = {}, float startTime = 0);
    void PlaySoundEffect(SoundEffect effect);
    void PlayOpenSound();
    void PlayRightSound();
    /// A file or URL once over whatever plays; no callbacks.
    void PlayOneShot(const std::string& path);
    /// Stops; returns the end action of the sound it stopped, without calling it.
    Action StopMp3();
    bool isPlaying() const;
    /// Whether the sound of that play still loads or sounds: false once it has ended or failed, or once a later play
    /// or a stop has cut it off, whose end action is then never called. One-shots over it do not cut it.
    bool isPlaying(PlayId play) const;
    float GetAudioTime() const;
    void ClearData();

    /// The cache file of a URL.
    std::string cachePath(const std::string& url) const;

    Callback<void(AudioClip*)> OnMp3PlayCall;
    Action onMp3PlayErr;

protected:
    void onCreated() override;
    void onFrame() override;

private:
    struct Load {
        std::string path;
        bool autoPlay = true;
        OnMp3PlayProcess progress;
        Action end;
        OnMp3PlayLoaded loaded;
    };
    Action stop();
    void playFile(Load load);
    void download(const std::string& url, Load load);
    void startClip(std::unique_ptr<AudioClip> clip, const Load& load);
    void failed(const std::string& what);
    void scriptPlayUrl(const std::string& url) { PlayUrl(url); }
    void scriptPlayEffect(int effect) { PlaySoundEffect(static_cast<SoundEffect>(effect)); }
    /// A sound shipped with the app ("mp3/Stars/star1.mp3"), over whatever plays.
    void scriptPlayPackaged(const std::string& name);
    /// A spoken prompt shipped with the app, as the one sound: leaving or pausing the game stops it, as it stops
    /// every prompt.
    void scriptSayPackaged(const std::string& name);
    void scriptStopSaying() { StopMp3(); }

    std::map<SoundEffect, std::unique_ptr<AudioClip>> cachedAudioClip;
    Ref<AudioSource> _audioSource;
    std::unique_ptr<AudioClip> ownedClip_; // decoded by the player: dropped when replaced
    OnMp3PlayProcess onMp3PlayProcessCallback;
    std::map<std::string, Action> onMp3PlayEndCallbackMap;
    std::vector<std::unique_ptr<AudioClip>> oneShots_;
    std::uint64_t generation_ = 0; // the current play's: every stop starts a new one
    bool loading_ = false;          // the current play's file or URL is on its way
};

/// The packaged class-room voice clips, by name.
struct AudioInfoData {
    static inline const std::string AudioBasePath = "mp3";
    static inline const std::string WithinClassAudioDirName = "WithinClassAudio/";
    static inline const std::string WaitForStartLesson = "WithinClassAudio/1";
    static inline const std::string LearningCertificate = "WithinClassAudio/2";
    static inline const std::string CompleteStudyTaskGetLearningCertificate = "WithinClassAudio/3";
    static inline const std::string StudyReport = "WithinClassAudio/4";
    static inline const std::string CompleteStudyTaskGetStudyReport = "WithinClassAudio/5";
    static inline const std::string Mytrophy = "WithinClassAudio/6";
    static inline const std::string NotTimeToHighLight = "WithinClassAudio/7";
    static inline const std::string NotTimeToHaveClass = "WithinClassAudio/8";
    static inline const std::string DownLoading = "WithinClassAudio/9";
    static inline const std::string DownLoadingOther = "WithinClassAudio/10";
    static inline const std::string CompleteBeforeCourse = "WithinClassAudio/11";
    static inline const std::string Uploading = "WithinClassAudio/12";

    /// Loads a clip of the main archives by name; `app/` wires it to the asset loader.
    static std::function<AudioClip*(const std::string& name)>& loader();
    static void PlayAudio(const std::string& name, AudioManager::Action completeAction = {});
    static std::string GetAudioClip(const std::string& name);
};

} // namespace pellomar
