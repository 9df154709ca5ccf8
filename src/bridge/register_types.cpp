/*
 * Enters the bridge layer's types and one enum into the registry under their names, and adds a
 * pause step for the main scene.
 */
#include "bridge/register_types.h"

#include "bridge/api/http_dns_tool.h"
#include "bridge/ble/ble_helper.h"
#include "bridge/ble/blue_guitar_item.h"
#include "bridge/host/native_bridge_helper.h"
#include "bridge/midi/midi_usb_control.h"
#include "bridge/music/zq_audio_player.h"
#include "bridge/share/screen_pictures.h"
#include "bridge/share/share_works_to_wechat.h"
#include "core/lua/panel_manager.h"
#include "platform/script/type.h"

namespace pellomar::bridge {

void registerTypes(Registry& registry) {
    registry.add<NativeBridgeHelper>("NativeBridgeHelper");
    registry.add<OplexPingTool>("OplexPingTool");
    registry.add<BLEHelper>("BLEHelper");
    registry.add<GuitarItemData>("GuitarItemData");
    // ItemBase is named as the base type here; the other entries name none.
    registry.add<BlueGuitarItem, ItemBase>("BlueGuitarItem");
    registry.add<CutLongPlate>("CutLongPlate");
    registry.add<SaveQuaestionImage>("SaveQuaestionImage");
    registry.add<MidiUsbControl>("MidiUsbControl");
    registry.add<SharePanel>("SharePanel");
    // ZqAudioPlayer::Create hands an object of this type to the host, which calls its methods by
    // name.
    registry.add<PlayerEventListenerImpl>("PlayerEventListenerImpl");
    // SharePanel::shareTo sends the platform to the host as a plain int, so these numbers have to
    // agree with the C++ enum's values.
    registry.addEnum("SSDKPlatformType", {{"SSDKPlatformTypeSinaWeibo", 1},
                                          {"SSDKPlatformSubTypeQZone", 6},
                                          {"SSDKPlatformSubTypeWechatSession", 22},
                                          {"SSDKPlatformSubTypeWechatTimeline", 23},
                                          {"SSDKPlatformSubTypeQQFriend", 24}});

    // The main scene keeps playing under the dialog; only the challenge panel goes.
    PauseSteps::add("MainUIScene", [](PauseContext& context) {
        PanelManager::Instance().HideView("ChallengeStartPanel");
        context.needBack = false;
    });
}

} // namespace pellomar::bridge
