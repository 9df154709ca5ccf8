// The drum practice: the drum score panel (notation/drum) with the teacher's video above it, a count-down before
// each run, the running score, and at the end the grade, the branch's pass rule, the score post and the one result
// panel. It is the lesson resource of type 21, shown by the branch layer in a lesson or from its practice list, and
// the heart of the scene "DrumGameScene", where it loads the score the router stored and plays by the panel's own
// control.
//
// Teacher mode (a branch other than a student's) listens to nothing, shows no score and hands the branch on when the
// run ends. A run's score is taken from the panel before anything restarts it. A take in which nothing was judged
// grades as such (score 0, every share 0). A practice-list run without the list's fields hook posts nothing and
// opens the panel after the short wait.
#pragma once

#include "game_kit/results/lesson_run_end.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/model/resource_objects.h"
#include "platform/scene/behaviour.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class DrumGameManager;
class BITVideoPlayer;
class MediaPlayer;
class Text;
struct GameScore;
enum class VideoEvent;
enum class VideoError;

class DrumGamePractice final : public Behaviour, public ZIR::IBITResourceObject, public IBITBranchPractice {
public:
    static void describe(Type<DrumGamePractice>& type);
    static inline const std::string kTemplate = "Prefabs/ZqGame/DrumGamePractice";
    static constexpr const char* kScene = "DrumGameScene";
    static constexpr const char* kSceneTemplate = "practice/drum/drum_game_scene.lua";
    /// A hidden practice from its template, for a lesson.
    static DrumGamePractice* Create();

    // ---- Shows.
    void ShowAsPassPractice(Node& parent, const ZIR::BITResourcePtr& staveResource, int pMode);
    void ShowAsBranchTimeline(Node& parent, const ZIR::BITResourcePtr& staveResource, const ZIR::BITEvent& bitEvent,
                              int pMode, int historyPassedTime);

    // ---- Lesson and branch calls.
    void BranchPlay();
    void BranchPause();
    void OnReplayButtonClick() { Reset(); }
    void Reset();
    void Play();
    void registerActionCallback(Callback<void()> retry, Callback<void()> goNext, Callback<void()> onResultPanle);
    void registerResultCallback(ScoreFieldsHook cak, LessonRunEnd::ApiDataHook cak1);

    // The lesson resource.
    void BITPlay(const ZIR::BITEvent&, int, bool, float = 1.0f) override { Play(); }
    void BITPause(const ZIR::BITEvent*, bool) override { BranchPause(); }
    void Move(const ZIR::BITEvent&, int, bool) override;
    void PlaybackData(const ZIR::BITEvent&, int, bool) override;
    void DoEvent(const ZIR::BITEvent&, int) override;
    void onClose() override { Hidden(); }
    void registerRemoveCallback(Node*, ZIR::onResRemoveCallBack) override;
    void registerOpreateCallback(Node*, ItemOperate*, ZIR::onResRemoveCallBack, ZIR::onRecognizeClickCallback) override;
    bool isShowing() override { return node().activeSelf(); }
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return _curBITResource; }
    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void ShowEvent(Node&, const ZIR::BITResourcePtr&, ZIR::BITShowMode, const ZIR::BITEvent&) override {}
    void Hidden() override;

    // As a branch of the lesson's branch layer.
    void setBranchCallbacks(Callback<void()> onSuccess, Callback<void()> onNext, ZIR::OnBranchBackCallBack onBack) override;
    void branchPlay() override { BranchPlay(); }
    void branchPause() override { BranchPause(); }
    bool showAsBranch(Node& parent, const ZIR::BITResourcePtr& resource, const ZIR::BITEvent& event,
                      int historyPassedTime) override;
    bool showAsPassPractice(Node& parent, const ZIR::BITResourcePtr& resource, int mode) override;

    // ---- The panel's callbacks and the result panel's buttons.
    void PlayAfterCountdownCallback();
    void OnGameScoreChanged(const GameScore& gameScore);
    void OnGameOverEvent(const GameScore& gameScore);
    void OnGameResultCloseClick();
    void OnGameResultPlayAgainClick();
    void OnGameResultPlayNextClick();
    void showResultPanle();
    void back();
    void onTouchVideo();

    // ---- Video.
    void initVideo(const std::string& videoUrl);
    void ResetVideoSize();
    void OnVideoEvent(MediaPlayer& player, VideoEvent event, VideoError error);

    // ---- Set in the template.
    Ref<DrumGameManager> _drumGamePanel;
    Ref<Node> _drumGameObject, scoreContentNode, _videoPlayerNode, backObj, playObj, topContentObj;
    Ref<BITVideoPlayer> _videoPlayer;
    Ref<Text> _scoreText, titleText;

    // ---- State.
    Callback<void()> playNextCallback, goNextPractice, retryPractice, onResultPanelShow;
    Callback<void(bool)> onBranchPlayStatesChange;
    std::string lessonId;
    int resourceId = 0;
    float videoOffsetTime = 0;
    bool hasVideo = false;
    std::string _titleStr, _qvtName, _qvtPath, _bgAudioPath;
    std::vector<int> ruleArr;
    int lockMode = 0, passTimes = 0, passLevel = 0, passedTimes = 0;
    bool practicePassed = false, isTeacherPlayMode = false;
    bool isAlone = true, inBranchTimeline = false, bInTransfer = false;
    int practiceMode = 0;

protected:
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    void loadStandAlone();
    void wirePanel();
    void playVideo(bool play);
    void collectPlayData();
    Routine hiddenCtrlObj();

    LessonRunEnd runEnd_{*this};
    ScoreFieldsHook resultCallback;
    LessonRunEnd::ApiDataHook apiDataCallback;
    ZIR::BITResourcePtr _curBITResource;
    bool wired_ = false;
};

} // namespace pellomar
