// Test sound for the audio library's tests and benchmarks: notes of sampled instruments and voice rendered from the
// General MIDI sound font, with noise mixed in at a chosen distance below the signal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pellomar::testsignals {

/// The rate the app's microphone hears at: test sound is made at it unless a test asks for another.
constexpr int kMicRate = 48000;

struct Note {
    double start = 0;    // seconds
    double duration = 1; // seconds until the key is released
    int pitch = 69;      // MIDI note number
    int velocity = 100;
    int program = 0; // General MIDI program: 0 piano, 24 nylon guitar, 25 steel guitar, 52 choir aahs, 40 violin...
    int bank = 0;
    double cents = 0; // detuning by pitch bend, within +-200
};

/// The sound font the tests render with (the system's General MIDI font).
std::string defaultSoundFont();

/// Renders the notes, mono, at `rate`, `seconds` long (at least until the last release), peaking at half of full
/// scale.
/// `room` from 0 (a dry studio) to 1 (a large, ringing hall) adds reverberation.
std::vector<float> render(const std::vector<Note>& notes, double seconds, int rate = kMicRate,
                          const std::string& soundFont = defaultSoundFont(), double room = 0);

/// Adds white noise whose RMS lies `decibelsBelow` under the RMS of the sounding part of `signal`.
void addNoise(std::vector<float>& signal, double decibelsBelow, uint32_t seed);

/// RMS of the part of `signal` that is not silent, in linear units.
double activeRms(const std::vector<float>& signal);

/// Writes a 16-bit mono WAV file.
bool writeWav(const std::string& path, const std::vector<float>& samples, int rate);

} // namespace pellomar::testsignals
