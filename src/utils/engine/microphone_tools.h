// A press-to-talk recorder on a UI node, its sound conversions (packed bytes, silence trimming, WAV files), and a
// one-shot location query.
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
class AudioSource;

class CMicroPhone : public Behaviour {
public:
    static constexpr std::string_view tag = "C_MicroPhone录音";
    static constexpr int kRate = 14100;
    static constexpr int kSeconds = 10;
    static constexpr float kSilence = 0.12f;
    static constexpr float kGain = 3;
    /// How long a recording waits for the microphone's first sample before it gives up.
    static constexpr float kFirstSampleWait = 2;

    /// The recorder; with a node, press and lift on it start and stop recording.
    static CMicroPhone* Get(Node* go = nullptr, Callback<void()> onPress = {}, Callback<void()> onLift = {});
    static CMicroPhone* instance;

    void S_StartRecord开始录音();
    void S_StopRecord停止录音();
    void S_PrintRecord保存();
    void S_PlayRecord播放录音();
    std::vector<uint8_t> S_Get数据() const;
    AudioClip* clip() const { return clip_.get(); }
    bool recording() const { return recording_; }

    AudioSource* o_audio = nullptr;
    int o_deviceNumber = 0;
    bool o_isShowGUIButton = false;

    /// The sound conversions.
    struct C_声音处理 {
        /// Sample count (4 bytes, big-endian), then the samples as little-endian floats.
        static std::vector<uint8_t> S_音频到数据(const AudioClip* clip);
        /// The reverse; none for fewer than four bytes.
        static std::unique_ptr<AudioClip> S_数据到音频(const std::vector<uint8_t>& zData);
        /// Cuts the quiet start and end, then applies the gain (clamped to full scale); none when all is quiet.
        static std::unique_ptr<AudioClip> S_修剪开头与结尾的静音(const AudioClip& clip, float z最低分贝);
        /// A 16-bit PCM WAV file in `folder`; samples beyond full scale are clamped, never wrapped.
        static bool S_SaveLoacl(const std::string& fileName, const AudioClip& clip, const std::string& folder);
    };

protected:
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    Routine awaitFirstSample();
    std::unique_ptr<AudioClip> clip_;
    bool recording_ = false;
};

/// A one-shot location query: latitude and longitude, or 0 and 0 when the user has not enabled the location
/// service, it does not start within `kStartWaits` seconds, or it fails.
class CGPS {
public:
    static constexpr std::string_view tag = "CGPS";
    static constexpr int kStartWaits = 20;
    static void GetUserPosi(Behaviour& host, Callback<void(float, float)> callback);
};

} // namespace pellomar
