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

/// A share of the process's one tool box. The first live lease creates it on the default sound font (bank 0,
/// preset 0); the last one to go frees it, so no user silences the others by leaving. Inside the engine's editor a
/// lease holds nothing. Main thread only.
class MidiToolboxLease {
public:
    MidiToolboxLease() = default;
    ~MidiToolboxLease() { release(); }
    MidiToolboxLease(MidiToolboxLease&& other) noexcept : held_(other.held_) { other.held_ = false; }
    MidiToolboxLease& operator=(MidiToolboxLease&& other) noexcept;
    MidiToolboxLease(const MidiToolboxLease&) = delete;
    MidiToolboxLease& operator=(const MidiToolboxLease&) = delete;

    /// A lease on the tool box, made when it is missing; an existing one only has track 0 reset to bank 0,
    /// preset 0.
    static MidiToolboxLease acquire();
    /// Gives the share back; the tool box goes with the last one.
    void release();
    bool held() const { return held_; }
    /// Leases alive now.
    static int holders() { return holders_; }

private:
    bool held_ = false;
    static inline int holders_ = 0;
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
