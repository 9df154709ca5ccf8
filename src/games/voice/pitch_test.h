// The pitch test: while the child sings, a chick flies up a scale. The heard pitch and the loudness give a height in
// metres or kilometres; the best height reached is kept, and reported when the count-down bar runs out.
#pragma once

#include "engines/audio/pitch_listener.h"
#include "game_kit/base/little_game_base.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Button;
class Image;
class RawImage;
class Scrollbar;
class Slider;
class Text;
class Texture;
template <class T>
class Type;

/// "990m", "1.00km": a height under 1000 in metres, else in kilometres with two decimals.
std::string pitchTestHeightText(int value);

/// Combines a heard pitch and volume into the raw climb value, keeping the last accepted pair.
struct PitchTestFilter {
    float maxPitchRange = 987.79f;
    float maxVolumeRange = -90;
    float curPitchValue = 0;
    float curVolumeValue = 0;
    float lerpValue = 0.1f;
    float filter(float pitch, float volume, float weight);
};

class PitchTest : public LittleGameBase {
public:
    static void describe(Type<PitchTest>& type);
    static constexpr const char* kCountDown = "CountDown";
    /// Without a frequency for this long, the pitch falls to 0.
    static constexpr float kPitchHoldSeconds = 0.2f;

    static inline Ref<PitchTest> pitchTest;
    static inline float audioPitchResult = 0;
    static inline float audioVolumeResult = 0;

    // Template values.
    std::vector<std::shared_ptr<Texture>> textureChinckStatus;
    std::shared_ptr<Texture> textureChinckDown;
    float volumeWeight = 0.2f;
    float lerpValue = 0.1f;
    float maxPitchRange = 987.79f;
    float maxVolumeRange = -90;

    int inLiveMode = 0;
    int indexChickStatus = 0;
    bool isPlayFlag = false;
    float finalRange = 0;
    int curIntegral = 0;
    int curShowIntegralTime = 0;
    int countdown = 0;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}
    void BranchStop();

    static PitchTest* Create();
    void SetData(const std::string& json);
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) { keepResultCallback(std::move(callback)); }
    void SetField(int integralValue, int showTime);
    void SetInLiveMode(int mode) { inLiveMode = mode; }
    static float GetFinalRange(float pitchRange, float volumeRange, float pitchWeight, float volumeWeight) {
        return pitchRange * pitchWeight + volumeRange * volumeWeight;
    }

    void RecordVolumeCallback(float db);
    void TuneCallBack(float fre, float amp);
    void SetPitchZero() { audioPitchResult = 0; }
    float FilterData(float pitch, float volume, float weight);

    int CurHeight() const { return curHeight; }
    void CurHeight(int value);
    int MaxAudioValue() const { return maxAudioValueRecord; }
    void MaxAudioValue(int value);
    void clearRecord() { MaxAudioValue(0); }
    std::string resultJson() const;

protected:
    void onCreated() override;
    void onFrame() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    void _initData(const JsonNode& root);
    /// Outside the main host app the game starts the audio engine itself, and frees it when it goes.
    void InitAudioProcess();
    void StartAudioProcess();
    void StopAudioProcess();
    void onCountDownEnd();
    Routine SetChickPos(bool up);
    void showChick(const std::shared_ptr<Texture>& picture);

    Ref<Button> buttonBack, buttonClearRecord;
    Ref<Image> imageMicrophone;
    Ref<Text> textMaxRecord, textCurHeight;
    Ref<Scrollbar> scrollbarValue;
    Ref<RawImage> rawImageChick;
    Ref<Slider> Image_Progress;
    PitchTestFilter filter;
    PitchSubscription listening;
    int curHeight = 0;
    int maxAudioValueRecord = 0;
    /// A sung pitch reached the game in this run: a silent run climbs on the room's noise alone and is not won.
    bool heardVoice = false;
    bool ownsEngine = false;
    float screenHeight = 750;
};

} // namespace pellomar
