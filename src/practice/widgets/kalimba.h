// The kalimba on screen: one tine per rule, the lowest in the middle and higher ones alternating outwards, each a
// little shorter. Each tine is a KeyButton that shows its note name and numbered-notation digit.
#pragma once

#include "platform/base/color.h"
#include "practice/tuner/pitch_util.h"
#include "practice/widgets/tuner_key.h"

#include <vector>

namespace pellomar {

class Text;

class KeyButton final : public TunerKey {
public:
    static void describe(Type<KeyButton>& type);

    void OnClick(Node& tapped);
    void check(bool checked) override;
    void setSelect(bool selected) override;
    void setEnable(bool enable) override;
    void setStringName(const std::string& name, const std::string& resName) override;

    Ref<Node> nameObj;
    Ref<Node> name1Obj;
    Ref<Node> bgImgObj;
    Ref<Node> selectedFlagObj;
    Color clorCheck{119 / 255.0f, 60 / 255.0f, 1, 1};
    Color clorName{51 / 255.0f, 51 / 255.0f, 51 / 255.0f, 1};

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    void colour(Node* node, Color c);
};

/// The numbered-notation digit of a key's picture name: "5_1" is 5 with one dot above (an octave up), the dots on a
/// line of their own ("•\n5") so that they stand clear of the digit.
std::string kalimbaDigitText(const std::string& resName);

class Kalimba final : public Behaviour {
public:
    static void describe(Type<Kalimba>& type);

    void setTunerRule(const std::vector<TunerRule>& rules);
    void setTunerInfo(const TunerInfo& info);
    void initItemUI(const std::vector<TunerRule>& rules);
    void clearItem() {}
    void updateStringName() {}

    std::vector<TunerRule> defaultRule;
    Ref<Node> keyButtonObj;
    Ref<Node> contentObj;
    std::vector<TunerRule> ruleArr;

protected:
    void onCreated() override;
};

} // namespace pellomar
