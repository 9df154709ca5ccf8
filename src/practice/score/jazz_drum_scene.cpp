/*
 * Runs one drum practice visit: it loads the score, turns pad notes into judged hits, and shows
 * the result when the run ends. Pad notes come from the USB control and beats from the score
 * player. Both go into one judge, and a beat that either side completes is coloured green. The
 * play button leads through a count-in to Play, and the player's delegates then keep the playing
 * flag, the recorder and the bottom bar in step. First-frame setup reads the scene parameters
 * before it loads the score, because the game mode depends on them.
 */
#include "practice/score/jazz_drum_scene.h"

#include "bridge/midi/midi_usb_control.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/timing/time_util.h"
#include "engines/midi/midi_toolbox.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "practice/score/count_in.h"
#include "utils/engine/platform_util.h"

namespace pellomar {

namespace {

using namespace MultiScore;

// A missing parent or path is passed over, so a template without one of these buttons still works.
void setActive(Node* parent, const char* path, bool on) {
    if (!parent) return;
    if (Node* n = parent->find(path)) n->setActive(on);
}

} // namespace

// The judge asks the kit map again for each note instead of holding a copy, so a pad re-assigned
// in the settings panel counts from the next hit without rebuilding the judge.
JazzDrumScene::JazzDrumScene()
    : judge_([](int note) { return JazzDrumKeyMap::Instance().getPitchMap(note); }) {}

void JazzDrumScene::describe(Type<JazzDrumScene>& type) {
    // These strings are the names under which the members are looked up, so their spelling,
    // "speedSlder" and "btnLinstenClick" included, has to stay in step with whatever refers to
    // them.
    type.field("usbControl", &JazzDrumScene::usbControl)
        .field("speedSlder", &JazzDrumScene::speedSlder)
        .field("speedText", &JazzDrumScene::speedText)
        .field("drumSettingsPanel", &JazzDrumScene::drumSettingsPanel)
        .method("Pause", &JazzDrumScene::Pause)
        .method("btnPlayClick", &JazzDrumScene::btnPlayClick)
        .method("btnLinstenClick", &JazzDrumScene::btnLinstenClick)
        .method("btnReplayClick", &JazzDrumScene::btnReplayClick)
        .method("OnSpeedSliderChanged", &JazzDrumScene::OnSpeedSliderChanged)
        .method("onSectionReplayClick", &JazzDrumScene::onSectionReplayClick)
        .method("onSectionNextClick", &JazzDrumScene::onSectionNextClick)
        .method("onResultDoneClick", &JazzDrumScene::onResultDoneClick)
        .method("btnBackClick", &JazzDrumScene::btnBackClick);
}

void JazzDrumScene::onCreated() {
    ScorePracticeScene::onCreated();
    ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, false);
    // Every visit starts from the kit's own pads.
    JazzDrumKeyMap::Instance().Init();
    if (MSPSettingPanel* s = settingPanel.get())
        s->onToggleChangedCallback = [self = Ref<JazzDrumScene>(this)](ToggleType t, bool v) {
            // The callback holds a Ref and asks it again when called, so a toggle changed after
            // the scene is gone does nothing.
            if (auto* scene = self.get()) scene->OnSettingToggleChangedCallback(t, v);
        };
}

void JazzDrumScene::onEnabled() {
    ScorePracticeScene::onEnabled();
    MidiUsbControl* usb = usbControl.get();
    if (!usb) return;
    Ref<JazzDrumScene> self(this);
    // The two device slots hold one function each, so assigning here replaces whatever was there.
    // The note events below are lists, and the ids they return are needed to take these listeners
    // off again.
    usb->midiOutputDeviceAttached = [self](const std::string& n) { if (auto* s = self.get()) s->MidiOutputDeviceAttached(n); };
    usb->midiOutputDeviceDetached = [self](const std::string& n) { if (auto* s = self.get()) s->MidiOutputDeviceDetached(n); };
    noteOnId = usb->onMidiNoteOn.add([self](MidiNoteMessage m) { if (auto* s = self.get()) s->OnUsbControlMidiNoteOn(m); });
    noteOffId = usb->onMidiNoteOff.add([self](MidiNoteMessage m) { if (auto* s = self.get()) s->OnUsbControlMidiNoteOff(m); });
}

void JazzDrumScene::onDisabled() {
    ScorePracticeScene::onDisabled();
    MidiUsbControl* usb = usbControl.get();
    if (!usb) return;
    // Mirrors onEnabled: without the removal, each disable and enable would add another pair of
    // note listeners, and one strike would reach the judge twice.
    usb->onMidiNoteOn.remove(noteOnId);
    usb->onMidiNoteOff.remove(noteOffId);
    usb->midiOutputDeviceAttached = nullptr;
    usb->midiOutputDeviceDetached = nullptr;
}

