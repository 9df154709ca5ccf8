// The input level gate: one threshold for the whole process, read by every analysis of the audio engine.
#include "engines/native/audio_analyze.h"

#include <atomic>
#include <cmath>

namespace {
std::atomic<float> filterLevel{-48.0f};
constexpr float kSilenceDB = -120.0f;
} // namespace

extern "C" {

__attribute__((visibility("default"))) void setFilterDB(float db) {
    if (std::isfinite(db)) filterLevel.store(db);
}

__attribute__((visibility("default"))) float audioAnalyze_filterDB() { return filterLevel.load(); }

__attribute__((visibility("default"))) float audioAnalyze_levelDB(const float* samples, int32_t count) {
    if (!samples || count <= 0) return kSilenceDB;
    double sum = 0;
    for (int32_t i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
    double mean = sum / count;
    if (mean <= 1e-12) return kSilenceDB;
    return float(std::max(10.0 * std::log10(mean), double(kSilenceDB)));
}
}
