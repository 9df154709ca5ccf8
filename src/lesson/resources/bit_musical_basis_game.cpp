/*
 * Hosts the small games of a lesson on one shared node, starts them and takes their results back.
 * Show reads the game data, sets the game up through showGame and may put a guide video or audio
 * in front; BranchPlay starts the game once neither is pending. A finished game reports through
 * one of four result callbacks, which post the score, open a panel or forward the result to the
 * lesson. Panel buttons return through onResultButton, which replays or forwards the values saved
 * by keepResult. While leaving_ is set, results are at most posted and nothing is shown.
 */
#include "lesson/resources/bit_musical_basis_game.h"

#include "bridge/api/api_request.h"
#include "bridge/api/result_outbox.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "content/records/result_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "game_kit/hosts/game_host.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/base/little_game_base.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "platform/io/settings.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "utils/engine/template_copy.h"
#include "utils/log/log.h"

#include <algorithm>
#include <exception>

namespace pellomar {

using namespace ZIR;

namespace {
constexpr const char* kTag = "BITMusicalBasisGame";

// The one host, held in a function-local static so that it is constructed on first use. It can be
// empty: before the first Create, after onDestroyed, or when the template could not be copied.
// Callers therefore test it.
Ref<BITMusicalBasisGame>& host() {
    static Ref<BITMusicalBasisGame> h;
    return h;
}

bool inSet(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }

// The two type lists share no number. They choose the kind of result panel in gameResultPanelKind,
// and the piano list also adds entry "19" in resultTable.
const std::initializer_list<int> kPianoTypes = {74, 75, 76, 78, 79, 81, 82, 83, 84, 85};
const std::initializer_list<int> kLiteracyTypes = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 31, 32,
                                                   33, 34, 35, 37, 47, 48, 58, 60, 61, 62, 64, 100};

std::string localPath(const std::string& url, bool isMp4) {
    return LessonUtil::URLtoLessonPath(url, LessonData::Instance().getCurrentLessonId(), isMp4);
}
} // namespace

// Status 0 is success, 1 is time run out and 4 is not passed. Other values, such as 2 or 3, get
// the text for no tries left.
const char* gameStatusText(int status) {
    switch (status) {
    case 0: return "恭喜你成功完成该练习";
    case 1: return "啊哦，时间用完了哦";
    case 4: return "啊啊哦,没有通过哦";
    default: return "啊啊哦,次数用完了哦";
    }
}

// The order of the tests decides. Mode 5 with type 54 gives Forward, because the mode is tested
// first; mode 4 with type 54 gives PostThenForward, because the type is tested before mode 4. Type
// 74 in mode 0 or -1 gives PostThenPanel. Types 37 and 14 differ: mode 2 gives PostThenPanel, -1
// gives PostOnly and 0 gives Forward.
GameResultRoute gameResultRouteFor(int mode, int gameType) {
    if (mode == 6) return GameResultRoute::PostThenForward;
    if (mode == 7) return GameResultRoute::PostOnly;
    if (mode == 5) return GameResultRoute::Forward;
    if (gameType == 54 || gameType == 26) return GameResultRoute::PostThenForward;
    if (mode == 4) return GameResultRoute::Panel;
    if ((gameType != 37 && gameType != 14) || mode == 2) return GameResultRoute::PostThenPanel;
    if (mode == -1) return GameResultRoute::PostOnly;
    return GameResultRoute::Forward;
}

// The number is an index into the panel names in closeDialog and is also read by showResultDialog,
// so keep the three in step. Type 74 gives 1, or 0 when isNewUI is set; type 18 gives 0 either
// way; type 14 gives 2 without the new UI.
int gameResultPanelKind(int type, bool isNewUI) {
    if (isNewUI || inSet(type, kLiteracyTypes)) return 0;
    if (inSet(type, kPianoTypes)) return 1;
    return 2;
}

// These four methods can be reached by name through the type description, so renaming one here
// breaks whatever refers to its string.
void BITMusicalBasisGame::describe(Type<BITMusicalBasisGame>& type) {
    type.method("replay", &BITMusicalBasisGame::replay)
        .method("goNext", &BITMusicalBasisGame::goNext)
        .method("onEndCallback", &BITMusicalBasisGame::onEndCallback)
        .method("onPlayCtrlClick", &BITMusicalBasisGame::onPlayCtrlClick);
}

BITMusicalBasisGame* BITMusicalBasisGame::current() { return host().get(); }

// Reuses the host if there is one and otherwise copies the template, inactive until Show. The
// result is null when the copy fails, and then no game is created either. A type of 0 or less
// gives the host alone.
BITMusicalBasisGame* BITMusicalBasisGame::Create(int game_type) {
    if (!host()) host() = Ref<BITMusicalBasisGame>(inactiveCopyOf<BITMusicalBasisGame>(kTemplate, kTag));
    BITMusicalBasisGame* h = host().get();
    if (h && game_type > 0) LittleGameBase::Create(game_type, &h->node());
    return h;
}

