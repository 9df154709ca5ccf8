/*
 * Runs three independent authoring panels that report to their owner through callbacks.
 * EventDetail is placed over a mark, remembers the event's time and the mark's position, and hands
 * both back when its delete button is clicked. TimeAdjust sends button steps and typed text
 * through updateTime, which guards the limits, and hides itself after a pause. TipsTextSetting
 * works on its own copy of the text data, changed by the input fields and by dragging the preview,
 * and writes it into the resource only in doneClick.
 */
#include "lesson/authoring/authoring_panels.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/scenes/screen_resolution.h"
#include "core/timing/time_util.h"
#include "core/tools/util_tools.h"
#include "lesson/views/text_views.h"
#include "platform/input/event_system.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/scene/routine.h"
#include "platform/script/type.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"
#include "ui/input/listeners.h"
#include "utils/log/log.h"

#include <charconv>

namespace pellomar {

using namespace ZIR;

namespace {

void colour(const Ref<Node>& n, Color c) {
    if (n)
        if (auto* g = n->get<Graphic>()) g->setColor(c);
}

/// The whole text as an integer; nothing for anything else.
std::optional<int> wholeNumber(const std::string& text) {
    // from_chars accepts no leading space or plus sign and refuses values beyond int, and the `at
    // != end` test refuses trailing characters: "12" gives 12, while "12px" and an empty text give
    // nothing.
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || at != end) return std::nullopt;
    return value;
}

/// Drags only reach points strictly inside these screen pixels.
constexpr float kDragWidth = 1200, kDragHeight = 700;

} // namespace

// ---- EventDetail

void EventDetail::describe(Type<EventDetail>& type) {
    type.field("colorShow", &EventDetail::colorShow).field("colorPractice", &EventDetail::colorPractice);
}

// Finds the parts by their paths under the node. A renamed node leaves its Ref null, and the later
// steps pass over it without a word. setupDetailUI can set the name and the colours only once this
// has run.
void EventDetail::onFirstFrame() {
    Node& self = node();
    spotObj = Ref<Node>(self.find("SpotImg"));
    headObj = Ref<Node>(self.find("Head"));
    trunkObj = Ref<Node>(self.find("Trunk"));
    deleteObj = Ref<Node>(self.find("Head/DeleteImg"));
    if (Node* name = self.find("Head/NameText")) nameText = Ref<Text>(name->get<Text>());
    if (deleteObj) EventTriggerListener::Get(*deleteObj).onClick = bind(this, &EventDetail::onRemove);
}

void EventDetail::setupDetailUI(Node& parent, const BITModel::BITEventNodeInfo& info, float eventMarkX) {
    // Both values are kept for onRemove, which has nothing else to tell the owner which event was
    // meant.
    eventMarkPosX = eventMarkX;
    eventAbsTime = info.absoluteTime;
    node().setParent(&parent, false);
    node().setActive(true);
    // The position must be set before adjustDetailHeadUI, which measures where the node lies on
    // the screen.
    GameObjectPanelExtend::setPositionX(node(), eventMarkX);
    if (nameText) nameText->setText(info.resName);
    // Only a branch timeline gets the practice colour; every other event type shares colorShow.
    const Color c = info.eventType == BITEventType_BranchTimeline ? colorPractice : colorShow;
    colour(spotObj, c);
    colour(headObj, c);
    colour(trunkObj, c);
    adjustDetailHeadUI();
}

// The result is the head's shift from the mark, taking the head as centred there. With w 200 and W
// 1200, s 40 gives 60, s 1150 gives -50, and anything from 100 to 1100 gives 0. The left edge is
// tested first, so it wins when the head is wider than the screen.
float detailHeadOffset(float s, float w, float W) {
    const float h = w / 2;
    if (s < h) return h - s;
    if (s + h > W) return -(s + h - W);
    return 0;
}

void EventDetail::adjustDetailHeadUI() {
    if (!headObj) return;
    float s = 0;
    // Measured at the panel's node and not at the head, so a shift from an earlier call does not
    // feed into the next one.
    if (Canvas* canvas = node().getInParent<Canvas>()) s = canvas->worldToScreen(node().transform().position()).x;
    const float w = GameObjectPanelExtend::getContentSize(*headObj).x;
    const float W = static_cast<float>(Screen::width());
    Log::i("EventDetail",
           "screenPosX   headWidth   screenWidth  " + std::to_string(s) + "   " + std::to_string(w) + "   " +
               std::to_string(W),
           false);
    GameObjectPanelExtend::setPositionX(*headObj, detailHeadOffset(s, w, W));
}

