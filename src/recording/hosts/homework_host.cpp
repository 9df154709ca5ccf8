/*
 * Runs a mini-game as homework, from the scene's parameters to what the child sees after the
 * result. onFirstFrame reads the parameters and makes the game through showGame, which registers
 * the result handlers; a handler turns the result into a post, a panel, a medal or a way back.
 * postToServer stores the points from the reply in the host's fields before it calls the
 * follow-up, and the panels read them from there, so a panel opened earlier shows older numbers.
 * Once `leaving` is set, the handlers hand in the run and open nothing. Replies come later, so
 * follow-ups hold a reference to the host and test it first.
 */
#include "recording/hosts/homework_host.h"

#include "bridge/api/api_request.h"
#include "bridge/api/result_outbox.h"
#include "content/lessons/lesson_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/timing/timer.h"
#include "core/tools/device_services.h"
#include "engines/audio/audio_process.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/base/little_game_base.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "utils/log/log.h"
#include "utils/text/typed_number.h"

#include <cmath>

namespace pellomar {

namespace {
constexpr const char* kTag = "HomeWorkScene";
constexpr const char* kPlayScore = "students/play_score/";
constexpr float kCountUpSeconds = 0.3f;

// Gives 0 for a missing or non-numeric argument and cuts fractions off. For the result buttons 0
// is not the replay index, so a press without an index counts as going back.
int argInt(std::span<const Value> args, std::size_t i) {
    return i < args.size() && args[i].isNumber() ? static_cast<int>(args[i].asNumber()) : 0;
}
} // namespace

// ---- rules ----

bool hidesNextOnResult(int gameType) {
    for (int t : {74, 75, 76, 78, 79, 81, 82, 83, 84, 85})
        if (t == gameType) return true;
    return false;
}

// Any status but 0 gives button kind 2 and the skip wording: status 0 puts 1 and "继续学习" in keys 1
// and 3, status 3 puts 2 and "跳过学习". Slots 4 and 13 are left nil here for the button callback and
// the points counter.
ValueList resultPanelTable(const ResultPanelFacts& f) {
    // Index 0 is key 1 of the script's table; keys without a value stay nil.
    ValueList t(19);
    t[0] = Value(f.status != 0 ? 2 : 1);
    t[2] = Value(f.status != 0 ? "跳过学习" : "继续学习");
    t[3] = Value("再来一次");
    t[6] = Value(1);
    // An empty image name leaves its key nil instead of handing the panel an empty string.
    if (!f.successImage.empty()) t[7] = Value(f.successImage);
    if (!f.failImage.empty()) t[8] = Value(f.failImage);
    t[9] = Value(f.totalIntegral);
    t[10] = Value(f.integral);
    t[11] = Value(f.instrumentType);
    t[12] = Value(f.hasIntegral);
    t[14] = Value(f.sceneName);
    t[17] = Value(1);
    // Key 19 is written only to hide the button; for other game types it stays nil rather than 1.
    if (hidesNextOnResult(f.gameType)) t[18] = Value(0);
    return t;
}

// Numbers travel as decimal text. `completed` carries the status unchanged, so a run with status 0
// is sent as "0"; home_work and game_model are the same for each post.
ApiParams scorePostParams(const ScorePostValues& p, const std::string& lessonId, const std::string& scoreType,
                          int gameType) {
    return {{"score", std::to_string(p.score)},
            {"score_level", std::to_string(p.level)},
            {"lesson_id", lessonId},
            {"completed", std::to_string(p.status)},
            {"score_type", scoreType},
            {"game_type", std::to_string(gameType)},
            {"home_work", "1"},
            {"result_data", p.jsonData},
            {"integral", std::to_string(p.integral)},
            {"show_integral_time", std::to_string(p.showIntegralTime)},
            {"pass_cut", std::to_string(p.passCut)},
            {"game_model", "1"}};
}

// The mode decides first, and the game type counts only for modes outside 4 to 9. Type 14 with
// mode 0 is posted and left, with mode -1 only posted, and with mode 2 it gets the panel after the
// post. Type 20 with mode -1 also gets the panel, because the special rule is not for its type.
ResultStep classicResultStep(int mode, int gameType) {
    switch (mode) {
    case 4: return ResultStep::PanelThenPost;
    case 5: return ResultStep::Leave;
    case 6: return ResultStep::PostAndLeave;
    case 7:
    case 8: return ResultStep::Post;
    case 9: return ResultStep::PostThenPanel;
    default: break;
    }
    if ((gameType == 14 || gameType == 37 || gameType == 47) && mode != 2)
        return mode == -1 ? ResultStep::Post : ResultStep::PostAndLeave;
    return ResultStep::PostThenPanel;
}

// ---- the host ----

void HomeworkHost::describe(Type<HomeworkHost>& type) {
    // The quoted names are what scripts call by; renaming a C++ method does not change them, so
    // keep the strings when refactoring.
    type.method("replay", &HomeworkHost::replay).method("ShowRecordTipPanel", &HomeworkHost::ShowRecordTipPanel);
}

// A game type that is not a whole number becomes 0. An empty material is let through here and is
// refused only when a score is about to be posted.
void HomeworkHost::readParams() {
    gameData = ZqSceneManager::GetParams("GameData", "");
    lessonId = ZqSceneManager::GetParams("lessonId", "");
    materialId = ZqSceneManager::GetParams("materialId", "");
    type = ZqSceneManager::GetParams("type", "");
    gameType = wholeNumber(ZqSceneManager::GetParams("gameType", "0")).value_or(0);
}

// The order matters: the parameters feed everything below, and guideAudio has to be read before
// showGame, which tells the game whether there is a guide. The guides start last, when the game
// has been made.
void HomeworkHost::onFirstFrame() {
    readParams();
    Log::E(kTag, "GameType:_" + std::to_string(gameType) + " " + gameData, false);
    inGuideAudio = isGuideVideo = false;
    LessonData::Instance().type = 0;
    LessonData::Instance().lessonId = lessonId;
    const JsonNode data = JsonNode::parse(gameData);
    // Data that is not an object is only logged; the game is still made and gets the raw text.
    if (!data.isObject()) Log::E(kTag, "数据解析错误", false);
    guideAudio = data["guide_audio"].asString();
    guideVideo = data["guide_video"].asString();
    resultSuccessImageUrl = data["game_group"]["result_success_image_name"].asString();
    resultFailImageUrl = data["game_group"]["result_fail_image_name"].asString();
    setUpAudioEngine();
    showGame(gameType, gameData);
    startGuides();
}

// Serves the first play and each replay, so it must not depend on anything that happens only once
// in onFirstFrame. It registers the handlers anew for kind `t` every time; a handler added
// elsewhere, only at the start, would not be renewed with them.
void HomeworkHost::showGame(int t, const std::string& data) {
    Log::i(kTag, "!!! ---- showGame gametype: " + std::to_string(t), false);
    LittleGameAssets::LoadAssetBundle(t);
    LittleGameBase::SetData(t, data, &node(), LittleGameMode::Homework);
    LittleGameBase::SetOnPlayCtrlClick(t, bind(this, &HomeworkHost::onPlayCtrlClick));
    LittleGameBase::SetBitResource(t, BITResource{});
    LittleGameBase::SetGuideAudioType(t, !guideAudio.empty());
    LittleGameBase::SetBaseGameCtrlObj(playCtrlObj.get(), backObj.get());
    LittleGameBase::SetLittleGameMode(t, LittleGameMode::Homework);
    // The game's own next goes straight back a scene and does not pass through onBackClick.
    LittleGameBase::NextCallBack(t, bind(this, [] { ZqSceneManager::Instance()->BackScene(); }));
    // Games report in one of four shapes, and each has its own handler with its own rules for when
    // a panel follows the post.
    LittleGameBase::registerResultCallbacks(t, {.numbers = bind(this, &HomeworkHost::onResultCallback),
                                                .record = bind(this, &HomeworkHost::onResultCallback_New),
                                                .record2021 = bind(this, &HomeworkHost::onResultCallback_2021),
                                                .normal = bind(this, &HomeworkHost::onResultCallbackNormal)});
    LittleGameBase::registerMedalResultCallback(t, bind(this, &HomeworkHost::ShowMedalResultPanel));
    LittleGameBase::registerReplayCallback(t, bind(this, &HomeworkHost::replay));
    LittleGameBase::registerSetPlayingStatusCallback(t, bind(this, &HomeworkHost::SetPlayingStatusCallBack));
    registerGuideVideo(t);
    LittleGameBase::registerRecordTipCallBack(t, bind(this, &HomeworkHost::ShowRecordTipPanel));
    // The points the server gives for the play reach the game, which shows them on its own card.
    onShowIntegralCallBack = bind(this, [t](int total, int count, bool has) {
        LittleGameBase::registerShowIntegralCallBack(t, total, count, has);
    });
    LittleGameBase::setCallbackDone(t);
}

// Makes the game again from the stored data, without rereading the parameters or playing the
// guides. The play marks come back first because showResultPanel and showLongResultPanel hide
// them.
void HomeworkHost::replay() {
    showPlayMarks(true);
    showGame(gameType, gameData);
    BranchPlay();
    isPlaying = true;
}

bool HomeworkHost::checkSignedIn() { return signedIn(); }

// Coming back resets the audio session before the engine is started again; losing focus only
// pauses it.
void HomeworkHost::onFocus(bool focused) {
    if (!focused) {
        AudioProcess::pause();
        return;
    }
    AudioProcess::resetAudioSession(12);
    AudioProcess::start();
}

void HomeworkHost::onFrame() {
    // Developer shortcut: B hands in a passed result.
    if (Input::keyDown("b")) onResultCallback(1, 1, 1, 1, 1, 0, "", "", -1, 0);
}

// ---- results ----

void HomeworkHost::onResultCallback(int status, int score, int level, int passCut, int, int mode,
                                    std::string jsonData, std::string, int showIntegralTime, int integral) {
    // Without a signed-in user the result ends here: no post, no panel and no leaving.
    if (!checkSignedIn()) return;
    // The fields are filled by position, and integral stands before showIntegralTime although the
    // parameters arrive the other way round. Both are ints, so a swap would compile and send wrong
    // values.
    const ScorePostValues post{status, score, level, passCut, jsonData, integral, showIntegralTime};
    const ResultStep step = classicResultStep(mode, gameType);
    // The child left the game on its own end card: the run is handed in, and nothing else follows on the way home.
    if (leaving) {
        if (step != ResultStep::Leave) postToServer(post, "", {});
        return;
    }
    Ref<HomeworkHost> alive(this);
    // Runs only after a successful reply. When the post fails the child sees the toast and no
    // result panel.
    auto panelAfter = [alive, status](const JsonNode&, const std::string&) {
        if (alive) alive->showResultPanel(status);
    };
    switch (step) {
    case ResultStep::PanelThenPost:
        // The panel opens before the post is sent, so its points are those of an earlier reply, or
        // the starting zeros on a first run.
        showResultPanel(status);
        postToServer(post, "", {});
        break;
    case ResultStep::Leave: onBackClick(); break;
    case ResultStep::PostAndLeave:
        postToServer(post, "", {});
        onBackClick();
        break;
    case ResultStep::Post: postToServer(post, "", {}); break;
    case ResultStep::PostThenPanel: postToServer(post, "", panelAfter); break;
    }
}

// A posted result waits for the reply, then shows the medal or goes on through resultSwitch. A
// result that is not posted is settled at once: the default panel if asked for, otherwise the end
// action and perhaps the way back.
void HomeworkHost::onResultCallback_New(GameResultInfo info) {
    if (!checkSignedIn()) return;
    const ScorePostValues post{info.status, info.score, info.level, info.passCut, info.jsonData, info.integral,
                         info.showIntegralTime};
    if (leaving) {
        // The game may name its own material; without one the empty id makes postToServer use the
        // material it already holds.
        if (info.isPostToServer) postToServer(post, info.postToServerId.value_or(""), {});
        return;
    }
    if (info.isPostToServer) {
        Ref<HomeworkHost> alive(this);
        postToServer(post, info.postToServerId.value_or(""), [alive, info](const JsonNode& reply, const std::string&) {
            if (!alive) return;
            const std::string medal = reply["data"]["medal_url"].asString();
            const bool stat = reply["data"]["medal_stat"].asBool();
            logInfo("是否显示勋章：{} 勋章URL：{}", stat ? "True" : "False", medal);
            // A medal needs both an image address and the flag. The rest of the result is then
            // handed to the medal panel as its back call, so the result panel does not open on top
            // of the medal.
            if (!medal.empty() && stat)
                alive->ShowMedalResultPanel(medal, bind(alive.get(), [self = alive.get(), info] { self->resultSwitch(info); }));
            else
                alive->resultSwitch(info);
        });
    } else if (info.isShowDefaultPanel) {
        showResultPanel(info.status);
        if (info.endAct) info.endAct();
    } else {
        // The end action runs before leaving, while the game is still in front.
        if (info.endAct) info.endAct();
        if (info.isCanNext) onBackClick();
    }
}

// The default panel wins over leaving when a result asks for both. After a medal the last line is
// what gives the game its points, since postToServer holds them back in that case.
void HomeworkHost::resultSwitch(const GameResultInfo& info) {
    if (info.isShowDefaultPanel) showResultPanel(info.status);
    else if (info.isCanNext) onBackClick();
    if (info.endAct) info.endAct();
    if (onShowIntegralCallBack) onShowIntegralCallBack(totalIntegralCount, integralCount, hasIntegral);
}

// Mode 0 without a post shows the panel at once; with a post the panel waits for a successful
// reply. Mode 5 goes back and runs the end action, and other modes do nothing here unless they are
// posted.
void HomeworkHost::onResultCallback_2021(GameResultInfo info) {
    if (!checkSignedIn()) return;
    if (leaving) {
        const ScorePostValues post{info.status,   info.score,    info.level,           info.passCut,
                                   info.jsonData, info.integral, info.showIntegralTime};
        if (info.isPostToServer) postToServer(post, info.postToServerId.value_or(""), {});
        return;
    }
    if (info.mode == 5) {
        if (info.isCanNext) onBackClick();
        if (info.endAct) info.endAct();
    } else if (info.mode == 0 && !info.isPostToServer) {
        showResultPanel(info.status);
    }
    if (!info.isPostToServer) return;
    const ScorePostValues post{info.status, info.score, info.level, info.passCut, info.jsonData, info.integral,
                         info.showIntegralTime};
    Ref<HomeworkHost> alive(this);
    postToServer(post, info.postToServerId.value_or(""), [alive, status = info.status](const JsonNode& reply,
                                                                                         const std::string&) {
        if (!alive) return;
        alive->totalIntegralCount = reply["data"]["total_integral_count"].asInt();
        alive->integralCount = reply["data"]["integral"].asInt();
        alive->instrumentType = reply["data"]["instrument_type"].asInt();
        alive->showResultPanel(status);
    });
}

// Here the panel and leaving are alternatives: a result that may not show a panel goes back.
void HomeworkHost::onResultCallbackNormal(GameResultInfo info) {
    if (leaving) {
        const ScorePostValues post{info.status,   info.score,    info.level,           info.passCut,
                                   info.jsonData, info.integral, info.showIntegralTime};
        if (info.isPostToServer) postToServer(post, "", {});
        return;
    }
    Ref<HomeworkHost> alive(this);
    // The one ending for both ways: called directly when nothing is posted, otherwise from the
    // reply. It keeps copies of the result and of the host reference, because the handler has
    // returned by the time the reply arrives.
    auto next = [alive, info] {
        if (!alive) return;
        if (info.isCanShowResultPanel) alive->showLongResultPanel(info);
        else alive->onBackClick();
    };
    if (!info.isPostToServer) return next();
    const ScorePostValues post{info.status, info.score, info.level, info.passCut, info.jsonData, info.integral,
                         info.showIntegralTime};
    postToServer(post, "", [next](const JsonNode&, const std::string&) { next(); });
}

// True means that the score was taken, not that it arrived: a failed request is told later by a
// toast. `endAct` is not called on failure, so whatever a caller puts there, a panel or leaving,
// does not happen then.
bool HomeworkHost::postToServer(const ScorePostValues& post, const std::string& id, PostEnd endAct) {
    // A nursery sends no request. The follow-up runs at once, before this call returns, with an
    // empty object as reply, so callers must be ready for it to run inside the call. On the way
    // home even the follow-up is dropped.
    if (ApplicationData::Instance().isNursery()) {
        if (leaving) return true;
        if (endAct) endAct(JsonNode::parse("{}"), "");
        if (totalIntegralCount >= 1 && onShowIntegralCallBack)
            onShowIntegralCallBack(totalIntegralCount, integralCount, hasIntegral);
        return true;
    }
    // The given id replaces the host's material for good: later posts without an id, also after a
    // replay, go to the same place.
    if (!id.empty()) materialId = id;
    // A post without a material would land on the list of every material: say so instead.
    if (materialId.empty()) {
        logError("{}: the result has no material to go to", sceneName());
        PanelManager::Instance().ShowToast(1, "成绩没有提交成功");
        return false;
    }
    // On the way home nothing waits for the reply, and no toast is left over the home screen.
    if (leaving) {
        ResultOutbox::Instance().Send(APIRequest::kHttpMethodGET, kPlayScore + materialId,
                                      scorePostParams(post, lessonId, type, gameType), 10);
        return true;
    }
    PanelManager::Instance().ShowToast(2, "请稍等。。", node().parent());
    ResultOutbox::Instance().Send(
        APIRequest::kHttpMethodGET, kPlayScore + materialId, scorePostParams(post, lessonId, type, gameType), 10,
        bind(this, [this, endAct](APIRequest&, bool ok, const std::string& text) {
            // The waiting toast is taken down before the outcome is looked at; hiding it later
            // would take the failure message away with it.
            PanelManager::Instance().HideToast();
            const JsonNode reply = JsonNode::parse(text);
            // Success takes three things: the request went through, the text is a JSON object, and
            // its error is 0. Otherwise the points keep their earlier values.
            if (!ok || !reply.isObject() || reply["error"].asInt() != 0) {
                PanelManager::Instance().ShowToast(1, "成绩没有提交成功，请检查网络");
                return;
            }
            const JsonNode& data = reply["data"];
            // These fields are set before endAct, because the panels it opens read them.
            integralCount = data["integral"].asInt();
            totalIntegralCount = data["total_integral_count"].asInt();
            // A reply that names no instrument keeps the one already known, which starts at -1.
            instrumentType = data["instrument_type"].exists() ? data["instrument_type"].asInt() : instrumentType;
            hasIntegral = data["has_integral"].asBool();
            if (endAct) endAct(reply, text);
            // With a medal the points are held back here, so that they do not appear under the
            // medal panel.
            const bool medal = !data["medal_url"].asString().empty() && data["medal_stat"].asBool();
            if (totalIntegralCount > 0 && !medal && onShowIntegralCallBack)
                onShowIntegralCallBack(totalIntegralCount, integralCount, hasIntegral);
        }));
    return true;
}

// ---- panels ----

void HomeworkHost::onPanelButton(int index) {
    // The panel is closed before anything else, since both the replay and the way back follow it.
    // Index 2 plays again; any other index leaves the scene.
    PanelManager::Instance().PopPanel();
    if (index == 2) {
        logInfo("重新再来一次");
        replay();
        return;
    }
    ZqSceneManager::Instance()->BackScene();
}

// Takes the points from the host's fields, so after a post it has to be called from the reply. The
// status handed in may be replaced by the game's own verdict: a won run becomes 0, a lost one 1,
// whatever was posted.
void HomeworkHost::showResultPanel(int status) {
    showPlayMarks(false);
    // Many kinds post status 0 for every run and leave the verdict to their own numbers: the card follows the
    // game's own verdict where it gave one, so that a run with nothing played is not cheered as learnt.
    if (const std::optional<GameVerdict> verdict = LittleGameBase::ownVerdictOf(gameType)) status = verdict->won ? 0 : 1;
    ResultPanelFacts facts{status,        resultSuccessImageUrl, resultFailImageUrl, totalIntegralCount,
                           integralCount, instrumentType,        hasIntegral,        gameType,
                           sceneName()};
    ValueList table = resultPanelTable(facts);
    Ref<HomeworkHost> alive(this);
    // Slot 4 is key 5, left open by resultPanelTable. The panel can outlive the host, so a press
    // is ignored when the host is gone.
    table[4] = Value(scriptCallable(
        [alive](std::span<const Value> args) {
            if (alive) alive->onPanelButton(argInt(args, 0));
            return Value();
        },
        "HomeworkResultButton"));
    // The label counts up over the points just gained: a total of 120 with 20 gained runs from 100
    // to 120.
    const int from = totalIntegralCount - integralCount, to = totalIntegralCount;
    // The panel calls this with the label it wants counted. An argument that is missing or is no
    // Text is ignored.
    table[13] = Value(scriptCallable(
        [alive, from, to](std::span<const Value> args) {
            Object* label = args.empty() ? nullptr : args[0].asObject();
            auto* text = dynamic_cast<Text*>(label);
            if (!alive || !text) return Value();
            Ref<Text> target(text);
            // The tween runs on the host while the label belongs to the panel, so the label is
            // held separately and tested on each step.
            tween::number(*alive, static_cast<float>(from), static_cast<float>(to), kCountUpSeconds,
                          bind(alive.get(), [target](float v) {
                              // Rounding down keeps whole points on show: 119.8 still reads 119,
                              // and 120 appears only at the end.
                              if (target) target->setText(std::to_string(static_cast<int>(std::floor(v))));
                          }));
            return Value();
        },
        "HomeworkIntegralCounter"));
    PanelManager::Instance().ShowPanel("LessonCompleteNewPanel2", nullptr, Value(std::move(table)));
}

// Only result type 1 gets the rank card; other types fall back to the ordinary panel.
void HomeworkHost::showLongResultPanel(const GameResultInfo& info) {
    if (info.ResulType != 1) {
        showResultPanel(info.status);
        return;
    }
    ResultPanelFacts facts{info.status,   resultSuccessImageUrl, resultFailImageUrl, totalIntegralCount,
                           integralCount, instrumentType,        hasIntegral,        gameType,
                           sceneName()};
    ValueList list = resultPanelTable(facts);
    ValueEntries table;
    // The rank panel mixes numbered and named keys, so the list is rewritten with text keys: slot
    // 0 becomes "1", slot 9 becomes "10". Nil slots are skipped, and therefore "5" and "14", which
    // only showResultPanel fills, are absent here.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i].isNil()) table.emplace_back(std::to_string(i + 1), list[i]);
    // Copied out because `info` is only a reference, and the panel calls these after this method
    // has returned.
    Callback<void(int)> buttons = info.BtnOnClickCallBack;
    Callback<void()> shown = info.OnShowResultComplete;
    // The card shows the play's numbers; the game's own counters wait hidden until the child goes on.
    showPlayMarks(false);
    Ref<HomeworkHost> alive(this);
    table.emplace_back("isShowShare", Value(info.isShowShare));
    table.emplace_back("isShowPlayBgMusic", Value(info.isShowPlayBgMusic));
    for (auto& entry : rankCardEntries(rankCardOf(info, LittleGameBase::ownVerdictOf(gameType))))
        table.push_back(std::move(entry));
    table.emplace_back("BtnOnClickCallBack", Value(scriptCallable(
                                                 [alive, buttons](std::span<const Value> args) {
                                                     // The counters hidden above come back before the
                                                     // game hears of the button, whichever button it was.
                                                     if (alive) alive->showPlayMarks(true);
                                                     if (buttons) buttons(argInt(args, 0));
                                                     return Value();
                                                 },
                                                 "PianoResultButtons")));
    table.emplace_back("OnShowResultComplete", Value(scriptCallable(
                                                   [shown](std::span<const Value>) {
                                                       if (shown) shown();
                                                       return Value();
                                                   },
                                                   "PianoResultShown")));
    PanelManager::Instance().ShowPanel("PianoResultRankPanel", info.resultPanelParent.get(), Value(std::move(table)));
}

void HomeworkHost::ShowMedalResultPanel(std::string medalUrl, Callback<void()> onBackCall) {
    showMedalPanel(medalUrl, std::move(onBackCall), &node());
}

// A scene without a "Back" node still gets the question; only the reordering is left out.
void HomeworkHost::ShowRecordTipPanel() {
    Node* scene = node().parent();
    Ref<Node> back(scene ? scene->find("Back") : nullptr);
    // Once the question is answered the way back goes back to its place, under the cards and dialogs that later
    // cover the game with their shade.
    auto answered = [back](void (*tell)(int), int type) {
        // The game is told after the way back has been put in its place, because the answer may
        // start the next step of play. The type is copied, since the answer comes after this
        // method has ended.
        return [back, tell, type] {
            if (back) DeviceServices::ShowJustOver(*back.get(), nullptr);
            tell(type);
        };
    };
    Node* question = showRecordTipPanel(gameType, scene, answered(&LittleGameBase::registerThinkAgainCallBack, gameType),
                                        answered(&LittleGameBase::registerRecordBeginCallBack, gameType));
    // The way back stays just in front of the question: a child may leave instead of answering.
    if (back && question) DeviceServices::ShowJustOver(*back.get(), question);
}

} // namespace pellomar
