// Listens for one expected chord: every expected string must sound (or one of its accepted alternatives), and the
// sound must hold little else. A string whose only partial of its own has died away into the noise (a nylon guitar's
// high strings within a second of the strum) still sounds if that partial was heard since the strum.
#pragma once

#include "frames.h"

#include <string>
#include <vector>

namespace pellomar::audio {

struct ChordResult {
    int status = 0;      // 1 when the chord sounds
    int validStatus = 1; // 0 when the frame had signal enough to judge
    std::vector<int> levels;
    std::vector<float> frequencies;
    std::string text() const;
};

class ChordListener {
public:
    void setTuning(std::vector<int> openPitches, int capo);
    /// Sets the chord as (string, fret) pairs with strings from 0; returns the nominal frequency of each pair.
    const std::vector<float>& setChord(const std::vector<int>& pairs, const std::vector<int>& accepted);
    bool hasChord() const { return !strings.empty(); }
    /// Judges the latest frame of `history`.
    ChordResult listen(const FrameHistory& history, int rate, float gateDB);

private:
    struct ExpectedString {
        std::vector<double> hz;  // the pair's pitch first, then the accepted alternatives
        int string = 0, fret = 0;
        int64_t ownHeardAt = -1; // the last frame in which a partial of its own stood out
        int64_t struckBy = -2;   // the strum `struck` was found for
        bool struck = false;     // its own partial rose at that strum: it was played in it
    };
    double pitchOf(int string, int fret) const;

    std::vector<int> tuning;
    int capo = 0;
    std::vector<ExpectedString> strings;
    std::vector<float> nominal;
    /// The strum (the frame before it, as `struckBy`) in which a string the chord stops was heard open beside it.
    static constexpr int64_t kNoStrum = -2;
    int64_t intrudedIn = kNoStrum;
};

} // namespace pellomar::audio
