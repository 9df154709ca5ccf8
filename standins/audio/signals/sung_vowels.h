// Sung vowels drawn from a voice's harmonics, for the tuner: the pitch a voice really sings at each moment is known,
// so a reading can be held against the tone's own pitch as well as against the note. A glottal source falls off at
// 12 dB an octave, the vowel's three formants shape it, and vibrato, a slow drift and breath noise make it a voice.
#pragma once

#include "test_signals.h"

#include <cstdint>
#include <vector>

namespace pellomar::testsignals {

enum class Vowel { Oo, Ah, Ee };

struct SungNote {
    double start = 0;
    double duration = 1.5;
    double hz = 261.63; // the note sung, about which the voice wavers
    Vowel vowel = Vowel::Oo;
    double vibratoCents = 0; // the vibrato's depth to either side, reached 0.4 s into the note
    double vibratoHz = 5.5;
    double driftCents = 3; // how far a slow wandering strays
    double glideCents = 0; // how far the pitch slides over the note, as a spoken syllable's does
    uint32_t seed = 1;
};

/// The pitch the voice sings `t` seconds into the note.
double sungPitchAt(const SungNote& note, double t);

/// Renders the notes, mono, at `rate`, `seconds` long, peaking at half of full scale.
std::vector<float> renderSung(const std::vector<SungNote>& notes, double seconds, int rate = kMicRate);

} // namespace pellomar::testsignals
