/*
 * Builds the kalimba's keys from tuning rules and paints their state. Kalimba empties its content
 * node, clones a template for each number reviseNew returns, then names and resets the KeyButton
 * on the clone. A tap flips the key, passes its index and new state to stringClick, and repaints
 * with whatever state the callback left. Checked, selected and enabled are separate states with
 * their own visuals: colours, a flag image and transparency.
 */
#include "practice/widgets/kalimba.h"

#include "core/nodes/game_object_panel_extend.h"
#include "platform/data/text.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "practice/tuner/kalimba_layout.h"
#include "practice/tuner/tuning_core.h"
#include "ui/input/click_listener.h"

namespace pellomar {

namespace {
constexpr float kDisabledAlpha = 0.4f;
constexpr Color kWhite{1, 1, 1, 1};
constexpr char kDotAbove[] = "\u2022"; // one per octave up
} // namespace

// "1_2" has 2 after the bar, so it becomes two dots, a line break and 1. A name without a bar, or
// with no number after it, yields the bare digit; the dots stop at three.
std::string kalimbaDigitText(const std::string& resName) {
    if (resName.empty()) return "";
    int octaves = 0;
    if (auto bar = resName.find('_'); bar != std::string::npos) octaves = std::atoi(resName.c_str() + bar + 1);
    std::string dots;
    for (int i = 0; i < octaves && i < 3; ++i) dots += kDotAbove;
    const std::string digit(1, resName[0]);
    return dots.empty() ? digit : dots + "\n" + digit;
}

void KeyButton::describe(Type<KeyButton>& type) {
    type.field("clorCheck", &KeyButton::clorCheck).field("clorName", &KeyButton::clorName);
}

void KeyButton::onCreated() {
    nameObj = Ref<Node>(node().find("name"));
    name1Obj = Ref<Node>(node().find("name1"));
    bgImgObj = Ref<Node>(node().find("bgImg"));
    if (bgImgObj) selectedFlagObj = Ref<Node>(bgImgObj->find("SelectedFlagImg"));
}

void KeyButton::onFirstFrame() { ClickListener::Get(node()).onClick = bind(this, &KeyButton::OnClick); }

void KeyButton::OnClick(Node&) {
    if (!isEnable) return;
    isChecked = !isChecked;
    if (stringClick) stringClick(StringIndex, isChecked);
    // The tuner may have changed the state in its answer.
    check(isChecked);
}

void KeyButton::colour(Node* n, Color c) {
    if (!n) return;
    if (Graphic* g = n->get<Graphic>()) g->setColor(c);
    for (auto& child : n->children())
        if (Graphic* g = child->get<Graphic>()) g->setColor(c);
}

// The flag is stored even while the key is inactive, but the colours are not applied; they follow
// at the next check made while it is active.
void KeyButton::check(bool checked) {
    isChecked = checked;
    if (!isActiveAndEnabled()) return;
    if (bgImgObj)
        if (Graphic* g = bgImgObj->get<Graphic>()) g->setColor(checked ? clorCheck : kWhite);
    colour(nameObj.get(), checked ? kWhite : clorName);
    colour(name1Obj.get(), checked ? kWhite : clorName);
}

void KeyButton::setSelect(bool selected) {
    // Without the flag image, isSelected keeps its old value too.
    if (!selectedFlagObj) return;
    isSelected = selected;
    selectedFlagObj->setActive(selected);
}

// isEnable is what makes OnClick ignore taps; the transparency is the visible sign, set on direct
// children as well.
void KeyButton::setEnable(bool enable) {
    isEnable = enable;
    const float alpha = enable ? 1.0f : kDisabledAlpha;
    for (Node* n : {nameObj.get(), name1Obj.get(), bgImgObj.get()}) {
        if (!n) continue;
        GameObjectPanelExtend::setAlpha(*n, alpha);
        for (auto& child : n->children()) GameObjectPanelExtend::setAlpha(*child, alpha);
    }
}

void KeyButton::setStringName(const std::string& name, const std::string& resName) {
    nameStr = name;
    if (name1Obj)
        if (Text* t = name1Obj->get<Text>()) t->setText(name);
    if (nameObj)
        if (Text* t = nameObj->get<Text>()) t->setText(kalimbaDigitText(resName));
}

void Kalimba::describe(Type<Kalimba>& type) {
    type.field("keyButtonObj", &Kalimba::keyButtonObj).field("contentObj", &Kalimba::contentObj);
}

void Kalimba::onCreated() {
    if (defaultRule.empty()) defaultRule = kalimbaRules17();
    if (!defaultRule.empty()) setTunerRule(defaultRule);
}

void Kalimba::setTunerRule(const std::vector<TunerRule>& rules) {
    if (rules.empty()) return;
    ruleArr = rules;
    initItemUI(ruleArr);
}

void Kalimba::setTunerInfo(const TunerInfo& info) {
    // A null or empty result leaves the present keys in place.
    if (auto rules = PitchUtil::initSpecialTuner(info, 20); rules && !rules->empty()) setTunerRule(*rules);
}

// The template must sit outside the content node, whose children are destroyed before the cloning
// starts.
void Kalimba::initItemUI(const std::vector<TunerRule>& rules) {
    if (rules.empty() || !contentObj || !keyButtonObj) return;
    Node& content = *contentObj;
    while (content.childCount() > 0) destroyNow(content.child(content.childCount() - 1));
    // The numbers count from 1: number 1 shows rules[0] and is named StringName1. Their order here
    // is the order in which the keys are cloned into the content node.
    for (int a : reviseNew(static_cast<int>(rules.size()))) {
        Node& key = clone(*keyButtonObj, &content);
        key.setName("StringName" + std::to_string(a));
        // Activated before the call to check below, which skips painting on an inactive key.
        key.setActive(true);
        GameObjectPanelExtend::setContentSizeY(key, static_cast<float>(kalimbaKeyHeight(a)));
        if (auto* button = key.get<KeyButton>()) {
            const TunerRule& rule = rules[static_cast<std::size_t>(a - 1)];
            button->setStringName(rule.name, lowerAscii(rule.resName));
            button->check(false);
            button->setSelect(false);
        }
    }
}

} // namespace pellomar
