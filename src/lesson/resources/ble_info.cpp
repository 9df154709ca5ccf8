/*
 * Picks a light pattern for a Bluetooth cue and passes it to a label or to the lights. Show writes
 * the resource's pattern as text and attaches the view; ShowEvent sends a pattern through
 * BLEHelper without setting the label or attaching; Hidden turns the lights off, whether or not
 * this view lit them.
 */
#include "lesson/resources/ble_info.h"

#include "bridge/ble/ble_helper.h"
#include "platform/render/text.h"
#include "platform/script/type.h"

namespace pellomar {

using namespace ZIR;

std::string blePatternText(const std::vector<int>& pattern) {
    std::string out;
    for (int v : pattern) out += std::to_string(v) + ",";
    return out;
}

void BLEInfo::describe(Type<BLEInfo>& type) {
    type.field("text", &BLEInfo::text).method("onRemoveClick", &BLEInfo::onRemoveClick);
}

BLEInfo* BLEInfo::Create() { return instantiate<BLEInfo>(kTemplate); }

void BLEInfo::Show(Node& parent, const BITResourcePtr& bitResource, BITShowMode) {
    const auto* data = bitResource ? bitResource->dataAs<BLEData>() : nullptr;
    if (text) text->setText(data ? blePatternText(data->ble_arr) : std::string());
    attach(parent, bitResource);
}

void BLEInfo::ShowEvent(Node& parent, const BITResourcePtr& bitResource, BITShowMode mode, const BITEvent& showEvent) {
    const auto* data = bitResource ? bitResource->dataAs<BLEData>() : nullptr;
    const auto* show = showEvent.payload<BITEvent_Show>();
    // The event's pattern wins over the resource's: ledData {2,4} beats ble_arr {1}, and an empty
    // ledData falls back to {1}. The resource is needed either way, as its ins_type must be 1 for
    // anything to light.
    const std::vector<int>* pattern = show && !show->ledData.empty() ? &show->ledData : data ? &data->ble_arr : nullptr;
    curBITResource = bitResource;
    if (!pattern || !data || data->ins_type != 1 || !BLEHelper::exists()) return;
    BLEHelper& ble = BLEHelper::instance();
    ble.currentTurnOnLight = *pattern;
    ble.TurnOnLight(kStrings, *pattern, false, false);
}

void BLEInfo::Hidden() {
    node().setActive(false);
    if (BLEHelper::exists()) BLEHelper::instance().TurnAllLight(false);
}

} // namespace pellomar
