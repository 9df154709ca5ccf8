/*
 * Keeps a whole number inside a range and in step with the text field that shows it. The two
 * buttons and outside callers go through SetNumber, which writes the field; its change event leads
 * to onText, which settles the value, corrects the field and raises onValueChanged.
 */
#include "practice/stave/number_input.h"

#include "platform/script/type.h"
#include "platform/ui/controls/input_field.h"
#include "ui/input/click_listener.h"

#include <algorithm>
#include <charconv>

namespace pellomar {

int stepperValue(const std::string& text, int minNumber, int maxNumber, int last) {
    if (text.empty()) return minNumber;
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Parsing has to reach the end of the text: "12a" stops at the "a" and gives `last`, as does a
    // number too large for an int.
    if (error != std::errc() || end != text.data() + text.size()) return last;
    // The inner max keeps the bounds in the order std::clamp requires: a minimum of 5 with a
    // maximum of 3 gives 5.
    return std::clamp(n, minNumber, std::max(minNumber, maxNumber));
}

void NumberInput::describe(Type<NumberInput>& type) {
    type.field("minNumber", &NumberInput::minNumber)
        .field("maxNumber", &NumberInput::maxNumber)
        .field("defaultNumber", &NumberInput::defaultNumber)
        .field("input", &NumberInput::input)
        .field("lessButton", &NumberInput::lessButton)
        .field("plusButton", &NumberInput::plusButton)
        .method("SetNumber", &NumberInput::SetNumber)
        .method("onLess", &NumberInput::onLess)
        .method("onPlus", &NumberInput::onPlus);
}

void NumberInput::onCreated() {
    value_ = std::clamp(defaultNumber, minNumber, std::max(minNumber, maxNumber));
    if (input) {
        input->setTextWithoutNotify(std::to_string(value_));
        input->onValueChanged.add(bind(this, &NumberInput::onText));
        input->onEndEdit.add(bind(this, [this](const std::string&) { onValueChanged(value_); }));
    }
    if (lessButton) ClickListener::Get(*lessButton).onClickAction = bind(this, &NumberInput::onLess);
    if (plusButton) ClickListener::Get(*plusButton).onClickAction = bind(this, &NumberInput::onPlus);
}

void NumberInput::SetNumber(int n) {
    if (input) input->setText(std::to_string(n));
    else onText(std::to_string(n));
}

void NumberInput::onLess() { SetNumber(std::max(minNumber, value_ - 1)); }
void NumberInput::onPlus() { SetNumber(std::min(maxNumber, value_ + 1)); }

void NumberInput::onText(const std::string& text) {
    value_ = stepperValue(text, minNumber, maxNumber, value_);
    // In a range of 1 to 8, typing 20 gives 8 and rewrites the field; the silent setter keeps this
    // from running onText again.
    if (input && input->text() != std::to_string(value_)) input->setTextWithoutNotify(std::to_string(value_));
    onValueChanged(value_);
}

} // namespace pellomar
