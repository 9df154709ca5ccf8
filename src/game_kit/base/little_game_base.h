// The contract between a mini-game and whatever hosts it, and the registry of live games by game type.
//
// Hosts never hold a game. They address it by its type id, in this order:
//
//   LittleGameBase::SetData(63, json, &hostNode, LittleGameMode::Homework); // InitData runs here; a run begins
//   LittleGameBase::registerResultCallbacks(63, {.record = bind(this, &Host::onResult)});
//   LittleGameBase::setCallbackDone(63);
//   LittleGameBase::BranchPlay(63);   // once the guide has finished
//   LittleGameBase::BranchBack(63);   // when leaving
//
// At most one instance of a type lives at a time; it is made from its template on first use, hidden between uses and
// reused, keeping its callbacks until a host replaces them.
//
// A game ends a run with `report(GameResult)`, and only so: the base checks the result, lets it through once a run,
// and hands it to the host's callback for the game's channel, or to the nearest one the host registered. What the end
// card says of the run (`GameResult::verdict`) stays with the game; a host reads it in its result callback with
// `LittleGameBase::verdictOf(type)`.
#pragma once

#include "content/records/result_data.h"
#include "game_kit/base/game_result.h"
#include "game_kit/base/game_result_info.h"
#include "game_kit/base/little_game_mode.h"
#include "game_kit/base/play_marks.h"
#include "platform/base/callback.h"
#include "platform/data/json.h"
#include "platform/scene/behaviour.h"

#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

namespace pellomar {

template <class T>
class Type;
class Text;
class Slider;

/// The lesson resource a game was handed by the lesson player; empty elsewhere.
struct BITResource {
    std::string id;
    int type = 0;
    std::string data;
};

/// A recorded video that a game hands to its host: the game, the material's name, the file, and the query of the
/// work record its upload makes ("material_id", "game_id", "video_type", "title", "lesson_id"; "type" "100" in a
/// challenge).
struct VideoInfo {
    int gameId = -1;
    std::string name;
    std::string path;
    std::vector<std::pair<std::string, std::string>> paramsDict;
    std::string coverPath;
    float duration = 0;
};

class LittleGameBase : public Behaviour {
public:
    static constexpr const char* tag_ = "LittleGameBase";

    struct GameData {
        std::string gamePath;
        int gameId = 0;
        Ref<LittleGameBase> t;
        /// The instance and its node still exist.
        bool alive() const;
    };

    /// The choice games' result summary, serialised into `GameResultInfo::jsonData`.
    using ResultDataClass = pellomar::ResultDataClass;

    using MusicalBasisGameResultCallback =
        Callback<void(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                      std::string liveResultData, int showIntegralTime, int integral)>;
    using ResultInfoCallback = Callback<void(GameResultInfo)>;
    /// What a host listens on, registered in one call; any of them may be left empty.
    struct ResultCallbacks {
        MusicalBasisGameResultCallback numbers;
        ResultInfoCallback record;
        ResultInfoCallback record2021;
        ResultInfoCallback normal;
    };
    using PostEnd = Callback<void(JsonNode reply, std::string text)>;
    using PostToServer =
        Callback<void(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                      int integral, std::string id, PostEnd endAct, int showIntegralTime)>;

    static void describe(Type<LittleGameBase>& type);

    // ---- Static state, one set for all games.
    static inline std::string _tag;
    static inline Ref<LittleGameBase> littleGameBase;
    static std::map<int, std::shared_ptr<GameData>>& gamePool();
    static std::map<int, std::shared_ptr<GameData>>& activeGamePool();
    static inline Ref<Node> baseGameCtrlObj;
    static inline Ref<Node> backObj;
    static inline Callback<void(bool)> onBranchPlayStatesChange;
    static inline Callback<void(bool)> IsUsedNewEndUI;
    static inline Callback<void()> playGameCallBack;
    static inline bool isReplayKitAll = false;

