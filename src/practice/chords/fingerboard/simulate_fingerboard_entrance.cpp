/*
 * Runs the strip of chosen chords and the panel that picks the mode of a run. A chord added to the
 * SimulateFingerboardData store calls OnChordNodeChange, which has the list show it, and OnInit
 * fills each view and sets the handlers for deleting, scrolling and reordering. The order of the
 * chords is held in the store, in the Index() of each view's UIWarpContentItem and in the Item
 * records, and a drag that swaps two chords changes all three together. The strip's OK button
 * leads to the mode panel, whose own ok opens the playing scene.
 */
#include "practice/chords/fingerboard/simulate_fingerboard_entrance.h"

#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "notation/chords/chord_node.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/input/event_system.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/fingerboard/simulate_fingerboard_data.h"
#include "practice/chords/fingerboard/simulate_fingerboard_scene.h"
#include "practice/chords/kit/chord_node_item.h"
#include "practice/chords/kit/chord_styles.h"
#include "ui/input/click_listener.h"
#include "ui/input/listeners.h"
#include "ui/lists/warp_content.h"

#include <algorithm>

namespace pellomar {

namespace {
// The strip's anchored y when shown and when hidden, and the seconds a slide between them takes.
constexpr float kShownY = -200, kHiddenY = 0, kSlide = 0.5f;
/// A press held this long lifts the item, and a drag after it moves the item instead of the list.
constexpr float kLiftDelay = 0.3f;
constexpr float kLiftScale = 1.1f;
/// While a moved item is held near an edge, the list scrolls this fast under it.
constexpr float kEdgeScroll = 200;
// The edge zones are this share of the screen's width: on 1000 pixels, below 150 and above 850.
constexpr float kEdgeShare = 0.15f;

RectTransform* rectOf(Node& n) { return n.get<RectTransform>(); }
} // namespace

// ---- the mode panel ----

void SimulateFBSelectModePanel::describe(Type<SimulateFBSelectModePanel>& type) {
    type.field("fixBtnText", &SimulateFBSelectModePanel::fixBtnText)
        .field("freeBtnText", &SimulateFBSelectModePanel::freeBtnText)
        .field("c1", &SimulateFBSelectModePanel::c1)
        .field("c2", &SimulateFBSelectModePanel::c2)
        .method("Show", &SimulateFBSelectModePanel::Show)
        .method("Hide", &SimulateFBSelectModePanel::Hide);
}

void SimulateFBSelectModePanel::onEnabled() { bindButtons(); }

// Does its work once. Later calls return at the flag, so showing the panel again neither collects
// the buttons twice nor resets the colours of a mode already picked.
void SimulateFBSelectModePanel::bindButtons() {
    if (bound) return;
    bound = true;
    // Every button and toggle among the children answers by its name.
    std::vector<Node*> all;
    // A std::function, because the lambda has to call itself by name to go down through every
    // depth of children. The panel's own node is not tested.
    std::function<void(Node&)> walk = [&](Node& n) {
        for (auto& child : n.children()) {
            if (child->get<Button>() || child->get<Toggle>()) all.push_back(child.get());
            walk(*child);
        }
    };
    walk(node());
    // Neither mode is chosen yet.
    if (fixBtnText) fixBtnText->setColor(c1);
    if (freeBtnText) freeBtnText->setColor(c1);
    for (Node* n : all) {
        btnArr.emplace_back(n);
        ClickListener::Get(*n).onClick = bind(this, &SimulateFBSelectModePanel::OnBtnClick);
    }
}

void SimulateFBSelectModePanel::Show() { node().setActive(true); }
void SimulateFBSelectModePanel::Hide() { node().setActive(false); }

// The names of the nodes in the template decide what a click does, so renaming one there cuts it
// off here; an unknown name just plays the sound. Picking a mode stores it and swaps the two label
// colours, and a later pick replaces it.
void SimulateFBSelectModePanel::OnBtnClick(Node& clicked) {
    AudioManager::Instance()->PlayOpenSound();
    SimulateFingerboardData* store = SimulateFingerboardData::Instance();
    const std::string& name = clicked.name();
    if (name == "close") {
        Hide();
    } else if (name == "freedom") {
        if (store) store->currentType = SimulateFingerboardType::FREEDOM;
        if (freeBtnText) freeBtnText->setColor(c2);
        if (fixBtnText) fixBtnText->setColor(c1);
    } else if (name == "fixation") {
        if (store) store->currentType = SimulateFingerboardType::FIXATION;
        if (fixBtnText) fixBtnText->setColor(c2);
        if (freeBtnText) freeBtnText->setColor(c1);
    } else if (name == "ok") {
        // Without a mode or without chords ok does nothing, and the panel stays open.
        if (store && store->currentType != SimulateFingerboardType::Null && !store->selectChordNodeList.empty())
            ZqSceneManager::Instance()->Open(SimulateFingerboardScene::kScene);
    }
}

// ---- the entrance ----

void SimulateFingerboardEntranceCtr::describe(Type<SimulateFingerboardEntranceCtr>& type) {
    using E = SimulateFingerboardEntranceCtr;
    type.field("warp", &E::warp)
        .field("contentTrans", &E::contentTrans)
        .field("selectModePanel", &E::selectModePanel)
        .field("okButtonObj", &E::okButtonObj)
        .field("closeTemplate", &E::closeTemplate)
        .field("tipObj", &E::tipObj)
        .method("Show", &E::Show)
        .method("Hide", &E::Hide);
}

// Wires the strip up and leaves it inactive until Show. The item template is set before the list's
// callback, and the store is emptied, so a new entrance starts with no chords and no mode.
void SimulateFingerboardEntranceCtr::onCreated() {
    current = this;
    isShow = false;
    // The list's items are chord diagrams.
    if (warp) {
        // A template that cannot be built is logged and the rest of the setup goes on;
        // goItemPrefab is then not set here.
        try {
            Node& item = TemplateLibrary::global().instantiate(ChordNode::templateFile(kItemTemplate), &node());
            item.setActive(false);
            // Anchored and pivoted at the middle of the left edge, so an item's x is the distance
            // of its own left edge from the parent's.
            if (auto* r = item.get<RectTransform>()) {
                r->setAnchorMin({0, 0.5f});
                r->setAnchorMax({0, 0.5f});
                r->setPivot({0, 0.5f});
                r->setSizeDelta({100, 110});
            }
            warp->goItemPrefab = &item;
        } catch (const std::exception& e) {
            logError("SimulateFingerboardEntranceCtr: no item template: {}", e.what());
        }
    }
    if (SimulateFingerboardData* store = SimulateFingerboardData::Instance()) store->Clear();
    if (warp) warp->onInitializeItem = bind(this, &SimulateFingerboardEntranceCtr::OnInit);
    SimulateFingerboardData::onChordNodeChange = bind(this, &SimulateFingerboardEntranceCtr::OnChordNodeChange);
    if (okButtonObj) ClickListener::Get(*okButtonObj).onClickAction = bind(this, &SimulateFingerboardEntranceCtr::onOk);
    if (tipObj) tipObj->setActive(true);
    node().setActive(false);
}

// The change listener is static and bound to this object, so it must be released here. current is
// cleared if it still names this entrance, which leaves one that has taken its place untouched.
void SimulateFingerboardEntranceCtr::onDestroyed() {
    if (SimulateFingerboardData* store = SimulateFingerboardData::Instance()) store->canAddChordInfor = false;
    SimulateFingerboardData::onChordNodeChange = {};
    if (current.get() == this) current = nullptr;
}

// An empty selection gets a toast instead of the mode panel, so a mode is asked for once there is
// something to play.
void SimulateFingerboardEntranceCtr::onOk() {
    AudioManager::Instance()->PlayOpenSound();
    SimulateFingerboardData* store = SimulateFingerboardData::Instance();
    if (store && !store->selectChordNodeList.empty()) {
        if (selectModePanel) selectModePanel->Show();
        return;
    }
    PanelManager::Instance().ShowToast(1, kEmptySelection, node().parent());
}

// isShow turns true when the slide ends, not when it starts, so a Hide during the slide in returns
// at once.
void SimulateFingerboardEntranceCtr::Show() {
    if (isShow) return;
    node().setActive(true);
    RectTransform* r = rectOf(node());
    if (!r) return;
    tween::complete(*r);
    tween::anchorPosAxis(*r, 1, kShownY, kSlide).onComplete(bind(this, [this] { isShow = true; }));
}

void SimulateFingerboardEntranceCtr::Hide() {
    if (!isShow) return;
    RectTransform* r = rectOf(node());
    if (!r) return;
    tween::complete(*r);
    // The node is switched off after the slide, since doing it earlier would take the strip away
    // before it has moved. Until then isShow stays true and a Show is ignored.
    tween::anchorPosAxis(*r, 1, kHiddenY, kSlide).onComplete(bind(this, [this] {
        node().setActive(false);
        isShow = false;
    }));
}

// Reads the count from the store, which has already changed. A removal updates the tip and stops
// there, because onDelete takes the view out of the list itself.
void SimulateFingerboardEntranceCtr::OnChordNodeChange(const ChordNodeInfor&, bool isAdd) {
    SimulateFingerboardData* store = SimulateFingerboardData::Instance();
    const int n = store ? static_cast<int>(store->selectChordNodeList.size()) : 0;
    if (tipObj) tipObj->setActive(n < 1);
    if (!isAdd || !warp) return;
    if (n < 2) {
        // The first chord starts the list afresh; later ones raise its count and refresh the views
        // already there.
        warp->Init(1);
    } else {
        warp->setDataCount(n);
        warp->refreshCurrentItem();
    }
}

// The pointer leads into the items vector, so it must not be kept across an OnInit, which erases
// and appends records.
SimulateFingerboardEntranceCtr::Item* SimulateFingerboardEntranceCtr::itemOf(const Node& view) {
    for (Item& item : items)
        if (item.view.get() == &view) return &item;
    return nullptr;
}

// Null when no active view shows that index, as for an index past either end of the selection.
Node* SimulateFingerboardEntranceCtr::GetWarpItem(int index) {
    if (!warp) return nullptr;
    for (UIWarpContentItem* item : warp->GetListItem())
        if (item && item->Index() == index && item->node().activeSelf()) return &item->node();
    return nullptr;
}

float SimulateFingerboardEntranceCtr::slotX(int index) { return warp ? warp->getLocalPositionByIndex(index).x : 0; }

// Fills a view for the chord at index. It can run again for the same view with another index, so
// each step either replaces what was there or first looks whether it exists. An index outside the
// selection leaves the view as it is.
void SimulateFingerboardEntranceCtr::OnInit(Node& view, int index) {
    SimulateFingerboardData* store = SimulateFingerboardData::Instance();
    if (!store || index < 0 || index >= static_cast<int>(store->selectChordNodeList.size())) return;
    // Drops this view's earlier record and those whose view is gone, so itemOf finds one record
    // for each view.
    std::erase_if(items, [&](const Item& i) { return !i.view || i.view.get() == &view; });
    Item item;
    item.view = &view;
    item.index = index;
    item.infor = store->selectChordNodeList[static_cast<std::size_t>(index)];
    // index1 and index2 are the slots to the left and right, which onDrag compares the item's x
    // with. For the first chord index1 is -1.
    item.index1 = index - 1;
    item.index2 = index + 1;
    if (auto* diagram = view.get<ChordNodeItem>()) {
        diagram->configUI(bind(this, [](ChordNodeItem& w) { applyListCellStyle(w, kSelectionCell); }));
        diagram->setChordData(item.infor);
    } else if (Text* name = view.find<Text>("name")) {
        name->setText(item.infor.name);
    }
    Node* close = view.find("close");
    if (!close && closeTemplate) {
        // Cloned once for each view: the copy is named close, so the find above meets it on the
        // next fill.
        close = &clone(*closeTemplate, &view, false);
        close->setName("close");
        close->setActive(true);
        close->transform().setLocalScale({1, 1, 1});
        close->transform().setLocalPosition({0, 0, 0});
        if (auto* r = rectOf(*close)) r->setAnchoredPosition({44, 44});
    }
    if (close) {
        // The shake loops without end, so whatever already runs on this button is completed before
        // another is started on it.
        tween::complete(*close);
        tween::shake(*close, 1, 1, 10).loops(-1);
        // The closure keeps a Ref and tests it, so a click that comes after the view is gone does
        // nothing.
        ClickListener::Get(*close).onClickAction = bind(this, [this, v = Ref<Node>(&view)] {
            if (v) onDelete(*v);
        });
    }
    auto& touch = EventTriggerListener::Get(view);
    touch.onPointerDown = bind(this, &SimulateFingerboardEntranceCtr::onPointerDown);
    touch.onPointerUp = bind(this, &SimulateFingerboardEntranceCtr::onPointerUp);
    touch.onBeginDrag = bind(this, &SimulateFingerboardEntranceCtr::onBeginDrag);
    touch.onDrag = bind(this, &SimulateFingerboardEntranceCtr::onDrag);
    touch.onEndDrag = bind(this, &SimulateFingerboardEntranceCtr::onEndDrag);
    items.push_back(std::move(item));
}

// The view shrinks for 0.2 seconds first, and the chord leaves the store and the list when that
// ends. The Ref is tested then, because the view may have gone in the meantime.
void SimulateFingerboardEntranceCtr::onDelete(Node& view) {
    AudioManager::Instance()->PlayOpenSound();
    Ref<Node> held(&view);
    tween::scale(view, 0, 0.2f).onComplete(bind(this, [this, held] {
        Node* v = held.get();
        if (!v) return;
        // Undoes the shrinking, so that the view is not left at size zero if it is shown again.
        v->transform().setLocalScale({1, 1, 1});
        // The item's own entry: the index its view shows now, kept by every drag.
        auto* slot = v->get<UIWarpContentItem>();
        // Read after the animation, not at the click, because another deletion or a drag may have
        // changed the index by then.
        const int index = slot ? slot->Index() : (itemOf(*v) ? itemOf(*v)->index : -1);
        if (SimulateFingerboardData* store = SimulateFingerboardData::Instance()) store->RemoveChordNodeAt(index);
        // Follows the removal from the store, so a view refilled by this call reads the shortened
        // selection.
        if (warp) warp->DelItem(index);
    }));
}

// Enlarges the item once the press has lasted long enough. It waits first, so the rect is tested
// again afterwards.
Routine SimulateFingerboardEntranceCtr::DelaySetScale(Ref<RectTransform> rect, float time) {
    co_await wait::seconds(time);
    if (rect) tween::scale(rect->node(), kLiftScale, 0.1f);
}

void SimulateFingerboardEntranceCtr::onPointerDown(Node& view, PointerEvent&) {
    Item* item = itemOf(view);
    if (!item) return;
    // onBeginDrag measures from this moment how long the press was held before the drag.
    item->pointStartTime = static_cast<float>(Time::now());
    // One lift waits at a time; a press on another item replaces it.
    if (scaleCorout.valid()) stopRoutine(scaleCorout);
    scaleCorout = startRoutine(DelaySetScale(Ref<RectTransform>(rectOf(view)), kLiftDelay));
}

// Also cancels a lift still waiting, or a short tap would enlarge the item after the finger has
// left.
void SimulateFingerboardEntranceCtr::onPointerUp(Node& view, PointerEvent&) {
    tween::scale(view, 1, 0.3f);
    if (scaleCorout.valid()) stopRoutine(scaleCorout);
    scaleCorout = {};
}

void SimulateFingerboardEntranceCtr::onBeginDrag(Node& view, PointerEvent&) {
    Item* item = itemOf(view);
    if (!item) return;
    view.setAsLastSibling();
    // 1 moves the item, 2 scrolls the list. A press held 0.5 seconds before the drag gives 1, one
    // held 0.1 seconds gives 2.
    item->dragType = static_cast<float>(Time::now()) - item->pointStartTime > kLiftDelay ? 1 : 2;
    // The slot's index is taken again because swaps and deletions may have changed it since
    // OnInit, and the neighbours are derived from it.
    if (auto* slot = view.get<UIWarpContentItem>()) item->index = slot->Index();
    item->index1 = item->index - 1;
    item->index2 = item->index + 1;
}

// Scrolls the list or moves the item, as onBeginDrag decided. A moved item changes places with a
// neighbour when it passes that neighbour's slot, at most once a call.
void SimulateFingerboardEntranceCtr::onDrag(Node& view, PointerEvent& e) {
    Item* item = itemOf(view);
    if (!item || !contentTrans) return;
    const float screenWidth = static_cast<float>(Screen::width());
    // The item and the list follow the finger: a drag across the screen moves them across the strip, which is as
    // wide as the screen.
    const RectTransform* strip = rectOf(node());
    const float span = strip && strip->rect().width > 0 ? strip->rect().width : screenWidth;
    // Turns screen pixels into strip units: on a screen of 2000 pixels with a strip 1000 wide, a
    // delta of 10 moves things by 5.
    const float dx = screenWidth > 0 ? e.delta.x * span / screenWidth : 0;
    if (item->dragType == 2) {
        glm::vec3 p = contentTrans->node().transform().localPosition();
        p.x += dx;
        contentTrans->node().transform().setLocalPosition(p);
        // Once the list scrolls, the press no longer counts as a lift.
        if (scaleCorout.valid()) stopRoutine(scaleCorout);
        return;
    }
    if (item->dragType != 1) return;
    // How far the list scrolled in this call, with the sign turned. It is added to the item's x,
    // so the item stays under the finger while the content moves beneath it.
    float edge = 0;
    const float contentX = contentTrans->anchoredPosition().x;
    const float contentWidth = contentTrans->rect().width;
    if (contentX > -1 - contentWidth && contentX < 1) {
        const float step = kEdgeScroll * Time::delta();
        glm::vec3 p = contentTrans->node().transform().localPosition();
        // Near the right edge the content goes left while its x is at least 820 minus its width,
        // so content 1500 wide scrolls down to about -680. Near the left edge it comes back until
        // x passes -20.
        if (e.position.x > (1 - kEdgeShare) * screenWidth && contentX >= 820 - contentWidth) {
            p.x -= step;
            edge = step;
        } else if (e.position.x < kEdgeShare * screenWidth && contentX <= -20) {
            p.x += step;
            edge = -step;
        }
        contentTrans->node().transform().setLocalPosition(p);
    }
    glm::vec3 at = view.transform().localPosition();
    at.x += edge + dx;
    view.transform().setLocalPosition(at);
    SimulateFingerboardData* store = SimulateFingerboardData::Instance();
    auto* own = view.get<UIWarpContentItem>();
    if (at.x > slotX(item->index2)) {
        Node* neighbour = GetWarpItem(item->index2);
        // Without a neighbour's view there is nothing to change places with, so the records and
        // the store stay as they are.
        if (!neighbour || neighbour == &view) return;
        ++item->index1;
        ++item->index2;
        // index2 has already moved on. An item from slot 2 that passes slot 3 has index2 = 4 here,
        // so entries 2 and 3 are swapped and the neighbour slides to slot 2.
        if (store) store->SwitchChordNode(item->index2 - 2, item->index2 - 1);
        tween::localMoveAxis(*neighbour, 0, slotX(item->index2 - 2), 0.2f);
        // Both views' slots and both records must follow the swap, since GetWarpItem, onDelete and
        // the next drag go by these indexes.
        if (auto* slot = neighbour->get<UIWarpContentItem>()) slot->SetIndex(slot->Index() - 1);
        if (Item* other = itemOf(*neighbour)) other->index -= 1;
        if (own) own->SetIndex(own->Index() + 1);
        item->index += 1;
    } else if (at.x < slotX(item->index1)) {
        Node* neighbour = GetWarpItem(item->index1);
        if (!neighbour || neighbour == &view) return;
        --item->index1;
        --item->index2;
        // The mirror case: an item from slot 2 that passes slot 1 has index1 = 0 and index2 = 2
        // here, so entries 2 and 1 are swapped and the neighbour slides to slot 2.
        if (store) store->SwitchChordNode(item->index2, item->index2 - 1);
        tween::localMoveAxis(*neighbour, 0, slotX(item->index1 + 2), 0.2f);
        if (auto* slot = neighbour->get<UIWarpContentItem>()) slot->SetIndex(slot->Index() + 1);
        if (Item* other = itemOf(*neighbour)) other->index += 1;
        if (own) own->SetIndex(own->Index() - 1);
        item->index -= 1;
    }
}

void SimulateFingerboardEntranceCtr::onEndDrag(Node& view, PointerEvent&) {
    Item* item = itemOf(view);
    tween::scale(view, 1, 0.1f);
    // index2 - 1 is the item's slot after the last swap, so it settles there from wherever it was
    // let go. After a scroll the item was not moved and needs no settling.
    if (item && item->dragType == 1) tween::localMoveAxis(view, 0, slotX(item->index2 - 1), 0.3f);
    // With 0 onDrag does nothing until the next onBeginDrag chooses again.
    if (item) item->dragType = 0;
}

} // namespace pellomar
