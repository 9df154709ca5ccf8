// The tablature practice page: a score on the tab stave layer that scrolls while the child plays the real guitar or
// ukulele, judged beat by beat by the recogniser, graded at the end and posted by the route of its setting. It runs
// as the scene "StavePractice" (free practice, in-class practice, challenge) and as the lesson's stave branch
// (resource types 6, 7 and 8), where a pass rule [lockMode, passTimes, passLevel] can hold the lesson.
//
// The stave layer owns scrolling, listening, scoring and sound; the page owns the modes, the controls, the camera of a
// challenge and the result.
#pragma once

#include "game_kit/base/play_marks.h"
#include "lesson/branches/stave_branch_practice.h"
#include "lesson/model/resource_objects.h"
#include "lesson/panels/transfer_panel.h"
#include "notation/tablature/cc_stave_layer.h"
#include "lesson/model/live_class_records.h"
#include "platform/anim/tween.h"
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
class BITVideoPlayer;
class Dropdown;
class MediaPlayer;
class RawImage;
class Sprite;
class StavePracticeSetting;
class RecognizeSettingDialog;
struct GradedTake;
enum class VideoEvent;
enum class VideoError;

class StavePractice final : public Behaviour, public IStaveBranchPractice, public ITransferStavePractice {
public:
    static constexpr const char* kTemplate = "practice/stave/stave_practice_layer.lua";
    static constexpr const char* kSpeedRefused = "评分模式不可调速，请切换到练习模式！";
    static constexpr const char* kLoopRefused = "评分模式不可开启重复，请切换到练习模式！";
    static constexpr const char* kNotPassed = "你还没有过关！！";
    static constexpr const char* kYourTurn = "现在你开始吧";
    static constexpr const char* kVerticalNeedsLogin = "登录后才可使用竖版曲谱哦～";
    /// The page's name in the analytics.
    static constexpr const char* kPageName = "四线谱页";
    /// Hooks of the lesson side (see `registerResultCallback`).
    using StavePracticeResultCallback = ResultParams;
    using StavePracticeApiCallback = ScoreReply;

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
    /// Lets the camera and the lights go and, in a branch, puts the band away and hides the page, telling nobody.
    void close();
    void OnReplayButtonClick() override;
    void OnVideoRecordButtonClick() override;
    /// The camera button as the child taps it.
    void onVideoRecordButtonTap();
    void OnExpandButtonClick() override;
    void registerTransferCallbacks(ResultParams result, ScoreReply reply, Callback<void()> again, Callback<void()> next,
                                   Callback<void()> resultShown) override;
    /// The lesson transfer panel's result hooks: the fields of its own post, its reply, the beat-by-beat result.
    void registerResultCallback(StavePracticeResultCallback result, StavePracticeApiCallback api,
                                ZIR::StaveResultDataCallback data);
    void registerActionCallback(Callback<void()> retry, Callback<void()> goNext, Callback<void()> resultShown);
    void setPassRule(int index, int resId, const std::vector<int>& rule);
    void setInLiveMode(int mode) { inLiveMode = mode; }
    void setCountDown(Node* panel) { _countDownPanel = Ref<Node>(panel); }
    CCStaveLayer* GetStaveLayer() const { return staveLayer.get(); }
    ZIR::BITResourcePtr GetBITResource() const { return _curBITResource; }

    // ---- Playing.
    void OnPlayButtonClick();
    void Play();
    void Pause(bool isStop);
    void Reset();
    void changeGameMode(GameMode mode);
    void onBackClick() { OnBackButtonClick(false); }
    void onSpeedPressed();
    void onSpeedChanged(float value);
    void onSpeedReleased();
    void onLoopToggle(bool on);
    void onMetronomeClick();
    void onBackgroundAudioClick();

    // ---- The mode panel and the top bar.
    void onPracticeModeClick();
    void onScoreModeClick();
    void onListenModeClick();
    void onGameModeClick();
    void OnModeChangeButtonClick();
    void onPassTipsOkClick();
    void onLoopButtonClick();
    void onMoreButtonClick();
    /// Lays the teacher's video (or the camera's picture) out large over a stave in the bottom half, or small beside
    /// a stave across the screen, by turns.
    void resetStaveAndVideoUI();
    void OnStaveVerticalClick();
    void OnTunerButtonClick();
    void OnBluetoothButtonClick();
    void OnVideoContentClick();

    // ---- Tracks.
    void onPlayTrackTextClick();
    void onPlayTrackButtonClick();
    void onTrackChosen(int option);

    // ---- The goal and listener dialogs.
    void onGoalButtonClick();
    void onListenerButtonClick();
    /// Who is listened to: 0 the teacher (the score plays itself), 1 the child, 2 nobody.
    int listenTarget() const;

    // ---- Results.
    void OnGameOver(const GameScore& score);
    void OnGameResultPlayAgainClick();
    void OnGameResultPlayNextClick();
    void OnGameResultCloseClick();
    void OnGameResultHelpClick();
    void OnGameResultSaveWorkClick();
    void showResultPanle();