void BITMusicalBasisGame::OnBranchPlayStatesChange(bool status) {
    if (BITMusicalBasisGame* h = host().get())
        if (h->onBranchPlayStatesChange) h->onBranchPlayStatesChange(status);
}

void BITMusicalBasisGame::onDestroyed() {
    // Another host may already have taken the slot, so it is emptied only when it still holds this
    // object.
    if (host().get() == this) host() = Ref<BITMusicalBasisGame>();
    LittleGameBase::HideAll(true);
}

// The timeline's play and pause are just logged. The game itself is driven by BranchPlay and
// BranchPause.
void BITMusicalBasisGame::BITPlay(const BITEvent&, int curTime, bool, float) {
    Log::i(kTag, "BITPlay " + std::to_string(curTime), false);
}

void BITMusicalBasisGame::BITPause(const BITEvent*, bool userPaused) {
    Log::i(kTag, std::string("BITPause ") + (userPaused ? "user" : "timeline"), false);
}

void BITMusicalBasisGame::ShowEvent(Node& parent, const BITResourcePtr& bitResource, BITShowMode mode,
                                    const BITEvent& showEvent) {
    // Parent, mode and event are stored before Show, so they are already in place for anything
    // Show calls.
    curParent = Ref<Node>(&parent);
    curMode = mode;
    curShowEvent = showEvent;
    Show(parent, bitResource, mode);
}

// The game type in the data wins over the resource's sub_type: sub_type 74 with game_type 75 in
// the JSON gives 75. If the text cannot be parsed, the error is logged and the type set by Show
// stays.
void BITMusicalBasisGame::readGameData() {
    try {
        const JsonNode data = JsonNode::parseStrict(gameData);
        guideAudio = data["guide_audio"].asString();
        guideVideo = data["guide_video"].asString();
        if (data.has("game_type")) gameType = data["game_type"].asInt();
        gameMode = data["property"]["game_mode"].asInt();
        curIntegral = data["property"]["integral"].asInt();
        curShowIntegralTime = data["property"]["show_intrgral_time"].asInt();
        resultSuccessImageUrl = data["game_group"]["result_success_image_name"].asString();
        resultFailImageUrl = data["game_group"]["result_fail_image_name"].asString();
    } catch (const std::exception& e) { Log::E(kTag, std::string("游戏数据无法读取: ") + e.what(), false); }
}

void BITMusicalBasisGame::Show(Node& parent, const BITResourcePtr& bitResource, BITShowMode) {
    curBITResource = bitResource;
    inGuideAudio = false;
    isGuideVideo = false;
    node().setParent(&parent, false);
    node().setActive(true);
    isNewUI = false;
    const auto* sample = bitResource ? bitResource->dataAs<SampleData>() : nullptr;
    // For a game the sample's url field carries the game's JSON text, not an address.
    gameData = sample ? sample->url : std::string();
    gameType = bitResource ? bitResource->sub_type : 0;
    guideAudio.clear();
    guideVideo.clear();
    // Data that came with an earlier score reply replaces the lesson's own for this resource id;
    // onScoreReply fills the map.
    if (bitResource)
        if (auto it = newGameDataMap.find(bitResource->id); it != newGameDataMap.end()) gameData = it->second;
    readGameData();
    // The game is set up before any guide begins, using the type and guide audio that readGameData
    // has just found. It does not run yet, as BranchPlay holds it back while a guide flag is set.
    showGame(gameType, gameData);
    Settings& settings = Settings::shared();
    // The key is per game type, not per resource. Once the video for type 74 has been shown,
    // "GuideVideo_74" is 1, and another game of type 74 goes to its guide audio if it has one, or
    // has no guide at all.
    const std::string key = "GuideVideo_" + std::to_string(gameType);
    if (!guideVideo.empty() && settings.getInt(key) == 0) {
        Log::i(kTag, "PlayProfileVideo_____" + guideVideo, false);
        settings.setInt(key, 1);
        stopRoutines();
        isGuideVideo = true;
        // The guide video panel belongs to the scripts; when it cannot be shown the game starts at once.
        if (!PanelManager::Instance().ready()) isGuideVideo = false;
        else {
            // The script keeps this callable and may call it late, so it holds a Ref and tests it
            // instead of capturing this.
            auto onBack = scriptCallable(
                [self = Ref<BITMusicalBasisGame>(this)](std::span<const Value>) {
                    if (BITMusicalBasisGame* h = self.get()) {
                        // The flag is cleared before the callback, because the callback may lead
                        // to BranchPlay, which refuses to start while the flag is set.
                        h->isGuideVideo = false;
                        if (h->viddoEndCallBack) h->viddoEndCallBack();
                    }
                    return Value();
                },
                "onBackCall");
            ValueEntries table{{"video_url", Value(localPath(guideVideo, true))},
                               {"is_advertising", Value(true)},
                               {"advertising_type", Value(2)},
                               {"skipbtn_type", Value(3)},
                               {"onBackCall", Value(onBack)}};
            try {
                PanelManager::Instance().ShowPanel("PlayVideoPanel", nullptr, Value(std::move(table)));
            } catch (const std::exception& e) {
                Log::E(kTag, std::string("引导视频无法播放: ") + e.what(), false);
                // Without this reset a failed panel would leave the game held back, since no
                // onBackCall would come to clear the flag.
                isGuideVideo = false;
            }
        }
    } else if (!guideAudio.empty()) {
        // Set before playback starts, because onGuideAudioPlayEnd ignores an end that arrives
        // while the flag is off.
        inGuideAudio = true;
        AudioManager::Instance()->PlayMp3(localPath(guideAudio, false), {},
                                          bind(this, &BITMusicalBasisGame::onGuideAudioPlayEnd));
    }
}

