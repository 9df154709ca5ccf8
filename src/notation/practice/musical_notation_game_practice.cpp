/*
 * Beats reported by the layer become expected-note events for the audio engine, and the engine's
 * judgements come back as colours, hook calls and points. An integer key made from the hook's x
 * ties the two ends together: beatIndexMap holds which beat of each part stands behind a key, and
 * a judgement whose key is not there is dropped. The engine's callback is static, so it finds its
 * object through thisPractice and passes the work to the main queue. The layer's own clock governs
 * the rest, as background tracks and MIDI are started from its play time. The layer must be set
 * before data is loaded, and Reset empties the keys between runs.
 */
#include "notation/practice/musical_notation_game_practice.h"

#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "engines/score/qvt_util.h"
#include "engines/score/render_tree.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"
#include "utils/engine/platform_util.h"

#include <charconv>
#include <cmath>

namespace pellomar {

namespace {

// The scorer's status values and rule rows.
const Array<float> kStatusValues(std::vector<float>{20, 40, 60});
const Array<Array<float>> kScoreRules(std::vector<Array<float>>{Array<float>(std::vector<float>{1, 5, 30, 40, 70}),
                                                                Array<float>(std::vector<float>{1, 10, 35, 45, 70})});

/// The event key of a hook's x.
int eventKey(float x) { return std::abs(static_cast<int>(std::ceil(x))); }

/// One half of a "first-second" entry: the beat, or -1 for "null" or anything that is not a number.
int beatOf(const std::string& entry, int part) {
    // An entry is split at its first dash: "7-null" gives 7 for part 0 and -1 for part 1. An entry
    // without a dash gives -1 for both.
    const auto dash = entry.find('-');
    if (dash == std::string::npos) return -1;
    const std::string piece = part == 0 ? entry.substr(0, dash) : entry.substr(dash + 1);
    int beat = -1;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), beat);
    // The whole piece has to be a number, so "12x" gives -1 just as an empty piece does.
    return error == std::errc{} && end == piece.data() + piece.size() ? beat : -1;
}

std::vector<int> toVector(const Array<int>& a) { return std::vector<int>(a.begin(), a.end()); }

} // namespace

void MusicalNotationGamePractice::describe(Type<MusicalNotationGamePractice>& type) {
    type.field("mnLayer", &MusicalNotationGamePractice::mnLayer)
        .field("needInitAudio", &MusicalNotationGamePractice::needInitAudio)
        .field("needInitMidiPlayer", &MusicalNotationGamePractice::needInitMidiPlayer)
        .field("recognizeType", &MusicalNotationGamePractice::recognizeType)
        .method("Play", &MusicalNotationGamePractice::Play)
        .method("Pause", &MusicalNotationGamePractice::Pause)
        .method("PlayOrPause", &MusicalNotationGamePractice::PlayOrPause)
        .method("Reset", &MusicalNotationGamePractice::Reset)
        .method("SetSpeed", &MusicalNotationGamePractice::SetSpeed)
        .method("TurnMidiMetronomeOn", &MusicalNotationGamePractice::TurnMidiMetronomeOn);
}

void MusicalNotationGamePractice::onCreated() {
    thisPractice.reset(this);
    // A game that switched judgements off for a while may have been left before it switched them on again: a new
    // practice starts by taking them, or its game would never hear the child.
    needAudioCallBack = true;
    // The layer may not be assigned yet at this point. The hook-up is therefore tried again on the
    // first frame and in initUI and initData.
    hookLayer();
    GameScoreClass::init(kStatusValues);
    GameScoreClass::addRule(kScoreRules, 0);
    // The practice is looked up at each update instead of being captured, so the score goes to the
    // one that is current at that moment.
    GameScoreClass::OnGameScoreUpdate = [](const GameScore& score) {
        if (MusicalNotationGamePractice* p = thisPractice.get()) p->onScoreUpdate(score);
    };
}

// Enabling a practice again makes it the receiver of judgements, even if another one was created
// in the meantime.
void MusicalNotationGamePractice::onEnabled() { thisPractice.reset(this); }

