// The one implementation of the drum practice (lesson resource 21, "DrumGameScene") and the djembe practice (22 and
// 23, "DrumDjembePracticeScene", "DrumStaveScene"): a score board under the teacher's video, the running score, a
// branch's student and teacher modes, the pass rule, the score post, the one result panel and its buttons, the play
// record, and the lesson's scroll and selection events. Where the two differ is a row of `DrumPracticeLook`; the
// board itself (the drum panel, the djembe layer) and how a run starts belong to the thin classes
// `DrumGamePractice` and `DrumDjembePractice`.
//
// Teacher mode (a branch other than a student's) listens to nothing, shows no score and hands the branch on when the
// run ends. A run's score is taken before anything resets the board. A take in which nothing was judged grades as
// such (score 0, every share 0). The close handler of the result panel is registered once, however many runs end.
#pragma once

#include "game_kit/results/lesson_run_end.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/model/resource_objects.h"
#include "lesson/model/timed_moves.h"
#include "platform/scene/behaviour.h"

#include <string>
#include <vector>

namespace pellomar {

class BITVideoPlayer;
class MediaPlayer;
class Text;
struct GameScore;
enum class VideoEvent;
enum class VideoError;

/// What sets the drum and the djembe practices apart.
struct DrumPracticeLook {
    /// The class name, for errors and the log.
    const char* name;
    /// The resource type whose data carries the teacher's video; other types play without one.
    int videoResourceType;
    /// A practice list's run without its fields hook still posts the lesson's fields (else it posts nothing).
    bool listPostsWithoutHook;
    /// The end of a run resets the board at once (else the next run resets it).
    bool resetsAtRunEnd;
    /// The end of a run writes its grading to the log.
    bool logsRunEnd;
    /// The play record says whether the music played and keeps the beats' statuses for the lesson's record of the
    /// run (else it empties them).
    bool recordKeepsStatuses;
    /// The lesson's scroll and selection events, its overlay and the master line are followed (else these calls are
    /// refused as not implemented and change nothing).
    bool followsLessonEvents;
    /// Showing the resource already shown, while still shown, reloads nothing.
    bool keepsShownResource;
    /// Hiding also pauses.
    bool hidingPauses;
    /// Where the video goes: as wide as the practice above the score's band, or filling the space above the strip.
    enum class VideoPlace { AboveBand, AboveStrip } videoPlace;
    /// The analytics event of a result panel closed outside a practice list, or null.
    const char* closeEvent;
};

/// The score, accompaniment and video of a drum or djembe resource, with its display.
struct DrumPracticeFiles {
    std::string qvt, accompaniment, video;
    float offset = 0;
    bool advanced = false;
};

/// The files of `resource` in the lesson's folder: a `VideoStaveData` of `videoResourceType` with its video and
/// offset, any other `StaveData` or `VideoStaveData` without. The advanced display is show type 7.
DrumPracticeFiles drumPracticeFiles(const ZIR::BITResource& resource, const std::string& lessonId,
                                    int videoResourceType);

class DrumPractice : public Behaviour, public ZIR::IBITResourceObject, public IBITBranchPractice {
public:
    /// Strip heights: a score with hand pictures under its beats, and any other.
    static constexpr float kAdvancedHeight = 220, kStandardHeight = 300;

    explicit DrumPractice(const DrumPracticeLook& look) : look_(look) {}

    // ---- Running.
    virtual void BranchPlay() = 0;
    virtual void BranchPause() = 0;
    /// Seeks the video back to its start, and sets the score and the board back.
    void Reset();
    /// Another run: in a practice list the list's retry; else the practice's own restart.
    void Restart();

    // ---- The lesson resource.
    void BITPlay(const ZIR::BITEvent&, int, bool, float = 1.0f) override { BranchPlay(); }
    void BITPause(const ZIR::BITEvent*, bool) override { BranchPause(); }
    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void ShowEvent(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode,
                   const ZIR::BITEvent&) override {
        Show(parent, bitResource, mode);
    }
    void Hidden() override;
    void onClose() override;
    void Move(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) override;
    void PlaybackData(const ZIR::BITEvent&, int, bool) override;
    void DoEvent(const ZIR::BITEvent& bitEvent, int curTime) override;
    void registerRemoveCallback(Node*, ZIR::onResRemoveCallBack callback) override;
    void registerOpreateCallback(Node* operateObject, ItemOperate* itemOperate, ZIR::onResRemoveCallBack remove,
                                 ZIR::onRecognizeClickCallback recognize) override;
    bool isShowing() override { return node().activeSelf(); }
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return _curBITResource; }

    // The lesson player's delegates.
    void registerStaveDataCallback(ZIR::onStaveDataCallBack callback);
    void registerPlayCallback(ZIR::onPlayCallBack callback);
    void registerPauseCallback(ZIR::onPauseCallBack callback);
    void registerEndCallback(ZIR::onEndCallBack callback);
    void registerScrollCallback(ZIR::onScrollCallBack callback);
    void registerSetIndexCallback(ZIR::onSetIndexCallBack callback);
    /// The overlay's play button: plays the board at once, or pauses it, and tells the lesson.
    void onPlayClick();
    /// The overlay's recognise button.
    void onRecognizeClick();

