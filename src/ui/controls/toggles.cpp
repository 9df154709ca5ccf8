/*
 * Drives click-to-switch controls and a number stepper. A click on a toggle flips the selection
 * through setSelected and then reports it, so a listener finds the control already changed.
 * CheckBox and RadioButton draw the selection as a sprite plus a caption text or colour, and apply
 * their stored fields on the first frame. In Stepper the buttons and accepted typing go through
 * updateValue, which checks the limits, rewrites the field and then calls back. When showDataList
 * is filled, the value is an index into its words.
 */
#include "ui/controls/toggles.h"

#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/script/type.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/selectable.h"

#include <algorithm>
#include <charconv>

namespace pellomar {

namespace {

// A missing sprite leaves the picture as it is, so a control can do without one of its looks.
void showSprite(const Ref<Image>& image, const std::shared_ptr<Sprite>& sprite) {
    if (image && sprite) image->setSprite(sprite);
}

// True only when the whole text is a number that fits: "12" passes, while "12a", an empty text and
// an overflow fail. For "12a" out is still set to 12, so the result has to be checked before out
// is used.
bool readInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end;
}
} // namespace

// ---- FlipToggle

void FlipToggle::describe(Type<FlipToggle>& type) {
    type.field("isSelected", &FlipToggle::isSelected)
        .field("defaultSprite", &FlipToggle::defaultSprite)
        .field("selectedSprite", &FlipToggle::selectedSprite)
        .method("setSelected", &FlipToggle::setSelected);
}

void FlipToggle::onCreated() {
    image_ = node().find<Image>("Image");
    caption_ = node().find<Text>("Text");
    button_ = Ref<Button>(get<Button>());
    if (button_) button_->onClick.add(bind(this, &FlipToggle::onClick));
}

void FlipToggle::onClick() {
    setSelected(!isSelected);
    // Runs for clicks; setSelected in CheckBox and RadioButton does not call back, so setting the
    // state from code raises no event there.
    if (valueChangedCallback) valueChangedCallback(isSelected);
}

// ---- CheckBox

void CheckBox::describe(Type<CheckBox>& type) {
    type.field("isEnable", &CheckBox::isEnable)
        .field("defaultStr", &CheckBox::defaultStr)
        .field("selectedStr", &CheckBox::selectedStr)
        .method("setEnable", &CheckBox::setEnable);
}

// Passes the stored fields through their setters, so values filled in before the first frame reach
// the button and the picture.
void CheckBox::onFirstFrame() {
    setEnable(isEnable);
    setSelected(isSelected);
}

void CheckBox::setSelected(bool selected) {
    showSprite(image_, selected ? selectedSprite : defaultSprite);
    // Both texts are needed, since with only one the caption would go blank in the other state.
    if (caption_ && !defaultStr.empty() && !selectedStr.empty()) caption_->setText(selected ? selectedStr : defaultStr);
    isSelected = selected;
}

void CheckBox::setEnable(bool enable) {
    if (button_) button_->setInteractable(enable);
    isEnable = enable;
}

// ---- RadioButton

void RadioButton::describe(Type<RadioButton>& type) {
    type.field("isDisable", &RadioButton::isDisable)
        .field("disableSprite", &RadioButton::disableSprite)
        .field("highLightColor", &RadioButton::highLightColor)
        .field("deflautColor", &RadioButton::deflautColor)
        .field("textStr", &RadioButton::textStr)
        .method("setDisable", &RadioButton::setDisable)
        .method("setEditable", &RadioButton::setEditable)
        .method("setText", &RadioButton::setText);
}

void RadioButton::onFirstFrame() {
    setDisable(isDisable);
    setSelected(isSelected);
    if (!textStr.empty()) setText(textStr);
}

void RadioButton::setSelected(bool selected) {
    showSprite(image_, selected ? selectedSprite : defaultSprite);
    if (caption_) caption_->setColor(selected ? highLightColor : deflautColor);
    isSelected = selected;
}

// Disabling also blocks clicks, but passing false only brings back the default picture;
// setEditable(true) is what makes the button clickable again.
void RadioButton::setDisable(bool disable) {
    showSprite(image_, disable ? disableSprite : defaultSprite);
    if (button_ && disable) button_->setInteractable(false);
    isDisable = disable;
}

void RadioButton::setEditable(bool enable) {
    if (button_) button_->setInteractable(enable);
    editable = enable;
}