void MusicalNotationGamePractice::hookLayer() {
    MusicalNotationGameLayer* layer = mnLayer.get();
    // Calling this repeatedly costs nothing: a layer already hooked is left alone, while a newly
    // assigned one gets the handlers.
    if (!layer || hooked.get() == layer) return;
    hooked.reset(layer);
    // Single collisions get an empty handler. The combined event does the work, because it brings
    // the beats of both parts in one map.
    layer->onBeatCollisionEvent = bind(this, [](float, int, int) {});
    layer->onCombineBeatCollisionEvent = bind(this, &MusicalNotationGamePractice::OnBeatCollisionEvent);
    layer->onGameOverEvent = bind(this, &MusicalNotationGamePractice::OnGameOverEvent);
    layer->onScrollViewChangedEvent = bind(this, &MusicalNotationGamePractice::OnScrollViewChangedEvent);
}

void MusicalNotationGamePractice::onFirstFrame() {
    hookLayer();
    if (needInitAudio) initAudioProcess();
    // This runs whether or not the engine was created here, so a practice that uses an engine set
    // up elsewhere still registers its callback and recognition type.
    startAudioProcess();
}

void MusicalNotationGamePractice::initAudioProcess() {
    AudioProcess::resetAudioSession(12);
    if (needInitAudio) AudioProcess::create(32000, 3, 0);
    AudioProcess::audioInit();
    AudioProcess::audioCallBackWith(CallBackDelegate(&MusicalNotationGamePractice::audioCallBack), 1);
    AudioProcess::start();
    AudioProcess::debugFree(1);
}

void MusicalNotationGamePractice::startAudioProcess() {
    AudioProcess::audioCallBackWith(CallBackDelegate(&MusicalNotationGamePractice::audioCallBack), 1);
    AudioProcess::enableRecognize(1);
    AudioProcess::setRecognizeType(recognizeType);
    AudioProcess::enableCal(1);
    resetAudioES();
}

void MusicalNotationGamePractice::stopAudioProcess() {
    // Off Android this returns at once and leaves the callback and the recognition switch as they
    // are.
    if (!PlatformUtil::isAndroid()) return;
    AudioProcess::setAndroidCallbackNone();
    AudioProcess::enableRecognize(0);
}

void MusicalNotationGamePractice::onDestroyed() {
    // The callback is detached before the engine it belongs to is stopped and freed. An engine or
    // MIDI player that this component did not set up is left to its owner.
    stopAudioProcess();
    if (needInitAudio) {
        AudioProcess::stopAllTracks();
        AudioProcess::pause();
        AudioProcess::free();
    }
    if (needInitMidiPlayer) {
        MidiPlayer::stop();
        MidiPlayer::free();
    }
    GameScoreClass::free();
    GameScoreClass::OnGameScoreUpdate = nullptr;
    // A newer practice may already have taken this place, and clearing it unconditionally would
    // cut that one off from its judgements.
    if (thisPractice.get() == this) thisPractice.reset();
}

// ---- Set-up ----

void MusicalNotationGamePractice::initUI(float baseNoteWidth, float lineSpaceHeight, float trackSpace,
                                         int headMeasureNum, bool multipleMode, float cursorOffset, bool gameMode,
                                         bool isDrawNoteTail, bool haveSectionTip) {
    hookLayer();
    if (MusicalNotationGameLayer* layer = mnLayer.get())
        layer->initUI(baseNoteWidth, lineSpaceHeight, trackSpace, headMeasureNum, multipleMode, cursorOffset, gameMode,
                      isDrawNoteTail, haveSectionTip);
}

bool MusicalNotationGamePractice::initData(const std::string& qvtPath) {
    hookLayer();
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!layer) return false;
    const bool loaded = layer->initData(qvtPath);
    // The player is built from the layer's score render, so this has to follow the loading. It
    // starts with the metronome off and the practised tracks sounding.
    if (needInitMidiPlayer) initMIDIPlayer(false, true);
    return loaded;
}

void MusicalNotationGamePractice::initRender() {
    // The play time is set to the value it already has, so the position does not move.
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->setPlayTime(layer->CurPlayTime());
}

