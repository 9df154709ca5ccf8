// How a chord screen listens: it starts the one audio engine for itself when it is not inside a lesson, gives the
// engine the tuning, registers its result handler, tells the engine which chord to expect and switches the chord
// analysis on and off. The engine keeps one handler per result mode, so the screen that registered last hears the
// results; a handler bound to its owner is skipped once the owner is gone.
//
//   ChordListener::setTuning(tuning, capo, key);           // analysis off until recognition is on
//   ChordListener::listen(bind(this, &Row::onChordResult)); // mode 16: chord analysis results
//   curChordFreArr = ChordListener::expectChord(frets, ukulele);
//   ChordListener::setRecognize(true);
#pragma once

#include "engines/audio/audio_types.h"

#include <vector>

namespace pellomar {

/// The engine set-ups of the chord screens that run outside a lesson. They differ only in a few switches.
enum class ChordEngineUse {
    ChordJudging, // the full-screen chord practice: chord analysis results
    Strumming,    // the strumming practice: answers to timed chord events, chord analysis off
    SongPath,     // the song path and its chord games: answers to timed events, recognition on
};

class ChordListener {
public:
    /// The engine's result modes the chord screens use.
    static constexpr int kChordResults = 16;
    static constexpr int kBeatResults = 1;

    /// Creates and starts the engine in the order the use asks for.
    static void startEngine(ChordEngineUse use);
    /// Pauses and frees the engine.
    static void freeEngine();

    /// Tells the engine the tuning (first string first), capo and key; chord analysis stays off.
    static void setTuning(const std::vector<int>& tuning, int capo, int key);
    /// Chord analysis results go to `handler` (statusArr, freArr, status, length, validStatus).
    static void listen(const ChordCallBackDelegateLocal& handler);
    /// Answers to timed events go to `handler` (status, index, ...).
    static void listenBeats(const CallBackDelegate& handler);
    /// Chord analysis on (single-pitch analysis off first) or off.
    static void setRecognize(bool on);
    /// Makes the engine expect these frets (strings from 0, muted strings left out) and returns the frequency it
    /// expects of each sounding string.
    static std::vector<float> expectChord(const std::vector<int>& fretArr, bool ukulele);
};

} // namespace pellomar
