// The play loop: runs and pauses, the count-in, the speed, scrolling by hand, the microphone meter and the verdicts.
#include "core/audio/audio_manager.h"
#include "game_kit/base/judged_answer.h"
#include "notation/judge/beat_judgement.h"
#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "engines/score/game_score.h"
#include "game_kit/media/kit_sounds.h"
#include "game_kit/singing/microphone_meter.h"
#include "games/sight_singing/mn_mode_sing_layer.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/routine.h"
#include "platform/scene/time.h"
#include "utils/engine/platform_util.h"

#include <cmath>

namespace pellomar {

// ---- Runs.

void MNModeSingLayer::Play() {
    MusicalNotationGameLayer* l = layer();
    MusicalNotationGamePractice* p = practice.get();
    if (!l || !p) return;
    // onGameOver sets isGameEnd, so playing after the end goes through Reset() first, while a
    // paused run skips it and carries on.
    if (isGameEnd) Reset();
    enableAudioProcess = true;
    showPlaybackData = false;
    startAudioProcess();
    // During the teacher's demo nothing is sent to the engine, so nothing is judged.
    p->setEnableAudioProcess(curPlayMode == PlayMode::Sing);
    // The speed is settled before p->Play(), so the run does not begin at a speed left over from
    // another mode.
    resetPlaySpeed();
    p->setEnableMidiPlay(enableMIDIPlay);
    p->setBackAudioEnable(enableBackAudioPlay);
    p->Play();
    if (enableAudioRecord) startAudioRecorder();
    // The rhythm mode needs no syllables, so it never opens the sample stream. Pause() makes the
    // same test, which keeps start and stop paired.
    if (recognizeMode != RecognizeMode::Rhythm) startAudioStreamRec();
    AudioProcess::enableRecordVolumeCal(1);
    // Locks the layer directly and leaves enableScroll alone, so the stored wish is still there
    // for Pause() to put back.
    l->setEnableScroll(false);
}

// Closes what Play() opened. The count-in has to go too: its routine ends in Play(), and left
// alone it would start the run again after the pause.
void MNModeSingLayer::Pause() {
    scrollMoves_.stop();
    CountdownStop();
    if (MusicalNotationGamePractice* p = practice.get()) p->Pause();
    if (recorder.recording()) pauseAudioRecorder();
    if (recognizeMode != RecognizeMode::Rhythm) stopAudioStreamRec();
    AudioProcess::enableRecordVolumeCal(0);
    // Asks the layer whether it runs, so it belongs after p->Pause().
    applyScrollPermission();
}

// The rhythm test comes first and wins over the play mode. With modePlaySpeed at 0.8, singing runs
// at 0.8, while a demo or a rhythm attempt runs at 1. For other play modes the method returns and
// the present speed stays.
void MNModeSingLayer::resetPlaySpeed() {
    float speed = speedValue;
    if (recognizeMode == RecognizeMode::Rhythm) speed = 1;
    else if (curPlayMode == PlayMode::TeacherDemo) speed = 1;
    else if (curPlayMode == PlayMode::Sing) speed = modePlaySpeed;
    else return;
    setSpeed(speed);
}

// Zero or a negative speed becomes 1, so speedValue stays above zero. It is kept even when there
// is no practice to pass it to.
void MNModeSingLayer::setSpeed(float speed) {
    speedValue = speed > 0 ? speed : 1;
    if (MusicalNotationGamePractice* p = practice.get()) p->SetSpeed(speedValue);
}

void MNModeSingLayer::onFrame() {
    if (IsRun() == 0) _updateScrollMove();
}

void MNModeSingLayer::onPlayTime(float time) {
    MusicalNotationGameLayer* l = layer();
    if (!l) return;
    curPlayTime = time;
    // curContentX holds the scroll negated, so this recovers the scroll of the previous call. With
    // curContentX at -120 and the layer now at 150, before is 120, the distance grows by 30 and
    // curContentX becomes -150.
    const float before = -curContentX;
    curContentX = -l->scrollX();
    curContentMoveDistance += l->scrollX() - before;
    if (isSection != 1 || isPlayAll) return;
    const int s = GetCurSegmentIndex();
    // The segment's label gives way once its singing has begun.
    for (auto* labels : {&tipImgArr, &tipImgArr2})
        if (s >= 0 && s < static_cast<int>(labels->size()))
            if (Node* tip = (*labels)[static_cast<std::size_t>(s)].get(); tip && tip->activeSelf())
                tip->setActive(false);
    // The test uses the distance summed above, so a segment passes by the staff travelled and not
    // by the clock.
    if (IsPassCurrentSegment(curContentMoveDistance)) {
        isPassCurSegment = true;
        ComputeCurrentSegmentResult(curContentMoveDistance, true);
    }
}

// ---- Scrolling.

void MNModeSingLayer::setPlayProgress(float progress) {
    if (MusicalNotationGameLayer* l = layer()) {
        l->setPlayProgress(progress);
        // Taking over the new scroll keeps a jump out of the distance sung. After a jump from 100
        // to 400 the next onPlayTime measures from 400; otherwise it would add those 300 to
        // curContentMoveDistance.
        curContentX = -l->scrollX();
        curPlayTime = l->CurPlayTime();
    }
    applyScrollPermission();
}

float MNModeSingLayer::getPlayProgress() const {
    const MusicalNotationGameLayer* l = layer();
    return l ? l->getPlayProgress() : 0;
}

// Stores the wish whatever the state. While idle it takes effect at once; during a run it waits
// until Pause() applies it.
void MNModeSingLayer::setEnableScroll(bool enable) {
    logInfo("MNModeSingLayer setEnableScroll enable={}", enable);
    enableScroll = enable;
    applyScrollPermission();
}

void MNModeSingLayer::applyScrollPermission() {
    // The stored permission holds while idle; a run locks hand scrolling for its length.
    if (MusicalNotationGameLayer* l = layer()) l->setEnableScroll(enableScroll && l->IsRun() == 0);
}

// Works as a toggle: the cursor's present active state is handed on as the wish to hide it, so a
// shown cursor is hidden and a hidden one comes back.
void MNModeSingLayer::setHiddenCursor() {
    if (MusicalNotationGameLayer* l = layer())
        if (Node* c = l->GetCursorNode()) l->hiddenCursorNode(c->activeSelf());
}

// ---- Count-in.

void MNModeSingLayer::CountdonwStart(int countTime) {
    // Two count-ins side by side would each end in Play(), so the earlier one is stopped first,
    // even if the next check then starts none.
    if (isCountingDown) CountdownStop();
    if (!node().activeInHierarchy() || !enabled()) return;
    startRoutine(DisplayGameStartCountDown(countTime), "DisplayGameStartCountDown");
}

void MNModeSingLayer::CountdownStop() {
    // A routine stopped midway never reaches its own last lines, so the numerals are hidden and
    // the flag is cleared here.
    if (Node* c = countdownContentNode.get()) c->setActive(false);
    isCountingDown = false;
    stopRoutine("DisplayGameStartCountDown");
}

Routine MNModeSingLayer::DisplayGameStartCountDown(int beats) {
    if (isPlayAll && !isSelectSegment) isFirst = true;
    curNumber = emptyNumber;
    if (Node* c = countdownContentNode.get()) c->setActive(true);
    isCountingDown = true;
    for (const singrules::CountInStep& step :
         singrules::countInPlan(isCurSection != 0, beats, emptyNumber, tempoTime, true)) {
        if (Text* t = countdownTextNode.get()) t->setText(std::to_string(step.shown));
        // Asked number by number: a segment's count-in speaks its numbers; any other count-in (the whole piece, or
        // a score without segments) knocks each one, so that no count-in is silent.
        const bool spoken = !step.sound.empty() && !isPlayAll && isSection == 1;
        if (spoken) AudioManager::Instance()->PlayMp3(packagedFile(step.sound));
        else KitSounds::play(KitSounds::kCountIn);
        co_await wait::seconds(step.seconds);
    }
    // Runs right after the last step's wait; the numerals go only afterwards, and isCountingDown
    // is still true while Play() works.
    Play();
    if (Node* c = countdownContentNode.get()) c->setActive(false);
    isCountingDown = false;
}

// ---- MIDI.

void MNModeSingLayer::initMIDIPlayer() {
    MusicalNotationGameLayer* l = layer();
    if (!l) return;
    MidiPlayer::createWithMSRender(l->MusicScoreRenderPtr(), MidiPlayerManager::defaultSoundFont());
    // The bound includes trackNum itself, the index the metronome uses. With trackNum at 2, tracks
    // 0, 1 and 2 all fall silent, and then only the shown tracks are turned on again.
    for (int t = 0; t <= trackNum; ++t) MidiPlayer::turnOffTrack(t, -1);
    isMetronomeOn = false;
    for (int t : l->shownTracks()) MidiPlayer::turnOnTrack(t, -1);
}

void MNModeSingLayer::turnOnMetronome() {
    MidiPlayer::turnOnTrack(trackNum, -1);
    isMetronomeOn = true;
}

void MNModeSingLayer::turnOffMetronome() {
    MidiPlayer::turnOffTrack(trackNum, -1);
    isMetronomeOn = false;
}

// ---- Listening.

void MNModeSingLayer::recordVolumeCallback(float level) {
    const float fill = microphoneMeterFill(level, PlatformUtil::isAndroid());
    auto show = [fill] {
        // The game is looked up when the posted job runs, not when the level arrived, so a game
        // closed in between leaves nothing to draw.
        MNModeSingLayer* game = mnLayer.get();
        Image* mic = game ? game->microImage.get() : nullptr;
        if (!mic) return;
        // Levels can arrive faster than the 0.1 second tween lasts; ending the old one keeps two
        // from pulling at the same fill.
        tween::kill(*mic);
        tween::fill(*mic, fill, 0.1f);
    };
    if (Engine::exists()) Engine::current().queue().post(show);
    else show();
}

void MNModeSingLayer::setRecognizeEnable(bool enable) {
    enableAudioProcess = enable;
    if (MusicalNotationGamePractice* p = practice.get()) p->setEnableAudioProcess(enable);
    if (enable) {
        showPlaybackData = false;
        startAudioProcess();
    } else {
        stopAudioProcess();
    }
}

// Android has a callback and a recogniser to shut down first; the pitch and volume calculations
// are switched off on every platform.
void MNModeSingLayer::stopAudioProcess() {
    if (PlatformUtil::isAndroid()) {
        AudioProcess::setAndroidCallbackNone();
        AudioProcess::enableRecognize(0);
    }
    AudioProcess::enableTuneCal(0);
    AudioProcess::enableRecordVolumeCal(0);
}

// Part 0 is the child's track and every other track falls into part 1. Offset and status are
// stored under the same beat because gradeNow() pairs them by it; a later verdict for a beat
// replaces the earlier one.
void MNModeSingLayer::onVerdict(int status, int beat, int track, int offsetTime) {
    const int part = track == curTrackIndex ? 0 : 1;
    if (part == 0)
        judgedAnswerShown(status >= beatstatus::early, "note " + std::to_string(beat + 1),
                          status >= beatstatus::early ? "the note turns green" : "the note turns red");
    beatPitchResultDict[static_cast<std::size_t>(part)][beat] = offsetTime;
    beatStatusResultDict[static_cast<std::size_t>(part)][beat] = status;
    if (staveDataCallback) {
        const MusicalNotationGamePractice* p = practice.get();
        staveDataCallback(resourceNode(), beat, status, p ? static_cast<int>(p->curGameScore().curTotalScore) : 0,
                          part);
    }
}

void MNModeSingLayer::onScore(const GameScore& score) {
    // The cast drops the fraction, so a total of 87.9 shows as 87.
    if (Text* t = gameScoreText.get()) t->setText(std::to_string(static_cast<int>(score.curTotalScore)));
}

void MNModeSingLayer::onMeasureReached(float, int measure) {
    if (!enableASR || IsRun() == 0) return;
    // The measure just ended goes to the syllable queue.
    canRecordStream = false;
    // Must run before curMeasureIndex moves on, because processRecordStream() labels the samples
    // with it. In the other order, what was sung in measure 4 would be sent as measure 5.
    processRecordStream();
    curMeasureIndex = measure;
    nextMeasureIndex = measure + 1;
    canRecordStream = true;
}

Node* MNModeSingLayer::resourceNode() const { return node().parent(); }

// ---- The lesson's scroll script.

void MNModeSingLayer::_updateScrollMove() {
    // The step is given in whole milliseconds, so a frame of 0.016 seconds counts as 16. An empty
    // answer leaves the staff where it is.
    if (auto x = scrollMoves_.step(static_cast<int>(Time::delta() * 1000))) setPlayProgress(*x);
}

// Applies one move per frame. An empty list still waits a frame, so the routine never finishes in
// the frame it started.
Routine MNModeSingLayer::doScrollMove(std::vector<BITEventData_Move> moves) {
    for (const BITEventData_Move& m : moves) {
        setPlayProgress(m.x);
        co_await wait::frame();
    }
    if (moves.empty()) co_await wait::frame();
}

} // namespace pellomar