void MusicalNotationGamePractice::initMIDIPlayer(bool metronomeOn, bool curTrackOn) {
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!layer) return;
    MidiPlayer::createWithMSRender(layer->MusicScoreRenderPtr(), MidiPlayerManager::defaultSoundFont());
    if (metronomeOn) turnOnMetronome();
    else turnOffMetronome();
    // All score tracks are silenced first, then the practised ones are switched back on. With
    // three tracks, current 0 and combined 1, the loop silences 0 to 2 and tracks 0 and 1 return.
    // The metronome's track, 3 here, is outside the loop and keeps the state set just before.
    for (int t = 0; t < layer->TrackNum(); ++t) MidiPlayer::turnOffTrack(t, -1);
    if (curTrackOn) {
        MidiPlayer::turnOnTrack(layer->CurTrackIndex(), -1);
        // An index of -1 means that there is no combined track.
        if (layer->CombineTrackIndex() != -1) MidiPlayer::turnOnTrack(layer->CombineTrackIndex(), -1);
    }
}

// ---- Play control ----

void MusicalNotationGamePractice::Play() {
    // The next event sent to the engine will be marked as the first of a stretch of playing. This
    // happens on resuming after a pause too.
    _isFirstBeat = true;
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->Play();
    _playBG();
    _playMIDI();
}

void MusicalNotationGamePractice::Pause() {
    // No position is stored here: the next Play reads the layer's play time again and starts the
    // tracks and the MIDI player from it.
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->Pause();
    if (hasBackAudioFile) _stopBG();
    MidiPlayer::stop();
}

void MusicalNotationGamePractice::PlayOrPause() {
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (layer && layer->IsRun() == 1) Pause();
    else Play();
}

void MusicalNotationGamePractice::Reset() {
    // A judgement still on its way from the run before has no beat of this run to colour.
    beatIndexMap.clear();
    // These sets must be emptied together with the map. A key left in unansweredKeys would make
    // dealAudioCallBack drop the judgement of an event that gets the same key in the next run.
    answeredKeys.clear();
    unansweredKeys.clear();
    _resetGameScore();
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->Reset();
}

void MusicalNotationGamePractice::SetSpeed(float speed) {
    // The speed is kept because _playBG needs it to decide whether tracks tied to their own speed
    // may start.
    playSpeed = speed;
    MidiPlayer::setSpeed(speed);
    if (!backTracksAtOwnSpeedOnly) AudioProcess::setTrackSpeed(speed);
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->setSpeed(speed);
}

void MusicalNotationGamePractice::onFrame() {
    MusicalNotationGameLayer* layer = mnLayer.get();
    // The background tracks may be waiting for the lead-in to end, which is checked on each frame
    // while the score runs.
    if (layer && layer->IsRun() == 1) _skipBgAudioTime();
}

// ---- Background audio ----

void MusicalNotationGamePractice::AddAudioTrackPath(const std::string& filePath, bool clear) {
    AddAudioTrackPath(filePath, clear, 1);
}

void MusicalNotationGamePractice::AddAudioTrackPath(const std::string& filePath, bool clear, float lengthShare) {
    // A missing file adds nothing, and it also leaves the earlier tracks in place, even with clear
    // set.
    if (fileExists(filePath)) {
        logInfo("add backAudioPath = {}", filePath);
        hasBackAudioFile = true;
        if (clear) {
            AudioProcess::clearAllTracks();
            audioTrackNum = 0;
        }
        // A share of zero or less counts as 1. With a total of 60 and a share of 1.5 the length is
        // 90, handed over as 95 with the margin of 5. Without a layer the total is 0 and only the
        // margin remains.
        const float total = (mnLayer ? mnLayer->TotalTime() : 0) * (lengthShare > 0 ? lengthShare : 1);
        AudioProcess::addAudioTrackFileName(filePath, static_cast<int>(total) + 5, PlayEndCallbackDelegate{});
        // This count has to match the engine's tracks, since startBackgroundAt addresses them by
        // the indices from 0 up to it.
        ++audioTrackNum;
    }
    resetAudioES();
}

void MusicalNotationGamePractice::ClearAudioTracks() {
    hasBackAudioFile = false;
    audioTrackNum = 0;
    AudioProcess::stopAllTracks();
    AudioProcess::clearAllTracks();
}

void MusicalNotationGamePractice::TurnAudioTrackOn(int trackIndex, bool isOn) {
    if (isOn) AudioProcess::resumeSilentTrack(trackIndex);
    else AudioProcess::silentTrack(trackIndex);
}

