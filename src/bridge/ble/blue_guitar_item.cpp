/*
 * Draws one device record as a list row and writes state changes back to that record. Refresh
 * stores the record and picks the look from its conectState, handing over to Connecting or
 * Succeed, which can also be called directly when the state changes. Every path first makes sure
 * the child parts have been found, and a missing part is skipped.
 */
#include "bridge/ble/blue_guitar_item.h"

#include "core/events/event_manager.h"
#include "core/events/zq_event_type.h"
#include "core/tools/util_tools.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/transform.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"

namespace pellomar {

void BlueGuitarItem::describe(Type<BlueGuitarItem>& type) {
    type.field("sp_white", &BlueGuitarItem::sp_white)
        .field("sp1_line", &BlueGuitarItem::sp1_line)
        .field("isconnect", &BlueGuitarItem::isconnect)
        .method("Refresh", &BlueGuitarItem::Refresh)
        .method("Connecting", &BlueGuitarItem::Connecting)
        .method("Succeed", &BlueGuitarItem::Succeed)
        .field("GuitarData", &BlueGuitarItem::GuitarData);
}

void BlueGuitarItem::onCreated() { findParts(); }

void BlueGuitarItem::findParts() {
    // stateImage doubles as the mark that the parts were found. While it is empty each call
    // searches again, so Refresh also works before onCreated.
    if (stateImage) return;
    Node* image = node().find("Image");
    if (!image) return;
    stateImage.reset(image->get<Image>());
    clickthisBtn.reset(image->get<Button>());
    if (Node* name = image->find("Name")) guitarnameTxt.reset(name->get<Text>());
    ingImage.reset(image->find("ing"));
    succeedImag.reset(image->find("succeed"));
}

void BlueGuitarItem::setBackground(const std::shared_ptr<Sprite>& sprite) {
    if (stateImage && sprite) stateImage->setSprite(sprite);
}

void BlueGuitarItem::Refresh(Ref<GuitarItemData> data) {
    findParts();
    // Stored before the switch because Connecting and Succeed write the state into it. A null
    // record detaches the row but leaves its look unchanged.
    GuitarData = data;
    if (!data) return;
    if (guitarnameTxt) guitarnameTxt->setText(data->guitarnameStr);
    switch (data->conectState) {
    case 1: Connecting(); break;
    case 2: Succeed(true); break;
    case 0:
        isconnect = false;
        setBackground(sp1_line);
        if (ingImage) ingImage->setActive(false);
        if (succeedImag) succeedImag->setActive(false);
        if (guitarnameTxt) guitarnameTxt->setColor(UtilTools::hexToColor(kIdleNameColor));
        break;
    default: break;
    }
}

void BlueGuitarItem::Connecting() {
    findParts();
    // Means "connecting now", not "connected": onFrame spins the mark while it is true, and
    // Succeed sets it back to false.
    isconnect = true;
    if (GuitarData) GuitarData->conectState = 1;
    setBackground(sp_white);
    if (ingImage) ingImage->setActive(true);
    if (succeedImag) succeedImag->setActive(false);
    if (guitarnameTxt) guitarnameTxt->setColor(kConnectingNameColor);
}

void BlueGuitarItem::Succeed(bool isrefresh) {
    findParts();
    isconnect = false;
    if (GuitarData) GuitarData->conectState = 2;
    if (ingImage) ingImage->setActive(false);
    if (succeedImag) succeedImag->setActive(true);
    setBackground(sp_white);
    // A redraw passes true, so scrolling or refreshing a connected row does not announce the
    // connection again.
    if (!isrefresh) EventManager::Instance().Send(ZqEventType::ConnectSucceed, {});
}

void BlueGuitarItem::onFrame() {
    if (isconnect && ingImage) ingImage->transform().rotate(glm::vec3(0, 0, -3));
}

} // namespace pellomar
