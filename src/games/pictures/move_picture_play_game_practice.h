// The moving-picture practice (types 82 and 84): the picture strip with a video view, as a guided practice. Type 84's
// material is a list of parts (a video, a demonstration under its video, follow, slow over a slow backing track, a
// guide sound, the whole piece); each part's "next" rules and the points the child reached choose the part after
// it. Type 82 plays the strip once, following, with its video behind. The stand-alone scene hands it files instead.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/results/lesson_run_end.h"
#include "games/pictures/move_picture_part_rules.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/model/resource_objects.h"
#include "lesson/model/timed_moves.h"
#include "recording/capture/practice_filming.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class APIRequest;
class ItemOperate;
class MediaPlayer;
class RawImage;
class Text;
enum class VideoEvent;
enum class VideoError;

namespace pictures {

class MovePicturePlayGameLayer;

/// What the practice reads of a part record.
struct PartRecord {
    MovePart rule;
    std::string videoUrl, audioUrl, slowMusic;
    int showResult = 0;
    float temp = 0;
};
/// The part list of a material record: "parts", each with its "mode", "next", "index", "video_url", "audio_url"
/// and "data".
std::vector<PartRecord> readParts(const JsonNode& material);
/// A lesson's game-practice resource as the practice's own material: its score ("qvt"), backing track ("bgMusic")
/// and video ("video"), pictures with their note names and a ten-second wait at each note, under the resource's id.
JsonNode branchMaterial(const ZIR::VideoStaveData& score, int resourceId);

class MovePicturePlayGamePractice final : public LittleGameBase,
                                          public ZIR::IBITResourceObject,
                                          public IBITBranchPractice {
public:
    enum class NSShowStyle { BranchTimeLine = 0, MasterTimeLine = 1, MusicScore = 2, MusicScoreVideo = 3, Editor = 4 };

    static void describe(Type<MovePicturePlayGamePractice>& type);
    static constexpr int kFollowType = 82, kPartsType = 84;
    static constexpr int COUNTDOWN_TIME = 3;

    // The template's parts.
    Ref<Node> MovePicturePlayGameObject, scoreNode, _videoPlayerNode;
    /// The camera button, its preview (with its picture and record dot) and the camera's picture behind the strip.
    Ref<Node> captureButton, videoRecordDot, videoRecordDispalyNode, videoRecordDisplayBg;
    Ref<RawImage> videoRecordDispalyImage, videoRecordDisplayBgImage;
    Ref<MovePicturePlayGameLayer> movePicturePlayGameLayer;
    Ref<Text> scoreText;

    // The part sequence and play state.
    int curModeIndex = 0, curMode = -1;
    bool isSegment = false, isPause = false;
    bool isBranchPlaying = false, isCountingDown = false, isGameOver = false;
    /// The camera button was put away while a run's result showed.
    bool cameraHiddenByResult_ = false;
    bool hasVideo = false, isVideoPlaying = false;
    std::string _videoUrl, lessonName;
    float videoOffsetTime = 0;
    std::vector<int> ruleArr{0, 0, 0};
    int lockMode = 0;
    bool practicePassed = false;
    bool inBranchTimeline = false, isTeacherPlayMode = false;
    Callback<void()> onGameOver;

    // The lesson player's callbacks.
    ZIR::onResRemoveCallBack removeCallback;
    ZIR::onRecognizeClickCallback recognizeClickCallback;
    ZIR::onPlayCallBack playCallback, playAfterCountdownCallback;
    ZIR::onPauseCallBack pauseCallback;
    ZIR::onScrollCallBack scrollCallback;
    ZIR::onSetIndexCallBack setIndexCallback;
    ZIR::onEndCallBack endCallback;
    ZIR::onStaveDataCallBack staveDataCallback;

    void InitData(const JsonNode& data) override;
    void SetData(const std::string& qvtPath, const std::string& musicPath, const std::string& bgPath,
                 const std::string& cursorPath, const std::string& videoPath, const std::string& materialType);
    void setCallbackDone() override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}
    void Play();
    void Pause();
    void Back();
    void Reset();
    void ResetData();
    void CountdonwStart(int countTime);
    void CountdownStop();
    void PlayNextMode();
    void GameOverCallback(float score);
    void DealData(int curIndex);
    void InitGameScoreChangedCallBack();
    void InitStaveGameOverEventCallBack();
    /// The host's pause and back buttons, which the strip hides under its own result panel and shows again.
    void GetBitPauseBtnObj(Node* bitPauseBtnObj, Node* backObj);
    int GetCorrectScore() const;
    int GetStarNum() const;

    const std::vector<PartRecord>& parts() const { return parts_; }

