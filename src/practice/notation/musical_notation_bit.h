// The notation practice as a lesson resource (a staff score, or a staff score with its teacher's video): one notation
// practice layer inside the lesson, with the teacher's video above the staff, a count-in, the running score and the
// lesson's overlay buttons. The lesson's timeline shows, plays, pauses, scrolls and replays it; inside a branch it is
// a scored take with the branch's pass rule (or a teacher's demonstration); picked from the practice list it is a
// scored take without one. A live class drives it through its setters.
//
//   MusicalNotationBIT* view = MusicalNotationBIT::Create();            // the factory, for types 24 and 25
//   view->ShowAsBranchTimeline(content, resource, branchEvent, back, 0, history);
//   view->BranchPlay();                                                // count-in, then the take
//   // at the end: graded, counted against the rule, posted, "NewResultRankPanel"; next leaves through `back`
#pragma once

#include "bridge/api/api_request.h"
#include "engines/score/game_score.h"
#include "game_kit/base/play_marks.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/model/live_class_records.h"
#include "lesson/model/resource_objects.h"
#include "lesson/model/timed_moves.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class BITVideoPlayer;
class ItemOperate;
class JsonNode;
class MediaPlayer;
class MusicalNotationLayer;
class Text;
struct GradedTake;
enum class VideoEvent;
enum class VideoError;

class MusicalNotationBIT final : public Behaviour, public ZIR::IBITResourceStaveObject, public IBITBranchPractice {
public:
    static void describe(Type<MusicalNotationBIT>& type);
    static constexpr const char* kTemplate = "practice/notation/musical_notation_bit.lua";
    static inline int COUNTDOWN_TIME = 4;
    /// A new resource view, inactive.
    static MusicalNotationBIT* Create(Node* parent = nullptr);

    enum class MNShowStyle { BranchTimeLine = 0, MasterTimeLine = 1, Editor = 2 };

    /// (score text, level text, lesson id, resource id text) -> the fields of a practice list's score post.
    using StavePracticeResultCallback =
        std::function<ApiParams(std::string score, std::string level, std::string lessonId, std::string resId)>;
    /// (reply node, success, reply text) of a practice list's score post.
    using StavePracticeApiCallback = std::function<void(const JsonNode& reply, bool ok, const std::string& text)>;

    // From the template.
    Ref<MusicalNotationLayer> mnLayer;
    Ref<Node> countdownContentNode, scoreNode;
    Ref<Text> countdownText, scoreText;
    Ref<BITVideoPlayer> _videoPlayer;
    Ref<Node> _videoPlayerNode;
    /// The page behind a branch's staff and video; the staff's card, which the lesson's overlay buttons stand on.
    Ref<Node> backgroundNode, sheetNode;

