// The time base of the multi-track score: motion, the judge line, micro-beat tracking, seeking and the play
// controls; and the colours of judged beats.
#include "core/nodes/game_object_panel_extend.h"
#include "core/tools/util_tools.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/multitrack/multi_score_layer.h"
#include "notation/multitrack/multi_score_rules.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/render/graphic.h"
#include "platform/scene/time.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/rect_transform.h"
#include "ui/effects/skew_image.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;
using namespace MultiScore;

// Adds the component when the node has none, so callers can lay a node out without testing for it
// first.
RectTransform& rectOf(Node& n) {
    if (auto* rt = RectTransform::of(n)) return *rt;
    return n.add<RectTransform>();
}

// An index outside the array reads as 0 instead of failing. Callers lean on this for measures and
// micro-beats they have not range-checked, so 0 can mean either "at the start" or "no such entry".
float at(const Array<float>& a, int i) { return i >= 0 && i < a.count() ? a[size_t(i)] : 0; }

// The size test must come first: without it the subtraction would wrap round for a name shorter
// than the tail.
bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// Width travelled per second at the current micro-beat, before speedValue is applied. An index
// past the end reads the last speed, and an empty table gives 0, so whoever divides by the result
// has to test it.
float MultiScoreLayer::microSpeed() const {
    if (microBeatSpeedArr.empty()) return 0;
    const int i = std::clamp(curMicroBeatIndex, 0, static_cast<int>(microBeatSpeedArr.size()) - 1);
    return microBeatSpeedArr[size_t(i)];
}

// A running practice takes the whole frame, so auto-scroll moves the content only while isRun is
// not 1.
void MultiScoreLayer::onFrame() {
    const float dt = Time::delta();
    if (isRun == 1) {
        if (_showMode == ShowMode::Vertical) {
            // Taken before the move, so curPlayTime belongs to the position the judge line had
            // when the frame began.
            _updateCurTime(curContentX);
            _moveJudgeLineNode(dt);
        } else {
            _moveContent(dt);
            _collision(dt);
        }
        return;
    }
    if (isScrollingMode && contentNode) {
        float y = contentPosition().y + scrollModeSpeed * dt;
        // The foot is reached when the shown part would touch the content's height: with a content
        // of 2000 and a view of 750 the scroll stops at y 1250. The position is still written once
        // more after the stop.
        if (scrollContentHeight <= y + contentSize.y) {
            logInfo("isScrollingMode over");
            stopAutoScroll();
        }
        setContentPosition({contentPosition().x, y});
    }
}

void MultiScoreLayer::_moveContent(float dt) {
    // The content moves left under the fixed cursor, so curContentX runs from 0 down to
    // -totalWidth, where the score ends.
    curContentX -= microSpeed() * dt * speedValue;
    setContentPosition({curContentX, contentPosition().y});
    if (curContentX <= -totalWidth) {
        logInfo("MultiScoreLayer GameOver");
        onGameOver();
    }
}

// Compares the distance the content has travelled with the next micro-beat's offset. At most one
// step is taken a frame, so after a long frame the index catches up over the following ones.
void MultiScoreLayer::_collision(float dt) {
    const TrackRender* t = track0();
    if (!t || nextMicroBeatIndex >= t->microBeatRenderLength) return;
    // The travelled distance as a positive number, less a small slack, so a micro-beat counts as
    // reached just after its offset and not exactly on it.
    const float cx = std::abs(curContentX) - 0.1f;
    const auto& off = t->microBeatWidthOffsetArr;
    // Micro-beat 0 is reached once, on the first frame of a run from the start.
    if (curMicroBeatIndex == 0 && !reportedFirst && !microBeatSpeedArr.empty() &&
        cx - at(off, 0) < microBeatSpeedArr[0] * dt) {
        logWarning("onMicroBeatCollision 0000000");
        reportedFirst = true;
        onMicroBeatCollision(0);
    }
    if (at(off, nextMicroBeatIndex) < cx) {
        // The event goes out before the indexes move, so a handler that reads CurMicroBeatIndex()
        // here still gets the previous micro-beat. The vertical view moves the indexes first.
        onMicroBeatCollision(nextMicroBeatIndex);
        curMicroBeatIndex = nextMicroBeatIndex;
        ++nextMicroBeatIndex;
    }
}

