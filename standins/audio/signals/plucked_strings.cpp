#include "plucked_strings.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace pellomar::testsignals {
namespace {

constexpr int kMaxPartials = 40;
constexpr double kAttackSettle = 0.06; // seconds for the attack's sharpness to fall by 1/e
constexpr double kMaxPartialHz = 7000;

} // namespace

double pluckPitchAt(const Pluck& pluck, double t) {
    return pluck.hz * std::pow(2.0, pluck.attackCents * std::exp(-std::max(t, 0.0) / kAttackSettle) / 1200);
}

std::vector<float> renderPlucks(const std::vector<Pluck>& plucks, double seconds, int rate, double room) {
    for (const Pluck& p : plucks) seconds = std::max(seconds, p.start + p.duration + 0.05);
    std::vector<double> mix(size_t(seconds * rate), 0.0);
    for (const Pluck& p : plucks) {
        std::mt19937 random(p.seed);
        std::uniform_real_distribution<double> phase(0, 2 * M_PI);
        const size_t from = size_t(p.start * rate);
        const size_t to = std::min(mix.size(), size_t((p.start + p.duration) * rate));
        for (int n = 1; n <= kMaxPartials; ++n) {
            const double stretch = n * std::sqrt(1 + p.inharmonicity * n * n) / std::sqrt(1 + p.inharmonicity);
            if (p.hz * stretch > kMaxPartialHz) break;
            // A triangle pluck at `position` starts partial n at sin(n pi position) / n^2; a hard pick keeps more.
            double amplitude = std::fabs(std::sin(n * M_PI * p.position)) / std::pow(n, 2.0 - p.brightness);
            const double start = phase(random);
            // The body takes the fundamental's energy first; above the second, losses grow with frequency.
            const double decay =
                n == 1 ? p.fundamentalDecay : p.partialDecay / (1 + 0.004 * (1.5 - p.brightness) * (n * n - 4));
            if (n == 1) amplitude *= 1.4; // the fundamental starts loudest
            double angle = start;
            for (size_t i = from; i < to; ++i) {
                const double t = double(i - from) / rate;
                const double hz = pluckPitchAt(p, t) * stretch;
                angle += 2 * M_PI * hz / rate;
                // A pick's attack takes about a millisecond, and the damping at the end about ten.
                const double edge = std::min({1.0, t / 0.001, double(to - i) / (0.01 * rate)});
                mix[i] += amplitude * edge * std::exp(-t / decay) * std::sin(angle);
            }
        }
    }
    std::vector<float> out(mix.size());
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    for (size_t i = 0; i < mix.size(); ++i) out[i] = peak > 0 ? float(0.5 * mix[i] / peak) : 0.0f;
    if (room > 0) addRoom(out, rate, room);
    return out;
}

void addRoom(std::vector<float>& sound, int rate, double room) {
    room = std::clamp(room, 0.0, 1.0);
    // Early reflections off the walls, floor and a table, then a diffuse tail from four combs and two all-passes.
    struct Tap {
        double ms, gain;
    };
    const Tap early[] = {{4.3, 0.45}, {7.9, 0.32}, {11.2, 0.28}, {17.5, 0.2}, {23.1, 0.15}};
    const double combMs[] = {29.7, 37.1, 41.1, 43.7};
    const double allpassMs[] = {5.0, 1.7};
    const double tailSeconds = 0.25 + 0.5 * room; // to fall by 60 dB
    std::vector<double> dry(sound.begin(), sound.end());
    std::vector<double> wet(dry.size(), 0.0);
    for (const Tap& tap : early) {
        const size_t delay = size_t(tap.ms * rate / 1000);
        for (size_t i = delay; i < dry.size(); ++i) wet[i] += room * tap.gain * dry[i - delay];
    }
    std::vector<double> tail(dry.size(), 0.0);
    for (double ms : combMs) {
        const size_t delay = size_t(ms * rate / 1000);
        const double feedback = std::pow(10.0, -3 * ms / 1000 / tailSeconds);
        std::vector<double> line(dry.size(), 0.0);
        double damped = 0;
        for (size_t i = 0; i < dry.size(); ++i) {
            const double back = i >= delay ? line[i - delay] : 0;
            damped = 0.7 * back + 0.3 * damped; // walls take the highs sooner
            line[i] = dry[i] + feedback * damped;
            tail[i] += 0.25 * back;
        }
    }
    for (double ms : allpassMs) {
        const size_t delay = size_t(ms * rate / 1000);
        std::vector<double> out(tail.size(), 0.0);
        for (size_t i = 0; i < tail.size(); ++i) {
            const double back = i >= delay ? out[i - delay] : 0;
            const double in = tail[i];
            out[i] = -0.5 * in + (i >= delay ? tail[i - delay] : 0) + 0.5 * back;
        }
        tail.swap(out);
    }
    double peak = 0;
    for (size_t i = 0; i < dry.size(); ++i) {
        wet[i] += dry[i] + 0.5 * room * tail[i];
        peak = std::max(peak, std::fabs(wet[i]));
    }
    for (size_t i = 0; i < dry.size(); ++i) sound[i] = peak > 0 ? float(0.5 * wet[i] / peak) : 0.0f;
}

} // namespace pellomar::testsignals
