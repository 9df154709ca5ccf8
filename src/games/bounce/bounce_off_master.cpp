/*
 * Plays the bounce-off-master game as a LittleGameBase game: it picks the score out of the
 * lesson's JSON, loads it into a BounceCore and reports each finished run to the host. Data runs
 * from setData through InItData to InItQVTData, which sets hasData, and playing needs that flag.
 * Frames are passed to the core, and the core answers through onEnd, where ended builds the
 * result. The play status is the singleton shared with the older bounce game.
 */
#include "games/bounce/bounce_off_master.h"

#include "game_kit/score/game_midi_managers.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <string>

namespace pellomar {

namespace {
using bounce::BounceOffMasterGameOver;
using bounce::BounceOffMasterGameStatus;
/// The score's layout, as the bounce games ask for it.
constexpr float kBaseNoteWidth = 60, kSpaceHeight = 30, kViewWidth = 1334, kViewHeight = 750;
/// The sea rolls this far and back.
constexpr float kSeaRoll = 80, kSeaSeconds = 5;

BounceOffMasterContoller& status() { return BounceOffMasterContoller::Instance(); }
} // namespace

// lineHeight is the one plain number a template can set here; the other fields are nodes,
// components and pictures.
void BounceOffMasterMain::describe(Type<BounceOffMasterMain>& type) {
    type.field("lineContentObj", &BounceOffMasterMain::lineContentObj)
        .field("guardContentObj", &BounceOffMasterMain::guardContentObj)
        .field("masterContentObj", &BounceOffMasterMain::masterContentObj)
        .field("bulletContentObj", &BounceOffMasterMain::bulletContentObj)
        .field("deadMasterContentObj", &BounceOffMasterMain::deadMasterContentObj)
        .field("seaWaveObj", &BounceOffMasterMain::seaWaveObj)
        .field("staveLineObj", &BounceOffMasterMain::staveLineObj)
        .field("gameGuardObj", &BounceOffMasterMain::gameGuardObj)
        .field("gameMastersObj", &BounceOffMasterMain::gameMastersObj)
        .field("gameBulletsObj", &BounceOffMasterMain::gameBulletsObj)
        .field("gameMasterObj", &BounceOffMasterMain::gameMasterObj)
        .field("gameBulletObj", &BounceOffMasterMain::gameBulletObj)
        .field("deadMasterObj", &BounceOffMasterMain::deadMasterObj)
        .field("timeTxt", &BounceOffMasterMain::timeTxt)
        .field("microPhoneImg", &BounceOffMasterMain::microPhoneImg)
        .field("microPhoneNormalSpr", &BounceOffMasterMain::microPhoneNormalSpr)
        .field("microPhoneSpeakSpr", &BounceOffMasterMain::microPhoneSpeakSpr)
        .field("fireAudioSource", &BounceOffMasterMain::fireAudioSource)
        .field("hurtAudioSource", &BounceOffMasterMain::hurtAudioSource)
        .field("resultPanelObj", &BounceOffMasterMain::resultPanelObj)
        .field("lineHeight", &BounceOffMasterMain::lineHeight)
        .method("setInLiveMode", &BounceOffMasterMain::setInLiveMode)
        .method("OnStartPlayGame", &BounceOffMasterMain::OnStartPlayGame)
        .method("OnPausePlayGame", &BounceOffMasterMain::OnPausePlayGame)
        .method("OnReplayGame", &BounceOffMasterMain::OnReplayGame)
        .method("OnContinueGame", &BounceOffMasterMain::OnContinueGame)
        .method("OnChangeGutar", &BounceOffMasterMain::OnChangeGutar)
        .method("OnChangeUklele", &BounceOffMasterMain::OnChangeUklele);
}

// Reached from onCreated and from InItData, and whichever comes first does the work. A later call
// must not repeat it, since it would hide a result panel that is showing. Node fields changed
// after the first call therefore don't reach the core.
void BounceOffMasterMain::bindNodes() {
    if (bound_) return;
    bound_ = true;
    // Filled by position, so the order must match BounceCore::Nodes; a swap between two Ref<Node>
    // entries would compile unnoticed.
    core_.nodes = {lineContentObj,     guardContentObj, masterContentObj, bulletContentObj, deadMasterContentObj,
                   staveLineObj,       gameGuardObj,    gameMastersObj,   gameBulletsObj,   gameMasterObj,
                   gameBulletObj,      deadMasterObj,   timeTxt,          microPhoneImg,    microPhoneNormalSpr,
                   microPhoneSpeakSpr, fireAudioSource, hurtAudioSource};
    // Copied once, before InItData can load a score; changing the member afterwards has no effect
    // on the core.
    core_.lineHeight = lineHeight;
    core_.onEnd = bind(this, &BounceOffMasterMain::ended);
    for (Node* t : {staveLineObj.get(), gameGuardObj.get(), gameMastersObj.get(), gameBulletsObj.get(),
                    gameMasterObj.get(), gameBulletObj.get(), deadMasterObj.get()})
        if (t) t->setActive(false);
    // Stays hidden until a run has ended, even if the template was saved with the panel showing.
    if (resultPanelObj) resultPanelObj->setActive(false);
}

void BounceOffMasterMain::onCreated() {
    LittleGameBase::onCreated();
    bindNodes();
}

void BounceOffMasterMain::onFirstFrame() { PlaySeaWaveAnimation(); }

// The target is worked out from where the sea stands at the call: from x = -20 it rolls to 60 and
// back. A second start in mid-roll would take the shifted place as its base, so it is started from
// onFirstFrame alone. A missing sea or one without a RectTransform just stays still.
void BounceOffMasterMain::PlaySeaWaveAnimation() {
    if (Node* sea = seaWaveObj.get())
        if (RectTransform* rt = RectTransform::of(*sea))
            tween::anchorPosAxis(*rt, 0, rt->anchoredPosition().x + kSeaRoll, kSeaSeconds)
                .ease(Ease::InOutSine)
                .loops(-1, LoopType::Yoyo);
}

// ---- Data.

void BounceOffMasterMain::InitData(const JsonNode&) { setData(jsonDataStr); }

// InItData reads jsonNode and not the string, so the parsing has to come first. The replay count
// is cleared here because InItData doesn't touch it.
void BounceOffMasterMain::setData(const std::string& json) {
    jsonNode = JsonNode::parse(json);
    InItData();
    replayNum = 0;
}

void BounceOffMasterMain::InItData() {
    // The host may hand the data over before the game is first shown.
    bindNodes();
    const JsonNode& group = jsonNode["game_group"];
    // The data may stand inside game_group or at the top level; an empty group counts as none.
    const JsonNode& root = group.exists() && group.size() > 0 ? group : jsonNode;
    // Set back before anything can fail, so that an earlier good score can't leave the game
    // playable after a bad hand-over. Only a successful load in InItQVTData makes it true again.
    hasData = false;
    if (root["game_data"].size() > 0) {
        const JsonNode& m = root["game_data"][0]["material_data"][0];
        ukulele = bounce::GetInstrumentType(m["instrucment"].asString()) == bounce::BounceInstrument::ukulele;
        qvtUrlPath = m["qvt"].asString();
    }
    InItQVTData();
}

// An empty address is never resolved: it gives an empty path and takes the same way out as a file
// that isn't there.
void BounceOffMasterMain::InItQVTData() {
    const std::string path = qvtUrlPath.empty() ? std::string() : lessonPath(qvtUrlPath);
    if (path.empty() || !fileExists(path)) {
        logError("数据问题: 没有乐谱 " + qvtUrlPath);
        // The core gets an empty score, which load refuses, and hasData stays false without
        // reading the answer.
        core_.load({}, ukulele);
        return;
    }
    const ZqMusicScoreData score = VDMiDiManager::Instance().GetMusicScoreRenderData(
        path, 0, kBaseNoteWidth, kSpaceHeight, kViewWidth, kViewHeight, 0, {});
    hasData = core_.load(score, ukulele);
    // A first beat at time 0 gives the monsters no speed: such a score is not played.
    if (!hasData) logError("乐谱没有可以打的拍子，或者第一拍在0秒: " + qvtUrlPath);
}

// ---- Play.

void BounceOffMasterMain::BranchPlay() {
    // Start and resume are the same step. A finished run can't be resumed this way, and without a
    // score the status is left as it was.
    if (!hasData || status().gameSatus == BounceOffMasterGameStatus::End) return;
    status().gameSatus = BounceOffMasterGameStatus::Playing;
}

// End is kept, because overwriting it with Pause would let BranchPlay carry on a run that has
// already been judged.
void BounceOffMasterMain::BranchPause() {
    if (status().gameSatus != BounceOffMasterGameStatus::End) status().gameSatus = BounceOffMasterGameStatus::Pause;
}

// Leaving stops the listening only; the status and the loaded score stay as they are.
void BounceOffMasterMain::BranchBack() { OnFreeAudioProcess(); }

void BounceOffMasterMain::OnFreeAudioProcess() { core_.OnFreeAudioProcess(); }

void BounceOffMasterMain::onFrame() { core_.frame(Time::delta()); }

// Listening is stopped before the base class takes its own things down, and while core_ still
// exists.
void BounceOffMasterMain::onDestroyed() {
    OnFreeAudioProcess();
    LittleGameBase::onDestroyed();
}

// The count goes up before the new run, whose result will carry it: the first play reports 0, its
// first replay 1. Nothing is reported here, since ended has already sent the finished play.
void BounceOffMasterMain::OnReplayGame() {
    ++replayNum;
    SetBaseGameCtrlObj(false);
    core_.InItGameData();
    beginRun();
    if (resultPanelObj) resultPanelObj->setActive(false);
    if (hasData) status().gameSatus = BounceOffMasterGameStatus::Playing;
}

// Sets the run back as a replay does, but leaves replayNum unchanged and doesn't set Playing.
void BounceOffMasterMain::OnContinueGame() {
    SetBaseGameCtrlObj(false);
    core_.InItGameData();
    beginRun();
    if (resultPanelObj) resultPanelObj->setActive(false);
}

void BounceOffMasterMain::OnChangeGutar() {
    jsonNode = JsonNode::parse(jsonDataStr);
    ukulele = false;
    // The staff is laid again for the instrument's strings as the score comes back.
    core_.ClearStaylerChildObj();
    InItData();
}

void BounceOffMasterMain::OnChangeUklele() {
    ukulele = true;
    core_.ClearStaylerChildObj();
    InItData();
}

// ---- The end.

void BounceOffMasterMain::arrangeResultPanel(bool passed) {
    if (Node* panel = resultPanelObj.get()) arrangeBounceResultPanel(*panel, passed, inLiveMode);
}

// Called by the core through onEnd. The counts for the verdict are read from the core here, before
// OnReplayGame or OnContinueGame has InItGameData set it back.
void BounceOffMasterMain::ended(BounceOffMasterGameOver outcome) {
    const bool passed = outcome == BounceOffMasterGameOver::Passed;
    core_.OnFreeAudioProcess();
    SetBaseGameCtrlObj(true);
    const BounceOffMasterGameData data = core_.OnGetGameOverData(outcome, replayNum);
    // In a mini-game the panel is left alone, but the result below is reported all the same.
    if (!inMiniGame) arrangeResultPanel(passed);
    GameResult result(ResultChannel::Numbers);
    result.info.status = passed ? 0 : 2;
    // The whole run counts as one item, passed or not, however many groups it had; the groups are
    // counted in the verdict.
    result.info.passCut = passed ? 1 : 0;
    result.info.allCut = 1;
    result.info.jsonData = bounce::bounceRecord(data.replayNum, data.percentage, data.time_consumed);
    result.info.showIntegralTime = -1;
    const int all = core_.beatCount();
    // The sentence tells how many groups were beaten off and, for a failed run, that the monsters
    // reached the guard. Failing with 7 of 12 groups knocked gives status 2, passCut 0 of 1, and a
    // verdict of 7 out of 12 with both numbers in the words.
    const std::string words =
        passed ? "打退了全部" + std::to_string(all) + "组怪兽"
               : "怪兽冲到了卫兵那里，打退了" + std::to_string(core_.knocked()) + "组，共" + std::to_string(all) + "组";
    result.verdict = GameVerdict::of(passed, core_.knocked(), all, std::nullopt, words);
    // The result is moved away, so every field has to be filled before this call and none read
    // after it.
    report(std::move(result));
}

} // namespace pellomar
