// Segments: their geometry, labels and buttons, and the practice flow from one segment to the next.
#include "core/audio/audio_manager.h"
#include "games/sight_singing/mn_mode_sing_layer.h"
#include "games/sight_singing/mn_ms_result_panel.h"
#include "lesson/model/lesson_records.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/routine.h"
#include "platform/scene/time.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

using namespace ZIR;

namespace {

// Indexed by part. SetTipImg creates the strips under these names and clearSegmentLabels finds
// them again by the same names, so both must use this table.
constexpr const char* kStripNames[] = {"SubsectionTipPanel", "SubsectionTipPanel2"};
constexpr float kTabSpace = 30, kTabScaleMin = 0.7f;
/// Layout units a segment's run starts before the segment.
constexpr float kStartLead = 1;

// Turns the verdict map into the list of pairs segmentAccuracy takes, in ascending beat order.
std::vector<std::pair<int, int>> entries(const std::map<int, int>& statuses) {
    return {statuses.begin(), statuses.end()};
}

} // namespace

// ---- Geometry.

int MNModeSingLayer::ComputeEmtyNumbers() const {
    // Counts the leading measures in which nobody sings. With two parts the earlier entry decides:
    // a first part that enters in measure 2 and a second in measure 1 give 1. A second part made
    // of rests alone gives 0.
    const TrackRender first = getTrackRender(curTrackIndex);
    const int m0 = singrules::firstSungMeasure(first);
    if (!combineFlag()) return m0;
    const TrackRender second = getTrackRender(combineTrackIndex);
    bool any = false;
    for (const BeatRender& b : second.beatRenderArr) any = any || b.isEmpty != 1;
    return any ? std::min(m0, singrules::firstSungMeasure(second)) : 0;
}

float MNModeSingLayer::calSplitX(int index) const {
    const MusicalNotationGameLayer* l = layer();
    // Without a layer the bar line counts as lying exactly at the measure's start.
    return l ? l->calSplitX(index) : 0;
}

// Measures from the bar line before startIndex to the bar line before endIndex; endIndex itself is
// not included. Indexes outside the track add no width.
float MNModeSingLayer::GetFrontSegmentWidth(const TrackRender& track, int startIndex, int endIndex) const {
    float sum = 0;
    for (int m = startIndex; m < endIndex && m < track.measureRenderArr.count(); ++m)
        if (m >= 0) sum += track.measureRenderArr[static_cast<std::size_t>(m)].measureWidth;
    return std::abs(calSplitX(startIndex)) + sum - std::abs(calSplitX(endIndex));
}

std::vector<float> MNModeSingLayer::GetEachSegmentWidth() { return eachSegmentWidthArr; }

void MNModeSingLayer::setEachSegmentContentX() {}

// Derives everything that is kept per segment from the bounds and the current track. The geometry
// comes first, then the lists sized by it, then the labels and buttons that read those lists.
void MNModeSingLayer::rebuildSegments() {
    const TrackRender track = getTrackRender(curTrackIndex);
    std::vector<float> splits;
    // One offset per measure is collected up front, because the geometry function works on plain
    // data and cannot ask the layer.
    for (int m = 0; m < track.measureRenderArr.count(); ++m) splits.push_back(calSplitX(m));
    const singrules::SegmentGeometry g = singrules::segmentGeometry(
        track, segmentSectionNumsArr, isNeedNoteSection == 1, startBeatIndex, ComputeEmtyNumbers(), splits);
    // A different count means that some bounds did not fit the score. Practice goes on with those
    // that did, and the log tells that the data was cut.
    if (g.bounds.size() != segmentSectionNumsArr.size())
        pellomar::logError("MNModeSingLayer: segment bounds {} held to the score as {}", segmentSectionNumsArr.size(),
                           g.bounds.size());
    // The held bounds replace the given ones so that bounds, widths, percentages and labels can
    // share one index. In measure mode the first count now excludes the empty measures.
    segmentSectionNumsArr = g.bounds;
    eachSegmentWidthArr = g.widths;
    eachSegmentContentPosXArr = g.starts;
    const std::size_t n = g.bounds.size();
    playSegmentNumber = static_cast<int>(n);
    eachSegmentpercentageArr.assign(n, 0.f);
    // Three slots per segment, one for each attempt that SettingRule allows before it moves on.
    eachSegmentPercentageList.assign(n, {0.f, 0.f, 0.f});
    segmentAudioPathArr.clear();
    // The sound files are numbered from 1, the segments from 0.
    for (std::size_t i = 0; i < n; ++i)
        segmentAudioPathArr.push_back("mp3/segment/segment" + std::to_string(i + 1) + ".mp3");
    SetTipImg();
    GetPointObj();
    // The labels are built hidden; initSegment, NextGame or ShowTipImg turns them on when segment
    // practice needs them.
    SettingSubsectionState(false);
    // Remembers the size this was built for. initSegment compares it with the bound list to decide
    // whether a rebuild is needed.
    segmentNums = static_cast<int>(n);
}