    // ---- Showing.
    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void ShowEvent(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode,
                   const ZIR::BITEvent& showEvent) override;
    void ShowAsBranchTimeline(Node& parent, const ZIR::BITResourcePtr& staveResource, const ZIR::BITEvent& bitEvent,
                              ZIR::OnBranchBackCallBack backCallback, int pMode, int historyPassedTime);
    void ShowAsPassPractice(Node& parent, const ZIR::BITResourcePtr& staveResource,
                            ZIR::OnBranchBackCallBack backCallback, int pMode);
    void Hidden() override;
    void onClose() override;
    void Back();
    bool isShowing() override;
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return _curBITResource; }
    void resetShowStyle(MNShowStyle style);
    void resetShowMode(ZIR::BITShowMode mode);

    // ---- Timeline events.
    void BITPlay(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay, float bitSpeed = 1.0f) override;
    void BITPause(const ZIR::BITEvent* bitEvent, bool userPaused) override;
    void Move(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) override;
    void PlaybackData(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) override;
    void DoEvent(const ZIR::BITEvent& bitEvent, int curTime) override;

    // ---- Branch control.
    void BranchPlay();
    void BranchPause();
    void CountdonwStart(int seconds);
    void CountdownStop();

    // ---- The branch layer.
    bool showAsBranch(Node& parent, const ZIR::BITResourcePtr& resource, const ZIR::BITEvent& event,
                      int historyPassedTime) override;
    bool showAsPassPractice(Node& parent, const ZIR::BITResourcePtr& resource, int mode) override;
    void setBranchCallbacks(Callback<void()> onSuccess, Callback<void()> onNext,
                            ZIR::OnBranchBackCallBack onBack) override;
    void branchPlay() override { BranchPlay(); }
    void branchPause() override { BranchPause(); }

    // ---- Callbacks.
    void registerStaveDataCallback(ZIR::onStaveDataCallBack c) override { staveDataCallback = std::move(c); }
    void registerSetIndexCallback(ZIR::onSetIndexCallBack c) override { setIndexCallback = std::move(c); }
    void registerPlayCallback(ZIR::onPlayCallBack c) { playCallback = std::move(c); }
    void registerPauseCallback(ZIR::onPauseCallBack c) { pauseCallback = std::move(c); }
    void registerEndCallback(ZIR::onEndCallBack c) { endCallback = std::move(c); }
    void registerScrollCallback(ZIR::onScrollCallBack c) { scrollCallback = std::move(c); }
    /// Stored only: nothing raises it.
    void registerPlayAfterCountdownCallback(ZIR::onPlayCallBack c) { playAfterCountdownCallback = std::move(c); }
    void registerRemoveCallback(Node* closeObj, ZIR::onResRemoveCallBack callback) override;
    void registerOpreateCallback(Node* oprateObj, ItemOperate* itemOperate, ZIR::onResRemoveCallBack removeCallback,
                                 ZIR::onRecognizeClickCallback recognizeCallback) override;
    void registerActionCallback(Callback<void()> retry, Callback<void()> goNext, Callback<void()> onResultPanle);
    void registerResultCallback(StavePracticeResultCallback cak, StavePracticeApiCallback cak1);
    void setOnPlayEventCallback(ZIR::OnPlayEventCallback c) { onPlayEventCallback = std::move(c); }
    void setOnPauseEventCallback(ZIR::OnPauseEventCallback c) { onPauseEventCallback = std::move(c); }
    void setOnGameOverEventCallback(ZIR::OnGameOverEventCallback c) { onGameOverEventCallback = std::move(c); }
    void setOnClearDataEventCallback(ZIR::OnClearDataEventCallback c) { onClearDataEventCallback = std::move(c); }

    // ---- The live class's setters.
    void setInLiveMode(int mode);
    void setGameOver(bool b) { isGameOver = b; }
    void setStaveData(const ZIR::PracticeStaveData& data);
    void addStaveData(int beatIndex, int status, int trackIndex);
    void clearStaveData(bool isClearStave);
    void setPlayStatus(int s);
    void setInSyncFlag(bool b);
    void setRecognizeMode(int mode) override { recongnizeMode = mode; }
    void setRecognizeEnable(bool enable) override;
    void setBackgroundAlpha(float alpha);
    void showBeatNodeStatus();
    void clearBeatNodeStatus() {}

    // ---- The layer, directly.
    void Play();
    void Pause();
    void Reset();
    void setPlayProgress(float value);
    void initData(const std::string& qvtPath, const std::string& backAudioPath, const std::string& videoPath);
    void initVideo(const std::string& videoUrl);

    // ---- The end of a take.
    void OnGameOver(const GameScore& gameScore);
    void OnGameResultPlayAgainClick();
    void OnGameResultPlayNextClick();
    void OnGameResultCloseClick();
    void showResultPanle();
    void collectPlayData();

    // ---- What the screen and its tests read.
    bool passed() const { return practicePassed; }
    int passedCount() const { return passedTimes; }
    bool gameOver() const { return isGameOver; }
    bool countingDown() const { return isCountingDown; }
    bool teacherPlays() const { return isTeacherPlayMode; }
    int liveMode() const { return inLiveMode; }
    int recognizeMode() const { return recongnizeMode; }
    bool syncedByStudent() const { return inSyncByStudentFlag; }
    bool videoShown() const { return hasVideo; }
    bool scrollRunning() const { return scrollMoves_.running(); }
    const std::vector<int>& rule() const { return ruleArr; }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void hookLayer();
    Routine DisplayGameStartCountDown(int seconds);
    Routine scrollPointPerFrame(std::vector<ZIR::BITEventData_Move> points);
    void advanceTimedScroll();
    void OnVideoEvent(MediaPlayer& player, VideoEvent event, VideoError error);
    void playVideo(bool play);
    void setLayerBottom(float bottom);
    void onPlayButton();
    void onRecognizeButton();
    void onLayerScroll(float xPercent);
    void raisePause(float x);
    void showStoredBeat(int status, int beatIndex, int slot);
    void gradeTake(const GameScore& gameScore);
    void postScore(const GradedTake& take);
    void onPracticeScoreCallback(bool isSuccess, const std::string& responseText);
    void postGameScoreCallback(bool isSuccess, const std::string& responseText);
    void postPlayResultCallback(bool isSuccess, const std::string& responseText);
    void showResultLater();
    std::shared_ptr<APIRequest> request(int timeoutSeconds = 0);

    ZIR::BITResourcePtr _curBITResource;
    std::string lessonId;
    int resourceId = 0;
    float videoOffsetTime = 0;
    bool hasVideo = false, hasBgAudio = false;
    std::string _videoUrl;
    std::vector<int> ruleArr;
    int lockMode = 0, passTimes = 0, passLevel = 0;
    int passedTimes = 0;
    bool practicePassed = false;
    bool isTeacherPlayMode = false;
    int inLiveMode = 0;
    bool isGameOver = false;
    int recongnizeMode = 2;
    bool inSyncByStudentFlag = false;
    int playStatus = 0;
    Ref<ItemOperate> curItemOperate;
    /// The staff's card and the teacher's band, wider and lower than the result panel, wait under it.
    PlayMarks underResult;
    bool inBranchTimeline = false;
    ZIR::TimedMoves scrollMoves_;
    bool isCountingDown = false;
    bool bInTransfer = false;
    int practiceMode = 0;
    /// A show has chosen the layer's mode, which the start hook keeps.
    bool modeShown = false;
    bool hooked = false;

    Callback<void()> goNextPractice, retryPractice, onResultPanelShow;
    StavePracticeResultCallback resultCallback;
    StavePracticeApiCallback apiDataCallback;
    ZIR::onStaveDataCallBack staveDataCallback;
    ZIR::onSetIndexCallBack setIndexCallback;
    ZIR::onPlayCallBack playCallback, playAfterCountdownCallback;
    ZIR::onPauseCallBack pauseCallback;
    ZIR::onScrollCallBack scrollCallback;
    ZIR::onResRemoveCallBack removeCallback;
    ZIR::onEndCallBack endCallback;
    ZIR::onRecognizeClickCallback recognizeClickCallback;
    ZIR::OnPlayEventCallback onPlayEventCallback;
    ZIR::OnPauseEventCallback onPauseEventCallback;
    ZIR::OnGameOverEventCallback onGameOverEventCallback;
    ZIR::OnClearDataEventCallback onClearDataEventCallback;
    ZIR::OnBranchBackCallBack onBranchBackCallBack;
    Callback<void()> _playNextCallback;
    /// The close action this resource left on the result record, so that later takes do not add it again.
    Callback<void()> closeAction_;
    std::vector<std::shared_ptr<APIRequest>> requests_;
};

} // namespace pellomar
