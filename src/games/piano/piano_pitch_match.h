// The one rule by which the piano games hear a played note: a tuner reading matches a MIDI pitch when it lies less
// than 10 Hz from the pitch's frequency. The play-along games wait on it, the melody game listens with it.
#pragma once

#include <span>

namespace pellomar {

/// The frequency of a MIDI pitch at A4 = 440 Hz.
float pianoPitchFrequency(int pitch);

inline constexpr float kPianoMatchHertz = 10;

/// A reading above 0 Hz less than 10 Hz from the pitch.
bool heardPitch(float fre, int pitch);
/// The same against any of several pitches.
bool heardAnyPitch(float fre, std::span<const int> pitches);
/// The same against the pitch or either of its neighbouring octaves.
bool heardPitchOrOctave(float fre, int pitch);

} // namespace pellomar
