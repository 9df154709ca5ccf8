// The tablature band playing: the band's movement, MIDI and accompaniment in step, count-downs, game modes, loops,
// the lit fretboard, and each beat sent to the engine and coloured by its verdict.
#include "bridge/ble/ble_helper.h"
#include "bridge/share/play_data.h"
#include "core/state/application_data.h"
#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "engines/score/qvt_util.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/helpers/countdown.h"
#include "notation/judge/score_judge.h"
#include "notation/judge/stave_score_rules.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/tablature/cc_calculation_manager.h"
#include "notation/tablature/cc_stave_layer.h"
#include "notation/tablature/tab_marks.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"
#include "platform/render/canvas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/ui/controls/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

// Strings still ringing from earlier beats count for a beat this close after them.
constexpr float kLongBeat = 0.25f;
// Measured from beat start to beat start, for beats longer than kLongBeat: with this beat at 10.0,
// one that began at 9.3 still rings (0.7) and one from 9.2 does not (0.8).
constexpr float kLongRingWindow = 0.75f;
// For the shorter beats the beat's own length is taken off first, and the rest is the largest
// silence allowed between the earlier beat's end and this beat's start: a beat of 0.2 leaves 0.8.
constexpr float kShortRingWindow = 1.0f;
// Both of two equal strummed beats must be shorter than this before eventFor drops end-point
// detection for the second.
constexpr float kRepeatedStrum = 0.2f;
// A wrong beat in the first wait mode stops the band on the next beat when it follows this soon.
constexpr float kStopAhead = 0.1f;

// A missing node, or one without a Text, is passed over, so callers need not check their handles.
void setText(Node* n, const std::string& text) {
    if (Text* t = n ? n->get<Text>() : nullptr) t->setText(text);
}

// False for rests and for beats with no notes to draw. _collision sends no such beat for judging
// and never picks one as a stopping place.
bool sounds(const BeatRender& b) { return !b.isEmpty && b.noteRenderArr && !b.noteRenderArr.empty(); }

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// The frame

void CCStaveLayer::onFrame() {
    const float dt = Time::delta();
    // While the band is stopped the scripted scroll moves have the frame to themselves, so the two
    // never move the content together.
    if (isRun != 1) {
        runScrollScript(dt);
        return;
    }
    _moveContent(dt);
    // The move may have ended the score or wrapped a loop, and both stop the band. Going on would
    // restart MIDI or send a beat for a band that no longer runs.
    if (isRun != 1) return;
    _skipMIDITime();
    _skipBgAudioTime();
    _collision();
}

// The content slides left, so its x runs from 0 at the start to -totalWidth at the end. A beat
// speed of 200 at half tempo over a frame of 0.016 moves it 200 * 0.016 * 0.5 = 1.6.
void CCStaveLayer::_moveContent(float dt) {
    if (beatCount == 0) {
        // Nothing to play: the band ends at once rather than standing still for ever.
        endOfScore();
        return;
    }
    // The index is clamped because it picks the speed below and must stay inside beatSpeedArr
    // whatever the last scroll left in it.
    const int i = std::clamp(curBeatIndex, 0, beatCount - 1);
    float v = beatSpeedArr[static_cast<std::size_t>(i)];
    // A beat of no length is passed over at the speed of the beat after it.
    for (int k = i + 1; v <= 0 && k < beatCount; ++k) v = beatSpeedArr[static_cast<std::size_t>(k)];
    // With no positive speed left up to the last beat, the average speed of the whole score
    // carries the band on, or a flat 100 when the score has no length in time.
    if (v <= 0) v = totalTime > 0 ? totalWidth / totalTime : 100;
    float x = contentX() - v * dt * speedValue;
    if (cyclePlayEnable && cycleFromMeasure >= 0 && cycleToMeasure >= 0 && cycleToMeasure < measureCount) {
        const MeasureRender& from = measureRenderArr[static_cast<std::size_t>(cycleFromMeasure)];
        const MeasureRender& to = measureRenderArr[static_cast<std::size_t>(cycleToMeasure)];
        // Keeps the band from playing ahead of the loop: with the first measure at 300, an x of
        // -250 becomes -300.
        if (x > -from.measureOffsetWidth) x = -from.measureOffsetWidth;
        // The loop wraps one radius before the end of its last measure: offset 500, width 200 and
        // radius 10 give a wrap at x = -690.
        if (x <= -(to.measureOffsetWidth + to.measureWidth - radius)) {
            // The stop comes first so that MIDI and accompaniment are silent during the jump. Each
            // round then begins with a fresh countdown, and the two -1 arguments keep the position
            // and speed as they are.
            _pause();
            goToCycleStart();
            Play(true, -1, -1);
            return;
        }
    }
    if (x <= -totalWidth) {
        // Pins the content to the exact end, since the last step usually overshoots it.
        setContentX(-totalWidth);
        endOfScore();
        return;
    }
    setContentX(x);
    // The scroll view reports the move after this frame's hooks; the window, time and ball follow it there.
}

