// The one host of the mini-games that a lesson embeds: it hands a game its data in class mode, plays the type's
// guide video once (or its guide audio) before the game starts, resumes and pauses it with the branch overlay,
// posts its score, shows the result, and passes the result on to the lesson.
//
//   BITMusicalBasisGame* host = BITMusicalBasisGame::Create(resource->sub_type);
//   host->registerGameResultCallback(bind(this, &Overlay::gameResultCallback));
//   host->Show(contentNode, resource, ZIR::BITShowMode_Branch);   // the game is set up, waiting for BranchPlay
#pragma once

#include "game_kit/base/game_result_info.h"
#include "game_kit/base/play_marks.h"
#include "lesson/model/live_class_records.h"
#include "lesson/model/resource_objects.h"
#include "platform/data/json.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"
#include "platform/script/value.h"

#include <map>
#include <string>

namespace pellomar {

template <class T>
class Type;
class APIRequest;
class AudioClip;

/// The result texts of a game's status: 0 passed, 1 time ran out, 4 not passed, others tries used up.
const char* gameStatusText(int status);
/// What the lesson does with a game's delegate result.
enum class GameResultRoute { PostThenForward, PostOnly, Forward, Panel, PostThenPanel };
GameResultRoute gameResultRouteFor(int mode, int gameType);
/// The result panel a game type closes: 0 the class result, 1 the piano dialog, 2 the plain dialog.
int gameResultPanelKind(int gameType, bool isNewUI);

class BITMusicalBasisGame : public Behaviour, public ZIR::IBITResourceRecognizeObject {
public:
    static constexpr const char* kTemplate = "lesson/bit_musical_basis_game.lua";
    static constexpr float kPostTimeout = 10;

    using ScoreReplyAction = Callback<void(JsonNode reply, std::string text)>;

    static void describe(Type<BITMusicalBasisGame>& type);
    /// The one host, made on first use, with the game of that type created under it.
    static BITMusicalBasisGame* Create(int game_type);
    static BITMusicalBasisGame* current();
    static void OnBranchPlayStatesChange(bool status);
    /// Installed by a game that records video in class; the overlay's video button runs it once.
    static inline Callback<void()> videoRecordButtonAction;

    // ---- The resource interface.
    void setRecognizeEnable(bool) override {}
    void setRecognizeMode(int) override {}
    void BITPlay(const ZIR::BITEvent&, int, bool, float = 1.0f) override;
    void BITPause(const ZIR::BITEvent*, bool) override;
    void onClose() override {}
    void registerRemoveCallback(Node*, ZIR::onResRemoveCallBack) override {}
    void registerOpreateCallback(Node*, ItemOperate*, ZIR::onResRemoveCallBack,
                                 ZIR::onRecognizeClickCallback) override {}
    bool isShowing() override { return node().activeSelf(); }
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return curBITResource; }
    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void ShowEvent(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode,
                   const ZIR::BITEvent& showEvent) override;
    void Hidden() override;

    // ---- Driven by the overlay.
    void BranchPlay(bool isReplay);
    void BranchPause();
    void replay();
    void closeDialog();
    void onResultCtrlData(const ZIR::ResultControlData& data);
    void registerGameResultCallback(ZIR::MusicalBasisGameResultCallback callback) {
        resultCallback = std::move(callback);
    }
    void registerEndCallback(Callback<void()> callback) { endCallback = std::move(callback); }
    void GetCallBack(ZIR::OnBranchBackCallBack callback) { backCallback = std::move(callback); }
    void SetIsNewEndUI(bool value) { isNewUI = value; }
    void goNext();
    void onEndCallback();
    /// A game's own pause (its camera switch, say) pauses the lesson as its pause button does.
    void onPlayCtrlClick();
    /// The child leaves the game while its own end card waits for the button that reports the run: the game reports
    /// it as that button would, and the run is only posted. No card, toast or next step follows on the way out.
    void leaveFinishedRun();