// Removes the labels and the strips holding them, then drops the references to both. It also works
// when nothing has been built yet, so SetTipImg can call it first each time.
void MNModeSingLayer::clearSegmentLabels() {
    for (auto* list : {&tipImgArr, &tipImgArr2})
        for (Ref<Node>& tip : *list)
            if (Node* t = tip.get()) destroyNow(*t);
    tipImgArr.clear();
    tipImgArr2.clear();
    if (MusicalNotationGameLayer* l = layer())
        for (int part = 0; part < 2; ++part)
            if (Node* holder = l->partContent(part, "sectionBgTipContentNode"))
                if (Node* strip = holder->find(kStripNames[part])) destroyNow(*strip);
    subsectionTipPanel.reset();
    subsectionTipPanel2.reset();
    tipImgObj.reset();
    tipImgObj2.reset();
}

void MNModeSingLayer::SetTipImg() {
    clearSegmentLabels();
    MusicalNotationGameLayer* l = layer();
    if (!l || segmentSectionNumsArr.empty()) return;
    // Segment starts are measured along the track. The content begins with the cursor offset and
    // the lead before the first beat, so both are added to get a label's x.
    const float lead = l->CURSOR_OFFSET_WIDTH + l->beatLead();
    const float height = 4 * l->LineSpaceHeight();
    // The second staff gets its own strip and labels just when two parts are combined.
    for (int part = 0; part < (combineFlag() ? 2 : 1); ++part) {
        Node* holder = l->partContent(part, "sectionBgTipContentNode");
        if (!holder) continue;
        // The strips lie in the staves' own content, so they scroll with them.
        Node& strip = holder->addChild(kStripNames[part]);
        (part == 0 ? subsectionTipPanel : subsectionTipPanel2).reset(&strip);
        auto& rt = strip.add<RectTransform>();
        // Anchor and pivot both sit at the corner (0, 0), so a label's x can be used as computed,
        // without a correction for the strip's size.
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setSizeDelta({0, height});
        auto& list = part == 0 ? tipImgArr : tipImgArr2;
        for (std::size_t i = 0; i < eachSegmentWidthArr.size(); ++i) {
            tipImgX = lead + eachSegmentContentPosXArr[i];
            Node* tip = createSegmentTipImage(static_cast<int>(i) + 1, strip, tipImgX, eachSegmentWidthArr[i]);
            (part == 0 ? tipImgObj : tipImgObj2).reset(tip);
            // The entry is added even if no label could be made. That keeps the list index equal
            // to the segment index, which ShowTipImg relies on; users of the list check for null.
            list.emplace_back(tip);
        }
    }
}

// One helper object builds the labels one after another: it is configured, initialised, drawn, and
// its node is then taken over by the strip. The scale must be set before the drawing calls.
// `number` counts from 1.
Node* MNModeSingLayer::createSegmentTipImage(int number, Node& strip, float x, float width) {
    _mnSegmentTipImgNode.spriteSet = &MNSpriteSet::Instance();
    _mnSegmentTipImgNode.tabSprite = segmentTabSprite;
    // The tab was drawn for a staff space of 30; it shrinks with the staff, but never below legible text.
    if (const MusicalNotationGameLayer* l = layer())
        _mnSegmentTipImgNode.tabScale = std::clamp(l->LineSpaceHeight() / kTabSpace, kTabScaleMin, 1.f);
    _mnSegmentTipImgNode.initTipImgNode();
    _mnSegmentTipImgNode.drawTipImgNode(number);
    Node* tip = _mnSegmentTipImgNode.getGameObject();
    if (!tip) return nullptr;
    tip->setParent(&strip, false);
    if (auto* rt = RectTransform::of(*tip)) {
        rt->setAnchoredPosition({x, 0});
        // Very narrow segments still get a label 20 units wide.
        rt->setSizeDelta({std::max(width, 20.f), 0});
    }
    return tip;
}

// Switches the labels of both staves together. Those of the second staff stay hidden while the
// parts are not combined, even when the labels are turned on.
void MNModeSingLayer::SettingSubsectionState(bool isActive) {
    for (auto* list : {&tipImgArr, &tipImgArr2})
        for (Ref<Node>& tip : *list)
            if (Node* t = tip.get()) t->setActive(isActive && (list == &tipImgArr || combineFlag()));
}

// Hides the labels of the segments before tipImgIndex and shows the rest: with three segments and
// index 1, the label of the first disappears and the other two stay.
void MNModeSingLayer::ShowTipImg(int tipImgIndex) {
    SettingSubsectionState(true);
    for (std::size_t i = 0; i < tipImgArr.size(); ++i) {
        const bool shown = static_cast<int>(i) >= tipImgIndex;
        if (Node* t = tipImgArr[i].get()) t->setActive(shown);
        if (i < tipImgArr2.size())
            if (Node* t = tipImgArr2[i].get()) t->setActive(shown && combineFlag());
    }
}

// ---- The button row.