// Here curContentX is the judge line's own x on the current line, CURSOR_OFFSET_WIDTH included,
// and it grows to the right. It starts afresh on each line, as do the offsets it is compared with.
void MultiScoreLayer::_moveJudgeLineNode(float dt) {
    const TrackRender* t = track0();
    if (!t) return;
    curContentX += microSpeed() * dt * speedValue;
    const bool tabs = !trackInforList.empty() && trackInforList[0].trackType == TrackType::GuitarTabs;
    // The half radius for tablature goes to the node alone; curContentX stays free of it, because
    // time and micro-beats are worked out from it.
    if (Node* j = judgeLineNode.get()) G::setPositionX(*j, curContentX + (tabs ? _radius * 0.5f : 0));
    if (multipleWidth <= curContentX - CURSOR_OFFSET_WIDTH) {
        // Section play stops at the end of each line and leaves the judge line there;
        // GoOnNextSection does the step to the following line.
        if (CurPlayMode == PlayMode::Section) {
            Pause();
            if (onSectionOverDelegate) onSectionOverDelegate();
            return;
        }
        if (curLineIndex < static_cast<int>(totalLine) - 1) {
            const int line = curLineIndex + 1;
            // The part of this frame's move that went past the line's end is carried over, so the
            // beat stays in time across the break. With a width of 1000, an offset of 200 and an x
            // of 1203, the next line starts 3 units in.
            const float overshoot = curContentX - CURSOR_OFFSET_WIDTH - multipleWidth;
            const LineInfor& L = multipleLineRenderArr[size_t(line)];
            _setJudgeLineNode(line, trackInforList[0].trackIndex, L.beatStartIndexArr.empty() ? 0 : L.beatStartIndexArr[0],
                              overshoot);
            // Never steps back: if the next index is 16 and the line starts at 16 it takes 16, and
            // if the index had lagged at 14 it skips to 16.
            curMicroBeatIndex = std::max(nextMicroBeatIndex, L.microBeatStartIndex);
            nextMicroBeatIndex = curMicroBeatIndex + 1;
            onMicroBeatCollision(curMicroBeatIndex);
            return;
        }
        // The last line ends the score at its end, even past its last micro-beat's width.
        logInfo("game over");
        onGameOver();
        return;
    }
    // The position within the line, without the cursor offset and less the same small slack as in
    // _collision.
    const float x = curContentX - CURSOR_OFFSET_WIDTH - 0.1f;
    const auto& off = t->microBeatWidthOffsetArr;
    const auto& wid = t->microBeatWidthArr;
    // With no micro-beat left to reach, the score ends once the last one's full width has been
    // passed.
    if (nextMicroBeatIndex >= t->microBeatRenderLength) {
        if (x >= at(off, curMicroBeatIndex) + at(wid, curMicroBeatIndex)) {
            logInfo("game over");
            onGameOver();
        }
        return;
    }
    if (curMicroBeatIndex == 0 && !reportedFirst && !microBeatSpeedArr.empty() &&
        x - at(off, 0) < microBeatSpeedArr[0] * dt) {
        reportedFirst = true;
        onMicroBeatCollision(0);
    }
    // The last micro-beat of the current line. The step below stops at it, since the one after
    // lies on the next line, where offsets start over; the line change above moves on from there.
    const int lineEnd = curLineIndex >= 0 && curLineIndex < static_cast<int>(multipleLineRenderArr.size())
                            ? multipleLineRenderArr[size_t(curLineIndex)].microBeatEndIndex
                            : t->microBeatRenderLength - 1;
    if (x > at(off, curMicroBeatIndex) + at(wid, curMicroBeatIndex) && curMicroBeatIndex != lineEnd) {
        curMicroBeatIndex = nextMicroBeatIndex;
        ++nextMicroBeatIndex;
        onMicroBeatCollision(curMicroBeatIndex);
    }
}

// Passes on the micro-beat with its raw entry list. An index outside the table is still reported,
// with an empty list, so handlers must accept one.
void MultiScoreLayer::onMicroBeatCollision(int microBeatIndex) {
    const TrackRender* t = track0();
    if (!t || !onMicroBeatCollisionDelegate) return;
    std::vector<int> entries;
    if (microBeatIndex >= 0 && microBeatIndex < t->microBeatIndexArrArr.count())
        entries = t->microBeatIndexArrArr[size_t(microBeatIndex)].vector();
    onMicroBeatCollisionDelegate(microBeatIndex, entries);
}

// Time is the micro-beat's start plus the distance into it divided by its speed. With an offset of
// 300, a speed of 150 and a judge line at 545 (345 on the line), that is 0.3 s after the start.
// speedValue is left out, so this is score time, not the time spent playing.
void MultiScoreLayer::_updateCurTime(float x) {
    const TrackRender* t = track0();
    if (!t || t->microBeatRenderLength == 0) return;
    const int m = std::clamp(curMicroBeatIndex, 0, t->microBeatRenderLength - 1);
    // The judge line's x counts right from the cursor offset, while the content's x is negative;
    // both become a positive distance into the score.
    const float local = _showMode == ShowMode::Vertical ? x - CURSOR_OFFSET_WIDTH : -x;
    const float into = std::max(0.f, local - at(t->microBeatWidthOffsetArr, m));
    // A speed of 0 would divide by zero; the time then stays at the micro-beat's start.
    const float speed = microSpeed();
    curPlayTime = at(t->microBeatTimeOffsetArr, m) + (speed > 0 ? into / speed : 0);
}

// Takes the last micro-beat whose offset is not past the cursor. With offsets 0, 100 and 180 and a
// content x of -120 the current one is 1 and the next 2; left of the first offset it falls back to
// 0.
void MultiScoreLayer::_updateCurMicroBeatIndex(glm::vec2 position) {
    const TrackRender* t = track0();
    if (!t) return;
    const float x = -position.x;
    int m = 0;
    for (int i = 0; i < t->microBeatRenderLength; ++i)
        if (at(t->microBeatWidthOffsetArr, i) <= x) m = i;
    curMicroBeatIndex = m;
    nextMicroBeatIndex = m + 1;
}

