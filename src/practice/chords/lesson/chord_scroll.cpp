/*
 * Connects three things around one ChordRow: the resource given to Show, the engine's chord
 * results and the lesson timeline. Show hands the tuning to the listener, builds the row and sets
 * the chord to expect. Results enter through static callbacks, which find the object by `instance`
 * and pass them to setChordStatus for the diagram at currentChordIndex. That index is the shared
 * state: taps, timeline events and recorded results all move it. Timed scrolling is started in
 * Move and carried on frame by frame in onFrame.
 */
#include "practice/chords/lesson/chord_scroll.h"

#include "core/lua/panel_manager.h"
#include "engines/audio/audio_process.h"
#include "lesson/overlay/item_operate.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "platform/render/graphic.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/kit/chord_listener.h"
#include "ui/input/click_listener.h"
#include "utils/engine/template_copy.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

using namespace ZIR;

namespace {
RectTransform* rect(const Ref<Node>& n) { return n ? RectTransform::of(*n) : nullptr; }
} // namespace

void ChordScroll::describe(Type<ChordScroll>& type) {
    type.field("coverObj", &ChordScroll::coverObj)
        .method("onRecognizeClick", &ChordScroll::onRecognizeClick)
        .method("onClose", &ChordScroll::onClose);
}

ChordScroll* ChordScroll::Create(Node* parent) {
    return inactiveCopyOf<ChordScroll>(ChordNode::templateFile(kTemplate), "ChordScroll", "和弦滚动", parent);
}

void ChordScroll::onCreated() {
    viewObj.reset(node().find("Viewport"));
    ContentObj.reset(viewObj ? viewObj->find("Content") : nullptr);
    scrollView.reset(node().get<ScrollRect>());
    if (scrollView) scrollView->onValueChanged.add(bind(this, &ChordScroll::onValueChanged));
    layout.reset(ContentObj ? ContentObj->get<HorizontalLayoutGroup>() : nullptr);
    background.reset(node().get<Image>());
    spriteSet = CCStaveSpriteSet::Instance();
    if (ContentObj) row.attach(*ContentObj, node(), spriteSet);
}

void ChordScroll::onFirstFrame() {
    // The static engine callbacks carry no object, so no result can reach this scroll before this
    // assignment has run.
    instance = Ref<ChordScroll>(this);
    if (background) background->setEnabled(false);
}

void ChordScroll::audioCallBackWithValidLocal(Array<int> statusArr, Array<float> freArr, int status, int,
                                              int validStatus) {
    // Results are dropped while no scroll is registered or recognition is off, so one that arrives
    // late, after switching off, changes nothing.
    ChordScroll* s = instance.get();
    if (!s || !s->isRecognzeEnable) return;
    if (statusArr.isNull()) return;
    s->setChordStatus(status, statusArr.vector(), freArr.vector(), validStatus);
}

void ChordScroll::audioCallBackWithValid1(const void* toneDataArrPtr, int length) {
    ChordScroll* s = instance.get();
    if (!s || !s->isRecognzeEnable || !toneDataArrPtr || length <= 0) return;
    const Array<ToneData> frames = AudioProcess::convertToneDataArr(toneDataArrPtr, length);
    if (frames.empty()) return;
    const ToneData& f = frames[0];
    audioCallBackWithValidLocal(f.chord_statusArr, f.chord_freArr, f.chord_status, length, f.chord_validStatus);
}

void ChordScroll::audioCallBackWithValid(const void* toneDataArrPtr, int length) {
    ChordScroll* s = instance.get();
    if (!s || !s->isRecognzeEnable || !toneDataArrPtr || length <= 0) return;
    const Array<ToneData> frames = AudioProcess::convertToneDataArr(toneDataArrPtr, length);
    if (frames.empty()) return;
    audioCallBackWithValidLocal(frames[0].chord_statusArr, frames[0].chord_freArr, frames[0].chord_status, length, 0);
}

// ---- Showing.

void ChordScroll::applyShowMode(BITShowMode mode) {
    switch (mode) {
    case BITShowMode_Branch:
        if (coverObj) coverObj->setActive(false);
        setRecognizeEnable(true);
        break;
    case BITShowMode_Master:
        if (coverObj) coverObj->setActive(true);
        setRecognizeEnable(false);
        break;
    case BITShowMode_Record:
        if (coverObj) coverObj->setActive(false);
        setRecognizeEnable(false);
        break;
    // Any other mode uncovers the row but leaves recognition as it stood.
    default:
        if (coverObj) coverObj->setActive(false);
        break;
    }
}

