// Two panels of the score players: seven reverb sliders for the MIDI player, and the list of a score's tracks with
// a switch for each track's sound and one for its drawing (never fewer than one, nor more than two, drawn).
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/script/value.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class UIWarpContent;

class MNReverbPanel final : public Behaviour {
public:
    static void describe(Type<MNReverbPanel>& type);

    static const std::array<std::string, 7> stringNames;
    /// Per slider: minimum, maximum and initial value.
    static const float valuesArr[7][3];

    void onSilier1ValueChanged(float value);
    void onSilier2ValueChanged(float value);
    void onSilier3ValueChanged(float value);
    void onSilier4ValueChanged(float value);
    void onSilier5ValueChanged(float value);
    void onSilier6ValueChanged(float value);
    void onSilier7ValueChanged(float value);
    void close();
    void resetReverb();
    /// Sends the seven sliders' values to the MIDI player, in slider order.
    void apply();

    /// The values sent by the last apply (for whoever checks what was sent).
    const std::array<float, 7>& lastApplied() const { return applied; }

protected:
    void onCreated() override;

private:
    /// Sends one slider's value to its setter and shows it.
    void changed(int slider, float value);
    Node* sliderNode(int slider) const;
    std::array<float, 7> applied{};
};

struct TrackSettings {
    int instrument = 0;
    std::string instrumentName;
    std::string trackName;
    bool isPlay = true;
    bool isShow = false;
};

class MNTrackPanel final : public Behaviour {
public:
    static void describe(Type<MNTrackPanel>& type);

    using TrackSettingCallback = std::function<void(int index, bool isOn)>;

    Ref<UIWarpContent> warpContent;
    std::vector<TrackSettings> _trackSettingsArr;
    TrackSettingCallback _playStatusCallback, _showStatusCallback;
    bool _scrollWarpInitialized = false;

    void showWithData(std::vector<TrackSettings> trackSettingsArr, TrackSettingCallback playStatusCallback,
                      TrackSettingCallback showStatusCallback);
    /// The same for scripts: a list of tables with the fields of `TrackSettings` by name, and two functions that get
    /// (index, isOn).
    void showWithScriptData(const Value& trackSettingsArr, const Value& playStatusCallback,
                            const Value& showStatusCallback);
    void OnInitializeItem(Node& item, int dataIndex);
    /// Attaches the item's two buttons.
    void OnItemInit(Node& item);
    void onCloseClick();
    void onPlayClick(Node& item);
    void onShowClick(Node& item);

private:
    int indexOf(const Node& item) const;
    void showTexts(Node& item, const TrackSettings& t) const;
};

} // namespace pellomar
