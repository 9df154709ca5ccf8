// A row of the Bluetooth panel's device list: the ukulele's name on a button, with a spinning mark while it connects
// and a tick once it is connected.
#pragma once

#include "bridge/ble/ble_helper.h"
#include "platform/base/color.h"
#include "ui/lists/warp_content.h"

#include <memory>

namespace pellomar {

class Button;
class Image;
class Sprite;
class Text;

class BlueGuitarItem : public ItemBase {
public:
    static void describe(Type<BlueGuitarItem>& type);

    Ref<Image> stateImage;
    Ref<Button> clickthisBtn;
    Ref<Text> guitarnameTxt;
    Ref<Node> ingImage;
    Ref<Node> succeedImag;
    /// Filled and outlined button backgrounds.
    std::shared_ptr<Sprite> sp_white;
    std::shared_ptr<Sprite> sp1_line;
    Ref<GuitarItemData> GuitarData;
    bool isconnect = false;

    /// The name colour of a row that is not connected.
    static constexpr const char* kIdleNameColor = "FFB654";
    static constexpr Color kConnectingNameColor{0.5f, 0.5f, 1, 1};

    /// Shows a record: its name, and its state without announcing it again.
    void Refresh(Ref<GuitarItemData> data);
    void Connecting();
    /// Announces "ConnectSucceed" unless the row is only being redrawn.
    void Succeed(bool isrefresh);

protected:
    void onCreated() override;
    void onFrame() override;

private:
    /// The row's parts by their child names; rows made from a template have them before their first refresh.
    void findParts();
    void setBackground(const std::shared_ptr<Sprite>& sprite);
};

} // namespace pellomar
