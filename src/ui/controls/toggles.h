// Small controls of the settings panels: a check box and a radio button that flip on every click, and a stepper of
// whole numbers (or of a list of texts) with minus, plus and a text field. Each finds its parts by child name and
// tells its panel through one callback.
#pragma once

#include "platform/base/callback.h"
#include "platform/base/color.h"
#include "platform/scene/behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class Text;
class Sprite;
class Button;
class InputField;

/// What the two toggles share: a sprite ("Image") and an optional caption ("Text") that show the state, and the
/// button on their own object, which flips the state on every click and tells the panel.
class FlipToggle : public Behaviour {
public:
    using onValueChanged = Callback<void(bool check)>;
    static void describe(Type<FlipToggle>& type);

    void setValueChangedCallback(onValueChanged callback) { valueChangedCallback = std::move(callback); }
    /// Shows the state; raises nothing.
    virtual void setSelected(bool selected) = 0;

    bool isSelected = false;
    std::shared_ptr<Sprite> defaultSprite, selectedSprite;
    onValueChanged valueChangedCallback;

protected:
    void onCreated() override;

    Ref<Image> image_;
    Ref<Text> caption_;
    Ref<Button> button_;

private:
    void onClick();
};

/// An on/off toggle with a sprite and an optional caption for each state.
class CheckBox : public FlipToggle {
public:
    static void describe(Type<CheckBox>& type);

    void setSelected(bool selected) override;
    void setEnable(bool enable);

    bool isEnable = true;
    std::string defaultStr, selectedStr;

protected:
    void onFirstFrame() override;
};

/// A toggle with a selected look and a caption colour that follows the state, and a disabled look. It flips on every
/// click and knows of no other radio button.
class RadioButton : public FlipToggle {
public:
    static void describe(Type<RadioButton>& type);

    void setSelected(bool selected) override;
    void setDisable(bool disable);
    void setEditable(bool enable);
    void setText(const std::string& str);

    bool isDisable = false;
    bool editable = true;
    std::shared_ptr<Sprite> disableSprite;
    Color highLightColor = Color::rgb(0x8490FA);
    Color deflautColor = Color::rgb(0xFFFFFF);
    std::string textStr;

protected:
    void onFirstFrame() override;
};

/// A whole number between limits, or an index into a list of texts shown instead of numbers (children
/// "DecreaseBtn", "IncreaseBtn", "InputField").
class Stepper : public Behaviour {
public:
    using StepperCallback = Callback<void(int currentValue)>;
    static void describe(Type<Stepper>& type);

    void init(int min, int max, int current, int stepLen);
    /// Takes the limits and value, clamped; raises nothing.
    void setup(int min, int max, int current);
    /// Appends the texts to those shown (it does not replace them) and steps through them by index.
    void intWithShowData(int current, const std::vector<std::string>& items);
    void setStepLength(int len);
    int getCurrenValue() const { return currentValue; }
    void setAdjustTimeCallback(StepperCallback callback) { valueChangeCallback = std::move(callback); }
    void show();

    void decrease();
    void increase();
    /// The end of editing the text field.
    void onInputEnd(const std::string& text);

    int minLimit = 0, maxLimit = 0, currentValue = 0, stepLength = 1;
    std::string currentStr;
    std::vector<std::string> showDataList;
    StepperCallback valueChangeCallback;

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    std::string getShowStr() const;
    void updateValue(int value, bool needCallback);
    void reset();
    Ref<Button> decrease_, increase_;
    Ref<InputField> input_;
};

} // namespace pellomar
