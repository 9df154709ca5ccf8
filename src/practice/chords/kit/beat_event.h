// The timed chord event a strumming practice hands the audio engine at the first beat of a bar: the chord as
// (string, fret) pairs with strings counted from 1, the tuning, and, where the engine's spectral check is on, the
// frequencies the chord should and should not sound. The engine answers each event once, by its beat index.
#pragma once

#include "engines/audio/audio_types.h"

#include <vector>

namespace pellomar {

/// (string, fret + capo) for each of the first `stringNum` strings whose fret is 0 or more, strings counted from
/// `stringBegin`, in string order.
std::vector<int> fretArrToSoundArr(int stringNum, const std::vector<int>& fretArr, int stringBegin, int capo);

/// What a chord event needs besides the chord.
struct BeatEventSetup {
    std::vector<int> tuning; // open-string pitches, first string first
    int capo = 0;
    bool spectral = false; // the app's spectral check (`sfftFlag`)
};

/// The event for chord `beatIndex`, stamped with the engine's current time.
AudioEvent makeChordBeatEvent(const std::vector<int>& fretArr, int stringNum, int beatIndex, float duration,
                              const BeatEventSetup& setup);
/// Makes the event (strings by the app's instrument, its spectral flag) and hands it to the engine.
void SendBeatEvent(const std::vector<int>& fretArr, int beatIndex, float beatTime, const std::vector<int>& tuning,
                   int capo);

} // namespace pellomar
