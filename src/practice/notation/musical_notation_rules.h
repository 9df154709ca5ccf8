// The rules of the notation practice layer, as plain functions: what each mode does to the sound and the scroll,
// how a beat reaching the judge point is judged, the timed check of key presses, and a take's counts.
#pragma once

#include "game_kit/results/pass_rule.h"

#include <optional>
#include <vector>

namespace pellomar {

class ScoreJudge;

/// What the child does with the score: plays it, listens to it, studies it beat by beat, or the lesson's editor,
/// master and branch uses.
enum class MNGameMode { Play = 0, Listen = 1, Study = 2, BITEditor = 3, BITMaster = 4, BITBranch = 5 };
/// How the child's playing reaches the layer: the on-screen keyboard, a USB keyboard, or the microphone.
enum class MNPlayMode { VirtualKeyboard = 0, OTGKeyboard = 1, AudioProcess = 2 };

inline bool isKeyboard(MNPlayMode mode) { return mode == MNPlayMode::VirtualKeyboard || mode == MNPlayMode::OTGKeyboard; }

/// What a mode does to the MIDI player and the scroll. `metronome` unset leaves it as it is.
struct ModeSound {
    bool scoreTracks = false;
    std::optional<bool> metronome;
    bool selectBeat = false;
    /// The child may scroll the score while it stands.
    bool scrollWhenStopped = false;
};
ModeSound modeSound(MNGameMode mode);

/// How a beat that reached the judge point is judged.
enum class JudgeWay {
    /// Right at once: listening, the lesson's editor and master, a teacher demonstrating.
    AtOnce,
    /// Against the keys pressed around it.
    TimedKeys,
    /// The score stands until its keys are held.
    WaitForKeys,
    /// The recogniser listens and answers later.
    Recogniser,
};
JudgeWay judgeWay(MNGameMode mode, MNPlayMode playMode, bool teacherPlays);

/// A key event of the keyboard at a play time.
struct KeyPress {
    float time = 0;
    int note = 0;
};

/// Keys are judged this long (in score time) after their beat reached the cursor, so that a late key still counts.
inline constexpr float kKeyJudgeDelay = 0.3f;
/// Key events further back than this from the judge point do not count.
inline constexpr float kKeyWindow = 0.4f;
/// A key within this of its beat is on time.
inline constexpr float kKeyOnTime = 0.1f;

/// The judgement of a beat of `pitches` at `judgeTime` (its beat's time + `kKeyJudgeDelay`) against the key events
/// recorded since the last judgement: every pitch pressed exactly once within the window, the last matching key
/// deciding the timing (early before the beat, late after it, on time within `kKeyOnTime`); anything else is wrong.
/// A note pressed twice in the window makes the beat wrong. With the status: the matching keys counted, and how long
/// before the beat the last of them came (negative after it).
struct KeyCheck {
    int status = 0;
    int matched = 0;
    float delay = 0;
};
KeyCheck timedKeyCheck(const std::vector<KeyPress>& presses, float judgeTime, const std::vector<int>& pitches);

/// The counts of a take as the judge booked them: early and late by their statuses, every other right status
/// perfect.
BeatCounts beatCountsOf(const ScoreJudge& judge);

} // namespace pellomar
