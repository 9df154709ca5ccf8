/*
 * Runs a practice session over a multi-track score: it starts and stops the layer, the MIDI player
 * and the backing track together, and judges what the player sounds. The layer reports each
 * micro-beat it reaches; the notes due there become an AudioEvent, which is either dispatched to
 * the audio engine for grading or, in PlayWait, held while the layer waits for the right sound.
 * Engine answers arrive in static callbacks, find the live object through msPractice, and end in
 * dealAudioCallBack, which updates the score, stores a result per beat and colours notes. Load
 * with initData before initUI and initMIDIPlayer, since those work on the parsed score.
 */
#include "notation/multitrack/multi_score_practice.h"

#include "core/audio/audio_manager.h"
#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/rhythm/rhythm_cursor.h"
#include "notation/judge/score_judge.h"
#include "notation/judge/stave_score_rules.h"
#include "notation/multitrack/multi_score_rules.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"
#include "utils/engine/platform_util.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellomar {

namespace {

using namespace MultiScore;

std::string joined(const Array<float>& values) {
    std::string out;
    for (float v : values) out += std::to_string(v) + ",";
    return out;
}

void backgroundTrackEnded(int, float) { logInfo("mp3 play over"); }

} // namespace

void MultiScorePractice::describe(Type<MultiScorePractice>& type) {
    type.field("msLayer", &MultiScorePractice::msLayer)
        .field("backgroundImage", &MultiScorePractice::backgroundImage)
        .field("needInitAudioProcess", &MultiScorePractice::needInitAudioProcess)
        .method("Play", &MultiScorePractice::Play)
        .method("Pause", &MultiScorePractice::Pause)
        .method("Reset", &MultiScorePractice::Reset);
}

float MultiScorePractice::scoreValueOf(int status) { return rhythm::scorerValue(status); }

// ---------------------------------------------------------------------------------------------------------------
// Life

void MultiScorePractice::onCreated() {
    // The engine and score callbacks carry no object, so they reach this practice through
    // msPractice. It has to be set before the audio process starts, or early answers would find
    // nobody to handle them.
    msPractice.reset(this);
    if (MultiScoreLayer* layer = msLayer.get()) {
        layer->onGamePausedDelegate = [this] { OnGamePaused(); };
        layer->onGameOverDelegate = [this] { OnGameOver(); };
        layer->onGameWaitDelegate = [this] { OnGameWait(); };
        layer->onGameGoOnDelegate = [this] { OnGameGoOn(); };
        layer->onSectionOverDelegate = [this] { onSectionOver(); };
        layer->onMicroBeatCollisionDelegate = [this](int i, const std::vector<int>& d) { OnMicroBeatCollisionDelegate(i, d); };
        layer->onVoiceBeatCreateDelegate = [this](int t, int m, int v, int b, Node* n) {
            onVoiceBeatCreateCallback(t, m, v, b, n);
        };
        layer->onMNBeatCreateDelegate = [this](int t, int b, Node* n) { onMNBeatCreateCallback(t, b, n); };
    }
    if (needInitAudioProcess) {
        initAudioProcess();
        startAudioProcess();
    }
}

void MultiScorePractice::onFirstFrame() { initGameScore(); }

void MultiScorePractice::onDestroyed() {
    logInfo("MultiScorePractice OnDestroy");
    // The MIDI player is released whoever set it up, while the audio engine below is freed only by
    // the practice that created it.
    MidiPlayer::free();
    if (needInitAudioProcess && ownsAudio) {
        AudioProcess::stopTrack(audioProcessTrackIndex);
        AudioProcess::pause();
        AudioProcess::free();
    }
    freeGameScore();
    // Another practice may have registered itself before this one is destroyed; clearing the
    // pointer unconditionally would cut that one off from its callbacks.
    if (msPractice.get() == this) msPractice.reset();
    if (AudioManager* sound = AudioManager::Instance()) sound->StopMp3();
}

void MultiScorePractice::initAudioProcess() {
    AudioProcess::resetAudioSession(12);
    // A second engine is refused while one exists; the one that made it frees it.
    const bool running = AudioProcess::AudioPtr() != nullptr;
    AudioProcess::create(32000, 19, 0);
    // Ownership needs both halves: no engine existed before the call, and one exists after it. If
    // creation fails, or an engine was already running, onDestroyed leaves the engine alone.
    ownsAudio = !running && AudioProcess::AudioPtr() != nullptr;
    AudioProcess::audioInit();
    AudioProcess::audioCallBackWith(CallBackDelegate(&MultiScorePractice::audioCallBack), 1);
    AudioProcess::enableChordCal(0);
    AudioProcess::enableTuneCal(0);
    AudioProcess::enableCal(1);
    AudioProcess::start();
    AudioProcess::debugFree(1);
}

