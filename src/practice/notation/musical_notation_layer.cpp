/*
 * Drives a playable score for a lesson: it loads the score into a practice object, turns the game
 * and play modes into sound, scrolling and listening, and judges what the child plays. The
 * practice reports a reached beat to onBeats, which queues it; the frame step judges it and books
 * the answer back with the practice, whose reports then go out through this layer's callbacks.
 * With the recogniser the practice reports judgements by itself and the queue stays empty. The
 * practice must be assigned before a score is loaded, and without its view the getters return
 * neutral values such as 0 or -1.
 */
#include "practice/notation/musical_notation_layer.h"

#include "content/images/image_loader.h"
#include "engines/midi/midi_player.h"
#include "engines/score/render_tree.h"
#include "game_kit/base/judged_answer.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/gamenodes/mn_node.h"
#include "notation/judge/beat_judgement.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/base/log.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace pellomar {

namespace {

/// Width between the staves of the two hands: they stand 80 above and 80 below the middle of the view.
constexpr float kTrackSpace = 160;
/// The cursor's height over one staff and over the two hands'.
constexpr float kCursorOnePart = 200, kCursorTwoParts = 350;
/// The scroll bar's handle stays long enough to take with a finger.
constexpr float kBarHandleShortest = 0.12f;

/// The key under which the practice books a beat reached at content x.
int judgeKey(float x) { return std::abs(static_cast<int>(std::ceil(x))); }

std::vector<int> pitchesOf(const BeatRender& beat) {
    std::vector<int> out;
    for (int p : beat.pitchArr) out.push_back(p);
    return out;
}

} // namespace

// The strings are the names under which the members are registered, so renaming a C++ member does
// not rename it for whoever looks it up by string.
void MusicalNotationLayer::describe(Type<MusicalNotationLayer>& type) {
    type.field("practice", &MusicalNotationLayer::practice)
        .field("scrollViewRect", &MusicalNotationLayer::scrollViewRect)
        .field("scrollBar", &MusicalNotationLayer::scrollBar)
        .field("bgImage", &MusicalNotationLayer::bgImage)
        .field("isAlone", &MusicalNotationLayer::isAlone)
        .field("headNum", &MusicalNotationLayer::headNum)
        .field("cursorOffsetWidth", &MusicalNotationLayer::cursorOffsetWidth)
        .field("spaceHeight", &MusicalNotationLayer::spaceHeight)
        .field("baseNoteWidth", &MusicalNotationLayer::baseNoteWidth)
        .method("Play", &MusicalNotationLayer::Play)
        .method("Pause", &MusicalNotationLayer::Pause)
        .method("Reset", &MusicalNotationLayer::Reset)
        .method("onPlayButtonClick", &MusicalNotationLayer::onPlayButtonClick)
        .method("setSpeed", &MusicalNotationLayer::setSpeed)
        .method("turnOnMetronome", &MusicalNotationLayer::turnOnMetronome)
        .method("turnOffMetronome", &MusicalNotationLayer::turnOffMetronome)
        .method("onKeyDown", &MusicalNotationLayer::onKeyDown)
        .method("onKeyUp", &MusicalNotationLayer::onKeyUp)
        .method("onVoice2ToggleChange", &MusicalNotationLayer::onVoice2ToggleChange)
        .method("onVoice3ToggleChange", &MusicalNotationLayer::onVoice3ToggleChange)
        .method("onVoice4ToggleChange", &MusicalNotationLayer::onVoice4ToggleChange)
        .method("refreshStave", &MusicalNotationLayer::refreshStave)
        .method("setHandMode", &MusicalNotationLayer::setHandMode)
        .method("setEnableScroll", &MusicalNotationLayer::setEnableScroll)
        .method("setPlayProgress", &MusicalNotationLayer::setPlayProgress);
}

void MusicalNotationLayer::onCreated() {
    // The shared reference points to the layer created last.
    mnLayer.reset(this);
    // A layer standing alone has no host to bring up sound, so its practice is told to start audio
    // and the MIDI player itself. The flags are set before the practice loads anything through
    // this layer.
    if (MusicalNotationGamePractice* p = practice.get(); p && isAlone) {
        p->needInitAudio = true;
        p->needInitMidiPlayer = true;
    }
    hookPractice();
    hookScroll();
}

void MusicalNotationLayer::onDestroyed() {
    // Cleared only while it still points here: a newer layer may have taken the reference, and
    // must not lose it when this one goes.
    if (mnLayer.get() == this) mnLayer.reset();
}

