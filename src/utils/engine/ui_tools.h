// UI helpers: a per-node pointer-event relay with one callback per event, pointer tests, a counting animation for
// number labels, a line breaker for texts, and a pulsing button.
#pragma once

#include "platform/base/callback.h"
#include "platform/input/event_system.h"
#include "platform/render/font.h"
#include "platform/scene/behaviour.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace pellomar {

class Text;
class TextMesh;

/// Relays the pointer and selection events of its node to callbacks. The mouse is the only button (left).
class CUGUI : public Behaviour,
              public PointerDownHandler,
              public PointerUpHandler,
              public PointerClickHandler,
              public PointerEnterHandler,
              public PointerExitHandler,
              public BeginDragHandler,
              public DragHandler,
              public EndDragHandler {
public:
    using Event = Callback<void(CUGUI&)>;
    /// The node's relay, added when it has none; `index_` becomes `index`.
    static CUGUI& Get(Node& node, int index);

    Event onClick, onClickLeft, onClickRight, onClickMiddle;
    Event onPress, onPressLeft, onPressRight, onPressMiddle;
    Event onInto, onleave;
    Event onLift, onLiftLeft, onLiftRight, onLiftMiddle;
    Event onSelect, onUpdateSelect;
    Event onDragBeginEvent, onDragEvent, onDragEndEvent;
    /// When set, drag events are forwarded to the drag handlers of this node.
    Ref<Node> o_dragRoot;
    int index_ = 0;
    /// The last pointer event, and the last selection notice.
    PointerEvent o_PointerEventData;
    struct SelectionEvent {
        Ref<Node> selected;
        bool updated = false;
    } o_BaseEventData;

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void onPointerClick(PointerEvent& e) override;
    void onPointerEnter(PointerEvent& e) override;
    void onPointerExit(PointerEvent& e) override;
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
};

/// Takes the selection notices for the `CUGUI` on its node (whose `onSelect` field holds the callback).
class CUGUISelection : public Component, public SelectHandler, public UpdateSelectedHandler {
public:
    void onSelect() override;
    void onUpdateSelected() override;
};

class CUITools {
public:
    static bool IsEditor() { return false; }
    /// The first touch, or the mouse.
    static glm::vec3 mousePosition();
    /// Whether a UI element on one of the layers (5 when none are given) is under the pointer.
    static bool IsClickUI(const std::vector<uint8_t>& layers);
    static bool IsClickUIObj(const std::function<bool(Node&)>& predicate);
};

/// Best fit for texts that may overflow both ways.
class CUGUITools {
public:
    /// The smallest size the pass shrinks a text to.
    static constexpr float kSmallestFontSize = 8;
    /// For every best-fit text of the loaded scenes that overflows both ways: shrinks it by steps of 1 until it fits
    /// its rectangle's width, then grows it while it is more than 10 narrower, up to its best-fit maximum.
    static void BatchRefreshTextSize();
    /// The same for one text; true when its size changed.
    static bool refreshTextSize(Text& text);
};

class CText {
public:
    /// Counts a label from `startValue` to `endValue` in thirty frame steps, whole numbers, then calls `endEvent`.
    static void TextChange(Callback<void(std::string)> text, float startValue, float endValue,
                           Callback<void()> endEvent = {});
    /// The message's width: the sum of its characters' advances.
    static float GetTextStringLength(const std::function<float(char32_t)>& advance, const std::string& message);
    static float GetTextStringLength(Text& text, const std::string& message);
    static float GetTextStringLength(const std::string& font, float fontSize, FontStyle fontStyle,
                                     const std::string& message);
    /// The advances of the font at the size and style, character by character.
    static std::function<float(char32_t)> fontAdvance(const std::string& font, float fontSize, FontStyle fontStyle);
    /// Breaks after the character whose advance makes a line reach `linefeedLength`; CR, LF and tabs are dropped.
    /// Rich-text tags ("<...>") are not measured.
    static std::string TextStringLinefeed(const std::function<float(char32_t)>& advance, const std::string& message,
                                          float linefeedLength, int& lineCount);
    static std::string TextStringLinefeed(const std::string& font, float fontSize, FontStyle fontStyle,
                                          const std::string& message, float linefeedLength, int& lineCount);
    /// For a world text: the length is in the text's own scale, and a layout element on the node gets the height of
    /// the lines.
    static std::string TextStringLinefeed(TextMesh& text, const std::string& message, float linefeedLength);
};

/// Pulses a button between scale 1 and 1.2 every half second while `isBeat` is set and the button is active.
class CButtonBeat : public Trackable {
public:
    explicit CButtonBeat(Node& button);
    bool isBeat = true;
    Ref<Node> o_button;
    /// The routine host that runs the pulse.
    Ref<Behaviour> o_Mono;
    bool o_isShow = false;

private:
    static Routine pulse(Ref<CButtonBeat> self);
};

} // namespace pellomar