void MultiScorePractice::startAudioProcess() {
    // Registers the grading callback again because startChordTune and startTuneProcess install
    // their own; returning from PlayWait to Play depends on this line.
    AudioProcess::audioCallBackWith(CallBackDelegate(&MultiScorePractice::audioCallBack), 1);
    AudioProcess::enableRecognize(1);
    AudioProcess::enableCal(1);
    resetAudioES();
}

// Chooses the engine's output setup from two flags, so call it after either changes. With a
// backing file that is enabled, play type is 1 and ES is on; without one, play type is 0 and ES is
// off on Android but on elsewhere.
void MultiScorePractice::resetAudioES() {
    if (enableBackAudioPlay && hasBackAudioFile) {
        AudioProcess::setPlayType(1);
        AudioProcess::enableES(1);
    } else {
        AudioProcess::setPlayType(0);
        AudioProcess::enableES(PlatformUtil::isAndroid() ? 0 : 1);
    }
}

void MultiScorePractice::stopAudioProcess() {
    // Android keeps the engine and only detaches the callback and recognition, whereas iOS pauses
    // and frees it. On other platforms nothing happens.
    if (PlatformUtil::isAndroid()) {
        AudioProcess::setAndroidCallbackNone();
        AudioProcess::enableRecognize(0);
    } else if (PlatformUtil::isIOS()) {
        AudioProcess::pause();
        AudioProcess::free();
    }
}

// Switches the engine from grading dispatched beats to listening for a chord. Calculation is left
// off here because no notes are known yet; setChordInfor turns it on once there is a beat to wait
// for.
void MultiScorePractice::startChordTune() {
    AudioProcess::audioCallBackWith(ChordCallBackDelegateLocal(&MultiScorePractice::audioCallBackWithValidLocal), 16);
    AudioProcess::startChordTune();
    AudioProcess::enableChordCal(0);
    AudioProcess::enableCal(0);
    if (msLayer) {
        const auto& tracks = msLayer->scoreRender().trackRenderArr;
        // The tuning is widened from bytes to ints for the engine and comes from the first track
        // of the score, not from the main track shown.
        std::vector<int> tune;
        if (!tracks.empty())
            for (uint8_t t : tracks[0].tuneArr) tune.push_back(t);
        AudioProcess::setChordInfor(Array<int>(tune), 0, 0);
    }
}

void MultiScorePractice::stopChordTuneProcess() { AudioProcess::enableChordCal(0); }

void MultiScorePractice::startTuneProcess() {
    AudioProcess::audioCallBackWith(TuneCallBackDelegate(&MultiScorePractice::tuneCallBack), 2);
    AudioProcess::startTune();
    AudioProcess::enableTuneCal(1);
    AudioProcess::enableCal(1);
}

void MultiScorePractice::stopTuneProcess() { AudioProcess::enableTuneCal(0); }

void MultiScorePractice::setBackAudioEnable(bool enable) {
    // The wish is stored even when no file is loaded, so a later initData can act on it through
    // resetAudioES.
    enableBackAudioPlay = enable;
    const int f = enable && hasBackAudioFile ? 1 : 0;
    AudioProcess::setPlayType(f);
    AudioProcess::enableES(f);
}

void MultiScorePractice::turnAudioTrackOn(int track, bool on) {
    if (on) AudioProcess::resumeSilentTrack(track);
    else AudioProcess::silentTrack(track);
}

// ---------------------------------------------------------------------------------------------------------------
// Loading

void MultiScorePractice::initData(const std::string& qvtPath, const std::string& audioPath, int isTieLyrics,
                                  bool isStaves, int headNum) {
    if (MultiScoreLayer* layer = msLayer.get()) {
        layer->clearLayout();
        layer->parseQVT(qvtPath, isStaves, headNum, isTieLyrics != 0);
    }
    // Cleared first so that a score loaded without a usable audio file does not inherit the
    // previous score's backing track.
    hasBackAudioFile = false;
    AudioProcess::stopTrack(audioProcessTrackIndex);
    AudioProcess::clearAllTracks();
    if (!audioPath.empty() && fileExists(audioPath)) {
        hasBackAudioFile = true;
        AudioProcess::enableAPTrackPlay(1);
        // TotalTime is taken from the score just parsed, so the parse above must come before the
        // track is added.
        AudioProcess::addAudioTrackFileName(audioPath, static_cast<int>(TotalTime()),
                                            PlayEndCallbackDelegate(&backgroundTrackEnded));
    }
    // Runs last because it reads hasBackAudioFile, which is settled only by the lines above.
    resetAudioES();
}

void MultiScorePractice::initUI(ShowMode showMode, ScoreType scoreType, int mainTrackIndex, bool showJianpu,
                                bool showLyrics) {
    if (MultiScoreLayer* layer = msLayer.get()) layer->initUI(showMode, scoreType, mainTrackIndex, showJianpu, showLyrics);
}