// Stops the band first and tells the listeners afterwards, so a callback finds isRun at 0 and
// isGameOver set. That flag makes the next OnStartClick reset the band before it counts down, and
// it stays set until _play clears it.
void CCStaveLayer::endOfScore() {
    logInfo("GameOver");
    isGameOver = true;
    _pause();
    if (inLiveFlag) {
        ZIR::BITEvent e;
        e.type = ZIR::BITEventType_Pause;
        e.resourceId = _curBITResource ? _curBITResource->id : 0;
        ZIR::BITEvent_Pause p;
        p.x = 1;
        e.obj = p;
        if (onPauseEventCallback) onPauseEventCallback(*this, e, 1);
        if (onGameOverEventCallback) onGameOverEventCallback(*this);
        setPlayStatus(0);
    }
    if (endCallback) endCallback(*this);
    onStaveGameOverEvent(_curGameScore);
    applyLight({LightCommand::Kind::Off});
}

// ---------------------------------------------------------------------------------------------------------------
// Start and stop

void CCStaveLayer::Play(bool countdownFlag, float xPercent, float speed) {
    // -1 stands for "leave as it is" in both arguments. The position is set before the start
    // because _play reads curPlayTime to place MIDI and accompaniment.
    if (xPercent != -1) setPlayProgress(xPercent);
    if (speed != -1) setSpeed(speed);
    if (countdownFlag) CountdonwStart(COUNTDOWN_TIME);
    else _play();
}

// Ends either a countdown or a running band, and any scripted scroll with it. _pause alone leaves
// the countdown and the scroll script untouched.
void CCStaveLayer::Pause() {
    // The next event built by eventFor after a stop is marked as the first of its run.
    _isFirst = true;
    if (isCountingDown) CountdownStop();
    else _pause();
    scrollMoves_.stop();
}

// Verdicts and the list of awaited beats are emptied first, so an answer still on its way for an
// untied beat is dropped by dealAudioCallBack. With a loop set the band returns to the loop's
// first measure and the score stands; otherwise score, position and lights all start again.
void CCStaveLayer::Reset() {
    Pause();
    beatResultDict.clear();
    awaiting_.clear();
    if (enableAudioProcess && AudioProcess::AudioPtr()) AudioProcess::enableCal(0);
    if (cyclePlayEnable) {
        goToCycleStart();
    } else {
        clearBeatNodeStatus();
        setPlayProgress(0);
        totalScore = 0;
        _curGameScore.curTotalScore = 0;
        GameScoreClass::resetData();
        curBeatIndex = 0;
        // Beat 0 already lies under the cursor at the start, so the first beat _collision looks
        // for is beat 1.
        nextBeatIndex = 1;
        curPlayTime = 0;
        practiceWillStop = false;
        fretLights.reset();
        onGameScoreChanged(_curGameScore);
    }
    PlayData::Instance().resetPlayInfo();
}

void CCStaveLayer::_play() {
    logInfo("_startGameat at {}", getPlayProgress());
    // Switched on before the band moves, so that the engine is calculating when the first beat is
    // sent.
    if (enableAudioProcess && AudioProcess::AudioPtr()) AudioProcess::enableCal(1);
    isRun = 1;
    isGameOver = false;
    _playMIDI();
    _playBG();
    _setScrollEnable(false);
    // Beat 0 is never passed by _collision after a reset, so its light, the look-ahead from the
    // start, is given here.
    if (const BeatRender* b = beat(curBeatIndex); b && b->beatRenderIndex == 0) {
        fretLights.reset();
        for (const LightCommand& c : std::vector<LightCommand>{fretLights.lookAhead(lightBeats(), 0)}) applyLight(c);
    }
}

// The bare stop shared by the end of the score, the loop wrap and the start button. Scrolling by
// hand comes back only if the current mode allows it, which enableScroll remembers.
void CCStaveLayer::_pause() {
    logInfo("_stopGame  at {}", getPlayProgress());
    isRun = 0;
    MidiPlayer::stop();
    _stopBG();
    _setScrollEnable(enableScroll);
}

void CCStaveLayer::setSpeed(float speed) {
    // A speed of 0 or less would freeze the band and divide the music by nothing.
    speedValue = speed > 0 ? speed : 1;
    // MIDI gets the corrected speedValue, not the argument, so band and music keep the same tempo.
    MidiPlayer::setSpeed(speedValue);
}

// ---------------------------------------------------------------------------------------------------------------
// MIDI and accompaniment

