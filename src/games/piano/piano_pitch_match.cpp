/*
 * Converts MIDI pitches to equal-tempered frequencies and compares a tuner reading with one pitch,
 * a list, or a pitch and its octaves.
 */
#include "games/piano/piano_pitch_match.h"

#include <cmath>

namespace pellomar {

float pianoPitchFrequency(int pitch) { return 440.0f * std::pow(2.0f, (pitch - 69) / 12.0f); }

// For pitch 69, at 440 Hz, readings strictly between 430 and 450 match.
bool heardPitch(float fre, int pitch) {
    return fre > 0 && std::fabs(pianoPitchFrequency(pitch) - fre) < kPianoMatchHertz;
}

bool heardAnyPitch(float fre, std::span<const int> pitches) {
    for (int p : pitches)
        if (heardPitch(fre, p)) return true;
    return false;
}

bool heardPitchOrOctave(float fre, int pitch) {
    const int pitches[] = {pitch, pitch - 12, pitch + 12};
    return heardAnyPitch(fre, pitches);
}

} // namespace pellomar
