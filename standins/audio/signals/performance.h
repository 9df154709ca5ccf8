// Plays a rendered performance into an engine while the expected sound events are dispatched at their times, as a
// score scene does, and collects the engine's answers.
#pragma once

#include "fake_host.h"
#include "test_signals.h"

#include <map>
#include <vector>

namespace pellomar::testing {

struct Expected {
    double atSeconds;         // when the note is due, from the start of the sound
    std::vector<int> pitches; // MIDI pitches
    /// MIDI pitches that must not sound (the open strings of stopped ones). Given any, the event goes in spectral
    /// form, as the chord games send it: `pitches` as the frequencies to hear, these as the frequencies to reject.
    std::vector<int> mustNotSound = {};
};

struct Answer {
    int status = -1;
    int offset = 0;
    int count = 0; // how many answers the event got
    double afterMs = 0; // from the time the note was due until its (last) answer, on the host clock
    int soundBegan = 0; // the answer's isExistEndPoint: a sound began in the window
};

/// When the events reach the engine: each at the time it is due, as a score scene sends them, or all once the whole
/// sound has been heard, so that each is judged on its complete window.
enum class Dispatch { WhenDue, AfterHearing };

/// Dispatches each expected event when it is due (or after hearing) and returns the answers by event index.
std::map<int, Answer> perform(FakeHost& host, void* engine, const std::vector<float>& sound,
                              const std::vector<Expected>& events, int recognizeType = 0,
                              Dispatch dispatch = Dispatch::WhenDue);

} // namespace pellomar::testing