void RadioButton::setText(const std::string& str) {
    if (!caption_) return;
    textStr = str;
    caption_->setText(textStr);
}

// ---- Stepper

void Stepper::describe(Type<Stepper>& type) {
    type.field("minLimit", &Stepper::minLimit)
        .field("maxLimit", &Stepper::maxLimit)
        .field("currentValue", &Stepper::currentValue)
        .field("stepLength", &Stepper::stepLength)
        .method("init", &Stepper::init)
        .method("setup", &Stepper::setup)
        .method("setStepLength", &Stepper::setStepLength)
        .method("getCurrenValue", &Stepper::getCurrenValue)
        .method("show", &Stepper::show);
}

void Stepper::onCreated() {
    decrease_ = node().find<Button>("DecreaseBtn");
    increase_ = node().find<Button>("IncreaseBtn");
    input_ = node().find<InputField>("InputField");
}

void Stepper::onFirstFrame() {
    if (decrease_) decrease_->onClick.add(bind(this, &Stepper::decrease));
    if (increase_) increase_->onClick.add(bind(this, &Stepper::increase));
    if (input_) input_->onEndEdit.add(bind(this, &Stepper::onInputEnd));
}

void Stepper::init(int min, int max, int current, int stepLen) {
    setup(min, max, current);
    // A step of 0 or less is ignored by setStepLength, so the earlier step stays.
    setStepLength(stepLen);
}

void Stepper::setup(int min, int max, int current) {
    minLimit = min, maxLimit = max, currentValue = current;
    // One negative number is enough to turn the stepper into a fixed 0.
    if (min < 0 || max < 0 || current < 0) {
        minLimit = maxLimit = currentValue = 0;
        reset();
        return;
    }
    // A range without room collapses to its maximum: 5 to 3 makes both limits and the value 3.
    // This also keeps std::clamp from getting a lower bound above the upper one, which it does not
    // allow.
    if (min >= max) minLimit = maxLimit = currentValue = max;
    else currentValue = std::clamp(current, min, max);
    // No callback here, so setting up the stepper does not look like a change by the user.
    updateValue(currentValue, false);
}

void Stepper::intWithShowData(int current, const std::vector<std::string>& items) {
    if (items.empty()) return;
    // The words go in before setup, because setup already shows the current one through
    // getShowStr.
    showDataList.insert(showDataList.end(), items.begin(), items.end());
    setup(0, static_cast<int>(items.size()) - 1, current);
    stepLength = 1;
}

void Stepper::setStepLength(int len) {
    if (len > 0) stepLength = len;
}

void Stepper::show() { node().setActive(true); }

// Without words this is the number itself; with the words "low" and "high" a value of 1 gives
// "high", and an index outside the list gives an empty text.
std::string Stepper::getShowStr() const {
    if (showDataList.empty()) return std::to_string(currentValue);
    if (currentValue < 0 || static_cast<std::size_t>(currentValue) >= showDataList.size()) return "";
    return showDataList[currentValue];
}

void Stepper::reset() {
    currentStr = getShowStr();
    if (input_) input_->setTextWithoutNotify(currentStr);
}

// A value outside the limits is refused, not clamped: with 0 to 10, typing 15 puts the old value
// back in the field.
void Stepper::updateValue(int value, bool needCallback) {
    if (value < minLimit || value > maxLimit) return reset();
    currentValue = value;
    reset();
    if (needCallback && valueChangeCallback) valueChangeCallback(currentValue);
}

void Stepper::decrease() {
    // Clamped before the call, so a value of 2 with a step of 5 goes to a minimum of 0 instead of
    // being refused. At the limit the callback still runs, with the value unchanged.
    updateValue(std::max(currentValue - stepLength, minLimit), true);
    show();
}

void Stepper::increase() {
    updateValue(std::min(currentValue + stepLength, maxLimit), true);
    show();
}

// A number is tried before the words, so with words in the list a typed "1" is an index. A word
// has to match exactly, and a repeated one gives its first place.
void Stepper::onInputEnd(const std::string& text) {
    int number = 0;
    if (text.empty()) reset();
    else if (readInt(text, number)) updateValue(number, true);
    else if (auto it = std::find(showDataList.begin(), showDataList.end(), text); it != showDataList.end())
        updateValue(static_cast<int>(it - showDataList.begin()), true);
    else reset();
    show();
}

} // namespace pellomar
