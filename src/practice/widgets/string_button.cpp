/*
 * Drives a string's button: the look-up of its child nodes, taps, background sprite, name and
 * colours. A tap flips isChecked, calls stringClick, then lets check repaint. In check the
 * background follows two flags: checked wins, then selected (done), then plain. Live mode
 * (inLiveMode above 0) affects the name's colour, not the choice of sprite.
 */
#include "practice/widgets/string_button.h"

#include "core/nodes/game_object_panel_extend.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/script/type.h"
#include "ui/input/listeners.h"

#include <cctype>

namespace pellomar {

namespace {
constexpr Color kLight{1, 1, 1, 1};
constexpr Color kDark{0.231f, 0.2f, 0.333f, 1}; // ink
constexpr float kDisabledAlpha = 0.4f;

Text* textOf(const Ref<Node>& node) { return node ? node->get<Text>() : nullptr; }
} // namespace

void TunerKey::describe(Type<TunerKey>& type) {
    type.field("isChecked", &TunerKey::isChecked)
        .field("isSelected", &TunerKey::isSelected)
        .field("isEnable", &TunerKey::isEnable)
        .field("StringIndex", &TunerKey::StringIndex);
}

void StringButton::describe(Type<StringButton>& type) {
    type.field("spUncheck", &StringButton::spUncheck)
        .field("spChecked", &StringButton::spChecked)
        .field("rightCheck", &StringButton::rightCheck)
        .field("inLiveMode", &StringButton::inLiveMode);
}

void StringButton::onCreated() { findChildren(); }

// Fills in just the references still empty, so it can be repeated; setStringName calls it again
// and so does not depend on onCreated having run. Parents come first: the flag is looked up under
// bgImg and the accidental under name1.
void StringButton::findChildren() {
    if (!bgImgObj) bgImgObj = Ref<Node>(node().find("bgImg"));
    if (!nameObj) nameObj = Ref<Node>(node().find("name"));
    if (!name1Obj) name1Obj = Ref<Node>(node().find("name1"));
    if (!selectedFlagObj && bgImgObj) selectedFlagObj = Ref<Node>(bgImgObj->find("SelectedFlagImg"));
    if (!subNameObj && name1Obj) subNameObj = Ref<Node>(name1Obj->find("Image"));
}

void StringButton::onFirstFrame() { EventTriggerListener::Get(node()).onClick = bind(this, &StringButton::OnClick); }

void StringButton::OnClick(Node&, PointerEvent&) {
    if (!isEnable) return;
    isChecked = !isChecked;
    // The callback may call check itself; isChecked is read again afterwards, so such a change
    // survives.
    if (stringClick) stringClick(StringIndex, isChecked);
    // The done mark stays in sight; only the flag is cleared.
    isSelected = false;
    check(isChecked);
}

void StringButton::showBackground(Sprite* sprite) {
    Image* image = bgImgObj ? bgImgObj->get<Image>() : nullptr;
    // This shared_ptr has no owner behind it and does not keep the sprite alive: something else
    // must hold the sprite for as long as the image shows it.
    if (image && sprite) image->setSprite(std::shared_ptr<Sprite>(std::shared_ptr<Sprite>(), sprite));
}

void StringButton::nameColour(bool dark) {
    for (Node* n : {nameObj.get(), name1Obj.get(), subNameObj.get()})
        if (n)
            if (Graphic* g = n->get<Graphic>()) g->setColor(dark ? kDark : kLight);
}

void StringButton::check(bool checked) {
    isChecked = checked;
    // While inactive, the new state is kept in isChecked alone; sprite and colours wait for a
    // later check.
    if (!node().activeInHierarchy()) return;
    if (checked) {
        showBackground(spChecked.get());
        nameColour(inLiveMode > 0);
        return;
    }
    // Asks the mark itself, because after a tap isSelected is already false here. In live mode a
    // visible mark then leaves the name's colour untouched.
    const bool doneShowing = selectedFlagObj && selectedFlagObj->activeSelf();
    // A string already tuned goes back to its done look, not the chosen one.
    showBackground(isSelected ? rightCheck.get() : spUncheck.get());
    if (inLiveMode > 0 && doneShowing) return;
    // Ink on the plain background, white on the done one.
    nameColour(inLiveMode > 0 || !isSelected);
}

void StringButton::setSelect(bool selected) {
    if (!selectedFlagObj) return;
    isSelected = selected;
    selectedFlagObj->setActive(selected);
    // Taking the mark away leaves the background as it is until the next check.
    if (!selected) return;
    showBackground(rightCheck.get());
    if (inLiveMode > 0) nameColour(true);
}

void StringButton::setEnable(bool enable) {
    isEnable = enable;
    const float alpha = enable ? 1.0f : kDisabledAlpha;
    for (Node* n : {nameObj.get(), name1Obj.get(), bgImgObj.get()})
        if (n) GameObjectPanelExtend::setAlpha(*n, alpha);
}

// "Bb3" shows B and ♭ in the two-part label; "E4" shows a lone E in the single one, and an empty
// name blanks it. One label is switched on and the other off, and the accidental, a child of
// name1, disappears with its parent.
void StringButton::setStringName(const std::string& name, const std::string&) {
    nameStr = name;
    findChildren();
    Text* single = textOf(nameObj);
    Text* letter = textOf(name1Obj);
    Text* accidental = textOf(subNameObj);
    // A letter with a flat or sharp; anything after the letter that is neither (an octave) is not shown.
    if (name.size() <= 1 || (name[1] != 'b' && name[1] != '#')) {
        if (single) single->setText(name.empty() ? "" : std::string(1, static_cast<char>(std::toupper(name[0]))));
        if (nameObj) nameObj->setActive(true);
        if (name1Obj) name1Obj->setActive(false);
        return;
    }
    if (letter) letter->setText(std::string(1, static_cast<char>(std::toupper(name[0]))));
    if (accidental) accidental->setText(name[1] == 'b' ? "♭" : "♯");
    if (name1Obj) name1Obj->setActive(true);
    if (nameObj) nameObj->setActive(false);
}

} // namespace pellomar