void ChordScroll::Show(Node& parent, const BITResourcePtr& bitResource, BITShowMode mode) {
    node().setParent(&parent, false);
    node().setActive(true);
    applyShowMode(mode);
    if (!bitResource) return;
    // The same resource shown again keeps its built row and loses only its marks and selection. A
    // different one empties the row first, so that the new chords do not join the old.
    if (_curBITResource) {
        if (_curBITResource->id == bitResource->id) {
            clearHighLight();
            clearFlag();
            startRoutine(resetIndexLater());
            return;
        }
        row.clear();
    }
    _curBITResource = bitResource;
    const ChordGroupData* data = bitResource->dataAs<ChordGroupData>();
    // A resource that carries no chord group falls back to an empty record, so the code below
    // needs no null tests.
    const ChordGroupData empty;
    const ChordGroupData& d = data ? *data : empty;
    turnArr = d.tunerInfo.values.empty() ? kDefaultChordTuning : d.tunerInfo.values;
    capo = d.capo;
    // The fraction is cut toward zero: 1.9 gives 1 and -1.9 gives -1.
    key = static_cast<int>(std::trunc(d.addKey));
    // The tuning, capo and key must be set before this call, which passes them to the listener.
    initAudioWarp();
    addChords(d.type, d.chordInforArr);
    if (row.count() > 0) setChordFre(0);
}

// Deselects a moment after the same resource is shown again. setCurrentIndex then tells its
// callback -1 and makes chord 0 the expected one, even if a chord was picked during the wait.
Routine ChordScroll::resetIndexLater() {
    co_await wait::seconds(0.2f);
    resetIndex();
}

void ChordScroll::Hidden() {
    // The mode goes back to 2 even when the scroll is already hidden; the lights and recognition
    // are touched only if it was still active.
    recongnizeMode = 2;
    if (!node().activeSelf()) return;
    ChordRow::lightsOff();
    node().setActive(false);
    setRecognizeEnable(false);
}

bool ChordScroll::isShowing() { return node().activeInHierarchy(); }

void ChordScroll::onClose() {
    // The owner is told first, while the scroll is still active and holds its resource.
    if (removeCallback.live()) removeCallback(*this);
    Hidden();
}

void ChordScroll::registerRemoveCallback(Node* closeObj, onResRemoveCallBack callback) {
    if (closeObj) {
        closeObj->setParent(&node(), false);
        if (auto* rt = RectTransform::of(*closeObj)) rt->setAnchors({0, 1}, {0, 1});
        if (auto* b = closeObj->get<Button>()) b->onClick.add(bind(this, &ChordScroll::onClose));
    }
    removeCallback = callback;
}

void ChordScroll::registerOpreateCallback(Node*, ItemOperate* itemOperate, onResRemoveCallBack remove,
                                          onRecognizeClickCallback recognize) {
    if (itemOperate) {
        itemOperate->addToItem(node(), ResourceType_Chord, {1, 0}, {1, 1}, {0, 0});
        if (itemOperate->removeObj)
            if (auto* b = itemOperate->removeObj->get<Button>()) b->onClick.add(bind(this, &ChordScroll::onClose));
        if (itemOperate->recognizeObj)
            if (auto* b = itemOperate->recognizeObj->get<Button>())
                b->onClick.add(bind(this, &ChordScroll::onRecognizeClick));
    }
    removeCallback = remove;
    recognizeClickCallback = recognize;
}

// ---- Listening.

void ChordScroll::initAudioWarp() {
    ChordListener::listen(ChordCallBackDelegateLocal(&ChordScroll::audioCallBackWithValidLocal));
    ChordListener::setTuning(turnArr, capo, key);
}

void ChordScroll::setRecognizeEnable(bool flag) {
    // The flag is kept here besides being passed on, because the static callbacks test it before
    // they accept a result.
    isRecognzeEnable = flag;
    if (flag) ChordListener::listen(ChordCallBackDelegateLocal(&ChordScroll::audioCallBackWithValidLocal));
    ChordListener::setRecognize(flag);
}

void ChordScroll::setRecognizeMode(int mode) {
    recongnizeMode = mode;
    clearFlag();
}

void ChordScroll::startRecognize() { AudioProcess::enableChordCal(1); }
void ChordScroll::stopRecognize() { AudioProcess::enableChordCal(0); }

