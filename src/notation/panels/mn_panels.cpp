/*
 * Drives two settings panels: seven reverb sliders that send their values to the MIDI player, and
 * a track list whose items switch a track's playing and showing. A slider move goes through
 * changed into a setter table, while apply sends all seven values again and keeps them in applied.
 * The track panel holds its own settings array, filled by showWithData or, from a script, through
 * showWithScriptData. An item's name carries its index into that array, so a click looks up its
 * entry, flips it, tells the callback and redraws the item.
 */
#include "notation/panels/mn_panels.h"

#include "engines/midi/midi_player.h"
#include "platform/base/log.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/codec.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/slider.h"
#include "ui/lists/warp_content.h"

#include <fmt/format.h>

#include <charconv>

namespace pellomar {

namespace {

// A null node, or one without a Text, is passed over, so callers can hand in the result of find
// unchecked.
void setText(Node* n, const std::string& text) {
    if (Text* t = n ? n->get<Text>() : nullptr) t->setText(text);
}

// Six significant digits with no trailing zeros: 100 shows as "100", 0.5 as "0.5" and 12.34567 as
// "12.3457".
std::string valueText(float v) { return fmt::format("{:g}", v); }

using Setter = void (*)(float);
void setDryWet(float v) { MidiPlayer::midi_changeReverbDryWetMix(v); }
void setGain(float v) { MidiPlayer::midi_changeReverbGain(v); }
void setMinDelay(float v) { MidiPlayer::midi_changeReverbMinDelayTime(v); }
void setMaxDelay(float v) { MidiPlayer::midi_changeReverbMaxDelayTime(v); }
void setDecay0(float v) { MidiPlayer::midi_changeReverbDecayTimeAt0Hz(v); }
void setDecayNyquist(float v) { MidiPlayer::midi_changeReverbDecayTimeAtNyquist(v); }
// The reflections count is whole: the slider's value cut toward zero.
void setReflections(float v) { MidiPlayer::midi_changeReverbRandomizeReflections(static_cast<int>(v)); }
// Slider k uses entry k - 1 here, in stringNames and in valuesArr, so the three tables must keep
// the same order.
constexpr Setter kSetters[7] = {setDryWet, setGain,         setMinDelay,   setMaxDelay,
                                setDecay0, setDecayNyquist, setReflections};

} // namespace

// ---- Reverb ----

const std::array<std::string, 7> MNReverbPanel::stringNames = {
    "DryWetMix",           "Gain", "MinDelayTime", "MaxDelayTime", "DecayTimeAt0Hz", "DecayTimeAtNyquist",
    "RandomizeReflections"};

// Each row is minimum, maximum and starting value: the third slider runs from 0.0001 to 1 and
// starts at 0.008. The starting value is also what apply sends for a slider it cannot find.
const float MNReverbPanel::valuesArr[7][3] = {{0, 100, 0.5f},      {-20, 20, 1},    {0.0001f, 1, 0.008f},
                                              {0.0001f, 1, 0.05f}, {0.001f, 20, 1}, {0.001f, 20, 0.5f},
                                              {1, 1000, 1}};

void MNReverbPanel::describe(Type<MNReverbPanel>& type) {
    type.method("close", &MNReverbPanel::close)
        .method("resetReverb", &MNReverbPanel::resetReverb)
        .method("apply", &MNReverbPanel::apply);
}

// Slider nodes are numbered from 1, unlike the tables; null when the node is absent.
Node* MNReverbPanel::sliderNode(int k) const { return node().find("Content/SliderPanel/Slider" + std::to_string(k)); }

void MNReverbPanel::onCreated() {
    for (int k = 1; k <= 7; ++k) {
        Node* s = sliderNode(k);
        if (!s) {
            logError("MNReverbPanel: no slider {}", k);
            // A missing slider loses only its own row; the others and the buttons are still set
            // up.
            continue;
        }
        const float* v = valuesArr[k - 1];
        setText(s->find("Text"), stringNames[static_cast<size_t>(k - 1)]);
        setText(s->find("ValueText"), valueText(v[2]));
        if (auto* slider = s->get<Slider>()) {
            slider->minValue = v[0];
            slider->maxValue = v[1];
            slider->setValueWithoutNotify(v[2]);
            slider->refresh();
            // Listening starts after the set-up, so setting the sliders up sends nothing.
            switch (k) {
            // A handler receives the value but not which slider moved, so each slider has its own
            // handler that supplies the number.
            case 1: slider->onValueChanged.add(bind(this, &MNReverbPanel::onSilier1ValueChanged)); break;
            case 2: slider->onValueChanged.add(bind(this, &MNReverbPanel::onSilier2ValueChanged)); break;
            case 3: slider->onValueChanged.add(bind(this, &MNReverbPanel::onSilier3ValueChanged)); break;
            case 4: slider->onValueChanged.add(bind(this, &MNReverbPanel::onSilier4ValueChanged)); break;
            case 5: slider->onValueChanged.add(bind(this, &MNReverbPanel::onSilier5ValueChanged)); break;
            case 6: slider->onValueChanged.add(bind(this, &MNReverbPanel::onSilier6ValueChanged)); break;
            default: slider->onValueChanged.add(bind(this, &MNReverbPanel::onSilier7ValueChanged));
            }
        }
    }
    if (Node* b = node().find("Content/CloseButton"); b && b->get<Button>())
        b->get<Button>()->onClick.add(bind(this, &MNReverbPanel::close));
    if (Node* b = node().find("Content/ResetButton"); b && b->get<Button>())
        b->get<Button>()->onClick.add(bind(this, &MNReverbPanel::resetReverb));
    if (Node* b = node().find("Content/ApplyButton"); b && b->get<Button>())
        b->get<Button>()->onClick.add(bind(this, &MNReverbPanel::apply));
}

// k must be 1 to 7, as it is not checked. Moving slider 2 to 5 calls setGain(5) and then writes
// "5" beside the slider.
void MNReverbPanel::changed(int k, float value) {
    kSetters[k - 1](value);
    if (Node* s = sliderNode(k)) setText(s->find("ValueText"), valueText(value));
}

void MNReverbPanel::onSilier1ValueChanged(float v) { changed(1, v); }
void MNReverbPanel::onSilier2ValueChanged(float v) { changed(2, v); }
void MNReverbPanel::onSilier3ValueChanged(float v) { changed(3, v); }
void MNReverbPanel::onSilier4ValueChanged(float v) { changed(4, v); }
void MNReverbPanel::onSilier5ValueChanged(float v) { changed(5, v); }
void MNReverbPanel::onSilier6ValueChanged(float v) { changed(6, v); }
void MNReverbPanel::onSilier7ValueChanged(float v) { changed(7, v); }

// Only hides the panel; the reverb stays as it was last set.
void MNReverbPanel::close() { node().setActive(false); }

void MNReverbPanel::resetReverb() { MidiPlayer::midi_resetReverb(); }

// Reads the sliders afresh rather than relying on earlier change events, so starting values that
// were set without notice reach the player too.
void MNReverbPanel::apply() {
    for (int k = 1; k <= 7; ++k) {
        const Node* s = sliderNode(k);
        const auto* slider = s ? s->get<Slider>() : nullptr;
        const float v = slider ? slider->value() : valuesArr[k - 1][2];
        // The reflections are kept as the whole number the player gets: 12.7 is stored as 12,
        // matching the cut in setReflections.
        applied[static_cast<size_t>(k - 1)] = k == 7 ? static_cast<float>(static_cast<int>(v)) : v;
        kSetters[k - 1](v);
    }
}

// ---- Tracks ----

void MNTrackPanel::describe(Type<MNTrackPanel>& type) {
    type.field("warpContent", &MNTrackPanel::warpContent)
        .method("showWithData", &MNTrackPanel::showWithScriptData)
        .method("onCloseClick", &MNTrackPanel::onCloseClick);
}

namespace {

// Anything but a function gives an empty callback, which the click handlers test for before
// calling.
MNTrackPanel::TrackSettingCallback scriptCallback(const Value& fn) {
    if (fn.kind() != Value::Kind::Function) return {};
    return [f = fn.asFunction()](int index, bool isOn) { invokeWith(*f, index, isOn); };
}

// A field that is missing or of another kind keeps its TrackSettings default. A value that is no
// table still yields an entry, so the indexes stay in step with the script's list.
TrackSettings trackFromScript(const Value& v) {
    TrackSettings t;
    if (v.kind() != Value::Kind::Table) return t;
    if (v["instrument"].isNumber()) t.instrument = static_cast<int>(v["instrument"].asNumber());
    if (v["instrumentName"].kind() == Value::Kind::Text) t.instrumentName = v["instrumentName"].asText();
    if (v["trackName"].kind() == Value::Kind::Text) t.trackName = v["trackName"].asText();
    if (v["isPlay"].kind() == Value::Kind::Bool) t.isPlay = v["isPlay"].asBool();
    if (v["isShow"].kind() == Value::Kind::Bool) t.isShow = v["isShow"].asBool();
    return t;
}

} // namespace

// Anything but a list shows an empty panel. The callbacks get an index counted from 0 in list
// order.
void MNTrackPanel::showWithScriptData(const Value& tracks, const Value& playStatusCallback,
                                      const Value& showStatusCallback) {
    std::vector<TrackSettings> arr;
    if (tracks.kind() == Value::Kind::List)
        for (const Value& v : tracks.asList()) arr.push_back(trackFromScript(v));
    showWithData(std::move(arr), scriptCallback(playStatusCallback), scriptCallback(showStatusCallback));
}

// Each call replaces the settings and both callbacks, even when there is no list to show them in.
void MNTrackPanel::showWithData(std::vector<TrackSettings> tracks, TrackSettingCallback playStatusCallback,
                                TrackSettingCallback showStatusCallback) {
    node().setActive(true);
    _trackSettingsArr = std::move(tracks);
    _playStatusCallback = std::move(playStatusCallback);
    _showStatusCallback = std::move(showStatusCallback);
    UIWarpContent* list = warpContent.get();
    if (!list) return;
    const int count = static_cast<int>(_trackSettingsArr.size());
    // The fill hook and Init belong to the first showing only; later ones change the count and
    // refresh, so that the items are filled from the new settings.
    if (!_scrollWarpInitialized) {
        list->onInitializeItem = bind(this, &MNTrackPanel::OnInitializeItem);
        list->Init(count);
        _scrollWarpInitialized = true;
    } else {
        list->setDataCount(count);
        list->refresh();
    }
}

namespace {
/// A switch that is off keeps its word but loses its colour, so that a child sees which tracks are off.
const Color kSwitchOff = Color::rgb(0xD9D2C5);

void showSwitch(Node* button, bool on, const Color& onColor) {
    Node* face = button ? button->find("face") : nullptr;
    if (Graphic* g = face ? face->get<Graphic>() : nullptr) g->setColor(on ? onColor : kSwitchOff);
}
} // namespace

void MNTrackPanel::showTexts(Node& item, const TrackSettings& t) const {
    setText(item.find("Text"), t.instrumentName + " - " + t.trackName);
    setText(item.find("PlayButton/Text"), t.isPlay ? "播放" : "非播放");
    setText(item.find("ShowButton/Text"), t.isShow ? "显示" : "非显示");
    showSwitch(item.find("PlayButton"), t.isPlay, palette::sky);
    showSwitch(item.find("ShowButton"), t.isShow, palette::berry);
}

void MNTrackPanel::OnInitializeItem(Node& item, int dataIndex) {
    // The name is rewritten at every filling, so a reused item's clicks act on the track it shows
    // now.
    item.setName(std::to_string(dataIndex));
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_trackSettingsArr.size())) return;
    showTexts(item, _trackSettingsArr[static_cast<size_t>(dataIndex)]);
    // Each list item is attached once; later fillings find their buttons attached.
    if (Button* b = item.find("PlayButton") ? item.find("PlayButton")->get<Button>() : nullptr; b && b->onClick.empty())
        OnItemInit(item);
}

