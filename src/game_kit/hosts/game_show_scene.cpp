/*
 * Runs a game chosen from a level list and decides what follows each run. The scene parameters are
 * read once, genGameData cuts the wanted level or whole group out of the list, and showGame hands
 * it to the game framework with the callbacks to answer on. A finished run comes back as a record,
 * is posted, and then gets an end card whose choice replays, moves on or leaves. The position
 * fields (data_type, select_index, level_index) are shared by these steps, so the cut, the posted
 * index and the card's buttons must agree on them.
 */
#include "game_kit/hosts/game_show_scene.h"

#include "bridge/api/result_outbox.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "game_kit/base/game_result_info.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/panels/my_game_over_base.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"
#include "utils/log/log.h"
#include "utils/text/typed_number.h"

#include <utility>

namespace pellomar {

namespace {
constexpr const char* kTag = "GameShowScene";
constexpr const char* kUploadData = "mini/upload_data/";
constexpr int kPlaysAgainMode = -1;
/// What the card says of a finished run of a game that judges nothing, when the game gives no words of its own.
constexpr const char* kFinishedWords = "你完成了！";
} // namespace

void GameShowScene::describe(Type<GameShowScene>& type) {
    type.method("replay", &GameShowScene::replay).method("setRecognizeEnable", &GameShowScene::setRecognizeEnable);
}

// Besides returning the JSON for the game, this fills fields that the guides, posting and the end
// card read later: gameType, level_number, guideAudio, guideVideo and the counts. jsonData,
// select_index and data_type must therefore be set before the call.
std::string GameShowScene::genGameData(int levelIndex) {
    const JsonNode root = JsonNode::parse(jsonData);
    const JsonNode& data = root["data"];
    gameType = wholeNumberOrZero(data["game_type"].asString(), kTag);
    level_index = levelIndex;
    const JsonNode& groups = data["data"];
    // level_count counts the groups of the list, while game_count below is the number of levels
    // the chosen group claims to have.
    level_count = static_cast<int>(groups.size());
    const JsonNode& group = groups[select_index];
    guideAudio = group["guide_audio"].asString();
    guideVideo = group["guide_video"].asString();
    game_count = group["count"].asInt();
    const JsonNode& levels = group["game_data"];
    JsonNode chosen = JsonNode::array();
    if (data_type == "0" || data_type == "1") {
        // The count may be wrong; the level must be one the group has.
        if (level_index >= game_count || level_index >= static_cast<int>(levels.size()) || level_index < 0)
            level_index = 0;
        // A claimed count of 5 with only 3 levels listed and index 4 fails the size test and falls
        // back to 0. An empty group also ends at 0, and the exists() check below then leaves the
        // array empty.
        level_number = levels[level_index]["level_number"].asString();
        if (levels[level_index].exists()) chosen.add(levels[level_index]);
    } else {
        if (level_index >= level_count) level_index = 0;
        // The whole group goes to the game at once, so its runs are posted under the first level's
        // number.
        level_number = levels[0]["level_number"].asString();
        chosen = levels;
    }
    JsonNode group_ = JsonNode::object();
    group_.set("game_data", std::move(chosen));
    // A group's pass mark goes with its levels, for the games that read it beside them.
    if (group["passRate"].exists()) group_.set("passRate", group["passRate"]);
    JsonNode out = JsonNode::object();
    out.set("game_type", group["game_type"]);
    out.set("game_group", std::move(group_));
    return out.dump();
}

// The order matters: the parameters feed genGameData, which sets the gameType and guides that
// showGame and startGuides use, and the audio engine is up before the game is.
void GameShowScene::onFirstFrame() {
    select_index = wholeNumberOrZero(ZqSceneManager::GetParams("select_index", "0"), kTag);
    jsonData = ZqSceneManager::GetParams("jsonData", "");
    game_id = ZqSceneManager::GetParams("game_id", "");
    data_type = ZqSceneManager::GetParams("data_type", "");
    if (!jsonData.empty())
        gameData = genGameData(wholeNumberOrZero(JsonNode::parse(jsonData)["data"]["index"].asString(), kTag));
    Log::E(kTag,
           "game_id=" + game_id + ", gameType=" + std::to_string(gameType) + ", data_type=" + data_type +
               ", index=" + std::to_string(level_index) + ", select_index=" + std::to_string(select_index) +
               ", level_number=" + level_number + ", ",
           false);
    setUpAudioEngine();
    gameMode = 0;
    showGame(gameType, gameData);
    startGuides();
}

// Hands the game over and wires its callbacks. It runs again for each replay and each next level,
// so nothing here may count on being done once; setCallbackDone comes last, after the callbacks
// are registered.
void GameShowScene::showGame(int type, const std::string& data) {
    LittleGameAssets::LoadAssetBundle(type);
    LittleGameBase::SetData(type, data, &node(), LittleGameMode::Homework);
    LittleGameBase::SetOnPlayCtrlClick(type, bind(this, &GameShowScene::onPlayCtrlClick));
    LittleGameBase::SetGuideAudioType(type, !guideAudio.empty());
    LittleGameBase::SetBaseGameCtrlObj(playCtrlObj.get(), backObj.get());
    LittleGameBase::SetLittleGameMode(type, LittleGameMode::Homework);
    LittleGameBase::NextCallBack(type, bind(this, [] { ZqSceneManager::Instance()->BackScene(); }));
    // Every channel ends the same way here: the record, whatever form the game reports in.
    LittleGameBase::registerResultCallbacks(type, {.record = bind(this, &GameShowScene::onResultRecord)});
    LittleGameBase::registerReplayCallback(type, bind(this, &GameShowScene::replay));
    LittleGameBase::setCallbackDone(type);
}

void GameShowScene::onPlayStarted() { PanelManager::Instance().ShowToast(1, "现在你开始吧", &node()); }

// Goes round startGuides: a replay or a following level starts without guide video or audio. The
// marks hidden by showResultDialog are given back first.
void GameShowScene::playAgain(const std::string& data) {
    showPlayMarks(true);
    showGame(gameType, data);
    BranchPlay();
    isPlaying = true;
}

// gameData holds the level on show, because the end card stores the next level there before
// playing it.
void GameShowScene::replay() { playAgain(gameData); }

void GameShowScene::onResultRecord(GameResultInfo info) {
    // A game that plays itself again (mode -1) reports the play it finished and goes on; no dialog covers it.
    if (info.mode == kPlaysAgainMode) {
        if (signedIn()) postToServer(info.status, info.score, info.jsonData);
        return;
    }
    finishRun(info, LittleGameBase::verdictOf(gameType).value_or(GameVerdict::of(info)));
}

// The same ending for numbers passed one by one. The mode is only stored, so -1 gets no special
// treatment here, and the last three arguments are ignored.
void GameShowScene::onResultCallback(int status, int score, int level, int passCut, int allCut, int mode,
                                     std::string resultJsonData, std::string, int, int) {
    GameResultInfo info;
    info.status = status;
    info.score = score;
    info.level = level;
    info.passCut = passCut;
    info.allCut = allCut;
    info.mode = mode;
    info.jsonData = std::move(resultJsonData);
    finishRun(info, LittleGameBase::verdictOf(gameType).value_or(GameVerdict::of(info)));
}

// Without a signed-in child nothing is posted and no card appears; signedIn has already told the
// child.
void GameShowScene::finishRun(const GameResultInfo& info, const GameVerdict& verdict) {
    if (!signedIn()) return;
    postToServer(info.status, info.score, info.jsonData);
    // A run the child left on the game's own end card is recorded; the child is already on the way home.
    if (leaving) return;
    showResultDialog(info.status, verdict);
}

void GameShowScene::postToServer(int status, int score, const std::string& resultJsonData) {
    if (ApplicationData::Instance().isNursery()) return;
    // With level_index 2, type "0" sends 2 and type "1" sends 3; for whole groups with
    // select_index 4 it sends 4, the group's place counted from zero.
    const int index = data_type == "0" ? level_index : data_type == "1" ? level_index + 1 : select_index;
    ApiParams fields{{"score", std::to_string(score)},
                     {"completed_status", std::to_string(status)},
                     {"game_id", game_id},
                     {"level_id", level_number},
                     {"index", std::to_string(index)},
                     {"raw", resultJsonData}};
    ResultOutbox::Instance().Send(APIRequest::kHttpMethodPOST, kUploadData, fields, 10);
}

// Looks at the place in the list and not at results: with game_count 5, level_index 4 gives 5 >= 5
// and is the last. An unknown data_type does not count as the last.
bool GameShowScene::allGameLevelPassed() const {
    if (data_type == "0") return true;
    if (data_type == "1") return level_index + 1 >= game_count;
    if (data_type == "2") return select_index + 1 >= level_count;
    return false;
}

void GameShowScene::showResultDialog(int status, const GameVerdict& verdict) {
    showPlayMarks(false);
    const bool all = allGameLevelPassed();
    const bool won = verdict.won;
    // The game's verdict speaks, not the posted status: many games post 0 for every run and judge it by its share.
    std::string message, sound;
    if (!verdict.judged) message = kFinishedWords; // the panel's own chime: no fanfare for what nobody judged
    else if (won) message = all ? "恭喜你 已经全部通关了！" : "恭喜你 已经过关了！", sound = successAudio;
    else if (status == 1) message = "啊哦，时间用完了哦", sound = timeOutAudio;
    else message = "啊哦，挑战失败了！", sound = runOutAudio;
    if (!verdict.words.empty()) message = verdict.words;
    Ref<GameShowScene> alive(this);
    auto choose = scriptCallable(
        [alive, won](std::span<const Value> args) {
            // The dialog has closed itself; popping again would close the home screen under the game.
            if (!alive) return Value();
            GameShowScene& self = *alive;
            // 2 is the play-again button; a missing or non-numeric answer becomes 0 and is taken
            // as the other button.
            const int index = args.empty() || !args[0].isNumber() ? 0 : static_cast<int>(args[0].asNumber());
            if (index == 2) {
                self.replay();
            } else if (self.data_type == "0" || !won) {
                ZqSceneManager::Instance()->BackScene();
            } else if (self.data_type == "1") {
                // The same test as in allGameLevelPassed, so the word on the right button fits
                // what the tap does.
                if (self.level_index + 1 < self.game_count) {
                    self.gameData = self.genGameData(self.level_index + 1);
                    self.playAgain(self.gameData);
                } else {
                    ZqSceneManager::Instance()->BackScene();
                }
            } else {
                const bool more = self.select_index + 1 < self.level_count;
                // Whole groups go on in a newly opened scene. What it needs is copied out before
                // BackScene, so that Open does not depend on this scene any more.
                const SceneParams next{{"redirect", "GameShowScene"},
                                       {"jsonData", self.jsonData},
                                       {"game_id", self.game_id},
                                       {"select_index", std::to_string(self.select_index + 1)},
                                       {"data_type", self.data_type}};
                ZqSceneManager::Instance()->BackScene();
                if (more) ZqSceneManager::Instance()->Open("LoadResourceScene", next);
            }
            return Value();
        },
        "GameShowResult");
    PWN::GameOverView view;
    view.verdict = verdict;
    view.message = "亲爱的同学\n" + message;
    view.rightWord = !won || all ? "退出" : "下一关";
    view.leftWord = "再玩一次";
    view.sound = sound;
    PWN::showGameOver(view, Value(choose));
}

void GameShowScene::onFrame() {
    // Developer shortcuts: A passes, B fails.
    for (const auto& [key, status] : {std::pair{"a", 0}, std::pair{"b", 1}}) {
        if (!Input::keyDown(key)) continue;
        GameResultInfo info;
        info.status = status;
        info.allCut = 1;
        finishRun(info, GameVerdict::of(info));
    }
}

} // namespace pellomar