    // ---- Per game: the data of the current use.
    std::string jsonDataStr;
    PostToServer onPostToServer;
    Callback<void(std::string medalUrl, Callback<void()> onBack)> onMedalResultCallback;
    Callback<void()> onReplayCallback;
    Callback<void(bool)> onSetPlayingStatusCallback;
    Callback<void()> OnCaptureResultCallBack;
    Callback<void()> OnGuideVideoCallBack;
    Callback<void()> OnVideoStartBackCall;
    Callback<void(int total, int count, bool hasIntegral)> OnShowIntegralCallBack;
    Callback<void()> OnRecordTipCallBack;
    Callback<void()> OnThinkAgainCallBack;
    Callback<void()> OnRecordBeginCallBack;
    bool isPlayGame = false;
    bool isEnterStageShow = false;
    bool isNeedAloneVideo = false;
    bool isShowMeasurelLine = false;
    bool isHideEmpty = false;
    Callback<void()> captureVideoCallBack;
    Callback<void()> startCaptureCallBack;
    Callback<void()> pasueCaptureCallBack;
    Callback<void()> stopCaptureCallBack;
    Callback<void(int gameType, VideoInfo info)> videoInfoCallBack;
    Callback<void(bool)> setGameStatusCallBack;
    Callback<void()> OnApplicationFocusCallBack;
    Callback<void()> OnApplicationNotFocusCallBack;
    Callback<void()> nextCallBack;
    LittleGameMode littleGameMode = LittleGameMode::None;
    std::string gamePath;
    std::string game_id;
    int game_Type = 0;
    int material_id = 0;
    std::string material_name;
    int lesson_id = 0;
    int course_type = 0;
    bool inMiniGame = false;
    bool isJob = false;
    Callback<void()> onPlayCtrlClick;
    BITResource curBitResource;
    std::string guide_video_url;
    bool isInCourse = false;
    bool ishaveGuideAudio = false;
    Ref<Node> uploadingObj;
    Ref<Text> uploadingText;
    Ref<Slider> progressSlider;
    int integral = 0;
    int showIntegralTime = 0;
    int isSection = 0;
    int isCustomCursor = 0;
    int moreTimes = 0;
    int curMode = 0;
    /// The last job-submit reply message, for the statistics post that follows it.
    std::string message;
    std::string GuideAudioPath;

    // ---- The game's side of the contract.
    virtual LittleGameMode GetCurrentGameMode() { return littleGameMode; }
    /// The normalised game data: the levels are under "game_data". Called on every hand-over.
    virtual void InitData(const JsonNode& data) = 0;
    virtual void BranchPlay() = 0;
    /// Leave the game: stop sounds, recording and timers.
    virtual void BranchBack() = 0;
    virtual void BranchPause() = 0;
    /// Hosts call this after registering every callback.
    virtual void setCallbackDone() {}
    /// The child leaves by the host's way back while the game's own end card, of a run played to its end, waits for
    /// a button that reports it: the game reports the run as that button would, within this call (the host is
    /// putting it away), so that it is not lost. A run already reported, or not played to its end, reports nothing.
    virtual void leaveFinishedRun() {}

    bool isHomeWork() const { return littleGameMode == LittleGameMode::Homework; }
    /// Assigning is a mistake: the mode comes from the host. It only logs.
    void setIsHomeWork(bool value);
    bool isReplayKit() const { return isReplayKitAll; }
    bool IsEnterStageShow() const { return isEnterStageShow || isNeedAloneVideo; }
    void SetBackObj(bool isHide);
    void SetIsUsedNewEndUI(bool states);
    void OnBranchPlayStatesChange(bool states);
    void VideoInfoCallBack(const VideoInfo& info);
    /// The older games' report in numbers: a `report` on the numbers channel, with the game's verdict where the
    /// numbers do not tell it.
    void OnResultCallback(int status, int score, int level, int passCut, int allCut, int mode,
                          const std::string& jsonData, const std::string& liveResultData, int contentType,
                          int integral, std::optional<GameVerdict> verdict = std::nullopt);

