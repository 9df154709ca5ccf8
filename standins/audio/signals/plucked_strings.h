// Plucked strings drawn from their partials, for the tuner's hardest case: a low steel string whose fundamental dies
// away faster than the partials above it, so that from about half a second after the pluck its second partial is the
// loudest thing in the sound. The sampled font has no such string; this one is built from what a string does: the
// pluck position sets each partial's start, a stiff string's partials lie a little sharp of their harmonic places,
// the body drains the fundamental first, and the attack rings a few cents sharp while the string's swing is wide.
#pragma once

#include "test_signals.h"

#include <cstdint>
#include <vector>

namespace pellomar::testsignals {

struct Pluck {
    double start = 0;               // seconds
    double duration = 1.5;          // until the string is damped
    double hz = 82.41;              // the fundamental's own frequency once settled (E2)
    double position = 0.12;         // where along the string it is plucked, from the bridge, as a share of its length
    double brightness = 0.7;        // 0 a soft thumb, 1 a hard pick: how slowly the upper partials fall off
    double fundamentalDecay = 0.35; // seconds for the fundamental to fall by 1/e
    double partialDecay = 2.0;      // the same for the second partial; higher ones die faster with frequency
    double inharmonicity = 1e-4;    // the string's stiffness: partial n lies at n f sqrt(1 + B n^2) / sqrt(1 + B)
    double attackCents = 4;         // how sharp the attack rings, settling over about 60 ms
    uint32_t seed = 1;              // the partials' starting phases
};

/// The fundamental's frequency `t` seconds after the pluck: what the tone itself is doing.
double pluckPitchAt(const Pluck& pluck, double t);

/// Renders the plucks, mono, at `rate`, `seconds` long, peaking at half of full scale. `room` from 0 (dry) to 1 adds
/// a small room's early reflections and tail, as a phone's microphone hears a guitar a metre away.
std::vector<float> renderPlucks(const std::vector<Pluck>& plucks, double seconds, int rate = kMicRate, double room = 0);

/// A room's reflections and tail over a dry sound, in place.
void addRoom(std::vector<float>& sound, int rate, double room);

} // namespace pellomar::testsignals
