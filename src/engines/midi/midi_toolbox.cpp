/*
 * Plays single notes, chords and arpeggios through one native tool box shared by the whole
 * process. `create` makes it with a first track or, when it exists, only changes that track's
 * instrument; the play and stop calls turn their integer arrays into temporary native bytes and do
 * nothing while there is no tool box. `MidiToolboxLease` counts its holders and frees the tool box
 * with the last one, while `MidiToolBoxManager` calls the same static functions without taking a
 * lease.
 */
#include "engines/midi/midi_toolbox.h"

#include "engines/native/native_library.h"
#include "engines/score/ptr_convert.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/program/trace.h"
#include "utils/engine/platform_util.h"

namespace pellomar {
namespace {

constexpr const char* kLib = "midi";
NativeEntry<void* (*)(const char*)> new_{kLib, "midiProcess_new"};
NativeEntry<void (*)(void*, int32_t, int32_t)> addTrack_{kLib, "midiProcess_addTrack"};
NativeEntry<void (*)(void*, int32_t)> removeTrack_{kLib, "midiProcess_removeTrack"};
NativeEntry<void (*)(void*, int32_t, int32_t, int32_t)> changeTrack_{kLib, "midiProcess_changeTrack"};
NativeEntry<void (*)(void*, int32_t, uint8_t*, uint8_t*, int32_t, float, float)> playArpeggio_{
    kLib, "midiProcess_playArpeggio"};
NativeEntry<void (*)(void*, int32_t, uint8_t*, uint8_t*, int32_t)> stopNote_{kLib, "midiProcess_stopNote"};
NativeEntry<int32_t (*)(void*)> free_{kLib, "midiProcess_free"};

// The pitches and velocities of one call as native bytes, freed after it.
struct NoteBytes {
    // Both buffers are released with `std::free`, so `unConvertArr` has to hand out memory from
    // the C allocator.
    uint8_t* pitches;
    uint8_t* velocities;
    int32_t count;
    // The count comes from the pitches alone, so callers must first make sure that there are at
    // least as many velocities.
    NoteBytes(const Array<int>& pitchArr, const Array<int>& dynamicArr)
        : pitches(PtrConvert::unConvertArr(MidiToolbox::intToByte(pitchArr))),
          velocities(PtrConvert::unConvertArr(MidiToolbox::intToByte(dynamicArr))), count(pitchArr.count()) {}
    ~NoteBytes() {
        std::free(pitches);
        std::free(velocities);
    }
    // A copy would hold the same two buffers and free them a second time.
    NoteBytes(const NoteBytes&) = delete;
};

} // namespace

void MidiToolbox::create(const std::string& soundPath, int bankId, int presetId) {
    if (midiToolboxPtr) {
        // The sound font path is ignored in this case: the existing tool box keeps its font. Note
        // the swapped order, preset before bank.
        midiToolbox_changeTrackPreset(0, presetId, bankId);
        return;
    }
    midiToolboxPtr = new_(soundPath.c_str());
    // The handle and the zero count must be in place before `addTrack`, which returns on a null
    // handle and raises the count, here to 1.
    trackCount = 0;
    addTrack(presetId, bankId);
}

void MidiToolbox::addTrack(int presetId, int bankId) {
    if (!midiToolboxPtr) return;
    addTrack_(midiToolboxPtr, presetId, bankId);
    ++trackCount;
}

void MidiToolbox::midiToolbox_removeTrack(int trackIndex) {
    if (!midiToolboxPtr) return;
    removeTrack_(midiToolboxPtr, trackIndex);
    --trackCount;
}

void MidiToolbox::midiToolbox_changeTrackPreset(int trackIndex, int presetId, int bankId) {
    if (midiToolboxPtr) changeTrack_(midiToolboxPtr, trackIndex, presetId, bankId);
}

void MidiToolbox::midiToolbox_playNode(const Array<int>& pitchArr, const Array<int>& dynamicArr, int trackIndex,
                                       float duration) {
    // An interval of 0 starts all the notes together, which makes a chord of the arpeggio.
    midiToolbox_playArpeggio(pitchArr, dynamicArr, trackIndex, 0, duration);
}

void MidiToolbox::midiToolbox_playArpeggio(const Array<int>& pitchArr, const Array<int>& dynamicArr, int trackIndex,
                                           float interval, float duration) {
    if (!pitchArr || !dynamicArr || !midiToolboxPtr) return;
    // A velocity missing for a pitch would be read past the end of its array.
    if (dynamicArr.size() < pitchArr.size()) {
        logError("midiToolbox: {} pitches but {} velocities", pitchArr.size(), dynamicArr.size());
        return;
    }
    NoteBytes notes(pitchArr, dynamicArr);
    std::string heard;
    // Joins the pitches with spaces, so 60, 64 and 67 are traced as "60 64 67".
    for (int p : pitchArr) heard += (heard.empty() ? "" : " ") + std::to_string(p);
    Trace::write("call", "MidiToolbox.playArpeggio", heard);
    // What the synthesizer plays is heard as much as a clip is.
    Trace::write("sound", "midi", heard);
    playArpeggio_(midiToolboxPtr, trackIndex, notes.pitches, notes.velocities, notes.count, interval, duration);
}

void MidiToolbox::midiToolbox_stopNode(const Array<int>& pitchArr, const Array<int>& dynamicArr, int trackIndex) {
    if (!midiToolboxPtr) return;
    if (!pitchArr || !dynamicArr) {
        logInfo("stop pitch is null");
        return;
    }
    // Stopping needs velocities too, because the library receives both buffers with one shared
    // count.
    if (dynamicArr.size() < pitchArr.size()) {
        logError("midiToolbox: {} pitches but {} velocities", pitchArr.size(), dynamicArr.size());
        return;
    }
    NoteBytes notes(pitchArr, dynamicArr);
    stopNote_(midiToolboxPtr, trackIndex, notes.pitches, notes.velocities, notes.count);
}

void MidiToolbox::midiToolbox_free() {
    trackCount = 0;
    if (!midiToolboxPtr) return;
    free_(midiToolboxPtr);
    // Clearing the handle makes a second call harmless and lets the next `create` build a new tool
    // box.
    midiToolboxPtr = nullptr;
}

Array<uint8_t> MidiToolbox::intToByte(const Array<int>& data) {
    std::vector<uint8_t> bytes;
    bytes.reserve(data.size());
    // Keeps the low eight bits without clamping: 300 becomes 44 and -1 becomes 255.
    for (int value : data) bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    return Array<uint8_t>(std::move(bytes));
}

std::string MidiToolBoxManager::soundFont() {
    return PlatformUtil::isAndroid() ? folders().writable + "/default.sf2" : packagedFile("MIDI/default.sf2");
}

void MidiToolBoxManager::CreateMidiToolBox() {
    // No tool box is made in the editor, so later notes end at the null checks in `MidiToolbox`.
    if (PlatformUtil::isEditorAndroid()) return;
    MidiToolbox::create(soundFont(), 0, 0);
}

void MidiToolBoxManager::PlayMidiToolBoxNode(int pitch) {
    // Velocity 127 is the MIDI maximum; with duration 0 the note sounds until `StopMidiToolBox` is
    // called for the same pitch or it dies away.
    MidiToolbox::midiToolbox_playNode(Array<int>({pitch}), Array<int>({127}), 0, 0);
}

void MidiToolBoxManager::StopMidiToolBox(int pitch) {
    // The 0 is there to give the pitch its velocity, as an empty array would fail the length
    // check.
    MidiToolbox::midiToolbox_stopNode(Array<int>({pitch}), Array<int>({0}), 0);
}

MidiToolboxLease& MidiToolboxLease::operator=(MidiToolboxLease&& other) noexcept {
    // Moving a lease onto itself must not release its share. Otherwise the old share is given back
    // and the other one taken over, with no change to `holders_` for the transfer.
    if (this != &other) {
        release();
        held_ = other.held_;
        other.held_ = false;
    }
    return *this;
}

MidiToolboxLease MidiToolboxLease::acquire() {
    MidiToolboxLease lease;
    if (PlatformUtil::isEditorAndroid()) return lease;
    MidiToolbox::create(MidiToolBoxManager::soundFont(), 0, 0);
    lease.held_ = true;
    // Counted once the tool box has been requested; the move out of this function carries the
    // share along without counting it again.
    ++holders_;
    return lease;
}

void MidiToolboxLease::release() {
    if (!held_) return;
    // Cleared first so that the destructor, running after an explicit release, does not count the
    // share twice. With two holders the first release leaves 1 and keeps the tool box; the second
    // reaches 0 and frees it.
    held_ = false;
    if (--holders_ == 0) MidiToolbox::midiToolbox_free();
}

} // namespace pellomar
