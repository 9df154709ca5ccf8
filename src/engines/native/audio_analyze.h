#pragma once
// C interface of the audio library "AudioAnalyze": the input level gate shared by the analyses of "native-lib".
// Below the filter level a block of input counts as silence: no pitch, chord or note is read from it.

#include <cstdint>

extern "C" {

/// Sets the filter level in dB full scale (default -48).
void setFilterDB(float db);

// Used by "native-lib".
float audioAnalyze_filterDB();
/// The RMS level of a block in dB full scale; -120 for silence or an empty block.
float audioAnalyze_levelDB(const float* samples, int32_t count);
}
