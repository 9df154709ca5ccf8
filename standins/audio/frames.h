// The recent past of the input as the recognisers see it: one frame per 32 ms hop, with its level, its onset
// strength and the magnitude spectrum of the last 128 ms.
#pragma once

#include "dsp.h"

#include <deque>
#include <vector>

namespace pellomar::audio {

/// Under this level a frame holds no sound to judge, only the residue of a silent room (what the echo canceller
/// leaves of the device's own clicks lies just under it). It lies below the input gate, which a quiet instrument
/// across the room may not reach.
constexpr float kHearingFloorDB = -55.0f;

struct Frame {
    int64_t index = 0; // counts hops since the engine started
    double timeMs = 0; // centre of the hop on the host clock
    float levelDB = -120;
    float flux = 0;     // positive spectral change of the hop against the one before
    bool quiet = false; // under kHearingFloorDB: too faint for a pitch to begin in it
    bool onset = false; // a peak of `flux`: something was struck or began here
    double onsetMs = 0; // where in or just before the hop it began, to a few milliseconds
    std::vector<float> spectrum;
    std::vector<float> windowed; // the last 128 ms under the spectrum's window, for readings between its bins
    std::vector<float> recent;   // the last kRecentSamples as heard, for how a pitch goes on within the hop
    // The noise floor of `spectrum` once it was first asked for (`noiseFloor`), negative before: every judgement of a
    // note looks at the same frames again and again.
    mutable float floor = -1;
    // The MIDI note that stands out most in `spectrum` once it was first asked for (`strongestNote`), -1 for none,
    // -2 before.
    mutable int strongest = -2;
};

/// Magnitude of one frequency in a frame, on the scale of its spectrum: finer than the bins, for low notes whose
/// semitone neighbours lie within a bin or two.
float toneMagnitude(const Frame& frame, int rate, double hz);

class FrameHistory {
public:
    static constexpr int kLongWindow = 4096;
    static constexpr int kShortWindow = 1024;
    static constexpr int kKeep = 160; // about five seconds
    static constexpr int kRecentSamples = 2560;

    explicit FrameHistory(int rate);

    /// Adds the frame of one hop; `window` holds the latest kLongWindow samples. Onsets are marked one frame late,
    /// once the frame after the peak is known.
    void add(const float* window, double timeMs, float levelDB, float gateDB);
    /// Where in the window's samples before the newest hop the sharpest rise of energy lies, in ms before its end;
    /// `rise` gets how many times its 4 ms block outweighs the two before it.
    double riseBeforeEnd(const float* window, double& rise) const;
    void clear();

    const std::deque<Frame>& frames() const { return list; }
    /// The frame nearest to a time, or null when none is kept.
    const Frame* nearest(double timeMs) const;
    const Frame* at(int64_t index) const;
    int64_t lastIndex() const { return list.empty() ? -1 : list.back().index; }
    int rate() const { return rate_; }

private:
    int rate_;
    Spectrum longSpectrum{kLongWindow};
    Spectrum shortSpectrum{kShortWindow};
    std::vector<float> shortNow, shortBefore;
    std::deque<Frame> list;
    int64_t nextIndex = 0;
};

} // namespace pellomar::audio