void MusicalNotationGamePractice::setBackAudioEnable(bool enable) {
    // The choice is remembered even without a track; resetAudioES applies it when one is added.
    enableBackAudioPlay = enable;
    if (!hasBackAudioFile) return;
    AudioProcess::setPlayType(enable ? 1 : 0);
    AudioProcess::enableES(enable ? 1 : 0);
}

void MusicalNotationGamePractice::resetAudioES() {
    // Background tracks take precedence over MIDI: play type 1 is chosen when they are enabled and
    // present, 0 when only MIDI sounds. With neither, the play type stays as it was and ES is
    // switched off.
    if (enableBackAudioPlay && hasBackAudioFile) {
        AudioProcess::setPlayType(1);
        AudioProcess::enableES(1);
    } else if (enableMIDIPlay) {
        AudioProcess::setPlayType(0);
        AudioProcess::enableES(1);
    } else {
        AudioProcess::enableES(0);
    }
}

void MusicalNotationGamePractice::startBackgroundAt(float time) {
    // Each track gets the same start time before any of them plays, which keeps them in step with
    // one another.
    for (int i = 0; i < audioTrackNum; ++i) AudioProcess::setTrackStartTime(i, time);
    AudioProcess::playAllTracks();
}

void MusicalNotationGamePractice::_playBG() {
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!enableBackAudioPlay || !hasBackAudioFile || !layer) return;
    if (backTracksAtOwnSpeedOnly && playSpeed != 1) return;
    // Track time begins where the score's lead-in ends. With a lead-in of 4, playing from 10
    // starts the tracks at 6, while playing from 1 only sets the flag, and _skipBgAudioTime starts
    // them once 4 is reached.
    if (layer->CurPlayTime() >= layer->QvtHeadTime()) startBackgroundAt(layer->CurPlayTime() - layer->QvtHeadTime());
    else needSkipBgAudio = true;
}

void MusicalNotationGamePractice::_skipBgAudioTime() {
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!enableBackAudioPlay || !hasBackAudioFile || !needSkipBgAudio || !layer) return;
    if (layer->CurPlayTime() < layer->QvtHeadTime()) return;
    // The flag is cleared so that the tracks start once, not again on each following frame. A
    // frame that lands at 4.02 after a lead-in of 4 starts them at 0.02, so the overshoot is not
    // lost.
    needSkipBgAudio = false;
    // Every track starts, however many were added.
    startBackgroundAt(layer->CurPlayTime() - layer->QvtHeadTime());
}

void MusicalNotationGamePractice::_stopBG() { AudioProcess::stopAllTracks(); }

void MusicalNotationGamePractice::_playMIDI() {
    // The player gets the layer's time unchanged, lead-in included, unlike the background tracks.
    if (enableMIDIPlay && mnLayer) MidiPlayer::startAtTime(mnLayer->CurPlayTime());
}

// ---- MIDI ----

void MusicalNotationGamePractice::TurnMidiTrackOn(int trackIndex, bool isOn) {
    // Callers can pass CombineTrackIndex directly, which is -1 when there is no combined track.
    if (trackIndex == -1) return;
    if (isOn) MidiPlayer::turnOnTrack(trackIndex, -1);
    else MidiPlayer::turnOffTrack(trackIndex, -1);
}

void MusicalNotationGamePractice::TurnMidiAllTrackOn(bool isOn) {
    // The loop covers the score's tracks only, so the metronome keeps its state. Without a layer
    // nothing is switched.
    const int tracks = mnLayer ? mnLayer->TrackNum() : 0;
    for (int t = 0; t < tracks; ++t) TurnMidiTrackOn(t, isOn);
}

void MusicalNotationGamePractice::TurnMidiMetronomeOn(bool isOn) {
    if (isOn) turnOnMetronome();
    else turnOffMetronome();
}

// The player keeps its metronome on the track after the last score track.
void MusicalNotationGamePractice::turnOnMetronome() {
    // With two score tracks, 0 and 1, the metronome is track 2. The index depends on the loaded
    // score, so a layer with its data must be there first.
    MidiPlayer::turnOnTrack(mnLayer ? mnLayer->TrackNum() : 0, -1);
    isMetronomeOn = true;
}

void MusicalNotationGamePractice::turnOffMetronome() {
    MidiPlayer::turnOffTrack(mnLayer ? mnLayer->TrackNum() : 0, -1);
    isMetronomeOn = false;
}

