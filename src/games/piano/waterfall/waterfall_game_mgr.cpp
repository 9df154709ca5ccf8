/*
 * Connects screen piano keys to a falling-block game and judges each press by its timing. The flow
 * reports blocks through onCollisionCallback, which files them in keyEventList. A key press then
 * grades the matching event and starts its fill animation, and the release removes the event and
 * sends the grade on to the flow. Blocks that nobody presses in time are taken out by onFrame and
 * scored as missed. Most commands simply pass through to the flow and do nothing while its
 * reference is empty.
 */
#include "game_kit/piano/piano_keys.h"
#include "game_kit/base/judged_answer.h"
#include "games/piano/waterfall/keyboard_waterfall.h"
#include "platform/input/input.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"

#include <functional>

namespace pellomar {

namespace {
// Grace period, in milliseconds, that onFrame allows after an event's startTime before it counts
// as missed.
constexpr std::int64_t kTimeOutMs = 300;
// In seconds, like KeyEvent durations. Only a note with more than this left at the press can have
// its fill stopped by an early release.
constexpr float kLongNote = 1;
constexpr float kRecoverSeconds = 2;

// The screen keys below the manager: its buttons named as keys (the panel's own buttons keep their clicks).
void visitKeys(Node& n, const std::function<void(Node&)>& f) {
    // The name test is needed because ordinary buttons can sit in the same tree; a negative index
    // means the name is not a key's.
    if (n.get<Button>() && pianokeys::keyIndexOfName(n.name()) >= 0) f(n);
    for (std::size_t i = 0; i < n.childCount(); ++i) visitKeys(n.child(i), f);
}
} // namespace

void KeyboardWaterfallGameMgr::describe(Type<KeyboardWaterfallGameMgr>& type) {
    using T = KeyboardWaterfallGameMgr;
    // The registered names are plain strings, so renaming a member here does not rename what the
    // type description exposes.
    type.field("_waterfallFlowMoved", &T::_waterfallFlowMoved)
        .field("_pianoController", &T::_pianoController)
        .field("isMove", &T::isMove)
        .method("StartGame", &T::StartGame)
        .method("StopGame", &T::StopGame);
}

void KeyboardWaterfallGameMgr::onCreated() {
    for (auto& map : keyEventList) map.clear();
    // Held for the life of this object and given back in onDestroyed.
    toolbox = MidiToolboxLease::acquire();
    visitKeys(node(), [this](Node& key) {
        WaterfallFlow::EventTriggerListener& l = WaterfallFlow::EventTriggerListener::Get(key);
        l.onDown = bind(this, &KeyboardWaterfallGameMgr::KeyPressDown);
        l.onEnter = bind(this, &KeyboardWaterfallGameMgr::KeyPressEnter);
        l.onExit = bind(this, &KeyboardWaterfallGameMgr::KeyPressExit);
        l.onUp = bind(this, &KeyboardWaterfallGameMgr::KeyUp);
    });
}

void KeyboardWaterfallGameMgr::onDestroyed() { toolbox.release(); }

// ---- Commands of the controller.

void KeyboardWaterfallGameMgr::createGame(const std::string& scorePath, const std::string& accompanimentPath) {
    KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get();
    if (!flow) return;
    flow->initData(scorePath, accompanimentPath, 40);
    // Without this hook no block reaches keyEventList, so presses would sound but never be judged.
    flow->onCollisionCallback = bind(this, &KeyboardWaterfallGameMgr::onCollisionCallback);
}

void KeyboardWaterfallGameMgr::SetGameOverCallback(KeyboardWaterfallFlow::GameScoreEvent callback) {
    // The callback is dropped if the flow reference is still empty, so it has to be set after the
    // flow is assigned.
    if (KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get()) flow->onGameOver = std::move(callback);
}

void KeyboardWaterfallGameMgr::clearEvents() {
    for (auto& map : keyEventList) map.clear();
}

void KeyboardWaterfallGameMgr::StartGame() {
    // Events left from an earlier round carry old start times, and onFrame would score them as
    // misses in the new one.
    clearEvents();
    if (KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get()) flow->startGame();
}

void KeyboardWaterfallGameMgr::ReStartGame() {
    clearEvents();
    if (KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get()) flow->restartGame();
}

void KeyboardWaterfallGameMgr::StopGame() {
    if (KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get()) flow->stopGame();
}

void KeyboardWaterfallGameMgr::PauseGame(bool pause) {
    KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get();
    if (!flow) return;
    // With newer_ unset the flow handles pausing itself; otherwise the run flag and the backing
    // tracks are switched directly below.
    if (!newer_) return pause ? flow->pauseGame() : flow->resumeGame();
    flow->isRun = !pause;
    if (pause) {
        if (flow->hasBackAudioFile) flow->_stopAllTracks();
    } else {
        flow->_playBG();
    }
}

void KeyboardWaterfallGameMgr::switchRecognizeMode(int mode) {
    if (KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get()) flow->recognizeMode = mode;
}

void KeyboardWaterfallGameMgr::SwitchHand(int mode) {
    if (KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get()) flow->switchHand(mode);
}

void KeyboardWaterfallGameMgr::UpdataContentScale() {
    if (KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get()) flow->updataContentScale();
}

void KeyboardWaterfallGameMgr::ResetBlockScale(float scale) {
    if (KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get()) flow->resetBlockScale(scale);
}

void KeyboardWaterfallGameMgr::EnableMoveAnim(bool enable) {
    KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get();
    if (!flow) return;
    // isMove keeps the requested setting, while the flow's own flag is switched off and on by key
    // presses. KeyUp and dragEnded consult isMove before turning the animation back on.
    isMove = enable;
    flow->isShowMoveAnimtion = enable;
}

void KeyboardWaterfallGameMgr::SetMoveAnimTimeSpace(int value) {
    if (KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get()) flow->animTimeSpace = value;
}

int KeyboardWaterfallGameMgr::GetHandMode() const {
    const KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get();
    return flow ? flow->handMode : 0;
}

int KeyboardWaterfallGameMgr::CalKeyNum() {
    KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get();
    return flow ? flow->calShowMaxKeyNumber() : 0;
}

float KeyboardWaterfallGameMgr::GetTotalTime() const {
    const KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get();
    return flow ? flow->getTotalTime() : 0;
}

void KeyboardWaterfallGameMgr::Test() {
    if (KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get()) flow->test();
}

// ---- Key events.

void KeyboardWaterfallGameMgr::onCollisionCallback(WaterfallFlow::KeyEvent keyEvent) {
    for (auto& map : keyEventList) {
        const bool held = std::any_of(map.begin(), map.end(), [&](const auto& e) { return e.pitch == keyEvent.pitch; });
        if (held) continue;
        // Moving inside the loop is fine because the function returns right after, so the emptied
        // event is not read again.
        map.push_back(std::move(keyEvent));
        return;
    }
}

// Turns the controller's zero-based key index into a pitch by adding kLowestPitch. Gives -1 when
// there is no controller or the key is unknown, and callers must test for that before using the
// result.
int KeyboardWaterfallGameMgr::pitchOf(Node& key) const {
    const KeyboardWaterfallController* c = _pianoController.get();
    const int index = c ? c->FindPitchByKey(key) : -1;
    return index < 0 ? -1 : index + pianokeys::kLowestPitch;
}

void KeyboardWaterfallGameMgr::sound(int pitch, bool on) {
    if (on) MidiToolbox::midiToolbox_playNode(Array<int>({pitch}), Array<int>({127}), 0, 0);
    else MidiToolbox::midiToolbox_stopNode(Array<int>({pitch}), Array<int>({0}), 0);
}

void KeyboardWaterfallGameMgr::KeyPressDown(Node& key) {
    KeyboardWaterfallController* c = _pianoController.get();
    // Runs before the pitch check, so the controller hears about keys that have no pitch too.
    if (c && c->keyPressCallBack) c->keyPressCallBack(key);
    const int pitch = pitchOf(key);
    if (pitch < 0) return;
    if (KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get(); flow && isMove) {
        flow->pauseMoveAnim();
        flow->isShowMoveAnimtion = false;
    }
    sound(pitch, true);
    // Searches in the order onCollisionCallback fills the lists, so the first match is taken and
    // at most one event is graded per press. The event stays listed until KeyUp or the timeout in
    // onFrame.
    for (auto& map : keyEventList) {
        auto it = std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.pitch == pitch; });
        if (it == map.end()) continue;
        calStatus(*it);
        return;
    }
}