// Puts the judge line on a beat of a line, offsetWidth further right, and scrolls there. It sets
// curLineIndex and curContentX but not the micro-beat indexes, which the caller must set to match.
// beatIndex counts within trackIndex, so the two have to come from the same entry; an unknown pair
// gives x 0.
void MultiScoreLayer::_setJudgeLineNode(int line, int trackIndex, int beatIndex, float offsetWidth) {
    if (trackInforList.empty()) return;
    curLineIndex = line;
    const TrackRender* r = renderOf(trackIndex);
    const float beatX = r && beatIndex >= 0 && beatIndex < r->beatRenderArr.count()
                            ? r->beatRenderArr[size_t(beatIndex)].beatOffsetWidth
                            : 0;
    const TrackInfor& t0 = trackInforList[0];
    const float sp = mnRenderInfor.spaceHeight;
    // Two staves played together: the first two entries are both staff notation. The hand mode
    // matters to the judge line only then.
    const bool twoStaves = _curScoreType == ScoreType::MusicalNotation && trackInforList.size() > 1 &&
                           trackInforList[1].trackType == TrackType::MusicalNotation;
    // One staff with a space above and below. For both hands the height runs from the top of the
    // first staff to the foot of the second, through the room between them.
    float h = t0.trackContentHeight + 2 * sp;
    if (twoStaves && _curHandMode == HandMode::Hands)
        h = t0.trackContentHeight + t0.bottomContentHeight + trackInforList[1].topContentHeight +
            trackInforList[1].trackContentHeight + 3 * sp;
    // Made on first use and then kept, moved from line to line. It hangs under the content until a
    // line node is found for it.
    if (!judgeLineNode) {
        Node* j = SkewImageExtend::createSkewImageWithSprite(nullptr, _mnSpriteSet->unit44, "imageNode", false);
        if (!j) return;
        j->setName("imageNode");
        G::addChild(*contentNode, *j);
        judgeLineNode.reset(j);
    }
    Node& j = *judgeLineNode;
    j.setActive(true);
    auto& rt = rectOf(j);
    // Anchored and pivoted at the parent's top left, so x counts right from the line's start and a
    // negative y goes down.
    rt.setAnchors({0, 1}, {0, 1});
    rt.setPivot({0, 1});
    G::setColor(j, UtilTools::hexToColor("FF871B"));
    G::setAlpha(j, 0.5f);
    rt.setSizeDelta({std::max(_radius, 6.f), h});
    curContentX = beatX + CURSOR_OFFSET_WIDTH + offsetWidth;
    const bool tabs = t0.trackType == TrackType::GuitarTabs;
    // The first staff's top; for the left hand y goes down past that staff and the room between,
    // to the second.
    float y = -t0.topContentHeight;
    if (twoStaves && _curHandMode == HandMode::LeftHand)
        y = -(t0.topContentHeight + t0.trackContentHeight + t0.bottomContentHeight +
              trackInforList[1].topContentHeight + sp);
    // A single hand covers its own staff only: the left hand takes the second entry, any other the
    // first. This must come before the size is set again below.
    if (twoStaves && _curHandMode != HandMode::Hands) h = trackInforList[_curHandMode == HandMode::LeftHand ? 1 : 0].trackContentHeight + 2 * sp;
    rt.setSizeDelta({std::max(_radius, 6.f), h});
    // A line outside the window has no node. The judge line then stays under its present parent
    // and takes just the new position.
    if (Node* lineNode = contentNode->find("lineNode-" + std::to_string(line))) {
        // Ends a scroll still under way before the judge line changes parent; _moveLineToTop then
        // starts a fresh one.
        tween::complete(rectOf(*contentNode));
        j.setParent(lineNode, false);
        rt.setAnchoredPosition({curContentX + (tabs ? _radius * 0.5f : 0), y});
        if (CurPlayMode == PlayMode::Section) _showLineHighlightNode(line);
    } else {
        rt.setAnchoredPosition({curContentX + (tabs ? _radius * 0.5f : 0), y});
    }
    // Done whether or not the line has a node, since the target comes from the layout's figures
    // alone.
    _moveLineToTop(line);
}

void MultiScoreLayer::_moveLineToTop(int line) {
    if (line < 0 || line >= static_cast<int>(multipleLineRenderArr.size()) || !contentNode) return;
    const LineInfor& L = multipleLineRenderArr[size_t(line)];
    // For pages the target is the line's top less the top margin, held between 0 and the height
    // beyond the view. With a view of 750, a total of 2000 and a margin of 200, a line at 900
    // gives 700 and a line at 1700 is held at 1250.
    const float target =
        _showMode == ShowMode::Page
            ? std::max(std::min(std::abs(mnRenderInfor.viewHeight - totalHeight), L.linePositionY - topMargin), 0.f)
            : lineToTopOffset(multipleLineRenderArr, line, shownHeight(), totalHeight);
    // The target is adjusted so that the line's staves all show, then the content glides there on
    // the y axis in 0.3 s.
    tween::anchorPosAxis(rectOf(*contentNode), 1, lineKeptWhole(L, target, shownHeight()), 0.3f);
}