// The handlers capture the item, not its index, which is read from the name at the time of the
// click.
void MNTrackPanel::OnItemInit(Node& item) {
    Ref<Node> self(&item);
    if (Node* p = item.find("PlayButton"); p && p->get<Button>())
        p->get<Button>()->onClick.add(bind(this, [this, self] {
            if (self) onPlayClick(*self);
        }));
    if (Node* s = item.find("ShowButton"); s && s->get<Button>())
        s->get<Button>()->onClick.add(bind(this, [this, self] {
            if (self) onShowClick(*self);
        }));
}

// Turns the item's name back into an index, or -1 when it is no number or out of range. With four
// tracks "3" gives 3, while "4" gives -1.
int MNTrackPanel::indexOf(const Node& item) const {
    int index = -1;
    const std::string& name = item.name();
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (error != std::errc{} || index < 0 || index >= static_cast<int>(_trackSettingsArr.size())) return -1;
    return index;
}

void MNTrackPanel::onPlayClick(Node& item) {
    const int index = indexOf(item);
    if (index < 0) return;
    TrackSettings& t = _trackSettingsArr[static_cast<size_t>(index)];
    // Flipped before the callback, which is told the new state.
    t.isPlay = !t.isPlay;
    if (_playStatusCallback) _playStatusCallback(index, t.isPlay);
    showTexts(item, t);
}

// Keeps a shown track from being the last one switched off, and a third from being switched on.
// With tracks 0 and 2 shown, a click on 1 is refused when the count reaches 2 at track 2; a click
// on 0 passes and leaves track 2 alone, which then cannot be hidden.
void MNTrackPanel::onShowClick(Node& item) {
    const int index = indexOf(item);
    if (index < 0) return;
    TrackSettings& t = _trackSettingsArr[static_cast<size_t>(index)];
    int shown = 0;
    for (const TrackSettings& s : _trackSettingsArr) {
        if (s.isShow) ++shown;
        if (shown > 1 && !t.isShow) {
            logError("已经显示两个轨道了，不能在打开了");
            return;
        }
    }
    if (shown == 1 && t.isShow) {
        logError("只剩一个轨道显示了，不能再关闭了");
        return;
    }
    t.isShow = !t.isShow;
    if (_showStatusCallback) _showStatusCallback(index, t.isShow);
    showTexts(item, t);
}

// The settings and callbacks outlive the closing; showWithData makes the panel active again.
void MNTrackPanel::onCloseClick() { node().setActive(false); }

} // namespace pellomar
