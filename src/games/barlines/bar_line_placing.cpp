/*
 * Runs a game in which bar lines are dragged from a tray onto target areas of a score picture,
 * then submitted. `InitData` leads through `loadQuestions` to `goCustom`, which builds one
 * question: the bars first, then the areas once the picture has loaded. `DropDrag` calls back for
 * each lift, move and drop, and these keep `lineIndexMap` (bar to area, −1 for none) in step with
 * the areas' `status_EX` (1 for taken). `onSubmit` judges that map and leads to a retry, the next
 * question or `onGameEnd`. `isPause` stops the clock and lifting; `ended_` lets a run report just
 * once.
 */
#include "games/barlines/bar_line_placing.h"

#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/helpers/clock_text.h"
#include "game_kit/media/material_media.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/data/json.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "utils/engine/platform_util.h"
#include "utils/log/log.h"

#include <glm/common.hpp>

#include <algorithm>

namespace pellomar {

namespace {

constexpr const char* kTag = "PlaceBarLines";
constexpr int kInfoToast = 1;
// A bar line in the tray, a finger's size.
const glm::vec2 kBarSize{88, 96};
// A placed bar line draws its stroke as tall as its area, but stays this easy to take again.
constexpr float kLeastTouch = 88;
constexpr float kHoverAlpha = 0.4f;
constexpr float kHoverLinger = 0.3f;
constexpr float kBarReturn = 0.6f;
constexpr float kSlotFadeDelay = 0.5f;
constexpr float kResultSeconds = 5;
constexpr float kWrongPause = 1;
constexpr int kCountDownSteps = 5;
// Right areas after a pass, and the other areas: the colours' own alpha (AA) is what shows.
const Color kGreen = Color::rgb(0x51FF77, 0xAA / 255.0f);
const Color kHint = Color::rgb(0xFBB03D, 0xAA / 255.0f);
/// Where a bar line was put wrongly, while it shakes before going back to the tray.
const Color kWrongPlace = Color::rgb(0xFF7A6B, 0xAA / 255.0f);

void setAlpha(Node* node, float alpha) {
    if (!node) return;
    if (auto* g = node->get<Graphic>()) g->setColor(g->color().withAlpha(alpha));
}

void show(const Ref<Node>& node, bool shown) {
    if (node) node->setActive(shown);
}

/// A button shown or hidden, and taking presses or not.
void offer(const Ref<Button>& button, bool shown, bool pressable) {
    if (!button) return;
    button->setInteractable(pressable);
    button->node().setActive(shown);
}

RectTransform* rectOf(Node* node) { return node ? RectTransform::of(*node) : nullptr; }

void clearChildren(Node& parent) {
    // Collected first, because destroying a child changes the list being walked.
    std::vector<Node*> children;
    for (auto& child : parent.children()) children.push_back(child.get());
    for (Node* child : children) destroyNow(*child);
}

} // namespace

void BarLinePlacing::describe(Type<BarLinePlacing>& type) {
    type.field("staveObj", &BarLinePlacing::staveObj)
        .field("staveImg", &BarLinePlacing::staveImg)
        .field("beatImg", &BarLinePlacing::beatImg)
        .field("lineContainer", &BarLinePlacing::lineContainer)
        .field("lineItemObj", &BarLinePlacing::lineItemObj)
        .field("hintItemObj", &BarLinePlacing::hintItemObj)
        .field("submitBtn", &BarLinePlacing::submitBtn)
        .field("nextBtn", &BarLinePlacing::nextBtn)
        .field("nextText", &BarLinePlacing::nextText)
        .field("timeObj", &BarLinePlacing::timeObj)
        .field("timeText", &BarLinePlacing::timeText)
        .field("scoreObj", &BarLinePlacing::scoreObj)
        .field("scoreText", &BarLinePlacing::scoreText)
        .field("resultObj", &BarLinePlacing::resultObj)
        .field("resultBg1Obj", &BarLinePlacing::resultBg1Obj)
        .field("resultBg2Obj", &BarLinePlacing::resultBg2Obj)
        .field("resultPerfectObj", &BarLinePlacing::resultPerfectObj)
        .field("resultGreatObj", &BarLinePlacing::resultGreatObj)
        .field("resultGoodeObj", &BarLinePlacing::resultGoodeObj)
        .field("testObj", &BarLinePlacing::testObj)
        .field("mask", &BarLinePlacing::mask)
        .field("dragLayer", &BarLinePlacing::dragLayer)
        .field("rightClip", &BarLinePlacing::rightClip)
        .field("wrongClip", &BarLinePlacing::wrongClip)
        .field("bTest", &BarLinePlacing::bTest)
        .method("onSubmit", &BarLinePlacing::onSubmit)
        .method("Play", &BarLinePlacing::Play)
        .method("Pause", &BarLinePlacing::Pause)
        .method("Hidden", &BarLinePlacing::Hidden)
        .method("hiddenHint", &BarLinePlacing::hiddenHint)
        .method("SetField", &BarLinePlacing::SetField)
        .method("getResultData", &BarLinePlacing::getResultData);
}

// ---- Creation.

void BarLinePlacing::onCreated() {
    LittleGameBase::onCreated();
    if (submitBtn) {
        submitBtn->onClick.add(bind(this, &BarLinePlacing::onSubmit));
        submitBtn->setInteractable(false);
    }
    if (nextBtn) nextBtn->onClick.add(bind(this, &BarLinePlacing::onNextClick));
    show(nextBtn ? Ref<Node>(&nextBtn->node()) : Ref<Node>(), false);
    show(resultObj, false);
    show(testObj, false);
    show(mask, false);
    if (hintItemObj) hintItemObj->setActive(false);
    if (lineItemObj) lineItemObj->setActive(false);
    // Read before `adjustUI` resizes the frame, so the template's size stands here until
    // `onStaveLoaded` puts the fitted size in.
    if (RectTransform* frame = rectOf(staveObj.get())) {
        staveWidth = frame->sizeDelta().x;
        staveHeight = frame->sizeDelta().y;
    }
    adjustUI();
}

void BarLinePlacing::adjustUI() {
    if (RectTransform* frame = rectOf(staveObj.get())) frame->setSizeDelta(pictureBox(PlatformUtil::isIpad()));
}

void BarLinePlacing::onFirstFrame() {
    // The developer sample is read the mini-game way; it is off in every template.
    if (bTest) setGameData(R"({"game_id":"0","game_data":[]})");
}

// ---- Intake.

void BarLinePlacing::InitData(const JsonNode& data) {
    switch (look().entry) {
    case BarLineEntry::HandedNode:
        // `JsonDataStr` is written here, while the other two entries read `jsonDataStr`; the names
        // differ only in their first letter.
        JsonDataStr = data.dump();
        mode = inMiniGame ? 1 : 0;
        if (data.isNull() || !data.exists()) return refuse("数据为空。。", "no data");
        loadQuestions(inMiniGame ? data : data["game_data"], game_id);
        return;
    case BarLineEntry::StoredText:
        if (jsonDataStr.empty()) return log("no game data; nothing loaded");
        return loadDocument(JsonNode::parse(jsonDataStr));
    case BarLineEntry::StoredTextWithToast: return setData(jsonDataStr);
    }
}

// The second argument is not used, so `setGameData` behaves the same for any `type`.
void BarLinePlacing::setData(const std::string& text, int) {
    if (text.empty()) return refuse("数据为空。。", "no data");
    loadDocument(JsonNode::parse(text));
}

void BarLinePlacing::setGameData(const std::string& text, int type) { setData(text, type); }

void BarLinePlacing::loadDocument(const JsonNode& root) {
    if (!root.isObject()) return refuse("数据异常。。", "the game data is not readable");
    const JsonNode* list = &root["game_data"];
    if (!list->exists()) {
        if (!root["game_group"].exists()) {
            Log::E(kTag, "数据问题", false);
            // Nothing new: the question on the board stays; a first load stays idle.
            if (!dataList.empty() && !ended_) goCustom(curIndex);
            return;
        }
        list = &root["game_group"]["game_data"];
    }
    loadQuestions(*list, root["game_id"].asString());
}

void BarLinePlacing::loadQuestions(const JsonNode& list, const std::string& id) {
    gameId = id;
    // The old run is dropped before the new list is read, so a refused list leaves no earlier
    // question behind.
    resetData();
    std::optional<std::vector<PlaceData>> read = readPlaceQuestions(list, look().hasBeat);
    if (!read) return refuse("数据异常。。", "no question in " + list.dump());
    dataList = std::move(*read);
    allCut = static_cast<int>(dataList.size());
    // `front` needs at least one question, so `readPlaceQuestions` has to return nothing for an
    // empty list.
    curPlaceData = dataList.front();
    setUp();
}

// `ended_` is what keeps the game idle: it turns away lifting, submitting, the next button, `Play`
// and `onGameEnd` until `resetData` clears it.
void BarLinePlacing::refuse(const char* toast, const std::string& why) {
    logError(why);
    // An unusable document leaves the game idle: no clock runs on an empty board and nothing is reported.
    isPause = true;
    ended_ = true;
    PanelManager::Instance().ShowToast(kInfoToast, toast, node().parent());
}

// The values given by `SetField` are left alone and carry over into the next run.
void BarLinePlacing::resetData() {
    // Waits of the previous run go first, or one of them could move the new run on or end it.
    stopRoutines();
    isPause = false;
    ended_ = false;
    curIndex = passCut = score = curScore = curResultLevel = 0;
    tries = {};
    submittedThisQuestion = false;
    totalTime = curTime = 0;
    dataList.clear();
    hintObjList.clear();
    lineObjList.clear();
    barList.clear();
    lineIndexMap.clear();
    curDragObj = Ref<DropDrag>();
    allCut = 0;
}

// ---- A question on the board.

void BarLinePlacing::setUp() {
    resetUI();
    goCustom(0);
}

void BarLinePlacing::resetUI() {
    if (nextText) nextText->setText("继续");
    offer(nextBtn, false, false);
    offer(submitBtn, true, false);
    show(resultObj, false);
}

void BarLinePlacing::goCustom(int index) {
    // An index outside the list changes nothing: board, clock and pause stay as they are.
    if (index < 0 || index >= static_cast<int>(dataList.size())) return;
    curIndex = index;
    // Marks of taken areas go into this copy, so `dataList` keeps the question as it was loaded.
    curPlaceData = dataList[static_cast<std::size_t>(index)];
    for (TargetArea& a : curPlaceData.data.target_area) a.status_EX = 0;
    curTime = 0;
    // Picture requests remember this number. One made under serial 1 that is answered under serial
    // 2 is ignored, so a slow download cannot put an earlier question's score on the board.
    ++questionSerial;
    resetScore();
    if (lineContainer) clearChildren(*lineContainer);
    // Placed bars hang under the areas, not in the tray, so both parents have to be emptied to
    // remove them.
    if (staveObj) clearChildren(*staveObj);
    hintObjList.clear();
    lineIndexMap.clear();
    initLines();
    showStave();
    isPause = false;
}

void BarLinePlacing::resetScore() {
    curScore = 0;
    if (scoreText) scoreText->setText("0");
}

void BarLinePlacing::initLines() {
    // There is one bar for each area with `isCorrect` 1: areas marked 1, 0, 1 give "line0" and
    // "line1" and a `linesCount` of 2. The number in the name is the key in `lineIndexMap` and the
    // index in `barList`, so names and order must stay in step.
    lineObjList.clear();
    barList.clear();
    linesCount = 0;
    if (!lineContainer || !lineItemObj) return;
    for (const TargetArea& area : curPlaceData.data.target_area) {
        if (area.isCorrect != 1) continue;
        Node& item = clone(*lineItemObj, lineContainer.get());
        item.setName("line" + std::to_string(linesCount));
        item.setActive(true);
        if (RectTransform* r = rectOf(&item)) {
            r->setSizeDelta(kBarSize);
            r->setAnchoredPosition({0, 0});
        }
        if (Node* bar = item.find("line")) {
            auto* drag = bar->get<DropDrag>();
            if (!drag) drag = &bar->add<DropDrag>();
            drag->carryLayer = dragLayer;
            drag->liftUnits = kBarSize.y / 2;
            drag->glideSeconds = kBarReturn;
            drag->rules = {.canDrag = bind(this, &BarLinePlacing::canDrag),
                           .lifted = bind(this, &BarLinePlacing::onBeginDrag),
                           .moved = bind(this, &BarLinePlacing::onDrag),
                           .judge = bind(this, &BarLinePlacing::onEndDrag),
                           .settled = bind(this, &BarLinePlacing::onBarSettled)};
            if (RectTransform* r = rectOf(bar)) {
                r->setSizeDelta(kBarSize);
                r->setAnchoredPosition(look().barRest);
            }
            // Size and resting point are set before this, as they belong to the home the bar goes
            // back to.
            drag->takeHome();
            showMarker(*bar, false);
        }
        lineObjList.emplace_back(&item);
        if (Node* bar = item.find("line")) barList.emplace_back(bar->get<DropDrag>());
        ++linesCount;
    }
}

void BarLinePlacing::showStave() {
    const DataEntity& body = curPlaceData.data;
    lessonId = std::to_string(lesson_id);
    const int serial = questionSerial;
    if (beatImg) {
        beatImg->node().setActive(!body.beat_img_url.empty());
        if (!body.beat_img_url.empty())
            MaterialMedia::picture(MaterialMedia::source(body.beat_img_url),
                                   bind(this, [this, serial](std::shared_ptr<Sprite> picture) {
                                       if (serial == questionSerial) onBeatLoaded(std::move(picture));
                                   }));
    }
    // Without a score picture no areas are laid out, as `initStaveArea` runs from `onStaveLoaded`.
    if (body.music_img.empty()) {
        if (staveImg) staveImg->setSprite(nullptr);
        return;
    }
    MaterialMedia::picture(MaterialMedia::source(body.music_img),
                           bind(this, [this, serial](std::shared_ptr<Sprite> picture) {
                               if (serial == questionSerial) onStaveLoaded(std::move(picture));
                           }));
}

void BarLinePlacing::onBeatLoaded(std::shared_ptr<Sprite> picture) {
    if (beatImg) beatImg->setSprite(std::move(picture));
}

void BarLinePlacing::onStaveLoaded(std::shared_ptr<Sprite> picture) {
    if (!picture || !staveImg) return logError("the score picture did not load: " + curPlaceData.data.music_img);
    const Rect px = picture->rect();
    Log::E(kTag,
           "Default " + std::to_string(staveWidth) + " h " + std::to_string(staveHeight) + " R" +
               std::to_string(px.width) + " h " + std::to_string(px.height),
           false);
    const glm::vec2 fitted = resetStaveSize(px.width, px.height, pictureBox(PlatformUtil::isIpad()));
    // A picture without pixels gets no areas: nothing would divide by its size or lie on it.
    if (fitted.x <= 0 || fitted.y <= 0) return logError("the score picture has no size");
    staveImg->setSprite(std::move(picture));
    // Set before `initStaveArea`, which places the areas by this size. Frame and picture get the
    // same size, so that areas measured on the picture lie over it.
    staveWidth = fitted.x;
    staveHeight = fitted.y;
    if (RectTransform* frame = rectOf(staveObj.get())) frame->setSizeDelta(fitted);
    if (RectTransform* img = rectOf(&staveImg->node())) img->setSizeDelta(fitted);
    initStaveArea();
}

void BarLinePlacing::initStaveArea() {
    if (!staveObj || !hintItemObj) return;
    const auto& areas = curPlaceData.data.target_area;
    // Area `i` and `hintObjList[i]` belong together; hovering, dropping and colouring all rely on
    // this shared index.
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const HintPlacement at = hintPlacement(areas[i], {staveWidth, staveHeight});
        Node& hint = clone(*hintItemObj, staveObj.get());
        hint.setName("hint" + std::to_string(i));
        if (RectTransform* r = rectOf(&hint)) {
            r->setSizeDelta(at.size);
            r->setAnchoredPosition(at.at);
        }
        // Made transparent before it is switched on, so the area does not flash in the template's
        // colour.
        setAlpha(&hint, 0);
        hint.setActive(true);
        hintObjList.emplace_back(&hint);
    }
}

