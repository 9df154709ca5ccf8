// The cursor-fish practices: a child plays a ukulele or guitar score along the cursor fish's strip (notation/fish),
// in a lesson branch, as homework or as a mini-game, and in the cursor-fish scene. Around the strip the practice
// adds the guide video, the count-down, filming the child, and at the end the grade, the branch's rule, the score
// post and the one result panel with its buttons (game_kit/results/lesson_run_end.h).
//
// The listening practice (type 47) and the demo practice (type 65) are one class and a table of their differences
// (`CursorFishLook`); `CursorFishGamePractice` and `CursorFishDemoGamePractice` keep their given names. The demo
// listens to nothing: its strip takes every beat as played, and its run reports once, (2, 0, 0, 0, 0, 5, …).
//
// A run of the listening practice ends on the result panel; its next button leaves the practice and tells the host
// (0, 0, 0, 0, 0, 6, …). A rule in the game data ("clear_times", "clear_level", and "lockMode" beside them) counts
// every attempt: the practice passes after `clear_times` attempts, or at once by one at `clear_level` or better.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/results/lesson_run_end.h"
#include "lesson/model/resource_objects.h"
#include "lesson/model/timed_moves.h"
#include "notation/fish/fish_strip.h"
#include "platform/scene/routine.h"
#include "recording/capture/practice_filming.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class BITVideoPlayer;
class Text;
class RawImage;

/// How the two practices differ.
struct CursorFishLook {
    /// Wraps the demo strip: no listening, grading, post, camera or panel; the strip reports its own run.
    bool demo;
};

class CursorFishPractice : public LittleGameBase, public ZIR::IBITResourceObject {
public:
    enum class NSShowStyle { BranchTimeLine = 0, MasterTimeLine = 1, MusicScore = 2, MusicScoreVideo = 3, Editor = 4 };

    static void describe(Type<CursorFishPractice>& type);
    static constexpr int COUNTDOWN_TIME = 3;

    // ---- The mini-game contract.
    void InitData(const JsonNode& node) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}
    void setCallbackDone() override;

    // ---- Hosts.
    void SetData(const std::string& _qvtPath, const std::string& _musicPath, const std::string& _videoPath);
    void setData(const std::string& json);
    void ShowAsPassPractice(const ZIR::BITResourcePtr& staveResource, int pMode);
    void ShowAsBranchTimeline(const ZIR::BITResourcePtr& staveResource, int subType, int pMode, int historyPassedTime);
    void Play();
    void Pause();
    void Reset();
    void Back();
    void CountdonwStart(int countTime);
    void CountdownStop();
    void VideoRecordCallBack();
    void resetShowStyle(NSShowStyle style);
    void InitGameScoreChangedCallBack();
    void InitStaveGameOverEventCallBack();
    /// Hooks of a practice sequence: retry (kept), go to the next practice, and the result panel shown.
    void registerActionCallback(Callback<void()> retry, Callback<void()> goNext, Callback<void()> onResultPanle);
    /// The practice list's own score fields for a take, and the reader of its reply.
    void registerResultCallback(ScoreFieldsHook fields, LessonRunEnd::ApiDataHook reply);
    void registerEndCallback(ZIR::onEndCallBack c) { endCallback = std::move(c); }
    void registerStaveDataCallback(ZIR::onStaveDataCallBack c) { staveDataCallback = std::move(c); }
    void registerPlayCallback(ZIR::onPlayCallBack c) { playCallback = std::move(c); }
    void registerPauseCallback(ZIR::onPauseCallBack c) { pauseCallback = std::move(c); }
    void registerScrollCallback(ZIR::onScrollCallBack c) { scrollCallback = std::move(c); }
    void registerSetIndexCallback(ZIR::onSetIndexCallBack c) { setIndexCallback = std::move(c); }
    void OnScrollCallback(float xPercent, float yPercent);
    void OnSetIndexCallback(int index, int beatIndex);

    // ---- The lesson's button strip over the practice.
    void onPlayClick();
    void onRecognizeClick();
    void onRemoveClick() { onClose(); }

    // ---- Result panel buttons.
    void OnGameResultPlayAgainClick();
    void OnGameResultPlayNextClick();
    /// The card's way home, for a take that leaves the practice unpassed: leaves as going on would.
    void OnGameResultLeaveClick();
    void OnGameResultCloseClick();
    void OnGetHelpClick();

    // ---- The lesson resource.
    void Show(Node& parent, const ZIR::BITResourcePtr& res, ZIR::BITShowMode mode) override;
    void Hidden() override;
    void BITPause(const ZIR::BITEvent*, bool) override { BranchPause(); }
    void BITPlay(const ZIR::BITEvent&, int, bool, float = 1.0f) override { BranchPlay(); }
    void Move(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) override;
    void PlaybackData(const ZIR::BITEvent&, int, bool) override;
    void DoEvent(const ZIR::BITEvent& bitEvent, int curTime) override;
    void onClose() override;
    void registerRemoveCallback(Node*, ZIR::onResRemoveCallBack c) override { removeCallback = std::move(c); }
    void registerOpreateCallback(Node*, ItemOperate*, ZIR::onResRemoveCallBack r, ZIR::onRecognizeClickCallback c) override;
    bool isShowing() override { return node().activeSelf(); }
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return _curBITResource; }

    // ---- Set in the template.
    Ref<Node> CourseFishGameObject, scoreNode, _videoPlayerNode, captureButton, videoRecordDot, videoRecordDispalyNode,
        videoRecordDisplayBg;
    Ref<Text> scoreText;
    Ref<BITVideoPlayer> _videoPlayer;
    Ref<RawImage> videoRecordDispalyImage, videoRecordDisplayBgImage;

    // ---- State the scene reads or sets.
    /// The wrapped strip (the listening one, or the demo's).
    Ref<FishStrip> courseFishGameLayer;
    FishStrip* layer() const;
    bool isGameScene = false;
    bool isGameOver = false, isBranchPlaying = false, isTeacherPlayMode = false, practicePassed = false;
    bool inBranchTimeline = false, hasVideo = false;
    bool isRecording = false;
    int practiceMode = 0, resourceId = -1, passedTimes = 0, passTipTimes = 0;
    int lockMode = 0, passTimes = 0, passLevel = 0;
    std::vector<int> ruleArr{0, 0, 0};
    std::string lessonId, lessonName, musicUrl, jsonData, _videoUrl;
    bool isVideoRecordEnable() const { return filming_.isVideoRecordEnable; }
    bool isVideoRecording() const { return filming_.isVideoRecording; }
    float staveHeight = 390;
    float videoOffsetTime = 0;
    /// Hooks of callers outside the practice: the run ended, the demo's again button outside a practice sequence.
    Callback<void()> onGameOver, onGamePlayAgain, goNextPractice, retryPractice, onResultPanelShow, _playNextCallback;
    ZIR::onEndCallBack endCallback;