void MultiScorePractice::setTitle(const std::string& title) {
    if (MultiScoreLayer* layer = msLayer.get()) layer->SetTitle(title);
}

void MultiScorePractice::initMIDIPlayer(bool metronomeOn, bool currentTracksOn, bool allTracksOn) {
    MultiScoreLayer* layer = msLayer.get();
    // The player is built from the layer's parsed score, so without a layer or score this logs and
    // leaves the player, tracks and metronome untouched.
    if (!layer || !layer->MusicScoreRenderPtr()) {
        logError("initMidiPlayer Error");
        return;
    }
    const std::string font = PlatformUtil::isAndroid() ? folders().writable + "/default.sf2"
                                                        : folders().packaged + "/MIDI/default.sf2";
    MidiPlayer::createWithMSRender(layer->MusicScoreRenderPtr(), font);
    if (metronomeOn) turnOnMetronome();
    else turnOffMetronome();
    // allTracksOn wins over currentTracksOn. Otherwise everything is silenced first and then just
    // the shown tracks are switched back on, so tracks left sounding from before do not linger.
    if (allTracksOn) {
        setAllTracks(true);
    } else {
        setAllTracks(false);
        if (currentTracksOn)
            for (const auto& t : layer->ShowTrackList())
                if (t.trackIndex >= 0) MidiPlayer::turnOnTrack(t.trackIndex, -1);
    }
    const auto& instruments = layer->parseInfor().instrumentArr;
    // Only track 1 is checked, and both bounds are included: instrument 72 or 75 is replaced by
    // 25, while 71 and 76 stay. The count test keeps the index valid for scores with a single
    // instrument.
    if (instruments.count() >= 2 && instruments[1] >= 72 && instruments[1] <= 75) {
        logWarning("midi_changeTrackInstrument track={}  instrument={} -> {}", 1, instruments[1], 25);
        MidiPlayer::midi_changeTrackInstrument(1, 25, 0);
    }
}

void MultiScorePractice::setAllTracks(bool on) { MidiPlayer::turnScoreTracks(msLayer ? msLayer->TrackNum() : 0, on); }

void MultiScorePractice::turnOnMetronome() {
    isMetronomeOn = true;
    MidiPlayer::turnMetronome(msLayer ? msLayer->TrackNum() : 0, true);
}

void MultiScorePractice::turnOffMetronome() {
    isMetronomeOn = false;
    MidiPlayer::turnMetronome(msLayer ? msLayer->TrackNum() : 0, false);
}

// ---------------------------------------------------------------------------------------------------------------
// Modes and controls

void MultiScorePractice::setPlayMode(PlayMode mode) {
    // Setting the current mode again does nothing, so callbacks and track switches are not redone.
    // A caller that changed the metronome or tracks by hand keeps those changes.
    if (mode == _curPlayMode) return;
    _curPlayMode = mode;
    if (msLayer) msLayer->CurPlayMode = mode;
    switch (mode) {
    case PlayMode::Play:
    case PlayMode::Section:
        // Chord calculation is stopped before the grading callback goes back in. The score's
        // tracks are muted and the metronome left on, so the player's own notes are what sounds
        // against the beat.
        stopChordTuneProcess();
        startAudioProcess();
        setAllTracks(false);
        turnOnMetronome();
        break;
    case PlayMode::PlayWait:
        // No metronome here, because time stands still at each beat until the player gets it
        // right.
        startChordTune();
        setAllTracks(false);
        turnOffMetronome();
        break;
    case PlayMode::Listen:
        // The audio callback stays as it was; judging stops because OnMicroBeatCollisionDelegate
        // returns early in this mode, so no new beats are sent to the engine.
        stopChordTuneProcess();
        setAllTracks(true);
        turnOffMetronome();
        break;
    case PlayMode::UnSet: break;
    }
}

void MultiScorePractice::playMusic(float at) {
    // Both sources are given the same start time, which keeps the MIDI and the backing track
    // aligned when play resumes in the middle of the score.
    if (enableMIDIPlay) MidiPlayer::startAtTime(at);
    if (enableBackAudioPlay && hasBackAudioFile) {
        AudioProcess::setTrackStartTime(0, at);
        AudioProcess::playTrack(audioProcessTrackIndex);
        // Remembers that the track was really started, so stopMusic and SetSpeed touch it only
        // while it is in use.
        backPlaying = true;
    }
}

void MultiScorePractice::stopMusic() {
    MidiPlayer::stop();
    if (backPlaying) {
        AudioProcess::stopTrack(audioProcessTrackIndex);
        backPlaying = false;
    }
}