// Grades a press and animates the block for the rest of its note. It then rewrites the event so
// that startTime is the moment of the press and duration is what remained, which is what
// sendStatus measures the hold against.
void KeyboardWaterfallGameMgr::calStatus(WaterfallFlow::KeyEvent& e) {
    const std::int64_t t = Time::wallClockMs();
    const std::int64_t s = e.startTime;
    e.stutus = waterfall::pressStatus(t, s);
    Node* blockNode = e.blockObj.get();
    Node* fill = blockNode ? blockNode->find("Image") : nullptr;
    if (fill) fill->setActive(true);
    Node* marker = newer_ && fill ? fill->find("score") : nullptr;
    // Seconds until the note ends, counted from the press. For a 2 second note, pressing 100 ms
    // late leaves 1.9, and pressing 200 ms early leaves 2.2.
    const float left = e.duration + static_cast<float>(static_cast<std::int32_t>(s - t)) / 1000;
    if (e.stutus != waterfall::kMissed && fill) {
        RectTransform* rb = RectTransform::of(*blockNode);
        if (marker && rb)
            if (RectTransform* rm = RectTransform::of(*marker)) {
                marker->setActive(true);
                // The tween outlives this call, so the callback holds a Ref and tests it before
                // touching the marker.
                Ref<Node> m(marker);
                tween::anchorPosAxis(*rm, 1, rb->size().y, left).ease(Ease::Linear).onComplete(bind(this, [m] {
                    if (!m) return;
                    if (RectTransform* r = RectTransform::of(*m)) r->setAnchoredPosition({r->anchoredPosition().x, 0});
                    m->setActive(false);
                }));
            }
        if (Image* image = fill->get<Image>()) {
            Ref<Node> b(blockNode), f(fill);
            Ref<KeyboardWaterfallFlow> flow = _waterfallFlowMoved;
            // The tween is kept in the event so that sendStatus can pause it. The correct colour
            // is applied only when the fill runs to its end.
            e.tweener = tween::fill(*image, 1, left).ease(Ease::Linear).onComplete(bind(this, [b, f, flow] {
                if (b && flow)
                    if (Graphic* g = b->get<Graphic>()) g->setColor(flow->correctColor);
                if (f) f->setActive(false);
            }));
        }
    }
    e.startTime = t;
    e.duration = left;
}