void MNModeSingLayer::GetPointObj() {
    // "Point1" in the row serves as the template. It is kept and relabelled, and the other buttons
    // are cloned from it, so the row must contain it or no buttons are made.
    Node* row = pointContentNode.get();
    if (!row) return;
    Node* first = row->find("Point1");
    if (!first) return;
    // Buttons from earlier data are removed but the template is spared, since the new ones are
    // cloned from it.
    for (Ref<Node>& p : pointImgArr)
        if (Node* n = p.get(); n && n != first) destroyNow(*n);
    pointImgArr.clear();
    const int n = static_cast<int>(segmentSectionNumsArr.size());
    if (n == 0) return;
    auto label = [](Node& button, const std::string& words) {
        if (Node* t = button.find("Text"))
            if (Text* text = t->get<Text>()) text->setText(words);
    };
    label(*first, "第1段");
    pointImgArr.emplace_back(first);
    // Makes one button more than there are segments. Three segments give 第1段, 第2段, 第3段 and 全段, the
    // last being the whole piece, and PointBtnCallBack recognises that one by its position at the
    // end.
    for (int k = 0; k < n; ++k) {
        Node& copy = clone(*first, row);
        copy.setName("Point" + std::to_string(k + 2));
        label(copy, k < n - 1 ? "第" + std::to_string(k + 2) + "段" : std::string("全段"));
        // The whole-piece button starts hidden; it appears when the singer leaves whole-piece
        // singing for a segment.
        if (k == n - 1) copy.setActive(false);
        pointImgArr.emplace_back(&copy);
    }
    // During segment practice the buttons start locked and NextGame unlocks them as segments are
    // finished. In whole-piece singing they can be used from the start.
    setPointsInteractable(isPlayAll);
    for (int k = 0; k < static_cast<int>(pointImgArr.size()); ++k) paintPoint(k, false);
    if (!isPlayAll) paintPoint(0, true);
    // Must come after the list is complete, because each handler is tied to its button's position
    // in it.
    InitPointBtn();
}

void MNModeSingLayer::InitPointBtn() {
    for (int k = 0; k < static_cast<int>(pointImgArr.size()); ++k)
        if (Node* n = pointImgArr[static_cast<std::size_t>(k)].get())
            if (Button* b = n->get<Button>()) {
                // The first button is kept over new data: its earlier handler goes.
                b->onClick.clear();
                // `k` is captured by value, so each button keeps its own index as the id it
                // reports.
                b->onClick.add(bind(this, [this, k] { PointBtnCallBack(ButtonInfo{k, {}}); }));
            }
}

void MNModeSingLayer::paintPoint(int index, bool green) {
    // Indexes outside the row are ignored, which lets callers pass a remembered index from an
    // earlier, longer row.
    if (index < 0 || index >= static_cast<int>(pointImgArr.size())) return;
    Node* n = pointImgArr[static_cast<std::size_t>(index)].get();
    if (!n) return;
    if (Image* face = n->get<Image>()) {
        // If the wanted sprite is not loaded, the button keeps its present face.
        if (const auto& sprite = green ? segmentGreenBtnBg : segmentWhiteBtnBg) face->setSprite(sprite);
    }
}

void MNModeSingLayer::setPointsInteractable(bool interactable) {
    for (Ref<Node>& p : pointImgArr)
        if (Node* n = p.get())
            if (Button* b = n->get<Button>()) b->setInteractable(interactable);
}

// Moves the green mark to one button and turns the previous one white. previousPointColorIndex
// holds the marked position, so code that paints directly with paintPoint leaves it unchanged.
void MNModeSingLayer::ChangePointColor(int colorIndex) {
    if (pointImgArr.empty() || colorIndex < 0 || colorIndex >= static_cast<int>(pointImgArr.size())) return;
    if (colorIndex == previousPointColorIndex) {
        paintPoint(colorIndex, true);
        return;
    }
    paintPoint(colorIndex, true);
    if (colorIndex != 0 || previousPointColorIndex != 0) paintPoint(previousPointColorIndex, false);
    previousPointColorIndex = colorIndex;
}

void MNModeSingLayer::setDemoSelected(bool selected) {
    if (UIButton* b = segmentPlayTeacherBtn.get()) b->setSelected(selected);
}

void MNModeSingLayer::SetSegmentUI() {
    // Segment practice and whole-piece singing use different demo buttons, one shown at a time,
    // and the score display moves aside by 480 units when no segments are practised.
    const bool segments = isSection == 1 && !isPlayAll;
    if (Node* b = playDemoButton.get()) b->setActive(segments);
    if (Node* b = playDemoBtn.get()) b->setActive(!segments);
    if (Node* s = gameScoreObj.get())
        if (auto* rt = RectTransform::of(*s)) rt->setAnchoredPosition({segments ? 0.f : 480.f, -42});
}

// ---- Set-up of segment practice.

void MNModeSingLayer::initSegment() {
    if (segmentNums != static_cast<int>(segmentSectionNumsArr.size())) rebuildSegments();
    Node* row = pointContentNode.get();
    if (isSection == 1) {
        isFirstInitSegment = 0;
        Reset();
        if (isPlayAll) {
            curPlayMode = PlayMode::Sing;
            enableAudioRecord = true;
            reseuAudioTrackSlient();
            setDemoSelected(true);
        }
        if (row) row->setActive(!pointImgArr.empty());
        SettingSubsectionState(true);
    } else {
        curPlayMode = PlayMode::Sing;
        reseuAudioTrackSlient();
        enableAudioRecord = true;
        if (row) row->setActive(false);
        // With isPlayAll set, NextGame takes its whole-piece branch: it rewinds to the start and
        // unlocks the segment buttons.
        if (isPlayAll && isCurSection == 1) {
            NextGame();
            if (row) row->setActive(!pointImgArr.empty());
            isFirstInitSegment = 0;
        }
    }
    setDemoSelected(true);
}