// Ends the guide audio wait after a fixed time, by the same path as the real end of the audio. If
// the audio ended earlier, the call at the end finds inGuideAudio off and does nothing.
Routine BITMusicalBasisGame::delyaRun(float seconds) {
    f = seconds;
    co_await wait::seconds(seconds);
    onGuideAudioPlayEnd();
}

void BITMusicalBasisGame::onGuideAudioPlayEnd() {
    // Lets one end through per guide. A second end, or one that arrives after BranchPause or
    // Hidden has cleared the flag, must not start the game.
    if (!inGuideAudio) return;
    inGuideAudio = false;
    stopRoutine("branchPlayCoroutine");
    // The flag is already off here, otherwise BranchPlay would refuse.
    BranchPlay(false);
}

// Sets up a game from the start: assets, data, then the callbacks. Show and replay both come
// through here, so the handlers are registered anew for a repeated game too. It does not start
// play; BranchPlay does that.
void BITMusicalBasisGame::showGame(int game_type, const std::string& data) {
    Log::i(kTag, "showGame " + std::to_string(game_type), false);
    playMarks.show();
    isNewUI = false;
    LittleGameAssets::LoadAssetBundle(game_type);
    LittleGameBase::SetData(game_type, data, &node(), LittleGameMode::In_Class);
    // A game that posts its own score names the lesson resource it was shown for.
    if (curBITResource)
        LittleGameBase::SetBitResource(game_type, {std::to_string(curBITResource->id),
                                                   static_cast<int>(curBITResource->type), data});
    // Tells the game whether a guide audio exists, which is why readGameData has to run before
    // showGame.
    LittleGameBase::SetGuideAudioType(game_type, !guideAudio.empty());
    LittleGameBase::SetBaseGameCtrlObj(baseGameCtrlObj.get(), nullptr);
    LittleGameBase::SetOnPlayCtrlClick(game_type, bind(this, &BITMusicalBasisGame::onPlayCtrlClick));
    LittleGameBase::RegisterIsUsedNewEndUI(bind(this, &BITMusicalBasisGame::SetIsNewEndUI));
    LittleGameBase::AddOnBranchBackCallBackFlag(onBranchPlayStatesChange);
    // The four forms of result a game can report, each with its own handler. They differ in who
    // decides what follows: the first goes by mode and game type, the others mostly by flags in
    // GameResultInfo.
    LittleGameBase::registerResultCallbacks(game_type,
                                            {.numbers = bind(this, &BITMusicalBasisGame::onResultCallback),
                                             .record = bind(this, &BITMusicalBasisGame::onResultCallback_New),
                                             .record2021 = bind(this, &BITMusicalBasisGame::onResultCallback_2021),
                                             .normal = bind(this, &BITMusicalBasisGame::onResultCallbackNormal)});
    LittleGameBase::registerMedalResultCallback(game_type, bind(this, &BITMusicalBasisGame::ShowMedalResultPanel));
    LittleGameBase::registerReplayCallback(game_type, bind(this, &BITMusicalBasisGame::replay));
    LittleGameBase::NextCallBack(game_type, bind(this, &BITMusicalBasisGame::goNext));
    // The game's own guide video: its end reaches the lesson as the type's does; its start ends a guide audio's wait.
    LittleGameBase::registerPlayGuideVideoCallBack(game_type, bind(this, [this] {
                                                       if (viddoEndCallBack) viddoEndCallBack();
                                                   }),
                                                   bind(this, [this] {
                                                       stopRoutine("branchPlayCoroutine");
                                                       inGuideAudio = false;
                                                   }));
    LittleGameBase::registerRecordTipCallBack(game_type, bind(this, &BITMusicalBasisGame::ShowRecordTipPanel));
    // The game type is captured by value, so the points go to the game set up here even if
    // gameType changes before the reply.
    onShowIntegralCallBack = bind(this, [game_type](int total, int count, bool has) {
        LittleGameBase::registerShowIntegralCallBack(game_type, total, count, has);
    });
    // Comes last, after the handlers above are registered.
    LittleGameBase::setCallbackDone(game_type);
}

