// A small immediate-mode GUI for developer pages. A page writes its controls as calls, every frame, in the order
// they show: `if (gui.button("连接蓝牙")) link();`. Behind the calls stand ordinary nodes, one a control, named by
// its label (or by the name it is given) and kept from frame to frame, so that taps, the look check and scenarios
// find them by that name; a control a frame no longer writes is hidden, and shows again when it is written again.
//
// Controls flow down a column, or across a row (wrapping at the row's width); a scroll view and an area are
// columns of their own, and a fixed rectangle places one control anywhere in the current column without moving
// its flow. Sizes are design units, from the top left of the area, y downwards.
#pragma once

#include "platform/base/color.h"
#include "platform/scene/behaviour.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Node;
class Text;

enum class GuiAlign { Left, Center, Right };

/// A fixed rectangle in the current column: from its top left, y downwards.
struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

/// A control's size (0: the style's default, or what its words need) and the name its node takes in place of the
/// label, for a control whose words change.
struct GuiBox {
    float width = 0;
    float height = 0;
    std::string name;
};

struct GuiStyle {
    float fontSize = 26;
    GuiAlign alignment = GuiAlign::Center;
    Color textColor = palette::ink;
    /// The face of buttons; fields and toggles are white.
    Color fill = palette::sky;
    /// Buttons, fields and toggles: a finger's height.
    float lineHeight = 88;
    float spacing = 12;
    /// Room between a button's words and its edge.
    float padding = 18;
};

class ImmediateGui {
public:
    /// Controls go under `root`, which has a UI rectangle; `owner` owns the controls' handlers.
    ImmediateGui(Object& owner, Node& root);
    ~ImmediateGui();
    ImmediateGui(const ImmediateGui&) = delete;

    /// A frame's calls go between these two; `end` hides what the frame did not write.
    void begin();
    void end();

    GuiStyle style;
    void setFontSize(float size) { style.fontSize = size; }
    void setAlignment(GuiAlign a) { style.alignment = a; }
    void setColor(Color c) { style.textColor = c; }
    void setFill(Color c) { style.fill = c; }

    /// Words; without a width a label in a column takes the column's width and wraps.
    void label(const std::string& text, const GuiBox& box = {});
    void label(const GuiRect& rect, const std::string& text, const std::string& name = {});
    /// Whether the button was tapped since the frame before.
    bool button(const std::string& label, const GuiBox& box = {});
    bool button(const GuiRect& rect, const std::string& label, const std::string& name = {});
    /// The field's text: `text` as the page holds it, or what was typed since the frame before.
    std::string textField(const std::string& name, const std::string& text, const GuiBox& box = {});
    /// The toggle's value: `on` as the page holds it, or the new value when it was tapped since the frame before.
    bool toggle(const std::string& label, bool on, const GuiBox& box = {});
    /// Empty room along the flow.
    void space(float units);

    void beginRow();
    void endRow();
    /// A column of its own, `box` large, that scrolls up and down when its controls are taller.
    void beginScroll(const std::string& name, const GuiBox& box);
    void endScroll();
    /// A column of its own in a fixed rectangle.
    void beginArea(const std::string& name, const GuiRect& rect);
    void endArea();

    /// The node of a control of the current frame's column by its name, or null.
    Node* controlNode(const std::string& name) const;
    /// The width left in the current column or row.
    float widthLeft() const;
    /// How far down the current column's controls reach so far, from its top: what a page sizes its box by.
    float heightUsed() const;

private:
    enum class Kind { Label, Button, Field, Toggle, Scroll, Area };
    struct Control;
    struct Frame;

    Control& control(Kind kind, const std::string& name);
    void make(Control& c, Node& parent, const std::string& name);
    /// Where the next control of that size goes in the flow; advances the flow.
    GuiRect flow(float width, float height);
    void place(Control& c, const GuiRect& rect);
    void dress(Control& c, const std::string& words, bool button);
    float wordsWidth(Control& c, const std::string& words);
    Frame& top();
    const Frame& top() const;
    void pushColumn(Node& parent, std::string path, const GuiRect& rect, bool scroll);
    Frame popColumn();

    Object& owner_;
    Ref<Node> root_;
    std::unordered_map<std::string, std::unique_ptr<Control>> controls_;
    std::vector<Frame> frames_;
    std::unordered_map<std::string, int> namesThisFrame_;
};

/// A developer page: a behaviour that writes its controls in `onGui` every frame.
class GuiPage : public Behaviour {
public:
    static void describe(Type<GuiPage>& type);
    ~GuiPage() override;

    /// Where the controls go: the page's own node when not set.
    Ref<Node> guiRoot;

    ImmediateGui* gui() const { return gui_.get(); }

protected:
    virtual void onGui(ImmediateGui& gui) {}
    void onFrame() override;

private:
    std::unique_ptr<ImmediateGui> gui_;
};

} // namespace pellomar
