// The falling-note games' background-music players: an MP3 address plays from the download cache when its file is
// there, and is otherwise downloaded, played and then kept in the cache, the folder the app's sound player keeps its
// downloads in. A cache file that cannot be played is deleted and fetched again, so one bad file does not silence an
// address for ever. Progress and the end of playback are reported every frame.
//
//   HandCatchMonsterPlayBGM::Instance()->PlayUrl(url, bind(this, &Game::onProgress), bind(this, &Game::onEnd));
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/callback.h"
#include "platform/base/lifetime.h"
#include "utils/engine/singletons.h"

#include <memory>
#include <span>
#include <string>

namespace pellomar {

/// What both players do, on the source they are given.
class CachedMusic : public Trackable {
public:
    using OnMp3PlayDel = Callback<void(AudioClip& clip)>;
    using OnMp3PlayProcess = Callback<void(float time, float totalTime)>;
    using OnMp3PlayEnd = Callback<void()>;

    /// The cache file of an address: the cache folder and the address's last part, cut at its query.
    static std::string cachePath(const std::string& url);

    void PlayUrl(const std::string& url, OnMp3PlayProcess progress, OnMp3PlayEnd end);
    void StopMp3();
    /// Plays a local file; `fallbackUrl`, when given, is fetched instead should the file not play.
    void playLocalAudio(const std::string& path, bool autoPlay, OnMp3PlayProcess progress, OnMp3PlayEnd end,
                        const std::string& fallbackUrl = {});
    void loadPlayLocalAudio(const std::string& url, bool autoPlay, OnMp3PlayProcess progress, OnMp3PlayEnd end);
    /// Reports progress, and the end once playback stops.
    void frame();

    Ref<AudioSource> source;
    OnMp3PlayDel OnMp3PlayCall;
    Callback<void()> onMp3PlayErr;
    OnMp3PlayProcess onMp3PlayProcessCallback;
    OnMp3PlayEnd onMp3PlayEndCallback;

private:
    bool start(std::shared_ptr<AudioClip> clip, bool autoPlay, OnMp3PlayProcess progress, OnMp3PlayEnd end);
    void failed(const std::string& line);

    std::shared_ptr<AudioClip> clip_;
    int generation_ = 0;
};

/// A scene-wide player kept across scenes, found or made on first use.
template <class Self>
class CachedMusicPlayer : public OplexSingleton<Self> {
public:
    void PlayUrl(const std::string& url, CachedMusic::OnMp3PlayProcess progress, CachedMusic::OnMp3PlayEnd end) {
        music.PlayUrl(url, std::move(progress), std::move(end));
    }
    void StopMp3() { music.StopMp3(); }
    void playLocalAudio(const std::string& path, bool autoPlay, CachedMusic::OnMp3PlayProcess progress,
                        CachedMusic::OnMp3PlayEnd end) {
        music.playLocalAudio(path, autoPlay, std::move(progress), std::move(end));
    }
    void loadPlayLocalAudio(const std::string& url, bool autoPlay, CachedMusic::OnMp3PlayProcess progress,
                            CachedMusic::OnMp3PlayEnd end) {
        music.loadPlayLocalAudio(url, autoPlay, std::move(progress), std::move(end));
    }

    CachedMusic music;

protected:
    void onCreated() override { music.source.reset(&this->node().template add<AudioSource>()); }
    void onFrame() override { music.frame(); }
};

class HandCatchMonsterPlayBGM final : public CachedMusicPlayer<HandCatchMonsterPlayBGM> {
public:
    static void describe(Type<HandCatchMonsterPlayBGM>&) {}
};

class BodyPercussionPlayBGM final : public CachedMusicPlayer<BodyPercussionPlayBGM> {
public:
    static void describe(Type<BodyPercussionPlayBGM>&) {}
};

} // namespace pellomar
