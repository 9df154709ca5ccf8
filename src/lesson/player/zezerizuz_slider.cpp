// The progress slider of the lesson screen: its dots, the moves the learner makes with it, the teacher's event list,
// and the offer to go on where the learner last stopped.
#include "lesson/player/zezerizuz.h"

#include "content/lessons/lesson_data.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/state/prefs.h"
#include "core/state/user_helper.h"
#include "core/timing/time_util.h"
#include "core/tools/util_tools.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/branches/stave_branch_practice.h"
#include "lesson/panels/event_node_scroll.h"
#include "lesson/panels/org_course_content.h"
#include "platform/anim/tween.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node_active.h"
#include "platform/scene/routine.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/media_player.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

#include <algorithm>
#include <vector>

namespace pellomar {

using namespace ZIR;

namespace {
constexpr const char* kTag = "ZEZErizuz";
constexpr float kDotGrow = 0.2f;
// Added to the width of a dot or badge to give the step between neighbours, so a badge 40 wide is
// spaced 44 apart.
constexpr float kBadgeGap = 4;
constexpr float kLastTimeSlide = 0.6f;
constexpr float kLastTimeStays = 5;
// How far left of its home place the view of the last time starts its slide.
constexpr float kLastTimeFrom = 345;
// A place within the first second reads "00:00": the lesson starts there anyway, so there is nothing to go on from.
constexpr int kResumeFromMs = 1000;

std::string userId() { return UserHelper::Instance().UID(); }
std::string lessonIdNow() { return LessonData::Instance().lessonId; }
} // namespace

float ZEZErizuz::dotLayerWidth() const {
    RectTransform* rect = sliderEventNodeContent ? RectTransform::of(*sliderEventNodeContent) : nullptr;
    return rect ? rect->rect().width : 0;
}

// Collects what buildPracticeBook needs to know about earlier passes. gameStatus reads prefs when
// it is called, by the keys storePracticePass writes, and a missing record gives 0, the same as a
// clean pass. itemFinished is set in combine mode alone. It holds a plain pointer to the player's
// items, so the result must not outlive player_.
PracticeProgress ZEZErizuz::storedProgress() const {
    PracticeProgress progress;
    progress.completed = LessonData::Instance().completed;
    const std::string key = practiceStatusKey(userId(), lessonIdNow());
    progress.statusText = prefs::GetString(key);
    progress.gameStatus = [key](int count, int n) {
        return prefs::GetInt(key + "-" + std::to_string(count) + "-" + std::to_string(n), 0);
    };
    if (player_->isCombineMode) {
        const LessonItems* items = &player_->items;
        progress.itemFinished = [items](int index) {
            int k = 0;
            items->allIndex2SubIndex(index, k);
            return k >= 0 && k < static_cast<int>(items->playerDataArr.size()) &&
                   items->playerDataArr[static_cast<std::size_t>(k)].isFinished;
        };
    }
    return progress;
}

// Removes the dots but keeps the two prototype nodes, which makeDot clones. The loop runs from the
// last child to the first, so that removing one does not shift those still to be visited. The map
// is cleared as well, since its entries refer to the removed dots.
void ZEZErizuz::clearDots() {
    if (!sliderEventNodeContent) return;
    for (std::size_t i = sliderEventNodeContent->childCount(); i-- > 0;) {
        Node& dot = sliderEventNodeContent->child(i);
        if (dot.name() != "DotNode" && dot.name() != "SublineDotNode") pellomar::destroy(dot);
    }
    branchPracticeObj.clear();
}

// Clones the prototype for the kind of dot and places it by its time: 30000 ms of 120000 on a bar
// 600 wide gives x 150. Returns null when the content node, the prototype or the clone is missing,
// so callers must check.
Node* ZEZErizuz::makeDot(const SliderDot& dot, int index, float width) {
    if (!sliderEventNodeContent) return nullptr;
    const char* kind = dot.kind == SliderDot::Numbered ? "SublineDotNode" : "DotNode";
    Node* prototype = sliderEventNodeContent->find(kind);
    if (!prototype) return nullptr;
    Node* copy = GameObjectPanelExtend::clone(*prototype);
    if (!copy) return nullptr;
    copy->setParent(sliderEventNodeContent.get(), false);
    copy->setActive(true);
    // A numbered dot is named by its bare event index because onSliderEventItemClick reads the
    // index back from the name. Other dots get a "dot" prefix.
    copy->setName(dot.kind == SliderDot::Numbered ? std::to_string(index) : "dot" + std::to_string(index));
    const float duration = player_->getDuration();
    float x = duration > 0 ? width * static_cast<float>(dot.time) / duration : 0;
    // A dot keeps within the bar, so that one at the very start or end lies on it and not on the buttons beside it.
    if (const RectTransform* rt = RectTransform::of(*copy); rt && width > rt->rect().width)
        x = std::clamp(x, rt->rect().width / 2, width - rt->rect().width / 2);
    GameObjectPanelExtend::setPositionX(*copy, x);
    return copy;
}

// Rebuilds the slider from the events: old dots go, book_ is made anew from stored progress, and
// each entry of book_.dots gets its node and, where due, a row in the event list. With no events
// it returns early and leaves everything as it was. Badges are placed last, when all dots exist.
void ZEZErizuz::_dealEventsForSlider() {
    const auto& events = player_->getAllEventArr();
    if (events.empty()) return;
    if (IsORGTeacher()) OnSetContentVisible(true);
    clearDots();
    book_ = makePracticeBook();
    const float width = dotLayerWidth();
    const float duration = player_->getDuration();
    const ResourceMap& resources = player_->getAllResMap();
    auto resourceOf = [&](int id) -> BITResourcePtr {
        auto it = resources.find(id);
        return it == resources.end() ? nullptr : it->second;
    };
    for (const SliderDot& dot : book_.dots) {
        const BITEvent& event = events[static_cast<std::size_t>(dot.eventIndex)];
        Log::E(kTag, "bitEvent.type >" + std::to_string(event.type), false);
        if (dot.kind == SliderDot::Numbered)
            if (BITResourcePtr r = resourceOf(event.resourceId))
                Log::i(kTag, "finalResourcceType >" + std::to_string(r->type), false);
        Node* n = makeDot(dot, dot.eventIndex, width);
        const float x = duration > 0 ? static_cast<float>(dot.time) / duration : 0;
        if (dot.kind == SliderDot::Plain) {
            // A plain dot can have a row in the event list even if its node could not be made, so
            // this comes before the null test below.
            if (dot.listed) addEventItemToScroll(dot.resourceId, resourceOf(dot.resourceId), dot.eventIndex, x, 1);
            continue;
        }
        if (!n) continue;
        if (dot.kind == SliderDot::Recognition) {
            if (auto* g = n->get<Graphic>()) g->setColor(colourOf(DotColour::White));
            continue;
        }
        if (Node* label = n->find("BigNode/eventText"))
            if (auto* text = label->get<Text>()) text->setText(std::to_string(dot.label));
        // The Template colour means that the clone keeps the colours of its prototype.
        if (dot.colour != DotColour::Template) _setDotColor(*n, dot.colour);
        if (!dot.labelShown)
            if (Node* big = n->find("BigNode")) big->setActive(false);
        // The key is the event index, by which storePracticePass finds the dot again to recolour
        // it.
        branchPracticeObj[dot.eventIndex] = Ref<Node>(n);
        ClickListener::Get(*n).onClick = bind(this, &ZEZErizuz::onSliderEventItemClick);
        addEventItemToScroll(dot.resourceId, resourceOf(dot.resourceId), dot.eventIndex, x, dot.listStatus);
    }
    // A practice's dot, which tells passed or not and takes the tap, lies over a plain dot that falls beside it.
    for (auto& [index, practice] : branchPracticeObj)
        if (practice) practice->setAsLastSibling();
    DealEventItemCount();
    // Shrinks the badges of the practice dots made so far. The dots at the item ends are added
    // afterwards, so their badges are not part of this.
    _showAllBranchDot(false, true);
    if (player_->isCombineMode) dealCombineItemLessonForSlider();
    placeBadges();
}

void ZEZErizuz::spreadDots() {
    // Practice dots a finger's width apart or less would cover each other's touch: they sit side by side instead,
    // each group centred where its events fall and kept on the bar.
    std::vector<std::pair<float, Node*>> dots;
    float dotWidth = 0;
    for (const auto& [key, dot] : branchPracticeObj) {
        if (!dot) continue;
        if (const RectTransform* rect = RectTransform::of(*dot)) dotWidth = std::max(dotWidth, rect->rect().width);
        dots.emplace_back(GameObjectPanelExtend::getPosition(*dot).x, dot.get());
    }
    const float width = dotLayerWidth();
    if (dots.size() < 2 || dotWidth <= 0 || width <= dotWidth) return;
    std::sort(dots.begin(), dots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<float> xs;
    // spreadBadges is given left edges, while the dots are placed by their centres. A dot 20 wide
    // at 100 goes in as 90, and half the width is added back below. The limit is therefore the
    // last left edge that still fits, the bar's width less one dot.
    for (const auto& d : dots) xs.push_back(d.first - dotWidth / 2);
    const std::vector<float> placed = spreadBadges(xs, dotWidth + kBadgeGap, width - dotWidth);
    for (std::size_t i = 0; i < dots.size(); ++i)
        GameObjectPanelExtend::setPositionX(*dots[i].second, placed[i] + dotWidth / 2);
}

// Moves apart the badges that would overlap. The dots must be spread first, since a badge is
// positioned relative to its dot and the offset is worked out from the dot's final place.
void ZEZErizuz::placeBadges() {
    spreadDots();
    std::vector<std::pair<float, RectTransform*>> badges;
    for (const auto& [key, dot] : branchPracticeObj) {
        if (!dot) continue;
        if (Node* big = dot->find("BigNode"))
            if (RectTransform* rect = RectTransform::of(*big))
                badges.emplace_back(GameObjectPanelExtend::getPosition(*dot).x, rect);
    }
    if (badges.empty()) return;
    // Sorted from left to right so that neighbours in the list are neighbours on the bar; the
    // result is matched back to the badges by index.
    std::sort(badges.begin(), badges.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<float> xs;
    for (const auto& b : badges) xs.push_back(b.first);
    // The width of the first badge stands for all of them.
    const float badge = badges.front().second->rect().width + kBadgeGap;
    const std::vector<float> placed = spreadBadges(xs, badge, dotLayerWidth());
    for (std::size_t i = 0; i < badges.size(); ++i) {
        RectTransform& rect = *badges[i].second;
        // The badge is a child of its dot, so it gets the difference and not the place on the bar:
        // placed at 92 for a dot at 100, it is set to -8. Its height is kept.
        rect.setAnchoredPosition({placed[i] - xs[i], rect.anchoredPosition().y});
    }
}

PracticeBook ZEZErizuz::makePracticeBook() const {
    return buildPracticeBook(player_->getAllEventArr(), player_->getAllResMap(), storedProgress());
}

void ZEZErizuz::buildSliderDots() {
    _dealEventsForSlider();
    _dealLastTimeView();
}

// Adds a dot at the end of each item, at the sum of the durations so far: items of 60000 and 90000
// ms give dots at 60000 and 150000.
void ZEZErizuz::dealCombineItemLessonForSlider() {
    LessonItems& items = player_->items;
    const float width = dotLayerWidth();
    int end = 0;
    for (std::size_t i = 0; i < items.playerDataArr.size(); ++i) {
        end += items.playerDataArr[i].duration;
        SliderDot dot{.kind = SliderDot::Numbered, .time = end};
        Node* n = makeDot(dot, static_cast<int>(i), width);
        if (!n) continue;
        // makeDot has named it by a bare number, which the tap handler would read as an event
        // index. The "p" marks it as an item.
        n->setName("p" + std::to_string(i));
        // Item dots share the map with practice dots, so they take negative keys: item 0 is -1,
        // item 1 is -2. The added one keeps item 0 off key 0, which belongs to the first event.
        // updateCombineItemLessonForSlider uses the same formula.
        branchPracticeObj[-(static_cast<int>(i) + 1)] = Ref<Node>(n);
        ClickListener::Get(*n).onClick = bind(this, &ZEZErizuz::onSliderEventItemClick);
    }
    updateCombineItemLessonForSlider();
}

// Redraws the item dots from the present state of the items. An item with a practice reads "L" in
// red until it is finished and then "P" in green. One without a practice keeps "N" and goes from
// blue to green.
void ZEZErizuz::updateCombineItemLessonForSlider() {
    LessonItems& items = player_->items;
    for (std::size_t i = 0; i < items.playerDataArr.size(); ++i) {
        auto it = branchPracticeObj.find(-(static_cast<int>(i) + 1));
        if (it == branchPracticeObj.end() || !it->second) continue;
        const ZEZErizuzData& item = items.playerDataArr[i];
        const char* label = item.hasPractice ? (item.isFinished ? "P" : "L") : "N";
        const DotColour colour = item.isFinished    ? DotColour::Green
                                 : item.hasPractice ? DotColour::Red
                                                    : DotColour::Blue;
        if (Node* text = it->second->find("BigNode/eventText"))
            if (auto* t = text->get<Text>()) t->setText(label);
        _setDotColor(*it->second, colour);
    }
}

Color ZEZErizuz::colourOf(DotColour c) const {
    switch (c) {
    case DotColour::Green: return greenColor;
    case DotColour::Red: return redColor;
    case DotColour::Blue: return blueColor;
    case DotColour::White: return {1, 1, 1, 1};
    case DotColour::Template: break;
    }
    return UtilTools::hexToColor("FFC845");
}

// Colours both the large badge and the small dot, so that they agree whichever of them is showing.
// A part that the dot lacks is skipped.
void ZEZErizuz::_setDotColor(Node& dot, DotColour colour) {
    const Color c = colourOf(colour);
    if (Node* bg = dot.find("BigNode/colorBgNode"))
        if (auto* g = bg->get<Graphic>()) g->setColor(c);
    if (Node* d = dot.find("DotNode"))
        if (auto* g = d->get<Graphic>()) g->setColor(c);
}

void ZEZErizuz::_showAllBranchDot(bool isShow, bool doAnimation) {
    for (const auto& [key, dot] : branchPracticeObj) {
        if (!dot) continue;
        Node* big = dot->find("BigNode");
        if (!big) continue;
        // An earlier scale animation is ended first, or it would go on changing the scale set
        // here.
        tween::kill(*big);
        if (doAnimation) tween::scale(*big, isShow ? 1.0f : 0.0f, kDotGrow);
        else big->transform().setLocalScale(glm::vec3(isShow ? 1.0f : 0.0f));
    }
}

// Handles a move of the slider: turns it into a time, lets the knowledge point and practice rules
// refuse it, and then seeks with the lesson paused. A value equal to _setVideoSeekSliderValue is
// ignored, so that a position already set by the player is not treated as a new move.
void ZEZErizuz::OnSliderValueChange(float value) {
    LessonPlayer& p = *player_;
    if (!_mediaPlayer || !_videoSeekSlider || value == p._setVideoSeekSliderValue) return;
    const float duration = p.getDuration();
    const int newMs = static_cast<int>(value * duration);
    int item = 0;
    if (p.isCombineMode) {
        // Taken before _curPlayTime is changed, because it is the place the slider returns to if
        // the move is refused.
        const int oldMs = p.getCurrentPosition();
        p._curPlayTime = p.items.allTime2SubTime(newMs, item);
        if (!p.checkKnowlagePointPassStatus(oldMs, newMs)) {
            setSliderValue(duration > 0 ? static_cast<float>(oldMs) / duration : 0);
            return;
        }
    } else {
        p._curPlayTime = newMs;
    }
    p._masterTimeLinePlaying = false;
    _mediaPlayer->pause();
    // On a refusal the check has already put the slider and the video at the blocking practice, so
    // seeking to newMs here would undo that.
    if (!_checkPractivePassStatus(false, item)) return;
    if (p.isCombineMode) {
        p.seekTo(newMs, false, false);
        return;
    }
    // Keeps a seek away from the very end: in a lesson of 120000 ms, a move to 119800 lies within
    // the last 300 and becomes 119300.
    if (newMs > duration - 300) p._curPlayTime -= 500;
    _mediaPlayer->pause();
    _mediaPlayer->seek(p._curPlayTime);
    _mediaPlayer->pause();
    showPlayTime(p._curPlayTime);
    p.resetObjectsStatus(p._curPlayTime);
}

void ZEZErizuz::OnSliderPointerDown(Node&, PointerEvent&) {
    LessonPlayer& p = *player_;
    Log::i(kTag,
           "OnSliderPointerDown_______________________" + std::string(p._inBranchTimeLine ? "True" : "False") + "   " +
               std::to_string(p._branchTimeLineType),
           false);
    // Must come before _inBranchTimeLine is cleared below, since leaveBranch does nothing once
    // that flag is down.
    leaveBranch(true);
    sliderHeld_ = true;
    passTipShown_ = false;
    setActive(expandButtonObj, false);
    setActive(videoBuutonObj, false);
    p._inBranchTimeLine = false;
    Pause(true);
}

// Closes an open practice through whichever object owns it by type, and does nothing outside a
// branch. For type 0, timelineClick is passed on to the overlay.
void ZEZErizuz::leaveBranch(bool timelineClick) {
    LessonPlayer& p = *player_;
    if (!p._inBranchTimeLine) return;
    if (p._branchTimeLineType == 0 && branchTimelineLayer_) branchTimelineLayer_->OnBackButtonClick(timelineClick, 0);
    if (p._branchTimeLineType == 1 && stavePratice) stavePratice->OnBackButtonClick(true);
}

// Moves the slider and returns whether the caller may go on to seek and play. On false the caller
// must stop. A refusal at a knowledge point in combine mode comes before the slider is touched.
bool ZEZErizuz::moveSliderChecked(float fraction, int newMs) {
    LessonPlayer& p = *player_;
    int item = 0;
    if (p.isCombineMode) {
        if (!p.checkKnowlagePointPassStatus(p.getCurrentPosition(), newMs)) return false;
        p.items.allTime2SubTime(newMs, item);
    } else {
        p._curPlayTime = newMs;
    }
    // Set before the practice check, which moves the slider back to the blocking practice on a
    // refusal. In the other order this line would overwrite that correction.
    setSliderValue(fraction);
    return _checkPractivePassStatus(false, item);
}

void ZEZErizuz::onSliderEventItemClick(Node& dot) {
    LessonPlayer& p = *player_;
    lastEventDotClickTime = TimeUtil::getTimeStamp();
    leaveBranch(false);
    const float width = dotLayerWidth();
    const float fraction = width > 0 ? GameObjectPanelExtend::getPosition(dot).x / width : 0;
    const int newMs = static_cast<int>(fraction * p.getDuration());
    if (!moveSliderChecked(fraction, newMs)) return;
    const std::string name = dot.name();
    if (p.isCombineMode) {
        // Combine mode starts 10 ms before the point, so that play runs into it instead of
        // starting past it.
        int target = newMs - 10;
        if (name.starts_with("p")) {
            // The number follows the "p", so "p2" gives 2. The target is then the end of that item
            // in lesson time less 10 ms, which falls just inside the item and not at the start of
            // the next.
            const int index = std::atoi(name.c_str() + 1);
            if (index >= 0 && index < static_cast<int>(p.items.durArr.size()))
                target = p.items.subTime2AllTime(p.items.durArr[static_cast<std::size_t>(index)], index) - 10;
        } else {
            int k = 0;
            // The name holds the lesson-wide event index, while _curEventIndex counts within the
            // item, so it is converted.
            p._curEventIndex = p.items.allIndex2SubIndex(std::atoi(name.c_str()), k);
        }
        p.seekTo(target, true, false);
        return;
    }
    p.resetObjectsStatus(p._curPlayTime - 10);
    if (_mediaPlayer) _mediaPlayer->seek(p._curPlayTime);
    // The tapped event becomes the next one due, and _eventsEnd is cleared so that events are
    // handled again even if the lesson had already run to its end. Both are set before play
    // starts.
    p._curEventIndex = std::atoi(name.c_str());
    p._eventsEnd = false;
    p.Play(false);
}

// The place on the bar alone decides where to go; the other two arguments are not used.
void ZEZErizuz::onEventItemClick(int, int eventIndex, float xPercent) {
    lastEventDotClickTime = TimeUtil::getTimeStamp();
    MoveToSliderPercent(xPercent);
}

// Takes a fraction of the lesson from 0 to 1, not a value up to 100: 0.25 of 120000 ms is 30000.
// The lesson is paused and an open practice closed before the move is checked, so a refused move
// leaves the lesson paused.
void ZEZErizuz::MoveToSliderPercent(float percent) {
    LessonPlayer& p = *player_;
    Pause(true);
    leaveBranch(false);
    const int newMs = static_cast<int>(p.getDuration() * percent);
    if (!moveSliderChecked(percent, newMs)) return;
    if (p.isCombineMode) {
        // As the practice dots do: rebuild just before the point and play on from there.
        p.seekTo(std::max(0, newMs - 10), true, false);
        return;
    }
    p.resetObjectsStatus(p._curPlayTime - 10);
    if (_mediaPlayer) _mediaPlayer->seek(p._curPlayTime);
    // Play waits half a second after the seek, and _eventsEnd is cleared at that point, just
    // before play resumes.
    startRoutine(afterSeconds(0.5f, bind(this,
                                         [this] {
                                             player_->_eventsEnd = false;
                                             player_->Play(false);
                                         })),
                 "MoveToSliderPercent");
}

// ---- The teacher's event list

void ZEZErizuz::addEventItemToScroll(int resKey, const BITResourcePtr& bitResource, int index, float curXPercent,
                                     int status) {
    if (eventNodeScroll) eventNodeScroll->addEventItemToScroll(resKey, bitResource, index, curXPercent, status);
}

void ZEZErizuz::DealEventItemCount() {
    if (eventNodeScroll)
        eventNodeScroll->node().setActive(eventNodeScroll->GetCount() > 0 && !practiceOnScreen() && !cardOverLesson());
}

// Applies the same rule as DealEventItemCount, that the list shows when it has rows and neither a
// practice nor a card is on screen, but touches the node just when its state has to change.
void ZEZErizuz::keepEventListClear() {
    if (!eventNodeScroll) return;
    const bool show = eventNodeScroll->GetCount() > 0 && !practiceOnScreen() && !cardOverLesson();
    if (eventNodeScroll->node().activeSelf() != show) eventNodeScroll->node().setActive(show);
}

bool ZEZErizuz::cardOverLesson() const {
    return std::any_of(cardsOverLesson_.begin(), cardsOverLesson_.end(),
                       [](const Ref<Node>& card) { return card && card->activeInHierarchy(); });
}

// Registers a card that hides the event list while it is visible. Empty references are dropped
// first, so that the list does not fill up with them. A null card adds nothing but still refreshes
// the event list.
void ZEZErizuz::keepCardOverLesson(Node* card) {
    std::erase_if(cardsOverLesson_, [](const Ref<Node>& kept) { return !kept; });
    if (card) cardsOverLesson_.emplace_back(card);
    keepEventListClear();
}

bool ZEZErizuz::practiceOnScreen() const {
    // The flag covers stave practices as well as the overlay. The second test keeps the answer
    // true while the overlay's node is still visible after the flag has been cleared.
    return player_->_inBranchTimeLine || (branchTimelineLayer_ && branchTimelineLayer_->node().activeInHierarchy());
}

// Marks a row of the event list and remembers its index if it came from an update. Otherwise -2 is
// stored, which equals no event index, so the next update counts as a new item. Status 2 also
// brings up the outline of that row's resource.
void ZEZErizuz::SetCurrentEventItem(int index, int status, bool isUpdatePoint) {
    if (!eventNodeScroll) return;
    eventNodeScroll->SetCurrentEventItem(index, status);
    updateEventIndex = isUpdatePoint ? index : -2;
    if (status == 2)
        if (BITResourcePtr r = eventNodeScroll->GetResByIndex(index)) CheckOutLineUrlByResId(r->id);
}

void ZEZErizuz::SetCurrentEventItemByResId(int resId, int status, bool fromUpdate) {
    if (eventNodeScroll) {
        eventNodeScroll->SetCurrentEventItemForResKey(resId, status);
        if (status == 2) CheckOutLineUrlByResId(resId);
    }
    if (fromUpdate) updateEventIndex = resId;
}

int ZEZErizuz::GetLastEventItemStatus() { return eventNodeScroll ? updateEventIndex : -1; }

void ZEZErizuz::CheckOutLineUrlByResId(int resId) {
    if (!orgCourseContent || !player_) return;
    auto it = player_->_bitMaterials.find(resId);
    if (it != player_->_bitMaterials.end() && it->second) orgCourseContent->SetOutlineUrl(it->second->pre_guide_url);
}

// Marks the list row that belongs to an event, and returns true when an update has just reached
// another row. Hidden events set status 3 and ask for no pause. An index of -1 means that the row
// is looked up by resource id, which asks for none either.
bool ZEZErizuz::CheckEventScrollItemNeedPaurse(const BITEvent& event, int index, bool fromUpdate) {
    if (!eventNodeScroll) return false;
    if (event.type == BITEventType_Show || (fromUpdate && event.type == BITEventType_BranchTimeline)) {
        if (index == -1) {
            SetCurrentEventItemByResId(event.resourceId, 2, fromUpdate);
            return false;
        }
        // Read before SetCurrentEventItem overwrites it. If the last index was 4, an update with 5
        // returns true, and a second update with 5 returns false, so the same row does not ask for
        // a pause again and again.
        const int last = GetLastEventItemStatus();
        SetCurrentEventItem(index, 2, fromUpdate);
        return fromUpdate && index != last;
    }
    if (event.type == BITEventType_Hidden) {
        if (index == -1) SetCurrentEventItemByResId(event.resourceId, 3, false);
        else SetCurrentEventItem(index, 3, false);
        return false;
    }
    // Uses the event before _curEventIndex, which by this time points at the next one due.
    if (event.type == BITEventType_BranchTimeline && !fromUpdate) SetCurrentEventItem(player_->_curEventIndex - 1, 2);
    return false;
}

// ---- Where the learner last stopped

void ZEZErizuz::_dealLastTimeView() {
    if (LessonData::Instance().completed) return;
    // The namespace is needed: inside the class the bare name means the member, which hides the
    // function.
    lastPlayedTimeKey = pellomar::lastPlayedTimeKey(userId(), lessonIdNow());
    if (!prefs::HasKey(lastPlayedTimeKey)) return;
    lastPlayedTime = prefs::GetInt(lastPlayedTimeKey);
    // A stored 999 ms makes no offer, 1000 ms does.
    if (lastPlayedTime >= kResumeFromMs) _showLastTimeView(lastPlayedTime);
}

// Shows the offer on top of its siblings, slides it in and starts the timer that hides it. It may
// be called again while already showing, as both the slide and the timer are restarted.
void ZEZErizuz::_showLastTimeView(int lastTime) {
    if (!lastTimeView) return;
    lastTimeView->setActive(true);
    lastTimeView->setAsLastSibling();
    if (Node* text = lastTimeView->find("Text"))
        if (auto* t = text->get<Text>()) t->setText("上次看到 " + TimeUtil::millisSecToStr(clockTime(lastTime), 0));
    if (auto* rect = RectTransform::of(*lastTimeView)) {
        tween::kill(*rect);
        // The start is worked out from the stored home place and not from the present one, so
        // repeated calls do not drift. With home at 200 the view slides from -145 to 200.
        rect->setAnchoredPosition({lastTimeHomeX_ - kLastTimeFrom, rect->anchoredPosition().y});
        tween::anchorPosAxis(*rect, 0, lastTimeHomeX_, kLastTimeSlide).ease(Ease::Linear);
    }
    // Ends the wait of an earlier showing, which would otherwise hide this one before its own five
    // seconds are over.
    stopRoutine("lastTimeView");
    startRoutine(lastTimeViewStay(), "lastTimeView");
}

Routine ZEZErizuz::lastTimeViewStay() {
    co_await wait::seconds(kLastTimeStays);
    hiddenLastPlayTimeView();
}

void ZEZErizuz::hiddenLastPlayTimeView() {
    if (lastTimeView) lastTimeView->setActive(false);
}

void ZEZErizuz::goLastPlayTime() {
    hiddenLastPlayTimeView();
    Pause(true);
    const float duration = player_->getDuration();
    // Without a known length the fraction below would divide by zero. The offer is already hidden
    // and the lesson paused by then.
    if (duration <= 0) return;
    // Through the slider's own handler, so that an unpassed practice still holds.
    _videoSeekSlider ? _videoSeekSlider->setValue(static_cast<float>(lastPlayedTime) / duration)
                     : player_->resetObjectsStatus(lastPlayedTime);
}

} // namespace pellomar
