/*
 * Carries a small view from being shown to being closed. `attach` stores the resource, puts the
 * node under its parent and turns it on; the two register methods wire a button to `onClose`,
 * which runs the stored callback and then hides the view. Both store into the same callback field,
 * so the later registration replaces the earlier.
 */
#include "lesson/views/lesson_view.h"

#include "core/nodes/game_object_panel_extend.h"
#include "lesson/overlay/item_operate.h"
#include "platform/ui/controls/selectable.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

namespace pellomar {

void LessonView::attach(Node& parent, const ZIR::BITResourcePtr& resource) {
    curBITResource = resource;
    GameObjectPanelExtend::setParent(node(), parent);
    node().setActive(true);
}

void LessonView::onClose() {
    // The callback gets the view while it is still showing.
    if (removeCallback) removeCallback(*this);
    Hidden();
}

void LessonView::registerRemoveCallback(Node* closeObj, ZIR::onResRemoveCallBack callback) {
    if (closeObj) {
        closeBtnObj = Ref<Node>(closeObj);
        GameObjectPanelExtend::setAnchorsPoint(*closeObj, {0, 1});
        GameObjectPanelExtend::setParent(*closeObj, node());
        // A node without a `Button` is still placed on the view, but its click is left alone.
        if (closeObj->get<Button>()) ClickListener::Get(*closeObj).onClickAction = bind(this, &LessonView::onClose);
    }
    removeCallback = std::move(callback);
}

void LessonView::registerOpreateCallback(Node* operateObj, ItemOperate* itemOperate,
                                         ZIR::onResRemoveCallBack removeCallback_,
                                         ZIR::onRecognizeClickCallback recognizeClickCallback) {
    if (itemOperate) {
        itemOperate->addToItem(node(), stripType(), ItemOperate::kBelowAnchors, ItemOperate::kBelowPivot, {0, 0});
        if (itemOperate->removeObj)
            ClickListener::Get(*itemOperate->removeObj).onClickAction = bind(this, &LessonView::onClose);
    }
    removeCallback = std::move(removeCallback_);
}

} // namespace pellomar
