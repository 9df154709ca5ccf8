// Tunings and chord shapes as lessons carry them, shared with the tuners and the chord library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pellomar {

/// A tuning: note name and note number per string (or key).
struct TunerInfo {
    std::string name;
    std::vector<std::string> keys;
    std::vector<int> values;
    std::vector<float> freArr;
};

/// One chord shape of the chord library. Lessons fill only the name, base fret, frets and fingers.
struct ChordInfor {
    std::string name;
    std::uint8_t baseFret = 0;
    std::vector<std::int8_t> fretArr;
    std::vector<std::int8_t> fingerArr;
    std::uint8_t barreNum = 0;
    std::vector<std::uint8_t> barreFretArr;
    std::vector<std::uint8_t> barreStartArr;
    std::vector<std::uint8_t> barreEndArr;
    std::uint8_t capo = 0;
    std::int8_t addKey = 0;
};

namespace ZIR {
using pellomar::ChordInfor;
using pellomar::TunerInfo;
} // namespace ZIR

} // namespace pellomar