void MusicalNotationLayer::hookPractice() {
    MusicalNotationGamePractice* p = practice.get();
    // Hooking the same practice twice is a no-op, so initData can call this again to catch a
    // practice assigned after creation.
    if (!p || hooked.get() == p) return;
    hooked.reset(p);
    p->backTracksAtOwnSpeedOnly = true;
    // The hooks live in the practice and may fire after this layer is gone. Each one therefore
    // carries its own reference and tests it before touching the layer.
    p->OnCombineBeatCollisionEvent = [this, alive = Ref<MusicalNotationLayer>(this)](
                                         float x, const std::map<int, BeatRender>& beats) {
        if (alive) onBeats(x, beats);
    };
    p->onGameScoreUpdateEvent = [this, alive = Ref<MusicalNotationLayer>(this)](const GameScore& score) {
        if (alive) onScore(score);
    };
    p->onGameOverEvent = [this, alive = Ref<MusicalNotationLayer>(this)](const GameScore& score) {
        if (alive) onEnd(score);
    };
    p->onGameAudioTrackCallBackEvent = [this, alive = Ref<MusicalNotationLayer>(this)](int status, int beat,
                                                                                      int track, int offset) {
        if (alive) onJudged(status, beat, track, offset);
    };
    p->onScrollViewChangedEvent = [this, alive = Ref<MusicalNotationLayer>(this)](float, float progress) {
        if (alive) onScrollviewChanged(progress);
    };
}

void MusicalNotationLayer::hookScroll() {
    // Call this once per layer: the slider below is guarded against a second call, but the bar's
    // listener would be added again.
    if (Scrollbar* bar = scrollBar.get()) bar->onValueChanged.add(bind(this, &MusicalNotationLayer::OnScrollBarChange));
    if (scrollSlider) return;
    Node* view = scrollViewRect.get();
    if (!view) return;
    // The hidden slider a lesson moves to scroll the score.
    Node& holder = view->addChild("scrollSlider");
    holder.add<RectTransform>();
    Slider& slider = holder.add<Slider>();
    // The holder is inactive so the slider is not seen; its value is still set from code, and
    // OnSliderChange passes that on to the score.
    holder.setActive(false);
    slider.onValueChanged.add(bind(this, &MusicalNotationLayer::OnSliderChange));
    scrollSlider.reset(&slider);
}

// Null until there is a practice and the practice has its game layer. Callers test the result each
// time and do not store it, since the practice may be replaced.
MusicalNotationGameLayer* MusicalNotationLayer::view() const {
    const MusicalNotationGamePractice* p = practice.get();
    return p ? p->mnLayer.get() : nullptr;
}

// ---- Loading ----

bool MusicalNotationLayer::initData(const std::string& qvtPath, const std::string& backAudioPath,
                                    const std::string& bgUrl) {
    hookPractice();
    MusicalNotationGamePractice* p = practice.get();
    if (!p) return false;
    // The view is built once per layer; later scores load into the same one.
    if (!uiReady) {
        p->initUI(baseNoteWidth, spaceHeight, kTrackSpace, headNum, false, cursorOffsetWidth);
        if (MusicalNotationGameLayer* layer = view()) {
            layer->cursorHeightOnePart = kCursorOnePart;
            layer->cursorHeightTwoParts = kCursorTwoParts;
            // Nodes are made for what the view shows, and for the beat just past its right edge.
            layer->windowMargin = 0;
        }
        uiReady = true;
    }
    // The voice choice is handed over before the load, so that a new score is laid out with the
    // voices the child left switched on.
    if (MusicalNotationGameLayer* layer = view()) layer->voiceShowArr = _voiceShowArr;
    // A missing score is not replaced by another: the staff stays empty, and nothing judged is posted for it.
    const bool loaded = !qvtPath.empty() && p->initData(qvtPath);
    // A failed load does not return early: the steps below still run, so colours, accompaniment,
    // track settings and queues are not left over from the score before. The caller learns of it
    // from the return value.
    if (!loaded) logError("MusicalNotationLayer: no score at {}", qvtPath);
    // Early and late notes show a colour of their own, so that the child sees which notes were off the beat.
    if (MusicalNotationGameLayer* layer = view()) {
        layer->ChangeBeatColorEvent = bind(this, &MusicalNotationLayer::colourBeat);
        layer->onBeatSelectedEvent = bind(this, [this](int slot, int beat) {
            if (setIndexCallback) setIndexCallback(slot, beat);
        });
    }
    if (!backAudioPath.empty() && std::filesystem::is_regular_file(backAudioPath)) {
        logInfo("add backAudioPath = {}", backAudioPath);
        p->AddAudioTrackPath(backAudioPath, true);
    } else {
        // Without a usable file the old tracks are dropped, or the previous score's accompaniment
        // would sound under this one.
        p->ClearAudioTracks();
    }
    if (Image* bg = bgImage.get()) {
        bg->node().setActive(!bgUrl.empty());
        if (!bgUrl.empty()) ImageLoader::Instance().LoadImage(bgUrl, *bg);
    }
    // Depends on which tracks the loaded score combines, so it follows the load, as do the track
    // settings.
    resetStringContentActive();
    initTrackSettings();
    // The bar's handle is as long as the share of the score one view shows.
    if (Scrollbar* bar = scrollBar.get(); bar && view())
        if (const RectTransform* rt = RectTransform::of(view()->node())) {
            const float shown = rt->rect().width, total = view()->transport().totalWidth();
            // With a view 1000 wide, a score of 3000 gives 1000 / 4000, a handle of 0.25. A score
            // of 19000 would give 0.05 and is raised to 0.12. An empty score fills the bar.
            bar->setSize(total > 0 ? std::clamp(shown / (shown + total), kBarHandleShortest, 1.f) : 1.f);
        }
    // Setting the unchanged mode again passes the sound choices on to the tracks just loaded.
    setPlayMode(_mnPlayMode);
    Reset();
    return loaded;
}

