/*
 * Passes the host's calls to the DanceLineGameController on the same node, looked up anew at each
 * call and skipped when there is none. SetData stores the JSON text, InitData reads it and loads
 * the song, and BranchPlay starts a run only if that left playable_ true, so they are needed in
 * that order. The end of a run arrives in onRunEnded, which sends the record and a verdict to the
 * result listener. After a fall it also opens an end card, whose choice resets and restarts the
 * controller.
 */
#include "games/dance/dance_line_game_main.h"

#include "core/state/user_helper.h"
#include "game_kit/panels/own_end_card.h"
#include "games/dance/dance_line_controller.h"
#include "platform/input/input.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::DanceLineGame {

void DanceLineGameMain::describe(Type<DanceLineGameMain>& type) {
    type.method("SetInLiveMode", &DanceLineGameMain::SetInLiveMode);
}

DanceLineGameMain* DanceLineGameMain::Create() {
    Node& copy = TemplateLibrary::global().instantiate(kTemplate, nullptr);
    auto* game = copy.get<DanceLineGameMain>();
    if (game) game->Init();
    return game;
}

DanceLineGameController* DanceLineGameMain::controller() const { return node().get<DanceLineGameController>(); }

void DanceLineGameMain::onCreated() {
    LittleGameBase::onCreated();
    Init();
}

void DanceLineGameMain::Init() {
    if (DanceLineGameController* c = controller()) {
        c->Init();
        c->onReset = bind(this, [this] { beginRun(); });
    }
}

void DanceLineGameMain::onEnabled() {
    LittleGameBase::onEnabled();
    if (DanceLineGameController* c = controller()) c->SetEveriment(true);
}

void DanceLineGameMain::onDisabled() {
    if (DanceLineGameController* c = controller()) {
        c->SetEveriment(false);
        BranchBack();
    }
    LittleGameBase::onDisabled();
}

void DanceLineGameMain::SetData(const std::string& jsonData) {
    jsonDataStr = jsonData;
    if (!jsonData.empty()) (void)JsonNode::parse(jsonData);
}

void DanceLineGameMain::InitData(const JsonNode&) {
    if (DanceLineGameController* c = controller()) c->isMiniGame = inMiniGame;
    _initData();
}

// Works from the text SetData stored; InitData's own argument is not used. playable_ is cleared
// first, so each early return leaves BranchPlay without effect.
void DanceLineGameMain::_initData() {
    material_ = readMaterial(jsonDataStr);
    mode = material_.mode;
    gameId = material_.gameId;
    material_id = material_.materialId;
    totalTime = 0;
    playable_ = false;
    DanceLineGameController* c = controller();
    if (!c) return;
    // A run still going is paused before the new song goes in.
    c->GamePause();
    if (!material_.problem.empty()) {
        logError("舞蹈线：" + material_.problem + "，游戏不开始");
        return;
    }
    c->SetData(lessonPath(material_.qvt), material_.bgMusic.empty() ? std::string() : lessonPath(material_.bgMusic),
               material_.title, material_.speed, material_.safeWidth);
    // Both are known only once the controller has taken the song: without tiles there is no path,
    // and without a length percentRun gives nothing but 0.
    playable_ = !c->tileBoxDataList.empty() && c->totalTime > 0;
    if (!playable_) logError("舞蹈线：乐谱没有拍子，游戏不开始 " + material_.qvt);
    c->registerGameResultCallback(bind(this, &DanceLineGameMain::onRunEnded));
}

void DanceLineGameMain::BranchPlay() {
    if (!playable_) return;
    if (DanceLineGameController* c = controller()) {
        // Set before the start, by the same test that opens onRunEnded: without a listener that
        // method returns early and shows no card.
        c->fallEndsOnCard = hasResultListener();
        c->GameStart();
    }
}

void DanceLineGameMain::BranchPause() {
    if (DanceLineGameController* c = controller()) c->GamePause();
}

void DanceLineGameMain::BranchBack() {
    if (DanceLineGameController* c = controller()) c->Free();
}

void DanceLineGameMain::SetInLiveMode(int _isLive) {
    if (DanceLineGameController* c = controller()) c->SetInLiveMode(_isLive);
}

// "total_time" gets the controller's gameTime, or 0 without a controller; the member totalTime
// plays no part.
JsonNode DanceLineGameMain::getResultData() const {
    const DanceLineGameController* c = controller();
    const UserHelper& user = UserHelper::Instance();
    return resultRecord(c ? c->gameTime : 0, gameId, mode, user.UID(), user.TELPHONE());
}

void DanceLineGameMain::onRunEnded(int status, int score, int level, int passCut, int allCut, int runMode,
                                   std::string, std::string, int contentType, int integral) {
    if (!hasResultListener()) return;
    JsonNode record = getResultData();
    // The record keeps the measured percent even where the verdict does not: a fall at 6% without
    // a turn records 6 here but shows 0.
    record.set("percentage", JsonNode(score));
    // A run ends at the gate (passed, the doors open) or with a fall, at the share of the song it ran. The line runs
    // straight on by itself up to the first corner: a fall before the child ever turned it shows nothing earned.
    const bool finished = runMode != -1;
    const DanceLineGameController* c = controller();
    // HeroLine::SetStatus puts the count back to 0. Without a controller or a line, a fall counts
    // as not steered.
    const bool steered = finished || (c && c->hero && c->hero->turns() > 0);
    const int shown = steered ? score : 0;
    const std::string words = finished  ? "跳完了整首歌，大门打开了！"
                              : steered ? "小线掉下去了，跳完了" + std::to_string(score) + "%"
                                        : "小线没有转弯，掉下去了";
    const GameVerdict verdict = GameVerdict::of(finished, shown, 100, shown, words);
    OnResultCallback(status, score, level, passCut, allCut, runMode, record.dump(), "", contentType, integral, verdict);
    // A fall is reported as a run played again, on which the host opens no card: the game ends it with its own
    // card, and only the child's choice there starts the next run.
    if (finished) return;
    showOwnEndCard(*this, verdict,
                   bind(this,
                        [this] {
                            // Looked up when the choice is made, since the controller may have
                            // gone while the card was open.
                            if (DanceLineGameController* again = controller()) {
                                again->GameReset();
                                again->GameStart();
                            }
                        }),
                   c ? c->mainGO.get() : nullptr);
}

void DanceLineGameMain::onFrame() {
    DanceLineGameController* c = controller();
    if (!c) return;
    if (Input::keyDown("a")) c->GameStart();
    if (Input::keyDown("b")) c->GamePause();
}

} // namespace pellomar::DanceLineGame
