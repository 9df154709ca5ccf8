/*
 * Plays clips and tells their end by waiting out the clip's length in a routine, not by asking the
 * source. A fetch goes through DownLoadMusic, which waits for the loader's answer, keeps the clip
 * and hands it to PlayAudioOneShot.
 */
#include "game_kit/helpers/play_audio_manager.h"

#include "game_kit/media/web_audio.h"
#include "platform/script/type.h"
#include "utils/log/log.h"

namespace pellomar {

namespace {
constexpr const char* kTag = "PlayAudioManager";
}

void PlayAudioManager::describe(Type<PlayAudioManager>& type) {
    type.field("audioSource", &PlayAudioManager::audioSource);
}

void PlayAudioManager::PlayAudioOneShot(AudioSource& source, AudioClip& clip, Action playCallBack,
                                        Action playEndcallback) {
    source.playOneShot(&clip);
    if (playCallBack) playCallBack();
    startRoutine(AudioPlayFinished(clip.length(), playEndcallback));
}

void PlayAudioManager::PlayMp3ForUrl(const std::string& mp3Url, Action playCallBack, Action playEndCall) {
    startRoutine(DownLoadMusic(mp3Url, playCallBack, playEndCall));
}

Routine PlayAudioManager::DownLoadMusic(std::string mp3Url, Action playCallBack, Action playEndCall) {
    audioClip.reset();
    // Shared by the loader's callback and the waiting routine, so neither depends on the other
    // still being there.
    auto result = std::make_shared<std::pair<bool, std::string>>(false, "");
    auto clip = std::make_shared<std::shared_ptr<AudioClip>>();
    WebAudio::load(mp3Url, bind(this, [result, clip](std::shared_ptr<AudioClip> loaded, std::string error) {
                       *clip = std::move(loaded);
                       *result = {true, std::move(error)};
                   }));
    // The flag ends the wait, not the clip, because a failed load brings no clip; in that case
    // neither callback is called.
    co_await wait::until([result] { return result->first; });
    if (!*clip) {
        Log::E(kTag, "下载失败......" + mp3Url + " " + result->second, false);
        co_return;
    }
    // Held in the member because the source gets a plain pointer and the local clip goes when this
    // routine ends.
    audioClip = *clip;
    if (audioSource) PlayAudioOneShot(*audioSource, *audioClip, playCallBack, playEndCall);
}

Routine PlayAudioManager::AudioPlayFinished(float audioTime, Action callback) {
    co_await wait::seconds(audioTime);
    if (callback) callback();
}

} // namespace pellomar
