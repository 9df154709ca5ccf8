#include "pitch_tracker.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>

namespace pellomar::audio {
namespace {

// Periods over which a coarse reading is refined.
constexpr double kRefinePeriods = 40;
// The short window and the pitch below which the long one reads.
constexpr int kShortWindow = 2048;
constexpr float kLowHz = 45;
// Readings of a note after which its whole window is the note's.
constexpr int kFreshReadings = 3;
// YIN's own confidence below which a reading is taken for noise.
constexpr float kMinConfidence = 0.80f;
// Two hops in a row must read within this of each other.
constexpr double kAgreeCents = 20;

} // namespace

struct PitchTracker::Aubio {
    aubio_pitch_t* pitch = nullptr;
    fvec_t* in = nullptr;
    fvec_t* out = nullptr;
    ~Aubio() {
        if (pitch) del_aubio_pitch(pitch);
        if (in) del_fvec(in);
        if (out) del_fvec(out);
    }
};

PitchTracker::PitchTracker(int rate, int window, int hop)
    : rate(rate), windowSize(window), hopSize(hop) {
    reset();
}

PitchTracker::~PitchTracker() = default;

void PitchTracker::reset() {
    lastRaw = 0;
    heldReadings = 0;
    auto make = [&](int size) {
        auto made = std::make_unique<Aubio>();
        made->pitch = new_aubio_pitch("yinfast", uint_t(size), uint_t(hopSize), uint_t(rate));
        aubio_pitch_set_unit(made->pitch, "Hz");
        aubio_pitch_set_silence(made->pitch, -120);
        aubio_pitch_set_tolerance(made->pitch, 0.2f);
        made->in = new_fvec(uint_t(hopSize));
        made->out = new_fvec(1);
        return made;
    };
    aubio = make(std::min(windowSize, kShortWindow));
    aubioLow = make(windowSize);
}

// Sum of squared differences between the first half of the window and the window shifted by `lag`.
static double difference(const float* window, int half, int lag) {
    double sum = 0;
    for (int j = 0; j < half; ++j) {
        double d = double(window[j]) - window[j + lag];
        sum += d * d;
    }
    return sum;
}

double PitchTracker::refine(const float* fullWindow, double period) const {
    // Only the latest stretch of some forty periods: a note's attack leaves it soonest, and that many periods
    // already fix the pitch to a hundredth of a cent.
    // While a note is new, only its latest samples: the attack leaves them first.
    bool fresh = heldReadings < kFreshReadings;
    int longest = fresh && period * 4 < kShortWindow ? std::min(kShortWindow, windowSize) : windowSize;
    int span = std::clamp(int(kRefinePeriods * period) & ~1, 1024, longest);
    const float* window = fullWindow + (windowSize - span);
    int half = span / 2;
    int maxLag = span - half - 2;
    // Doubling the number of periods compared each time keeps the search narrow while the error of the period
    // shrinks with the number of periods spanned.
    for (int periods = 1; periods * period <= maxLag; periods *= 2) {
        int centre = int(std::lround(periods * period));
        int best = centre;
        double bestValue = difference(window, half, centre);
        for (int lag = std::max(2, centre - 2); lag <= std::min(maxLag - 1, centre + 2); ++lag) {
            double value = difference(window, half, lag);
            if (value < bestValue) {
                bestValue = value;
                best = lag;
            }
        }
        double before = difference(window, half, best - 1);
        double after = difference(window, half, best + 1);
        double denominator = before - 2 * bestValue + after;
        double shift = denominator > 0 ? 0.5 * (before - after) / denominator : 0;
        period = (best + std::clamp(shift, -0.5, 0.5)) / periods;
    }
    return period;
}

PitchReading PitchTracker::read(const float* hop, const float* window, float levelDB, float gateDB) {
    std::copy(hop, hop + hopSize, aubio->in->data);
    aubio_pitch_do(aubio->pitch, aubio->in, aubio->out);
    std::copy(hop, hop + hopSize, aubioLow->in->data);
    aubio_pitch_do(aubioLow->pitch, aubioLow->in, aubioLow->out);
    PitchReading reading;
    float peak = 0;
    for (int i = windowSize - hopSize; i < windowSize; ++i) peak = std::max(peak, std::fabs(window[i]));
    reading.amplitude = std::min(peak, 1.0f);
    reading.confidence = aubio_pitch_get_confidence(aubio->pitch);
    float coarse = aubio->out->data[0];
    float low = aubioLow->out->data[0];
    if (low > 0 && low < kLowHz && (coarse <= 0 || coarse < kLowHz || reading.confidence < kMinConfidence)) {
        coarse = low;
        reading.confidence = aubio_pitch_get_confidence(aubioLow->pitch);
    }
    if (levelDB < gateDB || reading.confidence < kMinConfidence || !(coarse >= kMinHz * 0.97f) ||
        coarse > kMaxHz * 1.03f)
    {
        lastRaw = 0;
    heldReadings = 0;
        return {0, reading.amplitude, reading.confidence};
    }
    double hz = rate / refine(window, rate / double(coarse));
    if (!(hz >= kMinHz && hz <= kMaxHz) || std::fabs(1200 * std::log2(hz / coarse)) > 50) hz = coarse;
    if (!(hz >= kMinHz && hz <= kMaxHz)) {
        lastRaw = 0;
    heldReadings = 0;
        return {0, reading.amplitude, reading.confidence};
    }
    // A reading counts once the hop before agrees with it: the attack of a note and its release read wild.
    float previous = lastRaw;
    lastRaw = float(hz);
    heldReadings = previous > 0 && std::fabs(1200 * std::log2(hz / previous)) <= kAgreeCents ? heldReadings + 1 : 0;
    if (previous <= 0 || std::fabs(1200 * std::log2(hz / previous)) > kAgreeCents) return {0, reading.amplitude, reading.confidence};
    reading.hz = float(hz);
    return reading;
}

} // namespace pellomar::audio
