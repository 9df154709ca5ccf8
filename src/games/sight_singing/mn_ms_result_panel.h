// The result panel of sight-singing: stars, a grade with its picture, a pass or retry text, the sung staff lent by
// the game, buttons to sing again, go on or skip, the child's recording to listen to, and a share sheet. In segment
// practice it counts 8 seconds down and then goes on by itself. The game fills its fields and callbacks, calls
// `showStave` and `showPanel`, and hears the buttons through `onButtonClickCallback`.
#pragma once

#include "platform/base/callback.h"
#include "platform/data/json.h"
#include "platform/scene/behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class Text;
class Sprite;
class StarComponent;

class MNMSResultPanel final : public Behaviour {
public:
    enum class ButtonType { GoNext = 0, PlayAgain = 1, Skip = 2 };
    using onButtonClick = Callback<void(int buttonType, int score)>;
    using Action = Callback<void()>;

    static void describe(Type<MNMSResultPanel>& type);
    /// Seconds of the segment count-down.
    static constexpr int kCountDownSeconds = 8;
    /// The panel's own pass marks: a total over this passes, a segment at this accuracy passes.
    static constexpr float kPassTotal = 39, kLowTotal = 19, kSegmentPass = 0.6f;

    // Template.
    Ref<Node> stavePraentObj, topPanelObj, replayButton, goNextButton, sharePanel, shareButton, playAudioButton;
    Ref<Image> levelImage, playAudioButtonImage, playAudioCircleImage;
    Ref<Text> levelText, descText, countDownText, goNextText;
    std::shared_ptr<Sprite> audioPlaySprite, audioPauseSprite;
    std::vector<std::shared_ptr<Sprite>> LevelImageSprites;
    Ref<StarComponent> starComponent1, starComponent2, starComponent3, starComponent4;

    // Set by the game.
    std::string mp3FilePath;
    /// The take the recording belongs to: its upload waits for the MP3.
    std::string recordTakeId;
    int playTimes = 0;
    int isSection = 0;
    int segmentPlayTimes = 0;
    float segmentPercentage = 0;
    int score = 0;
    int level = 0;
    JsonNode shareInfo;
    bool passed = false;
    bool isPlayGameAll = false, isWholePlay = false;
    bool inResultPanel = false;
    onButtonClick onButtonClickCallback;
    Action onPanelClosedCallback, onDefaultCallBack, onNextPlayCallBack, onResetCallBack, onInitSegmentCallBack;
    Action playAllAction;

    void showPanel(float asrRightPercent, float pitchRightPercent, float rhythmRightPercent, const std::string& mp3Path,
                   int times, float eachSegmentPercentage, bool isWholeSection, bool isPlayAll, int inLiveMode,
                   const std::string& qvt_url, float qvt_time);
    /// Takes the game's staff (its notation layer's node) into the panel.
    void showStave(Node& staffNode, bool isCombine);
    void closePanel();
    void setAudioPlayStatus(bool isPlaying);
    void setAudioPlayProgress(float progress);

    void onReplayClick();
    void OnNextButtonClick();
    void onPlayAudioClick();
    void onShareClick();
    void onShareTarget(int platform);
    void onShareCancel();

    bool isOpen() const;

protected:
    void onCreated() override;

private:
    Routine CountDown();
    void startCountDown();
    void stopCountDown();
    void uploadRecord(const std::string& qvtUrl, float qvtTime);
    void setGoNext(bool shown, const char* words);

    bool countingDown = false;
};

} // namespace pellomar
