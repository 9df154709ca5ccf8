// Receives the audio engine's results as host messages addressed to the object "AndroidCallbackHelper", and hands each
// to the callback the listening scene registered. The audio mode lets through only the kind of result a scene asked
// for; track ends, volumes, delays, volume changes and headset changes pass in every mode.
#pragma once

#include "engines/audio/audio_types.h"
#include "utils/engine/singletons.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;

class AndroidCallbackHelper : public OplexSingleton<AndroidCallbackHelper> {
public:
    static constexpr int NoneMode = -1;
    static constexpr int TunerMode = 0;
    static constexpr int StaveMode = 1;
    static constexpr int ChordMode = 2;

    using OnVolumeChange = Callback<void(int volume)>;
    using OnHeadStatusCallback = Callback<void(int status)>;

    static void describe(Type<AndroidCallbackHelper>& type);

    /// The one receiver, made on a kept node named "AndroidCallbackHelper" when there is none.
    static AndroidCallbackHelper& instance();
    void init();

    void setAudioMode(int mode) { audioMode = mode; }
    void setTunerCallback(TuneCallBackDelegate callback) { tunerCallback = std::move(callback); }
    void setStaveCallback(CallBackDelegate callback) { staveCallback = std::move(callback); }
    void setChordCallback(ChordCallBackDelegateLocal callback) { chordCallback = std::move(callback); }
    void setVolumeCallback(RecordVolumeDelegate callback) { volumeCallback = std::move(callback); }
    void setPlayOverCallback(PlayEndCallbackDelegate callback) { playOverCallback = std::move(callback); }

    /// Adds a receiver of the audio-delay result; receivers run in the order added.
    void addDelayTimeCallback(TuneCallBackDelegate callback);
    void clearDelayTimeCallback() { delayTimeCallback.clear(); }

    // The host's messages.
    void playCallFromJava(const std::string& text);
    void staveCallFromJava(const std::string& text);
    void tunerCallFromJava(const std::string& text);
    void chordCallFromJava(const std::string& text);
    void volumeCallFromJava(const std::string& text);
    void audioDelayCallFromJava(const std::string& text);
    void volumeChangeFromJava(const std::string& text);
    void headsetStatusCallFromJava(const std::string& text);

    TuneCallBackDelegate tunerCallback;
    CallBackDelegate staveCallback;
    ChordCallBackDelegateLocal chordCallback;
    RecordVolumeDelegate volumeCallback;
    std::vector<TuneCallBackDelegate> delayTimeCallback;
    PlayEndCallbackDelegate playOverCallback;
    OnVolumeChange onVolumeChange;
    OnHeadStatusCallback onHeadStatusCallback;
    int audioMode = NoneMode;
};

namespace audio_messages {
/// Splits at one separator; empty pieces count.
std::vector<std::string> split(const std::string& text, char separator);
/// An optionally signed decimal integer, or 0.
int readInt(const std::string& text);
/// A decimal number with a point, or 0.
float readFloat(const std::string& text);
} // namespace audio_messages

} // namespace pellomar