// Measures how far the cover reaches over the view's foot and raises the view's lower edge by that
// much.
void MultiScoreLayer::keepLineClearOf(Node* cover) {
    if (!scrollViewNode) return;
    auto& view = rectOf(*scrollViewNode);
    const float before = view.offsetMin().y;
    // Back to full height before measuring; otherwise the lift of an earlier call would be taken
    // for part of the view and shorten the result.
    view.setOffsetMin({view.offsetMin().x, 0});
    float foot = 0;
    // A null or hidden cover leaves the foot at 0, which gives the view its whole height back.
    if (cover && cover->activeInHierarchy()) {
        const Rect shown = screenRectOf(*scrollViewNode), over = screenRectOf(*cover);
        // A cover standing beside the view, with no overlap in x, hides nothing.
        const bool across = over.max().x > shown.min().x && over.min().x < shown.max().x;
        const float hidden = std::min(over.max().y, shown.max().y) - shown.min().y;
        // From screen units to the view's own: 400 hidden out of 1500 on screen, in a view 750
        // high, gives a foot of 200.
        if (across && hidden > 0 && shown.height > 0) foot = hidden * view.rect().height / shown.height;
    }
    view.setOffsetMin({view.offsetMin().x, foot});
    // Scrolls only when the foot changed, so repeated calls with the same cover start no new
    // movement.
    if (foot != before) _moveLineToTop(curLineIndex);
}