void MultiScorePractice::Play() {
    MultiScoreLayer* layer = msLayer.get();
    if (!layer) return;
    // A beat is still being waited for, typically after Pause switched chord calculation off.
    // Listening is armed again for the same event and the layer is not advanced, so the player
    // cannot skip the beat by pausing.
    if (_curPlayMode == PlayMode::PlayWait && _curTuneAudioEvent) {
        startChordTune();
        setChordInfor(audioEvent);
        return;
    }
    // A new run after the end starts from nothing: its grade is not mixed with the last one's.
    if (layer->IsGameEnd() || runEnded) {
        playResultDict.clear();
        _resetGameScore();
        runEnded = false;
    }
    // The layer starts first and the music then takes its position from it, so the sound follows
    // the layer's clock and not the other way round.
    layer->Play();
    playMusic(layer->CurPlayTime());
    isPause = 0;
}

void MultiScorePractice::Pause() {
    if (MultiScoreLayer* layer = msLayer.get()) layer->Pause();
    // The waited event itself is kept, which is what lets Play pick up the same beat again.
    if (_curPlayMode == PlayMode::PlayWait) stopChordTuneProcess();
    stopMusic();
}

// Pauses only a running layer and records that in isPause. Pause alone does not set the flag, so
// Resume restarts what was halted here and leaves a plain Pause in force.
void MultiScorePractice::setPause() {
    if (msLayer && msLayer->IsRun() == 1) {
        isPause = 1;
        Pause();
    }
}

void MultiScorePractice::Resume() {
    if (isPause == 1) Play();
}

// Forgets everything tied to the previous take: the first-beat mark, the waited beat, the last
// sounds used to spot repeats, the stored results and the score. The layer is rewound last, when
// no old state is left for it to meet.
void MultiScorePractice::Reset() {
    _isFirstBeat = true;
    _curTuneAudioEvent.reset();
    lastSoundArr.clear();
    isPause = 0;
    _showPlayResultMode = false;
    playResultDict.clear();
    _resetGameScore();
    if (msLayer) msLayer->Reset(false);
}

void MultiScorePractice::ResetCurrentLine() {
    _isFirstBeat = true;
    isPause = 0;
    playResultDict.clear();
    _resetGameScore();
    if (msLayer) msLayer->ResetCurrentLine();
}

void MultiScorePractice::GoOnNextSection() {
    _isFirstBeat = true;
    playResultDict.clear();
    _resetGameScore();
    if (msLayer) msLayer->GoOnNextSection();
}

void MultiScorePractice::SetProgress(float value) {
    if (msLayer) msLayer->SetProgress(value);
}

void MultiScorePractice::SetSpeed(float speed) {
    if (msLayer) msLayer->setSpeed(speed);
    MidiPlayer::setSpeed(speed);
    if (backPlaying) AudioProcess::setTrackSpeed(audioProcessTrackIndex, speed);
}

void MultiScorePractice::SetTempo(int tempo) {
    const int own = msLayer ? msLayer->scoreRender().tempo : 0;
    // A zero or negative tempo on either side has no meaningful ratio and is ignored, which also
    // avoids dividing by zero.
    if (own <= 0 || tempo <= 0) return;
    // Speed is a ratio to the score's own tempo: asking for 120 on a score written at 80 gives
    // 1.5.
    SetSpeed(static_cast<float>(tempo) / static_cast<float>(own));
}

void MultiScorePractice::showPlayResultMode(bool on) {
    // Set before the layer reset, so beat nodes created from then on are coloured from
    // playResultDict. Unlike Reset, this keeps the stored results, since they are what is to be
    // shown.
    _showPlayResultMode = on;
    if (msLayer) msLayer->Reset(on);
}

void MultiScorePractice::setHandMode(HandMode hand) {
    if (!msLayer) return;
    msLayer->setHandMode(hand);
    // Only a note being waited for is judged again for the new hand; before play there is none.
    if (_curPlayMode == PlayMode::PlayWait && _curTuneAudioEvent)
        OnMicroBeatCollisionDelegate(msLayer->CurMicroBeatIndex(), {});
}

void MultiScorePractice::OnGamePaused() {
    stopMusic();
    if (onGamePausedDelegate) onGamePausedDelegate();
}

void MultiScorePractice::OnGameWait() {
    stopMusic();
    if (onGameWaitedDelegate) onGameWaitedDelegate();
}

void MultiScorePractice::OnGameGoOn() {
    // The wait is over, so the event is dropped before the music restarts; leaving it would make
    // the next Play treat the beat as still pending.
    _curTuneAudioEvent.reset();
    if (msLayer) playMusic(msLayer->CurPlayTime());
    if (onGameGoOnDelegate) onGameGoOnDelegate();
}

void MultiScorePractice::OnGameOver() {
    // The score is left standing for the listener and for the result view; the next Play sees this
    // flag and clears it.
    runEnded = true;
    if (onGameOverDelegate) onGameOverDelegate(_curGameScore);
}

void MultiScorePractice::onSectionOver() {
    if (onGameSectionOverDelegate) onGameSectionOverDelegate(_curGameScore);
}

// ---------------------------------------------------------------------------------------------------------------
// Judging