// A call refused because of a guide is not remembered. The end of a guide audio calls this again;
// the end of a guide video is reported through viddoEndCallBack, and the lesson has to call again.
// The argument is not used.
void BITMusicalBasisGame::BranchPlay(bool) {
    Log::i(kTag, "BranchPlay " + std::to_string(gameType) + (inGuideAudio ? " (guide audio)" : ""), false);
    if (!inGuideAudio && !isGuideVideo) LittleGameBase::BranchPlay(gameType);
}

void BITMusicalBasisGame::BranchPause() {
    stopRoutines();
    // Both flags are cleared before StopMp3, so an end reported because of the stop does not start
    // the game through onGuideAudioPlayEnd.
    inGuideAudio = false;
    isGuideVideo = false;
    LittleGameBase::BranchPause(gameType);
    AudioManager::Instance()->StopMp3();
}

// Resets the kept result, so that goNext or a late button cannot forward the values of a game that
// is gone. closeDialog relies on gameType and isNewUI still being those of the game being hidden,
// so neither is reset here.
void BITMusicalBasisGame::Hidden() {
    result_status = result_score = result_level = result_passCut = result_allCut = result_mode = 0;
    result_jsonData.clear();
    inGuideAudio = false;
    isGuideVideo = false;
    AudioManager::Instance()->StopMp3();
    closeDialog();
    playMarks.show();
    node().setActive(false);
    LittleGameBase::HideAll(false);
}

void BITMusicalBasisGame::closeDialog() {
    if (!PanelManager::Instance().ready()) return;
    static const char* kPanels[] = {"LiteracyClassResultPanel", "PianoClassDialogPanel", "DialogPanel"};
    PanelManager::Instance().PopPanel(kPanels[gameResultPanelKind(gameType, isNewUI)]);
}

// Called before a result or medal panel opens, so that the play marks do not show through beside
// it. showGame and Hidden bring the marks back with playMarks.show.
void BITMusicalBasisGame::coverPlay() {
    playMarks.hideUnder(node());
    // The lesson's marks around the game too: its skip button would be a second way on beside the card's.
    playMarks.hideAround(node());
    if (baseGameCtrlObj) playMarks.hide(*baseGameCtrlObj);
}

// Starts again with the same data. The guides are skipped, because they are started in Show and
// not in showGame, so BranchPlay can follow at once unless a guide flag is still set.
void BITMusicalBasisGame::replay() {
    Log::E(kTag, "BITMusicalBasisGame 再来一次", false);
    showGame(gameType, gameData);
    BranchPlay(false);
}

// Index -1 leaves the game: it is paused, hidden and the end reported, whatever its type. For the
// rest, type 14 ignores the call; 2 closes the dialog and replays, and other numbers close it and
// report the end.
void BITMusicalBasisGame::onResultCtrlData(const ZIR::ResultControlData& data) {
    if (data.index == -1) {
        BranchPause();
        Hidden();
        if (endCallback) endCallback();
        return;
    }
    if (gameType == 14) return;
    closeDialog();
    if (data.index == 2) replay();
    else if (endCallback) endCallback();
}

// Forwards the kept numbers but with mode 0 and no JSON, unlike onResultButton, which passes on
// the kept mode and data as well.
void BITMusicalBasisGame::goNext() {
    forward(result_status, result_score, result_level, result_passCut, result_allCut, 0, "");
}

void BITMusicalBasisGame::onPlayCtrlClick() {
    if (onGamePauseClickAction) onGamePauseClickAction();
}

// The flag is set for the duration of the call alone. Results the game reports from inside
// LeaveFinishedRun are posted without a panel, toast or forward; one reported after the call
// returns is handled as usual. A hidden host or one without a game type has nothing to leave.
void BITMusicalBasisGame::leaveFinishedRun() {
    if (!node().activeSelf() || gameType <= 0) return;
    leaving_ = true;
    LittleGameBase::LeaveFinishedRun(gameType);
    leaving_ = false;
}

void BITMusicalBasisGame::onEndCallback() {
    if (endCallback) endCallback();
}

// The single way a result reaches the lesson. The last three arguments are fixed, as no caller
// here has values for them, and without a resultCallback the result goes nowhere.
void BITMusicalBasisGame::forward(int status, int score, int level, int passCut, int allCut, int mode,
                                  const std::string& jsonData) {
    if (resultCallback) resultCallback(status, score, level, passCut, allCut, mode, jsonData, "", -1, 0);
}

// ---- Results.