// ---- Tracks and voices ----

void MusicalNotationLayer::changeTrack(int index) {
    if (MusicalNotationGameLayer* layer = view()) layer->changeTrack(index);
}

void MusicalNotationLayer::combineTrack() {
    if (MusicalNotationGameLayer* layer = view()) layer->combineTrack();
}

void MusicalNotationLayer::spreadMusicScore(int index) {
    MusicalNotationGameLayer* layer = view();
    if (!layer || index < 0 || index >= layer->TrackNum()) return;
    std::vector<int> tracks{index};
    // The combined track stays beside the chosen one. With track 1 combined, index 0 shows 0 and
    // 1, while index 1 shows track 1 once and not twice.
    if (layer->CombineFlag() && layer->CombineTrackIndex() != index) tracks.push_back(layer->CombineTrackIndex());
    layer->showTrackList(tracks);
}

void MusicalNotationLayer::showPart2(bool isShow) {
    if (MusicalNotationGameLayer* layer = view()) layer->showPart2(isShow);
}

void MusicalNotationLayer::resetStringContentActive() {
    MusicalNotationGameLayer* layer = view();
    if (!layer) return;
    if (Node* first = layer->GetstringContentNode1()) first->setActive(true);
    // A combined index of -1 means there is no second staff, so its strings are hidden.
    if (Node* second = layer->GetstringContentNode2()) second->setActive(layer->CombineTrackIndex() != -1);
}

void MusicalNotationLayer::onVoice2ToggleChange(bool isOn) {
    // The three slots stand for voices 2, 3 and 4, holding their own index when shown and -1 when
    // hidden. With voice 3 alone switched off the array reads 0, -1, 2.
    _voiceShowArr[0] = isOn ? 0 : -1;
    refreshStave();
}

void MusicalNotationLayer::onVoice3ToggleChange(bool isOn) {
    _voiceShowArr[1] = isOn ? 1 : -1;
    refreshStave();
}

void MusicalNotationLayer::onVoice4ToggleChange(bool isOn) {
    _voiceShowArr[2] = isOn ? 2 : -1;
    refreshStave();
}

void MusicalNotationLayer::refreshStave() {
    MusicalNotationGameLayer* layer = view();
    if (!layer || layer->TrackNum() == 0) return;
    const int track = layer->CurTrackIndex();
    // Read before the redraw, which changes the widths, so the score can be brought back to this
    // beat and not to the old distance.
    const int beat = layer->GetCurBeatIndex(track);
    layer->voiceShowArr = _voiceShowArr;
    // With one track this draws that track again alone.
    layer->combineTrack();
    // The redraw may bring in beats whose colours come from an earlier judgement; they go back to
    // plain.
    resetBeatsColor();
    // Voices change the widths: the beat that stood at the cursor stands there again, a tenth of a pixel past it.
    const float width = layer->transport().totalWidth();
    // A beat at offset 600 in a width of 2400 gives 600.1 / 2400. The small excess keeps rounding
    // from landing just before the beat. A width of 0 is skipped, as it cannot be divided by.
    if (width > 0) setPlayProgress((layer->GetBeatRender(track, beat).beatOffsetWidth + 0.1f) / width);
}

std::vector<int> MusicalNotationLayer::scoreVoices() const {
    const MusicalNotationGameLayer* layer = view();
    return layer ? layer->extraVoicesOf(layer->CurTrackIndex()) : std::vector<int>{};
}

