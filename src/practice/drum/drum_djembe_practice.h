// The djembe practice: the djembe score (notation/drum/drum_djembe_layer.h) with the teacher's video above it, a
// four-second count-down before each run, the running score, and at the end the grade, the branch's pass rule, the
// score post and the one result panel. It is the lesson resource of types 22 (a score) and 23 (a score with its
// video): the branch layer shows it for a branch or from the practice list, the lesson's timeline shows it on the
// master line or in the editor and moves it with its scroll and selection events. The scenes "DrumDjembePracticeScene"
// and "DrumStaveScene" play it on its own, owning the audio engine.
//
// Teacher mode (a branch other than a student's, the master line, the editor) listens to nothing, shows no score and
// hands the branch on when the run ends. A take in which nothing was judged grades as such (score 0, every share 0).
// A second start of the count-down cancels the first; a restart stops any count-down before counting again.
#pragma once

#include "game_kit/results/lesson_run_end.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/model/resource_objects.h"
#include "notation/drum/djembe_rules.h"
#include "platform/scene/behaviour.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class DrumDjembeLayer;
class BITVideoPlayer;
class MediaPlayer;
class Text;
struct GameScore;
enum class VideoEvent;
enum class VideoError;

class DrumDjembePractice final : public Behaviour, public ZIR::IBITResourceObject, public IBITBranchPractice {
public:
    static void describe(Type<DrumDjembePractice>& type);
    static inline const std::string kTemplate = "Prefabs/Stave/DrumDjembePractice";
    static constexpr int COUNTDOWN_TIME = 4;
    enum class NSShowStyle { BranchTimeLine = 0, MasterTimeLine = 1, MusicScore = 2, MusicScoreVideo = 3, Editor = 4 };

    /// A hidden practice from its template, for a lesson.
    static DrumDjembePractice* Create();

    // ---- Shows.
    void ShowAsBranchTimeline(Node& parent, const ZIR::BITResourcePtr& staveResource, const ZIR::BITEvent& bitEvent,
                              ZIR::OnBranchBackCallBack backCallback, int pMode, int historyPassedTime);
    void ShowAsPassPractice(Node& parent, const ZIR::BITResourcePtr& staveResource,
                            ZIR::OnBranchBackCallBack backCallback, int pMode);
    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void ShowEvent(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode,
                   const ZIR::BITEvent&) override {
        Show(parent, bitResource, mode);
    }
    void Hidden() override;
    void onClose() override;

    // ---- Playing.
    void BranchPlay();
    void BranchPause();
    void Play();
    void Pause();
    void Reset();
    void Restart();
    void Back();
    void CountdonwStart(int countTime);
    void CountdownStop();
    bool IsCountingDown() const { return isCountingDown; }
    bool IsBranchPlaying() const { return isBranchPlaying; }
    /// Stand-alone loading: the score, its accompaniment and video, in a display.
    void initData(const std::string& qvtPath, const std::string& backAudioPath, const std::string& videoPath,
                  bool advanceMode, ModeType mType);
    void initAudioWarp();
    void _turnMetronomeOn(bool on);
    void setQVTSpeed(float speed);
    void setMidiSpeed(float speed);
    void setAudioSpeed(float speed);
    void setBackAudioEnable(bool enable);
    void resetShowStyle(NSShowStyle style);
    NSShowStyle showStyle() const { return style_; }

