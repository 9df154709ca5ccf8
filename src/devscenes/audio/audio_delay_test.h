// The latency panels the developer panel adds over any screen: a status line and six buttons that step, restore and
// clear the audio engine's delay and switch its echo suppression ("消音") off and on. The Android panel sets the
// audio-event delay, the other the audio latency; one implementation and a table of their differences.
#pragma once

#include "platform/ui/immediate_gui.h"

#include <string>

namespace pellomar {

template <class T>
class Type;

/// The delay "还原默认值" sets on Android: the stored playback delay, and 0 while none is stored (the engine
/// reports that as -1, which is no delay to set).
float restoredEventDelay(float storedPlaybackDelay);

class AudioDelayPanel : public GuiPage {
public:
    static void describe(Type<AudioDelayPanel>& type);
    enum class Kind { Android, Other };

    /// The one way the value is set: the event delay on Android, the latency elsewhere; toasts what was set.
    void setDelay(float delay);
    /// The delay the panel last set.
    float delay() const { return delay_; }
    void close();

protected:
    explicit AudioDelayPanel(Kind kind) : kind_(kind) {}
    void onCreated() override;
    void onGui(ImmediateGui& gui) override;

private:
    std::string status();
    void restore();
    /// Sizes the band to the screen as it is turned now and to the height its controls take.
    void fitBand(float contentHeight);

    Kind kind_;
    float delay_ = 0;
    float audioLatency_ = 0, bufferLatency_ = 0;
    bool gotValue_ = false;
};

class AndroidAudioDelayTest final : public AudioDelayPanel {
public:
    AndroidAudioDelayTest() : AudioDelayPanel(Kind::Android) {}
    void setAudioEventDelay(float delay) { setDelay(delay); }
};

class IOSAudioDelayTest final : public AudioDelayPanel {
public:
    IOSAudioDelayTest() : AudioDelayPanel(Kind::Other) {}
    void setAudioLatency(float delay) { setDelay(delay); }
};

} // namespace pellomar