void JazzDrumScene::onFirstFrame() {
    if (!PlatformUtil::isEditor()) {
        // Android reads the sound font from the writable folder, while the other platforms read it
        // straight from the package.
        const std::string font = PlatformUtil::isAndroid() ? folders().writable + "/default.sf2"
                                                            : folders().packaged + "/MIDI/default.sf2";
        // The synthesizer may still exist from an earlier visit, so it is created just once, while
        // the track is added on each visit.
        if (!MidiToolbox::isCreated()) MidiToolbox::create(font, 0, 0);
        MidiToolbox::addTrack(115, 0);
    }
    // This is the key the settings panel writes for its safe-eyes switch: a switch left on is
    // stored as 1 and tints the background on the next visit.
    if (Settings::shared().getInt("safeEyesToggle") == 1) tintBackground(true);
    _score_id = param("score_id", "");
    taskId = param("taskid", "");
    classId = param("classid", "");
    // Any value other than 2 means Practise, and below any value other than 0 means Organization,
    // so a missing or odd parameter falls back to the usual practice.
    _enterType = intParam("enterType", 1) == 2 ? EnterType::Examination : EnterType::Practise;
    MusicMode = intParam("MusicMode", 1) == 0 ? MusicAppMode::MusicBase : MusicAppMode::Organization;
    // The score has to be loaded before the delegates and the play mode are set on its player.
    // Defaults stand in for a missing title or path.
    Init(param("score_name", "测试鼓谱"), param("qvtPath", packagedFile("qvt/aaa.qvt")), "");
    initGameEvent();
    initGameMode();
    cancelCountIn();
}

void JazzDrumScene::Init(const std::string& title, const std::string& qvtPath, const std::string& audioPath) {
    MultiScorePractice* p = msPractice.get();
    if (!p) return;
    // The same path again skips the costly load and layout, but the tempo below still goes back to
    // 60.
    if (qvtPath != _qvtPath) {
        p->initData(qvtPath, audioPath, 0, false, 1);
        p->initUI(ShowMode::Vertical, ScoreType::JazzDrum, -1, false, true);
        p->setTitle(title);
        p->initMIDIPlayer(true, false, false);
    }
    _qvtPath = qvtPath;
    _curTempo = 60;
    p->SetTempo(60);
    if (Text* t = speedText.get()) t->setText(std::to_string(_curTempo));
}

void JazzDrumScene::initGameEvent() {
    MultiScorePractice* p = msPractice.get();
    if (!p) return;
    // Hits are judged from MIDI notes here, so the player's own audio processing is turned off.
    p->setEnableAudioProcess(false);
    Ref<JazzDrumScene> self(this);
    p->onGamePausedDelegate = [self] { if (auto* s = self.get()) s->OnGamePausedCallback(); };
    // Waiting for the player and going on again both count as playing, so a press on the play
    // button in either state pauses.
    p->onGameWaitedDelegate = [self] { if (auto* s = self.get()) s->_isPlaying = true; };
    p->onGameGoOnDelegate = [self] { if (auto* s = self.get()) s->_isPlaying = true; };
    p->onGameSectionOverDelegate = [self](const GameScore& g) { if (auto* s = self.get()) s->OnGameSectionOverCallback(g); };
    p->onGameOverDelegate = [self](const GameScore& g) { if (auto* s = self.get()) s->OnGameOverCallback(g); };
    p->onGameScoreUpdateDelegate = [](const GameScore&) {};
    p->onBeatCollisionDelegate = [self](const AudioEvent& e, const std::vector<int>& pitches) {
        if (auto* s = self.get()) s->OnBeatCollisionCallback(e, pitches);
    };
}

void JazzDrumScene::initGameMode() {
    // An examination hides listening and the speed control, so the score can be neither heard
    // first nor slowed down from these buttons.
    if (_enterType == EnterType::Examination)
        if (Node* bottom = bottomControllerLayer.get()) {
            setActive(bottom, "rightButtons/listenButton", false);
            setActive(bottom, "rightButtons/speedButton", false);
        }
    MultiScorePractice* p = msPractice.get();
    if (!p) return;
    if (_curGameMode == GameMode::Listen) p->setPlayMode(PlayMode::Listen);
    if (_curGameMode == GameMode::Lianxi) {
        p->setPlayMode(PlayMode::Play);
        // Recording is set up just for practice in Organization mode. In the other cases the flag
        // is left alone, and the start and pause calls that test it are skipped.
        if (MusicMode == MusicAppMode::Organization) {
            enableAudioRecord = true;
            recorder.create();
        }
    }
}