void MusicalNotationLayer::initTrackSettings() {
    // Rebuilt from nothing, so the entries match the track indices of the score now loaded.
    _trackSettingsArr.clear();
    const MusicalNotationGameLayer* layer = view();
    if (!layer) return;
    for (int t = 0; t < layer->TrackNum(); ++t) {
        const TrackRender track = getTrackRender(t);
        const bool shown = t == layer->CurTrackIndex() || t == layer->CombineTrackIndex();
        _trackSettingsArr.push_back({track.instrument, "", track.name, shown, shown});
    }
}

TrackRender MusicalNotationLayer::getTrackRender(int index) const {
    // An index outside the score gives an empty track, not an error, and the result is a copy that
    // stays valid after the next load.
    const MusicalNotationGameLayer* layer = view();
    if (!layer || index < 0 || index >= layer->render().trackRenderArr.count()) return {};
    return layer->render().trackRenderArr[static_cast<std::size_t>(index)];
}

int MusicalNotationLayer::curTrackIndex() const {
    const MusicalNotationGameLayer* layer = view();
    return layer ? layer->CurTrackIndex() : 0;
}

int MusicalNotationLayer::combineTrackIndex() const {
    // Here -1 means that no second track is combined, and changeBeatNodeColor relies on it to skip
    // the second staff.
    const MusicalNotationGameLayer* layer = view();
    return layer ? layer->CombineTrackIndex() : -1;
}

bool MusicalNotationLayer::combineFlag() const {
    const MusicalNotationGameLayer* layer = view();
    return layer && layer->CombineFlag();
}

int MusicalNotationLayer::rightHandTrackIndex() const {
    const MusicalNotationGameLayer* layer = view();
    return layer ? layer->RightHandTrackIndex() : -1;
}

int MusicalNotationLayer::leftHandTrackIndex() const {
    const MusicalNotationGameLayer* layer = view();
    return layer ? layer->LeftHandTrackIndex() : -1;
}

// ---- Modes ----

void MusicalNotationLayer::setGameMode(MNGameMode mode) {
    _mnGameMode = mode;
    // Hand scrolling is off while the mode changes and is set at the end to what the new mode
    // allows.
    setEnableScroll(false);
    // MIDI is switched on first, and setPlayMode may then switch it off for a keyboard, but just
    // in Play and Study. In the other modes the score sounds even when a keyboard is chosen.
    enableMIDIPlay = true;
    if (mode == MNGameMode::Play || mode == MNGameMode::Study) setPlayMode(_mnPlayMode);
    // Needed although setPlayMode applies the sound too, because that call is skipped in the other
    // modes.
    applySound();
    const ModeSound sound = modeSound(mode);
    if (MusicalNotationGameLayer* layer = view()) layer->setEnableSelectBeat(sound.selectBeat);
    setEnableScroll(sound.scrollWhenStopped);
}

void MusicalNotationLayer::setPlayMode(MNPlayMode mode) {
    _mnPlayMode = mode;
    // With a keyboard the keys themselves are judged, so the microphone is off, and so is the MIDI
    // playing of the score.
    enableAudioProcess = !isKeyboard(mode);
    enableMIDIPlay = !isKeyboard(mode);
    applySound();
}

/// Hands the modes to the practice: which tracks and whether the metronome sound, whether the recogniser hears the
/// beats.
void MusicalNotationLayer::applySound() {
    MusicalNotationGamePractice* p = practice.get();
    if (!p) return;
    const ModeSound sound = modeSound(_mnGameMode);
    p->setEnableMidiPlay(enableMIDIPlay);
    p->TurnMidiAllTrackOn(sound.scoreTracks);
    // A mode without a metronome setting leaves the metronome as the child set it.
    if (sound.metronome) p->TurnMidiMetronomeOn(*sound.metronome);
    // Both must hold for the recogniser to hear the beats: listening is switched on, and the
    // current modes judge by recogniser. The stored flag is not changed, so listening returns when
    // the mode does.
    const bool listens = judgeWay(_mnGameMode, _mnPlayMode, isTeacherPlayMode) == JudgeWay::Recogniser;
    p->setEnableAudioProcess(enableAudioProcess && listens);
}

void MusicalNotationLayer::setRecognizeEnable(bool enable) {
    enableAudioProcess = enable;
    // Live listening and the showing of recorded data exclude each other, so turning the first on
    // ends the second.
    if (enable) showPlaybackData = false;
    if (MusicalNotationGamePractice* p = practice.get()) {
        if (enable) p->startAudioProcess();
        else p->stopAudioProcess();
    }
    // Runs after the start or stop, so the modes have the last word on whether the beats are
    // listened to.
    applySound();
}

