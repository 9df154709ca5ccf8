/*
 * Drives the process's single score player in the native "midi" library through a table of entries
 * looked up by name. `InitMIDIPlayer` parses the scores, picks one and passes its render pointer
 * with a sound font to `createWithMSRender`; playback, track and speed calls then act on that
 * player. The state kept on this side is the render pointer, which tells `curTime` whether there
 * is a player to ask, and the manager's list of parsed scores.
 */
#include "engines/midi/midi_player.h"

#include "engines/native/native_library.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/program/trace.h"
#include "utils/engine/platform_util.h"

#include <filesystem>

namespace pellomar {
namespace {

constexpr const char* kLib = "midi";
// The strings must match the library's exported names letter for letter, including this spelling,
// and the function types must match the declarations in "midi.h", as a lookup by string gives the
// compiler nothing to compare.
NativeEntry<void (*)(void*, const char*)> setMuiscScoreRender_{kLib, "setMuiscScoreRender"};
NativeEntry<void (*)()> start_{kLib, "start"};
NativeEntry<void (*)(float)> startAtTime_{kLib, "startAtTime"};
NativeEntry<void (*)()> stop_{kLib, "stop"};
NativeEntry<void (*)(int32_t, int32_t*)> turnOffTrack_{kLib, "turnOffTrack"};
NativeEntry<void (*)(int32_t, int32_t*)> turnOnTrack_{kLib, "turnOnTrack"};
NativeEntry<float (*)()> getCurrentPlayTime_{kLib, "getCurrentPlayTime"};
NativeEntry<void (*)(float)> changeSpeed_{kLib, "changeSpeed"};
NativeEntry<float (*)()> getSpeed_{kLib, "getSpeed"};
NativeEntry<void (*)(int32_t, int32_t, int32_t)> setTrackInstrument_{kLib, "setTrackInstrument"};
NativeEntry<void (*)(int32_t, int32_t)> changeTrackVolume_{kLib, "changeTrackVolume"};
NativeEntry<void (*)()> release_{kLib, "release"};

} // namespace

void MidiPlayer::createWithMSRender(void* msRenderPtr, const std::string& soundPath) {
    logInfo("Android createWithMSRender________________________________");
    setMuiscScoreRender_(msRenderPtr, soundPath.c_str());
    // Kept after the library has taken the score; from here until `free`, `curTime` asks the
    // library instead of answering 0.
    midiPlayerPtr = msRenderPtr;
    logInfo("___MidiPlayer___ create()");
}

// Starting, stopping and switching tracks are in the trace, as the toolbox's notes are.
void MidiPlayer::start() {
    Trace::write("call", "MidiPlayer.start");
    start_();
}
void MidiPlayer::startAtTime(float sec) {
    Trace::write("call", "MidiPlayer.startAtTime", std::to_string(sec));
    startAtTime_(sec);
}
void MidiPlayer::stop() {
    Trace::write("call", "MidiPlayer.stop");
    stop_();
}

void MidiPlayer::turnOffTrack(int trackIndex, int voiceIndex) {
    // The player copies the voice during the call.
    int32_t voice = voiceIndex;
    Trace::write("call", "MidiPlayer.turnOffTrack", std::to_string(trackIndex));
    // The library takes the voice by address, so that null can stand for the whole track: -1
    // passes null, while 0 passes the address of a real voice number.
    turnOffTrack_(trackIndex, voiceIndex == -1 ? nullptr : &voice);
}

void MidiPlayer::turnOnTrack(int trackIndex, int voiceIndex) {
    int32_t voice = voiceIndex;
    Trace::write("call", "MidiPlayer.turnOnTrack", std::to_string(trackIndex));
    turnOnTrack_(trackIndex, voiceIndex == -1 ? nullptr : &voice);
}

void MidiPlayer::turnScoreTracks(int trackCount, bool on) {
    // With 3 tracks this switches 0, 1 and 2 and leaves track 3, the metronome, as it was.
    for (int t = 0; t < trackCount; ++t) {
        if (on) turnOnTrack(t, -1);
        else turnOffTrack(t, -1);
    }
}

void MidiPlayer::turnMetronome(int trackCount, bool on) {
    // The count doubles as the metronome's index: tracks 0 to 2 belong to a score of 3, so the
    // metronome is track 3.
    if (on) turnOnTrack(trackCount, -1);
    else turnOffTrack(trackCount, -1);
}

float MidiPlayer::curTime() { return midiPlayerPtr ? getCurrentPlayTime_() : 0; }
void MidiPlayer::setSpeed(float speed) { changeSpeed_(speed); }
float MidiPlayer::getSpeed() { return getSpeed_(); }

void MidiPlayer::free() {
    release_();
    midiPlayerPtr = nullptr;
    logInfo("___MidiPlayer___ free()");
}

void MidiPlayer::midi_changeTrackInstrument(int trackIndex, int instrument, int bank) {
    // An index of -1 means no track here and is dropped before it reaches the library.
    if (trackIndex != -1) setTrackInstrument_(trackIndex, instrument, bank);
}

void MidiPlayer::midi_changeTrackVolume(int trackIndex, int volume) {
    if (trackIndex != -1) changeTrackVolume_(trackIndex, volume);
}

std::string MidiPlayerManager::defaultSoundFont() {
    if (!PlatformUtil::isAndroid()) return packagedFile("MIDI/default.sf2");
    // Nothing in the app writes the writable folder's "/MIDI/default.sf2"; the start-up copy puts the font at
    // "/default.sf2". Use the first that is there.
    std::string inMidiFolder = folders().writable + "/MIDI/default.sf2";
    // With an error code `exists` does not throw; a path that cannot be checked counts as absent
    // and the second location is returned.
    std::error_code error;
    if (std::filesystem::exists(inMidiFolder, error)) return inMidiFolder;
    return folders().writable + "/default.sf2";
}

void MidiPlayerManager::InitMIDIPlayer(const std::vector<std::string>& qvtPath, int qvtScorePtrIndex) {
    // The list is replaced before the index is checked, so after a refused index it holds the new
    // scores while the player has not been given any of them.
    musicScoreRenderInfoList = QVTManager::Instance().ParseQVTFileList(qvtPath);
    // The bounds are tested before the element is read. With two scores, index 2 is refused; an
    // empty list refuses any index, and so does a null entry.
    if (qvtScorePtrIndex < 0 || size_t(qvtScorePtrIndex) >= musicScoreRenderInfoList.size() ||
        !musicScoreRenderInfoList[size_t(qvtScorePtrIndex)]) {
        logError("___MidiPlayer___ InitMIDIPlayer: no score {} among {}", qvtScorePtrIndex,
                 musicScoreRenderInfoList.size());
        return;
    }
    MidiPlayer::createWithMSRender(musicScoreRenderInfoList[size_t(qvtScorePtrIndex)]->musicScorePtr,
                                   defaultSoundFont());
}

} // namespace pellomar