    /// Ends the run with its result: checked (`checkedResult`), let through once a run (a second report is logged
    /// and dropped) and handed to the host. Returns whether a host got it.
    bool report(GameResult result);
    /// After the run's report, the child's asking to go on (the older games' notice of mode 6): handed to the host
    /// like a report, checked the same way, but not counted as the run's one. Returns whether a host got it.
    bool goOn(GameResult notice);
    /// A host listens on some result channel.
    bool hasResultListener() const;
    bool reportedThisRun() const { return reported_; }
    /// What the end card says of the run this game last reported: the game's `GameResult::verdict`, or the default of
    /// its record. Set before the host's callback runs.
    const GameVerdict& verdict() const { return verdict_; }
    /// The verdict of the live game of a type on its last report; none when there is no such game or it has not
    /// reported since its run began.
    static std::optional<GameVerdict> verdictOf(int gameId);
    /// The same, only where the game's report carried its own verdict: a card of the game's own numbers.
    static std::optional<GameVerdict> ownVerdictOf(int gameId);
    /// A new run begins: the next report counts. Every hand-over begins one; a game that starts over by itself (its
    /// own again button) calls this.
    void beginRun() { reported_ = false; }
    /// For a game whose data holds nothing to play, when the child would start: the child is told, and a moment
    /// later the host's way on is taken, which leaves a game show, a homework or a challenge. In a lesson, whose way
    /// on would pass the game as played, the lesson's own skip stays the way on. Nothing is reported.
    void leaveUnplayable();
    /// A leave asked by `leaveUnplayable` that has not happened yet is not taken (new data, or the host left).
    void keepUnplayable();
    static constexpr const char* kUnplayableText = "题目数据有误，请返回";
    static constexpr float kUnplayableSeconds = 2;
    // ---- A material's media (fetched through `MaterialMedia`, game_kit/media/material_media.h).
    /// The lesson folder's file for an address of the material.
    static std::string lessonPath(const std::string& url, bool isVideo = false);
    /// Where a material's file is read from: the lesson's copy when it is there, else the address itself.
    static std::string mediaSource(const std::string& url);

    void log(std::string_view text) const;
    void logError(std::string_view text) const;

    // ---- Reporting the game does itself.
    /// Hands the uploaded video in as the material's homework; `done` hears, once the server answered, whether it was
    /// taken.
    void OnSubmitJobCallBack(const std::string& video_url, Callback<void(bool)> done = {});
    void StatisticsJobSubmit(int status);
    void UploadingProgress(Node& parent, std::string_view uploadingProgressTemplate);
    void ShowIntegralAnimation(Node* curResultObj, bool isHasIntegral, int integralTotal, int integral);