void BITMusicalBasisGame::onResultCallback(int status, int score, int level, int passCut, int allCut, int mode,
                                           std::string jsonData, std::string, int showIntegralTime, int integral) {
    const GameResultRoute route = gameResultRouteFor(mode, gameType);
    // On the way out the routes that include a post still post, with no reply handler; Forward and
    // Panel do nothing, since the lesson is no longer waiting for the result.
    if (leaving_) {
        if (route != GameResultRoute::Forward && route != GameResultRoute::Panel)
            postToServer(status, score, level, passCut, allCut, mode, jsonData, integral, {},
                         mode == 6 ? 0 : showIntegralTime);
        return;
    }
    switch (route) {
    case GameResultRoute::PostThenForward:
        // Mode 6 sends 0 as the time for showing points. Types 54 and 26 can take this route in
        // other modes, and then keep the time they reported.
        postToServer(status, score, level, passCut, allCut, mode, jsonData, integral, {},
                     mode == 6 ? 0 : showIntegralTime);
        forward(status, score, level, passCut, allCut, mode, jsonData);
        break;
    case GameResultRoute::PostOnly:
        postToServer(status, score, level, passCut, allCut, mode, jsonData, integral, {}, showIntegralTime);
        break;
    case GameResultRoute::Forward: forward(status, score, level, passCut, allCut, mode, jsonData); break;
    // This route is reached with mode 4 alone, so the literal 4 is the reported mode.
    case GameResultRoute::Panel: ShowResultPanel(status, score, level, passCut, allCut, 4, jsonData); break;
    case GameResultRoute::PostThenPanel:
        // The panel waits for the server's reply, so that it can show the new points. The values
        // are captured by copy because this call has long returned by then. onScoreReply runs the
        // handler after a failed upload too, so the panel opens either way.
        postToServer(status, score, level, passCut, allCut, mode, jsonData, integral,
                     bind(this,
                          [this, status, score, level, passCut, allCut, mode, jsonData](JsonNode, std::string) {
                              ShowResultPanel(status, score, level, passCut, allCut, mode, jsonData);
                          }),
                     showIntegralTime);
        break;
    }
}

// With a post, everything else waits for the reply: first a medal panel if one was earned, then
// ResultSwitch. Without a post the panel or the forward follows at once. A result with neither
// isShowDefaultPanel nor isCanNext just runs endAct.
void BITMusicalBasisGame::onResultCallback_New(GameResultInfo info) {
    if (leaving_) return postLeftRun(info);
    if (info.isPostToServer) {
        postToServer(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData,
                     info.integral,
                     bind(this,
                          [this, info](JsonNode reply, std::string) {
                              const std::string medal = reply["data"]["medal_url"].asString();
                              // Both the address and medal_stat are needed for a medal. After a
                              // failed upload the reply is an empty object, so the result goes
                              // straight to ResultSwitch.
                              if (!medal.empty() && reply["data"]["medal_stat"].asBool())
                                  ShowMedalResultPanel(medal, bind(this, [this, info] { ResultSwitch(info); }));
                              else ResultSwitch(info);
                          }),
                     info.showIntegralTime);
        return;
    }
    if (info.isShowDefaultPanel) ShowResultPanel(info);
    else if (info.isCanNext)
        forward(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData);
    if (info.endAct) info.endAct();
}

void BITMusicalBasisGame::ResultSwitch(GameResultInfo info) {
    if (info.isShowDefaultPanel)
        ShowResultPanel(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData);
    else if (info.isCanNext)
        forward(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData);
    if (info.endAct) info.endAct();
    // When a medal was earned, onScoreReply holds the points back, and this call shows them once
    // the medal panel has been closed.
    if (onShowIntegralCallBack) onShowIntegralCallBack(totalIntegralCount, integralCount, hasIntegral);
}

void BITMusicalBasisGame::onResultCallback_2021(GameResultInfo info) {
    // Comes before the login check, so that leaving brings up no login toast.
    if (leaving_) return postLeftRun(info);
    if (!UserHelper::Instance().isLogin()) {
        PanelManager::Instance().ShowToast(2, "请登录。。", node().parent());
        return;
    }
    // Mode 5 goes straight to the lesson. Mode 0 without a post opens the panel now; with a post
    // the panel waits for the reply below.
    if (info.mode == 5) forward(info.status, info.score, info.level, info.passCut, info.allCut, 5, info.jsonData);
    else if (info.mode == 0 && !info.isPostToServer)
        ShowResultPanel(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData);
    if (info.isPostToServer)
        postToServer(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData,
                     info.integral,
                     bind(this,
                          [this, info](JsonNode, std::string) {
                              ShowResultPanel(info.status, info.score, info.level, info.passCut, info.allCut, info.mode,
                                              info.jsonData);
                          }),
                     info.showIntegralTime);
}

void BITMusicalBasisGame::onResultCallbackNormal(GameResultInfo info) {
    if (leaving_) return postLeftRun(info);
    // Copies info, because it may run after this method has returned. It runs when the reply
    // arrives, or at once when nothing is posted.
    auto choose = [this, info] {
        if (info.isCanShowResultPanel) ShowResultPanel(info);
        else forward(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData);
    };
    if (info.isPostToServer)
        postToServer(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData,
                     info.integral, bind(this, [choose](JsonNode, std::string) { choose(); }), info.showIntegralTime);
    else choose();
}