void JazzDrumScene::Play() {
    MultiScorePractice* p = msPractice.get();
    if (!p) return;
    // MusicBase starts from the top at each Play, and Organization goes on from where the score
    // stands. That is why a pause can be resumed in Organization, and why the judged beats survive
    // it.
    if (MusicMode == MusicAppMode::MusicBase) Reset();
    p->Play();
    _isPlaying = true;
    OnGamePlayingCallback();
}

void JazzDrumScene::Reset() {
    _isSectionOver = false;
    // The judge is cleared together with the score: beats left over from the last run would
    // otherwise be counted in the next percentage.
    judge_.reset();
    if (MultiScorePractice* p = msPractice.get()) p->Reset();
}

void JazzDrumScene::Pause() {
    ScorePracticeScene::Pause();
    redrawPlayButton();
    if (Node* bottom = bottomControllerLayer.get()) bottom->setActive(true);
}

void JazzDrumScene::countInToPlay() {
    // Set before the count-in ends, so a second press on the play button during the count takes
    // the pause branch and does not start another count.
    _isPlaying = true;
    redrawPlayButton();
    if (Node* bottom = bottomControllerLayer.get()) bottom->setActive(false);
    IsListenMode = false;
    countIn([self = Ref<JazzDrumScene>(this)] {
        if (auto* s = self.get()) s->Play();
    });
}

void JazzDrumScene::btnPlayClick() {
    MultiScorePractice* p = msPractice.get();
    if (!p) return;
    // Listening leaves the player in Listen mode, so the mode is put back before anything is
    // started.
    p->setPlayMode(PlayMode::Play);
    if (_isPlaying) {
        Pause();
    } else if (device.name().empty()) {
        PanelManager::Instance().ShowToast(1, "请先连接OTG设备", &node(), 0);
        return;
    } else if (_curGameMode == GameMode::Lianxi) {
        // A finished section stays marked when its result is dismissed without a choice. Pressing
        // play then repeats that line instead of running on from its end.
        if (_isSectionOver) {
            _isSectionOver = false;
            p->ResetCurrentLine();
        }
        countInToPlay();
    } else {
        IsListenMode = false;
        Play();
    }
    hideSpeedPanel();
}

void JazzDrumScene::btnLinstenClick() {
    MultiScorePractice* p = msPractice.get();
    if (!p) return;
    IsListenMode = true;
    p->setPlayMode(PlayMode::Listen);
    Play();
}

void JazzDrumScene::btnReplayClick() {
    Reset();
    hideSpeedPanel();
    _isPlaying = false;
    redrawPlayButton();
    if (Node* bottom = bottomControllerLayer.get()) bottom->setActive(true);
}

void JazzDrumScene::OnSpeedSliderChanged(float value) {
    // The fraction is cut off: a slider at 72.9 gives a tempo of 72.
    _curTempo = static_cast<int>(value);
    if (Text* t = speedText.get()) t->setText(std::to_string(_curTempo));
    if (MultiScorePractice* p = msPractice.get()) p->SetTempo(_curTempo);
    // A change made by hand ends the automatic tempo for this scene. settingSpeed is true while
    // OnGameOverCallback moves the slider, so that move does not pass for the user's.
    if (!settingSpeed) _userNotSetSpeed = false;
}

void JazzDrumScene::onSectionReplayClick() {
    if (MultiScorePractice* p = msPractice.get()) p->ResetCurrentLine();
    countInToPlay();
}

void JazzDrumScene::onSectionNextClick() {
    if (MultiScorePractice* p = msPractice.get()) p->GoOnNextSection();
    countInToPlay();
}

void JazzDrumScene::onResultDoneClick() { btnBackClick(); }

void JazzDrumScene::btnBackClick() {
    if (AudioManager* sound = AudioManager::Instance()) sound->PlayOpenSound();
    recorder.discard();
    Pause();
    ZqSceneManager::Instance()->BackScene();
}

// ---------------------------------------------------------------------------------------------------------------
// The kit

void JazzDrumScene::MidiOutputDeviceAttached(const std::string& name) { device.attached(name, &node()); }

void JazzDrumScene::MidiOutputDeviceDetached(const std::string& name) { device.detached(name); }

void JazzDrumScene::OnUsbControlMidiNoteOn(const MidiNoteMessage& message) {
    if (!node().activeInHierarchy()) return;
    MultiScorePractice* p = msPractice.get();
    // Hits count only while the score moves: not in the count-in, not while paused.
    if (!p || !p->msLayer || p->msLayer->IsRun() != 1) return;
    // Covers the pad struck once its beat is already known: hit returns a beat when this note
    // settles one, and that beat may lie behind the current one. beatReached covers the pads
    // struck early. Both calls read the same millisecond clock, which the comparison of their
    // times depends on.
    if (auto beat = judge_.hit(TimeUtil::getTimeStampMS(), message.note)) colourRight(*beat);
}

