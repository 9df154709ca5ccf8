#include "reference_pitch.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace pellomar::testsignals {
namespace {

// How far from the nominal pitch the reference is looked for, in cents.
constexpr double kSearchCents = 60;
// The Gaussian window's deviations across the stretch: its log-magnitude peak is then a parabola.
constexpr double kWindowWidths = 6;
// The partials that place a heard pitch.
constexpr int kHeardPartials = 8;
constexpr double kHeardBelowHz = 3000;
// Candidate pitches a heard pitch is looked for at, to the width of the highest partial's peak.
constexpr double kGridPerPeak = 4;

/// The stretch under a Gaussian window, zero-padded so that its bins lie a few hundredths of a hertz apart, and
/// transformed: the magnitude of each bin.
struct Magnitudes {
    std::vector<double> values;
    double binHz = 0;
    double at(double hz) const {
        // Between the padded bins the magnitude is smooth enough to interpolate linearly.
        const double position = hz / binHz;
        const size_t i = size_t(position);
        if (i + 1 >= values.size()) return 0;
        const double f = position - double(i);
        return values[i] * (1 - f) + values[i + 1] * f;
    }
};

Magnitudes magnitudes(const std::vector<float>& sound, size_t from, size_t to, int rate) {
    const size_t length = to - from;
    size_t n = 1;
    while (n < length * 8) n *= 2;
    std::vector<float> buffer(n, 0.0f);
    for (size_t i = 0; i < length; ++i) {
        const double x = (double(i) - length / 2.0) / (length / kWindowWidths);
        buffer[i] = float(sound[from + i] * std::exp(-0.5 * x * x));
    }
    std::vector<kiss_fft_cpx> bins(n / 2 + 1);
    kiss_fftr_cfg config = kiss_fftr_alloc(int(n), 0, nullptr, nullptr);
    kiss_fftr(config, buffer.data(), bins.data());
    kiss_fftr_free(config);
    Magnitudes out;
    out.binHz = double(rate) / double(n);
    out.values.resize(bins.size());
    for (size_t i = 0; i < bins.size(); ++i) out.values[i] = std::hypot(bins[i].r, bins[i].i);
    return out;
}

/// The vertex of the parabola through three values a step apart, as a shift from the middle one, in steps.
double vertex(double before, double at, double after) {
    const double curve = before - 2 * at + after;
    return curve < 0 ? std::clamp(0.5 * (before - after) / curve, -0.5, 0.5) : 0;
}

} // namespace

double referencePitch(const std::vector<float>& sound, size_t from, size_t to, int rate, double nominalHz) {
    to = std::min(to, sound.size());
    if (to <= from) return 0;
    const Magnitudes spectrum = magnitudes(sound, from, to, rate);
    auto magnitude = [&](size_t i) { return std::log(spectrum.values[i] + 1e-20); };
    const double binHz = spectrum.binHz;
    size_t low = size_t(nominalHz * std::exp2(-kSearchCents / 1200) / binHz),
           high = size_t(nominalHz * std::exp2(kSearchCents / 1200) / binHz);
    size_t best = low;
    for (size_t i = low; i <= high && i + 1 < spectrum.values.size(); ++i)
        if (magnitude(i) > magnitude(best)) best = i;
    return (double(best) + vertex(magnitude(best - 1), magnitude(best), magnitude(best + 1))) * binHz;
}

double heardPitch(const std::vector<float>& sound, size_t from, size_t to, int rate, double nominalHz) {
    to = std::min(to, sound.size());
    if (to <= from) return 0;
    const Magnitudes spectrum = magnitudes(sound, from, to, rate);
    int partials = 1;
    while (partials < kHeardPartials && (partials + 1) * nominalHz < kHeardBelowHz) ++partials;
    // A partial's peak is as wide as the window's deviation in hertz; at n times the pitch it moves n times as fast.
    const double spread = rate * kWindowWidths / (2 * std::numbers::pi * double(to - from));
    const double step = spread / (kGridPerPeak * partials);
    const double lowest = nominalHz * std::exp2(-kSearchCents / 1200),
                 highest = nominalHz * std::exp2(kSearchCents / 1200);
    auto held = [&](double hz) {
        double sum = 0;
        for (int n = 1; n <= partials; ++n) sum += spectrum.at(n * hz);
        return sum;
    };
    std::vector<double> sums;
    for (double hz = lowest; hz <= highest; hz += step) sums.push_back(held(hz));
    if (sums.size() < 3) return 0;
    const size_t best = size_t(std::max_element(sums.begin() + 1, sums.end() - 1) - sums.begin());
    return lowest + (double(best) + vertex(sums[best - 1], sums[best], sums[best + 1])) * step;
}

