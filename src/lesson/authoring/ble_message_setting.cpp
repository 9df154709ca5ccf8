/*
 * Lets the user choose lights by clicking buttons, sends the choice over Bluetooth after each
 * click and finally stores it in a resource. The buttons' node names are the data: beatList
 * gathers them in click order, selectionPairs parses them, and both sendCaombination and
 * doneSetting build on that result. A session begins with show, which clears the last choice and
 * sets the resource to edit. editCustomLights takes the same path with a fresh resource and a
 * callback of its own, which turns the pairs back into text.
 */
#include "lesson/authoring/ble_message_setting.h"

#include "bridge/ble/ble_helper.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

#include <algorithm>

namespace pellomar {

using namespace ZIR;

namespace {
void paint(Node& n, Color c) {
    if (auto* g = n.get<Graphic>()) g->setColor(c);
}
} // namespace

void BLEMessageSetting::describe(Type<BLEMessageSetting>& type) {
    type.field("closeObj", &BLEMessageSetting::closeObj)
        .field("confirmObj", &BLEMessageSetting::confirmObj)
        .field("beatContainerObj", &BLEMessageSetting::beatContainerObj)
        .field("StatusText", &BLEMessageSetting::StatusText)
        .method("sendCaombination", &BLEMessageSetting::sendCaombination)
        .method("sendClick", &BLEMessageSetting::sendClick)
        .method("onClearClick", &BLEMessageSetting::onClearClick)
        .method("doneSetting", &BLEMessageSetting::doneSetting)
        .method("hidden", &BLEMessageSetting::hidden)
        .method("onCloseClick", &BLEMessageSetting::onCloseClick)
        .method("editCustomLights", &BLEMessageSetting::editCustomLights)
        .method("selectionText", &BLEMessageSetting::selectionText);
}

void BLEMessageSetting::onCreated() {
    beatObjList.clear();
    if (!beatContainerObj) return;
    // Every direct child of the container is treated as a light button, so nothing else belongs
    // there.
    for (const auto& child : beatContainerObj->children()) {
        Node& button = *child;
        beatObjList.emplace_back(&button);
        paint(button, kOff);
        // The handler holds a Ref and tests it at the click, instead of relying on the loop's
        // plain reference.
        Ref<Node> target(&button);
        ClickListener::Get(button, 0).onClick = bind(this, [this, target](Node&) {
            if (target) OnBeatClick(*target);
        });
    }
}

void BLEMessageSetting::onFirstFrame() {
    if (closeObj) ClickListener::Get(*closeObj, 0).onClick = bind(this, [this](Node&) { onCloseClick(); });
    if (confirmObj) ClickListener::Get(*confirmObj, 0).onClickAction = bind(this, &BLEMessageSetting::doneSetting);
}

void BLEMessageSetting::onEnabled() {
    if (!StatusText) return;
    // exists() is asked first, so without a helper the text says "not connected" and instance() is
    // not reached.
    const bool connected = BLEHelper::exists() && BLEHelper::instance().isConnected;
    StatusText->setText(connected ? "设备已连接" : "设备未连接");
}

void BLEMessageSetting::show(int resKey, const BITResourcePtr& res) {
    resourcesId = resKey;
    bitResource = res;
    // The choice starts empty whatever `res` already holds. List and colours must be reset
    // together, since OnBeatClick decides by the list and would otherwise paint a lit button on
    // again.
    beatList.clear();
    paintAll(kOff);
    node().setActive(true);
}

void BLEMessageSetting::paintAll(Color c) {
    for (const auto& button : beatObjList)
        if (button) paint(*button, c);
}

// Joins the names in click order into the form parseLightString reads, for example "3-2,1-0".
std::string BLEMessageSetting::selectionText() const {
    std::string text;
    for (const auto& name : beatList) {
        if (!text.empty()) text += ',';
        text += name;
    }
    return text;
}

std::optional<std::vector<int>> BLEMessageSetting::selectionPairs() const {
    // An empty choice is valid and differs from nullopt, which means a bad name: undoing the last
    // button sends an empty list, and doneSetting can store one.
    if (beatList.empty()) return std::vector<int>{};
    // A name is an item of a custom light string; an item without a string number lights nothing, as there.
    for (const auto& name : beatList)
        if (name.empty() || name.find(',') != std::string::npos) return std::nullopt;
    // Names with a comma were turned away above, because in the joined text one such name would
    // read as two items.
    return ble_frames::parseLightString(selectionText());
}

void BLEMessageSetting::sendCaombination() {
    auto pairs = selectionPairs();
    if (!pairs) {
        Log::w("BLEMessageSetting", "an LED name is not a string and a fret: " + selectionText());
        return;
    }
    BLEHelper& link = BLEHelper::instance();
    // Each send carries the whole choice, not just the button clicked last, and the helper's
    // record is set to the same pairs.
    link.currentTurnOnLight = *pairs;
    link.SendBytes(BLEHelper::calLedData(4, *pairs, false));
}

void BLEMessageSetting::OnBeatClick(Node& button) {
    const std::string& name = button.name();
    // The name is the key of a choice, so names within the container must differ: a second button
    // of the same name would undo the first one's choice.
    auto at = std::find(beatList.begin(), beatList.end(), name);
    if (at != beatList.end()) {
        paint(button, kOff);
        beatList.erase(at);
    } else {
        paint(button, kOn);
        beatList.push_back(name);
    }
    sendCaombination();
}

void BLEMessageSetting::doneSetting() {
    // The panel closes even if the choice cannot be parsed; in that case nothing is stored and the
    // callback does not run.
    hidden();
    auto pairs = selectionPairs();
    if (!pairs) {
        Log::w("BLEMessageSetting",
               "the choice is not stored, an LED name is not a string and a fret: " + selectionText());
        return;
    }
    if (!callback) return;
    auto backup = std::make_shared<ZIR::BITResource>();
    // Without a resource from show a new one is filled, so the callback still receives something
    // to store.
    auto edited = bitResource ? bitResource : std::make_shared<ZIR::BITResource>();
    // The backup must be complete before edited->data is replaced, or the earlier lights would be
    // lost.
    backup->id = edited->id;
    backup->name = edited->name;
    backup->type = edited->type;
    backup->data = edited->data;
    backup->obj = edited->obj;
    edited->data = BLEData{.ins_type = 1, .ble_arr = *pairs};
    callback(resourcesId, edited, backup);
}

void BLEMessageSetting::hidden() { node().setActive(false); }

void BLEMessageSetting::editCustomLights() {
    auto res = std::make_shared<ZIR::BITResource>();
    res->type = ResourceType_BlueTooth;
    res->name = "customLight";
    // Takes the place of any callback set before, so an owner that edits a lesson resource
    // afterwards has to set its own again.
    setSettingCallback(bind(this, &BLEMessageSetting::storeCustomLights));
    // The key 0 is a mere filler, as storeCustomLights ignores it.
    show(0, res);
}

void BLEMessageSetting::storeCustomLights(int, BITResourcePtr edited, BITResourcePtr) {
    const auto* data = edited ? edited->dataAs<BLEData>() : nullptr;
    if (!data) return;
    std::string text;
    // The array holds pairs, string then fret, and `i + 1` keeps an odd last value from being read
    // as a pair. {3, 2, 0, 5, 1, 0} becomes "3-2,1-0": the pair starting with 0 names no string
    // and is skipped.
    for (std::size_t i = 0; i + 1 < data->ble_arr.size(); i += 2) {
        if (data->ble_arr[i] < 1) continue;
        if (!text.empty()) text += ',';
        text += std::to_string(data->ble_arr[i]) + "-" + std::to_string(data->ble_arr[i + 1]);
    }
    // An empty choice stores an empty text in place of the former lights, whereas a resource
    // without BLEData has already returned and left them alone.
    BLEHelper::instance().customLightStr = text;
}

} // namespace pellomar