void KeyboardWaterfallGameMgr::KeyUp(Node& key) {
    KeyboardWaterfallController* c = _pianoController.get();
    if (c && c->KeyUpCallBack) c->KeyUpCallBack(key);
    const int pitch = pitchOf(key);
    if (pitch < 0) return;
    if (KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get(); flow && isMove) flow->isShowMoveAnimtion = true;
    sound(pitch, false);
    for (auto& map : keyEventList) {
        auto it = std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.pitch == pitch; });
        if (it == map.end()) continue;
        // Taken out of the list before erasing, since erase destroys the element that sendStatus
        // still needs.
        WaterfallFlow::KeyEvent e = std::move(*it);
        map.erase(it);
        sendStatus(e);
        return;
    }
}

void KeyboardWaterfallGameMgr::sendStatus(WaterfallFlow::KeyEvent& e) {
    const float held = static_cast<float>(static_cast<std::int32_t>(Time::wallClockMs() - e.startTime)) / 1000;
    // Stops the fill when a long note is let go before half of its remaining time. With 1.9
    // seconds left, a release after 0.8 pauses it, while one after 1.0 lets it run to the end. The
    // grade from the press stays the same either way.
    if (e.tweener.isPlaying() && e.duration > kLongNote && held < e.duration / 2) {
        e.tweener.pause();
        if (newer_)
            if (Node* b = e.blockObj.get())
                if (Node* marker = b->find("Image/score")) {
                    // The marker runs on its own tween, which pausing the fill does not stop, so
                    // it is ended and put back at height 0 here.
                    tween::kill(*marker);
                    if (RectTransform* r = RectTransform::of(*marker)) r->setAnchoredPosition({r->anchoredPosition().x, 0});
                    marker->setActive(false);
                }
    }
    KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get();
    if (e.stutus == waterfall::kMissed && flow)
        if (Node* b = e.blockObj.get())
            if (Graphic* g = b->get<Graphic>()) g->setColor(flow->errorColor);
    score(e.stutus);
}