bool heardByPartials(int program) { return program >= 52 && program <= 54; }

Reference referenceFor(int program) { return heardByPartials(program) ? &heardPitch : &referencePitch; }

// ---- The pitch at each moment ----

namespace {

// The moment's window: a Gaussian of this deviation, cut five deviations to either side, where it has fallen under
// a hundred-thousandth (a partial 30 dB stronger beside the fundamental then sways its phase by less than 0.01 Hz).
constexpr double kMomentDeviation = 0.015;
constexpr double kMomentCut = 5;
// The moments' step, and how far apart the two transforms of a moment are, in samples (a partial's frequency may lie
// up to half the rate over this from where it is looked for).
constexpr double kMomentStep = 0.004;
constexpr int kAdvance = 16;
// Findings from where the last landed, until a finding moves less than this.
constexpr int kFindings = 4;
constexpr double kSettledHz = 1e-4;
// A partial under this share of the strongest does not place the pitch.
constexpr double kWeakestPartial = 1.0 / 30;
// How far a string's fundamental and its second or third partial, divided by its number, may lie apart and still be
// one tone, in cents (a stiff string's upper partials lie a few cents sharp, and its beating strings sway each).
constexpr double kStringPartsCents = 15;
// How far from its multiple of the long-term pitch a partial may lie at a moment (a sampled voice's attack may start
// 60 cents sharp), in cents: its neighbours lie at least two semitones away.
constexpr double kMomentCents = 100;

class MomentTransform {
public:
    MomentTransform(const std::vector<float>& sound, int rate)
        : sound(sound), rate(rate), half(int(kMomentDeviation * rate * kMomentCut)), window(size_t(2 * half + 1)) {
        for (int m = -half; m <= half; ++m) {
            const double x = m / (kMomentDeviation * rate);
            window[size_t(m + half)] = std::exp(-0.5 * x * x);
        }
    }

    struct Partial {
        double hz = 0, amplitude = 0;
        int number = 0;
    };

    /// The partial near `hz` in the window centred on sample `centre`: its instantaneous frequency and amplitude.
    Partial near(long centre, double hz) const {
        Partial found{hz, 0};
        for (int finding = 0; finding < kFindings; ++finding) {
            const Partial next = once(centre, found.hz);
            if (next.amplitude <= 0 || !std::isfinite(next.hz) || next.hz <= 0) return {};
            const bool settled = std::fabs(next.hz - found.hz) < kSettledHz;
            found = next;
            if (settled) break;
        }
        return found;
    }

private:
    Partial once(long centre, double hz) const {
        const double turn = 2 * std::numbers::pi * hz / rate;
        const std::complex<double> step = std::polar(1.0, -turn);
        std::complex<double> phasor = std::polar(1.0, turn * half), first, later;
        const long size = long(sound.size());
        for (int m = -half; m <= half; ++m, phasor *= step) {
            const long i = centre + m, j = i + kAdvance;
            const double w = window[size_t(m + half)];
            if (i >= 0 && i < size) first += w * double(sound[size_t(i)]) * phasor;
            if (j >= 0 && j < size) later += w * double(sound[size_t(j)]) * phasor;
        }
        if (std::abs(first) <= 0 || std::abs(later) <= 0) return {};
        // The advance a partial at `hz` would make, and how far the real one's differs from it.
        const double expected = turn * kAdvance;
        const double advance = std::arg(later * std::conj(first));
        const double off = std::remainder(advance - expected, 2 * std::numbers::pi);
        return {hz + off * rate / (2 * std::numbers::pi * kAdvance), std::abs(first)};
    }

