// What hosts call: the mini-game contract, a lesson timeline's play, pause and recognition events, the operation
// overlay of a lesson resource and the switches of a live class.
#include "games/sight_singing/mn_mode_sing_layer.h"
#include "games/sight_singing/mn_ms_result_panel.h"
#include "lesson/model/lesson_records.h"
#include "lesson/overlay/item_operate.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/base/log.h"
#include "ui/input/listeners.h"

namespace pellomar {

using namespace ZIR;

// ---- The mini-game contract.

void MNModeSingLayer::BranchPlay() { CountdonwStart(COUNTDOWN_TIME); }

// Stops the count-in as well as the play, so a branch can be paused in either state.
void MNModeSingLayer::BranchPause() {
    Pause();
    CountdownStop();
}

void MNModeSingLayer::BranchBack() {
    Pause();
    stopRoutines();
}

// The argument is ignored; the panel's `inResultPanel` decides. Clearing it below means that only
// the first call after a result takes the second path.
void MNModeSingLayer::BranchPlay(bool) {
    MNMSResultPanel* panel = resultPanel.get();
    if (!panel || !panel->inResultPanel) {
        BranchPlay();
        return;
    }
    // Back from the result panel: a lesson's branch is told that play goes on, and starts the count-in itself. A
    // host that listens for no such notice (a challenge, a game show) gets its count-in here.
    panel->inResultPanel = false;
    isApplicationPause = false;
    if (!onBranchPlayStatesChange) {
        BranchPlay();
        return;
    }
    OnBranchPlayStatesChange(true);
}

// ---- A live class.

void MNModeSingLayer::setGameOver(bool b) {
    pellomar::logError("MNModeSingLayer setGameOver_________________{}", b);
    isGameEnd = b;
}

void MNModeSingLayer::setInSyncFlag(bool b) {
    logInfo("MNModeSingLayer setInSyncFlag_________________{}", b);
    // Scrolling is the opposite of being in sync: a student who follows along can't move the
    // score.
    inSyncByStudentFlag = b;
    setEnableScroll(!b);
}

void MNModeSingLayer::setPlayStatus(int s) {
    logInfo("MNModeSingLayer setPlayStatus____________________{}", s);
    // Kept even without an overlay, because `onRecognizeClick` reads it to decide whether
    // recognition may be switched.
    playStatus = s;
    if (ItemOperate* overlay = curItemOperate.get()) overlay->setPlayStatus(s);
}

// ---- The operation overlay.

void MNModeSingLayer::registerOpreateCallback(Node*, ItemOperate* itemOperate, std::function<void(Node*)> remove,
                                              std::function<void(Node*, int, int)> recognize) {
    if (itemOperate) {
        // Another overlay registered earlier is detached first; registering the same one again
        // leaves it in place until `addToItem`.
        if (ItemOperate* old = curItemOperate.get(); old && old != itemOperate) old->node().setParent(nullptr, false);
        curItemOperate.reset(itemOperate);
        itemOperate->setPlayStatus(0);
        itemOperate->addToItem(node(), ResourceType_Stave, {1, 1}, {1, 1}, {0, 0});
        if (Node* b = itemOperate->removeObj.get())
            EventTriggerListener::Get(*b).onClick = bind(this, [this](Node&, PointerEvent&) { onRemoveClick(); });
        if (Node* b = itemOperate->playObj.get())
            EventTriggerListener::Get(*b).onClick = bind(this, [this](Node&, PointerEvent&) { onPlayClick(); });
        if (Node* b = itemOperate->recognizeObj.get())
            EventTriggerListener::Get(*b).onClick = bind(this, [this](Node&, PointerEvent&) { onRecognizeClick(); });
    }
    // Replaced even when no overlay is given, so a call with empty functions also drops the old
    // callbacks.
    removeCallback = std::move(remove);
    recognizeClickCallback = std::move(recognize);
}

void MNModeSingLayer::onPlayClick() {
    int status = 0;
    if (IsRun() == 1) {
        Pause();
    } else {
        // A finished game starts over from a reset; one that was merely paused goes on from where
        // it stood.
        if (isGameEnd) {
            Reset();
            isGameEnd = false;
        }
        Play();
        status = 1;
    }
    if (ItemOperate* overlay = curItemOperate.get()) overlay->setPlayStatus(status);
}

void MNModeSingLayer::onRemoveClick() { onClose(); }

// Puts the live-class state back to its start, and leaving sync also frees the scrolling. The
// pause comes before the node is hidden, since it is only made while the layer is active.
// `removeCallback` runs last, when the layer and its parent are already hidden.
void MNModeSingLayer::onClose() {
    setPlayStatus(0);
    setInSyncFlag(false);
    recongnizeMode = 2;
    isGameEnd = false;
    if (node().activeInHierarchy() && enabled()) Pause();
    enableAudioProcess = false;
    stopAudioProcess();
    node().setActive(false);
    if (Node* p = node().parent()) p->setActive(false);
    if (removeCallback) removeCallback(resourceNode());
}

void MNModeSingLayer::onRecognizeClick() {
    pellomar::logError("MNModeSingLayer onRecognizeClick isRun: {} isGameEnd: {} recongnizeMode: {} playStatus: {}", IsRun(),
             isGameEnd, recongnizeMode, playStatus);
    // Mode 1 goes by the `playStatus` set through `setPlayStatus`, mode 0 by whether the layer
    // itself is running. A finished game is not locked in either, and other modes, such as the 2
    // set by `onClose`, never lock.
    const bool locked = (recongnizeMode == 1 && playStatus == 1 && !isGameEnd) ||
                        (recongnizeMode == 0 && IsRun() == 1 && !isGameEnd);
    if (locked) {
        logInfo("MNModeSingLayer 不可切换识别状态！！！");
        return;
    }
    if (recognizeClickCallback) recognizeClickCallback(resourceNode(), ResourceType_MusicalBasisGame, recongnizeMode);
}

// ---- A lesson timeline.

void MNModeSingLayer::BITPlay(const BITEvent& bitEvent, int curTime, bool isPlay, float bitSpeed) {
    if (!node().activeInHierarchy() || !enabled()) return;
    const auto* play = bitEvent.payload<BITEvent_Play>();
    const float x = play ? play->x : 0;
    const float countdown = play ? static_cast<float>(play->countdown) : 0;
    const int mode = play ? play->mode : 0;
    if (onPlayEventCallback) onPlayEventCallback(resourceNode(), bitEvent, curTime, isPlay, bitSpeed);
    // Lesson times are in milliseconds and the start is worked out in seconds: an event at 4000
    // reached at 5500 is 1.5 seconds old. A negative `curTime` counts as just begun.
    const float elapsed = curTime < 0 ? 0.f : static_cast<float>(curTime - bitEvent.absoluteTime) / 1000.f;
    const singrules::TimelineStart start = singrules::timelineStart(x, countdown, elapsed, totalTime);
    // A timeline that stands still only moves the score: to the event's own `x` in free play,
    // otherwise to the place reached by now.
    if (!isPlay) {
        setPlayProgress(mode == BITPlayMode_FreePlay ? x : start.position);
        return;
    }
    // While part of the count-in is left, only that part is started; the return leaves out the
    // mode, position and speed below.
    if (start.countIn > 0) {
        CountdonwStart(start.countIn);
        return;
    }
    switch (mode) {
    case BITPlayMode_TeacherPlay:
    case BITPlayMode_ModelPlay:
        // Only a start from the very beginning resets a finished game; joining further on leaves
        // its state alone.
        if (start.position == 0 && isGameEnd) {
            Reset();
            isGameEnd = false;
        }
        break;
    // The student's singing is listened to, so audio processing starts before the shared position,
    // speed and play below.
    case BITPlayMode_StudentPlay:
        enableAudioProcess = true;
        showPlaybackData = false;
        startAudioProcess();
        break;
    // Free play turns on listening and scrolling at speed 1 but returns without calling `Play`, so
    // the timeline's position and `bitSpeed` are not applied.
    case BITPlayMode_FreePlay:
        setSpeed(1);
        setEnableScroll(true);
        enableAudioProcess = true;
        showPlaybackData = false;
        startAudioProcess();
        return;
    default: return;
    }
    setPlayProgress(start.position);
    setSpeed(bitSpeed);
    Play();
}

void MNModeSingLayer::BITPause(const BITEvent* bitEvent, bool) {
    if (!node().activeInHierarchy() || !enabled()) return;
    Pause();
    // Without an event, or with one that carries no pause data, the score goes back to 0.
    float p = 0;
    if (bitEvent)
        if (const auto* pause = bitEvent->payload<BITEvent_Pause>()) p = pause->x;
    setPlayProgress(p);
    if (onPauseEventCallback) {
        BITEvent event;
        event.type = BITEventType_Pause;
        // `atoi` gives 0 for an id that does not begin with a number.
        event.resourceId = std::atoi(curBitResource.id.c_str());
        BITEvent_Pause payload;
        payload.type = BITEventType_Pause;
        payload.resourceId = event.resourceId;
        payload.x = p;
        event.obj = payload;
        onPauseEventCallback(resourceNode(), event, p);
    }
}

void MNModeSingLayer::DoEvent(const BITEvent& bitEvent, int) {
    if (bitEvent.type != BITEventType_Recognize) return;
    const auto* recognize = bitEvent.payload<BITEvent_SetRecognize>();
    // A recognise event without its data switches recognition off, just as any `isTurn` other than
    // 1 does.
    const bool enable = recognize && recognize->isTurn == 1;
    setRecognizeEnable(enable);
}

} // namespace pellomar
