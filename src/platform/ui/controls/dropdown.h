// A drop-down: a caption showing the chosen option, and a list that opens below it on a tap.
#pragma once

#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"

#include <memory>

namespace pellomar {

class Text;
class Image;
class Sprite;

struct DropdownOption {
    std::string text;
    std::shared_ptr<Sprite> image;
};

class Dropdown : public Selectable, public PointerClickHandler, public RectListener {
public:
    static void describe(Type<Dropdown>& type);

    std::vector<DropdownOption> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Event<int> onValueChanged;
    /// Height of one row of the open list.
    float itemHeight = 88;

    int value() const { return value_; }
    /// Raises `onValueChanged` when the value changes; out-of-range values clamp.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    void addOptions(const std::vector<std::string>& texts);
    /// The options' texts, for templates: `choices = {"Do", "Re", "Mi"}`.
    std::vector<std::string> choices() const;
    void setChoices(std::vector<std::string> texts);
    void clearOptions();
    void refreshShownValue();
    void show();
    void hide();
    bool isShown() const { return static_cast<bool>(list_); }
    /// The node of the open list, for tests and scenarios.
    Node* list() const { return list_.get(); }

    void onPointerClick(PointerEvent& e) override;
    void onRectChanged() override;

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    // The parts of the open list.
    Node& addBlocker(Node& root);
    void addCard(Node& list);
    /// A viewport and content for a list taller than the room it has; returns the content, where the rows go.
    Node& addScrollingRows(Node& list, float height, float shown);
    /// How the open list sets its entries: the list's width, one text size for every row, and each entry's text
    /// as its row shows it, on at most two lines.
    struct RowLook {
        float width = 0;
        float size = 0;
        std::vector<std::string> texts;
    };
    /// The largest size at which every entry fits a row of a list as wide as the control; where none does down to
    /// the smallest, the list widens, up to `widest` (0: no bound).
    RowLook rowLook(float width, float widest) const;
    void addRow(Node& rows, int index, float textSize, const std::string& shown);
    /// Sets the caption as a row of the open list is set, in the caption's own box.
    void fitCaption(Text& caption, const std::string& name);
    void set(int v, bool notify);
    void choose(int index);
    int value_ = 0;
    Ref<Node> list_;
    Ref<Node> blocker_;
};

} // namespace pellomar