void MusicalNotationLayer::setEnableAudioProcess(bool enable) {
    // Unlike setRecognizeEnable this neither starts nor stops the audio process; it changes
    // whether the beats are handed to it.
    enableAudioProcess = enable;
    applySound();
}

void MusicalNotationLayer::startAudioProcess() {
    if (MusicalNotationGamePractice* p = practice.get()) p->startAudioProcess();
}

void MusicalNotationLayer::stopAudioProcess() {
    if (MusicalNotationGamePractice* p = practice.get()) p->stopAudioProcess();
}

void MusicalNotationLayer::setSelectedBeatIndex(int slot, int beatIndex) {
    if (MusicalNotationGameLayer* layer = view()) layer->setSelectedBeatIndex(slot, beatIndex);
}

// ---- Play ----

void MusicalNotationLayer::Play() {
    // Playing after the end starts a new take from the beginning. After a pause the score goes on
    // from where it stands.
    if (gameEnded) Reset();
    // Keys pressed before the start must not answer the first beats.
    timeWithKeyOnDict.clear();
    if (MusicalNotationGamePractice* p = practice.get()) p->Play();
    setEnableScroll(false);
}

void MusicalNotationLayer::Pause() {
    if (MusicalNotationGamePractice* p = practice.get()) p->Pause();
    // After a pause the child may scroll in Listen mode alone; in a take, scrolling would move the
    // score away from the beats being judged.
    setEnableScroll(modeSound(_mnGameMode).scrollWhenStopped && _mnGameMode == MNGameMode::Listen);
}

void MusicalNotationLayer::Reset() {
    // Paused first, so that nothing runs on while the queues are emptied.
    if (IsRun() == 1) Pause();
    gameEnded = false;
    _waitForKey = false;
    _waitKeysArr.clear();
    // Beats queued in the old take would otherwise be judged in the new one. The list of held keys
    // is kept, because the fingers may still be down.
    pending.clear();
    timeWithKeyOnDict.clear();
    if (MusicalNotationGamePractice* p = practice.get()) p->Reset();
    resetBeatsColor();
}

void MusicalNotationLayer::onPlayButtonClick() {
    if (IsRun() == 1) Pause();
    else Play();
}

void MusicalNotationLayer::setSpeed(float speed) {
    speedValue = speed;
    if (MusicalNotationGamePractice* p = practice.get()) p->SetSpeed(speed);
}

void MusicalNotationLayer::setPlayProgress(float progress) {
    MusicalNotationGameLayer* layer = view();
    if (!layer) return;
    // Moving the score from code leaves hand scrolling as it was.
    const bool was = enableScroll;
    // The view's own call may change whether the score can be scrolled by hand, which is why the
    // earlier value is put back afterwards.
    layer->setPlayProgress(progress);
    setEnableScroll(was);
}

float MusicalNotationLayer::getPlayProgress() const {
    // The bar comes first because onScrollviewChanged keeps it in step with the view; the view is
    // asked when the layer has no bar.
    if (const Scrollbar* bar = scrollBar.get()) return bar->value();
    const MusicalNotationGameLayer* layer = view();
    return layer ? layer->getPlayProgress() : 0;
}

void MusicalNotationLayer::setEnableScroll(bool enable) {
    // The flag is kept here as well as in the controls, since setPlayProgress and
    // OnScrollBarChange read it back.
    enableScroll = enable;
    if (MusicalNotationGameLayer* layer = view()) layer->setEnableScroll(enable);
    if (Scrollbar* bar = scrollBar.get()) bar->setInteractable(enable);
    if (Slider* slider = scrollSlider.get()) slider->setInteractable(enable);
}

void MusicalNotationLayer::onScrollviewChanged(float progress) {
    const MusicalNotationGameLayer* layer = view();
    const float share = layer ? layer->getPlayProgress() : 0;
    // Set without notifying: a notification would reach OnSliderChange or OnScrollBarChange and
    // move the score again in answer to its own movement.
    if (Slider* slider = scrollSlider.get(); slider && slider->value() != share) slider->setValueWithoutNotify(share);
    if (Scrollbar* bar = scrollBar.get(); bar && bar->value() != share) bar->setValueWithoutNotify(share);
    // The listener gets the progress the practice reported, not the share read from the view
    // above.
    if (scrollCallback) scrollCallback(progress);
}

// The child drags the bar: the score follows while it stands and may be scrolled.
void MusicalNotationLayer::OnScrollBarChange(float value) {
    MusicalNotationGameLayer* layer = view();
    if (!layer || !enableScroll || IsRun() == 1) return;
    // Differences up to 0.0001 are ignored, so a score at 0.5 does not move for a value of 0.50005
    // and rounding cannot set off a string of tiny moves.
    if (std::abs(layer->getPlayProgress() - value) > 1e-4f) setPlayProgress(value);
}