void JazzDrumScene::OnUsbControlMidiNoteOff(const MidiNoteMessage& message) {
    if (node().activeInHierarchy()) logInfo("JazzDrumScene note off {}", message.note);
}

void JazzDrumScene::OnBeatCollisionCallback(const AudioEvent& event, const std::vector<int>& pitches) {
    if (judge_.beatReached(TimeUtil::getTimeStampMS(), event.beatIndex, pitches)) colourRight(event.beatIndex);
}

void JazzDrumScene::colourRight(int beat) {
    MultiScorePractice* p = msPractice.get();
    if (!p || !p->msLayer) return;
    MultiScoreLayer& layer = *p->msLayer;
    // The beat's own line, which play may just have left.
    int line = layer.CurLineIndex();
    for (const auto& L : layer.lines())
        if (L.microBeatStartIndex <= beat && beat <= L.microBeatEndIndex) line = L.index;
    const int track = layer.ShowTrackList().empty() ? 0 : layer.ShowTrackList()[0].trackIndex;
    layer.changeBeatNodeColor(1, track, 0, beat, 0, false, line, false);
}

// ---------------------------------------------------------------------------------------------------------------
// Runs

void JazzDrumScene::OnGamePlayingCallback() {
    _isPlaying = true;
    // A run that really starts clears the section mark, which covers the replay and next buttons
    // too, as they reach Play without going through btnPlayClick.
    _isSectionOver = false;
    if (enableAudioRecord) recorder.start();
    redrawPlayButton();
    if (Node* bottom = bottomControllerLayer.get()) bottom->setActive(false);
}

void JazzDrumScene::OnGamePausedCallback() {
    _isPlaying = false;
    if (enableAudioRecord) recorder.pause();
    redrawPlayButton();
    if (Node* bottom = bottomControllerLayer.get()) bottom->setActive(true);
}

void JazzDrumScene::OnGameSectionOverCallback(const GameScore& score) {
    _isPlaying = false;
    _isSectionOver = true;
    Ref<JazzDrumScene> self(this);
    showSectionResult(score, false, [self] { if (auto* s = self.get()) s->onSectionReplayClick(); },
                      [self] { if (auto* s = self.get()) s->onSectionNextClick(); });
}

void JazzDrumScene::OnGameOverCallback(const GameScore&) {
    _isPlaying = false;
    // The drum take stays in the learner's folder: this scene posts no score, so no upload key comes for it.
    if (recorder.recording() || !recorder.current().id.empty()) recorder.encode();
    // A listening run has no hits to judge, so it shows no result and leaves the tempo alone.
    if (!IsListenMode) {
        // The percentage comes from the judge's own beat list. The player's GameScore is ignored,
        // since it knows nothing of the pads.
        const int score = scorepractice::drumScore(judge_.playStatus());
        logInfo("JazzDrumScene run over, score {} of {} beats; nothing is submitted", score, judge_.playStatus().size());
        if (_userNotSetSpeed && _enterType == EnterType::Practise) {
            const int tempo = scorepractice::adaptedTempo(_curTempo, score);
            if (tempo != _curTempo) {
                // Raised around the slider change because setValue can call back into
                // OnSpeedSliderChanged, which would otherwise switch the adapting off after its
                // first use.
                settingSpeed = true;
                if (Slider* s = speedSlder.get()) s->setValue(static_cast<float>(tempo));
                else OnSpeedSliderChanged(static_cast<float>(tempo));
                // A slider that already stands at this value may report no change, and _curTempo
                // would keep the old tempo. The direct call makes text, player and field agree in
                // that case.
                if (_curTempo != tempo) OnSpeedSliderChanged(static_cast<float>(tempo));
                settingSpeed = false;
                _userNotSetSpeed = true;
            }
        }
        Ref<JazzDrumScene> self(this);
        if (MSPResultPanel* r = resultPanel.get())
            r->ShowDrumResult(score, [self] { if (auto* s = self.get()) s->btnReplayClick(); },
                              [self] { if (auto* s = self.get()) s->btnBackClick(); });
    }
    redrawPlayButton();
    if (Node* bottom = bottomControllerLayer.get()) bottom->setActive(true);
}

void JazzDrumScene::OnSettingToggleChangedCallback(ToggleType type, bool value) {
    // Opening the kit panel and tinting are the two settings handled here; the other toggle types
    // pass without effect.
    if (type == ToggleType::DrumSetting) {
        if (Node* panel = drumSettingsPanel.get()) panel->setActive(true);
    } else if (type == ToggleType::SafeEyes) {
        tintBackground(value);
    }
}

} // namespace pellomar