void EventDetail::onRemove(Node&, PointerEvent&) {
    // The panel is only hidden, so it can be set up again; dealing with the event itself is left
    // to the callback.
    node().setActive(false);
    if (removeCallback) removeCallback(eventAbsTime, eventMarkPosX);
}

// ---- TimeAdjust

void TimeAdjust::describe(Type<TimeAdjust>& type) { type.method("show", &TimeAdjust::show); }

// The field is looked up here and not in onFirstFrame, so a setup made before the first frame
// already has somewhere to write the time.
void TimeAdjust::onCreated() {
    decreaseObj = Ref<Node>(node().find("DecreaseBtn"));
    increaseObj = Ref<Node>(node().find("IncreaseBtn"));
    inputObj = Ref<Node>(node().find("InputField"));
    if (inputObj) timeInput = Ref<InputField>(inputObj->get<InputField>());
}

void TimeAdjust::onFirstFrame() {
    if (decreaseObj) EventTriggerListener::Get(*decreaseObj).onClick = bind(this, &TimeAdjust::onDecreaseClick);
    if (increaseObj) EventTriggerListener::Get(*increaseObj).onClick = bind(this, &TimeAdjust::onIncreaseClick);
    if (inputObj) EventTriggerListener::Get(*inputObj).onClick = bind(this, &TimeAdjust::onInputFieldClick);
    if (timeInput) timeInput->onEndEdit.add(bind(this, &TimeAdjust::onInputEnd));
}

void TimeAdjust::init(int min, int max, int current, int stepLen) {
    setup(min, max, current);
    // A step of zero or less keeps the step already in force.
    if (stepLen > 0) setStepLength(stepLen);
}

void TimeAdjust::setup(int min, int max, int current) {
    minLimit = min;
    maxLimit = max;
    currentTime = current;
    // One negative value voids the whole range. The zeros must be in place before reset, because
    // reset shows currentTime.
    if (min < 0 || max < 0 || current < 0) {
        minLimit = maxLimit = currentTime = 0;
        reset();
        return;
    }
    // An empty or inverted range shrinks to its maximum: setup(3000, 2000, 2500) leaves 2000 as
    // the single allowed time. It also keeps such limits away from std::clamp, which requires the
    // lower one not to exceed the upper.
    if (max <= min) {
        minLimit = maxLimit = currentTime = max;
    } else {
        currentTime = std::clamp(current, min, max);
    }
    // A time set by the owner is not reported back to the owner, hence false.
    updateTime(currentTime, false);
}

void TimeAdjust::showTime() {
    currentTimeStr = TimeUtil::millisSecToStr(currentTime, 1, false);
    if (timeInput) timeInput->setTextWithoutNotify(currentTimeStr);
}

// Restores the field, not a starting time: the last accepted currentTime replaces whatever was
// typed.
void TimeAdjust::reset() { showTime(); }

void TimeAdjust::updateTime(int time, bool needCallback) {
    // Times outside the limits are refused, not clamped: with limits 1000 and 5000, a typed 6000
    // brings the old time back into the field and the callback stays silent.
    if (time < minLimit || time > maxLimit) {
        reset();
        return;
    }
    currentTime = time;
    showTime();
    if (needCallback && timeChangeCallback) timeChangeCallback(currentTime);
}

void TimeAdjust::decreaseTime() {
    // Clamped first, because updateTime would refuse a step past the limit: from 1200, a step of
    // 500 with a minimum of 1000 lands on 1000. At the limit itself the callback still runs, with
    // the unchanged value.
    currentTime = std::max(currentTime - stepLength, minLimit);
    updateTime(currentTime, true);
    show();
}

void TimeAdjust::increaseTime() {
    // The same towards the top: from 4800, a step of 500 with a maximum of 5000 lands on 5000.
    currentTime = std::min(currentTime + stepLength, maxLimit);
    updateTime(currentTime, true);
    show();
}

void TimeAdjust::checkInput(const std::string& str) {
    if (str.empty()) return reset();
    // Bare digits are milliseconds, so "1500" means one and a half seconds. Other text goes to the
    // timer parser, whose negative result is treated as unreadable.
    if (auto ms = wholeNumber(str)) return updateTime(*ms, true);
    const auto ms = TimeUtil::timerStrToMilliSecond(str);
    if (ms < 0) return reset();
    updateTime(static_cast<int>(ms), true);
}

