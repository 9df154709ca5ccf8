/*
 * Turns one measure of Base64 PCM into scale degrees and wraps them in a JSON answer.
 * syllableAnswer calls guessSyllables, which decodes the text, walks it in 20 ms frames and opens
 * or closes a note by level. Each closed stretch goes through pitchOf and degreeOf. No state
 * outlives a call.
 */
#include "standins/host/syllables.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace pellomar::standin {

namespace {

constexpr int kRate = 16000;
constexpr int kFrame = 320; // 20 ms
// Two thresholds, in dB below full scale, so a level wavering between -45 and -35 neither starts a
// note nor ends one.
constexpr float kOnDb = -35, kOffDb = -45;

std::vector<std::int16_t> decode(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<std::uint8_t> bytes;
    int bits = 0, buffer = 0;
    for (char c : text) {
        const int v = value(c);
        // Skips padding and line breaks; "AQI=" gives bytes 1 and 2, which form the little-endian
        // sample 513.
        if (v < 0) continue;
        buffer = (buffer << 6) | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return samples;
}

float levelDb(const std::int16_t* s, int n) {
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += double(s[i]) * s[i];
    const double rms = std::sqrt(sum / std::max(n, 1)) / 32768.0;
    // Digital silence has no logarithm, so it gets a fixed floor far below kOffDb.
    return rms > 0 ? float(20 * std::log10(rms)) : -120.f;
}

/// The fundamental of a stretch by autocorrelation, between 80 and 1000 Hz; 0 when none stands out.
float pitchOf(const std::int16_t* s, int n) {
    const int minLag = kRate / 1000, maxLag = kRate / 80;
    // Needs 400 samples, so a note of one 320-sample frame yields 0 and is dropped.
    if (n < 2 * maxLag) return 0;
    double best = 0, energy = 0;
    int bestLag = 0;
    for (int i = 0; i < n - maxLag; ++i) energy += double(s[i]) * s[i];
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double r = 0;
        // Stopping maxLag short of the end keeps s[i + lag] inside the stretch.
        for (int i = 0; i < n - maxLag; ++i) r += double(s[i]) * s[i + lag];
        if (r > best) best = r, bestLag = lag;
    }
    return energy > 0 && best > 0.5 * energy && bestLag > 0 ? float(kRate) / float(bestLag) : 0.f;
}

int degreeOf(float hz) {
    // Indexed by semitone above C; a sharp takes the degree of the natural below. 440 Hz is note
    // 69, index 9, degree 6.
    static constexpr int kDegree[12] = {1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6, 7};
    const int midi = int(std::lround(69 + 12 * std::log2(hz / 440.0)));
    return kDegree[((midi % 12) + 12) % 12];
}

} // namespace

std::vector<int> guessSyllables(const std::string& pcmBase64) {
    const std::vector<std::int16_t> samples = decode(pcmBase64);
    std::vector<int> guesses;
    const int frames = static_cast<int>(samples.size()) / kFrame;
    int start = -1;
    auto close = [&](int end) {
        const int from = start * kFrame, length = (end - start) * kFrame;
        if (const float hz = pitchOf(samples.data() + from, length); hz > 0) guesses.push_back(degreeOf(hz));
        start = -1;
    };
    for (int f = 0; f < frames; ++f) {
        const float db = levelDb(samples.data() + f * kFrame, kFrame);
        if (start < 0 && db > kOnDb) start = f;
        else if (start >= 0 && db < kOffDb) close(f);
    }
    // A note still sounding at the end has no quiet frame to close it.
    if (start >= 0) close(frames);
    return guesses;
}

std::string syllableAnswer(int index, const std::string& pcmBase64) {
    std::string list;
    for (int g : guessSyllables(pcmBase64)) list += (list.empty() ? "" : ",") + std::to_string(g);
    return fmt::format(R"({{"index":{},"error":0,"status":0,"guess_list":[{}]}})", index, list);
}

} // namespace pellomar::standin
