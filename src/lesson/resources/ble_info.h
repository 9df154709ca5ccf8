// The Bluetooth light cue of a lesson: it lights the pattern of its Show event (or of its resource) on the
// connected smart ukulele, and shows the pattern as a small label; hiding it turns every light off.
#pragma once

#include "lesson/views/lesson_view.h"

namespace pellomar {

class Text;

/// The label of a light pattern: each element followed by a comma ("1,3,5,").
std::string blePatternText(const std::vector<int>& pattern);

class BLEInfo : public LessonView {
public:
    static constexpr const char* kTemplate = "lesson/ble_info.lua";
    /// Strings of the ukulele the pattern is lit on.
    static constexpr int kStrings = 4;

    static void describe(Type<BLEInfo>& type);
    static BLEInfo* Create();

    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void ShowEvent(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode,
                   const ZIR::BITEvent& showEvent) override;
    void Hidden() override;
    void onRemoveClick() { onClose(); }

    Ref<Text> text;

protected:
    ZIR::ResourceType stripType() const override { return ZIR::ResourceType_TipsText; }
};

} // namespace pellomar
