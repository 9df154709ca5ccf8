// The strip of buttons a lesson resource hangs on itself: recognise, play (showing play, pause or loading) and close.
// The strip does not act on its buttons; the resource that receives it lays it out for its type and attaches its own
// click handlers to `recognizeObj`, `playObj` and `removeObj`.
//
//   curItemOperate = itemOperate;
//   itemOperate->addToItem(node(), ResourceType_Audio, ItemOperate::kBelowAnchors, ItemOperate::kBelowPivot, {0, 0});
//   ClickListener::Get(*itemOperate->playObj).onClick = bind(this, &AudioView::togglePlay);
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>

namespace pellomar {

template <class T>
class Type;
class Image;

class ItemOperate : public Behaviour {
public:
    static constexpr const char* kTemplate = "lesson/overlay/item_operate.lua";
    /// Each visible button is this wide.
    static constexpr float kButtonWidth = 120;

    /// Under the resource's bottom-right corner, right edges aligned.
    static constexpr glm::vec2 kBelowAnchors{1, 0};
    static constexpr glm::vec2 kBelowPivot{1, 1};
    /// On top of the resource's top-right corner, right edges aligned.
    static constexpr glm::vec2 kAboveAnchors{1, 1};
    static constexpr glm::vec2 kAbovePivot{1, 0};

    enum PlayStatus { Stopped = 0, Playing = 1, Loading = 2 };

    static void describe(Type<ItemOperate>& type);

    /// A hidden strip at the root of the active scene; null when the template cannot be made.
    static ItemOperate* Create();

    Node& getGameObject() { return node(); }
    /// Shows the buttons the resource type needs, hangs the strip on `parent` and shows it.
    void addToItem(Node& parent, int resType, glm::vec2 anchorsPoint, glm::vec2 pivot, glm::vec2 vPosition);
    /// The strip as a lone close button.
    void addCloseToItem(Node& parent, glm::vec2 anchorsPoint, glm::vec2 pivot, glm::vec2 vPosition);
    /// 1 playing (the pause picture), 2 loading, anything else stopped (the play picture).
    void setPlayStatus(int s);
    /// Takes the place of the strip `current` holds, which is destroyed when it is another one.
    void replace(Ref<ItemOperate>& current);
    /// What a tap on each button does; a button the strip lacks is left.
    void onButtons(Callback<void()> remove, Callback<void()> play, Callback<void()> recognize);
    void registerOpreateCallback() {}
    /// Takes a tap on the strip outside its buttons, and ignores it.
    void onClick(Node& obj) {}

    Ref<Node> recognizeObj;
    Ref<Node> divObj1;
    Ref<Node> playObj;
    Ref<Node> divObj2;
    Ref<Node> removeObj;
    bool needRecognize = false;
    bool needPlay = false;
    Ref<Image> playImg;
    Ref<Image> pauseImg;
    Ref<Image> loadImg;

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    void place(Node& parent, glm::vec2 anchorsPoint, glm::vec2 pivot, glm::vec2 vPosition, int buttons);
};

/// Which buttons a resource type shows on its strip.
struct ItemOperateButtons {
    bool recognize = false;
    bool play = false;
};
ItemOperateButtons itemOperateButtonsFor(int resType);

} // namespace pellomar