void TimeAdjust::onInputEnd(const std::string& str) {
    checkInput(str);
    show();
}

void TimeAdjust::show() {
    node().setActive(true);
    // A countdown still running has to be stopped, or it would hide the panel partway through the
    // new period.
    if (hiding_.valid()) stopRoutine(hiding_);
    hiding_ = startRoutine(autoHide());
}

void TimeAdjust::onInputFieldClick(Node&, PointerEvent&) {
    // Keeps the panel open while the user types; onInputEnd calls show, which starts the countdown
    // again.
    if (hiding_.valid()) stopRoutine(hiding_);
    hiding_ = {};
}

Routine TimeAdjust::autoHide() {
    co_await wait::seconds(kShownSeconds);
    node().setActive(false);
}

// ---- TipsTextSetting

void TipsTextSetting::describe(Type<TipsTextSetting>& type) {
    // Apart from canvas, this class assigns none of these fields itself, hence the null checks
    // wherever they are used.
    type.field("TipsTextObj", &TipsTextSetting::TipsTextObj)
        .field("doneObj", &TipsTextSetting::doneObj)
        .field("canvas", &TipsTextSetting::canvas)
        .field("tipsText", &TipsTextSetting::tipsText)
        .field("clorInput", &TipsTextSetting::clorInput)
        .field("sizeInput", &TipsTextSetting::sizeInput)
        .field("contentInput", &TipsTextSetting::contentInput)
        .field("bgColorInput", &TipsTextSetting::bgColorInput)
        .field("widthInput", &TipsTextSetting::widthInput)
        .field("hightInput", &TipsTextSetting::hightInput)
        .method("doneClick", &TipsTextSetting::doneClick);
}

void TipsTextSetting::onFirstFrame() {
    // Drag positions are measured in this rect, so the panel's own rect stands in when none was
    // given.
    if (!canvas) canvas = Ref<RectTransform>(RectTransform::of(node()));
    if (TipsTextObj) {
        tipsTextRect = Ref<RectTransform>(RectTransform::of(*TipsTextObj));
        auto& drag = EventTriggerListener::Get(*TipsTextObj);
        drag.onPointerDown = bind(this, &TipsTextSetting::OnPointerDown);
        drag.onPointerUp = bind(this, &TipsTextSetting::OnPointerUp);
        drag.onDrag = bind(this, &TipsTextSetting::OnDrag);
        drag.onEndDrag = bind(this, &TipsTextSetting::OnEndDrag);
    }
    if (clorInput) clorInput->onEndEdit.add(bind(this, &TipsTextSetting::onColorInput));
    if (sizeInput) sizeInput->onEndEdit.add(bind(this, &TipsTextSetting::onSizeInput));
    if (contentInput) contentInput->onEndEdit.add(bind(this, &TipsTextSetting::onContentInput));
    if (bgColorInput) bgColorInput->onEndEdit.add(bind(this, &TipsTextSetting::onBGColorInput));
    if (widthInput) widthInput->onEndEdit.add(bind(this, &TipsTextSetting::onWidthInput));
    if (hightInput) hightInput->onEndEdit.add(bind(this, &TipsTextSetting::onHightInput));
    if (doneObj) ClickListener::Get(*doneObj).onClickAction = bind(this, &TipsTextSetting::doneClick);
    updateTipsTextUI();
    showSetting();
}

void TipsTextSetting::show(int resKey, const BITResourcePtr& res) {
    node().setActive(true);
    resourcesId = resKey;
    bitResource = res;
    // A copy, so edits do not touch the resource before doneClick. A null resource, or one holding
    // other data, leaves the previous tipsTextData in place.
    if (const auto* data = res ? res->dataAs<TipsTextData>() : nullptr) tipsTextData = *data;
    showSetting();
}

void TipsTextSetting::showSetting() {
    // Sets the text without notifying, so that filling the form is not taken for an edit.
    auto put = [](const Ref<InputField>& field, const std::string& text) {
        if (field) field->setTextWithoutNotify(text);
    };
    put(contentInput, tipsTextData.tips_text);
    put(clorInput, tipsTextData.tips_color);
    put(sizeInput, std::to_string(tipsTextData.tips_size));
    put(widthInput, std::to_string(tipsTextData.tips_width));
    put(hightInput, std::to_string(tipsTextData.tips_hight));
    put(bgColorInput, tipsTextData.tips_bg_color);
}

void TipsTextSetting::updateTipsTextUI() {
    if (tipsText) tipsText->showView(tipsTextData);
}