// ---- The bars.

bool BarLinePlacing::canDrag(DropDrag&) {
    if (isPause) Log::i(kTag, "onBeginDrag____________________True", false);
    return !isPause && !ended_;
}

void BarLinePlacing::onBeginDrag(DropDrag& bar) {
    Node* item = bar.homeParent(); // every bar's home is its slot
    const int line = lineNumberOf(item ? item->name() : "");
    // The area is freed at the lift rather than at the drop, so this bar can go back onto the one
    // it came from.
    freeAreaOf(line);
    lineIndexMap[line] = -1;
    showMarker(bar.node(), false);
    if (Image* slot = item ? itemImage(*item) : nullptr) {
        // A slot still waiting to fade in after an earlier return would otherwise reappear while
        // its bar is away.
        tween::kill(*slot);
        slot->setColor(slot->color().withAlpha(0));
    }
    // A placed bar had taken its size from the area; in the hand it is back to the tray size.
    if (RectTransform* r = rectOf(&bar.node())) r->setSizeDelta(kBarSize);
    curDragObj = Ref<DropDrag>(&bar);
    refreshSubmit();
}

void BarLinePlacing::onDrag(DropDrag&, glm::vec2 point, Node*) {
    const auto& areas = curPlaceData.data.target_area;
    for (std::size_t i = 0; i < hintObjList.size() && i < areas.size(); ++i) {
        Node* hint = hintObjList[i].get();
        if (!hint || areas[i].status_EX != 0) continue;
        const Rect r = screenRectOf(*hint);
        if (!overHint(point, screenPointOf(*hint), r.size())) continue;
        auto* image = hint->get<Graphic>();
        if (!image) continue;
        // Each move over a free area restarts its glow at 0.4, holds it for 0.3 seconds and fades
        // it in 0.1, so the area stays lit as long as moves keep coming.
        tween::kill(*image);
        image->setColor(image->color().withAlpha(kHoverAlpha));
        tween::fade(*image, 0, 0.1f).delay(kHoverLinger);
    }
}