// The leaving_ counterpart of the three GameResultInfo callbacks: the score is sent with an empty
// reply handler. A run not marked for posting leaves no trace.
void BITMusicalBasisGame::postLeftRun(const GameResultInfo& info) {
    if (info.isPostToServer)
        postToServer(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData,
                     info.integral, {}, info.showIntegralTime);
}

// onBackCall carries the rest of the result, so it has to run even when no medal can be shown.
// With the panel system not ready, or the panel failing to open, it is called directly; otherwise
// the panel calls it through entry "2".
void BITMusicalBasisGame::ShowMedalResultPanel(std::string medalUrl, Callback<void()> onBackCall) {
    coverPlay();
    if (!PanelManager::Instance().ready()) {
        if (onBackCall) onBackCall();
        return;
    }
    auto back = scriptCallable(
        [onBackCall](std::span<const Value>) {
            if (onBackCall) onBackCall();
            return Value();
        },
        "onBackCall");
    ValueEntries table{{"2", Value(back)}, {"3", Value(medalUrl)}};
    try {
        PanelManager::Instance().ShowPanel("MedalDialogPanel", &node(), Value(std::move(table)));
    } catch (const std::exception& e) {
        Log::E(kTag, std::string("奖章面板无法打开: ") + e.what(), false);
        if (onBackCall) onBackCall();
    }
}

void BITMusicalBasisGame::ShowRecordTipPanel() { GameHostBase::showRecordTipPanel(gameType, node().parent()); }

// The values are sent as text. gameType is the one left by readGameData, so the type named in the
// game data is the one reported.
std::vector<std::pair<std::string, std::string>>
BITMusicalBasisGame::scoreParams(int status, int score, int level, int passCut, const std::string& jsonData,
                                 int showIntegralTime, int integral) const {
    return {{"score", std::to_string(score)},
            {"score_level", std::to_string(level)},
            {"lesson_id", LessonData::Instance().getCurrentLessonId()},
            {"completed", std::to_string(status)},
            {"score_type", "game"},
            {"game_type", std::to_string(gameType)},
            {"result_data", jsonData},
            {"show_integral_time", std::to_string(showIntegralTime)},
            {"integral", std::to_string(integral)},
            {"game_model", "0"},
            {"pass_cut", std::to_string(passCut)}};
}

// The unnamed parameters, allCut and mode, are not sent. Apart from nursery mode, a normal post
// shows a toast and keeps the callback for onScoreReply, while a post made on leaving does
// neither.
void BITMusicalBasisGame::postToServer(int status, int score, int level, int passCut, int, int,
                                       const std::string& jsonData, int integral, ScoreReplyAction callback,
                                       int showIntegralTime) {
    // Nursery mode sends nothing. The callback gets an empty object straight away, so a panel or
    // forward that waits for a reply still comes, and points already known are shown again.
    if (ApplicationData::Instance().isNursery()) {
        if (leaving_) return;
        if (callback) callback(JsonNode::object(), "");
        if (totalIntegralCount >= 1 && onShowIntegralCallBack)
            onShowIntegralCallBack(totalIntegralCount, integralCount, hasIntegral);
        return;
    }
    const ApiParams params = scoreParams(status, score, level, passCut, jsonData, showIntegralTime, integral);
    // Resource 812 posts to "students/play_score/812"; without a resource the id is 0.
    const std::string path = "students/play_score/" + std::to_string(curBITResource ? curBITResource->id : 0);
    // On the way out nothing waits for the reply, and no toast is left over what comes next.
    if (leaving_) {
        ResultOutbox::Instance().Send(APIRequest::kHttpMethodGET, path, params, kPostTimeout);
        return;
    }
    PanelManager::Instance().ShowToast(2, "请稍等。。", node().parent());
    // Stored before Send, so that a reply finds it however soon it arrives.
    scoreReplyAction_ = std::move(callback);
    ResultOutbox::Instance().Send(APIRequest::kHttpMethodGET, path, params, kPostTimeout,
                                  bind(this, &BITMusicalBasisGame::onScoreReply));
}