    // ---- Template links.
    Ref<Node> staveContentNode, playButton, controlContentNode, titleText, timeText, scoreText, scoreContentNode,
        recordTimeNode;
    Ref<Node> modeSettingPanel, moreSettingPanel, cycleSettingPanel, passTipsPanel, passTipsText, speedBlocker;
    Ref<Node> lianxiButton, scoreButton, listenButton, gameButton, gameText;
    Ref<Node> rePlayButton, modeChangeButton, cycleButton, moreButton, videoRecordButton, tunerButton, bluetoothButton,
        expandButton, backButton;
    Ref<Node> metronomeButton, bgAudioButton, playTrackText, playTrackButton, trackHint;
    Ref<Dropdown> trackListDown;
    Ref<Slider> speedSlider;
    Ref<Toggle> cycleToggle;
    Ref<NumberInput> cycleStartNumberInput, cycleEndNumberInput;
    Ref<StavePracticeSetting> practiceSetting;
    Ref<RecognizeSettingDialog> recognizeSetting;
    /// The camera's two previews: the small window with its blinking dot, and the large picture used when there is
    /// no teacher's video.
    Ref<Node> _videoRecordDispalyNode, _videoRecordDot, _videoRecordDisplayBg;
    Ref<RawImage> _videoRecordDispalyImage, _videoRecordDisplayBgImage;
    Ref<BITVideoPlayer> _videoPlayer;
    Ref<Node> videoNode;
    /// The play button's pictures: play, pause, and the two of a filmed take.
    std::shared_ptr<Sprite> bit_stave_play, bit_stave_pause, bit_stave_record, bit_stave_recording;
    /// The scene's vertical-score button, hidden while the page plays.
    Ref<Node> _verticalModeButton;

    // ---- State.
    std::string cid;
    bool isChallenge = false, inBranchTimeline = false, inClassPractice = false, bIsPassPractice = false;
    GameMode _curGameMode = GameMode_Score;
    float staveDuration = 0;
    std::string staveDurationStr;
    bool hasBgAudio = false, hasVideo = false;
    bool isVideoRecordEnable = false, isVideoRecording = false;
    /// The next layout action lays the video out large.
    bool isExpand = true;
    bool isPlaying = false, isBranchPlaying = false, isGameOver = false;
    bool alwaysCountdown = false;
    float playingProgress = 0;
    /// Where the last drag of the band left the score, in seconds from the video's start.
    float playingTimeMs = 0;
    float videoOffsetTime = 0;
    /// 0 shows the first track, 1 the second.
    int playTrackType = 0;
    bool isPaused = false;
    std::string lessonId;
    int resourceId = 0;
    std::vector<int> ruleArr;
    int lockMode = 0, passTimes = 0, passLevel = 0, passedTimes = 0;
    bool practicePassed = true;
    std::string _titleStr, _qvtName, _qvtPath, _recordVideoPath, _videoUrl;
    ZIR::BITResourcePtr _curBITResource;
    int inLiveMode = 0;
    ZIR::OnBranchBackCallBack onBranchBackCallBack;
    Callback<void(bool)> onBranchPlayStatesChange;
    ResultParams resultCallback;
    ScoreReply apiDataCallback;
    ZIR::StaveResultDataCallback resultDataCallback;
    Callback<void()> retryPractice, goNextPractice, onResultPanelShow;
    Ref<Node> _countDownPanel;

    /// The last work record a challenge or free practice saved, as it travels (Base64 of its JSON text).
    std::string savedWork;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
    void onPause(bool paused) override;
    void onDestroyed() override;

private:
    void setUpAlone();
    void initVideo(const std::string& path);
    void OnVideoEvent(MediaPlayer& player, VideoEvent event, VideoError error);
    void playVideo(bool play);
    void seekVideo(float ms);
    void onStaveScroll(float xPercent);
    void fillTrackList();
    void refreshTrackView();
    void showTrack(int track);
    void refreshPassTips();
    void _resetTopButtonsStatus();
    void selectModeButton(const Ref<Node>& button);
    void showCameraPreview(bool on);
    void blinkDot(bool on);
    void setPlayPicture(bool playing);
    void pauseRecordClock();
    void handResultData(const GradedTake& take);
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
    /// Closes the result panel and brings back what of the page waited under it.
    void closeResult();
    /// The band, the teacher's video, the camera's pictures, the running score and the page's controls wait under
    /// the result panel: the panel shows only its own numbers and buttons.
    PlayMarks underResult;
    void leaveBranch(bool timelineClick);
    void openCamera();
    void releaseCamera();
    void startCapture();
    void endCapture(bool deleteFile);
    bool captureExists() const;
    std::shared_ptr<APIRequest> request(int timeoutSeconds = 0);

    Ref<CCStaveLayer> staveLayer;
    bool ownsStave_ = false;
    /// The mode button that stands for the current mode, in its selected look.
    Ref<Node> _lastModeButton;
    Tween playFade_, dotBlink_;
    float captureStarted_ = -1, capturedBefore_ = 0;
    int shownSecond_ = -1;
    bool speedChanging_ = false;
    std::vector<std::shared_ptr<APIRequest>> requests_;
    Ref<ChordAlertPanel> _chordAlertPanel;
};

} // namespace pellomar