DropVerdict BarLinePlacing::onEndDrag(DropDrag& bar, Node*, glm::vec2 point) {
    curDragObj = Ref<DropDrag>();
    const auto& areas = curPlaceData.data.target_area;
    std::vector<glm::vec2> points, sizes;
    for (const Ref<Node>& hint : hintObjList) {
        // A vanished area gets a far-off point and no size rather than being left out, so that
        // `hit` indexes `target_area` and `hintObjList` alike.
        points.push_back(hint ? screenPointOf(*hint) : glm::vec2(-1e9f));
        sizes.push_back(hint ? screenRectOf(*hint).size() : glm::vec2(0));
        if (hint)
            Log::i(kTag,
                   "Xoff  " + std::to_string(std::abs(point.x - points.back().x)) + " X " + std::to_string(sizes.back().x) +
                       " YOFF  " + std::to_string(std::abs(point.y - points.back().y)) + " Y " +
                       std::to_string(sizes.back().y),
                   false);
    }
    const int hit = firstFreeHintUnder(point, areas, points, sizes);
    Node* home = bar.homeParent();
    const int line = lineNumberOf(home ? home->name() : "");
    freeAreaOf(line);
    if (hit < 0) {
        lineIndexMap[line] = -1;
        return DropVerdict::home();
    }
    Node& hint = *hintObjList[static_cast<std::size_t>(hit)];
    Log::i(kTag, "   ________________________________" + hint.name(), false);
    if (auto* g = hint.get<Graphic>()) {
        // The hover glow is ended before the alpha is set, or its fade could still run on the area
        // now covered.
        tween::kill(*g, true);
        g->setColor(g->color().withAlpha(0));
    }
    // Marked when the drop is judged and not in `onBarSettled`, so the area is already taken while
    // the bar is on its way.
    curPlaceData.data.target_area[static_cast<std::size_t>(hit)].status_EX = 1;
    lineIndexMap[line] = hit;
    const glm::vec2 area = rectOf(&hint) ? rectOf(&hint)->sizeDelta() : kBarSize;
    // Each side is raised to at least 88 on its own: an area of 40 by 120 gives a bar of 88 by
    // 120.
    const glm::vec2 size = glm::max(area, glm::vec2(kLeastTouch));
    // The bar keeps its own anchors under the hint: its centre goes to the hint's centre whatever they are.
    const RectTransform* barRect = rectOf(&bar.node());
    const glm::vec2 at = barRect ? DropDrag::anchoredPointIn(hint, screenPointOf(hint), barRect->anchorMin()) : glm::vec2(0);
    return DropVerdict::place(hint, at, size, 0);
}

