// The volume-lamp games: the child sings or speaks for a fixed time, and the louder the voice, the more lamps light
// and the further the glow reaches. Two looks of one game: the older one (type 22) slides a glow across the lamps,
// the firefly one (type 32) fades it in. When the time runs out the game counts as passed.
#pragma once

#include "game_kit/base/little_game_base.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Button;
class Image;
class Slider;
class Sprite;
class Text;
template <class T>
class Type;

/// The play record: written to the log when the game pauses and ends.
struct PitchGameResuleDataClass {
    bool isPass = false;
    /// Frames in which the lamp count jumped by more than five.
    int volumChangeCount = 0;
    /// Starts, counted by `OnReplayClick`.
    int rePlayCount = 0;
    std::string toJson() const;
};
using NewPitchGameResuleDataClass = PitchGameResuleDataClass;

/// What the two looks do differently.
struct PitchGameLook {
    enum class Mask { Slide, Fade };
    int gameType = 22;
    int lampCount = 13;
    /// Added to the whole decibels to give the lamp count.
    int decibelOffset = 24;
    Mask mask = Mask::Slide;
    /// The clock runs only in the live mode's long lesson form.
    bool liveModeLongTime = false;
    /// Whether the time display follows the template's own switch (the older look) or the framework's.
    bool timeFromTemplate = true;
    bool logsVolume = false;
    /// What the end card says after a round in which no lamp lit.
    const char* silentWords = "这次小灯泡一盏也没有亮，大声唱一唱试试吧！";
    /// What the lamps are called and counted in, for the card of a round that lit only a few.
    const char* lampName = "小灯泡";
    const char* lampMeasure = "盏";
};

/// What the end card says of a round whose brightest moment lit `mostLamps`, and which kept at least half the lamps
/// lit for `brightSeconds` of its `playedSeconds`: a voice that lit at least half the lamps for a third of the round
/// or more sang the round and wins it, with stars for how far it reached; a few lamps lit (a cough, a tap near the
/// microphone), or a bright moment now and then (a shout or two), is not cheered, and the card says what lit; a
/// round without a light heard no voice.
GameVerdict volumeRoundVerdict(int mostLamps, float brightSeconds, float playedSeconds, const PitchGameLook& look);

/// The lamp count for a record volume: whole decibels plus the look's offset, within the look's lamps.
int lampCountFor(float volumeDb, const PitchGameLook& look);

class PitchGameCtrl : public LittleGameBase {
public:
    static void describe(Type<PitchGameCtrl>& type);
    static constexpr float kRoundSeconds = 30;
    static constexpr float kLiveSeconds = 600;
    static constexpr int kTotalTime = 600;
    /// A jump larger than this many lamps in one frame counts as a volume change.
    static constexpr int kVolumeJump = 5;

    PitchGameCtrl();

    static inline float volum = -120;

    // Template references.
    std::shared_ptr<Sprite> speakSprite;
    std::shared_ptr<Sprite> listenSprite;
    /// When set, the time does not run and its display is hidden (older look only).
    bool isMiniGame = false;

    PitchGameResuleDataClass resultData;
    int currentVolum = 0;
    /// The most lamps lit at once in this round.
    int mostLamps = 0;
    /// Seconds of this round played, and of them those with at least half the lamps lit.
    float playedSeconds = 0;
    float brightSeconds = 0;
    float screenWidth = 1334;
    float data = 0;
    float time = kLiveSeconds;
    bool isPause = true;
    glm::vec3 minVec{0, 0, 0};
    int mode = 0;
    std::string gameId;
    bool isRecording = false;
    int inLiveMode = 0;
    int curIntegral = 0;
    int curShowIntegralTime = 0;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    /// A hidden instance from the template, for hosts that make the game themselves.
    static PitchGameCtrl* Create(int gameType = 22);
    void Init();
    void OnPause();
    void OnPlay() { isPause = false; }
    void OnReplayClick();
    std::string CommitResuleData() const { return resultData.toJson(); }
    void OnGoClick() {}
    void OnBackClick() {}
    void setRecognizeEnable(bool on);
    void freeAudioProcess() { stopAudioProcess(); }
    static void recordVolumeCallback(float db);

    // Hosts that make the firefly game themselves.
    void setInLiveMoce(int liveMode) { inLiveMode = liveMode; }
    void setData(const std::string& json);
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) { keepResultCallback(std::move(callback)); }
    void SetField(int integral, int showIntegralTime);

    const PitchGameLook& look() const { return look_; }
    /// The result JSON the host receives.
    std::string resultJson() const;
    int litLamps() const { return currentVolum; }

protected:
    explicit PitchGameCtrl(PitchGameLook look);
    void onCreated() override;
    void onFrame() override;
    void onDisabled() override;

private:
    void initData(const JsonNode& node);
    void changLampColor(int n);
    void showLevel(int n);
    void restMask(bool immediately);
    void OnGameEnd();
    void startAudioProcess();
    void stopAudioProcess();
    float roundSeconds() const;
    bool timeRuns() const;
    bool timeHidden() const;
    void showTime();

    PitchGameLook look_;
    Ref<Node> lampTrans;
    Ref<Node> maskImgPos;
    Ref<Image> maskImage;
    Ref<Button> backBtn;
    Ref<Slider> progressSlider;
    Ref<Text> timeText;
    Ref<Node> timeObj;
    Ref<Image> microphoneImg;
    std::vector<Ref<Node>> litImages;
    bool initialised = false;
};

/// The firefly look (type 32).
class NewPitchGameCtrl final : public PitchGameCtrl {
public:
    static PitchGameLook fireflies();
    NewPitchGameCtrl();
};

} // namespace pellomar
