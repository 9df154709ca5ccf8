/*
 * Runs one bounce game by feeding a score into a BounceCore and turning the core's end of run into
 * a panel, a sound or a callback. A JSON string given to setData is reduced to one score file,
 * laid out by VDMiDiManager and loaded into the core; hasData records whether that worked and
 * gates playing. Each frame goes on to the core, which calls ended through onEnd when the run is
 * over. The play status sits in a singleton shared with the other bounce game, so it isn't private
 * to one object.
 */
#include "games/bounce/bounce_game.h"

#include "game_kit/score/game_midi_managers.h"
#include "platform/audio/audio_source.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "utils/log/log.h"

namespace pellomar {

namespace {
using bounce::BounceOffMasterGameOver;
using bounce::BounceOffMasterGameStatus;
constexpr float kBaseNoteWidth = 60, kSpaceHeight = 30, kViewWidth = 1334, kViewHeight = 750;
/// The older game reports a failed play with this mode.
constexpr int kFailedMode = -1;

// The code here writes only Playing and Pause; End is read as a lock that BranchPlay and
// BranchPause respect.
BounceOffMasterContoller& status() { return BounceOffMasterContoller::Instance(); }
} // namespace

// The quoted names, odd spellings included, are what a template refers to. A member can be renamed
// freely, but a changed string needs the same change in the templates that use it.
void BounceGame::describe(Type<BounceGame>& type) {
    type.field("lineContentObj", &BounceGame::lineContentObj)
        .field("guardContentObj", &BounceGame::guardContentObj)
        .field("masterContentObj", &BounceGame::masterContentObj)
        .field("bulletContentObj", &BounceGame::bulletContentObj)
        .field("deadMasterContentObj", &BounceGame::deadMasterContentObj)
        .field("staveLineObj", &BounceGame::staveLineObj)
        .field("gameGuardObj", &BounceGame::gameGuardObj)
        .field("gameMastersObj", &BounceGame::gameMastersObj)
        .field("gameBulletsObj", &BounceGame::gameBulletsObj)
        .field("gameMasterObj", &BounceGame::gameMasterObj)
        .field("gameBulletObj", &BounceGame::gameBulletObj)
        .field("deadMasterObj", &BounceGame::deadMasterObj)
        .field("timeTxt", &BounceGame::timeTxt)
        .field("microPhoneImg", &BounceGame::microPhoneImg)
        .field("microPhoneNormalSpr", &BounceGame::microPhoneNormalSpr)
        .field("microPhoneSpeakSpr", &BounceGame::microPhoneSpeakSpr)
        .field("fireAudioSource", &BounceGame::fireAudioSource)
        .field("hurtAudioSource", &BounceGame::hurtAudioSource)
        .field("resultAudioSource", &BounceGame::resultAudioSource)
        .field("resultPanelObj", &BounceGame::resultPanelObj)
        .field("pauseBtnObj", &BounceGame::pauseBtnObj)
        .field("isMiniGame", &BounceGame::isMiniGame)
        .method("BranchPlay", &BounceGame::BranchPlay)
        .method("BranchPause", &BounceGame::BranchPause)
        .method("OnReplayGame", &BounceGame::OnReplayGame)
        .method("OnContinueGame", &BounceGame::OnContinueGame)
        .method("OnChangeGutar", &BounceGame::OnChangeGutar)
        .method("OnChangeUklele", &BounceGame::OnChangeUklele)
        .method("OnPauseClick", &BounceGame::OnPauseClick);
}

// Nothing in this class activates the copy's node again, so showing it is left to the caller.
BounceGame* BounceGame::Create(Node* parent) {
    Node& copy = TemplateLibrary::global().instantiate(kTemplate, parent);
    copy.setActive(false);
    return copy.get<BounceGame>();
}

void BounceGame::onCreated() {
    // The list fills BounceCore::Nodes by position, so it must follow the order of declaration
    // there. Most entries share the type Ref<Node>: two swapped ones still compile and put, say,
    // guards where lines belong.
    core_.nodes = {lineContentObj,     guardContentObj, masterContentObj, bulletContentObj, deadMasterContentObj,
                   staveLineObj,       gameGuardObj,    gameMastersObj,   gameBulletsObj,   gameMasterObj,
                   gameBulletObj,      deadMasterObj,   timeTxt,          microPhoneImg,    microPhoneNormalSpr,
                   microPhoneSpeakSpr, fireAudioSource, hurtAudioSource};
    core_.onEnd = bind(this, &BounceGame::ended);
    for (Node* t : {staveLineObj.get(), gameGuardObj.get(), gameMastersObj.get(), gameBulletsObj.get(),
                    gameMasterObj.get(), gameBulletObj.get(), deadMasterObj.get()})
        if (t) t->setActive(false);
    if (resultPanelObj) resultPanelObj->setActive(false);
}

// InItData leaves replayNum alone, so the count starts again only here, with new data, and not
// when the score is merely reloaded.
void BounceGame::setData(const std::string& json) {
    gameJsonData = json;
    InItData();
    replayNum = 0;
}

void BounceGame::InItData() {
    const JsonNode root0 = JsonNode::parse(gameJsonData);
    const JsonNode& group = root0["game_group"];
    // A game_group with entries is taken as the root, and a missing or empty one falls back to the
    // top level, so game_data may stand in either place.
    const JsonNode& root = group.exists() && group.size() > 0 ? group : root0;
    std::string qvt;
    // Just the first material of the first entry is used. With no entries qvt stays empty and the
    // load ends in the branch for a missing score.
    if (root["game_data"].size() > 0) {
        const JsonNode& m = root["game_data"][0]["material_data"][0];
        ukulele = bounce::isUkulele(m["instrucment"].asString());
        qvt = m["qvt"].asString();
    }
    const std::string path = qvt.empty() ? std::string() : LittleGameBase::mediaSource(qvt);
    // Cleared before the early return: after a good score, a failed hand-over would otherwise
    // leave it true and BranchPlay would still start.
    hasData = false;
    if (path.empty() || !fileExists(path)) {
        Log::E("BounceGame", "no score to play: " + qvt, false);
        // The answer of load can be ignored here, since a score without beats gives false and
        // hasData is false already.
        core_.load({}, ukulele);
        return;
    }
    const ZqMusicScoreData score = VDMiDiManager::Instance().GetMusicScoreRenderData(
        path, 0, kBaseNoteWidth, kSpaceHeight, kViewWidth, kViewHeight, 0, {});
    hasData = core_.load(score, ukulele);
    if (!hasData) Log::E("BounceGame", "the score has no beat to answer, or its first beat stands at 0 s", false);
}

// Serves both as start and as resume. Without a loaded score, or after End, it silently changes
// nothing.
void BounceGame::BranchPlay() {
    if (hasData && status().gameSatus != BounceOffMasterGameStatus::End)
        status().gameSatus = BounceOffMasterGameStatus::Playing;
}

void BounceGame::BranchPause() {
    if (status().gameSatus != BounceOffMasterGameStatus::End) status().gameSatus = BounceOffMasterGameStatus::Pause;
}

void BounceGame::BranchBack() { core_.OnFreeAudioProcess(); }

// Any status but Playing leads to BranchPlay, whose own checks then decide, so a click after the
// end has no effect.
void BounceGame::OnPauseClick() {
    if (status().gameSatus == BounceOffMasterGameStatus::Playing) BranchPause();
    else BranchPlay();
}

void BounceGame::onFrame() { core_.frame(Time::delta()); }

// core_ is a member and is destroyed after this call, so listening stops while the core still
// exists.
void BounceGame::onDestroyed() { core_.OnFreeAudioProcess(); }

void BounceGame::OnChangeGutar() {
    ukulele = false;
    InItData();
}

void BounceGame::OnChangeUklele() {
    ukulele = true;
    InItData();
}

// Listening stops first, whatever follows. A mini-game then reports at once and shows neither
// panel nor sound; otherwise the report waits for OnReplayGame or OnContinueGame.
void BounceGame::ended(BounceOffMasterGameOver outcome) {
    const bool passed = outcome == BounceOffMasterGameOver::Passed;
    core_.OnFreeAudioProcess();
    if (pauseBtnObj) pauseBtnObj->setActive(false);
    // Must be stored before reportPlay, which reads it and sends nothing while it is empty.
    lastResult = core_.OnGetGameOverData(outcome, replayNum);
    if (isMiniGame) {
        reportPlay(outcome);
        return;
    }
    if (Node* panel = resultPanelObj.get()) {
        arrangeBounceResultPanel(*panel, passed, inLiveMode);
        panel->setActive(true);
    }
    if (AudioSource* s = resultAudioSource.get()) s->play();
}

void BounceGame::reportPlay(BounceOffMasterGameOver outcome) {
    if (!resultCallback || !lastResult) return;
    const bool passed = outcome == BounceOffMasterGameOver::Passed;
    // The arguments go by position: a passed play sends 0, then 1 of 1 and mode 0, a failed one 2,
    // then 0 of 1 and kFailedMode.
    resultCallback(passed ? 0 : 2, 0, 0, passed ? 1 : 0, 1, passed ? 0 : kFailedMode,
                   bounce::bounceRecord(lastResult->replayNum, lastResult->percentage, lastResult->time_consumed), "",
                   -1, 0);
}

// The report uses the replay number saved in lastResult when the play ended. After a first failed
// play it carries 0, and the play started here will carry 1.
void BounceGame::OnReplayGame() {
    reportPlay(BounceOffMasterGameOver::Failed);
    ++replayNum;
    if (pauseBtnObj) pauseBtnObj->setActive(true);
    core_.InItGameData();
    if (resultPanelObj) resultPanelObj->setActive(false);
    if (hasData) status().gameSatus = BounceOffMasterGameStatus::Playing;
}

// Unlike OnReplayGame, this neither counts a replay nor sets the status to Playing.
void BounceGame::OnContinueGame() {
    reportPlay(BounceOffMasterGameOver::Passed);
    if (pauseBtnObj) pauseBtnObj->setActive(true);
    core_.InItGameData();
    if (resultPanelObj) resultPanelObj->setActive(false);
}

} // namespace pellomar
