// The audio-engine demo's rules as plain functions: how it writes lists, what it makes of the engine's chord
// results, and the audio event it dispatches for a C major chord on the ukulele.
#pragma once

#include "engines/audio/audio_types.h"

#include <fmt/core.h>
#include <string>

namespace pellomar::devscenes {

/// "[" then every element followed by ",", then "]": "[1,2,]"; "[]" for none.
template <class T>
std::string arrToString(const Array<T>& items) {
    std::string out = "[";
    for (const T& item : items) out += fmt::format("{},", item);
    return out + "]";
}

/// What the chord section says of one result: the log line and the summary it shows.
struct ChordSummary {
    bool matched = false;
    std::string logLine;
    std::string result;
};
/// Of the first tone-data element only; a result with none is no match and says so.
ChordSummary chordSummary(const Array<ToneData>& tones);

/// The open strings' pitches of the ukulele, string 1 to 4: A4, E4, C4, G4.
Array<uint8_t> ukuleleTuning();
/// The event "dispatchAudioEvent()" sends for beat `beatIndex`: C major (string 1 at fret 3, the others open).
AudioEvent demoAudioEvent(int beatIndex, uint64_t timeStamp);

} // namespace pellomar::devscenes
