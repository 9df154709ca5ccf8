#include "frames.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellomar::audio {
namespace {
// A candidate onset whose level fell by this many dB against the frame before, and in which the energy of no 4 ms
// block rose to this many times that of the two before it, is a sound that ended.
constexpr float kEndingFallDB = 3;
constexpr double kEndingRise = 2;
} // namespace

FrameHistory::FrameHistory(int rate) : rate_(rate) {}

void FrameHistory::clear() {
    list.clear();
    shortBefore.clear();
}

void FrameHistory::add(const float* window, double timeMs, float levelDB, float gateDB) {
    Frame frame;
    frame.index = nextIndex++;
    frame.timeMs = timeMs;
    frame.levelDB = levelDB;
    longSpectrum.compute(window, frame.spectrum);
    longSpectrum.windowed(window, frame.windowed);
    frame.recent.assign(window + kLongWindow - kRecentSamples, window + kLongWindow);
    shortSpectrum.compute(window + kLongWindow - kShortWindow, shortNow);
    if (!shortBefore.empty()) {
        // Log-compressed flux: a soft note over a loud ringing chord still counts.
        double sum = 0;
        for (size_t i = 2; i < shortNow.size(); ++i) {
            double rise = std::log1p(1000.0 * shortNow[i]) - std::log1p(1000.0 * shortBefore[i]);
            if (rise > 0) sum += rise;
        }
        frame.flux = float(sum / shortNow.size());
    }
    std::swap(shortBefore, shortNow);
    frame.quiet = levelDB < kHearingFloorDB;
    if (levelDB < gateDB) frame.flux = 0;
    list.push_back(std::move(frame));
    while (list.size() > size_t(kKeep)) list.pop_front();

    // Peak picking on the frame before the newest: a local maximum above an adaptive threshold.
    size_t n = list.size();
    if (n >= 3) {
        Frame& candidate = list[n - 2];
        float before = list[n - 3].flux, after = list[n - 1].flux;
        std::vector<float> recent;
        for (size_t i = n >= 10 ? n - 10 : 0; i + 2 < n; ++i) recent.push_back(list[i].flux);
        float median = 0;
        if (!recent.empty()) {
            std::nth_element(recent.begin(), recent.begin() + long(recent.size() / 2), recent.end());
            median = recent[recent.size() / 2];
        }
        bool peak = candidate.flux > before && candidate.flux >= after && candidate.flux > 0.04f &&
                    candidate.flux > 1.5f * median + 0.02f;
        double rise = 0;
        const double beforeEnd = peak ? riseBeforeEnd(window, rise) : 0;
        // A sound cut off lights every band for a moment, but nothing rises there: the end of a note is no onset, and
        // the note sung after the breath begins its own. A sound cut late in the candidate's hop shows its fall only in
        // the frame after it.
        const float was = list[n - 3].levelDB, next = list[n - 1].levelDB;
        const bool fell = candidate.levelDB < was - kEndingFallDB ||
                          (candidate.levelDB <= was && next < candidate.levelDB - kEndingFallDB);
        if (peak && fell && rise < kEndingRise) {
            peak = false;
            candidate.flux = 0;
        }
        candidate.onset = peak;
        if (peak) candidate.onsetMs = timeMs - beforeEnd;
    }
}

double FrameHistory::riseBeforeEnd(const float* window, double& rise) const {
    // Sub-blocks of 4 ms over the candidate hop and the one before it (the newest hop is after the candidate).
    constexpr int kSub = 128;
    const int hop = kShortWindow;
    const int first = kLongWindow - 3 * hop, last = kLongWindow - hop;
    std::vector<double> energy;
    for (int at = first; at < last; at += kSub) {
        double sum = 1e-9;
        for (int i = at; i < at + kSub; ++i) sum += double(window[i]) * window[i];
        energy.push_back(sum);
    }
    size_t best = 2;
    double bestRise = 0;
    for (size_t j = 2; j < energy.size(); ++j) {
        double rise = energy[j] / (0.5 * (energy[j - 1] + energy[j - 2]));
        if (rise > bestRise) {
            bestRise = rise;
            best = j;
        }
    }
    rise = bestRise;
    // The newest hop's centre is half a hop before the window's end.
    double startSample = first + double(best) * kSub;
    return (kLongWindow - hop / 2.0 - startSample) * 1000.0 / rate_;
}

float toneMagnitude(const Frame& frame, int rate, double hz) {
    // Goertzel's recurrence over the windowed samples.
    const size_t size = frame.windowed.size();
    if (size == 0) return 0;
    double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / rate);
    double previous = 0, older = 0;
    for (float sample : frame.windowed) {
        double now = sample + coefficient * previous - older;
        older = previous;
        previous = now;
    }
    double power = previous * previous + older * older - coefficient * previous * older;
    return float(4.0 / double(size) * std::sqrt(std::max(power, 0.0)));
}

const Frame* FrameHistory::nearest(double timeMs) const {
    if (list.empty()) return nullptr;
    const Frame* best = &list.front();
    for (const Frame& frame : list)
        if (std::fabs(frame.timeMs - timeMs) < std::fabs(best->timeMs - timeMs)) best = &frame;
    return best;
}

const Frame* FrameHistory::at(int64_t index) const {
    if (list.empty() || index < list.front().index || index > list.back().index) return nullptr;
    return &list[size_t(index - list.front().index)];
}

} // namespace pellomar::audio
