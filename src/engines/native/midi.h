#pragma once
// C interface of the MIDI library "midi": the score player and the note tool box, both sound-font synthesizers.
//
// The score player is one object for the process. It takes a score rendered by the score library (a
// `MusicScoreRender` of "ruvarozizi.h"), copies the notes it needs during the call, and plays the score's tracks on
// the render's time base: play times are seconds of the score, whatever the speed. Track number `trackNum` (one past
// the score's last track) is a metronome the player generates from the measures, accented on each bar's first beat;
// it starts switched off and is switched with `turnOnTrack` and `turnOffTrack` like any other track.
//
// The tool box plays notes on tracks that each carry an instrument (a preset in a bank of its sound font); track 0 is
// the first added. Notes of an arpeggio start `interval` seconds apart; a note of `duration` 0 or less sounds until it
// is stopped or dies away. Instruments that the sound font lacks fall back to the same program in bank 0, then to
// the first preset of the font (bank 128 is percussion and falls back within it first).
//
// Texts are NUL-terminated UTF-8; whatever is passed in is copied during the call. A sound font that cannot be loaded
// is logged; the object then stays silent.

#include <cstdint>

extern "C" {

// Score player.
void setMuiscScoreRender(void* msRender, const char* soundFontPath);
void start();
void startAtTime(float seconds);
void stop();
void turnOffTrack(int32_t trackIndex, int32_t* voiceIndex); // a null voice means the whole track
void turnOnTrack(int32_t trackIndex, int32_t* voiceIndex);
float getCurrentPlayTime();
void changeSpeed(float speed);
float getSpeed();
void setTrackInstrument(int32_t trackIndex, int32_t instrument, int32_t bank);
void changeTrackVolume(int32_t trackIndex, int32_t volume); // 0..127
void release();

// Note tool box.
void* midiProcess_new(const char* soundFontPath);
void midiProcess_addTrack(void* toolbox, int32_t preset, int32_t bank);
void midiProcess_removeTrack(void* toolbox, int32_t trackIndex);
void midiProcess_changeTrack(void* toolbox, int32_t trackIndex, int32_t preset, int32_t bank);
void midiProcess_playArpeggio(void* toolbox, int32_t trackIndex, uint8_t* pitches, uint8_t* velocities, int32_t count,
                              float interval, float duration);
void midiProcess_stopNote(void* toolbox, int32_t trackIndex, uint8_t* pitches, uint8_t* velocities, int32_t count);
int32_t midiProcess_free(void* toolbox);

// ---- Host side. ----

/// Fills `frames` stereo frames (interleaved) with what the player and every tool box play. Time moves on only as
/// the host pulls: a host without a sound card pulls on its own clock.
void midiHost_pullOutput(float* stereo, int32_t frames, int32_t sampleRate);

/// Log lines of the library (level 0 information, 1 warning, 2 error); by default they go to standard error.
using MidiHostLogSink = void (*)(void* user, int32_t level, const char* text);
void midiHost_setLogSink(MidiHostLogSink sink, void* user);
}
