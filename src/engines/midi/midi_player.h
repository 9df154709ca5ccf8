// The score player of the MIDI library: plays a rendered score with a sound font, on the score's time base.
#pragma once

#include "engines/score/qvt_manager.h"
#include "utils/engine/singletons.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class MidiPlayer {
public:
    static void createWithMSRender(void* msRenderPtr, const std::string& soundPath);
    static void start();
    static void startAtTime(float sec);
    static void stop();
    /// A voice of -1 is the whole track.
    static void turnOffTrack(int trackIndex, int voiceIndex);
    static void turnOnTrack(int trackIndex, int voiceIndex);
    /// Turns the score's own tracks, 0 to `trackCount` - 1, on or off whole.
    static void turnScoreTracks(int trackCount, bool on);
    /// The player keeps its metronome on the track after a score's last one.
    static void turnMetronome(int trackCount, bool on);
    static float curTime();
    static void setSpeed(float speed);
    static float getSpeed();
    static void free();
    static void midi_changeTrackInstrument(int trackIndex, int instrument, int bank);
    static void midi_changeTrackVolume(int trackIndex, int volume);
    // The reverb panel's settings; the player has no reverb, so they change nothing.
    static void midi_changeReverbDryWetMix(float value) {}
    static void midi_changeReverbGain(float value) {}
    static void midi_changeReverbMinDelayTime(float value) {}
    static void midi_changeReverbMaxDelayTime(float value) {}
    static void midi_changeReverbDecayTimeAt0Hz(float value) {}
    static void midi_changeReverbDecayTimeAtNyquist(float value) {}
    static void midi_changeReverbRandomizeReflections(int value) {}
    static void midi_resetReverb() {}
    static void* PlayerPtr() { return midiPlayerPtr; }

private:
    static inline void* midiPlayerPtr = nullptr;
};

/// Parses a list of scores and plays one of them with the default sound font.
class MidiPlayerManager : public Singleton<MidiPlayerManager> {
public:
    void InitMIDIPlayer(const std::vector<std::string>& qvtPath, int qvtScorePtrIndex);
    void StartMidi() { MidiPlayer::start(); }
    void StopMidi() { MidiPlayer::stop(); }
    void SetMidiSpeed(float speed) { MidiPlayer::setSpeed(speed); }
    void FreeMidi() { MidiPlayer::free(); }

    /// The default sound font: in the writable folder on Android (under "/MIDI/", else where the start-up copy puts
    /// it), the packaged one elsewhere.
    static std::string defaultSoundFont();

    std::vector<std::shared_ptr<MusicScoreRenderInfo>> musicScoreRenderInfoList;
};

} // namespace pellomar
