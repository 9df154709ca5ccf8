// The way into the drawn fingerboard: a panel that slides in over the chord library and lists the chords chosen so
// far as small diagrams, each with a wiggling delete button; a long press and a drag moves a chord to another place,
// a quick drag scrolls the list. OK opens the mode panel, whose OK opens the fingerboard.
#pragma once

#include "notation/tablature/chord_node_infor.h"
#include "platform/base/color.h"
#include "platform/scene/behaviour.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Text;
class RectTransform;
class UIWarpContent;
struct PointerEvent;

/// The mode panel: free or timed practice, OK and close.
class SimulateFBSelectModePanel final : public Behaviour {
public:
    static void describe(Type<SimulateFBSelectModePanel>& type);

    void Show();
    void Hide();
    void OnBtnClick(Node& clicked);

    Ref<Text> fixBtnText, freeBtnText;
    Color c1 = Color::rgb(0x838EF6), c2 = palette::white;

protected:
    void onEnabled() override;

private:
    void bindButtons();

    std::vector<Ref<Node>> btnArr;
    bool bound = false;
};

class SimulateFingerboardEntranceCtr final : public Behaviour {
public:
    static constexpr const char* kEmptySelection = "请添加和弦组～";
    static constexpr const char* kItemTemplate = "Prefabs/Chords/ChordNodeItem";

    static void describe(Type<SimulateFingerboardEntranceCtr>& type);
    /// The entrance of the scene on screen, for the chord library that hosts it.
    static inline Ref<SimulateFingerboardEntranceCtr> current;

    void Show();
    void Hide();
    void OnChordNodeChange(const ChordNodeInfor& infor, bool isAdd);
    void OnInit(Node& view, int index);
    Node* GetWarpItem(int index);
    bool shown() const { return isShow; }

    Ref<UIWarpContent> warp;
    Ref<RectTransform> contentTrans;
    Ref<SimulateFBSelectModePanel> selectModePanel;
    Ref<Node> okButtonObj;
    Ref<Node> closeTemplate;
    Ref<Node> tipObj;

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    /// What a filled list item knows while it is shown.
    struct Item {
        Ref<Node> view;
        ChordNodeInfor infor;
        int index = 0;
        float pointStartTime = 0;
        int dragType = 0; // 0 none, 1 reorder, 2 scroll
        int index1 = -1, index2 = 1;
    };
    Item* itemOf(const Node& view);
    Routine DelaySetScale(Ref<RectTransform> rect, float time);
    void onOk();
    void onDelete(Node& view);
    void onPointerDown(Node& view, PointerEvent& e);
    void onPointerUp(Node& view, PointerEvent& e);
    void onBeginDrag(Node& view, PointerEvent& e);
    void onDrag(Node& view, PointerEvent& e);
    void onEndDrag(Node& view, PointerEvent& e);
    float slotX(int index);

    bool isShow = false;
    std::vector<Item> items;
    Routine scaleCorout;
};

} // namespace pellomar