// The row's answer is kept so that setChordStatus can hand the diagram the expected frequencies
// beside the heard ones.
void ChordScroll::setChordFre(int index) { curChordFreArr = row.expectChord(index); }

void ChordScroll::setChordStatus(int status, const std::vector<int>& statusArr, const std::vector<float>& freArr,
                                 int validStatus) {
    // A result belongs to the selected chord, so without a selection it is dropped. Status 0 still
    // reaches the diagram but is not reported to the callback.
    if (currentChordIndex < 0 || !node().activeInHierarchy()) return;
    if (status != 0 && chordDataCallback.live())
        chordDataCallback(*this, status, statusArr, freArr, validStatus, currentChordIndex, "", -1, -1, 0);
    if (ChordNode* n = row.node(currentChordIndex)) n->updateChordStatus(status, statusArr, freArr, curChordFreArr, 0, true);
}

void ChordScroll::updateChordStatus(int index, int status) {
    // Moves the selection quietly: unlike setCurrentIndex it changes no highlight, raises no
    // callback and leaves the expected frequencies alone. The index is kept even while the row is
    // hidden.
    currentChordIndex = index;
    if (index >= 0 && node().activeInHierarchy())
        if (ChordNode* n = row.node(index)) n->setChordStatus(status, 1);
}

void ChordScroll::updateChordStatus(int status) {
    if (ChordNode* n = row.node(currentChordIndex)) n->updateChordStatus(status);
}

void ChordScroll::clearChordData(int index) {
    if (ChordNode* n = row.node(index)) n->clearChordStatus();
}

void ChordScroll::setChordData(const PracticeChordData& data, int mode) {
    // The selection moves even when the record has no statuses or the row is hidden; only the
    // drawing is skipped then.
    currentChordIndex = data.index;
    if (data.statusArr.empty() || data.index < 0 || !node().activeInHierarchy()) return;
    if (ChordNode* n = row.node(data.index)) n->setChordStatus(data.status, mode);
}

// ---- The row.

void ChordScroll::addChords(int type, const std::vector<ChordInfor>& chordArr) {
    if (chordArr.empty()) return;
    RectTransform* own = RectTransform::of(node());
    // A height of 0 means the size has not been read yet. It is read once, before setLayout
    // changes the width.
    if (ScrollH == 0 && own) {
        ScrollW = own->rect().width;
        ScrollH = own->rect().height;
    }
    if (!row.build(type, chordArr)) return;
    if (RectTransform* content = rect(ContentObj))
        content->setSizeDelta({row.widthFor(row.left), content->sizeDelta().y});
    for (int i = 0; i < row.count(); ++i)
        if (Node* o = row.object(i)) ClickListener::Get(*o).onClick = bind(this, &ChordScroll::onItemClick);
    if (Node* first = row.object(0))
        if (auto* rt = RectTransform::of(*first)) chordH = rt->rect().height;
    // The top and bottom paddings centre the diagrams in whole units: a height of 300 with
    // diagrams of 201 gives 49.5, cut to 49.
    setLayout(row.left, std::trunc((ScrollH - chordH) * 0.5f), row.chordPadding);
}

void ChordScroll::setLayout(float hPadding, float vPadding, float spacing) {
    row.chordPadding = spacing;
    if (layout) {
        layout->padding = {hPadding, hPadding, vPadding, vPadding};
        layout->spacing = spacing;
        layout->setDirty();
    }
    // The count must be final here, so the row is built first. With diagrams 100 wide, spacing 20
    // and left 10, four chords need 120 * 4 + 20 = 500, under the limit of 561, so the view
    // shrinks to 500. Five need 620, so the view stays at 561 and the content becomes 620 wide and
    // scrolls.
    const float needed = (row.chordPadding + row.chordW) * static_cast<float>(row.count()) + 2 * row.left;
    RectTransform* own = RectTransform::of(node());
    if (ScrollWLimit > needed) {
        ScrollW = needed;
        if (own) own->setSizeDelta({needed, own->sizeDelta().y});
    } else {
        ScrollW = ScrollWLimit;
        if (own) own->setSizeDelta({ScrollWLimit, own->sizeDelta().y});
        if (RectTransform* content = rect(ContentObj)) content->setSizeDelta({needed, content->sizeDelta().y});
    }
}

void ChordScroll::setLayout(float l, float r, float t, float b, float p) {
    if (!layout) return;
    layout->padding = {l, r, t, b};
    layout->spacing = p;
    layout->setDirty();
}