void TipsTextSetting::onColorInput(const std::string& text) {
    // An emptied field counts as no entry and the old value stays. The content and background
    // fields follow the same rule, so the tip's text cannot be cleared to nothing here.
    if (text.empty()) return;
    tipsTextData.tips_color = text;
    updateTipsTextUI();
}

void TipsTextSetting::onContentInput(const std::string& text) {
    if (text.empty()) return;
    tipsTextData.tips_text = text;
    updateTipsTextUI();
}

void TipsTextSetting::onBGColorInput(const std::string& text) {
    if (text.empty()) return;
    tipsTextData.tips_bg_color = text;
    updateTipsTextUI();
}

void TipsTextSetting::onSizeInput(const std::string& text) {
    // An entry that is not a whole number, such as "24.5", changes neither the data nor the
    // preview; width and height behave alike.
    if (auto v = wholeNumber(text)) {
        tipsTextData.tips_size = *v;
        updateTipsTextUI();
    }
}

void TipsTextSetting::onWidthInput(const std::string& text) {
    if (auto v = wholeNumber(text)) {
        tipsTextData.tips_width = *v;
        updateTipsTextUI();
    }
}

void TipsTextSetting::onHightInput(const std::string& text) {
    if (auto v = wholeNumber(text)) {
        tipsTextData.tips_hight = *v;
        updateTipsTextUI();
    }
}

// Takes the pointer from screen pixels through world space into the canvas rect's own coordinates.
// On false `out` has not been written, so callers must return before reading it.
bool TipsTextSetting::localPoint(const PointerEvent& e, glm::vec2& out) const {
    if (!canvas) return false;
    Canvas* root = canvas->node().getInParent<Canvas>();
    if (!root) return false;
    const glm::vec3 world = root->screenToWorld(e.position);
    const glm::vec3 local = canvas->node().transform().inverseTransformPoint(world);
    out = {local.x, local.y};
    return true;
}

void TipsTextSetting::OnPointerDown(Node&, PointerEvent& e) {
    glm::vec2 p;
    if (!tipsTextRect || !localPoint(e, p)) return;
    // Remembers where the preview was grabbed, so it does not jump to the pointer: a preview at
    // (100, 50) grabbed at (90, 45) gives (10, 5), and dragging to (200, 100) then puts it at
    // (210, 105).
    const glm::vec2 offset = tipsTextRect->anchoredPosition() - p;
    offset_x = offset.x;
    offset_y = offset.y;
}

void TipsTextSetting::OnDrag(Node&, PointerEvent& e) {
    glm::vec2 p;
    if (!tipsTextRect || !localPoint(e, p)) return;
    // The pointer is tested, not the preview's edges. Outside the area, the preview and the stored
    // position both stay at the last accepted point.
    if (!(e.position.x > 0 && e.position.x < kDragWidth && e.position.y > 0 && e.position.y < kDragHeight)) return;
    const glm::vec2 at = p + glm::vec2(offset_x, offset_y);
    tipsTextRect->setAnchoredPosition(at);
    // The data keeps the relative form, not the canvas coordinates used to place the preview, so
    // the two must be updated together.
    const UtilTools::Vec2 rel = UtilTools::convertRelPos({at.x, at.y});
    tipsTextData.tips_posx = rel.x;
    tipsTextData.tips_posy = rel.y;
}

// Moves the preview alone; tips_posx and tips_posy keep their values, so doneClick would not store
// this place.
void TipsTextSetting::testSetPos() {
    const UtilTools::Vec2 at = UtilTools::convertAbsPos({0.88f, 0.08f});
    if (tipsTextRect) tipsTextRect->setAnchoredPosition({at.x, at.y});
}

void TipsTextSetting::doneClick() {
    node().setActive(false);
    auto backup = std::make_shared<ZIR::BITResource>();
    // Without a callback or a resource the panel just closes, and the edits remain in tipsTextData
    // only.
    if (!callback || !bitResource) return;
    // The old data must be saved before it is replaced below, or both resources given to the
    // callback would carry the edited text.
    backup->data = bitResource->data;
    backup->id = bitResource->id;
    backup->name = bitResource->name;
    backup->type = bitResource->type;
    backup->obj = bitResource->obj;
    // Changes the very resource that was given to show, so other holders of the pointer see the
    // new data even before the callback runs.
    bitResource->data = tipsTextData;
    callback(resourcesId, bitResource, backup);
}

} // namespace pellomar