protected:
    explicit CursorFishPractice(const CursorFishLook& look);
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    void _initData(const JsonNode& node, const std::string& json);
    void initVideo(const std::string& url);
    void playVideo(bool play);
    void OnGameOverEvent();
    void OnGameOverEvent(const GameScore& score);
    void OnGameScoreChanged(const GameScore& score);
    void postTake(const GradedTake& take);
    void collectPlayData(const GradedTake& take);
    void showResultPanle();
    void onDemoResult(int status, int score, int level, int passCut, int allCut, int mode, const std::string& json,
                      const std::string& live, int showIntegralTime, int integral);
    Routine DisplayGameStartCountDown(int n);
    void onStavePlayAfterCountdownCallBack();
    void createVideoProcess();
    void startVideoCapture();
    void pauseVideoCapture();
    void stopVideoCapture();
    void stopVideoProcess();
    void dropUnfinishedTake();
    void hidePreview();
    void hookLayer();

    const CursorFishLook& look_;
    LessonRunEnd runEnd_{*this};
    PracticeFilming filming_;
    ZIR::BITResourcePtr _curBITResource;
    ZIR::TimedMoves scrollMoves_;
    ZIR::onResRemoveCallBack removeCallback;
    ZIR::onRecognizeClickCallback recognizeClickCallback;
    ZIR::onStaveDataCallBack staveDataCallback;
    ZIR::onPlayCallBack playCallback;
    ZIR::onPauseCallBack pauseCallback;
    ZIR::onScrollCallBack scrollCallback;
    ZIR::onSetIndexCallBack setIndexCallback;
    Ref<ItemOperate> curItemOperate;
    ScoreFieldsHook resultCallback;
    LessonRunEnd::ApiDataHook apiDataCallback;
    bool isCountingDown = false;
    bool hooked_ = false;
    // The camera picture was on when the panel was asked for.
    bool recordedThisRun_ = false;
    // What the last run played, for the end card when the child leaves.
    GradedTake lastTake_;
    int lastRight_ = 0, lastCounted_ = 0, lastHeard_ = 0;
    bool hasTake_ = false;
};

class CursorFishGamePractice final : public CursorFishPractice {
public:
    static constexpr int kGameType = 47;
    static inline const std::string kTemplate =
        "GRhythm_CursorFishGame/Prefabs/Prefabs/GRhythm_CursorFishGamePractice";
    static void describe(Type<CursorFishGamePractice>&) {}
    CursorFishGamePractice();
};

class CursorFishDemoGamePractice final : public CursorFishPractice {
public:
    static constexpr int kGameType = 65;
    static inline const std::string kTemplate =
        "GRhythm_CursorFishGame/Prefabs/Prefabs/GRhythm_CursorFishDemoGamePractice";
    static void describe(Type<CursorFishDemoGamePractice>&) {}
    CursorFishDemoGamePractice();
};

} // namespace pellomar
