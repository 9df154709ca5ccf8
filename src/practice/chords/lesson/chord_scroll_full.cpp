/*
 * Judges played chords against a scrolling row and moves that row along. Engine results enter
 * through the static audio callbacks, which find the row through `instance` and reach
 * setChordStatus only while recognition is enabled, a chord is being judged and the pass has not
 * ended. In practice mode a right chord starts scrollToIndex, whose completion calls
 * setCurrentIndex to judge the next one. In rhythm mode onFrame slides the content and picks the
 * current chord by position. addChords has to build the row before any chord can become current.
 */
#include "practice/chords/lesson/chord_scroll_full.h"

#include "core/scenes/screen_resolution.h"
#include "engines/audio/audio_process.h"
#include "game_kit/base/judged_answer.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "platform/anim/tween.h"
#include "platform/input/input.h"
#include "platform/render/graphic.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/kit/chord_listener.h"

#include <cmath>

namespace pellomar {

void ChordScrollFull::describe(Type<ChordScrollFull>& type) {
    type.method("RestartGame", &ChordScrollFull::RestartGame);
}

void ChordScrollFull::onCreated() {
    // The static audio callbacks have no object of their own, so the row created last is the one
    // that receives results.
    instance = Ref<ChordScrollFull>(this);
    viewObj.reset(node().find("Viewport"));
    ContentObj.reset(viewObj ? viewObj->find("Content") : nullptr);
    layout.reset(ContentObj ? ContentObj->get<HorizontalLayoutGroup>() : nullptr);
    if (ContentObj) row.attach(*ContentObj, node(), CCStaveSpriteSet::Instance());
    if (auto* bg = node().get<Image>()) bg->setEnabled(false);
}

void ChordScrollFull::onEnabled() {
    isGamePlayEnd = false;
    if (inBranchTimeline) initCallback();
}

RectTransform* ChordScrollFull::content() const { return ContentObj ? RectTransform::of(*ContentObj) : nullptr; }

void ChordScrollFull::audioCallBackWithValidLocal(Array<int> statusArr, Array<float> freArr, int status, int,
                                                  int validStatus) {
    ChordScrollFull* s = instance.get();
    // isRecognizing drops during the move between chords, while isRecognzeEnable is the caller's
    // switch; both must be on for a result to count.
    if (!s || !s->isRecognizing || !s->isRecognzeEnable || s->isGamePlayEnd || statusArr.isNull()) return;
    s->setChordStatus(status, statusArr.vector(), freArr.vector(), validStatus);
}

void ChordScrollFull::audioCallBackWithValid1(const void* toneDataArrPtr, int length) {
    if (!toneDataArrPtr || length <= 0) return;
    const Array<ToneData> frames = AudioProcess::convertToneDataArr(toneDataArrPtr, length);
    if (frames.empty()) return;
    const ToneData& f = frames[0];
    audioCallBackWithValidLocal(f.chord_statusArr, f.chord_freArr, f.chord_status, length, f.chord_validStatus);
}

void ChordScrollFull::initCallback() {
    ChordListener::listen(ChordCallBackDelegateLocal(&ChordScrollFull::audioCallBackWithValidLocal));
}

void ChordScrollFull::initAudioWarp(const std::vector<int>& turnArr, int capo, int key) {
    initCallback();
    ChordListener::setTuning(turnArr, capo, key);
}

void ChordScrollFull::setRecognizeEnable(bool flag) {
    isRecognzeEnable = flag;
    // The session reset and the callback come before the listener is switched on. Switching off
    // leaves the callback registered, and the flag above then drops results that still arrive.
    if (flag) {
        AudioProcess::resetAudioSession(12);
        initCallback();
    }
    ChordListener::setRecognize(flag);
}

void ChordScrollFull::addChords(int type, const std::vector<ChordInfor>& chordArr) {
    if (chordArr.empty()) return;
    RectTransform* own = RectTransform::of(node());
    // Measured once, before setLayout can widen this same node; measuring again on a later call
    // would take the widened size for the visible width.
    if (ScrollH == 0 && own) {
        ScrollW = own->rect().width;
        ScrollH = own->rect().height;
    }
    if (!row.build(type, chordArr)) return;
    if (RectTransform* c = content()) {
        c->setSizeDelta({row.widthFor(row.left), c->sizeDelta().y});
        c->setAnchoredPosition({0, c->anchoredPosition().y});
    }
    if (gameMode == ChordGameMode::Practice) {
        setLayout(0, 30);
        setCurrentIndex(0);
    } else {
        setLayout(static_cast<float>(gameLeftPadding), 200);
    }
}

void ChordScrollFull::setLayout(float l, float r, float t, float b, float p) {
    if (!layout) return;
    layout->padding = {l, r, t, b};
    layout->spacing = p;
    layout->setDirty();
}

// The row must be built first, because the width comes from its chord count. With a chord width of
// 100, spacing 30 and no left padding, four chords need 4 * 130 + 10 = 530: a ScrollW of 561 is
// larger, so this node is widened. Five chords need 660, so the content is sized instead.
void ChordScrollFull::setLayout(float leftPadding, float spacing) {
    row.chordPadding = spacing;
    if (layout) {
        layout->padding = {leftPadding, 10, 6, 6};
        layout->spacing = spacing;
        layout->setDirty();
    }
    const float a = (row.chordPadding + row.chordW) * static_cast<float>(row.count()) + leftPadding + 10;
    if (ScrollW > a) {
        if (auto* own = RectTransform::of(node()))
            own->setSizeDelta({a + ScreenResolution::width, own->sizeDelta().y});
    } else if (RectTransform* c = content()) {
        c->setSizeDelta({a + leftPadding, c->sizeDelta().y});
    }
}

void ChordScrollFull::setScale(float scale) { node().transform().setLocalScale({scale, scale, scale}); }

void ChordScrollFull::RestartGame() {
    isGamePlayEnd = false;
    for (int i = 0; i < row.count(); ++i)
        if (ChordNode* n = row.node(i)) n->setWrong(0);
    scrollTo(0);
    if (gameMode == ChordGameMode::Practice) setCurrentIndex(0);
    else currentChordIndex = -1;
}

void ChordScrollFull::setCurrentIndex(int index) {
    // An index past the end changes nothing, which also covers index 0 on an empty row. A negative
    // index only deselects.
    if (index >= row.count()) return;
    if (index < 0) {
        currentChordIndex = -1;
        return;
    }
    currentChordIndex = index;
    for (int j = 0; j < row.count(); ++j) {
        if (ChordNode* n = row.node(j); n && j != index) n->setHighLight(false);
    }
    row.setHighLight(index, true);
    isRecognizing = true;
    curRecognizedOK = false;
    setChordFre(index);
}

void ChordScrollFull::setChordFre(int index) {
    // Right frames counted for the previous chord must not help this one.
    last1 = last2 = 0;
    curChordFreArr = row.expectChord(index);
}

void ChordScrollFull::setChordStatus(int status, const std::vector<int>& statusArr, const std::vector<float>& freArr,
                                     int validStatus) {
    ChordNode* node = row.node(currentChordIndex);
    if (!node || !this->node().activeInHierarchy()) return;
    if (gameMode == ChordGameMode::Rhythm) {
        // A chord scores once: the flag blocks further results until setCurrentIndex clears it for
        // the next chord.
        if (curRecognizedOK) return;
        if (status == 1) {
            curRecognizedOK = true;
            if (onGetScoreCallback.live()) onGetScoreCallback();
        }
        node->updateChordStatus(status, statusArr, freArr, curChordFreArr, 0, true);
        return;
    }
    if (chordDataCallback.live()) chordDataCallback(status, statusArr, freArr, validStatus, currentChordIndex);
    bool playRight = false;
    if (status == 1 && validStatus == 0) {
        // last1 and last2 hold the two frames before this one, so the sum spans three frames and
        // needRightTimes can be met only up to 3. With 2, the sequence right, wrong, right passes
        // on the third frame: 1 + 0 + 1 = 2.
        playRight = last1 + last2 + 1 >= needRightTimes;
        last1 = last2;
        last2 = 1;
    } else {
        last1 = last2;
        last2 = 0;
    }
    node->updateChordStatus(status, statusArr, freArr, curChordFreArr, validStatus, playRight);
    if (auto right = strums.frame(validStatus == 0, playRight))
        judgedAnswerShown(*right, "chord " + std::to_string(currentChordIndex + 1),
                          *right ? "every string's bar rises" : "the bars of the strings not heard stay low");
    if (!playRight) return;
    if (currentChordIndex == row.count() - 1) {
        // With -1 the next index becomes 0, so the scroll below returns to the first chord and its
        // completion selects that chord.
        currentChordIndex = -1;
        if (onPlayEndCallback.live()) onPlayEndCallback();
    }
    scrollToIndex(currentChordIndex + 1, node);
}

std::string ChordScrollFull::getChordName(int index) const {
    ChordNode* n = row.node(index);
    return n ? n->getChordName() : std::string();
}

void ChordScrollFull::scrollTo(int index) {
    RectTransform* c = content();
    if (!c || !row.inside(index)) return;
    c->setAnchors({0, 1}, {0, 1});
    c->setAnchoredPosition({row.offsetOf(index), c->anchoredPosition().y});
}

void ChordScrollFull::scrollToIndex(int index, ChordNode* lastChordNode) {
    RectTransform* c = content();
    if (!c || !row.inside(index)) return;
    // Judging stops for the 0.5 s delay and the 0.4 s move, so the chord still ringing is not
    // judged again; setCurrentIndex turns it back on.
    isRecognizing = false;
    c->setAnchors({0, 1}, {0, 1});
    // The judged chord's diagram may be rebuilt before the move ends: find it again by index then.
    const int judged = lastChordNode ? index - 1 : -1;
    tween::anchorPosAxis(*c, 0, row.offsetOf(index), kMoveTime)
        .delay(kMoveDelay)
        .ease(Ease::OutSine)
        .onComplete(bind(this, [this, judged] {
            // Going from the last chord to index 0 gives judged = -1, which stands for the last
            // chord of the row.
            if (ChordNode* last = row.node(judged < 0 ? row.count() - 1 : judged)) last->updateChordStatus(0);
            if (!isGamePlayEnd) setCurrentIndex(currentChordIndex + 1);
        }));
}

void ChordScrollFull::clearHighLight() {
    row.clearHighLight();
    currentChordIndex = -1;
}

void ChordScrollFull::resetUI() {
    clearFlag();
    clearHighLight();
}

void ChordScrollFull::onFrame() {
    // The key feeds in a frame with every string right, straight to setChordStatus, so it works
    // without the listener.
    if (Input::keyDown("0")) {
        const std::size_t n = static_cast<std::size_t>(row.stringNum);
        setChordStatus(1, std::vector<int>(n, 1), std::vector<float>(n, 1.0f), 0);
    }
    if (gameMode != ChordGameMode::Rhythm || !isGameRunning) return;
    RectTransform* c = content();
    if (!c) return;
    const float x = c->anchoredPosition().x - GAME_SPEED * Time::delta();
    c->setAnchoredPosition({x, c->anchoredPosition().y});
    // The right end of the content has reached the visible width: at ScrollW 561 and a content
    // width of 2210, that is x = -1649. The flags are set before the callback so that a handler
    // calling RestartGame keeps its own reset.
    if (x <= ScrollW - c->rect().width) {
        isGameRunning = isRecognizing = false;
        isGamePlayEnd = true;
        if (onPlayEndCallback.live()) onPlayEndCallback();
        return;
    }
    // One chord at most is selected per frame. A chord placed at 800 becomes current once the row
    // has slid more than 800 - 500 + 100 = 400.
    const int next = currentChordIndex + 1;
    if (Node* o = row.object(next))
        if (auto* rt = RectTransform::of(*o);
            rt && std::fabs(x) > rt->anchoredPosition().x - static_cast<float>(gameLeftPadding) + 100)
            setCurrentIndex(next);
}

} // namespace pellomar