void MusicalNotationLayer::OnSliderChange(float value) {
    MusicalNotationGameLayer* layer = view();
    // Unlike the bar, the slider does not ask for enableScroll: it is moved by the lesson, which
    // may scroll the score while the child may not.
    if (!layer || IsRun() == 1) return;
    if (std::abs(layer->getPlayProgress() - value) > 1e-4f) setPlayProgress(value);
}

void MusicalNotationLayer::setHandMode(int mode) {
    if (MusicalNotationGameLayer* layer = view()) layer->setHandMode(mode);
}

void MusicalNotationLayer::turnOnMetronome() {
    if (MusicalNotationGamePractice* p = practice.get()) p->TurnMidiMetronomeOn(true);
}

void MusicalNotationLayer::turnOffMetronome() {
    if (MusicalNotationGamePractice* p = practice.get()) p->TurnMidiMetronomeOn(false);
}

bool MusicalNotationLayer::IsMetronomeOn() const {
    const MusicalNotationGamePractice* p = practice.get();
    return p && p->IsMetronomeOn();
}

int MusicalNotationLayer::IsRun() const {
    const MusicalNotationGameLayer* layer = view();
    return layer ? layer->IsRun() : 0;
}

float MusicalNotationLayer::totalTime() const {
    const MusicalNotationGameLayer* layer = view();
    return layer ? layer->TotalTime() : 0;
}

int MusicalNotationLayer::Tempo() const {
    const MusicalNotationGameLayer* layer = view();
    return layer ? layer->render().tempo : 0;
}

int MusicalNotationLayer::trackNum() const {
    const MusicalNotationGameLayer* layer = view();
    return layer ? layer->TrackNum() : 0;
}

float MusicalNotationLayer::curPlayTime() const {
    const MusicalNotationGameLayer* layer = view();
    return layer ? layer->CurPlayTime() : 0;
}

const ScoreJudge& MusicalNotationLayer::judge() const {
    // The result is a reference, so there must be an object behind it even without a practice.
    // This empty judge lives as long as the program.
    static const ScoreJudge none;
    const MusicalNotationGamePractice* p = practice.get();
    return p ? p->judge() : none;
}

// ---- Colours ----

Color MusicalNotationLayer::statusColor(int status) const {
    // The named statuses are tested before the general one, which takes the remaining positive
    // values as right. Zero and other negative values are drawn black.
    if (status == beatstatus::early || status == beatstatus::late) return timingColor;
    if (status == beatstatus::wrong) return wrongColor;
    if (status > 0) return rightColor;
    return Color{0, 0, 0, 1};
}

void MusicalNotationLayer::colourBeat(int status, Node& beatNode, const BeatRender&) {
    const Color c = statusColor(status);
    beatNode.visit([&](const Node& n) {
        // A beat's node holds more than its coloured parts, so the parts are found by the end of
        // their name. The visitor gets const nodes, hence the cast.
        if (n.name().ends_with("doColor")) MusicalNotation::setGlyphColor(const_cast<Node&>(n), c);
        return true;
    });
}

void MusicalNotationLayer::changeBeatNodeColor(int status, int beatIndex, int part, bool doTween) {
    MusicalNotationGameLayer* layer = view();
    if (!layer) return;
    const int track = part == 0 ? layer->CurTrackIndex() : layer->CombineTrackIndex();
    // Asking for the second staff when no track is combined gives -1 and does nothing.
    if (track < 0) return;
    layer->changeBeatNodeColor(status, beatIndex, track, doTween);
}

void MusicalNotationLayer::resetBeatsColor() {
    MusicalNotationGameLayer* layer = view();
    if (!layer) return;
    // Works on the shown tracks and skips beats that are already plain, so a reset touches no more
    // nodes than it must.
    for (int track : layer->shownTracks()) {
        if (track < 0 || track >= layer->render().trackRenderArr.count()) continue;
        const int beats = layer->render().trackRenderArr[static_cast<std::size_t>(track)].beatRenderLength;
        for (int b = 0; b < beats; ++b)
            if (layer->beatStatus(track, b) != beatstatus::plain) layer->changeBeatNodeColor(beatstatus::plain, b, track, true);
    }
}

// ---- Judging ----