// ---- Expected notes ----

void MusicalNotationGamePractice::OnBeatCollisionEvent(float x, const std::map<int, BeatRender>& beats) {
    // The game's hook hears of each collision before anything is judged, even of one with no
    // beats, which goes no further.
    if (OnCombineBeatCollisionEvent) OnCombineBeatCollisionEvent(x, beats);
    if (beats.empty()) return;
    // The x is rounded up and its sign dropped: -350.4 becomes -350 and then the key 350.
    const int key = eventKey(x);
    auto first = beats.find(0), second = beats.find(1);
    std::vector<int> pitches;
    if (first != beats.end() && second != beats.end()) {
        const BeatRender &a = first->second, &b = second->second;
        // When both parts strike together they form one event and get one judgement. Sounds and
        // pitches are joined with the first part's in front.
        std::vector<int> sounds = toVector(a.soundArr);
        for (int s : b.soundArr) sounds.push_back(s);
        audioEvent.soundArr = Array<int>(std::move(sounds));
        pitches = toVector(a.pitchArr);
        for (int p : b.pitchArr) pitches.push_back(p);
        // The shorter beat sets the length: 0.5 against 1 gives 0.5.
        audioEvent.duration = std::min(a.beatTime, b.beatTime);
        audioEvent.beatIndex = key;
        // Beat 7 of the first part with beat 5 of the second is stored as "7-5". This entry is
        // what later leads from the key back to the beats.
        beatIndexMap[key] = std::to_string(a.beatRenderIndex) + "-" + std::to_string(b.beatRenderIndex);
        if (onKeyDownEvent) {
            onKeyDownEvent(0, a.beatRenderIndex, toVector(a.pitchArr));
            onKeyDownEvent(1, b.beatRenderIndex, toVector(b.pitchArr));
        }
    } else {
        const bool firstPart = first != beats.end();
        const BeatRender& br = firstPart ? first->second : beats.begin()->second;
        pitches = toVector(br.pitchArr);
        const std::string index = std::to_string(br.beatRenderIndex);
        // The part that does not strike is written as "null": beat 7 alone gives "7-null" in the
        // first part and "null-7" in the second.
        beatIndexMap[key] = firstPart ? index + "-null" : "null-" + index;
        if (onKeyDownEvent) onKeyDownEvent(firstPart ? 0 : 1, br.beatRenderIndex, pitches);
        // A held continuation takes over the verdict of the note before it and is not sent to the
        // engine. The map entry must exist by now, because dealAudioCallBack looks the key up.
        // Only a beat striking alone is treated this way; a joint strike goes to the engine as a
        // whole.
        if (const int held = tiedVerdict(firstPart ? 0 : 1, br); held >= 0) {
            dealAudioCallBack(held, key, 0);
            return;
        }
        audioEvent.beatIndex = key;
        audioEvent.duration = br.beatTime;
        audioEvent.soundArr = br.soundArr;
    }
    // Without a running engine nobody listens, and there is no engine clock to stamp the event with.
    audioEvent.timeStamp = AudioProcess::AudioPtr() ? AudioProcess::getTimeStamp() : 0;
    MusicalNotationGameLayer* layer = mnLayer.get();
    const int track = layer ? layer->CurTrackIndex() : 0;
    const QvtInfor* info = layer ? &layer->qvtInfo() : nullptr;
    std::vector<uint8_t> tune;
    // A track index outside the tune table leaves the tune empty.
    if (info && track >= 0 && track < info->tuneArrArr.count())
        for (int t : info->tuneArrArr[static_cast<std::size_t>(track)]) tune.push_back(static_cast<uint8_t>(t));
    audioEvent._tuneArr = Array<uint8_t>(std::move(tune));
    audioEvent._adKey = info ? info->key : 0;
    audioEvent.sfftFlag = 1;
    // Only the first event prepared after Play carries this mark. A held beat that returned above
    // does not use it up.
    audioEvent.sfft_isFirst = _isFirstBeat ? 1 : 0;
    _isFirstBeat = false;
    // The shift is asked for by the first part's beat, so a strike of the second part alone is
    // never shifted. In a joint strike it moves the pitches of both parts: a shift of 2 turns 60
    // and 64 into 62 and 66. The key-down hook has already received the unshifted pitches.
    if (pitchChangeEvent && beatOf(beatIndexMap[key], 0) >= 0) {
        const int shift = pitchChangeEvent(getBeatRenderWithCombineIndex(0, key).beatRenderIndex);
        if (shift != 0)
            for (int& p : pitches) p += shift;
    }
    audioEvent.sfft_referFreArr = AudioProcess::convertPitchArrToFreArr(Array<int>(pitches));
    // The event object is reused from beat to beat, so these fields are written each time; a field
    // left out would keep its previous value.
    audioEvent.sfft_isBeforeSame = 0;
    audioEvent.sfft_enableDetectEndPoint = 0;
    audioEvent.sfft_tieFreArr = Array<float>();
    audioEvent.sfft_validFreArr = Array<float>::emptyArray();
    // An event that is not sent still has its entry in beatIndexMap, so judgeUnanswered can count
    // it later.
    if (enableAudioProcess && AudioProcess::AudioPtr()) AudioProcess::audioDispatch(audioEvent);
}

