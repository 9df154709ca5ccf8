// The tablature practice page: a score on the tab stave layer that scrolls while the child plays the real guitar or
// ukulele, judged beat by beat by the recogniser, graded at the end and posted by the route of its setting. It runs
// as the scene "StavePractice" (free practice, in-class practice, challenge) and as the lesson's stave branch
// (resource types 6, 7 and 8), where a pass rule [lockMode, passTimes, passLevel] can hold the lesson.
//
// The stave layer owns scrolling, listening, scoring and sound; the page owns the modes, the controls, the camera of a
// challenge and the result.
#pragma once

#include "lesson/branches/stave_branch_practice.h"
#include "lesson/model/resource_objects.h"
#include "lesson/panels/transfer_panel.h"
#include "notation/tablature/cc_stave_layer.h"
#include "platform/scene/behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class ChordAlertPanel;

template <class T>
class Type;
class Text;
class Slider;
class Toggle;
class NumberInput;
class APIRequest;
struct GradedTake;

class StavePractice final : public Behaviour, public IStaveBranchPractice, public ITransferStavePractice {
public:
    static constexpr const char* kTemplate = "practice/stave/stave_practice_layer.lua";
    static constexpr const char* kSpeedRefused = "评分模式不可调速，请切换到练习模式！";
    static constexpr const char* kLoopRefused = "评分模式不可开启重复，请切换到练习模式！";
    static constexpr const char* kNotPassed = "你还没有过关！！";
    static constexpr const char* kYourTurn = "现在你开始吧";

    /// The kinds of score description met in the posts.
    enum class GameMusicType { Course = 0, Scores = 1, Challenge = 2, Network = 3 };

    static void describe(Type<StavePractice>& type);
    /// A hidden page from its template.
    static StavePractice* Create(Node* parent = nullptr);

    // ---- The lesson branch.
    void ShowAsBranchTimeline(Node& parent, ZIR::IBITResourceObject* staveLayer, const ZIR::BITResourcePtr& resource,
                              const ZIR::BITEvent& event, ZIR::OnBranchBackCallBack backCallback,
                              const std::string& lessonId, bool isOnLive) override;
    void Hidden() override;
    bool isActive() override { return node().activeSelf(); }
    Node& GetGameObject() override { return node(); }
    void setPlayStatesChange(Callback<void(bool)> callback) override { onBranchPlayStatesChange = std::move(callback); }
    void BranchPause() override;
    void BranchPlay() override;
    void OnBackButtonClick(bool timelineClick) override;
    void OnReplayButtonClick() override;
    void OnVideoRecordButtonClick() override;
    void OnExpandButtonClick() override {}
    void registerTransferCallbacks(ResultParams result, ScoreReply reply, Callback<void()> again, Callback<void()> next,
                                   Callback<void()> resultShown) override;
    void setPassRule(int index, int resId, const std::vector<int>& rule);
    void setInLiveMode(int mode) { inLiveMode = mode; }
    CCStaveLayer* GetStaveLayer() const { return staveLayer.get(); }

    // ---- Playing.
    void OnPlayButtonClick();
    void Play();
    void Pause(bool isStop);
    void Reset();
    void changeGameMode(GameMode mode);
    void onPracticeModeClick();
    void onScoreModeClick();
    void onListenModeClick();
    void onModeButtonClick();
    void onBackClick() { OnBackButtonClick(false); }
    void onSpeedPressed();
    void onSpeedChanged(float value);
    void onLoopButtonClick();
    void onMoreButtonClick();
    void onLoopToggle(bool on);
    void onMetronomeClick();
    void onBackgroundAudioClick();

    // ---- Results.
    void OnGameOver(const GameScore& score);
    void OnGameResultPlayAgainClick();
    void OnGameResultPlayNextClick();
    void OnGameResultCloseClick();
    void OnGameResultHelpClick();
    void OnGameResultSaveWorkClick();
    void showResultPanle();

    // ---- Template links.
    Ref<Node> staveContentNode, playButton, titleText, timeText, scoreText, modeSettingPanel, moreSettingPanel,
        cycleSettingPanel, speedBlocker;
    Ref<Node> modeChangeButton, cycleButton, moreButton, videoRecordButton, recordDot, backButton;
    Ref<Slider> speedSlider;
    Ref<Toggle> cycleToggle;
    Ref<NumberInput> cycleStartNumberInput, cycleEndNumberInput;

    // ---- State.
    std::string cid;
    bool isChallenge = false, inBranchTimeline = false, inClassPractice = false, bIsPassPractice = false;
    GameMode _curGameMode = GameMode_Score;
    float staveDuration = 0;
    std::string staveDurationStr;
    bool hasBgAudio = false;
    bool isVideoRecordEnable = false, isVideoRecording = false;
    bool isPlaying = false, isBranchPlaying = false, isGameOver = false;
    bool alwaysCountdown = false;
    float playingProgress = 0;
    std::string lessonId;
    int resourceId = 0;
    std::vector<int> ruleArr;
    int lockMode = 0, passTimes = 0, passLevel = 0, passedTimes = 0;
    bool practicePassed = true;
    std::string _titleStr, _qvtName, _qvtPath, _recordVideoPath;
    ZIR::BITResourcePtr _curBITResource;
    int inLiveMode = 0;
    ZIR::OnBranchBackCallBack onBranchBackCallBack;
    Callback<void(bool)> onBranchPlayStatesChange;
    ResultParams resultCallback;
    ScoreReply apiDataCallback;
    Callback<void()> retryPractice, goNextPractice, onResultPanelShow;

    /// The last work record a challenge or free practice saved, as it travels (Base64 of its JSON text).
    std::string savedWork;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    void setUpAlone();
    void attachStave();
    void writeTitle();
    void refreshTime();
    void fitControls();
    void closePanels();
    void postResult(const GradedTake& take);
    void postLessonScore(const GradedTake& take);
    void postInClass(const GradedTake& take);
    void postChallenge(const GradedTake& take);
    void postFreePractice(const GradedTake& take);
    void onScoreReply(bool ok, const std::string& text, bool practiceList);
    void openPanelLater();
    Routine panelAfter(float seconds);
    void leaveBranch(bool timelineClick);
    void openCamera();
    void releaseCamera();
    void startCapture();
    void endCapture(bool deleteFile);
    bool captureExists() const;
    std::shared_ptr<APIRequest> request(int timeoutSeconds = 0);

    Ref<CCStaveLayer> staveLayer;
    bool ownsStave_ = false;
    std::vector<std::shared_ptr<APIRequest>> requests_;
    Ref<ChordAlertPanel> chordPopup;
};

} // namespace pellomar