void BarLinePlacing::onBarSettled(DropDrag& bar, DropEnd end) {
    if (curDragObj.get() == &bar) curDragObj = Ref<DropDrag>();
    Node* item = bar.homeParent();
    // For a placed bar `onEndDrag` has already filled the map, so the marker is all that is left;
    // a bar that went home is tidied up in the other branch. Both then bring the submit button up
    // to date.
    if (end == DropEnd::Placed) {
        if (look().showsMarker) showMarker(bar.node(), true);
    } else {
        const int line = lineNumberOf(item ? item->name() : "");
        // A bar that went home without a verdict (the game paused while it was carried) leaves its area too.
        if (auto it = lineIndexMap.find(line); it != lineIndexMap.end() && it->second >= 0) freeAreaOf(line);
        lineIndexMap[line] = -1;
        if (RectTransform* r = rectOf(&bar.node())) r->setSizeDelta(kBarSize);
        if (Image* slot = item ? itemImage(*item) : nullptr) tween::fade(*slot, 1, 0.1f).delay(kSlotFadeDelay);
    }
    refreshSubmit();
}

void BarLinePlacing::freeAreaOf(int line) {
    // Clears the area's mark but leaves the map entry, so a caller has to write −1 or the new area
    // right after.
    const auto it = lineIndexMap.find(line);
    auto& areas = curPlaceData.data.target_area;
    if (it != lineIndexMap.end() && it->second >= 0 && it->second < static_cast<int>(areas.size()))
        areas[static_cast<std::size_t>(it->second)].status_EX = 0;
}