void MultiScorePractice::OnMicroBeatCollisionDelegate(int microBeatIndex, const std::vector<int>&) {
    // Turns the micro-beat just reached into one AudioEvent. It gathers the beats that the chosen
    // hand has to play on the shown tracks, merges their notes, then dispatches the event or waits
    // on it according to the mode. The list of indexes passed by the layer is not used.
    MultiScoreLayer* layer = msLayer.get();
    if (!layer || _curPlayMode == PlayMode::Listen) return;
    const auto& list = layer->ShowTrackList();
    if (list.empty()) return;
    // Clamped because the main index may lie outside the shown list: with two tracks shown, index
    // 3 becomes 1. The empty list was ruled out above, so the upper bound is at least 0.
    const int entryPos = std::clamp(layer->CurMainTrackIndex(), 0, static_cast<int>(list.size()) - 1);
    const int main = list[size_t(entryPos)].trackIndex;
    const int lower = list.size() > 1 ? list[1].trackIndex : -1;
    const MicroBeatEntries e = layer->getBeatIndexWithMicroBeatIndex(microBeatIndex);
    const HandMode hand = layer->CurHandMode();
    const int line = lineOfMicroBeat(microBeatIndex);
    std::vector<BeatRender> beats;
    for (int k = 0; k < e.count(); ++k) {
        const int track = e.track[size_t(k)];
        for (const auto& entry : list) {
            // Chord names and lyrics are shown but not played, so they add no notes to judge.
            if (entry.trackIndex != track || entry.trackType == TrackType::ChordName || entry.trackType == TrackType::Lyrics)
                continue;
            if (hand == HandMode::RightHand && track != main) continue;
            if (hand == HandMode::LeftHand && track != lower) continue;
            BeatRender b;
            try {
                // Voice 0 means the track's main beats and is looked up by beat alone. Higher
                // numbers are extra voices, counted from 1 in the entry but from 0 in the lookup,
                // hence the minus one; they also need the measure.
                if (e.voice[size_t(k)] == 0) b = layer->getBeatRender(track, e.beat[size_t(k)]);
                else
                    b = layer->getVoiceBeatRender(track, layer->_measureIndexWithMicroBeatIndex(microBeatIndex, line),
                                                  e.voice[size_t(k)] - 1, e.beat[size_t(k)]);
            } catch (const std::out_of_range&) {
                // An entry that points outside the rendered beats is skipped, so the remaining
                // entries at this micro-beat are still judged.
                continue;
            }
            if (!b.isEmpty) beats.push_back(b);
        }
    }
    if (beats.empty()) {
        // Nothing to play here, for instance a rest or a beat of the other hand. PlayWait must not
        // keep waiting on an older event, so it is dropped, the hit count restarts and the
        // listener is told that play goes on.
        if (_curPlayMode == PlayMode::PlayWait) {
            _curTuneAudioEvent.reset();
            tuneOKTimes = 0;
            if (onGameGoOnDelegate) onGameGoOnDelegate();
        }
        return;
    }
    AudioEvent ev;
    std::vector<int> sounds, pitches;
    int tabBeat = -1;
    if (beats.size() == 1) {
        sounds = beats[0].soundArr.vector();
        pitches = beats[0].pitchArr.vector();
        ev.duration = beats[0].beatTime;
        if (list[0].trackType == TrackType::GuitarTabs) tabBeat = beats[0].beatRenderIndex;
    } else {
        // Starts at the largest float so the loop ends with the shortest beat: 0.5 and 0.25
        // sounding together give 0.25.
        ev.duration = std::numeric_limits<float>::max();
        for (const BeatRender& b : beats) {
            sounds.insert(sounds.end(), b.soundArr.begin(), b.soundArr.end());
            pitches.insert(pitches.end(), b.pitchArr.begin(), b.pitchArr.end());
            ev.duration = std::min(ev.duration, b.beatTime);
        }
    }
    ev.soundArr = Array<int>(sounds);
    // This is the micro-beat index, not a beat index within a track; acceptWaitedBeat hands it
    // back to dealAudioCallBack, which looks the entries up again.
    ev.beatIndex = microBeatIndex;
    ev.timeStamp = AudioProcess::getTimeStamp();
    if (const auto* r = &layer->scoreRender(); main >= 0 && main < r->trackRenderArr.count()) {
        ev._tuneArr = r->trackRenderArr[size_t(main)].tuneArr;
        ev._adKey = r->trackRenderArr[size_t(main)]._adKey;
    }
    ev.sfftFlag = 1;
    ev.sfft_isFirst = _isFirstBeat ? 1 : 0;
    _isFirstBeat = false;
    ev.sfft_referFreArr = AudioProcess::convertPitchArrToFreArr(Array<int>(pitches));
    // Compared with the sounds of the previous judged micro-beat, so lastSoundArr may be replaced
    // only further down, after this and the tablature step.
    ev.sfft_isBeforeSame = sounds == lastSoundArr ? 1 : 0;
    ev.sfft_enableDetectEndPoint = 1;
    ev.sfft_validFreArr = Array<float>::emptyArray();
    // Beat 0 is left out because tablatureStep compares with the beat before it.
    if (tabBeat > 0) tablatureStep(tabBeat, ev);
    lastSoundArr = sounds;
    lastPitchArr = pitches;
    // Kept so that Play can hand the same notes to the engine again after a pause.
    audioEvent = ev;
    if (enableAudioProcess) {
        _curTuneAudioEvent.reset();
        if (_curPlayMode == PlayMode::Play || _curPlayMode == PlayMode::Section) {
            dispatchGameAudioEvent(ev);
        } else if (_curPlayMode == PlayMode::PlayWait) {
            // Stored before the layer is halted, so the pending beat is already known to whatever
            // the wait sets off. The engine gets its notes last.
            _curTuneAudioEvent = ev;
            layer->Wait();
            setChordInfor(ev);
        }
    }
    if (onBeatCollisionDelegate) onBeatCollisionDelegate(ev, pitches);
}