void CCStaveLayer::_playMIDI() {
    if (!enableMIDIPlay) return;
    const RecordingClock clock = recordingClock();
    MidiPlayer::startAtTime(clock.midiTime(curPlayTime));
    needSkipMIDI = clock.inSlicedHead(curPlayTime);
}

void CCStaveLayer::_skipMIDITime() {
    if (enableMIDIPlay && needSkipMIDI && curPlayTime >= qvtSlicedHeadTime) {
        // Cleared before the restart so that the jump happens once; otherwise MIDI would start
        // again on every later frame.
        needSkipMIDI = false;
        MidiPlayer::startAtTime(recordingClock().midiJumpTime());
    }
}

void CCStaveLayer::addAudioTrackName(const std::string& audioPath, TrackAudioType type) {
    accompaniment.addAudioTrackName(audioPath, type, totalTime);
}

void CCStaveLayer::clearAllTracks() { accompaniment.clearAllTracks(); }

void CCStaveLayer::setBackAudioEnable(bool enable) {
    enableBackAudioPlay = enable;
    accompaniment.setBackAudioEnable(enable);
}

void CCStaveLayer::_playBG() {
    // The switch may come from the band's template as well as from `setBackAudioEnable`.
    accompaniment.enableBackAudioPlay = enableBackAudioPlay;
    // The accompaniment sounds only at speed 1; at any other speed the band runs without it.
    if (speedValue == 1) accompaniment.play(curPlayTime, recordingClock());
}

void CCStaveLayer::_skipBgAudioTime() { accompaniment.skipTo(curPlayTime, recordingClock()); }

void CCStaveLayer::_stopBG() { accompaniment.stop(); }

void CCStaveLayer::reseuAudioTrackSlient() { accompaniment.silenceFor(curGameMode == GameMode_Listen, true); }

void CCStaveLayer::_turnOffAllTrack() { MidiPlayer::turnScoreTracks(musicScoreRender.trackNum, false); }

void CCStaveLayer::_turnOnAllTrack() { MidiPlayer::turnScoreTracks(musicScoreRender.trackNum, true); }

// The state is kept in isMetronomeOn, which setGameMode passes back in to apply it again after the
// score tracks have been switched.
void CCStaveLayer::_turnMetronomeOn(bool on) {
    MidiPlayer::turnMetronome(musicScoreRender.trackNum, on);
    isMetronomeOn = on;
}

void CCStaveLayer::turnOnMetronome() { _turnMetronomeOn(true); }
void CCStaveLayer::turnOffMetronome() { _turnMetronomeOn(false); }

// ---------------------------------------------------------------------------------------------------------------
// Count-downs

void CCStaveLayer::CountdonwStart(int seconds) {
    // Works as a toggle: a call during a countdown cancels it and starts nothing. Callers that
    // want a new countdown must clear isCountingDown first.
    if (isCountingDown) {
        CountdownStop();
        return;
    }
    // On a node that is inactive in the scene no countdown starts, and so the band does not start
    // either.
    if (node().activeInHierarchy()) startRoutine(DisplayGameStartCountDown(seconds), "DisplayGameStartCountDown");
}

Routine CCStaveLayer::DisplayGameStartCountDown(int seconds) {
    // Runs as soon as the routine is created, so the band cannot be dragged during the count.
    // _play keeps it locked, and CountdownStop gives scrolling back after a cancel.
    _setScrollEnable(false);
    return countdownThen({countdownContentNode, countdownTextNode, &isCountingDown}, seconds, [this] {
        // Called before _play, so the listener hears of the start with the position the band
        // starts from.
        if (playAfterCountdownCallback) playAfterCountdownCallback(*this, speedValue, -1, getPlayProgress(), 0);
        _play();
    });
}

void CCStaveLayer::CountdontWithTime(float seconds) {
    logInfo("CountdontWithTime:{}", seconds);
    // A countdown under way is replaced here, where CountdonwStart would take the call as a
    // cancel.
    if (isCountingDown) CountdownStop();
    startRoutine(DelayCountdown(seconds), "DelayCountdown");
}

// Waits out the fraction, then hands the whole seconds to the ordinary countdown. For 3.4 it shows
// 4, waits 0.4 and counts down from 3; for 3.0 it shows 3 and the wait is 0.
Routine CCStaveLayer::DelayCountdown(float seconds) {
    if (countdownContentNode) countdownContentNode->setActive(true);
    // Set during the wait too, so that Pause ends the countdown instead of treating the band as
    // running.
    isCountingDown = true;
    setText(countdownTextNode.get(), std::to_string(static_cast<int>(std::ceil(seconds))));
    co_await wait::seconds(seconds - std::floor(seconds));
    // Must be cleared before the next call, because CountdonwStart would otherwise read it as a
    // request to cancel.
    isCountingDown = false;
    CountdonwStart(static_cast<int>(std::floor(seconds)));
}