void ChordScroll::placeAt(float fraction) {
    RectTransform* content = rect(ContentObj);
    if (!content) return;
    content->setAnchors({0, 1}, {0, 1});
    // With the pivot on the left edge, x = 0 shows the start of the row and negative values move
    // it left. For a view of 561 and content of 761, fraction 0.5 gives 0.5 * (561 - 761) = -100.
    content->setPivot({0, 1});
    content->setAnchoredPosition({fraction * (ScrollW - content->rect().width), content->anchoredPosition().y});
}

void ChordScroll::scrollTo(int index) {
    RectTransform* content = rect(ContentObj);
    if (!content) return;
    content->setAnchors({0, 1}, {0, 1});
    content->setAnchoredPosition({row.offsetOf(index), content->anchoredPosition().y});
}

void ChordScroll::smoothScrollTo(int index) {
    RectTransform* content = rect(ContentObj);
    if (!content) return;
    // The distance to the chord is capped by what the content can travel. With spacing 20 and
    // width 100, chord 4 lies at 480, but content of 620 in a view of 561 can move only 59, so the
    // target is -59.
    const float a = row.chordPadding * static_cast<float>(index) + static_cast<float>(index) * row.chordW;
    const float d = content->rect().width - ScrollW;
    // A move still under way has to end first, or two routines would set the position in turn.
    stopRoutines();
    startRoutine(smoothMove(-std::min(a, d)));
}

Routine ChordScroll::smoothMove(float to) {
    // Takes about a hundred frames whatever the distance, so the duration follows the frame rate:
    // roughly 1.7 seconds at 60 frames a second.
    for (float t = 0; t <= 1; t += 0.01f) {
        if (RectTransform* content = rect(ContentObj))
            content->setAnchoredPosition({to * t, content->anchoredPosition().y});
        co_await wait::frame();
    }
}

void ChordScroll::onValueChanged(glm::vec2 position) {
    if (scrollCallback.live()) scrollCallback(*this, position.x, position.y);
}

// ---- Timeline.

void ChordScroll::Move(const BITEvent& bitEvent, int curTime, bool isPlay) {
    if (!node().activeInHierarchy() || bitEvent.type != BITEventType_Scroll) return;
    const auto* scroll = bitEvent.payload<BITEvent_Scroll>();
    if (!scroll || scroll->children.empty()) return;
    const auto& entries = scroll->children;
    // Without playback the row jumps straight to the position due at curTime; a negative time
    // stands for the end, so the last entry is taken.
    if (!isPlay) {
        placeAt(curTime < 0 ? entries.back().x : ZIR::TimedMoves::dueAt(entries, bitEvent.absoluteTime, curTime));
        return;
    }
    // Playing with a negative time runs through every entry at once and leaves the row at the last
    // one.
    if (curTime < 0) {
        stopRoutines();
        for (const auto& e : entries) placeAt(e.x);
        return;
    }
    scrollMoves_.start(entries, bitEvent.absoluteTime, curTime);
    if (RectTransform* content = rect(ContentObj)) content->setAnchors({0, 1}, {0, 1});
}

void ChordScroll::onFrame() {
    // Frame time is passed in whole milliseconds, so 0.0167 seconds counts as 16. When the step
    // yields no position, the row stays where it is.
    if (auto x = scrollMoves_.step(static_cast<int>(Time::delta() * 1000))) placeAt(*x);
}

void ChordScroll::PlaybackData(const BITEvent& bitEvent, int curTime, bool isPlay) {
    if (!node().activeInHierarchy() || isPlay) return;
    const auto* data = bitEvent.payload<BITEvent_ChordData>();
    if (!data) return;
    // Entry times are gaps, each counted from the entry before. From a start of 1000, gaps of 200,
    // 300 and 500 fall due at 1200, 1500 and 2000, so a jump to 1600 applies the first two. The
    // last applied entry leaves its chord selected, and a negative curTime applies them all.
    int t = bitEvent.absoluteTime;
    for (const auto& e : data->children) {
        t += e.time;
        if (curTime >= 0 && t > curTime) break;
        updateChordStatus(e.index, e.status1);
    }
}