void MNModeSingLayer::InitFirstSegment() {
    // Runs once: the flag is cleared on entry and the panel's callback is dropped further down, so
    // the panel cannot start the set-up again.
    if (isFirstInitSegment != 1) return;
    isFirstInitSegment = 0;
    isSection = 1;
    initSegment();
    if (MNMSResultPanel* panel = resultPanel.get()) panel->onInitSegmentCallBack = nullptr;
    // initSegment has just shown the labels; whole-piece singing hides them again and opens the
    // buttons for choosing a segment.
    if (isPlayAll) {
        SettingSubsectionState(false);
        setPointsInteractable(true);
    }
}

// Moves on after a result. In segment practice it steps to the following segment; with isPlayAll
// set it prepares the whole piece instead. It just sets the position and state, and the callers
// start playing afterwards.
void MNModeSingLayer::NextGame() {
    if (!isPlayAll) {
        // The value 2 is set by SettingRule when a segment was missed for the third time. The
        // segment is noted as below standard once, and the flag is cleared so that the next step
        // doesn't note it again.
        if (isReplay == 2) {
            isReplay = 0;
            const int s = GetCurSegmentIndex();
            if (std::find(curNotStandardSegmentIndexList.begin(), curNotStandardSegmentIndexList.end(), s) ==
                curNotStandardSegmentIndexList.end()) {
                --curPlaySegmentNumbers;
                curNotStandardSegmentIndexList.push_back(s);
            }
        }
        const int k = curSegmentIndex;
        curSegmentIndex = k + 1;
        SettingSubsectionState(true);
        // In the first pass the segment just left becomes selectable. Coming from index 1, button
        // 1 is unlocked and the position moves to the start of segment 2.
        const int enable = isFirstPlaySegment ? k : 0;
        if (enable >= 0 && enable < static_cast<int>(pointImgArr.size()))
            if (Node* n = pointImgArr[static_cast<std::size_t>(enable)].get())
                if (Button* b = n->get<Button>()) b->setInteractable(true);
        segmentPosXIndex = isFirstPlaySegment ? k + 1 : 0;
        // After the last segment there is no further start to go to, so the reset is skipped. The
        // colour change below then lands on the whole-piece button, which sits one past the
        // segments.
        if (segmentPosXIndex >= 0 && segmentPosXIndex < static_cast<int>(eachSegmentWidthArr.size())) {
            ResetSegment(eachSegmentContentPosXArr[static_cast<std::size_t>(segmentPosXIndex)]);
            isStopTeacher = false;
            if (Node* b = playDemoButton.get(); b && b->activeSelf()) setDemoSelected(false);
        }
        ChangePointColor(segmentPosXIndex);
        return;
    }
    // Cleared before ResetSegment, which would otherwise call Pause for a count-in that is already
    // over.
    isCountingDown = false;
    ResetSegment(0);
    ChangePointColor(0);
    SettingSubsectionState(false);
    setPointsInteractable(true);
    // ChangePointColor(0) has just marked the first button. Painting it white leaves the row
    // unmarked for the whole piece, while the remembered index is back at 0.
    paintPoint(0, false);
    if (curPlayMode == PlayMode::TeacherDemo) {
        curPlayMode = PlayMode::Sing;
        reseuAudioTrackSlient();
        setDemoSelected(true);
    }
    isWholeSection = true;
    isFirstPlaySegment = true;
    // Whole-piece singing starts with no missed segments waiting for another round.
    notStandardSegmentIndexArr.clear();
    if (!pointImgArr.empty())
        if (Node* all = pointImgArr.back().get()) all->setActive(false);
    enableAudioRecord = true;
}

// ---- Buttons.

void MNModeSingLayer::PointBtnCallBack(ButtonInfo info) {
    // The id is the position in the row: below the last it is a segment, and the last stands for
    // the whole piece.
    const int s = info.id;
    const int buttons = static_cast<int>(pointImgArr.size());
    if (s < 0 || s >= buttons) return;
    AudioManager::Instance()->StopMp3();
    // Choosing a segment by hand starts its attempts afresh, both here and in the panel.
    eachSegmentPlayTimes = 0;
    if (MNMSResultPanel* panel = resultPanel.get()) panel->segmentPlayTimes = 0;
    bitPlayTimes = 0;
    curSegmentIndex = s;
    if (s < buttons - 1) {
        if (OnVideoStartBackCall) {
            OnVideoStartBackCall();
            if (onSetPlayingStatusCallback) onSetPlayingStatusCallback(true);
        }
        // Segments passed over that missed the standard are remembered.
        for (int missed : notStandardSegmentIndexArr)
            if (missed < s && std::find(curNotStandardSegmentIndexList.begin(), curNotStandardSegmentIndexList.end(),
                                        missed) == curNotStandardSegmentIndexList.end())
                curNotStandardSegmentIndexList.push_back(missed);
        // Kept in score order, so that a later round through the missed segments follows the
        // music.
        std::sort(curNotStandardSegmentIndexList.begin(), curNotStandardSegmentIndexList.end());
        isFirstPlaySegment = true;
        isFirst = false;
        isSelectSegment = true;
        ShowTipImg(s);
        if (s < static_cast<int>(eachSegmentContentPosXArr.size()))
            ResetSegment(eachSegmentContentPosXArr[static_cast<std::size_t>(s)]);
        // The whole-piece singing ends before the segment's count-in starts, so that its first number is spoken too.
        if (isPlayAll) {
            if (isSection == 0) isSection = 1;
            isPlayAll = false;
            if (Node* all = pointImgArr.back().get()) all->setActive(true);
        }
        // What was running is stopped first, so that the chosen segment starts with a count-in of
        // its own.
        BranchPause();
        BranchPlay();
        enableAudioRecord = false;
    } else {
        isSelectSegment = false;
        enableAudioRecord = true;
        // isPlayAll must be set before NextGame is called, because it decides which branch that
        // call takes.
        isPlayAll = true;
        isSection = 0;
        curNotStandardSegmentIndexList.clear();
        setDemoSelected(true);
        Reset();
        NextGame();
        BranchPlay();
    }
    playSegmentNumber = static_cast<int>(segmentSectionNumsArr.size());
    // Choosing a button during a demonstration ends it: its playing time is stored for the report
    // before the mode goes back to singing.
    if (curPlayMode == PlayMode::TeacherDemo) {
        teachePlayTimeList.push_back(curPlayTime - teachePlayStartTime);
        curPlayMode = PlayMode::Sing;
        reseuAudioTrackSlient();
        setDemoSelected(true);
    }
    ChangePointColor(s);
    touchSegment = 1;
}

