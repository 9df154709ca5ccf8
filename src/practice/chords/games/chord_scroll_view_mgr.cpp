/*
 * Lays one diagram per chord along a recycling list, moves the list, and settles which chord is
 * due. Init copies the sequence and resets the round; from there two paths divide. In the step
 * games MoveNext tweens the content to a chord, and the end of the tween makes it due and turns
 * listening on. In the precision games StartScrollView sets the speed, then onFrame scrolls and
 * judges by distance from the anchor until the list reports its far end, which sends the result.
 * PracticeGamePanel shares this state: it reads currentCheckIndex, curCheckNode and auCheckStatus,
 * and fills realBeatDic.
 */
#include "practice/chords/games/chord_scroll_view_mgr.h"

#include "core/events/event_manager.h"
#include "core/state/application_data.h"
#include "game_kit/base/judged_answer.h"
#include "notation/chords/chord_node.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/render/canvas.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/games/chord_game_rules.h"
#include "practice/chords/games/practice_game_panel.h"
#include "practice/chords/song/score_practice_hand_ctr.h"
#include "ui/lists/warp_content.h"
#include "utils/engine/platform_util.h"

#include <cmath>

namespace pellomar {

namespace {
using GameType = ScorePracticeData::ChordGameType;
ScorePracticeData& data() { return ScorePracticeData::Instance(); }
bool precisionGame(GameType t) {
    return t == GameType::PrecisionRate || t == GameType::AccordingToTheNameGuessChordsPrecisionRate;
}
bool stepGame(GameType t) { return t == GameType::SimpleTests || t == GameType::TimeTrial; }
/// A diagram is found at a list index when its item lies within this distance of the index's place.
constexpr float kSamePlace = 1;
// Init asks the tick list for this many items per chord, so 10 chords give 40 ticks.
constexpr int kTicksPerDiagram = 4;

ChordInfor chordOf(const ChordData& entry) {
    ChordInfor chord;
    chord.fretArr = entry.freArr;
    chord.fingerArr = entry.fingerArr;
    return chord;
}
std::vector<int> wide(const std::vector<std::int8_t>& v) { return std::vector<int>(v.begin(), v.end()); }

/// The world scale of the canvas above a node, in world units per strip unit.
float canvasScaleOf(Node& n) {
    Node* canvasNode = nullptr;
    // The walk starts at the node itself and does not stop at the first canvas, so with nested
    // canvases the outermost one gives the scale. With no canvas at all the scale is 1.
    for (Node* at = &n; at; at = at->parent())
        if (at->get<Canvas>()) canvasNode = at;
    return canvasNode ? canvasNode->transform().lossyScale().x : 1;
}
} // namespace

// Defined here and not in the header because the pool holds unique_ptr<ChordNode>, and destroying
// that needs the full ChordNode type, which the header only declares.
ChordScrollViewMgr::ChordScrollViewMgr() = default;
ChordScrollViewMgr::~ChordScrollViewMgr() = default;

void ChordScrollViewMgr::describe(Type<ChordScrollViewMgr>& type) {
    using M = ChordScrollViewMgr;
    // The strings are the keys by which the template reaches these members, so a member renamed in
    // C++ has to keep its string.
    type.field("lineWarp", &M::lineWarp)
        .field("scrollRect", &M::scrollRect)
        .field("contentTrans", &M::contentTrans)
        .field("lineContentTrans", &M::lineContentTrans)
        .field("anchorTrans", &M::anchorTrans)
        .field("handCtr", &M::handCtr)
        .field("spriteSet", &M::spriteSet)
        .field("scaleItem", &M::scaleItem)
        .field("moveTime", &M::moveTime)
        .field("lineHight", &M::lineHight)
        .field("lineLow", &M::lineLow)
        .method("MoveNext", &M::MoveNext)
        .method("StartScrollView", &M::StartScrollView)
        .method("ScrollToBegin", &M::ScrollToBegin);
}

// Makes the template for the current instrument on first use and keeps it, one slot per
// instrument. The copy stays inactive because it serves only as a pattern for list items. A failed
// load is logged and leaves the slot empty, so the caller gets null and the next call tries again.
Node* ChordScrollViewMgr::itemTemplate() {
    const bool guitar = ApplicationData::isGuitar();
    Ref<Node>& slot = guitar ? guitarTemplate : ukuleleTemplate;
    if (slot) return slot.get();
    try {
        Node& copy = TemplateLibrary::global().instantiate(
            ChordNode::templateFile(guitar ? ChordNode::kGuitarTemplate : ChordNode::kUkuleleTemplate), &node());
        copy.setActive(false);
        slot = &copy;
    } catch (const std::exception& e) {
        logError("ChordScrollViewMgr: no diagram template: {}", e.what());
    }
    return slot.get();
}

void ChordScrollViewMgr::InitParams() {
    // Clearing the pool destroys the ChordNode objects, which lets diagramOf build new ones for an
    // instrument that may have changed. curCheckNode is a bare pointer into this pool, so Init
    // must null it before anything reads it again.
    chordNodePool.clear();
    realBeatDic.clear();
    missedDiagrams.clear();
    chordWarp = node().get<UIWarpContent>();
    // Has to be settled before the lists call OnInit, since diagramOf hands the sprite set to each
    // diagram it builds.
    if (!spriteSet) spriteSet = CCStaveSpriteSet::Instance();
    if (!handCtr && node().scene()) handCtr = node().scene()->findComponent<ScorePracticeHandCtr>(true);
    // The lists own their scroll areas' change events and pass them on.
    if (chordWarp) {
        if (Node* t = itemTemplate()) chordWarp->goItemPrefab = t;
        chordWarp->onInitializeItem = bind(this, &ChordScrollViewMgr::OnInit);
        chordWarp->onValueChange = bind(this, &ChordScrollViewMgr::OnWarpContentValueChange);
    }
    if (lineWarp) {
        lineWarp->onInitializeItem = bind(this, &ChordScrollViewMgr::OnLineInit);
        lineWarp->onValueChange = bind(this, &ChordScrollViewMgr::OnLineWarpContentValueChange);
    }
}

// Resets the round, then builds both lists. Keys in the sequence count from 1 while list indexes
// count from 0: index 0 shows key 1. The item count is the size of the map, so the keys must run
// from 1 to that size without gaps; an index whose key is absent gets a hidden item.
void ChordScrollViewMgr::Init(const BeatDic* infoDic) {
    stopRoutines();
    InitParams();
    checktimes = auCheckStatus = currentCheckIndex = 0;
    beginMove = isMove = false;
    isCheckIng = false;
    curCheckNode = nullptr;
    currentCheckItem = checkItem = nullptr;
    // Listening stays off until a chord is due: the end of a slide turns it on in the step games,
    // StartScrollView in the precision games.
    if (PracticeGamePanel* panel = PracticeGamePanel::instance.get()) panel->setRecgnize(false);
    if (contentTrans) contentTrans->setAnchoredPosition({0, contentTrans->anchoredPosition().y});
    ScorePracticeData& d = data();
    // isCanMove arms the end-of-strip handling in OnWarpContentValueChange, which only a
    // self-scrolling strip needs.
    isCanMove = d.isAutoMove == 1;
    currentTime = 0;
    if (!infoDic) {
        logError("{}", kNoChords);
        return;
    }
    beatDic = *infoDic;
    applyPaddings();
    if (d.isCanDrag) BeginDrag();
    else StopDrag();
    d.totalChord = static_cast<int>(beatDic.size());
    if (chordWarp) chordWarp->Init(d.totalChord);
    const bool ticks = d.hasRhythmLine == 1;
    if (lineWarp) {
        if (lineWarp->node().parent()) lineWarp->node().parent()->setActive(ticks);
        if (ticks) lineWarp->Init(kTicksPerDiagram * d.totalChord);
    }
    if (Node* line = node().find("line")) line->setActive(ticks);
    // Only the step games get going here. In the precision games the strip stands still until
    // StartScrollView.
    if (stepGame(d.currentGameType)) MoveNext();
}

void ChordScrollViewMgr::applyPaddings() {
    ScorePracticeData& d = data();
    float left = static_cast<float>(d.leftPadding);
    // Shifts the start by the judging line's own place: with the anchor at x 200 and a padding of
    // 50, both lists get 250. The tick list must have the same left padding as the diagrams,
    // because it copies their content position while scrolling.
    if (precisionGame(d.currentGameType) && anchorTrans) left = anchorTrans->anchoredPosition().x + left;
    if (chordWarp) {
        chordWarp->paddingLeft = left;
        chordWarp->paddingRight = static_cast<float>(d.rightPadding);
        chordWarp->cellWidth = static_cast<float>(d.itemWigth);
    }
    if (lineWarp) {
        lineWarp->paddingLeft = left;
        lineWarp->paddingRight = static_cast<float>(d.rightPadding);
        lineWarp->cellWidth = static_cast<float>(d.itemWigth / 2);
    }
}

void ChordScrollViewMgr::BeginDrag() {
    if (!scrollRect) return;
    scrollRect->horizontal = true;
    scrollRect->movementType = MovementType::Elastic;
}

void ChordScrollViewMgr::StopDrag() {
    if (!scrollRect) return;
    scrollRect->horizontal = false;
    // The code itself places the content now, by tween or by clock, so the elastic limits that
    // belong to dragging are lifted.
    scrollRect->movementType = MovementType::Unrestricted;
}

void ChordScrollViewMgr::poseHand(int key) {
    auto it = beatDic.find(key);
    if (it == beatDic.end() || !handCtr) return;
    handCtr->SetFinger(chordOf(it->second));
}

// Moves on to the chord at currentCheckIndex, which the end of the last slide has already
// advanced. With 3 chords the index is 3 once the last one is due; the answer to it brings the
// index back to 0 and counts a lap in currentTimes. Callers that need the lap count must therefore
// read it after this call.
void ChordScrollViewMgr::MoveNext() {
    if (curCheckNode && curCheckNode->gameObject()) curCheckNode->setHighLight(false);
    if (currentCheckIndex == static_cast<int>(beatDic.size())) {
        currentCheckIndex = 0;
        ++data().currentTimes;
    }
    // A slide under way will make its own chord due when it ends, so a second one is not started
    // over it.
    if (isMove) return;
    ScrollToIndex(currentCheckIndex);
    poseHand(currentCheckIndex + 1);
}

void ChordScrollViewMgr::ScrollToIndex(int index) {
    if (!contentTrans) return;
    isMove = true;
    // The content moves left by whole cells: index 3 at a width of 200 gives x = -600. The slide
    // takes half of moveTime, so 0.5 with the default of 1.
    const float x = -static_cast<float>(index) * static_cast<float>(data().itemWigth);
    tween::anchorPosAxis(*contentTrans, 0, x, moveTime * 0.5f).snapping().onComplete(bind(this, [this, index] {
        if (index == 0 && chordWarp) chordWarp->refresh(false);
        if (data().isAutoMove == 0) {
            // If no diagram stands at the index, nothing becomes due and the index stays where it
            // is.
            curCheckNode = GetChordNodeByIndex(currentCheckIndex);
            if (curCheckNode) {
                isCheckIng = true;
                PracticeGamePanel* panel = PracticeGamePanel::instance.get();
                // The engine is told which chord to expect before recognition is turned on, so
                // that no frame is compared with the previous chord.
                if (panel) panel->setChordFret(curCheckNode->fretArr);
                checkChordName = curCheckNode->getChordName();
                if (panel) panel->setRecgnize(true);
                curCheckNode->setHighLight(true);
                // From here until the next slide ends, the index is one ahead of the chord that is
                // due. In the precision games it is the index of the chord being judged itself.
                ++currentCheckIndex;
            }
        }
        if (scrollRect) scrollRect->stopMovement();
        isMove = false;
    }));
}

void ChordScrollViewMgr::endChecking() {
    isCheckIng = false;
    if (isMove && contentTrans) tween::kill(*contentTrans);
    // The killed slide does not reach its completion, which would have cleared this flag; left
    // set, it would make MoveNext return without scrolling.
    isMove = false;
}

// Finds the diagram by place, not by the item's stored index: an active item counts when its x is
// within 1 unit of where the list puts that index, so 0.4 off matches and 1.5 off does not.
// Returns null when the index is not on the strip at the moment or its view has no diagram yet.
ChordNode* ChordScrollViewMgr::GetChordNodeByIndex(int index) {
    if (!chordWarp) return nullptr;
    const float x = chordWarp->getLocalPositionByIndex(index).x;
    for (UIWarpContentItem* item : chordWarp->GetListItem())
        if (item && item->node().activeSelf() && std::abs(item->node().transform().localPosition().x - x) <= kSamePlace)
            return pooled(item->node());
    return nullptr;
}

ChordNode* ChordScrollViewMgr::pooled(const Node& view) {
    for (Pooled& p : chordNodePool)
        if (p.view.get() == &view) return p.diagram.get();
    return nullptr;
}

// Gives each recycled view one diagram for the whole round, whatever index the view shows. The
// pool owns it; the returned pointer stays good while the vector grows, because only the
// unique_ptr moves, and ends when InitParams clears the pool.
ChordNode* ChordScrollViewMgr::diagramOf(Node& view) {
    if (ChordNode* found = pooled(view)) return found;
    const bool guitar = ApplicationData::isGuitar();
    std::unique_ptr<ChordNode> made = guitar ? std::make_unique<ChordNode>(view, spriteSet.get(), 0)
                                             : std::unique_ptr<ChordNode>(std::make_unique<UkuleleChordNode>(view, spriteSet.get()));
    ChordNode* out = made.get();
    chordNodePool.push_back({&view, std::move(made)});
    return out;
}

void ChordScrollViewMgr::StartScrollView() {
    if (data().isAutoMove != 1) {
        beginMove = false;
        return;
    }
    currentCheckIndex = 0;
    // A negative reading marks the first step, which then adds one frame's time and not the gap
    // since an earlier scroll.
    scrolledAt = -1;
    SetMovementSpeed();
    if (PracticeGamePanel* panel = PracticeGamePanel::instance.get()) panel->setRecgnize(true);
    beginMove = true;
}

// Replaces the default speed and window distances with ones worked out from cell width and tempo.
// It must run before beginMove is set, as both scrolling and judging use them.
void ChordScrollViewMgr::SetMovementSpeed() {
    const chordgames::ScrollMotion m = chordgames::scrollMotion(static_cast<float>(data().itemWigth), data().tapo);
    moveSpeed = m.speed;
    beginDis = m.beginDis;
    overDis = m.overDis;
}

void ChordScrollViewMgr::AutoScrollContent() {
    if (!contentTrans) return;
    // The place is computed from the total time and set before the time is advanced, so the first
    // step shows the strip at its start. If the last reading was 10.0 and this one is 10.5, the
    // 0.5 shows up in the next step.
    contentTrans->setAnchoredPosition({currentTime * moveSpeed, contentTrans->anchoredPosition().y});
    // A diagram is at the line when the engine heard what was played there: a frame that stalled moves it as far as
    // the stall lasted.
    const double now = Time::sinceStart();
    currentTime += scrolledAt < 0 ? Time::delta() : static_cast<float>(now - scrolledAt);
    scrolledAt = now;
}

void ChordScrollViewMgr::ScrollToBegin() {
    currentTime = 0;
    // Cleared before the content is moved, because moving it can raise the change event, and the
    // end-of-strip handling must not run a second time.
    isCanMove = false;
    AutoScrollContent();
    if (chordWarp) chordWarp->refreshCurrentItem();
    if (scrollRect) scrollRect->stopMovement();
}

void ChordScrollViewMgr::onFrame() {
    ScorePracticeData& d = data();
    // Scrolling comes first so that the judging below works with this frame's positions.
    if (d.isAutoMove == 1 && beginMove) AutoScrollContent();
    if (d.isCanCheck == 1) CheckItem();
}

// Follows one diagram at a time, the one at currentCheckIndex, and keeps its node between frames.
// If the list has not brought that index onto the strip, nothing happens until a later frame. The
// distance is measured in strip units, and only when it leaves the window does the index advance.
void ChordScrollViewMgr::CheckItem() {
    if (!chordWarp || !anchorTrans) return;
    if (!currentCheckItem) {
        for (UIWarpContentItem* item : chordWarp->GetListItem())
            if (item && item->node().activeSelf() && item->Index() == currentCheckIndex) {
                currentCheckItem = &item->node();
                break;
            }
        if (!currentCheckItem) return;
    }
    Node& item = *currentCheckItem;
    const float p = chordgames::judgeDistance(item.transform().position().x, anchorTrans->node().transform().position().x,
                                              canvasScaleOf(node()));
    switch (chordgames::judgeWindow(p, beginDis, overDis)) {
    case chordgames::JudgeWindow::Ahead: return;
    case chordgames::JudgeWindow::Approaching: CheckItem(item, 1); return;
    case chordgames::JudgeWindow::Past: CheckItem(item, 2); return;
    case chordgames::JudgeWindow::Gone: break;
    }
    checkItem = nullptr;
    auCheckStatus = 0;
    currentCheckItem = nullptr;
    // realBeatDic holds the indexes the panel has accepted as right. Only a diagram that is absent
    // there and still on the strip is marked, and this happens before the index moves on.
    if (!realBeatDic.count(currentCheckIndex))
        if (ChordNode* missed = GetChordNodeByIndex(currentCheckIndex)) {
            isCheckIng = false;
            missed->setWrong(-1);
            recordMissed(currentCheckIndex);
        }
    ++currentCheckIndex;
}

void ChordScrollViewMgr::recordMissed(int index) {
    // Both the window's end here and a "no" from the engine can report the same index; the set
    // lets only the first through.
    if (!missedDiagrams.insert(index).second) return;
    judgedAnswerShown(false, "chord " + std::to_string(index + 1), "the diagram is marked wrong");
}

// Runs on each frame a diagram spends in the window, with status 1 on the way in and 2 past the
// line. The part guarded by checkItem runs once per diagram, so its beat event goes out a single
// time.
void ChordScrollViewMgr::CheckItem(Node& item, int checkStatus) {
    auto* slot = item.get<UIWarpContentItem>();
    const int listIndex = slot ? slot->Index() : currentCheckIndex;
    // The hand is a chord ahead of the diagram being judged.
    if (beatDic.count(listIndex + 2)) poseHand(listIndex + 2);
    if (&item != checkItem.get()) {
        curCheckNode = diagramOf(item);
        if (PracticeGamePanel* panel = PracticeGamePanel::instance.get()) {
            panel->SendBeatEvent(*curCheckNode, currentCheckIndex, 1);
            // In the editor the diagram counts as played on entry, since the panel takes a status
            // of 1 or more as right.
            if (PlatformUtil::isEditor()) panel->OnAudioProcessCheckCall(2, currentCheckIndex);
        }
        checkChordName = curCheckNode->getChordName();
    }
    auCheckStatus = checkStatus;
    checkItem = &item;
}

// With the status back at 0 the panel stops holding back a "no", and with checkItem cleared the
// next call for the same diagram counts as a fresh entry and sends its beat event again.
void ChordScrollViewMgr::CheckOver(int) {
    checkItem = nullptr;
    auCheckStatus = 0;
}

void ChordScrollViewMgr::SetScaleItem(float mult) {
    scaleItem = mult;
    // The scale reaches a diagram only through OnInit, so items already shown are refreshed.
    // Before the first InitParams chordWarp is null and the value is just kept.
    if (chordWarp) chordWarp->refreshCurrentItem();
}

void ChordScrollViewMgr::OnWarpContentValueChange(glm::vec2 position) {
    ScorePracticeData& d = data();
    if (d.hasRhythmLine == 1 && lineContentTrans && contentTrans)
        lineContentTrans->setAnchoredPosition(contentTrans->anchoredPosition());
    // An x of 1 is the far end of the strip. Pause and ScrollToBegin clear isCanMove, so neither a
    // paused strip nor one already ended gets past this line.
    if (position.x < 1 || !isCanMove) return;
    PracticeGamePanel* panel = PracticeGamePanel::instance.get();
    if (panel) panel->StopBgMusic();
    ScrollToBegin();
    if (panel) panel->setRecgnize(false);
    if (chordWarp) chordWarp->refresh(false);
    // Each index is in the set once, so repeated verdicts cannot raise the score: 8 accepted of 10
    // chords is passed on as 8 and 10. The results are stored before the event goes out, so its
    // receivers can read them.
    const int right = static_cast<int>(realBeatDic.size());
    d.percent = chordgames::shareOf(right, d.totalChord);
    d.success = chordgames::precisionPassed(right, d.totalChord, d.curRule.firstPass().precision);
    EventManager::Instance().Send("ShowPracticeResult", {});
    if (auto* r = node().get<RectTransform>()) r->setAnchoredPosition({0, -100});
    if (handCtr) handCtr->HideHand();
    beginMove = false;
}

// Fills a view for an index. Views are recycled, so scale, chord and visibility are set again on
// each call, and a view hidden for a missing key is shown again when it gets a valid one.
void ChordScrollViewMgr::OnInit(Node& go, int index) {
    ChordNode* diagram = diagramOf(go);
    // Scaled before it is drawn: the diagram sizes its finger digits for the size it is seen at.
    go.transform().setLocalScale({scaleItem, scaleItem, scaleItem});
    auto it = beatDic.find(index + 1);
    if (it != beatDic.end()) {
        diagram->initChordData(it->second.chordName, wide(it->second.freArr), wide(it->second.fingerArr));
        diagram->drawChordUI();
        if (data().isOnlyName == 1) diagram->showChordMode(ChordMode::OnlyName);
        go.setActive(true);
    } else {
        go.setActive(false);
    }
}

void ChordScrollViewMgr::OnLineInit(Node& go, int index) {
    // Ticks alternate by index: 0 is tall, 1 short, 2 tall. By default that is 30 and 15 high.
    if (auto* r = go.get<RectTransform>()) r->setSizeDelta(index % 2 == 1 ? lineLow : lineHight);
}

} // namespace pellomar