void BITMusicalBasisGame::onScoreReply(APIRequest&, bool isSuccess, const std::string& text) {
    PanelManager::Instance().HideToast();
    // Moved out before it runs, because the action can lead to another post, which stores a new
    // action in the same member.
    ScoreReplyAction action = std::move(scoreReplyAction_);
    // Success needs two things: the request went through, and the reply itself says it succeeded.
    const JsonNode reply = isSuccess ? JsonNode::parse(text) : JsonNode();
    if (!isSuccess || !replySucceeded(reply)) {
        // The child still sees the result, without points, and has a way on.
        Log::E(kTag, "成绩上传失败", false);
        // The empty object lets the waiting panel or forward go on as after a good reply.
        if (action) action(JsonNode::object(), "");
        return;
    }
    const JsonNode& data = reply["data"];
    // The totals are stored before the action runs, because resultTable reads them for entries
    // "10" to "13" when the action opens a panel.
    totalIntegralCount = data["total_integral_count"].asInt();
    integralCount = data["integral"].asInt();
    instrumentType = data["instrument_type"].asInt();
    hasIntegral = data["has_integral"].asBool();
    if (action) action(reply, text);
    const JsonNode& materials = data["materials"];
    // The server may send new game data along with the reply. It is kept under its own id and used
    // by Show the next time that resource is opened; a replay keeps the current data.
    if (materials.isObject() && materials.size() > 0) newGameDataMap[materials["id"].asInt()] = materials.dump();
    const bool medal = !data["medal_url"].asString().empty() && data["medal_stat"].asBool();
    // With a medal the points wait for ResultSwitch, so that they do not appear on top of the
    // medal panel.
    if (totalIntegralCount >= 1 && !medal && onShowIntegralCallBack)
        onShowIntegralCallBack(totalIntegralCount, integralCount, hasIntegral);
}

// Saves the result for the buttons. A panel reports nothing but the button pressed, so
// onResultButton and goNext take the values from here.
void BITMusicalBasisGame::keepResult(int status, int score, int level, int passCut, int allCut, int mode,
                                     const std::string& jsonData) {
    result_status = status;
    result_score = score;
    result_level = level;
    result_passCut = passCut;
    result_allCut = allCut;
    result_mode = mode;
    result_jsonData = jsonData;
}

void BITMusicalBasisGame::ShowResultPanel(int status, int score, int level, int passCut, int allCut, int mode,
                                          const std::string& jsonData) {
    keepResult(status, score, level, passCut, allCut, mode, jsonData);
    coverPlay();
    // Without a panel system there would be no button to press, so the result is forwarded at once
    // and the lesson can go on.
    if (!PanelManager::Instance().ready()) {
        forward(status, score, level, passCut, allCut, mode, jsonData);
        return;
    }
    std::string content = std::string("亲爱的同学\n") + gameStatusText(status);
    ValueEntries table = resultTable(status);
    table.emplace_back("2", Value(content));
    // The script's panel is tried first. If it throws, the plain dialog below shows the same text
    // and buttons.
    try {
        PanelManager::Instance().ShowPanel("LessonCompleteNewPanel2", nullptr, Value(std::move(table)));
        return;
    } catch (const std::exception& e) {
        Log::E(kTag, std::string("LessonCompleteNewPanel2 无法打开: ") + e.what(), false);
    }
    // Added for the dialog alone, since the panel has already been given the points as entry "10".
    if (totalIntegralCount > 0) content += "\n积分 " + std::to_string(totalIntegralCount);
    PanelManager::Instance().ShowDialogPanel(bind(this, &BITMusicalBasisGame::onResultButton),
                                             status == 0 ? "真棒！" : "再试试吧",
                                             content, status != 0 ? "跳过学习" : "继续学习", "再来一次", node());
}

// Builds the entries the result panels share; the callers add their own, such as the text under
// "2". Entry "1" is 1 for status 0 and 2 for the rest, and the label under "3" changes with it
// from going on to skipping.
ValueEntries BITMusicalBasisGame::resultTable(int status) const {
    ValueEntries t{{"1", Value(status != 0 ? 2 : 1)},
                   {"3", Value(status != 0 ? "跳过学习" : "继续学习")},
                   {"4", Value("再来一次")},
                   {"10", Value(totalIntegralCount)},
                   {"11", Value(integralCount)},
                   {"12", Value(instrumentType)},
                   {"13", Value(hasIntegral)},
                   {"15", Value("ZEZErizuz")},
                   {"18", Value(1)}};
    if (inSet(gameType, kPianoTypes)) t.emplace_back("19", Value(0));
    // The callable outlives this call, so it holds a Ref and does nothing once the host is gone.
    // The const_cast is needed because the method is const while the button handler changes the
    // host.
    auto self = Ref<BITMusicalBasisGame>(const_cast<BITMusicalBasisGame*>(this));
    t.emplace_back("5", Value(scriptCallable(
                            [self](std::span<const Value> a) {
                                if (BITMusicalBasisGame* h = self.get()) {
                                    // The panel is closed before the button is acted on, as the
                                    // action may replay or move the lesson on. A missing or
                                    // non-numeric argument counts as 0, which means go on.
                                    PanelManager::Instance().PopPanel();
                                    h->onResultButton(a.empty() || !a[0].isNumber() ? 0 : int(a[0].asNumber()));
                                }
                                return Value();
                            },
                            "ResultButton")));
    return t;
}