void BarLinePlacing::showMarker(Node& bar, bool shown) {
    if (bar.childCount() == 0 || bar.child(0).childCount() == 0) return;
    bar.child(0).child(0).setActive(shown && look().showsMarker);
}

Image* BarLinePlacing::itemImage(Node& item) const { return item.get<Image>(); }

void BarLinePlacing::refreshSubmit() {
    // The button follows the map and not the bars on screen, so a change of placement has to end
    // with this call.
    if (submitBtn) submitBtn->setInteractable(chekLinesPlace(lineIndexMap, linesCount));
}

void BarLinePlacing::returnBar(Node& item) {
    // A placed bar lies under its area, not under its slot.
    DropDrag* bar = nullptr;
    for (const Ref<DropDrag>& b : barList)
        if (b && b->homeParent() == &item) bar = b.get();
    const int line = lineNumberOf(item.name());
    freeAreaOf(line);
    lineIndexMap[line] = -1;
    if (!bar) return;
    showMarker(bar->node(), false);
    bar->sendHome();
    if (RectTransform* r = rectOf(&bar->node())) r->setSizeDelta(kBarSize);
    // The delay of 0.5 and the fade of 0.1 add up to the 0.6 seconds of `kBarReturn`, so the slot
    // is fully back about when the bar lands.
    if (Image* slot = itemImage(item)) tween::fade(*slot, 1, 0.1f).delay(kSlotFadeDelay);
}