void MNModeSingLayer::onPlayDemoClick() {
    // Read before Pause, so that a click during a run or a count-in can go on playing in the new
    // mode, while a click at rest just switches the mode.
    const bool running = IsRun() == 1 || isCountingDown;
    Pause();
    touchTeacher = 1;
    if (curPlayMode == PlayMode::Sing) {
        if (isCurSection == 1) {
            // isOpenTeacher marks the run as a demonstration: when the segment ends,
            // ComputeCurrentSegmentResult sees it and sends the singer back to the same segment
            // without a grade.
            isOpenTeacher = true;
            isFollowTeacher = true;
            // The start time is needed later, when the length of the demonstration is added to
            // teachePlayTimeList.
            teachePlayStartTime = curPlayTime;
        }
        curPlayMode = PlayMode::TeacherDemo;
        reseuAudioTrackSlient();
        if (running) Play();
    } else {
        curPlayMode = PlayMode::Sing;
        reseuAudioTrackSlient();
        // In whole-piece singing the switch back keeps recording on and returns early, before the
        // last line could turn it off.
        if (isSection == 0) {
            enableAudioRecord = true;
            if (running) Play();
            return;
        }
        if (running) {
            // A demonstration that is broken off in a chosen segment, or after an earlier stop, is
            // added to the play times. The first stop otherwise just sets isStopTeacher, so that
            // the next one is recorded.
            if (isSelectSegment || isPlayAll || isStopTeacher) {
                teachePlayTimeList.push_back(curPlayTime - teachePlayStartTime);
                Play();
            } else {
                isStopTeacher = true;
                if (isOpenTeacher) Play();
                else BranchPlay();
            }
        }
    }
    enableAudioRecord = isCurSection != 0 && isPlayAll;
}

// ---- Moving between segments.

void MNModeSingLayer::ResetSegment(float contentPosX) {
    // Playback must stand still before the position and the verdicts are changed.
    if (IsRun() == 1 || isCountingDown) Pause();
    // Every attempt at a segment is reported on its own.
    beginRun();
    if (curPlayMode == PlayMode::TeacherDemo && isFirst) isFirst = false;
    isPassCurSegment = false;
    curContentMoveDistance = 0;
    // Verdicts are stored by beat index, so those from an earlier attempt would otherwise be
    // counted as results of the new one.
    for (auto& m : beatPitchResultDict) m.clear();
    for (auto& m : beatStatusResultDict) m.clear();
    MusicalNotationGameLayer* l = layer();
    // Without a layer the verdicts are cleared but the position stays as it was.
    if (!l) return;
    if (MusicalNotationGamePractice* p = practice.get()) p->Reset();
    // A segment cut at a beat starts on that beat: the run starts a hair before it, so that the beat still reaches
    // the cursor and is judged.
    l->setPlayTime(l->transport().timeAt(std::max(0.f, contentPosX - kStartLead)));
    // The content moves left as the score scrolls on, hence the minus sign. Both values are read
    // back from the layer after the jump, so they match where it really stands.
    curContentX = -l->scrollX();
    curPlayTime = l->CurPlayTime();
    if (scrollCallback) scrollCallback(resourceNode(), l->getPlayProgress(), 0);
}

// Puts the current segment back to its start for another attempt, in singing mode and out of
// whole-piece mode. Starting the run is left to the caller.
void MNModeSingLayer::RePlay() {
    const int s = GetCurSegmentIndex();
    segmentPosXIndex = s;
    if (s >= 0 && s < static_cast<int>(eachSegmentContentPosXArr.size()))
        ResetSegment(eachSegmentContentPosXArr[static_cast<std::size_t>(s)]);
    ChangePointColor(s);
    if (curPlayMode == PlayMode::TeacherDemo) {
        curPlayMode = PlayMode::Sing;
        reseuAudioTrackSlient();
    }
    if (isPlayAll) {
        isPlayAll = false;
        AudioManager::Instance()->StopMp3();
    }
}