void MusicalNotationLayer::onBeats(float x, const std::map<int, BeatRender>& beats) {
    if (beats.empty()) return;
    // One beat a hand at most reaches the judge point in a frame.
    if (beats.size() > 2) logError("WTF??");
    // With the microphone switched off nothing is judged.
    if (!isKeyboard(_mnPlayMode) && !enableAudioProcess) return;
    // The sign and the fraction of x are lost: -123.4 becomes 123. The judgement has to come back
    // with this same key, or the practice cannot match it to its beat.
    const int key = judgeKey(x);
    std::vector<int> pitches;
    for (const auto& [part, beat] : beats) {
        const std::vector<int> own = pitchesOf(beat);
        if (onGameKeyNeedDown) onGameKeyNeedDown(part, own);
        // Both hands are judged as one beat: parts with 60, 64 and 48 give the single list 60, 64,
        // 48.
        pitches.insert(pitches.end(), own.begin(), own.end());
    }
    const JudgeWay way = judgeWay(_mnGameMode, _mnPlayMode, isTeacherPlayMode);
    // The practice books the beat under its key once this hook returns; its judgement follows from the frame step.
    switch (way) {
    // Nothing is queued, because the recogniser's verdict comes through the practice itself.
    case JudgeWay::Recogniser: return;
    case JudgeWay::AtOnce: pending.push_back({key, curPlayTime(), {}, way}); return;
    // Due a little later than the beat, so that a key pressed just after it still counts.
    case JudgeWay::TimedKeys: pending.push_back({key, curPlayTime() + kKeyJudgeDelay, pitches, way}); return;
    case JudgeWay::WaitForKeys: pending.push_back({key, curPlayTime(), pitches, way}); return;
    }
}

void MusicalNotationLayer::onFrame() { judgeDue(); }

void MusicalNotationLayer::judgeDue() {
    // While the score stands at a beat for its keys, the beats behind it wait as well.
    if (pending.empty() || _waitForKey) return;
    const float now = curPlayTime();
    // Due beats are moved out before any is judged. Judging calls listeners, and one of them may
    // call Reset, which clears pending and would break a loop still walking through it.
    std::vector<PendingBeat> due;
    for (auto it = pending.begin(); it != pending.end();) {
        // A timed beat due at 5.0 stays queued at 4.9 seconds, unless the score has ended: the
        // clock may not reach its time any more. The other ways are due on the next frame.
        if (it->way != JudgeWay::TimedKeys || now >= it->judgeTime || gameEnded) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const PendingBeat& beat : due) {
        switch (beat.way) {
        case JudgeWay::AtOnce: judgeAtOnce(beat.key); break;
        case JudgeWay::TimedKeys: checkKeyDown(beat.key, beat.pitches, beat.judgeTime); break;
        case JudgeWay::WaitForKeys: waitKeyDown(beat.pitches, beat.key); break;
        case JudgeWay::Recogniser: break;
        }
    }
}

void MusicalNotationLayer::checkKeyDown(int key, const std::vector<int>& pitches) {
    checkKeyDown(key, pitches, curPlayTime());
}

void MusicalNotationLayer::checkKeyDown(int key, const std::vector<int>& pitches, float at) {
    const KeyCheck check = timedKeyCheck(timeWithKeyOnDict, at, pitches);
    if (check.status != beatstatus::wrong) logInfo("all match , delayTime= {}", check.delay);
    // A press answers one beat: the list is emptied after each check, so that a key cannot count
    // again for the next beat.
    timeWithKeyOnDict.clear();
    if (MusicalNotationGamePractice* p = practice.get()) p->dealAudioCallBack(check.status, key, 0);
}

void MusicalNotationLayer::judgeAtOnce(int key) {
    MusicalNotationGamePractice* p = practice.get();
    if (!p) return;
    p->dealAudioCallBack(beatstatus::onTime, key, 0);
    // A beat judged at once earns a point of its own on the live score.
    _curGameScore.curTotalScore += 1;
    if (onGameScoreUpdate) onGameScoreUpdate(_curGameScore);
}

void MusicalNotationLayer::waitKeyDown(const std::vector<int>& pitches, int key) {
    // A pitch shared by both hands is waited for once: 60, 64, 60 becomes 60, 64.
    _waitKeysArr.clear();
    for (int p : pitches)
        if (std::find(_waitKeysArr.begin(), _waitKeysArr.end(), p) == _waitKeysArr.end()) _waitKeysArr.push_back(p);
    _waitIndex = key;
    // Keys already held answer the beat without a stop. The waiting flag is raised after this
    // check, so goOn sees a score that never stood and does not restart it.
    if (checkWaitKeyIsDown()) return;
    _waitForKey = true;
    // The score stands at the beat until its keys are held.
    if (MusicalNotationGameLayer* layer = view()) layer->Pause();
    // Pausing the view stops the score but not the sound, which the MIDI player runs separately.
    MidiPlayer::stop();
}

