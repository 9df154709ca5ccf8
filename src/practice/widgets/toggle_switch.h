// A small on/off switch: a tap flips it, tells one listener the new state and shows one of two pictures. The tuners
// use it for automatic string choice and set it from code without hearing back.
#pragma once

#include "core/base/delegate_model.h"
#include "platform/scene/behaviour.h"

namespace pellomar {

class Image;
class Sprite;
class Text;
struct PointerEvent;
template <class T>
class Type;

class ToggleSwitch final : public Behaviour {
public:
    using BoolCallback = DelegateModel::BoolCallback;
    static void describe(Type<ToggleSwitch>& type);

    /// One listener at a time; a later call replaces it.
    void setCallBack(BoolCallback callback) { switchCallback = std::move(callback); }
    /// Shows the state without telling the listener.
    void setTurnOn(bool on);
    bool isToggleOn() const { return isTrunOn; }
    void onClick(Node& tapped, PointerEvent& data);
    void updateUI();

    Ref<Node> backgroudObj;
    Ref<Node> textObj;
    Ref<Image> bgImg;
    Ref<Text> text;
    Ref<Sprite> turnOnSprite;
    Ref<Sprite> turnOffSprite;
    bool isTrunOn = true;
    BoolCallback switchCallback;

protected:
    void onCreated() override;
    void onFirstFrame() override;
};

} // namespace pellomar