// In the first pass the index is used directly. In a later round it is looked up in the list of
// missed segments: with {0, 2} and notStandardIndex 1 the answer is 2. A position outside that
// list gives 0.
int MNModeSingLayer::GetCurSegmentIndex() const {
    if (isFirstPlaySegment) return curSegmentIndex;
    if (notStandardSegmentIndexArr.empty() || notStandardIndex < 0 ||
        notStandardIndex >= static_cast<int>(notStandardSegmentIndexArr.size()))
        return 0;
    return notStandardSegmentIndexArr[static_cast<std::size_t>(notStandardIndex)];
}

bool MNModeSingLayer::IsPassCurrentSegment(float curMoveDistance) {
    const int s = GetCurSegmentIndex();
    if (s < 0 || s >= static_cast<int>(eachSegmentWidthArr.size())) return false;
    // The distance must be greater than the width; being exactly at the segment's end does not
    // count as passed.
    if (curMoveDistance <= eachSegmentWidthArr[static_cast<std::size_t>(s)]) return false;
    // Besides answering the question, a passed segment ends the state of the very first run.
    isFirst = false;
    return true;
}

// Called with the outcome of the distance check; nothing happens until the segment has been
// passed. A sung segment is graded at once or as soon as its last verdict arrives, and a
// demonstrated one is handed back to the singer.
void MNModeSingLayer::ComputeCurrentSegmentResult(float, bool isPass) {
    if (!isPass) return;
    BranchPause();
    if (curPlayMode == PlayMode::Sing && !isOpenTeacher) {
        isResultBack = false;
        curContentMoveDistance = 0;
        // Has to run before beatToAwait is used, since it sets the stop time that decides which
        // beat is the last of the segment.
        forgetPastSegment();
        // A part is finished when its awaited beat has a verdict, or needs none because it is a
        // rest or lies past the end of the track.
        auto judgedOrRest = [&](int part, int track) {
            const int beat = beatToAwait(track);
            if (beatStatusResultDict[static_cast<std::size_t>(part)].count(beat)) return true;
            return getTrackRender(track).beatRenderArr.count() <= beat ||
                   getTrackRender(track).beatRenderArr[static_cast<std::size_t>(beat)].isEmpty == 1;
        };
        const bool ready = judgedOrRest(0, curTrackIndex) && (!combineFlag() || judgedOrRest(1, combineTrackIndex));
        // With everything judged the result is shown straight away; otherwise a routine waits for
        // the late verdict across frames.
        if (ready) DealResult();
        else startRoutine(WaitResultBack(), "WaitResultBack");
        return;
    }
    // A demonstration ends here: the mode returns to singing, the segment goes back to its start,
    // and singing begins after the spoken prompt.
    isOpenTeacher = false;
    curPlayMode = PlayMode::Sing;
    reseuAudioTrackSlient();
    enableAudioRecord = false;
    for (auto& m : beatStatusResultDict) m.clear();
    RePlay();
    playTip(againTip, bind(this, [this] { BranchPlay(); }));
    const int s = GetCurSegmentIndex();
    // The label of the segment about to be sung is taken away, on the second staff as well.
    if (s >= 0 && s < static_cast<int>(tipImgArr.size()))
        if (Node* t = tipImgArr[static_cast<std::size_t>(s)].get(); t && t->activeSelf()) {
            t->setActive(false);
            if (s < static_cast<int>(tipImgArr2.size()))
                if (Node* twin = tipImgArr2[static_cast<std::size_t>(s)].get()) twin->setActive(false);
        }
    curPlayAudioMode = PlayAudioMode::TeacherDemo;
    isStopTeacher = true;
    if (Node* b = playDemoButton.get(); b && b->activeSelf()) setDemoSelected(true);
}

void MNModeSingLayer::forgetPastSegment() {
    // Infinity stands for no limit. It stays in place when nothing follows the segment, so
    // beatToAwait then doesn't step back.
    segmentStopTime = std::numeric_limits<float>::infinity();
    const TrackRender first = getTrackRender(curTrackIndex);
    const int after = singrules::beatAfterSegment(first, segmentSectionNumsArr, GetCurSegmentIndex(),
                                                  isNeedNoteSection == 1, startBeatIndex, ComputeEmtyNumbers());
    if (after < 0) return;
    segmentStopTime = first.beatRenderArr[static_cast<std::size_t>(after)].beatOffsetTime;
    // The cursor may already have touched beats of the next segment. Their events are dropped so
    // that they cannot be judged as part of this one.
    if (MusicalNotationGamePractice* p = practice.get()) p->forgetEventsFrom(segmentStopTime);
}

// Takes the beat under the cursor and steps back while it belongs to the next segment. If the stop
// time is 8.0 and the cursor is on a beat starting at 8.0, the beat before it is awaited. Beat 0
// is the lowest answer.
int MNModeSingLayer::beatToAwait(int track) const {
    // A beat is reached a hair before its onset.
    constexpr float kOnsetSlack = 0.001f;
    const MusicalNotationGameLayer* l = layer();
    if (!l) return 0;
    int beat = l->GetCurBeatIndex(track);
    while (beat > 0 && l->GetBeatRender(track, beat).beatOffsetTime + kOnsetSlack >= segmentStopTime) --beat;
    return beat;
}

