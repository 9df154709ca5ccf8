/*
 * Synthesizes sung notes by adding harmonics sample by sample. The pitch function gives the
 * frequency at each moment, which advances a running phase; the formant curve sets each harmonic's
 * strength, and filtered noise adds breath. Notes are summed into one mix, which is scaled once at
 * the end. Tests can call the same pitch function for the true pitch, so it must stay the one
 * source of the rendered frequency.
 */
#include "sung_vowels.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace pellomar::testsignals {
namespace {

struct Formant {
    double hz, bandwidth, gain;
};

/// An adult's formants for each vowel.
const Formant* formantsOf(Vowel vowel) {
    static const Formant oo[] = {{300, 60, 1.0}, {870, 90, 0.4}, {2240, 120, 0.1}};
    static const Formant ah[] = {{730, 80, 1.0}, {1090, 90, 0.6}, {2440, 120, 0.25}};
    static const Formant ee[] = {{270, 60, 1.0}, {2290, 100, 0.35}, {3010, 120, 0.25}};
    return vowel == Vowel::Oo ? oo : vowel == Vowel::Ah ? ah : ee;
}

// Sums three resonance curves over a small floor. At a formant's centre the first squared term
// vanishes and the curve reaches gain times hz over bandwidth: 1.0 * 300 / 60 = 5 for the lowest
// formant of Oo.
double vocalTract(Vowel vowel, double hz) {
    const Formant* formants = formantsOf(vowel);
    double gain = 0.05; // what passes between the formants
    for (int k = 0; k < 3; ++k) {
        const Formant& f = formants[k];
        const double r = hz / f.hz;
        gain += f.gain / std::sqrt((1 - r * r) * (1 - r * r) +
                                   (hz * f.bandwidth / (f.hz * f.hz)) * (hz * f.bandwidth / (f.hz * f.hz)));
    }
    return gain;
}

constexpr double kVibratoOnset = 0.4; // seconds until the vibrato is full
constexpr double kDriftHz = 0.7;      // how fast the slow wandering goes
constexpr double kMaxHarmonicHz = 6000;

} // namespace

double sungPitchAt(const SungNote& note, double t) {
    t = std::max(t, 0.0);
    const double depth = note.vibratoCents * std::min(1.0, t / kVibratoOnset);
    // The drift: two slow sines whose phases the seed picks.
    const double a = 1.3 * note.seed, b = 2.9 * note.seed;
    // Halving the sum of two sines keeps the drift within driftCents to either side.
    const double drift =
        note.driftCents * 0.5 * (std::sin(2 * M_PI * kDriftHz * t + a) + std::sin(2 * M_PI * 0.43 * kDriftHz * t + b));
    const double glide = note.duration > 0 ? note.glideCents * std::min(1.0, t / note.duration) : 0;
    const double cents = depth * std::sin(2 * M_PI * note.vibratoHz * t) + drift + glide;
    return note.hz * std::pow(2.0, cents / 1200);
}

std::vector<float> renderSung(const std::vector<SungNote>& notes, double seconds, int rate) {
    // Lengthens the sound where needed, so that the last note ends inside it.
    for (const SungNote& n : notes) seconds = std::max(seconds, n.start + n.duration + 0.05);
    std::vector<double> mix(size_t(seconds * rate), 0.0);
    for (const SungNote& n : notes) {
        std::mt19937 random(n.seed);
        std::normal_distribution<double> breath(0, 1);
        const size_t from = size_t(n.start * rate), to = std::min(mix.size(), size_t((n.start + n.duration) * rate));
        // Counted from the nominal pitch, 22 for 261.63 Hz; the check in the sample loop drops the
        // top ones when the pitch wavers upward past the limit.
        const int harmonics = int(kMaxHarmonicHz / n.hz);
        std::vector<double> gains(size_t(harmonics) + 1, 0.0);
        double phase = 0, breathLow = 0;
        for (size_t i = from; i < to; ++i) {
            const double t = double(i - from) / rate;
            const double hz = sungPitchAt(n, t);
            // The harmonics move through the formants as the pitch moves; their gains change slowly enough to be
            // taken every millisecond.
            if ((i - from) % 32 == 0)
                for (int h = 1; h <= harmonics; ++h) gains[size_t(h)] = vocalTract(n.vowel, h * hz) / (h * h);
            // A sung note swells in over 60 ms and fades over 80.
            const double envelope = std::min({1.0, t / 0.06, double(to - i) / (0.08 * rate)});
            // Phase is accumulated in cycles because the frequency changes: taking hz * t instead
            // would add a false pitch swing that grows with t.
            phase += hz / rate;
            double sample = 0;
            for (int h = 1; h <= harmonics; ++h) {
                if (h * hz > kMaxHarmonicHz) break;
                sample += gains[size_t(h)] * std::sin(2 * M_PI * h * phase);
            }
            // A one-pole low-pass softens the white noise into breath.
            breathLow = 0.9 * breathLow + 0.1 * breath(random);
            mix[i] += envelope * (sample + 0.01 * breathLow);
        }
    }
    std::vector<float> out(mix.size());
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    // One factor for the whole mix keeps the balance between notes; a silent mix stays zero
    // instead of dividing by zero.
    for (size_t i = 0; i < mix.size(); ++i) out[i] = peak > 0 ? float(0.5 * mix[i] / peak) : 0.0f;
    return out;
}

} // namespace pellomar::testsignals