// Refines a single tablature beat: decides whether the engine should look for a fresh attack, and
// works out which strings may still ring from earlier beats. The caller has already checked that
// the layer exists and that the track list is not empty.
void MultiScorePractice::tablatureStep(int b, AudioEvent& ev) {
    MultiScoreLayer* layer = msLayer.get();
    const auto& tracks = layer->scoreRender().trackRenderArr;
    const int main = layer->ShowTrackList()[0].trackIndex;
    if (main < 0 || main >= tracks.count()) return;
    const auto& beats = tracks[size_t(main)].beatRenderArr;
    if (b <= 0 || b >= beats.count()) return;
    const BeatRender& cur = beats[size_t(b)];
    const BeatRender& prev = beats[size_t(b - 1)];
    const bool curStroke = cur.upStroke || cur.downStroke, prevStroke = prev.upStroke || prev.downStroke;
    // In a fast run of the same strokes, attack detection is switched off on every second one.
    // Four equal strokes of 0.1 following a different beat give 1, 0, 1, 0: the first is not a
    // repeat, the second is switched off, the third sees _lastDetect false and is on again, the
    // fourth is off.
    if (ev.sfft_isBeforeSame == 1 && prevStroke && cur.beatTime < 0.2f && prev.beatTime < 0.2f && _lastDetect &&
        curStroke)
        ev.sfft_enableDetectEndPoint = 0;
    _lastDetect = ev.sfft_enableDetectEndPoint == 1;
    // One slot per string: -1 is free, -2 is being played by the current beat, and 0 or more is
    // the number of an earlier sound still ringing.
    std::vector<int> ring(ev._tuneArr.size(), -1);
    auto mark = [&ring](const Array<int>& sounds, int value, bool onlyFree) {
        // Sounds are flat pairs of a string counted from 1 and its number, so an odd value at the
        // end is ignored. Strings outside the tuning are skipped.
        for (size_t i = 0; i + 1 < sounds.size(); i += 2) {
            const int s = sounds[i] - 1;
            if (s < 0 || s >= static_cast<int>(ring.size())) continue;
            if (onlyFree && ring[size_t(s)] != -1) continue;
            ring[size_t(s)] = value < -1 ? value : sounds[i + 1];
        }
    };
    // Marked first, because a string played now cannot also carry an older sound.
    mark(cur.soundArr, -2, false);
    // Walks from the nearest beat backwards, filling free strings only, so the latest sound on a
    // string wins. Empty beats and beats with the same sounds as the current one add nothing and
    // are passed over. The walk stops above index 0.
    for (int j = b - 1; j >= 1; --j) {
        const BeatRender& o = beats[size_t(j)];
        if (o.isEmpty || o.soundArr == cur.soundArr) continue;
        // Long beats measure from start to start: with length 0.5 at 4.0, a beat at 3.5 is near
        // (0.5) and one at 3.25 is not (0.75). Short beats measure from the earlier beat's end:
        // with length 0.25 at 4.0, one at 3.5 lasting 0.25 leaves a gap of 0.25, under the limit
        // of 0.75.
        const bool near = cur.beatTime > 0.25f ? cur.beatOffsetTime - o.beatOffsetTime < 0.75f
                                               : cur.beatOffsetTime - (o.beatTime + o.beatOffsetTime) < 1 - cur.beatTime;
        // Stopping instead of skipping relies on beats being stored in time order, where anything
        // earlier is farther away still.
        if (!near) break;
        mark(o.soundArr, 0, true);
    }
    std::vector<int> ringing;
    for (size_t s = 0; s < ring.size(); ++s)
        if (ring[s] >= 0) {
            ringing.push_back(static_cast<int>(s) + 1);
            ringing.push_back(ring[s]);
        }
    ev.sfft_tieFreArr = AudioProcess::convertSoundArrToFreArr(ev._tuneArr, Array<int>(ringing), 0);
    ev.sfft_validFreArr = AudioProcess::validFreArr(ev._tuneArr, ev.soundArr, static_cast<int>(ring.size()), 0,
                                                    ev.sfft_referFreArr, ev.sfft_tieFreArr);
}