bool MusicalNotationLayer::checkWaitKeyIsDown() {
    // A pitch once found is off the list for good. Waiting for 60 and 64, the child may press 60,
    // let it go and then press 64, and the beat is answered.
    std::erase_if(_waitKeysArr, [this](int p) {
        return std::find(keyInDownList.begin(), keyInDownList.end(), p) != keyInDownList.end();
    });
    if (!_waitKeysArr.empty()) return false;
    goOn();
    return true;
}

void MusicalNotationLayer::goOn() {
    // Remembered before the flag falls, because it decides below whether the score and the sound
    // have to be started again.
    const bool stood = _waitForKey;
    _waitForKey = false;
    if (MusicalNotationGamePractice* p = practice.get()) p->dealAudioCallBack(beatstatus::onTime, _waitIndex, 0);
    if (!stood) return;
    if (MusicalNotationGameLayer* layer = view()) layer->Play();
    // The sound was stopped, not paused, so it starts again at the score's present time to stay
    // together with it.
    if (enableMIDIPlay) MidiPlayer::startAtTime(curPlayTime());
}

void MusicalNotationLayer::onKeyDown(int note) {
    // A key reported down twice is held once, so a single onKeyUp is enough to release it.
    if (std::find(keyInDownList.begin(), keyInDownList.end(), note) == keyInDownList.end())
        keyInDownList.push_back(note);
    // While waiting, a press answers the standing beat and is not stored with a time, so it cannot
    // be judged a second time.
    if (_waitForKey && isKeyboard(_mnPlayMode) && _mnGameMode == MNGameMode::Study) {
        checkWaitKeyIsDown();
        return;
    }
    // Presses are stored while the score runs, from a keyboard, in Play or BITBranch. Others would
    // pile up with no timed beat to use them.
    if (IsRun() != 1 || !isKeyboard(_mnPlayMode)) return;
    if (_mnGameMode != MNGameMode::Play && _mnGameMode != MNGameMode::BITBranch) return;
    float at = curPlayTime();
    // Two events never share a time: the later is a millisecond on.
    if (std::any_of(timeWithKeyOnDict.begin(), timeWithKeyOnDict.end(),
                    [at](const KeyPress& k) { return k.time == at; }))
        at += 0.001f;
    timeWithKeyOnDict.push_back({at, note});
}

// A key let go is not a key pressed: only presses are judged, from either keyboard.
void MusicalNotationLayer::onKeyUp(int note) { std::erase(keyInDownList, note); }

// ---- What the practice reports ----

void MusicalNotationLayer::onJudged(int status, int beatIndex, int track, int) {
    const MusicalNotationGameLayer* layer = view();
    // Tells the listener which staff was judged: 1 for the combined track, 0 for the main one and
    // when there is no view.
    const int mode = layer && track == layer->CombineTrackIndex() ? 1 : 0;
    // A beat of two staves is judged on each: it is one answer. A beat marked right at once (the app playing it while
    // the child listens, a teacher demonstrating, a lesson being edited) answers nothing of the child's.
    const bool childAnswered = judgeWay(_mnGameMode, _mnPlayMode, isTeacherPlayMode) != JudgeWay::AtOnce;
    // One staff answers for both, so the child's answer is reported once. Beat index 0 is
    // announced as "note 1".
    if (mode == 0 && childAnswered)
        judgedAnswerShown(status >= beatstatus::early, "note " + std::to_string(beatIndex + 1),
                          status >= beatstatus::early ? "the note turns green" : "the note turns red");
    // The score is cut to a whole number, not rounded: 87.9 is passed on as 87.
    if (staveDataCallback) staveDataCallback(beatIndex, status, static_cast<int>(_curGameScore.curTotalScore), mode);
}

void MusicalNotationLayer::onScore(const GameScore& score) {
    // The practice's score replaces the whole copy, including any points judgeAtOnce had added to
    // it.
    _curGameScore = score;
    if (onGameScoreUpdate) onGameScoreUpdate(_curGameScore);
}

void MusicalNotationLayer::onEnd(const GameScore&) {
    logInfo("GameOver");
    // Raised before judgeDue, which then takes timed beats whose moment has not come. Raised
    // later, those last beats would stay queued and be missing from the result.
    gameEnded = true;
    // A beat still waiting for its keys when the score ends is judged with what was pressed.
    judgeDue();
    // The layer's own copy is passed on, not the argument, so that judgements made just above and
    // the points from judgeAtOnce are in it.
    if (onGameOver) onGameOver(_curGameScore);
}

} // namespace pellomar
