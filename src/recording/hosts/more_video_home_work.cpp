/*
 * Runs a mini-game as homework while the child is filmed, inside an area that is switched on and
 * off instead of a scene of its own. SetData takes the hand-over, or keeps it until the node is
 * active, then makes the game through showCaptureGame, which passes the game's capture events to
 * callbacks set from outside. Classic results are posted and get a dialog, while a finished take
 * gets the capture panel and its points. Leaving switches the area off, and isCaptureComplete
 * decides whether the child is asked first.
 */
#include "recording/hosts/more_video_home_work.h"

#include "bridge/api/api_request.h"
#include "bridge/api/result_outbox.h"
#include "content/lessons/lesson_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/timing/timer.h"
#include "game_kit/base/little_game_assets.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "utils/log/log.h"

#include <charconv>
#include <cmath>

namespace pellomar {

namespace {

constexpr const char* kTag = "MoreVideoHomeWork";
constexpr const char* kPlayScore = "students/play_score/";
constexpr float kCountUpSeconds = 0.3f;
constexpr float kLeaveDelay = 0.2f;

bool oneOf(int value, std::initializer_list<int> set) {
    for (int v : set)
        if (v == value) return true;
    return false;
}

// Gives 0 when there is no number. The leaving question ignores 0, whereas the result dialog
// treats it like any index other than 2 and closes the area.
int firstInt(std::span<const Value> args) {
    return args.empty() || !args[0].isNumber() ? 0 : static_cast<int>(args[0].asNumber());
}

} // namespace

// ---- rules ----

ResultStep captureResultStep(int mode, int gameType) {
    // Modes 5, 8 and 9 have no case of their own here, unlike in classicResultStep, and fall
    // through to the game type. Mode 5 with type 27 is posted and left; with type 20 it is posted
    // and gets the dialog. Leave is not among the answers.
    switch (mode) {
    case 7: return ResultStep::Post;
    case 6: return ResultStep::PostAndLeave;
    case 4: return ResultStep::PanelThenPost;
    default: break;
    }
    if (oneOf(gameType, {14, 27, 33, 37, 47, 59}) && mode != 2)
        return mode == -1 ? ResultStep::Post : ResultStep::PostAndLeave;
    return ResultStep::PostThenPanel;
}

ApiParams captureScorePostParams(const ScorePostValues& p, const std::string& lessonId, const std::string& scoreType,
                                 int gameType) {
    // A shorter set than scorePostParams sends: show_integral_time, pass_cut and game_model are
    // not part of it.
    return {{"score", std::to_string(p.score)},           {"score_level", std::to_string(p.level)},
            {"lesson_id", lessonId},                      {"completed", std::to_string(p.status)},
            {"score_type", scoreType},                    {"game_type", std::to_string(gameType)},
            {"home_work", "1"},                           {"result_data", p.jsonData},
            {"integral", std::to_string(p.integral)}};
}

// The first match wins. Type 22 lies in the range 18 to 26 and gets the literacy panel, 79 the
// piano one; 77 and 80 are missing from the piano list and get the plain dialog.
const char* captureDialogFor(int t) {
    if ((t >= 18 && t <= 26) || oneOf(t, {47, 58, 60, 61, 62, 64})) return "LiteracyClassResultPanel";
    if (oneOf(t, {74, 75, 76, 78, 79, 81, 82, 83, 84, 85})) return "PianoClassDialogPanel";
    return "DialogPanel";
}

// ---- the host ----

void MoreVideoHomeWork::describe(Type<MoreVideoHomeWork>& type) {
    type.method("InitAudio", &MoreVideoHomeWork::InitAudio)
        .method("ShowResultIntegral", &MoreVideoHomeWork::ShowResultIntegral)
        .method("OnPlayPause", &MoreVideoHomeWork::OnPlayPause);
}

// The flag lets SetData skip this call, so the engine is set up once however many hand-overs
// follow, even when a script made the call earlier.
void MoreVideoHomeWork::InitAudio() {
    isInitAudio = true;
    setUpAudioEngine();
}

void MoreVideoHomeWork::SetData(const std::string& handed, const std::string& game_data, const std::string& lesson_id,
                                const std::string& material_id, const std::string& game_type) {
    // The relay hands over as the game area is switched on, before this host is: a game made under a host that is
    // not on yet would be given its data before it is created. The hand-over waits until the host is on.
    if (!node().activeInHierarchy()) {
        // Keeps copies, since the caller's strings may be gone by then. A second hand-over while
        // the host is still off replaces the first.
        waitingHandOver = HandOver{handed, game_data, lesson_id, material_id, game_type};
        return;
    }
    // Clears what was waiting, so that switching the host on again does not start an old game.
    waitingHandOver.reset();
    gameData = game_data;
    lessonId = lesson_id;
    materialId = material_id;
    // An empty type keeps the one already held, and text that does not begin with a number gives
    // 0.
    if (!game_type.empty()) gameType = std::atoi(game_type.c_str());
    const std::string scene = ZqSceneManager::GetParams("jsonData", "");
    successAudio = ZqSceneManager::GetParams("successAudio", "");
    timeOutAudio = ZqSceneManager::GetParams("timeOutAudio", "");
    runOutAudio = ZqSceneManager::GetParams("runOutAudio", "");
    type = ZqSceneManager::GetParams("type", "");
    Log::E(kTag, "GameType:_" + std::to_string(gameType) + " " + gameData, false);
    inGuideAudio = isGuideVideo = false;
    LessonData::Instance().type = 0;
    LessonData::Instance().lessonId = lessonId;
    const JsonNode data = JsonNode::parse(gameData);
    guideAudio = data["guide_audio"].asString();
    guideVideo = data["guide_video"].asString();
    const JsonNode& sounds = JsonNode::parse(scene)["data"]["game_audio_list"];
    // The scene's list overrides the sounds from the parameters one by one, in the order time out,
    // run out, success. With two entries the success sound stays the one from the parameters.
    if (sounds.size() >= 1) timeOutAudio = sounds[0].asString();
    if (sounds.size() >= 2) runOutAudio = sounds[1].asString();
    if (sounds.size() >= 3) successAudio = sounds[2].asString();
    if (!isInitAudio) InitAudio();
    // The guide fields have to be set by now: showGame tells the game whether there is a guide
    // audio.
    showCaptureGame(gameType, gameData);
    startGuides();
}

// showGame comes first because it registers the homework handlers for the same kind; called
// afterwards, it would make its own registration the last one. Replays from the dialog and from
// the capture panel come through here too, so the capture wiring is renewed with the game.
void MoreVideoHomeWork::showCaptureGame(int t, const std::string& data) {
    showGame(t, data);
    LittleGameBase::registerResultCallbacks(t, {.numbers = bind(this, &MoreVideoHomeWork::classicResult)});
    LittleGameBase::registerCaptureVideoCallBack(t, bind(this, &MoreVideoHomeWork::onCaptureResult));
    // Each callback is looked up when the event fires, not now. The outside may therefore set it
    // after the game was made, and an unset one is skipped.
    LittleGameBase::registerCaptureCallBack(
        t, bind(this, [this] { if (onStartCapture) onStartCapture(); }),
        bind(this, [this] { if (onPauseCapture) onPauseCapture(); }),
        bind(this, [this] { if (onStopCapture) onStopCapture(); }),
        bind(this, [this](bool playing) { if (onSetGameStatus) onSetGameStatus(playing); }));
    OnPlayGame = bind(this, [] { LittleGameBase::registerPlayGameCallBack(); });
    LittleGameBase::getIntegral(t, bind(this, [this](int showTime, int points) {
        if (onGetIntegralAction) onGetIntegralAction(showTime, points);
    }));
}

void MoreVideoHomeWork::onEnabled() {
    if (!waitingHandOver) return;
    // Moved into a local first: SetData takes its arguments by reference and clears
    // waitingHandOver before reading them, so passing the stored strings directly would leave it
    // reading destroyed ones.
    const HandOver h = std::move(*waitingHandOver);
    SetData(h.data, h.gameData, h.lessonId, h.materialId, h.gameType);
}

void MoreVideoHomeWork::onFrame() {
    // Developer shortcut: B hands in a passed result.
    if (Input::keyDown("b")) classicResult(1, 1, 1, 1, 1, 0, "", "", -1, 0);
}

void MoreVideoHomeWork::onDestroyed() {
    releaseAudioEngine();
    LittleGameBase::BranchBack(gameType);
}

void MoreVideoHomeWork::onPlayStarted() { showPlayIcon(false); }

// Goes on with the game as it stands, after the child chose to stay; a replay makes a new one
// instead.
void MoreVideoHomeWork::resume() {
    isPlaying = true;
    showPlayIcon(false);
    BranchPlay();
}

// ---- leaving ----

void MoreVideoHomeWork::onBackClick() {
    // The game pauses before the question, so nothing runs on behind it. Once the take is complete
    // there is no question. In the answer, 2 resumes, 1 leaves and any other number changes
    // nothing.
    OnPlayPause();
    if (isCaptureComplete) {
        OnBack();
        return;
    }
    Ref<MoreVideoHomeWork> alive(this);
    ValueList table{scriptCallable(
        [alive](std::span<const Value> args) {
            if (!alive) return Value();
            const int i = firstInt(args);
            if (i == 2) alive->resume();
            else if (i == 1) alive->OnBack();
            return Value();
        },
        "CourseNotCompleteTip")};
    PanelManager::Instance().ShowPanel("CourseNotCompleteTipPanel", nullptr, Value(std::move(table)));
}

void MoreVideoHomeWork::OnBack() {
    inGuideAudio = isGuideVideo = false;
    AudioManager::Instance()->StopMp3();
    Node* area = node().parent();
    if (delaysLeaving(gameType)) {
        // The area may be gone before the delay ends, so it is held by a reference that is tested
        // when the timer fires.
        Ref<Node> held(area);
        after(kLeaveDelay, bind(this, [held] {
            if (held) held->setActive(false);
        }));
        return;
    }
    if (area) area->setActive(false);
    // Only an unfinished take asks for the refresh, so the flag has to be read before the next
    // line clears it.
    if (!isCaptureComplete && onBackGameRefresh) onBackGameRefresh();
    isCaptureComplete = false;
}

// ---- results ----

void MoreVideoHomeWork::classicResult(int status, int score, int level, int passCut, int, int mode,
                                      std::string jsonData, std::string, int contentType, int) {
    if (!checkSignedIn()) return;
    const ScorePostValues post{status, score, level, passCut, jsonData, contentType, -1};
    // Kept as a callable so that each step below can place the post before or after its dialog.
    // Nothing waits for the reply, so a failed post still leaves the dialog in place and only adds
    // a toast.
    auto postIt = [this, post] {
        // A post without a material would land on the list of every material: say so instead.
        if (materialId.empty()) {
            PanelManager::Instance().ShowToast(1, "成绩没有提交成功");
            return;
        }
        PanelManager::Instance().ShowToast(2, "请稍等。。", node().parent());
        ResultOutbox::Instance().Send(
            APIRequest::kHttpMethodGET, kPlayScore + materialId,
            captureScorePostParams(post, lessonId, type, gameType), 10,
            bind(this, [](APIRequest&, bool ok, const std::string&) {
                // Hidden first, or the failure toast would be taken down together with the waiting
                // one.
                PanelManager::Instance().HideToast();
                if (!ok) PanelManager::Instance().ShowToast(1, "成绩没有提交成功，请检查网络");
            }));
    };
    switch (captureResultStep(mode, gameType)) {
    case ResultStep::Post: postIt(); break;
    case ResultStep::PostAndLeave:
        postIt();
        if (mode != -1) onBackClick();
        break;
    case ResultStep::PanelThenPost:
        resultDialog(status);
        postIt();
        break;
    // captureResultStep does not answer Leave; it shares this branch so that the switch covers the
    // whole enum.
    case ResultStep::PostThenPanel:
    case ResultStep::Leave:
        postIt();
        resultDialog(status);
        break;
    }
}

// Status 0 is a pass, 1 means time ran out, and the rest count as out of tries. Status 4 has its
// own message but plays the same sound as the other failures. Without a sound, key 6 stays nil.
void MoreVideoHomeWork::resultDialog(int status) {
    const std::string sound = status == 0 ? successAudio : status == 1 ? timeOutAudio : runOutAudio;
    const char* message = status == 0   ? "恭喜你成功完成该练习"
                          : status == 1 ? "啊哦，时间用完了哦"
                          : status == 4 ? "啊啊哦,没有通过哦"
                                        : "啊啊哦,次数用完了哦";
    Ref<MoreVideoHomeWork> alive(this);
    ValueList table(7);
    table[0] = Value(status != 0 ? 2 : 1);
    table[1] = Value(std::string("亲爱的同学\n") + message);
    table[2] = Value(status != 0 ? "跳过学习" : "继续学习");
    table[3] = Value("再来一次");
    table[4] = Value(scriptCallable(
        [alive](std::span<const Value> args) {
            if (!alive) return Value();
            // The dialog goes first, then index 2 makes the game again from the same data. Other
            // answers switch the area off directly, without the question of onBackClick.
            PanelManager::Instance().PopPanel();
            if (firstInt(args) == 2) {
                alive->showCaptureGame(alive->gameType, alive->gameData);
                alive->BranchPlay();
                alive->isPlaying = true;
            } else if (Node* area = alive->node().parent()) {
                area->setActive(false);
            }
            return Value();
        },
        "CaptureResultDialog"));
    if (!sound.empty()) table[5] = Value(sound);
    table[6] = Value(1);
    PanelManager::Instance().ShowPanel(captureDialogFor(gameType), nullptr, Value(std::move(table)));
}

// Ends a take. Keys 1 and 4 are the two buttons, again and done; 2 and 3 stay nil. Both buttons do
// nothing while their outside callback is unset.
void MoreVideoHomeWork::onCaptureResult() {
    Ref<MoreVideoHomeWork> alive(this);
    ValueList table(4);
    table[0] = Value(scriptCallable(
        [alive](std::span<const Value>) {
            if (!alive || !alive->OnReplayCapture) return Value();
            // The outside hears of the retake before the new game is made and starts to play.
            alive->OnReplayCapture();
            alive->showCaptureGame(alive->gameType, alive->gameData);
            alive->BranchPlay();
            alive->isPlaying = true;
            return Value();
        },
        "CaptureAgain"));
    table[3] = Value(scriptCallable(
        [alive](std::span<const Value>) {
            if (!alive || !alive->OnCompleteCapture) return Value();
            // Set before onBackClick, which would otherwise ask whether to leave an unfinished
            // take.
            alive->isCaptureComplete = true;
            alive->OnCompleteCapture();
            alive->onBackClick();
            return Value();
        },
        "CaptureDone"));
    if (onRecordEnd) onRecordEnd();
    // The panel is remembered so that ShowResultIntegral can find its labels, now or when a script
    // calls it later.
    captureResultPanel = Ref<Node>(PanelManager::Instance().ShowPanel("VideoCaptureResultPanel", nullptr,
                                                                      Value(std::move(table))));
    ShowResultIntegral();
}

// Shows the total as it was before the gain, flies the gain towards the total, then counts up.
// With 50 points of which 5 are new, the total reads 45 and the gain 5; after the flight the gain
// disappears and the total runs to 50. Without a remembered panel nothing happens.
void MoreVideoHomeWork::ShowResultIntegral() {
    if (!captureResultPanel) return;
    Node* integralNode = captureResultPanel->find("Integral");
    Node* bg = captureResultPanel->find("BG");
    auto* total = integralNode ? integralNode->find<Text>("Text") : nullptr;
    auto* gained = bg ? bg->find<Text>("Text") : nullptr;
    if (total) total->setText(std::to_string(curIntegralCount));
    if (gained) gained->setText(std::to_string(addintegrallCount));
    if (isHaveIntegral && bg && integralNode) {
        bg->setActive(true);
        if (total) total->setText(std::to_string(curIntegralCount - addintegrallCount));
        Ref<Node> heldBg(bg), heldIntegral(integralNode);
        Ref<Text> heldText(total);
        const int from = curIntegralCount - addintegrallCount, to = curIntegralCount;
        // The panel can close during the wait or the flight, so its nodes are held by references
        // and tested again at each stage.
        Timer::AddTimer(1, "move")->OnCompleted(bind(this, [this, heldBg, heldIntegral, heldText, from, to] {
            auto* bgRect = heldBg ? heldBg->get<RectTransform>() : nullptr;
            auto* target = heldIntegral ? heldIntegral->get<RectTransform>() : nullptr;
            if (!bgRect || !target) return;
            const glm::vec2 at = target->anchoredPosition();
            // Places the gain over the total by taking the label's offsets from half the width and
            // the full height. On a 1920 by 1080 screen a label at (-100, -40) gives (860, 1040).
            const glm::vec2 to2{ScreenResolution::width * 0.5f - std::abs(at.x),
                                static_cast<float>(ScreenResolution::height) - std::abs(at.y)};
            tween::anchorPos(*bgRect, to2, 1).onComplete(bind(this, [heldBg, heldText, from, to] {
                if (heldBg) heldBg->setActive(false);
                if (!heldText) return;
                tween::number(*heldText, static_cast<float>(from), static_cast<float>(to), kCountUpSeconds,
                              bind(heldText.get(), [text = heldText](float v) {
                                  if (text) text->setText(std::to_string(static_cast<int>(std::floor(v))));
                              }));
            }));
        }));
    } else if (bg) {
        // Also reached when there are points but the panel has no "Integral" node to fly to.
        bg->setActive(false);
    }
    // With no points the total is hidden, and the panel stays remembered, so a later call can
    // still fill it in. Once a total has been shown, the reference is dropped and another call
    // does not repeat the animation.
    if (curIntegralCount < 1) {
        if (integralNode) integralNode->setActive(false);
        return;
    }
    if (integralNode) integralNode->setActive(true);
    captureResultPanel = {};
}

} // namespace pellomar
