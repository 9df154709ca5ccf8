// Numbered-notation practice, as a lesson resource (a score, or a score with its teacher's video) and as the heart
// of the numbered-score scene: a count-down, the line playing and listening, and at its end the grade, the branch's
// pass rule, the result record and panel, and the score report.
#pragma once

#include "engines/score/game_score.h"
#include "lesson/model/resource_objects.h"
#include "lesson/model/timed_moves.h"
#include "platform/anim/tween.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"
#include "game_kit/results/pass_rule.h"
#include "lesson/branches/bit_branch_timeline_layer.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class NumberedScoreLayer;
class APIRequest;
class ItemOperate;
class BITVideoPlayer;
class MediaPlayer;
enum class VideoEvent;
enum class VideoError;

enum class NSShowStyle { BranchTimeLine = 0, MasterTimeLine = 1, MusicScore = 2, Editor = 3 };

/// The scorer's counts of a run: early, late and on-time beats of those judged.
BeatCounts countsOf(const GameScore& score);

class NumberedScorePractice final : public Behaviour, public ZIR::IBITResourceStaveObject, public IBITBranchPractice {
public:
    static void describe(Type<NumberedScorePractice>& type);
    static inline const std::string kTemplate = "prefabs/stave/numberedscorepractice.lua";
    static inline int COUNTDOWN_TIME = 4;
    static NumberedScorePractice* Create(Node* parent = nullptr);

    Ref<NumberedScoreLayer> numberedScoreLayer;
    Ref<Node> countdownContentNode, countdownText, scoreText;
    /// The teacher's video over the line, for a score that comes with one.
    Ref<BITVideoPlayer> _videoPlayer;
    Ref<Node> _videoPlayerNode;
    Callback<void()> _playNextCallback;

    // Scene face.
    void initAudioWarp();
    void initData(const std::string& scorePath, const std::string& backgroundPath, const std::string& videoPath);
    void resetShowStyle(NSShowStyle style);
    /// Loads the teacher's video (an empty path: none) and places it over the line, 16:9.
    void initVideo(const std::string& path = "");
    void OnVideoEvent(MediaPlayer& player, VideoEvent event, VideoError error);
    bool videoShown() const { return hasVideo; }
    void Play();
    void Pause();
    void Reset();
    void Back();
    void BranchPlay();
    void BranchPause();
    void CountdonwStart(int seconds);
    void CountdownStop();
    bool countingDown() const { return isCountingDown; }

    // Branch face.
    void ShowAsBranchTimeline(Node& parent, const ZIR::BITResourcePtr& resource, const ZIR::BITEvent* event,
                              ZIR::OnBranchBackCallBack back);
    void setPassRule(int index, int resourceId, const std::vector<int>& rule);
    // As a branch of the lesson's branch layer.
    void ShowEvent(Node& parent, const ZIR::BITResourcePtr& resource, ZIR::BITShowMode mode,
                   const ZIR::BITEvent& event) override;
    void setBranchCallbacks(Callback<void()> onSuccess, Callback<void()> onNext, ZIR::OnBranchBackCallBack onBack) override;
    void branchPlay() override { BranchPlay(); }
    void branchPause() override { BranchPause(); }