void BarLinePlacing::resetPlace() {
    // All bars go back, the ones on right areas too, so a retry starts from an empty score.
    for (const Ref<Node>& item : lineObjList)
        if (item) returnBar(*item);
    resetScore();
    refreshSubmit();
}

void BarLinePlacing::showHint() {
    const auto& areas = curPlaceData.data.target_area;
    for (std::size_t i = 0; i < hintObjList.size() && i < areas.size(); ++i) {
        auto* g = hintObjList[i] ? hintObjList[i]->get<Graphic>() : nullptr;
        if (!g) continue;
        tween::kill(*g);
        // The colour comes from the question's answer and not from where the bars lie, so areas
        // without a bar are coloured as well.
        g->setColor(areas[i].isCorrect != 0 ? kGreen : kHint);
    }
}

void BarLinePlacing::hiddenHint() {
    for (const Ref<Node>& hint : hintObjList) {
        auto* g = hint ? hint->get<Graphic>() : nullptr;
        if (!g) continue;
        tween::kill(*g);
        setAlpha(hint.get(), 0);
        g->setColor(kHint);
    }
}

// ---- Submitting.

void BarLinePlacing::onSubmit() {
    // Scripts can call this as well as the button, so the map is checked again here instead of
    // relying on the button's state.
    if (ended_ || !chekLinesPlace(lineIndexMap, linesCount)) return Log::E(kTag, "not________________Finish", false);
    curScore = calcScore(lineIndexMap, curPlaceData.data.target_area, linesCount);
    if (scoreText) scoreText->setText(std::to_string(curScore));
    const bool right = checkSuccess(lineIndexMap, curPlaceData.data.target_area, linesCount);
    judgedAnswer(right, "bar lines of question " + std::to_string(curIndex + 1));
    // Only the first submit of a question counts for `firstScores` and `firstTry`. Wrong then
    // right gives one `wrong` and no `firstTry`; the right answer sets the flag back to false,
    // ready for the next question.
    if (!submittedThisQuestion) {
        tries.firstScores += curScore;
        if (right) ++tries.tries.firstTry;
    }
    if (!right) ++tries.tries.wrong;
    submittedThisQuestion = !right;
    if (right) {
        // Stops the clock and the dragging while the result shows; `curTime` keeps its value for
        // the level worked out in `onCustomSuccess`.
        isPause = true;
        showHint();
        onCustomSuccess();
        if (rightClip) AudioManager::Instance()->Play(rightClip.get());
        return;
    }
    if (wrongClip) AudioManager::Instance()->Play(wrongClip.get());
    PanelManager::Instance().ShowToast(kInfoToast, "位置不正确。。", node().parent());
    showWrongPlaces();
    // An earlier wait is stopped first, so submitting again within the second restarts the pause
    // rather than running two.
    stopRoutines();
    startRoutine(wrongWait());
}

