// The LED editor of a lesson's light cue: a grid of the ukulele's LEDs, one button each, named like an item of a
// custom light string ("2-7" for string 2 at fret 7). A tap toggles an LED and shows the choice on the ukulele at
// once; confirming stores the choice as the resource's light data and hands it, with a copy of the old resource, to
// the receiver.
#pragma once

#include "lesson/model/resource_objects.h"
#include "platform/base/color.h"
#include "platform/scene/behaviour.h"

#include <optional>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Text;

class BLEMessageSetting : public Behaviour {
public:
    static void describe(Type<BLEMessageSetting>& type);
    static constexpr Color kOff{0.5f, 0.5f, 0.5f, 1};
    static constexpr Color kOn{1, 1, 1, 1};

    void setSettingCallback(ZIR::onSampleSettingCallback cbk) { callback = std::move(cbk); }
    void show(int resKey, const ZIR::BITResourcePtr& res);
    void sendCaombination();
    void sendClick() { sendCaombination(); }
    void onClearClick() {}
    void OnBeatClick(Node& button);
    void doneSetting();
    void hidden();
    void onCloseClick() { hidden(); }
    /// Shows the editor for the learner's own pattern: the confirmed choice becomes the link's custom light string,
    /// which the lights button then shows in place of the logo.
    void editCustomLights();
    /// The selection as a custom light string, in the order it was chosen.
    std::string selectionText() const;

    Ref<Node> closeObj, confirmObj, beatContainerObj;
    Ref<Text> StatusText;
    std::vector<std::string> beatList;
    std::vector<Ref<Node>> beatObjList;
    ZIR::onSampleSettingCallback callback;
    ZIR::BITResourcePtr bitResource;
    int resourcesId = 0;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFirstFrame() override;

private:
    /// The selection as (string, fret) pairs; nothing when a name is not two decimal numbers.
    std::optional<std::vector<int>> selectionPairs() const;
    void paintAll(Color c);
    void storeCustomLights(int key, ZIR::BITResourcePtr edited, ZIR::BITResourcePtr backup);
};

} // namespace pellomar