void MultiScorePractice::dispatchGameAudioEvent(const AudioEvent& event) { AudioProcess::audioDispatch(event); }

void MultiScorePractice::audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int, int) {
    logInfo("___AudioProcess___ audioCallBack status={} index={} isExistEndPoint={} offsetTime={}", status, reserve,
            isExistEndPoint, offsetTime);
    // The raw status is mapped with its offset here, and plain values are captured, so nothing
    // belonging to the engine is needed once the task runs.
    const int mapped = AudioProcess::getNewStatus(status, offsetTime);
    // Answers may come on the engine's thread: they reach the practice that is live when they are handled.
    auto deliver = [mapped, reserve, isExistEndPoint, offsetTime] {
        MultiScorePractice* p = msPractice.get();
        // An answer that arrives late is dropped if the practice is gone or its layer is hidden.
        if (!p || !p->msLayer || !p->msLayer->node().activeInHierarchy()) return;
        p->dealAudioCallBack(mapped, reserve, isExistEndPoint, offsetTime);
    };
    if (Engine::exists()) Engine::current().queue().post(deliver);
}

int MultiScorePractice::lineOfMicroBeat(int m) const {
    const MultiScoreLayer* layer = msLayer.get();
    if (!layer) return 0;
    const auto& lines = layer->lines();
    for (const auto& L : lines)
        if (L.microBeatStartIndex <= m && m <= L.microBeatEndIndex) return L.index;
    return layer->CurLineIndex();
}

// Handles one verdict for micro-beat m, from the engine or from acceptWaitedBeat. The score is
// updated once per verdict, however many beats sound there, while results and colours are set for
// each beat the hand plays.
void MultiScorePractice::dealAudioCallBack(int status, int m, int, int offset) {
    MultiScoreLayer* layer = msLayer.get();
    if (!layer) return;
    logInfo("___AudioProcess___ dealAudioCallBack beatIndex={} status={}", m, status);
    if (onAudioCallbackDelegate) onAudioCallbackDelegate(m, status);
    updateGameScore(status);
    // Played for a grade, the notes keep their colours until the take ends: only a verdict shown now is an answer.
    if (_curPlayMode != PlayMode::Play)
        judgedAnswerShown(status >= 1, "beat " + std::to_string(m + 1),
                          status >= 1 ? "the note turns green" : "the note turns red");
    const auto& list = layer->ShowTrackList();
    const int upper = list.empty() ? -1 : list[0].trackIndex, lower = list.size() > 1 ? list[1].trackIndex : -1;
    // A voice beat is kept under the line of its own micro-beat, which play may have left by now.
    const int line = lineOfMicroBeat(m);
    const MicroBeatEntries e = layer->getBeatIndexWithMicroBeatIndex(m);
    for (int k = 0; k < e.count(); ++k) {
        const int track = e.track[size_t(k)], voice = e.voice[size_t(k)], beat = e.beat[size_t(k)];
        if (!handPlays(layer->CurHandMode(), track, upper, lower)) continue;
        // These keys must be built exactly as in the beat-create callbacks below, or stored
        // results are not found when nodes are created again. Main beats need no line or measure;
        // voice beats need both.
        const std::string key = voice == 0 ? beatKey(track, beat)
                                           : voiceBeatKey(line, track, layer->_measureIndexWithMicroBeatIndex(m, line),
                                                          voice, beat);
        // A beat judged again replaces its earlier result.
        playResultDict[key] = PlayResult(status, offset);
        if (_curPlayMode != PlayMode::Play)
            layer->changeBeatNodeColor(status, track, voice, beat, m, true, line, false);
    }
}

void MultiScorePractice::setChordInfor(const AudioEvent& event) {
    std::string text;
    for (int v : event.soundArr) text += std::to_string(v) + ",";
    logInfo("____AudioProcess___ audioProcess_setChordFreArr  soundArr={}", text);
    AudioProcess::setChordFreArr(event.soundArr, false);
    AudioProcess::enableChordCal(1);
    AudioProcess::enableCal(1);
}

void MultiScorePractice::audioCallBackWithValidLocal(Array<int>, Array<float> freArr, int status, int, int validStatus) {
    // Both conditions are needed: the chord matched and the validity check returned 0.
    const bool ok = status == 1 && validStatus == 0;
    logInfo("___AudioProcess___ audioCallBackWithValidLocal {} freArr={}", ok ? "成功 status=1 " : "失败 status=0",
            joined(freArr));
    if (MultiScorePractice* p = msPractice.get()) p->dealChordTuneCallback(ok ? 1 : 0, freArr);
}