    const std::vector<float>& sound;
    int rate;
    int half;
    std::vector<double> window;
};

} // namespace

double PitchTrack::at(double seconds) const {
    if (hz.empty() || step <= 0) return 0;
    const double position = (seconds - start) / step;
    if (position < 0 || position > double(hz.size() - 1)) return 0;
    const size_t i = std::min(size_t(position), hz.size() - 1);
    if (i + 1 >= hz.size()) return hz[i];
    const double f = position - double(i);
    if (hz[i] <= 0 || hz[i + 1] <= 0) return f < 0.5 ? hz[i] : hz[i + 1];
    return hz[i] * std::pow(hz[i + 1] / hz[i], f);
}

double PitchTrack::over(double from, double to) const {
    if (hz.empty() || step <= 0) return 0;
    double sum = 0, weights = 0;
    const long first = std::max(0L, long(std::ceil((from - start) / step - 1e-9)));
    const long last = std::min(long(hz.size()) - 1, long(std::floor((to - start) / step + 1e-9)));
    for (long i = first; i <= last; ++i)
        if (hz[size_t(i)] > 0) {
            sum += power[size_t(i)] * std::log2(hz[size_t(i)]);
            weights += power[size_t(i)];
        }
    if (weights > 0) return std::exp2(sum / weights);
    // Shorter than a step: where the stretch's middle lies between two moments.
    return at((from + to) / 2);
}

PitchTrack pitchTrack(const std::vector<float>& sound, int rate, double from, double to, double aroundHz,
                      bool byPartials) {
    PitchTrack track;
    track.start = from;
    track.step = kMomentStep;
    if (aroundHz <= 0 || to <= from) return track;
    const MomentTransform transform(sound, rate);
    // A string's second and third partials too, for where its fundamental has died away.
    int partials = 3;
    if (byPartials)
        while (partials < kHeardPartials && (partials + 1) * aroundHz < kHeardBelowHz) ++partials;
    for (double t = from; t < to; t += kMomentStep) {
        const long centre = std::lround(t * rate);
        std::vector<MomentTransform::Partial> found;
        double agreed = aroundHz, weights = 0, sum = 0;
        for (int n = 1; n <= partials; ++n) {
            MomentTransform::Partial partial = transform.near(centre, n * agreed);
            // One that wandered off to a neighbour is not this partial.
            if (partial.amplitude <= 0 || std::fabs(1200 * std::log2(partial.hz / (n * aroundHz))) > kMomentCents)
                continue;
            partial.hz /= n;
            partial.number = n;
            found.push_back(partial);
            weights += partial.amplitude;
            sum += partial.amplitude * partial.hz;
            agreed = sum / weights;
        }
        double strongest = 0, power = 0;
        for (const auto& partial : found) strongest = std::max(strongest, partial.amplitude);
        // A string's fundamental, where its second or third partial agrees with it. Where neither does, the
        // stronger of those two: a steel string's fundamental dies away 25-35 dB under them, and what is left near
        // it wanders by half a semitone.
        if (!byPartials && found.size() > 1) {
            MomentTransform::Partial pick = found.front();
            if (found.front().number == 1) {
                const bool oneTone = std::any_of(found.begin() + 1, found.end(), [&](const auto& upper) {
                    return std::fabs(1200 * std::log2(upper.hz / found.front().hz)) <= kStringPartsCents;
                });
                if (!oneTone)
                    pick = *std::max_element(found.begin() + 1, found.end(),
                                             [](const auto& a, const auto& b) { return a.amplitude < b.amplitude; });
            } else {
                pick = *std::max_element(found.begin(), found.end(),
                                         [](const auto& a, const auto& b) { return a.amplitude < b.amplitude; });
            }
            found = {pick};
            strongest = pick.amplitude;
        }
        weights = 0, sum = 0;
        for (const auto& partial : found)
            if (partial.amplitude >= strongest * kWeakestPartial) {
                weights += partial.amplitude;
                sum += partial.amplitude * partial.hz;
                power += partial.amplitude * partial.amplitude;
            }
        track.hz.push_back(weights > 0 ? sum / weights : 0);
        track.power.push_back(power);
    }
    return track;
}

} // namespace pellomar::testsignals