int MusicalNotationGamePractice::tiedVerdict(int part, const BeatRender& beat) const {
    const MusicalNotationGameLayer* layer = mnLayer.get();
    // Beat 0 is the lead-in, so the first note of the score is never a continuation.
    if (!layer || beat.beatRenderIndex < 2) return -1;
    // The previous beat is looked up in the beat's own part, and there is none to consult when no
    // combined track is set.
    const int track = part == 0 ? layer->CurTrackIndex() : layer->CombineTrackIndex();
    if (track < 0) return -1;
    const int previous = beat.beatRenderIndex - 1;
    if (!isTieBeat(beat, layer->GetBeatRender(track, previous))) return -1;
    // For beat 5 tied to beat 4 this is the status of beat 4.
    return layer->beatStatus(track, previous);
}

BeatRender MusicalNotationGamePractice::getBeatRenderWithCombineIndex(int part, int index) const {
    const MusicalNotationGameLayer* layer = mnLayer.get();
    auto it = beatIndexMap.find(index);
    // No layer, an unknown key and a part other than 0 or 1 all end in the empty record, as does a
    // "null" half below.
    if (!layer || it == beatIndexMap.end() || (part != 0 && part != 1)) return {};
    const int beat = beatOf(it->second, part);
    if (beat < 0) return {};
    // The part names the first or the combined track, not a track number.
    return layer->GetBeatRender(part == 0 ? layer->CurTrackIndex() : layer->CombineTrackIndex(), beat);
}

// ---- Judgements ----

void MusicalNotationGamePractice::audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime,
                                                int packageLength, int collisionIndex) {
    logInfo("audioCallBack status={} index={} isExistEndPoint={} offsetTime={}", status, reserve, isExistEndPoint,
            offsetTime);
    const int judged = AudioProcess::getNewStatus(status, offsetTime);
    if (!needAudioCallBack) return;
    // Judgements may arrive off the frame loop; the scene hears of them on the main thread, between frames.
    auto deliver = [judged, reserve, offsetTime] {
        // The switch is checked again because a game may turn it off while the judgement waits in
        // the queue. The practice is also looked up only now, so one destroyed in the meantime is
        // not called.
        if (!needAudioCallBack) return;
        if (MusicalNotationGamePractice* p = thisPractice.get()) p->dealAudioCallBack(judged, reserve, offsetTime);
    };
    // Without a scene engine there is no queue, and the judgement is handled directly on the
    // calling thread.
    if (Engine::exists()) Engine::current().queue().post(deliver);
    else deliver();
}