void MultiScorePractice::chordTuneCallback(const void* ptr, int length) {
    // The buffer is converted into tone data, and only its first element is judged; an empty
    // result is ignored and does not count as a miss.
    const Array<ToneData> data = AudioProcess::convertToneDataArr(ptr, length);
    if (data.empty()) return;
    const ToneData& d = data[0];
    const bool ok = d.chord_status == 1 && d.chord_validStatus == 0;
    logInfo("___AudioProcess___ chordTuneCallback {} freArr={}", ok ? "成功 status=1 " : "失败 status=0 ",
            joined(d.chord_freArr));
    if (MultiScorePractice* p = msPractice.get()) p->dealChordTuneCallback(ok ? 1 : 0, d.chord_freArr);
}

void MultiScorePractice::tuneCallBack(float fre, float) {
    logInfo("___AudioProcess___ tuneCallBack={}", fre);
    if (MultiScorePractice* p = msPractice.get()) p->dealTuneCallbak(fre);
}

// Must be called with a waited event present; both callers check that first. The index is copied
// out before the event is dropped, and the drop comes before GoOn, because clearing afterwards
// could wipe the next beat the layer starts waiting for.
void MultiScorePractice::acceptWaitedBeat() {
    const int beat = _curTuneAudioEvent->beatIndex;
    dealAudioCallBack(5, beat, 0, 0);
    _curTuneAudioEvent.reset();
    tuneOKTimes = 0;
    if (MultiScoreLayer* layer = msLayer.get()) layer->GoOn();
}

void MultiScorePractice::dealChordTuneCallback(int success, const Array<float>& freArr) {
    if (!_curTuneAudioEvent) return;
    if (!success) {
        tuneOKTimes = 0;
        return;
    }
    ++tuneOKTimes;
    // A lone frequency must succeed twice in a row, several at once only one time. With one
    // frequency, hit, miss, hit, hit counts 1, 0, 1, 2 and is accepted on the fourth answer.
    const int needed = freArr.count() <= 1 ? 2 : 1;
    if (tuneOKTimes >= needed) acceptWaitedBeat();
}

void MultiScorePractice::dealTuneCallbak(float fre) {
    if (!_curTuneAudioEvent) return;
    for (float expected : _curTuneAudioEvent->sfft_referFreArr)
        if (std::abs(fre - expected) < 7) {
            acceptWaitedBeat();
            // Accepting the beat destroys the event whose frequencies this loop is walking, so the
            // loop must end here.
            return;
        }
}

void MultiScorePractice::onMNBeatCreateCallback(int track, int beat, Node* node) {
    auto it = playResultDict.find(beatKey(track, beat));
    if (it == playResultDict.end() || !msLayer) return;
    // Results are stored during play but painted onto new nodes only in the result view, so a
    // fresh take does not show colours of stored beats.
    if (!_showPlayResultMode) return;
    msLayer->changeBeatNodeObjColor(node, it->second.status, true);
}

void MultiScorePractice::onVoiceBeatCreateCallback(int track, int measure, int voice, int beat, Node* node) {
    if (!msLayer) return;
    // The line is derived from the measure here but from the micro-beat when the result is stored;
    // the two must agree for the key to match.
    const int line = msLayer->_lineIndexWithMeasureIndex(measure);
    auto it = playResultDict.find(voiceBeatKey(line, track, measure, voice, beat));
    if (it == playResultDict.end() || !_showPlayResultMode) return;
    msLayer->changeBeatNodeObjColor(node, it->second.status, true);
}

// ---------------------------------------------------------------------------------------------------------------
// Score keeper

void MultiScorePractice::initGameScore() {
    GameScoreClass::init(stavescore::statusLevels());
    GameScoreClass::addRule(stavescore::rules(), 0);
    // The score keeper outlives no assumption about this object: the handler looks up the live
    // practice on each update instead of capturing this.
    GameScoreClass::OnGameScoreUpdate = [](const GameScore& score) {
        if (MultiScorePractice* p = msPractice.get()) p->OnGameScoreUpdate(score);
    };
}

void MultiScorePractice::updateGameScore(int status) { GameScoreClass::update(scoreValueOf(status)); }

void MultiScorePractice::OnGameScoreUpdate(const GameScore& score) {
    // The copy is what OnGameOver and onSectionOver pass on, so it has to be stored before the
    // listener runs.
    _curGameScore = score;
    if (onGameScoreUpdateDelegate) onGameScoreUpdateDelegate(score);
}

void MultiScorePractice::_resetGameScore() {
    // The local copy and the keeper's own totals are cleared together; otherwise the next verdict
    // would bring the old totals back.
    _curGameScore = GameScore{};
    GameScoreClass::resetData();
}

void MultiScorePractice::freeGameScore() { GameScoreClass::free(); }

} // namespace pellomar