// One highlight serves all lines and moves to the line asked for. When that line has no node it
// stays where it was.
void MultiScoreLayer::_showLineHighlightNode(int line) {
    Node* lineNode = contentNode->find("lineNode-" + std::to_string(line));
    if (!lineNode) return;
    if (!lineHighlightNode) {
        Node* h = SkewImageExtend::createSkewImageWithSprite(nullptr, _mnSpriteSet->unit44, "imageNode", false);
        if (!h) return;
        h->setName("imageNode");
        lineHighlightNode.reset(h);
    }
    Node& h = *lineHighlightNode;
    h.setParent(lineNode, false);
    // First among the siblings, so the line's staves and notes draw over the tint.
    h.setAsFirstSibling();
    auto& rt = rectOf(h);
    // Anchored to all four corners with zero offsets, it fills the line node whatever its size.
    rt.setAnchors({0, 0}, {1, 1});
    rt.setOffsetMin({0, 0});
    rt.setOffsetMax({0, 0});
    G::setColor(h, UtilTools::hexToColor("FAFF06"));
    G::setAlpha(h, 0.2f);
    h.setActive(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Play controls

void MultiScoreLayer::Play() {
    // A finished score starts over from the top; a paused one goes on where it stands.
    if (isGameEnd) Reset(false);
    if (_showMode == ShowMode::Vertical) {
        // Placed at the start only if there is none yet, so a spot chosen by a tap or by
        // SetProgress is kept.
        if (!judgeLineNode) _setJudgeLineNode(0, trackInforList.empty() ? 0 : trackInforList[0].trackIndex, 0, 0);
        // Brings the current line back into view in case the reader has scrolled away.
        _moveLineToTop(curLineIndex);
    }
    isRun = 1;
    // Leftover glide from a drag would move the content against the playback.
    if (scrollRect) scrollRect->inertia = false;
}

// The handler is called before isRun is cleared, so IsRun() still gives the old value inside it.
void MultiScoreLayer::Pause() {
    if (onGamePausedDelegate) onGamePausedDelegate();
    isRun = 0;
    if (scrollRect) scrollRect->inertia = true;
}

// Stops the motion as Pause does, but keeps inertia off, so the score holds still until GoOn.
void MultiScoreLayer::Wait() {
    if (onGameWaitDelegate) onGameWaitDelegate();
    isRun = 0;
    if (scrollRect) scrollRect->inertia = false;
}

// Resumes without resetting anything, and sets isRun before the handler is called, the reverse of
// Pause and Wait.
void MultiScoreLayer::GoOn() {
    isRun = 1;
    if (onGameGoOnDelegate) onGameGoOnDelegate();
}

// Goes through Pause, so listeners get the paused event first and the game-over event after it.
// isGameEnd is set in between: only the second handler sees it true, and the next Play starts over
// because of it.
void MultiScoreLayer::onGameOver() {
    Pause();
    isGameEnd = true;
    if (onGameOverDelegate) onGameOverDelegate();
}

// Moves to the first beat of the next line but leaves isRun alone, so the caller starts the motion
// itself. On the last line it only clears the colours.
void MultiScoreLayer::GoOnNextSection() {
    clearBeatColors(false);
    if (curLineIndex < static_cast<int>(totalLine) - 1) {
        const int line = curLineIndex + 1;
        const LineInfor& L = multipleLineRenderArr[size_t(line)];
        _setJudgeLineNode(line, trackInforList[0].trackIndex, L.beatStartIndexArr.empty() ? 0 : L.beatStartIndexArr[0], 0);
        curMicroBeatIndex = L.microBeatStartIndex;
        nextMicroBeatIndex = curMicroBeatIndex + 1;
        reportedFirst = false;
    }
}

// Puts the current line back to its first micro-beat and clears the end flag, so the line can be
// played again. isRun is not changed.
void MultiScoreLayer::ResetCurrentLine() {
    clearBeatColors(false);
    isGameEnd = false;
    curContentX = 0;
    if (curLineIndex < 0 || curLineIndex >= static_cast<int>(multipleLineRenderArr.size())) return;
    const TrackRender* t = track0();
    const LineInfor& L = multipleLineRenderArr[size_t(curLineIndex)];
    const int m = t ? microBeatOfX(L, t->microBeatWidthOffsetArr, 0) : 0;
    std::vector<int> tracks;
    const auto beats = _beatRendersWithMicroBeatIndex(m, tracks);
    // The beat at the line's first micro-beat; failing that, the first beat the line lists, and
    // failing that, 0.
    const int beat = beats.empty() ? (L.beatStartIndexArr.empty() ? 0 : L.beatStartIndexArr[0]) : beats[0].beatRenderIndex;
    _setJudgeLineNode(curLineIndex, tracks.empty() ? trackInforList[0].trackIndex : tracks[0], beat, 0);
    curMicroBeatIndex = m;
    nextMicroBeatIndex = m + 1;
    // Only micro-beat 0 needs the flag down, so its event can be raised again; from any later
    // start it counts as already reported.
    reportedFirst = m != 0;
}

void MultiScoreLayer::Reset(bool showReportColor) {
    // Pausing only a running score keeps the paused event from going out for one that already
    // stands still.
    if (isRun == 1) Pause();
    curMicroBeatIndex = 0;
    nextMicroBeatIndex = 1;
    reportedFirst = false;
    isGameEnd = false;
    curPlayTime = 0;
    curContentX = 0;
    if (!contentNode) return;
    if (_showMode == ShowMode::Vertical) {
        // A scroll still running would otherwise carry the content away from the top again.
        tween::complete(rectOf(*contentNode));
        setContentPosition({0, 0});
        onScrollViewChanged({0, 0});
        if (_curScoreType != ScoreType::ChordTabs && !trackInforList.empty())
            _setJudgeLineNode(0, trackInforList[0].trackIndex, 0, 0);
    } else {
        float x = 0;
        // With a cycle selected the view goes back to its first measure instead of the score's
        // start; the sign is negative because the content moves left.
        if (cyclePlayEnable)
            if (const TrackRender* r = renderOf(_curMainTrackIndex)) x = -at(r->measureWidthOffsetArr, cycleFromMeasure);
        setContentPosition({x, contentPosition().y});
        onScrollViewChanged(contentPosition());
    }
    clearBeatColors(showReportColor);
    // The report shows the result alone, without the judge line.
    if (showReportColor)
        if (Node* j = judgeLineNode.get()) j->setActive(false);
}

// value is the fraction of totalTime to go to. Ignored while a visible score is running. The judge
// line is moved in the vertical view only; in the others just the time and the end flag change
// here.
void MultiScoreLayer::SetProgress(float value) {
    if (isRun == 1 && node().activeInHierarchy()) return;
    curPlayTime = totalTime * value;
    if (_showMode == ShowMode::Vertical) {
        const TrackRender* t = track0();
        if (!t) return;
        const int m = microBeatAtTime(t->microBeatTimeOffsetArr, curPlayTime);
        std::vector<int> tracks;
        const auto beats = _beatRendersWithMicroBeatIndex(m, tracks);
        if (!beats.empty()) {
            const int line = lineOfMeasure(multipleLineRenderArr, beats[0].measureRenderIndex, false);
            curMicroBeatIndex = m;
            nextMicroBeatIndex = m + 1;
            const float speed = m < static_cast<int>(microBeatSpeedArr.size()) ? microBeatSpeedArr[size_t(m)] : 0;
            _setJudgeLineNode(line, tracks[0], beats[0].beatRenderIndex,
                              (curPlayTime - at(t->microBeatTimeOffsetArr, m)) * speed);
            reportedFirst = m != 0;
        }
    }
    // Without this the next Play would reset to the start instead of going on from the chosen
    // place.
    isGameEnd = false;
}

void MultiScoreLayer::setHandMode(HandMode hand) {
    _curHandMode = hand;
    if (_showMode == ShowMode::Vertical && judgeLineNode && !trackInforList.empty()) {
        // _setJudgeLineNode is called below for its height and top, which depend on the hand, but
        // it also moves x to beat 0; the old x is kept here and put back after.
        const float x = curContentX;
        const TrackRender* t = renderOf(trackInforList[0].trackIndex);
        (void)t;
        _setJudgeLineNode(curLineIndex, trackInforList[0].trackIndex, 0, 0);
        curContentX = x;
        G::setPositionX(*judgeLineNode, x);
    }
}

// Each view scrolls along one axis: the vertical one down, the others sideways. Disabling turns
// both axes and the inertia off.
void MultiScoreLayer::setEnableScroll(bool enable) {
    if (!scrollRect) return;
    scrollRect->inertia = enable;
    scrollRect->horizontal = enable && _showMode != ShowMode::Vertical;
    scrollRect->vertical = enable && _showMode == ShowMode::Vertical;
}

// Ignored during play, for chord tabs, and when selecting is switched off. The position is worked
// out for the vertical view only.
void MultiScoreLayer::onScrollClick(glm::vec2 screenPoint) {
    if (!EnableSelectBeat || isRun == 1 || _curScoreType == ScoreType::ChordTabs) return;
    if (_showMode == ShowMode::Vertical && !multipleLineRenderArr.empty()) {
        const TrackRender* t = track0();
        if (!t) return;
        // The tap in the view's own units, from its top left.
        const Rect view = screenRectOf(*scrollViewNode);
        // Screen y grows upwards and line positions grow downwards, so the tap is measured from
        // the view's top and the scrolled distance added: a view from 0 to 750, a tap at 500 and a
        // scroll of 300 give 550.
        const float y = view.y + view.height - screenPoint.y + contentPosition().y;
        const int line = lineOfY(multipleLineRenderArr, y);
        const float x = screenPoint.x - view.x - leftMargin - CURSOR_OFFSET_WIDTH;
        // A tap left of the first beat gives a negative x; held at 0 it selects the line's first
        // micro-beat.
        const int m = microBeatOfX(multipleLineRenderArr[size_t(line)], t->microBeatWidthOffsetArr, std::max(x, 0.f));
        logError("microBeatIndex = {}", m);
        std::vector<int> tracks;
        const auto beats = _beatRendersWithMicroBeatIndex(m, tracks);
        if (!beats.empty()) _setJudgeLineNode(line, tracks[0], beats[0].beatRenderIndex, 0);
        // Set after the judge line, which leaves these indexes alone.
        curMicroBeatIndex = m;
        nextMicroBeatIndex = m + 1;
        // Needed when the micro-beat has no beats: _setJudgeLineNode, which would set the line,
        // has then not been called.
        curLineIndex = line;
        curPlayTime = at(t->microBeatTimeOffsetArr, m) - 0.01f;
        reportedFirst = m != 0;
    }
    isGameEnd = false;
}

// Sets up a plain read-through that onFrame carries on. The content must already be laid out,
// since its height gives the speed together with the total time and the tempo.
void MultiScoreLayer::startAutoScroll() {
    scrollContentHeight = rectOf(*contentNode).rect().height;
    curContentY = contentPosition().y;
    isScrollingMode = true;
    scrollModeSpeed = autoScrollSpeed(scrollContentHeight, musicScoreRender.totalTime, musicScoreRender.tempo);
    if (scrollRect) scrollRect->inertia = false;
    if (Node* j = judgeLineNode.get()) j->setActive(false);
}

// Takes effect from the next frame. startAutoScroll works out its own speed, so call this after
// it, not before.
void MultiScoreLayer::setAutoScrollSpeed(float speed) {
    scrollModeSpeed = autoScrollSpeedOf(rectOf(*contentNode).rect().height, musicScoreRender.totalTime, speed);
}

// Also called by onFrame at the foot of the content. The position is kept, and the judge line and
// the inertia come back.
void MultiScoreLayer::stopAutoScroll() {
    isScrollingMode = false;
    if (scrollRect) scrollRect->inertia = true;
    if (Node* j = judgeLineNode.get()) j->setActive(true);
}

// Marks the measures from..to, both included, with a tinted bar on the main track and scrolls to
// the end that was changed.
void MultiScoreLayer::setCycleSelectFromTo(int from, int to) {
    const TrackRender* r = renderOf(_curMainTrackIndex);
    if (!r || trackInforList.empty()) return;
    cyclePlayEnable = true;
    const int entry = std::clamp(_curMainTrackIndex, 0, static_cast<int>(trackInforList.size()) - 1);
    const TrackInfor& e = trackInforList[size_t(entry)];
    // The bar is made once and then resized for later selections, until clearCycleSelect destroys
    // it.
    if (!cycleSelectedNode && e.trackContentNode) {
        Node* n = SkewImageExtend::createSkewImageWithSprite(nullptr, _mnSpriteSet->unit44, "unitBarNode", false);
        if (!n) return;
        n->setName("cycleSelectedNode");
        G::addChild(*e.trackContentNode, *n);
        cycleSelectedNode.reset(n);
    }
    if (Node* n = cycleSelectedNode.get()) {
        G::setColor(*n, UtilTools::hexToColor("FFEF00"));
        G::setAlpha(*n, 0.2f);
        auto& rt = rectOf(*n);
        rt.setAnchors({0, 1}, {0, 1});
        rt.setPivot({0, 1});
        const float x0 = at(r->measureWidthOffsetArr, from);
        // From the start of the first measure to the end of the last: offsets 400 and 1000 with a
        // last width of 300 give 900.
        rt.setSizeDelta({at(r->measureWidthOffsetArr, to) + at(r->measureWidthArr, to) - x0, e.trackContentHeight});
        rt.setAnchoredPosition({CURSOR_OFFSET_WIDTH + x0, 0});
    }
    // Compared with the old range, so this must run before the fields are overwritten below. A new
    // start is shown first; if only the end moved, the content goes to the end of the last
    // measure; with neither changed it stays.
    if (from != cycleFromMeasure) setContentPosition({-at(r->measureWidthOffsetArr, from), contentPosition().y});
    else if (to != cycleToMeasure)
        setContentPosition({-(at(r->measureWidthOffsetArr, to) + at(r->measureWidthArr, to)), contentPosition().y});
    cycleFromMeasure = from;
    cycleToMeasure = to;
}

// The measure range is kept; the cleared flag is what makes Reset go to the start again.
void MultiScoreLayer::clearCycleSelect() {
    cyclePlayEnable = false;
    if (Node* n = cycleSelectedNode.get()) destroyNow(*n);
    cycleSelectedNode.reset();
}

void MultiScoreLayer::_resetToCycleStartPosition() {
    if (const TrackRender* r = renderOf(_curMainTrackIndex))
        setContentPosition({-at(r->measureWidthOffsetArr, cycleFromMeasure), contentPosition().y});
    // The windows are refreshed before the colours are cleared, because clearBeatColors walks the
    // micro-beats now in the window.
    onScrollViewChanged(contentPosition());
    clearBeatColors(false);
}

// The result and tracks run in parallel: tracks[i] is the track of the i-th beat. Both can come
// back empty, so callers test before they read element 0.
std::vector<BeatRender> MultiScoreLayer::_beatRendersWithMicroBeatIndex(int m, std::vector<int>& tracks) const {
    std::vector<BeatRender> out;
    tracks.clear();
    const MicroBeatEntries e = getBeatIndexWithMicroBeatIndex(m);
    for (int k = 0; k < e.count(); ++k) {
        const TrackRender* r = renderOf(e.track[size_t(k)]);
        const int b = e.beat[size_t(k)];
        // An entry without a matching render is dropped from both lists, which keeps them in step.
        if (!r || b < 0 || b >= r->beatRenderArr.count()) continue;
        out.push_back(r->beatRenderArr[size_t(b)]);
        tracks.push_back(e.track[size_t(k)]);
    }
    return out;
}

int MultiScoreLayer::_measureIndexWithMicroBeatIndex(int m, int line) const {
    const MicroBeatEntries e = getBeatIndexWithMicroBeatIndex(m);
    for (int k = 0; k < e.count(); ++k) {
        // Only voice 0 is looked up in beatRenderArr here; a micro-beat with nothing but other
        // voices falls through to the search by x below.
        if (e.voice[size_t(k)] != 0) continue;
        if (const TrackRender* r = renderOf(e.track[size_t(k)]))
            if (e.beat[size_t(k)] >= 0 && e.beat[size_t(k)] < r->beatRenderArr.count())
                return r->beatRenderArr[size_t(e.beat[size_t(k)])].measureRenderIndex;
    }
    if (line >= 0 && line < static_cast<int>(multipleLineRenderArr.size())) {
        const LineInfor& L = multipleLineRenderArr[size_t(line)];
        const TrackRender* t = track0();
        // A micro-beat of extra voices only: the measure whose x range holds it on its line.
        if (t)
            for (int mi = L.measureEndIndex; mi >= L.measureStartIndex; --mi)
                if (at(t->measureWidthOffsetArr, mi) <= at(t->microBeatWidthOffsetArr, m)) return mi;
        // No measure on the line starts at or before the micro-beat, so the line's first one is
        // taken.
        return L.measureStartIndex;
    }
    return 0;
}

int MultiScoreLayer::_lineIndexWithMeasureIndex(int measureIndex) const {
    return lineOfMeasure(multipleLineRenderArr, measureIndex, true);
}

// ---------------------------------------------------------------------------------------------------------------
// Colours

Node* MultiScoreLayer::beatNode(int entry, int line, int beatIndex) const {
    if (!contentNode) return nullptr;
    // The path is made of the names the nodes were given, so renaming one breaks this look-up
    // without an error. The horizontal view has no line nodes and ignores the line.
    if (_showMode == ShowMode::Horizontal)
        return contentNode->find("trackContentNode-" + std::to_string(entry) + "/beatContentNode/ccNode-" +
                                 std::to_string(beatIndex));
    if (line < 0) return nullptr;
    return contentNode->find("lineNode-" + std::to_string(line) + "/contentNode/trackContentNode-" +
                             std::to_string(entry) + "/beatContentNode/ccNode-" + std::to_string(beatIndex));
}

// Finds the beat's node and colours it, or with reportColor hands it to the create delegates
// instead. A beat outside the window has no node and is skipped.
void MultiScoreLayer::changeBeatNodeColor(int status, int trackIndex, int voice, int beatIndex, int microBeatIndex,
                                          bool tween, int lineIndex, bool reportColor) {
    // The first staff, tablature or drum entry of the track is used; its numbered, chord and
    // lyrics entries are not coloured.
    const TrackInfor* entry = nullptr;
    for (const TrackInfor& t : trackInforList)
        if (t.trackIndex == trackIndex && (t.trackType == TrackType::MusicalNotation ||
                                           t.trackType == TrackType::GuitarTabs || t.trackType == TrackType::JazzDrum)) {
            entry = &t;
            break;
        }
    if (!entry) return;
    Node* node = nullptr;
    int measure = -1;
    // Main-voice beats hang under the track's beat content. Other voices hang inside their
    // measure's node and count from 0 there: voice 2, beat 5 is named ccNode-1-5.
    if (_showMode == ShowMode::Horizontal || voice <= 0) {
        node = beatNode(entry->index, _showMode == ShowMode::Horizontal ? 0 : lineIndex, beatIndex);
    } else if (lineIndex >= 0) {
        measure = _measureIndexWithMicroBeatIndex(microBeatIndex, lineIndex);
        node = contentNode->find("lineNode-" + std::to_string(lineIndex) + "/contentNode/trackContentNode-" +
                                 std::to_string(entry->index) + "/measureContentNode/ccNode-" + std::to_string(measure) +
                                 "/ccNode-" + std::to_string(voice - 1) + "-" + std::to_string(beatIndex));
    }
    if (!node) return;
    if (reportColor && onMNBeatCreateDelegate) {
        if (voice > 0 && _showMode != ShowMode::Horizontal) {
            if (onVoiceBeatCreateDelegate) onVoiceBeatCreateDelegate(trackIndex, measure, voice, beatIndex, node);
        } else {
            onMNBeatCreateDelegate(trackIndex, beatIndex, node);
        }
        return;
    }
    // 1 and above is right, 0 is wrong, and a negative status puts the beat back to black.
    const Color c = status >= 1 ? rightBeatColor : status == 0 ? wrongBeatColor : Color{0, 0, 0, 1};
    for (std::size_t i = 0; i < node->childCount(); ++i) {
        Node& child = node->child(i);
        // Only direct children whose name ends in this mark take the colour; the other parts of
        // the beat keep theirs.
        if (!endsWith(child.name(), "doColor")) continue;
        Graphic* g = child.get<Graphic>();
        if (tween && g) tween::color(*g, c, 0.3f);
        else G::setColor(child, c);
    }
}

// Colours a node the caller already holds, at once and without a fade.
void MultiScoreLayer::changeBeatNodeObjColor(Node* beatNode, int status, bool resultMode) {
    if (!beatNode) return;
    Color c{0, 0, 0, 1};
    // The finer grades show in result mode only: 4 is yellow, 1 is blue and the other positive
    // ones take the right colour. Outside it every positive status looks the same.
    if (status >= 1) c = !resultMode ? rightBeatColor : status == 4 ? yellowBeatColor : status == 1 ? blueBeatColor : rightBeatColor;
    else if (status == 0) c = wrongBeatColor;
    for (std::size_t i = 0; i < beatNode->childCount(); ++i)
        if (endsWith(beatNode->child(i).name(), "doColor")) G::setColor(beatNode->child(i), c);
}

void MultiScoreLayer::clearBeatColors(bool reportColor) {
    if (_showMode == ShowMode::Vertical) {
        // Only lines in the window have nodes to clear, so the cost does not grow with the score.
        for (int line : lineWindow.indexes.vector()) {
            if (line < 0 || line >= static_cast<int>(multipleLineRenderArr.size())) continue;
            const LineInfor& L = multipleLineRenderArr[size_t(line)];
            // The end index belongs to the line, so it is included.
            for (int m = L.microBeatStartIndex; m <= L.microBeatEndIndex; ++m) {
                const MicroBeatEntries e = getBeatIndexWithMicroBeatIndex(m);
                for (int k = 0; k < e.count(); ++k)
                    changeBeatNodeColor(-1, e.track[size_t(k)], e.voice[size_t(k)], e.beat[size_t(k)], m, false, line,
                                        reportColor);
            }
        }
        return;
    }
    for (int m : microBeats.indexes.vector()) {
        const MicroBeatEntries e = getBeatIndexWithMicroBeatIndex(m);
        for (int k = 0; k < e.count(); ++k)
            changeBeatNodeColor(-1, e.track[size_t(k)], e.voice[size_t(k)], e.beat[size_t(k)], m, true, -1, false);
    }
}

void MultiScoreLayer::_updateBallPosition() {
    Node* ball = ballNode.get();
    if (!ball || ballArc.empty() || trackInforList.empty()) return;
    std::vector<int> tracks;
    const auto beats = _beatRendersWithMicroBeatIndex(curMicroBeatIndex, tracks);
    // The current micro-beat's first beat tells the arc where to begin looking; without one it
    // begins at beat 0.
    const int start = beats.empty() ? 0 : beats[0].beatRenderIndex;
    float d = 0;
    const int k = ballArc.beatAt(-contentPosition().x, start, d);
    const int entry = std::clamp(_curMainTrackIndex, 0, static_cast<int>(trackInforList.size()) - 1);
    const TrackRender* r = renderOf(trackInforList[size_t(entry)].trackIndex);
    if (!r || k < 0 || k >= r->beatRenderArr.count()) return;
    const BeatRender& b = r->beatRenderArr[size_t(k)];
    // The arc's lift is added to the height of the string the ball lands on. x is left alone, as
    // the content moves under the ball.
    const float h = ballArc.liftAt(k, d), sp = mnRenderInfor.spaceHeight;
    const float n = static_cast<float>(r->stringNum);
    float y = 0;
    if (b.isEmpty) {
        // A beat without notes lands half a space below the top of the strings: with 6 strings and
        // a space of 10, at 55 plus the lift.
        y = h + sp * n - 0.5f * sp;
    } else {
        int e = 0;
        // The smaller index of the first and last note, which gives the higher landing place.
        // Notes 2 and 5 on 6 strings with a space of 10 and a radius of 20 give 40 - 20 = 20 plus
        // the lift.
        if (!b.noteRenderArr.empty())
            e = std::min<int>(b.noteRenderArr[0].index, b.noteRenderArr[b.noteRenderArr.size() - 1].index);
        y = h + sp * (n - static_cast<float>(e)) - _radius;
    }
    G::setPositionY(*ball, y);
}

} // namespace pellomar