// Looks once per frame for the awaited verdict and adds up the time waited. isResultBack is set
// before the result is handled, so the loop ends and the attempt is graded once.
Routine MNModeSingLayer::WaitResultBack() {
    float waited = 0;
    while (!isResultBack) {
        const int beat0 = beatToAwait(curTrackIndex);
        const int beat1 = beatToAwait(combineTrackIndex);
        const bool back =
            beatStatusResultDict[0].count(beat0) || (combineFlag() && beatStatusResultDict[1].count(beat1));
        // A verdict that never comes counts as wrong once the wait is over.
        if (back || waited >= kVerdictWaitSeconds) {
            isResultBack = true;
            DealResult();
        }
        co_await wait::frame();
        waited += Time::delta();
    }
}

// Grades the finished attempt, stores the share where the panel and the report read it, lets
// SettingRule choose what comes next, and opens the panel last, when its callbacks are in place.
void MNModeSingLayer::DealResult() {
    const int s = GetCurSegmentIndex();
    const TrackRender first = getTrackRender(curTrackIndex);
    // Kept as a local copy so that the pointer handed to segmentAccuracy stays valid during the
    // call.
    const TrackRender second = combineFlag() ? getTrackRender(combineTrackIndex) : TrackRender{};
    const float p = singrules::segmentAccuracy(first, combineFlag() ? &second : nullptr, segmentSectionNumsArr, s,
                                               isNeedNoteSection == 1, startBeatIndex, ComputeEmtyNumbers(),
                                               entries(beatStatusResultDict[0]), entries(beatStatusResultDict[1]));
    eachSegmentPercentage = p;
    if (MNMSResultPanel* panel = resultPanel.get()) {
        panel->segmentPercentage = p;
        // The panel counts attempts from 1. This and the store below must happen before
        // SettingRule, which advances or resets eachSegmentPlayTimes.
        panel->segmentPlayTimes = eachSegmentPlayTimes + 1;
    }
    if (curPlayMode == PlayMode::TeacherDemo) teachePlayTimeList.push_back(curPlayTime - teachePlayStartTime);
    // Stored by segment and attempt, so a second try at the first segment lands in row 0, slot 1.
    // The bounds check keeps attempts beyond the three slots out.
    if (curSegmentIndex >= 0 && curSegmentIndex < static_cast<int>(eachSegmentPercentageList.size()) &&
        eachSegmentPlayTimes >= 0 && eachSegmentPlayTimes < 3)
        eachSegmentPercentageList[static_cast<std::size_t>(curSegmentIndex)]
                                 [static_cast<std::size_t>(eachSegmentPlayTimes)] = p;
    if (s >= 0 && s < static_cast<int>(eachSegmentpercentageArr.size()))
        eachSegmentpercentageArr[static_cast<std::size_t>(s)] = p;
    SettingRule(playSegmentNumber, 0, 0, p);
    isWholeSection = false;
    SettingSubsectionState(false);
    showResultPanel();
}

// Decides between three outcomes: passed, failed with tries left, or failed for the third time. It
// sets what the panel's buttons will do and plays the fitting tip; the move itself happens when a
// callback is used.
void MNModeSingLayer::SettingRule(int, int, int, float percentage) {
    currenctSegmentPercentage = percentage;
    MNMSResultPanel* panel = resultPanel.get();
    const int segments = static_cast<int>(segmentSectionNumsArr.size());
    const bool last = curSegmentIndex + 1 >= segments;
    std::string tip;
    if (percentage >= segmentPassPercentage) {
        bitPlayTimes = 0;
        eachSegmentPlayTimes = 0;
        ChangePointColor(segmentPosXIndex);
        // A segment that was missed earlier and is now passed no longer needs another round.
        std::erase(curNotStandardSegmentIndexList, GetCurSegmentIndex());
        ++correctSegmentNums;
        if (last) {
            // After the last segment the panel also offers the whole piece.
            OnPlayAllCallBack = bind(this, &MNModeSingLayer::PlayAll);
            if (panel) panel->playAllAction = bind(this, &MNModeSingLayer::PlayAll);
        }
        if (isPlayAll) return;
        tip = segmentPassTip;
    } else if (eachSegmentPlayTimes < 2) {
        OnReplayCallBack = bind(this, &MNModeSingLayer::ReplayCallBack);
        if (panel) panel->onDefaultCallBack = bind(this, &MNModeSingLayer::ReplayCallBack);
        ++eachSegmentPlayTimes;
        playTip(replayTip);
        if (Node* b = playDemoButton.get(); b && b->activeSelf()) setDemoSelected(true);
        return;
    } else {
        eachSegmentPlayTimes = 0;
        if (!last) {
            isStopTeacher = false;
            if (Node* b = playDemoButton.get(); b && b->activeSelf()) setDemoSelected(false);
        } else {
            OnPlayAllCallBack = bind(this, &MNModeSingLayer::PlayAll);
            if (panel) panel->playAllAction = bind(this, &MNModeSingLayer::PlayAll);
        }
        if (isPlayAll) return;
        // Tells NextGame to note this segment as below standard when it leaves it.
        isReplay = 2;
        tip = segmentNotPassTip;
    }
    // Reached after a pass or a third miss: going on becomes the panel's default action, while a
    // replay stays possible.
    OnReplayCallBack = bind(this, &MNModeSingLayer::ReplayCallBack);
    OnNextGameCallBack = bind(this, &MNModeSingLayer::NextGameCallBack);
    if (panel) panel->onDefaultCallBack = bind(this, &MNModeSingLayer::NextGameCallBack);
    playTip(tip);
}

