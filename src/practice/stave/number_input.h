// A whole-number stepper: minus button, text field, plus button. The loop range's start and end measures use it.
#pragma once

#include "platform/base/event.h"
#include "platform/scene/behaviour.h"

#include <optional>
#include <string>

namespace pellomar {

template <class T>
class Type;
class InputField;

/// The value a stepper's text stands for: an empty text is the minimum, anything else clamped to the range; text that
/// is not a whole number keeps the last value.
int stepperValue(const std::string& text, int minNumber, int maxNumber, int last);

class NumberInput final : public Behaviour {
public:
    static void describe(Type<NumberInput>& type);

    void SetNumber(int n);
    int GetNumer() const { return value_; }
    void onLess();
    void onPlus();

    int minNumber = 0, maxNumber = 99, defaultNumber = 0;
    /// Raised with the value whenever the text changed or its editing ended.
    using OnNumerChangeEvent = Event<int>;
    OnNumerChangeEvent onValueChanged;
    Ref<InputField> input;
    Ref<Node> lessButton, plusButton;

protected:
    void onCreated() override;

private:
    void onText(const std::string& text);
    int value_ = 0;
};

} // namespace pellomar
