/*
 * Hosts a little game: it wires the back, play and resume controls, runs an optional guide video
 * or guide audio, and passes play, pause and leave on to LittleGameBase by gameType. Starts go
 * through BranchPlay, which holds the game back while inGuideAudio or isGuideVideo is set, so
 * whatever ends a guide must clear its flag first. isPlaying is what the play control toggles, and
 * hasGuideRoutine tells whether branchPlayCoroutine still waits for the guide audio to end.
 * Leaving pauses first, then ends the game, then goes back a scene.
 */
#include "game_kit/hosts/game_host.h"

#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/tap_target.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "core/timing/timer.h"
#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "engines/score/game_score.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/panels/dialog_shade.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/canvas.h"
#include "platform/io/settings.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"
#include "utils/log/log.h"

namespace pellomar {

namespace {
constexpr const char* kTag = "GameHost";
constexpr float kLeaveDelay = 0.2f;
} // namespace

void GameHostBase::describe(Type<GameHostBase>& type) {
    type.field("backObj", &GameHostBase::backObj)
        .field("playCtrlObj", &GameHostBase::playCtrlObj)
        .field("playImgObj", &GameHostBase::playImgObj)
        .field("pauseImgObj", &GameHostBase::pauseImgObj)
        .field("pausedObj", &GameHostBase::pausedObj)
        .field("successAudio", &GameHostBase::successAudio)
        .field("timeOutAudio", &GameHostBase::timeOutAudio)
        .field("runOutAudio", &GameHostBase::runOutAudio)
        .method("onPlayCtrlClick", &GameHostBase::onPlayCtrlClick)
        .method("onBackClick", &GameHostBase::onBackClick)
        .method("OnPlayPause", &GameHostBase::OnPlayPause)
        .method("SetPlayingStatusCallBack", &GameHostBase::SetPlayingStatusCallBack)
        .method("VideoStart", &GameHostBase::VideoStart)
        .method("VideoEnd", &GameHostBase::VideoEnd)
        .method("onSetGuideAudioStateCallBack", &GameHostBase::onSetGuideAudioStateCallBack);
}

void GameHostBase::showPlayMarks(bool shown) {
    if (shown) return playMarks.show();
    if (Scene* scene = node().scene()) playMarks.hideIn(*scene);
    // Nothing is left to pause once the card is up.
    if (playCtrlObj) playMarks.hide(*playCtrlObj);
}

void GameHostBase::onCreated() {
    ScreenResolution::SetAppropriateResolution();
    if (backObj) {
        // An existing tap target is reused and one is added only where the node has none, so the
        // node never gets a second from here.
        auto& tap = backObj->get<TapTarget>() ? *backObj->get<TapTarget>() : backObj->add<TapTarget>();
        tap.onTap = bind(this, &GameHostBase::onBackClick);
    }
    if (playCtrlObj) {
        auto& tap = playCtrlObj->get<TapTarget>() ? *playCtrlObj->get<TapTarget>() : playCtrlObj->add<TapTarget>();
        tap.onTap = bind(this, &GameHostBase::onPlayCtrlClick);
    }
    // Resume shares the toggle of the play control; the veil it sits on is shown by
    // showPlayIcon(true), that is, when play is halted.
    if (Node* resume = pausedObj ? pausedObj->find("Resume") : nullptr) {
        auto& tap = resume->get<TapTarget>() ? *resume->get<TapTarget>() : resume->add<TapTarget>();
        tap.onTap = bind(this, &GameHostBase::onPlayCtrlClick);
    }
}

void GameHostBase::onAfterFrame() {
    Canvas* play = playCtrlObj ? playCtrlObj->get<Canvas>() : nullptr;
    Canvas* back = backObj ? backObj->get<Canvas>() : nullptr;
    // Only controls sorted over the game can stand over its dialogs.
    if (!play || !play->overrideSorting || !back || !back->overrideSorting) return;
    // Looked up again after each frame, because a dialog can come and go while the host stays.
    const DialogShade* shade = DialogShade::shownIn(node());
    const Canvas* over = shade ? shade->node().get<Canvas>() : nullptr;
    // The shade counts as covering only if it is active, sorts by itself, lies on the play
    // control's layer and has a higher order; orders on different layers do not compare.
    const bool covered = over && over->isActiveAndEnabled() && over->overrideSorting &&
                         over->sortingLayer == play->sortingLayer && over->sortingOrder > play->sortingOrder;
    // Play and pause mean nothing under a game's own dialog or end card and wait under its shade; the way back stays
    // just over it, so that a child may leave from it (a finished run is recorded all the same). A game paused meanwhile
    // shows its veil over the dialog, the way back over both.
    const bool paused = pausedObj && pausedObj->activeInHierarchy();
    Canvas* veil = pausedObj ? pausedObj->get<Canvas>() : nullptr;
    if (veil && veil->overrideSorting)
        veil->sortingOrder = covered && paused ? over->sortingOrder + 1 : play->sortingOrder;
    // With play at order 10 and a shade at 20, back goes to 21; if the game is paused too, the
    // veil takes 21 and back 22. With no shade, back and veil both return to the play control's
    // order, so an order of their own set in the template does not last.
    back->sortingOrder = !covered ? play->sortingOrder : over->sortingOrder + (paused ? 2 : 1);
}

void GameHostBase::onDestroyed() {
    // Games of this scene go with it; the registry must not hand out their dead instances.
    LittleGameBase::HideAll(true);
    releaseAudioEngine();
}

// Creates and initialises the engine before it sets the switches and starts the parts.
// releaseAudioEngine is the counterpart, called when the host is destroyed.
void GameHostBase::setUpAudioEngine(int mode) {
    AudioProcess::resetAudioSession(12);
    AudioProcess::create(32000, mode, 0);
    AudioProcess::audioInit();
    AudioProcess::enableES(false);
    AudioProcess::enableChordCal(false);
    AudioProcess::enableTuneCal(false);
    AudioProcess::enableCal(true);
    AudioProcess::start();
    AudioProcess::startTune();
    AudioProcess::startChordTune();
    AudioProcess::debugFree(true);
}

void GameHostBase::releaseAudioEngine() {
    GameScoreClass::free();
    MidiPlayer::stop();
    MidiPlayer::free();
    AudioProcess::pause();
    AudioProcess::free();
}

// `play` names the icon, not the state: true means halted, with the play icon and the veil shown
// and the pause icon hidden.
void GameHostBase::showPlayIcon(bool play) {
    if (playImgObj) playImgObj->setActive(play);
    if (pauseImgObj) pauseImgObj->setActive(!play);
    if (pausedObj) pausedObj->setActive(play);
}

// Not a plain query: when nobody is signed in it also shows a toast, so each call may put up a
// message.
bool GameHostBase::signedIn() {
    if (UserHelper::Instance().isLogin()) return true;
    // A message that goes by itself: nothing would hide a waiting one.
    PanelManager::Instance().ShowToast(1, "请登录。。", node().parent());
    return false;
}

// Picks one of three starts: the guide video if this game type has not shown it yet, else the
// guide audio if there is one, else the game itself, after playDelay() if that is above 0.
void GameHostBase::startGuides() {
    auto& settings = Settings::shared();
    const std::string key = guideVideoKey() + std::to_string(gameType);
    ApplicationData::Instance().vflag = settings.getInt(key, 0);
    if (!guideVideo.empty() && ApplicationData::Instance().vflag == 0) {
        Log::E(kTag, "PlayProfileVideo_____" + guideVideo, false);
        // Marked as seen before the panel opens, so a video left halfway does not come up again
        // for this game type.
        settings.setInt(key, 1);
        isGuideVideo = true;
        // This also ends any wait for the guide audio, so the flag that goes with that routine has
        // to be cleared along with it.
        stopRoutines();
        hasGuideRoutine = false;
        // The panel may answer after the host has gone, so the callback holds a Ref and tests it.
        // After the video the host rests halted, and the next tap on play starts the game because
        // isGuideVideo is already cleared.
        auto onBack = scriptCallable(
            [alive = Ref<GameHostBase>(this)](std::span<const Value>) {
                if (alive) {
                    alive->isGuideVideo = false;
                    alive->showPlayIcon(true);
                    alive->isPlaying = false;
                }
                return Value();
            },
            "GuideVideoBack");
        ValueEntries table{
            {"video_url", Value(LessonUtil::URLtoLessonPath(guideVideo, LessonData::Instance().lessonId, true))},
            {"is_advertising", Value(true)},
            {"advertising_type", Value(2)},
            {"skipbtn_type", Value(3)},
            {"onBackCall", Value(onBack)}};
        PanelManager::Instance().ShowPanel("PlayVideoPanel", nullptr, Value(std::move(table)));
        // A host that starts play after a moment starts it under the video too; the video holds it back.
        if (playDelay() <= 0) return;
    } else if (!guideAudio.empty()) {
        isPlaying = true;
        // Set before PlayMp3, since onAudioPlayErr ignores an error that arrives while this flag
        // is down.
        inGuideAudio = true;
        auto& audio = *AudioManager::Instance();
        audio.OnMp3PlayCall = bind(this, &GameHostBase::onGuideAudioPlay);
        audio.onMp3PlayErr = bind(this, &GameHostBase::onAudioPlayErr);
        audio.PlayMp3(LessonUtil::URLtoLessonPath(guideAudio, LessonData::Instance().lessonId, false), {}, {}, 1);
        return;
    }
    // When the delay is over, BranchPlay tests the guide flags again, so a guide video still open
    // at that moment keeps the game from starting.
    if (const float delay = playDelay(); delay > 0)
        Timer::AddTimer(delay, "play_delay")->OnCompleted(bind(this, &GameHostBase::BranchPlay));
    else BranchPlay();
    isPlaying = true;
}

// The clip's length is known only here, so the wait for its end starts now. Older routines are
// stopped first, which leaves one guide wait at a time; without a clip the wait is 0 s.
void GameHostBase::onGuideAudioPlay(AudioClip* clip) {
    stopRoutines();
    branchPlayCoroutine = startRoutine(waitGuide(clip ? clip->length() : 0));
    hasGuideRoutine = true;
}

Routine GameHostBase::waitGuide(float seconds) {
    co_await wait::seconds(seconds);
    // Cleared before the game starts, so that a VideoStart reached from there does not stop this
    // routine while it is still running.
    hasGuideRoutine = false;
    onGuideAudioPlayEnd();
    co_await wait::frame();
}

void GameHostBase::onGuideAudioPlayEnd() {
    // Has to come before BranchPlay, which returns early while the flag is set.
    inGuideAudio = false;
    // Reached only when the guide's wait has run out; a guide that failed or was paused is not
    // marked as heard.
    Settings::shared().setInt(guideAudioKey() + std::to_string(gameType), 1);
    BranchPlay();
}

void GameHostBase::onAudioPlayErr() {
    // A guide that cannot play must not keep the game waiting; it goes on once.
    if (!inGuideAudio) return;
    inGuideAudio = false;
    BranchPlay();
    Log::E(kTag, "onAudioPlayErr______________________", false);
}

void GameHostBase::BranchPlay() {
    Log::i(kTag,
           "BranchPlay_____________" + std::to_string(gameType) + "inGuideAudio " + (inGuideAudio ? "True" : "False"),
           false);
    // The log line above is written even when the start is held back here, so it shows attempts,
    // not starts.
    if (inGuideAudio || isGuideVideo) return;
    // The host's own hook runs before the game gets its play call.
    onPlayStarted();
    LittleGameBase::BranchPlay(gameType);
}

// Clearing both guide flags means that a pause gives up the guide for good: the next play goes
// straight to the game. isPlaying and the icons are left to the callers.
void GameHostBase::BranchPause() {
    Log::i(kTag, "BranchPause_____________" + std::to_string(gameType), false);
    stopRoutines();
    hasGuideRoutine = false;
    inGuideAudio = false;
    isGuideVideo = false;
    AudioManager::Instance()->StopMp3();
    LittleGameBase::BranchPause(gameType);
}

// While playing, a tap shows the play icon and pauses; while halted, it shows the pause icon and
// plays. The state and icons change before the game is told, so game code that asks the host sees
// the new state.
void GameHostBase::onPlayCtrlClick() {
    const bool wasPlaying = isPlaying;
    isPlaying = !isPlaying;
    showPlayIcon(wasPlaying);
    if (wasPlaying) BranchPause();
    else BranchPlay();
}

// Unlike the toggle, this ends up paused from either state, so a repeated call does not start the
// game.
void GameHostBase::OnPlayPause() {
    isPlaying = false;
    showPlayIcon(true);
    BranchPause();
}

// Drops the wait for the guide audio, so its end cannot start the game under the video. isPlaying
// stays as it is until VideoEnd.
void GameHostBase::VideoStart() {
    if (hasGuideRoutine) stopRoutine(branchPlayCoroutine);
    hasGuideRoutine = false;
    inGuideAudio = false;
}

// Leaves the host halted with the play icon up; the game goes on when play is tapped.
void GameHostBase::VideoEnd() {
    showPlayIcon(true);
    isPlaying = false;
}

void GameHostBase::registerGuideVideo(int type) {
    // The end callback comes before the start callback in this call; swapped, they would still
    // compile.
    LittleGameBase::registerPlayGuideVideoCallBack(type, bind(this, &GameHostBase::VideoEnd),
                                                   bind(this, &GameHostBase::VideoStart));
}

void GameHostBase::showMedalPanel(const std::string& medalUrl, Callback<void()> onBack, Node* parent) {
    auto back = scriptCallable(
        [onBack](std::span<const Value>) {
            if (onBack) onBack();
            return Value();
        },
        "MedalBack");
    // The panel gets a list, so position matters: an empty first entry, then the way back, then
    // the medal's address.
    ValueList table{Value(), Value(back), Value(medalUrl)};
    PanelManager::Instance().ShowPanel("MedalDialogPanel", parent, Value(std::move(table)));
}

Node* GameHostBase::showRecordTipPanel(int gameType, Node* parent, std::function<void()> thinkAgain,
                                       std::function<void()> begin) {
    // An empty callback is replaced by one that tells the game of this type, so the wrapper below
    // can call `tell` without testing it. gameType is captured by value because the panel answers
    // after this method has returned.
    if (!thinkAgain) thinkAgain = [gameType] { LittleGameBase::registerThinkAgainCallBack(gameType); };
    if (!begin) begin = [gameType] { LittleGameBase::registerRecordBeginCallBack(gameType); };
    auto answer = [](std::function<void()> tell, const char* name) {
        return Value(scriptCallable(
            [tell = std::move(tell)](std::span<const Value>) {
                tell();
                return Value();
            },
            name));
    };
    ValueEntries table{{"onThinkAgainCall", answer(std::move(thinkAgain), "RecordThinkAgain")},
                       {"onRecordBeginCall", answer(std::move(begin), "RecordBegin")},
                       {"show_type", Value(1)}};
    return PanelManager::Instance().ShowPanel("RecordTipPanel", parent, Value(std::move(table)));
}

// Ends the guide's wait and marks the host as playing, but does not start the game itself; the
// caller has to see to that.
void GameHostBase::onSetGuideAudioStateCallBack() {
    if (hasGuideRoutine) stopRoutine(branchPlayCoroutine);
    hasGuideRoutine = false;
    isPlaying = true;
    inGuideAudio = false;
}

void GameHostBase::onBackClick() {
    inGuideAudio = false;
    isGuideVideo = false;
    // The pause comes first, so guide routines and the game are halted during the delay that some
    // game types have before they leave.
    BranchPause();
    AudioManager::Instance()->StopMp3();
    if (delaysLeaving(gameType)) after(kLeaveDelay, bind(this, &GameHostBase::DelayDestroy));
    else DelayDestroy();
}

void GameHostBase::DelayDestroy() {
    // Set before the calls below, so that code they reach already finds the host leaving.
    leaving = true;
    // A finished run has to be recorded before BranchBack ends the game it belongs to.
    if (recordsRunsLeftAtTheirEnd()) LittleGameBase::LeaveFinishedRun(gameType);
    // Leaving is also what ends the game: it stops its sounds, timers and recording.
    LittleGameBase::BranchBack(gameType);
    ZqSceneManager::Instance()->BackScene();
}

} // namespace pellomar
