// Delivers each detected frequency to the pitch game that assigned `OnAudioTuneCall`, with the steady-pitch filter for
// callers that want a steadier reading, and a chord-tuning set-up. It listens through the one `PitchListener`.
#pragma once

#include "engines/audio/audio_types.h"
#include "engines/audio/pitch_listener.h"
#include "engines/audio/steady_pitch_filter.h"
#include "utils/engine/singletons.h"

#include <list>
#include <string>

namespace pellomar {

class AudioTune {
public:
    AudioTune() = default;
};

class AudioTuneManager : public Singleton<AudioTuneManager>, public Trackable {
public:
    using AudioTuneEvent = Callback<void(float fre)>;
    using AudioTuneChordToneCall = Callback<void()>;
    /// What the manager needs of the picture game's node: while it shows a match, results are dropped.
    struct PictureNode {
        bool isShowMatch = false;
    };

    void StartAudioTune() { startTune(); }
    void startTune();
    void stopTune();
    static void tuneCallBack(float fre, float amp);
    void dealWithFre(float fres, float amp);
    void dealWithFreData(const ToneData& data);
    void JudgeCurFre(float fre);
    bool checkToneData(const ToneData& toneData) const { return toneData.fre > 0; }
    ToneData filterToneData(const ToneData& toneData);
    ToneData getEffectData(const std::list<ToneData>& list) const;
    void DebugLogErr(const std::string& str, bool needTimestamp);
    static void recordVolumeCallback(float data);
    void StartchordTune();
    void InitChordTune();
    static void chordTuneCallback(const void* toneDataArrPtr, int length);

    AudioTuneEvent OnAudioTuneCall;
    bool isDoTunering = false;
    float currentFre = 0;
    bool isStartTune = false;
    Array<int> turnArr;
    Array<int> fretArr;
    static inline AudioTuneChordToneCall OnAudioChordToneCall;
    PictureNode ddSinglePictureNode;
    /// The median filter's window (the standard tuner settings).
    SteadyPitchFilter toneDataQueue{SteadyPitchSettings::standard()};
    bool isDealyTime = true;
    bool isShowMatch = false;
    float effectiveFre = 0;
    float maxVolume = -90;
    float minVolume = -150;

private:
    PitchSubscription listening;
};

} // namespace pellomar
