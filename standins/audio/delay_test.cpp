/*
 * Measures the round trip by mixing a probe sound into the output and finding it again in the
 * microphone input by cross-correlation. A run begins with start(), which clears the old state;
 * the first play() then loads the probe at the output's rate and stamps its start time. Until that
 * stamp exists hear() drops its input; afterwards it gathers sound at the probe's rate until there
 * is enough, and finish() turns the lag into a message. The callbacks share their state under one
 * mutex.
 */
#include "delay_test.h"

#include "audio_file.h"

#include <kissfft/kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace pellomar::audio {
namespace {

// The correlation peak must stand this far above the correlation's RMS to count as found.
constexpr double kMinPeakOverRms = 8;

std::vector<float> sweep(int rate) {
    // A logarithmic sweep from 300 Hz to 6 kHz over half a second, faded at both ends.
    const double seconds = 0.5, low = 300, high = 6000;
    size_t n = size_t(seconds * rate);
    std::vector<float> out(n);
    double k = std::log(high / low);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        // The phase is the integral of a frequency that grows as 300 * exp(k * t / 0.5). With k =
        // ln 20 it starts at 300 Hz and reaches 300 * 20 = 6000 Hz at half a second.
        double phase = 2 * std::numbers::pi * low * seconds / k * (std::exp(t / seconds * k) - 1);
        double fade = std::min({1.0, t / 0.01, (seconds - t) / 0.01});
        out[i] = float(0.5 * fade * std::sin(phase));
    }
    return out;
}

} // namespace

DelayTest::DelayTest(std::string path) : soundPath(std::move(path)) {}

DelayTest::~DelayTest() { detach(this); }

void DelayTest::start() {
    {
        std::lock_guard lock(mutex);
        running = true;
        done = false;
        probe.clear();
        probeRate = 0;
        probePlayed = 0;
        probeStartMs = -1;
        heard.clear();
        heardStartMs = -1;
    }
    // Comes after the reset and outside the lock, so that callbacks from here on find fresh state
    // and can take the mutex.
    attach(this);
}

// Called from play() with the lock held. probeRate is set even when decoding fails, so the file is
// tried once per run.
void DelayTest::prepare(int rate) {
    probeRate = rate;
    if (auto sound = decodeSoundFile(soundPath, rate, 1)) {
        probe = std::move(sound->samples);
        // Only its first two seconds: enough to find, short enough to correlate quickly.
        probe.resize(std::min(probe.size(), size_t(2 * rate)));
    } else {
        log(Level::Error, "delay test sound cannot be read, a sweep plays instead: " + soundPath);
    }
    float peak = 0;
    for (float s : probe) peak = std::max(peak, std::fabs(s));
    // A file that decodes to near silence would give the correlation nothing to find, so it is
    // replaced as an unreadable one is.
    if (probe.empty() || peak < 0.01f) probe = sweep(rate);
}

void DelayTest::play(float* stereo, int frames, int rate, double startMs) {
    std::lock_guard lock(mutex);
    if (!running || done) return;
    if (!probeRate) prepare(rate);
    if (rate != probeRate) return; // the output rate changed under the test; it will not be found
    if (probePlayed == 0) probeStartMs = startMs;
    for (int i = 0; i < frames && probePlayed < probe.size(); ++i, ++probePlayed) {
        stereo[2 * i] += probe[probePlayed];
        stereo[2 * i + 1] += probe[probePlayed];
    }
}

void DelayTest::hear(const float* samples, int count, int rate, double endMs) {
    std::lock_guard lock(mutex);
    if (!running || done || probeStartMs < 0) return;
    // endMs belongs to the end of the block: 480 samples at 48000 Hz ending at 1000 ms began at
    // 990 ms.
    if (heardStartMs < 0) heardStartMs = endMs - count * 1000.0 / rate;
    resampler.process(samples, count, rate, probeRate, heard);
    // Room for the whole probe, the longest round trip and whatever was heard before playing
    // began. A 96000-sample probe at 48000 Hz with 10 ms heard early needs 96000 + 1.51 * 48000 =
    // 168480 samples.
    double wanted =
        double(probe.size()) + (kListenSeconds + std::max(0.0, probeStartMs - heardStartMs) / 1000) * probeRate;
    if (double(heard.size()) >= wanted) finish();
}

void DelayTest::finish() {
    done = true;
    long lag = locate(probe, heard);
    if (lag < 0) {
        log(Level::Error, "delay test: the test sound was not heard back");
        sendMessage("audioDelayCallFromJava", "0-0");
        return;
    }
    // With hearing begun at 990 ms, a lag of 4800 samples at 48000 Hz and playing begun at 1000
    // ms, the delay is 990 + 100 - 1000 = 90 ms, sent as "100-0.0900".
    double delayMs = heardStartMs + lag * 1000.0 / probeRate - probeStartMs;
    char text[64];
    std::snprintf(text, sizeof text, "100-%.4f", std::max(0.0, delayMs / 1000.0));
    sendMessage("audioDelayCallFromJava", text);
}

long DelayTest::locate(const std::vector<float>& probe, const std::vector<float>& heard) {
    if (probe.empty() || heard.size() < probe.size()) return -1;
    // A transform at least as long as both sounds together keeps the circular correlation from
    // wrapping late lags onto early ones.
    size_t n = 1;
    while (n < probe.size() + heard.size()) n *= 2;
    kiss_fftr_cfg forward = kiss_fftr_alloc(int(n), 0, nullptr, nullptr);
    kiss_fftr_cfg inverse = kiss_fftr_alloc(int(n), 1, nullptr, nullptr);
    std::vector<float> a(n, 0.0f), b(n, 0.0f), c(n);
    std::copy(probe.begin(), probe.end(), a.begin());
    std::copy(heard.begin(), heard.end(), b.begin());
    std::vector<kiss_fft_cpx> fa(n / 2 + 1), fb(n / 2 + 1);
    kiss_fftr(forward, a.data(), fa.data());
    kiss_fftr(forward, b.data(), fb.data());
    // Phase transform: whitening keeps the peak sharp whatever the room and the speaker do to the sound.
    for (size_t i = 0; i <= n / 2; ++i) {
        // The heard spectrum times the conjugate of the probe's, so that the peak falls at the lag
        // by which the probe was heard late.
        float re = fb[i].r * fa[i].r + fb[i].i * fa[i].i;
        float im = fb[i].i * fa[i].r - fb[i].r * fa[i].i;
        float magnitude = std::sqrt(re * re + im * im) + 1e-9f;
        fb[i].r = re / magnitude;
        fb[i].i = im / magnitude;
    }
    kiss_fftri(inverse, fb.data(), c.data());
    kiss_fftr_free(forward);
    kiss_fftr_free(inverse);
    // Only lags at which the whole probe fits into the heard sound count.
    size_t range = heard.size() - probe.size() + 1;
    size_t best = 0;
    double sum = 0;
    for (size_t i = 0; i < range; ++i) {
        sum += double(c[i]) * c[i];
        if (c[i] > c[best]) best = i;
    }
    double rms = std::sqrt(sum / double(range));
    // The inverse transform is unscaled, which does not matter here because peak and RMS carry the
    // same factor.
    if (rms <= 0 || c[best] < kMinPeakOverRms * rms) return -1;
    return long(best);
}

} // namespace pellomar::audio
