/*
 * Keeps at most one pooled instance per game type and routes the host's calls to it by type id.
 * SetData hides the active games, finds or creates the instance, resets its per-use fields, begins
 * a run and passes the data to InitData. The game's result then goes through report and deliver to
 * one of four host callbacks. Two maps share the same entries: gamePool holds the instances kept
 * for reuse, activeGamePool those in use. Callbacks live on the instance, so a host registers them
 * once the instance is pooled; the log tag and a few hooks are static and shared by all games.
 */
#include "game_kit/base/little_game_base.h"

#include "content/lessons/lesson_data.h"
#include "content/minigames/little_game_type_list.h"
#include "core/logs/memory_watch.h"
#include "core/state/application_data.h"
#include "content/lessons/lesson_util.h"
#include "game_kit/base/game_catalogue.h"
#include "game_kit/base/little_game_assets.h"
#include "platform/data/text.h"
#include "platform/io/files.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "utils/log/log.h"
#include "utils/text/typed_number.h"

#include <vector>

namespace pellomar {

namespace {

constexpr const char* kDots = "..............";

// Says nothing about whether the instance still lives; callers test alive() themselves. The
// pointer lasts only as long as a map keeps the entry, so it must not be used after both have
// erased it.
LittleGameBase::GameData* entry(std::map<int, std::shared_ptr<LittleGameBase::GameData>>& pool, int gameId) {
    auto it = pool.find(gameId);
    return it == pool.end() ? nullptr : it->second.get();
}

// Uses the registered name of the object's dynamic type, so a derived game is logged under its own
// name; an unregistered type falls back to its node's name.
std::string className(const LittleGameBase& game) {
    if (const TypeInfo* info = Registry::global().find(typeid(game))) return info->name;
    return game.node().name();
}

} // namespace

std::map<int, std::shared_ptr<LittleGameBase::GameData>>& LittleGameBase::gamePool() {
    // A function-local static is built on the first call, so the map is ready even for code that
    // runs during static initialisation.
    static std::map<int, std::shared_ptr<GameData>> pool;
    return pool;
}

std::map<int, std::shared_ptr<LittleGameBase::GameData>>& LittleGameBase::activeGamePool() {
    static std::map<int, std::shared_ptr<GameData>> pool;
    return pool;
}

void LittleGameBase::describe(Type<LittleGameBase>& type) {
    // BranchPlay, BranchPause and BranchBack each have a static overload that takes a type id. The
    // casts pick the member form without arguments; without them the address would be ambiguous.
    type.field("game_Type", &LittleGameBase::game_Type)
        .field("material_id", &LittleGameBase::material_id)
        .field("material_name", &LittleGameBase::material_name)
        .field("game_id", &LittleGameBase::game_id)
        .field("lesson_id", &LittleGameBase::lesson_id)
        .field("integral", &LittleGameBase::integral)
        .field("showIntegralTime", &LittleGameBase::showIntegralTime)
        .field("guide_video_url", &LittleGameBase::guide_video_url)
        .field("GuideAudioPath", &LittleGameBase::GuideAudioPath)
        .field("uploadingObj", &LittleGameBase::uploadingObj)
        .method("BranchPlay", static_cast<void (LittleGameBase::*)()>(&LittleGameBase::BranchPlay))
        .method("BranchPause", static_cast<void (LittleGameBase::*)()>(&LittleGameBase::BranchPause))
        .method("BranchBack", static_cast<void (LittleGameBase::*)()>(&LittleGameBase::BranchBack))
        .staticMethod("registerPlayGameCallBack", &LittleGameBase::registerPlayGameCallBack)
        .staticMethod("SetIsMiniGame", &LittleGameBase::SetIsMiniGame)
        .staticMethod("SetIsReplayKitAll", &LittleGameBase::SetIsReplayKitAll)
        .staticMethod("registerThinkAgainCallBack", &LittleGameBase::registerThinkAgainCallBack)
        .staticMethod("registerRecordBeginCallBack", &LittleGameBase::registerRecordBeginCallBack)
        .staticMethod("HideAll", &LittleGameBase::HideAll);
}

// The order matters: the node is reached through t, so t is tested first.
bool LittleGameBase::GameData::alive() const { return t && !t->node().destroyed(); }

// ---- Instance side.

void LittleGameBase::onCreated() {
    // The first game created takes the shared reference; a later one takes it only if it is empty
    // by then.
    if (!littleGameBase) littleGameBase = Ref<LittleGameBase>(this);
}

void LittleGameBase::onDestroyed() {
    // This hook is static, so the end of one game clears it for all until a listener is added
    // again.
    onBranchPlayStatesChange = nullptr;
    // Covers a node destroyed by something other than Remove, so that the maps do not keep its
    // entry. When Remove itself is the cause, erasing by key a second time does no harm.
    Remove(game_Type, true);
}

void LittleGameBase::onFocus(bool focused) {
    const auto& hook = focused ? OnApplicationFocusCallBack : OnApplicationNotFocusCallBack;
    // A game with no hook for this direction leaves the host's playing status alone too.
    if (!hook) return;
    hook();
    if (onSetPlayingStatusCallback) onSetPlayingStatusCallback(focused);
}

void LittleGameBase::setIsHomeWork(bool value) {
    Log::E(_tag, "isHomeWork...错误的设置......." + std::string(value ? "True" : "False") + "..", false);
}

void LittleGameBase::SetBackObj(bool isHide) {
    if (backObj) backObj->setActive(!isHide);
}

void LittleGameBase::SetIsUsedNewEndUI(bool states) {
    if (IsUsedNewEndUI) IsUsedNewEndUI(states);
}

void LittleGameBase::OnBranchPlayStatesChange(bool states) {
    if (onBranchPlayStatesChange) onBranchPlayStatesChange(states);
}

void LittleGameBase::VideoInfoCallBack(const VideoInfo& info) {
    if (videoInfoCallBack) videoInfoCallBack(game_Type, info);
}

void LittleGameBase::OnResultCallback(int status, int score, int level, int passCut, int allCut, int mode,
                                      const std::string& jsonData, const std::string& liveResultData, int contentType,
                                      int integral, std::optional<GameVerdict> verdict) {
    // Only the fields below are filled; the rest of the record keeps its constructor defaults.
    GameResult result(ResultChannel::Numbers);
    result.info.status = status;
    result.info.score = score;
    result.info.level = level;
    result.info.passCut = passCut;
    result.info.allCut = allCut;
    result.info.mode = mode;
    result.info.jsonData = jsonData;
    result.info.liveResultData = liveResultData;
    // contentType travels in showIntegralTime, which deliver passes on at the same position of the
    // numbers callback.
    result.info.showIntegralTime = contentType;
    result.info.integral = integral;
    result.verdict = std::move(verdict);
    report(std::move(result));
}

bool LittleGameBase::hasResultListener() const {
    return onResultCallback || onResultCallback_new || onResultCallback_2021 || onResultCallbackNormal;
}

bool LittleGameBase::report(GameResult result) {
    if (reported_) {
        logError("这一局已经上报过结果，第二次上报被丢弃");
        return false;
    }
    // Set before delivery, so a second report made from inside the host's callback is dropped. It
    // stays set even when no host is registered: a retry is dropped as well until beginRun.
    reported_ = true;
    // The run's verdict comes from its report; a notice to go on that follows it changes nothing the card says.
    result = checkedResult(std::move(result));
    // Remembers whether the game brought its own verdict, because the next line fills verdict_ in
    // either case and ownVerdictOf must tell the two apart.
    ownVerdict_ = result.verdict.has_value();
    verdict_ = result.verdict.value_or(GameVerdict::of(result.info));
    return deliver(std::move(result));
}

bool LittleGameBase::goOn(GameResult notice) {
    // An early notice is logged but still handed on. reported_ stays false, so the run's real
    // report can still follow.
    if (!reported_) logError("继续：这一局还没有上报结果");
    return deliver(std::move(notice));
}

bool LittleGameBase::deliver(GameResult result) {
    // goOn comes here directly, so this is the only check its notices get; a report has been
    // checked once already.
    result = checkedResult(std::move(result));
    // One flag per callback, in the order of the cases below. A channel added to the count without
    // a flag here would read as not registered, since missing array elements become false.
    const std::array<bool, kResultChannels> registered = {
        static_cast<bool>(onResultCallback), static_cast<bool>(onResultCallback_new),
        static_cast<bool>(onResultCallback_2021), static_cast<bool>(onResultCallbackNormal)};
    const std::optional<ResultChannel> route = routeResult(result.channel, registered);
    if (!route) {
        logError("没有注册结果回调，结果未上报");
        return false;
    }
    const GameResultInfo& info = result.info;
    // Goes by the route found, not by the channel the game asked for, because the host may listen
    // on another one.
    switch (*route) {
    case ResultChannel::Numbers:
        // A numbers host gets these ten values only; fields such as postToServerId and endAct do
        // not reach it.
        onResultCallback(info.status, info.score, info.level, info.passCut, info.allCut, info.mode, info.jsonData,
                         info.liveResultData, info.showIntegralTime, info.integral);
        break;
    // The record is moved out, so neither result.info nor its alias info may be read after the
    // call.
    case ResultChannel::Record: onResultCallback_new(std::move(result.info)); break;
    case ResultChannel::Record2021: onResultCallback_2021(std::move(result.info)); break;
    case ResultChannel::Normal: onResultCallbackNormal(std::move(result.info)); break;
    }
    return true;
}

std::string LittleGameBase::lessonPath(const std::string& url, bool isVideo) {
    // Depends on the current lesson: the same address can give another path once the lesson
    // changes.
    return LessonUtil::URLtoLessonPath(url, LessonData::Instance().getCurrentLessonId(), isVideo);
}

std::string LittleGameBase::mediaSource(const std::string& url) {
    if (url.empty()) return url;
    const std::string local = lessonPath(url);
    // A path alone is not enough: until the file is there, the address is used. Only that fallback
    // is trimmed; the lookup gets the address as it came.
    if (!local.empty() && fileExists(local)) return local;
    return std::string(trim(url));
}

// _tag is static and set by SetData, so the line names the game that last received data, even when
// another instance writes it.
void LittleGameBase::log(std::string_view text) const { Log::i(_tag, _tag + std::string(text), false); }

void LittleGameBase::logError(std::string_view text) const { Log::E(_tag, _tag + std::string(text), false); }

// ---- The registry.

std::optional<GameVerdict> LittleGameBase::verdictOf(int gameId) {
    const LittleGameBase* game = pooled(gameId);
    // beginRun clears only reported_, so verdict_ may still hold the previous run's verdict; this
    // test keeps it from being read as the new run's.
    if (!game || !game->reported_) return std::nullopt;
    return game->verdict_;
}

std::optional<GameVerdict> LittleGameBase::ownVerdictOf(int gameId) {
    const LittleGameBase* game = pooled(gameId);
    if (!game || !game->reported_ || !game->ownVerdict_) return std::nullopt;
    return game->verdict_;
}

// The gate for calls by type id. A dead entry reads as null but stays in the map until Create or
// Remove erases it.
LittleGameBase* LittleGameBase::pooled(int gameId) {
    auto* data = entry(gamePool(), gameId);
    return data && data->alive() ? data->t.get() : nullptr;
}

void LittleGameBase::Create(int gameId, Node* parent) {
    auto& pool = gamePool();
    // An entry whose node was destroyed elsewhere would block the creation below, so it leaves
    // both maps first.
    if (auto* data = entry(pool, gameId); data && !data->alive()) {
        pool.erase(gameId);
        activeGamePool().erase(gameId);
    }
    if (!entry(pool, gameId)) {
        Log::i(tag_, "游戏类型 ： " + std::to_string(gameId), false);
        // Either source is enough: the game-type table or the catalogue.
        if (!LittleGameTypeList::find(gameId) && !GameCatalogue::contains(gameId))
            Log::Ex(tag_, "致命错误.游戏类型不存在......gameType==" + std::to_string(gameId));
        const std::string path = GameCatalogue::templateFile(gameId);
        const Template* prefab = LittleGameAssets::LoadFile(path);
        if (!prefab) {
            Log::E(tag_, "路径不正确   id：" + std::to_string(gameId) + ", path: " + path, false);
            return;
        }
        Log::i(tag_, _tag + "克隆物体...........gamePath=" + path, false);
        Node& copy = prefab->instantiate(parent);
        // The copy waits hidden until SetData turns it on.
        copy.setActive(false);
        auto* game = copy.get<LittleGameBase>();
        if (!game) {
            Log::E(tag_, "模板上没有游戏脚本   id：" + std::to_string(gameId) + ", path: " + path, false);
            // Nothing would refer to a copy without a game script, so it is destroyed rather than
            // left in the scene.
            pellomar::destroy(copy);
            return;
        }
        // onDestroyed looks up the registry by this id, so it must match the key used below.
        game->game_Type = gameId;
        pool[gameId] = std::make_shared<GameData>(GameData{path, gameId, Ref<LittleGameBase>(game)});
    }
    // Moves an already pooled game to the given parent; a null parent leaves it where it is.
    if (auto* game = pooled(gameId); game && parent && game->node().parent() != parent)
        game->node().setParent(parent, false);
}

LittleGameBase* LittleGameBase::SetData(int gameId, const std::string& jsonData, Node* parent, LittleGameMode mode) {
    Log::E(tag_, "SetData:" + jsonData, false);
    // Hides the active games, this type's own included, but keeps their instances for reuse.
    HideAll(false);
    // The argument means hide, so false shows the host's control.
    SetBaseGameCtrlObj(false);

    LittleGameBase* game = pooled(gameId);
    if (!game) {
        // Only a missing game is created, so parent matters here only then; an already pooled one
        // stays under its present node.
        Create(gameId, parent);
        game = pooled(gameId);
    }
    if (!game) return nullptr;

    _tag = className(*game) + kDots;
    auto& active = activeGamePool();
    // Both maps now point to the same GameData, so they agree on whether the instance is alive.
    if (!active.contains(gameId)) active[gameId] = gamePool()[gameId];
    game->node().setActive(true);

    game->jsonDataStr = jsonData;
    game->littleGameMode = mode;
    game->curBitResource = {};
    // Both flags are cleared before the mode sets one, so a reused game does not carry over the
    // last use. After a lesson, MiniGame gives isInCourse false and inMiniGame true.
    game->isInCourse = false;
    game->inMiniGame = false;
    if (mode == LittleGameMode::MiniGame) game->inMiniGame = true;
    if (mode == LittleGameMode::In_Class) game->isInCourse = true;
    Log::i(tag_, "__________________" + jsonData, false);

    // InitData may destroy the game. This reference shows it afterwards, where the plain pointer
    // could not.
    Ref<LittleGameBase> alive(game);
    // Comes before InitData, so a result reported from within it counts for the new run.
    game->beginRun();
    const bool empty = jsonData.empty();
    // Empty data skips readData, so fields such as material_id and lesson_id keep the values they
    // had.
    JsonNode node = empty ? JsonNode(game->jsonDataStr) : game->readData(jsonData);
    game->InitData(node);
    if (!alive) return nullptr;
    MemoryCheck(game);
    // With empty data the game is active and initialised all the same, yet the caller gets null;
    // pooled(gameId) still finds it.
    return empty ? nullptr : game;
}

JsonNode LittleGameBase::readData(const std::string& jsonData) {
    JsonNode root = JsonNode::parse(jsonData);
    const JsonNode& levels = root["game_data"];
    // Tells two layouts apart. With {"id": 7, "property": {"integral": 3}, "game_group": ...},
    // material_id is 7, integral is 3 and the game_group node is returned. With a filled
    // "game_data", the root itself is returned. An empty text under "game_data" counts as missing.
    if (!levels.exists() || (levels.isText() && levels.asString().empty())) {
        material_id = root["id"].asInt();
        auto& lesson = LessonData::Instance();
        // This writes to the shared lesson data, so other readers see "0" from now on too.
        if (lesson.lessonId.empty()) lesson.lessonId = "0";
        // This layout takes the lesson from the shared lesson data; the other one reads it from
        // "lesson_id".
        lesson_id = wholeNumberOrZero(lesson.lessonId, LittleGameBase::tag_, "lessonId");
        game_id = root["game_id"].asString();
        material_name = root["name"].asString();
        course_type = root["suyang_course_type"].asInt();
        const JsonNode& property = root["property"];
        isEnterStageShow = property["is_enter_stageShow"].asBool();
        isNeedAloneVideo = property["is_need_alone_video"].asBool();
        isShowMeasurelLine = property["is_show_measurelLine"].asBool();
        isHideEmpty = property["is_hide_empty"].asBool();
        isJob = property["is_job"].asBool();
        showIntegralTime = property["show_intrgral_time"].asInt();
        integral = property["integral"].asInt();
        isSection = property["is_show_section_bg"].asInt();
        isCustomCursor = property["is_custom_cursor"].asInt();
        GuideAudioPath = root["guide_audio"].asString();
        // Must follow the reading of both flags. With replay recording off, a stage show needs its
        // own video: isEnterStageShow true turns isNeedAloneVideo true even if the data said
        // false.
        if (!ApplicationData::Instance().isOpenReplayKit() && isEnterStageShow) isNeedAloneVideo = true;
        guide_video_url = root["guide_video"].asString();
        return root["game_group"];
    }
    // This layout reads neither "property" nor "guide_video", so those fields keep the values the
    // instance already had.
    game_id = root["game_id"].asString();
    material_name = root["name"].asString();
    material_id = root["id"].asInt();
    lesson_id = root["lesson_id"].asInt();
    course_type = root["suyang_course_type"].asInt();
    GuideAudioPath = root["guide_audio"].asString();
    return root;
}

void LittleGameBase::Remove(int gameId, bool isDestory) {
    auto& active = activeGamePool();
    auto& pool = gamePool();
    if (auto* data = entry(active, gameId)) {
        // A dead instance cannot be hidden or destroyed, so its entry just leaves both maps,
        // whatever isDestory says.
        if (!data->alive()) {
            active.erase(gameId);
            pool.erase(gameId);
            return;
        }
        data->t->node().setActive(false);
        // Without isDestory the work ends here: the game is hidden and inactive but stays pooled
        // with its callbacks.
        active.erase(gameId);
    }
    // Looked up again in the pool, so a game that was already hidden can be destroyed too.
    if (auto* data = entry(pool, gameId); data && isDestory) {
        if (data->alive()) pellomar::destroy(data->t->node());
        pool.erase(gameId);
    }
}

void LittleGameBase::HideAll(bool isDestory) {
    // The ids are copied first because Remove erases from the map, which would invalidate the
    // iterator of a loop over it.
    std::vector<int> ids;
    for (auto& [id, data] : activeGamePool()) ids.push_back(id);
    for (int id : ids) Remove(id, isDestory);
}

void LittleGameBase::BranchPlay(int gameId) {
    if (auto* game = pooled(gameId)) game->BranchPlay();
}

void LittleGameBase::BranchPause(int gameId) {
    if (auto* game = pooled(gameId)) game->BranchPause();
}

void LittleGameBase::setCallbackDone(int gameId) {
    if (auto* game = pooled(gameId)) game->setCallbackDone();
}

void LittleGameBase::BranchBack(int gameId) {
    if (auto* game = pooled(gameId)) {
        game->BranchBack();
        // Clears the game name from the memory watch. The game pointer is not used after
        // BranchBack, which may have ended the instance.
        MemoryCheck(nullptr);
    }
}

void LittleGameBase::LeaveFinishedRun(int gameId) {
    if (auto* game = pooled(gameId)) game->leaveFinishedRun();
}

void LittleGameBase::MemoryCheck(LittleGameBase* game) {
    // The nursery edition sets no name at all.
    if (ApplicationData::Instance().isNursery()) return;
    LoopMemoryCheck::GetInstance().setGameName(game ? game->node().name() : std::string());
}

void LittleGameBase::SetBaseGameCtrlObj(Node* control, Node* back) {
    baseGameCtrlObj = Ref<Node>(control);
    backObj = Ref<Node>(back);
}

void LittleGameBase::SetBaseGameCtrlObj(bool isHide) {
    // Does nothing until a host has set its control, or once that node is gone.
    if (baseGameCtrlObj) baseGameCtrlObj->setActive(!isHide);
}

Node* LittleGameBase::GetBaseGameCtrlObj() { return baseGameCtrlObj.get(); }

void LittleGameBase::putPlayAway() {
    // The whole scene's marks first: a host's counter lies outside the game.
    if (const Scene* scene = node().scene()) ownPanelMarks.hideIn(*scene);
    // This step needs no scene, so the game's own marks are hidden even when its node is in none.
    ownPanelMarks.hideGame(node());
}

void LittleGameBase::bringPlayBack() { ownPanelMarks.show(); }

// ---- Setters that store on the pooled instance; a type that is not pooled takes nothing.

void LittleGameBase::SetOnPlayCtrlClick(int gameId, Callback<void()> callback) {
    if (auto* game = pooled(gameId)) game->onPlayCtrlClick = std::move(callback);
}
void LittleGameBase::SetBitResource(int gameId, BITResource resource) {
    if (auto* game = pooled(gameId)) game->curBitResource = std::move(resource);
}
void LittleGameBase::SetGuideAudioType(int gameId, bool value) {
    if (auto* game = pooled(gameId)) game->ishaveGuideAudio = value;
}
void LittleGameBase::SetLittleGameMode(int gameId, LittleGameMode mode) {
    if (auto* game = pooled(gameId)) game->littleGameMode = mode;
}
void LittleGameBase::NextCallBack(int gameId, Callback<void()> callback) {
    if (auto* game = pooled(gameId)) game->nextCallBack = std::move(callback);
}
// The mode becomes MiniGame for either value; only inMiniGame follows the argument.
void LittleGameBase::SetIsMiniGame(int gameId, bool isMiniGame) {
    if (auto* game = pooled(gameId)) {
        game->littleGameMode = LittleGameMode::MiniGame;
        game->inMiniGame = isMiniGame;
    }
}
// Replaces all four channels at once. One left empty clears what an earlier host had set, so no
// result goes to a host that has left.
void LittleGameBase::registerResultCallbacks(int gameId, ResultCallbacks callbacks) {
    if (auto* game = pooled(gameId)) {
        game->onResultCallback = std::move(callbacks.numbers);
        game->onResultCallback_new = std::move(callbacks.record);
        game->onResultCallback_2021 = std::move(callbacks.record2021);
        game->onResultCallbackNormal = std::move(callbacks.normal);
    }
}
// Replaces one channel only; callbacks on the other three stay and still count when deliver picks
// a route.
void LittleGameBase::registerGameResultCallback(int gameId, MusicalBasisGameResultCallback callback) {
    if (auto* game = pooled(gameId)) game->onResultCallback = std::move(callback);
}
void LittleGameBase::registerGameResultCallback2(int gameId, ResultInfoCallback callback) {
    if (auto* game = pooled(gameId)) game->onResultCallback_new = std::move(callback);
}
void LittleGameBase::registerGameResultCallback_2021(int gameId, ResultInfoCallback callback) {
    if (auto* game = pooled(gameId)) game->onResultCallback_2021 = std::move(callback);
}
void LittleGameBase::registerGameResultCallbackNormal(int gameId, ResultInfoCallback callback) {
    if (auto* game = pooled(gameId)) game->onResultCallbackNormal = std::move(callback);
}
void LittleGameBase::registerPostToServerCallback(int gameId, PostToServer callback) {
    if (auto* game = pooled(gameId)) game->onPostToServer = std::move(callback);
}
void LittleGameBase::registerMedalResultCallback(int gameId, Callback<void(std::string, Callback<void()>)> callback) {
    if (auto* game = pooled(gameId)) game->onMedalResultCallback = std::move(callback);
}
void LittleGameBase::registerReplayCallback(int gameId, Callback<void()> callback) {
    if (auto* game = pooled(gameId)) game->onReplayCallback = std::move(callback);
}
void LittleGameBase::registerSetPlayingStatusCallback(int gameId, Callback<void(bool)> callback) {
    if (auto* game = pooled(gameId)) game->onSetPlayingStatusCallback = std::move(callback);
}
void LittleGameBase::registerCaptureVideoCallBack(int gameId, Callback<void()> callback) {
    if (auto* game = pooled(gameId)) game->OnCaptureResultCallBack = std::move(callback);
}
// Both callbacks are replaced together; an empty one removes the old.
void LittleGameBase::registerPlayGuideVideoCallBack(int gameId, Callback<void()> onGuideVideo,
                                                    Callback<void()> onVideoStart) {
    if (auto* game = pooled(gameId)) {
        game->OnGuideVideoCallBack = std::move(onGuideVideo);
        game->OnVideoStartBackCall = std::move(onVideoStart);
    }
}
void LittleGameBase::registerRecordTipCallBack(int gameId, Callback<void()> callback) {
    if (auto* game = pooled(gameId)) game->OnRecordTipCallBack = std::move(callback);
}
// The four recording hooks form one set, so a host that passes only some of them clears the
// others.
void LittleGameBase::registerCaptureCallBack(int gameId, Callback<void()> startCapture, Callback<void()> pauseCapture,
                                             Callback<void()> stopCapture, Callback<void(bool)> setGameStatus) {
    if (auto* game = pooled(gameId)) {
        game->startCaptureCallBack = std::move(startCapture);
        game->pasueCaptureCallBack = std::move(pauseCapture);
        game->stopCaptureCallBack = std::move(stopCapture);
        game->setGameStatusCallBack = std::move(setGameStatus);
    }
}
void LittleGameBase::registerVideoInfoCallBack(int gameId, Callback<void(int, VideoInfo)> callback) {
    if (auto* game = pooled(gameId)) game->videoInfoCallBack = std::move(callback);
}

// ---- Operations that invoke a game's hook.

void LittleGameBase::registerThinkAgainCallBack(int gameId) {
    Log::i(tag_, _tag + "权限申请被拒绝........gameId=" + std::to_string(gameId), false);
    if (auto* game = pooled(gameId); game && game->OnThinkAgainCallBack) game->OnThinkAgainCallBack();
}
// The counterpart for a granted request; a game without this hook just gets the log entry.
void LittleGameBase::registerRecordBeginCallBack(int gameId) {
    Log::i(tag_, _tag + "权限申请..通过........gameId=" + std::to_string(gameId) + ".", false);
    if (auto* game = pooled(gameId); game && game->OnRecordBeginCallBack) game->OnRecordBeginCallBack();
}
void LittleGameBase::registerShowIntegralCallBack(int gameId, int total, int count, bool hasIntegral) {
    if (auto* game = pooled(gameId); game && game->OnShowIntegralCallBack)
        game->OnShowIntegralCallBack(total, count, hasIntegral);
}
// Takes no type id because the hook is static: one callback serves all games.
void LittleGameBase::registerPlayGameCallBack() {
    if (playGameCallBack) playGameCallBack();
}
void LittleGameBase::getIntegral(int gameId, Callback<void(int, int)> action) {
    // Answers within the call, first showIntegralTime, then integral. If the type is not pooled,
    // action is not called, so a caller must not wait for it.
    if (auto* game = pooled(gameId); game && action) action(game->showIntegralTime, game->integral);
}

} // namespace pellomar