    // ---- The lesson resource.
    /// The practice as a lesson's view of a game-practice branch: a copy of its own under `parent`, hidden, that
    /// follows the branch resource's score, posts its score to the lesson and ends the branch from its result panel.
    static MovePicturePlayGamePractice* CreateBranchView(Node& parent);
    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void Hidden() override;
    void BITPause(const ZIR::BITEvent*, bool) override { BranchPause(); }
    void BITPlay(const ZIR::BITEvent&, int, bool, float = 1.0f) override { BranchPlay(); }
    void Move(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) override;
    void PlaybackData(const ZIR::BITEvent&, int, bool) override;
    void DoEvent(const ZIR::BITEvent&, int) override {}
    void onClose() override;
    void registerRemoveCallback(Node*, ZIR::onResRemoveCallBack c) override { removeCallback = std::move(c); }
    void registerOpreateCallback(Node* operateObj, ItemOperate* itemOperate, ZIR::onResRemoveCallBack remove,
                                 ZIR::onRecognizeClickCallback recognize) override;
    bool isShowing() override { return node().activeSelf(); }
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return _curBITResource; }
    void registerStaveDataCallback(ZIR::onStaveDataCallBack c) { staveDataCallback = std::move(c); }
    void registerPlayCallback(ZIR::onPlayCallBack c) { playCallback = std::move(c); }
    void registerPauseCallback(ZIR::onPauseCallBack c) { pauseCallback = std::move(c); }
    void registerEndCallback(ZIR::onEndCallBack c) { endCallback = std::move(c); }
    void registerScrollCallback(ZIR::onScrollCallBack c) { scrollCallback = std::move(c); }
    void registerSetIndexCallback(ZIR::onSetIndexCallBack c) { setIndexCallback = std::move(c); }
    void OnScrollCallback(float xPercent, float yPercent);
    void OnSetIndexCallback(int index, int beatIndex);
    void resetShowStyle(NSShowStyle style);
    void ShowAsPassPractice(Node* parent, const ZIR::BITResourcePtr& staveResource, int pMode);
    void ShowAsBranchTimeline(Node* parent, const ZIR::BITResourcePtr& staveResource, const ZIR::BITEvent& bitEvent,
                              int pMode, int historyPassedTime);
    void onPlayClick();

    // ---- A branch of the lesson (the overlay's side).
    void setBranchCallbacks(Callback<void()> onSuccess, Callback<void()> onNext,
                            ZIR::OnBranchBackCallBack onBack) override;
    void branchPlay() override;
    void branchPause() override { BITPause(nullptr, true); }
    bool showAsBranch(Node& parent, const ZIR::BITResourcePtr& resource, const ZIR::BITEvent& event,
                      int historyPassedTime) override;
    /// Shown by a lesson's branch: the run's end is graded, posted and shown on the result panel, not reported.
    bool inLessonBranch() const { return inLessonBranch_; }

    // ---- Filming the child.
    void VideoRecordCallBack();
    void createVideoProcess();
    void startVideoCapture();
    void pauseVideoCapture();
    void stopVideoCapture();
    void deleteRecordVideoFile();
    void stopVideoProcess();
    void pauseVideoProcess();
    void onStavePlayAfterCountdownCallBack();
    void updateCallBack(long texPtr, int flag) { filming_.updateCallBack(texPtr, flag); }
    void close();
    bool filming() const { return filming_.isVideoRecordEnable; }
    bool takeRunning() const { return filming_.isVideoRecording; }
    const std::string& takePath() const { return filming_._recordVideoPath; }

    // ---- The result panel, its replies and the play record.
    void showResultPanle();
    void postPlayResultCallback(bool isSuccess, const std::string& responseText);
    void onPracticeScoreCallback(bool isSuccess, const std::string& responseText);
    void postGameScoreCallback(bool isSuccess, const std::string& responseText);
    void OnGameResultPlayAgainClick();
    void OnGameResultPlayNextClick();
    void collectPlayData();

    /// The scroll timeline of the last scroll event: the point reached and whether it still runs.
    int scrollPoint() const { return scrollMoves_._curScrollDataIndex; }
    bool scrollMoving() const { return scrollMoves_.running(); }

protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    Routine DisplayGameStartCountDown(int countdonwTime);
    void SetParse(const JsonNode& data);
    void _initData(const JsonNode& data);
    void initVideo(const std::string& url);
    void OnVideoEvent(MediaPlayer& player, VideoEvent event, VideoError error);
    void playVideo();
    void pauseVideo();
    void layerResult(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                     std::string liveResultData, int showIntegralTime, int integral);
    void playGuide(const std::string& path);
    void stopGuide();
    void goTo(const PartStep& step);
    MediaPlayer* video() const;

    void endFilmingAfterRun();
    /// A run of a lesson branch ends: graded, counted toward the branch's rule, posted to the lesson.
    void endBranchRun();

    ZIR::BITResourcePtr _curBITResource;
    Ref<ItemOperate> curItemOperate;
    ZIR::TimedMoves scrollMoves_;
    PracticeFilming filming_;
    std::vector<PartRecord> parts_;
    int guideToken_ = 0;
    bool guidePlaying_ = false;
    bool videoHooked_ = false;
    // A lesson's branch.
    bool inLessonBranch_ = false;
    ZIR::BITEvent branchEvent_;
    ZIR::OnBranchBackCallBack branchBack_;
    std::string lessonId_;
    LessonRunEnd runEnd_{*this};
    std::shared_ptr<APIRequest> scorePost_;
};

} // namespace pictures
} // namespace pellomar