// Only prepares the state. Because isPlayAll is set, the next NextGameCallBack goes to the whole
// piece instead of another segment.
void MNModeSingLayer::PlayAll() {
    isPlayAll = true;
    OnNextGameCallBack = bind(this, &MNModeSingLayer::NextGameCallBack);
    if (MNMSResultPanel* panel = resultPanel.get())
        panel->onDefaultCallBack = bind(this, &MNModeSingLayer::NextGameCallBack);
    enableAudioRecord = true;
    isFirstPlaySegment = true;
    playSegmentNumber = static_cast<int>(segmentSectionNumsArr.size());
}

void MNModeSingLayer::ReplayCallBack() {
    isReplay = 1;
    if (isPlayAll) {
        Reset();
    } else {
        SettingSubsectionState(true);
        // Repeating a passed segment takes back the point it earned, as it will be judged again.
        // Setting the percentage to 0 keeps a further replay from taking it back twice.
        if (currenctSegmentPercentage >= segmentPassPercentage) {
            currenctSegmentPercentage = 0;
            --correctSegmentNums;
        }
        // The repeated segment does not count as played; the check keeps the number from going
        // below 0.
        if (curPlaySegmentNumbers > 0) --curPlaySegmentNumbers;
        RePlay();
    }
    BranchPlay(false);
    setDemoSelected(true);
}

void MNModeSingLayer::NextGameCallBack() {
    currenctSegmentPercentage = 0;
    OnPlayAllCallBack = nullptr;
    // The position and mode have to be set before playing starts. For the whole piece, playing
    // waits until the spoken prompt is over.
    NextGame();
    if (isPlayAll) playTip(singAllTip, bind(this, [this] { BranchPlay(false); }));
    else BranchPlay(false);
    setDemoSelected(true);
}

// Leaves the game from the result panel. A host that registered nextCallBack gets just that call;
// otherwise the panel's score is reported, or 0 if there is no panel.
void MNModeSingLayer::PassGameCallBack() {
    OnPlayAllCallBack = nullptr;
    // The attempt was reported when its panel opened: the host is only told to go on.
    if (nextCallBack) {
        nextCallBack();
        return;
    }
    const MNMSResultPanel* panel = resultPanel.get();
    reportNumbers(0, panel ? panel->score : 0, 0, "", "");
}

// Turns the missed segments into the list for the next round and empties the collecting list, so
// that new misses gather separately. {2, 0} becomes {0, 2} with two segments to play.
void MNModeSingLayer::SetPlaySegmentNumber() {
    std::sort(curNotStandardSegmentIndexList.begin(), curNotStandardSegmentIndexList.end());
    notStandardSegmentIndexArr = curNotStandardSegmentIndexList;
    playSegmentNumber = static_cast<int>(notStandardSegmentIndexArr.size());
    curNotStandardSegmentIndexList.clear();
}

void MNModeSingLayer::PlayAudio(const std::string& audioPath) {
    // The flag is cleared when the sound ends, and also when the file is missing, since playTip
    // then calls the handler at once.
    playTip(audioPath, bind(this, [this] { isAudioPlaying = false; }));
}

void MNModeSingLayer::HandleOnMp3PlayEnd() {
    isAudioPlaying = false;
    // A replayed recording continues directly; other sounds lead through BranchPlay.
    if (curPlayAudioMode == PlayAudioMode::replaySing) Play();
    else BranchPlay();
}

// `then` runs after the sound, or before this function returns if the path is empty or the file is
// missing. Callers must therefore have set up what it needs before calling.
void MNModeSingLayer::playTip(const std::string& path, Callback<void()> then) {
    const std::string file = packagedFile(path);
    if (path.empty() || !fileExists(file)) {
        // A missing tip is skipped: what waits for it goes on.
        if (!path.empty()) pellomar::logError("MNModeSingLayer: no tip {}", path);
        if (then) then();
        return;
    }
    AudioManager::Instance()->PlayMp3(file, {}, std::move(then), 1);
}

// ---- A lesson's scroll events.

void MNModeSingLayer::doMove(const BITEvent& bitEvent, int curTime, bool isPlay) {
    // Handles scroll events alone, and those just while the node is active.
    if (!node().activeInHierarchy() || bitEvent.type != BITEventType_Scroll) return;
    const auto* scroll = bitEvent.payload<BITEvent_Scroll>();
    if (!scroll) return;
    // Not playing means that the lesson was moved to a point in time, so the score jumps there
    // without animation.
    if (!isPlay) {
        scrollToTime(*scroll, bitEvent.absoluteTime, curTime);
    } else if (curTime < 0) {
        stopRoutines();
        startRoutine(doScrollMove(scroll->children));
    } else {
        StartScrollDataMove(scroll->children, bitEvent.absoluteTime, curTime);
    }
}

void MNModeSingLayer::StartScrollDataMove(const std::vector<BITEventData_Move>& moveData, int eventTime, int curTime) {
    scrollMoves_.start(moveData, eventTime, curTime);
}

void MNModeSingLayer::scrollToTime(const BITEvent_Scroll& finalEvent, int eventTime, int curTime) {
    // An event without moves leaves the score where it is.
    if (finalEvent.children.empty()) return;
    setPlayProgress(TimedMoves::dueAt(finalEvent.children, eventTime, curTime));
}

} // namespace pellomar