void BarLinePlacing::showWrongPlaces() {
    const auto& areas = curPlaceData.data.target_area;
    for (const auto& [line, area] : lineIndexMap) {
        // Bars on right areas are passed over: they are not marked, yet go back with the others
        // after the pause.
        if (area < 0 || static_cast<std::size_t>(area) >= areas.size() || areas[area].isCorrect != 0) continue;
        // The shake takes 0.6 of the one-second pause, so it is over before `resetPlace` sends the
        // bar home.
        if (static_cast<std::size_t>(line) < barList.size() && barList[line])
            tween::shake(barList[line]->node(), kWrongPause * 0.6f, 18, 12);
        if (static_cast<std::size_t>(area) >= hintObjList.size() || !hintObjList[area]) continue;
        if (auto* g = hintObjList[area]->get<Graphic>()) {
            tween::kill(*g);
            g->setColor(kWrongPlace);
        }
    }
}

Routine BarLinePlacing::wrongWait() {
    co_await wait::seconds(kWrongPause);
    hiddenHint();
    resetPlace();
}

void BarLinePlacing::onCustomSuccess() {
    // From here `curIndex` names the next question: with `allCut` 3, passing the third raises it
    // from 2 to 3 and makes `last` true. Whatever names the passed question has to come earlier,
    // as `judgedAnswer` does in `onSubmit`.
    ++curIndex;
    ++passCut;
    score += curScore;
    offer(submitBtn, false, false);
    offer(nextBtn, true, true);
    Log::E(kTag, "curIndex____" + std::to_string(curIndex) + "allCut__________" + std::to_string(allCut), false);
    // Comes before `showResult`, which starts the wait that moves the game on; placed after it,
    // this would cancel that wait.
    stopRoutines();
    curResultLevel = calLevel(curTime);
    const bool last = curIndex >= allCut;
    showResult(curResultLevel, last);
    // Runs beside `resultWait`, and both take five seconds. Whichever finishes first stops the
    // other, and `ended_` keeps a second end from being reported.
    if (last && look().countsDown) startRoutine(countDown());
}

void BarLinePlacing::showResult(int level, bool last) {
    show(resultObj, false);
    for (const Ref<Node>* badge : {&resultPerfectObj, &resultGreatObj, &resultGoodeObj}) show(*badge, false);
    // Level 2 takes the great badge, 1 the good one, and any other value the perfect one.
    const Ref<Node>& badge = level == 2 ? resultGreatObj : level == 1 ? resultGoodeObj : resultPerfectObj;
    show(badge, true);
    for (const Ref<Node>* n : {&badge, static_cast<const Ref<Node>*>(&resultBg2Obj), static_cast<const Ref<Node>*>(&resultBg1Obj)})
        if (*n) {
            // Tweens left from the previous card are finished first, or they would overwrite the
            // small starting scale.
            tween::complete(**n);
            (*n)->transform().setLocalScale(glm::vec3(0.1f));
        }
    if (resultBg1Obj) {
        // The callback runs later, so it holds its own reference to the badge. The badge grows
        // once the first background is at full size, after 0.1 seconds.
        Ref<Node> b = badge;
        tween::scale(*resultBg1Obj, 1.0f, 0.1f).onComplete(bind(this, [b] {
            if (b) tween::scale(*b, 1.0f, 0.3f);
        }));
        tween::rotate(*resultBg1Obj, {0, 0, -360}, 1, true);
    }
    if (resultBg2Obj) tween::scale(*resultBg2Obj, 1.0f, 0.3f);
    show(resultObj, true);
    startRoutine(resultWait(last));
}

Routine BarLinePlacing::resultWait(bool last) {
    // Nothing needs to be pressed: after five seconds the card goes by itself, unless
    // `onNextClick` stopped this wait first.
    co_await wait::seconds(kResultSeconds);
    if (last) hiddenResultGameEnd();
    else hiddenResultgoCustom();
}

Routine BarLinePlacing::countDown() {
    for (int left = kCountDownSteps; left > 0; --left) {
        // The button reads 继续(5) down to 继续(1), one step a second, and the game ends when the
        // count runs out.
        if (nextText) nextText->setText("继续(" + std::to_string(left) + ")");
        co_await wait::seconds(1);
    }
    if (nextText) nextText->setText("继续");
    stopRoutines();
    show(resultObj, false);
    onGameEnd(0);
}

void BarLinePlacing::hiddenResultgoCustom() {
    show(resultObj, false);
    offer(nextBtn, false, false);
    offer(submitBtn, true, false);
    goCustom(curIndex);
}

void BarLinePlacing::hiddenResultGameEnd() {
    stopRoutines();
    show(resultObj, false);
    onGameEnd(0);
}

