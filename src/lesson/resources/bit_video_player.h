// The lesson's second video over the main one, and the plain video view that games and practices embed: they drive
// it only through Load, Seek, Play, Pause, setMuteAudio, setSpeed and setScaleMode.
#pragma once

#include "lesson/resources/bit_media_view.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/video/video_display.h"
#include "platform/video/video_player.h"

namespace pellomar {

class MediaPlayer;

class BITVideoPlayer : public BITMediaView {
public:
    static constexpr const char* kTemplate = "lesson/bit_video_player.lua";
    /// Frames a play or pause waits at most for a seek to end.
    static constexpr int kSeekWaitFrames = 20;

    static void describe(Type<BITVideoPlayer>& type);
    static BITVideoPlayer* Create();

    void Load(const std::string& url);
    void setSpeed(float rate);
    void setVolume(float volume);
    void setMuteAudio(bool mute);
    void setUVRect(glm::vec4 rect);
    void setScaleMode(ScaleMode mode);
    void StopCheckSeek();
    void OnVideoEvent(MediaPlayer& player, VideoEvent event, VideoError error);

    Ref<MediaPlayer> _mediaPlayer;
    Ref<VideoDisplay> _displayUGUI;
    std::string curVideoUrl;

protected:
    void onCreated() override;
    ZIR::ResourceType stripType() const override { return ZIR::ResourceType_Video; }
    void open(const std::string& path) override;
    void rewind() override;
    float durationMs() const override;
    float positionMs() const override;
    void moveTo(float ms) override;
    void SetMediaPlayState(bool isPlay) override;
    bool isMediaPlaying() const override;
    bool isVideo() const override { return true; }

private:
    Routine onSeekOver();
};

class BITAudioPlayer : public BITMediaView {
public:
    static constexpr const char* kTemplate = "lesson/bit_audio_player.lua";

    static void describe(Type<BITAudioPlayer>& type);
    static BITAudioPlayer* Create();

    Ref<AudioSource> _audioSource;
    std::unique_ptr<AudioClip> _audioClip;

protected:
    void onCreated() override;
    ZIR::ResourceType stripType() const override { return ZIR::ResourceType_Audio; }
    void open(const std::string& path) override;
    void rewind() override;
    float durationMs() const override;
    float positionMs() const override;
    void moveTo(float ms) override;
    void SetMediaPlayState(bool isPlay) override;
    bool isMediaPlaying() const override;
    bool isVideo() const override { return false; }
};

} // namespace pellomar