    // ---- As a branch of the lesson's branch layer.
    void setBranchCallbacks(Callback<void()> onSuccess, Callback<void()> onNext,
                            ZIR::OnBranchBackCallBack onBack) override;
    void branchPlay() override { BranchPlay(); }
    void branchPause() override { BranchPause(); }
    bool showAsBranch(Node& parent, const ZIR::BITResourcePtr& resource, const ZIR::BITEvent& event,
                      int historyPassedTime) override;
    bool showAsPassPractice(Node& parent, const ZIR::BITResourcePtr& resource, int mode) override;
    void registerActionCallback(Callback<void()> retry, Callback<void()> goNext, Callback<void()> onResultPanle);
    void registerResultCallback(ScoreFieldsHook cak, LessonRunEnd::ApiDataHook cak1);

    // ---- The board's callbacks and the result panel's buttons.
    void OnGameScoreChanged(const GameScore& gameScore);
    void OnGameOverEvent(const GameScore& gameScore);
    void OnGameResultCloseClick();
    void OnGameResultPlayAgainClick();
    void OnGameResultPlayNextClick();
    void showResultPanle();

    // ---- Video.
    void initVideo(const std::string& videoUrl);
    /// The video as wide as the practice, its foot on the score's band (the drum's place).
    void ResetVideoSize();
    void OnVideoEvent(MediaPlayer& player, VideoEvent event, VideoError error);

    // ---- Set in the template.
    Ref<Node> scoreNode, _videoPlayerNode;
    Ref<Text> scoreText;
    Ref<BITVideoPlayer> _videoPlayer;

    // ---- State.
    std::string lessonId;
    int resourceId = 0;
    float videoOffsetTime = 0;
    bool hasVideo = false;
    std::string _videoUrl;
    std::vector<int> ruleArr;
    int lockMode = 0, passTimes = 0, passLevel = 0, passedTimes = 0;
    bool practicePassed = false, isTeacherPlayMode = false, inBranchTimeline = false, bInTransfer = false;
    int practiceMode = 0;
    float staveHeight = kStandardHeight;
    ZIR::OnBranchBackCallBack onBranchBackCallBack;
    Callback<void()> _playNextCallback, goNextPractice, retryPractice, onResultPanelShow;
    Callback<void(bool)> onBranchPlayStatesChange;
    ZIR::onStaveDataCallBack staveDataCallback;
    ZIR::onSetIndexCallBack setIndexCallback;
    ZIR::onPlayCallBack playCallback;
    ZIR::onPauseCallBack pauseCallback;
    ZIR::onScrollCallBack scrollCallback;
    ZIR::onResRemoveCallBack removeCallback;
    ZIR::onEndCallBack endCallback;
    ZIR::onRecognizeClickCallback recognizeClickCallback;

protected:
    void onDestroyed() override;
    void onFrame() override;

    /// Shows the practice for a branch event (`ShowAsBranchTimeline`) or from the practice list
    /// (`ShowAsPassPractice`: a student's take without a rule).
    void showBranch(Node& parent, const ZIR::BITResourcePtr& resource, const ZIR::BITEvent& bitEvent,
                    ZIR::OnBranchBackCallBack backCallback, int pMode, int historyPassedTime);
    void showPassPractice(Node& parent, const ZIR::BITResourcePtr& resource, ZIR::OnBranchBackCallBack backCallback,
                          int pMode);
    void playVideo(bool play);
    void collectPlayData();
    /// Ends the following of a lesson's scroll event.
    void stopScrollFollowing() { scrollMoves_.stop(); }

    // ---- The board.
    virtual Node* boardObject() = 0;
    /// Connects the board's events once.
    virtual void wireBoard() = 0;
    /// Loads a lesson's files into the board, listening unless in teacher mode.
    virtual void loadBoard(const DrumPracticeFiles& files, const std::string& qvtPath) = 0;
    virtual void resetBoard() = 0;
    virtual void pauseBoard() = 0;
    virtual void playBoardNow() = 0;
    virtual bool boardRunning() const = 0;
    virtual void setBoardProgress(float x) = 0;
    virtual float boardProgress() const = 0;
    virtual void selectBoardBeat(int beatIndex) = 0;
    virtual bool boardMusicOn() const = 0;

    // ---- Where the practices' run control differs.
    /// A branch show has loaded (or kept) its resource: the display follows the mode.
    virtual void onBranchShown() = 0;
    /// The master line or the editor shows the practice.
    virtual void onLessonShown(bool editor) {}
    /// A run has ended, before it is graded.
    virtual void onRunEnded() {}
    /// Another run outside a practice list.
    virtual void restartRun() = 0;
    /// The result panel's next button outside a practice list, once the branch may be left.
    virtual void leaveAfterRun() = 0;

    const DrumPracticeLook& look_;
    LessonRunEnd runEnd_{*this};
    ScoreFieldsHook resultCallback;
    LessonRunEnd::ApiDataHook apiDataCallback;
    ZIR::BITResourcePtr _curBITResource;

private:
    void refuse(const char* operation) const;
    void takeBranchEvent(const ZIR::BITEvent& bitEvent, int historyPassedTime);
    void StartScrollDataMove(const std::vector<ZIR::BITEventData_Move>& points, int eventTime, int curTime);
    void scrollToTime(const std::vector<ZIR::BITEventData_Move>& points, int eventTime, int curTime);

    ZIR::TimedMoves scrollMoves_;
};

/// A field of the shared practice, described under the name a subclass's template gives it.
template <class Derived, class F>
F Derived::*practiceField(F DrumPractice::*member) {
    return static_cast<F Derived::*>(member);
}

} // namespace pellomar
