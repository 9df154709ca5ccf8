// The note tool box of the MIDI library: tracks of instruments for single notes, chords and arpeggios.
#pragma once

#include "engines/score/render_tree.h"
#include "utils/engine/singletons.h"

#include <cstdint>
#include <string>

namespace pellomar {

class MidiToolbox {
public:
    static bool isCreated() { return midiToolboxPtr != nullptr; }
    static void create(const std::string& soundPath, int bankId, int presetId);
    static void addTrack(int presetId, int bankId);
    static void midiToolbox_removeTrack(int trackIndex);
    static int midiToolbox_getTrackCount() { return trackCount; }
    static void midiToolbox_changeTrackPreset(int trackIndex, int presetId, int bankId);
    static void midiToolbox_playNode(const Array<int>& pitchArr, const Array<int>& dynamicArr, int trackIndex,
                                     float duration);
    static void midiToolbox_playArpeggio(const Array<int>& pitchArr, const Array<int>& dynamicArr, int trackIndex,
                                         float interval, float duration);
    static void midiToolbox_stopNode(const Array<int>& pitchArr, const Array<int>& dynamicArr, int trackIndex);
    static void midiToolbox_free();
    static Array<uint8_t> intToByte(const Array<int>& data);

private:
    static inline void* midiToolboxPtr = nullptr;
    static inline int trackCount = 0;
};

/// The melody-creation game's tool box: one pitch at a time on track 0, with the default sound font.
class MidiToolBoxManager : public Singleton<MidiToolBoxManager> {
public:
    void MIdiToolBoxInit() { CreateMidiToolBox(); }
    void CreateMidiToolBox();
    void PlayMidiToolBoxNode(int pitch);
    void StopMidiToolBox(int pitch);
    void freeMidiToolBox() { MidiToolbox::midiToolbox_free(); }
    static std::string soundFont();
};

} // namespace pellomar
