// Two harnesses of the audio engine without a game around them. `AudioProcessDemo` is one page over every feature
// (accompaniment tracks, record volume, tuner, chord recognition, audio-event recognition) showing the last result
// of each; `AudioPlayerTest` plays two accompaniment tracks together and mutes one, the other, both or neither. Each
// brings the engine up on its first frame and frees it when it goes.
#pragma once

#include "engines/audio/audio_types.h"
#include "platform/ui/immediate_gui.h"

#include <string>

namespace pellomar {

template <class T>
class Type;

class AudioProcessDemo : public GuiPage {
public:
    static void describe(Type<AudioProcessDemo>& type);
    void backScene();

    /// The last results, as the handlers left them.
    static inline float _curFre = 0;
    static inline float _curVolume = 0;
    static inline std::string chordTuneResult;
    static inline std::string audioEventResult;
    /// The beat index of the next audio event the page dispatches.
    int beatIndexDemo = 1;

    void recordVolumeCallback(float data);
    void tuneCallBack(float fre, float amp);
    /// The engine's tone-data array, as the native library hands it.
    void chordTuneCallback(const void* toneDataArrPtr, int length);
    /// The chord results as the host-message receiver delivers them.
    void chordResultCallback(Array<int> statusArr, Array<float> freArr, int status, int length, int validStatus);
    void audioEventCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int packageLength,
                            int collisionIndex);

protected:
    void onFirstFrame() override;
    void onDestroyed() override;
    void onGui(ImmediateGui& gui) override;

private:
    void showChord(const Array<ToneData>& tones);
    void tracksSection(ImmediateGui& gui);
    void volumeSection(ImmediateGui& gui);
    void tuneSection(ImmediateGui& gui);
    void chordSection(ImmediateGui& gui);
    void eventSection(ImmediateGui& gui);
    bool started_ = false;
};

class AudioPlayerTest : public GuiPage {
public:
    static void describe(Type<AudioPlayerTest>& type);

    /// Which track the mute toggle silences next.
    bool Ison = false;

    void AudioInit();
    void PlayMusic();
    void PlayAllTracks();
    void silentTrack();
    void siletAll();
    void resumeTrack();
    void backScene();

protected:
    void onFirstFrame() override;
    void onDestroyed() override;
    void onGui(ImmediateGui& gui) override;

private:
    bool started_ = false;
    std::string said_;
};

} // namespace pellomar