void ChordScroll::DoEvent(const BITEvent& bitEvent, int) {
    if (bitEvent.type == BITEventType_SetIndex) {
        if (const auto* e = bitEvent.payload<BITEvent_SetIndex>(); e && node().activeInHierarchy())
            setCurrentIndex(e->index, e->beatIndex);
    } else if (bitEvent.type == BITEventType_Recognize) {
        if (const auto* e = bitEvent.payload<BITEvent_SetRecognize>()) setRecognizeEnable(e->isTurn == 1);
        // The marks are cleared whether recognition goes on or off, and even if the event has no
        // payload.
        clearFlag();
    }
}

// ---- Selection.

void ChordScroll::setCurrentIndex(int index, int status) {
    // Only a negative status selects; calls with a beat index of 0 or more are ignored.
    if (status >= 0) return;
    // Choosing the selected chord again deselects it: a tap on chord 2 sets the index to 2, a
    // second tap sets it to -1. Index -1 with nothing selected comes here too and so clears the
    // status marks and the lights.
    if (index == currentChordIndex) {
        if (ChordNode* n = row.node(currentChordIndex)) n->setHighLight(false);
        currentChordIndex = -1;
        clearAlpha();
        clearStatusFlag();
        ChordRow::lightsOff();
    } else {
        currentChordIndex = index;
        for (int j = 0; j < row.count(); ++j) setHighLight(j, j == index);
        row.setAlpha(index);
    }
    if (setIndexCallback.live()) setIndexCallback(*this, currentChordIndex, -1);
    // With nothing selected, chord 0 is the one expected.
    setChordFre(currentChordIndex >= 0 ? currentChordIndex : 0);
}

void ChordScroll::resetUI() {
    clearFlag();
    // This sets the index to -1 first, so the call below takes the deselecting branch, which also
    // clears the status marks and the smart ukulele's lights.
    clearHighLight();
    setCurrentIndex(-1, -1);
}

void ChordScroll::setHighLight(int index, bool on) {
    if (!row.inside(index)) return;
    if (ChordNode* n = row.node(index); n && !on) n->setHighLight(false);
    else row.setHighLight(index, on);
}

void ChordScroll::clearHighLight() {
    row.clearHighLight();
    currentChordIndex = -1;
}

void ChordScroll::showBackgroud(bool show) {
    if (background) background->setEnabled(show);
}

void ChordScroll::onItemClick(Node& obj) {
    // The position in the row is read from the object's name, so the row's objects must keep the
    // names they were built with.
    const int index = ChordRow::indexOfName(obj.name());
    if (row.inside(index)) setCurrentIndex(index, -1);
}

int ChordScroll::findClickItem(float x, float) const {
    const RectTransform* own = RectTransform::of(node());
    const RectTransform* content = rect(ContentObj);
    if (!own || !content) return -1;
    float s = screenRectOf(node()).x;
    if (own->pivot().x > 0) s -= own->pivot().x * ScrollW;
    const float c = content->anchoredPosition().x;
    for (int i = 0; i < row.count(); ++i) {
        const Node* o = row.object(i);
        const RectTransform* rt = o ? RectTransform::of(*o) : nullptr;
        // The tap is turned into a place along the content by adding the scrolled distance, then
        // compared with each diagram's position, give or take half its width. With c at -100, s at
        // 50 and a tap at 170, the place is 100 + 120 = 220, which hits a diagram 100 wide at 200.
        // A tap in a gap gives -1.
        if (rt && std::abs((std::abs(c) + (x - s)) - rt->anchoredPosition().x) < rt->rect().width / 2) return i;
    }
    return -1;
}

void ChordScroll::onScrollClick(Node&, PointerEvent& pointer) {
    const int index = findClickItem(pointer.position.x, pointer.position.y);
    if (row.inside(index)) setCurrentIndex(index, -1);
}

void ChordScroll::onbeginDrag(PointerEvent& pointer) {
    if (scrollView) scrollView->onBeginDrag(pointer);
}
void ChordScroll::OnDrag0(PointerEvent& pointer) {
    if (scrollView) scrollView->onDrag(pointer);
}
void ChordScroll::onEndDrag(PointerEvent& pointer) {
    if (scrollView) scrollView->onEndDrag(pointer);
}

void ChordScroll::onRecognizeClick() {
    // The tip only informs: the callback below runs with or without a selection.
    if (currentChordIndex < 0) Tipsmanager::Instance().ShowTips(TipType::none, &node(), "未选中一个和弦");
    if (recognizeClickCallback.live()) recognizeClickCallback(*this, ResourceType_Chord, recongnizeMode);
}

} // namespace pellomar