    // Lesson face.
    void registerStaveDataCallback(ZIR::onStaveDataCallBack c) override { staveDataCallback = std::move(c); }
    void registerSetIndexCallback(ZIR::onSetIndexCallBack c) override { setIndexCallback = std::move(c); }
    void setRecognizeEnable(bool enable) override;
    void setRecognizeMode(int mode) override;
    void BITPlay(const ZIR::BITEvent& event, int curTime, bool isPlay, float speed = 1.0f) override;
    void BITPause(const ZIR::BITEvent* event, bool userPaused) override;
    void DoEvent(const ZIR::BITEvent& event, int curTime) override;
    void onClose() override;
    void registerRemoveCallback(Node*, ZIR::onResRemoveCallBack c) override { removeCallback = std::move(c); }
    void registerOpreateCallback(Node*, ItemOperate* overlay, ZIR::onResRemoveCallBack remove,
                                 ZIR::onRecognizeClickCallback recognize) override;
    bool isShowing() override { return node().activeInHierarchy(); }
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return _curBITResource; }
    void Show(Node& parent, const ZIR::BITResourcePtr& resource, ZIR::BITShowMode mode) override;
    void Hidden() override;
    void registerEndCallback(ZIR::onEndCallBack c) { endCallback = std::move(c); }
    void registerPlayCallback(ZIR::onPlayCallBack c) { playCallback = std::move(c); }
    void registerPauseCallback(ZIR::onPauseCallBack c) { pauseCallback = std::move(c); }
    void registerScrollCallback(ZIR::onScrollCallBack c) { scrollCallback = std::move(c); }
    /// A lesson's scroll: played against the lesson's clock while it plays, else the position it has reached.
    void Move(const ZIR::BITEvent& event, int curTime, bool isPlay) override;
    /// A live lesson's recorded results: each beat keeps its status and takes its colour.
    void PlaybackData(const ZIR::BITEvent& event, int curTime, bool isPlay) override;
    /// The overlay's play button and recognise button.
    void onPlayClick();
    void onRecognizeClick();
    /// The layer moved: (x, y) of its scroll, 0..1.
    void OnScrollCallback(float x, float y);

    // Live classroom. Mode 0 is no live lesson; from 2 on the practice replays what the classroom sends, and with 3
    // the child may also scroll.
    void setInLiveMode(int mode);
    void setPlayStatus(int status);
    /// A student following another's play cannot scroll.
    void setInSyncFlag(bool flag);
    void setOnPlayEventCallback(ZIR::OnPlayEventCallback c) { onPlayEventCallback = std::move(c); }
    void setOnPauseEventCallback(ZIR::OnPauseEventCallback c) { onPauseEventCallback = std::move(c); }
    void setOnGameOverEventCallback(ZIR::OnGameOverEventCallback c) { onGameOverEventCallback = std::move(c); }
    void setOnClearDataEventCallback(ZIR::OnClearDataEventCallback c) { onClearDataEventCallback = std::move(c); }
    /// The live ending: the classroom hears of a pause at the end and of the game over.
    void OnGameOverForLive();
    // Results recorded for beats of a slot (0 the shown track, 1 the combined one).
    void addStaveData(int slot, int beatIndex, int status);
    void setStaveData(int slot, int beatIndex, int status);
    void clearStaveData(bool resetColors);
    void showBeatNodeStatus();

    // Results.
    void OnGameOverEvent(const GameScore& score);
    void showResultPanle();
    void OnGameResultPlayAgainClick();
    void OnGameResultPlayNextClick();
    void OnGameResultCloseClick() {}
    bool passed() const { return practicePassed; }
    int passedCount() const { return passedTimes; }
    bool gameOver() const { return isGameOver; }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    Routine DisplayGameStartCountDown(int seconds);
    void connectLayer();
    void postLessonScore(int score, const std::string& level);
    void postPlayResult(int score, const std::string& level);
    void collectPlayData(int score, const std::string& level);
    void placeVideo();
    void playVideo(bool play);

    bool isCountingDown = false, inBranchTimeline = false, isGameOver = false;
    bool practicePassed = false, isTeacherPlayMode = false, bIsPassPractice = false;
    ZIR::BITResourcePtr _curBITResource;
    /// Ms into the teacher's video where the score starts.
    float videoOffsetTime = 0;
    bool hasVideo = false, hasBgAudio = false;
    std::string _videoUrl;
    std::string lessonId;
    int resourceId = 0;
    std::vector<int> ruleArr;
    int lockMode = 0, passTimes = 0, passLevel = 0, passedTimes = 0;
    int inLiveMode = 0, recongnizeMode = 2, playStatus = 0;
    ZIR::OnBranchBackCallBack onBranchBackCallBack;
    ZIR::onStaveDataCallBack staveDataCallback;
    ZIR::onSetIndexCallBack setIndexCallback;
    ZIR::onResRemoveCallBack removeCallback;
    ZIR::onRecognizeClickCallback recognizeClickCallback;
    ZIR::onEndCallBack endCallback;
    ZIR::onPlayCallBack playCallback;
    ZIR::onPauseCallBack pauseCallback;
    ZIR::onScrollCallBack scrollCallback;
    ZIR::OnPlayEventCallback onPlayEventCallback;
    ZIR::OnPauseEventCallback onPauseEventCallback;
    ZIR::OnGameOverEventCallback onGameOverEventCallback;
    ZIR::OnClearDataEventCallback onClearDataEventCallback;
    bool inSyncByStudentFlag = false;
    ZIR::TimedMoves scrollMoves_;
    Tween progressTween_;
    Ref<ItemOperate> curItemOperate;
    bool connected_ = false;
    // Requests in flight; kept so that their replies find them.
    std::vector<std::shared_ptr<APIRequest>> requests_;
};

} // namespace pellomar
