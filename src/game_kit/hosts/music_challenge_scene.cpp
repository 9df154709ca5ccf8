/*
 * Plays the games of a challenge one after another and closes with one result panel.
 * LoadNextGameData keeps the list of materials and feeds them to MusicChallengeScene::SetData,
 * which reads one material, shows its game and starts the guides. The game answers through one of
 * three result callbacks; each notes the verdict first, then may post the score, show a dialog,
 * leave or ask for the next game through OnStartNext. When that returns false,
 * ShowChallengeResultPanel ends the challenge. SetData overwrites fields that posting reads, so a
 * run must be posted before the next game is taken.
 */
#include "game_kit/hosts/music_challenge_scene.h"

#include "bridge/api/api_request.h"
#include "bridge/api/result_outbox.h"
#include "content/lessons/lesson_data.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/panels/my_game_over_base.h"
#include "platform/input/input.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "utils/log/log.h"
#include "utils/text/typed_number.h"

#include <algorithm>

namespace pellomar {

namespace {

constexpr const char* kTag = "MusicChallengeScene";
constexpr const char* kPlayScore = "students/play_score/";
constexpr float kPostTimeout = 10;

bool inList(int type, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

// A result panel's choice: the panel is closed by its name (one that closes itself is not there any more, and a bare
// pop would close what lies under it), then the choice is taken.
Value closePanelThen(std::string panel, std::function<void(int)> then, const char* name) {
    return Value(scriptCallable(
        [panel = std::move(panel), then = std::move(then)](std::span<const Value> args) {
            // The panel goes before the choice runs, because the choice may start the game again
            // or leave the scene. A missing or non-numeric answer counts as 0, which the callers
            // here treat as leaving.
            PanelManager::Instance().PopPanel(panel);
            then(args.empty() || !args[0].isNumber() ? 0 : static_cast<int>(args[0].asNumber()));
            return Value();
        },
        name));
}

JsonNode videoJson(const VideoInfo& info) {
    JsonNode out = JsonNode::object();
    out.set("gameId", info.gameId);
    out.set("name", info.name);
    out.set("path", info.path);
    JsonNode params = JsonNode::object();
    for (const auto& [key, value] : info.paramsDict) params.set(key, value);
    out.set("paramsDict", params);
    out.set("coverPath", info.coverPath);
    out.set("duration", info.duration);
    return out;
}

} // namespace

// ---- The stepper.

void LoadNextGameData::describe(Type<LoadNextGameData>& type) {
    type.field("musicChallengeScene", &LoadNextGameData::musicChallengeScene)
        .field("indexGameText", &LoadNextGameData::indexGameText)
        .method("LoadNextGame", &LoadNextGameData::LoadNextGame);
}

// Without a scene, set as a field or found on the same node, it stops before the first game. An
// empty list makes playable() 0, and the child is then told through showDataFault instead of being
// given a game.
void LoadNextGameData::onFirstFrame() {
    if (!musicChallengeScene) musicChallengeScene = Ref<MusicChallengeScene>(get<MusicChallengeScene>());
    if (!indexGameText && musicChallengeScene) indexGameText = musicChallengeScene->gameIdText;
    allCount = ZqSceneManager::GetParams("allCount", "");
    jsonData = ZqSceneManager::GetParams("jsonData", "");
    JsonNode root = JsonNode::parse(jsonData);
    const JsonNode& materials = root["data"]["materials"];
    if (!materials.isArray()) Log::E(kTag, "数据异常", false);
    for (const auto& material : materials.items()) jsonDataList.push_back(material);
    material_Index = 0;
    if (!musicChallengeScene) return;
    if (playable() == 0) {
        musicChallengeScene->showDataFault();
        return;
    }
    take(0);
    // True means another game was shown. A stepper that is gone gives false, so the scene then
    // ends the challenge as it does after the last game.
    musicChallengeScene->OnStartNext = [alive = Ref<LoadNextGameData>(this)] { return alive && alive->LoadNextGame(); };
    if (indexGameText) indexGameText->setText("1/" + std::to_string(playable()));
}

// The stated count may shorten the list but not lengthen it: "2" with 3 listed gives 2, "5" with 3
// gives 3, and a zero or negative count gives all 3. The result cannot pass the end of
// jsonDataList, which take() relies on.
int LoadNextGameData::playable() const {
    const int count = wholeNumberOrZero(allCount, kTag, "allCount");
    const int listed = static_cast<int>(jsonDataList.size());
    if (count != listed)
        Log::E(kTag, "allCount与题目数不一致......" + allCount + " / " + std::to_string(listed), false);
    return std::clamp(count > 0 ? count : listed, 0, listed);
}

// The index must be below playable(); it is not checked here. The ids come from the same material
// as the game data, and SetData shows the game before it returns.
void LoadNextGameData::take(int index) {
    const JsonNode& material = jsonDataList[index];
    game_data = material.dump();
    lesson_id = material["lesson_id"].asString();
    game_type = material["game_type"].asString();
    material_id = material["id"].asString();
    Log::E(kTag, "do re mi Json:" + game_data, false);
    musicChallengeScene->SetData("", game_data, lesson_id, material_id, game_type);
}

// Moves on and shows the next game in one call. With 3 playable games the index goes to 1 and 2,
// with the labels "2/3" and "3/3", and then to 3, which returns false and leaves label and game
// alone. Later calls return false too.
bool LoadNextGameData::LoadNextGame() {
    ++material_Index;
    if (material_Index >= playable()) return false;
    if (indexGameText) indexGameText->setText(std::to_string(material_Index + 1) + "/" + std::to_string(playable()));
    take(material_Index);
    return true;
}

// ---- The host.

void MusicChallengeScene::describe(Type<MusicChallengeScene>& type) {
    type.field("gameIdText", &MusicChallengeScene::gameIdText)
        .method("replay", &MusicChallengeScene::replay)
        .method("ShowRecordTipPanel", &MusicChallengeScene::ShowRecordTipPanel);
}

void MusicChallengeScene::onDestroyed() {
    GameHostBase::onDestroyed();
    LoadNextGameData::isChallenge = false;
    // The scene manager passes over the loader below on its own; asking it to go back again would leave one
    // screen too many.
}

// Runs once per material and not per replay: it counts the game, replaces the ids that
// postToServer sends and starts the guides. replay() goes to showGame directly instead.
void MusicChallengeScene::SetData(const std::string& data, const std::string& game_data, const std::string& lesson_id,
                                  const std::string& material_id, const std::string& game_type) {
    jsonData = ZqSceneManager::GetParams("jsonData", "");
    gameData = game_data;
    lessonId = lesson_id;
    materialId = material_id;
    successAudio = ZqSceneManager::GetParams("successAudio", successAudio);
    timeOutAudio = ZqSceneManager::GetParams("timeOutAudio", timeOutAudio);
    runOutAudio = ZqSceneManager::GetParams("runOutAudio", runOutAudio);
    type = ZqSceneManager::GetParams("type", "");
    // The challenge's own list of result sounds, when it brings one: success, time out, tries used up.
    const JsonNode challenge = JsonNode::parse(jsonData);
    const JsonNode& sounds = challenge["game_audio_list"];
    if (sounds.isArray()) {
        // The list overrides the parameters by position: one with two entries replaces the success
        // and time-out sounds and leaves runOutAudio alone.
        std::string* slots[] = {&successAudio, &timeOutAudio, &runOutAudio};
        for (std::size_t i = 0; i < 3 && i < sounds.size(); ++i) *slots[i] = sounds[i].asString();
    }
    // An empty game_type keeps the type already set.
    if (!game_type.empty()) gameType = wholeNumberOrZero(game_type, kTag, "game_type");
    Log::i(kTag, "GameType:_" + std::to_string(gameType) + "  " + game_data, false);

    inGuideAudio = false;
    isGuideVideo = false;
    LessonData::Instance().type = 0;
    // currentLessonId reads this back when a result record carries no lesson id.
    LessonData::Instance().lessonId = lesson_id;

    // Counts games from 1, so the current game's slot in gameNames and verdicts is materialsShown
    // - 1. It must go up before gameNames is resized, or back() would be the slot of the game
    // before, and would not exist at all for the first one.
    ++materialsShown;
    const JsonNode material = JsonNode::parse(game_data);
    guideAudio = material["guide_audio"].asString();
    guideVideo = material["guide_video"].asString();
    gameMode = material["property"]["game_mode"].asInt();
    gameNames.resize(static_cast<std::size_t>(materialsShown));
    gameNames.back() = material["name"].asString();

    setUpAudioEngine();
    showGame(gameType, game_data);
    startGuides();
}

void MusicChallengeScene::showGame(int game_type, const std::string& data) {
    LittleGameAssets::LoadAssetBundle(game_type);
    LittleGameBase::SetBaseGameCtrlObj(playCtrlObj.get(), nullptr);
    LittleGameBase::SetData(game_type, data, &node(), LittleGameMode::Homework);
    // The game exists only from here on, so what is stored on it is set after the hand-over.
    LittleGameBase::SetGuideAudioType(game_type, !guideAudio.empty());
    LittleGameBase::SetLittleGameMode(game_type, LittleGameMode::Homework);
    // The newer games' record has no handler of its own here: it reaches the record's.
    LittleGameBase::registerResultCallbacks(game_type,
                                            {.numbers = bind(this, &MusicChallengeScene::onResultCallback),
                                             .record = bind(this, &MusicChallengeScene::onResultCallback_New),
                                             .record2021 = bind(this, &MusicChallengeScene::onResultCallback_2021)});
    LittleGameBase::registerVideoInfoCallBack(game_type, bind(this, &MusicChallengeScene::AddVideoInfo));
    LittleGameBase::registerMedalResultCallback(game_type, bind(this, &MusicChallengeScene::ShowMedalResultPanel));
    LittleGameBase::registerReplayCallback(game_type, bind(this, &MusicChallengeScene::replay));
    LittleGameBase::registerPostToServerCallback(game_type, bind(this, &MusicChallengeScene::postToServer));
    LittleGameBase::registerRecordTipCallBack(game_type, bind(this, &MusicChallengeScene::ShowRecordTipPanel));
    LittleGameBase::NextCallBack(game_type, bind(this, [] { ZqSceneManager::Instance()->BackScene(); }));
    LittleGameBase::registerSetPlayingStatusCallback(game_type,
                                                     bind(this, &MusicChallengeScene::SetPlayingStatusCallBack));
    registerGuideVideo(game_type);
    // The two answers of the record tip hold this game's type by value, so they stay right
    // whatever gameType is when the child answers.
    onThinkAgain = [game_type] { LittleGameBase::registerThinkAgainCallBack(game_type); };
    onBeginRecord = [game_type] { LittleGameBase::registerRecordBeginCallBack(game_type); };
    LittleGameBase::setCallbackDone(game_type);
}

// Plays the stored material again without its guides. materialsShown stays as it is, so the new
// verdict overwrites the old one: replaying the second game writes verdicts[1] once more.
void MusicChallengeScene::replay() {
    showPlayMarks(true);
    showGame(gameType, gameData);
    BranchPlay();
    isPlaying = true;
}

void MusicChallengeScene::showDataFault() {
    Log::E(kTag, "数据异常......没有可玩的题目", false);
    PanelManager::Instance().ShowToast(2, "题目数据有误，请返回", node().parent());
}

// The call to OnStartNext is itself the step: when it returns true, the next game is already on
// show. Without a stepper nothing happens.
void MusicChallengeScene::goNext() {
    // After the last game the challenge ends on its result, or the child would be left on a finished game.
    if (OnStartNext && !OnStartNext()) ShowChallengeResultPanel(currentLessonId(0));
}

// Must run before anything moves on, since the next game changes gameType and materialsShown and
// the verdict would land in its slot. The list only grows here; a game that reported nothing keeps
// a default verdict once a later one reports.
void MusicChallengeScene::noteVerdict(const GameResultInfo& posted) {
    if (materialsShown <= 0) return;
    if (verdicts.size() < static_cast<std::size_t>(materialsShown)) verdicts.resize(materialsShown);
    verdicts[materialsShown - 1] = LittleGameBase::verdictOf(gameType).value_or(GameVerdict::of(posted));
}

// A record's own lesson id wins; 0 means it has none, and the id SetData stored is used.
int MusicChallengeScene::currentLessonId(int fromRecord) const {
    if (fromRecord != 0) return fromRecord;
    const std::string& text = LessonData::Instance().lessonId;
    return wholeNumberOrZero(text, kTag, "lessonId");
}

// ---- Results.

void MusicChallengeScene::postPlain(int status, int score, int level, int passCut, const std::string& json,
                                    int integral, std::optional<std::string> id, LittleGameBase::PostEnd endAct) {
    // A missing id becomes an empty string, on which postToServer keeps the current materialId.
    // The zeros and the -1 fill parameters that postToServer does not read.
    postToServer(status, score, level, passCut, 0, 0, json, integral, id ? *id : std::string(), std::move(endAct), -1);
}

// The verdict is noted even when nobody is signed in; posting and dialogs stop there. After that
// the mode picks what follows: 4 shows the dialog and posts, 7 only posts, 6 posts and leaves, 8
// and 10 post and go on, 11 goes on without posting. Other modes are posted and then follow the
// rule by game type at the end.
void MusicChallengeScene::onResultCallback(int status, int score, int level, int passCut, int allCut, int mode,
                                           std::string json, std::string, int contentType, int integral) {
    GameResultInfo posted;
    posted.status = status;
    posted.score = score;
    posted.passCut = passCut;
    posted.allCut = allCut;
    noteVerdict(posted);
    if (!signedIn()) return;
    // The child left the game on its own end card: the run is recorded, and nothing else follows on the way home.
    if (leaving) {
        if (mode != 11) postPlain(status, score, level, passCut, json, contentType);
        return;
    }
    switch (mode) {
    case 4:
        showResultDialog(status, contentType);
        postPlain(status, score, level, passCut, json, contentType);
        return;
    case 7: postPlain(status, score, level, passCut, json, contentType); return;
    case 6:
        postPlain(status, score, level, passCut, json, contentType);
        onBackClick();
        return;
    case 8:
    case 10:
        // The post comes first because goNext loads the next material and with it new values for
        // materialId, lessonId and gameType; posted afterwards, the score would be booked on the
        // next game. The reply is not waited for.
        postPlain(status, score, level, passCut, json, contentType, materialId);
        goNext();
        return;
    case 11: goNext(); return;
    default: break;
    }
    postPlain(status, score, level, passCut, json, contentType);
    // Games of these types get no dialog here unless the mode is 2. Type 27 with mode 0 is posted
    // and then leaves; with mode -1 it is posted and stays; with mode 2 it reaches
    // showResultDialog like the other types.
    if (mode != 2 && inList(gameType, {14, 27, 33, 37, 47, 59})) {
        if (mode != -1) onBackClick();
        return;
    }
    showResultDialog(status, contentType);
}

// A record that wants posting waits for the server: its dialog, next step and endAct all hang on
// afterMedalReply. One that does not is finished here at once.
void MusicChallengeScene::onResultCallback_New(GameResultInfo info) {
    noteVerdict(info);
    if (!signedIn()) return;
    if (leaving) {
        if (info.isPostToServer)
            postToServer(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData,
                         info.showIntegralTime, info.postToServerId.value_or(""), {}, info.showIntegralTime);
        return;
    }
    if (info.isPostToServer) {
        auto end = bind(this, [this, info](JsonNode reply, std::string) { afterMedalReply(info, reply); });
        postToServer(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData,
                     info.showIntegralTime, info.postToServerId.value_or(""), end, info.showIntegralTime);
        return;
    }
    if (!info.doReMi()) {
        if (info.isShowDefaultPanel) {
            showResultDialog(info.status, info.showIntegralTime);
            if (info.endAct) info.endAct();
        } else {
            if (info.endAct) info.endAct();
            if (info.isCanNext) onBackClick();
        }
        return;
    }
    // OnStartNext stands last because calling it loads the next game; when isCanNext is false it
    // must not be reached.
    if (OnStartNext && info.isCanNext && !OnStartNext()) ShowChallengeResultPanel(currentLessonId(info.lessonId));
}

// A medal needs both a url and medal_stat; ResultSwitch then waits until the medal panel is
// closed. A failed post comes here as well, and without those values it goes straight on.
void MusicChallengeScene::afterMedalReply(GameResultInfo info, const JsonNode& reply) {
    const std::string url = reply["data"]["medal_url"].asString();
    const bool show = reply["data"]["medal_stat"].asBool();
    Log::E(kTag, std::string("是否显示勋章：") + (show ? "True" : "False"), false);
    Log::E(kTag, "勋章URL：" + url, false);
    if (!url.empty() && show) {
        ShowMedalResultPanel(url, bind(this, [this, info] { ResultSwitch(info); }));
        return;
    }
    ResultSwitch(info);
}

// Takes one way on, the next game, the dialog or leaving, or none when the record allows none. A
// doReMi record does not look at isShowDefaultPanel. endAct follows in each case, after the step.
void MusicChallengeScene::ResultSwitch(GameResultInfo info) {
    if (info.doReMi()) {
        if (OnStartNext && info.isCanNext && !OnStartNext()) ShowChallengeResultPanel(currentLessonId(info.lessonId));
    } else if (info.isShowDefaultPanel) {
        showResultDialog(info.status, info.showIntegralTime);
    } else if (info.isCanNext) {
        onBackClick();
    }
    if (info.endAct) info.endAct();
}

void MusicChallengeScene::onResultCallback_2021(GameResultInfo info) {
    noteVerdict(info);
    if (!signedIn()) return;
    if (leaving) {
        if (info.isPostToServer)
            postPlain(info.status, info.score, info.level, info.passCut, info.jsonData, info.integral,
                      info.postToServerId, {});
        return;
    }
    if (info.mode == 0) ShowResult2021(info);
    if (info.mode == 5) {
        if (info.isCanNext) onBackClick();
        if (info.endAct) info.endAct();
    }
    if (info.isPostToServer) {
        const int mode = info.mode;
        postPlain(info.status, info.score, info.level, info.passCut, info.jsonData, info.integral, info.postToServerId,
                  bind(this, [this, mode](JsonNode, std::string) {
                      // Unlike mode 10 in onResultCallback, the next game waits here for the
                      // reply. postToServer calls back on failure too, so a lost post does not
                      // hold up the challenge.
                      if (mode == 10) goNext();
                  }));
    }
}

// Reads lessonId, type, gameType and materialId at the moment of the call, so it must be called
// while the run's game is still the current one. The parameters without names are not sent.
void MusicChallengeScene::postToServer(int status, int score, int level, int passCut, int, int, std::string json,
                                       int integral, std::string id, LittleGameBase::PostEnd endAct, int) {
    ApiParams fields{{"score", std::to_string(score)},
                     {"score_level", std::to_string(level)},
                     {"lesson_id", lessonId},
                     {"completed", std::to_string(status)},
                     {"score_type", type},
                     {"game_type", std::to_string(gameType)},
                     {"home_work", "1"},
                     {"result_data", json},
                     {"integral", std::to_string(integral)},
                     {"pass_cut", std::to_string(passCut)},
                     {"game_model", "1"}};
    // A given id replaces materialId itself, so later posts without an id also go under it until
    // SetData brings the next one. An id of "57" gives the path students/play_score/57.
    if (!id.empty()) materialId = id;
    const std::string path = kPlayScore + materialId;
    // On the way home nothing waits for the reply, and no toast is left over the home screen.
    if (leaving) {
        ResultOutbox::Instance().Send(APIRequest::kHttpMethodGET, path, fields, kPostTimeout);
        return;
    }
    PanelManager::Instance().ShowToast(2, "请稍等。。", node().parent());
    // The path is captured by copy, as materialId may already belong to the next game when the
    // reply arrives.
    ResultOutbox::Instance().Send(APIRequest::kHttpMethodGET, path, fields, kPostTimeout,
                                  bind(this, [this, path, endAct](APIRequest&, bool ok, const std::string& text) {
                                      // The waiting toast is hidden first, so that the hiding
                                      // cannot take the failure toast below with it.
                                      PanelManager::Instance().HideToast();
                                      JsonNode reply = JsonNode::parse(text);
                                      if (ok && replySucceeded(reply)) {
                                          Log::E(kTag, path, false);
                                      } else {
                                          // The child is told, and the challenge goes on: a lost score must not stall
                                          // the game.
                                          Log::E(kTag, "成绩上传失败......" + path + " " + text, false);
                                          PanelManager::Instance().ShowToast(1, "成绩上传失败，请稍后再试",
                                                                             node().parent());
                                      }
                                      // Runs on success and failure alike, as callers hang their
                                      // next step on it.
                                      if (endAct) endAct(reply, text);
                                  }));
}

// ---- Panels.

void MusicChallengeScene::showResultDialog(int status, int contentType) {
    showPlayMarks(false);
    // The card follows the game's own verdict where it gave one; the status posted stays as it was.
    GameResultInfo posted;
    posted.status = status;
    const GameVerdict verdict = LittleGameBase::verdictOf(gameType).value_or(GameVerdict::of(posted));
    // The status picks the words for judged losses only: 1 is time run out, 0 or 4 not passed,
    // anything else tries used up. Words given by the game itself replace any of these.
    const char* message = !verdict.judged ? "你完成了该练习"
                          : verdict.won   ? "恭喜你成功完成该练习"
                          : status == 1 ? "啊哦，时间用完了哦"
                          : status == 0 || status == 4 ? "啊啊哦,没有通过哦"
                                                       : "啊啊哦,次数用完了哦";
    // A game's own result panel where its type has one; otherwise the one look every game ends on.
    std::string panel = "GameOverPanel";
    // Type 18 opens LiteracyClassResultPanel, type 74 PianoClassDialogPanel, and an unlisted type
    // such as 14 stays with GameOverPanel. The name is also what closePanelThen pops, so it must
    // be settled before the callback is made.
    if (inList(gameType, {18, 19, 20, 21, 22, 23, 24, 25, 26, 47, 58, 60, 61, 62, 64, 100}))
        panel = "LiteracyClassResultPanel";
    else if (inList(gameType, {74, 75, 76, 78, 79, 81, 82, 83, 84, 85})) panel = "PianoClassDialogPanel";
    Ref<MusicChallengeScene> alive(this);
    Value choose = closePanelThen(
        panel,
        [alive](int index) {
            if (!alive) return;
            if (index == 2) alive->replay();
            else ZqSceneManager::Instance()->BackScene();
        },
        "ChallengeResultDialog");
    const std::string words = std::string("亲爱的同学") + "\n" + (verdict.words.empty() ? message : verdict.words);
    if (panel == "GameOverPanel") {
        PWN::GameOverView view;
        view.verdict = verdict;
        view.message = words;
        view.rightWord = verdict.won ? "继续学习" : "跳过学习";
        view.leftWord = "再来一次";
        PWN::showGameOver(view, choose);
    } else {
        ValueList table{Value(verdict.won ? 1 : 2), Value(words), Value(verdict.won ? "继续学习" : "跳过学习"),
                        Value("再来一次"), choose, Value(), Value(1)};
        PanelManager::Instance().ShowPanel(panel, nullptr, Value(std::move(table)));
    }
    PanelManager::Instance().ShowIntegralTipPanel(contentType, 3);
}

// Goes by the status alone, 0 being a pass, and not by the game's verdict as showResultDialog
// does.
void MusicChallengeScene::ShowResult2021(const GameResultInfo& info) {
    showPlayMarks(false);
    Ref<MusicChallengeScene> alive(this);
    ValueList table{Value(info.status == 0 ? 1 : 2), Value(info.status == 0 ? "真棒！" : "继续努力呦！"),
                    closePanelThen(
                        "PianoClassDialogPanel2021",
                        [alive](int index) {
                            if (!alive) return;
                            if (index == 2) {
                                alive->replay();
                                Log::E(kTag, "重新再来一次", false);
                            } else {
                                ZqSceneManager::Instance()->BackScene();
                            }
                        },
                        "ChallengeResult2021")};
    PanelManager::Instance().ShowPanel("PianoClassDialogPanel2021", nullptr, Value(std::move(table)));
}

void MusicChallengeScene::ShowMedalResultPanel(std::string medalUrl, Callback<void()> onBackCall) {
    showMedalPanel(medalUrl, std::move(onBackCall), &node());
}

void MusicChallengeScene::ShowChallengeResultPanel(int lesson) {
    // The challenge is over: its games' marks and the pause go, and its only way on is back.
    showPlayMarks(false);
    JsonNode videos = JsonNode::array();
    for (const auto& info : videoInfoList) videos.add(videoJson(info));
    // How each game went, so that the panel shows it to a child who cannot read the words.
    ValueList games;
    // verdicts can be shorter than gameNames when the last game reported nothing, and that game is
    // then left out; a missing name becomes empty text.
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        const std::string name = i < gameNames.size() ? gameNames[i] : std::string();
        games.push_back(Value(
            ValueEntries{{"won", Value(verdicts[i].won)}, {"stars", Value(verdicts[i].stars)}, {"name", Value(name)}}));
    }
    auto back = scriptCallable(
        [](std::span<const Value>) {
            ZqSceneManager::Instance()->BackScene();
            return Value();
        },
        "ChallengeBack");
    ValueEntries table{{"lesson_id", Value(lesson)},
                       {"backAct", Value(back)},
                       {"video_count", Value(static_cast<int>(videoInfoList.size()))},
                       {"video_json", Value(videoInfoList.empty() ? std::string() : videos.dump())},
                       {"games", Value(std::move(games))}};
    PanelManager::Instance().ShowPanel("ChallengeResultPanel", nullptr, Value(std::move(table)));
}

void MusicChallengeScene::AddVideoInfo(int gameId, VideoInfo info) {
    Log::E(kTag, "添加视频信息：" + info.path, false);
    // -1 marks a video without a game id of its own, which gets the id handed in beside it. The
    // list is kept from game to game and given to ShowChallengeResultPanel at the end.
    if (info.gameId == -1) info.gameId = gameId;
    videoInfoList.push_back(std::move(info));
}

// The actions are looked up when the child answers and not when the panel opens, so both the scene
// and the action are checked at that moment.
void MusicChallengeScene::ShowRecordTipPanel() {
    Ref<MusicChallengeScene> alive(this);
    showRecordTipPanel(
        gameType, node().parent(),
        [alive] {
            if (alive && alive->onThinkAgain) alive->onThinkAgain();
        },
        [alive] {
            if (alive && alive->onBeginRecord) alive->onBeginRecord();
        });
}

void MusicChallengeScene::onFrame() {
    // A developer's shortcut: B reports a result as if the game had ended.
    if (Input::keyDown("b")) onResultCallback(1, 1, 1, 1, 0, 0, "", "", -1, 0);
}

} // namespace pellomar