    // The lesson resource.
    void BITPlay(const ZIR::BITEvent&, int, bool, float = 1.0f) override { BranchPlay(); }
    void BITPause(const ZIR::BITEvent*, bool) override { BranchPause(); }
    void Move(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) override;
    void PlaybackData(const ZIR::BITEvent&, int, bool) override;
    void DoEvent(const ZIR::BITEvent& bitEvent, int curTime) override;
    void registerRemoveCallback(Node*, ZIR::onResRemoveCallBack) override;
    void registerOpreateCallback(Node*, ItemOperate*, ZIR::onResRemoveCallBack, ZIR::onRecognizeClickCallback) override;
    bool isShowing() override { return node().activeSelf(); }
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return _curBITResource; }

    // As a branch of the lesson's branch layer.
    void setBranchCallbacks(Callback<void()> onSuccess, Callback<void()> onNext, ZIR::OnBranchBackCallBack onBack) override;
    void branchPlay() override { BranchPlay(); }
    void branchPause() override { BranchPause(); }
    bool showAsBranch(Node& parent, const ZIR::BITResourcePtr& resource, const ZIR::BITEvent& event,
                      int historyPassedTime) override;
    bool showAsPassPractice(Node& parent, const ZIR::BITResourcePtr& resource, int mode) override;
    void registerActionCallback(Callback<void()> retry, Callback<void()> goNext, Callback<void()> onResultPanle);
    void registerResultCallback(ScoreFieldsHook cak, LessonRunEnd::ApiDataHook cak1);

    // ---- The layer's callbacks and the result panel's buttons.
    void OnGameScoreUpdate(const GameScore& gameScore);
    void OnGameOverEvent(const GameScore& gameScore);
    void OnGameResultCloseClick();
    void OnGameResultPlayAgainClick();
    void OnGameResultPlayNextClick();
    void showResultPanle();

    // ---- Video.
    void initVideo(const std::string& videoUrl);
    void OnVideoEvent(MediaPlayer& player, VideoEvent event, VideoError error);

    // ---- Set in the template.
    Ref<Node> drumLayerObject, scoreNode, _videoPlayerNode, countdownContentNode;
    Ref<DrumDjembeLayer> drumDjembeLayer;
    Ref<Text> scoreText, countdownText;
    Ref<BITVideoPlayer> _videoPlayer;

    // ---- State.
    bool inBranchTimeline = false, isCountingDown = false, hasVideo = false, hasBgAudio = false;
    std::string lessonId;
    int resourceId = 0;
    float videoOffsetTime = 0;
    std::string _videoUrl;
    std::vector<int> ruleArr;
    int lockMode = 0, passTimes = 0, passLevel = 0, passedTimes = 0;
    bool practicePassed = false, isTeacherPlayMode = false, isGameOver = false, isBranchPlaying = false;
    float staveHeight = 300;
    bool bInTransfer = false;
    int practiceMode = 0;
    ZIR::OnBranchBackCallBack onBranchBackCallBack;
    Callback<void()> _playNextCallback, goNextPractice, retryPractice, onResultPanelShow;
    ZIR::onSetIndexCallBack setIndexCallback;
    ZIR::onScrollCallBack scrollCallback;
    ZIR::onResRemoveCallBack removeCallback;
    ZIR::onEndCallBack endCallback;
    /// Scene hooks: a run ended; a new run is about to start; the strip's scroll position (0 to 1).
    Callback<void()> onGameOver, onGamePlayAgain;
    Callback<void(float)> onSetSliderCallBack;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onDestroyed() override;
    void onFrame() override;

private:
    void wireLayer();
    Routine DisplayGameStartCountDown(int seconds);
    void StartScrollDataMove(const std::vector<ZIR::BITEventData_Move>& points, int eventTime, int curTime);
    void scrollToTime(const std::vector<ZIR::BITEventData_Move>& points, int eventTime, int curTime);
    void playVideo(bool play);
    void collectPlayData();
    void setHeight(Node* n, float height);

    LessonRunEnd runEnd_{*this};
    ScoreFieldsHook resultCallback;
    LessonRunEnd::ApiDataHook apiDataCallback;
    ZIR::BITResourcePtr _curBITResource;
    NSShowStyle style_ = NSShowStyle::MusicScore;
    bool wired_ = false;
    int _bitPlayTime = 0, _curScrollDataIndex = 0;
    std::vector<ZIR::BITEventData_Move> _scrollMoveData;
    std::vector<int> _scrollMoveTimes;
    bool _doScrollMoving = false;
    float lastSlider_ = -1;
};

} // namespace pellomar