// Common end point for releases and timeouts. newer_ selects which of the flow's two scoring calls
// receives the status.
void KeyboardWaterfallGameMgr::score(int status) {
    KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get();
    if (!flow) return;
    judgedAnswerShown(status != waterfall::kMissed, "a falling block",
                      status != waterfall::kMissed ? "the block turns green" : "the block turns red");
    if (newer_) flow->updateGameScore(status);
    else flow->dealKeyCallback(status);
}

void KeyboardWaterfallGameMgr::KeyPressEnter(Node& key) {
    // Sliding onto a key sounds it; only a press is judged.
    if (!Input::mouseButton(0) && Input::touchCount() == 0) return;
    KeyboardWaterfallController* c = _pianoController.get();
    if (c && c->keyPressCallBack) c->keyPressCallBack(key);
    if (const int pitch = pitchOf(key); pitch >= 0) sound(pitch, true);
}

// Silences the key without judging it; a pending event for its pitch stays in keyEventList.
void KeyboardWaterfallGameMgr::KeyPressExit(Node& key) {
    KeyboardWaterfallController* c = _pianoController.get();
    if (c && c->KeyUpCallBack) c->KeyUpCallBack(key);
    if (const int pitch = pitchOf(key); pitch >= 0) sound(pitch, false);
}

// Expires unanswered events, only while recognizeMode is 0. It looks at the front of each list,
// the oldest entry, and removes at most one per list per frame, so further late ones wait for
// later frames.
void KeyboardWaterfallGameMgr::onFrame() {
    KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get();
    if (!flow || flow->recognizeMode != 0) return;
    const std::int64_t t = Time::wallClockMs();
    for (auto& map : keyEventList) {
        if (map.empty()) continue;
        WaterfallFlow::KeyEvent& first = map.front();
        // An event starting at 10000 is kept through 10300 and missed from 10301. One graded as
        // anything but kMissed is left for KeyUp however long the key is held.
        if (first.stutus != waterfall::kMissed || t <= first.startTime + kTimeOutMs) continue;
        if (Node* b = first.blockObj.get())
            if (Graphic* g = b->get<Graphic>()) g->setColor(flow->errorColor);
        score(waterfall::kMissed);
        map.erase(map.begin());
    }
}

void KeyboardWaterfallGameMgr::dragBegan(PointerEvent&) {
    KeyboardWaterfallFlow* flow = _waterfallFlowMoved.get();
    if (!flow || !isMove) return;
    flow->pauseMoveAnim();
    flow->isPlayMoveAnim = false;
}

void KeyboardWaterfallGameMgr::dragEnded(PointerEvent&) {
    // The lambda captures nothing and takes the Ref as a parameter, because parameters are kept in
    // the coroutine's frame while captures would vanish with the temporary lambda at the first
    // wait.
    startRoutine([](Ref<KeyboardWaterfallGameMgr> self) -> Routine {
        co_await wait::seconds(kRecoverSeconds);
        // Both conditions may have changed during the wait: the manager can be gone, or movement
        // switched off through EnableMoveAnim.
        if (!self || !self->isMove) co_return;
        if (KeyboardWaterfallFlow* flow = self->_waterfallFlowMoved.get()) flow->isPlayMoveAnim = true;
    }(Ref<KeyboardWaterfallGameMgr>(this)));
}

} // namespace pellomar
