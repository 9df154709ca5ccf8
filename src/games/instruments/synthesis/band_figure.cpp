// The figure and slot scripts of the music-synthesis games.
#include "games/instruments/synthesis/music_synthesis.h"

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/controls/selectable.h"
#include "ui/anim/frame_animations.h"

#include <cmath>

namespace pellomar::instruments {

namespace {
// Also the size a figure keeps on a slot. It equals the scale CreateStage gives to starting
// figures, so dropped and preset figures look alike.
constexpr glm::vec3 kCarriedScale{1.2f, 1.2f, 1};
constexpr glm::vec3 kOnStagePlace{0, 10, 0};
constexpr float kScaleSeconds = 0.1f;
/// A carried figure draws in front; one that flies back behind the stage rows.
constexpr int kCarriedOrder = 1;
// Given to classic figures as they head back to the list. Frame-look figures never have their
// order changed on that way.
constexpr int kBehindOrder = -2;

MusicSynthesisController* controllerOn(Node* panel) { return panel ? panel->get<MusicSynthesisController>() : nullptr; }

/// The slot a node under the finger belongs to, if any.
Node* slotAt(Node* hit, const std::vector<Ref<Node>>& slots) {
    // The ray may hit something inside a slot, such as its light, so the search climbs through the
    // parents until a listed slot turns up or the root is passed.
    for (Node* n = hit; n; n = n->parent())
        for (const Ref<Node>& slot : slots)
            if (slot.get() == n) return n;
    return nullptr;
}

// Without a canvas the node's own position is returned. The touch offset then comes out as zero
// and a drag leaves the figure where it is.
glm::vec3 worldAt(const Node& node, glm::vec2 screen) {
    if (Canvas* canvas = node.getInParent<Canvas>()) return canvas->screenToWorld(screen);
    return node.transform().position();
}
} // namespace

// ---- A figure

void MusicSynthesisAnimDrag::describe(Type<MusicSynthesisAnimDrag>& type) {}

Node* MusicSynthesisAnimDrag::controllerPanel() const { return MusicSynthesisController::_musicSysCtrlGo.get(); }

// Collects what the drag needs. The drawn body is the figure's first child, and the list and the
// return point come from the controller. Without a controller they stay empty, and the drag
// handlers return early.
void MusicSynthesisAnimDrag::onCreated() {
    _musicSynCtrl = Ref<MusicSynthesisController>(controllerOn(controllerPanel()));
    _image = Ref<Image>(node().get<Image>());
    if (node().childCount() > 0) {
        Node& body = node().child(0);
        _animator = Ref<Animator>(body.get<Animator>());
        _animator_new = Ref<AnimatorImage>(body.get<AnimatorImage>());
        _spriteRander = Ref<SpriteRenderer>(body.get<SpriteRenderer>());
    }
    if (_musicSynCtrl && _animator_new && _musicSynCtrl->frameLook()) _animator_new->duration = _musicSynCtrl->speed;
    if (MusicSynthesisController* ctrl = _musicSynCtrl.get()) {
        _aniBackPos = Ref<Node>(ctrl->backPosition());
        _animFatherTran = ctrl->_aniContentGo;
    }
}

// Switches whether the figure's own image is hit by pointer rays. It is off while the figure is
// carried or on stage.
void MusicSynthesisAnimDrag::catchPointers(bool on) {
    if (_image) _image->raycastTarget = on;
}

void MusicSynthesisAnimDrag::setSpriteOrder(int order) {
    if (_spriteRander) _spriteRander->sortingOrder = order;
}

// The order is derived from the slot's name, which CreateStage sets to "Stage" plus the row. A
// name that gives no order leaves the current one alone.
void MusicSynthesisAnimDrag::SetSpriteLayer(const Node& slot) {
    if (std::optional<int> order = spriteLayerFor(slot.name())) setSpriteOrder(*order);
}

// Decides once per gesture whether the list scrolls or the figure is lifted. A move of (12, -5)
// scrolls and (5, -12) lifts; equal parts count as sideways.
void MusicSynthesisAnimDrag::onBeginDrag(PointerEvent& e) {
    // Both flags are cleared before the pause check, so a gesture refused here is also ignored by
    // onDrag and onEndDrag.
    _isDragAnim = false;
    _forwarded = false;
    MusicSynthesisController* ctrl = _musicSynCtrl.get();
    if (!ctrl || ctrl->paused()) return;
    const glm::vec2 moved = e.position - e.pressPosition;
    if (std::abs(moved.x) >= std::abs(moved.y)) {
        // Mostly sideways: the list scrolls.
        if (ScrollRect* scroll = ctrl->_scrollRect.get()) {
            // Remembers that the scroll view owns this gesture, so that the later drag and end
            // events go to it as well.
            _forwarded = true;
            scroll->onInitializePotentialDrag(e);
            scroll->onBeginDrag(e);
        }
        return;
    }
    _isDragAnim = true;
    // The carried figure lies under the finger. If it still caught rays, the release would hit the
    // figure and not the slot beneath it.
    catchPointers(false);
    if (!ctrl->frameLook()) setSpriteOrder(kCarriedOrder);
    node().setAsLastSibling();
    // A flight back to the list may still be running, and it would go on moving the figure against
    // the finger.
    tween::kill(node());
    tween::scale(node(), kCarriedScale, kScaleSeconds).ease(Ease::Linear);
    // Keeps the grabbed point under the finger. Without the offset the figure's origin would jump
    // to the touch position on the first move.
    _touchOffset = glm::vec2(node().transform().position() - worldAt(node(), e.position));
}

void MusicSynthesisAnimDrag::onDrag(PointerEvent& e) {
    MusicSynthesisController* ctrl = _musicSynCtrl.get();
    if (!ctrl || ctrl->paused()) return;
    if (_forwarded) {
        if (ScrollRect* scroll = ctrl->_scrollRect.get()) scroll->onDrag(e);
        return;
    }
    if (!_isDragAnim) return;
    ctrl->StageTurnOnLight(true);
    // From the first move on, a carried figure lives in the storage node. PausePlayGame looks
    // there for figures to send home when play stops in the middle of a drag.
    if (ctrl->storagePosTran && node().parent() != ctrl->storagePosTran.get())
        node().setParent(ctrl->storagePosTran.get(), true);
    const glm::vec3 at = worldAt(node(), e.position);
    node().transform().setPosition({at.x + _touchOffset.x, at.y + _touchOffset.y, node().transform().position().z});
}

void MusicSynthesisAnimDrag::onEndDrag(PointerEvent& e) {
    MusicSynthesisController* ctrl = _musicSynCtrl.get();
    if (_forwarded) {
        // Handled before the pause check, so the scroll view gets its end event even if the game
        // was paused during the scroll.
        _forwarded = false;
        if (ctrl && ctrl->_scrollRect) ctrl->_scrollRect->onEndDrag(e);
        return;
    }
    if (!ctrl || ctrl->paused() || !_isDragAnim) return;
    _isDragAnim = false;
    AnimDragEnd(e);
}

// Settles a drop: on a slot the figure joins the band, elsewhere it flies home. The controller is
// dereferenced unchecked, so callers must test it first, as onEndDrag does.
void MusicSynthesisAnimDrag::AnimDragEnd(PointerEvent& e) {
    MusicSynthesisController& ctrl = *_musicSynCtrl;
    ctrl.StageTurnOnLight(false);
    Node* slot = slotAt(e.currentRaycast.get(), ctrl._stageBtnGoList);
    if (!slot) {
        if (!ctrl.frameLook()) setSpriteOrder(kBehindOrder);
        AnimBackOriPos();
        return;
    }
    node().setParent(slot, true);
    tween::kill(node());
    tween::scale(node(), kCarriedScale, kScaleSeconds).ease(Ease::Linear);
    tween::localMove(node(), kOnStagePlace, kScaleSeconds);
    // The last argument makes this drop count in dragCountDic. Starting figures pass false.
    ctrl.figureOnStage(*this, *slot, true);
    // An empty slot has one child of its own and an occupied one has two. Three after the drop
    // means child 0 is the slot's own, child 1 the figure that stood there and child 2 the new
    // one.
    if (slot->childCount() == 3) {
        Node& before = slot->child(1);
        if (auto* standing = before.get<MusicSynthesisAnimDrag>()) {
            if (ctrl.storagePosTran) before.setParent(ctrl.storagePosTran.get(), true);
            // figureOnStage disabled the script of the standing figure. It has to be enabled again
            // before the figure can be dragged from the list.
            standing->setEnabled(true);
            ctrl.figureOffStage(standing->type);
            standing->AnimBackOriPos();
        }
    }
    ctrl.StageTurnOnLight(false);
}

// Rays are caught again only on landing, so the figure cannot be grabbed in flight. It then enters
// the list at the front.
void MusicSynthesisAnimDrag::AnimBackOriPos() {
    MusicSynthesisController* ctrl = _musicSynCtrl.get();
    if (!ctrl) return;
    ctrl->flyBack(node(), _aniBackPos.get(), bind(this, [this] {
                      catchPointers(true);
                      if (Node* list = _animFatherTran.get()) {
                          node().setParent(list, false);
                          node().setAsFirstSibling();
                      }
                  }));
}

// The immediate way home, used when play pauses: no flight and no callback. The figure goes to the
// end of the list, whereas a landed flight puts it at the front.
void MusicSynthesisAnimDrag::returnNow() {
    MusicSynthesisController* ctrl = _musicSynCtrl.get();
    _isDragAnim = false;
    catchPointers(true);
    if (!ctrl || !ctrl->frameLook()) setSpriteOrder(kBehindOrder);
    tween::kill(node());
    tween::scale(node(), glm::vec3(1, 1, 1), kScaleSeconds);
    if (Node* list = _animFatherTran.get()) {
        node().setParent(list, false);
        node().setAsLastSibling();
    }
}

// ---- A slot

void MusicSynthesisStageBtn::describe(Type<MusicSynthesisStageBtn>& type) {
    type.method("OnClick", &MusicSynthesisStageBtn::OnClick);
}

Node* MusicSynthesisStageBtn::controllerPanel() const { return MusicSynthesisController::_musicSysCtrlGo.get(); }

void MusicSynthesisStageBtn::onCreated() {
    isBtnClick = true;
    _musicSynCtrl = Ref<MusicSynthesisController>(controllerOn(controllerPanel()));
    if (MusicSynthesisController* ctrl = _musicSynCtrl.get()) {
        _aniBackPos = Ref<Node>(ctrl->backPosition());
        _animFatherTran = ctrl->_aniContentGo;
    }
    if (auto* btn = node().get<Button>()) btn->onClick.add(bind(this, &MusicSynthesisStageBtn::OnClick));
}

// Two children mean the slot's own one plus a figure. An empty slot has one, so clicking it does
// nothing.
void MusicSynthesisStageBtn::OnClick() {
    MusicSynthesisController* ctrl = _musicSynCtrl.get();
    if (!ctrl || ctrl->paused() || node().childCount() != 2) return;
    GoBackPos();
}

// Sends the standing figure home. isBtnClick stays false for the length of the flight, so another
// click on this slot cannot start a second return.
void MusicSynthesisStageBtn::GoBackPos() {
    if (!isBtnClick) return;
    MusicSynthesisController& ctrl = *_musicSynCtrl;
    Node& figure = node().child(1);
    auto* drag = figure.get<MusicSynthesisAnimDrag>();
    if (!drag) return;
    isBtnClick = false;
    // Leaving the slot at once brings its child count back to one, so a new figure can be dropped
    // there while the old one is still flying.
    figure.setParent(&ctrl.node(), true);
    drag->setEnabled(true);
    drag->catchPointers(true);
    ctrl.figureOffStage(drag->type);
    ctrl.flyBack(figure, _aniBackPos.get(), bind(this, [this, figureRef = Ref<Node>(&figure)] {
                     // The slot is unlocked before the checks below, so a figure or list that has
                     // gone meanwhile cannot leave it locked.
                     isBtnClick = true;
                     Node* list = _animFatherTran.get();
                     if (!figureRef || !list) return;
                     figureRef->setParent(list, false);
                     figureRef->setAsFirstSibling();
                 }));
}

} // namespace pellomar::instruments