void BarLinePlacing::onNextClick() {
    if (ended_ || !nextBtn || !nextBtn->node().activeInHierarchy()) return;
    // Stops `resultWait`, which would otherwise fire later and set up the question again while it
    // is being played.
    stopRoutines();
    if (curIndex < allCut) return hiddenResultgoCustom();
    nextBtn->node().setActive(false);
    show(resultObj, false);
    onGameEnd(0);
}

// ---- The clock and the end.

void BarLinePlacing::onFrame() {
    if (isPause || ended_) return;
    // The limit holds for one question, as `goCustom` sets `curTime` to 0, while `totalTime` adds
    // up over the run; paused frames count for neither.
    if (curTime > look().limitSeconds) {
        // Let go before the pause and the end, so that no bar is still carried when the run is
        // reported.
        if (curDragObj) curDragObj->releaseNow();
        isPause = true;
        onGameEnd(1);
    } else {
        totalTime += Time::delta();
        curTime += Time::delta();
    }
    if (timeText) timeText->setText(TimeFormat(static_cast<int>(curTime)));
}

std::string BarLinePlacing::TimeFormat(int seconds) { return clockText(seconds); }

std::string BarLinePlacing::unitFormat(int value) { return twoDigits(value); }

void BarLinePlacing::SetField(int integral, int showIntegralTime) {
    curIntegral = integral;
    curShowIntegralTime = showIntegralTime;
}

std::string BarLinePlacing::getResultData() const {
    JsonNode out = JsonNode::object();
    out.set("total_time", JsonNode(static_cast<double>(totalTime)));
    if (look().reportsTimeConsumed) out.set("time_consumed", JsonNode(static_cast<double>(totalTime)));
    // The number comes from the table and can differ from the look's own type: type 104 reports
    // 35.
    out.set("game_type", JsonNode(look().reportedType));
    out.set("game_id", JsonNode(gameId));
    return out.dump();
}

void BarLinePlacing::onGameEnd(int status) {
    // One report a run: the clock stops, the next button and a later play do nothing more.
    if (ended_) return;
    // Set before `report`, so that a call back into this method from there returns at once.
    ended_ = true;
    isPause = true;
    stopRoutines();
    if (nextText) nextText->setText("继续");
    offer(nextBtn, false, false);
    Scene* scene = ZqSceneManager::Instance()->GetCurrentScene();
    const bool testLibrary = scene && scene->name() == "TestLibraryScene";
    const ResultChannel channel = testLibrary ? ResultChannel::Numbers : look().channel;
    GameResult result(channel);
    // A finished run is not yet a won one: `placingEnd` judges it by the tries and may give
    // another status, which is the one reported. A run ended by the clock keeps its status and
    // gets no verdict here.
    if (status == 0) {
        tries.tries.items = allCut;
        const PlacingEnd end = placingEnd(tries);
        status = end.status;
        result.verdict = end.verdict;
    }
    result.info.status = status;
    result.info.score = score;
    result.info.level = 0;
    result.info.passCut = passCut;
    result.info.allCut = allCut;
    result.info.mode = 0;
    // The numbers channel carries the JSON text; the other branch leaves that text unset and asks
    // for posting and the default panel instead.
    if (channel == ResultChannel::Numbers) {
        result.info.jsonData = getResultData();
        result.info.showIntegralTime = -1;
        result.info.integral = 0;
    } else {
        result.info.isPostToServer = true;
        result.info.isShowDefaultPanel = true;
        result.info.showIntegralTime = look().usesSetField ? curShowIntegralTime : -1;
        result.info.integral = look().usesSetField ? curIntegral : 0;
    }
    report(std::move(result));
}

// ---- The host's pause.

void BarLinePlacing::BranchPlay() {
    show(mask, false);
    Play();
}

void BarLinePlacing::Play() {
    // An ended game or an empty board keeps its clock still.
    if (!ended_ && !dataList.empty()) isPause = false;
}

// Sets the flag only, without the mask and without touching a carried bar, unlike `BranchPause`.
void BarLinePlacing::Pause() { isPause = true; }

void BarLinePlacing::Hidden() {
    // The run is not ended by hiding: nothing is reported, and a later `Play` would let the clock
    // go on.
    isPause = true;
    show(resultObj, false);
    node().setActive(false);
}

void BarLinePlacing::BranchPause() {
    show(mask, true);
    isPause = true;
    // A bar in the finger goes home rather than stay where the pause found it.
    if (curDragObj) curDragObj->sendHome();
}

} // namespace pellomar
