/*
 * Turns typed rows of numbers into a hand pose. On the first frame it collects the input rows
 * below its own node and finds the hand and camera in the scene's world. Each press of the button
 * then reads the rows into a grid that persists between presses, reads the extra number and passes
 * both to the hand. Text that does not parse leaves older grid values standing.
 */
#include "devscenes/fingering/input_field_ctr.h"

#include "core/scenes/zq_scene_manager.h"
#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "platform/render/world_view.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"
#include "platform/ui/controls/input_field.h"
#include "practice/fingering/camera_point_set.h"
#include "practice/fingering/left_hand_gesture_mgr.h"
#include "ui/lists/drag_scroll_rect.h"
#include "utils/text/typed_number.h"

#include <functional>

namespace pellomar {

namespace {
constexpr int kStrings = 6;

// Walks the tree depth first and adds a node's row before those below it, so the rows come out in
// scene order.
void collectRows(Node& n, std::vector<Ref<MyInputField>>& out) {
    if (auto* row = n.get<MyInputField>()) {
        // A row's two fields are its own, in child order, unless the scene named them.
        if (row->inp.empty())
            for (const auto& child : n.children())
                if (auto* field = child->get<InputField>()) row->inp.emplace_back(field);
        out.emplace_back(row);
    }
    for (const auto& child : n.children()) collectRows(*child, out);
}

// A missing field or an empty reference reads as empty text, so a row with fewer than two fields
// causes no out-of-range access.
std::string fieldText(const std::vector<Ref<InputField>>& fields, std::size_t i) {
    return i < fields.size() && fields[i] ? fields[i]->text() : std::string();
}
} // namespace

void readHandRows(const std::vector<TypedHandRow>& rows, HandGrid& grid) {
    for (const TypedHandRow& row : rows) {
        // The check must precede the cast to an unsigned index: -1 would turn into a huge one.
        if (row.xianNum < 0 || row.xianNum >= kStrings) continue;
        auto& cells = grid[static_cast<std::size_t>(row.xianNum)];
        const auto fret = wholeNumber(row.fret);
        if (!fret) continue;
        // The fret is stored before the finger is parsed. Row {2, "3", "x"} sets grid[2][0] to 3
        // and leaves grid[2][1] as it was; with "x" as the fret, neither cell changes.
        cells[0] = *fret;
        const auto finger = wholeNumber(row.finger);
        if (!finger) continue;
        cells[1] = *finger;
    }
}

void InputFieldCtr::describe(Type<InputFieldCtr>& type) {
    type.field("ipf", &InputFieldCtr::ipf)
        .field("handView", &InputFieldCtr::handView)
        .method("TextButton", &InputFieldCtr::TextButton)
        .method("backScene", &InputFieldCtr::backScene);
}

void InputFieldCtr::backScene() { ZqSceneManager::Instance()->BackScene(); }

void InputFieldCtr::onFirstFrame() {
    // Cleared first because the collecting function appends; rows from an earlier run would
    // otherwise be read twice.
    inputFC.clear();
    collectRows(node(), inputFC);
    Scene* scene = node().scene();
    Node* world = scene ? scene->find("FingerWorld") : nullptr;
    if (!world) {
        logError("InputFieldCtr: no hand in this scene");
        return;
    }
    leftHandMgr.reset(world->get<LeftHandGestureMgr>());
    if (WorldView* view = handView.get()) view->show(world->find<Camera>("ViewCamera"));
    if (auto* views = world->get<CameraPointSet>()) views->ChangeCameraPoint(0);
}

void InputFieldCtr::TextButton() {
    std::vector<TypedHandRow> rows;
    for (const Ref<MyInputField>& r : inputFC)
        if (const MyInputField* row = r.get()) rows.push_back({row->xianNum, fieldText(row->inp, 0), fieldText(row->inp, 1)});
    // The grid is updated before the extra number is checked. If that number fails, the hand keeps
    // its pose, but the new cells stay and appear with the next successful press.
    readHandRows(rows, inputFields);
    const auto special = wholeNumber(ipf ? ipf->text() : std::string());
    if (!special) {
        logError("InputFieldCtr: 特殊情况不是整数");
        return;
    }
    LeftHandGestureMgr* hand = leftHandMgr.get();
    if (!hand) return;
    FingeringGrid grid;
    for (const auto& cells : inputFields) grid.push_back({cells[0], cells[1]});
    hand->SetHandPosition(grid, *special);
}

} // namespace pellomar
