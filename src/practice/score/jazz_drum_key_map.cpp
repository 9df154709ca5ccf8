/*
 * Keeps which MIDI note belongs to which drum piece, and runs the panel where that can be tested
 * and changed. While the panel is shown it takes over the device notices of the USB control and
 * listens to its notes; a stroke flashes the signal lamp and, depending on the mode, either names
 * the pieces mapped to the note or assigns the note to the selected piece. Assignments go straight
 * into the shared JazzDrumKeyMap, and the device handlers found at enabling are put back at
 * disabling.
 */
#include "practice/score/jazz_drum_key_map.h"

#include "bridge/midi/midi_usb_control.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "utils/engine/platform_util.h"

#include <algorithm>

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;

const Color kLampGreen{0.48f, 0.83f, 0.54f, 1};

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Key map

void JazzDrumKeyMap::Init() {
    // Each entry is index, name and default pitch. The index is also the number in the panel's
    // item names, such as "DrumItem-5", so the two must agree.
    jdKeyDict = {{1, "左吊镲", 55}, {3, "闭镲", 42},     {2, "开镲", 42},     {5, "军鼓", 38},   {6, "底鼓", 36},
                 {7, "高音嗵鼓", 50}, {8, "低音嗵鼓", 48}, {9, "落地嗵鼓", 45}, {10, "叮叮镲", 51}, {11, "右吊镲", 57}};
    noteKeyMapDict.clear();
    // A note can hold several pieces: 42 starts with pieces 3 and 2, in that order, while each
    // other pitch starts with one.
    for (const JDKey& k : jdKeyDict) {
        auto it = std::find_if(noteKeyMapDict.begin(), noteKeyMapDict.end(), [&k](const auto& e) { return e.first == k.pitch; });
        if (it == noteKeyMapDict.end()) noteKeyMapDict.push_back({k.pitch, {k}});
        else it->second.push_back(k);
    }
}

JazzDrumKeyMap::JDKey JazzDrumKeyMap::getJDKey(int index) const {
    for (const JDKey& k : jdKeyDict)
        if (k.index == index) return k;
    return {index, "未知", 0};
}

// The pointer leads into noteKeyMapDict, so it must not be kept across Init() or
// setNoteJDKeyMap(), which may move or erase the entries. A note with nothing mapped gives null.
const std::vector<JazzDrumKeyMap::JDKey>* JazzDrumKeyMap::getPitchMapJDKey(int note) const {
    for (const auto& [n, keys] : noteKeyMapDict)
        if (n == note) return &keys;
    return nullptr;
}

std::vector<int> JazzDrumKeyMap::getPitchMap(int note) const {
    std::vector<int> out;
    // Gives the pieces' default pitches, not the note that was struck: once piece 5 is mapped to
    // note 60, getPitchMap(60) returns {38}.
    if (const auto* keys = getPitchMapJDKey(note))
        for (const JDKey& k : *keys) out.push_back(k.pitch);
    return out;
}

// Moves a piece to a note. It is first taken from the notes that hold it, so it answers to one
// note at a time, while other pieces on the target note stay. Mapping piece 2 to 46 leaves 42 with
// piece 3 alone.
void JazzDrumKeyMap::setNoteJDKeyMap(int note, const JDKey& key) {
    for (auto& [n, keys] : noteKeyMapDict) {
        auto it = std::find(keys.begin(), keys.end(), key);
        if (it != keys.end()) keys.erase(it);
    }
    // Notes left without pieces are dropped, so a lookup gives null for them and the panel reports
    // an unmapped input.
    std::erase_if(noteKeyMapDict, [](const auto& e) { return e.second.empty(); });
    auto it = std::find_if(noteKeyMapDict.begin(), noteKeyMapDict.end(), [note](const auto& e) { return e.first == note; });
    if (it == noteKeyMapDict.end()) noteKeyMapDict.push_back({note, {key}});
    else it->second.push_back(key);
}

// ---------------------------------------------------------------------------------------------------------------
// Device notices

bool UsbDeviceNotice::attached(const std::string& name, Node* over) {
    // Devices with "网络" (network) in their name are passed over without a toast, here and in
    // detached().
    if (name.find("网络") != std::string::npos) return false;
    name_ = name;
    PanelManager::Instance().ShowToast(1, PlatformUtil::isAndroid() ? "OTG设备已插入" : "OTG设备[" + name + "]已插入",
                                       over, 0);
    return true;
}