    // ---- Results of the game.
    void onResultCallback(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                          std::string liveResultData, int showIntegralTime, int integral);
    void onResultCallback_New(GameResultInfo info);
    void onResultCallback_2021(GameResultInfo info);
    void onResultCallbackNormal(GameResultInfo info);
    void ShowMedalResultPanel(std::string medalUrl, Callback<void()> onBackCall);
    /// The game asks whether it may film; the child's answer goes to the game.
    void ShowRecordTipPanel();
    void ResultSwitch(GameResultInfo info);
    void postToServer(int status, int score, int level, int passCut, int allCut, int mode, const std::string& jsonData,
                      int integral, ScoreReplyAction callback, int showIntegralTime);
    void ShowResultPanel(int status, int score, int level, int passCut, int allCut, int mode,
                         const std::string& jsonData);
    /// The second form: from a game's result record; the simple result goes to the piano ranking panel.
    void ShowResultPanel(const GameResultInfo& info);
    /// The class result dialog with the status text, the result voice and the result pictures.
    void showResultDialog(int status, int score, int level, int passCut, int allCut, int mode,
                          const std::string& jsonData, int contentType);
    void ShowResult2021(const GameResultInfo& info);
    /// The piano result's three buttons, for the scripts; shows nothing.
    void ShowPianoResultPanel();
    /// The table a result panel gets (keys as the scripts read them).
    ValueEntries resultTable(int status) const;
    /// The parameters of a score post, in order.
    std::vector<std::pair<std::string, std::string>> scoreParams(int status, int score, int level, int passCut,
                                                                 const std::string& jsonData, int showIntegralTime,
                                                                 int integral) const;

    ZIR::OnBranchBackCallBack backCallback;
    Callback<void(bool)> onBranchPlayStatesChange;
    ZIR::BITResourcePtr curBITResource;
    ZIR::MusicalBasisGameResultCallback resultCallback;
    Callback<void()> endCallback;
    /// Set for each game shown: hands the points the server gave for a play to the game, which shows them.
    Callback<void(int total, int count, bool has)> onShowIntegralCallBack;
    Callback<void()> viddoEndCallBack, onGamePauseClickAction;
    bool inGuideAudio = false;
    bool isGuideVideo = false;
    std::string guideVideo, guideAudio, gameData;
    int gameMode = 0;
    int gameType = 0;
    float f = 0;
    bool isNewUI = false;
    std::map<int, std::string> newGameDataMap;
    Ref<Node> baseGameCtrlObj, controlContentNodeObj, videoButton;
    int result_status = 0, result_score = 0, result_level = 0, result_passCut = 0, result_allCut = 0, result_mode = 0;
    std::string result_jsonData;
    std::string resultSuccessImageUrl, resultFailImageUrl;
    int curIntegral = 0, curShowIntegralTime = 0;
    int totalIntegralCount = 0, integralCount = 0, instrumentType = -1;
    /// The last ShowEvent's arguments.
    Ref<Node> curParent;
    ZIR::BITShowMode curMode = ZIR::BITShowMode_Branch;
    ZIR::BITEvent curShowEvent;
    bool hasIntegral = false;

protected:
    void onDestroyed() override;

private:
    void readGameData();
    void showGame(int game_type, const std::string& data);
    void forward(int status, int score, int level, int passCut, int allCut, int mode, const std::string& jsonData);
    /// A record's post, for a run left on the game's own end card.
    void postLeftRun(const GameResultInfo& info);
    /// Keeps a game's result for the buttons of the result panel.
    void keepResult(int status, int score, int level, int passCut, int allCut, int mode, const std::string& jsonData);
    void onGuideAudioPlayEnd();
    Routine delyaRun(float seconds);
    void onScoreReply(APIRequest& request, bool isSuccess, const std::string& text);
    void onResultButton(int index);
    /// Hides the game's play-only marks, the lesson's marks around it (its skip) and the lesson's pause under the
    /// host's end card; they come back with the next play.
    void coverPlay();

    ScoreReplyAction scoreReplyAction_;
    PlayMarks playMarks;
    /// Set while a run left on the game's own end card is reported.
    bool leaving_ = false;
};

} // namespace pellomar
