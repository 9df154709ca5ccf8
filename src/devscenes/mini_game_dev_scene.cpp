/*
 * Plays one group of a game-show level list as a stand-alone mini-game. The first frame reads the
 * list and the group's index from the scene parameters, and `groupData` turns the group into the
 * JSON text kept in `data_`, setting `gameType` and the guide media on the way. `start` hands that
 * text and the callbacks to `LittleGameBase`; reports come back through `onRecord`, which shows
 * them and may offer another go. Another go runs `start` again on the same `data_`, so the list is
 * parsed once.
 */
#include "devscenes/mini_game_dev_scene.h"

#include "core/scenes/zq_scene_manager.h"
#include "devscenes/game_report.h"
#include "game_kit/base/game_result_info.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/base/little_game_base.h"
#include "platform/data/json.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "utils/log/log.h"

namespace pellomar {

namespace {
constexpr const char* kTag = "MiniGameDev";
}

void MiniGameDevScene::describe(Type<MiniGameDevScene>& type) {
    type.field("reportText", &MiniGameDevScene::reportText);
}

std::string MiniGameDevScene::groupData(const std::string& jsonData, int selectIndex) {
    const JsonNode root = JsonNode::parse(jsonData);
    const JsonNode& data = root["data"];
    const JsonNode& groups = data["data"];
    // A list that is no array, or an index outside it, gives an empty string before any member is
    // written; `onFirstFrame` stops on it.
    if (!groups.isArray() || selectIndex < 0 || selectIndex >= static_cast<int>(groups.size())) return {};
    const JsonNode& group = groups[selectIndex];
    gameType = group["game_type"].asInt();
    // The group's own type wins, and the list's stands in when that is 0: group 0 with list 12
    // gives 12, group 7 with list 12 gives 7.
    if (gameType == 0) gameType = data["game_type"].asInt();
    guideAudio = group["guide_audio"].asString();
    guideVideo = group["guide_video"].asString();
    JsonNode levels = JsonNode::object();
    levels.set("game_data", group["game_data"]);
    JsonNode material = JsonNode::object();
    material.set("game_type", JsonNode(gameType));
    material.set("guide_video", JsonNode(guideVideo));
    material.set("game_group", std::move(levels));
    return material.dump();
}

void MiniGameDevScene::onFirstFrame() {
    const std::string jsonData = ZqSceneManager::GetParams("jsonData", "");
    const int selectIndex = JsonNode(ZqSceneManager::GetParams("select_index", "0")).asInt();
    data_ = groupData(jsonData, selectIndex);
    if (data_.empty() || gameType == 0) {
        Log::E(kTag, "no game-show level list to play", false);
        sayInBand(reportText.get(), "没有可以玩的游戏");
        return;
    }
    setUpAudioEngine();
    start();
    startGuides();
}

void MiniGameDevScene::start() {
    LittleGameAssets::LoadAssetBundle(gameType);
    LittleGameBase::SetData(gameType, data_, &node(), LittleGameMode::MiniGame);
    LittleGameBase::SetBaseGameCtrlObj(playCtrlObj.get(), backObj.get());
    LittleGameBase::NextCallBack(gameType, bind(this, [] { ZqSceneManager::Instance()->BackScene(); }));
    LittleGameBase::registerResultCallbacks(gameType, {.record = bind(this, &MiniGameDevScene::onRecord)});
    // Comes last, once the next-game and record callbacks are in place.
    LittleGameBase::setCallbackDone(gameType);
}

void MiniGameDevScene::onRecord(GameResultInfo info) {
    ++reports_;
    sayInBand(reportText.get(), reportLine(reports_, {.status = info.status,
                                                      .score = info.score,
                                                      .passCut = info.passCut,
                                                      .allCut = info.allCut,
                                                      .mode = info.mode}));
    // A game that plays itself again goes on; no card covers it.
    if (info.mode == -1) return;
    showAgainOrLeave(
        LittleGameBase::verdictOf(gameType).value_or(GameVerdict::of(info)),
        [alive = Ref<MiniGameDevScene>(this)](bool again) {
            // The answer may come after the scene has gone, so the callback holds a `Ref` and then
            // does nothing.
            if (!alive) return;
            if (again) {
                alive->start();
                alive->BranchPlay();
            } else {
                alive->onBackClick();
            }
        },
        "MiniGameDevEnd");
}

} // namespace pellomar