void CCStaveLayer::CountdownStop() {
    if (countdownContentNode) countdownContentNode->setActive(false);
    isCountingDown = false;
    _setScrollEnable(enableScroll);
    // Either routine may be the one in progress, so both are stopped by the names they were
    // started under.
    stopRoutine("DisplayGameStartCountDown");
    stopRoutine("DelayCountdown");
}

void CCStaveLayer::OnStartClick() {
    // A countdown also has isRun at 0, so a click during it takes this branch.
    if (isRun != 1) {
        if (playCallback) playCallback(*this, speedValue, 1, getPlayProgress(), COUNTDOWN_TIME);
        if (inLiveFlag && onClearDataEventCallback) onClearDataEventCallback(*this);
        // After a finished score the band stands at its end, and without the reset the countdown
        // would lead straight to another game over.
        if (isGameOver) Reset();
        CountdonwStart(COUNTDOWN_TIME);
    } else {
        _pause();
        if (pauseCallback) pauseCallback(*this, getPlayProgress());
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Modes and loops

void CCStaveLayer::setGameMode(GameMode mode) {
    logInfo("setGameMode={}", static_cast<int>(mode));
    curGameMode = mode;
    // Comes before apply because Reset still needs the old mode's enableAudioProcess to know
    // whether the engine must stop calculating.
    Reset();
    auto apply = [&](bool scroll, bool recognise, bool select) {
        // Stored as well as applied, since _pause and CountdownStop later restore scrolling from
        // this field.
        enableScroll = scroll;
        _setScrollEnable(scroll);
        enableAudioProcess = recognise;
        setEnableSelectBeat(select);
    };
    switch (mode) {
    case GameMode_Practice:
        apply(true, true, false);
        _turnOffAllTrack();
        _turnMetronomeOn(isMetronomeOn);
        break;
    // A challenge is scored as a score run is.
    case GameMode_Score:
    case GameMode_Challenge:
        apply(false, true, false);
        _turnOffAllTrack();
        _turnMetronomeOn(isMetronomeOn);
        // Scored runs go at full tempo, which is also the one speed at which the accompaniment
        // plays.
        setSpeed(1);
        break;
    case GameMode_Listen:
        apply(true, false, false);
        // Recognition has just been switched off for this mode, so _play will not turn the
        // calculation back on.
        if (AudioProcess::AudioPtr()) AudioProcess::enableCal(0);
        // With background music on, the score's own MIDI tracks are silenced so that the two do
        // not sound together.
        if (BgMusicOn()) _turnOffAllTrack();
        else _turnOnAllTrack();
        _turnMetronomeOn(false);
        break;
    case GameMode_ErrorWait1:
        apply(false, true, false);
        _turnOffAllTrack();
        break;
    case GameMode_TeacherPlay:
        // No verdicts come in this mode; _collision colours each sounding beat with status 1 as
        // the band passes it.
        apply(true, false, false);
        stopAudioProcess();
        _turnOffAllTrack();
        _turnMetronomeOn(isMetronomeOn);
        break;
    default: break;
    }
    reseuAudioTrackSlient();
}

void CCStaveLayer::setCycleSelectFromTo(int from, int to) {
    // A range that is reversed or outside the score is ignored, and a loop set earlier stays as it
    // was.
    if (from < 0 || to < from || to >= measureCount) return;
    cyclePlayEnable = true;
    const MeasureRender& a = measureRenderArr[static_cast<std::size_t>(from)];
    const MeasureRender& b = measureRenderArr[static_cast<std::size_t>(to)];
    // From the left edge of the first measure to the right edge of the last: 500 + 150 - 200 = 450
    // for offsets 200 and 500 and a last width of 150.
    const float w = b.measureOffsetWidth + b.measureWidth - a.measureOffsetWidth;
    const float H = renderInfor.spaceHeight * static_cast<float>(curStringNum);
    // The marker is built once and then only resized and moved, until clearCycleSelect destroys
    // it.
    if (!cycleSelectedNode && selectContentNode && spriteSet) {
        Node& n = selectContentNode->addChild("cycleSelectedNode");
        n.add<SpriteRenderer>().setSprite(spriteSet->unitBarSprite);
        cycleSelectedNode.reset(&n);
    }
    if (cycleSelectedNode) {
        if (auto* r = cycleSelectedNode->get<SpriteRenderer>()) {
            r->color = Color::rgb(0x26D994, 0.2f);
            const auto* s = r->sprite();
            // A missing or empty sprite counts as 1 by 1, which keeps the scale below from
            // dividing by zero.
            const float sw = s && s->rect().width > 0 ? s->rect().width : 1, sh = s && s->rect().height > 0 ? s->rect().height : 1;
            cycleSelectedNode->transform().setLocalScale({w / sw * 100, H / sh * 100, 1});
        }
        // The marker is placed by its centre, hence half its width and height on top of the first
        // measure's offset.
        cycleSelectedNode->transform().setLocalPosition({w * 0.5f + cursorOffsetWidth + a.measureOffsetWidth, H * 0.5f, 0});
    }
    // Only a changed range moves the band, so choosing the same loop again does not throw it back.
    // The test has to come before the new values are stored.
    if (from != cycleFromMeasure || to != cycleToMeasure) {
        setContentX(-a.measureOffsetWidth);
        _update();
    }
    cycleFromMeasure = from;
    cycleToMeasure = to;
}

// The measure numbers stay stored; cyclePlayEnable alone tells _moveContent and Reset whether a
// loop is in force.
void CCStaveLayer::clearCycleSelect() {
    cyclePlayEnable = false;
    if (cycleSelectedNode) {
        ::pellomar::destroy(*cycleSelectedNode);
        cycleSelectedNode.reset();
    }
}

// Moves the band by hand, so _update must follow to bring the rest in line with the new position.
// Colours are wiped for the next round, and the scroll listeners are told of the jump.
void CCStaveLayer::goToCycleStart() {
    if (cycleFromMeasure < 0 || cycleFromMeasure >= measureCount) return;
    setContentX(-measureRenderArr[static_cast<std::size_t>(cycleFromMeasure)].measureOffsetWidth);
    _update();
    clearBeatNodeStatus();
    for (auto& cb : scrollCallbacks)
        if (cb) cb(*this, getPlayProgress(), 0);
}

// ---------------------------------------------------------------------------------------------------------------
// The lit fretboard

void CCStaveLayer::applyLight(const LightCommand& c) { tabmarks::applyLight(c, curStringNum, track() ? track()->capo : 0); }

void CCStaveLayer::lightSelected(int beatIndex) { applyLight(FretLights::selected(lightBeats(), beatIndex)); }

// ---------------------------------------------------------------------------------------------------------------
// Recognition

void CCStaveLayer::initAudioWarp() {
    AudioProcess::resetAudioSession(12);
    // The engine is shared through AudioPtr, so a band opened later uses the one already created.
    if (!AudioProcess::AudioPtr()) AudioProcess::create(32000, 3, 0);
    AudioProcess::audioInit();
    // Registered before start, so that the engine has somewhere to report to from its first result
    // on.
    AudioProcess::audioCallBackWith(CallBackDelegate(&CCStaveLayer::audioCallBack), 1);
    AudioProcess::start();
    AudioProcess::startTune();
    AudioProcess::enableTuneCal(0);
    AudioProcess::debugFree(1);
}

void CCStaveLayer::startAudioProcess() {
    AudioProcess::resetAudioSession(12);
    AudioProcess::audioCallBackWith(CallBackDelegate(&CCStaveLayer::audioCallBack), 1);
    AudioProcess::setRecognizeType(0);
    AudioProcess::enableRecognize(1);
    accompaniment.resetAudioES();
    reseuAudioTrackSlient();
    // The engine's callback is static and finds its band through this one pointer, so the last
    // band to start listening receives the verdicts.
    staveLayer.reset(this);
}

void CCStaveLayer::stopAudioProcess() {
    AudioProcess::setAndroidCallbackNone();
    AudioProcess::enableRecognize(0);
}


// Decides what happens as the cursor reaches the next beat, and passes at most one beat a frame. A
// return without the two index updates at the end leaves that beat as the next one.
void CCStaveLayer::_collision() {
    const int n = nextBeatIndex;
    if (n >= beatCount) {
        // A wrong beat near the end has no later beat to stop on. The band stops here and makes
        // the wrong beat itself the stopping place, so one right answer releases it.
        if (curGameMode == GameMode_ErrorWait1 && practiceWillStop) {
            stopBeatIndex = curErrorBeatIndex;
            Pause();
            _dispatchEvent();
        }
        return;
    }
    const BeatRender& b = beatRenderArr[static_cast<std::size_t>(n)];
    // A stopBeatIndex of -1 means that a wrong verdict has come in but the stopping place is still
    // open. At time 4.00 a sounding beat at 4.05 is near enough to be reached first; with the next
    // one at 4.30 the band stops at once on the current beat.
    if (curGameMode == GameMode_ErrorWait1 && practiceWillStop && stopBeatIndex < 0) {
        if (sounds(b) && b.beatOffsetTime - curPlayTime < kStopAhead) {
            stopBeatIndex = n;
        } else {
            stopBeatIndex = curBeatIndex;
            Pause();
            _dispatchEvent();
            return;
        }
    }
    if (-contentX() <= b.beatOffsetWidth) return;
    if (sounds(b)) {
        // The chosen stopping place is reached. The wrong beat is sent again, and the player works
        // forward from it to this beat.
        if (curGameMode == GameMode_ErrorWait1 && practiceWillStop && stopBeatIndex == n) {
            Pause();
            _dispatchEvent();
            return;
        }
        if (curGameMode == GameMode_ErrorWait2) {
            // The band stops on every sounding beat; once it is played right the band moves past it.
            if (curErrorBeatIndex != n) {
                curErrorBeatIndex = n;
                Pause();
                audioEvent = eventFor(b);
                dispatchGameAudioEvent(audioEvent);
                return;
            }
        }
        if (showPlaybackData)
            if (auto it = _beatStatusMap.find(b.beatRenderIndex); it != _beatStatusMap.end())
                changeBeatNode(*this, it->second.status, b.beatRenderIndex);
        if (curGameMode == GameMode_TeacherPlay) changeBeatNode(*this, 1, b.beatRenderIndex);
        for (const LightCommand& c : fretLights.cursorAt(lightBeats(), n)) applyLight(c);
        // The second wait mode has already sent its beat above, where it stopped.
        if (enableAudioProcess && curGameMode != GameMode_ErrorWait2) {
            audioEvent = eventFor(b);
            dispatchGameAudioEvent(audioEvent);
        }
    } else {
        // A silent beat is not sent to the engine, so no verdict is awaited for it; only the
        // lights look ahead to what follows.
        applyLight(fretLights.lookAhead(lightBeats(), n + 1));
    }
    curBeatIndex = n;
    nextBeatIndex = n + 1;
}

// Builds the full event for one beat. The sfft fields are worked out only when the application's
// sfftFlag is set; otherwise the event leaves early with sfftFlag 0.
AudioEvent CCStaveLayer::eventFor(const BeatRender& b) {
    AudioEvent e;
    e.timeStamp = AudioProcess::AudioPtr() ? AudioProcess::getTimeStamp() : 0;
    e.soundArr = b.soundArr;
    e.beatIndex = b.beatRenderIndex;
    e.duration = b.beatTime;
    const TrackRender* t = track();
    e._tuneArr = t ? t->tuneArr : Array<uint8_t>();
    e._adKey = t ? t->_adKey : 0;
    e.sfftFlag = 0;
    if (!ApplicationData::Instance().sfftFlag) return e;
    e.sfftFlag = 1;
    e.sfft_isFirst = _isFirst ? 1 : 0;
    // Used up by this event, until Pause sets it again.
    _isFirst = false;
    e.sfft_referFreArr = AudioProcess::convertSoundArrToFreArr(e._tuneArr, b.soundArr, 0);
    const BeatRender* prev = beat(b.beatRenderIndex - 1);
    const bool same = prev && AudioProcess::isSameBeatSound(prev->soundArr, b.soundArr);
    e.sfft_isBeforeSame = same ? 1 : 0;
    const bool strum = [](const BeatRender& x) { return x.upStroke || x.downStroke; }(b);
    // In a run of equal, fast strums the detection alternates: the first is sent with 1 and sets
    // _lastDetect, the second gets 0 and clears it, the third gets 1 again.
    const bool repeatedStrum = same && _lastDetect && prev && b.beatTime < kRepeatedStrum &&
                               prev->beatTime < kRepeatedStrum && (prev->upStroke || prev->downStroke) && strum;
    e.sfft_enableDetectEndPoint = repeatedStrum ? 0 : 1;
    _lastDetect = e.sfft_enableDetectEndPoint == 1;
    // Strings still ringing from earlier beats: -1 silent, -2 played now, else the fret still sounding.
    std::vector<int> slots(static_cast<std::size_t>(std::max(curStringNum, 1)), -1);
    // soundArr holds pairs of a string, counted from 1, and its fret. The k + 1 test leaves out a
    // half pair at the end.
    for (std::size_t k = 0; k + 1 < b.soundArr.size(); k += 2) {
        const int s = b.soundArr[k] - 1;
        if (s >= 0 && static_cast<std::size_t>(s) < slots.size()) slots[static_cast<std::size_t>(s)] = -2;
    }
    // Walks back from the nearest beat, so the latest fret on each string wins. Rests and beats
    // with the same sound are skipped, while the first other beat outside the window ends the
    // search.
    for (int j = b.beatRenderIndex - 1; j >= 1; --j) {
        const BeatRender* o = beat(j);
        if (!o || !sounds(*o) || AudioProcess::isSameBeatSound(o->soundArr, b.soundArr)) continue;
        // A beat of 0.2 at 10.0 allows a gap below 0.8: an earlier beat from 9.0 that lasts 0.25
        // ends at 9.25, and its gap of 0.75 counts.
        const bool inside = b.beatTime > kLongBeat ? b.beatOffsetTime - o->beatOffsetTime < kLongRingWindow
                                                   : kShortRingWindow - b.beatTime >
                                                         b.beatOffsetTime - (o->beatOffsetTime + o->beatTime);
        if (!inside) break;
        for (std::size_t k = 0; k + 1 < o->soundArr.size(); k += 2) {
            const int s = o->soundArr[k] - 1;
            // Only slots still at -1 are filled; strings played now (-2) or already given a later
            // fret keep their value.
            if (s >= 0 && static_cast<std::size_t>(s) < slots.size() && slots[static_cast<std::size_t>(s)] == -1)
                slots[static_cast<std::size_t>(s)] = o->soundArr[k + 1];
        }
    }
    std::vector<int> ringing;
    // Turns the slots back into string and fret pairs: -2, 3, -1 gives the single pair 2, 3.
    for (std::size_t s = 0; s < slots.size(); ++s)
        if (slots[s] >= 0) {
            ringing.push_back(static_cast<int>(s) + 1);
            ringing.push_back(slots[s]);
        }
    e.sfft_tieFreArr = AudioProcess::convertSoundArrToFreArr(e._tuneArr, Array<int>(ringing), 0);
    // Needs both frequency lists from above, so it has to come last.
    e.sfft_validFreArr =
        AudioProcess::validFreArr(e._tuneArr, b.soundArr, curStringNum, 0, e.sfft_referFreArr, e.sfft_tieFreArr);
    return e;
}

bool CCStaveLayer::tiedToPrevious(int beatIndex) const {
    const BeatRender* b = beat(beatIndex);
    const BeatRender* p = beat(beatIndex - 1);
    return b && p && isTieBeat(*b, *p);
}

void CCStaveLayer::dispatchGameAudioEvent(const AudioEvent& event) {
    const int i = event.beatIndex;
    // A tied beat has no attack of its own, so it takes the verdict of the beat before it without
    // asking the engine. If that verdict is not in yet, the beat is sent like any other.
    if (i >= 2 && tiedToPrevious(i))
        if (auto it = beatResultDict.find(i - 1); it != beatResultDict.end()) {
            dealAudioCallBack(it->second, i, 0, 0);
            return;
        }
    // Marked before the send, because dealAudioCallBack drops a verdict for an untied beat that is
    // not on this list.
    awaiting_[i] = 1;
    if (AudioProcess::AudioPtr()) AudioProcess::audioDispatch(event);
}

// Sends the beat at curErrorBeatIndex again for another try, with a new time stamp. The wait modes
// call it after a wrong answer, and the first one also to move on to the following beat.
void CCStaveLayer::_dispatchEvent() {
    const BeatRender* b = beat(curErrorBeatIndex);
    if (!b) return;
    audioEvent.timeStamp = AudioProcess::AudioPtr() ? AudioProcess::getTimeStamp() : 0;
    audioEvent.soundArr = b->soundArr;
    audioEvent.beatIndex = b->beatRenderIndex;
    audioEvent.duration = b->beatTime;
    const TrackRender* t = track();
    audioEvent._tuneArr = t ? t->tuneArr : Array<uint8_t>();
    audioEvent._adKey = t ? t->_adKey : 0;
    dispatchGameAudioEvent(audioEvent);
}

void CCStaveLayer::audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int packageLength,
                                 int collisionIndex) {
    logInfo("audioCallBack status={} index={} isExistEndPoint={} offsetTime={} packageLength={} collisionIndex={}",
            status, reserve, isExistEndPoint, offsetTime, packageLength, collisionIndex);
    // Translated before posting, so everything on the main thread works with the final status.
    if (ApplicationData::Instance().sfftFlag) status = AudioProcess::getNewStatus(status, offsetTime);
    // Verdicts may arrive on the engine's thread: the band hears of them on the main thread, between frames.
    auto deliver = [status, reserve, isExistEndPoint, offsetTime] {
        if (CCStaveLayer* layer = staveLayer.get()) layer->dealAudioCallBack(status, reserve, isExistEndPoint, offsetTime);
    };
    // The work carries plain values and looks the band up when it runs, so a band replaced in the
    // meantime is not called. Without an engine the verdict is dropped.
    if (Engine::exists()) Engine::current().queue().post(deliver);
}

void CCStaveLayer::dealAudioCallBack(int status, int r, int, int) {
    // A verdict for a beat this run did not send (late, or from before a reset) is dropped.
    const bool tiedAnswer = r > 1 && tiedToPrevious(r) && beatResultDict.count(r - 1);
    if (!tiedAnswer && !awaiting_.count(r)) return;
    // A second verdict for the same untied beat is refused unless the beat has been sent again.
    awaiting_.erase(r);
    if (tiedAnswer) status = beatResultDict[r - 1];
    beatResultDict[r] = status;
    if (curGameMode == GameMode_ErrorWait1) {
        const bool w = practiceWillStop;
        // While a wrong beat is being repeated, verdicts for other beats are stored but neither
        // coloured nor scored.
        if (w && r != curErrorBeatIndex) return;
        // The first wrong verdict only raises the flag; _collision then picks the stopping place
        // on a later frame.
        if (status == 0 && !w) {
            curErrorBeatIndex = r;
            practiceWillStop = true;
            stopBeatIndex = -1;
            return;
        }
        if (status == 0 && w) {
            _dispatchEvent();
            return;
        }
        // Say beat 5 was wrong and the band stopped on 6. A right 5 moves the wait to 6 and sends
        // it; a right 6 equals stopBeatIndex, clears the wait and starts the band. Both right
        // answers go on to be coloured and scored below.
        if (w && r == curErrorBeatIndex && r < stopBeatIndex) {
            ++curErrorBeatIndex;
            _dispatchEvent();
        } else if (w && r == stopBeatIndex) {
            practiceWillStop = false;
            stopBeatIndex = -1;
            _play();
        }
    }
    if (curGameMode == GameMode_ErrorWait2) {
        // A wrong answer leaves the band standing and asks for the same beat again, without colour
        // or score.
        if (status == 0) {
            _dispatchEvent();
            return;
        }
        // Right: the band goes on past the beat it waited on.
        curBeatIndex = r;
        nextBeatIndex = r + 1;
        _play();
    }
    changeBeatNode(*this, status, r);
    // Beats are counted from 0 in the code and from 1 in the text shown; every status from 1 up
    // counts as right.
    judgedAnswerShown(status >= 1, "beat " + std::to_string(r + 1),
                      status >= 1 ? "the beat's ground turns green" : "the beat's ground turns red");
    updateGameScore(status);
    if (staveDataCallback) staveDataCallback(*this, r, status, totalScore, -1);
    PlayData::Instance().play_beats_status_arr.push_back(status);
}

// -1 means that no verdict is held for the beat, which keeps it apart from 0, a wrong one.
int CCStaveLayer::beatResult(int beatIndex) const {
    const auto it = beatResultDict.find(beatIndex);
    return it == beatResultDict.end() ? -1 : it->second;
}

void CCStaveLayer::changeBeatNode(CCStaveLayer& layer, int status, int beatIndex) {
    Node* row = layer.beatContentNode.get();
    Node* beatNode = row ? row->find("ccNode-" + std::to_string(beatIndex)) : nullptr;
    // Only a direct child of the beat row is coloured, not a node of the same name deeper down.
    if (!beatNode || beatNode->parent() != row) return;
    // -1 takes the colour off again, as clearBeatNodeStatus does; values outside -1 to 5 change
    // nothing.
    if (status < -1 || status > 5) return;
    tabmarks::colourBeat(*beatNode, status, beatIndex);
}

void CCStaveLayer::clearBeatNodeStatus() {
    for (const BeatRender& b : beatRenderArr)
        if (Node* row = beatContentNode.get(); row && row->find("ccNode-" + std::to_string(b.beatRenderIndex)))
            changeBeatNode(*this, -1, b.beatRenderIndex);
}

// The score keeper is static and reports through a plain callback, so the score finds its band by
// way of staveLayer, as the verdicts do.
void CCStaveLayer::initGameScore() {
    GameScoreClass::init(stavescore::statusLevels());
    GameScoreClass::addRule(stavescore::rules(), 0);
    GameScoreClass::OnGameScoreUpdate = [](const GameScore& score) {
        if (CCStaveLayer* layer = staveLayer.get()) layer->OnGameScoreUpdate(score);
    };
}

// Passes on the points for the status; the new total comes back through OnGameScoreUpdate, which
// is where totalScore changes.
void CCStaveLayer::updateGameScore(int status) {
    GameScoreClass::update(static_cast<float>(ScoreJudge::pointsFor(status)));
}

void CCStaveLayer::OnGameScoreUpdate(const GameScore& score) {
    _curGameScore = score;
    // The fraction is cut off, not rounded: 87.9 is shown as 87, while _curGameScore keeps the
    // exact value.
    totalScore = static_cast<int>(score.curTotalScore);
    onGameScoreChanged(_curGameScore);
}

} // namespace pellomar