void MusicalNotationGamePractice::dealAudioCallBack(int status, int reserve, int offsetTime) {
    auto it = beatIndexMap.find(reserve);
    MusicalNotationGameLayer* layer = mnLayer.get();
    // The key is missing after a Reset or after forgetEventsFrom, and it is in unansweredKeys once
    // the event has been settled as not heard. In both cases a late judgement must change nothing.
    if (it == beatIndexMap.end() || !layer || unansweredKeys.count(reserve)) return;
    answeredKeys.insert(reserve);
    const std::pair<int, int> parts[] = {{0, layer->CurTrackIndex()}, {1, layer->CombineTrackIndex()}};
    // One status goes to each part that struck: for "7-5" it colours beat 7 of the current track
    // and beat 5 of the combined one.
    for (auto [part, track] : parts) {
        const int beat = beatOf(it->second, part);
        if (beat < 0 || track < 0) continue;
        layer->changeBeatNodeColor(status, beat, track, true);
        if (onGameAudioTrackCallBackEvent) onGameAudioTrackCallBackEvent(status, beat, track, offsetTime);
    }
    // The switch is checked here too, because held notes and unanswered events arrive without
    // passing audioCallBack. Colouring and scoring go on even when this hook stays silent.
    if (onGameAudioCallBackEvent && needAudioCallBack && !layer->isFollowSing)
        onGameAudioCallBackEvent(status, reserve);
    // The score counts once per judgement, however many parts were coloured.
    updateGameScore(status);
}

int MusicalNotationGamePractice::judgeUnanswered() {
    // The offset the engine gives a note it measured no timing for.
    constexpr int kNoTiming = -9;
    // The keys are gathered before any is judged, since judging calls the game's hooks, and one
    // that resets the run would clear the map during the loop.
    std::vector<int> keys;
    for (const auto& [key, beats] : beatIndexMap)
        if (!answeredKeys.count(key) && !unansweredKeys.count(key)) keys.push_back(key);
    for (int key : keys) {
        dealAudioCallBack(0, key, kNoTiming);
        // The key is marked only after it has been judged, because dealAudioCallBack turns away
        // keys found in this set. A second call finds nothing left and gives 0.
        unansweredKeys.insert(key);
    }
    return static_cast<int>(keys.size());
}

int MusicalNotationGamePractice::forgetEventsFrom(float time) {
    // A beat is reached a hair before its onset.
    constexpr float kOnsetSlack = 0.001f;
    int forgotten = 0;
    for (auto it = beatIndexMap.begin(); it != beatIndexMap.end();) {
        const int key = it->first;
        // Either part can give the start of the beat; the second is used only when the first half
        // is "null".
        const int part = beatOf(it->second, 0) >= 0 ? 0 : 1;
        const bool pending = !answeredKeys.count(key) && !unansweredKeys.count(key);
        // With a time of 10, a beat starting at 9.9995 counts as 10.0005 and is forgotten, while
        // one at 9.998 reaches only 9.999 and stays. Answered events stay whatever their time.
        if (pending && getBeatRenderWithCombineIndex(part, key).beatOffsetTime + kOnsetSlack >= time) {
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            it = beatIndexMap.erase(it);
            ++forgotten;
        } else {
            ++it;
        }
    }
    return forgotten;
}

void MusicalNotationGamePractice::updateGameScore(int status) {
    // The tally counts first, so a score hook called from the scorer's update finds this judgement
    // already in judge().
    tally.judge(status);
    // The scorer is fed the points the judgement earns.
    GameScoreClass::update(static_cast<float>(ScoreJudge::pointsFor(status)));
}

void MusicalNotationGamePractice::onScoreUpdate(const GameScore& score) {
    _curGameScore = score;
    if (onGameScoreUpdateEvent) onGameScoreUpdateEvent(_curGameScore);
}

void MusicalNotationGamePractice::_resetGameScore() {
    // Only the total is zeroed in the kept record. The hook is called at the end so that a score
    // on display returns to zero without waiting for a judgement.
    _curGameScore.curTotalScore = 0;
    tally.reset();
    GameScoreClass::resetData();
    if (onGameScoreUpdateEvent) onGameScoreUpdateEvent(_curGameScore);
}

void MusicalNotationGamePractice::OnGameOverEvent() {
    logInfo("MusicalNotationGamePractice GameOver");
    if (hasBackAudioFile) _stopBG();
    // The game gets the last record the scorer reported. Events still without an answer are not
    // settled here; that takes a call to judgeUnanswered.
    if (onGameOverEvent) onGameOverEvent(_curGameScore);
}

void MusicalNotationGamePractice::OnScrollViewChangedEvent(float offset, float progress) {
    // The game's hook is read at each call, so it can be set or replaced after the layer was
    // hooked.
    if (onScrollViewChangedEvent) onScrollViewChangedEvent(offset, progress);
}

} // namespace pellomar
