// What the tuners ask of one string or key button: checked (being measured), selected (tuned), enabled, and a tap
// report. The guitar and ukulele draw theirs as note letters by a peg (StringButton), the kalimba as its tines
// (KeyButton); the tuner panel sees only this.
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

template <class T>
class Type;

class TunerKey : public Behaviour {
public:
    using onStringClick = Callback<void(int index, bool check)>;
    static void describe(Type<TunerKey>& type);

    int index() const { return StringIndex; }
    void index(int value) { StringIndex = value; }
    void clickImpl(onStringClick click) { stringClick = std::move(click); }
    bool isCheck() const { return isChecked; }
    bool getIsSelected() const { return isSelected; }
    bool enabledForPractice() const { return isEnable; }
    const std::string& getStringName() const { return nameStr; }

    virtual void check(bool checked) = 0;
    virtual void setSelect(bool selected) = 0;
    virtual void setEnable(bool enable) = 0;
    /// Shows the note name; `resName` is the lower-case picture name (a letter, or a numbered-notation digit).
    virtual void setStringName(const std::string& name, const std::string& resName) = 0;

    bool isChecked = false;
    bool isSelected = false;
    bool isEnable = true;
    std::string nameStr;
    int StringIndex = 1;
    onStringClick stringClick;
};

} // namespace pellomar