bool UsbDeviceNotice::detached(const std::string& name) {
    if (name.find("网络") != std::string::npos) return false;
    PanelManager::Instance().ShowToast(
        1, PlatformUtil::isAndroid() ? "OTG设备已断开连接" : "OTG设备[" + name_ + "]已断开连接", nullptr, 0);
    name_.clear();
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Settings panel

void JazzDrumSettingsPanel::describe(Type<JazzDrumSettingsPanel>& type) {
    type.field("usbControl", &JazzDrumSettingsPanel::usbControl)
        .field("titleText", &JazzDrumSettingsPanel::titleText)
        .field("settingModeText", &JazzDrumSettingsPanel::settingModeText)
        .field("drumToggleGroup", &JazzDrumSettingsPanel::drumToggleGroup)
        .field("signalImage", &JazzDrumSettingsPanel::signalImage)
        .field("settingModeToggle", &JazzDrumSettingsPanel::settingModeToggle)
        .method("onModeToggleChanged", &JazzDrumSettingsPanel::onModeToggleChanged)
        .method("onDrumItemSelectedChanged", &JazzDrumSettingsPanel::onDrumItemSelectedChanged)
        .method("onBackButtonClick", &JazzDrumSettingsPanel::onBackButtonClick);
}

void JazzDrumSettingsPanel::onCreated() {
    if (Text* t = titleText.get()) {
        titleDoingObj.reset(t->node().find("doing"));
        titleCompleteObj.reset(t->node().find("complete"));
    }
}

void JazzDrumSettingsPanel::onEnabled() {
    resetUI();
    MidiUsbControl* usb = usbControl.get();
    if (!usb) return;
    // The device notices are single slots, so the handlers in place are kept and put back in
    // onDisabled(). The note events take several listeners and need only the ids for removal.
    heldAttached = usb->midiOutputDeviceAttached;
    heldDetached = usb->midiOutputDeviceDetached;
    usb->midiOutputDeviceAttached = [self = Ref<JazzDrumSettingsPanel>(this)](const std::string& n) {
        if (auto* p = self.get()) p->MidiOutputDeviceAttached(n);
    };
    usb->midiOutputDeviceDetached = [self = Ref<JazzDrumSettingsPanel>(this)](const std::string& n) {
        if (auto* p = self.get()) p->MidiOutputDeviceDetached(n);
    };
    Ref<JazzDrumSettingsPanel> self(this);
    noteOnId = usb->onMidiNoteOn.add([self](MidiNoteMessage m) {
        if (auto* p = self.get()) p->OnUsbControlMidiNoteOn(m);
    });
    noteOffId = usb->onMidiNoteOff.add([self](MidiNoteMessage m) {
        if (auto* p = self.get()) p->OnUsbControlMidiNoteOff(m);
    });
}

void JazzDrumSettingsPanel::onDisabled() {
    MidiUsbControl* usb = usbControl.get();
    if (!usb) return;
    // The scene hears of its kit again once the panel closes.
    usb->midiOutputDeviceAttached = heldAttached;
    usb->midiOutputDeviceDetached = heldDetached;
    usb->onMidiNoteOn.remove(noteOnId);
    usb->onMidiNoteOff.remove(noteOffId);
}

// Switching off without a notice keeps onDrumItemSelectedChanged() from running for the items
// being cleared.
void JazzDrumSettingsPanel::allTogglesOff() {
    if (Node* group = drumToggleGroup.get())
        for (std::size_t i = 0; i < group->childCount(); ++i)
            if (Toggle* t = group->child(i).get<Toggle>()) t->setIsOnWithoutNotify(false);
}

void JazzDrumSettingsPanel::setTitle(const std::string& text) {
    if (Text* t = titleText.get()) {
        t->setText(text);
        G::setTextPreferredWidth(*t);
    }
}

void JazzDrumSettingsPanel::resetUI() {
    currentSelectedIndex = -1;
    setTitle("");
    allTogglesOff();
    if (Toggle* t = settingModeToggle.get()) t->setIsOnWithoutNotify(false);
    currentSettingMode = SettingMode::Test;
    if (Text* t = settingModeText.get()) t->setText("编辑模式");
    if (Node* n = titleDoingObj.get()) n->setActive(false);
    if (Node* n = titleCompleteObj.get()) n->setActive(false);
}

void JazzDrumSettingsPanel::onModeToggleChanged(bool on) {
    currentSettingMode = on ? SettingMode::Edit : SettingMode::Test;
    allTogglesOff();
    setTitle("");
    if (Node* n = titleDoingObj.get()) n->setActive(false);
    if (Node* n = titleCompleteObj.get()) n->setActive(false);
}

// Works out the selection afresh from the whole group, so the argument is not needed. The number
// after the dash in the item's name is the piece index: "DrumItem-10" gives 10. Items without a
// dash are skipped, and if several are on the last one counts.
void JazzDrumSettingsPanel::onDrumItemSelectedChanged(bool) {
    int selected = -1;
    if (Node* group = drumToggleGroup.get())
        for (std::size_t i = 0; i < group->childCount(); ++i) {
            Node& item = group->child(i);
            Toggle* t = item.get<Toggle>();
            if (!t || !t->isOn()) continue;
            const auto dash = item.name().find('-');
            if (dash == std::string::npos) continue;
            selected = std::atoi(item.name().c_str() + dash + 1);
        }
    if (selected < 0) {
        currentSelectedIndex = -1;
        setTitle("");
        if (Node* n = titleDoingObj.get()) n->setActive(false);
        if (Node* n = titleCompleteObj.get()) n->setActive(false);
        return;
    }
    currentSelectedIndex = selected;
    setTitle(JazzDrumKeyMap::Instance().getJDKey(selected).name);
    if (currentSettingMode == SettingMode::Edit) {
        if (Node* n = titleDoingObj.get()) n->setActive(true);
        if (Node* n = titleCompleteObj.get()) n->setActive(false);
        // A flash under way is stopped so that its completion cannot clear the piece just
        // selected; the colour goes back by hand because the tween no longer does it.
        if (Node* lamp = signalImage.get())
            if (Graphic* g = lamp->get<Graphic>(); g && tween::kill(*g, false) > 0) g->setColor(lampRest);
    }
}

void JazzDrumSettingsPanel::onBackButtonClick() { node().setActive(false); }

void JazzDrumSettingsPanel::MidiOutputDeviceAttached(const std::string& name) { device.attached(name, &node()); }

void JazzDrumSettingsPanel::MidiOutputDeviceDetached(const std::string& name) { device.detached(name); }

void JazzDrumSettingsPanel::flash(Node& lamp, float seconds, bool clearAfter) {
    Graphic* g = lamp.get<Graphic>();
    if (!g) return;
    // A lamp still flashing stops where it began, and the clearing it would have done is dropped.
    if (tween::kill(*g, false) > 0) g->setColor(lampRest);
    const Color rest = lampRest;
    auto t = tween::color(*g, kLampGreen, seconds).loops(2, LoopType::Yoyo);
    // Only the signal lamp asks for the clearing. An assigned piece is therefore deselected when
    // the flash ends and must be chosen again for the next assignment.
    if (clearAfter)
        t.onComplete(bind(this, [this, g, rest] {
            g->setColor(rest);
            currentSelectedIndex = -1;
            allTogglesOff();
            setTitle("");
        }));
}

void JazzDrumSettingsPanel::OnUsbControlMidiNoteOn(const MidiNoteMessage& message) {
    const int n = message.note;
    const bool editing = currentSettingMode == SettingMode::Edit;
    const float d = editing && currentSelectedIndex >= 0 ? 0.5f : 0.2f;
    if (Node* lamp = signalImage.get()) flash(*lamp, d, true);
    auto pieceLamp = [this, d](int piece) {
        if (Node* l = node().find("content/drums/DrumItem-" + std::to_string(piece) + "/signal")) flash(*l, d, false);
    };
    JazzDrumKeyMap& map = JazzDrumKeyMap::Instance();
    if (editing && currentSelectedIndex >= 0) {
        map.setNoteJDKeyMap(n, map.getJDKey(currentSelectedIndex));
        if (Node* doing = titleDoingObj.get()) doing->setActive(false);
        if (Node* done = titleCompleteObj.get()) {
            done->setActive(true);
            if (Graphic* g = done->get<Graphic>()) {
                // from() makes the fade run from transparent up to the present alpha. A fade still
                // running is completed first, since its half-way alpha would otherwise become the
                // new end value.
                tween::kill(*g, true);
                tween::fade(*g, 0, 0.2f).from();
            }
        }
        pieceLamp(currentSelectedIndex);
        return;
    }
    // With nothing selected in edit mode the stroke changes no mapping and only asks for a choice.
    if (editing) {
        PanelManager::Instance().ShowToast(1, "请先选择要编辑的键位，再进行敲击", nullptr, 0);
        setTitle("请先选择要编辑的键位，再进行敲击");
        return;
    }
    const auto* keys = map.getPitchMapJDKey(n);
    if (!keys) {
        setTitle("未映射的输入[" + std::to_string(n) + "]");
        allTogglesOff();
        return;
    }
    std::string names;
    // With the default map, note 42 flashes the lamps of pieces 3 and 2 and the title reads
    // "闭镲,开镲".
    for (const auto& k : *keys) {
        pieceLamp(k.index);
        names += (names.empty() ? "" : ",") + k.name;
    }
    setTitle(names);
}

// Lamps are timed by their tweens, so a release has nothing to switch off.
void JazzDrumSettingsPanel::OnUsbControlMidiNoteOff(const MidiNoteMessage& message) {
    logInfo("JazzDrumSettingsPanel note off {}", message.note);
}

} // namespace pellomar
