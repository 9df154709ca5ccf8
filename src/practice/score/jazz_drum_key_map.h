// The drum kit: which drum pieces of a score a pad's MIDI note plays, the settings panel that tests a kit and
// re-assigns its pads, and the notices of a kit being plugged in and out that the scene and the panel share.
#pragma once

#include "platform/base/color.h"
#include "platform/scene/behaviour.h"
#include "utils/engine/singletons.h"

#include <map>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Text;
class Image;
class Toggle;
class MidiUsbControl;
struct MidiNoteMessage;

class JazzDrumKeyMap : public Singleton<JazzDrumKeyMap> {
public:
    struct JDKey {
        int index = 0;
        std::string name;
        int pitch = 0;
        bool operator==(const JDKey&) const = default;
    };

    /// The default pieces, and each note playing the pieces of its pitch.
    void Init();
    /// A piece by number; an unknown one is "未知" with pitch 0.
    JDKey getJDKey(int index) const;
    /// The pieces a note plays; null for an unmapped note.
    const std::vector<JDKey>* getPitchMapJDKey(int note) const;
    /// The pitches of the pieces a note plays, in order; empty for an unmapped note.
    std::vector<int> getPitchMap(int note) const;
    /// Moves a piece to a note: no other note plays it afterwards.
    void setNoteJDKeyMap(int note, const JDKey& key);
    /// Pieces in their order.
    const std::vector<JDKey>& pieces() const { return jdKeyDict; }

private:
    std::vector<JDKey> jdKeyDict;
    std::vector<std::pair<int, std::vector<JDKey>>> noteKeyMapDict;
};

/// The toasts of a USB MIDI device being plugged in and out; devices named "网络" are not instruments.
class UsbDeviceNotice {
public:
    /// True when the name is an instrument; it is then kept and told.
    bool attached(const std::string& name, Node* over);
    bool detached(const std::string& name);
    const std::string& name() const { return name_; }
    void clear() { name_.clear(); }

private:
    std::string name_;
};

class JazzDrumSettingsPanel final : public Behaviour {
public:
    enum class SettingMode { Test = 0, Edit = 1 };
    static void describe(Type<JazzDrumSettingsPanel>& type);

    void resetUI();
    void onModeToggleChanged(bool on);
    void onDrumItemSelectedChanged(bool on);
    void onBackButtonClick();
    void MidiOutputDeviceAttached(const std::string& name);
    void MidiOutputDeviceDetached(const std::string& name);
    void OnUsbControlMidiNoteOn(const MidiNoteMessage& message);
    void OnUsbControlMidiNoteOff(const MidiNoteMessage& message);

    Ref<MidiUsbControl> usbControl;
    Ref<Text> titleText, settingModeText;
    Ref<Node> drumToggleGroup, signalImage;
    Ref<Toggle> settingModeToggle;
    SettingMode currentSettingMode = SettingMode::Test;
    int currentSelectedIndex = -1;
    /// The slots held while the panel is open, handed back when it closes.
    std::function<void(const std::string&)> heldAttached, heldDetached;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    void allTogglesOff();
    void setTitle(const std::string& text);
    void flash(Node& lamp, float seconds, bool clearAfter);

    Ref<Node> titleDoingObj, titleCompleteObj;
    UsbDeviceNotice device;
    Color lampRest{1, 1, 1, 1};
    int noteOnId = 0, noteOffId = 0;
};

} // namespace pellomar
