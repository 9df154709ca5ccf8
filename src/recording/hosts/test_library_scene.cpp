/*
 * Plays a bank of games by handing the scene over to itself. The first frame reads the scene
 * parameters, splits the bank into one JSON text per game and shows the one at currentIndex. When
 * that game reports a result, bankResultStep turns its mode and type into a step: post the answer,
 * ask the player in a dialog, or move on. Moving on leaves this scene and opens the loading scene
 * with the same parameters and a higher index, so nothing lives on between games except what those
 * parameters carry.
 */
#include "recording/hosts/test_library_scene.h"

#include "content/lessons/lesson_data.h"
#include "core/audio/audio_manager.h"
#include "core/events/event_manager.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/tap_target.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/base/little_game_base.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/input/input.h"
#include "platform/script/type.h"

#include <charconv>

namespace pellomar {

namespace {
constexpr const char* kSubmit = "new_question/submit/";
constexpr const char* kSingSubmit = "new_question/sing_submit/";
constexpr float kLeaveDelay = 0.2f;

// Takes the leading digits and never fails: "12x" gives 12, while "", "abc" and a number too large
// for int all give 0.
int lenientInt(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
bool oneOf(int value, std::initializer_list<int> set) {
    for (int v : set)
        if (v == value) return true;
    return false;
}
} // namespace

// The ranges have gaps that fall through to the plain dialog: 28 to 30, 36, 77 and 80 all end as
// "DialogPanel".
const char* testLibraryDialogFor(int t) {
    if ((t >= 18 && t <= 27) || (t >= 31 && t <= 35) || t == 37 || t == 60 || t == 61) return "LiteracyClassResultPanel";
    if (oneOf(t, {74, 75, 76, 78, 79, 81, 82, 83, 84})) return "PianoClassDialogPanel";
    return "DialogPanel";
}

// Only 0, 1 and 4 have a text of their own; any other status reads as having run out of tries.
std::string testLibraryMessage(int status) {
    const char* message = status == 0   ? "恭喜你成功完成该练习"
                          : status == 1 ? "啊哦，时间用完了哦"
                          : status == 4 ? "啊啊哦,没有通过哦"
                                        : "啊啊哦,次数用完了哦";
    return std::string("亲爱的同学\n") + message;
}

// The mode is judged before the type, so type 14 with mode 4 still gives Submit. For the listed
// types -1 posts without a dialog, 2 falls through to SubmitThenDialog, and the rest, such as 0,
// go straight to the next game.
BankStep bankResultStep(int mode, int t) {
    if (mode == 4 || mode == 7) return BankStep::Submit;
    if (mode == 6) return BankStep::DialogOnly;
    if (oneOf(t, {14, 27, 33, 37, 59})) {
        if (mode == -1) return BankStep::SubmitQuietly;
        if (mode != 2) return BankStep::Next;
    }
    return BankStep::SubmitThenDialog;
}

// result_data is sent only when the game supplied some, so an empty jsonData leaves the field out
// instead of posting it blank.
ApiParams bankAnswerParams(const BankAnswer& a, bool sung) {
    ApiParams out{{"game_id", a.gameId}};
    if (!sung) out.emplace_back("question_id", a.questionId);
    out.emplace_back("score", std::to_string(a.score));
    out.emplace_back("score_level", std::to_string(a.level));
    out.emplace_back("completed_status", std::to_string(a.status));
    out.emplace_back("type", "game");
    if (!sung) out.emplace_back("index", std::to_string(a.index));
    if (!a.jsonData.empty()) out.emplace_back("result_data", a.jsonData);
    out.emplace_back("game_type", std::to_string(a.gameType));
    out.emplace_back("questionBank", a.questionBank);
    out.emplace_back("label_one_id", a.labelOneId);
    out.emplace_back("content_type", std::to_string(a.contentType));
    return out;
}

void TestLibraryScene::describe(Type<TestLibraryScene>& type) {
    type.method("doPause", &TestLibraryScene::doPause).method("replay", &TestLibraryScene::replay);
}

void TestLibraryScene::onCreated() {
    GameHostBase::onCreated();
    // The bank's own leaving and play control: leaving tells who opened the bank.
    if (backObj)
        if (auto* tap = backObj->get<TapTarget>()) tap->onTap = bind(this, &TestLibraryScene::leave);
    if (playCtrlObj)
        if (auto* tap = playCtrlObj->get<TapTarget>())
            tap->onTap = bind(this, [this] {
                // The flag flips before the call because doPause and doPlay leave isPlaying alone;
                // whoever calls them must keep it in step.
                const bool was = isPlaying;
                isPlaying = !isPlaying;
                if (was) doPause();
                else doPlay();
            });
}

void TestLibraryScene::onFirstFrame() {
    jsonData = ZqSceneManager::GetParams("jsonData", "");
    currentIndex = lenientInt(ZqSceneManager::GetParams("curIndex", "0"));
    gameType = lenientInt(ZqSceneManager::GetParams("gameType", "0"));
    questionId = ZqSceneManager::GetParams("question_id", "");
    questionBank = ZqSceneManager::GetParams("questionBank", "");
    label_one_id = ZqSceneManager::GetParams("labelOneName", "");
    const std::string fresh = ZqSceneManager::GetParams("new_submit", "");
    is_newSubmit = fresh == "true" || fresh == "1" || fresh == "True";
    LessonData::Instance().type = 0;
    LessonData::Instance().lessonId = "0";
    inGuideAudio = isGuideVideo = false;

    const JsonNode bank = JsonNode::parse(jsonData);
    gameDataList.clear();
    for (const JsonNode& game : bank["data"].items()) gameDataList.push_back(game.dump());
    // The index comes from outside as text, so both ends are checked; a bad one is logged and
    // leaves gameData empty.
    if (currentIndex >= 0 && currentIndex < static_cast<int>(gameDataList.size())) {
        gameData = gameDataList[static_cast<std::size_t>(currentIndex)];
    } else {
        logError("TestLibraryScene: no game {} in a bank of {}", currentIndex, gameDataList.size());
        gameData.clear();
    }
    const JsonNode game = JsonNode::parse(gameData);
    gameId = game["game_id"].asString();
    // Some games carry no game_id; their question_id then stands in as the id that is posted with
    // the answer.
    if (gameId.empty()) gameId = game["question_id"].asString();
    guideAudio = game["guide_audio"].asString();
    guideVideo = game["guide_video"].asString();
    // The type inside the game wins over the gameType parameter, which counts only when the game
    // names none. It must be settled before showGame, where every call goes by gameType.
    if (game["game_data"][0]["game_type"].exists()) gameType = game["game_data"][0]["game_type"].asInt();

    setUpAudioEngine(kExerciseListening);
    showGame();
    startGuides();
}

// Serves both the first showing and a replay, so data and callbacks are registered anew each time
// for the current gameType. setCallbackDone comes last, once all callbacks are in place.
void TestLibraryScene::showGame() {
    LittleGameAssets::LoadAssetBundle(gameType);
    LittleGameBase::SetGuideAudioType(gameType, !guideAudio.empty());
    LittleGameBase::SetBaseGameCtrlObj(playCtrlObj.get(), nullptr);
    LittleGameBase::SetData(gameType, gameData, &node(), LittleGameMode::TestLibrary);
    LittleGameBase::SetLittleGameMode(gameType, LittleGameMode::TestLibrary);
    LittleGameBase::registerResultCallbacks(gameType, {.numbers = bind(this, &TestLibraryScene::onResultCallback)});
    LittleGameBase::registerMedalResultCallback(gameType, bind(this, &TestLibraryScene::ShowMedalResultPanel));
    LittleGameBase::registerReplayCallback(gameType, bind(this, &TestLibraryScene::replay));
    registerGuideVideo(gameType);
    LittleGameBase::setCallbackDone(gameType);
}

void TestLibraryScene::onPlayStarted() { PanelManager::Instance().ShowToast(1, "现在你开始吧", &node()); }

void TestLibraryScene::doPause() {
    showPlayIcon(true);
    BranchPause();
}

void TestLibraryScene::doPlay() {
    showPlayIcon(false);
    BranchPlay();
}

void TestLibraryScene::replay() {
    showGame();
    BranchPlay();
    // The game is running again, so the next tap on the play control has to pause it.
    isPlaying = true;
}

void TestLibraryScene::leave() {
    inGuideAudio = isGuideVideo = false;
    doPause();
    // Types 2 and 9 wait 0.2 s and leave without BranchBack; the others get BranchBack and leave
    // at once.
    if (delaysLeaving(gameType)) {
        after(kLeaveDelay, bind(this, &TestLibraryScene::finish));
        return;
    }
    LittleGameBase::BranchBack(gameType);
    finish();
}

void TestLibraryScene::finish() {
    ZqSceneManager::Instance()->BackScene();
    EventManager::Instance().Send(kDoneEvent);
}

void TestLibraryScene::onFrame() {
    // Developer shortcut: B hands in a failed result.
    if (Input::keyDown("b")) onResultCallback(1, 1, 1, 0, 0, 0, "", "", -1, 0);
}

void TestLibraryScene::onResultCallback(int status, int score, int level, int, int, int mode, std::string json,
                                        std::string, int contentType, int) {
    // Without a signed-in user the result is dropped whole: no post, no dialog and no next game.
    if (!signedIn()) return;
    const BankAnswer answer{gameId, questionId, questionBank, label_one_id, score,       level,
                            status, currentIndex, gameType,   contentType,  std::move(json)};
    switch (bankResultStep(mode, gameType)) {
    case BankStep::Submit: submit(answer, false); break;
    case BankStep::DialogOnly: showDialog(status); break;
    // The one step that can take the sung route, and only if the scene was opened with new_submit
    // set; Submit and SubmitThenDialog always post the ordinary way.
    case BankStep::SubmitQuietly: submit(answer, is_newSubmit); break;
    case BankStep::Next: nextGame(); break;
    case BankStep::SubmitThenDialog:
        submit(answer, false);
        // The dialog does not wait for the post, so the player can choose while the answer is
        // still on its way.
        showDialog(status);
        break;
    }
}

void TestLibraryScene::submit(const BankAnswer& answer, bool sung) {
    // Nursery users post sung answers only. Returning before the toast matters, since only the
    // request's callback hides it.
    if (!sung && ApplicationData::Instance().isNursery()) return;
    PanelManager::Instance().ShowToast(2, "请稍等。。", node().parent());
    APIRequest::Create()->SetTimeOut(10)->Send(APIRequest::kHttpMethodPOST, sung ? kSingSubmit : kSubmit,
                                               bankAnswerParams(answer, sung),
                                               bind(this, [](APIRequest&, bool ok, const std::string&) {
                                                   // The waiting toast goes first, whatever the
                                                   // outcome; hiding it after the failure toast would
                                                   // take that one away too.
                                                   PanelManager::Instance().HideToast();
                                                   // The answer is the bank's record: say when it did not arrive.
                                                   if (!ok) PanelManager::Instance().ShowToast(1, "答案没有提交成功");
                                               }));
}

void TestLibraryScene::showDialog(int status) {
    // The dialog may answer after the scene has gone, so the callback checks this reference before
    // it touches anything. The panel name is copied for the callback, so a later change of
    // gameType can't make it pop a different dialog.
    Ref<TestLibraryScene> alive(this);
    const std::string panel = testLibraryDialogFor(gameType);
    auto choose = scriptCallable(
        [alive, panel](std::span<const Value> args) {
            if (!alive) return Value();
            // A missing or non-numeric choice counts as 0, and everything but 2 means going on to
            // the next game.
            const int index = args.empty() || !args[0].isNumber() ? 0 : static_cast<int>(args[0].asNumber());
            // By its name: a dialog that closes itself as it answers leaves the panel under it, the home screen, on
            // top of the stack.
            PanelManager::Instance().PopPanel(panel);
            if (index == 2) alive->replay();
            else alive->nextGame();
            return Value();
        },
        "TestLibraryResult");
    // Status 0 gives 1 and the "继续" label; status 1, like any other non-zero status, gives 2 and
    // "跳过".
    ValueList table{Value(status != 0 ? 2 : 1), Value(testLibraryMessage(status)), Value(status != 0 ? "跳过" : "继续"),
                    Value("再来一次"), Value(choose)};
    PanelManager::Instance().ShowPanel(panel, node().parent(), Value(std::move(table)));
}

void TestLibraryScene::nextGame() {
    ++currentIndex;
    // In a bank of three, index 2 becomes 3 here and the visit ends through finish, as it does
    // when the player leaves.
    if (currentIndex >= static_cast<int>(gameDataList.size())) {
        finish();
        return;
    }
    const std::string& next = gameDataList[static_cast<std::size_t>(currentIndex)];
    const JsonNode game = JsonNode::parse(next);
    // A game without a type of its own inherits the one just played.
    if (game["game_data"][0]["game_type"].exists()) gameType = game["game_data"][0]["game_type"].asInt();
    gameId = game["game_id"].asString();
    // These keys are the ones onFirstFrame reads back, so a key renamed here must be renamed
    // there. The whole bank travels along in jsonData and is split again on the next visit.
    const SceneParams params{{"redirect", "TestLibraryScene"}, {"gameId", gameId},
                             {"jsonData", jsonData},           {"GameData", next},
                             {"gameType", std::to_string(gameType)},
                             {"curIndex", std::to_string(currentIndex)},
                             {"question_id", questionId},      {"questionBank", questionBank},
                             {"labelOneName", label_one_id}};
    // This visit is closed before the loading scene opens, so that finished games do not pile up
    // behind the current one.
    ZqSceneManager::Instance()->BackScene();
    ZqSceneManager::Instance()->Open("LoadResourceScene", params);
}

void TestLibraryScene::ShowMedalResultPanel(std::string medalUrl, Callback<void()> onBackCall) {
    showMedalPanel(medalUrl, std::move(onBackCall), nullptr);
}

} // namespace pellomar
