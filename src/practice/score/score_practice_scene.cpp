/*
 * Runs a score practice from the scene parameters to a graded take, with keyboard tips, result
 * panels and a report. ScorePracticeScene holds what does not depend on a game mode;
 * MultiScoreScene adds the modes, the recording and the submission. The first frame loads the
 * score, sets the engine's callbacks and then sets up the mode, in that order. A play press leads
 * to Play, through a count-in except in Shipu, and the engine's callbacks then report waits,
 * pauses, line ends and the end. These handlers share flags such as _isPlaying and _isSectionOver,
 * which decide what the next press does.
 */
#include "practice/score/score_practice_scene.h"

#include "bridge/api/api_request.h"
#include "bridge/host/native_bridge_helper.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "core/tools/util_tools.h"
#include "engines/midi/midi_toolbox.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/routine.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "practice/score/count_in.h"
#include "game_kit/piano/keyboard_manager.h"

#include <charconv>

namespace pellomar {

namespace {

using namespace MultiScore;
using PlayType = TTSPlayUtil::PlayType;

constexpr const char* kEyeCareKey = "safeEyesToggle";
constexpr const char* kErrorCorrectionKey = "smartErrorRecoveryToggle";
constexpr float kTipsDelay = 5;
// The keyboard shows the notes of a two-staff folk tune: from the C two octaves below middle C, three octaves.
constexpr int kKeyboardLowestPitch = 36, kKeyboardWhiteKeys = 22;

// Accepts either the keyboard's own node or a holder with a child named Keyboard. The result is
// null when neither carries a KeyboardManager, so callers check it.
KeyboardManager* keyboardOf(Node* holder) {
    if (!holder) return nullptr;
    if (auto* k = holder->get<KeyboardManager>()) return k;
    Node* keys = holder->find("Keyboard");
    return keys ? keys->get<KeyboardManager>() : nullptr;
}

PianoKeyLights* keyLights(Node* holder) { return keyboardOf(holder); }

// A missing parent or path is passed over silently, so one call serves layouts that lack a given
// button; a misspelt path gives no error either.
void setActive(Node* parent, const char* path, bool on) {
    if (!parent) return;
    if (Node* n = parent->find(path)) n->setActive(on);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// What both scenes share

void ScorePracticeScene::describe(Type<ScorePracticeScene>& type) {
    type.field("msPractice", &ScorePracticeScene::msPractice)
        .field("topControllerLayer", &ScorePracticeScene::topControllerLayer)
        .field("bottomControllerLayer", &ScorePracticeScene::bottomControllerLayer)
        .field("speedPanelObj", &ScorePracticeScene::speedPanelObj)
        .field("playButtonText", &ScorePracticeScene::playButtonText)
        .field("resultPanel", &ScorePracticeScene::resultPanel)
        .field("settingPanel", &ScorePracticeScene::settingPanel)
        .field("reportPanel", &ScorePracticeScene::reportPanel)
        .field("countDown", &ScorePracticeScene::countDown)
        .method("Pause", &ScorePracticeScene::Pause)
        .method("btnSpeedClick", &ScorePracticeScene::btnSpeedClick)
        .method("btnSettingClick", &ScorePracticeScene::btnSettingClick)
        .method("btnScoreDetailsClick", &ScorePracticeScene::btnScoreDetailsClick)
        .method("btnResultIconTipsClick", &ScorePracticeScene::btnResultIconTipsClick)
        .method("onQiniuUploadComplete", &ScorePracticeScene::onQiniuUploadComplete);
}

void ScorePracticeScene::onCreated() { engine().setTargetFrameRate(60); }

void ScorePracticeScene::onEnabled() {
    NativeBridgeHelper::Instance().onQiniuUploadComplateCallback.add(bind(this, &ScorePracticeScene::onQiniuUploadComplete));
}

void ScorePracticeScene::onDisabled() {
    // Must name the same object and method as the bind in onEnabled, since that pair is what
    // identifies the handler to remove.
    NativeBridgeHelper::Instance().onQiniuUploadComplateCallback.remove(
        bind(this, &ScorePracticeScene::onQiniuUploadComplete));
}

void ScorePracticeScene::onDestroyed() {
    // A take still being recorded is given up with the scene; takes handed over are uploaded all the same.
    recorder.discard();
    recorder.release();
}

std::string ScorePracticeScene::param(const std::string& key, const std::string& fallback) {
    return ZqSceneManager::GetParams(key, fallback);
}

int ScorePracticeScene::intParam(const std::string& key, int fallback) {
    const std::string text = param(key, "");
    int value = fallback;
    // The whole text has to be a number: "12" gives 12, while "12x", "+12" and a value too large
    // for int log an error and give the fallback. An empty or absent parameter gives the fallback
    // without a log line.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        if (!text.empty()) logError("ScorePracticeScene: parameter {}={} is not a number; using {}", key, text, fallback);
        return fallback;
    }
    return value;
}

void ScorePracticeScene::Pause() {
    if (MultiScorePractice* p = msPractice.get()) p->Pause();
    // The count-in goes as well as the engine, because the callback it was given starts play; left
    // running, it could start the score again after a pause.
    cancelCountIn();
    _isPlaying = false;
}

void ScorePracticeScene::cancelCountIn() {
    if (ZqCountDownUtil* c = countDown.get()) c->Cancel();
}

// The time signature comes from the first measure of the main track, and 4/4 stands in when there
// is no layer, no valid track index or no measure. The clicks use _curTempo, so they follow the
// speed slider rather than the tempo written in the score.
void ScorePracticeScene::countIn(std::function<void()> done) {
    int numerator = 4, denominator = 4;
    if (MultiScorePractice* p = msPractice.get())
        if (MultiScoreLayer* layer = p->msLayer.get()) {
            const auto& tracks = layer->scoreRender().trackRenderArr;
            const int main = layer->CurMainTrackIndex();
            if (main >= 0 && main < tracks.count() && !tracks[size_t(main)].measureRenderArr.empty()) {
                numerator = tracks[size_t(main)].measureRenderArr[0].numerator;
                denominator = tracks[size_t(main)].measureRenderArr[0].denominator;
            }
        }
    // The callback is moved into Begin on this path. Without a count-in object it runs at once, so
    // play still starts.
    if (ZqCountDownUtil* c = countDown.get()) c->Begin(_curTempo, numerator, denominator, std::move(done), {}, true);
    else if (done) done();
}

void ScorePracticeScene::tintBackground(bool eyeCare) {
    if (MultiScorePractice* p = msPractice.get())
        if (Graphic* bg = p->backgroundImage.get()) bg->setColor(UtilTools::hexToColor(eyeCare ? "FFFFEC" : "FFFFFF"));
}

// Play and pause icons swap with _isPlaying, and the right and back buttons are hidden while
// playing. It reads the flag and does not set it, so callers change _isPlaying first and redraw
// afterwards.
void ScorePracticeScene::redrawPlayButton() {
    if (Text* t = playButtonText.get()) t->setText(_isPlaying ? "暂停" : "开始");
    if (Node* top = topControllerLayer.get()) {
        setActive(top, "playButton/playIcon", !_isPlaying);
        setActive(top, "playButton/pauseIcon", _isPlaying);
        setActive(top, "rightButtons", !_isPlaying);
        setActive(top, "backButton", !_isPlaying);
    }
}

void ScorePracticeScene::hideSpeedPanel() {
    if (Node* s = speedPanelObj.get()) s->setActive(false);
}

void ScorePracticeScene::btnSpeedClick() {
    if (AudioManager* sound = AudioManager::Instance()) sound->PlayOpenSound();
    if (Node* s = speedPanelObj.get()) s->setActive(!s->activeSelf());
}

void ScorePracticeScene::btnSettingClick() {
    if (AudioManager* sound = AudioManager::Instance()) sound->PlayOpenSound();
    if (MSPSettingPanel* s = settingPanel.get()) s->Show(_score_id);
    hideSpeedPanel();
}

// Copies status and offset out of the engine's records into the table type the scoring rules take.
// Without a practice object the table is empty, which reportScores turns into zeros.
scorepractice::ResultTable ScorePracticeScene::results() const {
    scorepractice::ResultTable table;
    if (const MultiScorePractice* p = msPractice.get())
        for (const auto& [key, r] : p->playResultDict) table[key] = {r.status, r.offsetTime};
    return table;
}

void ScorePracticeScene::btnScoreDetailsClick() {
    if (MSPReportPanel* r = reportPanel.get()) r->showScoreDetailsPanel(results());
}

void ScorePracticeScene::btnResultIconTipsClick() {
    if (MSPReportPanel* r = reportPanel.get()) r->showBeatIconPanel();
}

void ScorePracticeScene::onQiniuUploadComplete(const std::string& result) {
    // Each take carries its own key and token; the scene only hears that one has gone up.
    logInfo("ScorePracticeScene upload complete: {}", result);
}

// Shared by the end of a line and the end of the score; gameOver tells the panel which it is, and
// the two callbacks carry what its buttons do.
void ScorePracticeScene::showSectionResult(const GameScore& score, bool gameOver, std::function<void()> replay,
                                           std::function<void()> goOn) {
    const scorepractice::Grade g = scorepractice::gradeOf(score);
    if (MSPResultPanel* r = resultPanel.get()) r->ShowSectionResult(g.level, std::move(replay), std::move(goOn), gameOver);
}

// ---------------------------------------------------------------------------------------------------------------
// Piano and staff

void MultiScoreScene::describe(Type<MultiScoreScene>& type) {
    type.field("handPanelObj", &MultiScoreScene::handPanelObj)
        .field("keyboardObj", &MultiScoreScene::keyboardObj)
        .method("Pause", &MultiScoreScene::Pause)
        .method("btnPlayClick", &MultiScoreScene::btnPlayClick)
        .method("btnLinstenClick", &MultiScoreScene::btnLinstenClick)
        .method("btnReplayClick", &MultiScoreScene::btnReplayClick)
        .method("OnSpeedSliderChanged", &MultiScoreScene::OnSpeedSliderChanged)
        .method("btnHandClick", &MultiScoreScene::btnHandClick)
        .method("OnHandToggle1Changed", &MultiScoreScene::OnHandToggle1Changed)
        .method("OnHandToggle2Changed", &MultiScoreScene::OnHandToggle2Changed)
        .method("OnHandToggle3Changed", &MultiScoreScene::OnHandToggle3Changed)
        .method("onKeyboardSkipClick", &MultiScoreScene::onKeyboardSkipClick)
        .method("onSectionReplayClick", &MultiScoreScene::onSectionReplayClick)
        .method("onSectionNextClick", &MultiScoreScene::onSectionNextClick)
        .method("onDetailsReportClick", &MultiScoreScene::onDetailsReportClick)
        .method("closeDetailsReport", &MultiScoreScene::closeDetailsReport)
        .method("btnBackClick", &MultiScoreScene::btnBackClick);
}

void MultiScoreScene::onFirstFrame() {
    if (MSPSettingPanel* s = settingPanel.get())
        s->onToggleChangedCallback = [self = Ref<MultiScoreScene>(this)](ToggleType t, bool v) {
            if (auto* scene = self.get()) scene->OnSettingToggleChangedCallback(t, v);
        };
    MidiToolbox::addTrack(115, 0);
    Settings& settings = Settings::shared();
    // Error correction starts switched on: 1 is written when nothing is stored yet, while a stored
    // 0 is left alone and keeps it off.
    if (!settings.has(kErrorCorrectionKey)) settings.setInt(kErrorCorrectionKey, 1);
    ZqErrorCorrectionFlag = settings.getInt(kErrorCorrectionKey) == 1;
    if (settings.getInt(kEyeCareKey) == 1) tintBackground(true);
    const int mode = intParam("game_mode", 2);
    // Modes run from 1 to 4. A value outside that range, such as 0 or 7, becomes Tisheng, so the
    // cast never makes a value that the switch in setUpMode does not know.
    _curGameMode = mode >= 1 && mode <= 4 ? static_cast<GameMode>(mode) : GameMode::Tisheng;
    _score_id = param("score_id", "");
    _enterType = param("enterType", "");
    taskId = param("taskid", "");
    classId = param("classid", "");
    // Just the number 0 selects MusicBase. A missing or unreadable parameter falls back to 1 and
    // so to Organization, the mode that submits takes.
    MusicMode = intParam("MusicMode", 1) == 0 ? MusicAppMode::MusicBase : MusicAppMode::Organization;
    const std::string path = param("qvtPath", packagedFile("qvt/sunshine.qvt"));
    const std::string title = param("score_name", "测试曲谱");
    logInfo("MultiScoreScene task={} class={} MusicMode={}", taskId, classId, static_cast<int>(MusicMode));
    MultiScorePractice* p = msPractice.get();
    if (p && p->msLayer && _curGameMode == GameMode::Tisheng) p->msLayer->CurPlayMode = PlayMode::Section;
    // The order matters: setUpMode counts the staves of the score that Init loads, and the
    // callbacks are in place before the play mode is set.
    Init(title, path, "");
    hookEngine();
    setUpMode();
    cancelCountIn();
}

void MultiScoreScene::Init(const std::string& title, const std::string& qvtPath, const std::string& audioPath) {
    MultiScorePractice* p = msPractice.get();
    if (!p) return;
    // The score is built only when the path differs from the one loaded last; a repeated call with
    // the same path leaves score and title alone and just reads the tempo again.
    if (qvtPath != _qvtPath) {
        p->initData(qvtPath, audioPath, 0, true, 0);
        p->initUI(ShowMode::Vertical, ScoreType::MusicalNotation, -1, false, true);
        p->setTitle(title);
        p->initMIDIPlayer(true, false, false);
    }
    _qvtPath = qvtPath;
    _curTempo = p->msLayer ? p->msLayer->scoreRender().tempo : 60;
    // A score without a usable tempo is taken at 60, because _curTempo goes on to the count-in,
    // where it has to be above zero.
    if (_curTempo <= 0) _curTempo = 60;
}

void MultiScoreScene::hookEngine() {
    MultiScorePractice* p = msPractice.get();
    if (!p) return;
    // The handlers that call into the scene go through this Ref and check it, so a call from the
    // engine after the scene has gone does nothing.
    Ref<MultiScoreScene> self(this);
    p->onGamePausedDelegate = [self] { if (auto* s = self.get()) s->OnGamePausedCallback(); };
    p->onGameWaitedDelegate = [self] { if (auto* s = self.get()) s->OnGameWaitedCallback(); };
    p->onGameGoOnDelegate = [self] { if (auto* s = self.get()) s->OnGameGoOnCallback(); };
    p->onGameSectionOverDelegate = [self](const GameScore& g) { if (auto* s = self.get()) s->OnGameSectionOverCallback(g); };
    p->onGameOverDelegate = [self](const GameScore& g) { if (auto* s = self.get()) s->OnGameOverCallback(g); };
    p->onGameScoreUpdateDelegate = [](const GameScore&) {};
}

// Chooses between showing a stored evaluation and setting up a fresh practice. Enter type "2" with
// readable results fills the engine's result table, opens the report and returns, so the button
// choice and play mode below are skipped.
void MultiScoreScene::setUpMode() {
    MultiScorePractice* p = msPractice.get();
    hideKeyboard();
    if (_enterType == "2" && !ApplicationData::Instance().evaluating_json.empty()) {
        // A past evaluation comes back to be looked at; one that cannot be read is practised afresh.
        if (auto table = scorepractice::parseResults(ApplicationData::Instance().evaluating_json); table && p) {
            p->playResultDict.clear();
            for (const auto& [key, r] : *table) p->playResultDict[key] = {r.status, r.offsetTime};
            if (Node* top = topControllerLayer.get())
                if (Node* level = top->find("levelText"))
                    if (Text* t = level->get<Text>()) t->setText(param("score_level", ""));
            openReport(true);
            return;
        }
        logError("MultiScoreScene: the stored evaluation cannot be read; practising afresh");
    }
    const bool org = MusicMode == MusicAppMode::Organization;
    const GameMode m = _curGameMode;
    // Which buttons a mode offers depends on the app mode too. Pingce, for example, gets speed but
    // neither hand nor listen in Organization, and hand and listen but no speed in MusicBase.
    bool hand = org ? (m == GameMode::Shipu || m == GameMode::Tisheng) : m != GameMode::Lianxi;
    const bool listen = org ? m == GameMode::Shipu : (m == GameMode::Shipu || m == GameMode::Pingce);
    const bool speed = org ? (m == GameMode::Tisheng || m == GameMode::Pingce) : m == GameMode::Tisheng;
    int staves = 0;
    if (p && p->msLayer)
        for (const auto& t : p->msLayer->ShowTrackList())
            if (t.trackType == TrackType::MusicalNotation) ++staves;
    // Choosing a hand needs two staves to choose between, so a score with one notation staff or
    // none loses the button whatever the mode says.
    if (staves <= 1) hand = false;
    if (Node* top = topControllerLayer.get()) {
        setActive(top, "rightButtons/handButton", hand);
        setActive(top, "rightButtons/listenButton", listen);
        setActive(top, "rightButtons/speedButton", speed);
    }
    if (!p) return;
    switch (m) {
    case GameMode::Shipu:
        // PlayWait is the play mode that Shipu uses, and btnPlayClick sets it again on each press.
        // The keyboard for the tips is laid out in this case alone.
        p->setPlayMode(PlayMode::PlayWait);
        TTSPlayUtil::Play(PlayType::xk_tip_shipu);
        if (keyboardObj)
            if (auto* keys = keyboardOf(keyboardObj.get()))
                keys->InitKeyboard(KeyboardManager::CalWhiteIndex(kKeyboardLowestPitch), kKeyboardWhiteKeys);
        break;
    case GameMode::Tisheng:
        p->setPlayMode(PlayMode::Section);
        TTSPlayUtil::Play(PlayType::xk_tip_tisheng);
        break;
    case GameMode::Pingce:
        p->setPlayMode(PlayMode::Play);
        TTSPlayUtil::Play(PlayType::xk_tip_pingce);
        // Recording is prepared just for Pingce in Organization. enableAudioRecord stays the
        // switch for the later start and pause calls, so the recorder is not started in the other
        // modes.
        if (org) {
            enableAudioRecord = true;
            recorder.create();
        }
        break;
    case GameMode::Lianxi: p->setPlayMode(PlayMode::Play); break;
    }
}

void MultiScoreScene::Pause() {
    ScorePracticeScene::Pause();
    redrawPlayButton();
}

void MultiScoreScene::redrawPlayButton() {
    ScorePracticeScene::redrawPlayButton();
    // Has to come after the base version, which shows the right buttons again whenever play is
    // stopped. With the report open they and the play button stay hidden.
    if (showReportFlag)
        if (Node* top = topControllerLayer.get()) {
            setActive(top, "playButton", false);
            setActive(top, "rightButtons", false);
        }
}

void MultiScoreScene::btnPlayClick() {
    MultiScorePractice* p = msPractice.get();
    if (!p) return;
    // Set again on each press because btnLinstenClick leaves the engine in Listen mode. Modes
    // other than Shipu and Tisheng use plain Play.
    p->setPlayMode(_curGameMode == GameMode::Shipu     ? PlayMode::PlayWait
                   : _curGameMode == GameMode::Tisheng ? PlayMode::Section
                                                       : PlayMode::Play);
    if (_isPlaying) {
        Pause();
    } else if (_curGameMode == GameMode::Shipu) {
        IsListenMode = false;
        Play();
    } else {
        // The last line has ended and its result has been shown, so a press on play takes that
        // line from its start again instead of going on past it.
        if (_isSectionOver) {
            _isSectionOver = false;
            p->ResetCurrentLine();
        }
        // Set before the count-in, not when play starts: a second press during the clicks then
        // takes the pause branch, which cancels the count-in.
        _isPlaying = true;
        redrawPlayButton();
        IsListenMode = false;
        countIn([self = Ref<MultiScoreScene>(this)] {
            if (auto* s = self.get()) s->Play();
        });
    }
    hideSpeedPanel();
}

void MultiScoreScene::resetRun() {
    _isSectionOver = false;
    if (MultiScorePractice* p = msPractice.get()) p->Reset();
}

void MultiScoreScene::Play() {
    MultiScorePractice* p = msPractice.get();
    if (!p) return;
    // MusicBase resets the run before each start. Organization skips the reset, so a press after a
    // pause carries on with the engine as it stands.
    if (MusicMode == MusicAppMode::MusicBase) resetRun();
    p->Play();
    _isPlaying = true;
    onPlaying();
}

void MultiScoreScene::onPlaying() {
    _isPlaying = true;
    // Starting play ends both waiting states, so a finished line is not reset by a later press and
    // a settings change does not bring up a tip for an old wait.
    _isWating = false;
    _isSectionOver = false;
    if (enableAudioRecord) recorder.start();
    redrawPlayButton();
}

void MultiScoreScene::btnLinstenClick() {
    MultiScorePractice* p = msPractice.get();
    if (!p) return;
    // Marks the run as one the player only hears: OnGameOverCallback checks this flag and submits
    // nothing. btnPlayClick clears it again.
    IsListenMode = true;
    p->setPlayMode(PlayMode::Listen);
    Play();
}

// Puts the run back to its start and stops there; the player has to press play to begin. The
// result panels use it as a callback as well as the button.
void MultiScoreScene::btnReplayClick() {
    resetRun();
    hideKeyboard();
    hideSpeedPanel();
    _isPlaying = false;
    redrawPlayButton();
}

void MultiScoreScene::OnSpeedSliderChanged(float value) {
    MultiScorePractice* p = msPractice.get();
    if (!p || !p->msLayer || value <= 0) return;
    // Worked out from the score's own tempo each time, so repeated slider moves do not build on
    // each other. The result is cut to a whole number: 90 at 0.75 is 67.5 and becomes 67.
    _curTempo = static_cast<int>(static_cast<float>(p->msLayer->scoreRender().tempo) * value);
    p->SetSpeed(value);
}

void MultiScoreScene::btnHandClick() {
    if (Node* h = handPanelObj.get()) h->setActive(true);
}

// The three hand toggles work alike: a change either way closes the panel, but just the toggle
// being switched on sets the hand, so the one switched off does not overwrite the choice.
void MultiScoreScene::OnHandToggle1Changed(bool on) {
    if (Node* h = handPanelObj.get()) h->setActive(false);
    if (on && msPractice) msPractice->setHandMode(HandMode::LeftHand);
}

void MultiScoreScene::OnHandToggle2Changed(bool on) {
    if (Node* h = handPanelObj.get()) h->setActive(false);
    if (on && msPractice) msPractice->setHandMode(HandMode::Hands);
}

void MultiScoreScene::OnHandToggle3Changed(bool on) {
    if (Node* h = handPanelObj.get()) h->setActive(false);
    if (on && msPractice) msPractice->setHandMode(HandMode::RightHand);
}

void MultiScoreScene::onSectionReplayClick() {
    MultiScorePractice* p = msPractice.get();
    if (!p) return;
    // Puts the line back before the count-in so the score already stands at its start while the
    // clicks run. As in btnPlayClick, _isPlaying is set first so that a press can stop the
    // count-in.
    p->ResetCurrentLine();
    _isPlaying = true;
    redrawPlayButton();
    countIn([self = Ref<MultiScoreScene>(this)] {
        if (auto* s = self.get()) s->Play();
    });
}

void MultiScoreScene::onSectionNextClick() {
    MultiScorePractice* p = msPractice.get();
    if (!p) return;
    // Moves to the next line first, then counts in, so the clicks lead into the line about to be
    // played.
    p->GoOnNextSection();
    _isPlaying = true;
    redrawPlayButton();
    countIn([self = Ref<MultiScoreScene>(this)] {
        if (auto* s = self.get()) s->Play();
    });
}

// Keyboard tips while the score waits for the right notes.

void MultiScoreScene::OnGameWaitedCallback() {
    _isPlaying = true;
    _isWating = true;
    // With the keyboard already up, the old lights are cleared and the new notes lit at once; the
    // delay applies just to bringing the keyboard up.
    if (keyboardObj && keyboardObj->activeSelf()) {
        if (auto* keys = keyLights(keyboardObj.get())) keys->ResetKeyboeardStatus();
        showTips();
        return;
    }
    // Ends a delay left from an earlier wait, so that two timers do not run side by side and show
    // a tip too early.
    stopRoutine("tips");
    // The Ref is passed as a parameter rather than captured: a coroutine copies its parameters
    // into its frame, while captures live in the temporary lambda, which is gone by the time the
    // wait of 5 seconds ends.
    startRoutine([](Ref<MultiScoreScene> self) -> Routine {
        co_await wait::seconds(kTipsDelay);
        if (auto* s = self.get()) s->showTips();
    }(Ref<MultiScoreScene>(this)), "tips");
}

void MultiScoreScene::showTips() {
    MultiScorePractice* p = msPractice.get();
    // Checked here as well as in the settings handler, since a delayed tip may come due when
    // correction is off or no pitches are waiting.
    if (!ZqErrorCorrectionFlag || !p || !p->LastPitchArr() || !keyboardObj) return;
    keyboardObj->setActive(true);
    if (auto* keys = keyLights(keyboardObj.get()))
        for (int pitch : *p->LastPitchArr()) keys->OnLightKeyForPitch(pitch);
    // The keys stand over the foot of the score: the line waiting to be played rises above them, both staves whole.
    if (MultiScoreLayer* layer = p->msLayer.get()) {
        Node* keys = keyboardObj->find("Keyboard");
        layer->keepLineClearOf(keys ? keys : keyboardObj.get());
    }
}

// Undoes all that showTips does: stops a tip still on its delay, hides the keyboard, clears its
// lights and lets go of the space kept for the line. Stopping the routine comes first, or the tip
// could bring the keyboard back after the right notes were played.
void MultiScoreScene::hideKeyboard() {
    stopRoutine("tips");
    if (Node* k = keyboardObj.get()) {
        k->setActive(false);
        if (auto* keys = keyLights(k)) keys->ResetKeyboeardStatus();
    }
    if (MultiScorePractice* p = msPractice.get())
        if (MultiScoreLayer* layer = p->msLayer.get()) layer->keepLineClearOf(nullptr);
}

void MultiScoreScene::OnGameGoOnCallback() {
    _isPlaying = true;
    _isWating = false;
    hideKeyboard();
}

void MultiScoreScene::onKeyboardSkipClick() {
    if (msPractice && msPractice->msLayer) msPractice->msLayer->GoOn();
}

void MultiScoreScene::OnGamePausedCallback() {
    _isPlaying = false;
    if (enableAudioRecord) recorder.pause();
    redrawPlayButton();
}

void MultiScoreScene::OnSettingToggleChangedCallback(ToggleType type, bool value) {
    switch (type) {
    case ToggleType::SafeEyes: tintBackground(value); break;
    case ToggleType::ZqErrorCorrection:
        ZqErrorCorrectionFlag = value;
        if (!value) hideKeyboard();
        else if (_isWating) showTips();
        break;
    default: break;
    }
}

void MultiScoreScene::OnGameSectionOverCallback(const GameScore& score) {
    _isPlaying = false;
    // Remembered for a press on play: the panel's buttons reset or advance the line themselves,
    // while btnPlayClick needs this flag to know that the line is over.
    _isSectionOver = true;
    Ref<MultiScoreScene> self(this);
    showSectionResult(score, false, [self] { if (auto* s = self.get()) s->onSectionReplayClick(); },
                      [self] { if (auto* s = self.get()) s->onSectionNextClick(); });
    redrawPlayButton();
}

void MultiScoreScene::OnGameOverCallback(const GameScore& score) {
    _isPlaying = false;
    _isWating = false;
    std::string takeId;
    // A take that is no longer recording but still has an id is encoded too. The id stays empty
    // when nothing was recorded, and submitTake then uploads no audio.
    if (recorder.recording() || !recorder.current().id.empty()) takeId = recorder.encode();
    Ref<MultiScoreScene> self(this);
    if (_curGameMode == GameMode::Tisheng)
        showSectionResult(score, true, [self] { if (auto* s = self.get()) s->onSectionReplayClick(); },
                          [self] { if (auto* s = self.get()) s->btnReplayClick(); });
    // A run that was only listened to is not graded or sent.
    if (!IsListenMode) submitTake(score, takeId);
    redrawPlayButton();
}

// Grades the take, then either shows the result locally or posts it. Pingce with judged beats
// sends the report's total and the beat data; other takes send the engine's total score cut to a
// whole number and empty beat data. An empty grade starts from a score of 0.
void MultiScoreScene::submitTake(const GameScore& score, const std::string& takeId) {
    MultiScorePractice* p = msPractice.get();
    const scorepractice::Grade grade = scorepractice::gradeOf(score);
    if (Node* top = topControllerLayer.get())
        if (Node* level = top->find("levelText"))
            if (Text* t = level->get<Text>()) t->setText(grade.level);
    int value = grade.empty ? 0 : static_cast<int>(score.curTotalScore);
    std::string scoreData;
    const bool pingce = _curGameMode == GameMode::Pingce;
    if (pingce && p && !p->playResultDict.empty()) {
        const auto table = results();
        scoreData = scorepractice::scoreDataJson(table);
        // Replaces the engine's total, so the score that is sent comes from the same table as the
        // beat data beside it.
        value = MSPReportPanel::calScore(table);
    }
    Ref<MultiScoreScene> self(this);
    // Kept as a function because it runs at once in MusicBase but after the reply otherwise. By
    // then the scene may be gone, so the Ref and the panel are checked first.
    auto showResult = [self, level = grade.level](bool submitted) {
        MultiScoreScene* s = self.get();
        if (!s || !s->resultPanel) return;
        Ref<MultiScoreScene> again = self;
        s->resultPanel->Show(level, [again] { if (auto* x = again.get()) x->btnReplayClick(); },
                             [again] { if (auto* x = again.get()) x->onDetailsReportClick(); });
        if (!submitted) s->resultPanel->setNote("成绩没有提交成功，请稍后再试");
    };
    // MusicBase sends nothing, so the result appears without the failure note and the request
    // below is never made.
    if (MusicMode == MusicAppMode::MusicBase) {
        showResult(true);
        return;
    }
    if (pingce) PanelManager::Instance().ShowToast(2, "正在提交", nullptr, 0);
    const int duration = p && p->msLayer ? static_cast<int>(p->msLayer->scoreRender().totalTime) : 0;
    const ApiParams form{{"score_id", _score_id},
                         {"completed", "1"},
                         {"score_level", grade.level},
                         {"score", std::to_string(value)},
                         {"score_data", scoreData},
                         {"play_duration", std::to_string(duration)},
                         {"upload_type", _enterType},
                         {"play_type", std::to_string(static_cast<int>(_curGameMode))},
                         {"beat_count", std::to_string(grade.empty ? 0 : score.involveCount)},
                         {"user_id", UserHelper::Instance().UID()},
                         {"task_id", taskId},
                         {"class_id", classId}};
    // The reply hands out the take's own upload key, also after the scene has gone.
    APIRequest::Create()->Send(
        APIRequest::kHttpMethodPOST, "play_score", form,
        detached([takeId, pingce, showResult](APIRequest&, bool ok, const std::string& text) {
            const JsonNode reply = JsonNode::parse(text);
            // Three things have to hold: the request went through, the reply is an object and its
            // error is 0. Otherwise no audio is uploaded, and Pingce shows the result with the
            // note.
            const bool accepted = ok && reply.isObject() && reply["error"].asInt() == 0;
            if (accepted && !takeId.empty())
                AudioTakeRecorder::uploadVideo(takeId, reply["data"]["qiniu_key"].asString(),
                                               reply["data"]["qiniu_token"].asString());
            // The other modes send silently: the toast and the result panel after the reply belong
            // to Pingce.
            if (!pingce) return;
            // Taken down for a refused take too, so the submitting message does not stay on the
            // screen.
            PanelManager::Instance().HideToast();
            showResult(accepted);
        }));
}

// Swaps the practice buttons for the report's and back, and tells the engine to show or leave the
// results. showReportFlag is what redrawPlayButton and btnBackClick go by, so opening and closing
// both go through here.
void MultiScoreScene::openReport(bool open) {
    showReportFlag = open;
    MultiScorePractice* p = msPractice.get();
    if (Node* top = topControllerLayer.get()) {
        setActive(top, "background", open);
        setActive(top, "playButton", !open);
        setActive(top, "rightButtons", !open);
        setActive(top, "levelText", open);
        setActive(top, "rightButtons2", open);
    }
    if (p) p->showPlayResultMode(open);
}

void MultiScoreScene::onDetailsReportClick() { openReport(true); }

void MultiScoreScene::closeDetailsReport() { openReport(false); }

void MultiScoreScene::btnBackClick() {
    if (AudioManager* sound = AudioManager::Instance()) sound->PlayOpenSound();
    // After a take, back closes the report and stays in the scene. With enter type "2" the report
    // is what the scene was opened for, so back leaves at once.
    if (showReportFlag && _enterType != "2") {
        closeDetailsReport();
        return;
    }
    // The unfinished take is dropped before the pause and the scene change, so leaving midway
    // submits nothing from here.
    recorder.discard();
    Pause();
    ZqSceneManager::Instance()->BackScene();
}

} // namespace pellomar