    // ---- The registry.
    static void Create(int gameId, Node* parent);
    static LittleGameBase* SetData(int gameId, const std::string& jsonData, Node* parent, LittleGameMode mode);
    static void HideAll(bool isDestory);
    static void Remove(int gameId, bool isDestory);
    static void BranchPlay(int gameId);
    static void BranchPause(int gameId);
    static void BranchBack(int gameId);
    /// Before `BranchBack`, from a host that records a run left on the game's own end card (`leaveFinishedRun`).
    static void LeaveFinishedRun(int gameId);
    static void setCallbackDone(int gameId);
    static void MemoryCheck(LittleGameBase* game);
    static void SetBaseGameCtrlObj(Node* baseGameCtrlObj, Node* backObj);
    static void SetBaseGameCtrlObj(bool isHide);
    static Node* GetBaseGameCtrlObj();
    static void AddOnBranchBackCallBackFlag(Callback<void(bool)> listener) { onBranchPlayStatesChange = listener; }
    static void RegisterIsUsedNewEndUI(Callback<void(bool)> listener) { IsUsedNewEndUI = listener; }
    static void SetOnPlayCtrlClick(int gameId, Callback<void()> onPlayCtrlClick);
    static void SetBitResource(int gameId, BITResource resource);
    static void SetGuideAudioType(int gameId, bool ishaveGuideAudio);
    static void SetLittleGameMode(int gameId, LittleGameMode mode);
    static void NextCallBack(int gameId, Callback<void()> nextCallBack);
    static void SetIsMiniGame(int gameId, bool isMiniGame);
    static void SetIsReplayKitAll(bool isUse) { isReplayKitAll = isUse; }
    static void registerResultCallbacks(int gameId, ResultCallbacks callbacks);
    static void registerGameResultCallback(int gameId, MusicalBasisGameResultCallback callback);
    static void registerGameResultCallback2(int gameId, ResultInfoCallback callback);
    static void registerGameResultCallback_2021(int gameId, ResultInfoCallback callback);
    static void registerGameResultCallbackNormal(int gameId, ResultInfoCallback callback);
    static void registerPostToServerCallback(int gameId, PostToServer callback);
    static void registerMedalResultCallback(int gameId, Callback<void(std::string, Callback<void()>)> callback);
    static void registerReplayCallback(int gameId, Callback<void()> callback);
    static void registerSetPlayingStatusCallback(int gameId, Callback<void(bool)> callback);
    static void registerCaptureVideoCallBack(int gameId, Callback<void()> callback);
    static void registerPlayGuideVideoCallBack(int gameId, Callback<void()> OnGuideVideo,
                                               Callback<void()> OnVideoStart);
    static void registerRecordTipCallBack(int gameId, Callback<void()> callback);
    static void registerCaptureCallBack(int gameId, Callback<void()> startCapture, Callback<void()> pauseCapture,
                                        Callback<void()> stopCapture, Callback<void(bool)> setGameStatus);
    static void registerVideoInfoCallBack(int gameId, Callback<void(int, VideoInfo)> callback);
    static void registerThinkAgainCallBack(int gameId);
    static void registerRecordBeginCallBack(int gameId);
    static void registerShowIntegralCallBack(int gameId, int integralTotalCount, int integralCount, bool hasIntegral);
    static void registerPlayGameCallBack();
    static void getIntegral(int gameId, Callback<void(int, int)> action);

    /// The live, pooled instance of a type, or null.
    static LittleGameBase* pooled(int gameId);

protected:
    void onCreated() override;
    void onDestroyed() override;
    void onFocus(bool focused) override;

    /// For games whose own registration takes a host's callback.
    void keepResultCallback(MusicalBasisGameResultCallback callback) { onResultCallback = std::move(callback); }
    void keepResultCallback(ResultInfoCallback callback) { onResultCallback_new = std::move(callback); }
    void keepResultCallbackNormal(ResultInfoCallback callback) { onResultCallbackNormal = std::move(callback); }

    /// While a panel or dialog of the game's own shows its result, what belongs to the play (`PlayOnly`, the game's
    /// and its host's, such as a challenge's counter) and the host's pause wait under it; `bringPlayBack` gives
    /// exactly those back when the child plays on.
    void putPlayAway();
    void bringPlayBack();

private:
    MusicalBasisGameResultCallback onResultCallback;
    ResultInfoCallback onResultCallback_new;
    ResultInfoCallback onResultCallback_2021;
    ResultInfoCallback onResultCallbackNormal;
    bool reported_ = false;
    /// Counts the leaves asked for and taken back: a leave goes ahead only while it is the last.
    int leaveTicket_ = 0;
    GameVerdict verdict_;
    bool ownVerdict_ = false;
    PlayMarks ownPanelMarks;

    bool deliver(GameResult result);
    /// Reads the per-use fields from the data and returns the node handed to `InitData`.
    JsonNode readData(const std::string& jsonData);
    Routine flyIntegral(Ref<Node> badge, Ref<Node> counter, Ref<Text> counterText, int integralTotal, int earned);
};

} // namespace pellomar
