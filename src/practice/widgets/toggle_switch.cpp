/*
 * Keeps one boolean that a tap inverts and setTurnOn overwrites; both paths end in updateUI, which
 * picks the picture, and the tap alone reports to the callback.
 */
#include "practice/widgets/toggle_switch.h"

#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/script/type.h"
#include "ui/input/listeners.h"

namespace pellomar {

void ToggleSwitch::describe(Type<ToggleSwitch>& type) {
    type.field("turnOnSprite", &ToggleSwitch::turnOnSprite)
        .field("turnOffSprite", &ToggleSwitch::turnOffSprite)
        .field("isTrunOn", &ToggleSwitch::isTrunOn)
        .method("setTurnOn", &ToggleSwitch::setTurnOn)
        .method("isToggleOn", &ToggleSwitch::isToggleOn)
        .method("updateUI", &ToggleSwitch::updateUI);
}

void ToggleSwitch::onCreated() {
    backgroudObj = Ref<Node>(node().find("background"));
    textObj = Ref<Node>(node().find("Text"));
    if (backgroudObj) bgImg = Ref<Image>(backgroudObj->get<Image>());
    if (textObj) text = Ref<Text>(textObj->get<Text>());
}

void ToggleSwitch::onFirstFrame() { EventTriggerListener::Get(node()).onClick = bind(this, &ToggleSwitch::onClick); }

void ToggleSwitch::onClick(Node&, PointerEvent&) {
    isTrunOn = !isTrunOn;
    // Runs before the redraw, so if the callback calls setTurnOn, the updateUI below still draws
    // the final value.
    if (switchCallback) switchCallback(isTrunOn);
    updateUI();
}

void ToggleSwitch::setTurnOn(bool on) {
    isTrunOn = on;
    updateUI();
}

void ToggleSwitch::updateUI() {
    Image* image = bgImg.get();
    Sprite* sprite = isTrunOn ? turnOnSprite.get() : turnOffSprite.get();
    if (!image || !sprite) return;
    // Aliasing an empty shared_ptr gives a pointer that owns nothing: the image does not keep the
    // sprite alive, so the sprite must outlive its use there.
    image->setSprite(std::shared_ptr<Sprite>(std::shared_ptr<Sprite>(), sprite));
    image->setNativeSize();
}

} // namespace pellomar