void BITMusicalBasisGame::ShowResultPanel(const GameResultInfo& info) {
    keepResult(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData);
    coverPlay();
    if (!PanelManager::Instance().ready())
        return forward(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData);
    ValueEntries table = resultTable(info.status);
    std::string panel = "LessonCompleteNewPanel2";
    Node* parent = nullptr;
    // The simple result type gets the rank panel under the parent named in info, with share and
    // music settings and the rank card's entries. Other types use the common panel without a
    // parent.
    if (info.ResulType == static_cast<int>(ResultType::simple)) {
        table.emplace_back("isShowShare", Value(info.isShowShare));
        table.emplace_back("isShowPlayBgMusic", Value(info.isShowPlayBgMusic));
        for (auto& entry : rankCardEntries(rankCardOf(info, LittleGameBase::ownVerdictOf(gameType))))
            table.push_back(std::move(entry));
        panel = "PianoResultRankPanel";
        parent = info.resultPanelParent.get();
    }
    try {
        PanelManager::Instance().ShowPanel(panel, parent, Value(std::move(table)));
    } catch (const std::exception& e) {
        Log::E(kTag, panel + " 无法打开: " + e.what(), false);
        // Falls back to the other overload, which tries the common panel and then the plain
        // dialog.
        ShowResultPanel(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData);
    }
}

void BITMusicalBasisGame::showResultDialog(int status, int score, int level, int passCut, int allCut, int mode,
                                           const std::string& jsonData, int) {
    keepResult(status, score, level, passCut, allCut, mode, jsonData);
    coverPlay();
    if (!PanelManager::Instance().ready()) return forward(status, score, level, passCut, allCut, mode, jsonData);
    ValueEntries table = resultTable(status);
    table.emplace_back("inLiveMode", Value(0));
    table.emplace_back("status", Value(status));
    table.emplace_back("2", Value(std::string("亲爱的同学\n") + gameStatusText(status)));
    table.emplace_back("7", Value(1));
    const auto& voices = LessonData::Instance().courseData.game_audio_list;
    // Index 2 is read below, so at least three voices are needed. Status 0 plays entry 2, status 1
    // plays entry 0 and the others, such as 4, play entry 1. An empty entry is left out.
    if (voices.size() > 2) {
        const std::string& voice = voices[status == 0 ? 2 : status == 1 ? 0 : 1];
        if (!voice.empty()) table.emplace_back("6", Value(voice));
    }
    if (!resultSuccessImageUrl.empty()) table.emplace_back("8", Value(resultSuccessImageUrl));
    if (!resultFailImageUrl.empty()) table.emplace_back("9", Value(resultFailImageUrl));
    std::string panel = "LessonCompleteNewPanel2";
    // Instrument type 7 keeps the common panel for its games. For other instruments the kind
    // decides: type 18 gives the literacy panel, 74 the common one and 14 the plain dialog panel,
    // unless isNewUI makes the kind 0.
    if (ApplicationData::Instance().instrumentTypeInt() != 7) {
        const int kind = gameResultPanelKind(gameType, isNewUI);
        panel = kind == 0 ? "LiteracyClassResultPanel" : kind == 1 ? "LessonCompleteNewPanel2" : "DialogPanel";
    }
    try {
        PanelManager::Instance().ShowPanel(panel, nullptr, Value(std::move(table)));
    } catch (const std::exception& e) {
        Log::E(kTag, panel + " 无法打开: " + e.what(), false);
        ShowResultPanel(status, score, level, passCut, allCut, mode, jsonData);
    }
}

void BITMusicalBasisGame::ShowResult2021(const GameResultInfo& info) {
    result_status = info.status;
    coverPlay();
    if (!PanelManager::Instance().ready())
        return forward(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData);
    ValueEntries table = resultTable(info.status);
    table.emplace_back("2", Value(info.status != 0 ? "继续努力呦！" : "真棒！"));
    try {
        PanelManager::Instance().ShowPanel("LessonCompleteNewPanel2", nullptr, Value(std::move(table)));
    } catch (const std::exception& e) {
        Log::E(kTag, std::string("LessonCompleteNewPanel2 无法打开: ") + e.what(), false);
        // If the panel fails, the result goes straight to the lesson; the plain dialog is not
        // tried here.
        forward(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData);
    }
}

// Opens nothing: it logs which of the two button callbacks are set in ResultData.
void BITMusicalBasisGame::ShowPianoResultPanel() {
    ResultData& data = ResultData::Instance();
    Log::i(kTag,
           std::string("piano result buttons: ") + (data.playAgainButtonCallback ? "again " : "") +
               (data.playNextButtonCallback ? "next" : ""),
           false);
}

// Index 2 alone replays. Other values, including the 0 that stands for a missing argument, forward
// the result saved by keepResult, so a button press moves the lesson on.
void BITMusicalBasisGame::onResultButton(int index) {
    // The dialog: 1 the right button (go on), 2 the left one (once more).
    if (index == 2) replay();
    else
        forward(result_status, result_score, result_level, result_passCut, result_allCut, result_mode, result_jsonData);
}

} // namespace pellomar
